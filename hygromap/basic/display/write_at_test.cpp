#include "hygromap/basic/display/write_at.hpp"

#include <gtest/gtest.h>

#include "platform/display.hpp"

namespace hygromap::basic::display {
namespace {

TEST(WriteAt, PaintsTheGlyphsInTheColourAndKeepsIt) {
  platform::Display display;
  display.SetMode(platform::VideoMode::Graphics640x480);
  WriteAt(display, 2, 67, "g", 14, 0);
  EXPECT_EQ(display.CellAt(2, 67).ch, 'g');
  EXPECT_TRUE(display.HoldsText(2, 67));
  EXPECT_EQ(display.attribute(), 0x0E);
  EXPECT_EQ(display.cursorRow(), 2);
  EXPECT_EQ(display.cursorCol(), 68);
}

}  // namespace
}  // namespace hygromap::basic::display
