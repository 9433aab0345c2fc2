#include "battle/TeamLook.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

mf::Color TeamLook::TeamColor(GroupType pGroup) {
  return pGroup == GroupType::Enemy ? mf::Color{1.0f, 0.50f, 0.02f, 1}
                                    : mf::Color{0.10f, 0.40f, 1.0f, 1};
}

mf::Color TeamLook::RingHoleColor() { return {0.16f, 0.09f, 0.04f, 1}; }

void TeamLook::SetTeam(GroupType pGroup) {
  mTeam = pGroup;
  const mf::Color team = TeamColor(pGroup);
  for (auto& [part, share] : mTeamParts) {
    if (!part || !part->GetMaterial()) continue;
    part->GetMaterial()->SetColor({team.r * share, team.g * share, team.b * share, 1});
  }
  if (mGroundCue && mGroundCue->GetMaterial()) mGroundCue->GetMaterial()->SetColor(team);
  if (mGroundHole && mGroundHole->GetMaterial())
    mGroundHole->GetMaterial()->SetColor(RingHoleColor());
  ShowGroundCue(mCueShown);
}

void TeamLook::ShowGroundCue(bool pShow) {
  mCueShown = pShow;
  if (mGroundCue) mGroundCue->GetGameObject().SetActive(pShow);
  // The enemy's disc is a ring: its dark middle shows with it.
  if (mGroundHole) mGroundHole->GetGameObject().SetActive(pShow && mTeam == GroupType::Enemy);
}

bool TeamLook::GroundCueShown() const {
  return mGroundCue && mGroundCue->GetGameObject().ActiveInHierarchy();
}

void TeamLook::SetTeamOf(mf::GameObject& pModelRoot, GroupType pGroup) {
  for (mf::Transform* child : pModelRoot.GetTransform().Children())
    if (TeamLook* look = child->GetGameObject().GetComponent<TeamLook>()) look->SetTeam(pGroup);
}
