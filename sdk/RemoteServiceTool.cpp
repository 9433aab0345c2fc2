#include "sdk/RemoteServiceTool.h"

#include <cctype>
#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/LogText.h"
#include "platform/engine/NumberText.h"
#include "platform/services/remote/RemoteConfigService.h"
#include "sdk/ZebSDKManager.h"

namespace {

constexpr const char* kTag = "[RemoteServiceTool] ";
constexpr const char* kAdPersonalizationProperty = "ALLOW_AD_PERSONALIZATION_SIGNALS";

// The service's integers are 64 bits; the game's are 32, and the upper half is cut off.
int CutTo32Bits(int64_t pValue) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(pValue)));
}

// The standard reader of a bool written as text: "true" or "false" in any letter case, white
// space around allowed.
std::optional<bool> ParseBoolText(const std::string& pText) {
  size_t begin = pText.find_first_not_of(" \t\r\n");
  size_t end = pText.find_last_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::nullopt;
  std::string word;
  for (size_t i = begin; i <= end; ++i)
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(pText[i])));
  if (word == "true") return true;
  if (word == "false") return false;
  return std::nullopt;
}

}  // namespace

RemoteServiceTool::RemoteServiceTool() {
  // The two tables share no key; were one added to both, the game's own value would win.
  for (const auto& [key, value] : QirvoInnerParams::Table()) mConfigDic[key] = value;
  for (const auto& [key, value] : ZebParams::Table()) mConfigDic[key] = value;
}

RemoteServiceTool::~RemoteServiceTool() {
  // The worker's completions and the main-thread work they posted point at this tool: none may
  // run once it is gone.
  if (mService) mService->Shutdown();
}

void RemoteServiceTool::Initialize() {
  if (mService) {
    mf::Log::Info(kTag + std::string("Initialize: the service is started already"));
    return;
  }
  mService = mf::RemoteConfigService::SharedOf(mf::Engine::Current());
  mStartTime = mf::Clock::Now();
  mService->CheckAndFixDependenciesAsync(
      [this](mf::RemoteDependencyStatus pStatus) { OnDependenciesChecked(pStatus); });
}

void RemoteServiceTool::OnDependenciesChecked(mf::RemoteDependencyStatus pStatus) {
  if (pStatus != mf::RemoteDependencyStatus::Available) {
    mIsReady.store(false, std::memory_order_release);
    mf::Log::Error(kTag + std::string("Could not resolve all dependencies: ") +
                   mf::ToString(pStatus));
    return;
  }
  InitDone();
  mService->PostToMainThread([this] { EnableMainAnalytics(); });
}

void RemoteServiceTool::InitDone() {
  mf::Log::Info(kTag + std::string("dependencies available; the remote configuration is ready"));
  mIsReady.store(true, std::memory_order_release);
  mService->SetLogLevel(mf::RemoteLogLevel::Debug);
  mService->PostToMainThread([this] { OnInitializeDone.Raise(); });
  InitRemoteConfig();
}

void RemoteServiceTool::InitRemoteConfig() {
  // The table is never written after construction, so reading it here, on the worker, races
  // with nothing.
  std::map<std::string, std::string> defaults;
  for (const auto& [key, value] : mConfigDic) defaults[key] = ParamValueToString(value);
  mService->SetDefaultsAsync(std::move(defaults), [this] { OnDefaultsSet(); });
  mService->FetchAndActivateAsync(mStartTime, [this](bool pActivated) { OnFetchDone(pActivated); });
}

void RemoteServiceTool::OnDefaultsSet() {
  mIsDefaultConfigReady.store(true, std::memory_order_release);
  mf::Log::Info(kTag + std::string("default config set"));
}

void RemoteServiceTool::OnFetchDone(bool) {
  // Whatever the result: from now on the service answers, from its defaults if need be.
  mIsRemoteConfigReady.store(true, std::memory_order_release);
  mf::Log::Info(kTag + std::string("fetch and activate completed"));
  const mf::RemoteFetchInfo info = mService->Info();
  switch (info.lastFetchStatus) {
    case mf::RemoteFetchStatus::Success:
      mf::Log::Info("Remote data loaded and ready (last fetch time " + info.fetchTime.ToString() +
                    ").");
      mService->PostToMainThread([this] {
        SendConfigDump();
        OnRemoteConfigSucceed.Raise();
      });
      return;
    case mf::RemoteFetchStatus::Pending: mf::Log::Info("Latest Fetch call still pending."); break;
    case mf::RemoteFetchStatus::Failure:
    case mf::RemoteFetchStatus::NoFetchYet:
      if (info.lastFetchFailureReason == mf::RemoteFailureReason::Throttled)
        mf::Log::Info("Fetch throttled until " + info.throttledEndTime.ToString());
      else
        mf::Log::Info("Fetch failed for unknown reason");
      break;
  }
  mService->PostToMainThread([this] { OnRemoteConfigFail.Raise(); });
}

void RemoteServiceTool::EnableMainAnalytics() {
  if (DelSetMainUserProperty)
    DelSetMainUserProperty(kAdPersonalizationProperty, "true");
  else
    mf::Log::Info(kTag + std::string("no main analytics in this build; the user property ") +
                  kAdPersonalizationProperty + " is not set");
  if (DelSetMainAnalyticsCollection)
    DelSetMainAnalyticsCollection(true);
  else
    mf::Log::Info(kTag + std::string("no main analytics in this build; its collection stays off"));
}

void RemoteServiceTool::SendConfigDump() {
  ZebSDKManager* sdk = ZebSDKManager::Instance();
  for (const ParamTable* table : {&ZebParams::Table(), &QirvoInnerParams::Table()}) {
    for (const auto& entry : *table) {
      const std::string name = entry.first + "_" + sdk->GetConfigStr(entry.first, "");
      sdk->LogEvent(name);
      // The value may be anything the remote side holds; the line stays one line.
      mf::Log::Info(mf::LogSafeText(name));
    }
  }
}

void RemoteServiceTool::WriteOverride(const std::string& pKey, const std::string& pValue,
                                      std::function<void(const std::string& pError)> pDone) {
  std::string why;
  if (!mService)
    why = "the remote-configuration service has not been started";
  else if (!IsReady())
    why = "the remote-configuration service is not available in this run";
  if (!why.empty()) {
    if (pDone) pDone(why);
    return;
  }
  mService->WriteOverrideAsync(
      pKey, pValue, mf::Clock::Now(),
      [this, done = std::move(pDone)](const std::string& pError) {
        if (!pError.empty())
          mf::Log::Warning(kTag + std::string("override not written: ") + pError);
        mService->PostToMainThread([done, pError] {
          if (done) done(pError);
        });
      },
      [this](bool pActivated) { OnFetchDone(pActivated); });
}

std::optional<std::string> RemoteServiceTool::TableText(const std::string& pKey) const {
  auto it = mConfigDic.find(pKey);
  if (it == mConfigDic.end()) return std::nullopt;
  return ParamValueToString(it->second);
}

std::optional<std::string> RemoteServiceTool::Lookup(const std::string& pKey, Source& pSource) {
  // One decision per read: the flags may change on the worker between two reads, never within
  // one.
  const bool fromService = mService && IsReady() && IsDefaultConfigReady() && IsRemoteConfigReady();
  if (fromService) {
    pSource = Source::Service;
    mf::RemoteConfigValue value = mService->GetValue(pKey);
    if (value.source != mf::RemoteValueSource::Static) return value.text;
  } else {
    pSource = Source::Table;
    if (std::optional<std::string> text = TableText(pKey)) return text;
  }
  mf::Log::Error(kTag + std::string("unknown parameter key ") + mf::QuoteForLog(pKey) +
                 "; using the caller's default");
  return std::nullopt;
}

template <class T>
T RemoteServiceTool::ReadAs(const std::string& pKey, T pDefault, const char* pType,
                            std::optional<T> (*pFromService)(const std::string&),
                            std::optional<T> (*pFromTable)(const std::string&)) {
  Source source;
  std::optional<std::string> text = Lookup(pKey, source);
  if (!text) return pDefault;
  std::optional<T> value = source == Source::Service ? pFromService(*text) : pFromTable(*text);
  if (value) return *value;
  // A remote value of the wrong type falls back to the local default, not to whatever the
  // caller passed (the facade's callers pass anything).
  std::optional<T> local;
  if (source == Source::Service)
    if (std::optional<std::string> tableText = TableText(pKey)) local = pFromTable(*tableText);
  mf::Log::Error(kTag + std::string("parameter ") + mf::QuoteForLog(pKey) + " = " +
                 mf::QuoteForLog(*text) + " is not " + pType +
                 (local ? "; using its local default" : "; using the caller's default"));
  return local ? *local : pDefault;
}

std::string RemoteServiceTool::GetString(const std::string& pKey, const std::string& pDefault) {
  Source source;
  std::optional<std::string> text = Lookup(pKey, source);
  return text ? *text : pDefault;
}

int RemoteServiceTool::GetInt(const std::string& pKey, int pDefault) {
  auto parse = [](const std::string& pText) -> std::optional<int> {
    if (std::optional<int64_t> v = mf::ParseInt64(pText)) return CutTo32Bits(*v);
    return std::nullopt;
  };
  return ReadAs<int>(pKey, pDefault, "an integer", parse, parse);
}

bool RemoteServiceTool::GetBool(const std::string& pKey, bool pDefault) {
  auto fromService = [](const std::string& pText) {
    return mf::RemoteConfigValue{pText, mf::RemoteValueSource::Remote}.AsBool();
  };
  return ReadAs<bool>(pKey, pDefault, "a boolean", fromService, ParseBoolText);
}

double RemoteServiceTool::GetDouble(const std::string& pKey, double pDefault) {
  auto parse = [](const std::string& pText) { return mf::ParseDouble(pText); };
  return ReadAs<double>(pKey, pDefault, "a number", parse, parse);
}
