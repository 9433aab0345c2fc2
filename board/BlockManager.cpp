#include "board/BlockManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "battle/SoldierUnit.h"
#include "battle/TeamLook.h"
#include "board/BlockSlot.h"
#include "board/BlockUnit.h"
#include "board/DragProbe.h"
#include "board/SellSlot.h"
#include "core/ArmyString.h"
#include "core/Const.h"
#include "core/GameConfig.h"
#include "core/PlayerData.h"
#include "core/ResourceManager.h"
#include "core/TimerManager.h"
#include "core/Utils.h"
#include "device/AudioManager.h"
#include "device/VibrateManager.h"
#include "platform/engine/Bind.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/input/Pointer.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "sdk/ZebSDKManager.h"
#include "ui/LanguageConfig.h"
#include "ui/PanelDialog.h"
#include "ui/PanelMain.h"
#include "ui/PanelNewCard.h"
#include "ui/PanelTopBar.h"
#include "ui/UIManager.h"
#include "ui/UIUtils.h"

namespace {

// A dragged unit hovers this high over the ground under the finger.
constexpr float kDragHoverHeight = 2.0f;
constexpr float kNewUnitSeconds = 0.5f;
constexpr float kFloorSeconds = 1.0f;
constexpr float kGlideSeconds = 0.3f;
constexpr float kNewCardDelay = 0.3f;
// The arrival effect is built for a level-1 unit and grows this much a level above it, so a
// merge's burst says how far the unit has come.
constexpr float kFxGrowthPerLevel = 0.12f;
constexpr const char* kSellWarningLevel = "SellWarningLevel";
constexpr int kSellWarningDefault = 4;

int MaxLevel() {
  const GameConfig* config = GameConfig::Instance();
  return config ? config->BlockMaxLevel : 10;
}

void Vibrate(VibrateType pType) { VibrateManager::Instance()->Vibrate(pType, 1); }

void PlaySound(AudioClipType pType) { AudioManager::Instance()->PlaySound(pType, 1); }

PanelMain* MainPanel() {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->GetUI<PanelMain>() : nullptr;
}

std::string Describe(BlockType pType, int pLevel) {
  return "a level-" + std::to_string(pLevel) + " " + ToString(pType);
}

}  // namespace

// --- Board set-up ------------------------------------------------------------------------

void BlockManager::OnCreate() {
  mBlocks.clear();
  if (mCtnSlots) {
    for (mf::Transform* child : mCtnSlots->Children())
      if (auto* slot = child->GetGameObject().GetComponent<BlockSlot>()) mBlocks.push_back(slot);
  }
  for (size_t i = 0; i < mBlocks.size(); ++i) {
    BlockSlot* slot = mBlocks[i].Get();
    if (mIsPlayer) {
      // A handler copied out of a slot may outlive the board: each holds the board by handle.
      slot->Init(static_cast<int>(i), mf::Bind(this, &BlockManager::OnPickUpSlot),
                 mf::Bind(this, &BlockManager::OnMoveSlot),
                 mf::Bind(this, &BlockManager::OnDropDownSlot));
    } else {
      slot->Init(static_cast<int>(i), nullptr, nullptr, nullptr);
    }
    if (slot->mRdrFloor) slot->mRdrFloor->SetEnabled(mIsPlayer);
  }
  EnableInteraction(mIsPlayer);
}

BlockSlot* BlockManager::SlotAt(int pIndex) const {
  if (pIndex < 0 || pIndex >= static_cast<int>(mBlocks.size())) return nullptr;
  return mBlocks[static_cast<size_t>(pIndex)].Get();
}

bool BlockManager::IsOwnSlot(const BlockSlot* pSlot) const {
  if (!pSlot) return false;
  const int i = pSlot->Index();
  return SlotAt(i) == pSlot;
}

std::vector<BlockSlot*> BlockManager::Blocks() const {
  std::vector<BlockSlot*> out;
  out.reserve(mBlocks.size());
  for (const auto& slot : mBlocks) out.push_back(slot.Get());
  return out;
}

std::vector<SoldierUnit*> BlockManager::GetAllSoldier() const {
  // Slots in index order; a block's soldiers carry its slot as their GroupID (BlockSlot::SetUnit).
  std::vector<SoldierUnit*> out;
  for (const auto& slot : mBlocks) {
    if (!slot || !slot->HasUnit()) continue;
    std::vector<SoldierUnit*> soldiers = slot->MyUnit()->GetAllSoldier();
    out.insert(out.end(), soldiers.begin(), soldiers.end());
  }
  return out;
}

BlockSlot* BlockManager::PickedBlock() const { return mPickedBlock.Get(); }
BlockSlot* BlockManager::TouchedBlock() const { return mTouchedBlock.Get(); }
BlockSlot* BlockManager::SellingBlock() const { return mSellingBlock.Get(); }

// --- Units on slots ----------------------------------------------------------------------

BlockUnit* BlockManager::CreateBlock(int pIndex, BlockType pBType, int pLevel) {
  BlockSlot* slot = SlotAt(pIndex);
  if (!slot || slot->HasUnit()) return nullptr;
  const std::string path = Const::Path::GetBlockUnit(pBType, pLevel);
  auto prefab = ResourceManager::Instance()->LoadRes<mf::Prefab>(path);
  mf::GameObject* obj = prefab ? prefab->Instantiate() : nullptr;
  BlockUnit* unit = obj ? obj->GetComponent<BlockUnit>() : nullptr;
  if (!unit) {
    // Every unit the game makes has a model; one without (a debug level past the highest)
    // creates nothing rather than an empty slot that counts battle power.
    if (obj) mf::GameObject::Destroy(obj);
    mf::Log::Error("board: no unit model at " + path + " for " + Describe(pBType, pLevel));
    return nullptr;
  }
  TeamLook::SetTeamOf(*obj, mIsPlayer ? GroupType::Player : GroupType::Enemy);
  slot->SetUnit(unit);
  ChangeBP(Utils::GetBpByLv(unit->Level()));
  if (!mIsPlayer) return unit;
  DisplayNewUnit(unit);
  Vibrate(VibrateType::Medium);
  SavePlayerArmy();
  return unit;
}

void BlockManager::CreateBlockAtRandomPos(BlockType pBType, int pLevel) {
  std::vector<int> free;
  for (size_t i = 0; i < mBlocks.size(); ++i)
    if (mBlocks[i] && !mBlocks[i]->HasUnit()) free.push_back(static_cast<int>(i));
  if (free.empty()) return;
  const int pick = mf::Random::Range(0, static_cast<int>(free.size()));
  CreateBlock(free[static_cast<size_t>(pick)], pBType, pLevel);
}

void BlockManager::CreateBaseHumanBlock() {
  CreateBlockAtRandomPos(BlockType::Human, 1);
  CheckAutoMerge();
  PlaySound(AudioClipType::BuyUnit);
}

void BlockManager::CreateBaseMonsterBlock() {
  CreateBlockAtRandomPos(BlockType::Monster, 1);
  CheckAutoMerge();
  PlaySound(AudioClipType::BuyUnit);
}

void BlockManager::CreateBlocksByData(const std::string& pDataStr) {
  const std::string board = mIsPlayer ? "player" : "enemy";
  ArmyReadResult read = ArmyString::ReadEntries(pDataStr, MaxLevel());
  bool skipped = !read.skipped.empty();
  for (const ArmySkippedEntry& bad : read.skipped)
    mf::Log::Warning("board: " + board + " army: skipped " + bad.message);
  for (const ArmyEntry& entry : read.entries) {
    BlockSlot* slot = SlotAt(entry.slot);
    std::string why;
    if (!slot)
      why = "slot " + std::to_string(entry.slot) + " is not on the board";
    else if (slot->HasUnit())
      why = "slot " + std::to_string(entry.slot) + " is taken";
    else if (!CreateBlock(entry.slot, entry.type, entry.level))
      why = "no unit model for " + Describe(entry.type, entry.level);
    if (why.empty()) continue;
    skipped = true;
    mf::Log::Warning("board: " + board + " army: skipped entry \"" + std::to_string(entry.slot) +
                     "_" + std::to_string(static_cast<int>(entry.type)) + "_" +
                     std::to_string(entry.level) + "\": " + why);
  }
  // Each unit made saves the army, but a string whose only entries were bad made none: the
  // saved army must lose the bad entries either way, or they would be read (and skipped)
  // again at every level start.
  if (skipped) SavePlayerArmy();
}

std::string BlockManager::SaveBlocksAsData() const {
  std::string out;
  for (size_t i = 0; i < mBlocks.size(); ++i) {
    const BlockSlot* slot = mBlocks[i].Get();
    const BlockUnit* unit = slot ? slot->MyUnit() : nullptr;
    if (!unit) continue;
    out += std::to_string(i) + "_" + std::to_string(static_cast<int>(unit->BType())) + "_" +
           std::to_string(unit->Level()) + ";";
  }
  if (!out.empty()) out.pop_back();
  return out;
}

void BlockManager::SavePlayerArmy() {
  if (!mIsPlayer) return;
  PlayerData::Instance()->SetArmyStr(SaveBlocksAsData());
}

void BlockManager::ClearAll() {
  // A glide whose unit goes now would never end: the pending merge is over without merging.
  if (mIsAutoMerge) {
    mGlide.Kill();
    std::queue<std::pair<int, int>>().swap(mAutoMergeQueue);
    mIsAutoMerge = false;
    if (PanelMain* main = MainPanel()) main->EnableRecruitBtns(true);
  }
  for (const auto& slot : mBlocks) {
    if (!slot || !slot->HasUnit()) continue;
    mf::GameObject::Destroy(&slot->MyUnit()->GetGameObject());
    slot->SetUnit(nullptr);
  }
  SavePlayerArmy();
  mBP = 0;
  RefreshBPUI();
  RunAfterMergeActions();
}

void BlockManager::RemoveBlock(BlockSlot* pBlockA) {
  if (!pBlockA) return;
  BlockUnit* unit = pBlockA->MyUnit();
  pBlockA->SetUnit(nullptr);
  if (!unit) return;
  // The battle power is always the sum over the units on the board.
  ChangeBP(-Utils::GetBpByLv(unit->Level()));
  mf::GameObject::Destroy(&unit->GetGameObject());
}

void BlockManager::ChangeBP(int pDelta) {
  mBP += pDelta;
  RefreshBPUI();
}

void BlockManager::RefreshBPUI() {
  UIManager* ui = UIManager::Instance();
  PanelTopBar* bar = ui ? ui->GetUI<PanelTopBar>() : nullptr;
  if (!bar) return;
  if (mIsPlayer)
    bar->SetPlayerBP(mBP);
  else
    bar->SetEnemyBP(mBP);
}

void BlockManager::DisplayNewUnit(BlockUnit* pUnit) {
  if (!pUnit) return;
  mf::Transform& t = pUnit->GetTransform();
  if (mGobMergeFx) {
    if (mf::GameObject* fx = mGobMergeFx->Instantiate()) {
      fx->GetTransform().SetPosition(t.Position());
      fx->GetTransform().SetRotation(mf::Quat::Identity());
      const float size =
          1 + kFxGrowthPerLevel * static_cast<float>(std::max(0, pUnit->Level() - 1));
      fx->GetTransform().SetLocalScale({size, size, size});
    }
  }
  t.SetLocalScale(mf::Vec3::Zero());
  mf::Tweens::Scale(&t, 1.0f, kNewUnitSeconds).SetEase(mf::Ease::OutBounce);
}

// --- Interaction ---------------------------------------------------------------------------

void BlockManager::EnableInteraction(bool pEnabled) {
  // A unit in the hand lands exactly as if the finger had been lifted.
  if (!pEnabled && mDragging && mPickedBlock) OnDropDownSlot(mPickedBlock->Index());
  mInteractable = pEnabled;
  for (const auto& slot : mBlocks) {
    if (!slot) continue;
    if (pEnabled)
      slot->SetDelegate(mf::Bind(this, &BlockManager::OnPickUpSlot),
                        mf::Bind(this, &BlockManager::OnMoveSlot),
                        mf::Bind(this, &BlockManager::OnDropDownSlot));
    else
      slot->SetDelegate(nullptr, nullptr, nullptr);
  }
}

void BlockManager::ShowLevelBadges(bool pShow) {
  for (const auto& slot : mBlocks)
    if (slot && slot->HasUnit()) slot->MyUnit()->ShowBadge(pShow);
}

void BlockManager::ShowFloor(bool pShow) {
  for (const auto& slot : mBlocks)
    if (slot) slot->ShowFloor(pShow);
  if (!mRdrFloor) return;
  if (!mIsPlayer) {
    mRdrFloor->GetGameObject().SetActive(pShow);
    return;
  }
  // A second call before the first has finished takes over from where the floor stands.
  mFloorTween.Kill();
  mFloorTween =
      mf::Tweens::MaterialFloat(mRdrFloor->GetMaterial(), "_Dissolve", pShow ? 0.0f : 1.0f,
                                kFloorSeconds, mf::Ref<mf::Object>(this));
}

void BlockManager::SetForbidden(bool pIsForbidden,
                                std::optional<std::vector<int>> pExcludeIndexes) {
  mIsForbidden = pIsForbidden;
  mExcludeIndexes = std::move(pExcludeIndexes);
}

bool BlockManager::IsSlotForbidden(int pIndex) const {
  if (!mIsForbidden) return false;
  if (!mExcludeIndexes) return true;
  for (int allowed : *mExcludeIndexes)
    if (allowed == pIndex) return false;
  return true;
}

int BlockManager::SellPrice(int pLevel) {
  const double base = PlayerData::Instance()->CurrentSellBase();
  const double price = std::round(base * std::pow(2.0, static_cast<double>(pLevel) - 1.0));
  // A sale never costs coins, and a price past the int range is the largest int.
  if (!(price > 0)) return 0;
  if (price >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(price);
}

// --- The player's hands --------------------------------------------------------------------

bool BlockManager::CanDrag(int pIndex) const {
  if (!mInteractable || mIsAutoMerge || mSellingBlock) return false;
  const BlockSlot* slot = SlotAt(pIndex);
  return slot && slot->HasUnit() && !IsSlotForbidden(pIndex);
}

mf::CursorShape BlockManager::CursorShape() const {
  if (!mInteractable) return mf::CursorShape::Arrow;
  mf::Engine& engine = GetEngine();
  const mf::PointerState& pointer = engine.Installed<mf::PointerState>();
  if (mDragging) {
    const BlockSlot* picked = mPickedBlock.Get();
    return picked && CanDrag(picked->Index()) ? mf::CursorShape::ClosedHand
                                              : mf::CursorShape::Arrow;
  }
  // A held pointer that picked nothing here is busy elsewhere (a button, the other board).
  if (pointer.IsDown()) return mf::CursorShape::Arrow;
  const mf::PointerRouter::Pick pick = engine.Get<mf::PointerRouter>().PickAt(pointer.Position());
  if (pick.kind != mf::PointerRouter::PressKind::World) return mf::CursorShape::Arrow;
  const BlockSlot* slot = pick.object->GetComponent<BlockSlot>();
  return slot && IsOwnSlot(slot) && CanDrag(slot->Index()) ? mf::CursorShape::OpenHand
                                                           : mf::CursorShape::Arrow;
}

void BlockManager::OnLateUpdate() {
  if (!mIsPlayer) return;
  if (const mf::CursorShape shape = CursorShape(); shape != mf::CursorShape::Arrow)
    GetEngine().Installed<mf::PointerState>().RequestCursor(shape);
}

void BlockManager::OnPickUpSlot(int pIndex) {
  // A unit waiting for its sale to be confirmed is out of play until the answer.
  if (!mInteractable || mIsAutoMerge || mSellingBlock) return;
  BlockSlot* slot = SlotAt(pIndex);
  if (!slot) return;
  Vibrate(VibrateType::Light);
  // What the last drag found is not this one's: a press released without a move step must not
  // drop onto the last drag's target (the sell slot above all).
  mTouchedSellSlot = nullptr;
  if (BlockSlot* touched = mTouchedBlock.Get()) touched->SetState(BlockState::Normal);
  mTouchedBlock = nullptr;
  mPickedBlock = slot;
  mDragging = true;
  slot->SetState(IsSlotForbidden(pIndex) ? BlockState::Forbidden : BlockState::Picked);
  if (PlayerData::Instance()->IsAutoMergeEnabled() && slot->HasUnit() && mMySellSlot) {
    mMySellSlot->SetSellPrice(SellPrice(slot->MyUnit()->Level()));
    mMySellSlot->Show(true);
  }
}

void BlockManager::OnMoveSlot(int pIndex) {
  if (!mInteractable || mIsAutoMerge || mSellingBlock) return;
  BlockSlot* picked = mPickedBlock.Get();
  if (!picked || !picked->HasUnit() || IsSlotForbidden(pIndex)) return;
  mf::Camera* cam = mf::Camera::Main();
  if (!cam) return;

  const DragProbe probe = DragProbe::Cast(*cam, mf::Pointer::Position(), *this);
  mTouchedSellSlot = SellSlotTakesDrops() ? probe.sellSlot : nullptr;
  BlockSlot* found = probe.slot;

  if (BlockSlot* before = mTouchedBlock.Get(); before && before != found) {
    before->SetState(BlockState::Normal);
    mTouchedBlock = nullptr;
    Vibrate(VibrateType::Light);
  }
  if (found && found != picked) {
    mTouchedBlock = found;
    BlockState state = BlockState::Movable;
    if (IsSlotForbidden(found->Index()))
      state = BlockState::Forbidden;
    else if (found->HasUnit() && found->MyUnit()->IsMergable(picked->MyUnit()))
      state = BlockState::Mergable;
    found->SetState(state);
  }
  if (mMySellSlot) mMySellSlot->SetTouched(mTouchedSellSlot == mMySellSlot);
  if (probe.ground)
    picked->MyUnit()->GetTransform().SetPosition(*probe.ground + mf::Vec3(0, kDragHoverHeight, 0));
}

void BlockManager::OnDropDownSlot(int pIndex) {
  if (!mInteractable || mIsAutoMerge || mSellingBlock) return;
  Vibrate(VibrateType::Light);
  mDragging = false;
  BlockSlot* picked = mPickedBlock.Get();
  if (!picked || !picked->HasUnit() || IsSlotForbidden(pIndex)) {
    // The picked slot stays recorded until the next pick; whatever the drag showed goes.
    if (picked) CancelDrag(picked);
    return;
  }

  if (SellSlotTakesDrops() && mTouchedSellSlot == mMySellSlot) {
    BlockSlot* selling = picked;
    mPickedBlock = nullptr;
    if (BlockSlot* touched = mTouchedBlock.Get()) touched->SetState(BlockState::Normal);
    mTouchedBlock = nullptr;
    const int warnAt =
        ZebSDKManager::Instance()->GetConfigInt(kSellWarningLevel, kSellWarningDefault);
    if (selling->MyUnit()->Level() >= warnAt) {
      AskToSell(selling);
      return;
    }
    SellUnitOf(selling);
    selling->SetState(BlockState::Normal);
    HideSellSlot();
    SavePlayerArmy();
    return;
  }

  BlockSlot* touched = mTouchedBlock.Get();
  if (touched && touched != picked) {
    if (IsSlotForbidden(touched->Index()))
      picked->SetUnit(picked->MyUnit());
    else if (touched->HasUnit() && touched->MyUnit()->IsMergable(picked->MyUnit()))
      MergeBlock(picked, touched);
    else
      SwitchBlock(picked, touched);
    touched->SetState(BlockState::Normal);
    mTouchedBlock = nullptr;
  } else {
    picked->SetUnit(picked->MyUnit());
  }
  if (PlayerData::Instance()->IsAutoMergeEnabled()) HideSellSlot();
  picked->SetState(BlockState::Normal);
  mPickedBlock = nullptr;
  SavePlayerArmy();
}

bool BlockManager::SellSlotTakesDrops() const {
  // Lowered, the sell slot still has its collider, beyond the screen's bottom edge where a
  // finger dragged off the screen ends up; and below the opening level nothing may be sold,
  // whatever raised the slot. Either way a drop there is a drop on no slot.
  return mMySellSlot && mMySellSlot->IsShown() && PlayerData::Instance()->IsAutoMergeEnabled();
}

void BlockManager::CancelDrag(BlockSlot* pPicked) {
  if (pPicked->HasUnit()) pPicked->SetUnit(pPicked->MyUnit());
  pPicked->SetState(BlockState::Normal);
  if (BlockSlot* touched = mTouchedBlock.Get()) touched->SetState(BlockState::Normal);
  mTouchedBlock = nullptr;
  if (mMySellSlot && mMySellSlot->IsShown()) HideSellSlot();
}

void BlockManager::HideSellSlot() {
  if (!mMySellSlot) return;
  mMySellSlot->SetTouched(false);
  mMySellSlot->SetSellPrice(0);
  mMySellSlot->Show(false);
}

void BlockManager::SellUnitOf(BlockSlot* pSlot) {
  RemoveBlock(pSlot);
  if (mMySellSlot) mMySellSlot->Sell();
}

void BlockManager::AskToSell(BlockSlot* pSelling) {
  const int level = pSelling->MyUnit()->Level();
  UIManager* ui = UIManager::Instance();
  PanelDialog* dialog = ui ? ui->OpenUI<PanelDialog>() : nullptr;
  // The unit stays where it was dropped until the answer.
  mSellingBlock = pSelling;
  if (!dialog) {
    // Nobody can be asked: a valuable unit is never sold unasked.
    mf::Log::Warning("board: no dialog to confirm the sale of " +
                     Describe(pSelling->MyUnit()->BType(), level) + "; it stays");
    AnswerSell(false);
    return;
  }
  dialog->Init(LanguageConfig::GetText("Caution"),
               LanguageConfig::Format("SellUnit", {UIUtils::NumForShort(mMySellSlot->CurPrice()),
                                                   std::to_string(level)}),
               mf::Bind(this, &BlockManager::AnswerSell, true),
               mf::Bind(this, &BlockManager::AnswerSell, false));
  dialog->DelClose = mf::Bind(this, &BlockManager::OnSellDialogClosed);
}

void BlockManager::OnSellDialogClosed() {
  // A dialog closed any other way than by its answers (its close button) is a "No": the unit
  // goes home instead of hanging in the air with the sell slot up. After an answer nothing
  // waits any more, and the close does nothing.
  if (mSellingBlock) AnswerSell(false);
}

void BlockManager::AnswerSell(bool pSell) {
  BlockSlot* slot = mSellingBlock.Get();
  mSellingBlock = nullptr;
  if (!slot) return;
  if (pSell && slot->HasUnit())
    SellUnitOf(slot);
  else if (slot->HasUnit())
    slot->SetUnit(slot->MyUnit());
  slot->SetState(BlockState::Normal);
  HideSellSlot();
  SavePlayerArmy();
}

void BlockManager::MergeBlock(BlockSlot* pBlockSrc, BlockSlot* pBlockDst) {
  if (!pBlockSrc || !pBlockDst || !pBlockSrc->HasUnit()) return;
  BlockUnit* src = pBlockSrc->MyUnit();
  const int oldBp = Utils::GetBpByLv(src->Level());
  const std::string path = Const::Path::GetBlockUnit(src->BType(), src->Level() + 1);
  auto prefab = ResourceManager::Instance()->LoadRes<mf::Prefab>(path);
  mf::GameObject* obj = prefab ? prefab->Instantiate() : nullptr;
  BlockUnit* merged = obj ? obj->GetComponent<BlockUnit>() : nullptr;
  if (!merged) {
    // Both units stay rather than vanish into nothing.
    if (obj) mf::GameObject::Destroy(obj);
    mf::Log::Error("board: no unit model at " + path + "; nothing merged");
    return;
  }
  TeamLook::SetTeamOf(*obj, mIsPlayer ? GroupType::Player : GroupType::Enemy);
  mf::GameObject::Destroy(&src->GetGameObject());
  if (BlockUnit* dst = pBlockDst->MyUnit()) mf::GameObject::Destroy(&dst->GetGameObject());
  pBlockDst->SetUnit(merged);
  pBlockSrc->SetUnit(nullptr);
  ChangeBP(Utils::GetBpByLv(merged->Level()) - 2 * oldBp);
  PlaySound(AudioClipType::MergeUnit);
  if (!mIsPlayer) return;

  DisplayNewUnit(merged);
  const std::string card = Utils::GetCardID(merged->BType(), merged->Level());
  PlayerData* player = PlayerData::Instance();
  if (player->HasCard(card)) {
    mNewCardID.clear();
  } else {
    mNewCardID = card;
    player->GetCard(card);
    TimerManager::Instance()->Schedule(mf::Bind(this, &BlockManager::ShowNewCard), kNewCardDelay);
  }
  DelMerged.Raise();
}

void BlockManager::SwitchBlock(BlockSlot* pBlockA, BlockSlot* pBlockB) {
  if (!pBlockA || !pBlockB) return;
  BlockUnit* a = pBlockA->MyUnit();
  BlockUnit* b = pBlockB->MyUnit();
  pBlockB->SetUnit(a);
  pBlockA->SetUnit(b);
  DelSwitched.Raise();
}

void BlockManager::ShowNewCard() {
  if (!mIsPlayer || mNewCardID.empty()) return;
  if (UIManager* ui = UIManager::Instance())
    if (PanelNewCard* panel = ui->OpenUI<PanelNewCard>()) panel->InitCard(mNewCardID);
  PlaySound(AudioClipType::NewCard);
}

// --- Automatic merging ---------------------------------------------------------------------

void BlockManager::CheckAutoMerge() {
  // One glide at a time: the chain looks again when it is done.
  if (mIsAutoMerge || mAutoMergeEnded) return;
  PlayerData* player = PlayerData::Instance();
  if (!player->IsAutoMergeEnabled() || player->AutoMergeCount() < 1) return;

  const int maxLevel = MaxLevel();
  std::map<std::string, int> firstOfKey;
  std::optional<std::pair<int, int>> pair;
  for (size_t i = 0; i < mBlocks.size() && !pair; ++i) {
    const BlockSlot* slot = mBlocks[i].Get();
    const BlockUnit* unit = slot ? slot->MyUnit() : nullptr;
    if (!unit || unit->Level() >= maxLevel) continue;
    // A unit in the player's hand, or waiting on its sale, is not the board's to merge.
    if ((mDragging && slot == mPickedBlock.Get()) || slot == mSellingBlock.Get()) continue;
    const std::string key = ToString(unit->BType()) + std::to_string(unit->Level());
    auto [it, isNew] = firstOfKey.emplace(key, static_cast<int>(i));
    if (!isNew) pair = std::make_pair(it->second, static_cast<int>(i));
  }
  if (!pair) return;

  // Touches are ignored while a unit glides, so a drag under way would never be dropped: it
  // ends here, its unit back home (a stock raise from an ad can come in the middle of one).
  if (mDragging) {
    mDragging = false;
    if (BlockSlot* picked = mPickedBlock.Get()) CancelDrag(picked);
    mPickedBlock = nullptr;
  }
  mAutoMergeQueue.push(*pair);
  mIsAutoMerge = true;
  if (PanelMain* main = MainPanel()) main->EnableRecruitBtns(false);
  BlockUnit* mover = SlotAt(pair->first)->MyUnit();
  const mf::Vec3 to = SlotAt(pair->second)->MyUnit()->GetTransform().Position();
  mGlide = mf::Tweens::Move(&mover->GetTransform(), to, kGlideSeconds)
               .SetEase(mf::Ease::Linear)
               .OnComplete(mf::Bind(this, &BlockManager::ExcuteAutoMerge));
}

void BlockManager::ExcuteAutoMerge() {
  if (mAutoMergeQueue.empty()) return;
  const auto [x, y] = mAutoMergeQueue.front();
  mAutoMergeQueue.pop();
  BlockSlot* from = SlotAt(x);
  BlockSlot* to = SlotAt(y);
  PlayerData* player = PlayerData::Instance();
  // The pair was equal when the glide began and nothing touches the board meanwhile; should it
  // have changed anyway, nothing merges and no stock is spent.
  if (from && to && from->HasUnit() && to->HasUnit() && to->MyUnit()->IsMergable(from->MyUnit())) {
    MergeBlock(from, to);
    SavePlayerArmy();
    player->AddAutoMergeCount(-1);
  } else if (from && from->HasUnit()) {
    from->SetUnit(from->MyUnit());
  }
  PanelMain* main = MainPanel();
  if (main) main->RefreshAutoMerge();
  mIsAutoMerge = false;
  if (main) main->EnableRecruitBtns(true);
  RunAfterMergeActions();
  CheckAutoMerge();
}

void BlockManager::AfterPendingMerge(std::function<void()> pAction) {
  if (!pAction) return;
  if (!mIsAutoMerge) {
    pAction();
    return;
  }
  mAfterMerge.push_back(std::move(pAction));
}

void BlockManager::RunAfterMergeActions() {
  // An action may start a glide of its own (a stock increase checks for a pair): the rest wait
  // for that one, so the battle start queued behind it never takes a gliding unit.
  while (!mAfterMerge.empty() && !mIsAutoMerge) {
    std::function<void()> action = std::move(mAfterMerge.front());
    mAfterMerge.erase(mAfterMerge.begin());
    action();
  }
}

void BlockManager::EndAutoMerge() { mAutoMergeEnded = true; }
