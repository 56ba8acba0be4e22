// The command "TRCLMN": moves one face of a column onto an axis, a beam's or panel's face or a wall's side, resizing
// the column or turning it into a polygon column.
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
  // The column replaced by a polygon column of the outline's corners, with the next column name, as one undo step;
  // false when fewer than three distinct corners are left (nothing changes) or no column can be made.
  bool ReplaceByPolygonColumn(const std::vector<Segment2D>& edges);
  // The chosen column while it is still in the window; null before one is chosen and after it was removed.
  CDrawObject* GetColumn() const;

  int32_t m_edge = 0;

 private:
  void TakeColumn(CDrawObject* column);
  void Refuse();
  // The line the edge moves onto: an axis's centre line, or the line through the nearer side face of a beam, panel
  // or wall (the second on equal distances).
  bool GetTargetLine(const CDrawObject& target, Line2D& line) const;

  // The column by its handle, so that a column removed while the command waits (an undo) is not touched.
  int32_t m_columnHandle = 0;
};

// Whether each of the four edges turns a right angle into the next.
bool IsRectangleOutline(const std::vector<Segment2D>& edges);
