#include "ui/dialogs/Dialog.h"

#include "ui/dialogs/ControlRegistry.h"
#include "ui/windows/Desktop.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/windows/ModalLoop.h"
#include "ui/windows/PaintContext.h"

#include <cstdio>
#include <vector>

using winlite::Desktop;

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT idTemplate, CWnd* parent) : m_nIDTemplate(idTemplate), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

CWnd* CDialog::FindOwner() const
{
    if (m_pParentWnd && ::IsWindow(m_pParentWnd->m_hWnd))
        return m_pParentWnd->GetTopLevelParent();
    return Desktop::Instance().ActiveWindow();
}

bool CDialog::CreateFromLayout(const winlite::DialogLayout& layout, CWnd* owner)
{
    // Every control object is made before the window, so a template with a fault opens nothing.
    std::vector<std::unique_ptr<CWnd>> controls;
    for (const winlite::DialogItemLayout& item : layout.items) {
        controls.push_back(winlite::CreateControl(item.className.GetString(), item.style));
        if (!controls.back()) {
            std::fprintf(stderr, "winlite: dialog %u does not open: it names the unknown control class \"%s\"\n",
                         m_nIDTemplate, item.className.GetString());
            return false;
        }
    }
    CRect rect = layout.rect;
    // The layout position counts from the owner's corner: left 10 with an owner at 200 gives 210.
    if (owner) {
        RECT ownerRect;
        owner->GetWindowRect(&ownerRect);
        rect.OffsetRect(ownerRect.left, ownerRect.top);
    }
    CreateTopLevel("dialog", layout.caption.GetString(), layout.style, rect, owner);
    m_defaultId = 0;
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        const winlite::DialogItemLayout& item = layout.items[i];
        CWnd* created = controls[i].get();
        created->CreateChild(this, item.className.GetString(), item.text.GetString(), item.id, item.style, item.rect);
        // Ownership moves to the dialog, while created stays valid because only the pointer moves,
        // not the object.
        State().owned.push_back(std::move(controls[i]));
        // Must come after CreateChild, since a control such as CStatic loads its icon from the
        // window text here.
        created->OnCreated();
        // The default push button is the last that says it is one.
        if (created->GetDlgCode(nullptr) & DLGC_DEFPUSHBUTTON)
            m_defaultId = static_cast<UINT>(item.id);
    }
    if (layout.style & DS_CENTER)
        CenterWindow();
    return true;
}

int CDialog::DoModal()
{
    const DialogTemplate* dialogTemplate = winlite::FindDialogTemplate(m_nIDTemplate);
    if (!dialogTemplate)
        return -1;
    // Looked up before the dialog has a window, so the fallback to the active window cannot find
    // the dialog itself.
    CWnd* owner = FindOwner();
    if (!CreateFromLayout(winlite::LayoutFromTemplate(*dialogTemplate), owner))
        return -1;
    return RunModal(owner);
}

int CDialog::RunModal(CWnd* owner)
{
    // The owner takes no input while the dialog runs; whatever ends the run, it is enabled
    // again before the dialog goes away, so it becomes the active window again.
    // The owner is held by its handle: it may go away while the dialog runs.
    struct RunGuard {
        CDialog& dialog;
        HWND owner;
        bool reenableOwner;
        ~RunGuard()
        {
            dialog.m_loop = nullptr;
            if (CWnd* window = CWnd::FromHandle(owner); window && reenableOwner)
                window->EnableWindow(TRUE);
            dialog.DestroyWindow();
            if (CWnd* window = CWnd::FromHandle(owner))
                Desktop::Instance().Activate(window);
        }
    };
    const bool ownerWasEnabled = owner && owner->IsWindowEnabled();
    if (owner)
        owner->EnableWindow(FALSE);
    RunGuard guard{*this, owner ? owner->m_hWnd : nullptr, ownerWasEnabled};
    TellTheFrame(owner);

    winlite::ModalLoop loop;
    m_loop = &loop;
    m_endRequested = false;
    Desktop::Instance().Activate(this);
    const LRESULT focusFirst = SendMessage(WM_INITDIALOG);
    if (m_endRequested)
        return m_pendingResult;
    // TRUE from OnInitDialog hands the focus to the first tab stop, as the system does.
    if (focusFirst) {
        if (CWnd* first = NextTabStop(nullptr, true))
            GotoDlgCtrl(first);
    }
    UpdateDefaultLook();
    ShowWindow(SW_SHOW);
    Desktop::Instance().Activate(this);
    UpdateWindow();
    return loop.Run();
}

void CDialog::TellTheFrame(CWnd* owner)
{
    // The window manager keeps a modal window above its owner and minimizes the two together;
    // its frame offers what the template's styles name.
    winlite::WindowFrame frame;
    frame.owner = owner && owner->m_hWnd ? owner->State().surface.get() : nullptr;
    frame.minimizeBox = (State().style & WS_MINIMIZEBOX) != 0;
    frame.maximizeBox = (State().style & WS_MAXIMIZEBOX) != 0;
    State().surface->SetFrame(frame);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result)
{
    // The first result stands: a second call, say Cancel after OK, changes nothing.
    if (m_endRequested)
        return;
    m_endRequested = true;
    m_pendingResult = result;
    if (m_loop)
        m_loop->Done(result);
}

// Members stored before a failing check keep their new values, as nothing is rolled back.
// Exceptions of other types pass through to the caller.
BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const winlite::DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A dialog that does not handle the close request takes it as Cancel.
    if (message == WM_CLOSE) {
        CloseRequest();
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

void CDialog::CloseRequest()
{
    // Sent as the Cancel button's own command, so a derived class that handles IDCANCEL also gets
    // the close request.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void CDialog::Paint(winlite::PaintContext& context)
{
    namespace paint = winlite::paint;
    paint::Canvas& canvas = context.Canvas();
    canvas.FillRect(canvas.ClipRect(), context.Palette().Get(paint::ColorRole::DialogBackground));
    const paint::Rect clip = canvas.ClipRect();
    for (CWnd* child : State().children) {
        const paint::Rect bounds = winlite::ToPaintRect(child->State().rect);
        if (!child->State().visible || bounds.Intersect(clip).IsEmpty())
            continue;
        // Each control is held to its own bounds, and the scope ends before the next one is
        // painted; later controls cover earlier ones where they overlap.
        paint::Canvas::ClipScope scope(canvas, bounds);
        child->Paint(context);
    }
}

winlite::ControlDescription CDialog::Describe() const
{
    winlite::ControlDescription description = CWnd::Describe();
    description.className = "dialog";
    description.role = winlite::ControlRole::Dialog;
    return description;
}
