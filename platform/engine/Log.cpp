#include "platform/engine/Log.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace mf {

namespace {

struct Entry {
  Entry(int pId, Log::Listener pListener) : id(pId), listener(std::move(pListener)) {}
  int id;
  // Called without the lock; moved out under it once removed and no call is running.
  Log::Listener listener;
  // Under the lock.
  bool removed = false;
  int running = 0;
};
using Entries = std::vector<std::shared_ptr<Entry>>;

struct LogState {
  std::mutex mutex;
  std::condition_variable callEnded;
  // Replaced whole on every change, never changed in place: a line keeps the list it began
  // with by holding it, so writing a line copies nothing.
  std::shared_ptr<const Entries> listeners = std::make_shared<const Entries>();
  int nextId = 1;
  bool echo = true;
  LogLevel minimumEcho = LogLevel::Info;
};

LogState& State() {
  // Never destroyed: a worker thread or a static's destructor may still log at exit.
  static LogState* sState = new LogState;
  return *sState;
}

// How many listener calls this thread is inside: RemoveListener must not wait for those.
thread_local int gListenerDepth = 0;

const char* Tag(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

// One call of a listener that was not removed when the call began.
void Call(LogState& pState, Entry& pEntry, LogLevel pLevel, const std::string& pText) {
  {
    std::lock_guard<std::mutex> lock(pState.mutex);
    if (pEntry.removed) return;
    ++pEntry.running;
  }
  // Ends the call whichever way the listener leaves; the last call of a removed listener lets
  // go of it (outside the lock: its captures are the listener's business).
  struct CallEnd {
    LogState& state;
    Entry& entry;
    ~CallEnd() {
      Log::Listener dropped;
      --gListenerDepth;
      std::lock_guard<std::mutex> lock(state.mutex);
      if (--entry.running == 0 && entry.removed) {
        dropped = std::move(entry.listener);
        state.callEnded.notify_all();
      }
    }
  };
  ++gListenerDepth;
  CallEnd end{pState, pEntry};
  pEntry.listener(pLevel, pText);
}

}  // namespace

void Log::Info(const std::string& pText) { Write(LogLevel::Info, pText); }
void Log::Warning(const std::string& pText) { Write(LogLevel::Warning, pText); }
void Log::Error(const std::string& pText) { Write(LogLevel::Error, pText); }

void Log::Write(LogLevel pLevel, const std::string& pText) {
  LogState& s = State();
  std::shared_ptr<const Entries> listeners;
  bool echo = false;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    listeners = s.listeners;
    echo = s.echo && pLevel >= s.minimumEcho;
  }
  // One call a line: stdio keeps the lines of two threads from mixing.
  if (echo) std::fprintf(stderr, "[%s] %s\n", Tag(pLevel), pText.c_str());
  for (const auto& entry : *listeners) Call(s, *entry, pLevel, pText);
}

int Log::AddListener(Listener pListener) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  const int id = s.nextId++;
  auto next = std::make_shared<Entries>(*s.listeners);
  next->push_back(std::make_shared<Entry>(id, std::move(pListener)));
  s.listeners = std::move(next);
  return id;
}

size_t Log::ListenerCount() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.listeners->size();
}

void Log::RemoveListener(int pId) {
  LogState& s = State();
  Listener dropped;
  std::unique_lock<std::mutex> lock(s.mutex);
  const Entries& current = *s.listeners;
  auto found = std::find_if(current.begin(), current.end(),
                            [pId](const auto& pEntry) { return pEntry->id == pId; });
  if (found == current.end()) return;
  std::shared_ptr<Entry> entry = *found;
  auto next = std::make_shared<Entries>();
  next->reserve(current.size() - 1);
  for (const auto& e : current)
    if (e != entry) next->push_back(e);
  s.listeners = std::move(next);
  entry->removed = true;
  // Inside a listener, waiting could close a circle of threads waiting on each other's calls;
  // the last running call then lets go of it.
  if (gListenerDepth == 0) s.callEnded.wait(lock, [&] { return entry->running == 0; });
  if (entry->running == 0) dropped = std::move(entry->listener);
  lock.unlock();
}

void Log::SetEchoToStderr(bool pEcho) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.echo = pEcho;
}

void Log::SetMinimumEchoLevel(LogLevel pLevel) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.minimumEcho = pLevel;
}

}  // namespace mf
