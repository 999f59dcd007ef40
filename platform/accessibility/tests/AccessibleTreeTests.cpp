// The accessible objects of a dialog on the null display, read through ATK without a bus:
// what a reader is told of each control, how changes are told, and that an action is queued
// rather than run inside the reader's call.

#include "accessibility/AccessibleTree.h"
#include "accessibility/Events.h"

#include "ui/controls/ComboBox.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/DialogTemplate.h"
#include "ui/input/InputInjector.h"
#include "ui/testing/UiTesting.h"
#include "ui/windows/WindowEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using winlite::accessibility::AccessibleTree;
namespace dlg = winlite::dlg;

constexpr UINT kDirectoryDialog = 9101;
constexpr int kLabel = 1001;
constexpr int kDrives = 1002;
constexpr int kEntry = 1003;

// The order of this table is the order of the accessible children, so Control(0) is the prompt, 1
// the label, 2 the drop-down list, 3 the entry, 4 OK and 5 Cancel. Moving an item shifts the
// indexes in every test below.
constexpr DialogItemTemplate kItems[] = {
    dlg::LText("Where shall it go?", -1, 5, 7, 159, 23),
    dlg::LText("&Directory:", kLabel, 5, 39, 33, 12),
    dlg::DropDownList(kDrives, 46, 39, 23, 70, WS_TABSTOP | WS_VSCROLL | CBS_SORT),
    dlg::EditText(kEntry, 73, 39, 103, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
    dlg::DefPushButton("&OK", IDOK, 57, 64, 25, 14),
    dlg::PushButton("&Cancel", IDCANCEL, 89, 64, 32, 14),
};
constexpr DialogTemplate kTemplates[] = {
    {kDirectoryDialog, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 181, 84, "Demo Setup", "System", 10,
     kItems},
};

class DirectoryDialog : public CDialog {
public:
    DirectoryDialog() : CDialog(kDirectoryDialog) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        auto* drives = static_cast<CComboBox*>(GetDlgItem(kDrives));
        drives->AddString("C:\\");
        drives->AddString("D:\\");
        // The selection matters to the tests: the drop-down list reads under the name of its
        // chosen item, here "C:\".
        drives->SetCurSel(0);
        SetDlgItemText(kEntry, "ACME\\APP");
        return TRUE;
    }
};

// The tree, told of the layer's window events as the library's extension tells it.
class AccessibleTreeTest : public testing::Test {
protected:
    AccessibleTreeTest()
    {
        // The fixture is built anew for each test, but a static local is initialised once, so the
        // templates are registered a single time per process.
        static const bool registered = [] {
            winlite::RegisterDialogTemplates(kTemplates);
            return true;
        }();
        (void)registered;
        // The listener captures nothing and looks the tree up at each event. It is set in the
        // constructor's body, when the members, the tree among them, have already been built.
        winlite::SetWindowEventListener(
            [](CWnd& window, winlite::WindowEvent event) { OnWindowEvent(*AccessibleTree::Current(), window, event); });
    }
    // The destructor's body runs before the members go, so no window event can reach the listener
    // while the tree and the dialog are being torn down.
    ~AccessibleTreeTest() override { winlite::SetWindowEventListener(nullptr); }

    // Runs the dialog with each step in turn while it is open; the last step should end it.
    void Run(std::vector<std::function<void()>> steps)
    {
        // The script has to be filled before DoModal, which comes back only once a step or a
        // queued click has ended the dialog. The steps may therefore capture a test's locals by
        // reference.
        winlite::testing::UiScript script;
        for (auto& step : steps)
            script.Then(std::move(step));
        m_result = m_dialog.DoModal();
    }

    AtkObject* Dialog() { return atk_object_ref_accessible_child(tree.Root(), 0); }
    AtkObject* Control(int index) { return atk_object_ref_accessible_child(Dialog(), index); }
    static std::string Name(AtkObject* object) { return atk_object_get_name(object); }
    static bool Has(AtkObject* object, AtkStateType state)
    {
        // ATK hands out a new reference to the set, so the answer is read first and the reference
        // dropped after it.
        AtkStateSet* set = atk_object_ref_state_set(object);
        const bool has = atk_state_set_contains_state(set, state);
        g_object_unref(set);
        return has;
    }

    // Members are built in this order and destroyed in reverse, so the display is there before the
    // tree and the dialog and outlives both.
    winlite::testing::NullDisplay display;
    AccessibleTree tree;
    DirectoryDialog m_dialog;
    int m_result = 0;
};

TEST_F(AccessibleTreeTest, TheDialogReadsWithItsRolesNamesStatesAndLabels)
{
    Run({[&] {
        ASSERT_EQ(atk_object_get_n_accessible_children(tree.Root()), 1);
        AtkObject* dialog = Dialog();
        EXPECT_EQ(atk_object_get_role(dialog), ATK_ROLE_DIALOG);
        EXPECT_EQ(Name(dialog), "Demo Setup");
        EXPECT_TRUE(Has(dialog, ATK_STATE_ACTIVE));
        EXPECT_TRUE(Has(dialog, ATK_STATE_MODAL));
        // Each pair is a role and a name in template order. The names show three rules: the
        // mnemonic mark is dropped ("&Directory:" reads "Directory:"), the drop-down list is named
        // by its choice, and the entry, whose own text is "ACME\APP", takes the name of its label.
        const std::vector<std::pair<AtkRole, std::string>> expected = {
            {ATK_ROLE_LABEL, "Where shall it go?"}, {ATK_ROLE_LABEL, "Directory:"},
            {ATK_ROLE_COMBO_BOX, "C:\\"},          {ATK_ROLE_ENTRY, "Directory:"},
            {ATK_ROLE_PUSH_BUTTON, "OK"},          {ATK_ROLE_PUSH_BUTTON, "Cancel"}};
        ASSERT_EQ(atk_object_get_n_accessible_children(dialog), static_cast<int>(expected.size()));
        for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
            EXPECT_EQ(atk_object_get_role(Control(i)), expected[static_cast<std::size_t>(i)].first) << i;
            EXPECT_EQ(Name(Control(i)), expected[static_cast<std::size_t>(i)].second) << i;
        }
        // The label names what its mnemonic reaches and the entry beside it.
        AtkRelationSet* relations = atk_object_ref_relation_set(Control(1));
        AtkRelation* labelFor = atk_relation_set_get_relation_by_type(relations, ATK_RELATION_LABEL_FOR);
        ASSERT_NE(labelFor, nullptr);
        GPtrArray* targets = atk_relation_get_target(labelFor);
        ASSERT_EQ(targets->len, 2u);
        // The targets are compared as pointers, so this also holds the tree to answering the same
        // object each time it is asked for a control.
        EXPECT_EQ(g_ptr_array_index(targets, 0), Control(2));
        EXPECT_EQ(g_ptr_array_index(targets, 1), Control(3));
        g_object_unref(relations);

        // The focus starts on the drop-down list, the first item of the template with WS_TABSTOP.
        EXPECT_TRUE(Has(Control(2), ATK_STATE_FOCUSED));
        EXPECT_TRUE(Has(Control(2), ATK_STATE_EXPANDABLE));
        EXPECT_TRUE(Has(Control(3), ATK_STATE_EDITABLE));
        EXPECT_TRUE(Has(Control(4), ATK_STATE_DEFAULT));
        EXPECT_FALSE(Has(Control(5), ATK_STATE_DEFAULT));
        EXPECT_STREQ(atk_action_get_name(ATK_ACTION(Control(4)), 0), "click");
        // The key comes from the mark in "&Cancel" and is told in lower case.
        EXPECT_STREQ(atk_action_get_keybinding(ATK_ACTION(Control(5)), 0), "<Alt>c");
        // An end of -1 reads up to the end of the text. The string belongs to the caller, hence
        // the g_free below.
        gchar* text = atk_text_get_text(ATK_TEXT(Control(3)), 0, -1);
        EXPECT_STREQ(text, "ACME\\APP");
        g_free(text);
        // The drop-down list holds a list of its items, its choice selected.
        AtkObject* list = atk_object_ref_accessible_child(Control(2), 0);
        EXPECT_EQ(atk_object_get_role(list), ATK_ROLE_LIST);
        EXPECT_EQ(atk_object_get_n_accessible_children(list), 2);
        // The 0 counts among the selected items, not among all of them. The item found is a child
        // of the inner list rather than of the drop-down list itself, which the parent check below
        // confirms.
        AtkObject* chosen = atk_selection_ref_selection(ATK_SELECTION(Control(2)), 0);
        EXPECT_EQ(Name(chosen), "C:\\");
        EXPECT_EQ(atk_object_get_parent(chosen), list);
        g_object_unref(chosen);
        g_object_unref(list);
        m_dialog.EndDialog(IDCANCEL);
    }});
}

TEST_F(AccessibleTreeTest, AClickAskedByAReaderRunsInTheLoopAfterTheCallReturned)
{
    bool endedInsideTheCall = false;
    Run({[&] {
        // Control 4 is OK. No step calls EndDialog here, so the dialog can end only through this
        // click.
        ASSERT_TRUE(atk_action_do_action(ATK_ACTION(Control(4)), 0));
        // Had the click run inside the call, the dialog would already be closed or hidden at this
        // point. The flag is checked after Run, together with the result: IDOK instead of the
        // initial 0 shows that the click did run later.
        endedInsideTheCall = !m_dialog.GetSafeHwnd() || !m_dialog.IsWindowVisible();
    }});
    EXPECT_FALSE(endedInsideTheCall);
    EXPECT_EQ(m_result, IDOK);
}

TEST_F(AccessibleTreeTest, AChangedTextIsToldAsTheRemovedAndTheInsertedPart)
{
    std::vector<std::string> told;
    // The plus turns the lambda into a plain function pointer, as G_CALLBACK needs one. It can
    // capture nothing, so the vector travels as the signal's user data.
    const auto record = +[](AtkObject*, gint position, gint length, gchar* text, gpointer into) {
        static_cast<std::vector<std::string>*>(into)->push_back(std::to_string(position) + "+" +
                                                                std::to_string(length) + " " + text);
    };
    Run({[&] {
             AtkObject* entry = Control(3);
             g_signal_connect(entry, "text-remove", G_CALLBACK(record), &told);
             g_signal_connect(entry, "text-insert", G_CALLBACK(record), &told);
             m_dialog.SetDlgItemText(kEntry, "ACME\\GAMES");
         },
         [&] { m_dialog.EndDialog(IDCANCEL); }});
    // Both texts start with the five characters "ACME\", so the change begins at 5: three
    // characters, "APP", go out and then five, "GAMES", come in. Telling the whole text as
    // replaced would fail here, and so would the insertion coming first.
    EXPECT_EQ(told, (std::vector<std::string>{"5+3 APP", "5+5 GAMES"}));
}

TEST_F(AccessibleTreeTest, ATextIsReadByItsLinesWordsAndCharacters)
{
    Run({[&] {
        // The prompt has the id -1, so it is reached as the first child window instead of by an
        // id. It is the same item as Control(0).
        CWnd* prompt = m_dialog.State().children.front();
        prompt->SetWindowText("Where shall it go?\nPick a folder.");
        AtkText* text = ATK_TEXT(Control(0));
        // Puts the range and the piece into one string, so that a single comparison checks all
        // three.
        const auto at = [text](gint offset, AtkTextBoundary boundary) {
            gint start = 0;
            gint end = 0;
            // The older call on purpose: it is the one Orca reads lines through.
            G_GNUC_BEGIN_IGNORE_DEPRECATIONS
            gchar* piece = atk_text_get_text_at_offset(text, offset, boundary, &start, &end);
            G_GNUC_END_IGNORE_DEPRECATIONS
            std::string result = std::to_string(start) + "-" + std::to_string(end) + " " + piece;
            g_free(piece);
            return result;
        };
        // The first line has 18 characters and its line break belongs to it, giving 0-19. The
        // second starts at 19 and its 14 characters end at 33, so offset 22 falls in it.
        EXPECT_EQ(at(3, ATK_TEXT_BOUNDARY_LINE_START), "0-19 Where shall it go?\n");
        EXPECT_EQ(at(22, ATK_TEXT_BOUNDARY_LINE_START), "19-33 Pick a folder.");
        // Offset 7 is within "shall", which starts at 6. With word-start boundaries the piece runs
        // to the start of the next word, so the space at 11 is included and the end is 12.
        EXPECT_EQ(at(7, ATK_TEXT_BOUNDARY_WORD_START), "6-12 shall ");
        EXPECT_EQ(at(0, ATK_TEXT_BOUNDARY_CHAR), "0-1 W");
        // Starting from -1 keeps a call that never sets the range from passing for one that does.
        gint start = -1;
        gint end = -1;
        atk_attribute_set_free(atk_text_get_run_attributes(text, 4, &start, &end));
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 33));  // one run: a run of no length reads as nothing
        m_dialog.EndDialog(IDCANCEL);
    }});
}

TEST_F(AccessibleTreeTest, TabMovesTheFocusAndTheReaderIsToldOfBothEnds)
{
    std::vector<std::string> told;
    const auto record = +[](AtkObject* object, gchar* state, gboolean on, gpointer into) {
        // The signal is sent for other states too, and those are skipped here.
        if (std::string(state) == "focused")
            static_cast<std::vector<std::string>*>(into)->push_back(std::string(atk_object_get_name(object)) +
                                                                    (on ? " on" : " off"));
    };
    Run({[&] {
             // Both controls record into one vector, so the order between them is checked as well.
             g_signal_connect(Control(2), "state-change", G_CALLBACK(record), &told);
             g_signal_connect(Control(3), "state-change", G_CALLBACK(record), &told);
             winlite::input::PressKey(VK_TAB);
         },
         [&] { m_dialog.EndDialog(IDCANCEL); }});
    // Tab goes from the drop-down list to the entry, the next tab stop. The loss has to be told
    // before the gain, each under the name the control reads with.
    EXPECT_EQ(told, (std::vector<std::string>{"C:\\ off", "Directory: on"}));
}

}  // namespace
