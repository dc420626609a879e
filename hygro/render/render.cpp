#include "hygro/render/render.hpp"

#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/screen_image.hpp"
#include "platform/textfile.hpp"

namespace hygro::render {
namespace {

struct HandleFree {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceFree {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextFree {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleFree>;
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using Context = std::unique_ptr<cairo_t, ContextFree>;

// PDF measures pages in points, 72 to the inch.
constexpr double kPointsPerInch = 72.0;

// The parsed document, or the parser's reason in error.
Handle Parse(std::string_view svg, std::string& error) {
  GError* failure = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &failure);
  if (!handle) {
    error = std::string("the SVG cannot be read: ") + (failure ? failure->message : "no reason given");
    if (failure) g_error_free(failure);
    return nullptr;
  }
  rsvg_handle_set_dpi(handle, kPointsPerInch);
  return Handle(handle);
}

// The parsed document and its own size in points (its width and height at 72 per inch),
// or nothing and the reason in error.
struct Document {
  Handle handle;
  double width = 0.0, height = 0.0;
};
std::optional<Document> Open(std::string_view svg, std::string& error) {
  Document document{Parse(svg, error)};
  if (!document.handle) return std::nullopt;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(document.handle.get(), &document.width, &document.height) ||
      !(document.width > 0.0 && document.height > 0.0)) {
    error = "the SVG gives no width and height";
    return std::nullopt;
  }
  return document;
}

bool RenderInto(RsvgHandle* handle, cairo_t* cr, double width, double height, std::string& error) {
  const RsvgRectangle viewport{0.0, 0.0, width, height};
  GError* failure = nullptr;
  if (rsvg_handle_render_document(handle, cr, &viewport, &failure)) return true;
  error = std::string("the SVG cannot be drawn: ") + (failure ? failure->message : "no reason given");
  if (failure) g_error_free(failure);
  return false;
}

// The pixels of an RGB24 image surface (one 32-bit word a pixel, red in bits 16 to 23).
platform::RgbImage RgbOf(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  platform::RgbImage image{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), {}};
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface));
  image.rgb.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (std::size_t x = 0; x < static_cast<std::size_t>(image.width); ++x)
      image.rgb.insert(image.rgb.end(), {static_cast<std::uint8_t>(row[x] >> 16), static_cast<std::uint8_t>(row[x] >> 8),
                                         static_cast<std::uint8_t>(row[x])});
  }
  return image;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<Format> FormatOfName(std::string_view path) {
  const auto dot = path.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string ending(path.substr(dot + 1));
  std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ending == "svg") return Format::Svg;
  if (ending == "png") return Format::Png;
  if (ending == "pdf") return Format::Pdf;
  return std::nullopt;
}

Rendered Png(std::string_view svg, int widthPx) {
  Rendered rendered;
  if (widthPx < 1 || widthPx > kMostPixels) {
    rendered.error = "a PNG width of " + std::to_string(widthPx) + " pixels is outside 1 to " + std::to_string(kMostPixels);
    return rendered;
  }
  const std::optional<Document> document = Open(svg, rendered.error);
  if (!document) return rendered;
  const int heightPx = std::max(1, static_cast<int>(std::lround(widthPx * document->height / document->width)));
  const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, widthPx, heightPx));
  const Context cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 1.0, 1.0, 1.0);
  cairo_paint(cr.get());
  if (!RenderInto(document->handle.get(), cr.get(), widthPx, heightPx, rendered.error)) return rendered;
  rendered.bytes = platform::EncodePng(RgbOf(surface.get()));
  if (rendered.bytes.empty()) rendered.error = "the PNG cannot be encoded";
  return rendered;
}

Rendered Pdf(std::string_view svg) {
  Rendered rendered;
  const std::optional<Document> document = Open(svg, rendered.error);
  if (!document) return rendered;
  {
    const Surface surface(cairo_pdf_surface_create_for_stream(AppendBytes, &rendered.bytes, document->width, document->height));
    const Context cr(cairo_create(surface.get()));
    if (!RenderInto(document->handle.get(), cr.get(), document->width, document->height, rendered.error)) {
      rendered.bytes.clear();
      return rendered;
    }
    cairo_show_page(cr.get());
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) rendered.error = "the PDF cannot be written";
  }
  if (!rendered.error.empty()) rendered.bytes.clear();
  return rendered;
}

std::optional<std::string> Save(std::string_view svg, Format format, const std::string& path, int pngWidthPx) {
  Rendered rendered;
  if (format == Format::Svg) rendered.bytes = std::string(svg);
  else rendered = format == Format::Png ? Png(svg, pngWidthPx) : Pdf(svg);
  if (!rendered.error.empty()) return rendered.error;
  if (!platform::ReplaceFile(path, rendered.bytes)) return path + ": cannot be written";
  return std::nullopt;
}

}  // namespace hygro::render
