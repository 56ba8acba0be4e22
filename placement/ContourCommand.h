// The contour command: the storey's contour drawn again corner by corner and closed on its first corner.
#pragma once

#include <array>
#include <cstdint>

#include "commands/Command.h"

// "CONTOUR": the clicks are the corners of the new contour; a click on the first corner closes it, and with at least
// three corners it replaces the window's contour (the old one kept for undo), the drawing limits are worked out again
// and the axes rebuilt against it. "Lokal Undo" takes back the last corner.
class CContourCommand : public CCommand {
 public:
  // The corners the command holds; the closing click takes the last place.
  static constexpr int32_t MAX_CORNERS = 100;

  CContourCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  // A cross at the first corner, then the sides so far and the side to the cursor, inverted.
  void DrawFeedback() override;
  void LocalUndo() override;

  int32_t GetCornerCount() const { return m_cornerCount; }
  const Point2D& GetCorner(int32_t i) const { return m_corners[static_cast<size_t>(i)]; }

 private:
  void Apply();

  std::array<Point2D, MAX_CORNERS> m_corners{};
  int32_t m_cornerCount = 0;
};
