// What the column tests share: an open project with its base storey plan, the column class registered, and columns
// placed as the placement command places them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "foundation/ObjectSet.h"
#include "model/Node.h"
#include "model/ObjectSettings.h"
#include "structure/Column.h"
#include "tests/shell/DrawingWindowsFixture.h"

namespace orv::testing {

class ColumnTest : public DrawingWindowsTest {
 protected:
  void SetUp() override {
    DrawingWindowsTest::SetUp();
    CColumn::Register();
    plan_ = Plan();
  }
  void TearDown() override {
    CColumn::Unregister();
    DrawingWindowsTest::TearDown();
  }

  // A rectangular column at the node of the point, added to the plan and regenerated.
  CColumn* AddRectangle(Point2D at, double x, double y, double dx, double dy, double angle = 0) {
    auto* column = new CColumn(plan_);
    column->AddNodePoints(3);
    column->m_xLength = x;
    column->m_yLength = y;
    column->m_deltaX = dx;
    column->m_deltaY = dy;
    column->SetPlanAngle(angle);
    return Place(column, at);
  }
  // A polygon column of the vertices relative to its node; a circular one when `circle` is set.
  CColumn* AddPolygon(Point2D at, const std::vector<Point2D>& vertices, bool circle = false) {
    auto* column = new CColumn(plan_);
    column->m_columnType = COLUMN_TYPE_POLYGON;
    column->AddNodePoints(static_cast<int32_t>(vertices.size()) - 1);
    column->m_polygon = vertices;
    column->SetOptionFlags(OPTION_CIRCLECOLUMN, circle);
    return Place(column, at);
  }
  CColumn* Place(CColumn* column, Point2D at) {
    column->AssignHandle();
    column->m_anchor = at;
    column->m_origin = at;
    column->ConnectNodes();
    plan_->GetObjectTable()->Add(column);
    column->FollowNodes();
    column->RebuildGeometry();
    return column;
  }

  CDrawingWnd* plan_ = nullptr;
};

}  // namespace orv::testing
