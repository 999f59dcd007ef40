// What a dialog template makes, and a template with a fault, which makes nothing.

#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/DialogTemplate.h"
#include "ui/windows/Desktop.h"
#include "ui/testing/UiTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Opens a template that names a control class the layer does not know and checks that the whole
// dialog fails: DoModal returns -1, no window stays behind, and stderr names the template and the
// class.
constexpr UINT IDD_UNKNOWN_CLASS = 9301;

// The faulty item stands between two ordinary ones, so one bad control is shown to refuse the
// whole template.
constexpr DialogItemTemplate kItems[] = {
    winlite::dlg::LText("Name:", -1, 5, 5, 40, 10),
    winlite::dlg::Control("", 100, "spinner", WS_VISIBLE | WS_TABSTOP, 50, 5, 40, 12),
    winlite::dlg::DefPushButton("OK", IDOK, 5, 25, 40, 14),
};
constexpr DialogTemplate kTemplates[] = {
    {IDD_UNKNOWN_CLASS, WS_POPUP | WS_CAPTION, 0, 0, 100, 45, "Faulty", "System", 8, kItems},
};

TEST(DialogCreationTest, ATemplateNamingAnUnknownControlClassDoesNotOpenAndSaysWhy)
{
    winlite::testing::NullDisplay display;
    winlite::RegisterDialogTemplates(kTemplates);
    CDialog dialog(IDD_UNKNOWN_CLASS);
    ::testing::internal::CaptureStderr();
    // No script ends a dialog here, so DoModal has to return by itself.
    const int result = dialog.DoModal();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_TRUE(winlite::Desktop::Instance().TopLevels().empty());
    EXPECT_NE(said.find("dialog 9301"), std::string::npos) << said;
    EXPECT_NE(said.find("\"spinner\""), std::string::npos) << said;
}

}  // namespace
