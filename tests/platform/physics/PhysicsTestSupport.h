#pragma once
// Bodies for the physics tests: an object with a Rigidbody, an upright CapsuleCollider and a
// recorder of the contacts its object hears, all writing into one journal so that the order
// across objects shows.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace mf::test {

struct ContactEntry {
  std::string text;  // "A+B": A heard B begin touching it; "A-B": the end
  bool locked = false;
  bool inFixedStep = false;
  int64_t stepCount = 0;  // steps of the physics world done when it was heard
  bool otherEnabled = false;
};

class ContactRecorder : public Component {
 public:
  explicit ContactRecorder(std::vector<ContactEntry>* pJournal) : mJournal(pJournal) {}
  std::function<void(Component& pOther, bool pBegin)> mOnContact;

 protected:
  void OnContactBegin(Component& pOther) override { Record(pOther, true); }
  void OnContactEnd(Component& pOther) override { Record(pOther, false); }

 private:
  void Record(Component& pOther, bool pBegin) {
    PhysicsWorld& physics = GetEngine().Get<PhysicsWorld>();
    mJournal->push_back(
        {GetGameObject().Name() + (pBegin ? "+" : "-") + pOther.GetGameObject().Name(),
         physics.IsLocked(), Time::State().inFixedStep, physics.StepCount(), pOther.IsEnabled()});
    if (mOnContact) mOnContact(pOther, pBegin);
  }
  std::vector<ContactEntry>* mJournal;
};

// Runs test code at the frame's hook points.
class HookProbe : public Component {
 public:
  std::function<void()> mOnUpdate;
  std::function<void()> mOnFixedStep;
  std::function<void()> mOnLateUpdate;

 protected:
  void OnUpdate() override {
    if (mOnUpdate) mOnUpdate();
  }
  void OnFixedStep() override {
    if (mOnFixedStep) mOnFixedStep();
  }
  void OnLateUpdate() override {
    if (mOnLateUpdate) mOnLateUpdate();
  }
};

struct TestBody {
  GameObject* object = nullptr;
  Rigidbody* body = nullptr;
  CapsuleCollider* capsule = nullptr;
  ContactRecorder* recorder = nullptr;
};

inline TestBody MakeBody(const std::string& pName, Vec3 pPosition,
                         std::vector<ContactEntry>* pJournal, bool pKinematic = false,
                         Transform* pParent = nullptr) {
  TestBody b;
  b.object = GameObject::Create(pName, pParent);
  b.object->GetTransform().SetPosition(pPosition);
  b.body = b.object->AddComponent<Rigidbody>();
  b.body->SetIsKinematic(pKinematic);
  b.capsule = b.object->AddComponent<CapsuleCollider>();
  if (pJournal) b.recorder = b.object->AddComponent<ContactRecorder>(pJournal);
  return b;
}

inline std::vector<std::string> Texts(const std::vector<ContactEntry>& pJournal) {
  std::vector<std::string> out;
  for (const ContactEntry& e : pJournal) out.push_back(e.text);
  return out;
}

}  // namespace mf::test
