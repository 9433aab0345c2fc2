#pragma once
// A fresh engine per test, with the standard modules as the game has them and the headless
// recorders as its devices (tests/support/DeviceRecorders.h), and a helper to run frames of
// 1/60 s.
#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/headless/HeadlessDevices.h"
#include "platform/engine/Engine.h"
#include "platform/modules/StandardModules.h"

namespace mf::test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mEngine = std::make_unique<Engine>(1234);
    InstallStandardModules(*mEngine);
    HeadlessDevices::Install(*mEngine);
  }
  void TearDown() override { mEngine.reset(); }
  void Frames(int pCount, double pDt = 1.0 / 60.0) {
    for (int i = 0; i < pCount; ++i) mEngine->Tick(pDt);
  }
  Engine& engine() { return *mEngine; }
  // Frames of pDt until pThing reads null; -1 if it outlives pLimit frames.
  template <class T>
  int FramesUntilGone(const Ref<T>& pThing, int pLimit = 1000, double pDt = 1.0 / 60.0) {
    for (int i = 1; i <= pLimit; ++i) {
      Frames(1, pDt);
      if (!pThing) return i;
    }
    return -1;
  }

  std::unique_ptr<Engine> mEngine;
};

}  // namespace mf::test
