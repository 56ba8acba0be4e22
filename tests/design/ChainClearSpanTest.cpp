// The clear span of a chain of beams between the faces of its supports or the edges of the beams it rests on,
// against points worked by hand. Columns are 40 × 40 centred on their nodes; beams 25 wide, centred.
#include <gtest/gtest.h>

#include <cmath>

#include "design/Rules.h"
#include "structure/Beam.h"
#include "tests/analysis/LoadsFixture.h"

namespace {

class ChainClearSpan : public orv::testing::LoadsTest {
 protected:
  CDrawingWnd* Plan() const { return Storey(0)->GetWindow(); }
  CBeam* Beam(Point2D a, Point2D b, const char* name, double width = 0.25) {
    CBeam* beam = AddBeam(Plan(), a, b);
    beam->SetEntityId(name);
    beam->m_thickness = width;
    beam->m_delta = width / 2;
    beam->m_height = 0.5;
    return beam;
  }
  static void ExpectPoint(const Point2D& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-6);
    EXPECT_NEAR(p.y, y, 1e-6);
  }
};

// At 30 degrees the centre line y = x·tan 30 leaves the first column's square through its side x = 0.2 and enters
// the last one's through x = 5·cos 30 - 0.2.
TEST_F(ChainClearSpan, AnObliqueBeamRunsBetweenTheColumnFaces) {
  const double c = std::cos(M_PI / 6), t = std::tan(M_PI / 6);
  AddColumn(Plan(), {0, 0}, 0.4, 0.4);
  AddColumn(Plan(), {5 * c, 2.5}, 0.4, 0.4);
  CBeam* beam = Beam({0, 0}, {5 * c, 2.5}, "K1");
  Plan()->RegenerateAll();
  Segment2D span{};
  GetChainClearSpan(beam, span);
  ExpectPoint(span.p1, 0.2, 0.2 * t);
  ExpectPoint(span.p2, 5 * c - 0.2, (5 * c - 0.2) * t);
}

// The chain of two spans through a column-free node ends at the edge of a girder 30 wide across it: x = 5 - 0.15.
TEST_F(ChainClearSpan, AChainEndsAtTheEdgeOfTheBeamItRestsOn) {
  AddColumn(Plan(), {0, 0}, 0.4, 0.4);
  CBeam* first = Beam({0, 0}, {2.5, 0}, "K1");
  Beam({2.5, 0}, {5, 0}, "K1");
  Beam({5, -2}, {5, 0}, "K2", 0.3);
  Beam({5, 0}, {5, 2}, "K2", 0.3);
  Plan()->RegenerateAll();
  EXPECT_NE(FindCrossingBeamAtChainEnd(first, 1), nullptr);
  EXPECT_EQ(FindCrossingBeamAtChainEnd(first, 0), nullptr);
  Segment2D span{};
  GetChainClearSpan(first, span);
  ExpectPoint(span.p1, 0.2, 0);
  ExpectPoint(span.p2, 4.85, 0);
}

// A girder 30 wide at 60 degrees: its near face crosses the beam's right edge (y = -0.125) at
// x = 5 - (0.15 + 0.125·cos 60) / sin 60 = 4.754634, its left edge farther on; the span stops at the nearer.
TEST_F(ChainClearSpan, AnObliqueGirderStopsTheSpanAtItsNearerCorner) {
  const double c = std::cos(M_PI / 3), s = std::sin(M_PI / 3);
  AddColumn(Plan(), {0, 0}, 0.4, 0.4);
  CBeam* beam = Beam({0, 0}, {5, 0}, "K1");
  Beam({5 - 2 * c, -2 * s}, {5, 0}, "K2", 0.3);
  Beam({5, 0}, {5 + 2 * c, 2 * s}, "K2", 0.3);
  Plan()->RegenerateAll();
  Segment2D span{};
  GetChainClearSpan(beam, span);
  ExpectPoint(span.p1, 0.2, 0);
  ExpectPoint(span.p2, 5 - (0.15 + 0.125 * c) / s, 0);
}

}  // namespace
