#include "app/Autoplay.h"

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameCommands.h"
#include "app/ScriptDriver.h"
#include "board/BlockManager.h"
#include "board/BlockSlot.h"
#include "board/BlockUnit.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "flow/GameLogic.h"
#include "flow/GuideManager.h"
#include "flow/GuideStep.h"
#include "flow/PanelGuide.h"
#include "platform/backend/FrameRunner.h"
#include "platform/engine/Application.h"
#include "platform/engine/FloatText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/services/ads/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "sdk/StaticStringsKey.h"
#include "ui/PanelGame.h"
#include "ui/PanelMain.h"
#include "ui/PanelNewCard.h"
#include "ui/PanelResult.h"
#include "ui/UIManager.h"

namespace app {

namespace {

constexpr int kSlots = 15;
// Time given to the game after each action: a bought unit's drop, a merge's effect, a panel's
// opening.
constexpr long kSettleFrames = 30;
// How often the player looks again while waiting (frames).
constexpr long kPollFrames = 6;
// A preparation never needs more actions than this; more means the player is stuck.
constexpr int kMaxActions = 200;

// The ad network holds a rewarded ad (asked of the network: the ad manager's own query would
// start a load).
bool AdReady() {
  const mf::SimulatedAdNetwork* network = mf::SimulatedAdNetwork::Find();
  return network && network->IsRewardedAdReady(StaticStringsKey::RewardVideoUnitId);
}

bool Clickable(const mf::Ref<mf::Button>& pButton) {
  return pButton && pButton->GetGameObject().ActiveInHierarchy() && pButton->IsEnabled() &&
         pButton->IsInteractableInHierarchy();
}

class Autoplayer {
 public:
  Autoplayer(mf::FrameRunner& pBackend, std::ostream& pErr) : mDriver(pBackend, mDriverOut, pErr) {
    RegisterGameCommands(mDriver);
  }

  // One level from its scene's start to the next scene: "" or what went wrong.
  std::string PlayLevel(nlohmann::ordered_json& pLine) {
    const double levelStart = GameTime();
    if (!WaitFor([] { return Logic() && Logic()->UIMain() && Logic()->UIMain()->IsOpened(); },
                 levelStart))
      return Capped("the level's main panel never opened");
    const int level = PlayerData::Instance()->CurrentLevel();
    const int loads = mf::SceneManager::LoadCount();
    if (auto e = Run("frames " + std::to_string(kSettleFrames)); !e.empty()) return e;
    if (auto e = PlayGuide(); !e.empty()) return e;
    // A guide's last step may have started the fight itself.
    if (Logic()->CurrentPhase() == GameLogic::Phase::Preparation) {
      if (auto e = Prepare(); !e.empty()) return e;
      if (auto e = Run("click PanelMain/mBtnStart"); !e.empty()) return e;
    }
    if (Logic()->CurrentPhase() == GameLogic::Phase::Preparation)
      return "the fight did not start (army \"" + PlayerData::Instance()->ArmyStr() + "\")";
    const double fightStart = GameTime();
    if (!WaitFor([] { return Logic()->CurrentPhase() != GameLogic::Phase::Fighting; }, levelStart))
      return Capped("the battle did not end");
    const double battleSeconds = GameTime() - fightStart;
    if (!WaitFor(
            [] {
              PanelResult* r = UIManager::Instance()->GetUI<PanelResult>();
              return r && r->IsOpened() && Clickable(r->mBtnContinue);
            },
            levelStart))
      return Capped("the result panel's continue button never showed");
    const bool win = Logic()->IsWin();
    // A player who can watch an ad for the multiplier does: the ad plays to its end, its reward
    // takes the game to the next level; any other ending leaves the panel, and continue goes on.
    PanelResult* result = UIManager::Instance()->GetUI<PanelResult>();
    if (AdReady() && Clickable(result->mBtnAdCoin)) {
      if (auto e = Run("click PanelResult/mBtnAdCoin"); !e.empty()) return e;
      if (!WaitFor(
              [loads] {
                PanelResult* r = UIManager::Instance()->GetUI<PanelResult>();
                const mf::SimulatedAdNetwork* network = mf::SimulatedAdNetwork::Find();
                return mf::SceneManager::LoadCount() > loads ||
                       (r && Clickable(r->mBtnContinue) && network && !network->ShowingAd());
              },
              levelStart))
        return Capped("the result panel's advertisement never ended");
    }
    if (mf::SceneManager::LoadCount() == loads)
      if (auto e = Run("click PanelResult/mBtnContinue"); !e.empty()) return e;
    if (!WaitFor([loads] { return mf::SceneManager::LoadCount() > loads && Logic(); }, levelStart))
      return Capped("the next level's scene never loaded");

    PlayerData* player = PlayerData::Instance();
    pLine["level"] = level;
    pLine["win"] = win;
    pLine["coins"] = player->Coin();
    pLine["army"] = player->ArmyStr();
    pLine["battleSeconds"] = battleSeconds;
    return "";
  }

 private:
  // A wait that ran out: the cap is the reason (a stopped run never reports it, see below).
  static std::string Capped(const char* pWhat) {
    std::ostringstream s;
    s << pWhat << " within " << kAutoplayLevelCapSeconds << " s of game time";
    return s.str();
  }
  static GameLogic* Logic() { return GameLogic::Current(); }
  static double GameTime() { return mf::Time::State().time; }
  static BlockManager* Board() { return GameManager::Instance()->CurrentPlayerBlockMgr.Get(); }

  // Runs one driver line: the real inputs through the real pointer routing.
  std::string Run(const std::string& pLine) {
    if (!mDriver.Parse(pLine, "autoplay")) return "cannot run \"" + pLine + "\"";
    if (mDriver.Run() != 0) return "\"" + pLine + "\" failed";
    return "";
  }

  // Frames until pDone, polled every few frames; false past the level's cap of game time.
  bool WaitFor(const std::function<bool()>& pDone, double pLevelStart) {
    while (!pDone()) {
      if (mf::Application::QuitRequested()) return false;
      if (GameTime() - pLevelStart > kAutoplayLevelCapSeconds) return false;
      if (!Run("frames " + std::to_string(kPollFrames)).empty()) return false;
    }
    return true;
  }

  // Follows the running guide to its end, as a new player does: presses the button of a step
  // that has one, and makes the drag a step without one waits for.
  std::string PlayGuide() {
    for (int action = 0; action < kMaxActions; ++action) {
      GuideManager* guides = GuideManager::Instance();
      PanelGuide* panel = guides->UIGuide();
      GuideStep* step = panel ? panel->CurrentStep() : nullptr;
      if (guides->CurGuideIndex() < 0 || !step) return "";
      if (Logic()->CurrentPhase() != GameLogic::Phase::Preparation) return "";
      std::string line;
      if (Clickable(step->mBtnOp)) {
        line = "click PanelGuide/Guide" + std::to_string(guides->CurGuideIndex()) + "/Step" +
               std::to_string(panel->CurStepIndex()) + "/mBtnOp";
      } else if (auto drag = GuideDrag()) {
        line = "drag " + std::to_string(drag->first) + " " + std::to_string(drag->second);
      } else {
        return "guide " + std::to_string(guides->CurGuideIndex()) + " step " +
               std::to_string(panel->CurStepIndex()) + " asks for nothing the player can do";
      }
      if (auto e = Run(line); !e.empty()) return e;
      if (auto e = Run("frames " + std::to_string(kSettleFrames)); !e.empty()) return e;
    }
    return "the guide did not end";
  }

  // The drag a guide's step waits for, among the slots the guide leaves open: a merge when two
  // units there merge, else a move of the unit there onto the other open slot.
  static std::optional<std::pair<int, int>> GuideDrag() {
    BlockManager* board = Board();
    if (!board || !board->Interactable()) return std::nullopt;
    std::vector<BlockSlot*> slots = board->Blocks();
    std::vector<int> open;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
      if (slots[i] && !board->IsSlotForbidden(i)) open.push_back(i);
    if (auto pair = MergePair(open)) return pair;
    for (int from : open) {
      if (!slots[from]->MyUnit()) continue;
      for (int to : open)
        if (to != from) return std::make_pair(from, to);
    }
    return std::nullopt;
  }

  // Buys while coins last and a slot is free, merging equal units whenever it can.
  std::string Prepare() {
    for (int action = 0; action < kMaxActions; ++action) {
      if (auto e = CloseNewCard(); !e.empty()) return e;
      if (auto pair = MergePair()) {
        const std::string from = std::to_string(pair->first), to = std::to_string(pair->second);
        if (auto e = Run("drag " + from + " " + to); !e.empty()) return e;
        if (auto e = Run("frames " + std::to_string(kSettleFrames)); !e.empty()) return e;
        continue;
      }
      const char* buy = ButtonToBuy();
      if (!buy) return "";
      if (auto e = Run(std::string("click PanelMain/") + buy); !e.empty()) return e;
      if (auto e = Run("frames " + std::to_string(kSettleFrames)); !e.empty()) return e;
    }
    return "";
  }

  // A merge to a new level announces its card over the board: close it to go on.
  std::string CloseNewCard() {
    for (int tries = 0; tries < 20; ++tries) {
      PanelNewCard* card = UIManager::Instance()->GetUI<PanelNewCard>();
      if (!card || !card->IsOpened()) return "";
      if (Clickable(card->mBtnClose)) {
        if (auto e = Run("click PanelNewCard/mBtnClose"); !e.empty()) return e;
      }
      if (auto e = Run("frames " + std::to_string(kSettleFrames)); !e.empty()) return e;
    }
    return "the new-card panel does not close";
  }

  // Two units of the same kind and level below the highest, the later one dropped on the
  // earlier one; among pAmong's slots only when given.
  static std::optional<std::pair<int, int>> MergePair(
      std::optional<std::vector<int>> pAmong = std::nullopt) {
    BlockManager* board = Board();
    if (!board || !board->Interactable()) return std::nullopt;
    const int maxLevel = GameConfig::Instance()->BlockMaxLevel;
    std::vector<BlockSlot*> slots = board->Blocks();
    std::vector<int> among = pAmong.value_or(std::vector<int>{});
    if (!pAmong)
      for (int i = 0; i < static_cast<int>(slots.size()); ++i) among.push_back(i);
    for (size_t i = 0; i < among.size(); ++i) {
      const int a = among[i];
      BlockUnit* ua = slots[a] ? slots[a]->MyUnit() : nullptr;
      if (!ua || ua->Level() >= maxLevel) continue;
      for (size_t j = i + 1; j < among.size(); ++j) {
        const int b = among[j];
        BlockUnit* ub = slots[b] ? slots[b]->MyUnit() : nullptr;
        if (ub && ub->BType() == ua->BType() && ub->Level() == ua->Level())
          return std::make_pair(b, a);
      }
    }
    return std::nullopt;
  }

  // The cheaper kind the coins pay for (humans on a tie), while a slot is free; null when
  // nothing can be bought for coins.
  static const char* ButtonToBuy() {
    BlockManager* board = Board();
    PanelMain* main = Logic() ? Logic()->UIMain() : nullptr;
    if (!board || !main || !main->IsOpened()) return nullptr;
    int units = 0;
    for (BlockSlot* slot : board->Blocks()) units += slot && slot->MyUnit() ? 1 : 0;
    if (units >= kSlots) return nullptr;
    const PlayerData* p = PlayerData::Instance();
    const bool human = p->Coin() >= p->HumanPrice() && Clickable(main->mBtnHuman);
    const bool monster = p->Coin() >= p->MonsterPrice() && Clickable(main->mBtnMonster);
    if (human && (!monster || p->HumanPrice() <= p->MonsterPrice())) return "mBtnHuman";
    if (monster) return "mBtnMonster";
    return nullptr;
  }

  std::ostringstream mDriverOut;
  ScriptDriver mDriver;
};

}  // namespace

int RunAutoplay(mf::FrameRunner& pBackend, int pLevels, std::ostream& pOut, std::ostream& pErr) {
  Autoplayer player(pBackend, pErr);
  for (int i = 0; i < pLevels; ++i) {
    // Wall time is measured here, outside the game, for this printed line only.
    const auto wallStart = std::chrono::steady_clock::now();
    nlohmann::ordered_json line;
    std::string e = player.PlayLevel(line);
    // Asked to stop (Ctrl-C, kill, or the game itself): the level cut short is no failure, and
    // the run ends as a script's does, with the code it was given and the saves as they stand.
    if (mf::Application::QuitRequested() && !e.empty()) break;
    if (!e.empty()) {
      pErr << "mergefront: autoplay: level " << PlayerData::Instance()->CurrentLevel() << ": " << e
           << std::endl;
      return 1;
    }
    line["wallMs"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - wallStart)
                         .count();
    pOut << line.dump() << std::endl;
    if (mf::Application::QuitRequested()) break;
  }
  return mf::Application::QuitRequested() ? mf::Application::ExitCode() : 0;
}

}  // namespace app
