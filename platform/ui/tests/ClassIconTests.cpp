// The class icon: set once, shown by every dialog and message box of the program.

#include "TestDialogs.h"

#include "base/Shell.h"
#include "ui/testing/NullBackend.h"
#include "ui/input/InputInjector.h"
#include "ui/testing/UiTesting.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/Images.h"

#include <gtest/gtest.h>

#include <map>

using uitest::RecordingDialog;
using winlite::testing::UiScript;

namespace {

// The null display, noting the icon each window shows by its first pixel.
class IconRecordingBackend : public winlite::NullBackend {
public:
    std::map<std::uint32_t, std::uint32_t> shown;  // window id: first pixel of its icon

    std::unique_ptr<winlite::BackendWindow> CreateWindow(int width, int height) override
    {
        return std::make_unique<Window>(NullBackend::CreateWindow(width, height), shown);
    }

private:
    class Window : public winlite::BackendWindow {
    public:
        Window(std::unique_ptr<BackendWindow> inner, std::map<std::uint32_t, std::uint32_t>& shown)
            : m_inner(std::move(inner)), m_shown(shown)
        {
        }
        std::uint32_t Id() const override { return m_inner->Id(); }
        void SetTitle(const std::string& title) override { m_inner->SetTitle(title); }
        void SetGeometry(int x, int y, int width, int height) override { m_inner->SetGeometry(x, y, width, height); }
        void SetVisible(bool visible) override { m_inner->SetVisible(visible); }
        void Raise() override {}
        void SetCloseBoxEnabled(bool enabled) override { m_inner->SetCloseBoxEnabled(enabled); }
        void SetIcon(const std::uint32_t* pixels, int, int) override { m_shown[Id()] = pixels[0]; }
        std::uint32_t* Pixels() override { return m_inner->Pixels(); }
        int Pitch() const override { return m_inner->Pitch(); }
        int Width() const override { return m_inner->Width(); }
        int Height() const override { return m_inner->Height(); }
        void Present(const RECT& rect) override { m_inner->Present(rect); }

    private:
        std::unique_ptr<BackendWindow> m_inner;
        std::map<std::uint32_t, std::uint32_t>& m_shown;
    };
};

winlite::Icon MakeIcon(std::uint8_t red)
{
    return winlite::Icon(winlite::paint::Bitmap(32, 32, winlite::paint::Color(red, 0, 0)));
}

// Opens the second dialog or a message box when told to, as a program's commands do.
class OpeningDialog : public RecordingDialog {
public:
    static constexpr UINT kOpenDialog = 4001;
    static constexpr UINT kOpenBox = 4002;
    OpeningDialog() : RecordingDialog(uitest::IDD_BUTTONS) {}
    RecordingDialog second{uitest::IDD_NO_DEFAULT, this};

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kOpenDialog)
            second.DoModal();
        else if (LOWORD(wParam) == kOpenBox)
            AfxMessageBox("Boxed", MB_OK);
        else
            return RecordingDialog::OnCommand(wParam, lParam);
        return TRUE;
    }
};

TEST(ClassIconTest, AnIconSetOnOneDialogIsShownByEveryDialogAndMessageBoxOfTheProgram)
{
    winlite::testing::NullDisplay display;
    uitest::RegisterTestDialogs();
    auto backend = std::make_unique<IconRecordingBackend>();
    IconRecordingBackend& recorder = *backend;
    winlite::Desktop::Instance().SetBackend(std::move(backend));
    const winlite::Icon first = MakeIcon(200);
    const winlite::Icon second = MakeIcon(100);
    const std::uint32_t firstPixel = winlite::paint::Color(200, 0, 0).ToArgb();
    const std::uint32_t secondPixel = winlite::paint::Color(100, 0, 0).ToArgb();
    auto shownBy = [&](CWnd* window) { return recorder.shown[window->State().surface->Id()]; };

    OpeningDialog main;
    HICON before = &second;
    HICON replaced = nullptr;
    std::uint32_t mainShows = 0;
    std::uint32_t secondShows = 0;
    std::uint32_t mainShowsAfterChange = 0;
    std::uint32_t boxShows = 0;
    UiScript script;
    script.Then([&] {
        before = SetClassLong(main.m_hWnd, GCL_HICON, &first);
        mainShows = shownBy(&main);
        main.PostMessage(WM_COMMAND, OpeningDialog::kOpenDialog);
    });
    script.Then([&] {
        secondShows = shownBy(&main.second);
        replaced = SetClassWord(main.second.GetDlgItem(uitest::IDC_EDIT)->m_hWnd, GCW_HICON, &second);
        mainShowsAfterChange = shownBy(&main);
        main.PostMessage(WM_COMMAND, OpeningDialog::kOpenBox);
    });
    script.Then([&] {
        boxShows = shownBy(winlite::testing::ActiveMessageBox());
        winlite::input::PressKey(VK_RETURN);
    });
    script.Then([&] { main.second.EndDialog(IDOK); });
    script.Then([&] { main.EndDialog(IDOK); });
    main.DoModal();
    EXPECT_EQ(before, nullptr);
    EXPECT_EQ(mainShows, firstPixel);
    EXPECT_EQ(secondShows, firstPixel) << "a dialog made later shows the class icon";
    EXPECT_EQ(replaced, &first);
    EXPECT_EQ(mainShowsAfterChange, secondPixel) << "an open dialog takes the new one";
    EXPECT_EQ(boxShows, secondPixel) << "a message box is a dialog too";
}

}  // namespace
