#pragma once
// The analytics services' stand-in: each event becomes one JSON line appended to the service's
// own file, {"time":…,"event":…,"params":{…}}, and the sink keeps a record of what it was
// given (the newest kHistory events, its settings, how often it was started) that tests and
// tools read without reading the file.
//
// A line is written whole with one write call as the event arrives, so the file holds every
// event sent before a normal exit (or a crash) and never half a line, short of a full disk. A
// failure to create or write the file is logged once and the game goes on: later events are
// still tried and still recorded. A file that would grow past its limit is moved aside as
// "NAME.1" (replacing the one before) and a fresh one begins, so a game played for months keeps
// at most twice the limit on disk for each service.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/services/analytics/AnalyticsSink.h"

namespace mf {

class AnalyticsFileSink : public AnalyticsSink {
 public:
  static constexpr size_t kHistory = 4096;
  static constexpr uint64_t kMaxFileBytes = uint64_t{4} * 1024 * 1024;

  // pService names the sink in its log lines ("regional"). pFile is its JSON-lines file (made,
  // with its folder, at the first event); empty: the sink keeps its record only.
  AnalyticsFileSink(std::string pService, std::filesystem::path pFile,
                    uint64_t pMaxFileBytes = kMaxFileBytes);
  ~AnalyticsFileSink() override;
  AnalyticsFileSink(const AnalyticsFileSink&) = delete;
  AnalyticsFileSink& operator=(const AnalyticsFileSink&) = delete;

  // Counts the start and how many credentials it was given; keeps none of them.
  void Start(const std::vector<std::string>& pCredentials) override;
  void Configure(const std::string& pSetting, const std::string& pValue) override;
  void Send(const std::string& pName, std::vector<AnalyticsParam> pParams = {}) override;

  // The record.
  const std::string& Service() const { return mService; }
  int StartCount() const { return mStartCount; }
  // How many credentials the last start was given.
  size_t CredentialCount() const { return mCredentialCount; }
  const std::map<std::string, std::string>& Settings() const { return mSettings; }
  // The setting's value; "" when it was never set.
  std::string Setting(const std::string& pSetting) const;
  // The newest kHistory events, oldest first.
  const std::deque<AnalyticsEvent>& Received() const { return mReceived; }
  // Every event received, including those the record no longer holds.
  uint64_t ReceivedTotal() const { return mReceivedTotal; }
  const std::filesystem::path& File() const { return mFile; }
  // A write of the file has failed at least once (it was logged then).
  bool HasWriteFailed() const { return mWriteFailed; }

  // The event as its line in the file, without the line's end. Text that is not UTF-8 is
  // written with U+FFFD in place of each bad byte, and a number that is not finite as null,
  // so every line is JSON.
  static std::string Line(const AnalyticsEvent& pEvent);

 private:
  bool OpenFile(bool pTruncate);
  void CloseFile();
  // Moves a file that pBytes more would take past its limit aside, and starts a fresh one.
  void MakeRoomFor(size_t pBytes);
  void Append(std::string pLine);
  void Fail(const std::string& pWhat, int pErrno);

  std::string mService;
  std::filesystem::path mFile;
  uint64_t mMaxFileBytes;
  int mFd = -1;
  uint64_t mFileBytes = 0;
  // The last write stopped part-way: the next line first ends that fragment.
  bool mLineOpen = false;
  bool mWriteFailed = false;

  int mStartCount = 0;
  size_t mCredentialCount = 0;
  std::map<std::string, std::string> mSettings;
  std::deque<AnalyticsEvent> mReceived;
  uint64_t mReceivedTotal = 0;
};

}  // namespace mf
