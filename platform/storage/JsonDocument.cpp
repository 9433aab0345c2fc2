#include "platform/storage/JsonDocument.h"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/StorageText.h"

namespace mf {

using nlohmann::json;
using storage_text::Quoted;
using storage_text::WithArticle;
using storage_text::WithoutExceptionTag;

namespace {

// Walks a value about to be written; returns what makes it unwritable, or an empty string.
// The depth bound comes first, so that the walk itself never runs deep.
std::string Unwritable(const json& pValue, int pDepth) {
  if (pValue.is_number_float() && !std::isfinite(pValue.get<double>())) {
    return "it holds a number that is not finite (" + std::to_string(pValue.get<double>()) +
           "), which JSON cannot hold";
  }
  if (!pValue.is_structured()) {
    return {};
  }
  if (pDepth >= kMaxJsonDepth) {
    return "it nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  }
  for (const json& element : pValue) {
    if (std::string why = Unwritable(element, pDepth + 1); !why.empty()) {
      return why;
    }
  }
  return {};
}

}  // namespace

std::string ParseJsonObject(std::string_view pText, json& pOut) {
  pOut = nullptr;
  if (pText.empty()) {
    return "the file is empty";
  }
  // The parser takes a NUL byte for the end of its input and would quietly ignore whatever
  // follows it; no file of ours holds one.
  if (const void* nul = std::memchr(pText.data(), '\0', pText.size()); nul != nullptr) {
    return "it holds a NUL byte at offset " +
           std::to_string(static_cast<const char*>(nul) - pText.data());
  }
  // nlohmann keeps the last of two equal members without a word; we track the members of
  // every open object to notice, and the depth to refuse nesting no store of ours writes.
  std::vector<std::set<std::string>> open;
  std::string problem;
  auto check = [&](int pDepth, json::parse_event_t pEvent, json& pParsed) {
    switch (pEvent) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        if (pDepth >= kMaxJsonDepth && problem.empty()) {
          problem = "it nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        }
        if (pEvent == json::parse_event_t::object_start) open.emplace_back();
        break;
      case json::parse_event_t::object_end:
        if (!open.empty()) open.pop_back();
        break;
      case json::parse_event_t::key:
        if (!open.empty() && !open.back().insert(pParsed.get<std::string>()).second &&
            problem.empty()) {
          problem = "the member " + Quoted(pParsed.get<std::string>()) + " appears twice";
        }
        break;
      default: break;
    }
    return true;
  };
  json doc;
  try {
    doc = json::parse(pText.begin(), pText.end(), check);
  } catch (const json::exception& e) {
    return "not JSON: " + WithoutExceptionTag(e.what());
  }
  if (!problem.empty()) {
    return problem;
  }
  if (!doc.is_object()) {
    return "the top level is " + WithArticle(doc.type_name()) + ", not an object";
  }
  pOut = std::move(doc);
  return {};
}

bool SerializeJsonObject(const json& pValue, std::string& pOut, std::string& pError) {
  if (!pValue.is_object()) {
    pError = "the top level must be an object, not " + WithArticle(pValue.type_name());
    return false;
  }
  if (std::string why = Unwritable(pValue, 0); !why.empty()) {
    pError = why;
    return false;
  }
  try {
    // Objects keep their members sorted, so the same value always gives the same bytes.
    pOut = pValue.dump(2) + "\n";
  } catch (const json::exception& e) {
    pError = WithoutExceptionTag(e.what());
    return false;
  }
  return true;
}

bool FitsInFloat(double pValue) {
  // Anything below this rounds to a finite float.
  constexpr double kFloatOverflow = 0x1.ffffffp127;
  return std::isfinite(pValue) && std::fabs(pValue) < kFloatOverflow;
}

JsonDocument::JsonDocument(std::filesystem::path pFile) : mFile(std::move(pFile)) {}

JsonDocument::LoadStatus JsonDocument::Load(json& pOut) {
  pOut = nullptr;
  if (mRefused) {
    return LoadStatus::Damaged;
  }
  std::string text;
  std::string reason;
  switch (ReadWholeFile(mFile, text, &reason)) {
    case ReadStatus::Missing: mChecked = true; return LoadStatus::Missing;
    case ReadStatus::Unreadable: break;
    case ReadStatus::Ok:
      reason = ParseJsonObject(text, pOut);
      if (reason.empty()) {
        mChecked = true;
        return LoadStatus::Ok;
      }
      break;
  }
  PutAside(reason);
  return LoadStatus::Damaged;
}

bool JsonDocument::Save(const json& pValue, std::string& pError) {
  std::string text;
  if (!SerializeJsonObject(pValue, text, pError)) {
    return false;
  }
  return SaveSerialized(text, pError);
}

bool JsonDocument::SaveSerialized(const std::string& pText, std::string& pError) {
  if (mRefused) {
    pError = "its damaged file " + mFile.string() + " could not be set aside and is left untouched";
    return false;
  }
  if (!mChecked) {
    // Written before being read in this run: make sure we are not about to replace a damaged
    // file that nobody has looked at yet.
    std::string old;
    std::string reason;
    ReadStatus status = ReadWholeFile(mFile, old, &reason);
    if (status == ReadStatus::Ok) {
      json ignored;
      reason = ParseJsonObject(old, ignored);
    }
    // A path that cannot even be reached (its folder is a file, or cannot be searched) holds
    // no file to protect: the write fails on its own, and the next one looks again.
    std::error_code ec;
    if (status == ReadStatus::Unreadable &&
        !std::filesystem::exists(std::filesystem::symlink_status(mFile, ec))) {
      status = ReadStatus::Missing;
    }
    if (status != ReadStatus::Missing && !reason.empty() && !PutAside(reason)) {
      pError = "its damaged file could not be set aside and is left untouched";
      return false;
    }
  }
  if (!WriteFileAtomic(mFile, pText, &pError)) {
    return false;
  }
  mChecked = true;
  return true;
}

bool JsonDocument::SetAsideDamaged(const std::string& pReason, const std::string& pInstead) {
  if (mRefused) {
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(mFile, ec))) {
    return false;
  }
  return PutAside(pReason, pInstead);
}

bool JsonDocument::PutAside(const std::string& pReason, const std::string& pInstead) {
  if (SetAside(mFile, pReason, pInstead)) {
    // Nothing is left in the file's place, so the next Save() has nothing to check.
    mChecked = true;
    return true;
  }
  mChecked = false;
  mRefused = true;
  return false;
}

}  // namespace mf
