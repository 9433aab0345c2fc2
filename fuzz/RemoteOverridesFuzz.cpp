// The remote overrides file (remote.json in the data directory) is whatever a tester wrote, or
// what was left there. Each input is written as that file and fetched for real by the
// remote-configuration service. What must hold:
//  - the fetch succeeds exactly when the file reads as overrides (ParseOverrides), and then
//    every member reads back as the service's value; when it fails, nothing is activated and
//    the defaults answer;
//  - an override written onto the file (a key and a value taken from the input) leaves a file
//    that does not parse byte for byte as it was, and otherwise gives a file that parses, with
//    every earlier member kept and the new one set, and the service serving it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/DateTime.h"
#include "platform/services/remote/RemoteConfigService.h"

namespace {

namespace fs = std::filesystem;
using mf::RemoteConfigService;

const mf::DateTime kRequest = mf::DateTime::FromParts(2026, 1, 1);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  static const bool sQuiet = (mf::fuzz::QuietLog(), true);
  (void)sQuiet;
  const std::string input(reinterpret_cast<const char*>(pData), pSize);
  const fs::path file = mf::fuzz::Scratch().Fresh() / RemoteConfigService::kOverridesFileName;
  mf::fuzz::WriteBytes(file, pData, pSize);

  RemoteConfigService service;
  mf::RemoteConfigSettings settings;
  settings.overridesFile = file;
  service.SetSettings(settings);
  service.SetDefaultsAsync({{"fuzz-default", "d"}}, nullptr);
  bool activated = false;
  service.FetchAndActivateAsync(kRequest, [&](bool pActivated) { activated = pActivated; });
  MF_FUZZ_CHECK(service.WaitUntilSettled(60.0), "the fetch did not finish");

  std::map<std::string, std::string> values;
  const bool parses = RemoteConfigService::ParseOverrides(input, values).empty();
  MF_FUZZ_CHECK(activated == parses, parses ? "a file that parses was not fetched"
                                            : "a file that does not parse was fetched");
  if (parses) {
    for (const auto& [key, value] : values)
      MF_FUZZ_CHECK(service.GetValue(key).text == value, "member \"" + key + "\" not served");
  } else {
    MF_FUZZ_CHECK(values.empty(), "a refused file left values behind");
    MF_FUZZ_CHECK(service.GetValue("fuzz-default").source == mf::RemoteValueSource::Default,
                  "the defaults do not answer after a failed fetch");
  }

  // An override: the key is the input's first bytes (up to 8), the value its last (up to 16).
  const std::string key = input.substr(0, pSize < 8 ? pSize : 8);
  const std::string value = input.substr(pSize < 16 ? 0 : pSize - 16);
  std::string error = "not called";
  service.WriteOverrideAsync(
      key, value, kRequest, [&](const std::string& pError) { error = pError; }, nullptr);
  MF_FUZZ_CHECK(service.WaitUntilSettled(60.0), "the override did not finish");
  if (!parses) {
    MF_FUZZ_CHECK(!error.empty(), "an override was written onto a file that does not parse");
    MF_FUZZ_CHECK(mf::fuzz::ReadBytes(file) == input, "a file that does not parse was changed");
  } else if (error.empty()) {
    std::map<std::string, std::string> after;
    const std::string why = RemoteConfigService::ParseOverrides(mf::fuzz::ReadBytes(file), after);
    MF_FUZZ_CHECK(why.empty(), "the written file does not parse: " + why);
    values[key] = value;
    MF_FUZZ_CHECK(after == values, "the written file lost or changed a member");
    MF_FUZZ_CHECK(service.GetValue(key).text == value, "the override is not served");
  }
  service.Shutdown();
  return 0;
}
