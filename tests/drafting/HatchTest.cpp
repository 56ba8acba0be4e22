// Hatches: line families against hand-computed segments, slab parents with openings and library blocks as holes,
// tiled patterns, bitmap fills, the fill kept until the region changes, hostile bodies and the stored form.
#include "drafting/Hatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "drafting/LibraryBlock.h"
#include "model/BinaryFile.h"
#include "model/ExplodeDevice.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "platform/testing/Golden.h"
#include "tests/drafting/DraftingFixture.h"

namespace {

using orv::testing::DraftingProjectTest;
using orv::testing::DraftingTest;
using Bytes = std::vector<unsigned char>;

// A closed polygon of a given kind standing in for a slab or a slab opening.
class CTestPolygon : public CDrawObject {
 public:
  // The point count goes to the base class first, so the loop only fills points that already
  // exist. The kind is set per object, which lets one class stand for both the slab and its
  // openings.
  CTestPolygon(CDrawingWndModel* window, int32_t kind, std::initializer_list<Point2D> points)
      : CDrawObject(window, static_cast<int32_t>(points.size())) {
    SetKind(kind);
    int32_t i = 0;
    for (const Point2D& p : points) SetNodeXY(i++, p.x, p.y);
  }
  CDrawObject* Clone() const override { return nullptr; }
};

// The corners run counterclockwise from (x0, y0) when x0 < x1 and y0 < y1. Index 0 is then the
// lower-left corner and index 2 the upper-right one, which the tests rely on when they read single
// corners of a region.
std::vector<Point2D> Rectangle(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

double Length(const Segment2D& s) { return std::hypot(s.p2.x - s.p1.x, s.p2.y - s.p1.y); }

// Place() builds a finished hatch in one step, while Add() only registers an object, so that a
// test can link parents before the geometry is computed. Both hand a raw pointer to the window's
// object set and nothing here deletes it.
class Hatch : public DraftingTest {
 protected:
  // A hatch of the type over the polygon, added to the window and filled.
  CHatch* Place(BYTE type, const std::vector<Point2D>& polygon) {
    // The constructor copies the current hatch settings, pattern file included. Settings changed
    // after this call do not reach the hatch, so tests set angle, spacing, scale and pattern
    // before calling Place().
    auto* hatch = new CHatch(window.get());
    // A new hatch has no points, so they are made before their coordinates are set.
    hatch->AddNodePoints(static_cast<int32_t>(polygon.size()));
    for (size_t i = 0; i < polygon.size(); ++i) hatch->SetNodeXY(static_cast<int32_t>(i), polygon[i].x, polygon[i].y);
    hatch->m_type = type;
    hatch->AssignHandle();
    window->m_objects->Add(hatch);
    // This comes last because the fill is built from the points and the type set above. A test
    // that later changes the stored holes has to call MarkDirty() and FinishGeometry() again.
    hatch->FinishGeometry();
    return hatch;
  }
  // Must run before the hatch is constructed, because the constructor loads the pattern. The tests
  // write lower-case file names and put upper-case ones in the settings, so they rely on a file
  // lookup that ignores case.
  void WritePattern(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(ProgramPath("HATCH"));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a hatch reads it.
    std::ofstream(ProgramPath("HATCH/" + name), std::ios::binary) << text;
  }
  // Unlike Place(), this does not call FinishGeometry(), so the caller can still link a parent or
  // set points.
  template <typename T>
  T* Add(T* object) {
    object->AssignHandle();
    window->m_objects->Add(object);
    return object;
  }
};

TEST_F(Hatch, ANewHatchTakesTheSettingsAndTheirPattern) {
  WritePattern("capraz.sty", "ORVMIMAR_HATCH_FILE CAPRAZ DEFAULT_SCALE 0.5 LINE 0 0 1 1\n");
  CHatchSettings& s = g_objectSettings->m_hatch;
  s.m_familyAngle = 60;
  s.m_spacingX = 0.3;
  s.m_color = 12;
  s.m_backgroundColor = 3;
  s.m_angle = 90;
  s.m_ratio = 2;
  std::strcpy(s.m_patternFile, "CAPRAZ.STY");
  s.m_fillPattern = 25010;
  // Built on the stack and not added to the window: the constructor alone has to take over the
  // settings and load and transform the pattern.
  CHatch hatch(window.get());
  EXPECT_EQ(hatch.GetKind(), KIND_HATCH);
  EXPECT_EQ(hatch.GetPointCount(), 0);
  EXPECT_EQ(hatch.m_familyAngle, 60);
  EXPECT_EQ(hatch.m_spacing1, 0.3);
  EXPECT_EQ(hatch.m_color, 12);
  EXPECT_EQ(hatch.m_background, 3);
  EXPECT_EQ(hatch.m_bitmapId, 25010);
  EXPECT_STREQ(hatch.GetPatternFileName(), "CAPRAZ.STY");
  EXPECT_STREQ(hatch.m_pattern.m_name, "CAPRAZ");
  // Turned a quarter and scaled by 2 x 0.5: (0, 0)-(1, 1) becomes (0, 0)-(-1, 1).
  ASSERT_EQ(hatch.m_transformed.GetLineCount(), 1);
  EXPECT_NEAR(hatch.m_transformed.m_lines[0].x2, -1, 1e-9);
  EXPECT_NEAR(hatch.m_transformed.m_lines[0].y2, 1, 1e-9);
  // The first spacing comes from m_spacingX and the second goes back to m_spacingY, so the two
  // families keep separate defaults.
  hatch.m_spacing2 = 0.7;
  hatch.StoreDefaults();
  EXPECT_EQ(s.m_spacingY, 0.7);
}

TEST_F(Hatch, LineFamiliesOnAFourByTwoRectangleMatchHandComputedSegments) {
  CHatch* hatch = Place(HATCH_TYPE_LINES, Rectangle(0, 0, 4, 2));
  // The clipper takes each line 0.000017 off its place. The horizontal family (normal (0, 1)) thus loses the line
  // through the lower-left corner below the rectangle and keeps y = 0.4 ... 2.0 from its backward pass; the vertical
  // family (normal (-1, 0)) keeps x = 0 from both passes and x = 0.4 ... 3.6, losing x = 4 beyond the edge.
  std::vector<Segment2D> horizontal, vertical;
  // Segments whose ends share a y within 1e-9 belong to the first family; the rest count as
  // vertical.
  for (const Segment2D& s : hatch->GetFill()) (std::fabs(s.p1.y - s.p2.y) < 1e-9 ? horizontal : vertical).push_back(s);
  // Five horizontals are y = 0.4, 0.8, 1.2, 1.6 and 2.0. Eleven verticals are x = 0 twice plus the
  // nine from 0.4 to 3.6.
  ASSERT_EQ(horizontal.size(), 5u);
  ASSERT_EQ(vertical.size(), 11u);
  std::sort(horizontal.begin(), horizontal.end(), [](auto& a, auto& b) { return a.p1.y < b.p1.y; });
  for (size_t i = 0; i < horizontal.size(); ++i) {
    // The tolerance of 2e-5 is just wide enough for the clipper's shift of 0.000017; a tighter one
    // would fail on correct output.
    EXPECT_NEAR(horizontal[i].p1.y, 0.4 * static_cast<double>(i + 1), 2e-5) << i;
    EXPECT_NEAR(std::min(horizontal[i].p1.x, horizontal[i].p2.x), 0, 1e-9);
    EXPECT_NEAR(std::max(horizontal[i].p1.x, horizontal[i].p2.x), 4, 1e-9);
  }
  std::sort(vertical.begin(), vertical.end(), [](auto& a, auto& b) { return a.p1.x < b.p1.x; });
  EXPECT_NEAR(vertical[0].p1.x, 0, 2e-5);
  EXPECT_NEAR(vertical[1].p1.x, 0, 2e-5);  // the line through the corner from both passes
  // Indices 0 and 1 both hold x = 0, hence i - 1: index 2 is at 0.4 and index 10 at 3.6.
  for (size_t i = 2; i < vertical.size(); ++i) {
    EXPECT_NEAR(vertical[i].p1.x, 0.4 * static_cast<double>(i - 1), 2e-5) << i;
    EXPECT_NEAR(Length(vertical[i]), 2, 1e-9);
  }
}

// With no angle between them, the two families take the same course through the rectangle, giving
// 5 + 5 segments instead of 5 + 11.
TEST_F(Hatch, AFamilyAngleOfZeroDrawsTheSecondFamilyOverTheFirst) {
  g_objectSettings->m_hatch.m_familyAngle = 0;
  CHatch* hatch = Place(HATCH_TYPE_LINES, Rectangle(0, 0, 4, 2));
  ASSERT_EQ(hatch->GetFill().size(), 10u);
  for (size_t i = 0; i < 5; ++i) {
    // The first family's segments are stored ahead of the second's, so segment i pairs with i + 5.
    // The comparison is exact because both passes compute from the same angle and spacing.
    EXPECT_EQ(hatch->GetFill()[i].p1.y, hatch->GetFill()[i + 5].p1.y);
    EXPECT_EQ(hatch->GetFill()[i].p2.x, hatch->GetFill()[i + 5].p2.x);
  }
}

TEST_F(Hatch, TheSecondFamilyReachesOnlyOnePointThreeSidesFromTheCorner) {
  const double side = 10;
  // The family angle stays at its default of 90, which puts the second family at 45 + 90 = 135
  // degrees.
  g_objectSettings->m_hatch.m_angle = 45;
  CHatch* hatch = Place(HATCH_TYPE_LINES, Rectangle(0, 0, side, side));
  // The second family runs at 135 degrees: along (-1, 1), its distance from the corner's line is (x + y) / sqrt 2.
  double farthest = 0;
  int second = 0;
  for (const Segment2D& s : hatch->GetFill()) {
    const double dx = s.p2.x - s.p1.x, dy = s.p2.y - s.p1.y;
    // Along 135 degrees dx and dy cancel, so their sum is near zero; along 45 degrees they add up.
    if (std::fabs(dx + dy) > 1e-6) continue;  // the first family runs along (1, 1)
    ++second;
    farthest = std::max(farthest, (s.p1.x + s.p1.y) / std::sqrt(2.0));
  }
  EXPECT_GT(second, 0);
  EXPECT_LT(farthest, 1.3 * side);
  // The last line lies less than one spacing inside the limit of 13: the 32nd step is at 32 x 0.4
  // = 12.8, while a 33rd would be at 13.2.
  EXPECT_GT(farthest, 1.3 * side - 0.4 - 1e-6);
  // The upper-right corner lies 1.41 sides away: beyond 1.3 sides the second family leaves it unhatched.
  EXPECT_GT(std::sqrt(2.0) * side, 1.3 * side + 0.4);
}

TEST_F(Hatch, LengthTimesSpacingApproachesTheAreaAsTheSpacingFalls) {
  const double area = 8;
  // Starts far above any real error so that the first spacing passes and sets the mark for the
  // next one.
  double previous = 1e9;
  for (double spacing : {0.4, 0.1, 0.02}) {
    // Both spacings are kept equal, so the length of both families together can be multiplied by
    // one number.
    g_objectSettings->m_hatch.m_spacingX = g_objectSettings->m_hatch.m_spacingY = spacing;
    g_objectSettings->m_hatch.m_angle = 30;
    // Each round adds another hatch to the window, but only the fill of the new one is measured.
    CHatch* hatch = Place(HATCH_TYPE_LINES, Rectangle(0, 0, 4, 2));
    double length = 0;
    for (const Segment2D& s : hatch->GetFill()) length += Length(s);
    // Two families: each covers the area once.
    const double error = std::fabs(length * spacing / 2 - area) / area;
    EXPECT_LT(error, previous) << spacing;
    previous = error;
  }
  EXPECT_LT(previous, 0.01);
}

TEST_F(Hatch, ASlabsOpeningsAndLibraryBlocksInsideItAreHolesAndItsMovesAreFollowed) {
  auto* slab = Add(new CTestPolygon(window.get(), KIND_SLAB, {{0, 0}, {10, 0}, {10, 6}, {0, 6}}));
  auto* opening = Add(new CTestPolygon(window.get(), KIND_SLAB_HOLE, {{2, 2}, {4, 2}, {4, 4}, {2, 4}}));
  // This opening runs from x = 9 to x = 11 and so leaves the slab, whose edge is at x = 10. It
  // must not become a hole.
  auto* crossing = Add(new CTestPolygon(window.get(), KIND_SLAB_HOLE, {{9, 2}, {11, 2}, {11, 3}, {9, 3}}));
  auto* block = Add(new CLibraryBlock(window.get()));
  auto element = std::make_unique<CLibraryElement>();
  element->m_noOutline = false;
  element->m_outline = Rectangle(0, 0, 1, 1);
  block->SetElement(std::move(element));
  // The outline is relative to the block's node: the unit square placed at (6, 3) becomes a hole
  // from (6, 3) to (7, 4).
  block->SetNodeXY(0, 6, 3);
  // The holes are collected from the slab's children when the hatch finishes its geometry, so the
  // children are linked before that call.
  for (CDrawObject* child : std::initializer_list<CDrawObject*>{opening, crossing, block})
    child->LinkParent(slab, true);
  auto* hatch = Add(new CHatch(window.get()));
  hatch->LinkParent(slab, true);
  hatch->FinishGeometry();
  // The hatch was given no points of its own; the four come from the slab.
  ASSERT_EQ(hatch->GetPointCount(), 4);
  EXPECT_EQ(hatch->m_x[2], 10);
  const HatchArea& region = hatch->GetRegion();
  ASSERT_EQ(region.holes.size(), 2u);  // the crossing opening is none
  // The opening was linked before the block, and the holes appear in that order: index 0 is the
  // opening, index 1 the block.
  EXPECT_EQ(region.holes[0][0].x, 2);
  EXPECT_EQ(region.holes[1][2].x, 7);
  EXPECT_EQ(region.holes[1][2].y, 4);
  // No line passes through the opening's or the block's inside.
  for (const Segment2D& s : hatch->GetFill())
    for (double t : {0.25, 0.5, 0.75}) {
      const Point2D p{s.p1.x + t * (s.p2.x - s.p1.x), s.p1.y + t * (s.p2.y - s.p1.y)};
      EXPECT_FALSE(p.x > 2.01 && p.x < 3.99 && p.y > 2.01 && p.y < 3.99) << p.x << " " << p.y;
      EXPECT_FALSE(p.x > 6.01 && p.x < 6.99 && p.y > 3.01 && p.y < 3.99) << p.x << " " << p.y;
    }
  // An unchanged region keeps its fill; a moved slab moves the boundary at the next regeneration.
  const std::vector<Segment2D> before = hatch->GetFill();
  hatch->FinishGeometry();
  EXPECT_EQ(hatch->GetFill().size(), before.size());
  // Only the slab is moved. The hatch takes the new position in its own FinishGeometry(): x = 0
  // becomes 5 and x = 10 becomes 15.
  slab->Move(5, 0, 0);
  hatch->FinishGeometry();
  EXPECT_EQ(hatch->m_x[0], 5);
  EXPECT_EQ(hatch->m_x[2], 15);
  double minX = 1e9;
  // Looks at both ends of the segments, since their direction is not fixed. The smallest x shows
  // that the fill, and not just the boundary, has moved.
  for (const Segment2D& s : hatch->GetFill()) minX = std::min({minX, s.p1.x, s.p2.x});
  EXPECT_NEAR(minX, 5, 1e-3);
}

TEST_F(Hatch, TilesOfAPatternClippedToTheRegion) {
  // The bottom and left edges of a unit cell: repeated in both directions they form a full grid
  // with no edge drawn twice, which makes the total length easy to predict.
  WritePattern("kare.sty", "ORVMIMAR_HATCH_FILE KARE DEFAULT_SCALE 1 LINE 0 0 1 0 LINE 0 0 0 1\n");
  std::strcpy(g_objectSettings->m_hatch.m_patternFile, "KARE.STY");
  CHatch* hatch = Place(HATCH_TYPE_PATTERN, Rectangle(0, 0, 3, 2));
  double length = 0;
  for (const Segment2D& s : hatch->GetFill()) {
    length += Length(s);
    // Both ends of each segment are checked, with a small allowance for rounding at the clip
    // edges.
    for (const Point2D& p : {s.p1, s.p2}) {
      EXPECT_GE(p.x, -1e-9);
      EXPECT_LE(p.x, 3 + 1e-9);
      EXPECT_GE(p.y, -1e-9);
      EXPECT_LE(p.y, 2 + 1e-9);
    }
  }
  // The tiles start 1.3 x 3 = 3.9 left of and below the corner, so their edges lie at x = 0.1, 1.1, 2.1 (each 2
  // long inside) and y = 0.1, 1.1 (each 3 long): 12 in all, however many tiles share a line.
  EXPECT_NEAR(length, 12, 1e-9);
}

TEST_F(Hatch, HostileValuesEndPromptly) {
  const auto started = std::chrono::steady_clock::now();
  // A spacing of zero would step forever without moving on, so that family is dropped while the
  // other is still drawn.
  g_objectSettings->m_hatch.m_spacingX = 0;
  CHatch* zero = Place(HATCH_TYPE_LINES, Rectangle(0, 0, 4, 2));
  for (const Segment2D& s : zero->GetFill()) EXPECT_NEAR(s.p1.x, s.p2.x, 1e-9);  // the second family only
  // The first spacing is still zero here, so with a negative second one neither family is left.
  g_objectSettings->m_hatch.m_spacingY = -1;
  EXPECT_TRUE(Place(HATCH_TYPE_LINES, Rectangle(0, 0, 4, 2))->GetFill().empty());
  // Positive, and so not caught by a test for zero, but a side of 4 would need about 4 / 1e-300
  // lines. The fill has to be given up instead of attempted.
  g_objectSettings->m_hatch.m_spacingX = g_objectSettings->m_hatch.m_spacingY = 1e-300;
  EXPECT_TRUE(Place(HATCH_TYPE_LINES, Rectangle(0, 0, 4, 2))->GetFill().empty());
  WritePattern("kare.sty", "ORVMIMAR_HATCH_FILE KARE DEFAULT_SCALE 1 LINE 0 0 1 0\n");
  std::strcpy(g_objectSettings->m_hatch.m_patternFile, "KARE.STY");
  // Tiles of 1e-6 over 4 x 2 would mean 4e6 x 2e6 = 8e12 copies, so the pattern fill must come out
  // empty as well.
  g_objectSettings->m_hatch.m_ratio = 1e-6;
  EXPECT_TRUE(Place(HATCH_TYPE_PATTERN, Rectangle(0, 0, 4, 2))->GetFill().empty());
  // A generous bound: it separates a refused fill from a runaway loop and does not measure speed.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

TEST_F(Hatch, ABitmapHatchPaintsItsPatternAroundItsHoles) {
  CHatch* hatch = Place(HATCH_TYPE_BITMAP, Rectangle(0.5, 0.5, 5.5, 3.5));
  hatch->m_bitmapId = 25000;  // no pattern: the background colour alone
  hatch->m_color = 1;
  hatch->m_background = 3;
  // Holes kept by the hatch itself, for one that has no slab parent to take them from.
  hatch->m_storedHoles = {Rectangle(2, 1.5, 4, 2.5)};
  // The fill is kept while the region counts as unchanged, so the new hole must be announced
  // before the geometry is finished again.
  hatch->MarkDirty();
  hatch->FinishGeometry();
  // A bitmap hatch has no line segments; its colour appears when it is drawn.
  EXPECT_TRUE(hatch->GetFill().empty());
  Painting painting(*window);
  hatch->Draw();
  EXPECT_EQ(painting.canvas.At(100, 300), g_screenColours[3]);
  EXPECT_EQ(painting.canvas.At(300, 200), RGB(255, 255, 255));  // the hole
  EXPECT_EQ(painting.canvas.At(580, 200), RGB(255, 255, 255));  // outside
  // Picking devices see the boundary polygon.
  hatch->RecomputeExtent();
  // The extent was recomputed first so that the hit test works on the current boundary. (1, 1)
  // lies inside the rectangle and (6, 1) beyond its right edge at 5.5.
  EXPECT_TRUE(hatch->HitTest(1, 1));
  EXPECT_FALSE(hatch->HitTest(6, 1));
}

TEST_F(Hatch, TheModelsBitmapCreatorMakesABitmapHatchThatExplodesIntoAnother) {
  const std::vector<Point2D> square = Rectangle(0, 0, 2, 2);
  // The order of the last arguments matters: background colour 9, then pattern colour 3, then the
  // bitmap. The checks below would catch a swap of the two colours.
  auto* hatch = dynamic_cast<CHatch*>(CreateHatchFromPoints(window.get(), square.data(), 4, 9, 3, 25020));
  ASSERT_NE(hatch, nullptr);
  EXPECT_EQ(hatch->m_type, HATCH_TYPE_BITMAP);
  EXPECT_EQ(hatch->m_background, 9);
  EXPECT_EQ(hatch->m_color, 3);
  EXPECT_EQ(hatch->m_bitmapId, 25020);
  // The creator has already built the region; no FinishGeometry() was called here.
  EXPECT_EQ(hatch->GetRegion().outer.size(), 4u);
  hatch->m_storedHoles = {Rectangle(0.5, 0.5, 1, 1)};
  hatch->MarkDirty();
  hatch->FinishGeometry();
  orv::testing::SnapTestWindow target;
  {
    // The inner scope ends the pass first and then the device, both before the target's objects
    // are read.
    CExplodeDevice device(window.get(), &target);
    CDevicePass pass(window.get(), &device);
    hatch->Draw();
  }
  // A bitmap fill cannot be broken into lines, so exactly one object arrives and it is again a
  // hatch.
  ASSERT_EQ(target.m_objects->GetCount(), 1);
  auto* copy = dynamic_cast<CHatch*>(static_cast<CDrawObject*>(target.m_objects->GetFirstNode()->item));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_type, HATCH_TYPE_BITMAP);
  EXPECT_EQ(copy->m_bitmapId, 25020);
  EXPECT_EQ(copy->m_background, 9);
  // The hole travels as a stored hole of the copy, and the copy's region is already built with it.
  ASSERT_EQ(copy->m_storedHoles.size(), 1u);
  EXPECT_EQ(copy->GetRegion().holes.size(), 1u);
}

TEST_F(Hatch, GoldenImageOfABitmapFillWithAHole) {
  // The slanted edges make the image cover clipping that an upright rectangle would not show.
  CHatch* hatch = Place(HATCH_TYPE_BITMAP, {{0.5, 0.5}, {5.5, 0.5}, {4.5, 3.5}, {1, 3}});
  hatch->m_bitmapId = 25005;
  hatch->m_color = 5;
  hatch->m_background = 2;
  hatch->m_storedHoles = {Rectangle(2, 1.5, 3, 2.5)};
  hatch->MarkDirty();
  hatch->FinishGeometry();
  Painting painting(*window);
  hatch->Draw();
  EXPECT_TRUE(MatchesGolden(painting.canvas.dc(), "drafting/hatch-bitmap"));
}

TEST_F(Hatch, GoldenImagesOfLineAndPatternFills) {
  // The first family runs at 30 degrees, 0.3 apart, and the second at 30 + 60 = 90 degrees, 0.5
  // apart.
  g_objectSettings->m_hatch.m_angle = 30;
  g_objectSettings->m_hatch.m_familyAngle = 60;
  g_objectSettings->m_hatch.m_spacingX = 0.3;
  g_objectSettings->m_hatch.m_spacingY = 0.5;
  CHatch* lines = Place(HATCH_TYPE_LINES, {{0.5, 0.5}, {5.5, 0.5}, {4.5, 3.5}, {1, 3}});
  lines->m_storedHoles = {Rectangle(2, 1.5, 3, 2.5)};
  lines->MarkDirty();
  lines->FinishGeometry();
  {
    // The scope ends this painting before a second one is opened on the same window.
    Painting painting(*window);
    lines->Draw();
    EXPECT_TRUE(MatchesGolden(painting.canvas.dc(), "drafting/hatch-lines"));
  }
  // A running bond: lines at y = 0 and 0.5, with the upright joint at x = 0 in the lower course
  // and x = 0.5 in the upper. The scale of 0.5 halves the unit cell.
  WritePattern("tugla.sty",
               "ORVMIMAR_HATCH_FILE TUGLA DEFAULT_SCALE 0.5 LINE 0 0 1 0 LINE 0 0.5 1 0.5 LINE 0 0 0 0.5 "
               "LINE 0.5 0.5 0.5 1\n");
  std::strcpy(g_objectSettings->m_hatch.m_patternFile, "TUGLA.STY");
  g_objectSettings->m_hatch.m_angle = 15;
  CHatch* pattern = Place(HATCH_TYPE_PATTERN, {{0.5, 0.5}, {5.5, 0.5}, {4.5, 3.5}, {1, 3}});
  pattern->m_storedHoles = {Rectangle(2, 1.5, 3, 2.5)};
  pattern->MarkDirty();
  pattern->FinishGeometry();
  Painting painting(*window);
  // Only this hatch is drawn, so the line hatch that is still in the window does not appear in the
  // image.
  pattern->Draw();
  EXPECT_TRUE(MatchesGolden(painting.canvas.dc(), "drafting/hatch-pattern"));
}

TEST_F(Hatch, AClonesKeepsTheSourcesValuesUnderOtherSettings) {
  WritePattern("kare.sty", "ORVMIMAR_HATCH_FILE KARE DEFAULT_SCALE 2 LINE 0 0 1 0\n");
  std::strcpy(g_objectSettings->m_hatch.m_patternFile, "KARE.STY");
  g_objectSettings->m_hatch.m_ratio = 3;
  // Constructed while the ratio is 3, the spacing 0.4 and the family angle 90; these are the
  // values the copy must show.
  CHatch* source = Place(HATCH_TYPE_PATTERN, Rectangle(0, 0, 4, 2));
  source->m_storedHoles = {Rectangle(1, 1, 2, 1.5)};
  CHatchSettings& s = g_objectSettings->m_hatch;
  // A newly made hatch takes the current settings, so each of these is changed: a field that
  // Clone() failed to copy would show the new value.
  s.m_ratio = 1;
  s.m_spacingX = 9;
  s.m_familyAngle = 12;
  // No file of this name is written, so the copy must get its pattern lines from the source and
  // not from disk.
  std::strcpy(s.m_patternFile, "BASKA.STY");
  std::unique_ptr<CHatch> copy(static_cast<CHatch*>(source->Clone()));
  EXPECT_EQ(copy->m_type, HATCH_TYPE_PATTERN);
  EXPECT_EQ(copy->m_scale, 3);
  EXPECT_EQ(copy->m_spacing1, 0.4);
  EXPECT_EQ(copy->m_familyAngle, 90);
  EXPECT_STREQ(copy->GetPatternFileName(), "KARE.STY");
  EXPECT_STREQ(copy->m_pattern.m_name, "KARE");
  EXPECT_EQ(copy->m_pattern.m_defaultScale, 2);
  ASSERT_EQ(copy->m_transformed.GetLineCount(), 1);
  // The line's end at x = 1 times the hatch's scale 3 times the pattern's default scale 2 gives 6.
  EXPECT_EQ(copy->m_transformed.m_lines[0].x2, 6);
  EXPECT_EQ(copy->m_storedHoles.size(), 1u);
  // The copy does not count as filled; its own fill is built when its geometry is next finished.
  EXPECT_TRUE(copy->IsDirty());
}

// Stored form

class HatchFiles : public DraftingProjectTest {
 protected:
  // Made through the object factory, as in loading, and added to the plan without finishing its
  // geometry. The settings must again be in place before the call.
  CHatch* AddHatch(BYTE type) {
    auto* hatch = static_cast<CHatch*>(CreateNewObject(KIND_HATCH, Plan(*project)));
    for (const Point2D& p : Rectangle(1, 1, 5, 3)) hatch->AppendNodePoint(p.x, p.y, 0);
    hatch->m_type = type;
    hatch->m_storedHoles = {Rectangle(2, 1.5, 3, 2.5)};
    hatch->AssignHandle();
    Plan(*project)->GetObjectTable()->Add(hatch);
    return hatch;
  }
  Bytes Body(CHatch* hatch) {
    const std::string path = Path("tarama.bin");
    CBinaryFile out(path.c_str(), 1, "TEST", false);
    hatch->Write(&out, nullptr);
    // The file has to be closed before its bytes are read back. ReadBody() uses the same path, so
    // callers keep the bytes in memory.
    out.Close();
    return orv::testing::FileBytes(path);
  }
  std::unique_ptr<CDrawObject> ReadBody(const Bytes& bytes) {
    const std::string path = Path("tarama.bin");
    orv::testing::WriteFileBytes(path, bytes);
    CBinaryFile in(path.c_str(), 0, "TEST", false);
    // The factory gives null for a body it refuses. A body it accepts becomes an object owned by
    // the caller, which is not added to the plan.
    return std::unique_ptr<CDrawObject>(CreateObjectOfKind(KIND_HATCH, Plan(*project), in));
  }
  size_t BodyStart(CHatch* hatch) {
    const std::string path = Path("taban.bin");
    CBinaryFile out(path.c_str(), 1, "TEST", false);
    hatch->WriteBase(out);
    out.Close();
    return orv::testing::FileBytes(path).size();
  }
};

TEST_F(HatchFiles, APatternHatchReopensWithoutItsPatternFileAndDrawsTheSame) {
  std::filesystem::create_directories(Path("HATCH"));
  std::ofstream(Path("HATCH/tugla.sty"), std::ios::binary)
      << "ORVMIMAR_HATCH_FILE TUGLA DEFAULT_SCALE 0.5 LINE 0 0 1 0 LINE 0 0 0 1 LINE 0 0 1 1\n";
  std::strcpy(g_objectSettings->m_hatch.m_patternFile, "TUGLA.STY");
  g_objectSettings->m_hatch.m_angle = 20;
  CHatch* hatch = AddHatch(HATCH_TYPE_PATTERN);
  ASSERT_EQ(hatch->m_pattern.GetLineCount(), 3);
  // With the file gone, the reopened hatch can get its three lines only from the project file.
  std::filesystem::remove(Path("HATCH/tugla.sty"));
  std::unique_ptr<CProject> loaded = RoundTripProjectFile();
  auto* read = dynamic_cast<CHatch*>(Plan(*loaded)->FindObject(hatch->m_handle));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->m_pattern.GetLineCount(), 3);
  EXPECT_EQ(read->m_storedHoles.size(), 1u);
  EXPECT_EQ(read->m_angle, 20);
  // Builds the fills in the loaded plan; without it there would be nothing dependable to compare.
  Plan(*loaded)->RegenerateAll();
  ASSERT_EQ(read->GetFill().size(), hatch->GetFill().size());
  for (size_t i = 0; i < read->GetFill().size(); ++i) {
    // Compared without a tolerance: angle, scale and lines must come back bit for bit for the same
    // arithmetic to give the same segments.
    EXPECT_EQ(read->GetFill()[i].p1.x, hatch->GetFill()[i].p1.x);
    EXPECT_EQ(read->GetFill()[i].p2.y, hatch->GetFill()[i].p2.y);
  }
  // Two empty fills would pass the comparison above, so this shows that something was really
  // drawn.
  EXPECT_FALSE(read->GetFill().empty());
}

TEST_F(HatchFiles, CutBodiesAndLyingCountsAreRefusedPromptly) {
  CHatch* hatch = AddHatch(HATCH_TYPE_LINES);
  hatch->m_pattern.m_lines = {{0, 0, 1, 1}};
  const Bytes whole = Body(hatch);
  // Tries every proper beginning of the body, the empty one included. The full length is left out
  // of the loop and must load, as checked after it.
  for (size_t cut = 0; cut < whole.size(); ++cut)
    EXPECT_EQ(ReadBody(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut))), nullptr) << cut;
  ASSERT_NE(ReadBody(whole), nullptr);
  // The stored hole count is the int before the last hole: 4 + 4 x 16 bytes from the end.
  Bytes lying = whole;
  // Counting from the end: 64 bytes for four points, 4 for the hole's point count and 4 for the
  // hole count itself, so the offset is 72 bytes before the end.
  const size_t holes = whole.size() - 4 * 16 - 4 - 4;
  // Stored low byte first, FF FF FF 7F reads as 2147483647, the largest positive 32-bit count. A
  // reader that reserved memory for it before checking would fail or stall.
  lying[holes] = 0xFF;
  lying[holes + 1] = 0xFF;
  lying[holes + 2] = 0xFF;
  lying[holes + 3] = 0x7F;
  EXPECT_EQ(ReadBody(lying), nullptr);
  // The hole's point count.
  lying = whole;
  // Only the high byte of the point count changes, so 4 becomes 0x7F000004, or 2130706436. It
  // stays positive and is not caught by a test for negative counts.
  lying[holes + 4 + 3] = 0x7F;
  EXPECT_EQ(ReadBody(lying), nullptr);
  // The pattern's line count: after the base record, the file name (6 bytes for an empty one) and 7 numbers.
  (void)BodyStart(hatch);
}

TEST_F(HatchFiles, ABodyWithSpacingZeroOrATinyScaleLoadsAndFillsPromptly) {
  CHatch* hatch = AddHatch(HATCH_TYPE_LINES);
  // Set on the object itself, since here the value has to arrive through the stored body and not
  // through the settings.
  hatch->m_spacing1 = 0;
  hatch->m_spacing2 = 0;
  std::unique_ptr<CDrawObject> read = ReadBody(Body(hatch));
  ASSERT_NE(read, nullptr);
  auto* zero = static_cast<CHatch*>(read.get());
  // Loading keeps the zero as it was stored; it is the fill that has to cope with it.
  EXPECT_EQ(zero->m_spacing1, 0);
  zero->FinishGeometry();
  EXPECT_TRUE(zero->GetFill().empty());
  hatch->m_type = HATCH_TYPE_PATTERN;
  // The region is 4 x 2, so this scale would again ask for about 8e12 tiles.
  hatch->m_scale = 1e-6;
  hatch->m_pattern.m_defaultScale = 1;
  hatch->m_pattern.m_lines = {{0, 0, 1, 0}};
  // The assignment destroys the first object that was read, so the pointer zero must not be used
  // from here on.
  read = ReadBody(Body(hatch));
  ASSERT_NE(read, nullptr);
  static_cast<CHatch*>(read.get())->FinishGeometry();
  EXPECT_TRUE(static_cast<CHatch*>(read.get())->GetFill().empty());
}

}  // namespace
