// The Program Manager stage against a real DDE server process: a server that records each
// command's exact bytes and conversation, and refuses or ignores the ones it is told to.

#include "ProgmanDde.h"
#include "res/SetupStrings.h"

#include "base/testing/ScriptedShell.h"
#include "dde/DdeFaults.h"
#include "dde/testing/PrivateSession.h"
#include "dde/testing/ServiceProcess.h"
#include "dos/Module.h"
#include "dos/testing/TemporaryDrive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using winlite::dde::DdeCall;

// Expected AddItem commands join this folder to each command line in capitals and pass it alone as
// the last argument, the item's working folder.
constexpr const char* kInstallDir = "C:\\GAMES\\WORD";
// Serves as both user and group of the foreign folder, and as the user its server runs under.
constexpr unsigned kNobody = 65534;

// Yields six commands in full: CreateGroup and ShowGroup, then a DeleteItem and an AddItem for
// each item. The command lines are in small letters, so the capitals in the expected commands show
// that the stage converts them.
const char kTwoItems[] =
    "[Group]\nName=Word Games\nPath=WORDGAME.GRP\n"
    "[Items]\nItems=2\nCmdLine1=dialwd.exe\nName1=Dialword\nCmdLine2=readme.txt\nName2=Read Me\n";

// What the server received: the conversation's number and the command's bytes.
struct Received {
    // Only the order of these numbers is compared, never their values.
    int conversation;
    std::string bytes;
};

// Turns pairs of hex digits into bytes, "5B47" into "[G". A lone "-" stands for no bytes, and a
// digit left over at the end is dropped: "410" gives just "A".
std::string Unhex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; hex != "-" && i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// A file that does not exist gives an empty list, because the first getline fails. Tests rely on
// this where no command may arrive.
std::vector<Received> ReadRecord(const std::string& path)
{
    std::vector<Received> received;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        int conversation = 0;
        std::string bytes;
        std::string topic;
        // The fields are split at white space, so a command with spaces or zero bytes stays in one
        // piece only because it is written in hex, and an empty one needs its "-" to hold its
        // place.
        fields >> conversation >> bytes >> topic;
        EXPECT_EQ(Unhex(topic), "PROGMAN");
        received.push_back({conversation, Unhex(bytes)});
    }
    return received;
}

// A command as it must arrive: its text and the terminating zero byte.
std::string Sent(const std::string& text) { return text + std::string(1, '\0'); }

// Gives each test a session, a drive and a shell of its own, with the module path pointing into
// that drive. The module path and the fault hook outlive the fixture object, so the destructor has
// to reset both.
class ProgmanStageTest : public ::testing::Test {
protected:
    ProgmanStageTest()
    {
        // The table must be registered before Messages() is called, which finds ids by loading
        // these strings.
        winlite::RegisterStringTable(kSetupStrings);
        // The stage is to find its SETUP.INI beside this path, where WriteIni puts it. Only the
        // folder is made; no SETUP.EXE is written.
        winlite::dos::SetModuleHostPathForTesting(drive.HostPath("SETUP/SETUP.EXE"));
        drive.MakeFolder("SETUP");
    }
    ~ProgmanStageTest() override
    {
        winlite::dos::SetModuleHostPathForTesting("");
        // Hooks set by the tests capture local variables by reference, so none may remain set once
        // a test has been left early.
        winlite::dde::SetDdeFaultHookForTesting({});
    }

    void WriteIni(const std::string& text) const { drive.WriteFile("SETUP/SETUP.INI", text); }
    // The path changes once ForeignFolder() has run. A test with a foreign server must therefore
    // call that first, or the server and ReadRecord would use different files.
    std::string RecordPath() const { return m_foreign.empty() ? session.Root() + "/record" : m_foreign + "/record"; }

    // Starts the recording server with its flags ("--refuse", "6").
    std::unique_ptr<winlite::testing::ServiceProcess> StartServer(std::vector<std::string> flags = {},
                                                                  std::optional<unsigned> uid = std::nullopt,
                                                                  std::vector<std::string> environment = {})
    {
        std::vector<std::string> argv = {DDE_RECORDING_SERVER, "PROGMAN", RecordPath()};
        argv.insert(argv.end(), flags.begin(), flags.end());
        auto server = std::make_unique<winlite::testing::ServiceProcess>(argv, uid, environment);
        // The stage may only run once the server is reachable, or it would report a missing
        // connection. A server given an environment is looked for in the foreign runtime folder,
        // since it does not serve in the session's own.
        EXPECT_TRUE(server->WaitUntilServing("PROGMAN", environment.empty() ? "" : ForeignFolder() + "/winlite"));
        return server;
    }

    // The other user's runtime folder (which holds the record too), made on first use.
    const std::string& ForeignFolder()
    {
        if (m_foreign.empty()) {
            m_foreign = session.Root() + "/foreign";
            std::filesystem::create_directories(m_foreign);
            // Giving a folder to another user needs root rights; without them this check fails.
            // The server can then write its record here, and mode 0711 on the session's root lets
            // its user pass through to this folder without listing the root.
            EXPECT_EQ(::chown(m_foreign.c_str(), kNobody, kNobody), 0);
            ::chmod(session.Root().c_str(), 0711);
        }
        return m_foreign;
    }

    // The ids of the message boxes shown, in order; 1032 must carry the information icon,
    // every other one the exclamation icon.
    std::vector<UINT> Messages() const
    {
        // The shell keeps only the texts of the boxes, so each id is found by comparing the text
        // with every string of the range.
        std::vector<UINT> ids;
        for (const auto& box : shell.MessageBoxes()) {
            UINT id = 0;
            // The search stops at the lowest id whose string matches, so two equal strings would
            // both be reported as the lower one. A text that matches none keeps 0, which fails the
            // check below but still takes its place in the list.
            for (UINT candidate = 1000; candidate <= 1035 && id == 0; ++candidate) {
                CString text;
                text.LoadString(candidate);
                if (text == box.text)
                    id = candidate;
            }
            EXPECT_NE(id, 0u) << box.text.GetString();
            EXPECT_EQ(box.value, (id == IDS_INSTALLED ? MB_ICONINFORMATION : MB_ICONEXCLAMATION) | MB_OK)
                << box.text.GetString();
            ids.push_back(id);
        }
        return ids;
    }

    // These members exist before the constructor's body runs, which already uses the drive.
    winlite::testing::PrivateSession session;
    winlite::testing::TemporaryDrive drive;
    winlite::testing::ScriptedShell shell;

private:
    std::string m_foreign;
};

// One row of the table: the first fields set up the run, and the last two say which boxes and
// which commands must result, both in order.
struct StageCase {
    const char* name;
    const char* ini;
    bool serverRuns;
    // Commands are counted from 1 over the whole stage. With "--refuse 6" and two group commands,
    // item A takes 3 and 4 and item B takes 5 and 6, so the AddItem of B is refused.
    std::vector<std::string> serverFlags;
    // The DDE call that fails every time the stage makes it; without a value, no call fails.
    std::optional<DdeCall> fault;
    std::vector<UINT> messages;
    std::vector<std::string> commands;  // as the server received them, without the zero byte
};

// The rows also fix how far the stage goes after a failure. A failed CreateGroup is still followed
// by ShowGroup, which is why a missing connection is reported twice, on either side of the group
// message. An item with a missing value is skipped and the next one is still sent, whereas a
// refused AddItem ends the stage without the final success message.
const std::vector<StageCase>& StageCases()
{
    static const std::vector<StageCase> cases = {
        {"Program Manager is not running and nothing starts it", kTwoItems, false, {}, std::nullopt,
         {IDS_DDE_NO_CONNECTION, IDS_NO_GROUP_CREATED, IDS_DDE_NO_CONNECTION}, {}},
        {"a group and two items", kTwoItems, true, {}, std::nullopt, {IDS_INSTALLED},
         {"[CreateGroup(Word Games, WORDGAME.GRP)]", "[ShowGroup(Word Games, 1)]", "[DeleteItem(Dialword)]",
          "[AddItem(C:\\GAMES\\WORD\\DIALWD.EXE, Dialword, C:\\GAMES\\WORD\\DIALWD.EXE, C:\\GAMES\\WORD)]",
          "[DeleteItem(Read Me)]",
          "[AddItem(C:\\GAMES\\WORD\\README.TXT, Read Me, C:\\GAMES\\WORD\\README.TXT, C:\\GAMES\\WORD)]"}},
        {"no item count", "[Group]\nName=G\nPath=G.GRP\n[Items]\nCmdLine1=a.exe\nName1=A\n", true, {}, std::nullopt,
         {IDS_NO_ITEM_COUNT, IDS_INSTALLED}, {"[CreateGroup(G, G.GRP)]", "[ShowGroup(G, 1)]"}},
        {"the second of three command lines is missing",
         "[Group]\nName=G\nPath=G.GRP\n[Items]\nItems=3\nCmdLine1=a.exe\nName1=A\nName2=B\nCmdLine3=c.exe\nName3=C\n",
         true, {}, std::nullopt, {IDS_NO_ITEM_CMDLINE, IDS_INSTALLED},
         {"[CreateGroup(G, G.GRP)]", "[ShowGroup(G, 1)]", "[DeleteItem(A)]",
          "[AddItem(C:\\GAMES\\WORD\\A.EXE, A, C:\\GAMES\\WORD\\A.EXE, C:\\GAMES\\WORD)]", "[DeleteItem(C)]",
          "[AddItem(C:\\GAMES\\WORD\\C.EXE, C, C:\\GAMES\\WORD\\C.EXE, C:\\GAMES\\WORD)]"}},
        {"a missing name skips its item", "[Group]\nName=G\nPath=G.GRP\n[Items]\nItems=1\nCmdLine1=a.exe\n", true, {},
         std::nullopt, {IDS_NO_ITEM_NAME, IDS_INSTALLED}, {"[CreateGroup(G, G.GRP)]", "[ShowGroup(G, 1)]"}},
        {"both group values are missing", "[Items]\nItems=1\nCmdLine1=a.exe\nName1=A\n", true, {}, std::nullopt,
         {IDS_NO_GROUP_NAME, IDS_NO_GROUP_PATH, IDS_INSTALLED},
         {"[DeleteItem(A)]", "[AddItem(C:\\GAMES\\WORD\\A.EXE, A, C:\\GAMES\\WORD\\A.EXE, C:\\GAMES\\WORD)]"}},
        {"the second item is refused",
         "[Group]\nName=G\nPath=G.GRP\n[Items]\nItems=3\nCmdLine1=a.exe\nName1=A\nCmdLine2=b.exe\nName2=B\n"
         "CmdLine3=c.exe\nName3=C\n",
         true, {"--refuse", "6"}, std::nullopt, {IDS_NO_ITEM_ADDED},
         {"[CreateGroup(G, G.GRP)]", "[ShowGroup(G, 1)]", "[DeleteItem(A)]",
          "[AddItem(C:\\GAMES\\WORD\\A.EXE, A, C:\\GAMES\\WORD\\A.EXE, C:\\GAMES\\WORD)]", "[DeleteItem(B)]",
          "[AddItem(C:\\GAMES\\WORD\\B.EXE, B, C:\\GAMES\\WORD\\B.EXE, C:\\GAMES\\WORD)]"}},
        {"a refused group ends the stage before the items", kTwoItems, true, {"--refuse", "1"}, std::nullopt,
         {IDS_NO_GROUP_CREATED}, {"[CreateGroup(Word Games, WORDGAME.GRP)]", "[ShowGroup(Word Games, 1)]"}},
        {"arguments, a comma and parentheses go out unchanged",
         "[Group]\nName=Games, Words (Old)\nPath=GAMES.GRP\n[Items]\nItems=1\nCmdLine1=dialwd.exe /q sub\\file.dat\n"
         "Name1=Dialword (Game), Deluxe\n",
         true, {}, std::nullopt, {IDS_INSTALLED},
         {"[CreateGroup(Games, Words (Old), GAMES.GRP)]", "[ShowGroup(Games, Words (Old), 1)]",
          "[DeleteItem(Dialword (Game), Deluxe)]",
          "[AddItem(C:\\GAMES\\WORD\\DIALWD.EXE /Q SUB\\FILE.DAT, Dialword (Game), Deluxe, "
          "C:\\GAMES\\WORD\\DIALWD.EXE /Q SUB\\FILE.DAT, C:\\GAMES\\WORD)]"}},
        {"no callback instance", kTwoItems, true, {}, DdeCall::MakeProcInstance, {IDS_DDE_NO_CALLBACK, IDS_DDE_NO_END},
         {}},
        {"the library does not start", kTwoItems, true, {}, DdeCall::Initialize, {IDS_DDE_NO_START, IDS_DDE_NO_END},
         {}},
        {"no string handle", kTwoItems, true, {}, DdeCall::CreateStringHandle,
         {IDS_DDE_NO_STRING, IDS_NO_GROUP_CREATED, IDS_DDE_NO_STRING}, {}},
        {"the library does not end", "[Items]\nItems=0\n", true, {}, DdeCall::Uninitialize,
         {IDS_NO_GROUP_NAME, IDS_NO_GROUP_PATH, IDS_NO_ITEM_COUNT, IDS_INSTALLED, IDS_DDE_NO_END}, {}},
    };
    return cases;
}

TEST_F(ProgmanStageTest, SendsTheConfiguredCommandsOneConversationEachAndReports)
{
    for (const StageCase& c : StageCases()) {
        SCOPED_TRACE(c.name);
        shell.Clear();
        // The fixture serves all the cases, so a case that sends nothing would otherwise read the
        // commands of the case before it. This must happen before the server starts writing.
        std::filesystem::remove(RecordPath());
        WriteIni(c.ini);
        auto server = c.serverRuns ? StartServer(c.serverFlags) : nullptr;
        // Set only after the server is up and cleared right after the stage, so the fault is
        // confined to the stage's own run. Returning true makes the call fail.
        winlite::dde::SetDdeFaultHookForTesting([&](DdeCall call) { return c.fault && call == *c.fault; });
        RunProgmanStage(kInstallDir);
        winlite::dde::SetDdeFaultHookForTesting({});
        if (server) {
            // The server has to end before the record is read, so that the record is complete.
            EXPECT_EQ(server->Stop(), 0);
        }

        EXPECT_EQ(Messages(), c.messages);
        const std::vector<Received> received = ReadRecord(RecordPath());
        std::vector<std::string> commands;
        for (std::size_t i = 0; i < received.size(); ++i) {
            // The zero byte is checked here and then cut off, so the table can hold plain text. A
            // failure ends the whole test, with the remaining cases.
            ASSERT_TRUE(received[i].bytes.ends_with('\0'));
            commands.push_back(received[i].bytes.substr(0, received[i].bytes.size() - 1));
            // One conversation per command (the server also counts the test's probes).
            if (i > 0) {
                // Numbers such as 2, 3, 5 pass, because probes may take some in between; 2, 2
                // would mean that two commands shared a conversation.
                EXPECT_GT(received[i].conversation, received[i - 1].conversation);
            }
        }
        EXPECT_EQ(commands, c.commands);
    }
}

TEST_F(ProgmanStageTest, TheWaitCursorShowsWhileEachCommandWaitsAndNeverOverAMessage)
{
    // The second item has no name, so a message box comes up in the middle of the stage, after the
    // commands of the first item.
    WriteIni("[Group]\nName=G\nPath=G.GRP\n[Items]\nItems=2\nCmdLine1=a.exe\nName1=A\nCmdLine2=b.exe\n");
    auto server = StartServer();
    int connectsUnderTheCursor = 0;
    winlite::dde::SetDdeFaultHookForTesting([&](DdeCall call) {
        // The comparison adds 1 for each connection made while exactly one wait cursor is shown.
        // The hook returns false, so it only watches and no call fails.
        connectsUnderTheCursor += call == DdeCall::Connect && shell.WaitCursorDepth() == 1;
        return false;
    });
    RunProgmanStage(kInstallDir);
    winlite::dde::SetDdeFaultHookForTesting({});
    server->Stop();
    EXPECT_EQ(Messages(), (std::vector<UINT>{IDS_NO_ITEM_NAME, IDS_INSTALLED}));
    // Two commands for the group and two for item A; item B is skipped before it sends any.
    EXPECT_EQ(connectsUnderTheCursor, 4);
    // Each command's connection and transaction: a pair of calls each, none around a box.
    int depth = 0;
    // Replays the recorded calls in order: a box that appeared between a begin and its end would
    // find the depth at 1.
    for (const auto& call : shell.Calls()) {
        depth += call.kind == winlite::testing::ShellCall::Kind::beginWaitCursor;
        depth -= call.kind == winlite::testing::ShellCall::Kind::endWaitCursor;
        if (call.kind == winlite::testing::ShellCall::Kind::messageBox) {
            EXPECT_EQ(depth, 0) << call.text.GetString();
        }
    }
    // Four commands with two waits each, one for the connection and one for the transaction. The
    // final depth of 0 shows that each begin had its end.
    EXPECT_EQ(shell.WaitCursorBegins(), 8);
    EXPECT_EQ(shell.WaitCursorDepth(), 0);
}

TEST_F(ProgmanStageTest, AProgramManagerThatNeverAnswersFailsTheCommandAfterItsTimeOut)
{
    WriteIni(kTwoItems);
    // The server records the first command but never answers it.
    auto server = StartServer({"--silent", "1"});
    RunProgmanStage(kInstallDir);
    server->Stop();
    EXPECT_EQ(Messages(), std::vector<UINT>{IDS_NO_GROUP_CREATED});
    const std::vector<Received> received = ReadRecord(RecordPath());
    // The unanswered CreateGroup does not keep ShowGroup from being sent, but no item command
    // follows. The size is asserted because the next line reads the second entry.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].bytes, Sent("[ShowGroup(Word Games, 1)]"));
}

TEST_F(ProgmanStageTest, AProgramManagerOfAnotherUserIsNotTalkedTo)
{
    WriteIni(kTwoItems);
    // ForeignFolder() runs while the arguments are built, before StartServer asks for
    // RecordPath(), so the record lands where this user can write.
    auto server = StartServer({}, kNobody, {"XDG_RUNTIME_DIR=" + ForeignFolder()});
    // No server runs in this session's own runtime folder, so the test makes the service folder
    // itself; the link below needs it.
    std::filesystem::create_directories(session.ServiceFolder());
    ::chmod(session.ServiceFolder().c_str(), 0700);
    // The link puts the foreign server where the stage looks for PROGMAN. The stage can thus find
    // it, and only its owner tells it from a server of this session.
    std::filesystem::create_symlink(ForeignFolder() + "/winlite/PROGMAN", session.ServiceFolder() + "/PROGMAN");
    RunProgmanStage(kInstallDir);
    server->Stop();
    // The same messages as when no server runs at all.
    EXPECT_EQ(Messages(), (std::vector<UINT>{IDS_DDE_NO_CONNECTION, IDS_NO_GROUP_CREATED, IDS_DDE_NO_CONNECTION}));
    EXPECT_TRUE(ReadRecord(RecordPath()).empty());
}

TEST_F(ProgmanStageTest, AnActivationFileStartsProgramManagerWhichStaysRunning)
{
    WriteIni(kTwoItems);
    const std::string script = session.Root() + "/progman";
    // The activation file is given a single program, so the script supplies the server's
    // arguments. With exec, the server takes the place of the shell and keeps its process id. The
    // stream closes at the end of this statement, before the script can be run.
    std::ofstream(script) << "#!/bin/sh\nexec " << DDE_RECORDING_SERVER << " PROGMAN " << RecordPath() << "\n";
    ::chmod(script.c_str(), 0755);
    session.AddActivationFile("PROGMAN", script);

    // No server was started here, so the stage's first connection has to bring it up.
    RunProgmanStage(kInstallDir);
    EXPECT_EQ(Messages(), std::vector<UINT>{IDS_INSTALLED});
    // Looked up after the stage has returned, so a listening process proves that the server
    // outlived it.
    const int pid = winlite::testing::ListeningPid(session.ServiceFolder() + "/PROGMAN");
    EXPECT_GT(pid, 0);
    // No ServiceProcess owns this server, so the test must end it itself.
    winlite::testing::TerminateProcess(pid);
    EXPECT_EQ(ReadRecord(RecordPath()).size(), 6u);
}

// The same stage against progman itself, which turns the commands into menu entries.
class ProgmanStageWithProgmanTest : public ProgmanStageTest {
protected:
    ProgmanStageWithProgmanTest()
    {
        drive.MakeFolder("GAMES");
        drive.MakeFolder("GAMES/WORD");
        drive.WriteFile("GAMES/WORD/DIALWD.EXE", "#!/bin/sh\n");
        WriteIni(kTwoItems);
    }
    // The values of one key of the items' menu entries that progman wrote ("Name", "Exec").
    std::set<std::string> ItemValues(const std::string& key) const
    {
        // A set drops the order of the files, which a folder listing does not promise, but also
        // hides two entries with the same value.
        std::set<std::string> values;
        const std::filesystem::path folder = session.DataHome() + "/applications";
        std::error_code ignored;
        // With an error code, a missing folder gives an empty range instead of an exception; that
        // is the normal state when no item was added.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
            std::ifstream file(entry.path());
            std::string line;
            while (std::getline(file, line)) {
                // The equals sign belongs to the comparison, so "Name" does not match a line such
                // as "Name[de]=". From "Name=A", the part after five characters is kept: "A".
                if (line.starts_with(key + "="))
                    values.insert(line.substr(key.size() + 1));
            }
        }
        return values;
    }
    // The menu entries of items that progman wrote.
    int ItemEntries() const
    {
        int count = 0;
        const std::filesystem::path folder = session.DataHome() + "/applications";
        // The iterator used here throws on a missing folder, so that case is handled first and
        // counts as 0.
        if (std::filesystem::exists(folder)) {
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                count += entry.path().extension() == ".desktop" ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ProgmanStageWithProgmanTest, AGroupAndTwoExistingProgramsBecomeMenuEntries)
{
    drive.WriteFile("GAMES/WORD/README.TXT", "Read me.\n");
    winlite::testing::ServiceProcess progman({PROGMAN_PROGRAM});
    ASSERT_TRUE(progman.WaitUntilServing("PROGMAN"));
    RunProgmanStage(kInstallDir);
    // Ended before the menu is looked at, so progman has finished its writing.
    EXPECT_EQ(progman.Stop(), 0);
    EXPECT_EQ(Messages(), std::vector<UINT>{IDS_INSTALLED});
    EXPECT_EQ(ItemEntries(), 2);
}

TEST_F(ProgmanStageWithProgmanTest, TheStagesEdgeCasesEndInTheMenuAsReported)
{
    // progman refuses an item whose program does not exist, so the programs must be there for the
    // cases to fail only for their own reasons.
    for (const char* program : {"A.EXE", "B.EXE", "C.EXE"})
        drive.WriteFile(std::string("GAMES/WORD/") + program, "#!/bin/sh\n");
    const struct {
        const char* name;
        const char* ini;
        std::vector<UINT> messages;
        std::set<std::string> items;
        const char* arguments = nullptr;  // how the one item's Exec line ends, when checked
    } cases[] = {
        {"no item count", "[Group]\nName=G\nPath=G.GRP\n[Items]\nCmdLine1=a.exe\nName1=A\n",
         {IDS_NO_ITEM_COUNT, IDS_INSTALLED}, {}},
        {"the second of three command lines is missing",
         "[Group]\nName=G\nPath=G.GRP\n[Items]\nItems=3\nCmdLine1=a.exe\nName1=A\nName2=B\nCmdLine3=c.exe\nName3=C\n",
         {IDS_NO_ITEM_CMDLINE, IDS_INSTALLED}, {"A", "C"}},
        {"a missing name skips its item", "[Group]\nName=G\nPath=G.GRP\n[Items]\nItems=1\nCmdLine1=a.exe\n",
         {IDS_NO_ITEM_NAME, IDS_INSTALLED}, {}},
        // Without a group there is nowhere to add the item, which progman refuses.
        {"both group values are missing", "[Items]\nItems=1\nCmdLine1=a.exe\nName1=A\n",
         {IDS_NO_GROUP_NAME, IDS_NO_GROUP_PATH, IDS_NO_ITEM_ADDED}, {}},
        {"arguments, a comma and parentheses reach the menu unchanged",
         "[Group]\nName=Games, Words (Old)\nPath=GAMES.GRP\n[Items]\nItems=1\nCmdLine1=b.exe /q sub\\file.dat\n"
         "Name1=Dialword (Game), Deluxe\n",
         {IDS_INSTALLED}, {"Dialword (Game), Deluxe"},
         // The desktop's quoting: the argument with a backslash quoted, the backslash escaped
         // for the quotes and again for the entry's string.
         "B.EXE /Q \"SUB\\\\\\\\FILE.DAT\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shell.Clear();
        // Groups and entries of the case before would count in this one. They are removed before
        // progman starts, so that it begins with an empty menu.
        std::filesystem::remove_all(session.DataHome());
        std::filesystem::remove_all(session.ConfigHome());
        WriteIni(c.ini);
        winlite::testing::ServiceProcess progman({PROGMAN_PROGRAM});
        ASSERT_TRUE(progman.WaitUntilServing("PROGMAN"));
        RunProgmanStage(kInstallDir);
        EXPECT_EQ(progman.Stop(), 0);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(ItemValues("Name"), c.items);
        if (c.arguments) {
            const std::set<std::string> execs = ItemValues("Exec");
            // The check below looks at one Exec line, so the case must have produced exactly one.
            ASSERT_EQ(execs.size(), 1u);
            // Only the end is compared, because the path before it lies in the temporary drive.
            // The single backslash of SUB\FILE.DAT becomes two for the quotes and four in the
            // entry.
            EXPECT_TRUE(execs.begin()->ends_with(c.arguments)) << *execs.begin();
        }
    }
}

TEST_F(ProgmanStageWithProgmanTest, AnItemWhoseProgramIsMissingIsRefusedAndEndsTheStage)
{
    winlite::testing::ServiceProcess progman({PROGMAN_PROGRAM});
    ASSERT_TRUE(progman.WaitUntilServing("PROGMAN"));
    RunProgmanStage(kInstallDir);
    EXPECT_EQ(progman.Stop(), 0);
    // README.TXT is not on the drive, so the second item is refused and no success message
    // follows.
    EXPECT_EQ(Messages(), std::vector<UINT>{IDS_NO_ITEM_ADDED});
    // The first item was added before the refusal and stays in the menu; the stage does not take
    // it back.
    EXPECT_EQ(ItemEntries(), 1);
}

TEST_F(ProgmanStageWithProgmanTest, ProgmanStartedByItsActivationFileStaysRunning)
{
    drive.WriteFile("GAMES/WORD/README.TXT", "Read me.\n");
    // progman needs no arguments, so it is named directly, without a script around it.
    session.AddActivationFile("PROGMAN", PROGMAN_PROGRAM);
    RunProgmanStage(kInstallDir);
    EXPECT_EQ(Messages(), std::vector<UINT>{IDS_INSTALLED});
    const int pid = winlite::testing::ListeningPid(session.ServiceFolder() + "/PROGMAN");
    EXPECT_GT(pid, 0);
    winlite::testing::TerminateProcess(pid);
    // Counted after progman has ended, so the entries remain without it.
    EXPECT_EQ(ItemEntries(), 2);
}

}  // namespace
