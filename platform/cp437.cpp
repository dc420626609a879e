#include "platform/cp437.hpp"

#include <unordered_map>

namespace platform {
namespace {

const std::unordered_map<char32_t, std::uint8_t>& ReverseTable() {
  static const auto table = [] {
    std::unordered_map<char32_t, std::uint8_t> map;
    for (std::size_t code = 255; code >= 1; --code) map[charset::kCp437Glyphs[code]] = static_cast<std::uint8_t>(code);
    map[U' '] = 32;
    return map;
  }();
  return table;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t code) { return charset::kCp437Glyphs[code]; }

// The first byte tells the length and each later one carries six bits: U+00B0 becomes C2 B0, and
// U+2500 becomes E2 94 80.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (const char byte : cp437) AppendUtf8(out, charset::kCp437Glyphs[static_cast<std::uint8_t>(byte)]);
  return out;
}

std::string Cp437DocumentToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (const char ch : cp437) {
    const auto byte = static_cast<std::uint8_t>(ch);
    if (byte == kEndOfFile) continue;
    if (byte == '\r' || byte == '\n' || byte == '\t' || byte == '\f')
      out += static_cast<char>(byte);
    else
      AppendUtf8(out, charset::kCp437Glyphs[byte]);
  }
  return out;
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t ch) {
  const auto& table = ReverseTable();
  if (auto it = table.find(ch); it != table.end()) return it->second;
  return std::nullopt;
}

}  // namespace platform
