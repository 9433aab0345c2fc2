// The state machine: hook order on changes, one object per state type kept across visits,
// leaving to no state, inactive machines, changes nested in EnterState, and refused types.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/BaseState.h"
#include "core/FSM.h"
#include "platform/engine/Log.h"

// A named namespace (not an anonymous one) so the type names in the log read plainly.
namespace fsm_test {

// Drives FSM<Soldier> with small state classes and compares the exact sequence of hook calls with
// an expected list of strings. The states built on Recording append a tagged line to the Soldier
// that is their master, so the order of exits and entries, nested ones included, can be read from
// mEvents after the changes. The fixture gives each test a fresh soldier and machine and collects
// the log's error lines, which is how a refused change shows itself. State objects belong to one
// machine, while the registration of a state type is shared by the machines of a master type.
struct Soldier {
  std::vector<std::string> mEvents;
  float mMarched = 0;
  int mMade = 0;  // state objects created for this soldier
};

// Declared ahead because the hooks of Recording call it, while its body needs the states that
// derive from Recording.
std::string Name(StateType pType);

// Records every hook on the master, tagged with the state's name.
template <class TSelf>
struct Recording : BaseState<Soldier> {
  void EnterState(StateType pLastState) override {
    // Two counters share this name: the left one is the object's own, the right one is the
    // soldier's. Zero means this object was never entered, so a later visit leaves both alone and
    // the soldier's total equals the number of objects entered.
    if (mMade == 0) mMade = ++mMaster->mMade;
    mMaster->mEvents.push_back(Name(typeid(TSelf)) + ":enter<-" + Name(pLastState));
  }
  void ExitState(StateType pNextState) override {
    mMaster->mEvents.push_back(Name(typeid(TSelf)) + ":exit->" + Name(pNextState));
  }
  void ExecuteState(float pDeltaTime) override {
    // Summing the deltas lets a test check the values passed in as well as the number of calls.
    mMaster->mMarched += pDeltaTime;
    mMaster->mEvents.push_back(Name(typeid(TSelf)) + ":execute");
  }
  int mMade = 0;  // which creation this object was, set on its first entry
};

struct Idle : Recording<Idle> {};
struct March : Recording<March> {};
struct Detour : Recording<Detour> {};
// Turns aside on entry: asks for Detour from inside its own EnterState.
struct Charge : Recording<Charge> {
  void EnterState(StateType pLastState) override {
    // Recorded before the nested change, so Charge's entry stands in the list ahead of the events
    // that Detour causes.
    Recording<Charge>::EnterState(pLastState);
    ChangeState<Detour>();
  }
};

// Turns a state type into the short label used in the expected lists. An empty type becomes
// "none", and a state not listed here becomes "?", which makes a comparison fail visibly.
std::string Name(StateType pType) {
  if (!pType) return "none";
  if (*pType == typeid(Idle)) return "Idle";
  if (*pType == typeid(March)) return "March";
  if (*pType == typeid(Detour)) return "Detour";
  if (*pType == typeid(Charge)) return "Charge";
  return "?";
}

namespace deep::er {
// These record nothing: they exist for their qualified names, which CurrentState has to shorten.
struct SoldierStateRun : BaseState<Soldier> {};
template <class TTag>
struct Tagged : BaseState<Soldier> {};
}  // namespace deep::er

struct Rock {};
struct Officer {};
// A real state, but of another master, so a Soldier machine has to refuse it just like Rock, which
// is no state at all.
struct OfficerState : BaseState<Officer> {};

using Events = std::vector<std::string>;

class FSMTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mListener = mf::Log::AddListener([this](mf::LogLevel pLevel, const std::string& pText) {
      if (pLevel == mf::LogLevel::Error) mErrors.push_back(pText);
    });
  }
  // The listener captures this, so it must be gone before the fixture is destroyed; otherwise a
  // later log line would write into a dead mErrors.
  void TearDown() override { mf::Log::RemoveListener(mListener); }

  // Must stay above mFSM: the machine is handed its address, and members are built in this order
  // and destroyed in reverse.
  Soldier mSoldier;
  FSM<Soldier> mFSM{&mSoldier};
  std::vector<std::string> mErrors;
  int mListener = 0;
};

TEST_F(FSMTest, FirstChangeOnlyEntersWithNoLastState) {
  EXPECT_EQ(mFSM.CurrentState(), "");
  mFSM.ChangeState<Idle>();
  EXPECT_EQ(mSoldier.mEvents, (Events{"Idle:enter<-none"}));
  EXPECT_EQ(mFSM.CurrentState(), "Idle");
}

TEST_F(FSMTest, ChangeExitsTheOldStateThenEntersTheNew) {
  mFSM.ChangeState<Idle>();
  mFSM.ChangeState<March>();
  EXPECT_EQ(mSoldier.mEvents,
            (Events{"Idle:enter<-none", "Idle:exit->March", "March:enter<-Idle"}));
  EXPECT_EQ(mFSM.CurrentState(), "March");
  EXPECT_EQ(mFSM.CurrentStateType(), StateTypeOf<March>());
}

TEST_F(FSMTest, ChangeToTheCurrentStateDoesNothing) {
  mFSM.ChangeState<Idle>();
  mFSM.ChangeState<Idle>();
  // The overload taking a type must notice the current state just as the template does.
  mFSM.ChangeState(StateTypeOf<Idle>());
  EXPECT_EQ(mSoldier.mEvents, (Events{"Idle:enter<-none"}));
}

TEST_F(FSMTest, EachStateIsMadeOnceAndKeepsItsFieldsAcrossVisits) {
  mFSM.ChangeState<Idle>();
  mFSM.ChangeState<March>();
  mFSM.ChangeState<Idle>();
  mFSM.ChangeState<March>();
  // Four changes visit two state types twice each, so two objects are expected and not four.
  EXPECT_EQ(mSoldier.mMade, 2);
  EXPECT_EQ(mSoldier.mEvents.back(), "March:enter<-Idle");

  struct Counting : BaseState<Soldier> {
    // The count lives in the state and is copied to the soldier, because the test has no access to
    // the state object. Three visits give 1, 2, 3; an object made anew for each visit would leave
    // 1.
    void EnterState(StateType) override { mMaster->mMarched = static_cast<float>(++mVisits); }
    int mVisits = 0;
  };
  for (int i = 0; i < 3; ++i) {
    mFSM.ChangeState<Counting>();
    mFSM.ChangeState<Idle>();
  }
  EXPECT_EQ(mSoldier.mMarched, 3.0f);
}

TEST_F(FSMTest, ExecuteReachesTheCurrentStateWithTheMasterAndTheDelta) {
  // Executing before any state was entered is allowed and reaches no hook.
  mFSM.Execute(1.0f);
  EXPECT_TRUE(mSoldier.mEvents.empty());
  mFSM.ChangeState<March>();
  mFSM.Execute(0.25f);
  mFSM.Execute(0.5f);
  // 0.25 and 0.5 are exact in binary, so the sum can be compared without a tolerance.
  EXPECT_EQ(mSoldier.mMarched, 0.75f);
  EXPECT_EQ(mSoldier.mEvents, (Events{"March:enter<-none", "March:execute", "March:execute"}));
}

TEST_F(FSMTest, ChangeToNoStateExitsAndLeavesTheMachineEmpty) {
  mFSM.ChangeState<March>();
  mFSM.ChangeState(std::nullopt);
  EXPECT_EQ(mSoldier.mEvents, (Events{"March:enter<-none", "March:exit->none"}));
  EXPECT_EQ(mFSM.CurrentState(), "");
  EXPECT_EQ(mFSM.CurrentStateType(), std::nullopt);
  mFSM.Execute(1.0f);
  EXPECT_EQ(mSoldier.mMarched, 0.0f);
  // Leaving an empty machine empty calls nothing.
  mFSM.ChangeState(std::nullopt);
  EXPECT_EQ(mSoldier.mEvents.size(), 2u);
}

TEST_F(FSMTest, InactiveMachineSkipsExecuteButStillChanges) {
  mFSM.ChangeState<Idle>();
  mFSM.SetActive(false);
  mFSM.Execute(1.0f);
  mFSM.ChangeState<March>();
  // Neither skipped call, one in Idle and one in March, is made up for later: the final 1.0 comes
  // from the call after reactivation.
  mFSM.Execute(1.0f);
  EXPECT_EQ(mSoldier.mEvents,
            (Events{"Idle:enter<-none", "Idle:exit->March", "March:enter<-Idle"}));
  EXPECT_EQ(mFSM.CurrentState(), "March");
  mFSM.SetActive(true);
  mFSM.Execute(1.0f);
  EXPECT_EQ(mSoldier.mMarched, 1.0f);
}

TEST_F(FSMTest, ChangeFromInsideEnterRunsFirstButTheOuterStateEndsCurrent) {
  mFSM.ChangeState<Idle>();
  mFSM.ChangeState<Charge>();
  // While Charge is being entered the machine still counts Idle as current. The nested change
  // therefore exits Idle a second time and enters Detour from Idle. Then the outer change finishes
  // and makes Charge current, so Detour is entered but never exited.
  EXPECT_EQ(mSoldier.mEvents, (Events{"Idle:enter<-none", "Idle:exit->Charge", "Charge:enter<-Idle",
                                      "Idle:exit->Detour", "Detour:enter<-Idle"}));
  EXPECT_EQ(mFSM.CurrentState(), "Charge");
  mFSM.Execute(1.0f);
  EXPECT_EQ(mSoldier.mEvents.back(), "Charge:execute");
}

TEST_F(FSMTest, CurrentStateIsTheClassNameWithoutNamespacesMadeOncePerState) {
  struct Local : BaseState<Soldier> {};
  struct Case {
    std::function<void()> change;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {[&] { mFSM.ChangeState<deep::er::SoldierStateRun>(); }, "SoldierStateRun"},
      // Namespaces inside the template arguments are the argument's business.
      {[&] { mFSM.ChangeState<deep::er::Tagged<deep::er::SoldierStateRun>>(); },
       "Tagged<fsm_test::deep::er::SoldierStateRun>"},
      // A class inside a function: the name after the function's scope.
      {[&] { mFSM.ChangeState<Local>(); }, "Local"},
      {[&] { mFSM.ChangeState(std::nullopt); }, ""},
  };
  // The cases share one machine and run in order, so the last one leaves a real state, Local, and
  // the empty name is not just the starting value.
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(mFSM.CurrentState(), c.expected);
  }

  // Kept with the state: the same text object on every read and on the next visit.
  mFSM.ChangeState<deep::er::SoldierStateRun>();
  // The address is kept, not a copy, since the checks below are about the identity of the text and
  // not its content.
  const std::string* first = &mFSM.CurrentState();
  EXPECT_EQ(&mFSM.CurrentState(), first);
  mFSM.ChangeState<Local>();
  EXPECT_NE(&mFSM.CurrentState(), first);
  mFSM.ChangeState<deep::er::SoldierStateRun>();
  EXPECT_EQ(&mFSM.CurrentState(), first);
  EXPECT_EQ(*first, "SoldierStateRun");
}

TEST_F(FSMTest, ChangeByTypeWorksForRegisteredStates) {
  // A bare type cannot create an object, so the class has to be registered before a change by type
  // can find it.
  EXPECT_TRUE(FSM<Soldier>::RegisterState<Detour>());
  mFSM.ChangeState(StateTypeOf<Detour>());
  EXPECT_EQ(mFSM.CurrentState(), "Detour");
  // A second machine of the same master type knows it too, and makes its own object.
  Soldier other;
  FSM<Soldier> otherFSM(&other);
  otherFSM.ChangeState(typeid(Detour));
  EXPECT_EQ(other.mEvents, (Events{"Detour:enter<-none"}));
  EXPECT_EQ(other.mMade, 1);
  EXPECT_TRUE(mErrors.empty());
}

TEST_F(FSMTest, ChangeByTypeToAnUnknownTypeLogsAndChangesNothing) {
  // Local to this test, so no other test can have registered it; registrations outlive a single
  // machine.
  struct NeverRegistered : BaseState<Soldier> {};
  mFSM.ChangeState<Idle>();
  mFSM.ChangeState(StateTypeOf<NeverRegistered>());
  ASSERT_EQ(mErrors.size(), 1u);
  EXPECT_NE(mErrors[0].find("NeverRegistered was never registered"), std::string::npos)
      << mErrors[0];
  // The refusal comes before any hook runs: Idle is not even exited.
  EXPECT_EQ(mFSM.CurrentState(), "Idle");
  EXPECT_EQ(mSoldier.mEvents, (Events{"Idle:enter<-none"}));
}

TEST_F(FSMTest, TypesThatAreNotStatesOfThisMasterAreRefused) {
  mFSM.ChangeState<Idle>();
  // Compiles for any class; the refusal happens at run time, as a log line naming both the class
  // and the expected base.
  mFSM.ChangeState<Rock>();
  mFSM.ChangeState<OfficerState>();
  EXPECT_EQ(mErrors,
            (std::vector<std::string>{
                "State Class : fsm_test::Rock is not a BaseState<fsm_test::Soldier>!",
                "State Class : fsm_test::OfficerState is not a BaseState<fsm_test::Soldier>!"}));
  EXPECT_EQ(mFSM.CurrentState(), "Idle");
  EXPECT_EQ(mSoldier.mEvents, (Events{"Idle:enter<-none"}));
  EXPECT_FALSE(FSM<Soldier>::RegisterState<Rock>());
}

}  // namespace fsm_test
