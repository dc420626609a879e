#include "hygro/render/render.hpp"

#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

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

// Appends the pixels of an RGB24 image surface (one 32-bit word a pixel, red in bits 16
// to 23) to rgb.
void AppendRgb(cairo_surface_t* surface, std::vector<std::uint8_t>& rgb) {
  cairo_surface_flush(surface);
  const auto width = static_cast<std::size_t>(cairo_image_surface_get_width(surface));
  const auto height = static_cast<std::size_t>(cairo_image_surface_get_height(surface));
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface));
  for (std::size_t y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (std::size_t x = 0; x < width; ++x)
      rgb.insert(rgb.end(), {static_cast<std::uint8_t>(row[x] >> 16), static_cast<std::uint8_t>(row[x] >> 8), static_cast<std::uint8_t>(row[x])});
  }
}

// A band of the picture, rows top to top + rows of a width x height drawing, on white: a
// document of its own, so that bands are drawn on threads of their own.
struct Band {
  int top = 0, rows = 0;
  Surface surface{nullptr};
  std::string error;
};

void DrawBand(std::string_view svg, int width, int height, Band& band) {
  const std::optional<Document> document = Open(svg, band.error);
  if (!document) return;
  band.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, band.rows));
  const Context cr(cairo_create(band.surface.get()));
  cairo_set_source_rgb(cr.get(), 1.0, 1.0, 1.0);
  cairo_paint(cr.get());
  cairo_translate(cr.get(), 0.0, -band.top);
  RenderInto(document->handle.get(), cr.get(), width, height, band.error);
}

// Bands a picture is drawn in at the most, one a thread: a chart at A4's 150 dpi takes some
// tens of milliseconds on one core, and each band lays out all of the text again, so more
// bands gain little.
constexpr int kMostBands = 2;

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Rendered Png(std::string_view svg, int widthPx) {
  Rendered rendered;
  if (widthPx < 1 || widthPx > kMostPixels) {
    rendered.error = "a PNG width of " + std::to_string(widthPx) + " pixels is outside 1 to " + std::to_string(kMostPixels);
    return rendered;
  }
  const std::optional<Document> document = Open(svg, rendered.error);
  if (!document) return rendered;
  const int heightPx = std::max(1, static_cast<int>(std::lround(widthPx * document->height / document->width)));
  const int count = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(kMostBands, heightPx));
  std::vector<Band> bands(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    bands[static_cast<std::size_t>(k)].top = heightPx * k / count;
    bands[static_cast<std::size_t>(k)].rows = heightPx * (k + 1) / count - heightPx * k / count;
  }
  {
    std::vector<std::jthread> drawing;
    for (Band& band : bands) drawing.emplace_back([&svg, widthPx, heightPx, &band] { DrawBand(svg, widthPx, heightPx, band); });
  }
  platform::RgbImage image{widthPx, heightPx, {}};
  image.rgb.reserve(static_cast<std::size_t>(widthPx) * static_cast<std::size_t>(heightPx) * 3);
  for (Band& band : bands) {
    if (!band.error.empty()) {
      rendered.error = band.error;
      return rendered;
    }
    AppendRgb(band.surface.get(), image.rgb);
  }
  rendered.bytes = platform::EncodePng(image);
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
