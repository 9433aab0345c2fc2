#pragma once
// The scene object the game-analytics service lives on: the service wants exactly one, kept
// for the whole run, and the SDK layer makes sure of that before it initialises the service
// (QirvoAnalyticsManager::InitGameStats). It takes no hook of its own.
#include "platform/engine/Component.h"

namespace mf {

class GameAnalyticsHost : public Component {
 protected:
  uint32_t HookMask() const override { return 0; }
};

}  // namespace mf
