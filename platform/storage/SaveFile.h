#pragma once
// The save file: whole records (JSON objects) stored under plain keys. Each record is its own
// file "<dir>/save/<key>.json", so that one damaged record cannot take the others with it.
//
// Each record is a JsonDocument: writes are atomic and durable, reading is strict, and a damaged
// record is never overwritten: it is set aside before anything else is written under its key,
// and if it cannot be set aside, that key refuses writes for the rest of the run so the
// evidence survives.
//
// A save that does not reach the disk (a full disk, a save folder that cannot be written) is
// not forgotten: the record's last form is kept and written again by every later save, of any
// record, that works, so nothing is lost once the disk takes writes again. The game above
// hears of it through DelSaveFailed (a tip for the player, the end of a run nobody plays).
//
// Not thread-safe; the game uses it from its main thread.
#include <cstddef>
#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/engine/Event.h"
#include "platform/storage/JsonDocument.h"

namespace mf {

class SaveFile {
 public:
  explicit SaveFile(std::filesystem::path pDir);

  // Keys are 1 to kMaxKeyLength characters from [A-Za-z0-9_], so that a key can never name a
  // path outside the save directory nor one of our temporary or set-aside files, and the
  // names derived from it still fit in a file name. Every operation refuses (and logs) any
  // other key.
  static constexpr size_t kMaxKeyLength = 128;
  static bool IsValidKey(const std::string& pKey);

  bool KeyExists(const std::string& pKey) const;

  enum class LoadStatus {
    Ok,
    Missing,  // no record under that key yet (or the key is invalid, which is logged)
    // The record could not be read, was truncated, was not JSON or not a JSON object (see
    // JsonDocument). It has already been set aside and logged; the caller starts that record
    // from defaults.
    Damaged,
  };
  // `pOut` receives the record when the status is Ok, and null otherwise.
  LoadStatus Load(const std::string& pKey, nlohmann::json& pOut);

  // Writes the record (a JSON object) under the key, atomically. The bytes depend only on the
  // value, so the same record always gives the same file. Returns false (and logs) on failure;
  // a record that could not be written is kept and written again, as it was given last, by the
  // next Save() of any key that works (then before that Save returns).
  bool Save(const std::string& pKey, const nlohmann::json& pValue);

  // Saving stopped working: raised, with the reason, by the first save that fails while every
  // record is on disk, the start of a spell of failures. Not raised again until every record
  // has reached the disk and a save fails once more. An in-memory save file never raises it.
  Event<const std::string&> DelSaveFailed;
  // Some record's last save has not reached the disk yet.
  bool IsFailing() const { return !mUnsaved.empty(); }
  // How many spells of failures this run has had (0: every save worked), so that a listener
  // can tell a new spell from one it already heard of.
  int FailureSpells() const { return mFailureSpells; }

  // For a record's reader that found valid JSON with fields it could not use as they were: sets
  // the file aside like Load() does for broken JSON, so that the next Save() starts a fresh
  // one. `pInstead` says what the reader does instead (see mf::SetAside).
  void SetAsideDamaged(const std::string& pKey, const std::string& pReason,
                       const std::string& pInstead = kFromDefaults);

  // The save file of the current engine (Storage::SaveFileOf); needs a running engine.
  static SaveFile& Current();

 private:
  friend class Storage;
  // A save file that keeps nothing on disk: an engine's when its stores were never opened.
  struct Detached {};
  explicit SaveFile(Detached);

  bool CheckKey(const std::string& pKey, const char* pOperation) const;
  std::filesystem::path PathOf(const std::string& pKey) const;
  JsonDocument& DocumentOf(const std::string& pKey);
  // Writes one record's stored form; a failure keeps it in mUnsaved (and may start a spell).
  bool Write(const std::string& pKey, const std::string& pText);

  std::filesystem::path mSaveDir;
  // One per key used in this run; each remembers whether its file was checked or refused.
  std::map<std::string, JsonDocument> mDocuments;
  bool mDetached = false;
  // The stored form of every record whose last save failed, by key.
  std::map<std::string, std::string> mUnsaved;
  int mFailureSpells = 0;
};

}  // namespace mf
