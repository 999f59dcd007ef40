/*
 * Searches a class's entries and then those of its base maps, following m_base until it is null.
 * The nearest map wins, and within one map the first match in listed order, so a derived class
 * overrides its base by listing the same command or message.
 */
#include "ui/windows/MessageMap.h"

namespace winlite {

MessageMap::MessageMap(const MessageMap* base, std::initializer_list<MessageMapEntry> entries)
    : m_base(base), m_entries(entries)
{
}

const MessageMapEntry* MessageMap::FindCommand(UINT id, UINT code) const
{
    for (const MessageMap* map = this; map; map = map->m_base) {
        for (const MessageMapEntry& entry : map->m_entries) {
            const bool isCommand = entry.kind == MapEntryKind::Command || entry.kind == MapEntryKind::CommandRange;
            // A single command has firstId equal to lastId, so one inclusive range test serves
            // both kinds: an entry for 201 to 210 takes id 205.
            if (isCommand && entry.code == code && id >= entry.firstId && id <= entry.lastId)
                return &entry;
        }
    }
    return nullptr;
}

const MessageMapEntry* MessageMap::FindEntry(MapEntryKind kind) const
{
    for (const MessageMap* map = this; map; map = map->m_base) {
        for (const MessageMapEntry& entry : map->m_entries) {
            if (entry.kind == kind)
                return &entry;
        }
    }
    return nullptr;
}

const MessageMapEntry* MessageMap::FindMessage(UINT message) const
{
    for (const MessageMap* map = this; map; map = map->m_base) {
        for (const MessageMapEntry& entry : map->m_entries) {
            if (entry.kind == MapEntryKind::Message && entry.message == message)
                return &entry;
        }
    }
    return nullptr;
}

}  // namespace winlite
