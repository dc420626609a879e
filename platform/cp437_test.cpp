/*
 * Checks the character conversions against known glyphs, for screen text and document text, and
 * then back from Unicode to bytes.
 */
#include "platform/cp437.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Cp437, ScreenGlyphsOfTheCodesTheProgramsUse) {
  struct Case { std::uint8_t code; char32_t glyph; };
  for (const Case c : {Case{1, U'\u263A'}, Case{24, U'\u2191'}, Case{176, U'\u2591'}, Case{178, U'\u2593'},
                       Case{196, U'\u2500'}, Case{205, U'\u2550'}, Case{219, U'\u2588'}, Case{221, U'\u258C'},
                       Case{222, U'\u2590'}, Case{248, U'\u00B0'}, Case{0xE0, U'\u03B1'}, Case{'A', U'A'}})
    EXPECT_EQ(Cp437ToUnicode(c.code), c.glyph) << int(c.code);
}

TEST(Cp437, DocumentTextKeepsLineEndsAndDropsTheEndOfFileMark) {
  // The literal is split after \xF8 because the F that follows would otherwise be read as part of
  // the hex escape.
  EXPECT_EQ(Cp437DocumentToUtf8("32 \xF8""F\r\n\x1a"), "32 \u00B0F\r\n");
  EXPECT_EQ(Cp437ToUtf8("\r"), "\u266A");
}

// Getting each code back proves that codes 1 to 255 all have different glyphs. U+4E00, a Chinese
// character, has no byte in the set.
TEST(Cp437, ReverseMappingRoundTrips) {
  for (int code = 1; code < 256; ++code)
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(code))), code) << code;
  EXPECT_FALSE(UnicodeToCp437(U'\u4E00').has_value());
}

// Text written as the PC shows it comes back as the same characters.
TEST(Cp437, TextWrittenAsThePcShowsItComesBackAsWritten) {
  using namespace charset::cp437_literals;
  EXPECT_EQ(Cp437ToUtf8("╔═╗ 25 °C"_cp437), "╔═╗ 25 °C");
}

}  // namespace
}  // namespace platform
