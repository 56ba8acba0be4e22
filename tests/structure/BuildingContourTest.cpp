// The building contour command, strip-footing chain extents, outline cuts, same places and ends, free chains and the
// small outline services.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/Clipping.h"
#include "foundation/LinkedList.h"
#include "model/ModelUtilities.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "structure/BuildingContour.h"
#include "structure/StripFoundation.h"
#include "structure/StructureLayerServices.h"
#include "tests/structure/ColumnFixture.h"
#include "tests/structure/StructureTestWindow.h"

using orv::testing::CTestColumn;

namespace {

// A wall as the contour sees it: kind 2 with its stored extents.
class CContourWall : public CDrawObject {
 public:
  explicit CContourWall(CDrawingWndModel* window) : CDrawObject(window, 2) {
    SetKind(KIND_WALL);
    SetNodeXY(0, 0, 0);
    SetNodeXY(1, 6, 0);
    AssignHandle();
    // The contour is built from the stored extents, so this comes after both nodes have their
    // place.
    RecomputeExtent();
  }
  CDrawObject* Clone() const override { return nullptr; }
};

class BuildingContour : public orv::testing::ColumnTest {
 protected:
  // Reading takes two exchanges. The first swaps the plan's contour with an empty vector, and the
  // second hands it back after the copy is made. Without the second call the plan would be left
  // with no contour, and a later read in the same test would find nothing.
  std::vector<Point2D> Contour() {
    std::vector<Point2D> contour;
    plan_->ExchangeContour(contour);
    std::vector<Point2D> copy = contour;
    plan_->ExchangeContour(contour);
    return copy;
  }
  // Taken by value because the exchange writes the plan's former contour into the parameter, which
  // is dropped on return.
  void SetContour(std::vector<Point2D> contour) { plan_->ExchangeContour(contour); }
};

}  // namespace

TEST_F(BuildingContour, OneColumnGivesItsExtentsAndWallsAloneChangeNothing) {
  // A 30 by 30 square that matches neither the wall nor the column, so a recomputed contour can't
  // be mistaken for the old one.
  const std::vector<Point2D> old = {{-10, -10}, {20, -10}, {20, 20}, {-10, 20}};
  SetContour(old);
  // With no column in the table the command has nothing to build from and must leave the old
  // contour as it was, rather than empty it or shrink it to the wall from (0, 0) to (6, 0).
  plan_->GetObjectTable()->Add(new CContourWall(plan_));
  ComputeBuildingContour(plan_);
  const std::vector<Point2D> unchanged = Contour();
  ASSERT_EQ(old.size(), unchanged.size());
  for (size_t i = 0; i < old.size(); ++i) {
    EXPECT_DOUBLE_EQ(old[i].x, unchanged[i].x);
    EXPECT_DOUBLE_EQ(old[i].y, unchanged[i].y);
  }

  // The offsets are half the sizes, so the node is the middle of the section: x runs from 2 - 0.15
  // = 1.85 to 2.15, and y from 3 - 0.3 = 2.7 to 3.3.
  CColumn* column = AddRectangle({2, 3}, 0.3, 0.6, 0.15, 0.3);
  column->RecomputeExtent();
  ComputeBuildingContour(plan_);
  // The corners are compared by index, so the order counts too: counter-clockwise from the lower
  // left. The wall is still in the table and must not widen the result.
  const Point2D expected[] = {{1.85, 2.7}, {2.15, 2.7}, {2.15, 3.3}, {1.85, 3.3}};
  const std::vector<Point2D> contour = Contour();
  ASSERT_EQ(4u, contour.size());
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(expected[i].x, contour[i].x, 1e-9) << i;
    EXPECT_NEAR(expected[i].y, contour[i].y, 1e-9) << i;
  }
}

namespace {

// The contour through its command, with the structure layer installed as the program installs it.
class ContourCommand : public BuildingContour {
 protected:
  void SetUp() override {
    // The services go in before the base fixture opens the project and come out after it has
    // closed, so they are there for the whole life of the windows.
    InstallStructureLayerServices();
    BuildingContour::SetUp();
    project_->GetStory(0)->ShowPlanWindow(false);
    orv::testing::PumpUntilIdle();
  }
  void TearDown() override {
    BuildingContour::TearDown();
    RemoveStructureLayerServices();
  }
};

}  // namespace

TEST_F(ContourCommand, CalcContTakesTheContourFromTheMembers) {
  SetContour({{-10, -10}, {20, -10}, {20, 20}, {-10, 20}});
  CColumn* column = AddRectangle({2, 3}, 0.3, 0.6, 0.15, 0.3);
  column->RecomputeExtent();
  constexpr UINT kCalcContour = 13980;
  frame_->StartCommand(plan_, kCalcContour);
  // The contour is read only once the messages of the command have been worked off.
  orv::testing::PumpUntilIdle();
  const std::vector<Point2D> contour = Contour();
  ASSERT_EQ(4u, contour.size());
  // Corners 0 and 2 lie diagonally opposite each other, which is enough to fix an upright
  // rectangle.
  EXPECT_NEAR(1.85, contour[0].x, 1e-9);
  EXPECT_NEAR(2.7, contour[0].y, 1e-9);
  EXPECT_NEAR(2.15, contour[2].x, 1e-9);
  EXPECT_NEAR(3.3, contour[2].y, 1e-9);
}

namespace {

class MemberServices : public orv::testing::StructureTest {
 protected:
  // Footings placed end to end under one name form a chain, so the name decides which spans the
  // tests below treat as one member.
  CStripFoundation* Footing(Point2D a, Point2D b, const char* name) {
    auto* footing = new CStripFoundation(window_.get(), KIND_STRIP_FOUNDATION);
    footing->SetNodeXY(0, a.x, a.y);
    footing->SetNodeXY(1, b.x, b.y);
    footing->AssignHandle();
    footing->MakeLeftToRight();
    footing->AddToWindow(window_.get(), 0);
    footing->SetEntityId(name);
    return footing;
  }
  CBeam* Named(Point2D a, Point2D b, const char* name, int32_t subtype = BEAM_SUBTYPE_BEAM, uint32_t options = 0) {
    CBeam* beam = AddBeam(a, b, KIND_BEAM, subtype, options);
    beam->SetEntityId(name);
    return beam;
  }
  static void ExpectPoint(Point2D expected, Point2D actual, const char* what) {
    EXPECT_NEAR(expected.x, actual.x, 1e-9) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-9) << what;
  }
};

}  // namespace

TEST_F(MemberServices, AFootingChainBetweenTwoColumnsSpansTheirFacingFaces) {
  // The second argument is half the column's width. The faces that look at each other are
  // therefore at 0 + 0.3 = 0.3 and 6 - 0.4 = 5.6.
  AddColumn({0, 0}, 0.3);
  AddColumn({6, 0}, 0.4);
  CStripFoundation* first = Footing({0, 0}, {3, 0}, "TK1");
  Footing({3, 0}, {6, 0}, "TK1");
  Regenerate();
  Segment2D extent{};
  GetFoundationChainExtent(first, extent);
  ExpectPoint({0.3, 0}, extent.p1, "start column face");
  ExpectPoint({5.6, 0}, extent.p2, "end column face");
  // The second TK1 span meets the first at (3, 0), but a span that continues the chain doesn't
  // count as a crossing.
  EXPECT_EQ(nullptr, FindCrossingFoundation(first, 1));
}

TEST_F(MemberServices, ACrossingFootingWithoutAColumnStopsTheChainAtABandCorner) {
  AddColumn({0, 0}, 0.3);
  CStripFoundation* first = Footing({0, 0}, {6, 0}, "TK1");
  // TK2 is split at (6, 0), so both of its spans have an end where the chain stops. The one drawn
  // first is the one expected back.
  CStripFoundation* crossing = Footing({6, -3}, {6, 0}, "TK2");
  Footing({6, 0}, {6, 3}, "TK2");
  Regenerate();
  EXPECT_EQ(crossing, FindCrossingFoundation(first, 1));
  Segment2D extent{};
  GetFoundationChainExtent(first, extent);
  Point2D c3{}, c4{};
  first->GetCornerPoint(3, c3);
  first->GetCornerPoint(4, c4);
  ExpectPoint({0.3, 0}, extent.p1, "start column face");
  EXPECT_NEAR(0, extent.p2.y, 1e-9);
  // Either corner at the end of the band is accepted. The test fixes that the chain stops at one
  // of them, not which one.
  EXPECT_TRUE(std::fabs(extent.p2.x - c3.x) < 1e-9 || std::fabs(extent.p2.x - c4.x) < 1e-9) << extent.p2.x;
}

TEST_F(MemberServices, AnOutlineIsCutAlongALineOrProjectedOntoItWhereTheLineMissesIt) {
  // The outline is the square from (4, -1) to (6, 1).
  CTestColumn column(window_.get(), {5, 0}, 1);
  struct Case {
    const char* what;
    Segment2D line;
    bool crossings;
    Point2D first;
    Point2D last;
  };
  // The two points of a line only give its direction; it runs on past them, as x = 4 and x = 6 lie
  // outside 0 to 1. A line at y = 3 misses the square, so the corners are projected even though
  // crossings were asked for. On the slanting line a corner (x, y) lands at (x + y) / 2 in both
  // coordinates: (4, -1) gives 1.5 and (6, 1) gives 3.5.
  const Case cases[] = {
      {"through, crossings", {{0, 0.5}, {1, 0.5}}, true, {4, 0.5}, {6, 0.5}},
      {"through, projections", {{0, 0.5}, {1, 0.5}}, false, {4, 0.5}, {6, 0.5}},
      {"missing, crossings", {{0, 3}, {1, 3}}, true, {4, 3}, {6, 3}},
      {"slanting, projections", {{0, 0}, {1, 1}}, false, {1.5, 1.5}, {3.5, 3.5}},
  };
  for (const Case& c : cases) {
    Point2D first{}, last{};
    ASSERT_TRUE(LineOutlineExtremes(&column, c.line, first, last, c.crossings)) << c.what;
    ExpectPoint(c.first, first, c.what);
    ExpectPoint(c.last, last, c.what);
  }
  Point2D first{}, last{};
  EXPECT_FALSE(LineOutlineExtremes(nullptr, cases[0].line, first, last, true));
}

TEST_F(MemberServices, MembersAtOnePlaceAreConnectedButBeamsRunningOppositeWaysAreNot) {
  // Beams as drawn, not added to the window (which would take the second one for a duplicate of the first).
  const auto beam = [this](Point2D a, Point2D b) {
    auto member = std::make_unique<CBeam>(window_.get(), KIND_BEAM, BEAM_SUBTYPE_BEAM);
    member->SetNodeXY(0, a.x, a.y);
    member->SetNodeXY(1, b.x, b.y);
    return member;
  };
  // These pointers own the beams, which never enter the window, and must outlive the raw pointers
  // used in the table of cases.
  const auto forwardOwned = beam({0, 0}, {5, 0}), backwardOwned = beam({5, 0}, {0, 0}),
             againOwned = beam({0, 0}, {5, 0});
  CBeam* forward = forwardOwned.get();
  CBeam* backward = backwardOwned.get();
  CBeam* again = againOwned.get();
  CTestColumn* start = AddColumn({0, 0}, 0.3);
  CTestColumn* end = AddColumn({5, 0}, 0.3);
  CTestColumn* elsewhere = AddColumn({9, 0}, 0.3);
  struct Case {
    const char* what;
    CDrawObject* a;
    CDrawObject* b;
    bool connected;
  };
  // A column is tried as the first and as the second argument, so the order of the two must not
  // matter.
  const Case cases[] = {
      {"opposite beams", forward, backward, false},    {"same beams", forward, again, true},
      {"column at the start", start, forward, true},   {"column at the end", forward, end, true},
      {"column elsewhere", elsewhere, forward, false}, {"two columns", start, end, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.connected, AreMembersConnected(c.a, c.b)) << c.what;
}

TEST_F(MemberServices, AChainIsFreeAtItsEndsOnlyWithoutAColumnOrPanelAtItsLastSpansEnd) {
  struct Case {
    const char* what;
    int32_t support;  // at the chain's far end: 0 a beam, 1 a panel, 2 a column
    bool free;
  };
  const Case cases[] = {{"beams only", 0, true}, {"ends on a panel", 1, false}, {"ends on a column", 2, false}};
  for (const Case& c : cases) {
    // Each case gets a fresh window, otherwise the support of the case before would still stand at
    // (8, 0).
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    CBeam* first = Named({0, 0}, {4, 0}, "K1");
    Named({4, 0}, {8, 0}, "K1");
    Named({0, -3}, {0, 3}, "K9");  // the chain's start rests on a beam
    if (c.support == 0) Named({8, -3}, {8, 3}, "K8");
    if (c.support == 1) {
      Named({8, -3}, {8, 0}, "P1", BEAM_SUBTYPE_PANEL);
      Named({8, 0}, {8, 3}, "P1", BEAM_SUBTYPE_PANEL);
    }
    if (c.support == 2) AddColumn({8, 0}, 0.3);
    Regenerate();
    // The question is put to the first span, while the support that decides is at the end of the
    // second, so the answer has to follow the chain.
    EXPECT_EQ(c.free, IsChainFreeAtEnds(first)) << c.what;
  }
}

TEST_F(MemberServices, SameEndsCompareSpansOrWholeChains) {
  CBeam* a = Named({0, 0}, {4, 0}, "K1");
  Named({4, 0}, {8, 0}, "K1");
  CBeam* b = Named({0, 0}, {8, 0}, "K2", BEAM_SUBTYPE_BEAM);
  b->m_elevation = -1;  // another level: not a span of the first chain
  Regenerate();
  // Span against span, a ends at x = 4 and b at x = 8. As whole chains both run from 0 to 8, so
  // the next check holds.
  EXPECT_FALSE(HaveSameEnds(a, b, false));
  EXPECT_TRUE(HaveSameEnds(a, b, true));
  EXPECT_TRUE(HaveSameEnds(a, a, false));
}

TEST_F(MemberServices, EdgeRecordsAndOutlineMeasures) {
  CLinkedList edges;
  AddEdgeRecord(&edges, 5, 1, 2, 3, 4);
  ASSERT_EQ(1, edges.GetCount());
  auto* edge = static_cast<TaggedSegment*>(edges.GetAt(0));
  EXPECT_EQ(5, edge->tag);
  EXPECT_EQ(1, edge->index);
  EXPECT_DOUBLE_EQ(3, edge->segment.p2.x);
  // The list holds plain pointers, so the record is cast back to its type and deleted by whoever
  // removes it.
  delete static_cast<TaggedSegment*>(edges.RemoveHead());

  CTestColumn square(window_.get(), {2, 1}, 1);  // corners at distance sqrt(2) from (2, 1)
  Point2D centre{};
  ASSERT_TRUE(GetOutlineCentroid(&square, centre));
  EXPECT_NEAR(2, centre.x, 1e-12);
  EXPECT_NEAR(1, centre.y, 1e-12);
  EXPECT_NEAR(std::sqrt(2.0), GetMeanRadius(&square), 1e-12);

  const Point2D triangle[] = {{0, 0}, {3, 0}, {3, 4}};
  // The length includes the closing side from the last point back to the first: 3 + 4 + 5 = 12.
  EXPECT_DOUBLE_EQ(12, PolylineLength(triangle, 3));
  // The two checks enclose the tolerance: a difference of 0.00000009 still counts as equal,
  // 0.0000002 does not.
  EXPECT_TRUE(AnyPointEquals(triangle, 3, {3, 4.00000009}));
  EXPECT_FALSE(AnyPointEquals(triangle, 3, {3, 4.0000002}));
  // Both vectors are brought to unit length first: (3, 4) becomes (0.6, 0.8) and (0, 2) becomes
  // (0, 1), so the product is 0.8. The change to u stays visible to the caller.
  Point2D u{3, 4}, v{0, 2};
  EXPECT_NEAR(0.8, NormalizeAndDot(u, v), 1e-12);
  EXPECT_NEAR(0.6, u.x, 1e-12);
}

TEST_F(MemberServices, APanelsLevelIsMeasuredFromTheStoreyTop) {
  CBeam* beam = Named({0, 0}, {4, 0}, "K1");
  beam->m_elevation = -0.2;
  CBeam* panel = Named({0, 2}, {4, 2}, "P1", BEAM_SUBTYPE_PANEL);
  panel->m_elevation = 0.5;
  panel->m_height = 2.8;
  EXPECT_DOUBLE_EQ(-0.2, GetMemberLevel(beam));
  // The test window has no storey height: elevation + height.
  EXPECT_DOUBLE_EQ(3.3, GetMemberLevel(panel));
}

TEST_F(MemberServices, TheCentreLineOfABandCrossesAnOutlineBesideIt) {
  CBeam* beam = Named({0, 0}, {4, 0}, "K1");
  // The beam ends at x = 4, so its axis must be extended to reach this outline. It spans y from
  // -0.05 to 0.15 and so contains y = 0, while the other starts at 1.9 and is missed.
  CTestColumn ahead(window_.get(), {9, 0.05}, 0.1);
  CTestColumn aside(window_.get(), {9, 2}, 0.1);
  EXPECT_TRUE(BeamAxisCrossesOutline(beam, &ahead));
  EXPECT_FALSE(BeamAxisCrossesOutline(beam, &aside));
  EXPECT_FALSE(BeamAxisCrossesOutline(beam, nullptr));
}
