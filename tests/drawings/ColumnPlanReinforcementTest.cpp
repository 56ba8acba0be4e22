// The reinforcement inside a column detail of the column application plan, against bar centres and stirrup lines
// worked out here from the outline, the cover and the diameters: stirrups, corner and side bars, cross-ties, the bars
// of circular sections and the four-sided stirrups of non-convex sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/ColumnPlanDrawing.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "platform/testing/Golden.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "structure/Column.h"
#include "tests/drawings/ColumnPlanFixture.h"

namespace {

using R = CColumnRebarRecord;

constexpr double kCover = 0.025;

struct Rect {
  double left, bottom, right, top;
};

double LineDistance(const Point2D& p, const Point2D& a, const Point2D& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::hypot(dx, dy);
}

class ColumnPlanReinforcement : public orv::testing::ColumnPlanDrawing {
 protected:
  void SetUp() override {
    ColumnPlanDrawing::SetUp();
    g_designSettings->m_column.m_cover = kCover * 100;
  }

  // A column drawn at its own size.
  CColumn* Selected(CColumn* column) {
    column->m_statusFlags |= OBJECT_SELECTED;
    return column;
  }
  CColumn* Polygon(const char* name, Point2D at, const std::vector<Point2D>& outline, std::vector<int32_t> bars) {
    CColumn* column = Column(name, at, 0.5, 0.5, bars);
    if (outline.size() > 4) column->AddNodePoints(static_cast<int32_t>(outline.size()) - 4);
    column->m_columnType = COLUMN_TYPE_POLYGON;
    column->m_polygon = outline;
    column->UpdatePoints();
    return Selected(column);
  }
  CColumn* Circle(const char* name, Point2D at, double radius, std::vector<int32_t> bars) {
    CColumn* column = Column(name, at, 2 * radius, 2 * radius, bars);
    column->AddNodePoints(8);
    column->m_columnType = COLUMN_TYPE_POLYGON;
    column->MakeCircleSection(radius);
    column->SetOptionFlags(OPTION_CIRCLECOLUMN, true);
    column->UpdatePoints();
    return Selected(column);
  }
  // The bars of a detail of the given radius (all of them for a negative one).
  static std::vector<Point2D> Bars(const CBlock* detail, double radius = -1) {
    std::vector<Point2D> bars;
    for (int32_t i = 0; i < detail->GetCircleCount(); ++i) {
      const BlockCircle& c = detail->GetCircle(i);
      if (c.color == CDetailDrawingSettings{}.m_barColor && (radius < 0 || std::fabs(c.radius - radius) < 1e-12))
        bars.push_back({c.cx, c.cy});
    }
    return bars;
  }
  static std::vector<BlockLine> RebarLines(const CBlock* detail) {
    std::vector<BlockLine> lines;
    for (int32_t i = 0; i < detail->GetLineCount(); ++i)
      if (detail->GetLine(i).color == CDetailDrawingSettings{}.m_barColor) lines.push_back(detail->GetLine(i));
    return lines;
  }
  static std::vector<const CBlock*> Ties(const CBlock* detail) {
    std::vector<const CBlock*> ties;
    for (int32_t i = 0; i < detail->GetObjectCount(); ++i)
      if (detail->GetObject(i)->GetKind() == KIND_BLOCK) ties.push_back(static_cast<const CBlock*>(detail->GetObject(i)));
    return ties;
  }
  static bool HasLine(const std::vector<BlockLine>& lines, Point2D a, Point2D b) {
    const auto same = [](double u, double v) { return std::fabs(u - v) < 1e-9; };
    return std::any_of(lines.begin(), lines.end(), [&](const BlockLine& l) {
      return (same(l.x1, a.x) && same(l.y1, a.y) && same(l.x2, b.x) && same(l.y2, b.y)) ||
             (same(l.x1, b.x) && same(l.y1, b.y) && same(l.x2, a.x) && same(l.y2, a.y));
    });
  }
  static bool HasRectangle(const std::vector<BlockLine>& lines, const Rect& r) {
    return HasLine(lines, {r.left, r.bottom}, {r.right, r.bottom}) &&
           HasLine(lines, {r.right, r.bottom}, {r.right, r.top}) &&
           HasLine(lines, {r.right, r.top}, {r.left, r.top}) && HasLine(lines, {r.left, r.top}, {r.left, r.bottom});
  }
  static bool HasBar(const std::vector<Point2D>& bars, Point2D p) {
    return std::any_of(bars.begin(), bars.end(),
                       [&p](const Point2D& b) { return std::hypot(b.x - p.x, b.y - p.y) < 1e-9; });
  }
};

TEST_F(ColumnPlanReinforcement, WithoutCornerAndSideBarsTheDetailHasItsOutlineAndLabelsOnly) {
  auto record = Record();
  CColumn* columns[] = {
      Selected(Column("S1", {2, 3}, 0.4, 0.6, {16, 0, 14, 0, 8, 10, 20, 10})),
      Circle("S2", {6, 3}, 0.25, {16, 0, 14, 0, 8, 10, 20, 10}),
      Polygon("S3", {10, 3}, {{0, 0}, {1, 0}, {1, 0.4}, {0.4, 0.4}, {0.4, 1}, {0, 1}}, {16, 0, 14, 0, 8, 10, 20, 10}),
  };
  for (CColumn* column : columns) {
    const CBlock* detail = DrawOne(*record, column);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(Bars(detail).empty()) << column->m_entityId;
    EXPECT_TRUE(RebarLines(detail).empty()) << column->m_entityId;
    EXPECT_TRUE(Ties(detail).empty()) << column->m_entityId;
    EXPECT_FALSE(Texts(detail, 0).empty()) << column->m_entityId;
  }
  EXPECT_TRUE(Legends(record->GetTargetWindow()).empty());
}

TEST_F(ColumnPlanReinforcement, WithoutAStirrupDiameterTheBarsStandWithoutStirrupOrTies) {
  auto record = Record();
  const CBlock* detail = DrawOne(*record, Selected(Column("S1", {2, 3}, 0.4, 0.664, {16, 4, 14, 8, 0, 0, 0, 0})));
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(Bars(detail).size(), 12u);
  EXPECT_TRUE(RebarLines(detail).empty());
  EXPECT_TRUE(Ties(detail).empty());
}

TEST_F(ColumnPlanReinforcement, ACircularColumnHasItsBarsEquallySpacedFromAngleZero) {
  auto record = Record();
  for (int32_t count : {8, 7}) {
    std::string name = "S";
    name += std::to_string(count);
    CColumn* column = Circle(name.c_str(), {2.0 * count, 3}, 0.25, {16, count, 14, 0, 8, 10, 20, 10});
    const CBlock* detail = DrawOne(*record, column);
    ASSERT_NE(detail, nullptr);
    const std::vector<Point2D> bars = Bars(detail, 0.008);
    ASSERT_EQ(bars.size(), static_cast<size_t>(count));
    // On the circle inside the cover, touching it.
    const double radius = 0.25 - kCover - 0.008;
    for (int32_t i = 0; i < count; ++i) {
      const double angle = i * 2 * M_PI / count;
      EXPECT_NEAR(bars[static_cast<size_t>(i)].x, 2.0 * count + radius * std::cos(angle), 1e-9) << count << " " << i;
      EXPECT_NEAR(bars[static_cast<size_t>(i)].y, 3 + radius * std::sin(angle), 1e-9) << count << " " << i;
    }
    EXPECT_TRUE(RebarLines(detail).empty());
  }
}

TEST_F(ColumnPlanReinforcement, SideBarsGoEvenlyToTheFacesAndWhatIsLeftToTheLongerOnesFirst) {
  struct Case {
    int32_t count;
    int32_t faces[4];  // left, top, right, bottom
  };
  const Case cases[] = {
      {8, {2, 2, 2, 2}}, {6, {2, 1, 2, 1}}, {5, {2, 1, 1, 1}}, {7, {2, 2, 2, 1}}, {4, {1, 1, 1, 1}}, {2, {1, 0, 1, 0}},
  };
  // A 40 x 60 column at its own size: the bar line lies the cover and a side-bar radius inside the outline.
  const double inset = kCover + 0.007;
  const Point2D corners[4] = {{1.8 + inset, 2.7 + inset}, {1.8 + inset, 3.3 - inset}, {2.2 - inset, 3.3 - inset},
                              {2.2 - inset, 2.7 + inset}};
  for (const Case& c : cases) {
    auto record = Record();
    CColumn* column = Selected(Column("S1", {2, 3}, 0.4, 0.6, {16, 4, 14, c.count, 8, 10, 20, 10}));
    const CBlock* detail = DrawOne(*record, column);
    ASSERT_NE(detail, nullptr);
    const std::vector<Point2D> bars = Bars(detail, 0.007);
    EXPECT_EQ(bars.size(), static_cast<size_t>(c.count)) << c.count;
    for (int32_t face = 0; face < 4; ++face) {
      const Point2D& a = corners[face];
      const Point2D& b = corners[(face + 1) % 4];
      const int32_t n = c.faces[face];
      for (int32_t j = 1; j <= n; ++j) {
        const double t = static_cast<double>(j) / (n + 1);
        EXPECT_TRUE(HasBar(bars, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t})) << c.count << " " << face << " " << j;
      }
    }
    plan_->GetObjectTable()->Remove(column->GetHandle());
    delete column;
  }
}

TEST_F(ColumnPlanReinforcement, CrossTiesStandAboutTwentyFiveStirrupDiametersApart) {
  // The left face of the bar line is 0.60 long: 0.60 / (25 x 10 mm) = 2.4, so two ties; the top one 0.336 long, one.
  const double inset = kCover + 0.007;
  auto record = Record();
  const CBlock* detail = DrawOne(*record, Selected(Column("S1", {2, 3}, 0.4, 0.664, {16, 4, 14, 8, 10, 10, 20, 10})));
  ASSERT_NE(detail, nullptr);
  const std::vector<const CBlock*> ties = Ties(detail);
  ASSERT_EQ(ties.size(), 3u);
  const double left = 1.8 + inset, right = 2.2 - inset, bottom = 2.668 + inset, top = 3.332 - inset;
  const double third = (top - bottom) / 3, thirdX = (right - left) / 3;
  // From the lower left bar to the lower right one under the bars, from the upper left to the upper right over
  // them, and from the left bar of the top face down to the left bar of the bottom face, left of them.
  const BlockLine expected[3] = {
      {left, bottom + third - 0.007, right, bottom + third - 0.007, 0},
      {left, top - third + 0.007, right, top - third + 0.007, 0},
      {left + thirdX - 0.007, top, left + thirdX - 0.007, bottom, 0},
  };
  const double hook = 4 * 10 * 0.001;
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(ties[i]->GetLineCount(), 3) << i;
    EXPECT_TRUE(HasLine({ties[i]->GetLine(0)}, {expected[i].x1, expected[i].y1}, {expected[i].x2, expected[i].y2}))
        << i << ": " << ties[i]->GetLine(0).x1 << " " << ties[i]->GetLine(0).y1 << " " << ties[i]->GetLine(0).x2
        << " " << ties[i]->GetLine(0).y2;
    for (int32_t j = 1; j < 3; ++j) {
      const BlockLine& l = ties[i]->GetLine(j);
      EXPECT_NEAR(std::hypot(l.x2 - l.x1, l.y2 - l.y1), hook, 1e-9) << i << " " << j;
    }
  }
}

TEST_F(ColumnPlanReinforcement, EveryCornerBarTouchesBothStirrupLegs) {
  struct Case {
    const char* what;
    std::vector<Point2D> outline;  // empty: a 40 x 60 rectangle turned by 30 degrees
    int32_t corners;
  };
  const Case cases[] = {
      {"turned rectangle", {}, 4},
      {"pentagon", {{0, 0}, {0.6, 0}, {0.7, 0.4}, {0.3, 0.7}, {-0.1, 0.4}}, 5},
      {"L", {{0, 0}, {1, 0}, {1, 0.4}, {0.4, 0.4}, {0.4, 1}, {0, 1}}, 6},
  };
  for (const Case& c : cases) {
    auto record = Record();
    CColumn* column = nullptr;
    if (c.outline.empty()) {
      column = Selected(Column("S1", {2, 3}, 0.4, 0.6));
      column->SetPlanAngle(30);
      column->UpdatePoints();
    } else {
      column = Polygon("S1", {2, 3}, c.outline, {16, c.corners, 14, 0, 8, 10, 20, 10});
    }
    const CBlock* detail = DrawOne(*record, column);
    ASSERT_NE(detail, nullptr);
    const std::vector<Point2D> bars = Bars(detail, 0.008);
    ASSERT_EQ(bars.size(), static_cast<size_t>(c.corners)) << c.what;
    const int32_t n = column->GetPointCount();
    std::vector<Point2D> outline(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) column->GetNodeXY(i, &outline[static_cast<size_t>(i)].x, &outline[static_cast<size_t>(i)].y);
    // The stirrup's legs lie the cover inside the outline's faces: each bar stands its radius from two adjacent legs.
    for (const Point2D& bar : bars) {
      int32_t touching = 0;
      for (int32_t i = 0; i < n; ++i) {
        const Point2D& a = outline[static_cast<size_t>(i)];
        const Point2D& b = outline[static_cast<size_t>((i + 1) % n)];
        const Point2D& after = outline[static_cast<size_t>((i + 2) % n)];
        if (std::fabs(LineDistance(bar, a, b) - (kCover + 0.008)) < 1e-9 &&
            std::fabs(LineDistance(bar, b, after) - (kCover + 0.008)) < 1e-9)
          ++touching;
      }
      EXPECT_EQ(touching, 1) << c.what << " " << bar.x << " " << bar.y;
    }
  }
}

TEST_F(ColumnPlanReinforcement, AConvexHexagonSpreadsItsSideBarsByTheFacesLengthsWithoutTies) {
  // Clockwise from the lowest, leftmost corner: two short faces, the long top, two short faces, the long bottom.
  const std::vector<Point2D> outline = {{-0.4, -0.2}, {0.4, -0.2}, {0.5, 0}, {0.4, 0.2}, {-0.4, 0.2}, {-0.5, 0}};
  const std::vector<std::pair<Point2D, Point2D>> faces = {
      {{-0.4, -0.2}, {-0.5, 0}}, {{-0.5, 0}, {-0.4, 0.2}}, {{-0.4, 0.2}, {0.4, 0.2}},
      {{0.4, 0.2}, {0.5, 0}},    {{0.5, 0}, {0.4, -0.2}},  {{0.4, -0.2}, {-0.4, -0.2}}};
  struct Case {
    int32_t count;
    int32_t faces[6];
  };
  // Seven bars: the bar line's long faces are about 0.76, the short ones 0.19, so one bar each 0.32: two on each
  // long face, none on the short ones, and the three left over to the first three short faces.
  const Case cases[] = {{7, {1, 1, 2, 1, 0, 2}}, {12, {2, 2, 2, 2, 2, 2}}};
  for (const Case& c : cases) {
    auto record = Record();
    CColumn* column = Polygon("S1", {2, 3}, outline, {16, 6, 14, c.count, 8, 10, 20, 10});
    const CBlock* detail = DrawOne(*record, column);
    ASSERT_NE(detail, nullptr);
    const std::vector<Point2D> bars = Bars(detail, 0.007);
    EXPECT_EQ(bars.size(), static_cast<size_t>(c.count));
    for (size_t f = 0; f < faces.size(); ++f) {
      const Point2D a{2 + faces[f].first.x, 3 + faces[f].first.y}, b{2 + faces[f].second.x, 3 + faces[f].second.y};
      const auto on = std::count_if(bars.begin(), bars.end(), [&](const Point2D& p) {
        return std::fabs(LineDistance(p, a, b) - (kCover + 0.007)) < 1e-9;
      });
      EXPECT_EQ(on, c.faces[f]) << c.count << " face " << f;
    }
    EXPECT_TRUE(Ties(detail).empty());
    plan_->GetObjectTable()->Remove(column->GetHandle());
    delete column;
  }
}

TEST_F(ColumnPlanReinforcement, AnLShapedColumnGetsOneStirrupPerLegEachWithItsHook) {
  auto record = Record();
  CColumn* column =
      Polygon("S1", {2, 3}, {{0, 0}, {1, 0}, {1, 0.4}, {0.4, 0.4}, {0.4, 1}, {0, 1}}, {16, 6, 14, 4, 8, 10, 20, 10});
  const CBlock* detail = DrawOne(*record, column);
  ASSERT_NE(detail, nullptr);
  const std::vector<BlockLine> lines = RebarLines(detail);
  // The legs' stirrups at the cover, overlapping in the corner; found twice each, drawn once; two legs per hook.
  EXPECT_TRUE(HasRectangle(lines, {2.025, 3.025, 2.975, 3.375}));
  EXPECT_TRUE(HasRectangle(lines, {2.025, 3.025, 2.375, 3.975}));
  EXPECT_EQ(lines.size(), 2u * 4 + 2 * 2);
  // Where a stirrup's corner meets the other's side a bar stands in it; the two other side bars spread on.
  const std::vector<Point2D> sides = Bars(detail, 0.007);
  EXPECT_EQ(sides.size(), 4u);
  EXPECT_TRUE(HasBar(sides, {2.025 + 0.007, 3.375 - 0.007}));
  EXPECT_TRUE(HasBar(sides, {2.375 - 0.007, 3.025 + 0.007}));
  EXPECT_EQ(Bars(detail, 0.008).size(), 6u);
  // A legend for each stirrup.
  EXPECT_EQ(Legends(record->GetTargetWindow()).size(), 2u);
}

TEST_F(ColumnPlanReinforcement, AStirrupWhoseSideWouldCrossTheOutlineIsNotFormed) {
  // A U: the base's stirrup cannot reach the legs' tops, whose line crosses the gap between them.
  auto record = Record();
  CColumn* column = Polygon("S1", {2, 3},
                            {{0, 0}, {1.2, 0}, {1.2, 1}, {0.8, 1}, {0.8, 0.4}, {0.4, 0.4}, {0.4, 1}, {0, 1}},
                            {16, 8, 14, 0, 8, 10, 20, 10});
  const CBlock* detail = DrawOne(*record, column);
  ASSERT_NE(detail, nullptr);
  const std::vector<BlockLine> lines = RebarLines(detail);
  EXPECT_TRUE(HasRectangle(lines, {2.025, 3.025, 3.175, 3.375}));
  EXPECT_TRUE(HasRectangle(lines, {2.825, 3.025, 3.175, 3.975}));
  EXPECT_TRUE(HasRectangle(lines, {2.025, 3.025, 2.375, 3.975}));
  EXPECT_EQ(lines.size(), 3u * 4 + 3 * 2);
  EXPECT_EQ(Legends(record->GetTargetWindow()).size(), 3u);
}

TEST_F(ColumnPlanReinforcement, ADeeperStirrupFoundFirstIsNotReplacedByAShallowerOneFoundLater) {
  // A plus of arms 0.4 wide round a 0.4 centre. From the bottom arm's end the faces across are met in turn: the
  // centre's far side at 0.3 deep, the top arm's end at 0.95 and, last, the centre's near side at 0.3 again, which
  // must not replace the deeper one; the same from each arm's end. Each band is found twice and drawn once.
  auto record = Record();
  CColumn* column = Polygon("S1", {2, 3},
                            {{0.3, 0}, {0.7, 0}, {0.7, 0.3}, {1, 0.3}, {1, 0.7}, {0.7, 0.7}, {0.7, 1}, {0.3, 1},
                             {0.3, 0.7}, {0, 0.7}, {0, 0.3}, {0.3, 0.3}},
                            {16, 12, 14, 0, 8, 10, 20, 10});
  const CBlock* detail = DrawOne(*record, column);
  ASSERT_NE(detail, nullptr);
  const std::vector<BlockLine> lines = RebarLines(detail);
  EXPECT_TRUE(HasRectangle(lines, {2.325, 3.025, 2.675, 3.975}));
  EXPECT_TRUE(HasRectangle(lines, {2.025, 3.325, 2.975, 3.675}));
  EXPECT_EQ(lines.size(), 2u * 4 + 2 * 2);
  EXPECT_EQ(Legends(record->GetTargetWindow()).size(), 2u);
}

TEST_F(ColumnPlanReinforcement, FourDetailsAsTheyAreDrawn) {
  auto record = Record();
  DrawOne(*record, Selected(Column("S1", {0, 0}, 0.4, 0.664, {16, 4, 14, 8, 10, 10, 20, 10})));
  DrawOne(*record, Circle("S2", {1.5, 0}, 0.3, {16, 8, 14, 0, 8, 10, 20, 10}));
  DrawOne(*record, Polygon("S3", {3, 0}, {{-0.4, -0.2}, {0.4, -0.2}, {0.5, 0}, {0.4, 0.2}, {-0.4, 0.2}, {-0.5, 0}},
                           {16, 6, 14, 7, 8, 10, 20, 10}));
  DrawOne(*record, Polygon("S4", {4.5, -0.5}, {{0, 0}, {1, 0}, {1, 0.4}, {0.4, 0.4}, {0.4, 1}, {0, 1}},
                           {16, 6, 14, 4, 8, 10, 20, 10}));
  CDrawingWnd* target = record->GetTargetWindow();
  frame_->ShowWindow(SW_SHOWNORMAL);
  frame_->MDIActivate(target);
  target->RegenerateAll();
  // The details, without the legends beside them.
  Box2D area{1e9, 1e9, -1e9, -1e9};
  for (CBlock* block : Blocks(target)) {
    if (block->GetObjectCount() != 1 || block->GetObject(0)->GetKind() != KIND_BLOCK) continue;
    block->RecomputeExtent();
    area.minX = std::min(area.minX, block->m_extents.minX);
    area.minY = std::min(area.minY, block->m_extents.minY);
    area.maxX = std::max(area.maxX, block->m_extents.maxX);
    area.maxY = std::max(area.maxY, block->m_extents.maxY);
  }
  target->ZoomWindow({area.minX - 0.1, area.minY - 0.1, area.maxX + 0.1, area.maxY + 0.1});
  target->Invalidate();
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(target->m_hWnd, "drawings/column-section-details"));
}

}  // namespace
