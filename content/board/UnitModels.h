#pragma once
// The unit models that stand on the board: one group of soldiers of a type and level, built
// from the renderer's primitives. Monsters are bulky red-brown brutes, humans slim archers; both
// grow with their level, wear a crown from level 4 and gold trim at level 10. Every soldier wears
// its side's colours and has its ground cue (TeamLook), the player's until the board says
// otherwise.
#include "core/BlockType.h"
#include "platform/engine/Math.h"

namespace mf {
class GameObject;
class Transform;
}  // namespace mf

namespace content::board {

// Levels whose two-digit resource paths are registered; a level past the configuration's
// highest level still finds nothing.
inline constexpr int kMaxModelLevel = 99;

// The model's root carries its own BlockUnit(type, level); its GroupNum soldiers (from the card
// of that type and level, 1 without a card) are children named "Soldier", standing in a small
// formation inside a slot's footprint.
mf::GameObject* BuildUnitModel(BlockType pType, int pLevel, mf::Transform* pParent);

// One soldier of that model as the board builds it (the same size, colours, trim, crest, crown,
// plates or cape, gold, and the player's side colours), without what the battle needs (body,
// collider, animator, pose, soldier): a picture of it, not a fighter. Named "Soldier", at
// pParent's origin, facing +z, in its resting pose.
mf::GameObject* BuildSoldierLook(BlockType pType, int pLevel, mf::Transform* pParent);

// The level's trim colour (belts, bands, the level badge's rim): leather, bronze, silver, gold,
// then gem colours; levels past 10 keep level 10's.
mf::Color LevelTrimColor(int pLevel);

}  // namespace content::board
