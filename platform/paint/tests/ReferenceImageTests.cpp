/*
 * Tests the comparison of pictures by writing small PNG files and handing their paths over, as a
 * real test would. The fixture makes a folder before the test and removes it afterwards. The
 * update switch is an environment variable, state shared by the whole process, so it must be off
 * again before the next comparison that is meant to compare.
 */
#include "paint/Canvas.h"
#include "paint/Png.h"
#include "paint/testing/ReferenceImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace winlite::paint {
namespace {

namespace fs = std::filesystem;

class ReferenceImageTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(m_folder); }
    void TearDown() override
    {
        // This also runs after a failed assertion, so a test that stops early does not leave
        // update mode on for later ones.
        unsetenv(testing::kUpdateReferenceImagesVariable);
        fs::remove_all(m_folder);
    }

    fs::path Save(const std::string& name, const Canvas& canvas)
    {
        const fs::path path = m_folder / name;
        // ASSERT cannot be used here, because it returns without a value.
        EXPECT_TRUE(SavePng(canvas, path));
        return path;
    }

    static Canvas Picture(int width = 4, int height = 3)
    {
        // One pixel off the diagonal of symmetry in a non-square picture is enough to show a shift
        // or a wrong size; width and height must be at least 2 to hold it.
        Canvas canvas(width, height, Color(192, 192, 192));
        canvas.SetPixel(1, 1, Color(0, 0, 128));
        return canvas;
    }

    // A folder of each test's own: ctest runs the tests side by side.
    fs::path m_folder = fs::path(PAINT_TEST_OUTPUT_DIR) /
                        (std::string("reference-image-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(ReferenceImageTest, APngReadsBackPixelForPixel)
{
    const auto loaded = LoadPng(Save("picture.png", Picture()));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Width(), 4);
    ASSERT_EQ(loaded->Height(), 3);
    EXPECT_EQ(loaded->GetPixel(1, 1), Color(0, 0, 128));
    EXPECT_EQ(loaded->GetPixel(3, 2), Color(192, 192, 192));
    EXPECT_FALSE(LoadPng(m_folder / "missing.png"));
}

TEST_F(ReferenceImageTest, NamesWhatDiffersAndSaysNothingWhenAllIsTheSame)
{
    const fs::path reference = Save("reference.png", Picture());
    EXPECT_EQ(testing::CompareWithReference(Save("same.png", Picture()), reference), "");

    Canvas changed = Picture();
    // Rows are scanned from the top, so 2,0 must be named first and 3,2 merely counted. The old
    // colour 192 prints as C0.
    changed.SetPixel(2, 0, Color(255, 255, 255));
    changed.SetPixel(3, 2, Color(255, 255, 255));
    const std::string difference = testing::CompareWithReference(Save("changed.png", changed), reference);
    EXPECT_NE(difference.find("2 pixels differ (the first at 2,0: #FFFFFF where the reference has #C0C0C0)"),
              std::string::npos)
        << difference;

    // A different size is reported without comparing pixels.
    const std::string size = testing::CompareWithReference(Save("wider.png", Picture(5, 3)), reference);
    EXPECT_NE(size.find("is 5x3 where the reference is 4x3"), std::string::npos) << size;
    // The first path is readable, so the failure comes from the missing reference.
    EXPECT_NE(testing::CompareWithReference(reference, m_folder / "none.png"), "") << "a missing reference fails";
}

TEST_F(ReferenceImageTest, UpdatingCopiesThePictureOverItsReference)
{
    const fs::path reference = Save("reference.png", Picture());
    const fs::path wider = Save("wider.png", Picture(5, 3));
    setenv(testing::kUpdateReferenceImagesVariable, "1", 1);
    // The sizes differ, so an empty answer here means that the picture was copied, not compared.
    EXPECT_EQ(testing::CompareWithReference(wider, reference), "");
    // Without this the next call would copy again and prove nothing.
    unsetenv(testing::kUpdateReferenceImagesVariable);
    EXPECT_EQ(testing::CompareWithReference(wider, reference), "");
    // A width of 5 shows the direction of the copy: the reference took the new picture, not the
    // other way round.
    EXPECT_EQ(LoadPng(reference)->Width(), 5);
}

}  // namespace
}  // namespace winlite::paint
