#include "platform/fontgen/console_font.hpp"

#include <zlib.h>

#include <cstdio>
#include <stdexcept>

#include "platform/cp437.hpp"

namespace platform::fontgen {
namespace {

std::vector<std::uint8_t> ReadGzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) throw std::runtime_error("cannot open " + path);
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 16384> chunk{};
  int got = 0;
  while ((got = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0)
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  const bool failed = got < 0;
  gzclose(file);
  if (failed) throw std::runtime_error("cannot decompress " + path);
  return bytes;
}

// Bounds-checked reading of a font's bytes.
class FontBytes {
 public:
  FontBytes(const std::vector<std::uint8_t>& bytes, const std::string& name) : bytes_(bytes), name_(name) {}
  std::size_t Size() const { return bytes_.size(); }
  std::uint8_t At(std::size_t offset) const {
    if (offset >= bytes_.size()) throw std::runtime_error(name_ + " is cut short");
    return bytes_[offset];
  }
  std::uint32_t Le16(std::size_t offset) const { return At(offset) | std::uint32_t{At(offset + 1)} << 8; }
  std::uint32_t Le32(std::size_t offset) const { return Le16(offset) | Le16(offset + 2) << 16; }
  GlyphRows Glyph(std::size_t offset) const {
    GlyphRows rows{};
    for (std::size_t r = 0; r < kGlyphHeight; ++r) rows[r] = At(offset + r);
    return rows;
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
  const std::string& name_;
};

void RequireShape(const std::string& name, std::uint32_t width, std::uint32_t height) {
  if (width != kGlyphWidth || height != kGlyphHeight)
    throw std::runtime_error(name + " has " + std::to_string(width) + "x" + std::to_string(height) +
                             " glyphs, not 8x16");
}

// PSF1: a 4-byte header; 256 or 512 glyphs; the table lists, per glyph, 16-bit
// characters up to 0xFFFF, with 0xFFFE starting combining sequences (skipped).
void ReadPsf1(const FontBytes& bytes, ConsoleFont& font) {
  constexpr std::uint8_t kMode512 = 0x01, kModeHasTable = 0x02, kModeSequences = 0x04;
  const std::uint8_t mode = bytes.At(2);
  RequireShape(font.name, kGlyphWidth, bytes.At(3));
  if (!(mode & (kModeHasTable | kModeSequences))) throw std::runtime_error(font.name + " has no Unicode table");
  const std::size_t count = (mode & kMode512) ? 512 : 256;
  constexpr std::size_t kHeader = 4;
  std::size_t offset = kHeader + count * kGlyphHeight;
  for (std::size_t glyph = 0; glyph < count; ++glyph) {
    bool inSequence = false;
    for (std::uint32_t ch; (ch = bytes.Le16(offset)) != 0xFFFF; offset += 2) {
      if (ch == 0xFFFE) inSequence = true;
      if (!inSequence) font.glyphs.try_emplace(ch, bytes.Glyph(kHeader + glyph * kGlyphHeight));
    }
    offset += 2;
  }
}

// One UTF-8 character at offset; offset moves past it.
char32_t ReadUtf8(const FontBytes& bytes, std::size_t& offset) {
  const std::uint8_t lead = bytes.At(offset++);
  int extra = 0;
  char32_t ch = lead;
  if (lead >= 0xF0) {
    extra = 3;
    ch = lead & 0x07;
  } else if (lead >= 0xE0) {
    extra = 2;
    ch = lead & 0x0F;
  } else if (lead >= 0xC0) {
    extra = 1;
    ch = lead & 0x1F;
  }
  for (; extra > 0; --extra) ch = ch << 6 | (bytes.At(offset++) & 0x3F);
  return ch;
}

// PSF2: a header of its own size; the table lists, per glyph, UTF-8 characters
// up to 0xFF, with 0xFE starting combining sequences (skipped).
void ReadPsf2(const FontBytes& bytes, ConsoleFont& font) {
  constexpr std::uint32_t kHasTable = 0x01;
  const std::uint32_t headerSize = bytes.Le32(8), flags = bytes.Le32(12), count = bytes.Le32(16),
                      glyphBytes = bytes.Le32(20), height = bytes.Le32(24), width = bytes.Le32(28);
  RequireShape(font.name, width, height);
  if (glyphBytes != kGlyphHeight) throw std::runtime_error(font.name + " has padded glyph rows");
  if (!(flags & kHasTable)) throw std::runtime_error(font.name + " has no Unicode table");
  std::size_t offset = headerSize + std::size_t{count} * glyphBytes;
  for (std::size_t glyph = 0; glyph < count; ++glyph) {
    bool inSequence = false;
    while (bytes.At(offset) != 0xFF) {
      if (bytes.At(offset) == 0xFE) {
        inSequence = true;
        ++offset;
        continue;
      }
      const char32_t ch = ReadUtf8(bytes, offset);
      if (!inSequence) font.glyphs.try_emplace(ch, bytes.Glyph(headerSize + glyph * glyphBytes));
    }
    ++offset;
  }
}

// Characters whose PC glyph console fonts list under a neighbouring character:
// the pointers of codes 16 and 17 are drawn as the triangles.
struct AlternateCharacter {
  char32_t shown, listedAs;
};
constexpr std::array<AlternateCharacter, 2> kAlternates = {{{0x25BA, 0x25B6}, {0x25C4, 0x25C0}}};

std::string HexByte(std::uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

}  // namespace

ConsoleFont ParseConsoleFont(const std::vector<std::uint8_t>& data, const std::string& name) {
  const FontBytes bytes(data, name);
  ConsoleFont font{name, {}};
  if (bytes.Size() >= 2 && bytes.At(0) == 0x36 && bytes.At(1) == 0x04) {
    ReadPsf1(bytes, font);
  } else if (bytes.Size() >= 4 && bytes.Le32(0) == 0x864AB572) {
    ReadPsf2(bytes, font);
  } else {
    throw std::runtime_error(name + " is not a PC Screen Font");
  }
  return font;
}

ConsoleFont ReadConsoleFont(const std::string& path) { return ParseConsoleFont(ReadGzip(path), path); }

std::optional<GlyphRows> GlyphFor(const std::vector<ConsoleFont>& fonts, char32_t ch) {
  std::vector<char32_t> candidates{ch};
  for (const AlternateCharacter& alternate : kAlternates)
    if (alternate.shown == ch) candidates.push_back(alternate.listedAs);
  for (char32_t candidate : candidates)
    for (const ConsoleFont& font : fonts)
      if (auto it = font.glyphs.find(candidate); it != font.glyphs.end()) return it->second;
  return std::nullopt;
}

std::string GeneratedSource(const std::vector<ConsoleFont>& fonts) {
  std::string source =
      "// Generated at build time by hyg_fontgen from the system's console fonts; do not edit.\n"
      "#include \"platform/fontgen/console_glyphs.hpp\"\n\n"
      "namespace platform {\n\n"
      "const std::array<std::uint8_t, 256 * 16> kConsoleGlyphs8x16 = {{\n";
  std::string missing;
  for (int code = 0; code < 256; ++code) {
    const auto glyph = GlyphFor(fonts, Cp437ToUnicode(static_cast<std::uint8_t>(code)));
    if (!glyph) {
      missing += " " + std::to_string(code);
      continue;
    }
    source += "   ";
    for (std::uint8_t row : *glyph) source += " " + HexByte(row) + ",";
    source += "  // " + std::to_string(code) + "\n";
  }
  if (!missing.empty()) throw std::runtime_error("no font has a glyph for the codes" + missing);
  source += "}};\n\n}  // namespace platform\n";
  return source;
}

}  // namespace platform::fontgen
