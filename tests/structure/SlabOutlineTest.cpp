// The slab's regeneration: the outline along the inner faces of its beams and round the columns at their joints,
// whichever way the beams are listed, the net area by hand, the reference faces, the joist lines of ribbed and
// waffle slabs with the gaps they cut, spacings that lay no joists, and the span class of design strips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/ObjectKinds.h"
#include "structure/Slab.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

// The beams 0.25 wide on the axes of a 5 x 4 bay, framing into 0.4 x 0.4 columns at its corners.
class SlabOutline : public orv::testing::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    for (const Point2D& at : {Point2D{0, 0}, Point2D{5, 0}, Point2D{5, 4}, Point2D{0, 4}}) AddColumn(at, 0.2);
    // Drawn round the bay; the beams turn to run left to right and upwards.
    south_ = AddBeam({0, 0}, {5, 0});
    east_ = AddBeam({5, 0}, {5, 4});
    north_ = AddBeam({5, 4}, {0, 4});
    west_ = AddBeam({0, 4}, {0, 0});
  }
  CSlab* Slab(std::initializer_list<CBeam*> parents, int32_t side, int32_t construction = SLAB_PLAIN) {
    auto* slab = new CSlab(window_.get(), SLAB_TYPE_FLOOR);
    slab->AssignHandle();
    window_->GetObjectTable()->Add(slab);
    for (CBeam* beam : parents) slab->LinkParent(beam, true);
    slab->m_referenceSide = side;
    slab->m_construction = construction;
    return slab;
  }
  // The regeneration of the plan, then the slab's pass.
  void Regenerate(CSlab* slab) {
    StructureTest::Regenerate();
    slab->UpdateFromLinks();
  }
  static std::vector<Point2D> Outline(const CSlab* slab) { return slab->GetOutlinePoints(); }
  static std::vector<Point2D> Sorted(std::vector<Point2D> points) {
    std::sort(points.begin(), points.end(), [](const Point2D& a, const Point2D& b) {
      return a.x < b.x - 1e-9 || (std::fabs(a.x - b.x) <= 1e-9 && a.y < b.y);
    });
    return points;
  }
  static void ExpectSamePoints(const std::vector<Point2D>& expected, const std::vector<Point2D>& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(expected[i].x, actual[i].x, 1e-9) << i;
      EXPECT_NEAR(expected[i].y, actual[i].y, 1e-9) << i;
    }
  }
  // The [low, high] stretches that the segments of a list cover along x = at (vertical) or y = at.
  static std::vector<std::pair<double, double>> Stretches(const std::vector<Segment2D>& segments, bool vertical,
                                                          double at) {
    std::vector<std::pair<double, double>> found;
    for (const Segment2D& s : segments) {
      const double u1 = vertical ? s.p1.x : s.p1.y, u2 = vertical ? s.p2.x : s.p2.y;
      // Joist lines stand a few micrometres off their exact places.
      if (std::fabs(u1 - at) > 1e-4 || std::fabs(u2 - at) > 1e-4) continue;
      const double v1 = vertical ? s.p1.y : s.p1.x, v2 = vertical ? s.p2.y : s.p2.x;
      found.emplace_back(std::min(v1, v2), std::max(v1, v2));
    }
    std::sort(found.begin(), found.end());
    return found;
  }
  static void ExpectStretches(const std::vector<std::pair<double, double>>& expected,
                              const std::vector<std::pair<double, double>>& actual, const char* what) {
    ASSERT_EQ(expected.size(), actual.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(expected[i].first, actual[i].first, 1e-4) << what << " " << i;
      EXPECT_NEAR(expected[i].second, actual[i].second, 1e-4) << what << " " << i;
    }
  }

  CBeam* south_ = nullptr;
  CBeam* east_ = nullptr;
  CBeam* north_ = nullptr;
  CBeam* west_ = nullptr;
};

// The inner faces lie 0.125 inside the axes; the columns stand 0.2 into the bay, so each corner of the bay turns
// round the column's inner corner: out along the beam face to the column, 0.075 in, and on along the next face.
const std::vector<Point2D> kBayOutline = {{4.8, 0.125}, {4.8, 0.2},   {4.875, 0.2}, {4.875, 3.8},
                                          {4.8, 3.8},   {4.8, 3.875}, {0.2, 3.875}, {0.2, 3.8},
                                          {0.125, 3.8}, {0.125, 0.2}, {0.2, 0.2},   {0.2, 0.125}};
// 4.75 x 3.75 inside the faces, less the four column corners of 0.075 x 0.075.
constexpr double kBayArea = 4.75 * 3.75 - 4 * 0.075 * 0.075;

TEST_F(SlabOutline, FourBeamsAtFourColumnsGiveTheInnerFacesAndColumnCornersAndTheNetArea) {
  CSlab* slab = Slab({south_, east_, north_, west_}, 3);
  Regenerate(slab);
  ExpectSamePoints(kBayOutline, Outline(slab));
  EXPECT_NEAR(17.79, kBayArea, 1e-12);
  EXPECT_NEAR(kBayArea, slab->m_area, 1e-9);
  // G follows the pass: 2.5 t/m3 x 0.12 m + 150.
  EXPECT_EQ(450, slab->m_deadLoad);
  // A plain slab draws no outline of its own: the members draw theirs.
  EXPECT_TRUE(slab->m_outlineSegments.empty());
}

// A panel 0.25 wide along x = 10 with no column at its ends; the bay's beams run on from the columns at x = 5 into it
// on one side, and beams run from it to columns at x = 15 on the other. The panel cuts the beams that run into it, so
// the slab on either side runs along the panel's face from one beam's face to the other's, as along a beam, and not
// out to the panel's ends inside the beams.
TEST_F(SlabOutline, ASlabBesideAPanelRunsAlongItsFaceFromBeamFaceToBeamFace) {
  CBeam* panel = AddBeam({10, 0}, {10, 4}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  CBeam* west[2] = {AddBeam({5, 0}, {10, 0}), AddBeam({5, 4}, {10, 4})};
  for (const Point2D& at : {Point2D{15, 0}, Point2D{15, 4}}) AddColumn(at, 0.2);
  CBeam* east[3] = {AddBeam({10, 0}, {15, 0}), AddBeam({15, 0}, {15, 4}), AddBeam({10, 4}, {15, 4})};
  CSlab* before = Slab({west[0], panel, west[1], east_}, 3);
  CSlab* beyond = Slab({east[0], east[1], east[2], panel}, 3);
  Regenerate(before);
  beyond->UpdateFromLinks();
  // Each bay is 4.75 x 3.75 between the faces, less the corners of its two columns.
  const std::vector<Point2D> outlines[2] = {
      {{5.2, 0.125}, {9.875, 0.125}, {9.875, 3.875}, {5.2, 3.875}, {5.2, 3.8}, {5.125, 3.8}, {5.125, 0.2}, {5.2, 0.2}},
      {{10.125, 0.125}, {14.8, 0.125}, {14.8, 0.2}, {14.875, 0.2}, {14.875, 3.8}, {14.8, 3.8}, {14.8, 3.875},
       {10.125, 3.875}}};
  const CSlab* slabs[2] = {before, beyond};
  for (int32_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k == 0 ? "before the panel" : "beyond the panel");
    ExpectSamePoints(Sorted(outlines[k]), Sorted(Outline(slabs[k])));
    EXPECT_NEAR(4.75 * 3.75 - 2 * 0.075 * 0.075, slabs[k]->m_area, 1e-9);
  }
}

// Four panels round a bay of 5 x 4 with no column at their corners meet there as beams do, each in the next one's band
// only up to its face: the slab is the rectangle between the inner faces.
TEST_F(SlabOutline, FourPanelsGiveTheRectangleBetweenTheirInnerFaces) {
  CBeam* panels[4] = {AddBeam({20, 0}, {25, 0}, KIND_BEAM, BEAM_SUBTYPE_PANEL),
                      AddBeam({25, 0}, {25, 4}, KIND_BEAM, BEAM_SUBTYPE_PANEL),
                      AddBeam({25, 4}, {20, 4}, KIND_BEAM, BEAM_SUBTYPE_PANEL),
                      AddBeam({20, 4}, {20, 0}, KIND_BEAM, BEAM_SUBTYPE_PANEL)};
  CSlab* slab = Slab({panels[0], panels[1], panels[2], panels[3]}, 3);
  Regenerate(slab);
  const std::vector<Point2D> faces = {{20.125, 0.125}, {24.875, 0.125}, {24.875, 3.875}, {20.125, 3.875}};
  ExpectSamePoints(Sorted(faces), Sorted(Outline(slab)));
  EXPECT_NEAR(4.75 * 3.75, slab->m_area, 1e-9);
}

TEST_F(SlabOutline, TheBeamsListedTheOtherWayRoundGiveTheSameOutline) {
  struct Case {
    const char* what;
    std::vector<CBeam*> parents;
    int32_t side;
    std::vector<CBeam*> normalised;
    int32_t normalisedSide;
  };
  const std::vector<Case> cases = {
      // Reversed list: the chain runs clockwise, with the slab on the other side of its first beam.
      {"reversed", {west_, north_, east_, south_}, 4, {west_, north_, east_, south_}, 4},
      // The first beam's end is on neither end of the second: the chain is turned round and the side swapped.
      {"turned", {south_, west_, north_, east_}, 4, {east_, north_, west_, south_}, 3},
  };
  for (const Case& c : cases) {
    CSlab* slab = Slab({}, c.side);
    for (CBeam* beam : c.parents) slab->LinkParent(beam, true);
    Regenerate(slab);
    ExpectSamePoints(Sorted(kBayOutline), Sorted(Outline(slab)));
    EXPECT_NEAR(kBayArea, slab->m_area, 1e-9) << c.what;
    EXPECT_EQ(c.normalisedSide, slab->m_referenceSide) << c.what;
    for (size_t i = 0; i < c.normalised.size(); ++i)
      EXPECT_EQ(c.normalised[i], slab->GetParent(static_cast<int32_t>(i))) << c.what << " " << i;
  }
}

TEST_F(SlabOutline, FewerThanTwoMembersKeepThePreviousOutline) {
  CSlab* slab = Slab({south_}, 3);
  slab->RemoveNodePoints(slab->GetPointCount());
  for (const Point2D& p : {Point2D{0, 0}, Point2D{2, 0}, Point2D{2, 1}}) slab->AppendNodePoint(p.x, p.y, 0);
  Regenerate(slab);
  ExpectSamePoints({{0, 0}, {2, 0}, {2, 1}}, Outline(slab));
  EXPECT_NEAR(1.0, slab->m_area, 1e-12);
  CSlab* none = Slab({}, 3);
  none->SetNodeXY(0, 7, 8);
  Regenerate(none);
  ExpectSamePoints({{7, 8}}, Outline(none));
  // The drawn outline and the joist lines it was given stay too.
  CSlab* ribbed = Slab({}, 3, SLAB_RIBBED);
  ribbed->m_outlineSegments.push_back({{0, 0}, {1, 0}});
  ribbed->m_joistLines[0].push_back({{{0, 0.5}, {1, 0.5}}, 1, 1});
  Regenerate(ribbed);
  EXPECT_EQ(1u, ribbed->m_outlineSegments.size());
  EXPECT_EQ(1u, ribbed->m_joistLines[0].size());
}

TEST_F(SlabOutline, MembersThatGiveNoAreaKeepThePreviousOutline) {
  CBeam* ties[2] = {AddBeam({0, 1}, {5, 1}, KIND_TIE_BEAM), AddBeam({0, 2}, {5, 2}, KIND_TIE_BEAM)};
  CSlab* slab = Slab({ties[0], ties[1]}, 3);
  slab->SetNodeXY(0, 7, 8);
  Regenerate(slab);
  ExpectSamePoints({{7, 8}}, Outline(slab));
}

TEST_F(SlabOutline, AMemberOfAKindWithoutABandAddsNoCorner) {
  // A tie beam bounds no slab: the corners of the three beams and the joints at their columns remain.
  CBeam* tie = AddBeam({0, 4}, {5, 4}, KIND_TIE_BEAM);
  CSlab* slab = Slab({south_, east_, tie, west_}, 3);
  Regenerate(slab);
  for (const Point2D& p : Outline(slab)) EXPECT_LT(p.y, 3.8 + 1e-9) << p.x;
  EXPECT_GE(slab->GetPointCount(), 6);
}

TEST_F(SlabOutline, ARibbedSlabLaysItsJoistsFromTheNearerReferenceFaceWithTheTypicalOnesAndGaps) {
  // Ribs 0.1 wide every 0.6 from 0.6 off the face; joist 3 and joist -1 are typical.
  struct Case {
    const char* what;
    int32_t member;
    double face;     // the reference face taken
    double inwards;  // the direction into the slab from it
    int32_t firstNumber;
  };
  const std::vector<Case> cases = {
      // South's left face (first) faces the centroid; the joists grow upwards, against the line's c.
      {"south", 0, 0.125, +1, 1},
      // North's right face (second) is the nearer one; into the slab is the side of growing c.
      {"north", 2, 3.875, -1, -1},
  };
  for (const Case& c : cases) {
    CSlab* slab = Slab({south_, east_, north_, west_}, 3, SLAB_RIBBED);
    slab->m_referenceMember[0] = c.member;
    Regenerate(slab);
    const Line2D& reference = slab->m_referenceLine[0];
    EXPECT_NEAR(0, reference.a, 1e-12) << c.what;
    EXPECT_NEAR(1, reference.b, 1e-12) << c.what;
    EXPECT_NEAR(-c.face, reference.c, 1e-12) << c.what;

    // Face lines at D1, D1 + W, D1 + W + D2, ... into the slab, both faces of a joist under its number.
    std::vector<double> expected;
    for (double y = c.face + c.inwards * 0.6; std::fabs(y - c.face) < 3.75; y += c.inwards * 0.6) {
      expected.push_back(y);
      expected.push_back(y + c.inwards * 0.1);
    }
    const std::vector<SlabJoistLine>& lines = slab->m_joistLines[0];
    ASSERT_EQ(expected.size(), lines.size()) << c.what;
    for (size_t i = 0; i < lines.size(); ++i) {
      const SlabJoistLine& line = lines[i];
      EXPECT_NEAR(expected[i], line.segment.p1.y, 1e-4) << c.what << " " << i;
      EXPECT_NEAR(expected[i], line.segment.p2.y, 1e-4) << c.what << " " << i;
      const int32_t joist = static_cast<int32_t>(i / 2) + 1;
      EXPECT_EQ(c.firstNumber * joist, line.number) << c.what << " " << i;
      EXPECT_EQ(line.number == 3 || line.number == -1 ? 1 : 0, line.typical) << c.what << " " << i;
      // Inside the outline: between the beam faces, or the column corners next to the columns.
      const double x0 = std::min(line.segment.p1.x, line.segment.p2.x);
      const double x1 = std::max(line.segment.p1.x, line.segment.p2.x);
      const bool byColumns = std::fabs(line.segment.p1.y - 2) > 1.8;
      EXPECT_NEAR(byColumns ? 0.2 : 0.125, x0, 1e-6) << c.what << " " << i;
      EXPECT_NEAR(byColumns ? 4.8 : 4.875, x1, 1e-6) << c.what << " " << i;
    }
    // The east face of the outline is cut by every joist's strip.
    if (c.inwards > 0) {
      ExpectStretches({{0.2, 0.725}, {0.825, 1.325}, {1.425, 1.925}, {2.025, 2.525}, {2.625, 3.125}, {3.225, 3.725}},
                      Stretches(slab->m_outlineSegments, true, 4.875), c.what);
      // The strip of joist 6 (3.725 to 3.825) also takes the start of the upper column's side face.
      ExpectStretches({{0.125, 0.2}, {3.825, 3.875}}, Stretches(slab->m_outlineSegments, true, 4.8), c.what);
    }
    // Faces along the joists are not cut.
    ExpectStretches({{0.2, 4.8}}, Stretches(slab->m_outlineSegments, false, c.inwards > 0 ? 3.875 : 0.125), c.what);
  }
}

TEST_F(SlabOutline, AWaffleSlabCutsEachDirectionByTheOthersStrips) {
  CSlab* slab = Slab({south_, east_, north_, west_}, 3, SLAB_WAFFLE);
  slab->m_referenceMember[0] = 0;  // south: horizontal joists, numbered 1, 2, ... upwards
  slab->m_referenceMember[1] = 1;  // east: vertical joists, numbered -1, -2, ... westwards
  Regenerate(slab);
  EXPECT_NEAR(-4.875, slab->m_referenceLine[1].c, 1e-12);
  // The vertical strips lie 0.6, 1.2, ... west of x = 4.875, 0.1 wide; the last inside ends at 0.675.
  const std::vector<std::pair<double, double>> acrossVerticals = {{0.125, 0.575}, {0.675, 1.175}, {1.275, 1.775},
                                                                  {1.875, 2.375}, {2.475, 2.975}, {3.075, 3.575},
                                                                  {3.675, 4.175}, {4.275, 4.875}};
  std::vector<Segment2D> joist1;
  for (const SlabJoistLine& line : slab->m_joistLines[0])
    if (line.number == 1) joist1.push_back(line.segment);
  ExpectStretches(acrossVerticals, Stretches(joist1, false, 0.725), "joist 1 of direction 1");
  // The horizontal strips cut the vertical joists the same way, from y = 0.125 upwards.
  std::vector<Segment2D> joist3;
  for (const SlabJoistLine& line : slab->m_joistLines[1]) {
    if (line.number != -3) continue;
    joist3.push_back(line.segment);
    EXPECT_EQ(1, line.typical) << "TYPICALCASETTEX is -3";
  }
  ExpectStretches(
      {{0.125, 0.725}, {0.825, 1.325}, {1.425, 1.925}, {2.025, 2.525}, {2.625, 3.125}, {3.225, 3.725}, {3.825, 3.875}},
      Stretches(joist3, true, 4.875 - 1.8), "joist -3 of direction 2");
  // And the outline loses both kinds of strip: along the south face, between the columns, the vertical ones.
  std::vector<std::pair<double, double>> southFace = acrossVerticals;
  southFace.front().first = 0.2;
  southFace.back().second = 4.8;
  ExpectStretches(southFace, Stretches(slab->m_outlineSegments, false, 0.125), "south face");
}

TEST_F(SlabOutline, SpacingsThatDoNotMoveForwardLayNoJoistsAndRegenerateAtOnce) {
  struct Case {
    double spacing;
    double width;
  };
  for (const Case& c : {Case{0, 0}, Case{-0.1, 0}, Case{-0.2, 0.1}}) {
    CSlab* slab = Slab({south_, east_, north_, west_}, 3, SLAB_RIBBED);
    slab->m_referenceMember[0] = 0;
    slab->m_rib[1] = c.spacing;
    slab->m_rib[2] = c.width;
    Regenerate(slab);
    EXPECT_TRUE(slab->m_joistLines[0].empty()) << c.spacing;
    // The plain outline, uncut.
    EXPECT_EQ(kBayOutline.size(), slab->m_outlineSegments.size()) << c.spacing;
  }
}

TEST_F(SlabOutline, DesignStripsFollowTheOutline) {
  CSlab* slab = Slab({south_, east_, north_, west_}, 3);
  CSlabStrip strip;
  strip.SetLine({0, 1, -2});  // y = 2
  slab->m_strips.push_back(strip);
  Regenerate(slab);
  const Segment2D s = slab->m_strips[0].GetSegment();
  EXPECT_NEAR(0.125, s.p1.x, 1e-9);
  EXPECT_NEAR(4.875, s.p2.x, 1e-9);
  EXPECT_NEAR(2, s.p1.y, 1e-9);
}

TEST_F(SlabOutline, StripsAreClassifiedByTheirLengthAgainstTheSlabAcrossThem) {
  struct Case {
    double width, depth;
    bool alongX;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {6, 2.5, true, 4},  // 6 > 2 x 2.5: one way, along the long side
      {6, 2.5, false, 2},
      {5, 4, true, 3},  // two way, along the long side
      {5, 4, false, 1},
  };
  for (const Case& c : cases) {
    CSlab slab(window_.get(), SLAB_TYPE_FLOOR);
    slab.RemoveNodePoints(slab.GetPointCount());
    for (const Point2D& p : {Point2D{0, 0}, Point2D{c.width, 0}, Point2D{c.width, c.depth}, Point2D{0, c.depth}})
      slab.AppendNodePoint(p.x, p.y, 0);
    CSlabStrip strip;
    if (c.alongX) {
      strip.SetLine({0, 1, -c.depth / 2});
      strip.SetSegment({{0, c.depth / 2}, {c.width, c.depth / 2}});
    } else {
      strip.SetLine({1, 0, -c.width / 2});
      strip.SetSegment({{c.width / 2, 0}, {c.width / 2, c.depth}});
    }
    EXPECT_EQ(c.expected, ClassifySlabStrip(slab, strip)) << c.width << " x " << c.depth << " " << c.alongX;
    // A strip whose line misses the slab has no class.
    strip.SetLine({1, 0, -100});
    EXPECT_EQ(0, ClassifySlabStrip(slab, strip));
  }
}

}  // namespace
