#pragma once
// A PC with no presenter whose keys come from a script, for the welcome program's tests.
#include <gtest/gtest.h>

#include <string>

#include "platform/pc.hpp"
#include "tests/support/screen_text.hpp"

namespace hyglogo {

class TestScreen : public ::testing::Test {
 protected:
  // The characters of `count` cells from column `col` of row `row`.
  std::string Cells(int row, int col, int count) const { return test_support::CellText(display, row, col, count); }

  platform::ScriptedKeys keys;
  platform::Pc pc{"hyglogo", keys};
  platform::Display& display = pc.display();
};

}  // namespace hyglogo
