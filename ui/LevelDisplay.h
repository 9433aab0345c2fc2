#pragma once
// The main panel's level indicator: "Level N" and a row of dots that shows the level's place
// within its group of as many levels as there are dots.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace mf {
class Text;
class Transform;
}  // namespace mf
class LevelSpot;

class LevelDisplay : public mf::Component {
 public:
  // Set by the scene.
  mf::Ref<mf::Text> mTxtLevel;
  mf::Ref<mf::Transform> mCtnSpots;

  void Init(int pLevel);
  const std::vector<mf::Ref<LevelSpot>>& Spots() const { return mSpots; }

 protected:
  // Collects the dots: the LevelSpot of each direct child of mCtnSpots, in child order.
  void OnCreate() override;
  uint32_t HookMask() const override { return 0; }

 private:
  std::vector<mf::Ref<LevelSpot>> mSpots;
};
