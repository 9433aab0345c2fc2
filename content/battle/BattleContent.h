#pragma once
// The battle's content: arrow templates ("Prefab/Bullet/<Type>/Bullet<Type>_<level>"), attack
// effects ("Prefab/AtkFx/..."), the four stage sceneries ("Prefab/Stage/Stage01".."04") and the
// win effect; and the game scene's battle objects. The sounds (attacks, the arrows' shoot and
// hit) are the audio content's (content/audio/AudioContent.h), at the paths below.
#include <memory>
#include <string>

#include "core/BlockType.h"

namespace mf {
class Camera;
class GameObject;
class Prefab;
class Transform;
}  // namespace mf
class GameLogic;

namespace content::battle {

inline constexpr const char* kWinFxPath = "Prefab/Fx/WinFx";
inline constexpr const char* kArrowShootSoundPath = "Audio/Human/Arrow_Shoot";
inline constexpr const char* kArrowHitSoundPath = "Audio/Human/Arrow_Hit";
inline constexpr int kStageCount = 4;

// The arrows' speed at every level, world units a second.
inline constexpr float kArrowSpeed = 50.0f;
// How long an effect object outlives the end of its burst before it removes itself.
inline constexpr float kFxLinger = 0.2f;

// Registers every template above as a resource (types and levels 1..99; a level past
// the configuration's highest finds nothing, as with the unit models).
void RegisterBattleContent();

// The builders behind the resources, for tests and tools.
// An arrow's impact is pHitFx; without one, a template of its own.
mf::GameObject* BuildArrow(BlockType pType, int pLevel, mf::Transform* pParent,
                           std::shared_ptr<const mf::Prefab> pHitFx = nullptr);
mf::GameObject* BuildAtkFx(BlockType pType, int pLevel, mf::Transform* pParent);
mf::GameObject* BuildArrowHitFx(int pLevel, mf::Transform* pParent);
mf::GameObject* BuildWinFx(mf::Transform* pParent);
// Stage pStage (1..4): its ground, props and moving pieces around the two boards.
mf::GameObject* BuildStage(int pStage, mf::Transform* pParent);

// The game scene's battle objects, wired into pLogic: the stage container, the win effect's
// parent and template, the two army groups ("PlayerGroup", "EnemyGroup"), the two guide
// arrows, the battle camera pose and the camera's shake (on pCamera's object).
void BuildBattleObjects(GameLogic* pLogic, mf::Camera* pCamera);

// The battle camera pose: higher and further back than the board's view (0, 19, -16), tilted
// up a little and with a much narrower field of view, so the fight button's swing reads as the
// camera pulling up and back. It centres the whole battlefield in the portrait screen: both
// full armies, from the player's back row to the enemy's, with room at the sides for the widest
// spread of a fight, and a strip of sky over the stage's far edge.
struct BattleCameraPose {
  float x, y, z;     // position
  float rx, ry, rz;  // Euler angles, degrees
  float fov;         // vertical field of view, degrees
};
inline constexpr BattleCameraPose kBattleCamera{0, 30, -28, 48, 0, 0, 50};

}  // namespace content::battle
