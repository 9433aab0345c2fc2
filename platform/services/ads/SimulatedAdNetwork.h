#pragma once
// Our stand-in for the ad mediation network: a simulated network that behaves as the real kind
// does. A load answers after loadSeconds of real time; a shown ad plays for adSeconds of real
// time, its reward coming when it has played to the end; everything is told through the
// events of AdNetwork, raised from the network's frame pass (FramePhase::Routines), never from
// inside the call that asked. How the network answers is a setting, chosen per run (the
// driver's "ads" command, the tests):
//   Fill         loads succeed, ads play to the end and reward;
//   NoFill       loads fail ("no fill");
//   Cancel       ads are closed before their end: hidden without a reward;
//   DisplayFail  loaded ads fail to display;
//   Offline      the device has no network (Application::InternetReachability reads
//                NotReachable) and loads fail.
// A player closes a showing ad with Close (the ad card's button): before the end it is hidden
// without the reward, after it with. With playerCloses off (headless, scripted runs) the ad
// closes itself at its end (or, under Cancel, at cancelAtSeconds).
//
// Main thread only. Lives in the engine's home (Install, from InstallStandardModules). The
// run's time is its frames' real time, so a run is the same frame for frame.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/ads/AdNetwork.h"

namespace mf {

class Engine;

enum class AdFill { Fill, NoFill, Cancel, DisplayFail, Offline };
// "fill", "nofill", "cancel", "fail", "offline": the driver's words.
const char* ToString(AdFill pFill);
std::optional<AdFill> AdFillFromName(std::string_view pName);

struct AdNetworkSettings {
  AdFill fill = AdFill::Fill;
  double loadSeconds = 0.5;
  double adSeconds = 5.0;
  // How long a cancelled ad plays before it closes itself.
  double cancelAtSeconds = 2.0;
  // What each display earns.
  double revenue = 0.004;
  std::string networkName = "LocalNetwork";
  // The ad waits for Close once it has played (an interactive desktop run).
  bool playerCloses = false;
};

class SimulatedAdNetwork : public AdNetwork {
 public:
  // Makes the network in pEngine's home and adds its frame pass.
  static void Install(Engine& pEngine);
  // pEngine's network; a fatal error on an engine it was never installed on.
  static SimulatedAdNetwork& Of(Engine& pEngine);
  static SimulatedAdNetwork& Current();
  // The current engine's, or null without one or when it has no network.
  static SimulatedAdNetwork* Find();

  const AdNetworkSettings& Settings() const { return mSettings; }
  // Also sets the application's reachability: NotReachable for Offline, reachable otherwise.
  void SetSettings(const AdNetworkSettings& pSettings);
  void SetFill(AdFill pFill);

  void Initialize(const std::string& pSdkKey) override;
  bool IsInitialized() const override { return mInitializeCount > 0; }
  int InitializeCount() const { return mInitializeCount; }
  void LoadRewardedAd(const std::string& pUnit) override;
  bool IsRewardedAdReady(const std::string& pUnit) const override;
  void ShowRewardedAd(const std::string& pUnit) override;

  // The ad on screen, if any.
  struct Showing {
    double elapsed = 0;
    double duration = 0;
    bool rewarded = false;
  };
  std::optional<Showing> ShowingAd() const;
  // The player's close: the showing ad is hidden at the next pass (with its reward if it was
  // earned). Nothing without a showing ad.
  void Close();

  // Counters for tests and tools.
  int LoadRequests() const { return mLoadRequests; }
  int ShowRequests() const { return mShowRequests; }

  // The frame's pass: loads answered, the showing ad advanced by pRealSeconds.
  void Advance(double pRealSeconds);

 private:
  enum class UnitState { Loading, Ready };
  struct Unit {
    UnitState state = UnitState::Loading;
    double left = 0;
  };
  struct Show {
    std::string unit;
    AdImpression impression;
    AdFill fill = AdFill::Fill;
    double elapsed = 0;
    bool displayed = false;
    bool rewarded = false;
    bool closeAsked = false;
  };
  AdImpression ImpressionFor(const std::string& pUnit) const;
  void AdvanceLoads(double pRealSeconds);
  void AdvanceShow(double pRealSeconds);
  void Hide();

  AdNetworkSettings mSettings;
  int mInitializeCount = 0;
  int mLoadRequests = 0;
  int mShowRequests = 0;
  std::map<std::string, Unit> mUnits;
  // Shows asked for since the last pass, answered there in order.
  std::deque<Show> mPendingShows;
  std::optional<Show> mShow;
};

}  // namespace mf
