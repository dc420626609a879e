#pragma once
// The text of the PC's screen as tests read it: code-page-437 bytes of cells, rows counted
// from 1 at the top and columns from 1 at the left.
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.hpp"

namespace test_support {

// The characters of `count` cells from column `col` of row `row`.
std::string CellText(const platform::Display& display, int row, int col, int count);

// The characters of a whole row, trailing blanks removed.
std::string RowText(const platform::Display& display, int row);

// Running text: every run of blanks and line ends becomes one blank, so that a phrase of
// a document is found wherever its lines break.
std::string Flowing(std::string_view text);

// The characters of UTF-8 text.
std::u32string Characters(const std::string& utf8);

// How many cells of a terminal's screen hold braille dots (not the blank U+2800).
int BrailleCells(const std::vector<std::string>& screen);

}  // namespace test_support
