#include "hygro/svgchart/label_space.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hygro::svgchart {

LabelSpace::LabelSpace(double width, double height, double cell)
    : cell_(cell),
      columns_(static_cast<int>(std::ceil(width / cell))),
      rows_(static_cast<int>(std::ceil(height / cell))),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), kFree) {}

void LabelSpace::Mark(int column, int row, int owner) {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
  int& cell = cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
  if (cell == kFree) cell = owner;
  else if (cell != owner && cell != kTaken) cell = kShared;
}

void LabelSpace::AddLine(std::span<const SvgPoint> line, int owner) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const SvgPoint a = line[i], b = line[i + 1];
    // Steps of a third of a cell along the segment reach every cell it crosses.
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(3.0 * length / cell_)));
    for (int s = 0; s <= steps; ++s) {
      const double f = static_cast<double>(s) / steps;
      Mark(static_cast<int>(std::floor((a.x + (b.x - a.x) * f) / cell_)),
           static_cast<int>(std::floor((a.y + (b.y - a.y) * f) / cell_)), owner);
    }
  }
}

std::optional<LabelSpace::CellRange> LabelSpace::CellsOf(const Box& box) const {
  const CellRange cells{static_cast<int>(std::floor(box.left / cell_)), static_cast<int>(std::floor(box.right / cell_)),
                        static_cast<int>(std::floor(box.top / cell_)), static_cast<int>(std::floor(box.bottom / cell_))};
  if (cells.column0 < 0 || cells.row0 < 0 || cells.column1 >= columns_ || cells.row1 >= rows_) return std::nullopt;
  return cells;
}

void LabelSpace::AddObstacle(Box box) {
  // Only the part inside the drawing counts.
  box.left = std::max(box.left, 0.0);
  box.top = std::max(box.top, 0.0);
  box.right = std::min(box.right, columns_ * cell_ - cell_ / 2);
  box.bottom = std::min(box.bottom, rows_ * cell_ - cell_ / 2);
  const auto cells = CellsOf(box);
  if (!cells) return;
  for (int row = cells->row0; row <= cells->row1; ++row)
    for (int column = cells->column0; column <= cells->column1; ++column)
      cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)] = kTaken;
}

int LabelSpace::Conflicts(const CellRange& cells, int owner) const {
  int conflicts = 0;
  for (int row = cells.row0; row <= cells.row1; ++row) {
    for (int column = cells.column0; column <= cells.column1; ++column) {
      const int cell = cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
      if (cell == kTaken) return -1;
      if (cell != kFree && cell != owner) ++conflicts;
    }
  }
  return conflicts;
}

std::optional<std::size_t> LabelSpace::Place(std::span<const Box> candidates, int owner) {
  std::optional<std::size_t> best;
  int fewest = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < candidates.size() && fewest > 0; ++i) {
    const auto cells = CellsOf(candidates[i]);
    if (!cells) continue;
    const int conflicts = Conflicts(*cells, owner);
    if (conflicts >= 0 && conflicts < fewest) {
      fewest = conflicts;
      best = i;
    }
  }
  if (best) AddObstacle(candidates[*best]);
  return best;
}

}  // namespace hygro::svgchart
