#pragma once
// The whole factor by which a dense screen shows every window enlarged, the layer's pixels
// kept as they are.

namespace winlite {

inline constexpr int kLargestScale = 8;

// The whole factor for a screen of this density: one per 96 dots per inch, to the nearest.
int ScaleForDensity(double dotsPerInch);

// WINLITE_SCALE when it names a factor, else the one for the running display's density.
int DisplayScale();

}  // namespace winlite
