#pragma once
// Handles to objects that callers name by an opaque value. A handle carries its slot and the
// slot's generation, so a handle that was released, or a value that never was a handle (an
// address, a file descriptor, a counter), finds nothing, also after its slot is used again.
//
// The table stores values of any movable type: an owning std::unique_ptr for objects the table
// keeps (LZ files), a plain pointer for objects that live elsewhere (windows).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace winlite {

// A handle's value: slot index in the low bits, generation above; never 0.
using HandleValue = std::uint32_t;

template <typename Value>
class HandleTable {
public:
    static constexpr HandleValue kNoHandle = 0;

    // Stores the value and answers its handle, always above 0xFFFF and below 2^31 (so it is
    // positive as an int); kNoHandle when every slot is taken.
    HandleValue Add(Value value)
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
        slot.value.emplace(std::move(value));
        ++m_count;
        return slot.generation << kIndexBits | static_cast<HandleValue>(index);
    }

    // The value of a live handle; nullptr for any other value.
    Value* Find(HandleValue handle)
    {
        const std::size_t index = IndexOf(handle);
        return index == kNoSlot ? nullptr : &*m_slots[index].value;
    }
    const Value* Find(HandleValue handle) const
    {
        const std::size_t index = IndexOf(handle);
        return index == kNoSlot ? nullptr : &*m_slots[index].value;
    }

    bool Contains(HandleValue handle) const { return IndexOf(handle) != kNoSlot; }

    // Gives back the value of a live handle, which becomes stale for good; nothing for any
    // other value.
    std::optional<Value> Remove(HandleValue handle)
    {
        const std::size_t index = IndexOf(handle);
        if (index == kNoSlot)
            return std::nullopt;
        Slot& slot = m_slots[index];
        std::optional<Value> value = std::move(slot.value);
        slot.value.reset();
        slot.generation = slot.generation == kMaxGeneration ? 1 : slot.generation + 1;
        m_free.push_back(index);
        --m_count;
        return value;
    }

    std::size_t Count() const noexcept { return m_count; }

    // Calls visit(handle, value) for every live handle, in slot order.
    template <typename Visit>
    void ForEach(Visit&& visit)
    {
        for (std::size_t index = 0; index < m_slots.size(); ++index) {
            if (m_slots[index].value)
                visit(m_slots[index].generation << kIndexBits | static_cast<HandleValue>(index), *m_slots[index].value);
        }
    }

private:
    static constexpr unsigned kIndexBits = 16;
    static constexpr std::size_t kMaxSlots = std::size_t{1} << kIndexBits;
    static constexpr HandleValue kMaxGeneration = 0x7FFF;  // handles stay positive as int

    struct Slot {
        std::optional<Value> value;
        HandleValue generation = 1;
    };

    static constexpr std::size_t kNoSlot = kMaxSlots;

    std::size_t IndexOf(HandleValue handle) const
    {
        const std::size_t index = handle & (kMaxSlots - 1);
        if (index >= m_slots.size() || !m_slots[index].value || m_slots[index].generation != handle >> kIndexBits)
            return kNoSlot;
        return index;
    }

    std::vector<Slot> m_slots;
    std::vector<std::size_t> m_free;
    std::size_t m_count = 0;
};

// Opaque pointer-typed handles (HWND, HCONV, HSZ) carry a handle value, never an address.
template <typename Handle>
Handle ToOpaqueHandle(HandleValue value) noexcept
{
    return reinterpret_cast<Handle>(static_cast<std::uintptr_t>(value));
}

template <typename Handle>
HandleValue FromOpaqueHandle(Handle handle) noexcept
{
    const auto bits = reinterpret_cast<std::uintptr_t>(handle);
    return bits > UINT32_MAX ? HandleTable<int>::kNoHandle : static_cast<HandleValue>(bits);
}

}  // namespace winlite
