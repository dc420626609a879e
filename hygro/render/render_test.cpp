// One chart, three files: the PNG and the PDF are drawn from the same SVG, the PNG at the
// width asked with the chart's lines where the SVG puts them, the PDF one A4 page; a
// failed save leaves the old file.
#include "hygro/render/render.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>

#include "hygro/svgchart/chart_svg.hpp"
#include "tests/support/scratch_directory.hpp"
#include "tests/support/svg_reading.hpp"

namespace hygro::render {
namespace {

using test_support::ReadAll;

const std::string& Chart() {
  static const std::string svg = svgchart::DrawChart(svgchart::ChartPreset(svgchart::UnitSystem::SI), {});
  return svg;
}

// A PNG's width and height from its header.
std::pair<int, int> PngSize(const std::string& png) {
  const auto at = [&](std::size_t i) {
    return static_cast<int>(static_cast<unsigned char>(png[i]) << 24 | static_cast<unsigned char>(png[i + 1]) << 16 |
                            static_cast<unsigned char>(png[i + 2]) << 8 | static_cast<unsigned char>(png[i + 3]));
  };
  return {at(16), at(20)};
}

// The PNG decoded by cairo.
struct Picture {
  explicit Picture(const std::string& png) {
    std::string_view rest = png;
    surface.reset(cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
          auto* bytes = static_cast<std::string_view*>(closure);
          if (bytes->size() < length) return CAIRO_STATUS_READ_ERROR;
          std::copy_n(bytes->begin(), length, data);
          bytes->remove_prefix(length);
          return CAIRO_STATUS_SUCCESS;
        },
        &rest));
  }
  // The darkest of the red, green and blue of the pixels within one of (x, y).
  int Darkest(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    int darkest = 255;
    for (int py = y - 1; py <= y + 1; ++py)
      for (int px = x - 1; px <= x + 1; ++px)
        for (int channel = 0; channel < 3; ++channel) darkest = std::min<int>(darkest, data[py * stride + px * 4 + channel]);
    return darkest;
  }
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface{nullptr, &cairo_surface_destroy};
};

TEST(Render, PngAtTheWidthAskedShowsTheChartsLinesWhereTheSvgPutsThem) {
  const Rendered png = Png(Chart(), 2246);  // twice the SVG's user units
  ASSERT_EQ(png.error, "");
  ASSERT_EQ(png.bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(PngSize(png.bytes), (std::pair{2246, 1588})) << "A4's proportions";

  const Picture picture(png.bytes);
  ASSERT_EQ(cairo_surface_status(picture.surface.get()), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(picture.Darkest(5, 5), 255) << "white background";
  // A vertex half way along the saturation curve, at twice its user units.
  const auto runs = test_support::PathRuns(*test_support::SvgElements(Chart(), "path", "saturation").at(0).Attribute("d"));
  const auto middle = runs.at(0).at(runs[0].size() / 2);
  EXPECT_LT(picture.Darkest(static_cast<int>(middle.x * 2), static_cast<int>(middle.y * 2)), 80) << "the dark saturation curve";
}

TEST(Render, PdfIsOneA4PageOfVectors) {
  const Rendered pdf = Pdf(Chart());
  ASSERT_EQ(pdf.error, "");
  EXPECT_EQ(pdf.bytes.substr(0, 5), "%PDF-");
  // 297 x 210 mm in points.
  EXPECT_NE(pdf.bytes.find("/MediaBox [ 0 0 841.889764 595.275591 ]"), std::string::npos);
  EXPECT_NE(pdf.bytes.find("/Count 1"), std::string::npos);
}

TEST(Render, RefusesWhatItCannotDraw) {
  EXPECT_NE(Png("not an SVG", 100).error, "");
  EXPECT_NE(Pdf("<svg").error, "");
  EXPECT_EQ(Png(Chart(), 0).error, "a PNG width of 0 pixels is outside 1 to 20000");
  EXPECT_EQ(Png(Chart(), 0).bytes, "");
}

class Saving : public test_support::InScratchDirectory {};

TEST_F(Saving, WritesEachFormatAndAFailureLeavesTheOldFile) {
  for (const auto& [name, format, magic] : {std::tuple{"c.svg", Format::Svg, std::string("<svg")},
                                            std::tuple{"c.png", Format::Png, std::string("\x89PNG")},
                                            std::tuple{"c.pdf", Format::Pdf, std::string("%PDF")}}) {
    ASSERT_EQ(FormatOfName(name), format);
    ASSERT_EQ(Save(Chart(), format, name, 800), std::nullopt);
    EXPECT_EQ(ReadAll(name).substr(0, magic.size()), magic) << name;
  }
  const std::string old = ReadAll("c.png");
  EXPECT_NE(Save("<svg", Format::Png, "c.png", 800), std::nullopt);
  EXPECT_EQ(ReadAll("c.png"), old);
  EXPECT_EQ(Save(Chart(), Format::Svg, "no/such/folder/c.svg", 800), "no/such/folder/c.svg: cannot be written");
  EXPECT_EQ(FormatOfName("chart.PDF"), Format::Pdf);
  EXPECT_EQ(FormatOfName("chart.jpg"), std::nullopt);
}

}  // namespace
}  // namespace hygro::render
