#include "platform/services/remote/RemoteConfigService.h"

#include <cctype>
#include <chrono>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/LogText.h"
#include "platform/engine/NumberText.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonDocument.h"

namespace mf {

// The service's place in an engine's home: shared, so that a client holding it can stop the
// worker in its own teardown, whichever goes first.
struct RemoteConfigHome {
  std::shared_ptr<RemoteConfigService> service = std::make_shared<RemoteConfigService>();
  RemoteConfigHome() = default;
  RemoteConfigHome(const RemoteConfigHome&) = delete;
  RemoteConfigHome& operator=(const RemoteConfigHome&) = delete;
  ~RemoteConfigHome() { service->Shutdown(); }
};

namespace {

constexpr const char* kTag = "[RemoteConfigService] ";

std::string Lower(std::string_view pText) {
  std::string out;
  for (char c : pText) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

const char* JsonKind(const nlohmann::json& pValue) {
  if (pValue.is_null()) return "null";
  if (pValue.is_array()) return "an array";
  if (pValue.is_object()) return "an object";
  return "a value";
}

}  // namespace

const char* ToString(RemoteDependencyStatus pStatus) {
  switch (pStatus) {
    case RemoteDependencyStatus::Available: return "Available";
    case RemoteDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case RemoteDependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case RemoteDependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case RemoteDependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case RemoteDependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case RemoteDependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case RemoteDependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

std::optional<int64_t> RemoteConfigValue::AsLong() const { return ParseInt64(text); }

std::optional<double> RemoteConfigValue::AsDouble() const { return ParseDouble(text); }

std::optional<bool> RemoteConfigValue::AsBool() const {
  const std::string t = Lower(text);
  if (t == "true" || t == "t" || t == "yes" || t == "y" || t == "on" || t == "1") return true;
  if (t == "false" || t == "f" || t == "no" || t == "n" || t == "off" || t == "0") return false;
  return std::nullopt;
}

RemoteConfigService::~RemoteConfigService() { Shutdown(); }

void RemoteConfigService::Install(Engine& pEngine) {
  RemoteConfigHome* home = pEngine.Install<RemoteConfigHome>("remote configuration");
  if (!home) return;
  RemoteConfigService* service = home->service.get();
  service->mEngine = &pEngine;
  service->FindOverridesFile();
  // After the routines, before destruction and the scene loads: what this frame asked for is
  // answered before the next scene is built.
  pEngine.AddSystem(FramePhase::Routines, [service] { service->RunMainThreadPass(); });
}

RemoteConfigService& RemoteConfigService::Of(Engine& pEngine) {
  return *pEngine.Installed<RemoteConfigHome>().service;
}

RemoteConfigService& RemoteConfigService::Current() { return Of(Engine::Current()); }

std::shared_ptr<RemoteConfigService> RemoteConfigService::SharedOf(Engine& pEngine) {
  return pEngine.Installed<RemoteConfigHome>().service;
}

RemoteConfigSettings RemoteConfigService::Settings() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mSettings;
}

void RemoteConfigService::SetSettings(const RemoteConfigSettings& pSettings) {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mSettings = pSettings;
  }
  FindOverridesFile();
}

std::filesystem::path RemoteConfigService::OverridesFile() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mOverridesFile;
}

void RemoteConfigService::FindOverridesFile() {
  std::filesystem::path file;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    file = mSettings.overridesFile;
  }
  // Only the main thread reads the engine; the worker gets the path found here.
  if (file.empty() && mEngine)
    file = std::filesystem::path(mEngine->GetApplication().dataDir) / kOverridesFileName;
  std::lock_guard<std::mutex> lock(mMutex);
  mOverridesFile = file;
}

void RemoteConfigService::Debug(const std::string& pText) const {
  if (LogLevel() == RemoteLogLevel::Debug) Log::Info(kTag + pText);
}

bool RemoteConfigService::Enqueue(Task pTask) {
  std::unique_lock<std::mutex> lock(mMutex);
  if (mStopped) {
    lock.unlock();
    Debug("stopped; a request is dropped");
    return false;
  }
  mQueue.push_back(std::move(pTask));
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // The browser build has no threads: the main thread does the worker's tasks as they come, in
  // order, and what they post still waits for the next routine pass, as the worker's answers
  // do. A task that asks for another finds the queue being drained and leaves it there.
  if (mBusy) return true;
  while (!mQueue.empty() && !mStopped) {
    Task task = std::move(mQueue.front());
    mQueue.pop_front();
    mBusy = true;
    lock.unlock();
    task();
    task = nullptr;
    lock.lock();
    mBusy = false;
  }
  mSettled.notify_all();
  return true;
#else
  if (!mWorker.joinable()) {
    mWorker = std::thread([this] { WorkerLoop(); });
    mWorkerId = mWorker.get_id();
  }
  lock.unlock();
  mWake.notify_one();
  return true;
#endif
}

void RemoteConfigService::WorkerLoop() {
  std::unique_lock<std::mutex> lock(mMutex);
  for (;;) {
    mWake.wait(lock, [this] { return mStopped || !mQueue.empty(); });
    if (mStopped) break;
    Task task = std::move(mQueue.front());
    mQueue.pop_front();
    mBusy = true;
    lock.unlock();
    task();
    // The task's captures (completions and what they hold) go here, outside the lock.
    task = nullptr;
    lock.lock();
    mBusy = false;
    if (mQueue.empty()) mSettled.notify_all();
  }
}

void RemoteConfigService::CheckAndFixDependenciesAsync(StatusDone pDone) {
  FindOverridesFile();
  Enqueue([this, done = std::move(pDone)] {
    const RemoteDependencyStatus status = Settings().dependencies;
    Debug(std::string("dependency check: ") + ToString(status));
    if (done) done(status);
  });
}

void RemoteConfigService::SetDefaultsAsync(std::map<std::string, std::string> pDefaults,
                                           Done pDone) {
  Enqueue([this, defaults = std::move(pDefaults), done = std::move(pDone)]() mutable {
    const size_t count = defaults.size();
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mDefaults = std::move(defaults);
    }
    Debug("defaults set: " + std::to_string(count) + " values");
    if (done) done();
  });
}

void RemoteConfigService::FetchAndActivateAsync(DateTime pRequestTime, FetchDone pDone) {
  Enqueue([this, pRequestTime, done = std::move(pDone)]() mutable {
    RunFetch(pRequestTime, std::move(done), true);
  });
}

void RemoteConfigService::WriteOverrideAsync(const std::string& pKey, const std::string& pValue,
                                             DateTime pRequestTime, WriteDone pWritten,
                                             FetchDone pFetched) {
  FindOverridesFile();
  Enqueue([this, pKey, pValue, pRequestTime, written = std::move(pWritten),
           fetched = std::move(pFetched)]() mutable {
    RunWriteOverride(pKey, pValue, pRequestTime, std::move(written), std::move(fetched));
  });
}

void RemoteConfigService::RunFetch(DateTime pRequestTime, FetchDone pDone, bool pMayHold) {
  RemoteConfigSettings settings;
  std::filesystem::path file;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    settings = mSettings;
    file = mOverridesFile;
    if (pMayHold && settings.holdFetches) {
      // In flight until let go: reported pending meanwhile, as a slow network's fetch is.
      mInfo.lastFetchStatus = RemoteFetchStatus::Pending;
      mHeld.push_back([this, pRequestTime, done = std::move(pDone)]() mutable {
        RunFetch(pRequestTime, std::move(done), false);
      });
      return;
    }
  }
  bool activated = false;
  if (settings.fetchAnswer == RemoteFetchAnswer::Pending) {
    std::lock_guard<std::mutex> lock(mMutex);
    mInfo.lastFetchStatus = RemoteFetchStatus::Pending;
    mInfo.lastFetchFailureReason = RemoteFailureReason::None;
  } else if (settings.fetchAnswer == RemoteFetchAnswer::Throttle) {
    std::lock_guard<std::mutex> lock(mMutex);
    mInfo.lastFetchStatus = RemoteFetchStatus::Failure;
    mInfo.lastFetchFailureReason = RemoteFailureReason::Throttled;
    mInfo.throttledEndTime = pRequestTime.AddSeconds(settings.throttleSeconds);
  } else {
    std::string text, error;
    std::map<std::string, std::string> values;
    const ReadStatus read = file.empty() ? ReadStatus::Missing : ReadWholeFile(file, text, &error);
    if (read == ReadStatus::Missing) {
      Debug("no overrides file at " + QuoteForLog(file.string()) + "; the fetch fails");
    } else if (read == ReadStatus::Unreadable) {
      Log::Warning(kTag + error + "; the fetch fails");
    } else if (std::string why = ParseOverrides(text, values); !why.empty()) {
      Log::Warning(kTag + QuoteForLog(file.string()) + " does not parse (" + why +
                   "); the fetch fails");
    } else {
      Debug("fetched " + std::to_string(values.size()) + " values from " +
            QuoteForLog(file.string()));
      activated = true;
    }
    std::lock_guard<std::mutex> lock(mMutex);
    mInfo.lastFetchStatus = activated ? RemoteFetchStatus::Success : RemoteFetchStatus::Failure;
    mInfo.lastFetchFailureReason =
        activated ? RemoteFailureReason::None : RemoteFailureReason::Error;
    if (activated) {
      mInfo.fetchTime = pRequestTime;
      mActivated = std::move(values);
    }
  }
  if (pDone) pDone(activated);
}

void RemoteConfigService::RunWriteOverride(const std::string& pKey, const std::string& pValue,
                                           DateTime pRequestTime, WriteDone pWritten,
                                           FetchDone pFetched) {
  const std::filesystem::path file = OverridesFile();
  std::string error;
  nlohmann::json object = nlohmann::json::object();
  if (file.empty()) {
    error = "there is no data directory to write " + std::string(kOverridesFileName) + " in";
  } else {
    std::string text, readError;
    const ReadStatus read = ReadWholeFile(file, text, &readError);
    std::map<std::string, std::string> values;
    if (read == ReadStatus::Unreadable) {
      error = readError;
    } else if (read == ReadStatus::Ok) {
      // A file a tester wrote by hand and got wrong is theirs to mend, not ours to replace.
      if (std::string why = ParseOverrides(text, values); !why.empty())
        error = QuoteForLog(file.string()) + " does not parse (" + why + "); it is left as it is";
      else
        ParseJsonObject(text, object);
    }
  }
  if (error.empty()) {
    object[pKey] = pValue;
    std::string serialized, why;
    if (!SerializeJsonObject(object, serialized, why))
      error = "the override cannot be written: " + why;
    else if (!WriteFileAtomic(file, serialized, &why))
      error = why;
  }
  if (error.empty())
    Debug("override " + QuoteForLog(pKey) + " = " + QuoteForLog(pValue) + " written to " +
          QuoteForLog(file.string()));
  if (pWritten) pWritten(error);
  if (error.empty()) RunFetch(pRequestTime, std::move(pFetched), true);
}

std::string RemoteConfigService::ParseOverrides(std::string_view pText,
                                                std::map<std::string, std::string>& pOut) {
  pOut.clear();
  nlohmann::json object;
  if (std::string why = ParseJsonObject(pText, object); !why.empty()) return why;
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : object.items()) {
    if (value.is_string())
      values[key] = value.get<std::string>();
    else if (value.is_boolean())
      values[key] = value.get<bool>() ? "true" : "false";
    else if (value.is_number())
      // Integers as they are, fractions by their shortest form ("30", "2.5").
      values[key] = value.dump();
    else
      return "the member " + QuoteForLog(key) + " is " + JsonKind(value) +
             ", not a text, number or true/false";
  }
  pOut = std::move(values);
  return "";
}

bool RemoteConfigService::WaitUntilSettled(double pTimeoutSeconds) {
  std::unique_lock<std::mutex> lock(mMutex);
  auto idle = [this] { return mStopped || (mQueue.empty() && !mBusy); };
  if (idle()) return true;
  if (std::this_thread::get_id() == mWorkerId) return false;  // the worker cannot wait for itself
  const auto timeout = std::chrono::duration<double>(pTimeoutSeconds);
  if (mSettled.wait_for(lock, timeout, idle)) return true;
  if (!mSettleWarned) {
    mSettleWarned = true;
    lock.unlock();
    Log::Warning(kTag + std::string("the worker is still busy after ") +
                 std::to_string(static_cast<int>(pTimeoutSeconds)) +
                 " s; its answers come in a later frame");
  }
  return false;
}

size_t RemoteConfigService::DeliverToMainThread() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    work.swap(mInbox);
  }
  for (auto& w : work)
    if (w) w();
  return work.size();
}

void RemoteConfigService::RunMainThreadPass() {
  WaitUntilSettled();
  DeliverToMainThread();
}

size_t RemoteConfigService::ReleaseHeldFetches() {
  size_t count = 0;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mStopped) return 0;
    count = mHeld.size();
    for (Task& t : mHeld) mQueue.push_back(std::move(t));
    mHeld.clear();
  }
  if (count > 0) mWake.notify_one();
  return count;
}

size_t RemoteConfigService::HeldFetchCount() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mHeld.size();
}

void RemoteConfigService::Shutdown() {
  std::deque<Task> queued;
  std::vector<Task> held;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mStopped = true;
    queued.swap(mQueue);
    held.swap(mHeld);
  }
  mWake.notify_all();
  mSettled.notify_all();
  if (mWorker.joinable()) {
    if (std::this_thread::get_id() == mWorker.get_id()) {
      // Not reachable from our own code (only the main thread stops the service); a worker
      // cannot join itself, so it is let go to finish on its own.
      Log::Error(kTag + std::string("Shutdown called on the worker thread; it is detached"));
      mWorker.detach();
    } else {
      mWorker.join();
    }
  }
  // The dropped requests' completions, and main-thread work nobody will deliver, go here
  // (outside the lock: their captures may be anything).
  std::vector<std::function<void()>> inbox;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    inbox.swap(mInbox);
  }
}

bool RemoteConfigService::IsWorkerRunning() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mWorker.joinable();
}

void RemoteConfigService::SetLogLevel(RemoteLogLevel pLevel) {
  std::lock_guard<std::mutex> lock(mMutex);
  mLogLevel = pLevel;
}

RemoteLogLevel RemoteConfigService::LogLevel() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mLogLevel;
}

RemoteFetchInfo RemoteConfigService::Info() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mInfo;
}

RemoteConfigValue RemoteConfigService::GetValue(const std::string& pKey) const {
  std::lock_guard<std::mutex> lock(mMutex);
  if (auto it = mActivated.find(pKey); it != mActivated.end())
    return {it->second, RemoteValueSource::Remote};
  if (auto it = mDefaults.find(pKey); it != mDefaults.end())
    return {it->second, RemoteValueSource::Default};
  return {};
}

void RemoteConfigService::PostToMainThread(std::function<void()> pWork) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (mStopped) return;
  mInbox.push_back(std::move(pWork));
}

}  // namespace mf
