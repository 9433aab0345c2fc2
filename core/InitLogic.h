#pragma once
// The start-up scene's only logic: configures the device, logs the player in, applies the
// stored settings and starts the SDK layer, whose completion loads the game scene.
#include "platform/engine/Component.h"

class InitLogic : public mf::Component {
 protected:
  void OnStart() override;
};
