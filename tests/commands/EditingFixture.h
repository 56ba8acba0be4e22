// What the tests of the editing commands on lines, arcs and circles share: the real drafting classes, the
// drafting settings put back after each test, objects made and found in the plan, and the command's own toolbar
// kept off the plan's clicks.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drafting/DraftingLayerServices.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/ModelHelpers.h"
#include "model/ObjectSettings.h"
#include "shell/MainFrame.h"
#include "tests/commands/CommandsFixture.h"

namespace orv::testing {

inline constexpr double kEditClose = 1e-9;

inline double Distance(const Point2D& a, const Point2D& b) { return std::hypot(a.x - b.x, a.y - b.y); }

class EditingCommandsTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    RegisterDraftingClasses(true);
    UsePlainInput();
    saved_ = g_objectSettings->m_drafting;
  }
  void TearDown() override {
    g_objectSettings->m_drafting = saved_;
    RegisterDraftingClasses(false);
    CommandsTest::TearDown();
  }

 public:
  CDrawObject* AddLine(double x1, double y1, double x2, double y2, int32_t color = 1) {
    return CreateLineObject(plan_, color, "CONTINUOUS", {x1, y1}, {x2, y2});
  }
  CDrawObject* AddArc(double cx, double cy, double r, double start, double end) {
    return CreateArcObject(plan_, 1, "CONTINUOUS", {cx, cy}, r, start, end);
  }
  CDrawObject* AddCircle(double cx, double cy, double r) {
    return CreateCircleObject(plan_, 1, "CONTINUOUS", {cx, cy}, r);
  }
  std::vector<CDrawObject*> OfKind(int32_t kind) const {
    std::vector<CDrawObject*> found;
    ForEach<CDrawObject>(plan_->GetObjectTable(), [&](CDrawObject* object) {
      if (object->GetKind() == kind) found.push_back(object);
    });
    return found;
  }
  std::vector<Segment2D> Segments() const {
    std::vector<Segment2D> segments;
    for (CDrawObject* line : OfKind(KIND_LINE)) {
      Segment2D s{};
      line->GetSegment(s);
      segments.push_back(s);
    }
    return segments;
  }
  std::vector<ArcRecord> Arcs() const {
    std::vector<ArcRecord> arcs;
    for (CDrawObject* arc : OfKind(KIND_ARC)) {
      ArcRecord a{};
      arc->GetArc(a);
      arcs.push_back(a);
    }
    return arcs;
  }
  std::vector<CircleRecord> Circles() const {
    std::vector<CircleRecord> circles;
    for (CDrawObject* circle : OfKind(KIND_CIRCLE)) {
      CircleRecord c{};
      circle->GetCircle(c);
      circles.push_back(c);
    }
    return circles;
  }
  // Whether a line of the window runs between the two points, either way round.
  bool HasLine(Point2D a, Point2D b, double close = kEditClose) const {
    for (const Segment2D& s : Segments())
      if ((Distance(s.p1, a) < close && Distance(s.p2, b) < close) ||
          (Distance(s.p1, b) < close && Distance(s.p2, a) < close))
        return true;
    return false;
  }
  void Start(UINT command) {
    frame_->StartCommand(plan_, command);
    PumpUntilIdle();
    MoveOwnToolbarAside();
  }
  // The command's own toolbar floats where it would cover the plan's clicks; it goes below the main frame.
  void MoveOwnToolbarAside() {
    CCommand* command = Current();
    if (!command || !command->m_ownToolbarId) return;
    COrvToolBar* bar = frame_->GetToolbar(static_cast<UINT>(command->m_ownToolbarId));
    if (!bar || !bar->m_hWnd) return;
    HWND top = ::GetAncestor(bar->m_hWnd, GA_ROOT);
    if (top == frame_->m_hWnd) return;
    RECT frame;
    ::GetWindowRect(frame_->m_hWnd, &frame);
    ::SetWindowPos(top, nullptr, frame.left, frame.bottom + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpUntilIdle();
  }

  CDraftingSettings saved_;
};

}  // namespace orv::testing
