// The engine's lifetime rules, one scenario a row: what a scene does, and the hooks it must see.
// Each row is a case that once went wrong (a handle that stayed live too long, an object left
// pending for ever, a system freed while it ran, a hook pass that undid its own nested change).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/EngineFixture.h"

namespace mf {
namespace {

// One log for the whole file, because the lambdas in the static table below have no fixture to
// reach. Hooks and scenarios append to it in call order, so a comparison checks order and count as
// well as content.
std::vector<std::string> gLog;
void Note(const std::string& pLine) { gLog.push_back(pLine); }

// Logs its hooks as "tag:hook"; a scenario hangs extra behaviour on them.
class ScenarioRecorder : public Component {
 public:
  explicit ScenarioRecorder(std::string pTag, bool pLogUpdates = false)
      : mTag(std::move(pTag)), mLogUpdates(pLogUpdates) {}
  std::function<void()> mOnEnable, mOnDisable, mOnDestroyed, mOnUpdate;

 protected:
  void OnCreate() override { Note(mTag + ":create"); }
  void OnEnable() override {
    Note(mTag + ":enable");
    if (mOnEnable) mOnEnable();
  }
  void OnDisable() override {
    Note(mTag + ":disable");
    if (mOnDisable) mOnDisable();
  }
  void OnUpdate() override {
    if (mLogUpdates) Note(mTag + ":update");
    if (mOnUpdate) mOnUpdate();
  }
  void OnDestroyed() override {
    Note(mTag + ":destroyed");
    if (mOnDestroyed) mOnDestroyed();
  }

 private:
  std::string mTag;
  bool mLogUpdates;
};

using RunFrames = std::function<void(int)>;

// The rows are built before any fixture exists, so a scenario can't call the fixture's Frames
// itself and is handed it as an argument when it runs.
struct Scenario {
  const char* name;
  // Builds the scene, acts, runs frames; everything it notes is compared with `expected`.
  std::function<void(const RunFrames& pFrames)> run;
  // The full log in order, from the first creation on, unless the scenario clears the log partway.
  // One extra hook fails the row just as a missing one does.
  std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure
// messages; without it the parameter would be shown as raw bytes.
void PrintTo(const Scenario& pScenario, std::ostream* pOut) { *pOut << pScenario.name; }

class LifetimeScenarioTest : public test::EngineTest,
                             public ::testing::WithParamInterface<Scenario> {};

GameObject* Make(const std::string& pName, GameObject* pParent = nullptr) {
  return GameObject::Create(pName, pParent ? &pParent->GetTransform() : nullptr);
}

const Scenario kScenarios[] = {
    {"ChildHandleIsNullInsideItsParentsDestructionHook",
     [](const RunFrames& frames) {
       GameObject* parent = Make("P");
       GameObject* child = Make("C", parent);
       auto* p = parent->AddComponent<ScenarioRecorder>("p");
       child->AddComponent<ScenarioRecorder>("c");
       Ref<GameObject> childRef(child);
       p->mOnDestroyed = [childRef] { Note(childRef ? "child live" : "child null"); };
       GameObject::Destroy(parent);
       frames(1);
     },
     {"p:create", "p:enable", "c:create", "c:enable", "c:disable", "c:destroyed", "p:disable",
      "p:destroyed", "child null"}},

    {"NothingAttachesToOrMovesUnderADestroyedObject",
     [](const RunFrames& frames) {
       GameObject* live = Make("Live");
       GameObject* parent = Make("P");
       GameObject* child = Make("C", parent);
       auto* p = parent->AddComponent<ScenarioRecorder>("p");
       // The hook still holds a raw pointer to its dead child, as code that kept one would.
       p->mOnDestroyed = [live, child] {
         child->GetTransform().SetParent(&live->GetTransform());
         Note(child->GetTransform().GetParent() == &live->GetTransform() ? "moved" : "not moved");
         Note(child->AddComponent<ScenarioRecorder>("late") ? "attached" : "not attached");
         Note(GameObject::Create("Under", &child->GetTransform()) ? "created" : "not created");
       };
       GameObject::Destroy(parent);
       frames(2);
       Note(live->GetTransform().ChildCount() == 0 ? "live has no child" : "live has a child");
     },
     {"p:create", "p:enable", "p:disable", "p:destroyed", "not moved", "not attached",
      "not created", "live has no child"}},

    {"AChildMovedOutOfADoomedTreeLivesOnAndCanStillBeDestroyed",
     [](const RunFrames& frames) {
       GameObject* parent = Make("P");
       GameObject* child = Make("C", parent);
       parent->AddComponent<ScenarioRecorder>("p");
       child->AddComponent<ScenarioRecorder>("c", true);
       GameObject::Destroy(parent);
       child->GetTransform().SetParent(nullptr);
       frames(2);
       GameObject::Destroy(child);
       frames(1);
     },
     {"p:create", "p:enable", "c:create", "c:enable", "c:update", "p:disable", "p:destroyed",
      "c:update", "c:disable", "c:destroyed"}},

    {"AChildCreatedUnderADoomedParentThenMovedLivesOn",
     [](const RunFrames& frames) {
       GameObject* parent = Make("P");
       parent->AddComponent<ScenarioRecorder>("p");
       GameObject::Destroy(parent);
       GameObject* child = Make("C", parent);
       child->AddComponent<ScenarioRecorder>("c", true);
       Note(child->IsDestroyPending() ? "doomed" : "not doomed");
       child->GetTransform().SetParent(nullptr);
       Note(child->IsDestroyPending() ? "doomed" : "not doomed");
       frames(2);
       GameObject::Destroy(child);
       frames(1);
     },
     {"p:create", "p:enable", "c:create", "c:enable", "doomed", "not doomed", "c:update",
      "p:disable", "p:destroyed", "c:update", "c:disable", "c:destroyed"}},

    {"AnObjectMovedIntoADoomedTreeGoesWithIt",
     [](const RunFrames& frames) {
       GameObject* parent = Make("P");
       GameObject* other = Make("O");
       parent->AddComponent<ScenarioRecorder>("p");
       other->AddComponent<ScenarioRecorder>("o");
       GameObject::Destroy(parent);
       other->GetTransform().SetParent(&parent->GetTransform());
       frames(1);
     },
     {"p:create", "p:enable", "o:create", "o:enable", "o:disable", "o:destroyed", "p:disable",
      "p:destroyed"}},

    {"ObjectsMadeByDestructionHooksDuringAnUnloadDoNotSurviveIt",
     [](const RunFrames& frames) {
       SceneManager::Register("Next",
                              [] { Make("Built")->AddComponent<ScenarioRecorder>("built"); });
       auto* x = Make("X")->AddComponent<ScenarioRecorder>("x");
       x->mOnDestroyed = [] {
         auto* farewell = Make("Farewell")->AddComponent<ScenarioRecorder>("f");
         // A hook of the farewell object makes yet another one: the unload repeats.
         farewell->mOnDestroyed = [] { Make("Echo")->AddComponent<ScenarioRecorder>("e"); };
       };
       SceneManager::LoadScene("Next");
       frames(1);
       Note(World::Current().Find("Farewell") || World::Current().Find("Echo") ? "leftover"
                                                                               : "clean");
     },
     {"x:create", "x:enable", "x:disable", "x:destroyed", "f:create", "f:enable", "f:disable",
      "f:destroyed", "e:create", "e:enable", "e:disable", "e:destroyed", "built:create",
      "built:enable", "clean"}},

    {"ReactivatingFromItsOwnDisableHookLeavesEveryComponentEnabled",
     [](const RunFrames& frames) {
       GameObject* o = Make("O");
       auto* a = o->AddComponent<ScenarioRecorder>("a", true);
       o->AddComponent<ScenarioRecorder>("b", true);
       frames(1);
       bool once = true;
       a->mOnDisable = [o, once]() mutable {
         if (std::exchange(once, false)) o->SetActive(true);
       };
       gLog.clear();
       o->SetActive(false);
       frames(1);
     },
     {"a:disable", "a:enable", "a:update", "b:update"}},

    {"DeactivatingAChildFromAnEnableHookNeverCreatesIt",
     [](const RunFrames& frames) {
       GameObject* o = GameObject::CreateInactive("O");
       GameObject* child = Make("C", o);
       auto* a = o->AddComponent<ScenarioRecorder>("a");
       child->AddComponent<ScenarioRecorder>("c");
       a->mOnEnable = [child] { child->SetActive(false); };
       o->SetActive(true);
       frames(1);
     },
     {"a:create", "a:enable"}},

    {"MovingUnderAnInactiveParentAndBackSwitchesTheWholeSubtree",
     [](const RunFrames& frames) {
       GameObject* hidden = GameObject::CreateInactive("Hidden");
       GameObject* o = Make("O");
       GameObject* child = Make("C", o);
       o->AddComponent<ScenarioRecorder>("o", true);
       child->AddComponent<ScenarioRecorder>("c", true);
       o->GetTransform().SetParent(&hidden->GetTransform());
       Note(child->ActiveInHierarchy() ? "child active" : "child inactive");
       frames(1);
       o->GetTransform().SetParent(nullptr);
       Note(child->ActiveInHierarchy() ? "child active" : "child inactive");
       frames(1);
     },
     {"o:create", "o:enable", "c:create", "c:enable", "o:disable", "c:disable", "child inactive",
      "o:enable", "c:enable", "child active", "o:update", "c:update"}},

    {"ActivationHooksSeeTheWholeSubtreeActive",
     [](const RunFrames& frames) {
       GameObject* o = GameObject::CreateInactive("O");
       GameObject* child = Make("C", o);
       auto* a = o->AddComponent<ScenarioRecorder>("a");
       a->mOnEnable = [child] {
         Note(child->ActiveInHierarchy() ? "child active" : "child inactive");
       };
       o->SetActive(true);
       frames(1);
     },
     {"a:create", "a:enable", "child active"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, LifetimeScenarioTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& pInfo) {
                           // GoogleTest builds the test's name from this, so each row's name must
                           // be unique and hold only letters, digits and underscores.
                           return std::string(pInfo.param.name);
                         });

TEST_P(LifetimeScenarioTest, HooksRunAsTheRulesSay) {
  // The log is global and may still hold lines from an earlier test.
  gLog.clear();
  GetParam().run([this](int pCount) { Frames(pCount); });
  EXPECT_EQ(gLog, GetParam().expected);
  gLog.clear();
}

// --- systems ---

class SystemsTest : public test::EngineTest {};

TEST_F(SystemsTest, ASystemAddingOthersWhileItRunsKeepsItsOwnCaptures) {
  // The text is too long for a string's inline buffer. If the running callable were moved or freed
  // during its call, the later read of the capture would touch released memory, which a short
  // string could hide.
  std::string tag = "first, with a capture long enough to live on the heap";
  bool added = false;
  engine().AddSystem(FramePhase::EndOfFrame, [this, tag, &added] {
    if (!added) {
      added = true;
      // Enough new systems to move the list several times over.
      for (int i = 0; i < 64; ++i) engine().AddSystem(FramePhase::EndOfFrame, [] {});
      engine().AddSystem(FramePhase::EndOfFrame, [] { Note("added"); });
    }
    // Read after the additions on purpose: this is where a lost capture would show.
    Note(tag);
  });
  gLog.clear();
  Frames(2);
  // The first frame logs only the tag, because the new systems wait. The second logs the tag and
  // then "added", in the order the systems were registered.
  EXPECT_EQ(gLog, (std::vector<std::string>{tag, tag, "added"}))
      << "a system added while systems run waits for the next run of its phase";
}

TEST_F(SystemsTest, ASystemRemovingItselfFinishesItsCallAndTheNextOneStillRuns) {
  std::string tag = "self-removing, with a capture long enough to live on the heap";
  int id = 0;
  // The id is captured by reference because it is known only once AddSystem has returned; the
  // system first runs later, inside Frames.
  id = engine().AddSystem(FramePhase::EndOfFrame, [this, tag, &id] {
    engine().RemoveSystem(id);
    Note(tag);
  });
  engine().AddSystem(FramePhase::EndOfFrame, [] { Note("next"); });
  gLog.clear();
  Frames(2);
  // The first frame logs the tag and "next", so the removal did not make the loop skip the
  // following system. The second logs "next" alone.
  EXPECT_EQ(gLog, (std::vector<std::string>{tag, "next", "next"}));
}

// --- sending hooks to one object ---

class Contactable : public Component {
 public:
  explicit Contactable(std::string pTag) : mTag(std::move(pTag)) {}
  std::function<void()> mOnContact;

 protected:
  void OnContactBegin(Component& pOther) override {
    Note(mTag + " touched by " + pOther.GetGameObject().Name());
    if (mOnContact) mOnContact();
  }

 private:
  std::string mTag;
};

class SendTest : public test::EngineTest {};

TEST_F(SendTest, ReachesOnlyLiveComponentsAndSeesChangesMadeByEarlierHooks) {
  GameObject* target = Make("Target");
  GameObject* other = Make("Other");
  auto* a = target->AddComponent<Contactable>("a");
  auto* b = target->AddComponent<Contactable>("b");
  auto* c = target->AddComponent<Contactable>("c");
  auto* d = target->AddComponent<Contactable>("d");
  // Disabled before the contact is sent, so it must stay silent from the outset, unlike b, which
  // is switched off during the sending.
  target->AddComponent<Contactable>("off")->SetEnabled(false);
  // a switches b off, destroys c and adds a component: none of the three hears this contact.
  a->mOnContact = [&] {
    b->SetEnabled(false);
    // Destruction is only pending here, so the component still exists when the walk reaches it and
    // has to be passed over for that reason.
    GameObject::Destroy(c);
    target->AddComponent<Contactable>("new");
  };
  Frames(1);
  gLog.clear();
  // The hook takes a Component, and the object's transform serves as one, so the other object
  // needs nothing added to it.
  Component& from = other->GetTransform();
  World& world = engine().GetWorld();
  // The callable is run for each component that may hear the contact, and liveness is judged as
  // the walk gets there, not once at the start. That d still hears it shows the walk carries on
  // past b and c.
  world.Send(*target, [&](Component& pTo) { ComponentHooks::ContactBegin(pTo, from); });
  EXPECT_EQ(gLog, (std::vector<std::string>{"a touched by Other", "d touched by Other"}));
  (void)d;

  gLog.clear();
  a->mOnContact = nullptr;
  target->SetActive(false);
  // Here a and d are still enabled themselves; it is the inactive object alone that keeps them
  // from being called.
  world.Send(*target, [&](Component& pTo) { ComponentHooks::ContactBegin(pTo, from); });
  EXPECT_TRUE(gLog.empty()) << "an inactive object hears nothing";
}

}  // namespace
}  // namespace mf
