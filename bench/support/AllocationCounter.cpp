#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

// g++ pairs the library's own new with these frees when it inlines them and warns about a
// mismatch that is not there: this new and these deletes are one pair on malloc and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t pSize) {
  if (gCounting.load(std::memory_order_relaxed))
    gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(pSize == 0 ? 1 : pSize)) return p;
  throw std::bad_alloc();
}
void operator delete(void* pPointer) noexcept { std::free(pPointer); }
void operator delete(void* pPointer, std::size_t) noexcept { std::free(pPointer); }
#pragma GCC diagnostic pop

namespace bench {

void StartCountingAllocations() {
  gAllocations = 0;
  gCounting = true;
}

double StopCountingAllocations(int64_t pIterations) {
  gCounting = false;
  return pIterations > 0
             ? static_cast<double>(gAllocations.load()) / static_cast<double>(pIterations)
             : 0.0;
}

}  // namespace bench
