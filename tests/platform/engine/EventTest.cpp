// mf::Event and mf::Bind: who is called, in which order, when owners go and listeners change
// the list during a raise. One row a case; each row once broke some hand-written listener list.
#include "platform/engine/Event.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace mf {
namespace {

// An owner whose life a test ends by hand, in the middle of a raise if it likes.
class EventOwner : public Object {
 public:
  void Kill() { Expire(); }
};

struct Case {
  const char* name;
  // Sets up listeners on the event (each notes its tag in the log) and raises it as it likes.
  std::function<void(Event<int>& pEvent, std::vector<std::string>& pLog)> run;
  std::vector<std::string> expected;
};

auto Note(std::vector<std::string>& pLog, std::string pTag) {
  return [&pLog, pTag](int pValue) { pLog.push_back(pTag + std::to_string(pValue)); };
}

class EventCaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(EventCaseTest, CallsTheListenersTheRuleSays) {
  Event<int> event;
  std::vector<std::string> log;
  GetParam().run(event, log);
  EXPECT_EQ(log, GetParam().expected);
}

const Case kCases[] = {
    {"InAddOrder",
     [](Event<int>& e, auto& log) {
       e.Add(Note(log, "a"));
       e.Add(Note(log, "b"));
       e.Raise(1);
       e.Raise(2);
     },
     {"a1", "b1", "a2", "b2"}},
    {"OwnerGoneBeforeTheRaiseIsNotCalledAndIsDropped",
     [](Event<int>& e, auto& log) {
       EventOwner owner;
       e.Add(Note(log, "free"));
       e.Add(Ref<Object>(&owner), Note(log, "owned"));
       owner.Kill();
       e.Raise(1);
       log.push_back("count" + std::to_string(e.Count()));
     },
     {"free1", "count1"}},
    {"OwnerGoneDuringTheRaiseIsNotCalledAfterIt",
     [](Event<int>& e, auto& log) {
       auto owner = std::make_shared<EventOwner>();
       e.Add([&log, owner](int v) {
         log.push_back("killer" + std::to_string(v));
         owner->Kill();
       });
       e.Add(Ref<Object>(owner.get()), Note(log, "victim"));
       e.Add(Note(log, "after"));
       e.Raise(1);
     },
     {"killer1", "after1"}},
    {"OwnerAlreadyGoneOrNullAddsNothing",
     [](Event<int>& e, auto& log) {
       EventOwner owner;
       owner.Kill();
       log.push_back("id" + std::to_string(e.Add(Ref<Object>(&owner), Note(log, "x"))));
       log.push_back("id" + std::to_string(e.Add(Ref<Object>(nullptr), Note(log, "y"))));
       log.push_back("id" + std::to_string(e.Add(Event<int>::Handler())));
       e.Raise(1);
     },
     {"id0", "id0", "id0"}},
    {"ListenerThatRemovesItselfFinishesAndIsNotCalledAgain",
     [](Event<int>& e, auto& log) {
       auto id = std::make_shared<Event<int>::Id>(0);
       *id = e.Add([&e, &log, id](int v) {
         e.Remove(*id);
         log.push_back("once" + std::to_string(v));
       });
       e.Add(Note(log, "stay"));
       e.Raise(1);
       e.Raise(2);
     },
     {"once1", "stay1", "stay2"}},
    {"ListenerRemovedByAnEarlierOneIsNotCalledInTheSameRaise",
     [](Event<int>& e, auto& log) {
       auto later = std::make_shared<Event<int>::Id>(0);
       e.Add([&e, later](int) { e.Remove(*later); });
       *later = e.Add(Note(log, "later"));
       e.Raise(1);
       log.push_back("count" + std::to_string(e.Count()));
     },
     {"count1"}},
    {"ListenerAddedDuringARaiseWaitsForTheNext",
     [](Event<int>& e, auto& log) {
       bool added = false;
       e.Add([&, added](int v) mutable {
         log.push_back("adder" + std::to_string(v));
         if (!added) e.Add(Note(log, "new"));
         added = true;
       });
       e.Raise(1);
       e.Raise(2);
     },
     {"adder1", "adder2", "new2"}},
    {"SetDuringARaiseReplacesEveryListenerFromThenOn",
     [](Event<int>& e, auto& log) {
       e.Add([&](int v) {
         log.push_back("old" + std::to_string(v));
         e.Set(Note(log, "new"));
       });
       e.Add(Note(log, "second"));
       e.Raise(1);
       e.Raise(2);
     },
     {"old1", "new2"}},
    {"SetReplacesTheOwnedAndTheFreeAndItsListenerKeepsItsOwner",
     [](Event<int>& e, auto& log) {
       EventOwner earlier, later;
       e.Add(Ref<Object>(&earlier), Note(log, "owned"));
       e.Add(Note(log, "free"));
       e.Set(Ref<Object>(&later), Note(log, "only"));
       e.Raise(1);
       later.Kill();
       e.Raise(2);
       log.push_back("count" + std::to_string(e.Count()));
     },
     {"only1", "count0"}},
    {"ClearDuringARaiseStopsTheRest",
     [](Event<int>& e, auto& log) {
       e.Add([&](int v) {
         log.push_back("first" + std::to_string(v));
         e.Clear();
       });
       e.Add(Note(log, "second"));
       e.Raise(1);
       e.Raise(2);
     },
     {"first1"}},
    {"RaiseInsideARaiseCallsEveryoneAgainThenGoesOn",
     [](Event<int>& e, auto& log) {
       e.Add([&](int v) {
         log.push_back("a" + std::to_string(v));
         if (v == 1) e.Raise(2);
       });
       e.Add(Note(log, "b"));
       e.Raise(1);
     },
     {"a1", "a2", "b2", "b1"}},
    {"ClearInsideAnInnerRaiseStopsTheOuterOneToo",
     [](Event<int>& e, auto& log) {
       e.Add([&](int v) {
         log.push_back("a" + std::to_string(v));
         if (v == 1) e.Raise(10);
       });
       e.Add([&](int v) {
         log.push_back("b" + std::to_string(v));
         if (v == 10) e.Clear();
       });
       e.Add(Note(log, "c"));
       e.Raise(1);
       // Nobody is left: the raise is skipped.
       e.Raise(2);
       log.push_back("count" + std::to_string(e.Count()));
     },
     {"a1", "a10", "b10", "count0"}},
    {"ListenerMayDestroyTheEventsHolder",
     [](Event<int>&, auto& log) {
       auto holder = std::make_unique<Event<int>>();
       Event<int>* raw = holder.get();
       raw->Add([&](int v) {
         log.push_back("first" + std::to_string(v));
         holder.reset();
       });
       raw->Add(Note(log, "second"));
       raw->Raise(1);
       log.push_back(holder ? "alive" : "gone");
     },
     {"first1", "second1", "gone"}},
    {"RemoveOfAnUnknownOrGoneIdIsFalse",
     [](Event<int>& e, auto& log) {
       EventOwner owner;
       const auto id = e.Add(Ref<Object>(&owner), Note(log, "x"));
       owner.Kill();
       log.push_back(e.Remove(id) ? "removed" : "not there");
       log.push_back(e.Remove(12345) ? "removed" : "not there");
     },
     {"not there", "not there"}},
};

INSTANTIATE_TEST_SUITE_P(Rules, EventCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& pInfo) { return std::string(pInfo.param.name); });

// A component that counts the calls bound to it.
class Counter : public Component {
 public:
  void Hit() { ++hits; }
  void HitBy(int pAmount) { hits += pAmount; }
  void Note(std::string pWhat, int pValue) { notes.push_back(pWhat + std::to_string(pValue)); }
  int hits = 0;
  std::vector<std::string> notes;

 protected:
  uint32_t HookMask() const override { return kHookStart | kHookEvents; }
};

using BindTest = test::EngineTest;

TEST_F(BindTest, BoundCallPutsItsValuesFirstAndIsSilentOnceItsOwnerIsGone) {
  auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
  Ref<Counter> keep(counter);
  auto note = Bind(counter, &Counter::Note, std::string("level"));
  note(3);
  std::function<void(int)> asFunction = note;
  asFunction(4);
  auto hitBy = Bind(keep, &Counter::HitBy);
  hitBy(5);
  EXPECT_EQ(counter->notes, (std::vector<std::string>{"level3", "level4"}));
  EXPECT_EQ(counter->hits, 5);
  EXPECT_TRUE(note.IsOwnerAlive());

  GameObject::Destroy(&counter->GetGameObject());
  // Destruction waits for the end of the frame: until then the owner is still there.
  EXPECT_TRUE(note.IsOwnerAlive());
  Frames(1);
  ASSERT_FALSE(keep);
  EXPECT_FALSE(note.IsOwnerAlive());
  EXPECT_FALSE(note.Owner());
  // Called after the owner is gone, nothing runs (under the sanitizers this is the use after
  // free a raw capture of the owner would be).
  note(6);
  asFunction(7);
  hitBy(8);
}

TEST_F(BindTest, EventTakesABoundCallsOwnerAsItsOwn) {
  auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
  Event<> event;
  Event<int> amounts;
  event.Add(Bind(counter, &Counter::Hit));
  amounts.Add(Bind(counter, &Counter::HitBy));
  event.Raise();
  amounts.Raise(10);
  EXPECT_EQ(counter->hits, 11);
  EXPECT_EQ(event.Count(), 1u);

  // Destroyed in a frame whose raise still reaches it, then dropped from the list.
  GameObject::Destroy(&counter->GetGameObject());
  event.Raise();
  EXPECT_EQ(counter->hits, 12);
  Frames(1);
  EXPECT_EQ(event.Count(), 0u);
  EXPECT_EQ(amounts.Count(), 0u);
  event.Raise();
  amounts.Raise(1);
}

TEST_F(BindTest, ListenerOfAnOwnerDestroyedInsideTheRaiseStopsAtTheFramesEnd) {
  auto* first = GameObject::Create("First")->AddComponent<Counter>();
  auto* second = GameObject::Create("Second")->AddComponent<Counter>();
  Event<> event;
  Ref<Counter> victim(second);
  event.Add(Ref<Object>(first), [&] {
    first->Hit();
    if (victim) GameObject::Destroy(&victim->GetGameObject());
  });
  event.Add(Bind(second, &Counter::Hit));
  event.Raise();
  // Destruction is deferred, so the second still hears this raise...
  EXPECT_EQ(second->hits, 1);
  Frames(1);
  // ...and none after its frame ended.
  EXPECT_EQ(event.Count(), 1u);
  event.Raise();
  EXPECT_EQ(first->hits, 2);
}

}  // namespace
}  // namespace mf
