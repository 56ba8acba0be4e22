// Scenarios of "Poligon Kolona Dönüştür": selected lines closing a polygon made into one polygon column in one undo
// step, the corner it stands on, and the refusals of chains that do not make a column.
#include "placement/PolygonColumnConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "drafting/Line.h"
#include "foundation/GeometryRecords.h"
#include "platform/testing/PlatformTest.h"
#include "structure/Column.h"
#include "tests/placement/PlacementFixture.h"

#include "resources/shared.h"
namespace orv::testing {
namespace {

constexpr double kPi = 3.14159265358979323846;

using Corners = std::set<std::pair<long, long>>;

class PolygonColumnConversionTest : public PlacementTest {
 protected:
  CDrawObject* SelectedLine(Point2D a, Point2D b) {
    auto* line = new CLine(plan_);
    line->SetNodeXY(0, a.x, a.y);
    line->SetNodeXY(1, b.x, b.y);
    line->AssignHandle();
    plan_->GetObjectTable()->Add(line);
    line->UpdatePoints();
    plan_->BeginDraw();
    line->Select();
    plan_->EndDraw();
    return line;
  }
  // The closed chain of lines through the points in turn, each line drawn forwards or backwards by its flag.
  void SelectedChain(const std::vector<Point2D>& points, const std::vector<bool>& backwards = {}) {
    for (size_t i = 0; i < points.size(); ++i) {
      const Point2D& a = points[i];
      const Point2D& b = points[(i + 1) % points.size()];
      if (i < backwards.size() && backwards[i])
        SelectedLine(b, a);
      else
        SelectedLine(a, b);
    }
  }
  // The column's corners, relative to its origin, in millimetres.
  static Corners CornersOf(const CColumn* column) {
    Corners corners;
    for (const Point2D& p : column->m_polygon) corners.insert({std::lround(p.x * 1000), std::lround(p.y * 1000)});
    return corners;
  }
  // The conversion refused with the message, nothing changed and no undo step.
  void ExpectRefused(const char* message, size_t lines) {
    ExpectMessageBox(IDOK, message);
    SendCommand(ID_POLYGON_COLUMN);
    EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
    EXPECT_EQ(ObjectsOfKind(KIND_LINE).size(), lines);
    EXPECT_EQ(ObjectsOfKind(KIND_COLUMN).size(), 0u);
    EXPECT_FALSE(plan_->CanUndo());
  }
};

const std::vector<Point2D> kRectangle = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};

// Each line of the rectangle may be drawn either way round; the column is the same.
TEST_F(PolygonColumnConversionTest, ARectangleOfFourLinesDrawnAnyWayBecomesOneColumnUndoneInOneStep) {
  const std::vector<std::vector<bool>> directions = {
      {false, false, false, false}, {true, true, true, true}, {false, true, false, true}, {true, false, false, true}};
  for (const std::vector<bool>& backwards : directions) {
    SCOPED_TRACE(::testing::PrintToString(backwards));
    // The lines of the earlier rounds are back, deselected, and stay out of the chain.
    const size_t earlier = ObjectsOfKind(KIND_LINE).size();
    SelectedChain(kRectangle, backwards);
    const int32_t counter = plan_->m_nameCounters[COUNTER_COLUMN];
    SendCommand(ID_POLYGON_COLUMN);

    ASSERT_EQ(ObjectsOfKind(KIND_COLUMN).size(), 1u);
    auto* column = dynamic_cast<CColumn*>(ObjectsOfKind(KIND_COLUMN).front());
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->m_columnType, COLUMN_TYPE_POLYGON);
    EXPECT_EQ(column->GetPointCount(), 4);
    EXPECT_EQ(CornersOf(column), (Corners{{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}}));
    EXPECT_NEAR(column->m_origin.x, 0, 1e-12);
    EXPECT_NEAR(column->m_origin.y, 0, 1e-12);
    EXPECT_EQ(column->GetNode(0), plan_->FindNodeAt(0, 0));
    EXPECT_EQ(plan_->m_nameCounters[COUNTER_COLUMN], counter + 1);
    EXPECT_EQ(ObjectsOfKind(KIND_LINE).size(), earlier);

    plan_->Undo();
    EXPECT_TRUE(ObjectsOfKind(KIND_COLUMN).empty());
    EXPECT_EQ(ObjectsOfKind(KIND_LINE).size(), earlier + 4);
    plan_->Redo();
    EXPECT_EQ(ObjectsOfKind(KIND_COLUMN).size(), 1u);
    EXPECT_EQ(ObjectsOfKind(KIND_LINE).size(), earlier);
    plan_->Undo();
    for (CDrawObject* line : ObjectsOfKind(KIND_LINE)) EXPECT_FALSE(line->HasStatus(OBJECT_SELECTED));
  }
  // Each round was one undo step, undone at its end.
  EXPECT_FALSE(plan_->CanUndo());
}

// The corner at (2, 1) stands on an axis node, so the column stands there and its section is relative to it.
TEST_F(PolygonColumnConversionTest, TheColumnStandsOnACornerWhereAnAxisDefinesANode) {
  auto* axis = new CTestObject(plan_, KIND_AXIS, 2);
  axis->AssignHandle();
  plan_->GetObjectTable()->Add(axis);
  plan_->FindOrCreateNode(2, 1)->Attach(axis);
  SelectedChain(kRectangle);
  SendCommand(ID_POLYGON_COLUMN);
  ASSERT_EQ(ObjectsOfKind(KIND_COLUMN).size(), 1u);
  auto* column = dynamic_cast<CColumn*>(ObjectsOfKind(KIND_COLUMN).front());
  EXPECT_EQ(CornersOf(column), (Corners{{-2000, -1000}, {0, -1000}, {0, 0}, {-2000, 0}}));
  EXPECT_EQ(column->GetNode(0), plan_->FindNodeAt(2, 1));
}

TEST_F(PolygonColumnConversionTest, AChainThatDoesNotCloseIsRefused) {
  SelectedLine({0, 0}, {2, 0});
  SelectedLine({2, 0}, {2, 1});
  SelectedLine({2, 1}, {0, 1});
  ExpectRefused("Kolon oluşturulamadı.", 3);
}

TEST_F(PolygonColumnConversionTest, AClosedChainOfTwoLinesIsRefused) {
  SelectedLine({0, 0}, {2, 0});
  SelectedLine({2, 0}, {0, 0});
  ExpectRefused("Kolon oluşturulamadı.", 2);
}

// A polygon holds at most 51 corners: a closed chain of 51 lines is a column, one of 52 is refused.
TEST_F(PolygonColumnConversionTest, AChainOfMoreThanFiftyOneLinesIsRefused) {
  const auto polygon = [](int n) {
    std::vector<Point2D> points;
    for (int i = 0; i < n; ++i) points.push_back({3 * std::cos(2 * kPi * i / n), 3 * std::sin(2 * kPi * i / n)});
    return points;
  };
  SelectedChain(polygon(52));
  ExpectRefused("Kolon oluşturulamadı.", 52);
  for (CDrawObject* line : ObjectsOfKind(KIND_LINE)) line->SetStatusFlags(OBJECT_SELECTED, false);

  SelectedChain(polygon(51));
  SendCommand(ID_POLYGON_COLUMN);
  ASSERT_EQ(ObjectsOfKind(KIND_COLUMN).size(), 1u);
  EXPECT_EQ(ObjectsOfKind(KIND_COLUMN).front()->GetPointCount(), 51);
  EXPECT_EQ(ObjectsOfKind(KIND_LINE).size(), 52u);
}

TEST_F(PolygonColumnConversionTest, ASelectionWithoutLinesIsRefused) { ExpectRefused("Seçili çizgi bulunamadı.", 0); }

TEST_F(PolygonColumnConversionTest, AColumnAlreadyAtTheOriginNodeIsRefused) {
  CDrawObject* standing = PlaceColumn(0, 0, 0.3);
  ASSERT_NE(standing, nullptr);
  plan_->TruncateRedo();
  SelectedChain(kRectangle);
  ExpectMessageBox(IDOK, "Burada zaten bir kolon var !");
  SendCommand(ID_POLYGON_COLUMN);
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  EXPECT_EQ(ObjectsOfKind(KIND_LINE).size(), 4u);
  EXPECT_EQ(ObjectsOfKind(KIND_COLUMN), std::vector<CDrawObject*>{standing});
}

}  // namespace
}  // namespace orv::testing
