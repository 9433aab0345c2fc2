#include "debug/DebugOptionsScene.h"

#include "debug/DebugOptions.h"
#include "platform/engine/Engine.h"

void DebugOptionsScene::OnStart() { GetEngine().Get<DebugOptions>().ApplyToGameScene(); }
