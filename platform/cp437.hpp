#pragma once
// The PC character set (code page 437) at run time: its bytes as Unicode and back,
// and the end mark of DOS text; text written in the source as the characters the
// PC shows is charset/cp437.hpp's.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "charset/cp437.hpp"

namespace platform {

// The end-of-file mark of DOS text files, character 26 (Ctrl-Z): a file's text ends at the
// first one.
inline constexpr char kEndOfFile = '\x1a';

// The glyph the PC screen shows for a code, control codes 0-31 and 127 included
// (0 shows as a blank, 1 as U+263A, ...).
char32_t Cp437ToUnicode(std::uint8_t code);

// Screen text: every byte as its glyph.
std::string Cp437ToUtf8(std::string_view cp437);

// Document text (files, printer, pager): CR, LF, TAB and FF stay control characters,
// the end-of-file mark 26 is dropped, everything else shows as its glyph.
std::string Cp437DocumentToUtf8(std::string_view cp437);

// The code page 437 byte for a Unicode character, when the PC set has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);

// One character appended as UTF-8.
void AppendUtf8(std::string& out, char32_t ch);

}  // namespace platform
