// What display writes touched: for each row, the columns from the leftmost to the rightmost written.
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
  bool operator==(const ColumnSpan&) const = default;
};

class DirtyArea {
 public:
  // Rows of a display this many rows high, nothing marked.
  void reset(int height) {
    spans_.assign(std::size_t(std::max(0, height)), ColumnSpan{});
    rows_ = {};
  }
  // Columns left..right of rows top..bottom were written (all inside the display).
  void mark(int top, int bottom, int left, int right) {
    if (top > bottom || left > right) return;
    rows_.add(top, bottom);
    for (int y = top; y <= bottom; ++y) widen(spans_[std::size_t(y)], left, right);
  }
  // Also what `other`, of the same height, marks.
  void merge(const DirtyArea& other) {
    if (other.spans_.size() != spans_.size()) reset(int(other.spans_.size()));
    if (other.empty()) return;
    rows_.add(other.rows_.top, other.rows_.bottom);
    for (int y = other.rows_.top; y <= other.rows_.bottom; ++y) {
      const ColumnSpan& s = other.spans_[std::size_t(y)];
      if (!s.empty()) widen(spans_[std::size_t(y)], s.left, s.right);
    }
  }
  // Nothing marked; costs the rows that were.
  void clear() {
    for (int y = rows_.top; y <= rows_.bottom; ++y) spans_[std::size_t(y)] = {};
    rows_ = {};
  }
  bool empty() const { return rows_.empty(); }
  // The rows with marks between the first and the last.
  DirtyRows rows() const { return rows_; }
  // The marked columns of a row (empty for rows without marks).
  ColumnSpan columns(int row) const {
    return row >= 0 && row < int(spans_.size()) ? spans_[std::size_t(row)] : ColumnSpan{};
  }

 private:
  static void widen(ColumnSpan& s, int left, int right) {
    if (s.empty()) {
      s = {left, right};
      return;
    }
    s.left = std::min(s.left, left);
    s.right = std::max(s.right, right);
  }

  std::vector<ColumnSpan> spans_;
  DirtyRows rows_;
};

}  // namespace lw
