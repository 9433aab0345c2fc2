// The log's listeners: what a listener may do from inside its call, and several threads logging
// while listeners come and go (the remote-configuration worker logs off the main thread).
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace mf {
namespace {

class LogTest : public ::testing::Test {
 protected:
  // The threaded test writes thousands of lines.
  void SetUp() override { Log::SetEchoToStderr(false); }
  void TearDown() override {
    for (int id : mIds) Log::RemoveListener(id);
    Log::SetEchoToStderr(true);
  }
  int Listen(Log::Listener pListener) {
    mIds.push_back(Log::AddListener(std::move(pListener)));
    return mIds.back();
  }

  std::vector<int> mIds;
};

TEST_F(LogTest, AListenerMayLogFromInsideItsCall) {
  std::vector<std::string> echoing, other;
  Listen([&](LogLevel, const std::string& pText) {
    echoing.push_back(pText);
    if (pText == "first") Log::Warning("answer to " + pText);
  });
  Listen([&](LogLevel pLevel, const std::string& pText) {
    other.push_back(pText + (pLevel == LogLevel::Warning ? " (warning)" : ""));
  });
  Log::Info("first");
  Log::Info("second");
  EXPECT_EQ(echoing, (std::vector<std::string>{"first", "answer to first", "second"}));
  // The answer is a whole line of its own, written before the first line reached the second
  // listener.
  EXPECT_EQ(other, (std::vector<std::string>{"answer to first (warning)", "first", "second"}));
}

// A line goes to the listeners there were when it was written: one removed during it (itself
// or another) is not called again, one added during it waits for the next line.
TEST_F(LogTest, ListenersAddedOrRemovedDuringALineTakeEffectFromTheNextLine) {
  std::vector<std::string> seen;
  int self = 0;
  int victim = 0;
  bool added = false;
  self = Listen([&](LogLevel, const std::string& pText) {
    seen.push_back("self " + pText);
    if (pText == "one") Log::RemoveListener(self);
  });
  Listen([&](LogLevel, const std::string& pText) {
    seen.push_back("remover " + pText);
    if (pText == "one") Log::RemoveListener(victim);
    if (!added) {
      added = true;
      Listen([&](LogLevel, const std::string& pLate) { seen.push_back("late " + pLate); });
    }
  });
  victim = Listen([&](LogLevel, const std::string& pText) { seen.push_back("victim " + pText); });
  Log::Info("one");
  Log::Info("two");
  EXPECT_EQ(seen, (std::vector<std::string>{"self one", "remover one", "remover two", "late two"}));
}

// Worker threads log without pause while the main thread adds and removes listeners. A steady
// listener gets every line exactly once; a listener that has been removed is never called again
// nor still running, so what it refers to may go at once (each one's flag is cleared and then
// freed right after its removal). Run under the thread sanitizer too.
TEST_F(LogTest, ThreadsLogWhileListenersComeAndGo) {
  constexpr int kThreads = 4;
  constexpr int kLines = 10000;
  std::atomic<int> steadyCalls{0};
  Listen([&](LogLevel, const std::string&) { steadyCalls.fetch_add(1); });

  std::atomic<int> callsAfterRemoval{0};
  std::atomic<int> transientCalls{0};
  std::atomic<int> finished{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < kLines; ++i) Log::Info("worker " + std::to_string(t));
      finished.fetch_add(1);
    });
  }
  // The main thread churns listeners until every worker is done, logging itself in between.
  int churned = 0;
  while (churned < 50 || finished.load() < kThreads) {
    auto alive = std::make_unique<std::atomic<bool>>(true);
    std::atomic<bool>* flag = alive.get();
    const int id = Log::AddListener([&, flag](LogLevel, const std::string&) {
      transientCalls.fetch_add(1);
      // Looked at on the way in and again on the way out: a removal that returned while the
      // call was still running shows at the second look.
      if (!flag->load()) callsAfterRemoval.fetch_add(1);
      std::this_thread::yield();
      if (!flag->load()) callsAfterRemoval.fetch_add(1);
    });
    Log::Info("main");
    std::this_thread::yield();
    Log::RemoveListener(id);
    alive->store(false);
    alive.reset();
    ++churned;
  }
  for (std::thread& w : workers) w.join();

  EXPECT_EQ(steadyCalls.load(), kThreads * kLines + churned);
  EXPECT_EQ(callsAfterRemoval.load(), 0);
  EXPECT_GE(transientCalls.load(), churned) << "each gets at least its own main line";
}

}  // namespace
}  // namespace mf
