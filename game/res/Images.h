#pragma once
// The key faces IDB_0U to IDB_8X and the icon "ICON", drawn at build time and embedded.

#include "base/Resources.h"

#include <span>

extern const std::span<const winlite::BinaryResource> kDialwdImages;
