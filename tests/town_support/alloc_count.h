// Allocation counts for the benchmarks: every call of malloc, calloc, realloc and operator new while counting
// is on, and apart those made from this executable's own code (the game's, linked in) rather than from a
// library such as the GL driver.
#ifndef TESTS_TOWN_SUPPORT_ALLOC_COUNT_H
#define TESTS_TOWN_SUPPORT_ALLOC_COUNT_H

struct AllocationCounts {
  long all = 0;  // every allocation counted
  long own = 0;  // those whose caller lies in this executable's code
};

// False in a sanitizer build, whose runtime owns malloc: nothing is counted there and the counts stay 0.
bool AllocationsCounted();
// Sets both counts to 0 and starts counting.
void StartCountingAllocations();
// Stops counting and returns the counts since StartCountingAllocations.
AllocationCounts StopCountingAllocations();

#endif
