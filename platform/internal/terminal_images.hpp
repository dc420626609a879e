#pragma once
// The graphics modes shown in a terminal as images (sixel or kitty) over the
// terminal's cells from the top-left corner. The picture is cut into tiles of
// terminal cells; a frame resends only the tiles whose dots changed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.hpp"
#include "platform/internal/picture.hpp"
#include "platform/internal/terminal_graphics.hpp"

namespace platform {

class TerminalImages {
 public:
  // protocol: Sixel or Kitty; cell: a terminal cell in pixels.
  TerminalImages(GraphicsProtocol protocol, CellPixels cell);

  // Appends to out the escape sequences that bring the terminal's picture of the
  // display (in a graphics mode) up to date, in a terminal of columns x lines.
  void Frame(const Display& display, int columns, int lines, std::string& out);
  // The terminal's screen was cleared (or its cell size changed): the next
  // frame sends the whole picture.
  void Forget(CellPixels cell);
  // Appends what takes the images off the screen (the display left graphics).
  void Clear(std::string& out);

 private:
  struct Tiles {
    int across = 0;
    int down = 0;
    std::vector<bool> stale;
  };

  PictureSize SizeFor(int columns, int lines) const;
  void MarkChangedCells(const Display& display, const Picture& picture);
  void AppendTile(const Picture& picture, int tileRow, int firstTile, int lastTile, std::string& out) const;

  GraphicsProtocol protocol_;
  CellPixels cell_;
  PictureSize shownSize_;
  VideoMode shownMode_ = VideoMode::Text80x25;
  std::uint64_t shownGeneration_ = 0;
  bool whole_ = true;  // the next frame sends every tile
  Tiles tiles_;
};

}  // namespace platform
