// Rows and sheets of a detail drawing's blocks, worked on their sizes alone: the two ways of forming rows, the x of
// every block in its row and the sheet and base line of every row. The windows and blocks themselves are the sheet
// layout's (SheetLayout.h).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct CDetailDrawingSettings;

// The sheet in model units (metres), from the paper sizes in millimetres and the scale.
struct SheetMetrics {
  double width;   // W
  double height;  // H
  double top, bottom, left, right;
  double gap;              // least distance between neighbouring blocks of a row
  double rowGap;           // between rows
  double heightTolerance;  // blocks whose heights differ by this much never share a searched row
  double usable;           // U = W - left - right
};

// capGap: the combination layout keeps the gap within a sixth of the sheet width; the by-name layout does not.
SheetMetrics SheetMetricsFrom(const CDetailDrawingSettings& settings, bool capGap);

struct BlockSize {
  double width;
  double height;
};

// A row: indices into the sizes, left to right.
using SheetRow = std::vector<int32_t>;

// The combination layout: the over-wide blocks alone, then rows that fill the usable width to within a slack of
// 5 %, 10 %, 15 % and 20 % of it, each of blocks of one height, singles up to sextuples; what remains goes in greedy
// rows. joined is called once for every block that joins a row (may be empty).
std::vector<SheetRow> FormRowsBySearch(const std::vector<BlockSize>& sizes, const SheetMetrics& metrics,
                                       const std::function<void()>& joined = {});

// The order of the by-name layout: indices sorted by the keys as the program always has (an exchange sort; equal
// keys may change places).
std::vector<int32_t> OrderByKeys(const std::vector<int32_t>& keys);
// The by-name layout's rows: blocks in the given order, each row taking blocks while they fit.
std::vector<SheetRow> FormRowsInOrder(const std::vector<BlockSize>& sizes, const std::vector<int32_t>& order,
                                      const SheetMetrics& metrics);

// The x of each block of the row. spreadAlways (the by-name layout): a row of several blocks always spans the
// usable width; otherwise only one filled beyond half of it does, and a fuller row of one block stands at the left.
std::vector<double> RowPositions(const SheetRow& row, const std::vector<BlockSize>& sizes, const SheetMetrics& metrics,
                                 bool spreadAlways);

// Where a block goes: its 1-based sheet and the lower-left corner of its extents there.
struct BlockPlace {
  int32_t sheet;
  double x;
  double y;
};

// Rows from the top of sheet 1 downwards, a new sheet whenever the next row is taller than the height left. The
// places are indexed as the sizes.
std::vector<BlockPlace> PlaceRows(const std::vector<SheetRow>& rows, const std::vector<BlockSize>& sizes,
                                  const SheetMetrics& metrics, bool spreadAlways);
