#pragma once
// What a headless recorder keeps: the requests it was given, oldest first. A long headless run
// (the autoplay, a day-long script) makes requests without end, so only the newest kHistory
// are kept, in a ring that stops allocating once it is full (a fight's sounds are requests).
#include <cstddef>
#include <utility>

#include "platform/engine/FixedRing.h"

namespace mf {

template <class T>
class RequestLog {
 public:
  static constexpr size_t kHistory = 4096;
  using History = FixedRing<T, kHistory>;

  void Add(T pEntry) { mEntries.PushBack() = std::move(pEntry); }
  const History& Entries() const { return mEntries; }

 private:
  History mEntries;
};

}  // namespace mf
