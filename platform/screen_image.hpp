#pragma once
// What a graphics screen shows, as a picture a program can save or hand on: RGB pixels at
// the 4:3 aspect of the PC's monitor, PNG bytes, a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Display;

// A picture as 8-bit RGB triples, rows from the top, pixels from the left.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // 3 * width * height bytes

  bool operator==(const RgbImage&) const = default;
};

// The display's graphics mode as the monitor showed it, 640x480 pixels times scale (at
// least 1), in the PC colours: the 640x480 mode dot for dot (each dot scale x scale
// pixels, the pixels of a headless snapshot at scale 1), the 640x200 mode with its rows
// repeated evenly, as on the screen of every other presenter.
RgbImage ScreenImage(const Display& display, int scale);

// The picture as the bytes of a PNG file; empty when it cannot be encoded.
[[nodiscard]] std::string EncodePng(const RgbImage& image);

// Writes the picture as a PNG file. False when the file cannot be written.
[[nodiscard]] bool WritePng(const RgbImage& image, const std::string& path);

}  // namespace platform
