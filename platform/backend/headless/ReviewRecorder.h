#pragma once
// The headless review prompt: how many times it was asked for.
#include "platform/device/ReviewPrompt.h"

namespace mf {

class ReviewRecorder : public ReviewPrompt {
 public:
  void Show() override { ++mShown; }
  int Shown() const { return mShown; }

 private:
  int mShown = 0;
};

}  // namespace mf
