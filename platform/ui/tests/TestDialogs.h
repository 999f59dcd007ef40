#pragma once
// Small dialogs for the layer's tests, and a dialog class that records what it receives.

#include "base/CString.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/DialogTemplate.h"
#include "ui/testing/NullBackend.h"
#include "ui/testing/UiTesting.h"

#include <gtest/gtest.h>

#include <map>

#include <functional>
#include <string>
#include <vector>

class CComboBox;
class CEdit;

namespace uitest {

enum : UINT {
    IDD_BUTTONS = 9001,  // edit, two push buttons, a default button, a disabled and a hidden one
    IDD_NO_DEFAULT = 9002,
    IDD_DIRECTORY = 9003,  // static with mnemonic, drop-down list, capitals edit, OK, Cancel
};

enum : int {
    IDC_EDIT = 1001,
    IDC_FIRST = 1010,
    IDC_SECOND = 1011,
    IDC_DISABLED = 1012,
    IDC_HIDDEN = 1013,
    IDC_DEFAULT = 1014,
    IDC_LIST = 1005,
    IDC_DIR = 1006,
    IDC_LABEL = 1007,
};

// Registers the templates above (once).
void RegisterTestDialogs();

// A test on the null display with the dialogs above registered.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestDialogs(); }
    winlite::testing::NullDisplay display;
};

// Runs `dialog` modally, with each step run in turn while it is open, and then ends it.
void RunSteps(CDialog& dialog, const std::vector<std::function<void()>>& steps);
// Runs `dialog` modally while its command kShowBoxCommand shows a message box ("Hello") from
// inside the command's handler, as the programs show theirs; answers the dialog's result.
constexpr int kShowBoxCommand = 5000;
int DoModalShowingABoxOnCommand(CDialog& dialog);
// The directory dialog's entry and drive list.
CEdit* DirectoryEdit(CDialog& dialog);
CComboBox* DriveList(CDialog& dialog);

// A dialog that records its button commands, ticks and close requests as lines such as
// "command 1010", "tick 1", "close", "ok", "cancel".
class RecordingDialog : public CDialog {
public:
    explicit RecordingDialog(UINT id, CWnd* parent = nullptr) : CDialog(id, parent) {}

    std::vector<std::string> log;
    bool endOnCancel = true;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The null display, noting for each window (by id) the first pixel of the icon it shows and
// every area it puts on the display.
class RecordingBackend : public winlite::NullBackend {
public:
    std::map<std::uint32_t, std::uint32_t> icons;
    std::map<std::uint32_t, std::vector<RECT>> presented;

    std::unique_ptr<winlite::BackendWindow> CreateWindow(int width, int height) override;
};

}  // namespace uitest
