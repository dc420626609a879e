#pragma once
// An SVG document as a PNG picture or a one-page PDF, drawn by librsvg onto cairo, and
// saved so that a failed write leaves the old file: the three outputs of one drawing.
//
// Linked as it is (hygro_render) or loaded when first needed: librsvg, pango and cairo
// cost a process some milliseconds to load, which a program that solves one state should
// not pay. The module libhygromap_render.so (beside libhygromap) hands out these
// functions through RenderModule.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace hygro::render {

enum class Format { Svg, Png, Pdf };

// The format a file name asks for by its ending (.svg, .png, .pdf in any letter case).
inline std::optional<Format> FormatOfName(std::string_view path) {
  const auto dot = path.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string ending(path.substr(dot + 1));
  std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ending == "svg") return Format::Svg;
  if (ending == "png") return Format::Png;
  if (ending == "pdf") return Format::Pdf;
  return std::nullopt;
}

// The bytes of a file, or why there are none.
struct Rendered {
  std::string bytes;
  std::string error;  // empty when bytes hold the file
};

// The document as a PNG picture widthPx pixels wide (1 to kMostPixels), as tall as its
// own width and height make it, on white.
inline constexpr int kMostPixels = 20000;
Rendered Png(std::string_view svg, int widthPx);

// The document as a PDF page of its own size (its width and height in mm, in, pt, or user
// units at 96 per inch), its text and lines kept as vectors.
Rendered Pdf(std::string_view svg);

// The document in the format (SVG as it is), saved at path in one step: the new file
// takes the old one's place only once it is whole. The reason in words when it fails.
std::optional<std::string> Save(std::string_view svg, Format format, const std::string& path, int pngWidthPx);

// The functions above as the loaded module hands them out.
struct RenderModule {
  Rendered (*png)(std::string_view svg, int widthPx);
  Rendered (*pdf)(std::string_view svg);
  std::optional<std::string> (*save)(std::string_view svg, Format format, const std::string& path, int pngWidthPx);
};

// The module's file, and the name of its one exported function, which gives its table.
inline constexpr const char* kRenderModuleFile = "libhygromap_render.so";
inline constexpr const char* kRenderModuleEntry = "HygromapRenderModule";
using RenderModuleEntry = const RenderModule* (*)();

}  // namespace hygro::render
