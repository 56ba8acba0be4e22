// A rectangular column and a single footing around it, made as the footing tests of several folders need them.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSet.h"
#include "model/DrawingWndModel.h"
#include "structure/Column.h"
#include "structure/SingleFooting.h"

namespace orv::testing {

// A rectangular column of cx by cy with its node at its upper-left corner, turned by the angle.
inline CColumn* AddCornerColumn(CDrawingWndModel* window, Point2D at, double cx, double cy, double angle = 0) {
  auto* column = new CColumn(window);
  column->m_xLength = cx;
  column->m_yLength = cy;
  column->m_deltaX = 0;
  column->m_deltaY = 0;
  column->SetPlanAngle(angle);
  column->AssignHandle();
  window->GetObjectTable()->Add(column);
  column->AddNode(window->FindOrCreateNode(at.x, at.y), true);
  column->UpdatePoints();
  return column;
}

// A footing of width by height under the column, by the placement rule and position, its geometry finished.
inline CSingleFooting* AddFootingUnder(CDrawingWndModel* window, CColumn* column, double width, double height,
                                       int32_t placement = 0, int32_t position = 0) {
  auto* footing = new CSingleFooting(window);
  footing->AddNodePoints(3);
  footing->m_width = width;
  footing->m_height = height;
  footing->m_placement = placement;
  footing->m_position = position;
  footing->AssignHandle();
  window->GetObjectTable()->Add(footing);
  // As the placement command does: the column names the footing among its children, as a reopened project has it.
  footing->LinkParent(column, false);
  footing->Connect();
  footing->FinishGeometry();
  return footing;
}

}  // namespace orv::testing
