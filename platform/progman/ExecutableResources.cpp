/*
 * Pulls a named resource out of an ELF file in two stages: ReadResourceSection copies one section
 * into memory, and FindSectionResource walks the tables packed in those bytes.
 * ReadExecutableResource chains the two. Offsets and sizes taken from the file are compared with
 * what remains of the file, section or table before they are used. The stages share no state, and
 * failure at either one comes back as an empty optional, with no reason given.
 */
#include "progman/ExecutableResources.h"

#include "base/Ascii.h"
#include "base/UniqueFd.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace winlite::progman {
namespace {

constexpr std::string_view kSectionName = "winlite_res";
constexpr std::string_view kTableMagic = "WLRESRC1";
constexpr std::size_t kTableHeaderSize = 16;
// No program's resources come near this; a larger section is taken as damage.
constexpr std::uint64_t kMaxSectionSize = 64u << 20;

// Reads exactly `size` bytes at `offset`, all within a file of `fileSize` bytes.
bool ReadAt(int fd, std::uint64_t fileSize, std::uint64_t offset, void* out, std::size_t size)
{
    // The offset is tested first so that the subtraction cannot wrap below zero.
    if (offset > fileSize || size > fileSize - offset)
        return false;
    auto* bytes = static_cast<std::uint8_t*>(out);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = pread(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
        // A result of 0 means the file ended early, for instance because it was shortened after
        // its size was taken.
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// Builds the value byte by byte, so `at` needs no alignment. The caller must have checked that
// four bytes are there.
std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

// The padded length of a field: the next multiple of 8 above `length`.
std::size_t Padded(std::size_t length) { return length + 8 - length % 8; }

// The data of `name` within one table; the table's bounds are already checked.
std::optional<std::span<const std::uint8_t>> FindInTable(std::span<const std::uint8_t> table, std::string_view name)
{
    const std::uint32_t count = ReadU32(table, 8);
    std::size_t at = kTableHeaderSize;
    // Each further pass uses up at least 24 bytes (two lengths and two padded fields of 8 or
    // more), so a wildly large count ends at the table's bounds.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (table.size() - at < 8)
            return std::nullopt;
        const std::size_t nameLength = ReadU32(table, at);
        const std::size_t dataSize = ReadU32(table, at + 4);
        at += 8;
        // Padding always adds at least one byte: a name of 11 takes 16, and one of 8 also takes
        // 16. A name that exactly fills the rest is therefore refused. `at` never passes the
        // table's end, which keeps the subtractions here from wrapping.
        if (nameLength >= table.size() - at || Padded(nameLength) > table.size() - at)
            return std::nullopt;
        const std::string_view entryName(reinterpret_cast<const char*>(table.data() + at), nameLength);
        at += Padded(nameLength);
        if (dataSize >= table.size() - at || Padded(dataSize) > table.size() - at)
            return std::nullopt;
        if (EqualIgnoringCase(entryName, name))
            return table.subspan(at, dataSize);
        at += Padded(dataSize);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadResourceSection(const std::string& hostPath)
{
    const UniqueFd file(open(hostPath.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const auto fileSize = static_cast<std::uint64_t>(info.st_size);

    Elf64_Ehdr header {};
    if (!ReadAt(file.Get(), fileSize, 0, &header, sizeof header))
        return std::nullopt;
    // The last condition also turns away a file with no section headers, so indexing `sections`
    // below is within range.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_shentsize != sizeof(Elf64_Shdr) ||
        header.e_shstrndx >= header.e_shnum)
        return std::nullopt;

    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!ReadAt(file.Get(), fileSize, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr)))
        return std::nullopt;
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    // The size comes from the file, so it is capped before memory is allocated for it.
    if (names.sh_size > kMaxSectionSize)
        return std::nullopt;
    std::vector<char> nameTable(names.sh_size);
    if (!ReadAt(file.Get(), fileSize, names.sh_offset, nameTable.data(), nameTable.size()))
        return std::nullopt;

    for (const Elf64_Shdr& section : sections) {
        if (section.sh_name >= nameTable.size())
            continue;
        const char* name = nameTable.data() + section.sh_name;
        if (strnlen(name, nameTable.size() - section.sh_name) != kSectionName.size() || kSectionName != name)
            continue;
        // The first section of this name decides: if its type or size is wrong, no later one is
        // tried.
        if (section.sh_type != SHT_PROGBITS || section.sh_size > kMaxSectionSize)
            return std::nullopt;
        std::vector<std::uint8_t> bytes(section.sh_size);
        if (!ReadAt(file.Get(), fileSize, section.sh_offset, bytes.data(), bytes.size()))
            return std::nullopt;
        return bytes;
    }
    return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> FindSectionResource(std::span<const std::uint8_t> section, std::string_view name)
{
    std::size_t at = 0;
    while (section.size() - at >= kTableHeaderSize) {
        const auto rest = section.subspan(at);
        if (std::all_of(rest.begin(), rest.begin() + 8, [](std::uint8_t byte) { return byte == 0; })) {
            at += 8;  // the linker's padding between tables
            continue;
        }
        if (std::memcmp(rest.data(), kTableMagic.data(), kTableMagic.size()) != 0)
            return std::nullopt;
        const std::size_t tableSize = ReadU32(rest, 12);
        if (tableSize < kTableHeaderSize || tableSize > rest.size())
            return std::nullopt;
        if (auto found = FindInTable(rest.first(tableSize), name))
            return found;
        // Tables start at multiples of 8 within the section: one of 20 bytes puts the next 24
        // further on. Nothing found in a table, even because an entry overruns it, still leads
        // here, since the step depends only on the table's header.
        at += (tableSize + 7) / 8 * 8;
        if (at > section.size())
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadExecutableResource(const std::string& hostPath, std::string_view name)
{
    const auto section = ReadResourceSection(hostPath);
    if (!section)
        return std::nullopt;
    const auto found = FindSectionResource(*section, name);
    if (!found)
        return std::nullopt;
    // The span points into `section`, which ends with this function, so the bytes are copied out.
    return std::vector<std::uint8_t>(found->begin(), found->end());
}

}  // namespace winlite::progman
