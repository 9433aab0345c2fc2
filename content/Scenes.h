#pragma once
// Builders of the start-up scene and the "Game" scene.
#include "platform/engine/Math.h"

namespace content {

// The game camera's resting pose over the board (the preparation view); the tutorial's hands
// are laid out for it.
inline constexpr mf::Vec3 kGameCameraPosition{0, 19, -16};
inline constexpr mf::Vec3 kGameCameraEuler{55, 0, 0};
inline constexpr float kGameCameraFieldOfView = 80.0f;

void RegisterScenes();
void BuildStartupScene();
void BuildGameScene();

}  // namespace content
