#pragma once
// The printed columns of a grid, in percent of the print width: each column takes its share, the stretch column
// what the others leave of 100.

#include <algorithm>
#include <vector>

struct PrintColumnEdges {
  std::vector<int> left, right;
};

template <class PercentOf>
PrintColumnEdges ColumnEdgesInPercent(int cols, int stretch, PercentOf percentOf) {
  int others = 0;
  for (int col = 0; col < cols; ++col)
    if (col != stretch) others += percentOf(col);
  others = std::min(others, 100);
  PrintColumnEdges edges;
  int position = 0;
  for (int col = 0; col < cols; ++col) {
    edges.left.push_back(position);
    position += col == stretch ? 100 - others : percentOf(col);
    edges.right.push_back(position);
  }
  return edges;
}
