// The section generator's steps on faces added through the face-list calls: section co-ordinates, the profile
// reversed and its planes, the ground line, which points lie under a stepped profile, face planes and projection
// axes, bend cuts, faces in front of the line and the kind switches taken from the settings; in the program's main
// frame, the block the formwork-plan and foundation-plan sections leave in the copy buffer (moved and turned), and
// the section seen from a camera, its picture against a pinhole camera's view of the clipped box.
#include "render/SectionGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "drafting/Block.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/PlaneComparison.h"
#include "model/3DScene.h"
#include "model/BinaryFile.h"
#include "model/LayerTable.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/PlatformTest.h"
#include "render/Light.h"
#include "render/RayTracer.h"
#include "render/RenderFrame.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/OrvApp.h"
#include "tests/analysis/DesignedBuildingFixture.h"
#include "tests/render/ResultWindowFixture.h"
#include "tests/render/SectionFixture.h"
#include "tests/model/WrittenObjects.h"

namespace {

using sectiontest::AddBox;
using sectiontest::AddFlat;
using sectiontest::CSectionTestBox;
using sectiontest::Prepare;
using sectiontest::Section;

constexpr double kSectionTestPi = 3.14159265358979323846;

// A plan point turned by the degrees about the origin.
Point2D SectionTestTurn(const Point2D& p, double degrees) {
  const double a = degrees * kSectionTestPi / 180;
  return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// A 40 × 40 column and a 20 cm wall 3 m long beside it, cut by a straight line at 30 degrees through both.
TEST(SectionGenerator, AStraightLineTurnsTheFacesIntoSectionCoordinates) {
  const double angle = 30;
  const Point2D a = SectionTestTurn({-2, 0}, angle), b = SectionTestTurn({6, 0}, angle);
  for (int32_t mode : {SECTION_MODE_DRAWING, SECTION_MODE_FORMWORK}) {
    SCOPED_TRACE(mode);
    CSectionGenerator generator(Section({a, b}, angle), nullptr, mode);
    // The plan corners, kept to work out where they go.
    std::vector<Point3D> plan;
    const Point2D column[4] = {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}};
    const Point2D wall[4] = {{1, -0.1}, {4, -0.1}, {4, 0.1}, {1, 0.1}};
    for (const Point2D* box : {column, wall}) {
      std::vector<Point2D> turned;
      for (int i = 0; i < 4; ++i) turned.push_back(SectionTestTurn(box[i], angle));
      generator.AddGroup();
      for (int i = 0; i < 4; ++i) {
        generator.AddQuad(turned[static_cast<size_t>(i)], turned[static_cast<size_t>((i + 1) % 4)], 0, 3);
        plan.push_back(Point3D{turned[static_cast<size_t>(i)].x, turned[static_cast<size_t>(i)].y, 0});
      }
    }
    generator.Transform();
    // Turned back by the section angle, the smallest x and y are the shift.
    double minX = 1e300, minY = 1e300, maxX = -1e300;
    for (const Point3D& p : plan) {
      const Point2D t = SectionTestTurn({p.x, p.y}, -angle);
      minX = std::min(minX, t.x);
      minY = std::min(minY, t.y);
      maxX = std::max(maxX, t.x);
    }
    EXPECT_NEAR(generator.Shift().x, minX, 1e-9);
    EXPECT_NEAR(generator.Shift().y, minY, 1e-9);
    double lowX = 1e300, lowY = 1e300;
    for (const auto& group : generator.Groups())
      for (const auto& face : group->m_faces)
        for (const Point3D& v : face->m_vertices) {
          lowX = std::min(lowX, v.x);
          lowY = std::min(lowY, v.y);
        }
    EXPECT_NEAR(lowX, 0, 1e-12);
    EXPECT_NEAR(lowY, 0, 1e-12);
    EXPECT_NEAR(generator.LargestX(), maxX - minX, 1e-9);
    // The column's first corner where the turn and the shift put it.
    const Point3D& first = generator.Groups()[0]->m_faces[0]->m_vertices[0];
    EXPECT_NEAR(first.x, -0.2 - minX, 1e-9);
    EXPECT_NEAR(first.y, -0.2 - minY, 1e-9);
    // The profile runs along +x at the line's depth, its ends pushed far out; its plane stands on it.
    ASSERT_EQ(generator.Profile().size(), 2u);
    EXPECT_NEAR(generator.Profile()[0].y, -minY, 1e-9);
    EXPECT_NEAR(generator.Profile()[1].y, -minY, 1e-9);
    EXPECT_LT(generator.Profile()[0].x, -1e49);
    EXPECT_GT(generator.Profile()[1].x, 1e49);
    ASSERT_EQ(generator.ProfilePlanes().size(), 1u);
    const Plane3D& plane = generator.ProfilePlanes()[0];
    EXPECT_NEAR(std::fabs(plane.b), 1, 1e-12);
    EXPECT_NEAR(plane.a, 0, 1e-12);
    EXPECT_NEAR(plane.c, 0, 1e-12);
    EXPECT_NEAR(plane.b * -minY + plane.d, 0, 1e-9);
    // The ground line, in the section drawing only.
    const double X = generator.LargestX();
    if (mode == SECTION_MODE_DRAWING) {
      ASSERT_EQ(generator.Segments().size(), 1u);
      const CSectionSegment& ground = *generator.Segments()[0];
      EXPECT_NEAR(ground.m_x1, -X / 3, 1e-12);
      EXPECT_NEAR(ground.m_x2, 4 * X / 3, 1e-12);
      EXPECT_EQ(ground.m_z1, 0);
      EXPECT_EQ(ground.m_z2, 0);
      EXPECT_EQ(ground.m_depthLine.p1.y, 30000);
      EXPECT_EQ(ground.m_colour, 235);
      EXPECT_EQ(ground.m_orientation, SECTION_SEGMENT_HORIZONTAL);
    } else {
      EXPECT_TRUE(generator.Segments().empty());
    }
  }
}

// Looked at from side 0 the section turns half round: the profile, then running right to left, is reversed.
TEST(SectionGenerator, AProfileRunningRightToLeftIsReversed) {
  for (int32_t side : {1, 0}) {
    CSectionGenerator generator(Section({{0, 0}, {5, 0}}, 0, side), nullptr, SECTION_MODE_FORMWORK);
    AddBox(generator, 0, 1, 5, 2, 0, 1);
    EXPECT_DOUBLE_EQ(generator.DirectionAngle(), side == 1 ? 0 : 180);
    generator.Transform();
    ASSERT_EQ(generator.Profile().size(), 2u);
    EXPECT_LT(generator.Profile()[0].x, generator.Profile()[1].x);
    // Seen from side 0 the box, behind the line from side 1, lies in front of it.
    const Point3D& corner = generator.Groups()[0]->m_faces[0]->m_vertices[0];
    EXPECT_EQ(generator.IsUnderProfile({corner.x, corner.y}), side == 1);
  }
}

// A stepped profile: along the section at depth 0 up to x = 4, a jog, then at depth 2.
TEST(SectionGenerator, PointsUnderASteppedProfile) {
  CSectionGenerator generator(Section({{0, 0}, {4, 0}, {4, 2}, {8, 2}}), nullptr, SECTION_MODE_FORMWORK);
  generator.Transform();
  const struct {
    Point2D p;
    bool under;
  } cases[] = {
      {{2, 1}, true},      {{2, 0}, true},      {{2, -1}, false},   {{2, -1e-5}, false},  // first segment
      {{6, 2}, true},      {{6, 3}, true},      {{6, 1}, false},                          // second segment
      {{4, 0.5}, true},    {{4, 0}, true},      {{4, -0.5}, false}, {{4, 3}, true},       // on the jog
      {{-100, 0.1}, true}, {{-100, -1}, false}, {{100, 2}, true},   {{100, 1.9}, false},  // beyond the ends
  };
  for (const auto& c : cases) EXPECT_EQ(generator.IsUnderProfile(c.p), c.under) << c.p.x << ", " << c.p.y;
}

// The plane of the largest candidate, the 1e8 scaling of tiny faces, faces without a plane removed, and the axis a
// point-in-polygon test drops: the largest normal component, x before y and z on a tie and z before y.
TEST(SectionGenerator, FacePlanesAndTheirProjectionAxes) {
  const struct {
    std::vector<Point3D> vertices;
    int32_t axis;
    bool removed;
    BYTE edgeOn;
  } cases[] = {
      {{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, 2, false, 1},                  // horizontal: edge-on
      {{{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}}, 1, false, 0},                  // facing the viewer
      {{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}, 0, false, 1},                  // seen edge-on
      {{{0, 0, 0}, {1, -1, 0}, {1, -1, 1}, {0, 0, 1}}, 0, false, 0},                // x and y tie: x
      {{{0, 0, 0}, {1, 0, 0}, {1, 1, -1}, {0, 1, -1}}, 2, false, 0},                // y and z tie: z
      {{{0, 0, 0}, {0.025, 0, 0}, {0.025, 0.025, 0}, {0, 0.025, 0}}, 2, false, 1},  // small: scaled by 1e8
      {{{0, 0, 0}, {1e-4, 0, 0}, {1e-4, 1e-4, 0}, {0, 1e-4, 0}}, 3, true, 0},       // no normal to speak of
      {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, 3, true, 0},                   // a line
      {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 3, true, 0},                              // a point
  };
  for (const auto& c : cases) {
    CSectionGenerator generator(Section({{-10, -10}, {10, -10}}), nullptr, SECTION_MODE_FORMWORK);
    generator.AddGroup();
    auto face = CFacePolygon::Create(0);
    for (const Point3D& v : c.vertices) face->AddVertex(v);
    CFacePolygon* added = generator.AddFace(std::move(face), false);
    generator.ComputeFacePlane(*added);
    generator.MarkEdgeOnFaces();
    SCOPED_TRACE(c.vertices[1].x);
    EXPECT_EQ(added->m_number == -1, c.removed);
    if (c.removed) continue;
    EXPECT_EQ(added->m_projectionAxis, c.axis);
    EXPECT_EQ(added->m_edgeOn, c.edgeOn);
    const Plane3D& p = added->m_plane;
    EXPECT_NEAR(p.a * p.a + p.b * p.b + p.c * p.c, 1, 1e-12);
    for (const Point3D& v : c.vertices) EXPECT_NEAR(p.a * v.x + p.b * v.y + p.c * v.z + p.d, 0, 1e-9);
  }
  // Of the candidates through vertices 0, 1 and k the largest wins: here the one through the far vertex 3, since
  // vertex 2 lies almost on the line of the first two.
  CSectionGenerator generator(Section({{-10, -10}, {10, -10}}), nullptr, SECTION_MODE_FORMWORK);
  generator.AddGroup();
  auto face = CFacePolygon::Create(0);
  for (const Point3D& v : {Point3D{0, 0, 0}, Point3D{1, 0, 0}, Point3D{2, 1e-6, 0.3}, Point3D{0, 1, 0}})
    face->AddVertex(v);
  CFacePolygon* skew = generator.AddFace(std::move(face), false);
  generator.ComputeFacePlane(*skew);
  EXPECT_NEAR(std::fabs(skew->m_plane.c), 1, 1e-12);
  EXPECT_EQ(skew->m_projectionAxis, 2);
}

// At the jogs of a stepped line inside a slab the vertical line's hits pair into cut segments, lowest first; a lone
// face gives an odd hit, which is dropped.
TEST(SectionGenerator, BendCutsPairTheHitsAtTheJogs) {
  CSectionGenerator generator(Section({{0, 1}, {4, 1}, {4, 3}, {8, 3}}), nullptr, SECTION_MODE_FORMWORK);
  CFaceGroup* slab = AddBox(generator, 0, 0, 8, 4, 2.8, 3.0, 10, 15);
  AddFlat(generator, {{0, 0}, {8, 0}, {8, 4}, {0, 4}}, 5);
  CFaceGroup* lone = generator.GetCurrentGroup();
  Prepare(generator);
  ASSERT_EQ(slab->m_cutSegments.size(), 2u);
  const Point2D& shift = generator.Shift();
  for (size_t k = 0; k < 2; ++k) {
    const Segment3D& s = slab->m_cutSegments[k];
    EXPECT_NEAR(s.p1.x, 4 - shift.x, 1e-9);
    EXPECT_NEAR(s.p1.y, (k == 0 ? 1 : 3) - shift.y, 1e-9);
    EXPECT_NEAR(s.p1.z, 2.8, 1e-9);
    EXPECT_NEAR(s.p2.z, 3.0, 1e-9);
  }
  EXPECT_TRUE(lone->m_cutSegments.empty());
}

// A face wholly before the line goes; one wholly beyond stays whole, through the clipping too.
TEST(SectionGenerator, FacesBeforeTheLineAreRemovedAndFacesBeyondItKeptWhole) {
  CSectionGenerator generator(Section({{0, 2}, {10, 2}}), nullptr, SECTION_MODE_FORMWORK);
  CFacePolygon* before = AddFlat(generator, {{0, 0}, {4, 0}, {4, 1}, {0, 1}}, 1);
  CFacePolygon* beyond = AddFlat(generator, {{5, 3}, {9, 3}, {9, 4}, {5, 4}}, 1);
  const int32_t number = beyond->m_number;
  Prepare(generator);
  ASSERT_TRUE(generator.ClipFaces());
  EXPECT_EQ(before->m_number, -1);
  EXPECT_EQ(beyond->m_number, number);
  EXPECT_EQ(beyond->m_vertices.size(), 4u);
  EXPECT_EQ(generator.Groups()[1]->m_faces.size(), 1u);
}

// The settings' kind flags are the switches the objects read.
TEST(SectionGenerator, TheKindFlagsBecomeTheObjectsSwitches) {
  CSectionSettings settings;
  for (BYTE* flag : {&settings.m_walls, &settings.m_beams, &settings.m_architecturalSlabs, &settings.m_structuralSlabs,
                     &settings.m_raftSlabs, &settings.m_roofs, &settings.m_libraryBlocks})
    *flag = 0;
  CSectionGenerator generator(Section({{0, 0}, {1, 0}}, 0, 1, settings), nullptr, SECTION_MODE_DRAWING);
  EXPECT_EQ(generator.m_switches.walls, 0);
  EXPECT_EQ(generator.m_switches.doorsWindows, 0);
  EXPECT_EQ(generator.m_switches.columns, 1);
  EXPECT_EQ(generator.m_switches.beams, 0);
  EXPECT_EQ(generator.m_switches.structSlabs, 0);
  EXPECT_EQ(generator.m_switches.foundations, 1);
  EXPECT_EQ(generator.m_switches.tieBeams, 1);
  EXPECT_EQ(generator.m_switches.roofs, 0);
  EXPECT_EQ(generator.m_switches.libraryBlocks, 0);
  // The depth of a plan point across the section changes sign with the viewing side.
  CSectionGenerator other(Section({{0, 0}, {1, 0}}, 0, 0), nullptr, SECTION_MODE_DRAWING);
  EXPECT_NEAR(generator.GetDepth({0, 3}), 3, 1e-12);
  EXPECT_NEAR(other.GetDepth({0, 3}), -3, 1e-12);
}

// Hidden lines

// A segment from a to b whose edge lies at the depth, in section co-ordinates.
std::unique_ptr<CSectionSegment> HiddenTestSegment(Point2D a, Point2D b, double depth, CFacePolygon* face = nullptr) {
  auto s = CSectionSegment::Make(a.x, a.y, b.x, b.y);
  s->m_face = face;
  s->m_start = a;
  s->m_length = std::hypot(b.x - a.x, b.y - a.y);
  s->m_depthLine = Segment3D{{a.x, depth, a.y}, {b.x, depth, b.y}};
  return s;
}

// A generator whose drawing spans x and z from 0 to 10: a wall face standing at depth 20.
std::unique_ptr<CSectionGenerator> HiddenTestGenerator() {
  auto generator = std::make_unique<CSectionGenerator>(Section({{-1, 0}, {11, 0}}), nullptr, SECTION_MODE_FORMWORK);
  generator->AddGroup();
  generator->AddQuad({0, 20}, {10, 20}, 0, 10);
  AddBox(*generator, 0, 0, 0.1, 0.1, 0, 0.1);
  Prepare(*generator);
  return generator;
}

size_t LiveSegments(const CSectionGenerator& generator) {
  size_t n = 0;
  for (const auto& s : generator.Segments()) n += s ? 1 : 0;
  return n;
}

TEST(SectionGenerator, OfTwoCrossingEdgesAtEqualDepthTheOneVisitedFirstIsSplit) {
  auto generator = HiddenTestGenerator();
  generator->InsertSegment(HiddenTestSegment({1, 1}, {5, 5}, 3));
  generator->InsertSegment(HiddenTestSegment({1, 5}, {5, 1}, 3));
  for (const auto& s : generator->Segments()) generator->AddToGrid(*s);
  ASSERT_TRUE(generator->SplitAtCrossings());
  // The first edge is split at the crossing when it is visited; the second, visited next, then meets the first's
  // split-off piece at that point and is split there in its turn.
  ASSERT_EQ(LiveSegments(*generator), 4u);
  const CSectionSegment& first = *generator->Segments()[0];
  EXPECT_NEAR(first.m_x2, 3, 1e-9);
  EXPECT_NEAR(first.m_z2, 3, 1e-9);
  const CSectionSegment& piece = *generator->Segments()[2];
  EXPECT_NEAR(piece.m_x1, 3, 1e-9);
  EXPECT_NEAR(piece.m_x2, 5, 1e-9);
  EXPECT_NEAR(piece.m_z2, 5, 1e-9);
  const CSectionSegment& second = *generator->Segments()[1];
  EXPECT_NEAR(second.m_x2, 3, 1e-9);
  EXPECT_NEAR(generator->Segments()[3]->m_x2, 5, 1e-9);
  EXPECT_NEAR(generator->Segments()[3]->m_z2, 1, 1e-9);
  // The piece keeps the whole edge's start and length, so its depth is read along the whole edge.
  EXPECT_EQ(piece.m_start.x, 1);
  EXPECT_NEAR(piece.m_length, std::sqrt(32.0), 1e-12);
}

// A cut outline from x = 2 to 4 and z = 2 to 4: an edge crossing it is split at its cut line, and the piece inside is
// not drawn.
TEST(SectionGenerator, AnEdgeCrossingACutLineIsSplitAndItsPieceInsideHidden) {
  auto generator = HiddenTestGenerator();
  CFaceGroup* cut = generator->Groups()[1].get();
  cut->m_cutSegments = {{{2, 0, 2}, {4, 0, 2}}, {{4, 0, 2}, {4, 0, 4}}, {{4, 0, 4}, {2, 0, 4}}, {{2, 0, 4}, {2, 0, 2}}};
  generator->InsertSegment(HiddenTestSegment({0, 3}, {3, 3}, 5));
  for (const auto& s : generator->Segments()) generator->AddToGrid(*s);
  generator->BuildCutPolygons();
  generator->BuildCutLines();
  ASSERT_EQ(generator->Merged().size(), 1u);
  ASSERT_TRUE(generator->SplitAtCrossings());
  ASSERT_TRUE(generator->RemoveHidden());
  ASSERT_TRUE(generator->HideInsideCutAreas());
  int outside = 0, inside = 0, cutLines = 0;
  for (const auto& s : generator->Segments()) {
    if (!s) continue;
    if (s->m_depthLine.p1.y < -1e50) {
      ++cutLines;
      EXPECT_EQ(s->m_colour, 1);
      EXPECT_TRUE(s->m_visible);
      continue;
    }
    if (std::fabs(s->m_x2 - 2) < 1e-9) {
      ++outside;
      EXPECT_TRUE(s->m_visible);
    } else {
      ++inside;
      EXPECT_NEAR(s->m_x1, 2, 1e-9);
      EXPECT_FALSE(s->m_visible);
    }
  }
  EXPECT_EQ(cutLines, 4);
  EXPECT_EQ(outside, 1);
  EXPECT_EQ(inside, 1);
}

// Coincident vertical edges: of two coplanar faces of one material a seam, not drawn; of faces in different planes
// one line; oblique copies are not compared.
TEST(SectionGenerator, DuplicateEdgesAndSeams) {
  const struct {
    bool samePlane;
    bool oblique;
    size_t live;
    int visible;
  } cases[] = {{true, false, 1, 0}, {false, false, 1, 1}, {true, true, 2, 2}};
  for (const auto& c : cases) {
    auto generator = HiddenTestGenerator();
    CFaceGroup wall, column;
    wall.m_mergeClass = column.m_mergeClass = 10;
    CFacePolygon left, right;
    left.m_owner = &wall;
    right.m_owner = &column;
    left.m_plane = {0, 1, 0, -2};
    right.m_plane = c.samePlane ? Plane3D{0, -1, 0, 2} : Plane3D{1, 0, 0, -3};
    const Point2D top = c.oblique ? Point2D{4, 5} : Point2D{3, 5};
    generator->InsertSegment(HiddenTestSegment({3, 1}, top, 2, &left));
    generator->InsertSegment(HiddenTestSegment({3, 1}, top, 2, &right));
    EXPECT_EQ(LiveSegments(*generator), c.live);
    int visible = 0;
    for (const auto& s : generator->Segments()) visible += s && s->m_visible ? 1 : 0;
    EXPECT_EQ(visible, c.visible) << c.samePlane << c.oblique;
  }
}

// Edges at the sizes a drawing may have, their ends moved by fractions and multiples of the equality tolerance, some
// reversed, some oblique, on faces of two materials in two planes: the generator keeps and hides the same ones as
// comparing every new edge with every earlier one does.
TEST(SectionGenerator, DuplicatesFoundAsByComparingEveryPair) {
  const double scales[] = {1e-3, 1, 3e3, 1e7};
  for (double scale : scales) {
    auto generator = HiddenTestGenerator();
    CFaceGroup concrete, brick;
    concrete.m_mergeClass = 10;
    brick.m_mergeClass = 12;
    std::vector<std::unique_ptr<CFacePolygon>> faces;
    for (int f = 0; f < 4; ++f) {
      faces.push_back(std::make_unique<CFacePolygon>());
      faces.back()->m_owner = f % 2 ? &brick : &concrete;
      faces.back()->m_plane = f < 2 ? Plane3D{0, 1, 0, -2} : Plane3D{1, 0, 0, -3};
    }
    std::vector<std::unique_ptr<CSectionSegment>> reference;
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
      seed = seed * 1664525u + 1013904223u;
      return (seed >> 8) % n;
    };
    // Half the edges have one co-ordinate moved: within the tolerance, just inside or outside it, or well outside.
    const double shifts[] = {0.4e-7, -0.4e-7, 0.9e-7, 1.1e-7, -1.5e-7, 3e-7};
    for (int n = 0; n < 600; ++n) {
      const double x = scale * next(4), z = scale * next(4), depth = scale * next(3);
      Point2D a{x, z};
      Point2D b = next(2) ? Point2D{x + scale, z} : Point2D{x, z + scale};
      if (next(8) == 0) b = {x + scale, z + scale};
      if (next(2)) std::swap(a, b);
      double ends[6] = {a.x, depth, a.y, b.x, depth, b.y};
      if (next(2)) {
        double& v = ends[next(6)];
        v += shifts[next(6)] * (std::fabs(v) + 1);
      }
      auto s = CSectionSegment::Make(ends[0], ends[2], ends[3], ends[5]);
      s->m_face = next(5) ? faces[next(4)].get() : nullptr;
      s->m_depthLine = Segment3D{{ends[0], ends[1], ends[2]}, {ends[3], ends[4], ends[5]}};
      // The reference: every earlier edge compared, as the program always did.
      auto copy = std::make_unique<CSectionSegment>(*s);
      CSectionSegment& r = *copy;
      for (auto& earlier : reference) {
        if (!earlier || r.m_orientation == SECTION_SEGMENT_OBLIQUE) continue;
        CSectionSegment& t = *earlier;
        if (t.m_orientation != r.m_orientation || !CSectionSegment::BoxesOverlap(r, t)) continue;
        const bool same =
            (PointsEqual3D(r.m_depthLine.p1, t.m_depthLine.p1) && PointsEqual3D(r.m_depthLine.p2, t.m_depthLine.p2)) ||
            (PointsEqual3D(r.m_depthLine.p1, t.m_depthLine.p2) && PointsEqual3D(r.m_depthLine.p2, t.m_depthLine.p1));
        if (!same) continue;
        if (r.m_face && t.m_face && r.m_face->m_owner->m_mergeClass == t.m_face->m_owner->m_mergeClass &&
            PlanesEqual(r.m_face->m_plane, t.m_face->m_plane) && t.m_duplicate == 0)
          r.m_visible = 0;
        r.m_duplicate = 1;
        earlier.reset();
      }
      reference.push_back(std::move(copy));
      generator->InsertSegment(std::move(s));
    }
    // The generator's list starts with the test drawing's own segments, if any.
    const auto& segments = generator->Segments();
    ASSERT_GE(segments.size(), reference.size());
    const size_t offset = segments.size() - reference.size();
    size_t live = 0, hidden = 0;
    for (size_t i = 0; i < reference.size(); ++i) {
      ASSERT_EQ(segments[offset + i] != nullptr, reference[i] != nullptr) << scale << " " << i;
      if (!reference[i]) continue;
      ++live;
      EXPECT_EQ(segments[offset + i]->m_visible, reference[i]->m_visible) << scale << " " << i;
      EXPECT_EQ(segments[offset + i]->m_duplicate, reference[i]->m_duplicate) << scale << " " << i;
      hidden += reference[i]->m_visible ? 0 : 1;
    }
    // The cases reach both outcomes: copies removed, seams hidden, near misses kept.
    EXPECT_LT(live, 400u) << scale;
    EXPECT_GT(live, 40u) << scale;
    EXPECT_GT(hidden, 0u) << scale;
  }
}

// The ground line behind a wall standing across it: split where the wall's sides cross it, the piece behind the wall
// left out.
TEST(SectionGenerator, TheGroundLineIsSplitAndItsPieceBehindAFaceRemoved) {
  CSectionGenerator generator(Section({{0, 0}, {10, 0}}), nullptr, SECTION_MODE_DRAWING);
  generator.AddGroup();
  generator.AddQuad({2, 5}, {4, 5}, -1, 3);
  Prepare(generator);
  ASSERT_TRUE(generator.ClipFaces());
  ASSERT_TRUE(generator.BuildEdges());
  generator.ComputeGroupBoxes();
  ASSERT_TRUE(generator.SplitAtCrossings());
  ASSERT_TRUE(generator.RemoveHidden());
  // The wall runs from x = 0 to 2 after the shift: the ground line from -2/3 to 8/3.
  std::vector<std::pair<double, double>> ground;
  for (const auto& s : generator.Segments())
    if (s && s->m_depthLine.p1.y == 30000) ground.emplace_back(std::min(s->m_x1, s->m_x2), std::max(s->m_x1, s->m_x2));
  std::sort(ground.begin(), ground.end());
  ASSERT_EQ(ground.size(), 2u);
  EXPECT_NEAR(ground[0].first, -2.0 / 3, 1e-9);
  EXPECT_NEAR(ground[0].second, 0, 1e-9);
  EXPECT_NEAR(ground[1].first, 2, 1e-9);
  EXPECT_NEAR(ground[1].second, 8.0 / 3, 1e-9);
}

// Depth from the nearest vertex: at the far distance or beyond the far colour, nearer the visible colour.
TEST(SectionGenerator, SegmentsBeyondTheFarDistanceTakeTheFarColour) {
  CSectionSettings settings;
  settings.m_farDistance = 10;
  settings.m_farColor = 8;
  settings.m_visibleColor = 235;
  const struct {
    double y1, y2;
    int32_t colour;
  } cases[] = {{12, 12, 8}, {5, 5, 235}, {9, 11, 8}, {8, 11.9, 235}};
  for (const auto& c : cases) {
    auto s = CSectionSegment::Make(0, 0, 1, 0);
    s->m_depthLine = Segment3D{{0, c.y1, 0}, {1, c.y2, 0}};
    s->SetColourByDepth(settings);
    EXPECT_EQ(s->m_colour, c.colour) << c.y1;
  }
}

// Faces all in one horizontal plane, or all in one vertical plane seen edge-on: the drawing has no height or no
// width, and its grid cells take a metre that way; every segment still lands in the grid.
TEST(SectionGenerator, ADrawingWithoutHeightOrWidthStillFillsItsGrid) {
  for (bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal);
    CSectionGenerator generator(Section({{-1, 1}, {5, 1}}), nullptr, SECTION_MODE_DRAWING);
    if (horizontal) {
      AddFlat(generator, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 0);
    } else {
      generator.AddGroup();
      generator.AddQuad({0, 0}, {0, 4}, 0, 3);
    }
    Prepare(generator);
    ASSERT_TRUE(generator.ClipFaces());
    ASSERT_TRUE(generator.BuildEdges());
    ASSERT_TRUE(generator.SplitAtCrossings());
    for (const auto& s : generator.Segments()) {
      if (!s) continue;
      int32_t range[4];
      generator.GetCellRange(*s, range);
      bool listed = false;
      for (int32_t i = range[0]; i <= range[1]; ++i)
        for (int32_t j = range[2]; j <= range[3]; ++j)
          for (const CSectionSegment* t : generator.GridCell(i, j)) listed = listed || t == s.get();
      EXPECT_TRUE(listed) << s->m_x1 << " " << s->m_z1 << " " << s->m_x2 << " " << s->m_z2;
    }
  }
}

// An object that describes no solid but presses Escape when the section asks it for its faces.
class CSectionTestEscape : public CDrawObject {
 public:
  explicit CSectionTestEscape(CDrawingWndModel* window) : CDrawObject(window, 1) {}
  CDrawObject* Clone() const override { return nullptr; }
  void BuildSectionFaces(CFaceList*) override {
    orv::testing::KeyDown(VK_ESCAPE);
    orv::testing::KeyUp(VK_ESCAPE);
  }
};

class SectionGeneratorInTheProgram : public orv::testing::ResultWindowTest {
 protected:
  CDrawingWnd* Plan() {
    app_->mainFrame->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
    orv::testing::PumpUntilIdle();
    CProject* project = GetOpenProject();
    if (!project || !project->GetStory(0)) return nullptr;
    CDrawingWnd* plan = project->GetStory(0)->GetWindow();
    auto* box = new CSectionTestBox(plan);
    box->AssignHandle();
    plan->GetObjectTable()->Add(box);
    return plan;
  }
};

// The formwork-plan (1) and foundation-plan (2) sections leave a block in the copy buffer, for the plan view and
// the ceiling view respectively, named by its layer: the cut moved by minus its lower-left corner and turned by the
// section line's angle in plan, half round more when looked at from side 0. The line runs at 30° through the box's
// middle, so it cuts the box over 2 m: turned back, the block's lines are the 2 × 3 m cut with its corner at the
// origin.
TEST_F(SectionGeneratorInTheProgram, TheStructuralSectionsLeaveABlockInTheCopyBuffer) {
  CDrawingWnd* plan = Plan();
  ASSERT_NE(plan, nullptr);
  ASSERT_NE(app_->copyBuffer, nullptr);
  for (int32_t mode : {SECTION_MODE_FORMWORK, SECTION_MODE_FOUNDATION}) {
    SCOPED_TRACE(mode);
    FreeNamedObjects(app_->copyBuffer);
    // Looked at from the front for the formwork plan, from behind for the foundation plan.
    const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    const int32_t side = mode == SECTION_MODE_FORMWORK ? 1 : 0;
    CSectionGenerator generator(Section({{1 - 3 * c, 0.5 - 3 * s}, {1 + 3 * c, 0.5 + 3 * s}}, 30, side), plan, mode);
    generator.Run();
    EXPECT_EQ(generator.OutputWindow(), nullptr);
    ASSERT_EQ(app_->copyBuffer->GetCount(), 1);
    const auto* item = static_cast<CNamedObject*>(app_->copyBuffer->GetAt(0));
    ASSERT_NE(item->object, nullptr);
    EXPECT_EQ(item->object, generator.OutputBlock());
    EXPECT_EQ(item->object->GetKind(), KIND_BLOCK);
    EXPECT_EQ(item->object->m_notAllowedWorkingMode, mode == SECTION_MODE_FORMWORK ? 0 : 1);
    ASSERT_NE(item->text, nullptr);
    const CLayer* layer = g_layerTable->GetLayer(item->object->m_layer);
    ASSERT_NE(layer, nullptr);
    EXPECT_STREQ(item->text, layer->m_name);
    const auto* block = static_cast<const CBlock*>(item->object);
    const double turn = (side == 0 ? 210.0 : 30.0) * std::numbers::pi / 180;
    // A point of the block, absolute, turned back about the origin.
    const auto back = [&](double x, double y) {
      x += block->m_x[0];
      y += block->m_y[0];
      return Point2D{x * std::cos(turn) + y * std::sin(turn), -x * std::sin(turn) + y * std::cos(turn)};
    };
    ASSERT_EQ(block->GetLineCount(), 4);
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    for (int32_t i = 0; i < block->GetLineCount(); ++i) {
      const BlockLine& line = block->GetLine(i);
      const Point2D a = back(line.x1, line.y1), b = back(line.x2, line.y2);
      EXPECT_TRUE(std::fabs(a.x - b.x) < 1e-9 || std::fabs(a.y - b.y) < 1e-9)
          << "not turned by the section's angle: (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
      for (const Point2D& p : {a, b}) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
      }
    }
    EXPECT_NEAR(left, 0, 1e-9);
    EXPECT_NEAR(bottom, 0, 1e-9);
    EXPECT_NEAR(right, 2, 1e-9);
    EXPECT_NEAR(top, 3, 1e-9);
    // The box was cut: its group has its cut outline.
    ASSERT_FALSE(generator.Groups().empty());
    EXPECT_FALSE(generator.Groups()[0]->m_cutSegments.empty());
  }
  FreeNamedObjects(app_->copyBuffer);
}

// The section seen from a camera, ray traced and as a wire frame: a picture comes, and the render settings' eye is
// the same afterwards.
TEST_F(SectionGeneratorInTheProgram, TheSectionSeenFromACameraGivesTheEyeBack) {
  CDrawingWnd* plan = Plan();
  ASSERT_NE(plan, nullptr);
  auto* camera = new CLight(plan, LIGHT_SUBTYPE_CAMERA);
  camera->m_position = {1, 6, 1.5};
  camera->m_planAngle = 270;
  camera->AssignHandle();
  plan->GetObjectTable()->Add(camera);
  CRenderSettings& render = g_objectSettings->m_render;
  render.m_imageWidth = 40;
  render.m_imageHeight = 30;
  render.m_cameraX = 11;
  render.m_cameraY = 12;
  render.m_cameraZ = 13;
  for (int32_t renderMode : {0, 1}) {
    SCOPED_TRACE(renderMode);
    const int32_t windows = app_->mainFrame->renderWindows.GetCount();
    CSectionGenerator generator(Section({{-1, 0.5}, {3, 0.5}}), plan, SECTION_MODE_DRAWING);
    generator.RunPerspective(camera, renderMode);
    orv::testing::PumpUntilIdle();
    EXPECT_EQ(app_->mainFrame->renderWindows.GetCount(), windows + 1);
    EXPECT_EQ(render.m_cameraX, 11);
    EXPECT_EQ(render.m_cameraY, 12);
    EXPECT_EQ(render.m_cameraZ, 13);
  }
  // Stopped with Escape pressed while the faces are collected, and so asked about while clipping: no picture, the
  // eye as it was.
  auto* escape = new CSectionTestEscape(plan);
  escape->AssignHandle();
  plan->GetObjectTable()->Add(escape);
  orv::testing::ExpectMessageBox(IDYES, "İşlemden Vazgeçilsin mi ?");
  const int32_t windows = app_->mainFrame->renderWindows.GetCount();
  CSectionGenerator stopped(Section({{-1, 0.5}, {3, 0.5}}), plan, SECTION_MODE_DRAWING);
  stopped.RunPerspective(camera, 0);
  EXPECT_TRUE(stopped.Aborted());
  EXPECT_EQ(app_->mainFrame->renderWindows.GetCount(), windows);
  EXPECT_EQ(render.m_cameraZ, 13);
}

// "Kesit Render" of a column lit by one point light at night, its section line in front of the column so that the
// cut removes nothing, against the ray-traced render of the same storey from the same camera without a section:
// the column's two faces the camera sees are lit (neither black nor the sky or ground behind them), and every pixel
// of them, a pixel in from their edges, is the plain render's. The window is captioned as a render from that camera
// is, and the wire frame of "Kesit Perspektif" as a perspective from it.
TEST_F(SectionGeneratorInTheProgram, ASectionRenderLightsTheBuildingAsThePlainRenderDoes) {
  app_->mainFrame->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
  orv::testing::PumpUntilIdle();
  CProject* project = GetOpenProject();
  ASSERT_NE(project, nullptr);
  CStory* storey = project->GetStory(0);
  ASSERT_NE(storey, nullptr);
  CDrawingWnd* plan = storey->GetWindow();
  ASSERT_NE(plan, nullptr);
  auto* column = new CColumn(plan);
  column->AddNodePoints(3);
  column->m_xLength = column->m_yLength = 1;
  column->m_deltaX = column->m_deltaY = 0.5;
  column->m_outlineColor = 232;  // a mid grey
  column->AssignHandle();
  column->m_anchor = column->m_origin = {0, 0};
  column->ConnectNodes();
  plan->GetObjectTable()->Add(column);
  column->FollowNodes();
  column->RebuildGeometry();
  auto* light = new CLight(plan, LIGHT_SUBTYPE_POINT);
  light->m_position = {-3, -3, 2.5};
  light->m_intensity = 10;
  light->m_lightColor = 7;
  light->AssignHandle();
  plan->GetObjectTable()->Add(light);
  // Off the column's corner, looking at its middle: its front (y = -0.5) and left (x = -0.5) faces show.
  CLight* camera = orv::testing::AddCamera(plan, {-2, -6, 1.5}, std::atan2(6.0, 2.0) * 180 / kSectionTestPi, 3);
  CRenderSettings& render = g_objectSettings->m_render;
  constexpr int kWidth = 160, kHeight = 120;
  render.m_imageWidth = kWidth;
  render.m_imageHeight = kHeight;
  render.m_night = 1;
  render.m_shadows = 0;
  render.m_antiAlias = 0;
  render.m_fog = 0;
  // The angles a render from another camera left behind.
  render.m_angleAboutX = 20;
  render.m_angleAboutZ = -135;
  const CRenderSettings before = render;

  const auto newest = [&]() -> CRenderFrame* {
    const int32_t count = app_->mainFrame->renderWindows.GetCount();
    return count > 0 ? dynamic_cast<CRenderFrame*>(
                           static_cast<CCameraView*>(app_->mainFrame->renderWindows.GetAt(count - 1)))
                     : nullptr;
  };
  const auto caption = [](CRenderFrame* window) {
    char text[128] = {};
    ::GetWindowTextA(window->m_hWnd, text, sizeof text);
    return std::string(text);
  };
  const auto sectionPicture = [&](double lineY, int32_t renderMode, std::string* title = nullptr) {
    const int32_t windows = app_->mainFrame->renderWindows.GetCount();
    CSectionGenerator generator(Section({{-5, lineY}, {5, lineY}}), plan, SECTION_MODE_DRAWING);
    generator.RunPerspective(camera, renderMode);
    orv::testing::PumpUntilIdle();
    CRenderFrame* window = newest();
    EXPECT_EQ(app_->mainFrame->renderWindows.GetCount(), windows + 1);
    if (!window || !window->m_bitmap) return std::vector<COLORREF>{};
    window->m_askToSave = 0;
    if (title) *title = caption(window);
    return Picture(window);
  };

  // The plain render, from the camera as the "Render" sheet sets the eye and the angles.
  render.m_cameraX = camera->m_position.x;
  render.m_cameraY = camera->m_position.y;
  render.m_cameraZ = camera->m_position.z + storey->m_elevation;
  render.m_angleAboutX = camera->m_upwardLookAngle;
  render.m_angleAboutY = camera->m_leanAngle;
  render.m_angleAboutZ = camera->m_planAngle - 90;
  std::vector<COLORREF> plain;
  {
    C3DScene scene(RENDER_MODE_RAYTRACE, "DÜZ");
    RaytraceWithProgress(scene, project);
    ASSERT_NE(scene.m_resultWindow, nullptr);
    scene.m_resultWindow->m_askToSave = 0;
    plain = Picture(scene.m_resultWindow);
  }
  render.m_cameraX = before.m_cameraX;
  render.m_cameraY = before.m_cameraY;
  render.m_cameraZ = before.m_cameraZ;
  render.m_angleAboutX = before.m_angleAboutX;
  render.m_angleAboutY = before.m_angleAboutY;
  render.m_angleAboutZ = before.m_angleAboutZ;

  std::string title;
  const std::vector<COLORREF> cut = sectionPicture(-1, 0, &title);
  const std::vector<COLORREF> empty = sectionPicture(5, 0);
  ASSERT_EQ(plain.size(), static_cast<size_t>(kWidth * kHeight));
  ASSERT_EQ(cut.size(), plain.size());
  ASSERT_EQ(empty.size(), plain.size());
  EXPECT_EQ(title, std::string("RENDER, KAMERA 3, ") + storey->m_name);
  // The render settings are as they were.
  EXPECT_EQ(render.m_cameraX, before.m_cameraX);
  EXPECT_EQ(render.m_cameraZ, before.m_cameraZ);
  EXPECT_EQ(render.m_angleAboutX, before.m_angleAboutX);
  EXPECT_EQ(render.m_angleAboutZ, before.m_angleAboutZ);

  // The column's pixels: where the plain render differs from the picture without it, with their neighbours too.
  const auto at = [&](const std::vector<COLORREF>& pixels, int x, int y) {
    return pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)];
  };
  const auto isColumn = [&](int x, int y) { return at(plain, x, y) != at(empty, x, y); };
  int inner = 0, unequal = 0, dark = 0;
  for (int y = 1; y + 1 < kHeight; ++y)
    for (int x = 1; x + 1 < kWidth; ++x) {
      bool within = true;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) within = within && isColumn(x + dx, y + dy);
      if (!within) continue;
      ++inner;
      const COLORREF p = at(cut, x, y);
      if (p != at(plain, x, y) && unequal++ == 0)
        ADD_FAILURE() << "the first pixel unlike the plain render's: " << x << ", " << y << ": " << std::hex << p
                      << " against " << at(plain, x, y);
      if (std::max({GetRValue(p), GetGValue(p), GetBValue(p)}) < 60) ++dark;
    }
  EXPECT_GT(inner, kWidth * kHeight / 20) << "the column hardly shows";
  EXPECT_EQ(unequal, 0);
  EXPECT_EQ(dark, 0) << "pixels of the lit faces are black";

  // The wire frame of "Kesit Perspektif" is captioned as a perspective from the camera.
  sectionPicture(-1, 1, &title);
  EXPECT_EQ(title, std::string("PERSPEKTİF, KAMERA 3, ") + storey->m_name);
}

// "Kesit Perspektif" in both modes: the section along y = 0.5 seen from its side 1 keeps the box's far half, and a
// camera 4 m in front of the box, level, looking along +y at its middle, sees the cut face at y = 0.5. A pinhole
// camera written here (the view plane 0.4 ahead of the eye, square pixels of the larger of 0.3 / height and
// 0.4 / width) puts the clipped box's edges; the ray-traced picture's silhouette is the cut face's rectangle, and
// the wire frame draws its pixels on the clipped box's twelve edges alone, so the whole box's near face, 4.5 pixels
// wider on each side, would show.
TEST_F(SectionGeneratorInTheProgram, TheSectionSeenFromACameraShowsTheClippedBoxWhereAPinholePutsIt) {
  CDrawingWnd* plan = Plan();
  ASSERT_NE(plan, nullptr);
  const Point3D eye{1, -4, 1.5};
  auto* camera = new CLight(plan, LIGHT_SUBTYPE_CAMERA);
  camera->m_position = eye;
  camera->m_planAngle = 90;
  camera->AssignHandle();
  plan->GetObjectTable()->Add(camera);
  constexpr int kWidth = 160, kHeight = 120;
  CRenderSettings& render = g_objectSettings->m_render;
  render.m_imageWidth = kWidth;
  render.m_imageHeight = kHeight;
  render.m_angleAboutX = render.m_angleAboutY = render.m_angleAboutZ = 0;
  render.m_shadows = 0;
  render.m_antiAlias = 0;
  render.m_fog = 0;
  const auto picture = [&](int32_t renderMode, double lineY = 0.5) {
    CSectionGenerator generator(Section({{-1, lineY}, {3, lineY}}), plan, SECTION_MODE_DRAWING);
    generator.RunPerspective(camera, renderMode);
    orv::testing::PumpUntilIdle();
    std::vector<COLORREF> pixels;
    const int32_t count = app_->mainFrame->renderWindows.GetCount();
    auto* window =
        count > 0
            ? dynamic_cast<CRenderFrame*>(static_cast<CCameraView*>(app_->mainFrame->renderWindows.GetAt(count - 1)))
            : nullptr;
    if (!window || !window->m_bitmap) return pixels;
    window->m_askToSave = 0;
    CClientDC client(window);
    HDC memory = ::CreateCompatibleDC(client.m_hDC);
    HGDIOBJ old = ::SelectObject(memory, window->m_bitmap->m_hObject);
    for (int y = 0; y < window->m_bitmapHeight; ++y)
      for (int x = 0; x < window->m_bitmapWidth; ++x) pixels.push_back(::GetPixel(memory, x, y));
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    return pixels;
  };
  const double pixel = std::max(0.3 / kHeight, 0.4 / kWidth);
  const auto project = [&](const Point3D& p) {
    const double depth = p.y - eye.y;
    return Point2D{kWidth / 2.0 + (p.x - eye.x) / depth * 0.4 / pixel,
                   kHeight / 2.0 - (p.z - eye.z) / depth * 0.4 / pixel};
  };
  const auto at = [&](const std::vector<COLORREF>& pixels, int x, int y) {
    return pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)];
  };
  // The cut face's rectangle in pixels.
  const Point2D low = project({0, 0.5, 0}), high = project({2, 0.5, 3});
  const Point2D whole = project({0, 0, 0});
  ASSERT_GT(low.x - whole.x, 4.0) << "the whole box would not show apart from the clipped one";

  // Ray traced: the silhouette, the pixels that differ from the picture of a section beyond the box (the sky and
  // the ground alone), lies within the cut face's rectangle, a pixel's leeway at its edges, and fills it. (No face
  // closes the cut, so the camera looks into the box's far half; the rays that pass between its faces' edges show
  // the sky, so the rectangle is filled but for those seams.)
  const std::vector<COLORREF> empty = picture(0, 5);
  const std::vector<COLORREF> traced = picture(0);
  ASSERT_EQ(traced.size(), static_cast<size_t>(kWidth * kHeight));
  ASSERT_EQ(empty.size(), traced.size());
  int outside = 0, inside = 0, filled = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool object = at(traced, x, y) != at(empty, x, y);
      if (x > low.x + 1 && x < high.x - 1 && y > high.y + 1 && y < low.y - 1) {
        ++inside;
        filled += object ? 1 : 0;
      } else if ((x < low.x - 1 || x > high.x + 1 || y < high.y - 1 || y > low.y + 1) && object && outside++ == 0) {
        ADD_FAILURE() << "ray traced: the first pixel beyond the clipped box's silhouette: " << x << ", " << y;
      }
    }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(filled, inside * 9 / 10) << "the cut face's rectangle is not filled";

  // Wire frame: every drawn pixel (not the background's colour of the corner) within a pixel and a half of one of
  // the clipped box's edges, and every edge of the cut face drawn along its length.
  const std::vector<COLORREF> wire = picture(1);
  ASSERT_EQ(wire.size(), traced.size());
  const COLORREF background = at(wire, 0, 0);
  std::vector<std::pair<Point2D, Point2D>> edges;
  const double xs[2] = {0, 2}, ys[2] = {0.5, 1}, zs[2] = {0, 3};
  for (int a = 0; a < 2; ++a)
    for (int b = 0; b < 2; ++b) {
      edges.push_back({project({xs[0], ys[a], zs[b]}), project({xs[1], ys[a], zs[b]})});
      edges.push_back({project({xs[a], ys[0], zs[b]}), project({xs[a], ys[1], zs[b]})});
      edges.push_back({project({xs[a], ys[b], zs[0]}), project({xs[a], ys[b], zs[1]})});
    }
  const auto distance = [](const Point2D& p, const std::pair<Point2D, Point2D>& e) {
    const double dx = e.second.x - e.first.x, dy = e.second.y - e.first.y;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0 ? std::clamp(((p.x - e.first.x) * dx + (p.y - e.first.y) * dy) / length2, 0.0, 1.0) : 0;
    return std::hypot(p.x - e.first.x - t * dx, p.y - e.first.y - t * dy);
  };
  int drawn = 0, astray = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (at(wire, x, y) == background) continue;
      ++drawn;
      const Point2D p{static_cast<double>(x), static_cast<double>(y)};
      double nearest = 1e300;
      for (const auto& e : edges) nearest = std::min(nearest, distance(p, e));
      if (nearest > 1.5 && astray++ == 0)
        ADD_FAILURE() << "wire frame: a pixel off the clipped box's edges: " << x << ", " << y;
    }
  EXPECT_EQ(astray, 0) << drawn << " pixels drawn";
  // The cut face's four edges drawn along their length: a drawn pixel within a pixel and a half of every point
  // 4 pixels apart on them.
  const Point3D corners[4] = {{0, 0.5, 0}, {2, 0.5, 0}, {2, 0.5, 3}, {0, 0.5, 3}};
  for (int k = 0; k < 4; ++k) {
    const Point2D a = project(corners[k]), b = project(corners[(k + 1) % 4]);
    const int steps = static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 4);
    for (int i = 0; i <= steps; ++i) {
      const Point2D p{a.x + (b.x - a.x) * i / std::max(steps, 1), a.y + (b.y - a.y) * i / std::max(steps, 1)};
      bool found = false;
      for (int y = static_cast<int>(p.y) - 2; y <= static_cast<int>(p.y) + 2; ++y)
        for (int x = static_cast<int>(p.x) - 2; x <= static_cast<int>(p.x) + 2; ++x)
          found = found || (x >= 0 && y >= 0 && x < kWidth && y < kHeight && at(wire, x, y) != background &&
                            std::hypot(x - p.x, y - p.y) <= 1.5);
      EXPECT_TRUE(found) << "the cut face's edge " << k << " is not drawn near " << p.x << ", " << p.y;
    }
  }
}

}  // namespace

namespace {

class SectionOfTheDesignedBuilding : public orv::testing::DesignedBuildingTest {
 protected:
  std::vector<std::string> WrittenObjects(CDrawingWnd* window) const {
    return orv::testing::WrittenObjects(window, ProgramPath("object.bin"));
  }
};

}  // namespace

// The section regenerates the plans it cuts as it collects them, and no others before: the drawing of the whole
// two-storey building is, object for object and byte for byte, the one it makes after every storey plan has been
// regenerated first.
TEST_F(SectionOfTheDesignedBuilding, TheCutRegeneratesOnlyThePlansItTakesAndDrawsAsAfterEveryPlanIsRegenerated) {
  Building();
  CDrawingWnd* plan = LoadsTest::Storey(0)->GetWindow();
  const CSectionDef section = Section({{-1, 1}, {7.3, 1}, {7.3, 3}, {16, 3}});
  const int32_t handle = project_->TakeNextHandle(), node = project_->TakeNextNodeId();
  std::vector<std::string> drawn[2];
  for (int32_t first : {0, 1}) {
    project_->m_nextHandle = handle;
    project_->m_nextNodeId = node;
    if (first) {
      project_->RedrawAll(false);
      orv::testing::ExpectMessageBox(IDYES, "");
    }
    CSectionGenerator generator(section, plan, SECTION_MODE_DRAWING);
    generator.Run();
    ASSERT_NE(generator.OutputWindow(), nullptr);
    drawn[first] = WrittenObjects(generator.OutputWindow());
  }
  EXPECT_GT(drawn[0].size(), 50u);
  ASSERT_EQ(drawn[0].size(), drawn[1].size());
  for (size_t i = 0; i < drawn[0].size(); ++i) EXPECT_TRUE(drawn[0][i] == drawn[1][i]) << i;
}
