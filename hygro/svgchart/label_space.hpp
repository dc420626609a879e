#pragma once
// Where the chart's labels may go: a coarse grid over the drawing that remembers which
// line passes through each cell and where a label stands already. A label may cover its
// own line (its white halo hides that piece), never another line or another label.
#include <optional>
#include <span>
#include <vector>

namespace hygro::svgchart {

// A point and a box in SVG user units (y grows downwards).
struct SvgPoint {
  double x = 0.0, y = 0.0;
};
struct Box {
  double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};

class LabelSpace {
 public:
  // The drawing's size in user units and the side of a cell.
  LabelSpace(double width, double height, double cell);

  // Marks the cells a polyline passes through as owned by owner (any number from 0).
  void AddLine(std::span<const SvgPoint> line, int owner);
  // Marks a box (a state's dot) that no label may cover.
  void AddObstacle(Box box);

  // The first candidate that covers no line but owner's and no label, which is then
  // taken. Failing that, the one that covers the fewest cells of other lines and no
  // label; nothing when every candidate covers a label or leaves the drawing.
  std::optional<std::size_t> Place(std::span<const Box> candidates, int owner);

 private:
  static constexpr int kFree = -1;     // no line, no label
  static constexpr int kShared = -2;   // lines of more than one owner
  static constexpr int kTaken = -3;    // a label or an obstacle

  // The cells a box covers, as index ranges; nothing when it leaves the drawing.
  struct CellRange {
    int column0, column1, row0, row1;
  };
  std::optional<CellRange> CellsOf(const Box& box) const;
  void Mark(int column, int row, int owner);
  // Cells of other lines under the box; -1 when it covers a label.
  int Conflicts(const CellRange& cells, int owner) const;

  double cell_;
  int columns_, rows_;
  std::vector<int> cells_;
};

}  // namespace hygro::svgchart
