#pragma once
// Counts heap allocations made while a `Testing::CountingAllocations` is alive. Include it in exactly
// one source file of a test program: it replaces the global operator new and delete (not under
// AddressSanitizer, which brings its own; check `Testing::kCountsAllocations` and skip there).
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define DIGSITE_COUNT_ALLOCATIONS 0
#else
#define DIGSITE_COUNT_ALLOCATIONS 1
#endif

namespace Testing {

inline constexpr bool kCountsAllocations = DIGSITE_COUNT_ALLOCATIONS != 0;

namespace Detail {
inline std::atomic<bool> g_Counting{false};
inline std::atomic<size_t> g_Allocations{0};
// Set while only the counting thread's allocations count (a local server's threads run beside it).
inline std::atomic<bool> g_OneThread{false};
inline thread_local bool t_CountingThread = false;

[[maybe_unused]] inline void* CountedAlloc(size_t n) {
    if (g_Counting.load(std::memory_order_relaxed) &&
        (!g_OneThread.load(std::memory_order_relaxed) || t_CountingThread)) {
        g_Allocations.fetch_add(1, std::memory_order_relaxed);
    }
    void* p = std::malloc(n ? n : 1);
    if (!p) {
        throw std::bad_alloc();
    }
    return p;
}
} // namespace Detail

class CountingAllocations {
public:
    CountingAllocations() {
        Detail::g_Allocations = 0;
        Detail::g_Counting = true;
    }
    struct ThisThreadOnly {};
    // Counts the allocations of the thread that makes it, and of no other.
    explicit CountingAllocations(ThisThreadOnly) : CountingAllocations() {
        Detail::t_CountingThread = true;
        Detail::g_OneThread = true;
    }
    ~CountingAllocations() {
        Detail::g_Counting = false;
        Detail::g_OneThread = false;
        Detail::t_CountingThread = false;
    }
    CountingAllocations(const CountingAllocations&) = delete;
    CountingAllocations& operator=(const CountingAllocations&) = delete;
    [[nodiscard]] size_t count() const { return Detail::g_Allocations; }
};

} // namespace Testing

#if DIGSITE_COUNT_ALLOCATIONS
void* operator new(size_t n) { return Testing::Detail::CountedAlloc(n); }
void* operator new[](size_t n) { return Testing::Detail::CountedAlloc(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
#endif
