#pragma once
// mf::Event<Args...>: any number of listeners, called in the order they were added when the
// event is raised. The one listener list of the game and the engine: a button's clicks, a
// switch's changes, a soldier's hurts and deaths, the board's moves and merges.
//
// Owners. A listener added with an owner (a Ref, or a bound call from mf::Bind, which brings
// its own) belongs to it: once the owner is gone (its destruction hooks have run) the listener
// is never called again and is dropped from the list. An owner that is already gone, or null,
// adds nothing. A listener without an owner stays until it is removed.
//
// During a raise. A raise calls the listeners present when it began, in order:
//   - one added while it runs waits for the next raise;
//   - one removed while it runs (Remove, Clear, Set), itself included, is not called after
//     the removal; a listener that removes itself finishes its own call;
//   - one whose owner goes while it runs (a real destruction's hooks, a test's expiry) is not
//     called after that;
//   - a listener may raise the same event again: the inner raise calls the listeners present
//     at its own start, then the outer one goes on with the rest of its own.
// The raise keeps what it calls alive by itself, so a listener may even destroy the event's
// holder.
//
// Not thread-safe: the main thread's.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Bind.h"
#include "platform/engine/Ref.h"

namespace mf {

template <class... TArgs>
class Event {
 public:
  using Handler = std::function<void(TArgs...)>;
  // What Add returns for Remove; 0 when nothing was added.
  using Id = int;

  Event() = default;
  // An event belongs to what holds it: a copy would call its listeners twice.
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // A listener without an owner. An empty handler adds nothing.
  Id Add(Handler pHandler) { return Push(std::move(pHandler), {}, false); }
  // A listener that lives as long as pOwner.
  Id Add(Ref<Object> pOwner, Handler pHandler) {
    if (!pOwner) return 0;
    return Push(std::move(pHandler), std::move(pOwner), true);
  }
  // A bound call (mf::Bind) is owned by the owner it binds.
  template <class TCall>
  requires kIsBoundCall<TCall> Id Add(TCall&& pCall) {
    Ref<Object> owner = pCall.Owner();
    return Add(std::move(owner), Handler(std::forward<TCall>(pCall)));
  }

  // The one listener from now on: every earlier one is removed first.
  template <class... TAdd>
  Id Set(TAdd&&... pAdd) {
    Clear();
    return Add(std::forward<TAdd>(pAdd)...);
  }

  // Removes the listener Add gave pId; false when there is none (already removed, or gone).
  bool Remove(Id pId) {
    for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
      if ((*it)->id != pId) continue;
      const bool wasThere = !(*it)->Gone();
      (*it)->removed = true;
      mEntries.erase(it);
      return wasThere;
    }
    return false;
  }
  void Clear() {
    // A raise under way holds the entries: marked, they are not called in it.
    for (auto& e : mEntries) e->removed = true;
    mEntries.clear();
  }

  // The listeners a raise would call now (owned ones whose owner is gone are not counted).
  size_t Count() const {
    size_t n = 0;
    for (const auto& e : mEntries)
      if (!e->Gone()) ++n;
    return n;
  }
  bool Empty() const { return Count() == 0; }

  void Raise(TArgs... pArgs) {
    std::erase_if(mEntries, [](const auto& e) { return e->Gone(); });
    if (mEntries.empty()) return;
    if (mEntries.size() == 1) {
      // The common case (a soldier's one group) needs no copy of the list.
      const std::shared_ptr<Entry> only = mEntries.front();
      only->run(pArgs...);
      return;
    }
    // The entries as the raise began; the copy shares them, so a removal during the raise
    // still reaches them.
    const std::vector<std::shared_ptr<Entry>> entries = mEntries;
    for (const auto& e : entries)
      if (!e->Gone()) e->run(pArgs...);
  }

 private:
  struct Entry {
    Handler run;
    Ref<Object> owner;
    Id id = 0;
    bool owned = false;
    bool removed = false;
    bool Gone() const { return removed || (owned && !owner); }
  };

  Id Push(Handler pHandler, Ref<Object> pOwner, bool pOwned) {
    if (!pHandler) return 0;
    std::erase_if(mEntries, [](const auto& e) { return e->Gone(); });
    const Id id = mNextId++;
    auto entry = std::make_shared<Entry>();
    entry->run = std::move(pHandler);
    entry->owner = std::move(pOwner);
    entry->id = id;
    entry->owned = pOwned;
    mEntries.push_back(std::move(entry));
    return id;
  }

  std::vector<std::shared_ptr<Entry>> mEntries;
  Id mNextId = 1;
};

}  // namespace mf
