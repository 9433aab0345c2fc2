#include "platform/storage/Preferences.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/FloatText.h"
#include "platform/engine/Log.h"
#include "platform/engine/Saturating.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageText.h"

namespace mf {

using nlohmann::json;
using storage_text::Quoted;
using storage_text::WithArticle;
using storage_text::WithoutExceptionTag;

namespace {

using Store = std::map<std::string, std::variant<int, float, std::string>>;
using Unknown = std::map<std::string, std::string>;

constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

// Like ==, but 0.0 and -0.0 differ: setting one over the other must reach the file.
bool SameValue(const Store::mapped_type& pA, const Store::mapped_type& pB) {
  // For two floats == alone is not enough, since 0.0 == -0.0 is true and Put() would then skip the
  // write. NaN needs no case here, because SetFloat() refuses it and JSON cannot hold it.
  const float* a = std::get_if<float>(&pA);
  const float* b = std::get_if<float>(&pB);
  if (a != nullptr && b != nullptr) {
    return *a == *b && std::signbit(*a) == std::signbit(*b);
  }
  // Variants holding different types compare unequal, so replacing the int 1 by the float 1.0
  // counts as a change.
  return pA == pB;
}

// Reads a whole store out of its file's object; returns an empty string when it is one, else
// what is wrong with it. Anything our own writer cannot produce counts as damage, so that a
// file that was tampered with or half-written is kept for inspection rather than half-trusted;
// members other than the three sections belong to a newer version and are kept as they are.
std::string ParseStore(const json& pDoc, Store& pOut, Unknown& pUnknown) {
  enum class Kind { Int, Float, String };
  for (const auto& [section, members] : pDoc.items()) {
    Kind kind;
    if (section == kInts) {
      kind = Kind::Int;
    } else if (section == kFloats) {
      kind = Kind::Float;
    } else if (section == kStrings) {
      kind = Kind::String;
    } else {
      // Kept as text and parsed again by StoreToJson(), so the member survives a rewrite without
      // being understood here.
      pUnknown.emplace(section, members.dump());
      continue;
    }
    if (!members.is_object()) {
      return Quoted(section) + " is " + WithArticle(members.type_name()) + ", not an object";
    }
    for (const auto& [key, value] : members.items()) {
      const std::string where = Quoted(section) + "." + Quoted(key);
      std::variant<int, float, std::string> parsed;
      if (kind == Kind::Int) {
        bool fits = false;
        if (value.is_number_unsigned()) {
          // The unsigned case must come first: nlohmann also reports unsigned numbers as integers,
          // and one above the int64_t range would wrap in the signed branch. For example
          // 2147483648 is refused here, one more than the largest 32-bit int.
          fits = value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
        } else if (value.is_number_integer()) {
          int64_t v = value.get<int64_t>();
          fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        } else {
          return where + " is " + WithArticle(value.type_name()) + ", not an integer";
        }
        if (!fits) {
          return where + " does not fit in an int";
        }
        // The range check above makes this narrowing lossless for both signed and unsigned
        // numbers.
        parsed = static_cast<int>(value.get<int64_t>());
      } else if (kind == Kind::Float) {
        // Integers pass too, so a hand-written 1 in the floats section is read as 1.0f.
        if (!value.is_number()) {
          return where + " is " + WithArticle(value.type_name()) + ", not a number";
        }
        // Must precede the cast below, because converting a double outside the float range is
        // undefined behaviour.
        if (!FitsInFloat(value.get<double>())) {
          return where + " does not fit in a float";
        }
        parsed = static_cast<float>(value.get<double>());
      } else {
        if (!value.is_string()) {
          return where + " is " + WithArticle(value.type_name()) + ", not a text";
        }
        parsed = value.get<std::string>();
      }
      // One map holds all three types, so a key may appear in only one section; emplace() reports
      // the second appearance by leaving the first in place.
      if (!pOut.emplace(key, std::move(parsed)).second) {
        return "the key " + Quoted(key) + " is in more than one section";
      }
    }
  }
  return {};
}

// Builds the complete document, with all three sections present even when empty. Unknown members
// cannot clash with them, since ParseStore() puts only other names into pUnknown.
json StoreToJson(const Store& pValues, const Unknown& pUnknown) {
  json ints = json::object();
  json floats = json::object();
  json strings = json::object();
  for (const auto& [key, value] : pValues) {
    if (const int* i = std::get_if<int>(&value)) {
      ints[key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      // Written by its shortest decimal ("0.8", not "0.800000011920929"), so the file stays
      // readable by a person and reads back as the same float.
      floats[key] = FloatAsShortestDouble(*f);
    } else {
      strings[key] = std::get<std::string>(value);
    }
  }
  json doc = json::object();
  for (const auto& [name, text] : pUnknown) {
    doc[name] = json::parse(text);
  }
  doc[kInts] = std::move(ints);
  doc[kFloats] = std::move(floats);
  doc[kStrings] = std::move(strings);
  return doc;
}

}  // namespace

// Touches no file; reading waits for Open() or for the first change.
Preferences::Preferences(std::filesystem::path pDir) : mDocument(std::move(pDir) / "prefs.json") {}

// Starts out as opened, with an empty path that is never used: Open() and WriteThrough() both
// return before reaching the document.
Preferences::Preferences(Detached) : mDocument({}), mOpened(true), mDetached(true) {}

bool Preferences::Open() {
  // Set before loading, so that a damaged file does not make EnsureOpen() load again, and clear
  // the store, on each later change.
  mOpened = true;
  mValues.clear();
  mUnknown.clear();
  mDirty = false;
  if (mDetached) {
    return true;
  }
  // A fresh look at the file: what an earlier Open() found no longer counts.
  mDocument = JsonDocument(mDocument.File());
  json doc;
  switch (mDocument.Load(doc)) {
    case JsonDocument::LoadStatus::Missing: return true;
    case JsonDocument::LoadStatus::Damaged: return false;
    case JsonDocument::LoadStatus::Ok: break;
  }
  // Parsed into locals because ParseStore() may fail halfway; the members then stay empty instead
  // of holding part of a file.
  Store loaded;
  Unknown unknown;
  const std::string reason = ParseStore(doc, loaded, unknown);
  if (!reason.empty()) {
    mDocument.SetAsideDamaged(reason);
    return false;
  }
  mValues = std::move(loaded);
  mUnknown = std::move(unknown);
  return true;
}

int Preferences::GetInt(const std::string& pKey, int pDefault) const {
  auto found = mValues.find(pKey);
  if (found == mValues.end()) {
    return pDefault;
  }
  // get_if gives null when the key holds another type, which leads to the default just as a
  // missing key does.
  const int* value = std::get_if<int>(&found->second);
  return value != nullptr ? *value : pDefault;
}

float Preferences::GetFloat(const std::string& pKey, float pDefault) const {
  auto found = mValues.find(pKey);
  if (found == mValues.end()) {
    return pDefault;
  }
  const float* value = std::get_if<float>(&found->second);
  return value != nullptr ? *value : pDefault;
}

std::string Preferences::GetString(const std::string& pKey, const std::string& pDefault) const {
  auto found = mValues.find(pKey);
  if (found == mValues.end()) {
    return pDefault;
  }
  const std::string* value = std::get_if<std::string>(&found->second);
  return value != nullptr ? *value : pDefault;
}

void Preferences::SetInt(const std::string& pKey, int pValue) { Put(pKey, pValue); }

int Preferences::IncrementInt(const std::string& pKey) {
  const int count = SaturatingAdd(GetInt(pKey, 0), 1);
  SetInt(pKey, count);
  return count;
}

void Preferences::SetFloat(const std::string& pKey, float pValue) {
  if (!std::isfinite(pValue)) {
    Log::Warning("storage: preference " + Quoted(pKey) + " not set: " + std::to_string(pValue) +
                 " cannot be stored");
    return;
  }
  Put(pKey, pValue);
}

void Preferences::SetString(const std::string& pKey, const std::string& pValue) {
  Put(pKey, pValue);
}

bool Preferences::HasKey(const std::string& pKey) const { return mValues.count(pKey) != 0; }

void Preferences::DeleteKey(const std::string& pKey) {
  EnsureOpen();
  // With an earlier write still pending, even deleting an absent key retries it; otherwise an
  // absent key costs no disk access.
  if (mValues.erase(pKey) != 0 || mDirty) {
    WriteThrough();
  }
}

void Preferences::DeleteAll() {
  EnsureOpen();
  if (!mValues.empty() || mDirty) {
    // mUnknown is left alone, so the sections this version does not know are written back.
    mValues.clear();
    WriteThrough();
  }
}

bool Preferences::Save() {
  EnsureOpen();
  return WriteThrough();
}

void Preferences::Put(const std::string& pKey, Value pValue) {
  // JSON holds only UTF-8; refuse here what could never be written, rather than have it sit in
  // the store and make every later write fail.
  try {
    (void)json(pKey).dump();
    // dump() throws on invalid UTF-8, which is the whole purpose of these discarded results.
    if (const std::string* text = std::get_if<std::string>(&pValue)) {
      (void)json(*text).dump();
    }
  } catch (const json::exception& e) {
    Log::Error("storage: preference " + Quoted(pKey) +
               " not set: " + WithoutExceptionTag(e.what()));
    return;
  }
  // Must come before the value is inserted, because Open() clears mValues and would discard it.
  EnsureOpen();
  auto found = mValues.find(pKey);
  // An unchanged value skips the write only while the file matches the store; after a failed
  // write, setting the same value again is a retry.
  if (found != mValues.end() && SameValue(found->second, pValue) && !mDirty) {
    return;
  }
  // The new value stays in memory even if the write fails, so the game sees it for the rest of the
  // run.
  mValues.insert_or_assign(pKey, std::move(pValue));
  WriteThrough();
}

void Preferences::EnsureOpen() {
  if (!mOpened) {
    Open();
  }
}

bool Preferences::WriteThrough() {
  // Raised before the attempt, so every early return below leaves the store marked as unsaved.
  mDirty = true;
  if (mDetached) {
    return false;
  }
  if (mDocument.WritesRefused()) {
    Log::Error("storage: preferences not saved: " + mDocument.File().string() +
               " is damaged and could not be set aside, so it is left untouched; changes last "
               "until the game closes");
    return false;
  }
  std::string error;
  json doc;
  try {
    doc = StoreToJson(mValues, mUnknown);
  } catch (const json::exception& e) {
    Log::Error("storage: preferences not saved: " + WithoutExceptionTag(e.what()));
    return false;
  }
  if (!mDocument.Save(doc, error)) {
    Log::Error("storage: preferences not saved: " + error);
    return false;
  }
  mDirty = false;
  return true;
}

Preferences& Preferences::Current() { return Storage::PreferencesOf(Engine::Current()); }

}  // namespace mf
