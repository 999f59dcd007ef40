/*
 * Serves small blocks by moving a pointer through large regions, and keeps freed blocks in one
 * list for each rounded size. Larger blocks go straight to operator new. Free finds the block's
 * origin and list from the byte count alone, so it must be given the count that was passed to
 * Allocate. One mutex guards the lists and the current region.
 */
#include "base/BlockPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace winlite::detail {
namespace {

constexpr std::size_t kHugePage = 2u << 20;
constexpr std::size_t kFirstRegion = 256u << 10;  // small programs stay small
constexpr std::size_t kLargestRegion = 16u << 20;
constexpr std::size_t kLargestPooledBlock = 64u << 10;
constexpr std::size_t kAlignment = alignof(std::max_align_t);
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;  // let the address sanitizer see every block on its own
#else
constexpr bool kPooling = true;
#endif

class BlockPool {
public:
    void* Allocate(std::size_t bytes)
    {
        bytes = RoundedUp(bytes);
        if (!kPooling || bytes > kLargestPooledBlock)
            return ::operator new(bytes);
        const std::lock_guard lock(m_mutex);
        auto& freed = FreeList(bytes);
        if (!freed.empty()) {
            void* block = freed.back();
            freed.pop_back();
            return block;
        }
        // Before the first region both pointers are null and the room is 0, so this also covers
        // the first call. What is left of the old region is not used again; even the smallest
        // region, 256 KB, holds the largest pooled block of 64 KB.
        if (static_cast<std::size_t>(m_end - m_next) < bytes)
            AddRegion();
        void* block = m_next;
        m_next += bytes;
        return block;
    }

    void Free(void* block, std::size_t bytes) noexcept
    {
        if (!block)
            return;
        bytes = RoundedUp(bytes);
        if (!kPooling || bytes > kLargestPooledBlock) {
            ::operator delete(block);
            return;
        }
        const std::lock_guard lock(m_mutex);
        try {
            FreeList(bytes).push_back(block);
        } catch (const std::bad_alloc&) {
            // Without room to note it, the block is simply not reused.
        }
    }

private:
    struct SizeClass {
        std::size_t bytes;
        std::vector<void*> freed;
    };

    // Rounding keeps every block aligned and lets near sizes share a list. With an alignment of
    // 16, 0 and 1 become 16, and 17 becomes 32.
    static std::size_t RoundedUp(std::size_t bytes) { return (std::max<std::size_t>(bytes, 1) + kAlignment - 1) / kAlignment * kAlignment; }

    // The reference lasts only until another size class is added, as that may move the vector's
    // elements.
    std::vector<void*>& FreeList(std::size_t bytes)
    {
        for (auto& sizeClass : m_classes) {
            if (sizeClass.bytes == bytes)
                return sizeClass.freed;
        }
        return m_classes.push_back({bytes, {}}), m_classes.back().freed;
    }

    void AddRegion()
    {
        // Regions double from 256 KB up to 16 MB and then stay at that size. The first three come
        // from operator new; from 2 MB on they are mapped.
        const std::size_t size = m_nextRegionSize;
        m_nextRegionSize = std::min(m_nextRegionSize * 2, kLargestRegion);
        // Room is made before the memory is taken, so the later push_back cannot throw and lose
        // the region.
        m_regions.reserve(m_regions.size() + 1);
        if (size < kHugePage) {
            m_next = static_cast<char*>(::operator new(size));
            m_end = m_next + size;
            m_regions.push_back(m_next);
            return;
        }
        // Map a huge page more than needed and keep the aligned middle, so that the whole
        // region can be backed by huge pages.
        const std::size_t mapped = size + kHugePage;
        void* memory = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(memory);
        // With a size of 2 MB, 4 MB are mapped. If they start at 3 MB, the region starts at 4 MB,
        // and 1 MB is given back at each end.
        const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
        if (aligned > start)
            munmap(memory, aligned - start);
        if (const std::uintptr_t tail = start + mapped - (aligned + size); tail > 0)
            munmap(reinterpret_cast<void*>(aligned + size), tail);
        madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);  // a hint; fine to refuse
        m_next = reinterpret_cast<char*>(aligned);
        m_end = m_next + size;
        m_regions.push_back(m_next);
    }

    std::mutex m_mutex;
    std::vector<SizeClass> m_classes;
    std::vector<void*> m_regions;  // kept for the program's lifetime
    char* m_next = nullptr;
    char* m_end = nullptr;
    std::size_t m_nextRegionSize = kFirstRegion;
};

BlockPool& Pool()
{
    static BlockPool* pool = new BlockPool;  // never destroyed: blocks may be freed at exit
    return *pool;
}

}  // namespace

void* AllocateStringBlock(std::size_t bytes) { return Pool().Allocate(bytes); }

void FreeStringBlock(void* block, std::size_t bytes) noexcept { Pool().Free(block, bytes); }

}  // namespace winlite::detail
