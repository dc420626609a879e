#include "charset/cp437.hpp"

#include <gtest/gtest.h>

namespace charset {
namespace {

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
}

}  // namespace
}  // namespace charset
