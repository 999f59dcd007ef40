#pragma once
// Reference images: small named pictures kept beside the tests that make them, compared
// pixel for pixel with what the code draws now. A change that is meant to alter a picture
// rewrites the references on purpose:
//
//   cmake --build build --target update_reference_images
//
// which runs the tests with WINLITE_UPDATE_REFERENCE_IMAGES=1, so that every comparison
// copies its picture over its reference instead of comparing.

#include <filesystem>
#include <string>

namespace winlite::paint::testing {

inline constexpr const char* kUpdateReferenceImagesVariable = "WINLITE_UPDATE_REFERENCE_IMAGES";

// Compares the PNG file `actual` with the PNG file `reference`. Answers nothing when every
// pixel is the same, else what differs (the size, or how many pixels and the first of them),
// and how to rewrite the reference.
std::string CompareWithReference(const std::filesystem::path& actual, const std::filesystem::path& reference);

}  // namespace winlite::paint::testing
