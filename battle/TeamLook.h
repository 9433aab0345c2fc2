#pragma once
// Which army a soldier fights for, at a glance and for every kind of eyesight: the parts of its
// model that wear its side's colour (a tabard, a shield or a pennant) and a cue on the ground
// under it: a solid disc under the player's soldiers, a ring (a dark middle) under the enemy's,
// so the sides differ in shape and lightness as well as in hue. Only the picture reads it: the
// battle never looks at a colour.
#include <utility>
#include <vector>

#include "core/WarUnitAttr.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace mf {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace mf

class TeamLook : public mf::Component {
 public:
  // The player's blue and the enemy's orange: apart for every common colour blindness (the
  // red-green ones see blue against yellow, the blue-yellow one teal against red) and in
  // lightness too.
  static mf::Color TeamColor(GroupType pGroup);
  // The middle of the enemy's ring.
  static mf::Color RingHoleColor();

  // The parts in the side's colour, each with its share of it (1 the colour itself, below 1 a
  // darker shade of it). Set by the model's builder.
  std::vector<std::pair<mf::Ref<mf::MeshRenderer>, float>> mTeamParts;
  // The disc on the ground and the dark middle that makes it a ring: the soldier's own children,
  // hidden until the soldier takes part in a fight.
  mf::Ref<mf::MeshRenderer> mGroundCue;
  mf::Ref<mf::MeshRenderer> mGroundHole;

  GroupType Team() const { return mTeam; }
  // Colours the parts and the cue for pGroup's side.
  void SetTeam(GroupType pGroup);
  // The cue shows while the soldier fights: from its activation to its death.
  void ShowGroundCue(bool pShow);
  bool GroundCueShown() const;

  // Every soldier of a unit model (pModelRoot's children) wears pGroup's look.
  static void SetTeamOf(mf::GameObject& pModelRoot, GroupType pGroup);

 protected:
  uint32_t HookMask() const override { return 0; }

 private:
  GroupType mTeam = GroupType::Player;
  bool mCueShown = false;
};
