// The makers of the detail drawings' bar types, each checked against points, lengths, angles and texts worked out
// by hand.
#include "drawings/RebarShapeCreators.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drawings/RebarShape.h"
#include "foundation/ObjectSet.h"
#include "model/TextItem.h"
#include "tests/drawings/DrawingsFixture.h"

namespace {

using orv::testing::DrawingsTest;

// Short names for the tables below. A text with TOP hangs under its anchor, one with ABOVE stands
// on it with its baseline, so TOP means below the bar and ABOVE means above it.
constexpr int32_t L = TEXT_ALIGN_LEFT;
constexpr int32_t R = TEXT_ALIGN_RIGHT;
constexpr int32_t C = TEXT_ALIGN_CENTRE;
constexpr int32_t TOP = TEXT_ALIGN_TOP;
constexpr int32_t ABOVE = TEXT_ALIGN_BASELINE;
// sqrt(2) / 2 of a 0.1 m hook, and of a 0.05 m one.
constexpr double H1 = 0.0707107;
constexpr double H5 = 0.0353553;

// One expected text, compared field by field with the RebarTextRecord at the same position in the
// shape.
struct Text {
  const char* text;
  // Counted from 1, unlike point indices: segment 3 runs from points[2] to points[3].
  int32_t segment;
  // Share of the drawn segment, measured from its first point. On a main segment from x = 1 to
  // 5.5, 0.2 gives 1 + 0.2 * 4.5 = 1.9.
  double fraction;
  int32_t horizontal;
  int32_t vertical;
  // Across and shift are stored beside the anchor and not added into it: the hook text "12" has a
  // shift of 0.01, yet its anchor is exactly the end of the hook.
  double across;
  double shift;
  int32_t color;
  Point2D anchor;
};

// One call of a maker with everything its shape must hold. The call is kept as a function so that
// Check can run it inside the case's trace, and a failure then names the case.
struct CreatorCase {
  const char* what;
  std::function<CRebarShape*(CDrawingWndModel*)> make;
  // Zero-based index into points. For the hooked bars it is 2, the start of the main segment,
  // because the hook and the leg come first even when their length is zero.
  int32_t anchorIndex;
  double planAngle;
  // World co-ordinates with the plan angle already applied, whereas the angles below are without
  // it.
  std::vector<Point2D> points;
  // Lengths as drawn, which can differ from the written ones: a hooked bar's 3 m main part is
  // drawn 3.1 long and still labelled 300.
  std::vector<double> lengths;
  // One for each entry of lengths, in degrees, and not necessarily within [0, 360): -45 and 315
  // are different expectations here.
  std::vector<double> angles;
  std::vector<Text> texts;
};

// The diameter texts are the only ones in the Symbol face.
bool IsDiameter(const char* text) { return std::string(text).find('F') != std::string::npos; }

// Builds shapes in the fixture's window and compares them with the case tables. The tests delete
// no shape themselves; they stay in the window until TearDown.
class RebarShapeCreators : public DrawingsTest {
 protected:
  void TearDown() override {
    // The window's objects are released before the base fixture takes down the rest.
    window->m_objects.reset();
    DrawingsTest::TearDown();
  }
  // Runs one case from making the shape to its last text. A failed ASSERT returns from this
  // function only, so the calling loop still goes on to the next case.
  void Check(const CreatorCase& c) {
    SCOPED_TRACE(c.what);
    CRebarShape* shape = c.make(window.get());
    ASSERT_NE(shape, nullptr);
    // The maker must have entered the shape in the window's table under its own handle, not merely
    // returned it.
    EXPECT_EQ(window->GetObjectTable()->Find(shape->GetHandle()), shape);
    EXPECT_NE(shape->GetHandle(), 0);
    EXPECT_EQ(shape->GetAnchorIndex(), c.anchorIndex);
    EXPECT_EQ(shape->m_planAngle, c.planAngle);
    // A fixed value, so every case has to pass 1 as its bar colour.
    EXPECT_EQ(shape->m_color, 1);
    // Fatal, because the loop below indexes the shape's arrays by the case's size.
    ASSERT_EQ(shape->GetPointCount(), static_cast<int32_t>(c.points.size()));
    for (size_t i = 0; i < c.points.size(); ++i) {
      // The tolerance covers the table's constants, which are rounded to seven places; H1 alone is
      // about 2e-8 off.
      EXPECT_NEAR(shape->m_x[i], c.points[i].x, 1e-6) << "point " << i;
      EXPECT_NEAR(shape->m_y[i], c.points[i].y, 1e-6) << "point " << i;
      EXPECT_EQ(shape->m_z[i], 0);
    }
    // Checks the table itself: n points are joined by n - 1 segments, and the loop below reads the
    // lengths by segment index.
    ASSERT_EQ(c.lengths.size(), c.points.size() - 1);
    for (int32_t i = 0; i < shape->GetSegmentCount(); ++i) {
      EXPECT_NEAR(shape->GetSegmentLength(i), c.lengths[static_cast<size_t>(i)], 1e-6) << "segment " << i;
      // Equal to within a few units in the last place, so an angle differing by a whole turn
      // fails. This is what pins down where angles are wrapped and where they are not.
      EXPECT_DOUBLE_EQ(shape->GetSegmentAngle(i), c.angles[static_cast<size_t>(i)]) << "segment " << i;
    }
    ASSERT_EQ(shape->GetTextCount(), static_cast<int32_t>(c.texts.size()));
    // Texts are matched by position, so the order in which a maker adds them is part of what is
    // tested.
    for (size_t i = 0; i < c.texts.size(); ++i) {
      const Text& want = c.texts[i];
      const RebarTextRecord& got = shape->GetText(static_cast<int32_t>(i));
      SCOPED_TRACE(std::to_string(i) + " " + want.text);
      EXPECT_STREQ(got.text, want.text);
      // The expected face follows from the text: "4F16" contains an F and needs Symbol, where F
      // shows as a capital phi, while "L=474" does not.
      EXPECT_STREQ(got.face, IsDiameter(want.text) ? "Symbol" : "Times New Roman");
      EXPECT_EQ(got.segment, want.segment);
      EXPECT_DOUBLE_EQ(got.fraction, want.fraction);
      EXPECT_EQ(got.horizontalAlign, want.horizontal);
      EXPECT_EQ(got.verticalAlign, want.vertical);
      EXPECT_DOUBLE_EQ(got.across, want.across);
      EXPECT_DOUBLE_EQ(got.xShift, want.shift);
      EXPECT_EQ(got.color, want.color);
      EXPECT_EQ(got.angle, 0);
      EXPECT_NEAR(got.x, want.anchor.x, 1e-6);
      EXPECT_NEAR(got.y, want.anchor.y, 1e-6);
    }
  }
};

// Written lengths are in centimetres and a hook counts double. With 0.1 hooks, 0.4 and 0.5 legs
// and a 3 m main part, the total is 20 + 40 + 300 + 50 + 20 = 430. The 0.05 allowance is drawn at
// both ends of the main part, giving 3.1, but never written.
TEST_F(RebarShapeCreators, HookedBarsAreBuiltAsWorkedByHand) {
  const CreatorCase cases[] = {
      {"no legs: the allowance is not added, hooks count twice",
       [](CDrawingWndModel* w) {
         // With no legs the hooks rise directly from the main part at 45 degrees, so the first
         // point is 1 + 0.06 * 0.7071 = 1.0424. The total is 12 + 450 + 12 = 474.
         return CreateHookedBarShape(w, 1, 0, 0.06, 0, 4.5, 0, 1, 2, 0.05, 0.1, "4F16", 1, 2, 3, 1, 1);
       },
       2,
       0,
       {{1.0424264, 2.0424264}, {1, 2}, {1, 2}, {5.5, 2}, {5.5, 2}, {5.4575736, 2.0424264}},
       {0.06, 0, 4.5, 0, 0.06},
       {225, 270, 0, 90, 135},
       {{"12", 1, 0, L, TOP, 0, 0.01, 2, {1.0424264, 2.0424264}},
        {"450", 3, 0.2, L, ABOVE, 0.012, 0, 2, {1.9, 2}},
        {"12", 5, 1, R, TOP, 0, -0.01, 2, {5.4575736, 2.0424264}},
        {"L=474", 3, 0.6, L, ABOVE, 0.012, 0, 3, {3.7, 2}},
        {"4F16", 3, 0.55, R, ABOVE, 0.012, 0, 2, {3.475, 2}}}},
      {"legs up",
       [](CDrawingWndModel* w) {
         // With legs the hooks fold inwards from the leg ends, and each leg text sits at the
         // corner with the main part: fraction 1 on the first leg, 0 on the second.
         return CreateHookedBarShape(w, 1, 0, 0.1, 0.4, 3, 0.5, 0, 0, 0.05, 0.1, "2F10", 1, 2, 3, 1, 1);
       },
       2,
       0,
       {{H1, 0.4 - H1}, {0, 0.4}, {0, 0}, {3.1, 0}, {3.1, 0.5}, {3.1 - H1, 0.5 - H1}},
       {0.1, 0.4, 3.1, 0.5, 0.1},
       {135, 270, 0, 90, 225},
       {{"20", 1, 0, R, TOP, 0, 0.01, 2, {H1, 0.4 - H1}},
        {"40", 2, 1, L, ABOVE, 0.012, 0.01, 2, {0, 0}},
        {"300", 3, 0.2, L, ABOVE, 0.012, 0, 2, {0.62, 0}},
        {"50", 4, 0, R, ABOVE, 0.012, -0.01, 2, {3.1, 0}},
        {"20", 5, 1, L, TOP, 0, -0.01, 2, {3.1 - H1, 0.5 - H1}},
        {"L=430", 3, 0.6, L, ABOVE, 0.012, 0, 3, {1.86, 0}},
        {"2F10", 3, 0.55, R, ABOVE, 0.012, 0, 2, {1.705, 0}}}},
      {"legs down, the total alone",
       [](CDrawingWndModel* w) {
         // The last two arguments switch the segment texts and the total with the bar's mark.
         // Without segment texts the total moves from 0.6 to 0.85 and the mark from 0.55 to 0.15:
         // 0.85 * 3.1 = 2.635.
         return CreateHookedBarShape(w, 0, 0, 0.1, 0.4, 3, 0.5, 0, 0, 0.05, 0.1, "2F10", 1, 2, 3, 0, 1);
       },
       2,
       0,
       {{H1, -0.4 + H1}, {0, -0.4}, {0, 0}, {3.1, 0}, {3.1, -0.5}, {3.1 - H1, -0.5 + H1}},
       {0.1, 0.4, 3.1, 0.5, 0.1},
       {225, 90, 0, 270, 135},
       {{"L=430", 3, 0.85, R, ABOVE, 0.012, 0, 3, {2.635, 0}}, {"2F10", 3, 0.15, L, ABOVE, 0.012, 0, 2, {0.465, 0}}}},
      {"legs down with their texts: the hooks' texts above, the legs' below",
       [](CDrawingWndModel* w) {
         // With the last argument 0, both the total and the mark are left out.
         return CreateHookedBarShape(w, 0, 0, 0.1, 0.4, 3, 0.5, 0, 0, 0.05, 0.1, "2F10", 1, 2, 3, 1, 0);
       },
       2,
       0,
       {{H1, -0.4 + H1}, {0, -0.4}, {0, 0}, {3.1, 0}, {3.1, -0.5}, {3.1 - H1, -0.5 + H1}},
       {0.1, 0.4, 3.1, 0.5, 0.1},
       {225, 90, 0, 270, 135},
       {{"20", 1, 0, R, ABOVE, 0, 0.01, 2, {H1, -0.4 + H1}},
        {"40", 2, 1, L, TOP, 0.012, 0.01, 2, {0, 0}},
        {"300", 3, 0.2, L, ABOVE, 0.012, 0, 2, {0.62, 0}},
        {"50", 4, 0, R, TOP, 0.012, -0.01, 2, {3.1, 0}},
        {"20", 5, 1, L, ABOVE, 0, -0.01, 2, {3.1 - H1, -0.5 + H1}}}},
      {"no hook: zero-length hooks without texts, and no hook in the total",
       [](CDrawingWndModel* w) {
         // The hook segments keep their angles of 225 and 135 at zero length, so the bar still has
         // six points and the main part is still segment 3.
         return CreateHookedBarShape(w, 1, 0, 0, 0, 2, 0, 0, 0, 0.05, 0.1, "2F10", 1, 2, 3, 1, 1);
       },
       2,
       0,
       {{0, 0}, {0, 0}, {0, 0}, {2, 0}, {2, 0}, {2, 0}},
       {0, 0, 2, 0, 0},
       {225, 270, 0, 90, 135},
       {{"200", 3, 0.2, L, ABOVE, 0.012, 0, 2, {0.4, 0}},
        {"L=200", 3, 0.6, L, ABOVE, 0.012, 0, 3, {1.2, 0}},
        {"2F10", 3, 0.55, R, ABOVE, 0.012, 0, 2, {1.1, 0}}}},
  };
  // All the shapes of a test gather in the same window; nothing is removed between cases.
  for (const CreatorCase& c : cases) Check(c);
}

TEST_F(RebarShapeCreators, BentUpBarsAreBuiltAsWorkedByHand) {
  // A rise of 0.5 at 45 degrees: each inclined part is 0.5 / sin 45 = 0.7071068 long, written 71.
  constexpr double s = 0.7071068;
  // The texts follow the maker's order, not the segments': both inclined parts (4 and 6) come
  // before the middle part (5).
  const CreatorCase cases[] = {
      {"legs up with every text",
       [](CDrawingWndModel* w) {
         // The total is rounded once, from the unrounded sum: 0.2 + 0.3 + 1 + 0.7071 + 2 + 0.7071
         // + 1 + 0.3 + 0.2 = 6.4142, written 641, although the rounded texts add up to 642. The
         // outer and middle parts are labelled 100 and 200 but drawn 0.95 and 1.8 long.
         return CreateBentUpBarShape(w, 1, 0, 0.1, 0.3, 1, 2, 1, 0.3, 0.5, 45, 0, 0, 0.05, 0.2, 0.1, "3F14", 1, 2, 3, 1,
                                     1);
       },
       2,
       0,
       {{0.15 + H1, 0.3 - H1},
        {0.15, 0.3},
        {0.15, 0},
        {1.1, 0},
        {1.6, 0.5},
        {3.4, 0.5},
        {3.9, 0},
        {4.85, 0},
        {4.85, 0.3},
        {4.85 - H1, 0.3 - H1}},
       {0.1, 0.3, 0.95, s, 1.8, s, 0.95, 0.3, 0.1},
       // -45 for the second inclined part, brought into [0, 360) once a text was placed on it.
       {135, 270, 0, 45, 0, 315, 0, 90, 225},
       {{"20", 1, 0, R, ABOVE, -0.036, 0.01, 2, {0.15 + H1, 0.3 - H1}},
        {"30", 2, 1, L, TOP, 0.012, 0.01, 2, {0.15, 0}},
        {"100", 3, 0.3, L, ABOVE, 0.012, 0, 2, {0.435, 0}},
        {"71", 4, 0.3, L, ABOVE, 0, 0.02, 2, {1.25, 0.15}},
        {"71", 6, 0.7, R, ABOVE, 0, -0.02, 2, {3.75, 0.15}},
        {"200", 5, 0.1, L, ABOVE, 0.012, 0, 2, {1.78, 0.5}},
        {"100", 7, 0.3, L, ABOVE, 0.012, 0, 2, {4.185, 0}},
        {"30", 8, 0, R, TOP, 0.012, -0.01, 2, {4.85, 0}},
        {"20", 9, 1, L, ABOVE, -0.036, -0.01, 2, {4.85 - H1, 0.3 - H1}},
        {"L=641", 5, 0.6, L, ABOVE, 0.012, 0, 3, {2.68, 0.5}},
        {"3F14", 5, 0.5, R, ABOVE, 0.012, 0, 2, {2.5, 0.5}}}},
      {"legs down without legs or segment texts",
       [](CDrawingWndModel* w) {
         // Without legs the first point of the bar proper is at 0.1 instead of 0.15, and the outer
         // parts are drawn at their full 1 m. The total loses both 0.3 legs: 6.4142 - 0.6 =
         // 5.8142, written 581.
         return CreateBentUpBarShape(w, 0, 0, 0.1, 0, 1, 2, 1, 0, 0.5, 45, 0, 0, 0.05, 0.2, 0.1, "3F14", 1, 2, 3, 0, 1);
       },
       2,
       0,
       {{0.1 + H1, -H1},
        {0.1, 0},
        {0.1, 0},
        {1.1, 0},
        {1.6, -0.5},
        {3.4, -0.5},
        {3.9, 0},
        {4.9, 0},
        {4.9, 0},
        {4.9 - H1, -H1}},
       {0.1, 0, 1, s, 1.8, s, 1, 0, 0.1},
       {135, 90, 0, -45, 0, 45, 0, 270, 225},
       {{"L=581", 5, 0.99, R, ABOVE, 0.012, 0, 3, {3.382, -0.5}},
        {"3F14", 5, 0.01, L, ABOVE, 0.012, 0, 2, {1.618, -0.5}}}},
      {"legs up without legs or segment texts: the total hangs below",
       [](CDrawingWndModel* w) {
         // The middle part is now the upper one, so total and mark turn from ABOVE to TOP. Their
         // places stay at 0.99 and 0.01 of the 1.8 m part: 1.6 + 0.018 = 1.618.
         return CreateBentUpBarShape(w, 1, 0, 0.1, 0, 1, 2, 1, 0, 0.5, 45, 0, 0, 0.05, 0.2, 0.1, "3F14", 1, 2, 3, 0, 1);
       },
       2,
       0,
       {{0.1 + H1, H1},
        {0.1, 0},
        {0.1, 0},
        {1.1, 0},
        {1.6, 0.5},
        {3.4, 0.5},
        {3.9, 0},
        {4.9, 0},
        {4.9, 0},
        {4.9 - H1, H1}},
       {0.1, 0, 1, s, 1.8, s, 1, 0, 0.1},
       {225, 270, 0, 45, 0, -45, 0, 90, 135},
       {{"L=581", 5, 0.99, R, TOP, 0.012, 0, 3, {3.382, 0.5}}, {"3F14", 5, 0.01, L, TOP, 0.012, 0, 2, {1.618, 0.5}}}},
      {"legs drawn at half their length",
       [](CDrawingWndModel* w) {
         // The last argument scales only the drawn legs, 0.3 * 0.5 = 0.15. The hooks stay 0.1 long
         // and the total still counts the full legs, hence 641 again.
         return CreateBentUpBarShape(w, 1, 0, 0.1, 0.3, 1, 2, 1, 0.3, 0.5, 45, 0, 0, 0.05, 0.2, 0.1, "3F14", 1, 2, 3, 0,
                                     0.5);
       },
       2,
       0,
       {{0.15 + H1, 0.15 - H1},
        {0.15, 0.15},
        {0.15, 0},
        {1.1, 0},
        {1.6, 0.5},
        {3.4, 0.5},
        {3.9, 0},
        {4.85, 0},
        {4.85, 0.15},
        {4.85 - H1, 0.15 - H1}},
       {0.1, 0.15, 0.95, s, 1.8, s, 0.95, 0.15, 0.1},
       {135, 270, 0, 45, 0, -45, 0, 90, 225},
       {{"L=641", 5, 0.99, R, TOP, 0.012, 0, 3, {3.382, 0.5}}, {"3F14", 5, 0.01, L, TOP, 0.012, 0, 2, {1.618, 0.5}}}},
  };
  for (const CreatorCase& c : cases) Check(c);
}

TEST_F(RebarShapeCreators, StirrupsAreBuiltAsWorkedByHand) {
  // cos 20 and sin 20 of the sloped closure, 0.26 long.
  constexpr double cx = 0.2443201, cy = 0.0889252;
  // Shared by both closures of variant 0. "10" is twice the 0.05 hook, and the total is 2 * 45 + 2
  // * 25 + 2 * 10 = 160. The texts give the nominal sides, so 45 stands on a side drawn 0.46 long
  // and 25 on the closure drawn 0.26 long. Segment 3 carries two texts at one anchor, its length
  // above and the total below.
  const std::vector<Text> texts = {
      {"10", 1, 0.5, C, TOP, 0.01, 0, 2, {1.25 - H5 / 2, 1.45 - H5 / 2}},
      {"45", 2, 0.5, L, TOP, 0.012, 0, 2, {1.25, 1.225}},
      {"45", 4, 0.5, R, TOP, 0.01, 0, 2, {1, 1.23}},
      {"25", 3, 0.9, L, ABOVE, 0.01, 0, 2, {1.025, 1}},
      {"25", 5, 0.1, L, TOP, 0.01, 0, 2, {1 + cx / 10, 1.46 + cy / 10}},
      {"L=160", 3, 0.9, L, TOP, 0.01, 0, 2, {1.025, 1}},
  };
  std::vector<Text> flat = texts;
  // Only the closure's own text moves: a tenth along a flat closure of 0.22 is 1 + 0.022. The
  // other texts lie on segments both closures share.
  flat[4].anchor = {1.022, 1.46};
  // The last argument chooses the sloped closure in variant 0, at 20 degrees. The argument before
  // it is 99 in one case and 0 in the next, and the total remains 160 in both.
  const CreatorCase cases[] = {
      {"variant 0, sloped closure",
       [](CDrawingWndModel* w) { return CreateStirrupShape(w, 0, 1, 1, 0.25, 0.45, 0.05, 1, 2, 0.08, 99, 1); },
       3,
       0,
       {{1.25 - H5, 1.45 - H5},
        {1.25, 1.45},
        {1.25, 1},
        {1, 1},
        {1, 1.46},
        {1 + cx, 1.46 + cy},
        {1 + cx - H5, 1.46 + cy - H5}},
       {0.05, 0.45, 0.25, 0.46, 0.26, 0.05},
       {45, 270, 180, 90, 20, 225},
       texts},
      {"variant 0, flat closure",
       [](CDrawingWndModel* w) { return CreateStirrupShape(w, 0, 1, 1, 0.25, 0.45, 0.05, 1, 2, 0.08, 0, 0); },
       3,
       0,
       {{1.25 - H5, 1.45 - H5}, {1.25, 1.45}, {1.25, 1}, {1, 1}, {1, 1.46}, {1.22, 1.46}, {1.22 - H5, 1.46 - H5}},
       {0.05, 0.45, 0.25, 0.46, 0.22, 0.05},
       {45, 270, 180, 90, 0, 225},
       flat},
      {"variant 1: no texts",
       [](CDrawingWndModel* w) { return CreateStirrupShape(w, 1, 0, 0, 0.25, 0.45, 0.05, 1, 2, 0.08, 0, 1); },
       2,
       0,
       {{0.26 - H5, H5},
        {0.26, 0},
        {0, 0},
        {0, 0.46},
        {0.25, 0.46},
        {0.25 + cy / 0.26 * 0.45, 0.46 - cx / 0.26 * 0.45},
        {0.25 + cy / 0.26 * 0.45 - H5, 0.46 - cx / 0.26 * 0.45 + H5}},
       {0.05, 0.26, 0.46, 0.25, 0.45, 0.05},
       {315, 180, 90, 0, 290, 135},
       {}},
      {"variant 2: no texts",
       [](CDrawingWndModel* w) { return CreateStirrupShape(w, 2, 0, 0, 0.25, 0.45, 0.05, 1, 2, 0.08, 0, 1); },
       2,
       0,
       {{H5, 0.45 - H5},
        {0, 0.45},
        {0, 0},
        {0.25, 0},
        {0.25, 0.46},
        {0.25 - cx, 0.46 + cy},
        {0.25 - cx + H5, 0.46 + cy - H5}},
       {0.05, 0.45, 0.25, 0.46, 0.26, 0.05},
       {135, 270, 0, 90, 160, 315},
       {}},
  };
  for (const CreatorCase& c : cases) Check(c);
  // The text height is the one given.
  CRebarShape* stirrup = CreateStirrupShape(window.get(), 0, 0, 0, 0.25, 0.45, 0.05, 1, 2, 0.08, 0, 1);
  // Check does not look at the text height, so it is tested here on a shape of its own.
  EXPECT_EQ(stirrup->m_textHeight, 0.08);
}

// The total counts each 0.1 hook double: 0.5 + 1 + 0.5 + 2 * 0.2 = 2.4, written 240. Total and
// mark share one anchor in the middle of segment 4 and are kept apart only by their across values,
// 0.012 and 0.12.
TEST_F(RebarShapeCreators, UBarsAreBuiltAsWorkedByHand) {
  const Text up6 = {"L=240", 4, 0.5, C, ABOVE, 0.012, 0, 3, {1.25, 2}};
  const CreatorCase cases[] = {
      {"up, direction set",
       [](CDrawingWndModel* w) {
         return CreateUBarShapeUp(w, "F12", 0, 0.1, 0.5, 1, 0.5, 1, 1, 0.1, 1, 3, 4, 1, 0, 0.2, 0.4);
       },
       2,
       0,
       {{1.5 - H1, 1 + H1}, {1.5, 1}, {1, 1}, {1, 2}, {1.5, 2}, {1.5 - H1, 2 - H1}},
       {0.1, 0.5, 1, 0.5, 0.1},
       {315, 180, 90, 0, 225},
       {up6, {"F12", 4, 0.5, C, ABOVE, 0.12, 0, 4, {1.25, 2}}}},
      {"up, direction clear, plan angle 90: the anchor moves L3 along the plan angle",
       [](CDrawingWndModel* w) {
         // The given point (1, 1) becomes the bar's second point, and the anchor lies 0.5 further
         // on at (1, 1.5). Segment angles leave the plan angle out: the second segment is 0 here
         // but runs straight up the drawing.
         return CreateUBarShapeUp(w, "F12", 90, 0.1, 0.5, 1, 0.5, 1, 1, 0.1, 1, 3, 4, 0, 0, 0.2, 0.4);
       },
       2,
       90,
       {{1 - H1, 1 + H1}, {1, 1}, {1, 1.5}, {0, 1.5}, {0, 1}, {H1, 1 + H1}},
       {0.1, 0.5, 1, 0.5, 0.1},
       {225, 0, 90, 180, 315},
       {{"L=240", 4, 0.5, C, ABOVE, 0.012, 0, 3, {0, 1.25}}, {"F12", 4, 0.5, C, ABOVE, 0.12, 0, 4, {0, 1.25}}}},
      {"up with the second return: the total adds 1.85 m + o",
       [](CDrawingWndModel* w) {
         // 1.85 * 0.2 + 0.4 = 0.77 on top of 2.4 gives 317. The return as drawn is shorter, 0.2 +
         // 0.36 + 0.17 = 0.73, so the total cannot be had by adding up the drawn segments.
         return CreateUBarShapeUp(w, "F12", 0, 0.1, 0.5, 1, 0.5, 1, 1, 0.1, 1, 3, 4, 1, 1, 0.2, 0.4);
       },
       2,
       0,
       {{1.5 - H1, 1 + H1},
        {1.5, 1},
        {1, 1},
        {1, 2},
        {1.5, 2},
        {1.5, 1.8},
        {1.14, 1.8},
        {1.14, 1.97},
        {1.14 + H1, 1.97 - H1}},
       {0.1, 0.5, 1, 0.5, 0.2, 0.36, 0.17, 0.1},
       {315, 180, 90, 0, 270, 180, 90, 315},
       {{"L=317", 4, 0.5, C, ABOVE, 0.012, 0, 3, {1.25, 2}}, {"F12", 4, 0.5, C, ABOVE, 0.12, 0, 4, {1.25, 2}}}},
      {"down, direction set",
       [](CDrawingWndModel* w) {
         // The arguments are those of the first upward case; the bar is mirrored about the line y
         // = 1 through its anchor, with the texts still above segment 4.
         return CreateUBarShapeDown(w, "F12", 0, 0.1, 0.5, 1, 0.5, 1, 1, 0.1, 1, 3, 4, 1, 0, 0.2, 0.4);
       },
       2,
       0,
       {{1.5 - H1, 1 - H1}, {1.5, 1}, {1, 1}, {1, 0}, {1.5, 0}, {1.5 - H1, H1}},
       {0.1, 0.5, 1, 0.5, 0.1},
       {45, 180, 270, 0, 135},
       {{"L=240", 4, 0.5, C, ABOVE, 0.012, 0, 3, {1.25, 0}}, {"F12", 4, 0.5, C, ABOVE, 0.12, 0, 4, {1.25, 0}}}},
      {"down with the second return, direction clear: the total leaves the return out",
       [](CDrawingWndModel* w) {
         return CreateUBarShapeDown(w, "F12", 0, 0.1, 0.5, 1, 0.5, 1, 1, 0.1, 1, 3, 4, 0, 1, 0.2, 0.4);
       },
       2,
       0,
       {{1 + H1, 1 - H1}, {1, 1}, {1.5, 1}, {1.5, 0}, {1, 0}, {1, 0.2}, {1.4, 0.2}, {1.4, 0.03}, {1.4 - H1, 0.03 + H1}},
       {0.1, 0.5, 1, 0.5, 0.2, 0.4, 0.17, 0.1},
       {135, 0, 270, 180, 90, 0, 270, 135},
       {{"L=240", 4, 0.5, C, ABOVE, 0.012, 0, 3, {1.25, 0}}, {"F12", 4, 0.5, C, ABOVE, 0.12, 0, 4, {1.25, 0}}}},
  };
  for (const CreatorCase& c : cases) Check(c);
}

// Checks the angle tables of the bar types alone, before any length is set. Hooks add one segment
// at each end, which is why the anchor moves from point 0 to point 1.
TEST_F(RebarShapeCreators, BarTypesTakeTheirAnglesHooksAndTurns) {
  // Mirroring replaces an angle a by 360 - a, so 0 becomes 360 and 30 becomes 330. A quarter turn
  // adds 90 for each step of the code: 270 under code 3 becomes 540. Neither result is reduced,
  // and the expected values must be written the same way.
  struct TypeCase {
    int32_t type;
    int32_t turn;
    bool hooks;
    std::vector<double> angles;
  };
  // A bend angle of 30: its back angle is 330.
  const TypeCase cases[] = {
      // Turn code 0, the type's own angles.
      {1, 0, false, {0}},
      {2, 0, false, {270, 0}},
      {3, 0, false, {270, 0, 90}},
      {4, 0, false, {0, 30, 0, 330, 0}},
      {5, 0, false, {270, 0, 30, 0, 330, 0, 90}},
      {6, 0, false, {270, 0, 30, 0, 330, 0}},
      {7, 0, false, {180, 270, 0, 90}},
      {8, 0, false, {330, 270, 180, 90}},
      // With hooks at both ends.
      {1, 0, true, {225, 0, 135}},
      {2, 0, true, {135, 270, 0, 135}},
      {3, 0, true, {135, 270, 0, 90, 225}},
      {4, 0, true, {225, 0, 30, 0, 330, 0, 135}},
      {5, 0, true, {135, 270, 0, 30, 0, 330, 0, 90, 225}},
      {6, 0, true, {135, 270, 0, 30, 0, 330, 0, 135}},
      {7, 0, true, {45, 180, 270, 0, 90, 225}},
      {8, 0, true, {70, 330, 270, 180, 90, 315}},
      // Odd codes mirror types 1 and 3 to 6; codes turn types 2, 7 and 8 by a quarter each, unwrapped.
      {1, 1, true, {135, 360, 225}},
      {3, 1, false, {90, 360, 270}},
      {4, 3, true, {135, 360, 330, 360, 30, 360, 225}},
      {5, 1, false, {90, 360, 330, 360, 30, 360, 270}},
      {2, 1, true, {225, 360, 90, 225}},
      {2, 3, false, {540, 270}},
      {7, 1, false, {270, 360, 90, 180}},
      {7, 2, true, {225, 360, 450, 180, 270, 405}},
      {8, 1, true, {160, 420, 360, 270, 180, 405}},
      // Codes 2 and 3 give types 6 and 8 their other form.
      {6, 2, false, {0, 30, 0, 330, 0, 90}},
      {6, 2, true, {225, 0, 30, 0, 330, 0, 90, 225}},
      {6, 3, true, {135, 360, 330, 360, 30, 360, 270, 135}},
      {8, 2, false, {390, 450, 180, 270}},
      {8, 3, true, {340, 480, 540, 270, 360, 495}},
      // Every type under the codes 1 to 3, without hooks.
      {1, 1, false, {360}},
      {1, 2, false, {0}},
      {1, 3, false, {360}},
      {2, 1, false, {360, 90}},
      {2, 2, false, {450, 180}},
      {3, 3, false, {90, 360, 270}},
      {4, 1, false, {360, 330, 360, 30, 360}},
      {4, 2, false, {0, 30, 0, 330, 0}},
      {5, 2, false, {270, 0, 30, 0, 330, 0, 90}},
      {5, 3, false, {90, 360, 330, 360, 30, 360, 270}},
      {6, 1, false, {90, 360, 330, 360, 30, 360}},
      {6, 3, false, {360, 330, 360, 30, 360, 270}},
      {7, 2, false, {360, 450, 180, 270}},
      {7, 3, false, {450, 540, 270, 360}},
      {8, 1, false, {420, 360, 270, 180}},
      {8, 3, false, {480, 540, 270, 360}},
      // Even codes leave the mirrored types as they are; a negative code keeps its sign in the remainder.
      {3, 2, false, {270, 0, 90}},
      {2, -1, false, {270, 0}},
      {4, -1, false, {0, 30, 0, 330, 0}},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " turn " + std::to_string(c.turn) + (c.hooks ? " hooks" : ""));
    CRebarShape* shape = CreateRebarShapeByType(window.get(), c.type, c.turn, 1, 1, 0, 30, c.hooks, 0);
    // Fatal in the test body itself, so unlike in Check a wrong count ends the whole table here.
    ASSERT_EQ(shape->GetSegmentCount(), static_cast<int32_t>(c.angles.size()));
    EXPECT_EQ(shape->GetAnchorIndex(), c.hooks ? 1 : 0);
    // A shape made by type has its angles but no lengths until SetSegmentLengths is called.
    EXPECT_FALSE(shape->HasLengths());
    ASSERT_TRUE(shape->HasAngles());
    for (size_t i = 0; i < c.angles.size(); ++i)
      EXPECT_DOUBLE_EQ(shape->GetSegmentAngle(static_cast<int32_t>(i)), c.angles[i]) << i;
    // The same type without angles has the same points.
    CRebarShape* bare = NewRebarShapeOfType(window.get(), c.type, 1, 1, 0, c.hooks, 0);
    // NewRebarShapeOfType fixes the number of points from the type and the hooks; the angles are
    // what CreateRebarShapeByType adds.
    EXPECT_EQ(bare->GetPointCount(), shape->GetPointCount());
    EXPECT_FALSE(bare->HasAngles());
  }
  // Lengths set afterwards place the points: type 3 runs down, along and up again (degrees to ten places).
  CRebarShape* shape = CreateRebarShapeByType(window.get(), 3, 0, 0, 0, 0, 0, 0, 0);
  // One length for each segment; type 3 without hooks has three. With its angles 270, 0 and 90
  // they lead from the origin to (0, -1), (2, -1) and (2, 0).
  const double lengths[] = {1, 2, 1};
  shape->SetSegmentLengths(lengths);
  const Point2D expected[] = {{0, 0}, {0, -1}, {2, -1}, {2, 0}};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(shape->m_x[static_cast<size_t>(i)], expected[i].x, 1e-9);
    EXPECT_NEAR(shape->m_y[static_cast<size_t>(i)], expected[i].y, 1e-9);
  }
}

}  // namespace
