/*
 * Feeds key scripts to a HeadlessPresenter through the real standard input and checks the keys and
 * snapshots that come out. KeyScript swaps the descriptor for as long as it lives, and AllKeys
 * reads until EndOfInput. The SnapshotText tests call the formatter directly and need no script.
 */
#include "platform/internal/headless.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "platform/display.hpp"
#include "tests/support/scratch_directory.hpp"

namespace platform {
namespace {

// Standard input replaced by a pipe holding a key script, for one test.
class KeyScript {
 public:
  // The whole script is written before anyone reads, so it must fit in the pipe's buffer. Closing
  // the write end, and with it the last writer, is what lets the reader see the end of the script.
  explicit KeyScript(const std::string& script) : saved_(dup(STDIN_FILENO)) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    EXPECT_EQ(write(fds[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
    close(fds[1]);
    dup2(fds[0], STDIN_FILENO);
    close(fds[0]);
  }
  ~KeyScript() {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

std::vector<Key> AllKeys(HeadlessPresenter& presenter) {
  std::vector<Key> keys;
  try {
    // With wait set, NextKey returns a key or throws, so the optional can be dereferenced; the
    // exception is the loop's only way out.
    for (;;) keys.push_back(*presenter.NextKey(true));
  } catch (const EndOfInput&) {
  }
  return keys;
}

TEST(KeyScriptGrammar, NamesCharactersAndLineEnds) {
  // "<<" gives one '<' and the '<' after it opens <F10>. "<Upx" fails at the 'x', while "<Sna>"
  // fails only at the '>', which then comes out as a key too.
  KeyScript script("a\r\n<Up><Esc><<<F10><Bksp>Q<Upx<Sna>");
  Display display;
  HeadlessPresenter presenter(display, "test");
  const std::vector<Key> expected = {
      CharKey('a'), CharKey(kEnter), ExtendedKey(72), CharKey(27), CharKey('<'), ExtendedKey(68),
      CharKey(8),   CharKey('Q'),    CharKey('<'),    CharKey('U'), CharKey('p'), CharKey('x'),
      CharKey('<'), CharKey('S'),    CharKey('n'),    CharKey('a'), CharKey('>')};
  EXPECT_EQ(AllKeys(presenter), expected);
}

TEST(KeyScriptGrammar, SnapWritesASnapshotAndIsNoKey) {
  const test_support::ScratchDirectory dir;
  const std::string file = dir.File("snap.txt");
  setenv("HYG_SCREEN", file.c_str(), 1);
  KeyScript script("x<Snap>y");
  Display display;
  display.SetCursor(2, 3);
  display.Write("hi");
  HeadlessPresenter presenter(display, "hygromap");
  const std::vector<Key> expected = {CharKey('x'), CharKey('y')};
  EXPECT_EQ(AllKeys(presenter), expected);
  unsetenv("HYG_SCREEN");
  const std::vector<std::string> lines = test_support::Lines(test_support::ReadAll(file));
  ASSERT_GE(lines.size(), 3u);
  // Writing "hi" from column 3 leaves the cursor in column 5.
  EXPECT_EQ(lines[0], "=== hygromap snapshot 1 text 80x25 cursor 2,5 beeps 0");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "  hi");
}

TEST(SnapshotText, AttributesFollowTheRowsAsHexadecimal) {
  Display display;
  display.PutCell(1, 1, 0xB0, 0x4F);
  display.Bell();
  const std::string text = SnapshotText(display, "hygromap", 7, "", true);
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "=== hygromap snapshot 7 text 80x25 cursor 1,1 beeps 1");
  std::getline(in, line);
  EXPECT_EQ(line, "\u2591");
  // The line of row 1 is already read, so 25 more reads pass rows 2 to 25 and end on the first
  // attribute row. It starts with 4f for the cell written and 07 for an untouched one.
  for (int i = 0; i < 25; ++i) std::getline(in, line);
  EXPECT_EQ(line.size(), 160u);
  EXPECT_EQ(line.substr(0, 4), "4f07");
}

TEST(SnapshotText, GraphicsHeaderNamesThePictureAndShowsOnlyWrittenText) {
  Display display;
  display.SetMode(VideoMode::Graphics640x480);
  display.PutCell(30, 2, 'K', 15);
  display.SetPixel(0, 0, 9);
  const std::string text = SnapshotText(display, "hygromap", 2, "hygromap-2.png", false);
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "=== hygromap snapshot 2 graphics 640x480 png hygromap-2.png beeps 0");
  int rows = 0;
  std::string last;
  while (std::getline(in, line)) {
    ++rows;
    last = line;
  }
  EXPECT_EQ(rows, 30);
  // The K in column 2 of the last row follows one blank; the pixel set at (0, 0) adds nothing to
  // the text.
  EXPECT_EQ(last, " K");
}

}  // namespace
}  // namespace platform
