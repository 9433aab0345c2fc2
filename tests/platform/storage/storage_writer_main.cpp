// Helper for the storage kill test: writes records and preferences in a loop until it is
// killed. Usage: storage_writer DATA_DIR
//
// It carries on from what the previous (killed) run left, so the counters only ever go up,
// and it stops at once with a non-zero status on anything unexpected, which the test reports.
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"
#include "tests/platform/storage/StorageWriterRecord.h"

namespace {

enum ExitCode {
  kUsage = 64,
  kPrefsDamaged = 10,
  kRecordDamaged = 11,
  kRecordMalformed = 12,
  kSaveFailed = 13,
  kErrorLogged = 14,
};

}  // namespace

int main(int argc, char** argv) {
  using mf::storage_test::kWriterPrefKey;
  using mf::storage_test::kWriterRecordKey;
  if (argc != 2) {
    std::fprintf(stderr, "usage: storage_writer DATA_DIR\n");
    return kUsage;
  }
  // Any error from the storage layer means a write did not happen as it should.
  mf::Log::AddListener([](mf::LogLevel pLevel, const std::string&) {
    if (pLevel == mf::LogLevel::Error) {
      std::_Exit(kErrorLogged);
    }
  });

  const std::string dir = argv[1];
  mf::SaveFile save(dir);
  mf::Preferences prefs(dir);
  if (!prefs.Open()) {
    return kPrefsDamaged;
  }
  nlohmann::json record;
  int64_t counter = 0;
  switch (save.Load(kWriterRecordKey, record)) {
    case mf::SaveFile::LoadStatus::Damaged: return kRecordDamaged;
    case mf::SaveFile::LoadStatus::Missing: break;
    case mf::SaveFile::LoadStatus::Ok:
      if (!record.contains("counter") || !record["counter"].is_number_integer()) {
        return kRecordMalformed;
      }
      counter = record["counter"].get<int64_t>();
      break;
  }

  // A kill between the two writes of the last run left the preference one behind.
  prefs.SetInt(kWriterPrefKey, static_cast<int>(counter));
  // Tell the test the loop is about to start: its random kill delay counts from here, so a
  // slow start (a sanitizer build, a busy machine) cannot eat the whole delay.
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
  for (;;) {
    ++counter;
    nlohmann::json next = {{"counter", counter},
                           {"payload", mf::storage_test::WriterPayload(counter)}};
    if (!save.Save(kWriterRecordKey, next)) {
      return kSaveFailed;
    }
    // Always after the record, so the preference is the record's counter or one behind it.
    prefs.SetInt(kWriterPrefKey, static_cast<int>(counter));
  }
}
