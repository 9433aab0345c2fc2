#include "app/Autoplayer.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GameCommands.h"
#include "board/BlockManager.h"
#include "board/BlockSlot.h"
#include "board/BlockUnit.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/Utils.h"
#include "flow/GameLogic.h"
#include "flow/GuideManager.h"
#include "flow/GuideStep.h"
#include "flow/PanelGuide.h"
#include "platform/backend/FrameRunner.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/services/ads/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "sdk/StaticStringsKey.h"
#include "ui/PanelDialog.h"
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
// The sensible player watches at most this many ads for a free unit in one preparation: a
// person who watches one when the coins run short does not sit through ten in a row.
constexpr int kAdUnitsPerLevel = 1;
// The most units the sensible player sells at once to pay for buys that merge.
constexpr int kMaxSellsAtOnce = 3;

constexpr int kMonster = static_cast<int>(BlockType::Monster);
constexpr int kHuman = static_cast<int>(BlockType::Human);

// The ad network holds a rewarded ad (asked of the network: the ad manager's own query would
// start a load).
bool AdReady() {
  const mf::SimulatedAdNetwork* network = mf::SimulatedAdNetwork::Find();
  return network && network->IsRewardedAdReady(StaticStringsKey::RewardVideoUnitId);
}

bool AdShowing() {
  const mf::SimulatedAdNetwork* network = mf::SimulatedAdNetwork::Find();
  return network && network->ShowingAd().has_value();
}

bool Clickable(const mf::Ref<mf::Button>& pButton) {
  return pButton && pButton->GetGameObject().ActiveInHierarchy() && pButton->IsEnabled() &&
         pButton->IsInteractableInHierarchy();
}

// The sensible player's picture of its army: how many units of each kind stand at each level,
// the coins, and the bought counts the prices follow. Enough to play buys and merges forward
// in its head, as a person counts pairs before selling.
struct ArmyCounts {
  std::array<std::array<int, 32>, 2> count{};
  int64_t coins = 0;
  std::array<int, 2> bought{};
  int maxLevel = 10;

  int Units() const {
    int n = 0;
    for (const auto& kind : count)
      for (int c : kind) n += c;
    return n;
  }
  int64_t Power() const {
    int64_t p = 0;
    for (const auto& kind : count)
      for (int lv = 1; lv < static_cast<int>(kind.size()); ++lv)
        p += static_cast<int64_t>(kind[lv]) * Utils::GetBpByLv(lv);
    return p;
  }
  // A new unit of pKind at pLevel, merged up with the equal ones as the player merges every
  // pair (units at the highest level stay apart).
  void Add(int pKind, int pLevel) {
    int lv = pLevel;
    while (lv < maxLevel && count[pKind][lv] > 0) {
      --count[pKind][lv];
      ++lv;
    }
    ++count[pKind][lv];
  }
};

// The kind the sensible player buys next, or none: a kind whose level-1 unit merges at once
// first, else pPrefer (the kind a sale was planned for), else the cheaper one, else the kind
// with fewer units; humans on a full tie.
std::optional<int> SensibleBuyKind(const ArmyCounts& pArmy, std::optional<int> pPrefer) {
  if (pArmy.Units() >= kSlots) return std::nullopt;
  const int64_t price[2] = {PlayerData::Price(pArmy.bought[kMonster]),
                            PlayerData::Price(pArmy.bought[kHuman])};
  bool afford[2] = {pArmy.coins >= price[kMonster], pArmy.coins >= price[kHuman]};
  if (!afford[kMonster] && !afford[kHuman]) return std::nullopt;
  if (afford[kMonster] != afford[kHuman]) return afford[kMonster] ? kMonster : kHuman;
  const bool merges[2] = {pArmy.count[kMonster][1] > 0, pArmy.count[kHuman][1] > 0};
  if (merges[kMonster] != merges[kHuman]) return merges[kMonster] ? kMonster : kHuman;
  if (pPrefer) return *pPrefer;
  if (price[kMonster] != price[kHuman]) return price[kMonster] < price[kHuman] ? kMonster : kHuman;
  int units[2] = {0, 0};
  for (int k : {kMonster, kHuman})
    for (int c : pArmy.count[k]) units[k] += c;
  return units[kMonster] < units[kHuman] ? kMonster : kHuman;
}

// The army after buying while the coins and the slots allow.
ArmyCounts AfterBuying(ArmyCounts pArmy, std::optional<int> pPrefer) {
  while (auto kind = SensibleBuyKind(pArmy, pPrefer)) {
    pArmy.coins -= PlayerData::Price(pArmy.bought[*kind]);
    ++pArmy.bought[*kind];
    pArmy.Add(*kind, 1);
  }
  return pArmy;
}

struct BoardUnit {
  int slot;
  int kind;
  int level;
};

std::vector<BoardUnit> UnitsOn(BlockManager* pBoard) {
  std::vector<BoardUnit> units;
  std::vector<BlockSlot*> slots = pBoard->Blocks();
  for (int i = 0; i < static_cast<int>(slots.size()); ++i)
    if (BlockUnit* u = slots[i] ? slots[i]->MyUnit() : nullptr)
      units.push_back({i, static_cast<int>(u->BType()), u->Level()});
  return units;
}

ArmyCounts CountsOf(const std::vector<BoardUnit>& pUnits) {
  ArmyCounts a;
  a.maxLevel = std::min<int>(GameConfig::Instance()->BlockMaxLevel, a.count[0].size() - 1);
  for (const BoardUnit& u : pUnits) ++a.count[u.kind][std::clamp(u.level, 0, a.maxLevel)];
  const PlayerData* p = PlayerData::Instance();
  a.coins = p->Coin();
  a.bought = {p->MonsterBoughtCount(), p->HumanBoughtCount()};
  return a;
}

// The weakest units first: the lowest level, and of two equal levels the kind with more units
// (the other kind's last units keep the army mixed).
std::vector<BoardUnit> WeakestFirst(std::vector<BoardUnit> pUnits) {
  int units[2] = {0, 0};
  for (const BoardUnit& u : pUnits) ++units[u.kind];
  std::stable_sort(pUnits.begin(), pUnits.end(), [&](const BoardUnit& a, const BoardUnit& b) {
    if (a.level != b.level) return a.level < b.level;
    return units[a.kind] > units[b.kind];
  });
  return pUnits;
}

struct SalePlan {
  std::vector<int> slots;      // the units to sell; empty: no sale helps
  std::optional<int> buyKind;  // the kind to buy after it when no buy merges at once
};

// Which units to sell (up to kMaxSellsAtOnce of the weakest, of either kind or of one kind),
// and which kind to buy with the coins, so that the buys leave the army strongest: two new
// units of one kind can carry a merge up through every level that kind holds, so the slots are
// best freed from the other kind. No sale when none makes the army stronger than it is.
SalePlan PlanSale(const std::vector<BoardUnit>& pUnits) {
  const ArmyCounts now = CountsOf(pUnits);
  SalePlan best;
  int64_t bestPower = now.Power();
  for (std::optional<int> from :
       {std::optional<int>(), std::optional<int>(kMonster), std::optional<int>(kHuman)}) {
    std::vector<BoardUnit> weakest;
    for (const BoardUnit& u : WeakestFirst(pUnits))
      if (!from || u.kind == *from) weakest.push_back(u);
    ArmyCounts sold = now;
    std::vector<int> slots;
    for (int k = 1; k <= kMaxSellsAtOnce && k <= static_cast<int>(weakest.size()) &&
                    k < static_cast<int>(pUnits.size());
         ++k) {
      const BoardUnit& u = weakest[k - 1];
      --sold.count[u.kind][std::clamp(u.level, 0, sold.maxLevel)];
      sold.coins += BlockManager::SellPrice(u.level);
      slots.push_back(u.slot);
      for (int kind : {kMonster, kHuman}) {
        const int64_t power = AfterBuying(sold, kind).Power();
        if (power > bestPower) {
          best = {slots, kind};
          bestPower = power;
        }
      }
    }
  }
  return best;
}

// Where the sensible player wants each unit before the fight: melee (monsters) from the row
// facing the enemy backwards, ranged (humans) from the back row forwards, strongest first.
// Slot 0-4 is the front row, 10-14 the back row.
std::array<std::optional<std::pair<int, int>>, kSlots> SensibleLayout(
    const std::vector<BoardUnit>& pUnits) {
  std::vector<std::pair<int, int>> kinds[2];
  for (const BoardUnit& u : pUnits) kinds[u.kind].push_back({u.kind, u.level});
  for (auto& k : kinds)
    std::sort(k.begin(), k.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::array<std::optional<std::pair<int, int>>, kSlots> layout;
  int front = 0;
  for (const auto& u : kinds[kMonster]) layout[front++] = u;
  int back = kSlots - 1;
  for (const auto& u : kinds[kHuman]) layout[back--] = u;
  return layout;
}

}  // namespace

std::optional<PlayerPolicy> PlayerPolicyFromName(const std::string& pName) {
  if (pName == "simple") return PlayerPolicy::Simple;
  if (pName == "sensible") return PlayerPolicy::Sensible;
  return std::nullopt;
}

const char* PlayerPolicyName(PlayerPolicy pPolicy) {
  return pPolicy == PlayerPolicy::Sensible ? "sensible" : "simple";
}

Autoplayer::Autoplayer(mf::FrameRunner& pBackend, const PlayerSettings& pSettings,
                       std::ostream& pErr)
    : mSettings(pSettings), mDriver(pBackend, mDriverOut, pErr) {
  RegisterGameCommands(mDriver);
}

std::string Autoplayer::PlayLevel(LevelRecord& pRecord) {
  pRecord = LevelRecord{};
  mRecord = &pRecord;
  mAdUnits = 0;
  mAddedMergeStock = 0;
  mBuyKind.reset();
  const double levelStart = GameTime();
  if (!WaitFor([] { return Logic() && Logic()->UIMain() && Logic()->UIMain()->IsOpened(); },
               levelStart))
    return Capped("the level's main panel never opened");
  PlayerData* player = PlayerData::Instance();
  const int level = player->CurrentLevel();
  pRecord.coinsBefore = player->Coin();
  const int mergeStockBefore = player->AutoMergeCount();
  const int loads = mf::SceneManager::LoadCount();
  if (auto e = Settle(); !e.empty()) return e;
  if (auto e = PlayGuide(); !e.empty()) return e;
  // A guide's last step may have started the fight itself.
  if (Logic()->CurrentPhase() == GameLogic::Phase::Preparation) {
    if (auto e = mSettings.policy == PlayerPolicy::Sensible ? PrepareSensibly() : Prepare();
        !e.empty())
      return e;
  }
  if (BlockManager* board = Board()) pRecord.playerPower = board->BP();
  if (BlockManager* enemy = GameManager::Instance()->CurrentEnemyBlockMgr.Get())
    pRecord.enemyPower = enemy->BP();
  // Automatic merges: the stock used, net of the stock the ads added.
  pRecord.merged += std::max(0, mergeStockBefore + mAddedMergeStock - player->AutoMergeCount());
  if (Logic()->CurrentPhase() == GameLogic::Phase::Preparation)
    if (auto e = Run("click PanelMain/mBtnStart"); !e.empty()) return e;
  if (Logic()->CurrentPhase() == GameLogic::Phase::Preparation)
    return "the fight did not start (army \"" + PlayerData::Instance()->ArmyStr() + "\")";
  const double fightStart = GameTime();
  if (mSettings.doubleSpeed) {
    PanelGame* fight = UIManager::Instance()->GetUI<PanelGame>();
    if (fight && fight->IsOpened() && Clickable(fight->mBtnSpeed))
      if (auto e = Run("click PanelGame/mBtnSpeed"); !e.empty()) return e;
  }
  if (!WaitFor([] { return Logic()->CurrentPhase() != GameLogic::Phase::Fighting; }, levelStart))
    return Capped("the battle did not end");
  pRecord.battleSeconds = GameTime() - fightStart;
  if (!WaitFor(
          [] {
            PanelResult* r = UIManager::Instance()->GetUI<PanelResult>();
            return r && r->IsOpened() && Clickable(r->mBtnContinue);
          },
          levelStart))
    return Capped("the result panel's continue button never showed");
  pRecord.win = Logic()->IsWin();
  if (auto e = WatchResultAd(loads, levelStart); !e.empty()) return e;
  if (mf::SceneManager::LoadCount() == loads)
    if (auto e = Run("click PanelResult/mBtnContinue"); !e.empty()) return e;
  if (!WaitFor([loads] { return mf::SceneManager::LoadCount() > loads && Logic(); }, levelStart))
    return Capped("the next level's scene never loaded");

  pRecord.level = level;
  pRecord.coinsAfter = player->Coin();
  pRecord.army = player->ArmyStr();
  mRecord = nullptr;
  return "";
}

// A player who can watch an ad for the multiplier does: the ad plays to its end, its reward
// takes the game to the next level; any other ending leaves the panel, and continue goes on.
std::string Autoplayer::WatchResultAd(int pLoads, double pLevelStart) {
  PanelResult* result = UIManager::Instance()->GetUI<PanelResult>();
  if (!mSettings.watchAds || !AdReady() || !Clickable(result->mBtnAdCoin)) return "";
  if (auto e = Run("click PanelResult/mBtnAdCoin"); !e.empty()) return e;
  ++mRecord->adsWatched;
  if (!WaitFor(
          [pLoads] {
            PanelResult* r = UIManager::Instance()->GetUI<PanelResult>();
            return mf::SceneManager::LoadCount() > pLoads ||
                   (r && Clickable(r->mBtnContinue) && !AdShowing());
          },
          pLevelStart))
    return Capped("the result panel's advertisement never ended");
  return "";
}

// A wait that ran out: the cap is the reason (a stopped run never reports it, see
// RunAutoplay).
std::string Autoplayer::Capped(const char* pWhat) {
  std::ostringstream s;
  s << pWhat << " within " << kAutoplayLevelCapSeconds << " s of game time";
  return s.str();
}

GameLogic* Autoplayer::Logic() { return GameLogic::Current(); }
double Autoplayer::GameTime() { return mf::Time::State().time; }
BlockManager* Autoplayer::Board() { return GameManager::Instance()->CurrentPlayerBlockMgr.Get(); }

std::string Autoplayer::Run(const std::string& pLine) {
  if (!mDriver.Parse(pLine, "autoplay")) return "cannot run \"" + pLine + "\"";
  if (mDriver.Run() != 0) return "\"" + pLine + "\" failed";
  // Nothing reads the driver's own output; it must not grow over a long run.
  mDriverOut.str(std::string());
  return "";
}

std::string Autoplayer::Settle() { return Run("frames " + std::to_string(kSettleFrames)); }

// Frames until pDone, polled every few frames; false past the level's cap of game time.
bool Autoplayer::WaitFor(const std::function<bool()>& pDone, double pLevelStart) {
  while (!pDone()) {
    if (mf::Application::QuitRequested()) return false;
    if (GameTime() - pLevelStart > kAutoplayLevelCapSeconds) return false;
    if (!Run("frames " + std::to_string(kPollFrames)).empty()) return false;
  }
  return true;
}

namespace {

// Two units of the same kind and level below the highest, the later one dropped on the
// earlier one; among pAmong's slots only when given.
std::optional<std::pair<int, int>> MergePair(BlockManager* pBoard,
                                             std::optional<std::vector<int>> pAmong) {
  if (!pBoard || !pBoard->Interactable()) return std::nullopt;
  const int maxLevel = GameConfig::Instance()->BlockMaxLevel;
  std::vector<BlockSlot*> slots = pBoard->Blocks();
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

// The drag a guide's step waits for, among the slots the guide leaves open: a merge when two
// units there merge, else a move of the unit there onto the other open slot.
std::optional<std::pair<int, int>> GuideDrag(BlockManager* pBoard) {
  if (!pBoard || !pBoard->Interactable()) return std::nullopt;
  std::vector<BlockSlot*> slots = pBoard->Blocks();
  std::vector<int> open;
  for (int i = 0; i < static_cast<int>(slots.size()); ++i)
    if (slots[i] && !pBoard->IsSlotForbidden(i)) open.push_back(i);
  if (auto pair = MergePair(pBoard, open)) return pair;
  for (int from : open) {
    if (!slots[from]->MyUnit()) continue;
    for (int to : open)
      if (to != from) return std::make_pair(from, to);
  }
  return std::nullopt;
}

// The simple player's buy: the cheaper kind the coins pay for (humans on a tie), while a slot
// is free; null when nothing can be bought for coins.
const char* SimpleButtonToBuy(BlockManager* pBoard, PanelMain* pMain) {
  if (!pBoard || !pMain || !pMain->IsOpened()) return nullptr;
  int units = 0;
  for (BlockSlot* slot : pBoard->Blocks()) units += slot && slot->MyUnit() ? 1 : 0;
  if (units >= kSlots) return nullptr;
  const PlayerData* p = PlayerData::Instance();
  const bool human = p->Coin() >= p->HumanPrice() && Clickable(pMain->mBtnHuman);
  const bool monster = p->Coin() >= p->MonsterPrice() && Clickable(pMain->mBtnMonster);
  if (human && (!monster || p->HumanPrice() <= p->MonsterPrice())) return "mBtnHuman";
  if (monster) return "mBtnMonster";
  return nullptr;
}

const char* BuyButtonOf(int pKind) { return pKind == kHuman ? "mBtnHuman" : "mBtnMonster"; }

}  // namespace

// Follows the running guide to its end, as a new player does: presses the button of a step
// that has one, and makes the drag a step without one waits for.
std::string Autoplayer::PlayGuide() {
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
    } else if (auto drag = GuideDrag(Board())) {
      line = "drag " + std::to_string(drag->first) + " " + std::to_string(drag->second);
    } else {
      return "guide " + std::to_string(guides->CurGuideIndex()) + " step " +
             std::to_string(panel->CurStepIndex()) + " asks for nothing the player can do";
    }
    if (auto e = Run(line); !e.empty()) return e;
    if (auto e = Settle(); !e.empty()) return e;
  }
  return "the guide did not end";
}

// The simple player: buys while coins last and a slot is free, merging equal units whenever it
// can.
std::string Autoplayer::Prepare() {
  for (int action = 0; action < kMaxActions; ++action) {
    if (auto e = CloseNewCard(); !e.empty()) return e;
    if (auto pair = MergePair(Board(), std::nullopt)) {
      if (auto e = Run("drag " + std::to_string(pair->first) + " " + std::to_string(pair->second));
          !e.empty())
        return e;
      ++mRecord->merged;
      if (auto e = Settle(); !e.empty()) return e;
      continue;
    }
    const char* buy = SimpleButtonToBuy(Board(), Logic() ? Logic()->UIMain() : nullptr);
    if (!buy) return "";
    if (auto e = Buy(buy); !e.empty()) return e;
  }
  return "";
}

std::string Autoplayer::Buy(const char* pButton) {
  if (auto e = Run(std::string("click PanelMain/") + pButton); !e.empty()) return e;
  ++mRecord->bought;
  return Settle();
}

// The sensible player (see the policy's description in Autoplayer.h).
std::string Autoplayer::PrepareSensibly() {
  PlayerData* player = PlayerData::Instance();
  PanelMain* main = Logic()->UIMain();
  // Extra automatic merges, when the stock is empty and an ad would fill it.
  if (mSettings.watchAds && player->IsAutoMergeEnabled() && player->AutoMergeCount() < 1 &&
      AdReady() && main && Clickable(main->mBtnAdAuto)) {
    const int stock = player->AutoMergeCount();
    if (auto e = Run("click PanelMain/mBtnAdAuto"); !e.empty()) return e;
    if (auto e = WaitForBoard(); !e.empty()) return e;
    ++mRecord->adsWatched;
    mAddedMergeStock += std::max(0, player->AutoMergeCount() - stock);
  }
  for (int action = 0; action < kMaxActions; ++action) {
    if (auto e = WaitForBoard(); !e.empty()) return e;
    BlockManager* board = Board();
    if (auto pair = MergePair(board, std::nullopt)) {
      if (auto e = Run("drag " + std::to_string(pair->first) + " " + std::to_string(pair->second));
          !e.empty())
        return e;
      ++mRecord->merged;
      if (auto e = Settle(); !e.empty()) return e;
      continue;
    }
    const std::vector<BoardUnit> units = UnitsOn(board);
    const ArmyCounts army = CountsOf(units);
    if (auto kind = SensibleBuyKind(army, mBuyKind)) {
      if (!Clickable(*kind == kHuman ? main->mBtnHuman : main->mBtnMonster)) break;
      if (auto e = Buy(BuyButtonOf(*kind)); !e.empty()) return e;
      continue;
    }
    if (static_cast<int>(units.size()) < kSlots && mSettings.watchAds &&
        mAdUnits < kAdUnitsPerLevel && AdReady()) {
      // Coins short, a slot free: one free unit for an ad, of the kind that merges at once if
      // either does.
      ArmyCounts rich = army;
      rich.coins = INT64_MAX;
      const int kind = SensibleBuyKind(rich, mBuyKind).value_or(kHuman);
      if (!Clickable(kind == kHuman ? main->mBtnHuman : main->mBtnMonster)) break;
      ++mAdUnits;
      if (auto e = Run(std::string("click PanelMain/") + BuyButtonOf(kind)); !e.empty()) return e;
      if (auto e = WaitForBoard(); !e.empty()) return e;
      ++mRecord->adsWatched;
      ++mRecord->bought;
      continue;
    }
    // A full board with no pair: sell the weakest units when the buys they pay for make the
    // army stronger (the sell slot opens with the automatic merges). Coins short of a price
    // with a slot free is no reason to sell: the next levels pay for it.
    if (!player->IsAutoMergeEnabled() || static_cast<int>(units.size()) < kSlots) break;
    const SalePlan plan = PlanSale(units);
    if (plan.slots.empty()) break;
    mBuyKind = plan.buyKind;
    for (int slot : plan.slots)
      if (auto e = Sell(slot); !e.empty()) return e;
  }
  return ArrangeSensibly();
}

// Drags one unit onto the sell slot, and says yes when the game asks about a valuable one.
std::string Autoplayer::Sell(int pSlot) {
  const int units = static_cast<int>(UnitsOn(Board()).size());
  if (auto e = Run("drag " + std::to_string(pSlot) + " sell"); !e.empty()) return e;
  if (auto e = Settle(); !e.empty()) return e;
  PanelDialog* dialog = UIManager::Instance()->GetUI<PanelDialog>();
  if (dialog && dialog->IsOpened() && Clickable(dialog->mBtnYes)) {
    if (auto e = Run("click PanelDialog/mBtnYes"); !e.empty()) return e;
    if (auto e = Settle(); !e.empty()) return e;
  }
  if (static_cast<int>(UnitsOn(Board()).size()) < units) ++mRecord->sold;
  return "";
}

// Until the board takes touches again: an ad's end, the automatic merges, a new card's panel.
std::string Autoplayer::WaitForBoard() {
  for (int tries = 0; tries < 200; ++tries) {
    if (auto e = CloseNewCard(); !e.empty()) return e;
    BlockManager* board = Board();
    if (!AdShowing() && board && board->Interactable() && !board->IsAutoMerge()) return "";
    if (auto e = Run("frames " + std::to_string(kPollFrames)); !e.empty()) return e;
  }
  return "the board did not take touches again";
}

// Stands melee in front and ranged behind (SensibleLayout), one drag a unit: a drag onto an
// empty slot moves, onto another unit swaps. Equal units are interchangeable, so a drag never
// lands on an equal one (which would merge).
std::string Autoplayer::ArrangeSensibly() {
  std::vector<BoardUnit> units = UnitsOn(Board());
  const auto layout = SensibleLayout(units);
  std::array<std::optional<std::pair<int, int>>, kSlots> now;
  for (const BoardUnit& u : units) now[u.slot] = std::make_pair(u.kind, u.level);
  for (int target = 0; target < kSlots; ++target) {
    if (!layout[target] || now[target] == layout[target]) continue;
    int from = -1;
    for (int s = 0; s < kSlots && from < 0; ++s)
      if (s != target && now[s] == layout[target] && now[s] != layout[s]) from = s;
    if (from < 0) continue;
    if (auto e = WaitForBoard(); !e.empty()) return e;
    if (auto e = Run("drag " + std::to_string(from) + " " + std::to_string(target)); !e.empty())
      return e;
    if (auto e = Settle(); !e.empty()) return e;
    std::swap(now[from], now[target]);
  }
  return WaitForBoard();
}

// A merge to a new level announces its card over the board: close it to go on.
std::string Autoplayer::CloseNewCard() {
  for (int tries = 0; tries < 20; ++tries) {
    PanelNewCard* card = UIManager::Instance()->GetUI<PanelNewCard>();
    if (!card || !card->IsOpened()) return "";
    if (Clickable(card->mBtnClose)) {
      if (auto e = Run("click PanelNewCard/mBtnClose"); !e.empty()) return e;
    }
    if (auto e = Settle(); !e.empty()) return e;
  }
  return "the new-card panel does not close";
}

}  // namespace app
