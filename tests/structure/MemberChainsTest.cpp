// The chain walkers: first and last spans, columns that end chains, rings of spans without a column.
#include <gtest/gtest.h>

#include "model/ObjectKinds.h"
#include "structure/MemberChains.h"
#include "structure/StripFoundation.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

class MemberChains : public orv::testing::StructureTest {
 protected:
  CBeam* Span(Point2D a, Point2D b, const char* name, uint32_t options = 0) {
    CBeam* beam = AddBeam(a, b, KIND_BEAM, BEAM_SUBTYPE_BEAM, options);
    beam->SetEntityId(name);
    return beam;
  }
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
};

}  // namespace

TEST_F(MemberChains, AThreeSpanBeamHasOneFirstAndOneLastSpanFromEverySpan) {
  CBeam* spans[] = {Span({0, 0}, {3, 0}, "K1"), Span({3, 0}, {7, 0}, "K1"), Span({7, 0}, {9, 0}, "K1")};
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
  EXPECT_EQ(spans[1], GetAdjacentSpan(1, spans[0]));
  EXPECT_EQ(spans[0], GetAdjacentSpan(0, spans[1]));
  EXPECT_EQ(nullptr, GetAdjacentSpan(1, spans[2]));
}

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
  for (CBeam* span : ring) span->m_planAngle = 0;
  EXPECT_EQ(ring[3], GetLastSpan(ring[0]));
  EXPECT_EQ(ring[1], GetFirstSpan(ring[0]));
  for (CBeam* span : ring)
    for (CBeam* other : ring) EXPECT_TRUE(IsSpanOfChain(span, other));
}

TEST_F(MemberChains, StripFoundationsChainByNameAndSectionAndStopAtColumnsAndEdges) {
  CStripFoundation* spans[] = {Footing({0, 0}, {3, 0}, "TK1"), Footing({3, 0}, {7, 0}, "TK1"),
                               Footing({7, 0}, {9, 0}, "TK1")};
  CStripFoundation* other = Footing({3, 0}, {3, 4}, "TK1");     // another direction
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
  spans[1]->m_height = 1.0;
  EXPECT_EQ(spans[0], GetLastFoundationSpan(spans[0]));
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
  EXPECT_NE(nullptr, GetLastFoundationSpan(ring[0]));
  EXPECT_NE(nullptr, GetFirstFoundationSpan(ring[0]));
  for (CStripFoundation* span : ring)
    for (CStripFoundation* other : ring) EXPECT_TRUE(IsSpanOfFoundationChain(span, other));
}
