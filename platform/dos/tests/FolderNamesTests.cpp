// The case-insensitive lookup of names keeps each folder's listing: it must answer what a
// fresh read of the folder would, whoever changed the folder since and however.

#include "dos/FolderNames.h"

#include "dos/Drives.h"
#include "dos/File.h"
#include "dos/testing/TemporaryDrive.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using winlite::dos::FolderReadsForTesting;
using winlite::dos::ToHostPath;

// The watches this process holds, by the kernel's own account of its inotify queues.
std::size_t WatchesHeld()
{
    std::size_t count = 0;
    for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (fs::read_symlink(fd.path(), error).string() != "anon_inode:inotify")
            continue;
        std::ifstream info("/proc/self/fdinfo/" + fd.path().filename().string());
        for (std::string line; std::getline(info, line);)
            count += line.starts_with("inotify wd:") ? 1 : 0;
    }
    return count;
}

class KeptListings : public testing::Test {
protected:
    void SetUp() override
    {
        drive.MakeFolder("Dest");
        drive.WriteFile("Dest/alpha.txt", "");
    }

    // The host path that a DOS path below C:\DEST leads to, relative to the drive's root.
    std::string Found(const std::string& name) const
    {
        const std::string host = ToHostPath(("C:\\DEST\\" + name).c_str());
        return host.substr(drive.Root().size() + 1);
    }

    winlite::testing::TemporaryDrive drive;
};

TEST_F(KeptListings, NamesAreFoundByTheAnsiCaseRuleFromTheListingKept)
{
    for (const char* name : {"café", "œuvre.txt", "ÿes", "÷", "straße"})
        drive.WriteFile(std::string("Dest/") + name, "");
    const struct {
        const char* dos;    // Windows-1252
        const char* found;  // below the drive's root
    } cases[] = {
        {"CAF\xC9", "Dest/café"},
        {"caf\xE9", "Dest/café"},
        {"\x8CUVRE.TXT", "Dest/œuvre.txt"},  // the capital of a letter of the upper half
        {"\x9F" "ES", "Dest/ÿes"},
        {"\xD7", "Dest/\xC3\x97"},          // × is no capital of ÷: kept as written
        {"STRA\xDF" "E", "Dest/straße"},     // ß has no capital of its own
        {"STRASSE", "Dest/STRASSE"},
        {"ALPHA.TXT", "Dest/alpha.txt"},
        {"NEW.TXT", "Dest/NEW.TXT"},
    };
    const auto lookUpAll = [&] {
        for (const auto& c : cases)
            EXPECT_EQ(Found(c.dos), c.found) << c.dos;
    };
    // The drive's root, where DEST is found as Dest, and the folder itself are read afresh the
    // first time, and once more to be kept; then never again.
    lookUpAll();
    const std::size_t reads = FolderReadsForTesting();
    for (int round = 0; round < 50; ++round)
        lookUpAll();
    EXPECT_EQ(FolderReadsForTesting(), reads);
}

TEST_F(KeptListings, WhatAnotherProgramChangesBetweenTwoLookupsIsSeen)
{
    EXPECT_EQ(Found("OTHER.TXT"), "Dest/OTHER.TXT");
    ASSERT_EQ(std::system(("touch '" + drive.HostPath("Dest/other.txt") + "'").c_str()), 0);
    EXPECT_EQ(Found("OTHER.TXT"), "Dest/other.txt");

    ASSERT_EQ(std::system(("mv '" + drive.HostPath("Dest/other.txt") + "' '" + drive.HostPath("Dest/Other.Txt") + "'").c_str()), 0);
    EXPECT_EQ(Found("OTHER.TXT"), "Dest/Other.Txt");  // a name changed only in case

    ASSERT_EQ(std::system(("rm '" + drive.HostPath("Dest/Other.Txt") + "'").c_str()), 0);
    EXPECT_EQ(Found("OTHER.TXT"), "Dest/OTHER.TXT");
    fs::create_hard_link(drive.HostPath("Dest/alpha.txt"), drive.HostPath("Dest/linked"));
    EXPECT_EQ(Found("LINKED"), "Dest/linked");
}

TEST_F(KeptListings, NamesThisProgramCreatesAreFoundWithoutReadingTheFolderAgain)
{
    EXPECT_EQ(Found("ALPHA.TXT"), "Dest/alpha.txt");
    EXPECT_EQ(Found("ALPHA.TXT"), "Dest/alpha.txt");  // kept from the second time on
    const std::size_t reads = FolderReadsForTesting();
    for (int i = 0; i < 200; ++i) {
        const std::string name = "file" + std::to_string(i) + ".dat";
        EXPECT_EQ(Found("FILE" + std::to_string(i) + ".DAT"), "Dest/FILE" + std::to_string(i) + ".DAT");
        ASSERT_TRUE(CFile().Open(("C:\\DEST\\" + name).c_str(), CFile::modeCreate | CFile::modeWrite));
        EXPECT_EQ(Found("FILE" + std::to_string(i) + ".DAT"), "Dest/" + name);
    }
    EXPECT_EQ(FolderReadsForTesting(), reads);
}

// A watch makes the end of the process wait for the kernel to let go of it, which a program that
// looks up one name should not pay.
TEST_F(KeptListings, AFolderLookedInOnceIsReadWithoutAWatch)
{
    EXPECT_EQ(Found("ALPHA.TXT"), "Dest/alpha.txt");
    EXPECT_EQ(Found("ALPHA.TXT"), "Dest/alpha.txt");
    drive.MakeFolder("Dest/Once");
    drive.WriteFile("Dest/Once/y.txt", "");
    const std::size_t watches = WatchesHeld();
    EXPECT_EQ(Found("ONCE\\Y.TXT"), "Dest/Once/y.txt");
    EXPECT_EQ(WatchesHeld(), watches);
    EXPECT_EQ(Found("ONCE\\Y.TXT"), "Dest/Once/y.txt");
    EXPECT_EQ(WatchesHeld(), watches + 1);
}

TEST_F(KeptListings, AFolderReplacedIsReadAnewEvenOnTheSameInode)
{
    for (int round = 0; round < 20; ++round) {
        const std::string held = round % 2 ? "beta.txt" : "alpha.txt";
        const std::string next = round % 2 ? "alpha.txt" : "beta.txt";
        const auto upper = [](std::string name) {
            for (char& ch : name)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            return name;
        };
        EXPECT_EQ(Found(upper(held)), "Dest/" + held) << round;
        fs::remove_all(drive.HostPath("Dest"));
        drive.MakeFolder("Dest");  // within the same second, often on the inode just freed
        drive.WriteFile("Dest/" + next, "");
        EXPECT_EQ(Found(upper(held)), "Dest/" + upper(held)) << round;
        EXPECT_EQ(Found(upper(next)), "Dest/" + next) << round;
    }

    // Moved away and another put in its place: each path leads to its own folder's names.
    EXPECT_EQ(Found("ALPHA.TXT"), "Dest/alpha.txt");
    fs::rename(drive.HostPath("Dest"), drive.HostPath("Old"));
    drive.MakeFolder("Dest");
    drive.WriteFile("Dest/gamma.txt", "");
    EXPECT_EQ(Found("ALPHA.TXT"), "Dest/ALPHA.TXT");
    EXPECT_EQ(Found("GAMMA.TXT"), "Dest/gamma.txt");
    EXPECT_EQ(ToHostPath("C:\\OLD\\ALPHA.TXT"), drive.HostPath("Old/alpha.txt"));
}

// A child made by fork shares the parent's descriptors: what it looks up must not take from
// the parent the news of a change.
TEST_F(KeptListings, AForkedChildLeavesTheParentsListingsCurrent)
{
    EXPECT_EQ(Found("DELTA.TXT"), "Dest/DELTA.TXT");
    drive.WriteFile("Dest/delta.txt", "");
    EXPECT_EXIT(std::exit(Found("DELTA.TXT") == "Dest/delta.txt" ? 0 : 1), testing::ExitedWithCode(0), "");
    EXPECT_EQ(Found("DELTA.TXT"), "Dest/delta.txt");
}

}  // namespace
