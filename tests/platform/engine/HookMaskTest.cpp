// The hook mask and the per-hook pass lists: a component gets only the hooks it asks for (the
// per-frame ones, the start, the delivered events), yet starts exactly where a walk over every
// component would start it, and the rules for components created, switched or destroyed during
// a pass hold for each list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/input/Pointer.h"
#include "tests/support/EngineFixture.h"

namespace mf {
namespace {

constexpr uint32_t kU = Component::kHookUpdate;
constexpr uint32_t kF = Component::kHookFixedStep;
constexpr uint32_t kL = Component::kHookLateUpdate;
constexpr uint32_t kStart = Component::kHookStart;
constexpr uint32_t kEvents = Component::kHookEvents;

// Logs every hook as "tag:hook" and runs an optional action inside each per-frame hook.
class Probe : public Component {
 public:
  Probe(std::vector<std::string>* pLog, std::string pTag, uint32_t pMask)
      : mLog(pLog), mTag(std::move(pTag)), mMask(pMask) {}
  int mStarts = 0;
  int mUpdates = 0;
  int mFixed = 0;
  int mLate = 0;
  int mFocus = 0;
  int mPresses = 0;
  std::function<void()> mOnUpdate;
  std::function<void()> mOnFixed;
  // What HookMask answers from now on (the world reads it once, when the probe is added).
  void SetMask(uint32_t pMask) { mMask = pMask; }

 protected:
  uint32_t HookMask() const override { return mMask; }
  void OnEnable() override { mLog->push_back(mTag + ":enable"); }
  void OnDisable() override { mLog->push_back(mTag + ":disable"); }
  void OnStart() override {
    ++mStarts;
    mLog->push_back(mTag + ":start");
  }
  void OnUpdate() override {
    ++mUpdates;
    mLog->push_back(mTag + ":update");
    if (mOnUpdate) mOnUpdate();
  }
  void OnFixedStep() override {
    ++mFixed;
    mLog->push_back(mTag + ":fixed");
    if (mOnFixed) mOnFixed();
  }
  void OnLateUpdate() override {
    ++mLate;
    mLog->push_back(mTag + ":late");
  }
  void OnApplicationFocus(bool) override { ++mFocus; }
  void OnPointerDown(const PointerEvent&) override { ++mPresses; }

 private:
  std::vector<std::string>* mLog;
  std::string mTag;
  uint32_t mMask;
};

class HookMaskTest : public test::EngineTest {
 protected:
  // A probe that starts and takes events, with the per-frame hooks of pFrameHooks: the pass
  // lists' own cases.
  Probe* Make(const std::string& pTag, uint32_t pFrameHooks) {
    return MakeExact(pTag, pFrameHooks | kStart | kEvents);
  }
  Probe* MakeExact(const std::string& pTag, uint32_t pMask) {
    return GameObject::Create(pTag)->AddComponent<Probe>(&mLog, pTag, pMask);
  }
  // A pointer press delivered to pProbe's object, as the router delivers it.
  void Press(Probe* pProbe) {
    engine().GetWorld().Send(pProbe->GetGameObject(), [](Component& pTarget) {
      ComponentHooks::PointerDown(pTarget, PointerEvent{});
    });
  }
  // One frame's passes, without the clock: exactly one fixed step.
  void Passes() {
    World& w = engine().GetWorld();
    w.RunStartHooks();
    w.RunUpdate();
    w.RunFixedStep();
    w.RunLateUpdate();
    w.ProcessDestroyQueue();
  }
  std::vector<std::string> mLog;
};

TEST_F(HookMaskTest, EachMaskGetsOnlyItsHooksAndOneStart) {
  const uint32_t masks[] = {0, kU, kF, kL, kU | kF, kU | kL, kF | kL, Component::kFrameHooks};
  std::vector<Probe*> probes;
  for (uint32_t m : masks) probes.push_back(Make("p" + std::to_string(m), m));
  for (int i = 0; i < 3; ++i) Passes();
  engine().GetWorld().BroadcastFocus(false);
  for (size_t i = 0; i < probes.size(); ++i) {
    SCOPED_TRACE("mask " + std::to_string(masks[i]));
    const Probe& p = *probes[i];
    EXPECT_EQ(p.mStarts, 1);
    EXPECT_EQ(p.mUpdates, (masks[i] & kU) ? 3 : 0);
    EXPECT_EQ(p.mFixed, (masks[i] & kF) ? 3 : 0);
    EXPECT_EQ(p.mLate, (masks[i] & kL) ? 3 : 0);
    // The focus goes to every component that takes events, whatever its frame hooks.
    EXPECT_EQ(p.mFocus, 1);
  }
  // Real frames too: the engine's own tick runs the same lists.
  const int before = probes[2]->mFixed;
  Frames(30);
  EXPECT_GT(probes[2]->mFixed, before);
  EXPECT_EQ(probes[2]->mUpdates, 0);
  EXPECT_EQ(probes[2]->mLate, 0);
  EXPECT_EQ(probes[1]->mUpdates, 33);
}

// The start and the delivered events are bits of their own: a component takes exactly what it
// names, except that a per-frame hook brings its start with it.
TEST_F(HookMaskTest, StartAndEventsComeOnlyWithTheirBits) {
  struct Case {
    uint32_t mask;
    int starts, updates, focus, presses;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},
      {kStart, 1, 0, 0, 0},
      {kEvents, 0, 0, 1, 1},
      {kStart | kEvents, 1, 0, 1, 1},
      {kU, 1, 2, 0, 0},
      {kU | kEvents, 1, 2, 1, 1},
      {Component::kAllHooks, 1, 2, 1, 1},
  };
  std::vector<Probe*> probes;
  for (const Case& c : cases) probes.push_back(MakeExact("m" + std::to_string(c.mask), c.mask));
  Passes();
  Passes();
  engine().GetWorld().BroadcastFocus(false);
  for (Probe* p : probes) Press(p);
  for (size_t i = 0; i < probes.size(); ++i) {
    SCOPED_TRACE("mask " + std::to_string(cases[i].mask));
    EXPECT_EQ(probes[i]->mStarts, cases[i].starts);
    EXPECT_EQ(probes[i]->mUpdates, cases[i].updates);
    EXPECT_EQ(probes[i]->mFocus, cases[i].focus);
    EXPECT_EQ(probes[i]->mPresses, cases[i].presses);
  }
}

TEST_F(HookMaskTest, TheMaskIsReadOnceWhenTheComponentIsAdded) {
  Probe* quiet = MakeExact("quiet", 0);
  Probe* busy = MakeExact("busy", Component::kAllHooks);
  quiet->SetMask(Component::kAllHooks);
  busy->SetMask(0);
  Passes();
  engine().GetWorld().BroadcastFocus(false);
  Press(quiet);
  Press(busy);
  EXPECT_EQ(quiet->mStarts + quiet->mUpdates + quiet->mFocus + quiet->mPresses, 0);
  EXPECT_EQ(busy->mStarts, 1);
  EXPECT_EQ(busy->mUpdates, 1);
  EXPECT_EQ(busy->mFocus, 1);
  EXPECT_EQ(busy->mPresses, 1);
}

// A component that neither starts nor takes events still gets its enable and disable hooks.
TEST_F(HookMaskTest, MaskZeroKeepsTheEnableHooks) {
  GameObject* go = GameObject::Create("Both");
  Probe* none = go->AddComponent<Probe>(&mLog, "none", 0);
  go->AddComponent<Probe>(&mLog, "all", kU | kStart | kEvents);
  Passes();
  none->SetEnabled(false);
  none->SetEnabled(true);
  EXPECT_EQ(mLog, (std::vector<std::string>{"none:enable", "all:enable", "all:start", "all:update",
                                            "none:disable", "none:enable"}));
}

TEST_F(HookMaskTest, StartsKeepCreationOrderAcrossMasks) {
  Make("a", kL);
  Make("b", 0);
  Make("c", kU);
  Make("d", kF);
  mLog.clear();
  Passes();
  EXPECT_EQ(mLog, (std::vector<std::string>{"a:start", "b:start", "c:start", "d:start", "c:update",
                                            "d:fixed", "a:late"}));
}

TEST_F(HookMaskTest, SwitchedOnDuringAPassStartsInItsPlaceInThatPass) {
  // x uses only the late hook, but once e switches it on in the update pass it starts right
  // there, between e and f, as it did when every pass walked every component.
  Probe* e = Make("e", kU);
  Probe* x = Make("x", kL);
  Make("f", kU);
  x->SetEnabled(false);
  e->mOnUpdate = [x] { x->SetEnabled(true); };
  mLog.clear();
  Passes();
  EXPECT_EQ(mLog, (std::vector<std::string>{"e:start", "f:start", "e:update", "x:enable", "x:start",
                                            "f:update", "x:late"}));
  EXPECT_EQ(x->mStarts, 1);
}

TEST_F(HookMaskTest, ActivatedDuringAPassStartsThereOnlyIfNotYetPassed) {
  // Components on objects created inactive join the start list only when their object is first
  // activated, in their creation place: one ahead of the running pass starts in it, one behind
  // it waits for the next pass, as in a walk over every component.
  auto makeInactive = [&](const std::string& pTag, uint32_t pMask) {
    return GameObject::CreateInactive(pTag)->AddComponent<Probe>(&mLog, pTag,
                                                                 pMask | kStart | kEvents);
  };
  Probe* behind = makeInactive("behind", kL);
  Probe* e = Make("e", kU);
  Probe* ahead = makeInactive("ahead", 0);
  Make("f", kU);
  e->mOnUpdate = [&] {
    behind->GetGameObject().SetActive(true);
    ahead->GetGameObject().SetActive(true);
  };
  World& world = engine().GetWorld();
  world.RunStartHooks();
  mLog.clear();
  world.RunUpdate();
  EXPECT_EQ(mLog, (std::vector<std::string>{"e:update", "behind:enable", "ahead:enable",
                                            "ahead:start", "f:update"}));
  mLog.clear();
  world.RunFixedStep();
  world.RunLateUpdate();
  EXPECT_EQ(mLog, (std::vector<std::string>{"behind:start", "behind:late"}));
  e->mOnUpdate = nullptr;
  Passes();
  EXPECT_EQ(behind->mStarts + ahead->mStarts, 2);
  EXPECT_EQ(behind->mLate, 2);
}

TEST_F(HookMaskTest, CreatedDuringAPassWaitsForTheNextPassOfEachList) {
  Probe* e = Make("e", kU | kF);
  Probe* y = nullptr;
  Probe* z = nullptr;
  Probe* w = nullptr;
  e->mOnUpdate = [&] {
    if (!y) y = Make("y", kU);
    if (!z) z = Make("z", kL);
  };
  e->mOnFixed = [&] {
    if (!w) w = Make("w", kF);
  };
  World& world = engine().GetWorld();
  world.RunStartHooks();
  world.RunUpdate();
  ASSERT_TRUE(y && z);
  EXPECT_EQ(y->mUpdates, 0);
  EXPECT_EQ(y->mStarts + z->mStarts, 0);
  mLog.clear();
  // Neither uses the fixed step, but the fixed-step pass is their first: both start there, in
  // creation order, after e's step (e is older); w, made in that step, waits.
  world.RunFixedStep();
  EXPECT_EQ(mLog, (std::vector<std::string>{"e:fixed", "w:enable", "y:start", "z:start"}));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->mStarts, 0);
  mLog.clear();
  world.RunLateUpdate();
  // z is older than w: creation order holds across the start list and the late list.
  EXPECT_EQ(mLog, (std::vector<std::string>{"z:late", "w:start"}));
  world.ProcessDestroyQueue();
  mLog.clear();
  Passes();
  EXPECT_EQ(mLog,
            (std::vector<std::string>{"e:update", "y:update", "e:fixed", "w:fixed", "z:late"}));
}

TEST_F(HookMaskTest, DisabledOrDestroyedDuringAPassIsSkipped) {
  Probe* a = Make("a", kU);
  Probe* b = Make("b", kU | kL);
  Probe* c = Make("c", kL);
  a->mOnUpdate = [&] {
    b->SetEnabled(false);
    GameObject::Destroy(&c->GetGameObject());
  };
  Ref<Probe> cRef(c);
  Passes();
  EXPECT_EQ(b->mUpdates + b->mLate, 0);
  EXPECT_EQ(b->mStarts, 1);  // the start pass came before a switched it off
  EXPECT_FALSE(cRef);
  // Switched back on: it starts once and gets both its hooks again.
  a->mOnUpdate = nullptr;
  b->SetEnabled(true);
  Passes();
  EXPECT_EQ(b->mStarts, 1);
  EXPECT_EQ(b->mUpdates, 1);
  EXPECT_EQ(b->mLate, 1);
}

TEST_F(HookMaskTest, ListsKeepCreationOrderThroughCompaction) {
  // Enough destructions to compact every list; the survivors keep their order in each.
  std::vector<Probe*> all;
  for (int i = 0; i < 300; ++i) all.push_back(Make(std::to_string(i), (i % 2) ? kU | kL : kL));
  Passes();
  for (int i = 0; i < 300; ++i)
    if (i % 5 != 0) GameObject::Destroy(&all[static_cast<size_t>(i)]->GetGameObject());
  Passes();
  // New ones after the compaction go to the end of each list.
  Make("new", kU | kL);
  mLog.clear();
  Passes();
  std::vector<std::string> expected{"new:start"};
  for (int i = 0; i < 300; i += 5)
    if (i % 2) expected.push_back(std::to_string(i) + ":update");
  expected.push_back("new:update");
  for (int i = 0; i < 300; i += 5) expected.push_back(std::to_string(i) + ":late");
  expected.push_back("new:late");
  EXPECT_EQ(mLog, expected);
  EXPECT_EQ(engine().GetWorld().ObjectCount(), 61u);
}

}  // namespace
}  // namespace mf
