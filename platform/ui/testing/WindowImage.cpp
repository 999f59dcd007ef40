/*
 * Writes a window's pixels to a PNG and compares that file with a reference by path. The
 * comparison builds on the saving, so the picture is written before anything is compared.
 */
#include "ui/testing/WindowImage.h"

#include "paint/Canvas.h"
#include "paint/Png.h"
#include "paint/testing/ReferenceImage.h"
#include "ui/backend/DisplayBackend.h"

namespace winlite::testing {

bool SaveWindowImage(CWnd* window, const std::string& path)
{
    if (!window || !window->State().surface)
        return false;
    window->UpdateWindow();
    BackendWindow& surface = *window->State().surface;
    const auto canvas = paint::Canvas::Wrap(surface.Pixels(), surface.Width(), surface.Height(), surface.Pitch());
    return paint::SavePng(canvas, path);
}

std::string CompareWindowWithReference(CWnd* window, const std::string& shotPath, const std::string& referencePath)
{
    // The text is not empty, so a test that expects "" fails here just as it does on a difference.
    if (!SaveWindowImage(window, shotPath))
        return "cannot save " + shotPath;
    return paint::testing::CompareWithReference(shotPath, referencePath);
}

}  // namespace winlite::testing
