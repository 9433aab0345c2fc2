// The battle camera through the real game scene: the fight button's swing ends at the content's
// battle pose once its one-second tweens are done, and from there the pose keeps both armies in
// the portrait screen, from the fight's first frame to its end, for the largest armies (both
// boards full) and the smallest (one unit a side, on the boards' corners and middles): every
// living soldier, feet and head, projects inside the canvas, clear of its sides and bottom and
// below the top bar's band.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/SoldierUnit.h"
#include "content/battle/BattleContent.h"
#include "core/GameManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/LogicalScreen.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "tests/support/FullBattle.h"

namespace mf::test {
namespace {

// The coin display and the fight panel's speed button cover the canvas's top 170 pixels.
constexpr float kTopBand = 170;
// A soldier is whole and clear of the sides and the bottom when its centre line stays this far
// inside them (a level-10 soldier is about 40 pixels across here, its health bar wider).
constexpr float kEdgeMargin = 60;
// Frames of the swing: its tweens last one second (60 frames); one more to be sure.
constexpr int kSwingFrames = 61;
// How often the fight is looked at (every frame would add nothing but time).
constexpr int kSampleFrames = 15;

struct ArmyCase {
  const char* name;
  const char* player;
  const char* enemy;
};

const ArmyCase kArmies[] = {
    {"full boards", kFullBoardPlayerArmy, kFullBoardEnemyArmy},
    // One unit a side: the back rows' outer corners, the farthest the boards place a soldier.
    {"corner units", "10_1_1", "14_1_1"},
    {"other corners", "14_0_10", "10_0_10"},
    // One small unit a side in the middles of the back rows: the fight walks the whole field.
    {"middle units", "12_0_1", "12_0_1"},
};

// Where pSoldier's feet and head stand on the canvas, or why not inside the view.
std::string OutOfView(const Camera& pCam, const SoldierUnit& pSoldier) {
  const Vec3 feet = pSoldier.GetTransform().Position();
  float height = 1.5f;
  if (auto* capsule = pSoldier.GetGameObject().GetComponent<CapsuleCollider>())
    height = capsule->Height();
  for (const Vec3 w : {feet, feet + Vec3{0, height, 0}}) {
    const Vec3 p = pCam.WorldToScreenPoint(w);
    if (p.z <= pCam.NearClip() || p.x < kEdgeMargin || p.x > kCanvasWidth - kEdgeMargin ||
        p.y < kEdgeMargin || p.y > kCanvasHeight - kTopBand)
      return "(" + std::to_string(w.x) + ", " + std::to_string(w.y) + ", " + std::to_string(w.z) +
             ") at canvas (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
  }
  return "";
}

TEST(BattleCameraTest, TheSwingEndsAtTheBattlePoseAndItFramesBothArmiesThroughTheFight) {
  const auto& pose = content::battle::kBattleCamera;
  for (const ArmyCase& c : kArmies) {
    SCOPED_TRACE(c.name);
    GameRun run;
    ASSERT_EQ(run.ConfigError(), "");
    Application::SetPresentation(true);
    HeadlessBackend backend(run.GetEngine());
    FullBattle battle(backend);
    ASSERT_EQ(battle.Start(1, c.player, c.enemy), "");
    Camera* cam = GameManager::Instance()->CurrentGameCam.Get();
    ASSERT_NE(cam, nullptr);
    const Vec3 rest = cam->GetTransform().Position();
    EXPECT_GT(pose.y, rest.y) << "the battle view is higher than the board's";
    EXPECT_LT(pose.z, rest.z) << "and further back";

    backend.RunFrames(kSwingFrames);
    ASSERT_TRUE(battle.Fighting()) << "a fight shorter than the swing shows nothing of the pose";
    const Vec3 pos = cam->GetTransform().Position();
    EXPECT_NEAR(pos.x, pose.x, 1e-3f);
    EXPECT_NEAR(pos.y, pose.y, 1e-3f);
    EXPECT_NEAR(pos.z, pose.z, 1e-3f);
    const Vec3 euler = cam->GetTransform().EulerAngles();
    EXPECT_NEAR(euler.x, pose.rx, 1e-2f);
    EXPECT_NEAR(euler.y, pose.ry, 1e-2f);
    EXPECT_NEAR(euler.z, pose.rz, 1e-2f);
    EXPECT_FLOAT_EQ(cam->FieldOfView(), pose.fov);

    // From the swing's end to the last death, every living soldier of both sides in view.
    int looks = 0;
    bool playerSeen = false;
    bool enemySeen = false;
    while (battle.Fighting() && looks < 400) {
      ++looks;
      for (SoldierUnit* s : FullBattle::Soldiers()) {
        if (s->IsDead() || !s->GetGameObject().ActiveInHierarchy()) continue;
        (s->Group == GroupType::Player ? playerSeen : enemySeen) = true;
        const std::string out = OutOfView(*cam, *s);
        EXPECT_EQ(out, "") << "after " << kSwingFrames + (looks - 1) * kSampleFrames
                           << " frames of the fight";
        if (!out.empty()) return;
      }
      backend.RunFrames(kSampleFrames);
    }
    EXPECT_FALSE(battle.Fighting()) << "the fight ends";
    EXPECT_TRUE(playerSeen);
    EXPECT_TRUE(enemySeen);
  }
}

}  // namespace
}  // namespace mf::test
