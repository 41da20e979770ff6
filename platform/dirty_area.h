// What display writes touched: for each band of a few rows, the columns from the leftmost to the
// rightmost written (bands keep marking a tall line cheap).
#pragma once

#include <algorithm>
#include <vector>

namespace lw {

// Rows of display memory written since the host last took them; empty when top > bottom.
struct DirtyRows {
  int top = 0;
  int bottom = -1;
  bool empty() const { return top > bottom; }
  // Widen to cover rows top..bottom as well.
  void add(int fromRow, int toRow) {
    if (empty()) {
      top = fromRow, bottom = toRow;
      return;
    }
    top = std::min(top, fromRow);
    bottom = std::max(bottom, toRow);
  }
};

// Columns left..right of one row; empty when left > right.
struct ColumnSpan {
  int left = 0, right = -1;
  bool empty() const { return left > right; }
  // Widen to cover columns fromColumn..toColumn as well.
  void add(int fromColumn, int toColumn) {
    if (empty()) {
      left = fromColumn, right = toColumn;
      return;
    }
    left = std::min(left, fromColumn);
    right = std::max(right, toColumn);
  }
  bool operator==(const ColumnSpan&) const = default;
};

class DirtyArea {
 public:
  static constexpr int rowsPerBand = 4;

  // Rows of a display this many rows high, nothing marked.
  void reset(int height) {
    height_ = std::max(0, height);
    spans_.assign(std::size_t((height_ + rowsPerBand - 1) / rowsPerBand), ColumnSpan{});
    rows_ = {};
  }
  // Columns left..right of rows top..bottom were written (all inside the display).
  void mark(int top, int bottom, int left, int right) {
    if (top > bottom || left > right) return;
    rows_.add(top, bottom);
    for (int b = top / rowsPerBand; b <= bottom / rowsPerBand; ++b) spans_[std::size_t(b)].add(left, right);
  }
  // Also what `other`, of the same height, marks.
  void merge(const DirtyArea& other) {
    if (other.height_ != height_) reset(other.height_);
    if (other.empty()) return;
    rows_.add(other.rows_.top, other.rows_.bottom);
    for (int b = other.rows_.top / rowsPerBand; b <= other.rows_.bottom / rowsPerBand; ++b) {
      const ColumnSpan& s = other.spans_[std::size_t(b)];
      if (!s.empty()) spans_[std::size_t(b)].add(s.left, s.right);
    }
  }
  // Nothing marked; costs the bands that were.
  void clear() {
    for (int b = rows_.top / rowsPerBand; !rows_.empty() && b <= rows_.bottom / rowsPerBand; ++b) {
      spans_[std::size_t(b)] = {};
    }
    rows_ = {};
  }
  bool empty() const { return rows_.empty(); }
  // The rows with marks between the first and the last.
  DirtyRows rows() const { return rows_; }
  // The columns marked in the band of a row (empty for rows outside the marked ones).
  ColumnSpan columns(int row) const {
    if (row < rows_.top || row > rows_.bottom) return {};
    return spans_[std::size_t(row / rowsPerBand)];
  }

 private:
  int height_ = 0;
  std::vector<ColumnSpan> spans_;  // per band
  DirtyRows rows_;
};

}  // namespace lw
