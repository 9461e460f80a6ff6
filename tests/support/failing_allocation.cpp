// The replaced global operator new and delete behind failing_allocation.h: malloc and free, as
// the standard library's own, with a countdown in front.
#include "failing_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>
#ifdef _WIN32
#include <malloc.h>
#endif

namespace {

// Replaces the program's global operator new and delete so that a test can make one chosen large
// allocation fail. Each replaced new passes through countDown before it asks for memory;
// failingSize arms it, countdown holds how many large allocations are left, and failed records
// that the failure happened. A test arms it, runs the code under test, then asks allocationFailed.
// The three are atomic because any thread may allocate.
std::atomic<std::size_t> failingSize{0}; // 0: disarmed
std::atomic<int> countdown{0};
std::atomic<bool> failed{false};

void countDown(std::size_t size) {
    const std::size_t limit = failingSize.load();
    // Smaller allocations never reach the decrement. With a limit of 1000 and a countdown of 2,
    // sizes 999, 1000 and 1500 leave 2, 1 and 0, and the last one throws.
    if (limit != 0 && size >= limit && --countdown == 0) {
        // Disarmed before the throw, so that handling the failure can allocate again.
        failingSize = 0;
        failed = true;
        throw std::bad_alloc();
    }
}

void* allocate(std::size_t size) {
    countDown(size);
    // malloc(0) may return null, but operator new must return a real pointer for size 0.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// The I/O buffers ask for their alignment, so the aligned forms count down too.
void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    countDown(size);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a multiple of the alignment: 100 bytes at alignment 64 become 128.
    const std::size_t rounded = (size == 0 ? 1 : size + align - 1) / align * align;
#ifdef _WIN32
    void* memory = _aligned_malloc(rounded, align);
#else
    void* memory = std::aligned_alloc(align, rounded);
#endif
    if (memory != nullptr) {
        return memory;
    }
    throw std::bad_alloc();
}

// Memory from _aligned_malloc must not go to free, so aligned memory has its own release.
void releaseAligned(void* memory) {
#ifdef _WIN32
    _aligned_free(memory);
#else
    std::free(memory);
#endif
}

} // namespace

namespace testing_support {

void failLargeAllocation(std::size_t bytes, int nth) {
    failed = false;
    countdown = nth;
    // Set last, since this arms the countdown: another thread's allocation must not meet the new
    // size with an old count.
    failingSize = bytes;
}

void disarmFailingAllocation() {
    // Leaves `failed` alone, so allocationFailed still answers after disarming.
    failingSize = 0;
}

bool allocationFailed() {
    return failed;
}

} // namespace testing_support

void* operator new(std::size_t size) {
    return allocate(size);
}

void* operator new[](std::size_t size) {
    return allocate(size);
}

// The armed failure counts here too, but shows as null; an exception leaving a noexcept function
// would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

// The size is not needed, as free knows its block.
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}

// Pairs with the aligned new above.
void operator delete(void* memory, std::align_val_t) noexcept {
    releaseAligned(memory);
}

void operator delete[](void* memory, std::align_val_t) noexcept {
    releaseAligned(memory);
}

void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    releaseAligned(memory);
}

void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    releaseAligned(memory);
}
