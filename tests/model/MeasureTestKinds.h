// An object of any kind that answers the measures from fields a test sets: GPD-keyed numbers, a net area, a top
// rectangle, a column height, an outline and a centre line through node points 0 and 1; and windows that know
// their storey and the storey below.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "model/DrawObject.h"
#include "tests/model/ModelTestWindow.h"

namespace orv::testing {

class CMeasuredObject : public CDrawObject {
 public:
  CMeasuredObject(CDrawingWndModel* window, int32_t kind, std::vector<Point2D> points) : CDrawObject(window, 0) {
    SetKind(kind);
    for (const Point2D& p : points) AppendNodePoint(p.x, p.y, 0);
    AssignHandle();
    if (points.empty()) return;
    m_extents = Box2D{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point2D& p : points) {
      m_extents.minX = std::min(m_extents.minX, p.x);
      m_extents.minY = std::min(m_extents.minY, p.y);
      m_extents.maxX = std::max(m_extents.maxX, p.x);
      m_extents.maxY = std::max(m_extents.maxY, p.y);
    }
  }
  CDrawObject* Clone() const override { return nullptr; }
  double GetMeasureField(LPCSTR key) const override {
    const auto found = fields.find(key);
    return found == fields.end() ? 0 : found->second;
  }
  double ComputeArea() override {
    ++areaComputations;
    return netArea;
  }
  double GetNetArea() const override { return netArea; }
  bool GetTopRectangle(double rect[4]) const override {
    std::copy(top, top + 4, rect);
    return true;
  }
  double GetHeight() const override { return level; }
  std::vector<Point2D> GetOutlinePoints() const override {
    if (!outline.empty()) return outline;
    return CDrawObject::GetOutlinePoints();
  }
  bool GetSegment(Segment2D& segment) const override {
    if (m_pointCount < 2) return false;
    segment.Set(m_x[0], m_y[0], m_x[1], m_y[1]);
    return true;
  }
  bool GetLineEquation(Line2D& line) const override {
    if (m_pointCount < 2) return false;
    line = Line2D{m_y[0] - m_y[1], m_x[1] - m_x[0], m_x[0] * m_y[1] - m_x[1] * m_y[0]};
    return line.Normalize() == STATUS_DONE;
  }
  bool GetDirectionLine(int32_t which, Line2D& line) const override {
    if (which < 0 || which > 1) return false;
    line = direction[which];
    return true;
  }
  void Draw() override { drawOrder->push_back(m_handle); }

  std::map<std::string, double> fields;
  double netArea = 0;
  double top[4] = {0, 0, 0, 0};
  double level = 0;
  std::vector<Point2D> outline;
  // Along the x axis and along the y axis.
  Line2D direction[2] = {{0, 1, 0}, {1, 0, 0}};
  int32_t areaComputations = 0;
  std::vector<int32_t>* drawOrder = &ownDrawOrder;
  std::vector<int32_t> ownDrawOrder;
};

// A plan window of a numbered storey, with the window of the storey below when a test gives one.
class StoreyTestWindow : public ModelTestWindow {
 public:
  CDrawingWndModel* GetPrevStoreyModel() const override { return below; }
  int32_t GetStoreyNumber() const override { return number; }
  CDrawingWndModel* below = nullptr;
  int32_t number = 0;
};

}  // namespace orv::testing
