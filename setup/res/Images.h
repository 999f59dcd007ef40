#pragma once
// The icons "ICON" (a diskette) and "QUESTION", drawn at build time and embedded.

#include "base/Resources.h"

#include <span>

extern const std::span<const winlite::BinaryResource> kSetupImages;
