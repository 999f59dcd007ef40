#pragma once
// Handles to objects that a caller names by number. Each handle carries its slot and the
// slot's generation, so a handle that was closed, or a number that never was a handle (a file
// descriptor, say), finds nothing even after its slot is used again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace winlite::lz {

template <typename T>
class HandleTable {
public:
    static constexpr int kNoHandle = -1;

    // Takes the object and answers its handle, always above 0xFFFF; kNoHandle when every slot
    // is taken.
    int Add(std::unique_ptr<T> object)
    {
        std::size_t index;
        if (!m_free.empty()) {
            index = m_free.back();
            m_free.pop_back();
        } else if (m_slots.size() < kMaxSlots) {
            index = m_slots.size();
            m_slots.emplace_back();
        } else {
            return kNoHandle;
        }
        Slot& slot = m_slots[index];
        slot.object = std::move(object);
        ++m_count;
        return static_cast<int>(slot.generation << kIndexBits | static_cast<std::uint32_t>(index));
    }

    // The object of a live handle; nullptr for any other number.
    T* Find(int handle) const
    {
        const std::size_t index = IndexOf(handle);
        return index == kNoSlot ? nullptr : m_slots[index].object.get();
    }

    // Gives back the object of a live handle, which becomes stale; nullptr for any other number.
    std::unique_ptr<T> Remove(int handle)
    {
        const std::size_t index = IndexOf(handle);
        if (index == kNoSlot)
            return nullptr;
        Slot& slot = m_slots[index];
        std::unique_ptr<T> object = std::move(slot.object);
        slot.generation = slot.generation == kMaxGeneration ? 1 : slot.generation + 1;
        m_free.push_back(index);
        --m_count;
        return object;
    }

    std::size_t Count() const noexcept { return m_count; }

private:
    static constexpr unsigned kIndexBits = 16;
    static constexpr std::size_t kMaxSlots = std::size_t{1} << kIndexBits;
    static constexpr std::uint32_t kMaxGeneration = 0x7FFF;  // handles stay positive

    struct Slot {
        std::unique_ptr<T> object;
        std::uint32_t generation = 1;
    };

    static constexpr std::size_t kNoSlot = kMaxSlots;

    // The slot of a live handle, or kNoSlot.
    std::size_t IndexOf(int handle) const
    {
        if (handle <= 0)
            return kNoSlot;
        const auto bits = static_cast<std::uint32_t>(handle);
        const std::size_t index = bits & (kMaxSlots - 1);
        if (index >= m_slots.size() || !m_slots[index].object || m_slots[index].generation != bits >> kIndexBits)
            return kNoSlot;
        return index;
    }

    std::vector<Slot> m_slots;
    std::vector<std::size_t> m_free;
    std::size_t m_count = 0;
};

}  // namespace winlite::lz
