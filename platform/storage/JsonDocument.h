#pragma once
// One JSON object kept in one file: the common ground of the preferences and of every record of
// the save file. Reading is strict, so that anything our own writer cannot produce (a file cut
// short, bytes after the document, a NUL byte, a member given twice, nesting no store of ours
// needs) counts as damage and is kept for inspection instead of being half-trusted. Writing is
// atomic and durable (WriteFileAtomic), and the bytes depend only on the value.
//
// A damaged file is never overwritten: it is set aside (SetAside) before anything is written in
// its place, and if it cannot be set aside the document refuses writes for the rest of the run.
//
// Not thread-safe; the game uses it from its main thread.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/storage/AtomicFile.h"

namespace mf {

// Deeper than any store of ours nests (a record's list is two levels down); also keeps the
// recursive writer and our checks far from the end of the stack whatever a file holds.
inline constexpr int kMaxJsonDepth = 32;

// Reads `pText` as one JSON object. Returns an empty string and gives the object in `pOut`, or
// says what is wrong ("not JSON: ...", "the top level is an array, not an object", "the member
// \"a\" appears twice", ...); `pOut` is then null.
std::string ParseJsonObject(std::string_view pText, nlohmann::json& pOut);

// The stored form of an object: two-space indents, members sorted, a final newline. Fails (and
// says why) for anything that is not an object, holds a number that is not finite (JSON has no
// form for it; nlohmann would write null), text that is not UTF-8, or nests too deep.
bool SerializeJsonObject(const nlohmann::json& pValue, std::string& pOut, std::string& pError);

// Whether a JSON number read as a double becomes a finite float (the largest float itself is
// written "3.4028235e+38", a little above FLT_MAX, and must still read back).
bool FitsInFloat(double pValue);

class JsonDocument {
 public:
  explicit JsonDocument(std::filesystem::path pFile);

  enum class LoadStatus {
    Ok,
    Missing,  // no file: not an error, nothing is logged
    // Unreadable, empty, not JSON or not an object. Already set aside (or, if that failed,
    // left in place with writes refused) and logged.
    Damaged,
  };
  // `pOut` receives the object when the status is Ok, and null otherwise.
  LoadStatus Load(nlohmann::json& pOut);

  // Writes the object atomically. A file that was never read in this run is checked first, so
  // that a damaged one is set aside rather than replaced. On failure says why in `pError` and
  // leaves the old file as it was.
  bool Save(const nlohmann::json& pValue, std::string& pError);
  // The same for an object already in its stored form (SerializeJsonObject's text), such as a
  // save written again after it failed.
  bool SaveSerialized(const std::string& pText, std::string& pError);

  // For a reader that found a well-formed object with wrong contents: sets the file aside like
  // Load() does for broken JSON, so that the next Save() starts a fresh one; `pInstead` says
  // what the reader does instead (see mf::SetAside). False when there was nothing to set aside
  // or it could not be moved (then writes are refused).
  bool SetAsideDamaged(const std::string& pReason, const std::string& pInstead = kFromDefaults);

  // A damaged file could not be set aside; it stays untouched until the game restarts.
  bool WritesRefused() const { return mRefused; }
  const std::filesystem::path& File() const { return mFile; }

 private:
  bool PutAside(const std::string& pReason, const std::string& pInstead = kFromDefaults);

  std::filesystem::path mFile;
  // The file on disk is known not to be damaged (we read it, wrote it, or there was none), so
  // Save() need not look at it before replacing it.
  bool mChecked = false;
  bool mRefused = false;
};

}  // namespace mf
