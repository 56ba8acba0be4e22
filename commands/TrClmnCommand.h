// The command "TRCLMN": moves one face of a column onto an axis or a beam's or panel's face, resizing the column.
#pragma once

#include <cstdint>
#include <vector>

#include "commands/Command.h"
#include "foundation/GeometryRecords.h"

class CTrClmnCommand : public CCommand {
 public:
  CTrClmnCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void OnNextPoint() override;
  void Cancel() override;

  // Moves the chosen edge onto the line; false (after the message) when the new outline cannot be made.
  bool MoveEdgeToLine(const Line2D& target);
  // A rectangular column's side at the edge moved outwards by `distance` (inwards when negative), as one undo step.
  void ResizeRectColumn(int32_t edge, double distance);
  // The column replaced by a polygon column of the outline; not built yet, so false.
  bool ReplaceByPolygonColumn(const std::vector<Segment2D>& edges);

  CDrawObject* m_column = nullptr;
  int32_t m_edge = 0;

 private:
  void TakeColumn(CDrawObject* column);
  void Refuse();
};

// Whether each of the four edges turns a right angle into the next.
bool IsRectangleOutline(const std::vector<Segment2D>& edges);
