/*
 * Decides in one call whether a drawn picture passes: the answer is an empty string for success,
 * else a sentence a test can print. The environment is asked first; while updating, the picture is
 * copied and nothing is decoded. Otherwise both files are loaded, the drawn one first, and the
 * pixel comparison supplies the middle of the sentence.
 */
#include "paint/testing/ReferenceImage.h"

#include "paint/Canvas.h"
#include "paint/Png.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace winlite::paint::testing {
namespace {

bool UpdatingReferences()
{
    // Unset, empty and "0" mean compare; other values, such as "1", mean update.
    const char* value = std::getenv(kUpdateReferenceImagesVariable);
    return value && *value && std::string_view(value) != "0";
}

std::string Hex(std::uint32_t argb)
{
    // Seven characters and the closing zero fill the buffer exactly. The mask drops alpha, so two
    // pixels that differ in alpha alone count as different yet print the same.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", argb & 0xFFFFFFu);
    return text;
}

std::string Difference(const Canvas& actual, const Canvas& reference)
{
    // Sizes must agree first, as the loops below read both canvases with the bounds of `actual`.
    if (actual.Width() != reference.Width() || actual.Height() != reference.Height())
        return "is " + std::to_string(actual.Width()) + "x" + std::to_string(actual.Height()) + " where the reference is " +
               std::to_string(reference.Width()) + "x" + std::to_string(reference.Height());
    long differing = 0;
    std::string first;
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            const std::uint32_t is = actual.GetPixel(x, y).ToArgb();
            const std::uint32_t was = reference.GetPixel(x, y).ToArgb();
            if (is == was)
                continue;
            if (differing++ == 0)
                first = " (the first at " + std::to_string(x) + "," + std::to_string(y) + ": " + Hex(is) +
                        " where the reference has " + Hex(was) + ")";
        }
    }
    return differing == 0 ? std::string() : std::to_string(differing) + " pixels differ" + first;
}

}  // namespace

std::string CompareWithReference(const std::filesystem::path& actual, const std::filesystem::path& reference)
{
    if (UpdatingReferences()) {
        std::error_code error;
        // The error_code overload reports a failed copy in `error` instead of throwing, so the
        // test gets a message.
        std::filesystem::copy_file(actual, reference, std::filesystem::copy_options::overwrite_existing, error);
        return error ? "cannot write " + reference.string() + ": " + error.message() : std::string();
    }
    const std::optional<Canvas> is = LoadPng(actual);
    if (!is)
        return "cannot read the picture " + actual.string();
    const std::optional<Canvas> was = LoadPng(reference);
    if (!was)
        return "cannot read the reference " + reference.string() +
               " (the target update_reference_images writes it)";
    const std::string difference = Difference(*is, *was);
    if (difference.empty())
        return {};
    return actual.string() + " " + difference + " from " + reference.string() +
           "; if the change is meant, the target update_reference_images rewrites the reference";
}

}  // namespace winlite::paint::testing
