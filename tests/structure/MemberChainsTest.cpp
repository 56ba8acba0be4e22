// The chain walkers: first and last spans, columns that end chains, rings of spans without a column.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "foundation/Distances.h"
#include "model/DesignSettings.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "structure/MemberChains.h"
#include "structure/StripFoundation.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

// Builds small plans of beams or strip footings that meet at shared nodes and asks the chain
// functions for a chain's ends, the members beyond them and its cantilevers. Spans join into a
// chain when they meet at a node and agree in such things as name, section and direction, so the
// tests change one property at a time and watch the chain break. Most queries accept any span and
// walk to the chain's end first. End 0 is the first node's side and end 1 the second's. Properties
// are often changed after Regenerate, because the queries read members as they stand.
class MemberChains : public orv::testing::StructureTest {
 protected:
  CBeam* Span(Point2D a, Point2D b, const char* name, uint32_t options = 0) {
    CBeam* beam = AddBeam(a, b, KIND_BEAM, BEAM_SUBTYPE_BEAM, options);
    beam->SetEntityId(name);
    return beam;
  }
  // The option flags go in before MakeLeftToRight, so that OPTION_REVERSED is already there to
  // keep a footing drawn from right to left in its direction.
  CStripFoundation* Footing(Point2D a, Point2D b, const char* name, uint32_t options = 0,
                            int32_t kind = KIND_STRIP_FOUNDATION) {
    auto* footing = new CStripFoundation(window_.get(), kind);
    footing->SetOptionFlags(options, true);
    footing->SetNodeXY(0, a.x, a.y);
    footing->SetNodeXY(1, b.x, b.y);
    footing->AssignHandle();
    footing->MakeLeftToRight();
    footing->AddToWindow(window_.get(), 0);
    footing->SetEntityId(name);
    return footing;
  }
  // As Span, but with the kind and subtype left open for the tables that mix beams, panels, tie
  // beams and slab edges.
  CBeam* Member(Point2D a, Point2D b, const char* name, int32_t kind, int32_t subtype, uint32_t options = 0) {
    CBeam* beam = AddBeam(a, b, kind, subtype, options);
    beam->SetEntityId(name);
    return beam;
  }
  // The angle is in degrees and lives in the global design settings, not in the window, so the
  // tests that depend on it set it themselves.
  static void SetContinuityAngle(double degrees) { g_designSettings->m_project.m_continuityAngle = degrees; }
  // The point at the distance from `from` in the direction, in degrees.
  static Point2D Towards(Point2D from, double degrees, double length) {
    // For example 180 degrees and length 3 from {3, 2} lead to {0, 2}, up to rounding.
    const double r = degrees * 3.14159265358979 / 180.0;
    return {from.x + length * std::cos(r), from.y + length * std::sin(r)};
  }
  // The position of the object in the node's list; -1 when it is not there.
  static int32_t IndexAt(const CNode* node, int32_t list, const CDrawObject* object) {
    for (int32_t i = 0; i < node->GetMemberCount(list); ++i)
      if (node->MemberAt(list, i) == object) return i;
    return -1;
  }
};

}  // namespace

TEST_F(MemberChains, AThreeSpanBeamHasOneFirstAndOneLastSpanFromEverySpan) {
  CBeam* spans[] = {Span({0, 0}, {3, 0}, "K1"), Span({3, 0}, {7, 0}, "K1"), Span({7, 0}, {9, 0}, "K1")};
  // It shares the node at {3, 0} with two spans of the chain, so a walk does meet it there and has
  // to turn it down.
  CBeam* other = Span({3, 0}, {3, 4}, "K1");  // same name, another direction: no span of the chain
  Regenerate();
  for (CBeam* span : spans) {
    EXPECT_EQ(spans[0], GetFirstSpan(span));
    EXPECT_EQ(spans[2], GetLastSpan(span));
    EXPECT_TRUE(IsSpanOfChain(span, spans[1]));
    EXPECT_FALSE(IsSpanOfChain(span, other));
  }
  EXPECT_TRUE(IsFirstSpan(spans[0]));
  EXPECT_FALSE(IsFirstSpan(spans[1]));
  // Adjacency is asked one step at a time: end 1 of the first span leads to the middle one, and
  // end 1 of the last leads nowhere.
  EXPECT_EQ(spans[1], GetAdjacentSpan(1, spans[0]));
  EXPECT_EQ(spans[0], GetAdjacentSpan(0, spans[1]));
  EXPECT_EQ(nullptr, GetAdjacentSpan(1, spans[2]));
}

// Two different causes split the three spans completely: the column at x = 3 parts the first from
// the second, and the new height parts the second from the third.
TEST_F(MemberChains, AChainNeverPassesThroughAColumnOrJoinsAnotherSection) {
  CBeam* spans[] = {Span({0, 0}, {3, 0}, "K1"), Span({3, 0}, {7, 0}, "K1"), Span({7, 0}, {9, 0}, "K1")};
  AddColumn({3, 0}, 0.2);
  spans[2]->m_height = 0.6;
  Regenerate();
  EXPECT_EQ(spans[0], GetLastSpan(spans[0]));
  EXPECT_EQ(spans[1], GetFirstSpan(spans[1]));
  EXPECT_EQ(spans[1], GetLastSpan(spans[1]));
  EXPECT_TRUE(IsFirstSpan(spans[2]));
}

TEST_F(MemberChains, AWalkRoundARingOfSpansWithoutAColumnStops) {
  // Four spans of one name round a square, each kept in its drawn direction (the two drawn right to left by the
  // reversed-direction flag) so that every span's second end is the next one's first; with one plan angle each
  // continues the one before.
  CBeam* ring[] = {Span({0, 0}, {4, 0}, "K1"), Span({4, 0}, {4, 4}, "K1"), Span({4, 4}, {0, 4}, "K1", OPTION_REVERSED),
                   Span({0, 4}, {0, 0}, "K1", OPTION_REVERSED)};
  // The sides really run at 0, 90, 180 and 270 degrees. Without a common angle the change of
  // direction at each corner would end the chain, and the walk would never go round.
  for (CBeam* span : ring) span->m_planAngle = 0;
  // Going forward from span 0 the walk passes 1 and 2 and stops at 3, before it would come back to
  // its start. Backward it passes 3 and 2 and stops at 1. In a ring the first and last spans thus
  // depend on where the walk begins.
  EXPECT_EQ(ring[3], GetLastSpan(ring[0]));
  EXPECT_EQ(ring[1], GetFirstSpan(ring[0]));
  for (CBeam* span : ring)
    for (CBeam* other : ring) EXPECT_TRUE(IsSpanOfChain(span, other));
}

TEST_F(MemberChains, StripFoundationsChainByNameAndSectionAndStopAtColumnsAndEdges) {
  CStripFoundation* spans[] = {Footing({0, 0}, {3, 0}, "TK1"), Footing({3, 0}, {7, 0}, "TK1"),
                               Footing({7, 0}, {9, 0}, "TK1")};
  CStripFoundation* other = Footing({3, 0}, {3, 4}, "TK1");     // another direction
  // It has the chain's name and continues it in line from {9, 0}, so its kind alone must keep it
  // out.
  CStripFoundation* edge = Footing({9, 0}, {12, 0}, "TK1", 0, KIND_RAFT_SLAB_EDGE);  // never a span
  Regenerate();
  for (CStripFoundation* span : spans) {
    EXPECT_EQ(spans[0], GetFirstFoundationSpan(span));
    EXPECT_EQ(spans[2], GetLastFoundationSpan(span));
    EXPECT_TRUE(IsSpanOfFoundationChain(span, spans[1]));
    EXPECT_FALSE(IsSpanOfFoundationChain(span, other));
    EXPECT_FALSE(IsSpanOfFoundationChain(span, edge));
  }
  EXPECT_TRUE(IsFirstFoundationSpan(spans[0]));
  EXPECT_FALSE(IsFirstFoundationSpan(spans[2]));
  EXPECT_EQ(spans[1], GetAdjacentFoundationSpan(0, spans[2]));
  EXPECT_EQ(nullptr, GetAdjacentFoundationSpan(1, spans[2]));
  // A different height in the middle cuts the chain after its first span.
  spans[1]->m_height = 1.0;
  EXPECT_EQ(spans[0], GetLastFoundationSpan(spans[0]));
  // The height is put back so that the column added next is the only thing that can split the
  // chain, now between the second and third spans.
  spans[1]->m_height = spans[0]->m_height;
  AddColumn({7, 0}, 0.2);
  EXPECT_EQ(spans[1], GetLastFoundationSpan(spans[0]));
  EXPECT_TRUE(IsFirstFoundationSpan(spans[2]));
}

TEST_F(MemberChains, AWalkRoundARingOfFoundationsStops) {
  CStripFoundation* ring[] = {Footing({0, 0}, {4, 0}, "TK1"), Footing({4, 0}, {4, 4}, "TK1"),
                              Footing({4, 4}, {0, 4}, "TK1", OPTION_REVERSED),
                              Footing({0, 4}, {0, 0}, "TK1", OPTION_REVERSED)};
  for (CStripFoundation* span : ring) span->m_planAngle = 0;
  // Which footing ends the ring is left open; what matters is that both walks return a span.
  EXPECT_NE(nullptr, GetLastFoundationSpan(ring[0]));
  EXPECT_NE(nullptr, GetFirstFoundationSpan(ring[0]));
  for (CStripFoundation* span : ring)
    for (CStripFoundation* other : ring) EXPECT_TRUE(IsSpanOfFoundationChain(span, other));
}

// Each row sets two members in line at {3, 2} and lets them differ in at most one respect. The
// chain is then queried from both members, since a rule applied in one direction only would give
// the two different ends.
TEST_F(MemberChains, TwoSpansAreOneChainOnlyWhenNothingTellsThemApart) {
  struct Case {
    const char* what;
    int32_t kind1, subtype1, kind2, subtype2;
    bool column;
    // Applied to the second member after Regenerate, so the first keeps the fixture's values for
    // comparison.
    std::function<void(CBeam*)> change;
    bool oneChain;
  };
  const auto none = [](CBeam*) {};
  // Names are compared with case, so "K1" and "k1" are two chains. Being alike is not enough for
  // every kind: two panels chain and so do two slab edges, but two tie beams do not.
  const Case cases[] = {
      {"identical beams", KIND_BEAM, BEAM_SUBTYPE_BEAM, KIND_BEAM, BEAM_SUBTYPE_BEAM, false, none, true},
      {"a column at the node", KIND_BEAM, BEAM_SUBTYPE_BEAM, KIND_BEAM, BEAM_SUBTYPE_BEAM, true, none, false},
      {"another name", KIND_BEAM, BEAM_SUBTYPE_BEAM, KIND_BEAM, BEAM_SUBTYPE_BEAM, false,
       [](CBeam* b) { b->SetEntityId("k1"); }, false},
      {"another HEIGHT", KIND_BEAM, BEAM_SUBTYPE_BEAM, KIND_BEAM, BEAM_SUBTYPE_BEAM, false,
       [](CBeam* b) { b->m_height += 0.1; }, false},
      {"another width", KIND_BEAM, BEAM_SUBTYPE_BEAM, KIND_BEAM, BEAM_SUBTYPE_BEAM, false,
       [](CBeam* b) { b->m_thickness += 0.05; }, false},
      {"another eccentricity", KIND_BEAM, BEAM_SUBTYPE_BEAM, KIND_BEAM, BEAM_SUBTYPE_BEAM, false,
       [](CBeam* b) { b->m_delta += 0.05; }, false},
      {"another level", KIND_BEAM, BEAM_SUBTYPE_BEAM, KIND_BEAM, BEAM_SUBTYPE_BEAM, false,
       [](CBeam* b) { b->m_elevation -= 0.2; }, false},
      {"another SUBTYPE", KIND_BEAM, BEAM_SUBTYPE_BEAM, KIND_BEAM, BEAM_SUBTYPE_BEAM, false,
       [](CBeam* b) { b->m_subtype = BEAM_SUBTYPE_PANEL; }, false},
      {"a beam and a panel in line", KIND_BEAM, BEAM_SUBTYPE_BEAM, KIND_BEAM, BEAM_SUBTYPE_PANEL, false, none, false},
      {"two panels", KIND_BEAM, BEAM_SUBTYPE_PANEL, KIND_BEAM, BEAM_SUBTYPE_PANEL, false, none, true},
      {"two tie beams", KIND_TIE_BEAM, BEAM_SUBTYPE_BEAM, KIND_TIE_BEAM, BEAM_SUBTYPE_BEAM, false, none, false},
      {"a beam and a tie beam", KIND_BEAM, BEAM_SUBTYPE_BEAM, KIND_TIE_BEAM, BEAM_SUBTYPE_BEAM, false, none, false},
      {"a beam and a slab edge", KIND_BEAM, BEAM_SUBTYPE_BEAM, KIND_STRUCT_SLAB_EDGE, BEAM_SUBTYPE_BEAM, false, none,
       false},
      {"two slab edges", KIND_STRUCT_SLAB_EDGE, BEAM_SUBTYPE_BEAM, KIND_STRUCT_SLAB_EDGE, BEAM_SUBTYPE_BEAM, false,
       none, true},
  };
  for (const Case& c : cases) {
    // A fresh window for each row, as all rows use the same coordinates and members left from the
    // row before would meet at the same nodes. Pointers into the old window end with it.
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    CBeam* a = Member({0, 2}, {3, 2}, "K1", c.kind1, c.subtype1);
    CBeam* b = Member({3, 2}, {7, 2}, "K1", c.kind2, c.subtype2);
    if (c.column) AddColumn({3, 2}, 0.2);
    Regenerate();
    c.change(b);
    EXPECT_EQ(c.oneChain, GetLastSpan(a) == b) << c.what;
    EXPECT_EQ(c.oneChain, GetFirstSpan(b) == a) << c.what;
    EXPECT_EQ(c.oneChain, IsSpanOfChain(b, a)) << c.what;
    // Holds in every row, because nothing meets the first member at {0, 2}.
    EXPECT_TRUE(IsFirstSpan(a)) << c.what;
  }
}

// The candidate has a name of its own, so it never joins the chain but can lie beyond it. It has
// to be a plain beam, leave the end node, stay within the angle, and come close enough sideways
// and in level.
TEST_F(MemberChains, TheMemberBeyondABeamChainEndMeetsItInLineWithinTheContinuityAngle) {
  struct Case {
    const char* what;
    double continuity;
    double degrees;  // direction of the member from the chain's end
    std::function<void(CBeam*)> change;
    int32_t kind, subtype;
    bool reversed;
    bool found;
  };
  const auto none = [](CBeam*) {};
  // The two offsets are 0.4 - 0.125 = 0.275 and 0.6 - 0.125 = 0.475, against a width of 0.25. In
  // level, members 0.5 high still overlap by 0.1 when one is lowered by 0.4, and are 0.1 apart
  // when it is lowered by 0.6.
  const Case cases[] = {
      {"in line", 0, 0, none, KIND_BEAM, BEAM_SUBTYPE_BEAM, false, true},
      // The fixture's members are 0.25 wide and centred: their centre lines lie DELTA - 0.125 left of the axis.
      {"offset by 1.1 widths", 0, 0, [](CBeam* r) { r->m_delta = 0.4; }, KIND_BEAM, BEAM_SUBTYPE_BEAM, false, true},
      {"offset by 1.9 widths", 0, 0, [](CBeam* r) { r->m_delta = 0.6; }, KIND_BEAM, BEAM_SUBTYPE_BEAM, false, false},
      {"at 9 degrees with angle 0", 0, 9, none, KIND_BEAM, BEAM_SUBTYPE_BEAM, false, false},
      {"at 9 degrees with angle 10", 10, 9, none, KIND_BEAM, BEAM_SUBTYPE_BEAM, false, true},
      {"at 11 degrees with angle 10", 10, 11, none, KIND_BEAM, BEAM_SUBTYPE_BEAM, false, false},
      {"lower but overlapping", 0, 0, [](CBeam* r) { r->m_elevation = -0.4; }, KIND_BEAM, BEAM_SUBTYPE_BEAM, false,
       true},
      {"wholly below", 0, 0, [](CBeam* r) { r->m_elevation = -0.6; }, KIND_BEAM, BEAM_SUBTYPE_BEAM, false, false},
      {"a panel", 0, 0, none, KIND_BEAM, BEAM_SUBTYPE_PANEL, false, false},
      {"a tie beam", 0, 0, none, KIND_TIE_BEAM, BEAM_SUBTYPE_BEAM, false, false},
      {"a slab edge", 0, 0, none, KIND_STRUCT_SLAB_EDGE, BEAM_SUBTYPE_BEAM, false, false},
      {"drawn towards the chain", 0, 0, none, KIND_BEAM, BEAM_SUBTYPE_BEAM, true, false},
  };
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    SetContinuityAngle(c.continuity);
    CBeam* first = Span({-3, 2}, {0, 2}, "K1");
    CBeam* last = Span({0, 2}, {3, 2}, "K1");
    // Equal heights of 0.5 make the level rows independent of the fixture's default height.
    for (CBeam* span : {first, last}) span->m_height = 0.5;
    const Point2D far = Towards({3, 2}, c.degrees, 3);
    // The reversed candidate ends at the chain's node instead of starting there; the flag stops it
    // from being turned round to run left to right.
    CBeam* r = c.reversed ? Member(far, {3, 2}, "K2", c.kind, c.subtype, OPTION_REVERSED)
                          : Member({3, 2}, far, "K2", c.kind, c.subtype);
    Regenerate();
    r->m_height = 0.5;
    c.change(r);
    // Asked from the first span, this form walks to the chain's end by itself. The form below it
    // is handed the end node and the last span directly.
    EXPECT_EQ(c.found ? r : nullptr, GetBeamBeyondChainEnd(1, first)) << c.what;
    EXPECT_EQ(c.found ? r : nullptr, FindBeamBeyondChainEnd(last->GetNode(1), last)) << c.what;
    // Nothing lies to the left of {-3, 2}, so the other end finds no member even when the right
    // end does.
    EXPECT_EQ(nullptr, GetBeamBeyondChainEnd(0, last)) << c.what;
  }
}

// Both candidates qualify, one in line and one at 5 degrees with 10 allowed, so the order in the
// node's list decides. Beams and footings settle it in opposite ways, which a shared search
// routine would have to preserve.
TEST_F(MemberChains, OfTwoMembersBeyondTheEndTheLaterBeamAndTheEarlierFootingWin) {
  SetContinuityAngle(10);
  CBeam* chain = Span({0, 2}, {3, 2}, "K1");
  CBeam* r1 = Span({3, 2}, {6, 2}, "K2");
  CBeam* r2 = Span({3, 2}, Towards({3, 2}, 5, 3), "K3");
  // The footings lie at y = 8, away from the beams at y = 2, so the two halves share no node.
  CStripFoundation* footing = Footing({0, 8}, {3, 8}, "TK1");
  CStripFoundation* f1 = Footing({3, 8}, {6, 8}, "TK2");
  CStripFoundation* f2 = Footing({3, 8}, Towards({3, 8}, 5, 3), "TK3");
  Regenerate();
  const CNode* node = chain->GetNode(1);
  // The list order is looked up rather than assumed, so the expectation follows the list however
  // the node fills it.
  const bool r2Later = IndexAt(node, NODE_LIST_BEAMS, r2) > IndexAt(node, NODE_LIST_BEAMS, r1);
  EXPECT_EQ(r2Later ? r2 : r1, GetBeamBeyondChainEnd(1, chain));
  const CNode* footingNode = footing->GetNode(1);
  const bool f2Earlier =
      IndexAt(footingNode, NODE_LIST_FOUNDATIONS, f2) < IndexAt(footingNode, NODE_LIST_FOUNDATIONS, f1);
  EXPECT_EQ(f2Earlier ? f2 : f1, GetFoundationBeyondChainEnd(1, footing));
}

// Footings are stricter than beams here. With a stem of 0.6 a delta of 0.3 is centred; 0.5 shifts
// the centre line by 0.2, a third of the width, and that is already refused, even with a
// continuity angle of 10.
TEST_F(MemberChains, TheFootingBeyondTheEndIsInLineAndNeverBesideIt) {
  struct Case {
    const char* what;
    double continuity;
    double degrees;
    double delta;  // of the candidate, whose stem is as wide as the chain's
    bool found;
  };
  const Case cases[] = {
      {"in line", 0, 0, 0.3, true},
      {"beside it within 1.5 widths", 0, 0, 0.5, false},
      {"beside it with angle 10", 10, 0, 0.5, false},
      {"at 9 degrees with angle 0", 0, 9, 0.3, false},
      {"at 9 degrees with angle 10", 10, 9, 0.3, true},
      {"at 11 degrees with angle 10", 10, 11, 0.3, false},
  };
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    SetContinuityAngle(c.continuity);
    CStripFoundation* first = Footing({-3, 2}, {0, 2}, "TK1");
    CStripFoundation* last = Footing({0, 2}, {3, 2}, "TK1");
    CStripFoundation* r = Footing({3, 2}, Towards({3, 2}, c.degrees, 3), "TK2");
    Regenerate();
    for (CStripFoundation* f : {first, last, r}) {
      f->m_thickness = 0.6;
      f->m_delta = 0.3;
    }
    // Set after the loop has centred all three footings, so only the candidate moves sideways.
    r->m_delta = c.delta;
    EXPECT_EQ(c.found ? r : nullptr, GetFoundationBeyondChainEnd(1, first)) << c.what;
    EXPECT_EQ(nullptr, GetFoundationBeyondChainEnd(0, first)) << c.what;
  }
}

// A right cantilever needs OPTION_RCONSOLE and a member aligned at the chain's start, a left one
// OPTION_LCONSOLE and a member aligned at its end. The flags are set first and the neighbours
// added afterwards, to show that a flag alone does not suffice.
TEST_F(MemberChains, AFlaggedChainIsACantileverOnlyWhenItLeansOnAnAlignedMember) {
  CBeam* chain = Span({3, 2}, {6, 2}, "K1");
  Regenerate();
  EXPECT_FALSE(IsRightCantilever(chain));
  EXPECT_FALSE(IsLeftCantilever(nullptr));
  chain->SetOptionFlags(OPTION_RCONSOLE | OPTION_LCONSOLE, true);
  EXPECT_FALSE(IsRightCantilever(chain));  // flagged, but nothing at its start
  EXPECT_FALSE(IsLeftCantilever(chain));
  CBeam* before[] = {Span({-3, 2}, {0, 2}, "K2"), Span({0, 2}, {3, 2}, "K2")};
  CBeam* after = Span({6, 2}, {9, 2}, "K3");
  Regenerate();
  // The beam touching the node is before[1], but the search walks on to the first span of that
  // beam's chain.
  EXPECT_EQ(before[0], GetChainStartAlignedMember(chain));  // the first span of the member's chain
  EXPECT_EQ(after, GetChainEndAlignedMember(chain));
  EXPECT_TRUE(IsRightCantilever(chain));
  EXPECT_TRUE(IsLeftCantilever(chain));
  // Clearing one flag leaves the other side as it was, though both neighbours are still there.
  chain->SetOptionFlags(OPTION_RCONSOLE, false);
  EXPECT_FALSE(IsRightCantilever(chain));
  EXPECT_TRUE(IsLeftCantilever(chain));
  // A beam does start at this end, but the query does not report it; it answers once a column
  // stands at the end node.
  EXPECT_EQ(nullptr, GetChainEndNodeObject(chain, 1));
  CDrawObject* column = AddColumn({9, 2}, 0.2);
  Regenerate();
  EXPECT_EQ(column, GetChainEndNodeObject(after, 1));
  EXPECT_EQ(nullptr, GetChainEndNodeObject(after, 0));
}

// The two searches overlap without one containing the other. The one named 20 takes an offset or
// opposite member at 0 degrees, which the plain one refuses at angle 0, yet it refuses a member at
// 9 degrees that the plain one takes when the angle is 10.
TEST_F(MemberChains, TheAlignedSearchKeepsToTheContinuityAngleOrTwentyDegreesOnOneLine) {
  struct Case {
    const char* what;
    double continuity;
    double degrees;  // direction of the candidate away from the chain's start
    bool reversed;   // the candidate drawn away from the node
    double delta;
    bool aligned, aligned20;
  };
  const Case cases[] = {
      {"in line", 0, 180, false, 0.125, true, true},
      {"in line but offset", 0, 180, false, 0.3, false, true},
      {"at 9 degrees with angle 0", 0, 189, false, 0.125, false, false},
      {"at 9 degrees with angle 10", 10, 189, false, 0.125, true, false},
      {"at 11 degrees with angle 10", 10, 191, false, 0.125, false, false},
      {"in line, drawn the other way", 0, 180, true, 0.125, false, true},
      {"the other way at 5 degrees", 0, 185, true, 0.125, false, false},
  };
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    SetContinuityAngle(c.continuity);
    CBeam* chain = Span({3, 2}, {6, 2}, "K1");
    const Point2D far = Towards({3, 2}, c.degrees, 3);
    // The usual candidate runs from the far point into the chain's start. The reversed one starts
    // at the node and is kept that way by its flag.
    CBeam* r = c.reversed ? Span({3, 2}, far, "K2", OPTION_REVERSED) : Span(far, {3, 2}, "K2");
    Regenerate();
    r->m_delta = c.delta;
    EXPECT_EQ(c.aligned ? r : nullptr, GetChainStartAlignedMember(chain)) << c.what;
    EXPECT_EQ(c.aligned20 ? r : nullptr, GetChainStartAlignedMember20(chain)) << c.what;
    // No member touches the chain's other end at {6, 2}, so a candidate found at the start must
    // not be reported there.
    EXPECT_EQ(nullptr, GetChainEndAlignedMember20(chain)) << c.what;
  }
}

TEST_F(MemberChains, AnAlignedMemberOfAnotherWidthIsFoundOnEitherSideOfTheOrigin) {
  // Both on the axis y = 0, the chain 0.25 wide and the member before it 0.35 wide: their centre lines lie either side
  // of the axis, or one on it, wherever their flush faces put them.
  struct Case {
    const char* what;
    double chainDelta, memberDelta;  // the centre lines lie DELTA - width/2 left of the axis
    bool aligned20;
  };
  // Taking the centre lines as delta less half the width, with halves of 0.125 and 0.175, the rows
  // give -0.05 and 0.05, then 0 and 0.05, then 0.075 and 0.05, then -0.05 and 0.425.
  const Case cases[] = {
      {"centre lines either side of the origin", 0.075, 0.225, true},
      {"the chain's centre line through the origin", 0.125, 0.225, true},
      {"both on one side", 0.2, 0.225, true},
      {"beside it beyond 20 degrees of nothing: still parallel", 0.075, 0.6, true},
  };
  for (const Case& c : cases) {
    // At y = 0 the axis runs through the origin, where a line's constant term is zero or changes
    // sign from one side to the other. At y = 2 both lines lie on one side of it. The answers must
    // agree.
    for (const double y : {0.0, 2.0}) {
      window_ = std::make_unique<orv::testing::StructureTestWindow>();
      SetContinuityAngle(0);
      CBeam* chain = Span({3, y}, {6, y}, "K1");
      CBeam* r = Span({0, y}, {3, y}, "K2");
      Regenerate();
      // The widths and deltas are set after Regenerate, so the nodes and axes stay in place and
      // only the centre lines move.
      chain->m_delta = c.chainDelta;
      r->m_thickness = 0.35;
      r->m_delta = c.memberDelta;
      EXPECT_EQ(c.aligned20 ? r : nullptr, GetChainStartAlignedMember20(chain)) << c.what << " y " << y;
      // At angle 0 the narrow search wants one line: the offsets differ.
      EXPECT_EQ(nullptr, GetChainStartAlignedMember(chain)) << c.what << " y " << y;
    }
  }
  // The footing beside the chain is refused whichever side of the origin it lies, and the one in line is taken.
  for (const double delta : {0.3, 0.9}) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    SetContinuityAngle(10);
    CStripFoundation* first = Footing({-3, 0}, {0, 0}, "TK1");
    CStripFoundation* r = Footing({0, 0}, {3, 0}, "TK2");
    Regenerate();
    for (CStripFoundation* f : {first, r}) {
      f->m_thickness = 0.6;
      f->m_delta = 0.3;
    }
    first->m_delta = 0.2;  // its centre line 0.1 right of the axis; the other's on it or 0.6 left
    // The candidate's centre line is then 0.1 or 0.7 to the left of the chain's. Both are refused,
    // although the directions agree and 10 degrees are allowed.
    r->m_delta = delta;
    EXPECT_EQ(nullptr, GetFoundationBeyondChainEnd(1, first)) << delta;
  }
}

TEST_F(MemberChains, FootingsLeanOnTheFootingItselfAtTheirChainEnds) {
  CStripFoundation* chain = Footing({3, 2}, {6, 2}, "TK1", OPTION_RCONSOLE | OPTION_LCONSOLE);
  Regenerate();
  EXPECT_FALSE(IsFoundationRightCantilever(chain));
  EXPECT_FALSE(IsFoundationLeftCantilever(chain));
  CStripFoundation* before[] = {Footing({-3, 2}, {0, 2}, "TK2"), Footing({0, 2}, {3, 2}, "TK2")};
  // At 15 degrees this footing is too far off for the plain aligned search but within reach of the
  // one named 20, so the two give different answers at the same end.
  CStripFoundation* after = Footing({6, 2}, Towards({6, 2}, 15, 3), "TK3");
  Regenerate();
  EXPECT_EQ(before[1], GetFoundationChainStartAligned(chain));  // the footing at the node, not its chain's first
  EXPECT_EQ(nullptr, GetFoundationChainEndAligned(chain));
  EXPECT_EQ(after, GetFoundationChainEndAligned20(chain));
  EXPECT_TRUE(IsFoundationRightCantilever(chain));
  // OPTION_LCONSOLE is set and the wider search does find a footing at the end, but the cantilever
  // check goes by the narrower search, which finds none.
  EXPECT_FALSE(IsFoundationLeftCantilever(chain));
  EXPECT_FALSE(IsFoundationRightCantilever(nullptr));
  EXPECT_EQ(nullptr, GetFoundationChainEndNodeObject(chain, 0));
  CDrawObject* column = AddColumn({-3, 2}, 0.2);
  Regenerate();
  // Asked from the second footing, the query walks back to the start of the chain at {-3, 2},
  // where the column stands.
  EXPECT_EQ(column, GetFoundationChainEndNodeObject(before[1], 0));
}

// The axis lies at y = 2 and the stem reaches 0.2 to its left, so the left face is at 2.2 and the
// right one at 2.2 - 0.6 = 1.6. Side 4 is the right face; sides 3 and 1 both give the left.
TEST_F(MemberChains, AFootingFaceLineLiesOnTheStemFaceOfItsSide) {
  CStripFoundation* footing = Footing({1, 2}, {5, 2}, "TK1");
  Regenerate();
  footing->m_thickness = 0.6;
  footing->m_delta = 0.2;
  struct Case {
    int32_t side;
    double y;
  } const cases[] = {{4, 1.6}, {3, 2.2}, {1, 2.2}};
  for (const Case& c : cases) {
    Line2D line{};
    ASSERT_TRUE(GetFoundationFaceLine(footing, c.side, line));
    // With a and b of unit length, the value of a point in the line's equation is its distance
    // from the line, so the tolerances below are lengths.
    EXPECT_NEAR(std::hypot(line.a, line.b), 1.0, 1e-12) << c.side;
    EXPECT_NEAR(LineValue({0, c.y}, line), 0.0, 1e-9) << c.side;
    // The points at x = 0 and x = 7 lie outside the footing, which spans 1 to 5, so the result is
    // the whole line through the face and not a segment.
    EXPECT_NEAR(LineValue({7, c.y}, line), 0.0, 1e-9) << c.side;
  }
}

TEST_F(MemberChains, ARingOfSpansWithoutAColumnEndsEveryQuery) {
  SetContinuityAngle(10);
  CBeam* ring[] = {Span({0, 0}, {4, 0}, "K1"), Span({4, 0}, {4, 4}, "K1"), Span({4, 4}, {0, 4}, "K1", OPTION_REVERSED),
                   Span({0, 4}, {0, 0}, "K1", OPTION_REVERSED)};
  CStripFoundation* footings[] = {Footing({0, 0}, {4, 0}, "TK1"), Footing({4, 0}, {4, 4}, "TK1"),
                                  Footing({4, 4}, {0, 4}, "TK1", OPTION_REVERSED),
                                  Footing({0, 4}, {0, 0}, "TK1", OPTION_REVERSED)};
  for (CBeam* span : ring) {
    span->m_planAngle = 0;
    // Both flags are set because an unflagged chain is no cantilever whatever its neighbours are;
    // with them the answer depends on the search round the ring.
    span->SetOptionFlags(OPTION_RCONSOLE | OPTION_LCONSOLE, true);
  }
  for (CStripFoundation* span : footings) {
    span->m_planAngle = 0;
    span->SetOptionFlags(OPTION_RCONSOLE | OPTION_LCONSOLE, true);
  }
  // Every query comes back, and whatever it finds in a ring is one of the ring's own members (or nothing): a walk
  // that went round for ever would hang here, and one that ran off the ring would answer a stranger.
  const auto inRing = [&](const CDrawObject* found) {
    // Finding nothing is accepted, since the order of the walk decides whether a ring has a member
    // beyond its end. Beams and footings share the corner coordinates, so both sets count as its
    // own.
    if (!found) return true;
    for (int32_t i = 0; i < 4; ++i)
      if (found == ring[i] || found == footings[i]) return true;
    return false;
  };
  for (int32_t end = 0; end < 2; ++end)
    for (int32_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(::testing::Message() << "end " << end << ", span " << i);
      EXPECT_TRUE(inRing(GetBeamBeyondChainEnd(end, ring[i])));
      EXPECT_TRUE(inRing(FindBeamBeyondChainEnd(ring[i]->GetNode(end), ring[i])));
      EXPECT_TRUE(inRing(GetChainEndNodeObject(ring[i], end)));
      EXPECT_TRUE(inRing(GetFoundationBeyondChainEnd(end, footings[i])));
      EXPECT_TRUE(inRing(GetFoundationChainEndNodeObject(footings[i], end)));
    }
  for (int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(inRing(GetChainStartAlignedMember(ring[i])));
    EXPECT_TRUE(inRing(GetChainEndAlignedMember(ring[i])));
    EXPECT_TRUE(inRing(GetChainStartAlignedMember20(ring[i])));
    EXPECT_TRUE(inRing(GetChainEndAlignedMember20(ring[i])));
    // The answer is not checked, only that the call returns.
    IsRightCantilever(ring[i]);
    IsLeftCantilever(ring[i]);
    EXPECT_TRUE(inRing(GetFoundationChainStartAligned(footings[i])));
    EXPECT_TRUE(inRing(GetFoundationChainEndAligned(footings[i])));
    EXPECT_TRUE(inRing(GetFoundationChainStartAligned20(footings[i])));
    EXPECT_TRUE(inRing(GetFoundationChainEndAligned20(footings[i])));
    IsFoundationRightCantilever(footings[i]);
    IsFoundationLeftCantilever(footings[i]);
  }
}

// Node ids are replaced by ones that no node of this plan is meant to have, at the outer ends of
// the chains. The inner nodes at x = 3 stay intact, so the walks still join the two spans and stop
// where the node is missing.
TEST_F(MemberChains, AMissingNodeEndsAWalkAndEveryQueryThroughIt) {
  CBeam* spans[] = {Span({0, 2}, {3, 2}, "K1"), Span({3, 2}, {6, 2}, "K1")};
  CBeam* beyond = Span({6, 2}, {9, 2}, "K2");
  CBeam* aligned = Span({-3, 2}, {0, 2}, "K3");
  CStripFoundation* footings[] = {Footing({0, 8}, {3, 8}, "TK1"), Footing({3, 8}, {6, 8}, "TK1")};
  CStripFoundation* next = Footing({6, 8}, {9, 8}, "TK2");
  Regenerate();
  // These fatal checks show that each search succeeds while the nodes exist; otherwise the null
  // answers below would prove nothing.
  ASSERT_EQ(beyond, GetBeamBeyondChainEnd(1, spans[0]));
  ASSERT_EQ(aligned, GetChainStartAlignedMember(spans[1]));
  ASSERT_EQ(next, GetFoundationBeyondChainEnd(1, footings[0]));
  spans[1]->m_nodeIds[1] = 987654;
  spans[0]->m_nodeIds[0] = 987655;
  footings[1]->m_nodeIds[1] = 987656;
  // With the flags set, a missing flag cannot be the reason why the cantilever check below fails.
  spans[1]->SetOptionFlags(OPTION_RCONSOLE | OPTION_LCONSOLE, true);
  EXPECT_EQ(spans[1], GetLastSpan(spans[0]));
  EXPECT_EQ(nullptr, GetBeamBeyondChainEnd(1, spans[0]));
  EXPECT_EQ(nullptr, GetChainEndAlignedMember(spans[0]));
  // The query begins at the second span, walks back to the first and fails there, because that
  // span's start node is gone although the aligned beam still ends at its place.
  EXPECT_EQ(nullptr, GetChainStartAlignedMember(spans[1]));
  EXPECT_FALSE(IsRightCantilever(spans[1]));
  EXPECT_EQ(nullptr, GetChainEndNodeObject(spans[0], 1));
  // The last span is still found: a missing node at its far end ends the walk there but does not
  // take the span out of the chain.
  EXPECT_EQ(footings[1], GetLastFoundationSpan(footings[0]));
  EXPECT_EQ(nullptr, GetFoundationBeyondChainEnd(1, footings[0]));
  EXPECT_EQ(nullptr, GetFoundationChainEndAligned20(footings[0]));
}
