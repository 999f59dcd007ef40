/*
 * Tests the lookup of named resources in a program file, at two levels. Hand-made sections, built
 * by Table from PutU32 and PutPadded, go straight to FindSectionResource, which lets a test damage
 * single bytes. Whole files go through ReadExecutableResource and ReadResourceSection, with the
 * fixture program as the good case and other files as the bad ones.
 */
#include "progman/ExecutableResources.h"

#include "PrivateDesktop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace winlite::progman;
using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, four bytes in all: 40 becomes 28 00 00 00 in hexadecimal.
void PutU32(Bytes& out, std::size_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutPadded(Bytes& out, std::string_view bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
    // Adds one to eight zeros, never none: "ICON" gets 4, while "12345678" and an empty value get
    // 8. The length stays a multiple of 8 and a zero byte follows each value.
    out.resize(out.size() + 8 - bytes.size() % 8, 0);
}

// One table in the layout that the build writes.
Bytes Table(std::initializer_list<std::pair<std::string_view, std::string_view>> entries)
{
    // The body comes first because the header states the size of the whole table.
    Bytes body;
    for (const auto& [name, data] : entries) {
        PutU32(body, name.size());
        PutU32(body, data.size());
        PutPadded(body, name);
        PutPadded(body, data);
    }
    Bytes table = {'W', 'L', 'R', 'E', 'S', 'R', 'C', '1'};
    PutU32(table, entries.size());
    // The size counts the 16 header bytes: 8 of magic, 4 for the entry count and 4 for this field.
    // With the one entry ICON, "data", the body is 8 + 8 + 8 = 24 bytes and the table 40.
    PutU32(table, 16 + body.size());
    table.insert(table.end(), body.begin(), body.end());
    return table;
}

// The marker keeps a missing resource apart from one that is present but empty, which gives "".
std::string Found(const Bytes& section, std::string_view name)
{
    const auto data = FindSectionResource(section, name);
    return data ? std::string(data->begin(), data->end()) : "<none>";
}

TEST(ExecutableResources, TheBuildsProgramsCarryTheirResourcesInTheirFile)
{
    const auto icon = ReadExecutableResource(PROGMAN_FIXTURE_PROGRAM, "icon");
    ASSERT_TRUE(icon.has_value());
    const std::string expected = winlite::progman::testing::ReadHostFile(PROGMAN_FIXTURE_ICON);
    EXPECT_EQ(std::string(icon->begin(), icon->end()), expected);
    // A second table of the same program, joined by the linker.
    const auto version = ReadExecutableResource(PROGMAN_FIXTURE_PROGRAM, "VERSION");
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(std::string(version->begin(), version->end()), winlite::progman::testing::ReadHostFile(PROGMAN_FIXTURE_VERSION));
    // A name must match as a whole; one that merely begins like a stored name finds nothing.
    EXPECT_FALSE(ReadExecutableResource(PROGMAN_FIXTURE_PROGRAM, "ICONS").has_value());
}

TEST(ExecutableResources, TablesAreFoundAcrossThePaddingBetweenThem)
{
    // The first table holds "A" and the second "a". Names match in any case and the earlier table
    // wins, so "shadowed" must never come back.
    Bytes section = Table({{"A", "first"}, {"EMPTY", ""}});
    section.resize(section.size() + 16, 0);
    const Bytes second = Table({{"B", "12345678"}, {"a", "shadowed"}});
    section.insert(section.end(), second.begin(), second.end());
    EXPECT_EQ(Found(section, "a"), "first");
    EXPECT_EQ(Found(section, "empty"), "");
    EXPECT_EQ(Found(section, "B"), "12345678");
    EXPECT_EQ(Found(section, "C"), "<none>");
}

TEST(ExecutableResources, DamagedSectionsGiveNothingAndReadNothingOutside)
{
    const Bytes good = Table({{"ICON", "data"}});
    std::vector<Bytes> damaged;
    // Tries each length from 0 to 39 of a 40-byte table. Even a cut that loses only padding counts
    // as damage, as the table then claims more bytes than there are.
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    Bytes badMagic = good;
    badMagic[0] = 'X';
    damaged.push_back(badMagic);
    for (const std::size_t at : {12u, 16u, 20u}) {  // table size, name length, data size
        Bytes huge = good;
        // The byte at offset 3 is the highest of the little-endian number, so each length grows to
        // over four billion, far past the section's end.
        huge[at + 3] = 0xFF;
        damaged.push_back(huge);
    }
    for (const auto& section : damaged)
        EXPECT_FALSE(FindSectionResource(section, "ICON").has_value()) << section.size();
    EXPECT_EQ(Found(good, "ICON"), "data");
    // More entries than the table holds: the ones it holds are found, the rest are not read.
    Bytes manyEntries = good;
    // This is the low byte of the entry count, which goes from 1 to 200 while the table's size
    // stays at 40.
    manyEntries[8] = 200;
    EXPECT_EQ(Found(manyEntries, "ICON"), "data");
    EXPECT_EQ(Found(manyEntries, "OTHER"), "<none>");
}

TEST(ExecutableResources, FilesWithoutTheSectionGiveNothing)
{
    winlite::progman::testing::PrivateDesktop desktop;
    const std::string program = PROGMAN_FIXTURE_PROGRAM;
    const std::string bytes = winlite::progman::testing::ReadHostFile(program);
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // when its path is returned.
    const auto write = [&](const std::string& name, std::string_view content) {
        const std::string path = desktop.Root() + "/" + name;
        std::ofstream(path, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
        return path;
    };
    EXPECT_FALSE(ReadResourceSection(write("script", "#!/bin/sh\necho hi\n")).has_value());
    // The first 200 bytes still begin like a program, but what its header points to further on is
    // gone.
    EXPECT_FALSE(ReadResourceSection(write("head", std::string_view(bytes).substr(0, 200))).has_value());
    EXPECT_FALSE(ReadResourceSection(write("empty", "")).has_value());
    EXPECT_FALSE(ReadResourceSection(desktop.Root()).has_value());
    EXPECT_FALSE(ReadResourceSection(desktop.Root() + "/missing").has_value());
    EXPECT_FALSE(ReadResourceSection(PROGMAN_TESTS_WITHOUT_RESOURCES).has_value());
}

}  // namespace
