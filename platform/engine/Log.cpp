/*
 * Writes each message to standard error, subject to the echo switch and minimum level, then hands
 * it to the listeners. Those two settings don't filter listeners, which receive all levels.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <vector>

namespace mf {

namespace {
struct LogState {
  std::vector<std::pair<int, Log::Listener>> listeners;
  int nextId = 1;
  bool echo = true;
  LogLevel minimumEcho = LogLevel::Info;
};
// Built on first use, so logging works even while other static objects are being initialised.
LogState& State() {
  static LogState s;
  return s;
}
const char* Tag(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Info(const std::string& pText) { Write(LogLevel::Info, pText); }
void Log::Warning(const std::string& pText) { Write(LogLevel::Warning, pText); }
void Log::Error(const std::string& pText) { Write(LogLevel::Error, pText); }

void Log::Write(LogLevel pLevel, const std::string& pText) {
  LogState& s = State();
  if (s.echo && pLevel >= s.minimumEcho)
    std::fprintf(stderr, "[%s] %s\n", Tag(pLevel), pText.c_str());
  // Copy: a listener may remove itself.
  auto listeners = s.listeners;
  // A listener removed during this loop still gets the current message, and one added waits for
  // the next.
  for (auto& [id, fn] : listeners) fn(pLevel, pText);
}

int Log::AddListener(Listener pListener) {
  LogState& s = State();
  int id = s.nextId++;
  s.listeners.emplace_back(id, std::move(pListener));
  return id;
}

void Log::RemoveListener(int pId) {
  auto& l = State().listeners;
  // An unknown id removes nothing; ids count up from 1 and aren't reused after removal.
  std::erase_if(l, [&](const auto& e) { return e.first == pId; });
}

void Log::SetEchoToStderr(bool pEcho) { State().echo = pEcho; }
void Log::SetMinimumEchoLevel(LogLevel pLevel) { State().minimumEcho = pLevel; }

}  // namespace mf
