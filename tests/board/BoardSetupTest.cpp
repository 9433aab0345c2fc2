// The boards as the game builds them: slots, their handlers and highlights, units on slots, the
// army string, battle power, the restriction and the floor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Utils.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/PulseEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "tests/board/BoardTestSupport.h"
#include "tests/support/DeviceRecorders.h"

namespace {

using mf::test::BoardTest;
using BoardSetupTest = BoardTest;

// The two boards are walked side by side by index, so one loop proves both that the slots are
// numbered alike and that only the player's are wired for touch.
TEST_F(BoardSetupTest, PlayerSlotsTakeTouchesAndTheEnemysDoNot) {
  ASSERT_EQ(mPlayer->Blocks().size(), 15u);
  ASSERT_EQ(mEnemy->Blocks().size(), 15u);
  for (int i = 0; i < 15; ++i) {
    BlockSlot* mine = mPlayer->Blocks()[static_cast<size_t>(i)];
    BlockSlot* theirs = mEnemy->Blocks()[static_cast<size_t>(i)];
    EXPECT_EQ(mine->Index(), i);
    EXPECT_EQ(theirs->Index(), i);
    // The index is the position among the container's children.
    EXPECT_EQ(mine->GetTransform().GetSiblingIndex(), i);
    // All three handlers must be set on a player slot, while a single one set on an enemy slot is
    // enough to fail the second check.
    EXPECT_TRUE(mine->mDelPickUp && mine->mDelMove && mine->mDelDrowDown);
    EXPECT_FALSE(theirs->mDelPickUp || theirs->mDelMove || theirs->mDelDrowDown);
    EXPECT_TRUE(mine->mCol->IsEnabled());
    EXPECT_FALSE(theirs->mCol->IsEnabled());
    // A highlight has two separate switches: the renderer being enabled decides whether this
    // board's slots can show one at all, and the object being active decides whether it shows now.
    // A player slot at rest therefore has an enabled renderer on an inactive object.
    EXPECT_TRUE(mine->mRdrFloor->IsEnabled());
    EXPECT_FALSE(theirs->mRdrFloor->IsEnabled());
    EXPECT_EQ(mine->State(), BlockState::Normal);
    EXPECT_FALSE(mine->mRdrFloor->GetGameObject().ActiveSelf()) << "Normal hides the highlight";
  }
  EXPECT_TRUE(mPlayer->Interactable());
  EXPECT_FALSE(mEnemy->Interactable());
  // Slot 12, where the default army stands, is the middle of the row nearest the camera.
  const mf::Vec2 s12 = ScreenOfSlot(12);
  EXPECT_NEAR(s12.x, 540, 1);
  // Screen y grows upwards, so the nearest row has the smallest y. Slots 0 to 9 must lie more than
  // 50 above slot 12, and slots 10 to 14 level with it.
  for (int i = 0; i < 10; ++i) EXPECT_LT(s12.y, ScreenOfSlot(i).y - 50) << i;
  for (int i = 10; i < 15; ++i) EXPECT_NEAR(s12.y, ScreenOfSlot(i).y, 1) << i;
}

// The slot looks for a unit among its children when it is activated. The object is made inactive
// so that the model can be put in place first; on an active object the component would start up as
// soon as it was added.
TEST_F(BoardSetupTest, ASlotBuiltWithAUnitOnItHoldsThatUnit) {
  mf::GameObject* go = mf::GameObject::CreateInactive("AuthoredSlot");
  auto prefab = mf::Resources::Load<mf::Prefab>(Const::Path::GetBlockUnit(BlockType::Human, 2));
  mf::GameObject* model = prefab->Instantiate(&go->GetTransform());
  auto* slot = go->AddComponent<BlockSlot>();
  EXPECT_FALSE(slot->HasUnit()) << "not yet created";
  go->SetActive(true);
  EXPECT_EQ(slot->MyUnit(), model->GetComponent<BlockUnit>());
}

// Slot 3 starts with its collider on, so the first call has to switch it off and the second has to
// switch it on again. Move and drop handlers alone do not count, and a pick-up handler alone is
// enough.
TEST_F(BoardSetupTest, SetDelegateEnablesTheColliderExactlyWithAPickUpHandler) {
  BlockSlot* slot = Slot(3);
  slot->SetDelegate(
      nullptr, [](int) {}, [](int) {});
  EXPECT_FALSE(slot->mCol->IsEnabled());
  slot->SetDelegate([](int) {}, nullptr, nullptr);
  EXPECT_TRUE(slot->mCol->IsEnabled());
}

TEST_F(BoardSetupTest, SetStateShowsTheHighlightWithTheStatesMaterial) {
  BlockSlot* slot = Slot(4);
  // Normal comes last so that the highlight has to go from shown to hidden, which a slot that had
  // never left Normal would not prove.
  for (BlockState state : {BlockState::Picked, BlockState::Movable, BlockState::Mergable,
                           BlockState::Forbidden, BlockState::Normal}) {
    slot->SetState(state);
    EXPECT_EQ(slot->State(), state);
    EXPECT_EQ(slot->mRdrFloor->GetGameObject().ActiveSelf(), state != BlockState::Normal);
    auto mat = ResourceManager::Instance()->LoadRes<mf::Material>(Const::Path::GetBlockMat(state));
    ASSERT_NE(mat, nullptr) << ToString(state);
    // This compares the material objects themselves, so the slot must hold the very one the
    // resource manager hands out, not a copy with the same look. It holds for Normal too, although
    // its highlight is hidden.
    EXPECT_EQ(slot->mRdrFloor->GetMaterial(), mat) << ToString(state);
  }
}

// The army string both ways: what a text creates, and what the board then writes.
TEST_F(BoardSetupTest, ArmyStringsReadAsTheBoardKeepsThem) {
  // An entry is slot_type_level and entries are joined by semicolons: "12_1_3" is a level 3 human
  // on slot 12, type 0 being a monster.
  struct Case {
    std::string text;
    std::string board;  // what the board holds afterwards, as an army string
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"12_0_1", "12_0_1"},
      {"12_0_1;;", "12_0_1"},
      {";12_0_1", "12_0_1"},
      {"3_0_2;3_1_5", "3_0_2"},  // the second entry finds the slot taken
      {"15_0_1", ""},
      {"-1_0_1", ""},
      {"12_1_3;0_0_2", "0_0_2;12_1_3"},  // written in slot order
      {"10_1_3;11_1_3;12_0_1", "10_1_3;11_1_3;12_0_1"},
      {"4_1_2_extra_fields", "4_1_2"},
  };
  for (const Case& c : cases) {
    // Creating from a string adds to what already stands on the board, so without clearing, slot
    // 12 would still be taken from an earlier case.
    mEnemy->ClearAll();
    mEnemy->CreateBlocksByData(c.text);
    EXPECT_EQ(mEnemy->SaveBlocksAsData(), c.board) << '"' << c.text << '"';
  }
}

// The units are given as slot 12 and then slot 0, but the save lists slot 0 first, because it is
// written from the slots and not from the text that was read.
TEST_F(BoardSetupTest, EveryUnitMadeIsSavedAndItsGroupIsItsSlot) {
  mPlayer->CreateBlocksByData("12_0_1;0_1_2");
  EXPECT_EQ(PlayerData::Instance()->ArmyStr(), "0_1_2;12_0_1");
  BlockUnit* unit = UnitOn(0);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->BType(), BlockType::Human);
  EXPECT_EQ(unit->Level(), 2);
  EXPECT_EQ(unit->GroupID(), 0);
  EXPECT_EQ(&unit->GetTransform().GetParent()->GetGameObject(), &Slot(0)->GetGameObject());
  // The enemy's board is never saved.
  mEnemy->CreateBlocksByData("5_0_3");
  EXPECT_EQ(PlayerData::Instance()->ArmyStr(), "0_1_2;12_0_1");
  // Restarting on the same data reads the same army.
  Restart();
  BuildScene();
  // Only the stored string carries the army over; the units themselves are made anew on the
  // rebuilt board.
  mPlayer->CreateBlocksByData(PlayerData::Instance()->ArmyStr());
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "0_1_2;12_0_1");
}

TEST_F(BoardSetupTest, BattlePowerIsTheSumOfTheUnits) {
  for (int level = -1; level <= 12; ++level) {
    const int expected[] = {10, 10, 24, 56, 138, 332, 796, 1910, 4586, 11008, 26418};
    // Levels outside 2 to 10 all give 10. The range test also keeps levels -1, 11 and 12 from
    // indexing outside the eleven-entry table.
    EXPECT_EQ(Utils::GetBpByLv(level), level >= 2 && level <= 10 ? expected[level] : 10) << level;
  }
  mPlayer->CreateBlocksByData("1_0_1;2_1_4");
  // A level 1 unit gives 10 and a level 4 unit 138, together 148; the type makes no difference.
  EXPECT_EQ(mPlayer->BP(), 148);
  mEnemy->CreateBlocksByData("0_0_10;14_1_10;7_1_3");
  EXPECT_EQ(mEnemy->BP(), 2 * 26418 + 56);
  mPlayer->ClearAll();
  EXPECT_EQ(mPlayer->BP(), 0);
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "");
  EXPECT_EQ(PlayerData::Instance()->ArmyStr(), "") << "clearing the player's board saves it";
}

// A damaged saved army: each bad entry is skipped with a line naming it, the rest loads, and
// the save loses the bad entries, also when nothing good was left to save it.
TEST_F(BoardSetupTest, BadSavedEntriesAreSkippedNamedAndDroppedFromTheSave) {
  struct Case {
    std::string saved;
    std::string board;
    std::vector<std::string> named;  // each appears in a warning of its own
  };
  const std::vector<Case> cases = {
      {"12_0_1;x_1_1;3_0;4_2_1;5_0_11;6_1_2",
       "6_1_2;12_0_1",
       {"\"x_1_1\"", "\"3_0\"", "\"4_2_1\"", "\"5_0_11\""}},
      {"abc;1_0", "", {"\"abc\"", "\"1_0\""}},
      {"15_0_1;-1_1_1", "", {"\"15_0_1\"", "\"-1_1_1\""}},
      {"3_0_2;3_1_5", "3_0_2", {"\"3_1_5\""}},
      {"2_0_0;2_0_3", "2_0_3", {"\"2_0_0\""}},
  };
  for (const Case& c : cases) {
    mPlayer->ClearAll();
    // The damaged string has to be set after ClearAll, because clearing the player's board saves
    // an empty army over whatever was stored.
    PlayerData::Instance()->SetArmyStr(c.saved);
    // A fresh capture for each case, so that the count below covers this case's warnings only.
    mf::test::LogCapture log;
    mPlayer->CreateBlocksByData(PlayerData::Instance()->ArmyStr());
    EXPECT_EQ(mPlayer->SaveBlocksAsData(), c.board) << c.saved;
    EXPECT_EQ(PlayerData::Instance()->ArmyStr(), c.board) << c.saved;
    const std::vector<std::string> warnings = log.At(mf::LogLevel::Warning);
    EXPECT_EQ(warnings.size(), c.named.size()) << c.saved;
    for (const std::string& piece : c.named) {
      // With as many warnings as bad entries, and each entry found in exactly one of them, no
      // warning can cover two entries. The quotes are part of the searched text, so that a short
      // entry such as 3_0 is not found inside a longer one.
      int lines = 0;
      for (const std::string& w : warnings) lines += w.find(piece) != std::string::npos;
      EXPECT_EQ(lines, 1) << piece << " in " << c.saved;
    }
  }
  // A clean army logs nothing.
  mPlayer->ClearAll();
  mf::test::LogCapture log;
  // The empty pieces after the last semicolons are not bad entries and must not be warned about.
  mPlayer->CreateBlocksByData("12_0_1;;");
  EXPECT_TRUE(log.At(mf::LogLevel::Warning).empty());
}

TEST_F(BoardSetupTest, TheTopBarShowsEachBoardsBattlePower) {
  // Without a top bar nothing is shown, and nothing breaks.
  mPlayer->CreateBlocksByData("1_0_1");
  BuildCanvas();
  auto* bar = mUi->GetUI<PanelTopBar>();
  ASSERT_NE(bar, nullptr);
  mPlayer->CreateBlocksByData("2_1_4");
  // 148 is the 10 of the unit made before the bar existed plus the 138 of the new one: the bar
  // shows the board's total, not the latest change.
  EXPECT_EQ(bar->mTxtPlayerBP->GetText(), "Player:148");
  mEnemy->CreateBlocksByData("0_0_2");
  EXPECT_EQ(bar->mTxtEnemyBP->GetText(), "Enemy:24");
  mPlayer->ClearAll();
  EXPECT_EQ(bar->mTxtPlayerBP->GetText(), "Player:0");
}

TEST_F(BoardSetupTest, CreateBlockRefusesBadSlotsAndChangesNothing) {
  ASSERT_NE(mPlayer->CreateBlock(6, BlockType::Monster, 2), nullptr);
  const std::string saved = PlayerData::Instance()->ArmyStr();
  const size_t shakes = mf::test::Recorders().haptics->Vibrations().size();
  for (int index : {-1, 15, 1000, 6}) {
    EXPECT_EQ(mPlayer->CreateBlock(index, BlockType::Human, 1), nullptr) << index;
  }
  EXPECT_EQ(mPlayer->BP(), 24);
  EXPECT_EQ(UnitOn(6)->BType(), BlockType::Monster);
  EXPECT_EQ(PlayerData::Instance()->ArmyStr(), saved);
  EXPECT_EQ(mf::test::Recorders().haptics->Vibrations().size(), shakes);
}

// Level 11 has no prefab. The call must fail before it touches the slot or the battle power: the
// power table still answers 10 for level 11, so a total of 0 shows that nothing was added.
TEST_F(BoardSetupTest, ALevelWithoutAModelCreatesNothing) {
  mf::test::LogCapture log;
  EXPECT_EQ(mPlayer->CreateBlock(2, BlockType::Human, 11), nullptr);
  EXPECT_FALSE(Slot(2)->HasUnit());
  EXPECT_EQ(mPlayer->BP(), 0);
  // An assert and not an expect, because the next check reads the first error and would index an
  // empty list without it.
  ASSERT_EQ(log.At(mf::LogLevel::Error).size(), 1u);
  EXPECT_NE(log.At(mf::LogLevel::Error)[0].find("Prefab/BlockUnit/Human/BlockHuman_11"),
            std::string::npos);
}

// The arrival effect (sparks, a flash and a ring) is built for a level-1 unit: a bought unit's
// stays that size, a merge's grows with the level it made.
TEST_F(BoardSetupTest, TheArrivalBurstFlashesAndGrowsWithTheUnitsLevel) {
  auto burstScale = [] {
    mf::GameObject* fx = mf::World::Current().Find("BlockMergeFx");
    return fx ? fx->GetTransform().LocalScale().x : -1.0f;
  };
  ASSERT_NE(mPlayer->CreateBlock(12, BlockType::Monster, 1), nullptr);
  mf::GameObject* fx = mf::World::Current().Find("BlockMergeFx");
  ASSERT_NE(fx, nullptr);
  int flashes = 0, bursts = 0;
  for (mf::Transform* part : fx->GetTransform().Children()) {
    flashes += part->GetGameObject().GetComponent<mf::PulseEffect>() != nullptr;
    bursts += part->GetGameObject().GetComponent<mf::ParticleEffect>() != nullptr;
  }
  EXPECT_GE(flashes, 1);
  EXPECT_GE(bursts, 1);
  EXPECT_FLOAT_EQ(burstScale(), 1.0f);
  Frames(150);
  ASSERT_LT(burstScale(), 0.0f) << "gone";
  ASSERT_NE(mPlayer->CreateBlock(0, BlockType::Human, 2), nullptr);
  ASSERT_NE(mPlayer->CreateBlock(1, BlockType::Human, 2), nullptr);
  Frames(150);
  mPlayer->MergeBlock(Slot(0), Slot(1));
  ASSERT_TRUE(Slot(1)->HasUnit());
  ASSERT_EQ(Slot(1)->MyUnit()->Level(), 3);
  const float level3 = burstScale();
  EXPECT_GT(level3, 1.1f);
  Frames(150);
  ASSERT_NE(mPlayer->CreateBlock(0, BlockType::Human, 3), nullptr);
  Frames(150);
  mPlayer->MergeBlock(Slot(0), Slot(1));
  EXPECT_GT(burstScale(), level3) << "level 4";
}

TEST_F(BoardSetupTest, ANewPlayerUnitPopsInWithTheEffectAndAMediumShake) {
  const size_t shakes = mf::test::Recorders().haptics->Vibrations().size();
  BlockUnit* unit = mPlayer->CreateBlock(12, BlockType::Monster, 1);
  ASSERT_NE(unit, nullptr);
  ASSERT_EQ(mf::test::Recorders().haptics->Vibrations().size(), shakes + 1);
  EXPECT_EQ(mf::test::Recorders().haptics->Vibrations().back(), 40) << "Medium at intensity 1";
  EXPECT_EQ(unit->GetTransform().LocalScale().x, 0.0f);
  mf::GameObject* fx = mf::World::Current().Find("BlockMergeFx");
  ASSERT_NE(fx, nullptr);
  const mf::Vec3 at = fx->GetTransform().Position();
  const mf::Vec3 expected = Slot(12)->GetTransform().Position();
  EXPECT_NEAR(at.x, expected.x, 1e-4);
  EXPECT_NEAR(at.z, expected.z, 1e-4);
  mf::Ref<mf::GameObject> fxRef(fx);
  // Out-bounce: past the middle it is nearly there, and it ends on one after 0.5 s.
  Frames(16);
  EXPECT_GT(unit->GetTransform().LocalScale().x, 0.5f);
  Frames(16);
  EXPECT_FLOAT_EQ(unit->GetTransform().LocalScale().x, 1.0f);
  // The burst removes itself.
  Frames(120);
  EXPECT_FALSE(fxRef);
  // Enemy units just stand there.
  BlockUnit* enemy = mEnemy->CreateBlock(0, BlockType::Human, 1);
  EXPECT_FLOAT_EQ(enemy->GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(mf::test::Recorders().haptics->Vibrations().size(), shakes + 1);
}

TEST_F(BoardSetupTest, RandomPlacementFillsOnlyFreeSlotsAndStopsWhenFull) {
  // Leaving slot 14 as the only free one makes the random choice predictable.
  for (int i = 0; i < 14; ++i) mEnemy->CreateBlock(i, BlockType::Monster, 1);
  mEnemy->CreateBlockAtRandomPos(BlockType::Human, 3);
  ASSERT_TRUE(mEnemy->Blocks()[14]->HasUnit()) << "the one free slot";
  EXPECT_EQ(mEnemy->Blocks()[14]->MyUnit()->Level(), 3);
  const std::string full = mEnemy->SaveBlocksAsData();
  mEnemy->CreateBlockAtRandomPos(BlockType::Human, 1);
  EXPECT_EQ(mEnemy->SaveBlocksAsData(), full);
  // The tutorial's restriction does not matter to it.
  mPlayer->SetForbidden(true, std::nullopt);
  mPlayer->CreateBlockAtRandomPos(BlockType::Monster, 1);
  // The slot is random here, so the battle power of one level 1 unit stands as proof that the unit
  // was placed although all slots are forbidden.
  EXPECT_EQ(mPlayer->BP(), 10);
}

// The list counts only while the restriction is on. When it is on, no list and an empty list both
// forbid all 15 slots. The cases run on one board without a reset, so each call must replace the
// previous restriction: after "all forbidden", allowing 2 and 12 has to free exactly those two.
TEST_F(BoardSetupTest, TheRestrictionForbidsAllButTheListedSlots) {
  struct Case {
    bool on;
    std::optional<std::vector<int>> allowed;
    std::vector<int> forbidden;
  };
  std::vector<int> all(15);
  for (int i = 0; i < 15; ++i) all[static_cast<size_t>(i)] = i;
  std::vector<int> allBut2And12;
  for (int i = 0; i < 15; ++i)
    if (i != 2 && i != 12) allBut2And12.push_back(i);
  const std::vector<Case> cases = {
      {false, std::nullopt, {}},       {false, std::vector<int>{2}, {}},
      {true, std::nullopt, all},       {true, std::vector<int>{2, 12}, allBut2And12},
      {true, std::vector<int>{}, all},
  };
  for (const Case& c : cases) {
    mPlayer->SetForbidden(c.on, c.allowed);
    std::vector<int> forbidden;
    for (int i = 0; i < 15; ++i)
      if (mPlayer->IsSlotForbidden(i)) forbidden.push_back(i);
    EXPECT_EQ(forbidden, c.forbidden);
  }
}

// Slots 0 and 1 hold the only pair here that may merge. The others each break one condition:
// another type, the highest level, another level, or no unit at all, which is answered with a
// plain no.
TEST_F(BoardSetupTest, MergableNeedsSameTypeSameLevelBelowTheTop) {
  mEnemy->CreateBlocksByData("0_0_2;1_0_2;2_1_2;3_0_10;4_0_10;5_0_9");
  auto unit = [&](int i) { return mEnemy->Blocks()[static_cast<size_t>(i)]->MyUnit(); };
  EXPECT_TRUE(unit(0)->IsMergable(unit(1)));
  EXPECT_FALSE(unit(0)->IsMergable(unit(2))) << "a level-2 monster and a level-2 human";
  EXPECT_FALSE(unit(3)->IsMergable(unit(4))) << "two units of the highest level";
  EXPECT_FALSE(unit(4)->IsMergable(unit(5)));
  EXPECT_FALSE(unit(0)->IsMergable(nullptr));
}

TEST_F(BoardSetupTest, UnitModelsCarryTheirOwnTypeLevelAndSoldiers) {
  for (BlockType type : {BlockType::Monster, BlockType::Human}) {
    for (int level = 1; level <= 10; ++level) {
      auto prefab = mf::Resources::Load<mf::Prefab>(Const::Path::GetBlockUnit(type, level));
      ASSERT_NE(prefab, nullptr) << ToString(type) << level;
      mf::GameObject* model = prefab->Instantiate();
      BlockUnit* unit = model->GetComponent<BlockUnit>();
      ASSERT_NE(unit, nullptr);
      EXPECT_EQ(unit->BType(), type);
      EXPECT_EQ(unit->Level(), level);
      int soldiers = 0;
      for (mf::Transform* child : model->GetTransform().Children()) {
        // A model may have other children, so only those named Soldier are counted.
        if (child->GetGameObject().Name() != "Soldier") continue;
        ++soldiers;
        // Inside the slot's footprint.
        EXPECT_LT(std::abs(child->LocalPosition().x), 1.3f);
        EXPECT_LT(std::abs(child->LocalPosition().z), 1.3f);
      }
      // The number of soldiers in the model must match GroupNum in the card data, so a change to
      // one needs the same change to the other.
      const CardData* card = GameConfig::Instance()->GetCardData(Utils::GetCardID(type, level));
      ASSERT_NE(card, nullptr);
      EXPECT_EQ(soldiers, card->GroupNum) << ToString(type) << level;
      mf::GameObject::Destroy(model);
    }
    // Levels just outside 1 to 10 must have no prefab for either type; CreateBlock turns down
    // level 11 because its model cannot be loaded.
    EXPECT_EQ(mf::Resources::Load<mf::Prefab>(Const::Path::GetBlockUnit(type, 11)), nullptr);
    EXPECT_EQ(mf::Resources::Load<mf::Prefab>(Const::Path::GetBlockUnit(type, 0)), nullptr);
  }
}

TEST_F(BoardSetupTest, HidingTheFloorDissolvesThePlayersAndSwitchesOffTheEnemys) {
  // Holding the material here keeps it alive and readable after the board is destroyed at the end
  // of the test.
  std::shared_ptr<mf::Material> floor = mPlayer->mRdrFloor->GetMaterial();
  auto dissolve = [&] { return floor->GetFloat("_Dissolve", -1); };
  EXPECT_EQ(dissolve(), 0.0f);
  mPlayer->ShowFloor(false);
  mEnemy->ShowFloor(false);
  // Checked before any frame runs: the player's slot highlights and the enemy's floor go at once,
  // and only the player's own floor takes time to fade.
  for (BlockSlot* slot : mPlayer->Blocks()) EXPECT_FALSE(slot->mRdrFloor->IsEnabled());
  EXPECT_FALSE(mEnemy->mRdrFloor->GetGameObject().ActiveSelf());
  Frames(30);
  // The bounds are wide because the point is only that the floor is partway there after 30 frames;
  // after 62 it must have arrived.
  EXPECT_GT(dissolve(), 0.2f);
  EXPECT_LT(dissolve(), 0.8f);
  Frames(32);
  EXPECT_FLOAT_EQ(dissolve(), 1.0f);
  mPlayer->ShowFloor(true);
  mEnemy->ShowFloor(true);
  EXPECT_TRUE(mEnemy->mRdrFloor->GetGameObject().ActiveSelf());
  Frames(62);
  EXPECT_FLOAT_EQ(dissolve(), 0.0f);
  for (BlockSlot* slot : mPlayer->Blocks()) EXPECT_TRUE(slot->mRdrFloor->IsEnabled());
  // The floor tween belongs to the board: it stops with it (the board is whole until the end of
  // the frame of its destruction, so that frame still moves it).
  mPlayer->ShowFloor(false);
  mf::GameObject::Destroy(&mPlayer->GetGameObject());
  Frames(1);
  const float left = dissolve();
  // The tween must have started moving, or the check that the value stays put would also pass on a
  // floor that never began to dissolve.
  EXPECT_GT(left, 0.0f);
  Frames(30);
  // Exact equality is right here: with the tween gone, nothing writes the value any more.
  EXPECT_EQ(dissolve(), left);
  // The board is destroyed by now, so the fixture's pointer is cleared to keep it from being used
  // again.
  mPlayer = nullptr;
}

}  // namespace
