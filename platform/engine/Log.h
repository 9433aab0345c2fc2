#pragma once
// The engine's log. Lines go to standard error and to any listeners (tests, the console).
//
// Any thread may log (the remote-configuration service's worker does): the listeners and the
// settings are the one piece of process-wide state here that is shared across threads, so they
// sit behind one lock. Listeners are called without it held, on the thread that logs, so a
// listener may log (it gets its own line too, so it must not log every line it gets), add
// listeners or remove any of them, itself included.
#include <functional>
#include <string>

namespace mf {

enum class LogLevel { Info, Warning, Error };

struct Log {
  static void Info(const std::string& pText);
  static void Warning(const std::string& pText);
  static void Error(const std::string& pText);
  static void Write(LogLevel pLevel, const std::string& pText);

  // A listener gets each line written after it was added, until it is removed. Two threads
  // logging at once may call one listener at the same time: a listener keeps its own state
  // safe.
  using Listener = std::function<void(LogLevel, const std::string&)>;
  // Returns an id for RemoveListener.
  static int AddListener(Listener pListener);
  // Once this returns, the listener is not called again, and no call of it is still running on
  // another thread, so whatever it refers to may go. Called from inside a listener, it does not
  // wait for other threads (two listeners removing each other would wait forever): only calls
  // that begin later are held off.
  static void RemoveListener(int pId);
  // The listeners added and not removed.
  static size_t ListenerCount();
  // Standard-error output on or off (tests and the driver keep stdout clean either way).
  static void SetEchoToStderr(bool pEcho);
  static void SetMinimumEchoLevel(LogLevel pLevel);
};

}  // namespace mf
