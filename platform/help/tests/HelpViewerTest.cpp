/*
 * Runs the help viewer's dialog, application class and argument parser inside the test process, on
 * a null display. A test first queues its steps on a UiScript and then calls DoModal or
 * InitInstance, which blocks while the steps run; a step has to get the window closed or the call
 * would not return. The effect of input is checked in a later step. Signals are raised in the
 * process itself, so a ViewerRequests, or an application that holds one, has to exist before them.
 */
#include "help/viewer/HelpViewerApp.h"
#include "help/viewer/HelpViewerDlg.h"

#include "dos/testing/TemporaryDrive.h"
#include "ui/dialogs/DialogTemplate.h"
#include "ui/input/InputInjector.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/TextView.h"
#include "ui/testing/UiTesting.h"
#include "ui/windows/Desktop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

namespace input = winlite::input;
using winlite::help::HelpFile;
using winlite::testing::UiScript;

// Topics are numbered across the books in file order: play 0, score 1, end 2, which is what
// CurrentTopic answers. Two topics share the keyword keys, so the index needs an entry for each.
constexpr std::string_view kHelp = R"(@title Game Help
@book Playing
@topic play How to Play
@keywords keys; start
Click the keys.
@topic score The Score
@keywords score; keys
Counts the games.
    Played  Won
@book More
@topic end The End
The last words.
)";

class HelpViewerTest : public ::testing::Test {
protected:
    // The dialog finds its template by number, so the template is registered before a test shows
    // one. The array is static and thus stays valid after SetUp returns.
    void SetUp() override
    {
        static const DialogTemplate kTemplates[] = {kHelpTopicsTemplate};
        winlite::RegisterDialogTemplates(kTemplates);
    }

    std::vector<std::string> ListItems(CHelpViewerDlg& dialog)
    {
        auto& list = dynamic_cast<CListBox&>(*dialog.GetDlgItem(IDC_HELP_LIST));
        std::vector<std::string> items;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            items.emplace_back(text.GetString());
        }
        return items;
    }
    static std::string Text(CHelpViewerDlg& dialog, int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text.GetString();
    }

    winlite::testing::NullDisplay display;
    HelpFile file = *HelpFile::Parse(kHelp);
    // Blocks SIGTERM and SIGUSR1 for the whole test body, and outlives the dialogs whose Watch
    // refers to it.
    ViewerRequests requests;
};

TEST_F(HelpViewerTest, OpensOnTheContentsWithTheFirstTopicShown)
{
    CHelpViewerDlg dialog(file, std::nullopt, &requests);
    UiScript script;
    script.Then([&] {
        EXPECT_EQ(dialog.State().text, "Help Topics: Game Help");
        EXPECT_EQ(ListItems(dialog), (std::vector<std::string>{"[-] Playing", "    How to Play", "    The Score",
                                                               "[-] More", "    The End"}));
        // Row 0 is the book Playing; ShowContents passes over it and selects row 1, which holds
        // topic 0.
        EXPECT_EQ(dialog.CurrentTopic(), 0);
        EXPECT_EQ(Text(dialog, IDC_HELP_TOPIC_TITLE), "How to Play");
        EXPECT_EQ(Text(dialog, IDC_HELP_TEXT), "Click the keys.\n");
        EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(IDC_HELP_LIST));
        input::PressKey(VK_DOWN);
    });
    script.Then([&] {
        EXPECT_EQ(Text(dialog, IDC_HELP_TOPIC_TITLE), "The Score");
        EXPECT_EQ(Text(dialog, IDC_HELP_TEXT), "Counts the games.\n    Played  Won\n");
        input::PressKey(VK_DOWN);  // the book "More" leads to its first topic
    });
    script.Then([&] {
        // Row 3, the book More, carries topic 2, the first one found after it in the contents.
        EXPECT_EQ(dialog.CurrentTopic(), 2);
        input::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// An open book, whose topics are listed below it, is marked "[-]"; a book with nothing
// listed below it, "[+]".
TEST_F(HelpViewerTest, ABookIsMarkedOpenWhenItsTopicsAreListedBelowIt)
{
    const HelpFile withAnEmptyBook = *HelpFile::Parse(R"(@title Game Help
@book Coming Soon
@book Playing
@topic play How to Play
Click the keys.
)");
    CHelpViewerDlg dialog(withAnEmptyBook, std::nullopt, &requests);
    UiScript script;
    script.Then([&] {
        EXPECT_EQ(ListItems(dialog), (std::vector<std::string>{"[+] Coming Soon", "[-] Playing", "    How to Play"}));
        input::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(HelpViewerTest, TheIndexListsKeywordsAndLeadsToTheirTopics)
{
    CHelpViewerDlg dialog(file, std::nullopt, &requests);
    UiScript script;
    script.Then([&] { input::Click(dialog.GetDlgItem(IDC_HELP_INDEX)); });
    script.Then([&] {
        // The keyword keys belongs to two topics and is listed once for each, with the title to
        // tell them apart; score and start have one topic each and stand alone.
        EXPECT_EQ(ListItems(dialog), (std::vector<std::string>{"keys: How to Play", "keys: The Score", "score", "start"}));
        EXPECT_EQ(dialog.CurrentTopic(), 0);
        // ShowIndex does not move the focus, so the list is given it here before End is pressed.
        dialog.GetDlgItem(IDC_HELP_LIST)->SetFocus();
        input::PressKey(VK_END);
    });
    script.Then([&] {
        EXPECT_EQ(dialog.CurrentTopic(), 0) << "start leads to How to Play";
        input::PressKey(VK_UP);
    });
    script.Then([&] {
        EXPECT_EQ(dialog.CurrentTopic(), 1);
        input::Click(dialog.GetDlgItem(IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(HelpViewerTest, RequestsFromTheStartingProgramBringBackTheTopicsOrCloseTheViewer)
{
    // The owner is 400 wide and 300 high, so its centre is at (300 + 700) / 2 = 500 and (200 +
    // 500) / 2 = 350.
    CHelpViewerDlg dialog(file, CRect(300, 200, 700, 500), &requests);
    UiScript script;
    script.Then([&] {
        RECT rect{};
        dialog.GetWindowRect(&rect);
        EXPECT_EQ((rect.left + rect.right) / 2, 500) << "centred over the owner";
        EXPECT_EQ((rect.top + rect.bottom) / 2, 350);
        input::Click(dialog.GetDlgItem(IDC_HELP_INDEX));
    });
    // The fixture's requests hold this signal blocked, so it waits to be read by the dialog's
    // loop; unblocked, its default action would end the test process.
    script.Then([&] { std::raise(SIGUSR1); });
    script.Then([&] {
        EXPECT_EQ(ListItems(dialog).front(), "[-] Playing") << "back on the contents";
        std::raise(SIGTERM);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST(HelpViewerAppTest, AHelpFileThatCannotBeOpenedIsNamedOnceByItsDosPathUnderTheProgramsCaption)
{
    const winlite::testing::TemporaryDrive drive;
    drive.MakeFolder("Games");
    drive.WriteFile("Games/broken.hlp", "no topic here\n");
    // The missing file is reported without a reason, the one that exists but holds no topic with
    // it.
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"Games/game.hlp", "Cannot open the help file C:\\Games\\game.hlp."},
        {"Games/broken.hlp", "Cannot open the help file C:\\Games\\broken.hlp: the file holds no topic."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.file);
        winlite::testing::NullDisplay display;
        CHelpViewerApp app;
        app.m_options.helpFile = drive.HostPath(row.file);
        app.m_options.caption = "Dialword 2";
        std::string shown;
        CString caption;
        UiScript script;
        script.Then([&] {
            CWnd* box = winlite::testing::ActiveMessageBox();
            // On failure this leaves the step before box is used, not the whole test.
            ASSERT_NE(box, nullptr);
            shown = winlite::testing::MessageBoxText(box).GetString();
            box->GetWindowText(caption);
            box->PostMessage(WM_CLOSE);
        });
        EXPECT_EQ(app.InitInstance(), FALSE);
        EXPECT_EQ(shown, row.message);
        EXPECT_STREQ(caption, "Dialword 2");
    }
}

TEST(HelpViewerAppTest, AQuitRequestClosesTheMessageAboutAHelpFileThatCannotBeOpened)
{
    // The program that started the viewer ends and asks it to close: the message goes too.
    winlite::testing::NullDisplay display;
    // Its ViewerRequests member blocks SIGTERM from here on; the signal raised below then arrives
    // as a request and does not kill the process.
    CHelpViewerApp app;
    app.m_options.helpFile = "/nonexistent/game.hlp";
    bool shown = false;
    UiScript script;
    script.Then([&] {
        // Noted before the signal: the last check, that no box is active, would also hold if none
        // had ever appeared.
        shown = winlite::testing::ActiveMessageBox() != nullptr;
        std::raise(SIGTERM);
    });
    EXPECT_EQ(app.InitInstance(), FALSE);
    EXPECT_TRUE(shown);
    EXPECT_EQ(winlite::testing::ActiveMessageBox(), nullptr);
}

// The null display, noting each time the loop goes to sleep and the deadline it wakes at;
// `whileAsleep` runs once, in the first sleep, as something from outside would.
class SleepRecordingBackend : public winlite::NullBackend {
public:
    void WaitForEvents(std::optional<std::uint64_t> deadlineMs, std::span<pollfd> files) override
    {
        deadlines.push_back(deadlineMs);
        // A loop that woke again and again would hang the test; the sixth sleep throws and turns
        // that into a failure.
        if (deadlines.size() > 5)
            throw std::runtime_error("the loop keeps waking with nothing to do");
        // The exchange empties whileAsleep before the call, so a later or nested sleep does not
        // run it again.
        if (whileAsleep)
            std::exchange(whileAsleep, {})();
        // Waits after the call, so a signal raised in it is already pending and the requests' file
        // is readable at once.
        NullBackend::WaitForEvents(deadlineMs, files);
    }

    std::vector<std::optional<std::uint64_t>> deadlines;
    std::function<void()> whileAsleep;
};

TEST(HelpViewerAppTest, AnIdleViewerSleepsWithoutATimerUntilTheStartingProgramAsksItToClose)
{
    static const DialogTemplate kTemplates[] = {kHelpTopicsTemplate};
    winlite::RegisterDialogTemplates(kTemplates);
    const winlite::testing::TemporaryDrive drive;
    drive.WriteFile("game.hlp", std::string(kHelp));
    const struct {
        const char* shown;
        const char* file;
    } cases[] = {
        {"the Help Topics", "game.hlp"},
        {"the message about a help file that cannot be opened", "missing.hlp"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.shown);
        winlite::testing::NullDisplay display;
        auto backend = std::make_unique<SleepRecordingBackend>();
        // Taken before the move, since backend is null afterwards; the object then belongs to the
        // desktop.
        SleepRecordingBackend& sleeps = *backend;
        winlite::Desktop::Instance().SetBackend(std::move(backend));
        CHelpViewerApp app;
        app.m_options.helpFile = drive.HostPath(row.file);
        sleeps.whileAsleep = [] { std::raise(SIGTERM); };
        EXPECT_EQ(app.InitInstance(), FALSE);
        // One sleep with no deadline: nothing but the request woke the viewer, and it closed.
        EXPECT_EQ(sleeps.deadlines, (std::vector<std::optional<std::uint64_t>>{std::nullopt}));
        EXPECT_TRUE(winlite::Desktop::Instance().TopLevels().empty());
    }
}

TEST(HelpViewerArgumentsTest, ReadsTheCommandLineOfTheHelpRequest)
{
    // The arguments are taken by value and argv points into their strings, so both last until the
    // parser returns. The program's name goes first, as in a real argv.
    auto parse = [](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "winlite-help");
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        return ParseHelpViewerArguments(static_cast<int>(argv.size()), argv.data());
    };
    const auto full = parse({"--command", "11", "--data", "7", "--owner", "10,20,300,200", "--caption", "Dialword 2",
                             "/x/game.hlp"});
    ASSERT_TRUE(full);
    EXPECT_EQ(full->helpFile, "/x/game.hlp");
    EXPECT_EQ(full->command, 11u);
    EXPECT_EQ(full->data, 7u);
    ASSERT_TRUE(full->ownerRect);
    // The owner comes as X,Y,W,H and is kept as edges: 10 + 300 = 310 and 20 + 200 = 220.
    EXPECT_EQ(*full->ownerRect, CRect(10, 20, 310, 220));
    EXPECT_EQ(full->caption, "Dialword 2");
    EXPECT_TRUE(parse({"/x/game.hlp"}));
    // In order: no file, a command that is no number, an owner with three numbers of four, two
    // files, an unknown option.
    for (const auto& wrong : std::vector<std::vector<std::string>>{
             {}, {"--command", "x", "/f"}, {"--owner", "1,2,3", "/f"}, {"/f", "/g"}, {"--colour", "/f"}}) {
        EXPECT_FALSE(parse(wrong)) << (wrong.empty() ? "(nothing)" : wrong.front());
    }
}

}  // namespace
