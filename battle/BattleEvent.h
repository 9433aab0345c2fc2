#pragma once
// An event of the battle: any number of subscribers, raised in the order they subscribed.
//
// A subscriber that is a scene thing subscribes with its owner handle and is skipped (and
// dropped) once the owner is gone: soldiers die and groups go with their scene while the
// other side still holds the event. A raise calls the subscribers present when it began: one
// added while it runs waits for the next raise, one removed (Clear, Set) while it runs is not
// called. A subscriber may raise the same event again (a splash that kills a block mate).
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"

template <class... Args>
class BattleEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // A subscriber without an owner: it stays until Clear or Set. An empty handler adds nothing.
  void Add(Handler pHandler) {
    if (pHandler) mEntries.push_back(std::make_shared<Entry>(Entry{std::move(pHandler), {}}));
  }
  // A subscriber that lives as long as pOwner; an owner that is already gone (or null) adds
  // nothing.
  void Add(mf::Ref<mf::Object> pOwner, Handler pHandler) {
    if (pHandler && pOwner)
      mEntries.push_back(std::make_shared<Entry>(Entry{std::move(pHandler), pOwner, true}));
  }
  // The one subscriber from now on: every earlier one is removed (a group binding the
  // soldier it takes in).
  void Set(mf::Ref<mf::Object> pOwner, Handler pHandler) {
    Clear();
    Add(std::move(pOwner), std::move(pHandler));
  }
  void Set(Handler pHandler) {
    Clear();
    Add(std::move(pHandler));
  }
  void Clear() {
    // A raise under way holds the entries: marked, they are not called in it.
    for (auto& e : mEntries) e->removed = true;
    mEntries.clear();
  }

  // The subscribers a raise would call (owned ones whose owner is gone are not counted).
  size_t Count() const {
    return static_cast<size_t>(
        std::count_if(mEntries.begin(), mEntries.end(), [](const auto& e) { return !e->Gone(); }));
  }
  bool Empty() const { return Count() == 0; }

  // Calls every subscriber, in the order they subscribed; an event without any is skipped.
  void Raise(Args... pArgs) {
    std::erase_if(mEntries, [](const auto& e) { return e->Gone(); });
    if (mEntries.empty()) return;
    // The entries as the raise began; the copy shares them, so a removal during it still
    // reaches them.
    const std::vector<std::shared_ptr<Entry>> entries = mEntries;
    for (const auto& e : entries)
      if (!e->Gone()) e->run(pArgs...);
  }

 private:
  struct Entry {
    Handler run;
    mf::Ref<mf::Object> owner;
    bool owned = false;
    bool removed = false;
    bool Gone() const { return removed || (owned && !owner); }
  };
  std::vector<std::shared_ptr<Entry>> mEntries;
};
