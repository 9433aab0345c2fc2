#pragma once
// What the storage_writer helper writes, shared with the test that kills it, so the test can
// tell a whole record from a torn or mixed one.
#include <cstdint>
#include <string>

namespace mf::storage_test {

inline constexpr const char* kWriterRecordKey = "PlayerData";
inline constexpr const char* kWriterPrefKey = "counter";

// Big enough that writing a record takes real time, so kills land in the middle of writes.
inline constexpr size_t kWriterPayloadSize = 64 * 1024;

// Different for every counter and at every position, so bytes from two different records
// can never pass for one.
inline std::string WriterPayload(int64_t pCounter) {
  std::string payload(kWriterPayloadSize, 'a');
  uint64_t state = static_cast<uint64_t>(pCounter) * 0x9E3779B97F4A7C15ull + 1;
  for (char& c : payload) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    c = static_cast<char>('a' + (state >> 33) % 26);
  }
  return payload;
}

}  // namespace mf::storage_test
