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
  EXPECT_EQ(Cp437DocumentToUtf8("32 \xF8""F\r\n\x1a"), "32 \u00B0F\r\n");
  EXPECT_EQ(Cp437ToUtf8("\r"), "\u266A");
}

TEST(Cp437, ReverseMappingRoundTrips) {
  for (int code = 1; code < 256; ++code)
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(code))), code) << code;
  EXPECT_FALSE(UnicodeToCp437(U'\u4E00').has_value());
}

// Text written as the PC shows it is stored as the bytes the PC shows that way.
static_assert("┌─┐│└┘"_cp437 == "\xDA\xC4\xBF\xB3\xC0\xD9");
static_assert("32 °F"_cp437 == "32 \xF8""F");
static_assert("↑↓ ←→"_cp437 == "\x18\x19 \x1b\x1a");
static_assert("line\r\n"_cp437 == "line\r\n");
static_assert(Cp437Char(U'═') == '\xCD' && Cp437Char(U' ') == ' ' && Cp437Char(U'\u00A0') == '\xFF');

TEST(Cp437Text, EveryGlyphOfTheSourceComesBackAsItsCode) {
  constexpr std::string_view kAllUpperCodes =
      "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
      "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0"_cp437;
  ASSERT_EQ(kAllUpperCodes.size(), 128u);
  for (std::size_t i = 0; i < kAllUpperCodes.size(); ++i)
    EXPECT_EQ(static_cast<unsigned char>(kAllUpperCodes[i]), 128 + i) << i;
  EXPECT_EQ(Cp437ToUtf8("╔═╗ 25 °C"_cp437), "╔═╗ 25 °C");
}

}  // namespace
}  // namespace platform
