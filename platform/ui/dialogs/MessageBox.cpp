/*
 * Sizes a box around its text in pixels, runs it as a modal dialog and returns the id that ended
 * it. Show picks icon and buttons, measures the text, builds a DialogLayout and hands it to
 * CDialog to create and run. While that runs, OnCommand and OnCancel end it through EndDialog,
 * guided by m_buttons, which Show has to fill first. The free functions at the end are the
 * callers' way in.
 */
#include "ui/dialogs/MessageBox.h"

#include "base/Shell.h"
#include "ui/windows/Desktop.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/windows/PaintContext.h"
#include "ui/controls/Static.h"
#include "paint/MessageIcons.h"
#include "paint/Text.h"

#include <algorithm>
#include <optional>

namespace winlite {
namespace {

constexpr int kMargin = 12;
constexpr int kGap = 12;
constexpr int kMaxTextWidth = 360;
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 8;
constexpr int kButtonSpace = 16;  // between the text or icon and the buttons
// Kept free of the screen's height for the window manager's title bar.
constexpr int kFrameAllowance = 32;

struct ButtonSpec {
    int id;
    const char* label;
};

// The order here is the order on screen, and Show makes the first entry the default button. A type
// outside the cases gets a lone OK, so the list is never empty.
std::vector<ButtonSpec> ButtonsFor(UINT style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL:
        return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
        return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default:
        return {{IDOK, "OK"}};
    }
}

std::optional<paint::MessageIcon> IconFor(UINT style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
        return paint::MessageIcon::Stop;
    case MB_ICONQUESTION:
        return paint::MessageIcon::Question;
    case MB_ICONEXCLAMATION:
        return paint::MessageIcon::Exclamation;
    case MB_ICONINFORMATION:
        return paint::MessageIcon::Information;
    default:
        return std::nullopt;
    }
}

}  // namespace

MessageBoxWindow::MessageBoxWindow(const CString& text, const CString& caption, UINT style)
    : CDialog(0, nullptr), m_text(text), m_caption(caption), m_style(style)
{
}

ControlDescription MessageBoxWindow::Describe() const
{
    ControlDescription description = CDialog::Describe();
    description.className = "messagebox";
    description.role = ControlRole::Alert;
    return description;
}

bool MessageBoxWindow::HasButton(int id) const
{
    return std::find(m_buttons.begin(), m_buttons.end(), id) != m_buttons.end();
}

// Retry/Cancel gives IDCANCEL and a lone OK gives IDOK; Yes/No and Abort/Retry/Ignore give 0.
int MessageBoxWindow::DismissAnswer() const
{
    if (HasButton(IDCANCEL))
        return IDCANCEL;
    if (m_buttons.size() == 1 && m_buttons.front() == IDOK)
        return IDOK;
    return 0;
}

int MessageBoxWindow::Show()
{
    const paint::Font& font = Desktop::Instance().Paint().Font();
    if (const auto icon = IconFor(m_style))
        m_icon = paint::MakeMessageIcon(*icon);
    const bool hasIcon = m_icon.has_value();
    const std::vector<ButtonSpec> buttons = ButtonsFor(m_style);

    const int textLeft = hasIcon ? kMargin + paint::kMessageIconSize + kGap : kMargin;
    int widest = 0;
    // Wraps at the largest allowed width to find the longest line, so that a short text gets a
    // narrow box. The lines are then counted again at the width found, which is the one the
    // control gets.
    for (const std::string& line : paint::WrapText(font, m_text.View(), kMaxTextWidth, paint::TextFormat::Plain))
        widest = std::max(widest, paint::TextWidth(font, line, paint::TextFormat::Plain));
    const int textWidth = std::max(widest, 1);
    const int lineCount =
        static_cast<int>(paint::WrapText(font, m_text.View(), textWidth, paint::TextFormat::Plain).size());
    const int screenHeight = Desktop::Instance().Backend().ScreenSize().cy;
    const int roomForText = screenHeight - kFrameAllowance - kMargin - kButtonSpace - kButtonHeight - kMargin;
    // On a screen 768 high, 670 pixels are left for text, so a font 16 high would show at most 41
    // lines. The inner max keeps the upper bound at 1 or more, as std::clamp needs its bounds in
    // order.
    const int shownLines = std::clamp(lineCount, 1, std::max(1, roomForText / font.Height()));
    const int textHeight = shownLines * font.Height();
    const int iconHeight = hasIcon ? paint::kMessageIconSize : 0;
    // Text lower than the icon is centred beside it: a 16-pixel line next to a 32-pixel icon would
    // start 8 below the margin. Taller text starts at the margin.
    const int textTop = kMargin + std::max(0, (iconHeight - textHeight) / 2);
    const int contentBottom = std::max(textTop + textHeight, kMargin + iconHeight);

    int rowWidth = 0;
    std::vector<int> widths;
    for (const ButtonSpec& button : buttons) {
        widths.push_back(std::max(kButtonWidth, paint::TextWidth(font, button.label, paint::TextFormat::Mnemonic) + 16));
        rowWidth += widths.back();
    }
    rowWidth += kButtonGap * static_cast<int>(buttons.size() - 1);

    const int clientWidth = std::max(textLeft + textWidth + kMargin, rowWidth + 2 * kMargin);
    const int buttonTop = contentBottom + kButtonSpace;
    const int clientHeight = buttonTop + kButtonHeight + kMargin;

    DialogLayout layout;
    layout.caption = m_caption;
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    layout.rect = CRect(0, 0, clientWidth, clientHeight);
    // SS_NOPREFIX leaves an ampersand in the text as it is, in line with the Plain format used to
    // measure it.
    layout.items.push_back(DialogItemLayout{"static", m_text, -1, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                            CRect(textLeft, textTop, textLeft + textWidth, textTop + textHeight)});
    int x = (clientWidth - rowWidth) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const DWORD kind = i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        layout.items.push_back(DialogItemLayout{"button", buttons[i].label, buttons[i].id,
                                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind,
                                                CRect(x, buttonTop, x + widths[i], buttonTop + kButtonHeight)});
        m_buttons.push_back(buttons[i].id);
        x += widths[i] + kButtonGap;
    }

    // Asked before the box has a window, so the answer cannot be the box itself.
    CWnd* owner = Desktop::Instance().ActiveWindow();
    CreateFromLayout(layout, owner);
    // Ties the static control, found by its id of -1, to m_textControl so that Text::Paint draws
    // it. The control has to exist by now.
    m_textControl.SubclassDlgItem(static_cast<UINT>(-1), this);
    CenterWindow();
    if (DismissAnswer() == 0)
        State().surface->SetCloseBoxEnabled(false);
    return RunModal(owner);
}

BOOL MessageBoxWindow::OnCommand(WPARAM wParam, LPARAM)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    // A cancel without such a button: a lone OK box answers IDOK, a Yes/No box stays open. Either
    // way the command counts as handled.
    if (id == IDCANCEL && !HasButton(IDCANCEL)) {
        OnCancel();
        return TRUE;
    }
    if (HasButton(id)) {
        EndDialog(id);
        return TRUE;
    }
    return FALSE;
}

// The base would answer IDCANCEL even from a box that has no such button.
void MessageBoxWindow::OnCancel()
{
    if (const int answer = DismissAnswer())
        EndDialog(answer);
}

LRESULT MessageBoxWindow::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        OnCancel();
        return 0;
    }
    return CDialog::DefWindowProc(message, wParam, lParam);
}

void MessageBoxWindow::Text::Paint(PaintContext& context)
{
    paint::DrawWrappedText(context.Canvas(), context.Font(), ToPaintRect(State().rect), State().text.View(),
                           context.Palette().Get(paint::ColorRole::DialogText), paint::TextFormat::Plain);
}

void MessageBoxWindow::Paint(PaintContext& context)
{
    CDialog::Paint(context);
    if (m_icon)
        context.Canvas().DrawBitmap(*m_icon, {kMargin, kMargin});
}

}  // namespace winlite

int CWnd::MessageBox(const char* text, const char* caption, UINT type)
{
    // Show takes the active window as owner, not a handle, so this window's top level is activated
    // first. A disabled one is left alone, and the box goes over whatever is active.
    CWnd* top = GetTopLevelParent();
    if (top && top->m_hWnd && top->IsWindowEnabled())
        winlite::Desktop::Instance().Activate(top);
    const CString title = caption ? CString(caption) : winlite::CurrentShell().ApplicationTitle();
    return ::MessageBox(m_hWnd, text, title.GetString(), type);
}

// The handle is not used. A null caption becomes an empty one here, whereas CWnd::MessageBox puts
// in the application title.
int MessageBox(HWND, const char* text, const char* caption, UINT type)
{
    winlite::MessageBoxWindow box(text ? text : "", caption ? caption : "", type);
    return box.Show();
}
