/*
 * Drives a ProgramManager with the command texts of installers and checks its answers, its groups
 * in memory and the files it leaves. Item entries and icons are looked for as soon as Execute has
 * answered, menus only after WriteMenus, Settle or a Load. Tests of a restart make a second
 * manager over the same folders, so that what it knows can only come from the files. Others start
 * the entries with a real launcher, decode the icons and check how client processes are told
 * apart.
 */
#include "progman/ProgramManager.h"

#include "PrivateDesktop.h"
#include "progman/ClientPrograms.h"
#include "progman/MenuEntries.h"

#include "base/UniqueFd.h"

#include <gtest/gtest.h>
#include <png.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

using namespace winlite::progman;
using winlite::progman::testing::kInstallerCommands;
using winlite::progman::testing::PrivateDesktop;
using winlite::progman::testing::ReadHostFile;
namespace pmt = winlite::progman::testing;
namespace fs = std::filesystem;

// Gives each test a fresh desktop, the fixture program on its drive C: and a manager that has
// loaded from empty folders. The host file is games/word/wordgame while the commands say
// C:\GAMES\WORD\WORDGAME, so nearly every test also relies on DOS paths being matched without
// regard to case.
class ProgramManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = desktop.Install(PROGMAN_FIXTURE_PROGRAM, "games/word/wordgame");
        manager.Load();
    }

    // Sends each command in an execute of its own, with its terminating zero byte.
    std::vector<bool> Send(std::initializer_list<std::string_view> commands)
    {
        std::vector<bool> results;
        // A refused command does not stop the rest, so the answers line up one to one with the
        // commands.
        for (const auto command : commands)
            results.push_back(manager.Execute(std::string(command) + '\0'));
        return results;
    }

    void InstallTwoItems()
    {
        // The answers are dropped because two of these commands, the DeleteItem ones, are meant to
        // be refused on a fresh desktop.
        for (const char* command : kInstallerCommands)
            (void)manager.Execute(command);
    }

    std::string DesktopFile(std::string_view group, std::string_view item) const
    {
        return folders.applications + "/" + ItemFileStem(group, item) + ".desktop";
    }
    std::string IconFile(std::string_view group, std::string_view item) const
    {
        return folders.icons + "/" + ItemFileStem(group, item) + ".png";
    }
    std::string MenuFile(std::string_view group) const
    {
        return folders.mergedMenus + "/" + GroupFileStem(group) + ".menu";
    }
    std::string DirectoryFile(std::string_view group) const
    {
        return folders.desktopDirectories + "/" + GroupFileStem(group) + ".directory";
    }

    // The host files below the desktop's root, relative to it.
    std::vector<std::string> AllFiles() const
    {
        // Folders are left out and only names are kept, so comparing two of these lists shows
        // files that came or went, not files whose content changed.
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(desktop.Root())) {
            if (entry.is_regular_file())
                files.push_back(fs::relative(entry.path(), desktop.Root()).string());
        }
        // Directory iteration has no fixed order; sorting makes two lists comparable.
        std::sort(files.begin(), files.end());
        return files;
    }

    // The order of these members matters: folders is computed from desktop, and manager is built
    // from folders.
    PrivateDesktop desktop;
    ProgmanFolders folders = desktop.Folders();
    ProgramManager manager{folders};
    std::string program;
};

std::string ValueOf(const std::string& entryText, const std::string& key)
{
    const auto at = entryText.find("\n" + key + "=");
    if (at == std::string::npos)
        return "<none>";
    const auto begin = at + key.size() + 2;
    return entryText.substr(begin, entryText.find('\n', begin) - begin);
}

TEST_F(ProgramManagerTest, AGroupAndTwoItemsBecomeASubmenuOfTwoEntries)
{
    // These executes have no terminating zero byte, unlike those of Send, so both forms are
    // covered. Only the DeleteItem commands should be refused, as their items do not exist yet.
    for (const char* command : kInstallerCommands)
        EXPECT_EQ(manager.Execute(command), std::string_view(command).starts_with("[DeleteItem") ? false : true) << command;
    ASSERT_TRUE(manager.WriteMenus());

    EXPECT_EQ(ReadHostFile(DirectoryFile("Word Games")), "[Desktop Entry]\nType=Directory\nName=Word Games\nIcon=folder\n");
    const std::string menu = ReadHostFile(MenuFile("Word Games"));
    EXPECT_NE(menu.find("<Name>Applications</Name>"), std::string::npos);
    EXPECT_NE(menu.find("<Directory>" + GroupFileStem("Word Games") + ".directory</Directory>"), std::string::npos);
    for (const char* item : {"Word Game", "Word Game, easy"}) {
        const std::string stem = ItemFileStem("Word Games", item);
        EXPECT_NE(menu.find("<Filename>" + stem + ".desktop</Filename>"), std::string::npos) << item;
    }

    const std::string easy = ReadHostFile(DesktopFile("Word Games", "Word Game, easy"));
    EXPECT_EQ(ValueOf(easy, "Type"), "Application");
    EXPECT_EQ(ValueOf(easy, "Name"), "Word Game, easy");
    // The DOS path has become the path of the host file, while /EASY is passed on as an argument.
    EXPECT_EQ(ValueOf(easy, "Exec"), program + " /EASY");
    EXPECT_EQ(ValueOf(easy, "Path"), desktop.DriveC() + "/games/word");
    // The icon is given by bare name, without folder or .png, so that the desktop finds it through
    // its icon theme.
    EXPECT_EQ(ValueOf(easy, "Icon"), ItemFileStem("Word Games", "Word Game, easy"));
    EXPECT_TRUE(fs::exists(IconFile("Word Games", "Word Game, easy")));
    EXPECT_EQ(ValueOf(ReadHostFile(DesktopFile("Word Games", "Word Game")), "Exec"), program);
}

TEST_F(ProgramManagerTest, ASecondCreateGroupKeepsTheGroupAndItsItems)
{
    InstallTwoItems();
    // The name differs from the known group only in case. The answer is true, yet the group keeps
    // its first path, games.grp, and both items.
    EXPECT_EQ(Send({"[CreateGroup(WORD GAMES, other.grp)]"}), std::vector<bool>{true});
    ASSERT_EQ(manager.Groups().groups.size(), 1u);
    EXPECT_EQ(manager.Groups().groups[0].path, "games.grp");
    EXPECT_EQ(manager.Groups().groups[0].items.size(), 2u);
    ASSERT_TRUE(manager.WriteMenus());
    EXPECT_NE(ReadHostFile(MenuFile("Word Games")).find(ItemFileStem("Word Games", "Word Game")), std::string::npos);
    EXPECT_TRUE(fs::exists(DesktopFile("Word Games", "Word Game")));
}

TEST_F(ProgramManagerTest, DeleteItemRemovesTheEntryItsIconAndItsMenuLine)
{
    InstallTwoItems();
    // The first command finds the item in spite of its lower case, so the second, with the exact
    // name, has nothing left to delete.
    EXPECT_EQ(Send({"[DeleteItem(word game)]", "[DeleteItem(Word Game)]", "[DeleteItem(Nothing)]"}),
              (std::vector<bool>{true, false, false}));
    // The entry and the icon must be gone as soon as the command is answered; the menu is looked
    // at only after WriteMenus.
    EXPECT_FALSE(fs::exists(DesktopFile("Word Games", "Word Game")));
    EXPECT_FALSE(fs::exists(IconFile("Word Games", "Word Game")));
    EXPECT_TRUE(fs::exists(DesktopFile("Word Games", "Word Game, easy")));
    ASSERT_TRUE(manager.WriteMenus());
    const std::string menu = ReadHostFile(MenuFile("Word Games"));
    EXPECT_EQ(menu.find(ItemFileStem("Word Games", "Word Game") + ".desktop"), std::string::npos);
}

TEST_F(ProgramManagerTest, ShowGroupMakesAKnownGroupCurrent)
{
    // Second is created last, so the item reaches First only if ShowGroup switched back to it and
    // the failed ShowGroup of Third changed nothing.
    EXPECT_EQ(Send({"[CreateGroup(First)]", "[CreateGroup(Second)]", "[ShowGroup(first, 1)]", "[ShowGroup(Third, 1)]",
                    "[AddItem(C:\\GAMES\\WORD\\WORDGAME, Word)]"}),
              (std::vector<bool>{true, true, true, false, true}));
    // Executes sent without a client are kept under the default ClientProgram. The stored name is
    // the group's own spelling, "First", not the "first" that ShowGroup was given.
    EXPECT_EQ(manager.Groups().current.at(ClientProgram{}), "First");
    EXPECT_TRUE(fs::exists(DesktopFile("First", "Word")));
}

TEST_F(ProgramManagerTest, ItemsThatCannotStartAreRefusedAndWriteNothing)
{
    const auto before = AllFiles();
    EXPECT_EQ(Send({"[AddItem(C:\\GAMES\\WORD\\WORDGAME, Word)]"}), std::vector<bool>{false}) << "before any group";
    EXPECT_EQ(AllFiles(), before);

    ASSERT_EQ(Send({"[CreateGroup(Games)]"}), std::vector<bool>{true});
    const auto withGroup = AllFiles();
    // Made after the list of files was taken, which does no harm as the list holds no folders. It
    // gives the third command below a folder that exists but has no program in it.
    desktop.MakeFolder("games/folder");
    // Each command fails for a reason of its own. The fifth names a good program but a working
    // folder that does not exist, and the last breaks off before its closing bracket.
    EXPECT_EQ(Send({"[AddItem(C:\\GAMES\\WORD\\MISSING, Word)]",
                    "[AddItem(C:\\GAMES\\WORD, Word)]",                  // a folder, not a program
                    "[AddItem(C:\\GAMES\\FOLDER\\WORDGAME, Word)]",
                    "[AddItem(Q:\\WORDGAME, Word)]",                     // an unmapped drive
                    "[AddItem(C:\\GAMES\\WORD\\WORDGAME, Word, C:\\GAMES\\WORD\\WORDGAME, C:\\NO\\SUCH)]",
                    "[AddItem(C:\\GAMES\\WORD\\WORDGAME, Word"}),
              (std::vector<bool>(6, false)));
    EXPECT_EQ(AllFiles(), withGroup);
    EXPECT_TRUE(manager.Groups().groups[0].items.empty());
}

TEST_F(ProgramManagerTest, ACommandThatFailsEndsItsExecuteAndKeepsWhatCameBefore)
{
    // Commands run from left to right: Games is created, the missing program fails, and the group
    // Never is not reached.
    EXPECT_FALSE(manager.Execute("[CreateGroup(Games)][AddItem(C:\\MISSING)][CreateGroup(Never)]"));
    ASSERT_EQ(manager.Groups().groups.size(), 1u);
    EXPECT_EQ(manager.Groups().groups[0].name, "Games");
    // Unlike the execute above, this one fails while it is parsed, before its first command has
    // run, so Other is not created.
    EXPECT_FALSE(manager.Execute("[CreateGroup(Other)][Unknown(x)]"));
    EXPECT_EQ(manager.Groups().groups.size(), 1u) << "a malformed execute does nothing";
    EXPECT_FALSE(manager.Execute(std::string(ProgramManager::kMaxExecuteSize + 1, ' ')));
}

TEST_F(ProgramManagerTest, AnItemOfTheSameNameIsReplaced)
{
    // The copy of /bin/true is a program that starts but carries no icon, which the Icon check
    // below depends on.
    desktop.Install("/bin/true", "tools/plain");
    ASSERT_EQ(Send({"[CreateGroup(Games)]", "[AddItem(C:\\GAMES\\WORD\\WORDGAME, Word)]", "[AddItem(C:\\TOOLS\\PLAIN, WORD)]"}),
              (std::vector<bool>{true, true, true}));
    ASSERT_EQ(manager.Groups().groups[0].items.size(), 1u);
    // The entry is found under the old spelling, "Word", although the item's name is now "WORD":
    // names that differ only in case mean the same item.
    const std::string entry = ReadHostFile(DesktopFile("Games", "Word"));
    EXPECT_EQ(ValueOf(entry, "Name"), "WORD");
    EXPECT_EQ(ValueOf(entry, "Exec"), desktop.DriveC() + "/tools/plain");
    EXPECT_EQ(ValueOf(entry, "Icon"), kGenericIconName) << "a program without an icon";
    EXPECT_FALSE(fs::exists(IconFile("Games", "Word"))) << "the old item's icon goes with it";
}

TEST_F(ProgramManagerTest, AnItemWithoutANameIsNamedAfterItsProgram)
{
    ASSERT_EQ(Send({"[CreateGroup(Games)]", "[AddItem(C:\\GAMES\\WORD\\WORDGAME)]"}), (std::vector<bool>{true, true}));
    // The command said WORDGAME; the name comes out as the host file is spelled.
    EXPECT_EQ(manager.Groups().groups[0].items.at(0).name, "wordgame");
}

TEST_F(ProgramManagerTest, TheGroupsAndTheCurrentGroupOutliveTheServer)
{
    InstallTwoItems();
    // Tools is created last and then Word Games is shown again. A restarted manager that took the
    // newest group as current would put the item Again into Tools.
    ASSERT_EQ(Send({"[CreateGroup(Tools, tools.grp)]", "[ShowGroup(Word Games, 1)]"}), (std::vector<bool>{true, true}));
    const std::string state = ReadHostFile(manager.StateFilePath());

    ProgramManager restarted(folders);
    restarted.Load();
    EXPECT_EQ(restarted.Groups(), manager.Groups());
    EXPECT_TRUE(restarted.Execute("[DeleteItem(Word Game)]"));
    EXPECT_TRUE(restarted.Execute("[AddItem(C:\\GAMES\\WORD\\WORDGAME, Again)]"));
    EXPECT_TRUE(fs::exists(DesktopFile("Word Games", "Again")));
    // Until the manager settles, a change may be only in the record; after it the state file
    // itself must differ from the text read earlier.
    ASSERT_TRUE(restarted.Settle());
    EXPECT_NE(ReadHostFile(restarted.StateFilePath()), state);
    // No temporary file is left beside the state file and its record.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folders.state))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"groups", "groups.record"}));
}

TEST_F(ProgramManagerTest, ADamagedStateFileIsMovedAsideNotLost)
{
    fs::create_directories(folders.state);
    std::ofstream(manager.StateFilePath()) << "winlite progman groups 1\ngroup\tcut short";
    // SetUp has already loaded this manager once from empty folders; this second Load is the one
    // that meets the damaged file.
    manager.Load();
    EXPECT_TRUE(manager.Groups().groups.empty());
    EXPECT_EQ(ReadHostFile(manager.StateFilePath() + ".damaged"), "winlite progman groups 1\ngroup\tcut short");
    EXPECT_TRUE(manager.Execute("[CreateGroup(Fresh)]"));
}

TEST(StateFile, GroupsWithAnyCharactersReadBackAsWritten)
{
    ProgramGroups groups;
    // The names, path and item below contain a tab, a backslash, a newline and a carriage return,
    // which would break the lines and fields if they were not escaped. The negative icon index and
    // the empty fields must come back as well.
    groups.current[ClientProgram{}] = "Tabs\tand\\back";
    groups.current[ClientProgram{4321, 987654321}] = "Empty";
    groups.groups.push_back({"Tabs\tand\\back", "a\nb.grp", {{"It\r\nem", "C:\\A.EXE /X", "", -3, "C:\\"}}});
    groups.groups.push_back({"Empty", "", {}});
    EXPECT_EQ(ParseGroups(SerializeGroups(groups)), groups);
    // In order: an empty text, a wrong header, an item before any group, an escape that does not
    // exist, an unknown kind of line, and a client whose group is nowhere in the text. One bad
    // line refuses the whole text.
    for (const char* damaged : {"", "other header\n", "winlite progman groups 1\nitem\ta\tb\tc\t0\td\n",
                                "winlite progman groups 1\ngroup\ta\\q\tb\n", "winlite progman groups 1\nmystery\n",
                                "winlite progman groups 1\nclient\t0\t5\tEmpty\n"})
        EXPECT_FALSE(ParseGroups(damaged).has_value()) << damaged;
}

// Names and folders that a careless writer would turn into paths elsewhere, or into entries a
// desktop cannot read.
const char* const kAwkwardNames[] = {"../../../escape", "a/b", "..", ".", "\"Quoted\" Name", "  spaced  out ",
                                     "back\\slash", "Caf\xE9 \x80", "semi;colon=equals", "100% [sure]"};

TEST_F(ProgramManagerTest, NoNameWritesOutsideTheMenuFolders)
{
    // Each name is used for a group and for an item. The quotes around it keep its outer spaces
    // and its brackets as part of the name.
    for (const char* name : kAwkwardNames) {
        ASSERT_TRUE(manager.Execute("[CreateGroup(\"" + std::string(name) + "\")]")) << name;
        ASSERT_TRUE(manager.Execute("[AddItem(C:\\GAMES\\WORD\\WORDGAME, \"" + std::string(name) + "\")]")) << name;
    }
    // Settling leaves nothing waiting, so the menus and the state file are on disk before the
    // files are counted.
    ASSERT_TRUE(manager.Settle());
    std::map<std::string, int> perFolder;
    // Counting per folder catches two mistakes at once: a file written elsewhere adds a folder to
    // the map, and two names that share a file name make a count fall below ten.
    for (const auto& file : AllFiles())
        ++perFolder[fs::path(file).parent_path().string()];
    const std::size_t count = std::size(kAwkwardNames);
    EXPECT_EQ(perFolder, (std::map<std::string, int>{
                             {"config/menus/applications-merged", int(count)},
                             {"config/winlite", 1},  // the drive map
                             {"data/applications", int(count)},
                             {"data/desktop-directories", int(count)},
                             {"data/icons/hicolor/32x32/apps", int(count)},
                             {"data/winlite/progman", 2},  // the state file and its record
                             {"drive/games/word", 1},
                         }));
}

TEST_F(ProgramManagerTest, TheEntriesPassTheDesktopFileValidator)
{
    // The folder and the program have quotes, a dollar sign, a percent sign, an apostrophe and
    // parentheses in their names, characters that an Exec line or a shell could take for its own.
    desktop.Install(PROGMAN_FIXTURE_PROGRAM, "odd \"folder\" $HOME 100%/it's (1)");
    for (const char* name : kAwkwardNames) {
        ASSERT_TRUE(manager.Execute("[CreateGroup(\"" + std::string(name) + "\")]")) << name;
        // The empty third argument leaves out the icon file and keeps the folder in fourth place.
        // The arguments, /X "A B" 50%, bring quotes and a percent sign of their own.
        ASSERT_TRUE(manager.Execute("[AddItem(C:\\ODD \"FOLDER\" $HOME 100%\\IT'S (1) /X \"A B\" 50%, \"" + std::string(name) +
                                    "\", , C:\\ODD \"FOLDER\" $HOME 100%)]"))
            << name;
    }
    std::vector<std::string> entries;
    for (const auto& folderOfEntries : {folders.applications, folders.desktopDirectories}) {
        for (const auto& entry : fs::directory_iterator(folderOfEntries))
            entries.push_back(entry.path().string());
    }
    // One .desktop and one .directory file for each name; without this check, empty folders would
    // let the loop below pass with nothing tested.
    ASSERT_EQ(entries.size(), 2 * std::size(kAwkwardNames));
    for (const auto& entry : entries) {
        std::string output;
        EXPECT_EQ(pmt::RunCommand(DESKTOP_FILE_VALIDATE " '" + entry + "'", output), 0) << entry << "\n" << output
                                                                                                << ReadHostFile(entry);
    }
}

// Waits until a file appears at `path` (by a rename into its folder, or made there).
bool WaitForFile(const std::string& path, std::chrono::milliseconds timeout)
{
    // The watch is set before the first look for the file, so a file that appears between the look
    // and the poll still wakes the poll. The folder must exist already, or the answer is false at
    // once.
    const winlite::UniqueFd watch(inotify_init1(IN_CLOEXEC));
    if (!watch || inotify_add_watch(watch.Get(), fs::path(path).parent_path().c_str(), IN_MOVED_TO | IN_CREATE) < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!fs::exists(path)) {
        // The time left is counted from one fixed deadline, so events for other files in the
        // folder wake the loop but do not lengthen the wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd file{watch.Get(), POLLIN, 0};
        // When the time is up or poll fails, one last look decides, as the file may have come just
        // then.
        if (left.count() <= 0 || poll(&file, 1, static_cast<int>(left.count())) <= 0)
            return fs::exists(path);
        char events[4096];
        // The events are read only to empty the queue, since poll would otherwise return at once
        // for the same ones. Whether the file is there is decided by the loop's condition.
        [[maybe_unused]] const ssize_t read = ::read(watch.Get(), events, sizeof events);
    }
    return true;
}

// Starts an entry as a desktop does and answers what the program wrote: its folder and its
// arguments, one a line.
std::string LaunchAsADesktopDoes(const std::string& entry, const std::string& output)
{
    // The launched program inherits this variable through the launcher and learns from it where to
    // write. It is removed again so that later commands do not inherit it.
    setenv("PROGMAN_FIXTURE_OUTPUT", output.c_str(), 1);
    std::string launcherOutput;
    const int status = pmt::RunCommand(GIO_PROGRAM " launch '" + entry + "'", launcherOutput);
    unsetenv("PROGMAN_FIXTURE_OUTPUT");
    // Failures come back as text in place of the program's output, so the caller's comparison
    // fails and prints the reason.
    if (status != 0)
        return "launcher failed: " + launcherOutput;
    // The launcher does not wait for the program: its output file appears when it is done.
    if (!WaitForFile(output, std::chrono::seconds(10)))
        return "the program wrote nothing";
    return ReadHostFile(output);
}

TEST_F(ProgramManagerTest, TheExecLineStartsTheProgramInItsFolderWithItsArguments)
{
    struct Case {
        const char* folder;     // below C:
        const char* dosFolder;  // as the installer sends it
    };
    const Case cases[] = {
        {"games/word", "C:\\GAMES\\WORD"},
        {"My \"Games\" & $HOME 100% `x`", "C:\\MY \"GAMES\" & $HOME 100% `X`"},
        {"caf\xC3\xA9 it's", "C:\\CAF\xC9 IT'S"},  // a UTF-8 host name, an ANSI DOS name
    };
    ASSERT_TRUE(manager.Execute("[CreateGroup(Games)]"));
    int n = 0;
    for (const auto& c : cases) {
        const std::string host = desktop.MakeFolder(c.folder);
        desktop.Install(PROGMAN_FIXTURE_PROGRAM, std::string(c.folder) + "/wordgame");
        // The program must get exactly four arguments: /S, $HOME not replaced by its value, the
        // quoted words as one without their quotes, and 100% with its percent sign.
        const std::string line = std::string(c.dosFolder) + "\\WORDGAME /S $HOME \"two words\" 100%";
        const std::string name = "Item " + std::to_string(++n);
        ASSERT_TRUE(manager.Execute("[AddItem(" + line + ", " + name + ", " + line + ", " + c.dosFolder + ")]")) << c.folder;
        // Every case has an output file of its own; with a shared one the wait would end at once
        // on the file of the case before.
        const std::string ran = LaunchAsADesktopDoes(DesktopFile("Games", name), desktop.Root() + "/ran-" + std::to_string(n));
        // The first line is the folder the program ran in, as a host path, which checks the
        // entry's Path as well as its Exec.
        EXPECT_EQ(ran, host + "\n/S\n$HOME\ntwo words\n100%\n") << c.folder << "\n" << ReadHostFile(DesktopFile("Games", name));
    }
}

// A decoded picture, row after row without padding, four bytes a pixel in the order red, green,
// blue, alpha.
struct DecodedPng {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<png_byte> rgba;
    // In a picture 32 wide, the alpha of pixel (7, 7) is byte (7 * 32 + 7) * 4 + 3 = 927. The
    // caller keeps x, y and channel (0 to 3) in range.
    png_byte Channel(png_uint_32 x, png_uint_32 y, int channel) const { return rgba[(y * width + x) * 4 + png_uint_32(channel)]; }
};

std::optional<DecodedPng> DecodePng(const std::string& bytes)
{
    // libpng wants the structure zeroed and its version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return std::nullopt;
    // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer from it. libpng
    // then converts whatever the file holds to RGBA, and the row stride of 0 passed below means
    // rows without gaps.
    image.format = PNG_FORMAT_RGBA;
    DecodedPng decoded{image.width, image.height, std::vector<png_byte>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr))
        return std::nullopt;
    return decoded;
}

TEST_F(ProgramManagerTest, TheProgramsIconBecomesA32x32Png)
{
    ASSERT_EQ(Send({"[CreateGroup(Games)]", "[AddItem(C:\\GAMES\\WORD\\WORDGAME, Word)]"}), (std::vector<bool>{true, true}));
    const auto icon = DecodePng(ReadHostFile(IconFile("Games", "Word")));
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->width, 32u);
    EXPECT_EQ(icon->height, 32u);
    // The 16x16 icon, doubled: its transparent corner, its red left and its blue right half.
    EXPECT_EQ(icon->Channel(7, 7, 3), 0);
    // Halved, (7, 7) is pixel (3, 3) of the small icon and (8, 8) is pixel (4, 4), so the two lie
    // on either side of the transparent corner's edge and an offset of one pixel would show.
    EXPECT_EQ(icon->Channel(8, 8, 3), 255);
    EXPECT_EQ(icon->Channel(0, 31, 0), 255);
    EXPECT_EQ(icon->Channel(0, 31, 2), 0);
    EXPECT_EQ(icon->Channel(31, 0, 0), 0);
    EXPECT_EQ(icon->Channel(31, 0, 2), 255);
}

// Two installers at once: each client program's item commands act on the group that the
// same program created or showed last.
TEST_F(ProgramManagerTest, EachClientProgramAddsToItsOwnCurrentGroup)
{
    // Made-up process ids and start times; no such processes need to run, because Execute takes
    // the client as it is given.
    const ClientProgram alpha{101, 5};
    const ClientProgram beta{202, 7};
    const ClientProgram beforeAnyGroup{303, 9};
    ASSERT_TRUE(manager.Execute("[CreateGroup(Alpha Group, a.grp)]", alpha));
    ASSERT_TRUE(manager.Execute("[CreateGroup(Beta Group, b.grp)]", beta));
    // Alpha's group is now the one touched last by anyone, so a single current group for all
    // clients would send beta's items there.
    ASSERT_TRUE(manager.Execute("[ShowGroup(Alpha Group, 1)]", alpha));
    for (int i = 1; i <= 3; ++i) {
        // The two clients take turns, A1, B1, A2, B2 and so on, so that each command follows one
        // from the other program.
        for (const auto& [client, prefix] : {std::pair{alpha, "A"}, std::pair{beta, "B"}}) {
            const std::string name = prefix + std::to_string(i);
            EXPECT_FALSE(manager.Execute("[DeleteItem(" + name + ")]", client));
            ASSERT_TRUE(manager.Execute("[AddItem(C:\\GAMES\\WORD\\WORDGAME, " + name + ")]", client)) << name;
        }
    }
    EXPECT_FALSE(manager.Execute("[AddItem(C:\\GAMES\\WORD\\WORDGAME, Lost)]", beforeAnyGroup));
    // A1 does exist, but in Alpha Group; beta's commands look only in beta's own current group.
    EXPECT_FALSE(manager.Execute("[DeleteItem(A1)]", beta)) << "another program's group";
    EXPECT_FALSE(manager.Execute("[AddItem(C:\\GAMES\\WORD\\WORDGAME, Unknown)]")) << "a client of no known program";

    std::vector<std::string> names[2];
    // Groups stand in the order they were created: Alpha Group first, Beta Group second.
    for (int g = 0; g < 2; ++g)
        for (const auto& item : manager.Groups().groups[g].items)
            names[g].push_back(item.name);
    EXPECT_EQ(names[0], (std::vector<std::string>{"A1", "A2", "A3"}));
    EXPECT_EQ(names[1], (std::vector<std::string>{"B1", "B2", "B3"}));

    // A program that has ended has no current group; the others keep theirs, also after a
    // restart.
    manager.ForgetEndedClients([&](const ClientProgram& client) { return client != alpha; });
    // The function passed above calls every client but alpha running. Alpha loses only its current
    // group; its group stays, which is why Beta Group is still at index 1 after the restart below.
    EXPECT_FALSE(manager.Execute("[AddItem(C:\\GAMES\\WORD\\WORDGAME, A4)]", alpha));
    ProgramManager restarted(folders);
    restarted.Load();
    EXPECT_FALSE(restarted.Execute("[AddItem(C:\\GAMES\\WORD\\WORDGAME, A4)]", alpha));
    EXPECT_TRUE(restarted.Execute("[AddItem(C:\\GAMES\\WORD\\WORDGAME, B4)]", beta));
    EXPECT_EQ(restarted.Groups().groups[1].items.back().name, "B4");
}

TEST(ClientPrograms, AClientProgramIsItsProcessUntilItEnds)
{
    const ClientProgram self = ClientProgramOf(getpid());
    // A start time of 0 stands for no such process, as the last check of this test shows for a
    // child that has ended.
    EXPECT_NE(self.started, 0u);
    EXPECT_TRUE(IsRunning(self));
    EXPECT_FALSE(IsRunning(ClientProgram{self.pid, self.started + 1})) << "a later process of the same id";

    // The child only waits for a signal, so it is sure to be running until the kill. Should pause
    // return, _exit ends it without running the test program's own exit handlers.
    const pid_t child = fork();
    if (child == 0) {
        pause();
        _exit(0);
    }
    const ClientProgram program = ClientProgramOf(child);
    EXPECT_TRUE(IsRunning(program));
    kill(child, SIGKILL);
    // A killed child keeps its process id until its parent has waited for it, so this comes before
    // the checks that it is gone.
    EXPECT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_FALSE(IsRunning(program));
    EXPECT_EQ(ClientProgramOf(child).started, 0u);
}

// progman's own files after every command, as a crash would leave them, read by a new
// progman.
TEST_F(ProgramManagerTest, WhatWasAnsweredIsThereAfterACrashAndTheMenusAreWrittenAgain)
{
    InstallTwoItems();
    ASSERT_TRUE(manager.Execute("[DeleteItem(Word Game)]"));
    ASSERT_TRUE(manager.Execute("[CreateGroup(Tools)][AddItem(C:\\GAMES\\WORD\\WORDGAME, Tool)]"));
    // The menus wait for a quiet moment; the crash comes first.
    EXPECT_FALSE(fs::exists(MenuFile("Tools")));

    // The first manager is neither settled nor asked to write its menus, so the new one has only
    // what was on disk after the last answer.
    ProgramManager restarted(folders);
    restarted.Load();
    EXPECT_EQ(restarted.Groups(), manager.Groups());
    // Nothing calls WriteMenus here: Load alone must have brought the menus up to date with the
    // recovered groups.
    const std::string menu = ReadHostFile(MenuFile("Word Games"));
    EXPECT_NE(menu.find(ItemFileStem("Word Games", "Word Game, easy") + ".desktop"), std::string::npos) << menu;
    EXPECT_EQ(menu.find(ItemFileStem("Word Games", "Word Game") + ".desktop"), std::string::npos) << menu;
    EXPECT_NE(ReadHostFile(MenuFile("Tools")).find(ItemFileStem("Tools", "Tool")), std::string::npos);
    // The record has gone into the state file.
    EXPECT_EQ(ParseGroups(ReadHostFile(restarted.StateFilePath())), manager.Groups());
    // A missing file would read as empty too; either way no change is left to be applied a second
    // time.
    EXPECT_EQ(ReadHostFile(restarted.RecordFilePath()), "");
}

TEST_F(ProgramManagerTest, TheRecordIsTakenIntoTheStateFileAsItGrows)
{
    ASSERT_TRUE(manager.Execute("[CreateGroup(Many)]"));
    std::size_t largestRecord = 0;
    for (int i = 0; i < 1500; ++i) {
        // The numbers start again after 699, so 1500 commands make 700 items and replace 800. The
        // record grows with every command while the groups stop growing, which is what forces it
        // into the state file.
        ASSERT_TRUE(manager.Execute("[AddItem(C:\\GAMES\\WORD\\WORDGAME, Item number " + std::to_string(i % 700) + ")]"));
        largestRecord = std::max<std::size_t>(largestRecord, fs::file_size(manager.RecordFilePath()));
    }
    // The record may reach twice the larger of 64 KiB and the state file's final size: with a
    // state file of 20 KiB, that is 128 KiB.
    EXPECT_LE(largestRecord, 2 * std::max<std::uintmax_t>(64 * 1024, fs::file_size(manager.StateFilePath())));
    ProgramManager restarted(folders);
    restarted.Load();
    EXPECT_EQ(restarted.Groups(), manager.Groups());
    EXPECT_EQ(restarted.Groups().groups[0].items.size(), 700u);
}

TEST_F(ProgramManagerTest, ADamagedRecordIsSetAsideAndTheChangesBeforeTheDamageKept)
{
    fs::create_directories(folders.state);
    const std::string header = "winlite progman record 1\n";
    // One record file and what loading it must give: the names of the groups that are kept, and
    // whether the file is set aside as damaged.
    struct Case {
        const char* name;
        std::string record;
        std::vector<std::string> groups;
        bool damaged;
    };
    // Reading stops at the first bad line, so the good group After behind it is not taken. A last
    // line without its newline counts as a change cut short and not as damage: it is dropped and
    // no copy is made. The same holds for a header cut after ten characters.
    const Case cases[] = {
        {"a damaged line", header + "group\tKept\t\ngroup\tbad\\q\t\ngroup\tAfter\t\n", {"Kept"}, true},
        {"an unknown change", header + "group\tKept\t\nrenamed\tKept\tOther\n", {"Kept"}, true},
        {"an item of no group", header + "item\tNone\tx\tC:\\X\t\t0\t\n", {}, true},
        {"another file", "something else\n", {}, true},
        {"a change cut short", header + "group\tKept\t\ngroup\tHalf", {"Kept"}, false},
        {"a first change cut short in its header", header.substr(0, 10), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one manager and its folders. Without the state file, the groups can come
        // only from this case's record, and an old .damaged file cannot be taken for a new one.
        fs::remove(manager.StateFilePath());
        fs::remove(manager.RecordFilePath() + ".damaged");
        std::ofstream(manager.RecordFilePath(), std::ios::binary | std::ios::trunc) << c.record;
        manager.Load();
        std::vector<std::string> names;
        for (const auto& group : manager.Groups().groups)
            names.push_back(group.name);
        EXPECT_EQ(names, c.groups);
        // The copy must hold the whole record, with the good lines that were applied as well as
        // the bad ones.
        EXPECT_EQ(ReadHostFile(manager.RecordFilePath() + ".damaged"), c.damaged ? c.record : "");
        // The new change must not be joined to the remains of a line that was cut short; the
        // restarted manager would show that by reading other groups.
        EXPECT_TRUE(manager.Execute("[CreateGroup(Fresh)]"));
        // What comes after reads back whole.
        ProgramManager restarted(folders);
        restarted.Load();
        EXPECT_EQ(restarted.Groups(), manager.Groups());
        EXPECT_FALSE(fs::exists(manager.RecordFilePath() + ".damaged") && !c.damaged);
    }
}

}  // namespace
