#include "platform/storage/SaveFile.h"

#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageText.h"

namespace mf {

using nlohmann::json;
using storage_text::Quoted;
namespace fs = std::filesystem;

SaveFile::SaveFile(fs::path pDir) : mSaveDir(std::move(pDir) / "save") {}

// mSaveDir stays empty here, so each operation must test mDetached before using PathOf(), or it
// would reach into the working directory.
SaveFile::SaveFile(Detached) : mDetached(true) {}

bool SaveFile::IsValidKey(const std::string& pKey) {
  if (pKey.empty() || pKey.size() > kMaxKeyLength) {
    return false;
  }
  // Since neither a dot nor a slash passes, a key such as "../a" is refused before it can become
  // part of a path.
  for (char c : pKey) {
    // Spelled out rather than isalnum(), which depends on the locale.
    bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) {
      return false;
    }
  }
  return true;
}

bool SaveFile::CheckKey(const std::string& pKey, const char* pOperation) const {
  if (IsValidKey(pKey)) {
    return true;
  }
  Log::Error(std::string("storage: refused to ") + pOperation + " the record " + Quoted(pKey) +
             ": a record key is 1 to " + std::to_string(kMaxKeyLength) +
             " characters from A-Z, a-z, 0-9 and _");
  return false;
}

fs::path SaveFile::PathOf(const std::string& pKey) const { return mSaveDir / (pKey + ".json"); }

bool SaveFile::KeyExists(const std::string& pKey) const {
  if (!CheckKey(pKey, "look up") || mDetached) {
    return false;
  }
  std::error_code ec;
  // symlink_status() does not follow links, so a link whose target is gone still counts as
  // existing. The error code overload reports failures without throwing.
  return fs::exists(fs::symlink_status(PathOf(pKey), ec));
}

JsonDocument& SaveFile::DocumentOf(const std::string& pKey) {
  auto found = mDocuments.find(pKey);
  if (found == mDocuments.end()) {
    // Created on first use and never removed. References into a std::map survive later insertions,
    // so callers may hold the result.
    found = mDocuments.emplace(pKey, JsonDocument(PathOf(pKey))).first;
  }
  return found->second;
}

SaveFile::LoadStatus SaveFile::Load(const std::string& pKey, json& pOut) {
  // Cleared first, so the early returns below also leave the caller with null.
  pOut = nullptr;
  if (!CheckKey(pKey, "load") || mDetached) {
    return LoadStatus::Missing;
  }
  JsonDocument& doc = DocumentOf(pKey);
  // A refusal from earlier in the run is answered without reading the file again.
  if (doc.WritesRefused()) {
    Log::Error("storage: the record " + pKey + " is still damaged; " + PathOf(pKey).string() +
               " is left untouched until the game restarts");
    return LoadStatus::Damaged;
  }
  switch (doc.Load(pOut)) {
    case JsonDocument::LoadStatus::Ok: return LoadStatus::Ok;
    case JsonDocument::LoadStatus::Missing: return LoadStatus::Missing;
    case JsonDocument::LoadStatus::Damaged: break;
  }
  // Refusal was ruled out before the load, so finding it now means this very load could not move
  // the file away.
  if (doc.WritesRefused()) {
    Log::Error("storage: the record " + pKey +
               " will not be saved again until the game restarts, so that the damaged file is "
               "kept");
  }
  return LoadStatus::Damaged;
}

bool SaveFile::Save(const std::string& pKey, const json& pValue) {
  if (!CheckKey(pKey, "save") || mDetached) {
    return false;
  }
  std::string text;
  std::string error;
  if (!SerializeJsonObject(pValue, text, error)) {
    // A value no file can hold: the caller's fault, not the disk's, and writing it again would
    // fail the same way.
    Log::Error("storage: the record " + pKey + " was not saved: " + error);
    return false;
  }
  const bool wasFailing = IsFailing();
  if (!Write(pKey, text)) {
    return false;
  }
  // The disk takes writes again: every record still waiting follows, whole, as it was last
  // given. A failure on the way stops there; the next save tries again.
  const std::map<std::string, std::string> waiting = mUnsaved;
  for (const auto& [key, stored] : waiting) {
    if (!Write(key, stored)) {
      break;
    }
  }
  if (wasFailing && !IsFailing()) {
    Log::Info("storage: saving works again; every record is on disk");
  }
  return true;
}

bool SaveFile::Write(const std::string& pKey, const std::string& pText) {
  std::string error;
  if (DocumentOf(pKey).SaveSerialized(pText, error)) {
    mUnsaved.erase(pKey);
    return true;
  }
  const std::string reason = "the record " + pKey + " was not saved: " + error;
  Log::Error("storage: " + reason + "; it stays in memory and is written again with the next save");
  const bool spellBegins = !IsFailing();
  mUnsaved[pKey] = pText;
  if (spellBegins) {
    ++mFailureSpells;
    DelSaveFailed.Raise(reason);
  }
  return false;
}

void SaveFile::SetAsideDamaged(const std::string& pKey, const std::string& pReason,
                               const std::string& pInstead) {
  if (!CheckKey(pKey, "set aside") || mDetached) {
    return;
  }
  JsonDocument& doc = DocumentOf(pKey);
  if (doc.WritesRefused()) {
    Log::Error("storage: the record " + pKey + " is damaged (" + pReason + "); " +
               PathOf(pKey).string() + " already could not be set aside and is left untouched");
    return;
  }
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(PathOf(pKey), ec))) {
    Log::Error("storage: the record " + pKey + " is damaged (" + pReason + ") but there is no " +
               PathOf(pKey).string() + " to set aside");
    return;
  }
  if (!doc.SetAsideDamaged(pReason, pInstead)) {
    Log::Error("storage: the record " + pKey +
               " will not be saved again until the game restarts, so that the damaged file is "
               "kept");
  }
}

SaveFile& SaveFile::Current() { return Storage::SaveFileOf(Engine::Current()); }

}  // namespace mf
