#pragma once
// Test support: a PC with no presenter whose keys come from a script, and the
// characters of a run of cells.
#include <gtest/gtest.h>

#include <string>

#include "platform/pc.hpp"

namespace hyglogo {

inline std::string CellText(const platform::Display& display, int row, int col, int count) {
  std::string text;
  for (int c = col; c < col + count; ++c) text += static_cast<char>(display.CellAt(row, c).ch);
  return text;
}

class TestScreen : public ::testing::Test {
 protected:
  std::string RowText(int row, int col, int count) const { return CellText(display, row, col, count); }

  platform::ScriptedKeys keys;
  platform::Pc pc{"hyglogo", keys};
  platform::Display& display = pc.display();
};

}  // namespace hyglogo
