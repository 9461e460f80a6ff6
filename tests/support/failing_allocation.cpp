// The replaced global operator new and delete behind failing_allocation.h: malloc and free, as
// the standard library's own, with a countdown in front.
#include "failing_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> failingSize{0}; // 0: disarmed
std::atomic<int> countdown{0};
std::atomic<bool> failed{false};

void* allocate(std::size_t size) {
    const std::size_t limit = failingSize.load();
    if (limit != 0 && size >= limit && --countdown == 0) {
        failingSize = 0;
        failed = true;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

namespace testing_support {

void failLargeAllocation(std::size_t bytes, int nth) {
    failed = false;
    countdown = nth;
    failingSize = bytes;
}

void disarmFailingAllocation() {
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

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
