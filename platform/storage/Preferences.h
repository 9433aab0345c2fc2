#pragma once
// The player's preferences: small integers, floats and texts by key, kept in one file
// "prefs.json" in a directory as {"floats":{...},"ints":{...},"strings":{...}}.
//
// Every change is written through to the disk at once, atomically, so a crash or a kill never
// loses a setting that was already set. A damaged file is never fatal: it is set aside (see
// JsonDocument) and the store starts empty. A missing file is simply a first run. Members and
// sections this version does not know (a newer version wrote them) are kept as they were and
// written back with every change.
//
// Not thread-safe; the game uses it from its main thread.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "platform/storage/JsonDocument.h"

namespace mf {

class Preferences {
 public:
  explicit Preferences(std::filesystem::path pDir);

  // Loads the file. Returns true when it was read cleanly or there was none yet, false when it
  // was damaged or unreadable; the store is then empty, and the file has been set aside (or,
  // if even that failed, left in place and writes are refused so that it is not overwritten).
  // Changing or saving the store before Open() opens it first, so an existing file is never
  // replaced by an empty store; reading before Open() sees only the defaults.
  bool Open();

  // A key holds one type at a time: a Get of another type than the stored one returns the
  // default, and a Set of another type replaces the value.
  int GetInt(const std::string& pKey, int pDefault = 0) const;
  void SetInt(const std::string& pKey, int pValue);
  // Counts one more under pKey (a key without an integer counts from 0) and returns the count,
  // which stays at the largest int rather than wrapping round (mf::SaturatingAdd).
  int IncrementInt(const std::string& pKey);
  float GetFloat(const std::string& pKey, float pDefault = 0.0f) const;
  // NaN and infinities have no JSON form; they are refused with a warning and the key is
  // left as it was.
  void SetFloat(const std::string& pKey, float pValue);
  std::string GetString(const std::string& pKey, const std::string& pDefault = "") const;
  void SetString(const std::string& pKey, const std::string& pValue);

  bool HasKey(const std::string& pKey) const;
  void DeleteKey(const std::string& pKey);
  // Forgets every key. Members of the file that this version does not know stay.
  void DeleteAll();

  // Writes the whole store now. Every change above already does this; Save() is for an
  // explicit flush, for instance after a failed write. Returns false (and logs) on failure.
  bool Save();

  const std::filesystem::path& FilePath() const { return mDocument.File(); }

  // The store of the current engine (Storage::PreferencesOf); needs a running engine.
  static Preferences& Current();

 private:
  friend class Storage;
  using Value = std::variant<int, float, std::string>;

  // A store that keeps nothing on disk: an engine's when its stores were never opened.
  struct Detached {};
  explicit Preferences(Detached);

  void Put(const std::string& pKey, Value pValue);
  void EnsureOpen();
  bool WriteThrough();

  JsonDocument mDocument;
  std::map<std::string, Value> mValues;
  // Top-level members other than the three sections, by name, each as its compact JSON text.
  std::map<std::string, std::string> mUnknown;
  bool mOpened = false;
  // The file on disk no longer matches mValues (a write failed).
  bool mDirty = false;
  // Lives in memory only.
  bool mDetached = false;
};

}  // namespace mf
