// mkdist as its users run it: the folder it makes, its SETUP.INI, and its refusals.

#include "lz/testing/Processes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using winlite::testing::HaveProgram;
using winlite::testing::RunProgram;

// Gives each test a temporary folder and a small script as the setup program. The tests name files
// relative to that folder, and PathOf turns the names into full paths.
class Mkdist : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "mkdist-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        // mkdtemp creates the folder with mode 0700, which would shut that user out.
        chmod(m_folder.c_str(), 0755);  // readable by the other user of the permission test
        Write("setup", "#!/bin/sh\necho a setup program\n", 0755);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }

    // Makes the parent folders as needed. The mode is set after writing, because ofstream takes
    // none, and chmod is not narrowed by the umask.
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

    // Runs mkdist with the test's setup program; answers its exit status.
    int Run(std::vector<std::string> arguments, const std::string& output = {}) const
    {
        // The fixture's --setup goes in front of the test's arguments, so a case that brings its
        // own --setup passes the option twice.
        arguments.insert(arguments.begin(), {MKDIST_PROGRAM, "--setup", PathOf("setup")});
        return RunProgram(arguments, {}, output);
    }

    std::set<std::string> Listing(const std::string& folder) const
    {
        // A set makes the comparison independent of the order in which the directory is read.
        // Through the error code, a folder that does not exist gives an empty set instead of an
        // exception.
        std::set<std::string> names;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(PathOf(folder), ignored))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::path m_folder;
};

TEST_F(Mkdist, WritesTheCompressedFilesTheProgramAndSetupIni)
{
    // The two inputs are 27 and 10 bytes long, which add up to the RequiredDiskSpace=37 expected
    // below: the space counts installed sizes, not compressed ones.
    Write("in/DIALWD.EXE", "program bytes program bytes", 0755);
    Write("in/readme.txt", "Read me.\r\n");
    ASSERT_EQ(Run({"--caption", "Dialword 2 Setup", "--text=Installs the game.", "--description", "A word game", "--requirements", "4 MB",
                   "--directory", "GAMES\\DIALWD", "--prompt", "Install to:", "--group", "Games,GAMES.GRP", "--item", "DIALWD.EXE,Dialword 2",
                   "--item", "NOTEPAD.EXE README.TXT,Read Me", PathOf("out"), PathOf("in/DIALWD.EXE"), PathOf("in/readme.txt")}),
              0);
    // The last letter of each extension becomes an underscore and the rest keeps its case, so
    // readme.txt gives readme.tx_.
    EXPECT_EQ(Listing("out"), (std::set<std::string>{"DIALWD.EX_", "readme.tx_", "setup", "SETUP.INI"}));
    EXPECT_EQ(Read("out/setup"), Read("setup"));
    EXPECT_EQ(Read("out/SETUP.INI"),
              "[Setup]\r\nCaption=Dialword 2 Setup\r\nMainDialogText=Installs the game.\r\nDescription=A word game\r\nRequirements=4 MB\r\n"
              "DefaultDirectory=GAMES\\DIALWD\r\nDirectoryPrompt=Install to:\r\nRequiredDiskSpace=37\r\n\r\n"
              "[Files]\r\nFiles=2\r\nFile1=DIALWD.EX_\r\nFile2=readme.tx_\r\n\r\n"
              "[Group]\r\nName=Games\r\nPath=GAMES.GRP\r\n\r\n"
              "[Items]\r\nItems=2\r\nCmdLine1=DIALWD.EXE\r\nName1=Dialword 2\r\nCmdLine2=NOTEPAD.EXE README.TXT\r\nName2=Read Me\r\n");
    // The program was written with mode 0755, and its compressed file must carry the same mode.
    struct stat info {};
    ASSERT_EQ(stat(PathOf("out/DIALWD.EX_").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    ASSERT_EQ(stat(PathOf("out/setup").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
}

TEST_F(Mkdist, NamesAndValuesGoIntoSetupIniInTheInstallersCharacterSet)
{
    // The name has no extension, so the underscore takes the place of its own last letter, here
    // the accented one.
    Write("in/caf\u00e9", "coffee");
    ASSERT_EQ(Run({"--caption", "Caf\u00e9 Setup", PathOf("out"), PathOf("in/caf\u00e9")}), 0);
    const std::string ini = Read("out/SETUP.INI");
    // The arguments hold the letter as two bytes of UTF-8; SETUP.INI must hold it as the single
    // byte E9.
    EXPECT_NE(ini.find("Caption=Caf\xE9 Setup\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("File1=caf_\r\n"), std::string::npos) << ini;
    // The letter that the compressed name lost is kept in the header, as the installer reads it.
    const std::string compressed = Read("out/caf_");
    // Index 9 is read next, so at least ten bytes must be there.
    ASSERT_GT(compressed.size(), 9u);
    EXPECT_EQ(compressed[9], '\xE9');
}

TEST_F(Mkdist, ATemplateGivesTheOtherValuesAndOptionsWin)
{
    // These ten bytes would need a space of 10, but the template's 5000 must stay, since no
    // --space is given.
    Write("in/a.dat", "0123456789");
    Write("template.ini",
          "; a template\n[Setup]\nCaption=Old Caption\nRequiredDiskSpace=5000\nDefaultDirectory=APPS\\A\n"
          "[Files]\nFiles=9\nFile1=STALE.DA_\n[Group]\nName=Apps\nPath=APPS.GRP\n[Items]\nItems=1\nCmdLine1=A.EXE\nName1=A\n");
    ASSERT_EQ(Run({"--ini", PathOf("template.ini"), "--caption", "New Caption", PathOf("out"), PathOf("in/a.dat")}), 0);
    // Caption changes where it stands, while the template's [Files] is dropped whole, with its
    // count of 9 and its stale File1, and a new one comes last. The comment line is not carried
    // over.
    EXPECT_EQ(Read("out/SETUP.INI"),
              "[Setup]\r\nCaption=New Caption\r\nRequiredDiskSpace=5000\r\nDefaultDirectory=APPS\\A\r\n\r\n"
              "[Group]\r\nName=Apps\r\nPath=APPS.GRP\r\n\r\n"
              "[Items]\r\nItems=1\r\nCmdLine1=A.EXE\r\nName1=A\r\n\r\n"
              "[Files]\r\nFiles=1\r\nFile1=a.da_\r\n");
}

TEST_F(Mkdist, ATemplateIsReadAsTheInstallerReadsIt)
{
    Write("in/a.dat", "a");
    // Keys match without regard to case and the first one counts, so the second caption
    // disappears. "[Group" has no closing bracket and opens no section, so DefaultDirectory still
    // belongs to [Setup]. The line starting with # is an ordinary key here, not a comment.
    Write("template.ini", "[Setup]\nCaption=First\ncaption=Second\n#Note=kept\n[Group\nDefaultDirectory=APPS\n");
    ASSERT_EQ(Run({"--ini", PathOf("template.ini"), PathOf("out"), PathOf("in/a.dat")}), 0);
    EXPECT_EQ(Read("out/SETUP.INI"),
              "[Setup]\r\nCaption=First\r\n#Note=kept\r\nDefaultDirectory=APPS\r\nRequiredDiskSpace=1\r\n\r\n"
              "[Files]\r\nFiles=1\r\nFile1=a.da_\r\n");
}

TEST_F(Mkdist, HelpPrintsTheUsage)
{
    ASSERT_EQ(RunProgram({MKDIST_PROGRAM, "--help"}, {}, PathOf("help.txt")), 0);
    // rfind with position 0 can only match at the very start, so this checks how the text begins
    // and leaves the rest open.
    EXPECT_EQ(Read("help.txt").rfind("Usage: mkdist [OPTION]... OUTDIR FILE...\n", 0), 0u);
}

TEST_F(Mkdist, RefusalsFailAndLeaveNothingHalfWritten)
{
    Write("in/a.txt", "a");
    Write("in/a.txz", "z");
    // The earlier file must survive each refusal, and nothing may appear next to it.
    Write("out/KEEP.ME", "an earlier file");
    Write("notafolder", "x");
    // Most cases name the good input a.txt first, so a refusal caused by a later argument must not
    // leave a.tx_ behind. a.txt and a.txz collide because both would become a.tx_.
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
    // The table above holds only paths, so these files can still be made before the first run.
    // They must exist, or their cases would fail merely as missing inputs.
    Write("in/A.TXT", "capital");
    Write("in/\u0101.txt", "a-macron");
    Write("in/b.txt", "b");
    // A folder takes the name that b.txt would be compressed to; it belongs to the listing
    // expected after every case.
    fs::create_directories(PathOf("out/b.tx_"));
    for (const auto& c : cases) {
        EXPECT_NE(Run(c.arguments), 0) << c.name;
        EXPECT_EQ(Listing("out"), (std::set<std::string>{"KEEP.ME", "b.tx_"})) << c.name;
    }
    // A regular file stands where a parent folder would be needed, so the output folder cannot be
    // made.
    EXPECT_NE(Run({PathOf("notafolder/out"), PathOf("in/a.txt")}), 0);
    // The input is missing, and even the outermost of the new folders must not be there
    // afterwards.
    EXPECT_NE(Run({PathOf("new/deeper/out"), PathOf("in/missing")}), 0);
    EXPECT_FALSE(fs::exists(PathOf("new")));
}

TEST_F(Mkdist, AnUnwritableFolderIsRefused)
{
    Write("in/a.txt", "a");
    fs::create_directories(PathOf("locked"));
    // Mode 0555 lets the folder be listed but nothing be created in it.
    chmod(PathOf("locked").c_str(), 0555);
    // The command is built here and not by Run, because setpriv may have to go in front of the
    // program.
    std::vector<std::string> command = {MKDIST_PROGRAM, "--setup", PathOf("setup"), PathOf("locked/out"), PathOf("in/a.txt")};
    if (geteuid() == 0) {
        // No permission stops root: the run is made as another user.
        ASSERT_TRUE(HaveProgram("setpriv"));
        // Clearing the supplementary groups matters as well: groups kept from root could still
        // grant access.
        command.insert(command.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    EXPECT_EQ(RunProgram(command), 1);
    EXPECT_EQ(Listing("locked"), std::set<std::string>{});
    command.back() = PathOf("in/a.txt");
    // The output folder is the last argument but one. The first run had to create a folder inside
    // the locked one; this run has to write into the locked folder itself.
    command[command.size() - 2] = PathOf("locked");
    EXPECT_EQ(RunProgram(command), 1);
    EXPECT_EQ(Listing("locked"), std::set<std::string>{});
}

// An installed mkdist copies the setup program installed beside it, wherever the pair was put;
// the build's mkdist copies the build's setup.
TEST_F(Mkdist, FindsTheSetupProgramRelativeToItself)
{
    // Run would pass --setup and so bypass the search, which is why this test calls RunProgram
    // itself.
    Write("in/a.txt", "a");
    Write("tree/lib/winlite/setup", "#!/bin/sh\necho the installed setup\n", 0755);
    // From tree/bin, the path ../lib/winlite/setup leads to the script just written, as in an
    // installed tree.
    fs::create_directories(PathOf("tree/bin"));
    fs::copy_file(MKDIST_PROGRAM, PathOf("tree/bin/mkdist"));
    ASSERT_EQ(RunProgram({PathOf("tree/bin/mkdist"), PathOf("installed"), PathOf("in/a.txt")}), 0);
    EXPECT_EQ(Read("installed/setup"), Read("tree/lib/winlite/setup"));
    ASSERT_EQ(RunProgram({MKDIST_PROGRAM, PathOf("built"), PathOf("in/a.txt")}), 0);
    std::ifstream built(MKDIST_BUILD_SETUP, std::ios::binary);
    // EXPECT_TRUE on a comparison, unlike EXPECT_EQ, does not print two whole programs when they
    // differ.
    EXPECT_TRUE(Read("built/setup") == std::string(std::istreambuf_iterator<char>(built), std::istreambuf_iterator<char>()));
    // The copy in tree/bin does not run from the build folder, so it must not fall back on the
    // build's setup: it fails, and makes no output folder.
    fs::remove(PathOf("tree/lib/winlite/setup"));
    EXPECT_EQ(RunProgram({PathOf("tree/bin/mkdist"), PathOf("missing"), PathOf("in/a.txt")}), 1);
    EXPECT_FALSE(fs::exists(PathOf("missing")));
}

// What mkdist writes expands with Debian's msexpand, from 0 bytes up.
TEST_F(Mkdist, ItsFilesExpandWithMsexpand)
{
    ASSERT_TRUE(HaveProgram("msexpand")) << "msexpand (Debian package mscompress) is needed";
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 random(9);
    std::vector<std::string> arguments = {PathOf("out")};
    std::vector<std::string> contents;
    // The encoder starts 16 bytes before the end of its 4096-byte ring, so 15, 16 and 17 lie
    // around the first wrap. 5000 and 70000 are longer than the whole window.
    for (const std::size_t size : {0, 1, 2, 15, 16, 17, 100, 5000, 70000}) {
        std::string bytes(size, '\0');
        // About a third of the bytes are random and the others follow the repeating "ab ", so the
        // data offers matches as well as bytes that must be stored as literals.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = random() % 3 == 0 ? static_cast<char>(random()) : "ab "[i % 3];
        const std::string name = "in/file" + std::to_string(size) + ".bin";
        Write(name, bytes);
        arguments.push_back(PathOf(name));
        contents.push_back(bytes);
    }
    ASSERT_EQ(Run(arguments), 0);
    // The first argument is the output folder, so the input belonging to contents[i] is
    // arguments[i + 1]; in/file100.bin, for one, is looked for as out/file100.bi_.
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const std::string compressed = "out/" + fs::path(arguments[i + 1]).filename().replace_extension(".bi_").string();
        ASSERT_EQ(RunProgram({"msexpand"}, PathOf(compressed), PathOf("expanded")), 0) << compressed;
        EXPECT_TRUE(Read("expanded") == contents[i]) << compressed;
    }
}

}  // namespace
