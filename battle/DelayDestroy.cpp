/*
 * Schedules the object's destruction once, at start, without per-frame work.
 */
#include "battle/DelayDestroy.h"

#include "platform/engine/GameObject.h"

void DelayDestroy::OnStart() { mf::GameObject::Destroy(&GetGameObject(), Delay); }
