#pragma once
// The engine's log. Lines go to standard error and to any listeners (tests, the console).
#include <functional>
#include <string>

namespace mf {

enum class LogLevel { Info, Warning, Error };

struct Log {
  static void Info(const std::string& pText);
  static void Warning(const std::string& pText);
  static void Error(const std::string& pText);
  static void Write(LogLevel pLevel, const std::string& pText);

  using Listener = std::function<void(LogLevel, const std::string&)>;
  // Returns an id for RemoveListener.
  static int AddListener(Listener pListener);
  static void RemoveListener(int pId);
  // Standard-error output on or off (tests and the driver keep stdout clean either way).
  static void SetEchoToStderr(bool pEcho);
  static void SetMinimumEchoLevel(LogLevel pLevel);
};

}  // namespace mf
