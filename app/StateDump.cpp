#include "app/StateDump.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "battle/Arrow.h"
#include "battle/GroupManager.h"
#include "battle/SoldierUnit.h"
#include "board/BlockManager.h"
#include "board/BlockSlot.h"
#include "board/BlockUnit.h"
#include "board/SellSlot.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/SettingData.h"
#include "debug/DebugOptions.h"
#include "device/AudioManager.h"
#include "flow/GameLogic.h"
#include "flow/GuideManager.h"
#include "flow/PanelGuide.h"
#include "platform/audio/PlayedOneShots.h"
#include "platform/device/Devices.h"
#include "platform/device/Notifications.h"
#include "platform/device/VibrationHistory.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FloatText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/ads/SimulatedAdNetwork.h"
#include "platform/services/analytics/AnalyticsFiles.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "sdk/LocalNotificationManager.h"
#include "sdk/RemoteServiceTool.h"
#include "sdk/StaticStringsKey.h"
#include "sdk/ZebParams.h"
#include "sdk/ZebSDKManager.h"
#include "ui/PanelBook.h"
#include "ui/PanelDialog.h"
#include "ui/PanelGame.h"
#include "ui/PanelMain.h"
#include "ui/PanelNewCard.h"
#include "ui/PanelResult.h"
#include "ui/PanelTips.h"
#include "ui/PanelTopBar.h"
#include "ui/ResShower.h"
#include "ui/UIManager.h"

namespace app {

namespace {

// Every key of the dump goes through Put. A single-precision value widened to a double prints
// its binary noise ("0.019999999552965164"), so every float key, present and future, is
// written as the shortest decimal that reads back as the same float ("0.02"). Doubles (game
// time) and integers are written as they are.
class DumpWriter {
 public:
  // T is deduced without const or reference, so the float test matches exactly float; a double or
  // a container of floats takes the other branch unchanged. Putting a key twice replaces its value
  // and keeps its place.
  template <class T>
  void Put(const char* pKey, const T& pValue) {
    if constexpr (std::is_same_v<T, float>)
      mJson[pKey] = mf::FloatAsShortestDouble(pValue);
    else
      mJson[pKey] = pValue;
  }
  // Stores the tree as it is, so whoever builds it must already have passed its floats through
  // FloatAsShortestDouble.
  void PutJson(const char* pKey, nlohmann::ordered_json pValue) { mJson[pKey] = std::move(pValue); }
  // Without an indent argument dump() writes everything on one line. With its default error
  // handling the library throws on a string that is not valid UTF-8.
  std::string Text() const { return mJson.dump(); }

 private:
  // The ordered variant prints keys in the order they were put; plain nlohmann::json would sort
  // them by name.
  nlohmann::ordered_json mJson;
};

using Json = nlohmann::ordered_json;

// An unset reference reads as an empty string, so it looks the same as a label without text.
std::string TextOf(const mf::Ref<mf::Text>& pText) { return pText ? pText->GetText() : ""; }
bool Shown(const mf::GameObject* pObject) { return pObject && pObject->ActiveInHierarchy(); }
template <class T>
bool ShownRef(const mf::Ref<T>& pThing) {
  return pThing && pThing->GetGameObject().ActiveInHierarchy();
}

// Null when there is no GameManager or when that side has no board set, so callers must check the
// result. Exists is asked before Instance is used.
BlockManager* Board(bool pPlayer) {
  if (!GameManager::Exists()) return nullptr;
  GameManager* g = GameManager::Instance();
  return pPlayer ? g->CurrentPlayerBlockMgr.Get() : g->CurrentEnemyBlockMgr.Get();
}

// Null rather than a number, so that no slot cannot be mistaken for an index.
Json SlotIndex(const BlockSlot* pSlot) { return pSlot ? Json(pSlot->Index()) : Json(nullptr); }

Json BoardState() {
  BlockManager* board = Board(true);
  if (!board) return nullptr;
  Json states = Json::array();
  // A null slot still adds an empty string, so positions in the array match positions in Blocks().
  for (BlockSlot* slot : board->Blocks()) states.push_back(slot ? ToString(slot->State()) : "");
  SellSlot* sell = board->mMySellSlot.Get();
  // The library makes an object of a braced list when each element is a pair that starts with a
  // string; one element of another shape would turn the whole into an array.
  return Json{{"picked", SlotIndex(board->PickedBlock())},
              {"touched", SlotIndex(board->TouchedBlock())},
              {"states", states},
              {"autoMerging", board->IsAutoMerge()},
              {"interactable", board->Interactable()},
              {"sellShown", sell ? sell->IsShown() : false},
              {"sellPrice", sell ? sell->CurPrice() : 0}};
}

// The enemy's board as the debug options change it: whether it takes touches and shows its floor.
Json EnemyBoardState() {
  BlockManager* board = Board(false);
  if (!board) return nullptr;
  return Json{{"interactable", board->Interactable()},
              {"floorShown", board->mRdrFloor && board->mRdrFloor->GetGameObject().ActiveSelf()}};
}

// Every value of the debug options by its label, as the console shows it (actions have none).
Json DebugState() {
  Json out = Json::object();
  for (const mf::DebugOption& o : DebugOptions::Current()->Options()) {
    if (o.kind == mf::DebugOptionKind::Integer) out[o.label] = o.getInteger();
    if (o.kind == mf::DebugOptionKind::TickBox) out[o.label] = o.getTicked();
  }
  return out;
}

// Keeps the order of the list it is given. Each entry is dereferenced, so none may be null.
Json PanelNames(const std::vector<BasePanel*>& pPanels) {
  Json out = Json::array();
  for (BasePanel* p : pPanels) out.push_back(p->TypeName());
  return out;
}

// There is no default case, so a compiler that checks switches over enums can point out a phase
// added later; a value outside the enum gives an empty string.
const char* PhaseName(GameLogic::Phase pPhase) {
  switch (pPhase) {
    case GameLogic::Phase::Preparation: return "preparation";
    case GameLogic::Phase::Fighting: return "fighting";
    case GameLogic::Phase::Ending: return "ending";
    case GameLogic::Phase::ResultEffects: return "resultEffects";
    case GameLogic::Phase::Result: return "result";
  }
  return "";
}

Json Floats(std::initializer_list<float> pValues) {
  Json out = Json::array();
  for (float v : pValues) out.push_back(mf::FloatAsShortestDouble(v));
  return out;
}

// Each side's living soldiers and the damage its own soldiers took; the outcome only once the
// first side is cleared.
Json BattleState(const GameLogic* pLogic) {
  if (!pLogic) return nullptr;
  // Either group may be missing; its counts are then written as 0.
  const GroupManager* players = pLogic->PlayerGroup();
  const GroupManager* enemies = pLogic->EnemyGroup();
  return Json{{"phase", PhaseName(pLogic->CurrentPhase())},
              {"playerAlive", players ? players->SoldierCount() : 0},
              {"enemyAlive", enemies ? enemies->SoldierCount() : 0},
              {"playerTotalDamage", players ? players->TotalDamage() : 0},
              {"enemyTotalDamage", enemies ? enemies->TotalDamage() : 0},
              {"win", pLogic->IsOver() ? Json(pLogic->IsWin()) : Json(nullptr)}};
}

// A soldier's place in its army: its block's slot and its position among that block's soldiers
// (child order, which is also the order they joined their group). Null for anything else.
Json SoldierPlace(const WarUnit* pUnit) {
  // dynamic_cast of a null pointer gives null, so callers may pass a missing unit and get JSON
  // null back.
  const auto* soldier = dynamic_cast<const SoldierUnit*>(pUnit);
  const GameLogic* logic = GameLogic::Current();
  if (!soldier || !logic) return nullptr;
  // The side comes from the soldier itself, so the same lookup serves both armies.
  const GroupManager* group =
      soldier->Group == GroupType::Player ? logic->PlayerGroup() : logic->EnemyGroup();
  if (!group) return nullptr;
  // GroupID is the key of the dictionary and is written out as the slot.
  auto mates = group->mSoldierGroupDic.find(soldier->GroupID);
  if (mates == group->mSoldierGroupDic.end()) return nullptr;
  // Compares by identity, not by type or level. The third soldier listed for block 4 gives slot 4,
  // index 2.
  for (size_t i = 0; i < mates->second.size(); ++i)
    if (mates->second[i].Get() == soldier) return Json{{"slot", soldier->GroupID}, {"index", i}};
  return nullptr;
}

// The enemies touching a soldier, in the order they first touched it.
Json Touching(const SoldierUnit& pSoldier) {
  // A unit that has no place adds null instead of being skipped, so the length always equals the
  // "targets" count of the same soldier.
  Json out = Json::array();
  for (const mf::Ref<WarUnit>& unit : pSoldier.AttackTarget)
    out.push_back(SoldierPlace(unit.Get()));
  return out;
}

// The enemy of the soldier's current or last shot and how far away it stands now (the reach
// rule's 3D distance between the two positions); null before its first shot.
Json ShootTarget(const SoldierUnit& pSoldier) {
  const WarUnit* target = pSoldier.ShootTarget.Get();
  Json place = SoldierPlace(target);
  // A place that is not null proves that target is not null either, so it can be dereferenced
  // below.
  if (place.is_null()) return place;
  const float distance =
      mf::Distance(pSoldier.GetTransform().Position(), target->GetTransform().Position());
  place["distance"] = mf::FloatAsShortestDouble(distance);
  return place;
}

// One side's soldiers in board order (slots in index order, each block's soldiers in child
// order), the dead included. Read straight from the models, since the board's own
// GetAllSoldier also writes the block's values into them.
Json SideSoldiers(BlockManager* pBoard) {
  // A missing board gives an empty array, not null.
  Json out = Json::array();
  if (!pBoard) return out;
  for (BlockSlot* slot : pBoard->Blocks()) {
    // Empty slots add nothing, so a soldier is identified by its "slot" value and not by its
    // position in the array.
    if (!slot || !slot->HasUnit()) continue;
    // Restarts for each block: three soldiers in slot 2 and one in slot 5 come out as (2,0),
    // (2,1), (2,2), (5,0).
    int index = 0;
    for (SoldierUnit* s :
         slot->MyUnit()->GetGameObject().GetComponentsInChildren<SoldierUnit>(true)) {
      const mf::Vec3 pos = s->GetTransform().Position();
      out.push_back(Json{{"slot", slot->Index()},
                         {"index", index++},
                         {"type", ToString(s->BType)},
                         {"level", s->Level},
                         {"hp", s->CurHp()},
                         {"maxHp", s->MaxHP},
                         {"state", s->StateMachine().CurrentState()},
                         {"x", mf::FloatAsShortestDouble(pos.x)},
                         {"z", mf::FloatAsShortestDouble(pos.z)},
                         {"targets", s->AttackTarget.size()},
                         {"touching", Touching(*s)},
                         {"shootTarget", ShootTarget(*s)}});
    }
  }
  return out;
}

// Both armies once the fight has begun (until the scene goes); null before.
Json SoldiersState(const GameLogic* pLogic) {
  // The null here means no fight yet; once it has begun, a side without soldiers is an empty
  // array.
  if (!pLogic || pLogic->CurrentPhase() == GameLogic::Phase::Preparation) return nullptr;
  return Json{{"player", SideSoldiers(Board(true))}, {"enemy", SideSoldiers(Board(false))}};
}

// How far (on the ground) the arrow's target stands from the point the arrow flies to: 0 while it
// stands where it stood at the release. Null without a target.
Json AimOffset(const Arrow& pArrow) {
  const WarUnit* target = pArrow.Target();
  if (!target) return nullptr;
  const mf::Vec3 at = target->GetTransform().Position();
  const mf::Vec3 aim = pArrow.TargetPos();
  // Height is left out: a target 3 away in x and 4 in z gives 5, whatever the two y values are.
  return mf::FloatAsShortestDouble(std::hypot(at.x - aim.x, at.z - aim.z));
}

// The arrows in flight, oldest first: the shooter's side, the damage they carry, whom they will
// hurt and their flight time left.
Json ArrowsState(const GameLogic* pLogic) {
  // Stays an empty array when there is no battle, where the "battle" and "soldiers" keys are null.
  Json out = Json::array();
  if (!pLogic) return out;
  // Searches every root of the world that holds the battle logic, since arrows are looked for
  // wherever they hang in the scene.
  for (mf::GameObject* root : pLogic->GetGameObject().GetWorld().Roots()) {
    // A root waiting to be destroyed is still listed here, so its arrows are left out by this
    // test.
    if (!root || root->IsDestroyPending()) continue;
    for (Arrow* arrow : root->GetComponentsInChildren<Arrow>(false)) {
      // An arrow component can exist without being in use; only the active ones are reported.
      if (!arrow->IsActive()) continue;
      out.push_back(Json{{"group", arrow->MasterGroup() == GroupType::Player ? "player" : "enemy"},
                         {"atk", arrow->AtkVal()},
                         {"target", SoldierPlace(arrow->Target())},
                         {"timeLeft", mf::FloatAsShortestDouble(arrow->TimeLeft())},
                         {"aimOffset", AimOffset(*arrow)}});
    }
  }
  return out;
}

// Euler angles read back from a rotation carry the quaternion's rounding (54.999992 for 55):
// a ten-thousandth of a degree is all a pose needs, and -0 reads as 0.
Json Degrees(mf::Vec3 pEuler) {
  Json out = Json::array();
  for (float v : {pEuler.x, pEuler.y, pEuler.z}) {
    const double rounded = std::round(static_cast<double>(v) * 1e4) / 1e4;
    out.push_back(rounded == 0 ? 0.0 : rounded);
  }
  return out;
}

Json CameraState() {
  mf::Camera* cam = GameManager::Exists() ? GameManager::Instance()->CurrentGameCam.Get() : nullptr;
  if (!cam) return nullptr;
  const mf::Vec3 pos = cam->GetTransform().Position();
  return Json{{"position", Floats({pos.x, pos.y, pos.z})},
              {"fov", mf::FloatAsShortestDouble(cam->FieldOfView())},
              {"rotation", Degrees(cam->GetTransform().EulerAngles())}};
}

Json FightState(UIManager* pUi) {
  PanelGame* fight = pUi ? pUi->GetUI<PanelGame>() : nullptr;
  // A panel can exist while closed, so existence alone is not enough for its values to be
  // reported.
  if (!fight || !fight->IsOpened()) return nullptr;
  return Json{{"speedButton", ShownRef(fight->mBtnSpeed)}, {"speedText", TextOf(fight->mTxtSpeed)}};
}

Json ResultState(UIManager* pUi) {
  PanelResult* result = pUi ? pUi->GetUI<PanelResult>() : nullptr;
  if (!result || !result->IsOpened()) return nullptr;
  // Read from what the panel shows, while "win" under "battle" comes from the game logic, so a
  // script can compare the two.
  return Json{{"win", Shown(result->mGobWin.Get())},
              {"baseCoin", result->BaseCoin()},
              {"multiple", mf::FloatAsShortestDouble(result->Multiple())},
              {"coinText", TextOf(result->mTxtCoin)},
              {"adCoinText", TextOf(result->mTxtAdCoin)},
              {"continueShown", ShownRef(result->mBtnContinue)}};
}

// The tutorial guide that runs and its step shown; null while none runs.
Json GuideState() {
  if (!GuideManager::Exists()) return nullptr;
  const GuideManager* guides = GuideManager::Instance();
  const PanelGuide* panel = guides->UIGuide();
  if (guides->CurGuideIndex() < 0 || !panel) return nullptr;
  return Json{{"index", guides->CurGuideIndex()}, {"step", panel->CurStepIndex()}};
}

Json KindName(AudioClipType pKind) {
  return pKind == AudioClipType::None ? Json(nullptr) : Json(ToString(pKind));
}

// The newest one-shots the run's sources played, oldest first, with the sound kind they were
// played as; a clip given by path has none. The audio module keeps them, not the output, so a
// desktop run dumps what a headless one does.
Json SoundsState() {
  Json out = Json::array();
  for (const mf::PlayedOneShots::Entry& s : mf::PlayedOneShots::Of(mf::Engine::Current()).Entries())
    out.push_back(Json{{"kind", s.label.empty() ? Json(nullptr) : Json(s.label)},
                       {"clip", s.clip},
                       {"volume", mf::FloatAsShortestDouble(s.volume)}});
  return out;
}

// The looping sources alive now, oldest first, and whether each is sounding.
Json LoopsState() {
  Json out = Json::array();
  if (!AudioManager::Exists()) return out;
  for (const AudioManager::SoundLoop& l : AudioManager::Instance()->Loops())
    out.push_back(Json{{"kind", KindName(l.kind)}, {"playing", l.source->IsPlaying()}});
  return out;
}

// The reminders the notifications device holds, in the order scheduled; null when the run has
// no such device.
Json NotificationsState() {
  const mf::Devices* devices = mf::Devices::Current();
  if (!devices || !devices->notifications) return Json(nullptr);
  Json out = Json::array();
  for (const mf::PlannedNotification& n : devices->notifications->Plan())
    out.push_back(Json{{"at", n.at.ToString()}, {"text", n.text}});
  return out;
}

// The remote parameters as the game reads them now, with the three flags that say where from.
Json RemoteState() {
  RemoteServiceTool* tool = RemoteServiceToolSingleton::Instance();
  Json values = Json::object();
  for (const ParamTable* table : {&ZebParams::Table(), &QirvoInnerParams::Table()})
    for (const auto& entry : *table) values[entry.first] = tool->GetString(entry.first);
  return Json{{"started", tool->IsInitialized()},
              {"ready", tool->IsReady()},
              {"defaultConfigReady", tool->IsDefaultConfigReady()},
              {"remoteConfigReady", tool->IsRemoteConfigReady()},
              {"values", values}};
}

// How many events each analytics service has received this run, by the service's name.
Json AnalyticsState() {
  Json out = Json::object();
  mf::AnalyticsFiles* files = mf::AnalyticsFiles::Find(mf::Engine::Current());
  if (!files) return out;
  for (const auto* sink : {&files->regional, &files->main, &files->gameStats, &files->attribution})
    if (*sink) out[(*sink)->Service()] = (*sink)->ReceivedTotal();
  return out;
}

Json ParamValue(const mf::AnalyticsValue& pValue) {
  if (const double* number = std::get_if<double>(&pValue)) return Json(*number);
  return Json(std::get<std::string>(pValue));
}

// The newest regional events, oldest first, each with its parameters as they were sent.
Json LastEventsState() {
  constexpr size_t kShown = 10;
  Json out = Json::array();
  mf::AnalyticsFiles* files = mf::AnalyticsFiles::Find(mf::Engine::Current());
  if (!files || !files->regional) return out;
  const std::vector<mf::AnalyticsEvent> received = files->regional->LastEvents(kShown);
  for (size_t i = 0; i < received.size(); ++i) {
    Json params = Json::object();
    for (const mf::AnalyticsParam& p : received[i].params) params[p.key] = ParamValue(p.value);
    out.push_back(Json{{"event", received[i].name}, {"params", params}});
  }
  return out;
}

// Whether the ad network holds a loaded rewarded ad; asked of the network itself, since the
// ad manager's readiness query would start a load.
bool AdReadyState() {
  mf::SimulatedAdNetwork* network = mf::SimulatedAdNetwork::Find();
  return network && network->IsRewardedAdReady(StaticStringsKey::RewardVideoUnitId);
}

// The simulated ad network: how it answers, what it was asked, whether an ad is on screen.
Json AdNetworkState() {
  mf::SimulatedAdNetwork* network = mf::SimulatedAdNetwork::Find();
  if (!network) return Json(nullptr);
  return Json{{"fill", mf::ToString(network->Settings().fill)},
              {"loads", network->LoadRequests()},
              {"shows", network->ShowRequests()},
              {"showing", network->ShowingAd().has_value()}};
}

// The SDK implementation's counters, as the preferences hold them.
Json SdkCountersState() {
  const mf::Preferences& prefs = mf::Preferences::Current();
  return Json{{"loginCount", prefs.GetInt("mLoginCount", 0)},
              {"passCount", prefs.GetInt("mPassCount", 0)},
              {"hasPoppedReview", prefs.GetInt("mHasPoppedReview", 0) == 1}};
}

// The newest vibrations asked for, in milliseconds, oldest first.
Json VibrationsState() {
  constexpr size_t kShown = 10;
  const auto& all = mf::VibrationHistory::Of(mf::Engine::Current()).durations;
  Json out = Json::array();
  for (size_t i = all.size() > kShown ? all.size() - kShown : 0; i < all.size(); ++i)
    out.push_back(all[i]);
  return out;
}

// The reminder plan made at the last focus loss, local times as yyyy-MM-ddTHH:mm:ss.
Json RemindersState() {
  Json out = Json::array();
  for (const LocalNotificationManager::PlannedReminder& r : LocalNotificationManager::LastPlan()) {
    std::string at = r.at.ToString();
    if (at.size() > 10) at[10] = 'T';
    out.push_back(Json{{"time", at}, {"text", r.text}});
  }
  return out;
}

}  // namespace

std::string DumpState() {
  DumpWriter d;
  const mf::TimeState& t = mf::Time::State();
  d.Put("frame", t.frameCount);
  d.Put("time", t.time);
  d.Put("realTime", t.unscaledTime);
  d.Put("scene", mf::SceneManager::ActiveSceneName());
  d.Put("sceneLoads", mf::SceneManager::LoadCount());
  const PlayerData* p = PlayerData::Instance();
  d.Put("level", p->CurrentLevel());
  d.Put("coins", p->Coin());
  d.Put("army", p->ArmyStr());
  d.Put("ownedCards", p->OwnedCardIDs());
  d.Put("humanBought", p->HumanBoughtCount());
  d.Put("monsterBought", p->MonsterBoughtCount());
  d.Put("humanPrice", p->HumanPrice());
  d.Put("monsterPrice", p->MonsterPrice());
  d.Put("sellBase", p->CurrentSellBase());
  d.Put("autoMergeCount", p->AutoMergeCount());
  d.Put("finishedGuides", p->FinishedGuideIndex());
  d.Put("loginCount", p->LoginCount());
  d.Put("registerTimestamp", p->RegisterTimestamp());
  d.Put("gameSpeed", GameManager::Exists() ? GameManager::Instance()->GameSpeed() : 1);
  d.Put("timeScale", t.timeScale);
  d.Put("fixedDeltaTime", t.fixedDeltaTime);

  BlockManager* playerBoard = Board(true);
  BlockManager* enemyBoard = Board(false);
  d.Put("playerBP", playerBoard ? playerBoard->BP() : 0);
  d.Put("enemyBP", enemyBoard ? enemyBoard->BP() : 0);
  d.Put("enemyArmy", enemyBoard ? enemyBoard->SaveBlocksAsData() : std::string());
  d.PutJson("board", BoardState());
  d.PutJson("enemyBoard", EnemyBoardState());

  UIManager* ui = UIManager::Instance();
  d.PutJson("panels",
            ui ? Json{{"open", PanelNames(ui->OpenPanels())}, {"stack", PanelNames(ui->Stack())}}
               : Json(nullptr));
  PanelTopBar* top = ui ? ui->GetUI<PanelTopBar>() : nullptr;
  d.PutJson("topBar", top ? Json{{"coinText", top->mShower ? TextOf(top->mShower->mTxtCurrency)
                                                           : std::string()},
                                 {"playerBP", TextOf(top->mTxtPlayerBP)},
                                 {"enemyBP", TextOf(top->mTxtEnemyBP)},
                                 {"bpShown", Shown(top->mGobBP.Get())}}
                          : Json(nullptr));
  PanelTips* tips = ui ? ui->GetUI<PanelTips>() : nullptr;
  const std::string tip = tips && tips->IsOpened() ? tips->ShownText() : std::string();
  d.PutJson("tip", tip.empty() ? Json(nullptr) : Json(tip));
  PanelDialog* dialog = ui ? ui->GetUI<PanelDialog>() : nullptr;
  d.PutJson("dialog", dialog && dialog->IsOpened() ? Json{{"title", TextOf(dialog->mTxtTitle)},
                                                          {"content", TextOf(dialog->mTxtContent)}}
                                                   : Json(nullptr));
  PanelMain* main = ui ? ui->GetUI<PanelMain>() : nullptr;
  d.PutJson("main", main
                        ? Json{{"humanPriceText", TextOf(main->mTxtHumanPrice)},
                               {"monsterPriceText", TextOf(main->mTxtMonsterPrice)},
                               {"humanFace", Shown(main->mGobHumanAd.Get()) ? "ad" : "coin"},
                               {"monsterFace", Shown(main->mGobMonsterAd.Get()) ? "ad" : "coin"},
                               {"autoCountText", TextOf(main->mTxtAutoCount)},
                               {"btnAdAuto", ShownRef(main->mBtnAdAuto)},
                               {"recruitEnabled", main->mBtnHuman && main->mBtnHuman->IsEnabled() &&
                                                      main->mBtnHuman->Interactable()},
                               {"humanButton", ShownRef(main->mBtnHuman)},
                               {"monsterButton", ShownRef(main->mBtnMonster)}}
                        : Json(nullptr));
  PanelBook* book = ui ? ui->GetUI<PanelBook>() : nullptr;
  d.PutJson("book", book && book->IsOpened()
                        ? Json{{"tab", book->CurIndex()}, {"unlocked", book->UnlockedCards()}}
                        : Json(nullptr));
  const SettingData* settings = SettingData::Instance();
  d.PutJson("settings",
            Json{{"sound", settings->IsSoundOn()}, {"vibrate", settings->IsVibrateOn()}});
  PanelNewCard* newCard = ui ? ui->GetUI<PanelNewCard>() : nullptr;
  d.PutJson("newCardPanel",
            newCard && newCard->IsOpened() ? Json(newCard->CardID()) : Json(nullptr));
  const GameLogic* logic = GameLogic::Current();
  d.PutJson("battle", BattleState(logic));
  d.PutJson("stage", logic ? Json(logic->Stage()) : Json(nullptr));
  d.PutJson("soldiers", SoldiersState(logic));
  d.PutJson("arrows", ArrowsState(logic));
  d.PutJson("camera", CameraState());
  d.PutJson("fight", FightState(ui));
  d.PutJson("result", ResultState(ui));
  d.PutJson("guide", GuideState());
  d.PutJson("sounds", SoundsState());
  d.PutJson("loops", LoopsState());
  d.PutJson("notifications", NotificationsState());
  d.PutJson("debug", DebugState());
  d.PutJson("remote", RemoteState());
  d.PutJson("analytics", AnalyticsState());
  d.PutJson("lastEvents", LastEventsState());
  d.Put("adReady", AdReadyState());
  d.Put("noAllAd", ZebSDKManager::Exists() && ZebSDKManager::Instance()->IsNoAllAD);
  d.PutJson("vibrations", VibrationsState());
  d.PutJson("reminders", RemindersState());
  d.PutJson("adNetwork", AdNetworkState());
  d.PutJson("sdk", SdkCountersState());
  return d.Text();
}

std::string CurrentPhaseName() {
  const GameLogic* logic = GameLogic::Current();
  return logic ? PhaseName(logic->CurrentPhase()) : "";
}

}  // namespace app
