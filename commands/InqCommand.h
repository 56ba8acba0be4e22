// The commands "INQ AREA" and "INQ DISTANCE": the area and perimeter of a clicked polygon, or the length, angle and
// offsets between two clicked points, shown in a message box.
#pragma once

#include <array>

#include "commands/Command.h"

// The polygon's points, the closing copy of the first point included.
inline constexpr int32_t INQ_POLYGON_SIZE = 100;

class CInqCommand : public CCommand {
 public:
  // The second word of the name chooses: "AREA" or "DISTANCE".
  CInqCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  bool OnFinish() override;
  void LocalUndo() override;
  void DrawFeedback() override;
  // Closes the polygon with a copy of its first point and shows its area and perimeter; nothing in distance mode
  // or with fewer than three points.
  void ReportArea();

  bool IsAreaMode() const { return m_mode == 0; }
  int32_t GetPolygonCount() const { return m_polygonCount; }
  const Point2D& GetPolygonPoint(int32_t i) const { return m_polygon[static_cast<size_t>(i)]; }

 private:
  // Erases the band and polygon while they are on the screen.
  void HideFeedback();
  // The report of a right button: what the command shows as it ends.
  void EndWithReport();

  int32_t m_mode = 0;
  std::array<Point2D, INQ_POLYGON_SIZE> m_polygon{};
  int32_t m_polygonCount = 0;
};
