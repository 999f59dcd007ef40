// Pictures of the demo dialog (also with its list open, and with the focus on the list and
// on the owner-drawn button), the nested dialog and every form of message box, saved in the
// build folder for a person to look at. The dialog as it first shows and the question box
// are compared with their reference images in demo/tests/reference.

#include "DemoResources.h"
#include "automation/testing/ProgramDriver.h"
#include "paint/testing/ReferenceImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using winlite::automation::WindowHandle;
using winlite::automation::testing::ProgramDriver;
using winlite::automation::testing::ReadFile;

class DemoScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(DEMO_SCREENSHOT_DIR);
        demo.Start(WINLITE_DEMO_PATH);
        main = demo.WaitForWindow("Winlite Demo").handle;
    }

    // Saves the window once the program has handled everything, and checks a PNG came out.
    fs::path Shot(const std::string& name, WindowHandle window)
    {
        const fs::path path = fs::path(DEMO_SCREENSHOT_DIR) / (name + ".png");
        fs::remove(path);
        demo.Idle();
        demo.Shot(window, path);
        EXPECT_EQ(ReadFile(path).substr(0, 4), "\x89PNG") << path;
        return path;
    }

    void ExpectReference(const std::string& name, WindowHandle window)
    {
        EXPECT_EQ(winlite::paint::testing::CompareWithReference(Shot(name, window),
                                                                fs::path(DEMO_REFERENCE_DIR) / (name + ".png")),
                  "");
    }

    // Opens a message box with the button `id`, saves it (compares it with its reference),
    // and answers it with its first button.
    void BoxShot(const std::string& name, int id, bool hasReference = false)
    {
        demo.Click(main, id);
        const auto box = demo.WaitForMessageBox();
        if (hasReference)
            ExpectReference(name, box.window.handle);
        else
            Shot(name, box.window.handle);
        ASSERT_FALSE(box.buttons.empty());
        demo.Click(box.window.handle, box.buttons.front().id);
        demo.Idle();
    }

    ProgramDriver demo;
    WindowHandle main = 0;
};

TEST_F(DemoScreenshotTest, PicturesTheDialogInEachStateAndEveryMessageBox)
{
    ExpectReference("demo", main);
    demo.Type(main, "grey");
    Shot("demo_dialog", main);
    demo.Click(main, IDC_COLOUR);
    Shot("demo_dialog_list_open", main);
    demo.Key(main, "Escape");
    Shot("demo_dialog_list_focused", main);
    demo.Key(main, "Tab");
    Shot("demo_dialog_picture_focused", main);

    BoxShot("messagebox_exclamation", IDC_EXCLAMATION);
    BoxShot("messagebox_information", IDC_INFORMATION);
    BoxShot("messagebox_question", IDC_QUESTION, true);
    BoxShot("messagebox_plain", IDC_PLAIN);

    demo.Click(main, IDC_NESTED);
    const WindowHandle nested = demo.WaitForWindow("Nested Dialog").handle;
    Shot("nested_dialog", nested);
    demo.Click(nested, IDC_NESTED_MESSAGE);
    const WindowHandle box = demo.WaitForMessageBox().window.handle;
    Shot("nested_messagebox", box);
    demo.Click(box, IDOK);
    demo.Idle();
    demo.Click(nested, IDCANCEL);
    demo.Idle();
    demo.Click(main, IDCANCEL);
    EXPECT_EQ(demo.WaitForExit(), 0);
}

}  // namespace
