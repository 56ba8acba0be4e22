// The column application plan's generator on a storey of the test's own: the labels, scale and dimensions of a
// detail, the panels and what they borrow, and the equal-column legends with their names, placement and lengths.
#include "drawings/ColumnPlanDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/RebarShape.h"
#include "foundation/Angles.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberNames.h"
#include "foundation/TextUtils.h"
#include "platform/testing/PlatformTest.h"
#include "resources/shell.h"
#include "tests/drawings/ColumnPlanFixture.h"

namespace {

using R = CColumnRebarRecord;
using orv::testing::ColumnPlanDrawing;

TEST_F(ColumnPlanDrawing, ADetailIsLabelledWithItsNameSizeBarsAndStirrups) {
  struct Case {
    int32_t grade;
    const char* sign;
  };
  const Case cases[] = {{420, "F"}, {220, "\xC6"}};
  CColumn* column = Column("S1", {2, 3}, 0.4, 0.6);
  for (const Case& c : cases) {
    g_designSettings->m_project.m_steelClasses[0] = g_designSettings->m_project.m_steelClasses[7] = c.grade;
    auto record = Record();
    const CBlock* detail = DrawOne(*record, column);
    ASSERT_NE(detail, nullptr);
    const std::string sign = c.sign;
    const std::vector<std::string> expected = {DisplayName(column), "40/60", "4" + sign + "16", "4" + sign + "14",
                                               sign + "8/10/20/10"};
    EXPECT_EQ(Texts(detail, 0), expected) << c.grade;
    // The bar and stirrup lines in the face that shows both signs as the diameter sign, the stirrups smaller.
    std::vector<const BlockText*> labels;
    for (int32_t i = 0; i < detail->GetTextCount(); ++i)
      if (detail->GetText(i).horizontalAlign == 0) labels.push_back(&detail->GetText(i));
    ASSERT_EQ(labels.size(), 5u);
    for (size_t i = 2; i < 5; ++i) EXPECT_STREQ(labels[i]->face, "Symbol");
    EXPECT_NEAR(labels[4]->height, column->m_sizeHeight * 2 / 3, 1e-12);
    // Line by line downwards: size h1 + 0.01 under the name, the bars h1 + 0.06 further, the sides h1 + 0.01 and
    // the stirrups h2 + 0.01 under them.
    const double h1 = column->m_nameHeight, h2 = column->m_sizeHeight;
    EXPECT_NEAR(labels[0]->y - labels[1]->y, h1 + 0.01, 1e-9);
    EXPECT_NEAR(labels[1]->y - labels[2]->y, h1 + 0.06, 1e-9);
    EXPECT_NEAR(labels[2]->y - labels[3]->y, h1 + 0.01, 1e-9);
    EXPECT_NEAR(labels[3]->y - labels[4]->y, h2 + 0.01, 1e-9);
  }
}

TEST_F(ColumnPlanDrawing, ColumnsWithoutSideBarsOrStirrupsPrintZeros) {
  CColumn* column = Column("S2", {2, 3}, 0.3, 0.3, {0, 0, 0, 0, 0, 0, 0, 0});
  auto record = Record();
  const CBlock* detail = DrawOne(*record, column);
  ASSERT_NE(detail, nullptr);
  const std::vector<std::string> expected = {DisplayName(column), "30/30", "0F0", "F0/0/0/0"};
  EXPECT_EQ(Texts(detail, 0), expected);
  // Without bars there is no legend.
  EXPECT_TRUE(Legends(record->GetTargetWindow()).empty());
}

TEST_F(ColumnPlanDrawing, APolygonColumnHasNoSizeLineAndNoDimensions) {
  CColumn* polygon = Column("S4", {6, 3}, 0.5, 0.5);
  polygon->m_columnType = COLUMN_TYPE_POLYGON;
  polygon->m_polygon = {{-0.3, -0.3}, {0.3, -0.3}, {0.3, 0.1}, {0.0, 0.3}};
  polygon->UpdatePoints();
  auto record = Record();
  const CBlock* detail = DrawOne(*record, polygon);
  ASSERT_NE(detail, nullptr);
  const std::vector<std::string> expected = {DisplayName(polygon), "4F16", "4F14", "F8/10/20/10"};
  EXPECT_EQ(Texts(detail, 0), expected);
  EXPECT_TRUE(Texts(detail, 6).empty());
  // The outline alone, no chain lines, and no dots: the rest is the reinforcement's.
  int32_t outline = 0, chains = 0;
  for (int32_t i = 0; i < detail->GetLineCount(); ++i) {
    outline += detail->GetLine(i).color == record->m_bodyColor;
    chains += detail->GetLine(i).color == record->m_dimensionColor;
  }
  for (int32_t i = 0; i < detail->GetCircleCount(); ++i) chains += detail->GetCircle(i).color != record->m_rebarColor;
  EXPECT_EQ(outline, polygon->GetPointCount());
  EXPECT_EQ(chains, 0);
  // The bars follow the name directly.
  EXPECT_NEAR(detail->GetText(0).y - detail->GetText(1).y, polygon->m_nameHeight + 0.01, 1e-9);
}

TEST_F(ColumnPlanDrawing, ACircularColumnIsSizedAndDimensionedByItsDiameter) {
  // Its own width and depth (0.4 x 0.6) are not its section: the outline is a circle of radius 0.25 about the node.
  CColumn* circle = Column("S3", {2, 3}, 0.4, 0.6);
  circle->AddNodePoints(8);
  circle->m_columnType = COLUMN_TYPE_POLYGON;
  circle->MakeCircleSection(0.25);
  circle->SetOptionFlags(OPTION_CIRCLECOLUMN, true);
  circle->UpdatePoints();
  auto record = Record();
  const CBlock* detail = DrawOne(*record, circle);
  ASSERT_NE(detail, nullptr);
  const std::vector<std::string> labels = {DisplayName(circle) + "    R=25", "50/50", "4F16", "4F14", "F8/10/20/10"};
  EXPECT_EQ(Texts(detail, 0), labels);
  // The bars stand under the size line as a rectangle's do.
  std::vector<const BlockText*> lines;
  for (int32_t i = 0; i < detail->GetTextCount(); ++i)
    if (detail->GetText(i).horizontalAlign == 0) lines.push_back(&detail->GetText(i));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NEAR(lines[1]->y - lines[2]->y, circle->m_nameHeight + 0.06, 1e-9);
  // Both chains split at the node in the centre: 25 and 25 each way, depth first.
  const std::vector<std::string> chains = {"25", "25", "25", "25"};
  EXPECT_EQ(Texts(detail, 6), chains);
  int32_t dots = 0;
  double lowest = 1e9, rightmost = -1e9;
  for (int32_t i = 0; i < detail->GetCircleCount(); ++i) {
    const BlockCircle& c = detail->GetCircle(i);
    if (c.color != record->m_dimensionColor) continue;
    ++dots;
    lowest = std::min(lowest, c.cy);
    rightmost = std::max(rightmost, c.cx);
  }
  EXPECT_EQ(dots, 6);
  // The width chain 0.18 below the enlarged circle (2.5 x 0.25), the depth chain 0.18 right of it.
  EXPECT_NEAR(lowest, 3 - 2.5 * 0.25 - 0.18, 1e-9);
  EXPECT_NEAR(rightmost, 2 + 2.5 * 0.25 + 0.18, 1e-9);
}

TEST_F(ColumnPlanDrawing, ASelectedColumnKeepsItsSizeAndTheOthersAreEnlargedAboutTheirNodes) {
  CColumn* column = Column("S1", {2, 3}, 0.4, 0.6);
  for (bool selected : {false, true}) {
    if (selected)
      column->m_statusFlags |= OBJECT_SELECTED;
    else
      column->m_statusFlags &= ~OBJECT_SELECTED;
    auto record = Record();
    const CBlock* detail = DrawOne(*record, column);
    ASSERT_NE(detail, nullptr);
    const double f = selected ? 1.0 : 2.5;
    EXPECT_DOUBLE_EQ(record->m_scale, f);
    ASSERT_GE(detail->GetLineCount(), column->GetPointCount());
    for (int32_t i = 0; i < column->GetPointCount(); ++i) {
      double x = 0, y = 0;
      column->GetNodeXY(i, &x, &y);
      EXPECT_NEAR(detail->GetLine(i).x1, 2 + f * (x - 2), 1e-9) << i;
      EXPECT_NEAR(detail->GetLine(i).y1, 3 + f * (y - 3), 1e-9) << i;
    }
  }
}

TEST_F(ColumnPlanDrawing, DimensionTextsSplitAtTheInsertionPointAndStayReadable) {
  struct Case {
    const char* what;
    double deltaX, deltaY, angle;
    std::vector<std::string> texts;  // depth first, then width
    int32_t dots;
    double depthAngle, widthAngle;
  };
  const Case cases[] = {
      {"top-left corner", 0, 0, 0, {"60", "40"}, 4, 90, 0},
      {"middle", 0.1, 0.2, 0, {"40", "20", "10", "30"}, 6, 90, 0},
      {"turned by 90", 0, 0, 90, {"60", "40"}, 4, 0, 90},
  };
  for (const Case& c : cases) {
    CColumn* column = Column("S1", {2, 3}, 0.4, 0.6);
    column->m_deltaX = c.deltaX;
    column->m_deltaY = c.deltaY;
    column->SetPlanAngle(c.angle);
    column->UpdatePoints();
    auto record = Record();
    const CBlock* detail = DrawOne(*record, column);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(Texts(detail, 6), c.texts) << c.what;
    int32_t dots = 0;
    for (int32_t i = 0; i < detail->GetCircleCount(); ++i)
      dots += detail->GetCircle(i).color == record->m_dimensionColor;
    EXPECT_EQ(dots, c.dots) << c.what;
    std::vector<const BlockText*> centred;
    for (int32_t i = 0; i < detail->GetTextCount(); ++i)
      if (detail->GetText(i).horizontalAlign == 6) centred.push_back(&detail->GetText(i));
    ASSERT_EQ(centred.size(), c.texts.size());
    EXPECT_NEAR(centred.front()->angle, c.depthAngle, 1e-9) << c.what;
    EXPECT_NEAR(centred.back()->angle, c.widthAngle, 1e-9) << c.what;
    plan_->GetObjectTable()->Remove(column->GetHandle());
    delete column;
  }
}

TEST_F(ColumnPlanDrawing, PanelsAreOutlinesOrOneDetailAndGiveBackWhatTheyBorrow) {
  g_objectSettings->m_panel.m_thickness = 0.25;
  CBeam* longPanel = AddBeam(plan_, {0, 0}, {4, 0}, BEAM_SUBTYPE_PANEL);
  longPanel->SetEntityId("P1");
  CBeam* shortPanel = AddBeam(plan_, {0, 5}, {1.2, 5}, BEAM_SUBTYPE_PANEL);
  shortPanel->SetEntityId("P2");
  CColumn* wall = Column("S9", {8, 8}, 0.25, 2.0);
  Regenerate(plan_);
  ASSERT_FALSE(longPanel->PanelActsAsColumn());
  ASSERT_TRUE(shortPanel->PanelActsAsColumn());
  ASSERT_TRUE(wall->ActsAsPanel());
  project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
  plan_->m_columnAxesShown = 1;
  g_objectSettings->m_drafting.m_drawColumnAxes = 1;

  auto record = Record();
  CDrawingWnd* target = record->GetTargetWindow();
  record->DrawPanel(longPanel);
  // Plain objects of the target window, the display name among their texts; no block.
  EXPECT_TRUE(Blocks(target).empty());
  EXPECT_GT(target->GetObjectTable()->GetCount(), 0);
  record->DrawPanel(shortPanel);
  EXPECT_EQ(Details(target).size(), 1u);
  record->m_column = wall;
  record->DrawColumn();
  EXPECT_EQ(Details(target).size(), 1u);

  EXPECT_STREQ(longPanel->m_entityId, "P1");
  EXPECT_STREQ(shortPanel->m_entityId, "P2");
  EXPECT_STREQ(wall->m_entityId, "S9");
  EXPECT_EQ(project_->m_workingMode, WORKING_MODE_FLOOR_PLAN);
  EXPECT_EQ(plan_->m_columnAxesShown, 1);
  EXPECT_EQ(g_objectSettings->m_drafting.m_drawColumnAxes, 1);
}

TEST_F(ColumnPlanDrawing, AWallLikeColumnsOutlineHasNoColumnAxis) {
  // S9, 25 x 200 at (8, 8) facing along x, with the column axes shown on the storey: its axis would run from (8, 8)
  // to 8 + 0.25 - 0.125 + 0.2 = 8.325 with a head of two strokes back from there. None of that is in the plan.
  CColumn* wall = Column("S9", {8, 8}, 0.25, 2.0);
  Regenerate(plan_);
  ASSERT_TRUE(wall->ActsAsPanel());
  ASSERT_NEAR(wall->m_deltaX, 0.125, 1e-12);
  plan_->m_columnAxesShown = 1;
  g_objectSettings->m_drafting.m_drawColumnAxes = 1;
  auto record = Record();
  CDrawingWnd* target = record->GetTargetWindow();
  record->m_column = wall;
  record->DrawColumn();
  const Point2D ends[] = {{8.325, 8}, {8.325 - 0.08, 8.06}, {8.325 - 0.08, 7.94}};
  int32_t objects = 0, points = 0;
  ForEach<CDrawObject>(target->GetObjectTable(), [&](CDrawObject* object) {
    ++objects;
    for (int32_t i = 0; i < object->GetPointCount(); ++i) {
      Point2D p{};
      object->GetNodeXY(i, &p.x, &p.y);
      ++points;
      for (const Point2D& end : ends)
        EXPECT_GT(std::hypot(p.x - end.x, p.y - end.y), 1e-6) << object->GetKind() << " " << p.x << " " << p.y;
    }
  });
  // The outline is there: its four corners among the points drawn.
  EXPECT_GT(objects, 0);
  EXPECT_GE(points, 4);
  EXPECT_EQ(plan_->m_columnAxesShown, 1);
}

TEST_F(ColumnPlanDrawing, TenEqualColumnsShareOneLegendWithTheirNamesFourToALine) {
  std::vector<CColumn*> columns;
  for (int32_t i = 0; i < 10; ++i) {
    std::string name = "S";
    name += std::to_string(i + 1);
    columns.push_back(Column(name.c_str(), {2.0 * i, 0}, 0.4, 0.6));
  }
  // Same size and bars, other stirrups: still the first column's legend.
  columns.back()->m_rebars.m_values[R::TIE_DIAMETER] = 10;
  auto record = Record();
  for (CColumn* column : columns) DrawOne(*record, column);
  const std::vector<CBlock*> legends = Legends(record->GetTargetWindow());
  ASSERT_EQ(legends.size(), 1u);
  std::vector<std::string> names;
  for (CColumn* column : columns) names.push_back(DisplayName(column));
  const auto line = [&names](size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to; ++i) text += names[i] + (i + 1 < to ? "-" : "");
    return text;
  };
  // Hooks of StirrupHookLength(8) each side of the corner, sides less twice the 2.5 cm cover.
  const double hook = StirrupHookLength(8, 420) * 100;
  const auto total = static_cast<int32_t>(std::lround(2 * ((60 - 5) + (40 - 5) + 2 * hook)));
  const std::vector<std::string> expected = {line(0, 4), line(4, 8), line(8, 10), "L=" + std::to_string(total),
                                             "F8/10/20/10"};
  EXPECT_EQ(Texts(legends[0], 0), expected);
}

TEST_F(ColumnPlanDrawing, LegendsFillARowLeftwardsAndWrapUpwardsByTheTallestPlusAGap) {
  auto record = Record();
  record->m_limitsRight = 10;
  record->m_legendLeftLimit = 6.5;
  record->m_legendX = 9.5;
  record->m_legendY = 0;
  for (int32_t i = 0; i < 5; ++i) {
    std::string name = "S";
    name += std::to_string(i + 1);
    DrawOne(*record, Column(name.c_str(), {3.0 * i, 0}, 0.3 + 0.1 * i, 0.3 + 0.05 * i));
  }
  const std::vector<CBlock*> legends = Legends(record->GetTargetWindow());
  ASSERT_EQ(legends.size(), 5u);
  double rowBottom = 0, rowTop = 0, left = 9.5;
  bool wrapped = false;
  for (const CBlock* legend : legends) {
    const Box2D& e = legend->m_extents;
    const double x = left - 0.3 - (e.maxX - e.minX);
    if (x >= 6.5) {
      EXPECT_NEAR(e.minX, x, 1e-6);
      EXPECT_NEAR(e.minY, rowBottom, 1e-6);
    } else {
      // A new row: from the right margin, above the tallest legend of the row below.
      wrapped = true;
      EXPECT_NEAR(e.maxX, 9.5, 1e-6);
      EXPECT_NEAR(e.minY, rowTop + 0.3, 1e-6);
      rowBottom = e.minY;
    }
    rowTop = std::max(rowTop, e.maxY);
    left = e.minX;
  }
  EXPECT_TRUE(wrapped);
}

TEST_F(ColumnPlanDrawing, APolygonLegendSlantsItsClosingSideAndWrapsItsNames) {
  // Fourteen polygon columns of one outline, named so that seven of them and their separators pass 100 characters.
  const std::vector<Point2D> outline = {{-0.3, -0.3}, {0.3, -0.3}, {0.3, 0.3}, {-0.3, 0.3}};
  std::vector<CColumn*> columns;
  for (int32_t i = 0; i < 14; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "SPOLYGONCOLUMN%02d", i + 1);
    CColumn* column = Column(name, {2.0 * i, 0}, 0.6, 0.6);
    column->m_columnType = COLUMN_TYPE_POLYGON;
    column->m_polygon = outline;
    column->UpdatePoints();
    columns.push_back(column);
  }
  auto record = Record();
  record->m_column = columns.front();
  record->m_scale = 2.5;
  const ColumnStirrupPiece piece = {{0, 0}, {1.3, 0}, {1.3, 1.3}, {0, 1.3}};
  record->AddPolygonLegend({piece});
  record->m_column = columns.back();
  record->AddPolygonLegend({piece});  // already shown
  const std::vector<CBlock*> legends = Legends(record->GetTargetWindow());
  ASSERT_EQ(legends.size(), 1u);

  const auto* shape = static_cast<const CRebarShape*>(legends[0]->GetObject(0));
  ASSERT_EQ(shape->GetPointCount(), 7);
  const auto point = [shape](int32_t i) {
    Point2D p{};
    shape->GetNodeXY(i, &p.x, &p.y);
    return p;
  };
  // The closing side runs from the last corner to the first one turned 20 degrees about it.
  Point2D turned{};
  RotatePoint(piece.back(), piece.front(), 20, turned);
  EXPECT_NEAR(point(5).x - point(4).x, turned.x - piece.back().x, 1e-9);
  EXPECT_NEAR(point(5).y - point(4).y, turned.y - piece.back().y, 1e-9);
  // The corners keep their shape.
  for (int32_t i = 1; i < 4; ++i) {
    EXPECT_NEAR(point(i + 1).x - point(i).x, piece[static_cast<size_t>(i)].x - piece[static_cast<size_t>(i) - 1].x,
                1e-9);
    EXPECT_NEAR(point(i + 1).y - point(i).y, piece[static_cast<size_t>(i)].y - piece[static_cast<size_t>(i) - 1].y,
                1e-9);
  }

  // The other columns in object-set order, then the first one; a line ends once past 100 characters.
  std::vector<std::string> names;
  for (size_t i = 1; i < columns.size(); ++i) names.push_back(DisplayName(columns[i]));
  names.push_back(DisplayName(columns.front()));
  std::vector<std::string> lines;
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    text += (i > 0 ? ", " : "") + names[i];
    if (text.size() > 100) lines.push_back(text), text.clear();
  }
  if (!text.empty()) lines.push_back(text);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1].rfind(", ", 0), 0u);
  std::vector<std::string> texts = Texts(legends[0], 0);
  ASSERT_EQ(texts.size(), lines.size() + 2);
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(texts[i], lines[i]);
  // The whole length in centimetres: four sides of 1.3 / 2.5 = 0.52 m (the slanted closing side as long as the
  // others) and two hooks of (max(6 x 0.008, 0.08) + 0.05) / 2 = 0.065 m: 208 + 13.
  EXPECT_EQ(texts[lines.size()], "L = 221 ");
  EXPECT_EQ(texts.back(), "F8/10/20/10");
}

}  // namespace
