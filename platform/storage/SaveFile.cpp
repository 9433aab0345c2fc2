#include "platform/storage/SaveFile.h"

#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/StorageText.h"

namespace mf {

using nlohmann::json;
using storage_text::WithArticle;
using storage_text::WithoutExceptionTag;
namespace fs = std::filesystem;

namespace {

SaveFile* sCurrent = nullptr;

// A key as it can safely go into the log, whatever bytes it holds.
std::string Printable(const std::string& pKey) {
  return json(pKey).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Returns an empty string when `pText` is a record (and gives it in `pOut` if asked), else
// what is wrong with it.
std::string CheckRecord(const std::string& pText, json* pOut) {
  if (pText.empty()) {
    return "the file is empty";
  }
  json doc;
  try {
    doc = json::parse(pText);
  } catch (const json::exception& e) {
    return "not JSON: " + WithoutExceptionTag(e.what());
  }
  if (!doc.is_object()) {
    return "the top level is " + WithArticle(doc.type_name()) + ", not an object";
  }
  if (pOut != nullptr) {
    *pOut = std::move(doc);
  }
  return {};
}

}  // namespace

SaveFile::SaveFile(fs::path pDir) : mSaveDir(std::move(pDir) / "save") {}

SaveFile::SaveFile(Detached) : mDetached(true) {}

bool SaveFile::IsValidKey(const std::string& pKey) {
  if (pKey.empty() || pKey.size() > kMaxKeyLength) {
    return false;
  }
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
  Log::Error(std::string("storage: refused to ") + pOperation + " the record " + Printable(pKey) +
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
  return fs::exists(fs::symlink_status(PathOf(pKey), ec));
}

SaveFile::LoadStatus SaveFile::Load(const std::string& pKey, json& pOut) {
  pOut = nullptr;
  if (!CheckKey(pKey, "load") || mDetached) {
    return LoadStatus::Missing;
  }
  if (mRefused.count(pKey) != 0) {
    Log::Error("storage: the record " + pKey + " is still damaged; " + PathOf(pKey).string() +
               " is left untouched until the game restarts");
    return LoadStatus::Damaged;
  }
  std::string text;
  std::string reason;
  switch (ReadWholeFile(PathOf(pKey), text, &reason)) {
    case ReadStatus::Missing: mChecked.insert(pKey); return LoadStatus::Missing;
    case ReadStatus::Unreadable: break;
    case ReadStatus::Ok:
      reason = CheckRecord(text, &pOut);
      if (reason.empty()) {
        mChecked.insert(pKey);
        return LoadStatus::Ok;
      }
      break;
  }
  PutAside(pKey, reason);
  return LoadStatus::Damaged;
}

bool SaveFile::Save(const std::string& pKey, const json& pValue) {
  if (!CheckKey(pKey, "save") || mDetached) {
    return false;
  }
  const std::string notSaved = "storage: the record " + pKey + " was not saved: ";
  if (!pValue.is_object()) {
    Log::Error(notSaved + "a record must be an object, not " + WithArticle(pValue.type_name()));
    return false;
  }
  if (mRefused.count(pKey) != 0) {
    Log::Error(notSaved + "its damaged file " + PathOf(pKey).string() +
               " could not be set aside and is left untouched");
    return false;
  }
  if (mChecked.count(pKey) == 0) {
    // Written before being read in this run: make sure we are not about to replace a damaged
    // file that nobody has looked at yet.
    std::string old;
    std::string reason;
    ReadStatus status = ReadWholeFile(PathOf(pKey), old, &reason);
    if (status == ReadStatus::Ok) {
      reason = CheckRecord(old, nullptr);
    }
    if (status != ReadStatus::Missing && !reason.empty() && !PutAside(pKey, reason)) {
      Log::Error(notSaved + "its damaged file could not be set aside and is left untouched");
      return false;
    }
  }
  std::string text;
  try {
    // Objects keep their keys sorted, so the same value always gives the same bytes.
    text = pValue.dump(2) + "\n";
  } catch (const json::exception& e) {
    Log::Error(notSaved + WithoutExceptionTag(e.what()));
    return false;
  }
  std::string error;
  if (!WriteFileAtomic(PathOf(pKey), text, &error)) {
    Log::Error(notSaved + error);
    return false;
  }
  mChecked.insert(pKey);
  return true;
}

void SaveFile::SetAsideDamaged(const std::string& pKey, const std::string& pReason) {
  if (!CheckKey(pKey, "set aside") || mDetached) {
    return;
  }
  if (mRefused.count(pKey) != 0) {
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
  PutAside(pKey, pReason);
}

bool SaveFile::PutAside(const std::string& pKey, const std::string& pReason) {
  if (SetAside(PathOf(pKey), pReason)) {
    // Nothing is left under the key, so the next Save() has nothing to check.
    mChecked.insert(pKey);
    return true;
  }
  mChecked.erase(pKey);
  mRefused.insert(pKey);
  Log::Error("storage: the record " + pKey +
             " will not be saved again until the game restarts, so that the damaged file is kept");
  return false;
}

SaveFile& SaveFile::Current() {
  if (sCurrent != nullptr) {
    return *sCurrent;
  }
  static SaveFile sFallback{Detached{}};
  static bool sReported = false;
  if (!sReported) {
    sReported = true;
    Log::Error(
        "storage: SaveFile::Current() used before the game set a save file; "
        "progress will not be kept");
  }
  return sFallback;
}

void SaveFile::SetCurrent(SaveFile* pSaveFile) { sCurrent = pSaveFile; }

}  // namespace mf
