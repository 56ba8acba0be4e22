// Slab strip supports and neighbours, clear spans between support faces, and the slab beside a member.
#include <gtest/gtest.h>

#include <initializer_list>

#include "foundation/Distances.h"
#include "model/ElementMeasures.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "structure/ClearSpans.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"
#include "tests/structure/StructureTestWindow.h"

using orv::testing::CTestColumn;

namespace {

class ClearSpans : public orv::testing::StructureTest {
 protected:
  CBeam* Named(CBeam* member, const char* name) {
    member->SetEntityId(name);
    return member;
  }
  static void ExpectPoint(Point2D expected, Point2D actual, const char* what) {
    EXPECT_NEAR(expected.x, actual.x, 1e-9) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-9) << what;
  }
};

}  // namespace

TEST_F(ClearSpans, AStripEndRestsOnTheBeamWithinOneCentimetreAndElseOnAColumnAtItsNodes) {
  // The beam along y = 0 has its faces at y = +-0.125 and ends at the faces of the columns at x = 0 and x = 5.
  struct Case {
    const char* what;
    double slabBottom;  // the slab's lower edge, where a vertical strip starts
    double slabLeft;    // its left edge, where a horizontal strip starts
    bool horizontal;
    int32_t expected;  // 0 none, 1 the beam, 2 the column at x = 0
  };
  const Case cases[] = {
      {"0.009 above the beam face", 0.134, 1, false, 1},
      {"0.011 above the beam face, columns far", 0.136, 1, false, 0},
      {"0.005 from the column face, 0.075 from the beam's", 0.2, 0.305, true, 2},
  };
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    CTestColumn* column = AddColumn({0, 0}, 0.3);
    AddColumn({5, 0}, 0.3);
    CBeam* beam = AddBeam({0, 0}, {5, 0});
    const double top = 4;
    CSlab* slab = AddSlab(SLAB_TYPE_FLOOR,
                          {{c.slabLeft, c.slabBottom}, {4.5, c.slabBottom}, {4.5, top}, {c.slabLeft, top}}, {beam});
    Regenerate();
    const CSlabStrip strip =
        c.horizontal ? Strip({c.slabLeft, 0.2}, {4.5, 0.2}) : Strip({2.5, c.slabBottom}, {2.5, top});
    CDrawObject* expected = c.expected == 1 ? static_cast<CDrawObject*>(beam) : c.expected == 2 ? column : nullptr;
    EXPECT_EQ(expected, GetRebarStartSupport(slab, strip)) << c.what;
    EXPECT_EQ(c.expected == 1 ? beam : nullptr, GetRebarStartBeam(slab, strip)) << c.what;
    EXPECT_EQ(c.expected == 2 ? column : nullptr, GetRebarStartColumn(slab, strip)) << c.what;
    EXPECT_EQ(nullptr, GetRebarEndSupport(slab, strip)) << c.what;  // the far end lies in the open
  }
}

TEST_F(ClearSpans, AStripRunningTheOtherWayInTheNeighbourSlabStillContinuesAcrossTheBeam) {
  CBeam* beam = AddBeam({0, 0}, {5, 0});
  CBeam* edge = AddBeam({0, 4.25}, {5, 4.25});
  CSlab* above = AddSlab(SLAB_TYPE_FLOOR, {{0, 0.125}, {5, 0.125}, {5, 4.125}, {0, 4.125}}, {beam, edge});
  CBeam* low = AddBeam({0, -4.25}, {5, -4.25});
  CSlab* below = AddSlab(SLAB_TYPE_FLOOR, {{0, -4}, {5, -4}, {5, -0.125}, {0, -0.125}}, {beam, low});
  Regenerate();
  const CSlabStrip up = Strip({2.5, 0.125}, {2.5, 4.125});
  below->m_strips.push_back(Strip({1, -4}, {1, -0.125}));            // another line
  below->m_strips.push_back(Strip({2.5, -4}, {2.5, -0.125}, true));  // the same line running the other way
  below->m_strips.push_back(Strip({2.5, -4}, {2.5, -3}));            // the same line, ending far away
  EXPECT_EQ(below, FindNearestSlabSupportStart(above, up));
  EXPECT_EQ(nullptr, FindNearestSlabSupportEnd(above, up));  // nothing lies beyond the edge beam
  EXPECT_EQ(&below->m_strips[1], FindSlabRebarAcrossStart(above, up));
  EXPECT_EQ(nullptr, FindSlabRebarAcrossEnd(above, up));
}

TEST_F(ClearSpans, ANeighbourWhoseSameEndLeadsBackIsNotAcrossTheSupport) {
  // The slab below rests on the shared beam alone: from it the strip's start leads back to the slab above, so it
  // does not lie beyond the beam; given a beam of its own at its far edge, it does.
  for (bool farBeam : {false, true}) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    CBeam* beam = AddBeam({0, 0}, {5, 0});
    CBeam* edge = AddBeam({0, 4.25}, {5, 4.25});
    CSlab* above = AddSlab(SLAB_TYPE_FLOOR, {{0, 0.125}, {5, 0.125}, {5, 4.125}, {0, 4.125}}, {beam, edge});
    CSlab* below = farBeam ? AddSlab(SLAB_TYPE_FLOOR, {{0, -4}, {5, -4}, {5, -0.125}, {0, -0.125}},
                                     {beam, AddBeam({0, -4.25}, {5, -4.25})})
                           : AddSlab(SLAB_TYPE_FLOOR, {{0, -4}, {5, -4}, {5, -0.125}, {0, -0.125}}, {beam});
    Regenerate();
    const CSlabStrip up = Strip({2.5, 0.125}, {2.5, 4.125});
    EXPECT_EQ(farBeam ? below : nullptr, FindNearestSlabSupportStart(above, up)) << farBeam;
    EXPECT_EQ(below, FindNearestSlabSupport(above, up, 0, false)) << farBeam;
  }
}

TEST_F(ClearSpans, AcrossAColumnTheNeighbourIsFoundThroughTheMembersOfTheSlabsType) {
  struct Case {
    int32_t type;
    bool footing;  // the member at the column carrying both slabs
    bool found;
  };
  const Case cases[] = {
      {SLAB_TYPE_FLOOR, false, true}, {SLAB_TYPE_FLOOR, true, false}, {SLAB_TYPE_RAFT, true, true},
      {SLAB_TYPE_RAFT, false, false}, {SLAB_TYPE_ROOM, false, false},
  };
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    // The column is wider than the footing's base, so that the strip ends on the column alone.
    AddColumn({0, 0}, 1);
    CDrawObject* member = c.footing ? static_cast<CDrawObject*>(AddFooting({0, 0}, {0, 4})) : AddBeam({0, 0}, {0, 4});
    CSlab* right = AddSlab(c.type, {{1, -2}, {5, -2}, {5, 2}, {1, 2}}, {member});
    // The left slab rests on a member of its own at its far edge, so that the strip leads on from it.
    CDrawObject* far = c.footing ? static_cast<CDrawObject*>(AddFooting({-5, -2}, {-5, 2})) : AddBeam({-5, -2}, {-5, 2});
    CSlab* left = AddSlab(c.type, {{-5, -2}, {-1, -2}, {-1, 2}, {-5, 2}}, {member, far});
    Regenerate();
    const CSlabStrip strip = Strip({1, 0}, {5, 0});
    EXPECT_EQ(c.found ? left : nullptr, FindNearestSlabSupportStart(right, strip))
        << c.type << (c.footing ? " footing" : " beam");
  }
}

TEST_F(ClearSpans, ClearPointsStopAtTheFacingColumnFacesOrAPanelFaceOrTheBandEnd) {
  struct Case {
    const char* what;
    bool startColumn;
    bool endPanel;
    Point2D start;
    Point2D end;
  };
  const Case cases[] = {
      {"between two columns", true, false, {0.3, 0}, {4.7, 0}},
      {"from a column to a panel", true, true, {0.3, 0}, {4.875, 0}},
      {"with neither", false, false, {0, 0}, {5, 0}},
  };
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    if (c.startColumn) AddColumn({0, 0}, 0.3);
    if (c.startColumn && !c.endPanel) AddColumn({5, 0}, 0.3);
    if (c.endPanel) {
      Named(AddBeam({5, -2}, {5, 0}, KIND_BEAM, BEAM_SUBTYPE_PANEL), "P1");
      Named(AddBeam({5, 0}, {5, 2}, KIND_BEAM, BEAM_SUBTYPE_PANEL), "P1");
    }
    CBeam* beam = AddBeam({0, 0}, {5, 0});
    Regenerate();
    Segment2D span{};
    GetClearSpanPoints(beam, span);
    ExpectPoint(c.start, span.p1, c.what);
    ExpectPoint(c.end, span.p2, c.what);
    EXPECT_NEAR(PointDistance2D(c.start, c.end), GetClearSpanLength(beam), 1e-9) << c.what;
    EXPECT_NEAR(PointDistance2D(c.start, c.end), MemberSpanLength(beam), 1e-9) << c.what;
  }
}

TEST_F(ClearSpans, APanelMovesAPointToItsFaceThroughItsColumnButNotItsOwnSpan) {
  CBeam* lower = Named(AddBeam({5, -2}, {5, 0}, KIND_BEAM, BEAM_SUBTYPE_PANEL), "P1");
  Named(AddBeam({5, 0}, {5, 2}, KIND_BEAM, BEAM_SUBTYPE_PANEL), "P1");
  CBeam* beam = AddBeam({0, 0}, {5, 0});
  Regenerate();
  Line2D line{};
  LineFromPoints({0, 0}, {5, 0}, line);
  Point2D point{5, 0};
  ClipSpanPointToPanel(beam, lower, line, point, {0, 0});
  ExpectPoint({4.875, 0}, point, "the face towards the reference");
  Point2D own{5, -2};
  LineFromPoints({5, -2}, {5, 0}, line);
  ClipSpanPointToPanel(lower, lower, line, own, {5, 0});
  ExpectPoint({5, -2}, own, "the panel itself");
  // Beside a support the point goes to the foot of its centroid, when that is nearer to the reference.
  CTestColumn aside(window_.get(), {2, 3}, 0.2);
  LineFromPoints({0, 0}, {5, 0}, line);
  Point2D beyond{5, 0};
  ClipSpanPointToSupport(&aside, line, beyond, {0, 0});
  ExpectPoint({2, 0}, beyond, "the centroid's foot");
}

TEST_F(ClearSpans, AThreeSpanChainHasOneClearSegmentBetweenItsOuterColumnFaces) {
  AddColumn({0, 0}, 0.3);
  AddColumn({12, 0}, 0.2);
  CBeam* spans[] = {Named(AddBeam({0, 0}, {4, 0}), "K1"), Named(AddBeam({4, 0}, {8, 0}), "K1"),
                    Named(AddBeam({8, 0}, {12, 0}), "K1")};
  Regenerate();
  for (CBeam* span : spans) {
    Segment2D chain{};
    GetChainClearSpanPoints(span, chain);
    ExpectPoint({0.3, 0}, chain.p1, "chain start");
    ExpectPoint({11.8, 0}, chain.p2, "chain end");
    EXPECT_NEAR(11.5, ContinuousMemberLength(span), 1e-9);
  }
  EXPECT_NEAR(3.7, MemberSpanLength(spans[0]), 1e-9);
  EXPECT_NEAR(3.8, MemberSpanLength(spans[2]), 1e-9);
}

TEST_F(ClearSpans, TheSlabBesideAMemberIsFoundOnlyOnItsOwnSide) {
  CBeam* beam = AddBeam({0, 0}, {5, 0});
  CSlab* slab = AddSlab(SLAB_TYPE_FLOOR, {{0, 0.125}, {5, 0.125}, {5, 4}, {0, 4}}, {beam});
  Regenerate();
  EXPECT_EQ(slab, FindSlabBesideMember(beam, 0));  // left of a member running to +x is +y
  EXPECT_EQ(slab, FindSlabBesideMember(beam, 7));
  EXPECT_EQ(nullptr, FindSlabBesideMember(beam, 1));
  EXPECT_EQ(nullptr, FindSlabBesideMember(nullptr, 0));
}
