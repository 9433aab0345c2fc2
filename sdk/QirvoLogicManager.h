#pragma once
// The SDK layer's logic component: it holds nothing, but the analytics initialisation makes sure
// it exists first (QirvoSDKManager::initAnalytics).
#include "sdk/QirvoSingletonComponent.h"

class QirvoLogicManager : public Qirvo::QirvoSingletonComponent<QirvoLogicManager> {
 protected:
  uint32_t HookMask() const override { return 0; }
};
