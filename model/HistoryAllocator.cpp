#include "model/HistoryAllocator.h"

#include <sys/mman.h>

namespace history_memory {
namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}
}  // namespace

void* Allocate(std::size_t bytes) {
    if (bytes < kLargeBlock)
        return ::operator new(bytes);
    void* block =
        ::mmap(nullptr, RoundUp(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    // Only a hint: without huge pages the block works the same, just slower to fill.
    ::madvise(block, RoundUp(bytes), MADV_HUGEPAGE);
    return block;
}

void Release(void* block, std::size_t bytes) {
    if (block == nullptr)
        return;
    if (bytes < kLargeBlock) {
        ::operator delete(block);
        return;
    }
    ::munmap(block, RoundUp(bytes));
}

}  // namespace history_memory
