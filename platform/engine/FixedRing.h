#pragma once
// The newest N values of a stream, oldest first: the storage grows to N slots as values come,
// then adding overwrites the oldest slot, so a history kept for a whole run stops allocating once
// it is full (a slot's own buffers are reused by assignment).
#include <cstddef>
#include <iterator>
#include <vector>

namespace mf {

template <class T, size_t N>
class FixedRing {
  static_assert(N > 0);

 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator() = default;
    const T& operator*() const { return (*mRing)[mIndex]; }
    const T* operator->() const { return &(*mRing)[mIndex]; }
    const_iterator& operator++() {
      ++mIndex;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++mIndex;
      return before;
    }
    bool operator==(const const_iterator& pOther) const { return mIndex == pOther.mIndex; }

   private:
    friend class FixedRing;
    const_iterator(const FixedRing* pRing, size_t pIndex) : mRing(pRing), mIndex(pIndex) {}
    const FixedRing* mRing = nullptr;
    size_t mIndex = 0;
  };

  static constexpr size_t Capacity() { return N; }
  size_t size() const { return mSize; }
  bool empty() const { return mSize == 0; }
  // pIndex 0 is the oldest.
  const T& operator[](size_t pIndex) const { return mSlots[(mHead + pIndex) % N]; }
  const T& front() const { return (*this)[0]; }
  const T& back() const { return (*this)[mSize - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, mSize}; }

  // The slot of the newest value, to be assigned by the caller: a fresh one while there is
  // room, else the oldest, which leaves the ring and keeps its old contents until assigned.
  T& PushBack() {
    if (mSize < N) {
      // Not yet full: the head is still the first slot.
      ++mSize;
      return mSlots.emplace_back();
    }
    T& slot = mSlots[mHead];
    mHead = (mHead + 1) % N;
    return slot;
  }
  void clear() {
    mSlots.clear();
    mHead = 0;
    mSize = 0;
  }

 private:
  std::vector<T> mSlots;
  size_t mHead = 0;
  size_t mSize = 0;
};

}  // namespace mf
