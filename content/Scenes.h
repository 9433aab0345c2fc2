#pragma once
// Builders of the start-up scene and the "Game" scene.
namespace content {

void RegisterScenes();
void BuildStartupScene();
void BuildGameScene();

}  // namespace content
