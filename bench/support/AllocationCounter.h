#pragma once
// Counts the heap allocations of a benchmark's timed loop. Every benchmark binary links the
// counting operator new of AllocationCounter.cpp; it counts only between the two calls.
#include <cstdint>

namespace bench {

// From now on, every allocation counts (the count starts at 0).
void StartCountingAllocations();
// Stops counting and gives the allocations since the start per iteration of the loop.
double StopCountingAllocations(int64_t pIterations);

}  // namespace bench
