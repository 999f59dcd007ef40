/*
 * Small INI files are written to a temporary drive and read back through GetPrivateProfileStringA,
 * with both the returned count and the buffer's text compared. Nearly every read goes through
 * ReadValue, which refills one shared buffer before the call and hands back a copy of the result.
 * The first tests fix how names match, what stands in for absent values and how long values are
 * cut. The last one changes a file between reads and uses the count from ProfileReadsForTesting to
 * tell kept values from fresh reads.
 */
#include "dos/Profile.h"

#include "dos/testing/TemporaryDrive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr char kFile[] = "C:\\SETUP.INI";

// What the reader answers for one key, with a buffer poisoned before the call.
struct Read {
    // The returned length leaves out the terminating null: "Word Game Setup" gives 15.
    DWORD count;
    std::string text;
};

Read ReadValue(const char* section, const char* key, const char* def = nullptr, DWORD size = 1025, const char* file = kFile)
{
    // At 2048 bytes the buffer exceeds the largest size passed here, 1025, so the '#' bytes behind
    // the reader's limit stay as they were filled.
    static char buffer[2048];
    std::memset(buffer, '#', sizeof buffer);
    const DWORD count = GetPrivateProfileStringA(section, key, def, buffer, size, file);
    // The text is copied up to its first null, so a later call that refills the static buffer
    // leaves earlier results alone.
    return {count, buffer};
}

class Profile : public testing::Test {
protected:
    winlite::testing::TemporaryDrive drive;
};

TEST_F(Profile, ValuesAreFoundByTheirSectionAndKey)
{
    // Both line endings are mixed on purpose, as are padded names, a repeated key, a repeated
    // section and a last line without an end.
    drive.WriteFile("SETUP.INI",
                    "; the installer's settings\r\n"
                    "[Setup]\r\n"
                    "Caption=Word Game Setup\r\n"
                    "  DefaultDirectory  =  GAMES\\WORD  \r\n"
                    "Empty=\r\n"
                    "Spaces=   \r\n"
                    "  ; Caption=a comment\r\n"
                    "caption=the second of two\r\n"
                    "NoEquals\r\n"
                    "Formula=a=b\r\n"
                    "Accent=Caf\xE9 \x80 \xFF\r\n"
                    "[ files ]\n"
                    "Files=3 and more\n"
                    "[Setup]\n"
                    "Caption=a later section\n"
                    "Late=found\n"
                    "[Items]\n"
                    "Last=no line end");
    // The first match wins: Caption comes from the first [Setup], not from the later duplicates,
    // while Late is still found in the second [Setup]. Formula splits at its first '=', which
    // leaves "a=b".
    const struct {
        const char* section;
        const char* key;
        DWORD count;
        const char* text;
    } cases[] = {
        {"Setup", "Caption", 15, "Word Game Setup"},
        {"SETUP", "CAPTION", 15, "Word Game Setup"},   // names in other case
        {"setup", "defaultdirectory", 10, "GAMES\\WORD"},
        {"Setup", "Empty", 0, ""},
        {"Setup", "Spaces", 0, ""},
        {"Setup", "Formula", 3, "a=b"},
        {"Setup", "Accent", 8, "Caf\xE9 \x80 \xFF"},   // bytes stay bytes
        {"Setup", "NoEquals", 0, ""},
        {"Setup", "Late", 5, "found"},                 // a section given twice
        {"Files", "Files", 10, "3 and more"},
        {"Items", "Last", 11, "no line end"},
        {"Setup", "Missing", 0, ""},
        {"Missing", "Caption", 0, ""},
        {"Files", "Caption", 0, ""},
    };
    for (const auto& c : cases) {
        const Read read = ReadValue(c.section, c.key);
        EXPECT_EQ(read.count, c.count) << c.section << "/" << c.key;
        EXPECT_EQ(read.text, c.text) << c.section << "/" << c.key;
    }
}

TEST_F(Profile, AbsentValuesGiveTheDefaultAndNullIsEmpty)
{
    drive.WriteFile("SETUP.INI", "[Setup]\nCaption=\n");
    EXPECT_EQ(ReadValue("Setup", "Caption", nullptr).count, 0u);
    // An empty value is answered like a missing one: the default lands in the buffer, yet the
    // count stays 0. A caller that looks only at the count does not see the default.
    const Read read = ReadValue("Setup", "Caption", "Default");
    EXPECT_EQ(read.count, 0u);
    EXPECT_EQ(read.text, "Default");
    EXPECT_EQ(ReadValue("Setup", "Caption", nullptr, 1025, "C:\\NONE.INI").text, "");
    EXPECT_EQ(ReadValue("Setup", "Caption", nullptr, 1025, "Q:\\SETUP.INI").count, 0u);
    // A null section leaves the text empty even though a default is given.
    EXPECT_EQ(ReadValue(nullptr, "Caption", "x").text, "");
    EXPECT_EQ(ReadValue("Setup", nullptr, "x").count, 0u);
    // One char is enough as a buffer here, since a size of 0 must write nothing, not even a
    // terminator.
    char untouched = '#';
    EXPECT_EQ(GetPrivateProfileStringA("Setup", "Caption", "x", &untouched, 0, kFile), 0u);
    EXPECT_EQ(untouched, '#');
}

TEST_F(Profile, LongValuesAreCutToTheBuffer)
{
    const std::string value(1500, 'v');
    drive.WriteFile("setup.ini", "[Setup]\nText=" + value + "\n");  // the file is found without regard to case
    // The default size of 1025 holds 1024 characters and the null, so 476 of the 1500 are dropped;
    // a size of 5 leaves four.
    const Read read = ReadValue("Setup", "Text");
    EXPECT_EQ(read.count, 1024u);
    EXPECT_EQ(read.text, value.substr(0, 1024));
    EXPECT_EQ(ReadValue("Setup", "Text", nullptr, 5).text, "vvvv");
}

}  // namespace

namespace {

// A file's values are kept from its second read on; whatever changes the file, in place within the
// same clock tick and at the same size even, is read again.
TEST_F(Profile, AFileIsReadOnceForManyValuesAndAgainWhenItChanges)
{
    std::string ini = "[Files]\r\nFiles=300\r\n";
    for (int i = 1; i <= 300; ++i)
        ini += "File" + std::to_string(i) + "=F" + std::to_string(i) + ".DAT\r\n";
    drive.WriteFile("SETUP.INI", ini);
    EXPECT_EQ(ReadValue("Files", "Files").text, "300");
    EXPECT_EQ(ReadValue("Files", "Files").text, "300");  // read again, and kept
    // Taken after the second read, because the first one alone does not yet keep the values.
    const std::size_t reads = winlite::dos::ProfileReadsForTesting();
    // The keys are asked for as "FILE1" but written as "File1", so the kept values must ignore
    // case as well.
    for (int i = 1; i <= 300; ++i)
        EXPECT_EQ(ReadValue("Files", ("FILE" + std::to_string(i)).c_str()).text, "F" + std::to_string(i) + ".DAT");
    EXPECT_EQ(winlite::dos::ProfileReadsForTesting(), reads);

    {
        // Opening for both input and output does not truncate, so one byte is replaced in place;
        // the inner scope closes the file, and so flushes it, before the next read.
        std::fstream file(drive.HostPath("SETUP.INI"), std::ios::in | std::ios::out | std::ios::binary);
        // The search starts at the '=' and the 1 steps over it, so the 'G' replaces the 'F' of
        // "F7.DAT".
        file.seekp(static_cast<std::streamoff>(ini.find("=F7.DAT") + 1));
        file << 'G';  // the same size, at once
    }
    EXPECT_EQ(ReadValue("Files", "File7").text, "G7.DAT");

    drive.WriteFile("NEW.INI", "[Files]\r\nFile7=H7.DAT\r\n");
    // The rename puts a different file under the same name, where the step before rewrote the same
    // one.
    std::filesystem::rename(drive.HostPath("NEW.INI"), drive.HostPath("SETUP.INI"));
    EXPECT_EQ(ReadValue("Files", "File7").text, "H7.DAT");
    std::filesystem::remove(drive.HostPath("SETUP.INI"));
    EXPECT_EQ(ReadValue("Files", "File7", "gone").text, "gone");
    drive.WriteFile("SETUP.INI", "[Files]\r\nFile7=J7.DAT\r\n");
    EXPECT_EQ(ReadValue("Files", "File7").text, "J7.DAT");
    // Only the permissions change here, so the value must stay as it was.
    std::filesystem::permissions(drive.HostPath("SETUP.INI"), std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadValue("Files", "File7").text, "J7.DAT");
}

}  // namespace
