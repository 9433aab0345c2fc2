// The preferences file is whatever is on the player's disk: ours, half-written by a crash
// elsewhere, or edited by hand. Each input is written as prefs.json and opened for real. What
// must hold:
//  - a file that is refused is kept, byte for byte, as prefs.json.damaged-1, and the store
//    starts empty; a file that is accepted is left as it was and every key in it is in the
//    store;
//  - a key holds one type at a time;
//  - after a few changes taken from the input (an integer, any float bit pattern, any bytes as
//    text, on keys of the file or a new one), what the store holds is saved, and opening the
//    file again gives back exactly the same values (floats to the bit), and saving that store
//    again writes the same bytes.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "fuzz/NumberFeatures.h"
#include "platform/storage/Preferences.h"

namespace {

namespace fs = std::filesystem;
using mf::Preferences;

// The keys the input's own sections name, if it is the kind of file a store reads.
std::vector<std::string> KeysIn(const std::string& pText) {
  std::vector<std::string> keys;
  nlohmann::json doc = nlohmann::json::parse(pText, nullptr, false);
  if (!doc.is_object()) return keys;
  for (const char* section : {"ints", "floats", "strings"}) {
    auto found = doc.find(section);
    if (found == doc.end() || !found->is_object()) continue;
    for (const auto& item : found->items()) keys.push_back(item.key());
  }
  return keys;
}

// What a key reads as, through every getter. Two different defaults tell a stored value of a
// type from a key that holds another type.
struct Reading {
  bool has = false;
  int types = 0;
  int i = 0;
  uint32_t fbits = 0;
  std::string s;
  bool operator==(const Reading&) const = default;
};

Reading Read(const Preferences& pPrefs, const std::string& pKey) {
  Reading r;
  r.has = pPrefs.HasKey(pKey);
  int i = pPrefs.GetInt(pKey, 1);
  if (i == pPrefs.GetInt(pKey, 2)) {
    ++r.types;
    r.i = i;
  }
  float f = pPrefs.GetFloat(pKey, 1.0f);
  if (std::bit_cast<uint32_t>(f) == std::bit_cast<uint32_t>(pPrefs.GetFloat(pKey, 2.0f))) {
    ++r.types;
    r.fbits = std::bit_cast<uint32_t>(f);
  }
  std::string s = pPrefs.GetString(pKey, "a");
  if (s == pPrefs.GetString(pKey, "b")) {
    ++r.types;
    r.s = s;
  }
  MF_FUZZ_CHECK(r.types == (r.has ? 1 : 0), "key \"" + pKey + "\" reads as " +
                                                std::to_string(r.types) + " types, HasKey " +
                                                std::to_string(r.has));
  return r;
}

// Bytes taken from the end of the input, so the fuzzer steers them as freely as the file.
class Tail {
 public:
  Tail(const uint8_t* pData, size_t pSize) : mData(pData), mLeft(pSize) {}
  uint32_t Word() {
    uint32_t w = 0;
    for (int k = 0; k < 4 && mLeft > 0; ++k) w = (w << 8) | mData[--mLeft];
    return w;
  }
  std::string Text(size_t pMax) {
    size_t n = std::min(pMax, mLeft);
    mLeft -= n;
    return std::string(reinterpret_cast<const char*>(mData + mLeft), n);
  }

 private:
  const uint8_t* mData;
  size_t mLeft;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  mf::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  const std::string input(reinterpret_cast<const char*>(pData), pSize);
  mf::fuzz::CountNumbers(input);
  const fs::path& dir = mf::fuzz::Scratch().Fresh();
  const fs::path file = dir / "prefs.json";
  const fs::path damaged = dir / "prefs.json.damaged-1";
  mf::fuzz::WriteBytes(file, pData, pSize);

  Preferences prefs(dir);
  const bool opened = prefs.Open();
  std::vector<std::string> keys = KeysIn(input);
  if (opened) {
    MF_FUZZ_CHECK(mf::fuzz::ReadBytes(file) == input, "an accepted file was changed by Open");
    MF_FUZZ_CHECK(!fs::exists(damaged), "an accepted file was also set aside");
    for (const std::string& key : keys)
      MF_FUZZ_CHECK(prefs.HasKey(key), "key \"" + key + "\" of an accepted file is missing");
  } else {
    MF_FUZZ_CHECK(fs::exists(damaged) && mf::fuzz::ReadBytes(damaged) == input,
                  "a refused file was not kept as it was");
    MF_FUZZ_CHECK(!fs::exists(file), "a refused file is still in place");
    for (const std::string& key : keys)
      MF_FUZZ_CHECK(!prefs.HasKey(key), "key \"" + key + "\" survived a refused file");
  }

  // Changes on keys of the file (where there are some) and on a key of our own.
  Tail tail(pData, pSize);
  keys.push_back("fuzz");
  auto pick = [&]() -> const std::string& { return keys[tail.Word() % keys.size()]; };
  const std::string& intKey = pick();
  const int intValue = static_cast<int>(tail.Word());
  prefs.SetInt(intKey, intValue);
  MF_FUZZ_CHECK(prefs.GetInt(intKey, intValue ^ 1) == intValue, "SetInt(" + intKey + ") lost");
  const std::string& floatKey = pick();
  const float floatValue = std::bit_cast<float>(tail.Word());
  const Reading beforeFloat = Read(prefs, floatKey);
  prefs.SetFloat(floatKey, floatValue);
  if (std::isfinite(floatValue)) {
    MF_FUZZ_CHECK(std::bit_cast<uint32_t>(prefs.GetFloat(floatKey, 1.0f)) ==
                      std::bit_cast<uint32_t>(floatValue),
                  "SetFloat(" + floatKey + ") lost");
  } else {
    MF_FUZZ_CHECK(Read(prefs, floatKey) == beforeFloat, "a refused float changed the key");
  }
  const std::string& textKey = pick();
  prefs.SetString(textKey, tail.Text(24));

  std::vector<Reading> held;
  for (const std::string& key : keys) held.push_back(Read(prefs, key));
  MF_FUZZ_CHECK(prefs.Save(), "Save failed");
  const std::string saved = mf::fuzz::ReadBytes(file);

  Preferences reopened(dir);
  MF_FUZZ_CHECK(reopened.Open(), "our own file is refused: " + saved);
  for (size_t k = 0; k < keys.size(); ++k)
    MF_FUZZ_CHECK(Read(reopened, keys[k]) == held[k],
                  "key \"" + keys[k] + "\" reads back differently from: " + saved);
  MF_FUZZ_CHECK(reopened.Save(), "Save of the reopened store failed");
  MF_FUZZ_CHECK(mf::fuzz::ReadBytes(file) == saved, "saving the same store wrote other bytes");
  return 0;
}
