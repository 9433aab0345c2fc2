#pragma once
// A fresh engine per test with helpers for tween tests: frames of 1/8 s (exact in binary, so
// times add up without rounding), a value tween recorded into a field, and a log of callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace mf::test {

class TweenTest : public EngineTest {
 protected:
  static constexpr double kStep = 0.125;

  // Runs frames of kStep until pSeconds have passed.
  void Advance(double pSeconds) { Frames(static_cast<int>(std::lround(pSeconds / kStep)), kStep); }

  GameObject* Make(const std::string& pName = "Target") { return GameObject::Create(pName); }

  // A linear tween of mValue from pFrom to pTo, owned by mOwner.
  Tween Value(float pFrom, float pTo, float pSeconds) {
    if (mOwner == nullptr) mOwner = Make("Owner");
    return Tweens::Float(
               pFrom, pTo, [this](float v) { mValue = v; }, pSeconds, mOwner)
        .SetEase(Ease::Linear);
  }

  // Adds callbacks that write "<pName>.<event>" into mEvents.
  Tween& Logged(Tween& pTween, const std::string& pName) {
    pTween.OnStart([this, pName] { mEvents.push_back(pName + ".start"); })
        .OnStepComplete([this, pName] { mEvents.push_back(pName + ".step"); })
        .OnComplete([this, pName] { mEvents.push_back(pName + ".complete"); })
        .OnKill([this, pName] { mEvents.push_back(pName + ".kill"); });
    return pTween;
  }

  GameObject* mOwner = nullptr;
  float mValue = -1;
  std::vector<std::string> mEvents;
};

using Events = std::vector<std::string>;

}  // namespace mf::test
