#pragma once
// Our stand-in for the remote-configuration service. It behaves like the real kind: a check of
// its platform dependencies, defaults handed to it, fetch-and-activate, and reads of the
// activated values, each request asynchronous with its completion called on the service's one
// worker thread. The "server" is a JSON file of overrides in the data directory (remote.json):
// an object whose members are texts, numbers or true/false, for example
//   {"AutoMergeOpenLv": 30, "UserGroup": "B"}
// A fetch reads it on the worker thread; a missing file is a failed fetch, and so is one that
// does not parse (with a warning naming it). How the service answers is a setting, so tests can
// reach every outcome: dependencies missing, a throttled fetch, a fetch still pending, and a
// fetch that waits (the slow network) until it is let go.
//
// Threads. The completions run on the worker thread and must not touch the scene or the engine:
// what they need done on the main thread they hand to PostToMainThread, which the engine runs
// once a frame (FramePhase::Routines, see Install). At that same point the main thread first
// waits for the worker to finish every request it has that is not held, so the answers of the
// requests a frame made arrive by the end of that frame, before any scene load, and a run
// is the same frame for frame whatever the worker's timing. The values, the settings and the
// queues are behind the service's own lock; callers need none.
//
// Lifetime. The service lives in the engine's home (Install, from InstallStandardModules) and
// starts its thread on the first request. Shutdown stops it: the request running finishes,
// requests still queued or held are dropped without their completions, main-thread work not yet
// delivered is dropped, and the thread is joined. It runs when the home goes, and whoever
// hands the service completions that point at it (RemoteServiceTool) calls it before it goes
// itself.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/DateTime.h"

namespace mf {

class Engine;

// The answer of the dependency check.
enum class RemoteDependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};
// "Available", "UnavailableMissing", ...
const char* ToString(RemoteDependencyStatus pStatus);

enum class RemoteFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class RemoteFailureReason { None, Error, Throttled };
// Where a value comes from: the activated remote values, the defaults handed over, or neither
// (an empty text).
enum class RemoteValueSource { Static, Default, Remote };
// How much the service logs of its own work: problems only, or every request (Debug).
enum class RemoteLogLevel { Warning, Info, Debug };

// How a fetch is answered (a setting: tests and tools choose).
enum class RemoteFetchAnswer {
  Serve,     // read the overrides file
  Throttle,  // refused: throttled for throttleSeconds from the request
  Pending,   // completes with the last fetch reported still pending, nothing activated
};

struct RemoteFetchInfo {
  RemoteFetchStatus lastFetchStatus = RemoteFetchStatus::NoFetchYet;
  RemoteFailureReason lastFetchFailureReason = RemoteFailureReason::None;
  // The request time of the last fetch that succeeded (0001-01-01 before any).
  DateTime fetchTime;
  // Until when fetches are refused, after a throttled one.
  DateTime throttledEndTime;
};

// A value as the service holds it: text, converted on reading as the service's kind does.
struct RemoteConfigValue {
  std::string text;
  RemoteValueSource source = RemoteValueSource::Static;

  // A whole number of 64 bits (mf::ParseInt64); empty when the text is none.
  std::optional<int64_t> AsLong() const;
  // A finite number (mf::ParseDouble).
  std::optional<double> AsDouble() const;
  // "true", "t", "yes", "y", "on", "1" and "false", "f", "no", "n", "off", "0", in any letter
  // case; anything else is none.
  std::optional<bool> AsBool() const;
};

struct RemoteConfigSettings {
  // The overrides file; empty: remote.json in the application's data directory.
  std::filesystem::path overridesFile;
  RemoteDependencyStatus dependencies = RemoteDependencyStatus::Available;
  RemoteFetchAnswer fetchAnswer = RemoteFetchAnswer::Serve;
  // A fetch waits, reported pending, until ReleaseHeldFetches (then it is answered as
  // fetchAnswer says at that moment).
  bool holdFetches = false;
  double throttleSeconds = 3600.0;
};

class RemoteConfigService {
 public:
  static constexpr const char* kOverridesFileName = "remote.json";
  // How long the main thread waits, once a frame, for the worker's requests; past it the frame
  // goes on (with one warning) and the answers come in a later frame.
  static constexpr double kSettleTimeoutSeconds = 5.0;

  using StatusDone = std::function<void(RemoteDependencyStatus)>;
  using Done = std::function<void()>;
  // Whether the fetch activated new values.
  using FetchDone = std::function<void(bool pActivated)>;
  // "" when the override was written, else why not.
  using WriteDone = std::function<void(const std::string& pError)>;

  RemoteConfigService() = default;
  ~RemoteConfigService();
  RemoteConfigService(const RemoteConfigService&) = delete;
  RemoteConfigService& operator=(const RemoteConfigService&) = delete;

  // Makes the service in pEngine's home and adds its main-thread pass (settle, then deliver)
  // at FramePhase::Routines. InstallStandardModules calls it.
  static void Install(Engine& pEngine);
  // pEngine's service; a fatal error on an engine it was never installed on.
  static RemoteConfigService& Of(Engine& pEngine);
  static RemoteConfigService& Current();
  // The same, shared: a client whose completions point at itself holds the service this way,
  // so that it can stop the worker in its own teardown whichever of the two goes first.
  static std::shared_ptr<RemoteConfigService> SharedOf(Engine& pEngine);

  // --- Main thread.
  RemoteConfigSettings Settings() const;
  // Also finds the overrides file again (from the application's data directory when the
  // settings name none).
  void SetSettings(const RemoteConfigSettings& pSettings);
  // The file a fetch reads, as found by the last of SetSettings and the dependency check.
  std::filesystem::path OverridesFile() const;
  // The service's start: finds the overrides file, then answers (on the worker) with the
  // dependencies setting.
  void CheckAndFixDependenciesAsync(StatusDone pDone);
  // Sets pKey to pValue (as text) in the overrides file, keeping its other members, written
  // atomically; then fetches and activates as FetchAndActivateAsync does. A file there that does
  // not parse is left as it is and nothing is written or fetched. pWritten runs on the worker
  // before the fetch; pFetched only when the write succeeded.
  void WriteOverrideAsync(const std::string& pKey, const std::string& pValue, DateTime pRequestTime,
                          WriteDone pWritten, FetchDone pFetched);
  // Waits until the worker has finished every request that is not held (or the timeout
  // passed, or the service stopped); true when it has.
  bool WaitUntilSettled(double pTimeoutSeconds = kSettleTimeoutSeconds);
  // Runs the main-thread work posted so far, in order; returns how much. Work posted while it
  // runs waits for the next call.
  size_t DeliverToMainThread();
  // The frame's pass: WaitUntilSettled, then DeliverToMainThread.
  void RunMainThreadPass();
  // Lets the held fetches go (queued in the order they came); returns how many.
  size_t ReleaseHeldFetches();
  size_t HeldFetchCount() const;
  // Stops the worker (see the top of the file). Idempotent; later requests are dropped.
  void Shutdown();
  // Whether the worker thread exists and has not been joined.
  bool IsWorkerRunning() const;

  // --- Any thread (the completions use them).
  void SetDefaultsAsync(std::map<std::string, std::string> pDefaults, Done pDone);
  // Reads the overrides file; on success its values replace the activated ones. The fetch
  // time (and a throttle's start) is pRequestTime, which the caller reads from the game's
  // clock on the main thread: the worker never reads the engine.
  void FetchAndActivateAsync(DateTime pRequestTime, FetchDone pDone);
  void SetLogLevel(RemoteLogLevel pLevel);
  RemoteLogLevel LogLevel() const;
  RemoteFetchInfo Info() const;
  // The activated value of pKey, else its default, else an empty Static one.
  RemoteConfigValue GetValue(const std::string& pKey) const;
  // pWork runs on the main thread at the next delivery.
  void PostToMainThread(std::function<void()> pWork);

  // How the overrides file's text reads as values: "" and the values, or why it is no
  // configuration ("not JSON: ...", "the member \"a\" is an array, not a text, number or
  // true/false"). Exposed for the tests and the fuzz target.
  static std::string ParseOverrides(std::string_view pText,
                                    std::map<std::string, std::string>& pOut);

 private:
  using Task = std::function<void()>;
  // Queues pTask and starts the worker if it is not running; false (the task dropped) once
  // the service has stopped.
  bool Enqueue(Task pTask);
  void WorkerLoop();
  void RunFetch(DateTime pRequestTime, FetchDone pDone, bool pMayHold);
  void RunWriteOverride(const std::string& pKey, const std::string& pValue, DateTime pRequestTime,
                        WriteDone pWritten, FetchDone pFetched);
  // Looks for the overrides file again (main thread: reads the engine's data directory).
  void FindOverridesFile();
  void Debug(const std::string& pText) const;

  Engine* mEngine = nullptr;

  mutable std::mutex mMutex;
  std::condition_variable mWake;     // the worker: a task or the stop
  std::condition_variable mSettled;  // the main thread: the worker has gone idle
  std::deque<Task> mQueue;
  std::vector<Task> mHeld;
  std::vector<std::function<void()>> mInbox;
  bool mBusy = false;
  bool mStopped = false;
  bool mSettleWarned = false;
  std::thread mWorker;
  std::thread::id mWorkerId;

  RemoteConfigSettings mSettings;
  std::filesystem::path mOverridesFile;
  RemoteLogLevel mLogLevel = RemoteLogLevel::Warning;
  std::map<std::string, std::string> mDefaults;
  std::map<std::string, std::string> mActivated;
  RemoteFetchInfo mInfo;
};

}  // namespace mf
