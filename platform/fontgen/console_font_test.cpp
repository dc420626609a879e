/*
 * Checks font parsing, glyph lookup and source generation on fonts built in memory, so no font
 * file or gzip is involved. The Append helpers lay out PSF1 and PSF2 bytes, and each glyph's rows
 * repeat one value, so comparing with Filled shows which glyph was picked. The lookup and
 * generation tests fill ConsoleFont values directly and bypass the parser.
 */
#include "platform/fontgen/console_font.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace platform::fontgen {
namespace {

using Bytes = std::vector<std::uint8_t>;

GlyphRows Filled(std::uint8_t row) {
  GlyphRows rows;
  rows.fill(row);
  return rows;
}

void Append(Bytes& bytes, std::initializer_list<std::uint8_t> more) { bytes.insert(bytes.end(), more); }
void AppendLe16(Bytes& bytes, std::uint32_t v) { Append(bytes, {std::uint8_t(v), std::uint8_t(v >> 8)}); }
void AppendLe32(Bytes& bytes, std::uint32_t v) {
  AppendLe16(bytes, v & 0xFFFF);
  AppendLe16(bytes, v >> 16);
}
// Row values wrap to 0 at glyph 240 (0x10 + 240 = 256), which is harmless because the tables list
// characters only for the first glyphs.
void AppendGlyphs(Bytes& bytes, int count) {
  for (int g = 0; g < count; ++g)
    for (int r = 0; r < kGlyphHeight; ++r) bytes.push_back(static_cast<std::uint8_t>(0x10 + g));
}

// A PSF1 font of 256 glyphs, glyph g's rows all 0x10 + g, whose table gives glyph 0
// the double horizontal line, glyph 1 'A' and a combining sequence, glyph 2 e acute.
Bytes Psf1Font() {
  Bytes bytes = {0x36, 0x04, 0x02, 16};
  AppendGlyphs(bytes, 256);
  // 0xFFFF closes each glyph's list; after 0xFFFE the parser skips 0x45 and 0x301, so glyph 1
  // yields 'A' alone.
  for (std::uint32_t ch : {0x2550u, 0xFFFFu, 0x41u, 0xFFFEu, 0x45u, 0x301u, 0xFFFFu, 0xE9u, 0xFFFFu}) AppendLe16(bytes, ch);
  // Glyphs without characters still need their terminator, or the parser would run off the end and
  // throw.
  for (int g = 3; g < 256; ++g) AppendLe16(bytes, 0xFFFF);
  return bytes;
}

// A PSF2 font of three glyphs (rows 0x10, 0x11, 0x12): glyph 0 the light shade,
// glyph 1 'x' and a combining sequence, glyph 2 nothing.
Bytes Psf2Font() {
  Bytes bytes = {0x72, 0xB5, 0x4A, 0x86};
  // After the version: header size 32, table flag, 3 glyphs, 16 bytes per glyph, height 16, width
  // 8.
  for (std::uint32_t field : {0u, 32u, 1u, 3u, 16u, 16u, 8u}) AppendLe32(bytes, field);
  AppendGlyphs(bytes, 3);
  // E2 96 91 decodes to 0x2591; the last 0xFF is glyph 2's empty list.
  Append(bytes, {0xE2, 0x96, 0x91, 0xFF, 'x', 0xFE, 'e', 0xCC, 0x81, 0xFF, 0xFF});
  return bytes;
}

TEST(ConsoleFont, GlyphsAreFoundByTheUnicodeTableNotByPosition) {
  struct Case { const char* format; Bytes bytes; char32_t ch; std::uint8_t row; };
  for (const Case& c : {Case{"PSF1", Psf1Font(), U'\u2550', 0x10}, Case{"PSF1", Psf1Font(), U'A', 0x11},
                        Case{"PSF1", Psf1Font(), U'\u00E9', 0x12}, Case{"PSF2", Psf2Font(), U'\u2591', 0x10},
                        Case{"PSF2", Psf2Font(), U'x', 0x11}}) {
    const ConsoleFont font = ParseConsoleFont(c.bytes, c.format);
    ASSERT_TRUE(font.glyphs.count(c.ch)) << c.format << " " << std::uint32_t(c.ch);
    EXPECT_EQ(font.glyphs.at(c.ch), Filled(c.row)) << c.format << " " << std::uint32_t(c.ch);
  }
}

TEST(ConsoleFont, CombiningSequencesAndUnlistedGlyphsGiveNoCharacters) {
  EXPECT_EQ(ParseConsoleFont(Psf1Font(), "PSF1").glyphs.size(), 3u);
  EXPECT_EQ(ParseConsoleFont(Psf2Font(), "PSF2").glyphs.size(), 2u);
  EXPECT_FALSE(ParseConsoleFont(Psf2Font(), "PSF2").glyphs.count(U'e'));
}

TEST(ConsoleFont, OtherFilesAreRefused) {
  Bytes wrongSize = Psf1Font();
  wrongSize[3] = 14;  // 8x14 glyphs
  Bytes cutShort = Psf2Font();
  // Keeps the 32-byte header and 8 glyph rows; the table would start at 32 + 3 * 16 = 80, so its
  // first read throws.
  cutShort.resize(40);
  for (const Bytes& bytes : {Bytes{'G', 'I', 'F', '8'}, wrongSize, cutShort})
    EXPECT_THROW(ParseConsoleFont(bytes, "font"), std::runtime_error);
}

TEST(GlyphFor, FirstFontListingTheCharacterWinsAndPointersFallBackToTriangles) {
  const ConsoleFont first{"first", {{U'A', Filled(1)}, {U'\u25B6', Filled(3)}}};
  const ConsoleFont second{"second", {{U'A', Filled(2)}, {U'B', Filled(4)}}};
  const std::vector<ConsoleFont> fonts = {first, second};
  EXPECT_EQ(GlyphFor(fonts, U'A'), Filled(1));
  EXPECT_EQ(GlyphFor(fonts, U'B'), Filled(4));
  EXPECT_EQ(GlyphFor(fonts, U'\u25BA'), Filled(3));  // code 16's pointer, listed as the triangle
  EXPECT_FALSE(GlyphFor(fonts, U'C').has_value());
}

TEST(GeneratedSource, NamesTheCodesNoFontHas) {
  const ConsoleFont onlyLetters{"letters", {{U'A', Filled(1)}}};
  try {
    GeneratedSource({onlyLetters});
    FAIL() << "an incomplete set was accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(" 0 1 2 "), std::string::npos) << error.what();
    // The spaces on both sides keep 165 from matching as 65.
    EXPECT_EQ(std::string(error.what()).find(" 65 "), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace platform::fontgen
