#include "platform/internal/png.hpp"

#include <png.h>
#include <zlib.h>

#include <cstdio>

#include "platform/display.hpp"
#include "platform/palette.hpp"
#include "platform/internal/picture.hpp"

namespace platform {
namespace {

// The 4:3 monitor's size in pixels at which the 640x480 mode's dots are square.
constexpr int kMonitorWidth = 640;
constexpr int kMonitorHeight = 480;

// A width x height picture whose pixel (x, y) has the PC colour colourAt(x, y).
template <class ColourAt>
RgbImage PcColourImage(int width, int height, ColourAt colourAt) {
  RgbImage image{width, height, {}};
  image.rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = kPcColours[colourAt(x, y)];
      image.rgb.insert(image.rgb.end(), {c.r, c.g, c.b});
    }
  }
  return image;
}

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// The PNG stream of the picture into bytes; false when libpng gave up (it jumps back here,
// so nothing of this frame changes after the jump is set).
bool Encode(png_structp png, png_infop info, const RgbImage& image, std::string& bytes) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_write_fn(png, &bytes, AppendToString, NoFlush);
  // Pictures of flat colours and thin lines (screens, charts) are runs of one colour: zlib
  // packs them unfiltered, as runs, to within a tenth of its default in a quarter of the time.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_strategy(png, Z_RLE);
  png_set_compression_level(png, 1);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, image.rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 3);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

RgbImage ScreenImage(const Display& display, int scale) {
  const Picture picture(display, {kMonitorWidth * scale, kMonitorHeight * scale});
  return PcColourImage(picture.size().width, picture.size().height,
                       [&picture](int x, int y) { return picture.ColourAt(x, y); });
}

std::string EncodePng(const RgbImage& image) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || !Encode(png, info, image, bytes)) bytes.clear();
  png_destroy_write_struct(&png, &info);
  return bytes;
}

bool WritePng(const RgbImage& image, const std::string& path) {
  const std::string bytes = EncodePng(image);
  if (bytes.empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

bool WritePng(const Display& display, const std::string& path) {
  return WritePng(PcColourImage(display.width(), display.height(),
                                [&display](int x, int y) { return DotPcColour(display.mode(), display.Pixel(x, y)); }),
                  path);
}

}  // namespace platform
