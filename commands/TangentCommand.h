// The command "TANGENT": a line tangent to two circles or arcs, from a point to a circle or arc, or between two
// points, chosen among every solution with Space.
#pragma once

#include <cstdint>

#include "commands/Command.h"

// A picked thing that is no circle or arc: the click itself.
inline constexpr int32_t TANGENT_POINT_KIND = 1000;

class CTangentCommand : public CCommand {
 public:
  CTangentCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void OnChar(UINT character) override;
  void Cancel() override;
  void DrawFeedback() override;

  // The next solution for the two things picked; false when there is none.
  bool ComputeTangent();

  CDrawObject* m_firstObject = nullptr;
  CDrawObject* m_secondObject = nullptr;
  int32_t m_firstKind = TANGENT_POINT_KIND;
  int32_t m_secondKind = TANGENT_POINT_KIND;
  Point2D m_firstPick = UNSET_POINT;
  Point2D m_secondPick = UNSET_POINT;
  Point2D m_tangentStart = UNSET_POINT;
  Point2D m_tangentEnd = UNSET_POINT;
  int32_t m_solutionCounter = 0;

 private:
  // The thing under the click: a circle or an arc, else the click as a point.
  void Pick(CDrawObject*& object, int32_t& kind, Point2D& point);
  void CreateLine();
};
