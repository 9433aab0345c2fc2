// The general helpers: time stamps, directories, child lists and delayed showing and hiding.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/Utils.h"
#include "platform/engine/Time.h"
#include "platform/modules/StandardModules.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using mf::DateTime;

TEST(UtilsTimestampTest, SecondsSinceTheEpoch) {
  struct Case {
    DateTime date;
    int64_t stamp;
  };
  // Each stamp counts whole seconds from the start of 1970. 1 March 2000 is 11017 days on, and
  // 12:30:15 is 45015 seconds, so 11017 x 86400 + 45015 = 951913815; missing the leap day of 2000
  // would give 86400 less. The 1969 row needs a signed stamp.
  for (const Case& c : {Case{DateTime::FromParts(1970, 1, 1, 0, 0, 1), 1},
                        Case{DateTime::FromParts(1970, 1, 2), 86400},
                        Case{DateTime::FromParts(2000, 3, 1, 12, 30, 15), 951913815},
                        Case{DateTime::FromParts(1969, 12, 31, 23, 59, 59), -1},
                        Case{DateTime::FromParts(2026, 12, 23, 13, 6, 21), 1798031181}}) {
    SCOPED_TRACE(c.date.ToString());
    EXPECT_EQ(Utils::DateToTimestamp(c.date), c.stamp);
    // The way back is exact only because no date in the table has a fraction of a second.
    EXPECT_EQ(Utils::TimestampToDate(c.stamp), c.date);
  }
  // Fractions of a second are dropped toward zero.
  EXPECT_EQ(Utils::DateToTimestamp(DateTime::FromParts(1970, 1, 1, 0, 0, 1, 999)), 1);
  EXPECT_EQ(Utils::TimestampToDate(86400).ToString(), "1970-01-02 00:00:00");
}

TEST(UtilsDirectoryTest, CreatesTheDirectoriesOfASubPath) {
  mf::test::TempDir dir;
  // The last part of the sub path counts as a file name, so only the parts before it become
  // directories.
  Utils::CheckDirectory(dir.Path().string(), "a/b/file.txt");
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "a" / "b"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "a" / "b" / "file.txt"));
  // With no directory part there is nothing to make. The full listing below would also show a
  // stray lonely.txt.
  Utils::CheckDirectory(dir.Path().string(), "lonely.txt");
  EXPECT_EQ(mf::test::ListTree(dir.Path()), (std::vector<std::string>{"a", "a/b"}));
}

TEST(UtilsCardTest, CardIdsAndKinds) {
  EXPECT_EQ(Utils::GetCardID(BlockType::Monster, 1), "Monster_01");
  // The level is padded to two digits but not cut to them: 1 gives 01, while 123 keeps all three.
  EXPECT_EQ(Utils::GetCardID(BlockType::Human, 10), "Human_10");
  EXPECT_EQ(Utils::GetCardID(BlockType::Human, 123), "Human_123");
  EXPECT_FALSE(Utils::IsHuman("Monster_01"));
  EXPECT_TRUE(Utils::IsHuman("Human_03"));
  EXPECT_TRUE(Utils::IsMonster("Monster_01"));
  EXPECT_FALSE(Utils::IsMonster("monster_01")) << "the match is case-sensitive";
}

// Carries no data; the child list tests only need a component that some objects have and others
// lack.
class Tag : public mf::Component {};

class UtilsObjectTest : public mf::test::EngineTest {};

TEST_F(UtilsObjectTest, ChildListsKeepOrderAndGaps) {
  auto* root = mf::GameObject::Create("Root");
  auto* a = mf::GameObject::Create("A", &root->GetTransform());
  mf::GameObject::Create("NoTag", &root->GetTransform());
  // Inactive on purpose: both lists must still include its tag.
  auto* c = mf::GameObject::CreateInactive("C", &root->GetTransform());
  auto* ta = a->AddComponent<Tag>();
  auto* tc = c->AddComponent<Tag>();
  auto* deep = mf::GameObject::Create("Deep", &a->GetTransform())->AddComponent<Tag>();
  // One slot for each direct child, null where the component is missing, so an index in the list
  // is also the child's index. The grandchild stays out.
  EXPECT_EQ(Utils::GetChildListFirstLayer<Tag>(&root->GetTransform()),
            (std::vector<Tag*>{ta, nullptr, tc}));
  // The whole tree, parents before their children: Deep sits under A and so comes before C. Here
  // objects without the component leave no gap.
  EXPECT_EQ(Utils::GetChildList<Tag>(&root->GetTransform()), (std::vector<Tag*>{ta, deep, tc}));
}

TEST_F(UtilsObjectTest, NormalizeResetsTheLocalPose) {
  auto* go = mf::GameObject::Create("G");
  go->GetTransform().SetLocalPosition({1, 2, 3});
  go->GetTransform().SetLocalEulerAngles({10, 20, 30});
  go->GetTransform().SetLocalScale({2, 2, 2});
  Utils::NormalizeObject(go);
  EXPECT_EQ(go->GetTransform().LocalPosition(), mf::Vec3::Zero());
  EXPECT_EQ(go->GetTransform().LocalRotation(), mf::Quat::Identity());
  EXPECT_EQ(go->GetTransform().LocalScale(), mf::Vec3::One());
}

TEST_F(UtilsObjectTest, DelayShowFollowsGameTime) {
  GameManager::Instance();
  Utils::SetGameSpeed(0.5f);
  auto* go = mf::GameObject::Create("Shown");
  Utils::DelayShowObject(go, 0.5f);
  EXPECT_FALSE(go->ActiveSelf()) << "hidden at once";
  Frames(58);  // 0.97 s of real time is 0.48 s of game time
  EXPECT_FALSE(go->ActiveSelf());
  // 61 frames in all, about 1.02 s of real time, which at half speed is 0.51 s of game time.
  Frames(3);
  EXPECT_TRUE(go->ActiveSelf()) << "shown after half a second of game time";
}

TEST_F(UtilsObjectTest, DelayHideWaitsAndSurvivesADestroyedObject) {
  auto* go = mf::GameObject::Create("Hidden");
  Utils::DelayHideObject(go, 0.25f);
  EXPECT_TRUE(go->ActiveSelf());
  // At 60 frames a second, 16 frames make 0.267 s, just past the delay.
  Frames(16);
  EXPECT_FALSE(go->ActiveSelf());

  auto* gone = mf::GameObject::Create("Gone");
  Utils::DelayHideObject(gone, 0.1f);
  mf::GameObject::Destroy(gone);
  Frames(20);  // the timer finds nothing to hide and must not touch freed memory
  EXPECT_EQ(engine().GetWorld().Find("Gone"), nullptr);
}

TEST_F(UtilsObjectTest, DelayedShowOrHideGoesWithItsObject) {
  for (auto delay : {&Utils::DelayShowObject, &Utils::DelayHideObject}) {
    SCOPED_TRACE(delay == &Utils::DelayShowObject ? "DelayShowObject" : "DelayHideObject");
    mEngine = std::make_unique<mf::Engine>(1);
    mf::InstallStandardModules(*mEngine);
    auto* go = mf::GameObject::Create("Gone");
    delay(go, 10.0f);
    mf::GameObject::Destroy(go);
    Frames(3);
    // The timer is the object's: it leaves with it instead of waiting out its ten seconds.
    EXPECT_EQ(TimerManager::Instance()->TimerCount(), 0);
  }
}

}  // namespace
