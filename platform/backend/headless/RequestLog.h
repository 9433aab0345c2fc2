#pragma once
// What a headless recorder keeps: the requests it was given, oldest first. A long headless run
// (the autoplay, a day-long script) makes requests without end, so only the newest kHistory
// are kept.
#include <cstddef>
#include <deque>
#include <utility>

namespace mf {

template <class T>
class RequestLog {
 public:
  static constexpr size_t kHistory = 4096;

  void Add(T pEntry) {
    mEntries.push_back(std::move(pEntry));
    if (mEntries.size() > kHistory) mEntries.pop_front();
  }
  const std::deque<T>& Entries() const { return mEntries; }

 private:
  std::deque<T> mEntries;
};

}  // namespace mf
