#include "platform/services/analytics/AnalyticsFileSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/engine/CharConv.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"

namespace mf {

AnalyticsFileSink::AnalyticsFileSink(std::string pService, std::filesystem::path pFile,
                                     uint64_t pMaxFileBytes)
    : mService(std::move(pService)),
      mFile(std::move(pFile)),
      mMaxFileBytes(pMaxFileBytes),
      mPendingLimit(pMaxFileBytes == 0 ? kPendingBytes
                                       : std::min<uint64_t>(kPendingBytes, pMaxFileBytes / 2)) {}

AnalyticsFileSink::~AnalyticsFileSink() {
  std::lock_guard lock(mMutex);
  FlushLocked();
  CloseFile();
}

void AnalyticsFileSink::Flush() {
  std::lock_guard lock(mMutex);
  FlushLocked();
}

void AnalyticsFileSink::FlushLocked() {
  if (mPending.empty()) return;
  std::string lines;
  lines.swap(mPending);
  Append(std::move(lines));
}

void AnalyticsFileSink::Start(const std::vector<std::string>& pCredentials) {
  std::lock_guard lock(mMutex);
  ++mStartCount;
  mCredentialCount = pCredentials.size();
}

void AnalyticsFileSink::Configure(const std::string& pSetting, const std::string& pValue) {
  std::lock_guard lock(mMutex);
  mSettings[pSetting] = pValue;
}

int AnalyticsFileSink::StartCount() const {
  std::lock_guard lock(mMutex);
  return mStartCount;
}

size_t AnalyticsFileSink::CredentialCount() const {
  std::lock_guard lock(mMutex);
  return mCredentialCount;
}

std::map<std::string, std::string> AnalyticsFileSink::Settings() const {
  std::lock_guard lock(mMutex);
  return mSettings;
}

std::deque<AnalyticsEvent> AnalyticsFileSink::Received() const {
  std::lock_guard lock(mMutex);
  return mReceived;
}

std::vector<AnalyticsEvent> AnalyticsFileSink::LastEvents(size_t pCount) const {
  std::lock_guard lock(mMutex);
  const size_t n = pCount < mReceived.size() ? pCount : mReceived.size();
  return std::vector<AnalyticsEvent>(mReceived.end() - static_cast<std::ptrdiff_t>(n),
                                     mReceived.end());
}

uint64_t AnalyticsFileSink::ReceivedTotal() const {
  std::lock_guard lock(mMutex);
  return mReceivedTotal;
}

bool AnalyticsFileSink::HasWriteFailed() const {
  std::lock_guard lock(mMutex);
  return mWriteFailed;
}

std::string AnalyticsFileSink::Setting(const std::string& pSetting) const {
  std::lock_guard lock(mMutex);
  auto it = mSettings.find(pSetting);
  return it == mSettings.end() ? std::string() : it->second;
}

void AnalyticsFileSink::Send(const std::string& pName, std::vector<AnalyticsParam> pParams) {
  AnalyticsEvent event{pName, std::move(pParams), Clock::Now().ToString()};
  // Made before the lock: a sender on another thread waits for the append only.
  const std::string line = mFile.empty() ? std::string() : Line(event);
  std::lock_guard lock(mMutex);
  if (!mFile.empty()) {
    if (!mPending.empty() && mPending.size() + line.size() + 1 > mPendingLimit) FlushLocked();
    mPending += line;
    mPending += '\n';
  }
  mReceived.push_back(std::move(event));
  if (mReceived.size() > kHistory) mReceived.pop_front();
  ++mReceivedTotal;
}

namespace {

// The length of the well-formed UTF-8 sequence at pAt, or 0 when there is none.
size_t Utf8Length(const std::string& pText, size_t pAt) {
  const auto byte = [&](size_t i) {
    return i < pText.size() ? static_cast<unsigned char>(pText[i]) : 0u;
  };
  const unsigned lead = byte(pAt);
  unsigned lo = 0x80, hi = 0xBF;
  size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  for (size_t i = 1; i < length; ++i) {
    const unsigned c = byte(pAt + i);
    if (c < (i == 1 ? lo : 0x80) || c > (i == 1 ? hi : 0xBF)) return 0;
  }
  return length;
}

// pText as a JSON string, each byte that starts no UTF-8 character as U+FFFD.
void AppendJsonString(std::string& pOut, const std::string& pText) {
  pOut += '"';
  for (size_t i = 0; i < pText.size();) {
    const unsigned char c = static_cast<unsigned char>(pText[i]);
    if (c >= 0x80) {
      const size_t n = Utf8Length(pText, i);
      if (n == 0) {
        pOut += "\xEF\xBF\xBD";
        ++i;
      } else {
        pOut.append(pText, i, n);
        i += n;
      }
      continue;
    }
    switch (c) {
      case '"': pOut += "\\\""; break;
      case '\\': pOut += "\\\\"; break;
      case '\n': pOut += "\\n"; break;
      case '\r': pOut += "\\r"; break;
      case '\t': pOut += "\\t"; break;
      case '\b': pOut += "\\b"; break;
      case '\f': pOut += "\\f"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          pOut += buf;
        } else {
          pOut += static_cast<char>(c);
        }
    }
    ++i;
  }
  pOut += '"';
}

// The shortest text that reads back as pValue; null for a number JSON cannot hold.
void AppendJsonNumber(std::string& pOut, double pValue) {
  if (!std::isfinite(pValue)) {
    pOut += "null";
    return;
  }
  char buf[32];
  const auto result = ToChars(buf, buf + sizeof buf, pValue);
  pOut.append(buf, result.ptr);
}

}  // namespace

// Written by hand rather than through a JSON document: a line is made for every event, and the
// document's nodes cost more than the whole write.
std::string AnalyticsFileSink::Line(const AnalyticsEvent& pEvent) {
  std::string line;
  line.reserve(64 + pEvent.name.size() + 32 * pEvent.params.size());
  line += "{\"time\":";
  AppendJsonString(line, pEvent.time);
  line += ",\"event\":";
  AppendJsonString(line, pEvent.name);
  line += ",\"params\":{";
  for (size_t i = 0; i < pEvent.params.size(); ++i) {
    const AnalyticsParam& p = pEvent.params[i];
    if (i) line += ',';
    AppendJsonString(line, p.key);
    line += ':';
    if (const std::string* text = std::get_if<std::string>(&p.value))
      AppendJsonString(line, *text);
    else
      AppendJsonNumber(line, std::get<double>(p.value));
  }
  line += "}}";
  return line;
}

bool AnalyticsFileSink::OpenFile(bool pTruncate) {
  std::error_code ec;
  if (mFile.has_parent_path()) std::filesystem::create_directories(mFile.parent_path(), ec);
  if (ec) {
    Fail("cannot make the folder of", ec.value());
    return false;
  }
  // Read and write: the last byte of a file already there is read back (see below).
  const int flags = O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | (pTruncate ? O_TRUNC : 0);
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
