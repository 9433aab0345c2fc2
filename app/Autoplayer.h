#pragma once
// The player model behind the autoplay and the simulator: plays one level at a time through the
// game's real inputs (the driver's commands, so the pointer routing, the UI ray cast and the
// board's own ray casts see what a finger gives them), never by editing the game's state.
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/ScriptDriver.h"

namespace mf {
class FrameRunner;
}
class BlockManager;
class GameLogic;

namespace app {

// How the player plays a level's preparation (see README, "Players").
enum class PlayerPolicy {
  // Merges any equal pair, else buys the cheaper kind while coins and a slot allow.
  Simple,
  // Merges every pair, buys while coins allow, sells the weakest units when the board is full
  // and the buys the sale pays for raise the army's power, lets automatic merges run, and
  // stands melee in front and ranged behind before the fight.
  Sensible,
};

struct PlayerSettings {
  PlayerPolicy policy = PlayerPolicy::Simple;
  // Watches rewarded ads when one is offered (the result's multiplier; the sensible player also
  // a free unit when coins are short and extra automatic merges).
  bool watchAds = true;
  // Presses the fight panel's x2 speed button when it shows.
  bool doubleSpeed = false;
};

std::optional<PlayerPolicy> PlayerPolicyFromName(const std::string& pName);
const char* PlayerPolicyName(PlayerPolicy pPolicy);

// What one level played gave, for the autoplay's and the simulator's lines.
struct LevelRecord {
  int level = 0;
  bool win = false;
  double battleSeconds = 0;
  int64_t coinsBefore = 0, coinsAfter = 0;
  // The boards' battle power when the fight started.
  int playerPower = 0, enemyPower = 0;
  int bought = 0, merged = 0, sold = 0, adsWatched = 0;
  std::string army;  // after the result
};

// A level that has not reached its result after this much game time is an error.
constexpr double kAutoplayLevelCapSeconds = 30 * 60;

class Autoplayer {
 public:
  Autoplayer(mf::FrameRunner& pBackend, const PlayerSettings& pSettings, std::ostream& pErr);

  // One level from its scene's start to the next scene: "" or what went wrong.
  std::string PlayLevel(LevelRecord& pRecord);

  // Runs one driver line: the real inputs through the real pointer routing.
  std::string Run(const std::string& pLine);

 private:
  static std::string Capped(const char* pWhat);
  static GameLogic* Logic();
  static double GameTime();
  static BlockManager* Board();

  bool WaitFor(const std::function<bool()>& pDone, double pLevelStart);
  std::string Settle();
  std::string PlayGuide();
  std::string Prepare();
  std::string PrepareSensibly();
  std::string ArrangeSensibly();
  std::string Sell(int pSlot);
  std::string Buy(const char* pButton);
  std::string WaitForBoard();
  std::string CloseNewCard();
  std::string WatchResultAd(int pLoads, double pLevelStart);

  PlayerSettings mSettings;
  std::ostringstream mDriverOut;
  ScriptDriver mDriver;
  LevelRecord* mRecord = nullptr;
  // Free units watched for this level (the sensible player caps them, see Autoplayer.cpp).
  int mAdUnits = 0;
  // Automatic merges the ads added this level (the stock used is counted as merges).
  int mAddedMergeStock = 0;
  // The kind the last planned sale buys (0 monster, 1 human), until the level ends.
  std::optional<int> mBuyKind;
};

}  // namespace app
