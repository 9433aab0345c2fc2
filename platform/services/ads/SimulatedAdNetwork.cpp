#include "platform/services/ads/SimulatedAdNetwork.h"

#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace mf {

namespace {

struct AdNetworkHome {
  std::shared_ptr<SimulatedAdNetwork> network;
};

}  // namespace

const char* ToString(AdFill pFill) {
  switch (pFill) {
    case AdFill::Fill: return "fill";
    case AdFill::NoFill: return "nofill";
    case AdFill::Cancel: return "cancel";
    case AdFill::DisplayFail: return "fail";
    case AdFill::Offline: return "offline";
  }
  return "fill";
}

std::optional<AdFill> AdFillFromName(std::string_view pName) {
  for (AdFill fill :
       {AdFill::Fill, AdFill::NoFill, AdFill::Cancel, AdFill::DisplayFail, AdFill::Offline})
    if (pName == ToString(fill)) return fill;
  return std::nullopt;
}

void SimulatedAdNetwork::Install(Engine& pEngine) {
  AdNetworkHome* home = pEngine.Install<AdNetworkHome>("ad network");
  if (!home) return;
  home->network = std::make_shared<SimulatedAdNetwork>();
  std::shared_ptr<SimulatedAdNetwork> network = home->network;
  Engine* engine = &pEngine;
  pEngine.AddSystem(FramePhase::Routines,
                    [network, engine] { network->Advance(engine->GetTime().unscaledDeltaTime); });
}

SimulatedAdNetwork& SimulatedAdNetwork::Of(Engine& pEngine) {
  return *pEngine.Installed<AdNetworkHome>().network;
}

SimulatedAdNetwork& SimulatedAdNetwork::Current() { return Of(Engine::Current()); }

SimulatedAdNetwork* SimulatedAdNetwork::Find() {
  if (!Engine::HasCurrent()) return nullptr;
  AdNetworkHome* home = Engine::Current().Find<AdNetworkHome>();
  return home ? home->network.get() : nullptr;
}

void SimulatedAdNetwork::SetSettings(const AdNetworkSettings& pSettings) {
  mSettings = pSettings;
  if (Engine::HasCurrent())
    Application::SetInternetReachability(mSettings.fill == AdFill::Offline
                                             ? NetworkReachability::NotReachable
                                             : NetworkReachability::ReachableViaLocalAreaNetwork);
}

void SimulatedAdNetwork::SetFill(AdFill pFill) {
  AdNetworkSettings settings = mSettings;
  settings.fill = pFill;
  SetSettings(settings);
}

// The key only proves who we are to a real network; the simulated one has nothing to check it
// against and keeps nothing of it.
void SimulatedAdNetwork::Initialize(const std::string& /*pSdkKey*/) {
  ++mInitializeCount;
  Log::Info("[AdNetwork] initialised (" + std::string(ToString(mSettings.fill)) + ")");
}

void SimulatedAdNetwork::LoadRewardedAd(const std::string& pUnit) {
  ++mLoadRequests;
  if (mUnits.count(pUnit)) return;
  mUnits[pUnit] = Unit{UnitState::Loading, mSettings.loadSeconds};
}

bool SimulatedAdNetwork::IsRewardedAdReady(const std::string& pUnit) const {
  auto found = mUnits.find(pUnit);
  return found != mUnits.end() && found->second.state == UnitState::Ready;
}

void SimulatedAdNetwork::ShowRewardedAd(const std::string& pUnit) {
  ++mShowRequests;
  Show show;
  show.unit = pUnit;
  show.impression = ImpressionFor(pUnit);
  show.fill = mSettings.fill;
  mPendingShows.push_back(std::move(show));
}

std::optional<SimulatedAdNetwork::Showing> SimulatedAdNetwork::ShowingAd() const {
  if (!mShow) return std::nullopt;
  const double duration = mShow->fill == AdFill::Cancel && !mSettings.playerCloses
                              ? mSettings.cancelAtSeconds
                              : mSettings.adSeconds;
  return Showing{mShow->elapsed, duration, mShow->rewarded};
}

void SimulatedAdNetwork::Close() {
  if (mShow) mShow->closeAsked = true;
}

AdImpression SimulatedAdNetwork::ImpressionFor(const std::string& pUnit) const {
  return AdImpression{mSettings.revenue, mSettings.networkName, pUnit};
}

void SimulatedAdNetwork::Advance(double pRealSeconds) {
  AdvanceLoads(pRealSeconds);
  AdvanceShow(pRealSeconds);
}

void SimulatedAdNetwork::AdvanceLoads(double pRealSeconds) {
  // Answered after the loop: a listener's retry may ask for the unit again.
  std::vector<std::pair<std::string, bool>> answers;
  for (auto it = mUnits.begin(); it != mUnits.end();) {
    Unit& unit = it->second;
    if (unit.state == UnitState::Loading) {
      unit.left -= pRealSeconds;
      if (unit.left <= 0) {
        const bool filled =
            mSettings.fill != AdFill::NoFill && mSettings.fill != AdFill::Offline &&
            Application::InternetReachability() != NetworkReachability::NotReachable;
        answers.emplace_back(it->first, filled);
        if (!filled) {
          it = mUnits.erase(it);
          continue;
        }
        unit.state = UnitState::Ready;
      }
    }
    ++it;
  }
  for (const auto& [unit, filled] : answers) {
    if (filled)
      OnRewardedAdLoaded.Raise(unit);
    else
      OnRewardedAdLoadFailed.Raise(
          unit, mSettings.fill == AdFill::NoFill ? "No Fill" : "Network unreachable");
  }
}

void SimulatedAdNetwork::AdvanceShow(double pRealSeconds) {
  // The shows asked for since the last pass, in order; one that finds an ad on screen or none
  // loaded fails to display, as a real network's does.
  while (!mPendingShows.empty()) {
    Show show = std::move(mPendingShows.front());
    mPendingShows.pop_front();
    const bool ready = IsRewardedAdReady(show.unit);
    if (ready) mUnits.erase(show.unit);
    if (!ready || mShow || show.fill == AdFill::DisplayFail) {
      Log::Info("[AdNetwork] rewarded ad failed to display");
      OnRewardedAdFailedToDisplay.Raise(show.unit, show.impression);
      continue;
    }
    show.displayed = true;
    mShow = show;
    Log::Info("[AdNetwork] rewarded ad displayed");
    OnRewardedAdDisplayed.Raise(show.unit, show.impression);
    // Displayed this pass: it starts playing from the next.
    return;
  }
  if (!mShow) return;
  mShow->elapsed += pRealSeconds;
  if (mShow->fill != AdFill::Cancel && !mShow->rewarded && mShow->elapsed >= mSettings.adSeconds) {
    mShow->rewarded = true;
    const Show earned = *mShow;
    OnRewardedAdReceivedReward.Raise(earned.unit, earned.impression);
    if (!mShow) return;
    if (!mSettings.playerCloses) mShow->closeAsked = true;
  }
  if (mShow->fill == AdFill::Cancel && !mSettings.playerCloses &&
      mShow->elapsed >= mSettings.cancelAtSeconds)
    mShow->closeAsked = true;
  if (mShow->closeAsked) Hide();
}

void SimulatedAdNetwork::Hide() {
  const Show shown = std::move(*mShow);
  mShow.reset();
  Log::Info(std::string("[AdNetwork] rewarded ad hidden, ") +
            (shown.rewarded ? "rewarded" : "not rewarded"));
  OnRewardedAdHidden.Raise(shown.unit, shown.impression);
}

}  // namespace mf
