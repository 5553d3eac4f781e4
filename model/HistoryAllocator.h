#pragma once

#include <cstddef>
#include <new>

namespace history_memory {
// Blocks of at least this size come straight from the system, with a request
// for huge pages; smaller ones from the ordinary heap.
inline constexpr std::size_t kLargeBlock = std::size_t{4} << 20;

void* Allocate(std::size_t bytes);
void Release(void* block, std::size_t bytes);
}  // namespace history_memory

// Allocator of the sample history. A long history grows into blocks of
// hundreds of megabytes; asking for huge pages for those makes the first touch
// of fresh memory about as cheap per sample as appending into touched memory.
template <typename T>
class HistoryAllocator {
public:
    using value_type = T;

    HistoryAllocator() noexcept = default;
    template <typename U>
    HistoryAllocator(const HistoryAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(history_memory::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { history_memory::Release(p, n * sizeof(T)); }

    template <typename U>
    bool operator==(const HistoryAllocator<U>&) const noexcept {
        return true;
    }
};
