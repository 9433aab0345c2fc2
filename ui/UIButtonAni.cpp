#include "ui/UIButtonAni.h"

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"

void UIButtonAni::OnStart() { anim = GetGameObject().GetComponent<mf::Animator>(); }

void UIButtonAni::OnPointerDown(const mf::PointerEvent&) { Trigger(kPressed); }

void UIButtonAni::OnPointerUp(const mf::PointerEvent&) { Trigger(kNormal); }

void UIButtonAni::Trigger(const char* pName) {
  // The pointer is routed before the start hooks of a frame: a button pressed in the very
  // frame it first shows takes its animator here.
  if (!anim) anim = GetGameObject().GetComponent<mf::Animator>();
  if (mf::Animator* a = anim.Get()) a->SetTrigger(pName);
}
