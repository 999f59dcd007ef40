/*
 * Takes a program's icon from its file to PNG bytes in one pass: read the resource, decode the
 * image that suits the wanted size, resample, encode.
 */
#include "progman/ProgramIcon.h"

#include "progman/ExecutableResources.h"
#include "paint/Bitmap.h"
#include "paint/Canvas.h"
#include "paint/Png.h"

namespace winlite::progman {
namespace {

constexpr int kIconSize = 32;

}  // namespace

std::optional<std::vector<std::uint8_t>> ProgramIconPng(const std::string& executableHostPath)
{
    const auto ico = ReadExecutableResource(executableHostPath, "ICON");
    if (!ico)
        return std::nullopt;
    const auto image = paint::Bitmap::FromIco(*ico, kIconSize);
    // An image without pixels would leave the loop below nothing to sample.
    if (!image || image->IsEmpty())
        return std::nullopt;

    // Nearest-neighbour scaling keeps a pixel icon's hard edges.
    paint::Canvas icon(kIconSize, kIconSize);
    for (int y = 0; y < kIconSize; ++y) {
        // Multiplying before dividing keeps the fraction. From a 16-pixel icon, x = 31 reads
        // column 31 * 16 / 32 = 15, the last one, so the index stays below the width.
        for (int x = 0; x < kIconSize; ++x)
            icon.SetPixel(x, y, image->GetPixel(x * image->Width() / kIconSize, y * image->Height() / kIconSize));
    }
    return paint::EncodePng(icon, paint::PngAlpha::Keep);
}

}  // namespace winlite::progman
