#pragma once
// Console fonts (PC Screen Fonts, PSF1 and PSF2, gzip'ed as Debian ships them) read
// into glyphs by the Unicode characters their tables list, and the 8x16 PC character
// set built from them as C++ source.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::fontgen {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;
using GlyphRows = std::array<std::uint8_t, kGlyphHeight>;

// One console font: its glyphs by the Unicode characters its table maps to them
// (combining sequences left out). name only serves the error messages.
struct ConsoleFont {
  std::string name;
  std::map<char32_t, GlyphRows> glyphs;
};

// A font from its bytes (PSF1 or PSF2, 8x16 glyphs, with a Unicode table); throws
// std::runtime_error on anything else.
ConsoleFont ParseConsoleFont(const std::vector<std::uint8_t>& bytes, const std::string& name);
// A font from a gzip'ed file.
ConsoleFont ReadConsoleFont(const std::string& path);

// The glyph of the first font that lists ch (or the neighbouring character some
// fonts list the PC's glyph under).
std::optional<GlyphRows> GlyphFor(const std::vector<ConsoleFont>& fonts, char32_t ch);

// The C++ source of platform's kConsoleGlyphs8x16: for each code of code page 437
// the glyph of the character the PC screen shows for it. Throws, naming the codes,
// when some character is in none of the fonts.
std::string GeneratedSource(const std::vector<ConsoleFont>& fonts);

}  // namespace platform::fontgen
