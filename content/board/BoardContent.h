#pragma once
// The boards of the "Game" scene and the templates they load: unit models
// ("Prefab/BlockUnit/<Type>/Block<Type>_<level>"), the slot highlight materials
// ("Material/Block_<state>") and the merge effect.
#include "platform/engine/Math.h"

namespace mf {
class GameObject;
}

namespace content::board {

// The burst a bought or merged unit arrives with.
inline constexpr const char* kMergeFxPath = "Prefab/Effect/BlockMergeFx";

// Registers the unit models and materials as resources.
void RegisterBoardContent();
// The player's board (with its sell slot and the ground it drags over) and the enemy's board.
// Their BlockManagers are the scene's; GameLogic finds them by name: "PlayerBoard",
// "EnemyBoard".
void BuildBoards();
// Where the centre of the player's slot pIndex lies on the ground (world space): the tutorial's
// arrows and hands point at it.
mf::Vec3 PlayerSlotPosition(int pIndex);

}  // namespace content::board
