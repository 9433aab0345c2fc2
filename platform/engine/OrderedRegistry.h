#pragma once
// A list of things in the order they joined, with removal in constant time: a removal leaves a
// hole, and the holes are closed at the next read of the whole list. An unload that disables
// thousands of renderers costs one walk, not one erase from the middle per renderer. Each
// member keeps its own slot (an int, -1 while out of the list).
#include <cstddef>
#include <vector>

namespace mf {

template <class T>
class OrderedRegistry {
 public:
  // Holes are closed once there are this many and they make up half of the list, so a burst of
  // removals costs one walk, not one per removal.
  static constexpr size_t kMinHolesToCompact = 64;

  // pCompactOnAdd false: only Compact() closes holes (for a list walked by index while members
  // join, such as the world's update list during a pass).
  OrderedRegistry() = default;
  explicit OrderedRegistry(bool pCompactOnAdd) : mCompactOnAdd(pCompactOnAdd) {}

  void Add(T* pItem, int& pSlot) {
    if (pSlot >= 0) return;
    if (mCompactOnAdd && WorthCompacting()) Compact();
    pSlot = static_cast<int>(mItems.size());
    mItems.push_back(pItem);
    mSlots.push_back(&pSlot);
  }
  void Remove(int& pSlot) {
    if (pSlot < 0) return;
    mItems[static_cast<size_t>(pSlot)] = nullptr;
    mSlots[static_cast<size_t>(pSlot)] = nullptr;
    pSlot = -1;
    ++mHoles;
  }
  // The members in joining order, without holes. Valid until the next Add or Remove.
  const std::vector<T*>& Items() {
    Compact();
    return mItems;
  }
  // The list as it stands, holes (null) included: for a walk during which members may leave
  // but indexes must hold.
  const std::vector<T*>& WithHoles() const { return mItems; }
  size_t Size() const { return mItems.size() - mHoles; }
  size_t Holes() const { return mHoles; }
  bool WorthCompacting() const {
    return mHoles >= kMinHolesToCompact && mHoles * 2 >= mItems.size();
  }

  void Compact() {
    if (mHoles == 0) return;
    size_t out = 0;
    for (size_t i = 0; i < mItems.size(); ++i) {
      if (!mItems[i]) continue;
      mItems[out] = mItems[i];
      mSlots[out] = mSlots[i];
      *mSlots[out] = static_cast<int>(out);
      ++out;
    }
    mItems.resize(out);
    mSlots.resize(out);
    mHoles = 0;
  }

 private:
  std::vector<T*> mItems;
  std::vector<int*> mSlots;
  size_t mHoles = 0;
  bool mCompactOnAdd = true;
};

}  // namespace mf
