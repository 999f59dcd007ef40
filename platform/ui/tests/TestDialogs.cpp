/*
 * Supplies the layer's tests with dialog templates, helpers that drive a dialog through its modal
 * loop, and recorders of what dialogs and backend windows receive. The helpers block in DoModal,
 * so whatever acts on the open dialog is arranged beforehand, as script steps or as a message spy.
 * The recorders write to public logs and maps that a test reads afterwards.
 */
#include "TestDialogs.h"

#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/testing/ForwardingWindow.h"
#include "ui/testing/UiTesting.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/WindowShell.h"

#include <span>

namespace uitest {
namespace {

namespace dlg = winlite::dlg;

// The hidden button is spelled out in full because its style has to leave out WS_VISIBLE.
constexpr DialogItemTemplate kButtonsItems[] = {
    dlg::EditText(IDC_EDIT, 10, 10, 100, 12),
    dlg::PushButton("&First", IDC_FIRST, 10, 30, 40, 14),
    dlg::PushButton("&Second", IDC_SECOND, 60, 30, 40, 14),
    dlg::PushButton("&Disabled", IDC_DISABLED, 110, 30, 40, 14, WS_TABSTOP | WS_DISABLED),
    {"button", "&Hidden", IDC_HIDDEN, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 160, 30, 40, 14},
    dlg::DefPushButton("De&fault", IDC_DEFAULT, 10, 50, 40, 14),
};

constexpr DialogItemTemplate kNoDefaultItems[] = {
    dlg::EditText(IDC_EDIT, 10, 10, 60, 12),
    dlg::PushButton("&One", IDC_FIRST, 10, 24, 40, 14),
};

// The label comes right before the list because a static's mnemonic goes to the control that
// follows it.
constexpr DialogItemTemplate kDirectoryItems[] = {
    dlg::LText("&Directory:", IDC_LABEL, 5, 39, 33, 12),
    dlg::DropDownList(IDC_LIST, 46, 39, 23, 70, WS_TABSTOP | WS_VSCROLL | CBS_SORT),
    dlg::EditText(IDC_DIR, 73, 39, 103, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_UPPERCASE),
    dlg::DefPushButton("&OK", IDOK, 57, 64, 25, 14),
    dlg::PushButton("&Cancel", IDCANCEL, 89, 64, 32, 14),
};

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

constexpr DialogTemplate kTemplates[] = {
    {IDD_BUTTONS, kDialogStyle, 0, 0, 220, 80, "Buttons", "System", 8, kButtonsItems},
    {IDD_NO_DEFAULT, kDialogStyle, 0, 0, 100, 40, "No default", "System", 8, kNoDefaultItems},
    {IDD_DIRECTORY, kDialogStyle, 0, 0, 181, 84, "Directory", "System", 10, kDirectoryItems},
};

}  // namespace

void RegisterTestDialogs()
{
    // Every test's SetUp comes through here; the static's initializer runs on the first call only.
    static const bool registered = [] {
        winlite::RegisterDialogTemplates(kTemplates);
        return true;
    }();
    (void)registered;
}

void RunSteps(CDialog& dialog, const std::vector<std::function<void()>>& steps)
{
    winlite::testing::UiScript script;
    for (const auto& step : steps)
        script.Then(step);
    // Queued last, so the dialog closes only after the caller's steps have had their turn.
    script.Then([&] { dialog.EndDialog(IDABORT); });
    dialog.DoModal();
}

int DoModalShowingABoxOnCommand(CDialog& dialog)
{
    // The spy goes with the dialog, however the dialog ends.
    struct Spying {
        explicit Spying(CDialog& dialog)
        {
            winlite::Desktop::Instance().SetMessageSpy([&dialog](HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
                // The spy is set on the whole desktop, hence the check for this dialog. LOWORD
                // drops the notification code.
                if (CWnd::FromHandle(hwnd) == &dialog && message == WM_COMMAND && LOWORD(wParam) == kShowBoxCommand)
                    AfxMessageBox("Hello", MB_ICONINFORMATION);
            });
        }
        // Runs also when DoModal throws; a spy left behind would hold a dangling reference to the
        // dialog.
        ~Spying() { winlite::Desktop::Instance().SetMessageSpy(nullptr); }
        Spying(const Spying&) = delete;
        Spying& operator=(const Spying&) = delete;
    } spying(dialog);
    return dialog.DoModal();
}

CEdit* DirectoryEdit(CDialog& dialog)
{
    // The cast is unchecked: the dialog must be built from IDD_DIRECTORY.
    return static_cast<CEdit*>(dialog.GetDlgItem(IDC_DIR));
}

CComboBox* DriveList(CDialog& dialog)
{
    return static_cast<CComboBox*>(dialog.GetDlgItem(IDC_LIST));
}

namespace {

// Keeps a reference to the backend, which must outlive its windows.
class RecordingWindow : public winlite::testing::ForwardingWindow {
public:
    RecordingWindow(std::unique_ptr<BackendWindow> inner, RecordingBackend& backend)
        : ForwardingWindow(std::move(inner)), m_backend(backend)
    {
    }
    // A later icon replaces the earlier one, while presented areas pile up in order.
    void SetIcon(const std::uint32_t* pixels, int, int) override { m_backend.icons[Id()] = pixels[0]; }
    void Present(const RECT& rect) override { m_backend.presented[Id()].push_back(rect); }

private:
    RecordingBackend& m_backend;
};

}  // namespace

std::unique_ptr<winlite::BackendWindow> RecordingBackend::CreateWindow(int width, int height)
{
    // The qualified call makes the inner window without coming back into this override.
    return std::make_unique<RecordingWindow>(NullBackend::CreateWindow(width, height), *this);
}

BOOL RecordingDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // A click on IDC_FIRST has 1010 in the low word and BN_CLICKED (0) in the high one, giving
    // "command 1010"; an edit's EN_CHANGE is passed over. OK and Cancel are logged by their own
    // handlers.
    if (id != IDOK && id != IDCANCEL && HIWORD(wParam) == BN_CLICKED)
        log.push_back("command " + std::to_string(id));
    return CDialog::OnCommand(wParam, lParam);
}

void RecordingDialog::OnOK()
{
    log.push_back("ok");
    CDialog::OnOK();
}

void RecordingDialog::OnCancel()
{
    log.push_back("cancel");
    // With endOnCancel false the request is logged and the dialog stays open.
    if (endOnCancel)
        CDialog::OnCancel();
}

LRESULT RecordingDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER)
        log.push_back("tick " + std::to_string(wParam));
    return CDialog::WindowProc(message, wParam, lParam);
}

}  // namespace uitest
