#include "platform/services/analytics/AnalyticsFileSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"

namespace mf {

AnalyticsFileSink::AnalyticsFileSink(std::string pService, std::filesystem::path pFile,
                                     uint64_t pMaxFileBytes)
    : mService(std::move(pService)), mFile(std::move(pFile)), mMaxFileBytes(pMaxFileBytes) {}

AnalyticsFileSink::~AnalyticsFileSink() { CloseFile(); }

void AnalyticsFileSink::Start(const std::vector<std::string>& pCredentials) {
  ++mStartCount;
  mCredentialCount = pCredentials.size();
}

void AnalyticsFileSink::Configure(const std::string& pSetting, const std::string& pValue) {
  mSettings[pSetting] = pValue;
}

std::string AnalyticsFileSink::Setting(const std::string& pSetting) const {
  auto it = mSettings.find(pSetting);
  return it == mSettings.end() ? std::string() : it->second;
}

void AnalyticsFileSink::Send(const std::string& pName, std::vector<AnalyticsParam> pParams) {
  AnalyticsEvent event{pName, std::move(pParams), Clock::Now().ToString()};
  if (!mFile.empty()) Append(Line(event) + "\n");
  mReceived.push_back(std::move(event));
  if (mReceived.size() > kHistory) mReceived.pop_front();
  ++mReceivedTotal;
}

std::string AnalyticsFileSink::Line(const AnalyticsEvent& pEvent) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParam& p : pEvent.params) {
    if (const std::string* text = std::get_if<std::string>(&p.value))
      params[p.key] = *text;
    else
      params[p.key] = std::get<double>(p.value);
  }
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["time"] = pEvent.time;
  line["event"] = pEvent.name;
  line["params"] = std::move(params);
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AnalyticsFileSink::OpenFile(bool pTruncate) {
  std::error_code ec;
  if (mFile.has_parent_path()) std::filesystem::create_directories(mFile.parent_path(), ec);
  if (ec) {
    Fail("cannot make the folder of", ec.value());
    return false;
  }
  const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (pTruncate ? O_TRUNC : 0);
  mFd = ::open(mFile.c_str(), flags, 0644);
  if (mFd < 0) {
    Fail("cannot open", errno);
    return false;
  }
  struct stat st {};
  mFileBytes = ::fstat(mFd, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
  // A file left by a run that stopped in the middle of a line (a full disk) gets its line ended
  // before the first new one.
  mLineOpen = false;
  if (mFileBytes > 0) {
    char last = '\n';
    if (::pread(mFd, &last, 1, static_cast<off_t>(mFileBytes - 1)) == 1 && last != '\n')
      mLineOpen = true;
  }
  return true;
}

void AnalyticsFileSink::CloseFile() {
  if (mFd >= 0) ::close(mFd);
  mFd = -1;
}

void AnalyticsFileSink::MakeRoomFor(size_t pBytes) {
  if (mMaxFileBytes == 0 || mFileBytes == 0 || mFileBytes + pBytes <= mMaxFileBytes) return;
  CloseFile();
  std::filesystem::path older = mFile;
  older += ".1";
  std::error_code ec;
  std::filesystem::rename(mFile, older, ec);
  if (ec) Fail("cannot move aside the full", ec.value());
  // Fresh either way: a file that could not be moved is emptied rather than left to grow.
  OpenFile(true);
}

void AnalyticsFileSink::Append(std::string pLine) {
  if (mFd < 0 && !OpenFile(false)) return;
  MakeRoomFor(pLine.size());
  if (mFd < 0) return;
  const bool wasOpen = mLineOpen;
  if (wasOpen) pLine.insert(pLine.begin(), '\n');
  size_t done = 0;
  while (done < pLine.size()) {
    const ssize_t n = ::write(mFd, pLine.data() + done, pLine.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      mFileBytes += done;
      mLineOpen = done > 0 ? pLine[done - 1] != '\n' : wasOpen;
      Fail("cannot write", n < 0 ? errno : ENOSPC);
      return;
    }
    done += static_cast<size_t>(n);
  }
  mFileBytes += done;
  mLineOpen = false;
}

void AnalyticsFileSink::Fail(const std::string& pWhat, int pErrno) {
  if (mWriteFailed) return;
  mWriteFailed = true;
  Log::Error("[AnalyticsFileSink] " + mService + ": " + pWhat + " " + mFile.string() + " (" +
             std::strerror(pErrno) +
             "); the game goes on, its events are still recorded, and no further failure of "
             "this file is logged");
}

}  // namespace mf
