// Memory that runs out on the test's word: this program's operator new, which fails once, at
// a chosen large allocation, so that a test can see what a failure of memory part way through
// some work leaves behind. Linked only into the tests that use it.
#pragma once

#include <cstddef>

namespace testing_support {

// From now on, the `nth` allocation (1-based) by operator new of at least `bytes` throws
// std::bad_alloc; every other one is made as usual. Once that one has failed, or on
// disarm(), allocations are made as usual again.
void failLargeAllocation(std::size_t bytes, int nth);
void disarmFailingAllocation();
// Whether the armed failure has happened since failLargeAllocation().
bool allocationFailed();

} // namespace testing_support
