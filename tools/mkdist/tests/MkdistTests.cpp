// mkdist as its users run it: the folder it makes, its SETUP.INI, and its refusals.

#include "automation/testing/ChildProcess.h"
#include "automation/testing/Poll.h"
#include "dde/testing/PrivateSession.h"
#include "lz/testing/Processes.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using winlite::testing::HaveProgram;
using winlite::testing::RunProgram;

class Mkdist : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "mkdist-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        chmod(m_folder.c_str(), 0755);  // readable by the other user of the permission test
        Write("setup", "#!/bin/sh\necho a setup program\n", 0755);
        // Program Manager is installed for the user, unless a test takes it away.
        session.AddActivationFile("PROGMAN", "/usr/bin/progman");
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }

    void Write(const std::string& name, const std::string& bytes, mode_t mode = 0644) const
    {
        fs::create_directories(fs::path(PathOf(name)).parent_path());
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
        chmod(PathOf(name).c_str(), mode);
    }

    std::string Read(const std::string& name) const
    {
        std::ifstream file(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // Runs mkdist with the test's setup program; answers its exit status. What it wrote on
    // standard error is in Errors() then.
    int Run(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), {MKDIST_PROGRAM, "--setup", PathOf("setup")});
        return RunWithoutSetupOption(arguments);
    }
    int RunWithoutSetupOption(const std::vector<std::string>& arguments) const
    {
        winlite::automation::testing::ProcessOptions options;
        options.arguments = arguments;
        options.errors = PathOf("errors.txt");
        return winlite::automation::testing::RunToEnd(options, std::chrono::seconds(60)).status;
    }
    std::string Errors() const { return Read("errors.txt"); }

    // Every file below the folder with its bytes, to compare before and after.
    std::map<std::string, std::string> Contents(const std::string& folder) const
    {
        std::map<std::string, std::string> contents;
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(PathOf(folder), ignored))
            contents[fs::relative(entry.path(), m_folder).string()] = entry.is_regular_file() ? Read(fs::relative(entry.path(), m_folder).string()) : "(folder)";
        return contents;
    }

    std::set<std::string> Listing(const std::string& folder) const
    {
        std::set<std::string> names;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(PathOf(folder), ignored))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::path m_folder;
    winlite::testing::PrivateSession session;
};

TEST_F(Mkdist, WritesTheCompressedFilesTheProgramAndSetupIni)
{
    Write("in/DIALWD.EXE", "program bytes program bytes", 0755);
    Write("in/readme.txt", "Read me.\r\n");
    ASSERT_EQ(Run({"--caption", "Dialword 2 Setup", "--text=Installs the game.", "--description", "A word game", "--requirements", "4 MB",
                   "--directory", "GAMES\\DIALWD", "--prompt", "Install to:", "--group", "Games,GAMES.GRP", "--item", "DIALWD.EXE,Dialword 2",
                   "--item", "NOTEPAD.EXE README.TXT,Read Me", PathOf("out"), PathOf("in/DIALWD.EXE"), PathOf("in/readme.txt")}),
              0);
    EXPECT_EQ(Listing("out"), (std::set<std::string>{"DIALWD.EX_", "readme.tx_", "setup", "SETUP.INI"}));
    EXPECT_EQ(Read("out/setup"), Read("setup"));
    EXPECT_EQ(Read("out/SETUP.INI"),
              "[Setup]\r\nCaption=Dialword 2 Setup\r\nMainDialogText=Installs the game.\r\nDescription=A word game\r\nRequirements=4 MB\r\n"
              "DefaultDirectory=GAMES\\DIALWD\r\nDirectoryPrompt=Install to:\r\nRequiredDiskSpace=37\r\n\r\n"
              "[Files]\r\nFiles=2\r\nFile1=DIALWD.EX_\r\nFile2=readme.tx_\r\n\r\n"
              "[Group]\r\nName=Games\r\nPath=GAMES.GRP\r\n\r\n"
              "[Items]\r\nItems=2\r\nCmdLine1=DIALWD.EXE\r\nName1=Dialword 2\r\nCmdLine2=NOTEPAD.EXE README.TXT\r\nName2=Read Me\r\n");
    struct stat info {};
    ASSERT_EQ(stat(PathOf("out/DIALWD.EX_").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    ASSERT_EQ(stat(PathOf("out/setup").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
}

TEST_F(Mkdist, NamesAndValuesGoIntoSetupIniInTheInstallersCharacterSet)
{
    Write("in/caf\u00e9", "coffee");
    ASSERT_EQ(Run({"--caption", "Caf\u00e9 Setup", PathOf("out"), PathOf("in/caf\u00e9")}), 0);
    const std::string ini = Read("out/SETUP.INI");
    EXPECT_NE(ini.find("Caption=Caf\xE9 Setup\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("File1=caf_\r\n"), std::string::npos) << ini;
    // The letter that the compressed name lost is kept in the header, as the installer reads it.
    const std::string compressed = Read("out/caf_");
    ASSERT_GT(compressed.size(), 9u);
    EXPECT_EQ(compressed[9], '\xE9');
}

// With no option, the values that a clean install needs come from the first input: the
// caption and default directory from its name, a group named after the caption, and an item
// for each executable input.
TEST_F(Mkdist, DefaultsMakeACleanInstall)
{
    Write("in/hello.sh", "#!/bin/sh\necho hello\n", 0755);
    Write("in/readme.txt", "Read me.\n");
    Write("in/tool", "#!/bin/sh\n", 0700);
    ASSERT_EQ(Run({PathOf("out"), PathOf("in/hello.sh"), PathOf("in/readme.txt"), PathOf("in/tool")}), 0) << Errors();
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(Read("out/SETUP.INI"),
              "[Setup]\r\nCaption=hello\r\nDefaultDirectory=HELLO\r\nRequiredDiskSpace=40\r\n\r\n"
              "[Files]\r\nFiles=3\r\nFile1=hello.s_\r\nFile2=readme.tx_\r\nFile3=too_\r\n\r\n"
              "[Group]\r\nName=hello\r\nPath=HELLO.GRP\r\n\r\n"
              "[Items]\r\nItems=2\r\nCmdLine1=hello.sh\r\nName1=hello\r\nCmdLine2=tool\r\nName2=tool\r\n");
}

TEST_F(Mkdist, WithNoExecutableInputItSaysWhatTheInstallerWillShowAndWhichOptionAvoidsIt)
{
    Write("in/notes.txt", "notes");
    ASSERT_EQ(Run({PathOf("out"), PathOf("in/notes.txt")}), 0) << Errors();
    EXPECT_EQ(Errors(),
              "mkdist: note: no input is executable, so the distribution has no menu item and the installer will show message 1029 "
              "(\"Error:  Number of items not specified in SETUP.INI.\"); give --item CMDLINE,NAME for each item\n");
    EXPECT_EQ(Read("out/SETUP.INI").find("[Items]"), std::string::npos);
    ASSERT_EQ(Run({"--item", "NOTEPAD.EXE NOTES.TXT,Notes", PathOf("out"), PathOf("in/notes.txt")}), 0) << Errors();
    EXPECT_EQ(Errors(), "");
}

// Without Program Manager's activation file in the user's or the system's data folders, the
// installer cannot reach Program Manager: mkdist says so, and how to install it.
TEST_F(Mkdist, SaysSoWhenProgramManagerIsNotInstalled)
{
    Write("in/hello", "#!/bin/sh\n", 0755);
    fs::remove(session.DataHome() + "/winlite/services/PROGMAN");
    ASSERT_EQ(Run({PathOf("out"), PathOf("in/hello")}), 0) << Errors();
    EXPECT_NE(Errors().find("mkdist: note: no activation file of Program Manager (winlite/services/PROGMAN) is in your data folders"),
              std::string::npos)
        << Errors();
    EXPECT_NE(Errors().find("cmake --install build --prefix ~/.local"), std::string::npos) << Errors();
    session.AddActivationFile("PROGMAN", "/usr/bin/progman", true);
    ASSERT_EQ(Run({PathOf("again"), PathOf("in/hello")}), 0) << Errors();
    EXPECT_EQ(Errors(), "");
}

// A template's bytes stay as they are (comments, blank lines, order, line ends), but for the
// values that options set; [Files] is mkdist's.
TEST_F(Mkdist, ATemplateIsKeptByteForByteButForTheValuesSet)
{
    Write("in/a.dat", "0123456789");
    Write("template.ini",
          "; The product's installer\n\n[Group]\nName = Apps\nPath=APPS.GRP\n\n"
          "[Setup]\r\nCaption = Old Caption   \n; counted by hand\nRequiredDiskSpace=5000\n\n"
          "[Files]\nFiles=9\nFile1=STALE.DA_\n; the files\n\n"
          "[Items]\nItems=1\nCmdLine1=A.EXE\nName1=A\n[files]\nFile2=OLD.DA_\n");
    ASSERT_EQ(Run({"--ini", PathOf("template.ini"), "--caption", "New Caption", "--directory", "APPS\\A", "--prompt", "Install to:",
                   PathOf("out"), PathOf("in/a.dat")}),
              0)
        << Errors();
    EXPECT_EQ(Read("out/SETUP.INI"),
              "; The product's installer\n\n[Group]\nName = Apps\nPath=APPS.GRP\n\n"
              "[Setup]\r\nCaption = New Caption\n; counted by hand\nRequiredDiskSpace=5000\nDefaultDirectory=APPS\\A\nDirectoryPrompt=Install to:\n\n"
              "[Files]\nFiles=1\nFile1=a.da_\n; the files\n\n"
              "[Items]\nItems=1\nCmdLine1=A.EXE\nName1=A\n");
    // A key that is absent goes at the end of its section, a section at the end of the text.
    Write("short.ini", "[Setup]\r\nCaption=Short");
    ASSERT_EQ(Run({"--ini", PathOf("short.ini"), "--group", "Tools,TOOLS.GRP", "--item", "A.DAT,A", PathOf("out2"), PathOf("in/a.dat")}), 0)
        << Errors();
    EXPECT_EQ(Read("out2/SETUP.INI"),
              "[Setup]\r\nCaption=Short\r\nDefaultDirectory=A\r\nRequiredDiskSpace=10\r\n\r\n"
              "[Files]\r\nFiles=1\r\nFile1=a.da_\r\n\r\n[Group]\r\nName=Tools\r\nPath=TOOLS.GRP\r\n\r\n"
              "[Items]\r\nItems=1\r\nCmdLine1=A.DAT\r\nName1=A\r\n");
}

TEST_F(Mkdist, ATemplateThatIsNotIniTextIsRefusedWithTheLineAtFault)
{
    Write("in/a.dat", "a");
    Write("out/KEEP.ME", "an earlier file");
    const struct {
        std::string text;
        std::string fault;
    } cases[] = {
        {std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 11) + "[Setup]\n", "line 1: a control character"},
        {"[Setup]\nCaption=A\n[Group\nName=G\n", "line 3: a section header is a name in square brackets"},
        {"[Setup]\r\nthis is prose\r\n", "line 2: neither a section header, a key=value line nor a comment"},
        {"Caption=A\n[Setup]\n", "line 1: a key before the first section header"},
        {"[Setup]\n\n=value\n", "line 3: a value without a key"},
    };
    for (const auto& c : cases) {
        Write("template.ini", c.text);
        EXPECT_EQ(Run({"--ini", PathOf("template.ini"), PathOf("out"), PathOf("in/a.dat")}), 1) << c.fault;
        EXPECT_EQ(Errors(), "mkdist: " + PathOf("template.ini") + " is not INI text: " + Errors().substr(Errors().find("line ")));
        EXPECT_NE(Errors().find(c.fault), std::string::npos) << Errors();
        EXPECT_EQ(Listing("out"), std::set<std::string>{"KEEP.ME"}) << c.fault;
    }
}

// An SZDD header cannot state 4 GiB or more: such a file is stored plain under its own name,
// which the installer copies as it is, and the disk space saturates as the installer reads it.
TEST_F(Mkdist, AFileOf4GiBOrMoreIsStoredPlain)
{
    const std::uint64_t size = (std::uint64_t{1} << 32) + 3;
    Write("in/big.img", "START");
    ASSERT_EQ(truncate(PathOf("in/big.img").c_str(), static_cast<off_t>(size - 3)), 0);
    std::ofstream(PathOf("in/big.img"), std::ios::binary | std::ios::app) << "END";  // sparse between
    Write("in/run", "#!/bin/sh\n", 0755);
    ASSERT_EQ(Run({PathOf("out"), PathOf("in/big.img"), PathOf("in/run")}), 0) << Errors();
    EXPECT_EQ(Errors(), "mkdist: note: " + PathOf("in/big.img") +
                            " is 4 GiB or more, more than a compressed file's header can state: it is stored as it is, as big.img\n");
    EXPECT_EQ(Listing("out"), (std::set<std::string>{"big.img", "ru_", "setup", "SETUP.INI"}));
    const std::string ini = Read("out/SETUP.INI");
    EXPECT_NE(ini.find("RequiredDiskSpace=2147483647\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("File1=big.img\r\nFile2=ru_\r\n"), std::string::npos) << ini;
    EXPECT_EQ(fs::file_size(PathOf("out/big.img")), size);
    std::ifstream copy(PathOf("out/big.img"), std::ios::binary);
    char start[5] = {}, end[3] = {}, middle = 'x';
    copy.read(start, 5);
    copy.seekg(static_cast<std::streamoff>(size / 2));
    copy.get(middle);
    copy.seekg(static_cast<std::streamoff>(size - 3));
    copy.read(end, 3);
    EXPECT_EQ(std::string(start, 5), "START");
    EXPECT_EQ(middle, '\0');
    EXPECT_EQ(std::string(end, 3), "END");
}

// No output may be an input: not by its name, another name of its folder, a hard link, the
// setup program or the template. The refusal comes before anything is written.
TEST_F(Mkdist, AnOutputThatIsAnInputIsRefusedBeforeAnythingIsWritten)
{
    Write("in/data_", "plain data, not compressed");
    Write("in/a.txt", "a");
    Write("out/SETUP.INI", "[Setup]\nCaption=Template\n");
    fs::copy_file(PathOf("setup"), PathOf("out/setup"));
    fs::create_directory_symlink(PathOf("in"), PathOf("link"));
    fs::create_directories(PathOf("hard"));
    fs::create_hard_link(PathOf("in/a.txt"), PathOf("hard/a.tx_"));
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string input;
    } cases[] = {
        {"its own folder", {PathOf("in"), PathOf("in/data_")}, "in/data_"},
        {"its folder through a link", {PathOf("link"), PathOf("in/data_")}, "in/data_"},
        {"a hard link of it", {PathOf("hard"), PathOf("in/a.txt")}, "in/a.txt"},
        {"the setup program", {"--setup", PathOf("out/setup"), PathOf("out"), PathOf("in/a.txt")}, "out/setup"},
        {"the template", {"--ini", PathOf("out/SETUP.INI"), PathOf("out"), PathOf("in/a.txt")}, "out/SETUP.INI"},
    };
    const auto before = Contents("");
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.arguments), 1) << c.name;
        EXPECT_NE(Errors().find("it is the input " + PathOf(c.input) + ", which mkdist never writes over"), std::string::npos)
            << c.name << ": " << Errors();
        auto after = Contents("");
        after.erase("errors.txt");
        auto expected = before;
        expected.erase("errors.txt");
        EXPECT_EQ(after, expected) << c.name;
    }
}

// What the installer would read differently from what mkdist writes is refused, with the reason.
TEST_F(Mkdist, NamesAndValuesThatTheInstallerReadsDifferentlyAreRefused)
{
    Write("out/KEEP.ME", "an earlier file");
    const std::string longText(1025, 'x');
    const std::string longDirectory(257, 'D');
    const struct {
        std::vector<std::string> options;
        std::string file;  // an input's name
        std::string reason;
    } cases[] = {
        {{}, " lead.txt", "starts or ends with white space, which the installer's reader drops"},
        {{}, "trail.txt ", "starts or ends with white space"},
        {{}, "back\\slash.txt", "holds a backslash, which the installer takes for a folder's separator"},
        {{}, "tab\there.txt", "holds a control character"},
        {{}, "two\nlines.txt", "holds a line break"},
        {{}, "\u0101.txt", "a character that Windows-1252, the installer's character set, lacks"},
        {{}, "what?.txt", "which the installer's file names may not hold"},
        {{"--caption", " Padded"}, "a.txt", "starts or ends with white space"},
        {{"--text", "one\r\ntwo"}, "a.txt", "holds a line break"},
        {{"--description", "bell\x07"}, "a.txt", "holds a control character"},
        {{"--requirements", "\u20ac 5 \u0101"}, "a.txt", "a character that Windows-1252"},
        {{"--prompt", longText}, "a.txt", "longer than 1024 characters"},
        {{"--directory", "C:\\GAMES"}, "a.txt", "starts with a drive letter"},
        {{"--directory", "\\GAMES"}, "a.txt", "starts with a backslash"},
        {{"--directory", "GAMES\\"}, "a.txt", "an empty folder name"},
        {{"--directory", "MY GAMES"}, "a.txt", "holds white space, which the directory dialog drops"},
        {{"--directory", "GAMES\\..\\.."}, "a.txt", "the folder name .."},
        {{"--directory", "GA|MES"}, "a.txt", "which folder names may not hold"},
        {{"--directory", longDirectory}, "a.txt", "longer than the 256 characters"},
        {{"--directory", ""}, "a.txt", "it is empty"},
        {{"--space", "12kB"}, "a.txt", "not a number of bytes from 0 to 2147483647"},
        {{"--space", "2147483648"}, "a.txt", "not a number of bytes"},
        {{"--group", "Games)][ShowGroup(Other,GAMES.GRP"}, "a.txt", "Program Manager cannot read the command \"[CreateGroup(Games)][ShowGroup(Other, GAMES.GRP)]\""},
        {{"--group", "Games,GAMES.GRP)][DeleteItem(X"}, "a.txt", "Program Manager"},
        {{"--item", "A.TXT,Read)][DeleteItem(Other"}, "a.txt", "reads the command \"[DeleteItem(Read)][DeleteItem(Other)]\" as 2 commands"},
        {{"--item", "A.TXT, Read me"}, "a.txt", "starts or ends with white space"},
        {{"--caption", "Games)][X("}, "a.txt", "the group Games)][X(: Program Manager"},
    };
    for (const auto& c : cases) {
        Write("in/" + c.file, "content");
        std::vector<std::string> arguments = c.options;
        arguments.push_back(PathOf("out"));
        arguments.push_back(PathOf("in/" + c.file));
        const std::string what = (c.options.empty() ? "the name " + c.file : c.options[0] + " " + c.options[1].substr(0, 40));
        EXPECT_EQ(Run(arguments), 1) << what;
        EXPECT_EQ(Errors().rfind("mkdist: ", 0), 0u) << what << ": " << Errors();
        EXPECT_NE(Errors().find(c.reason), std::string::npos) << what << ": " << Errors();
        EXPECT_EQ(Listing("out"), std::set<std::string>{"KEEP.ME"}) << what;
        fs::remove(PathOf("in/" + c.file));
    }
}

TEST_F(Mkdist, AQuitRequestWhileItCompressesLeavesTheFolderAsItWas)
{
    std::mt19937 random(3);
    std::string noise(96 * 1024 * 1024, '\0');
    for (auto& byte : noise)
        byte = static_cast<char>(random());
    Write("in/big.dat", noise);
    fs::create_directories(PathOf("out"));
    Write("out/KEEP.TXT", "already here");
    const auto before = Contents("out");

    winlite::automation::testing::ProcessOptions options;
    options.arguments = {MKDIST_PROGRAM, "--setup", PathOf("setup"), PathOf("out"), PathOf("in/big.dat")};
    options.errors = PathOf("errors.txt");
    winlite::automation::testing::ChildProcess mkdist(options);
    // Stopped while the compressed file is being written, in its staging folder.
    ASSERT_TRUE(winlite::automation::testing::PollUntil([&] {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(PathOf("out"), ignored))
            if (entry.path().filename() == "big.da_" && entry.file_size(ignored) > 0)
                return true;
        return false;
    }));
    mkdist.Stop(std::chrono::seconds(30));
    EXPECT_EQ(mkdist.WaitForExit(std::chrono::seconds(1)), 128 + SIGTERM) << "ended by its signal, once it has cleaned up";
    EXPECT_EQ(Contents("out"), before);
    EXPECT_NE(Errors().find("mkdist: stopped by TERM"), std::string::npos) << Errors();
}

TEST_F(Mkdist, HelpPrintsTheUsage)
{
    ASSERT_EQ(RunProgram({MKDIST_PROGRAM, "--help"}, {}, PathOf("help.txt")), 0);
    EXPECT_EQ(Read("help.txt").rfind("Usage: mkdist [OPTION]... OUTDIR FILE...\n", 0), 0u);
}

TEST_F(Mkdist, RefusalsFailAndLeaveNothingHalfWritten)
{
    Write("in/a.txt", "a");
    Write("in/a.txz", "z");
    Write("out/KEEP.ME", "an earlier file");
    Write("notafolder", "x");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
    } const cases[] = {
        {"a missing input", {PathOf("out"), PathOf("in/a.txt"), PathOf("in/missing.dat")}},
        {"two inputs of one compressed name", {PathOf("out"), PathOf("in/a.txt"), PathOf("in/a.txz")}},
        {"the same name in another case", {PathOf("out"), PathOf("in/a.txt"), PathOf("in/../in/A.TXT")}},
        {"a folder as input", {PathOf("out"), PathOf("in")}},
        {"a missing template", {"--ini", PathOf("missing.ini"), PathOf("out"), PathOf("in/a.txt")}},
        {"a missing setup program", {"--setup", PathOf("nosetup"), PathOf("out"), PathOf("in/a.txt")}},
        {"an unknown option", {"--colour", "red", PathOf("out"), PathOf("in/a.txt")}},
        {"no file", {PathOf("out")}},
        {"a bad space", {"--space", "lots", PathOf("out"), PathOf("in/a.txt")}},
        {"a group without a path", {"--group", "Games", PathOf("out"), PathOf("in/a.txt")}},
        {"a value of two lines", {"--caption", "one\ntwo", PathOf("out"), PathOf("in/a.txt")}},
        {"a name the installer cannot read", {PathOf("out"), PathOf("in/a.txt"), PathOf("in/\u0101.txt")}},
        {"a value the installer cannot read", {"--caption", "\u0101", PathOf("out"), PathOf("in/a.txt")}},
        {"a file where a folder stands", {PathOf("out"), PathOf("in/a.txt"), PathOf("in/b.txt")}},
    };
    Write("in/A.TXT", "capital");
    Write("in/\u0101.txt", "a-macron");
    Write("in/b.txt", "b");
    fs::create_directories(PathOf("out/b.tx_"));
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.arguments), 1) << c.name;
        EXPECT_EQ(Errors().rfind("mkdist: ", 0), 0u) << c.name << ": " << Errors();
        EXPECT_EQ(Listing("out"), (std::set<std::string>{"KEEP.ME", "b.tx_"})) << c.name;
    }
    EXPECT_NE(Run({PathOf("notafolder/out"), PathOf("in/a.txt")}), 0);
    EXPECT_NE(Run({PathOf("new/deeper/out"), PathOf("in/missing")}), 0);
    EXPECT_FALSE(fs::exists(PathOf("new")));
}

TEST_F(Mkdist, AnUnwritableFolderIsRefused)
{
    Write("in/a.txt", "a");
    fs::create_directories(PathOf("locked"));
    chmod(PathOf("locked").c_str(), 0555);
    std::vector<std::string> command = {MKDIST_PROGRAM, "--setup", PathOf("setup"), PathOf("locked/out"), PathOf("in/a.txt")};
    if (geteuid() == 0) {
        // No permission stops root: the run is made as another user.
        ASSERT_TRUE(HaveProgram("setpriv"));
        command.insert(command.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    EXPECT_EQ(RunProgram(command), 1);
    EXPECT_EQ(Listing("locked"), std::set<std::string>{});
    command.back() = PathOf("in/a.txt");
    command[command.size() - 2] = PathOf("locked");
    EXPECT_EQ(RunProgram(command), 1);
    EXPECT_EQ(Listing("locked"), std::set<std::string>{});
}

// An installed mkdist copies the setup program installed beside it, wherever the pair was put;
// the build's mkdist copies the build's setup.
TEST_F(Mkdist, FindsTheSetupProgramRelativeToItself)
{
    Write("in/a.txt", "a");
    Write("tree/lib/winlite/setup", "#!/bin/sh\necho the installed setup\n", 0755);
    fs::create_directories(PathOf("tree/bin"));
    fs::copy_file(MKDIST_PROGRAM, PathOf("tree/bin/mkdist"));
    ASSERT_EQ(RunProgram({PathOf("tree/bin/mkdist"), PathOf("installed"), PathOf("in/a.txt")}), 0);
    EXPECT_EQ(Read("installed/setup"), Read("tree/lib/winlite/setup"));
    ASSERT_EQ(RunProgram({MKDIST_PROGRAM, PathOf("built"), PathOf("in/a.txt")}), 0);
    std::ifstream built(MKDIST_BUILD_SETUP, std::ios::binary);
    EXPECT_TRUE(Read("built/setup") == std::string(std::istreambuf_iterator<char>(built), std::istreambuf_iterator<char>()));
    fs::remove(PathOf("tree/lib/winlite/setup"));
    EXPECT_EQ(RunProgram({PathOf("tree/bin/mkdist"), PathOf("missing"), PathOf("in/a.txt")}), 1);
    EXPECT_FALSE(fs::exists(PathOf("missing")));
}

// What mkdist writes expands with Debian's msexpand, from 0 bytes up.
TEST_F(Mkdist, ItsFilesExpandWithMsexpand)
{
    ASSERT_TRUE(HaveProgram("msexpand")) << "msexpand (Debian package mscompress) is needed";
    std::mt19937 random(9);
    std::vector<std::string> arguments = {PathOf("out")};
    std::vector<std::string> contents;
    // The largest is more than the encoder's buffer holds, so that its stream moves on.
    for (const std::size_t size : {0, 1, 2, 15, 16, 17, 100, 5000, 70000, 2'500'000}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = random() % 3 == 0 ? static_cast<char>(random() % (size > 100000 ? 8 : 256)) : "ab "[i % 3];
        const std::string name = "in/file" + std::to_string(size) + ".bin";
        Write(name, bytes);
        arguments.push_back(PathOf(name));
        contents.push_back(bytes);
    }
    ASSERT_EQ(Run(arguments), 0);
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const std::string compressed = "out/" + fs::path(arguments[i + 1]).filename().replace_extension(".bi_").string();
        ASSERT_EQ(RunProgram({"msexpand"}, PathOf(compressed), PathOf("expanded")), 0) << compressed;
        EXPECT_TRUE(Read("expanded") == contents[i]) << compressed;
    }
}

}  // namespace
