// Dash patterns fitted to lines, arcs and circles: whole repetitions, half a first dash at both ends, the stretch and
// compress rule, and the dashes the devices draw.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/LinkedList.h"
#include "model/DrawingTables.h"
#include "model/GdiDevice.h"
#include "model/SoftwareLineTypes.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/DeviceCanvas.h"

using namespace orv::testing;

namespace {

// The pattern state a device loads for a line type with one dash and one gap of the given lengths: half the dash,
// the gap, half the dash again.
DrawingHeader Pattern(double dash, double gap, int32_t index = 5) {
  // The braces value-initialise the header, so a test's result cannot depend on leftovers in
  // fields that this helper does not set.
  DrawingHeader header{};
  header.currentLineType = index;
  header.patternLength = dash + gap;
  header.patternCount = 3;
  // Splitting the dash lets neighbouring repetitions join: with 0.6 and 0.4 each one is 0.3 down,
  // 0.4 up, 0.3 down, and two in a row meet in a full 0.6 dash. The three parts must add up to
  // patternLength, here 1.
  const double lengths[3] = {dash / 2, gap, dash / 2};
  const int32_t down[3] = {1, 0, 1};
  for (int i = 0; i < 3; ++i) {
    header.patternLengths[i] = lengths[i];
    header.penDown[i] = down[i];
  }
  header.modeWord = VIEW_TABLE_MODE_DEFAULT;
  return header;
}

// The distance has no sign, so a reversed element would pass; the tests therefore also check an
// end coordinate.
double Length(const LinePatternElement& e) { return std::hypot(e.to.x - e.from.x, e.to.y - e.from.y); }

TEST(FitLinePattern, ExactMultipleDrawsThePatternUnscaledWithHalfDashesAtBothEnds) {
  const DrawingHeader header = Pattern(0.6, 0.4);  // P = 1: 0.3 down, 0.4 up, 0.3 down
  // Three whole patterns of three elements each make the nine elements expected below.
  const std::vector<LinePatternElement> elements = FitLinePattern(header, {0, 0}, {3, 0});
  ASSERT_EQ(elements.size(), 9u);
  EXPECT_TRUE(elements.front().penDown);
  EXPECT_NEAR(Length(elements.front()), 0.3, 1e-9);
  EXPECT_TRUE(elements.back().penDown);
  EXPECT_NEAR(Length(elements.back()), 0.3, 1e-9);
  EXPECT_NEAR(elements.back().to.x, 3, 1e-9);
  EXPECT_FALSE(elements[1].penDown);
  EXPECT_NEAR(Length(elements[1]), 0.4, 1e-9);
}

// A remainder of up to 0.5 m is spread over the whole patterns, a longer one adds a pattern and
// all are compressed, and at least one pattern is kept. The 0.4 m pattern cannot leave more than
// 0.5 m over: 1.19 / 0.4 gives two whole patterns and 0.39 m, so two are stretched.
TEST(FitLinePattern, RemaindersUpToHalfAMetreStretchLongerOnesCompress) {
  struct Case {
    const char* what;
    double pattern;  // dash 60 %, gap 40 %
    double length;
    size_t repetitions;
  };
  const Case cases[] = {
      {"1.2 m over a 1 m pattern: one, stretched", 1.0, 1.2, 1},
      {"1.6 m over a 1 m pattern: two, compressed", 1.0, 1.6, 2},
      {"shorter than its pattern: one, scaled down", 1.0, 0.3, 1},
      {"a 0.4 m pattern is only ever stretched", 0.4, 1.19, 2},
      {"exactly three", 0.5, 1.5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DrawingHeader header = Pattern(0.6 * c.pattern, 0.4 * c.pattern);
    // The line starts away from the origin, so a fit that dropped the start point would miss the
    // end coordinates checked below.
    const std::vector<LinePatternElement> elements = FitLinePattern(header, {1, 2}, {1 + c.length, 2});
    ASSERT_EQ(elements.size(), 3 * c.repetitions);
    // One factor applies to dashes and gaps alike. For 1.6 m over a 1 m pattern it is 1.6 / (2 x
    // 1) = 0.8, so the first half dash shrinks from 0.3 to 0.24.
    const double scale = c.length / (c.repetitions * c.pattern);
    EXPECT_NEAR(Length(elements.front()), 0.3 * c.pattern * scale, 1e-9);
    EXPECT_NEAR(elements.back().to.x, 1 + c.length, 1e-9);
    EXPECT_NEAR(elements.back().to.y, 2, 1e-12);
  }
}

TEST(FitLinePattern, DotsBecomeASmallPartOfTheLine) {
  DrawingHeader header = Pattern(0.0, 0.5);  // a dot, a gap, a dot
  header.patternLength = 0.5;
  const std::vector<LinePatternElement> elements = FitLinePattern(header, {0, 0}, {0, 2});
  ASSERT_EQ(elements.size(), 12u);
  EXPECT_TRUE(elements[0].penDown);
  // A zero-length dash takes 0.008 of the whole line's length, not of the pattern's: 0.016 m on
  // this 2 m line. The line holds four patterns of 0.5 m, hence the 12 elements above.
  EXPECT_NEAR(elements[0].to.y - elements[0].from.y, 0.008 * 2, 1e-12);
  EXPECT_EQ(elements[0].to.x, 0);
}

TEST(FitLinePattern, SolidPatternsAndZeroLengthLinesHaveNoElements) {
  DrawingHeader solid = Pattern(0.6, 0.4);
  // Only patternLength is cleared; the dash lengths stay in the header, so a zero pattern length
  // alone has to make the line solid.
  solid.patternLength = 0;
  EXPECT_TRUE(FitLinePattern(solid, {0, 0}, {3, 0}).empty());
  EXPECT_TRUE(FitLinePattern(Pattern(0.6, 0.4), {1, 1}, {1, 1}).empty());
}

TEST(FitLinePattern, LinesOfMoreThanAMillionPatternsOrWithoutAFiniteLengthHaveNoElements) {
  const DrawingHeader header = Pattern(0.6, 0.4);  // P = 1
  // The two calls stand on either side of the limit: with a 1 m pattern, 999999 repetitions are
  // still built, while 1000000 give an empty list.
  EXPECT_EQ(FitLinePattern(header, {0, 0}, {999999, 0}).size(), 3 * 999999u);
  EXPECT_TRUE(FitLinePattern(header, {0, 0}, {1e6, 0}).empty());
  EXPECT_TRUE(FitLinePattern(header, {0, 0}, {1e300, 1e300}).empty());
  // NaN compares false with every number, so a plain "greater than the limit" test would let this
  // length through.
  EXPECT_TRUE(FitLinePattern(header, {0, 0}, {NAN, 0}).empty());
  EXPECT_TRUE(FitLinePattern(header, {-INFINITY, 0}, {0, 0}).empty());
}

TEST(FitArcPattern, WholePatternsCoverTheArcExactly) {
  const DrawingHeader header = Pattern(0.6, 0.4);  // P = 1
  struct Case {
    double radius, start, end;
    size_t repetitions;
  };
  // Half turns 2.05 m long (a small remainder: stretched), 2.2 m (stretched) and 2.6 m (compressed to three).
  const Case cases[] = {{2.05 / M_PI, 0, 180, 2}, {2.2 / M_PI, 0, 180, 2}, {2.6 / M_PI, 350, 170, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    const double length = ArcLengthOf(c.radius, c.start, c.end);
    std::vector<ArcPatternElement> elements;
    // A true result means the list holds the pieces to draw; false means the arc is to be drawn
    // solid.
    ASSERT_TRUE(FitArcPattern(header, c.radius, c.start, length, elements));
    ASSERT_EQ(elements.size(), 3 * c.repetitions);
    // Angles are not wrapped at 360: the arc from 350 to 170 starts at 350 and its last piece ends
    // near 530, which is why the end is compared with start + 180.
    EXPECT_EQ(elements.front().start, c.start);
    EXPECT_TRUE(elements.front().penDown);
    EXPECT_FALSE(elements[1].penDown);
    EXPECT_NEAR(elements[0].end - elements[0].start, elements[2].end - elements[2].start, 1e-9);
    // Stepped with 57.296 degrees a radian, the last dash ends within a hundredth of a degree of the arc's end.
    EXPECT_NEAR(elements.back().end, c.start + 180, 0.01);
  }
}

TEST(FitArcPattern, ACircleOfWholePatternsDrawsThemUnchangedAllRound) {
  const DrawingHeader header = Pattern(0.6, 0.4);
  const double radius = 6 / 6.2831853072;  // six patterns
  std::vector<ArcPatternElement> elements;
  ASSERT_TRUE(FitArcPattern(header, radius, 0, 6.2831853072 * radius, elements));
  ASSERT_EQ(elements.size(), 18u);
  EXPECT_EQ(elements[0].start, 0);
  // The half dash spans 0.3 x 57.296 / 0.955, about 18 degrees, and the gap 24, so one pattern
  // takes 60 degrees and six close the circle. The rounded 57.296 adds only about 0.0014 degrees
  // over the full turn.
  EXPECT_NEAR(elements[0].end - elements[0].start, 0.3 * 57.296 / radius, 1e-9);
  EXPECT_NEAR(elements[1].end - elements[1].start, 0.4 * 57.296 / radius, 1e-9);
  EXPECT_NEAR(elements.back().end, 360, 0.01);
}

TEST(FitArcPattern, ShortArcsAndTheContinuousLineTypeAreSolid) {
  std::vector<ArcPatternElement> elements;
  // This arc is about 0.157 m long against a 0.5 m pattern. A line shorter than its pattern gets
  // one scaled-down repetition instead, so the two fits differ here.
  EXPECT_FALSE(FitArcPattern(Pattern(0.3, 0.2), 0.05, 0, 0.05 * M_PI, elements));
  // At about 15.7 m this arc has room for many patterns; line type index 0 alone makes it solid.
  EXPECT_FALSE(FitArcPattern(Pattern(0.3, 0.2, 0), 5, 0, 5 * M_PI, elements));
  EXPECT_TRUE(elements.empty());
}

TEST(FitArcPattern, ArcsOfMoreThanAMillionPatternsOrWithoutAFiniteLengthAreSolid) {
  std::vector<ArcPatternElement> elements;
  EXPECT_TRUE(FitArcPattern(Pattern(0.6, 0.4), 1e5, 0, 999999, elements));
  EXPECT_FALSE(FitArcPattern(Pattern(0.6, 0.4), 1e9, 0, 2 * M_PI * 1e9, elements));
  // The accepted fit above filled the list, so it is emptied here to show that the refused calls
  // below add nothing.
  elements.clear();
  EXPECT_FALSE(FitArcPattern(Pattern(0.6, 0.4), 1e300, 0, INFINITY, elements));
  EXPECT_FALSE(FitArcPattern(Pattern(0.6, 0.4), 5, 0, NAN, elements));
  EXPECT_TRUE(elements.empty());
}

TEST(ArcLengthOf, RunsCounterclockwiseThroughZero) {
  EXPECT_NEAR(ArcLengthOf(1, 0, 90), M_PI / 2, 1e-9);
  // An end angle below the start runs on through 0: from 350 to 10 is 20 degrees, not -340.
  EXPECT_NEAR(ArcLengthOf(2, 350, 10), 2 * 20 * M_PI / 180, 1e-9);
}

// Through the device

class DashedDrawing : public PlatformTest {
 protected:
  // The canvas comes first because the device is built on its drawing context, and the window is
  // switched over only once the device exists.
  void SetUp() override {
    PlatformTest::SetUp();
    canvas = std::make_unique<Canvas>();
    device = std::make_unique<CBitmapDevice>(&window, canvas->dc());
    window.SetDevice(device.get());
    device->SetPen(1, DEVICE_PEN_SOLID, 1);
  }
  // Undone in reverse: the window gets its own device back before the test's device goes, and the
  // canvas goes last because the device was built on its context.
  void TearDown() override {
    window.SetDevice(&window.m_device);
    device.reset();
    canvas.reset();
    PlatformTest::TearDown();
  }
  // Declared before the window, so it is constructed first and destroyed after it.
  OutputStateGuard state;
  ModelTestWindow window;
  std::unique_ptr<Canvas> canvas;
  std::unique_ptr<CBitmapDevice> device;
};

TEST_F(DashedDrawing, DashedLineBeginsAndEndsWithInkAndLeavesGaps) {
  // DASHED: a 0.25 m dash and a 0.125 m gap; 3 m is eight whole patterns.
  device->SetLinetype(FindLineTypeIn(window.m_tables, "DASHED"));
  // One metre is 100 pixels and y runs upwards, so (1, 1) is column 100, row 300. The right and
  // lower bounds of the counted boxes are exclusive.
  device->StyledLine(1, 1, 4, 1);
  EXPECT_EQ(canvas->At(100, 300), Palette(1));
  EXPECT_EQ(canvas->At(398, 300), Palette(1));
  // The first gap runs from 12.5 to 25 pixels along.
  EXPECT_EQ(canvas->Count(Palette(1), 114, 300, 124, 301), 0);
  EXPECT_EQ(canvas->Count(Palette(1), 126, 300, 135, 301), 9);
  // Dashes take 0.25 of every 0.375 m, two thirds of 300 pixels; the tolerance absorbs rounding at
  // the dash ends.
  const int inked = canvas->Count(Palette(1), 100, 300, 400, 301);
  EXPECT_NEAR(inked, 200, 10);
}

TEST_F(DashedDrawing, DashedArcAndCircleLeaveGapsAndRestoreTheDetail) {
  device->SetLinetype(FindLineTypeIn(window.m_tables, "DASHED"));
  // A known value that is read back after the circle, to show that drawing leaves modeWord as it
  // found it.
  window.m_tables->header->modeWord = 64;
  device->StyledCircle(3, 2, 1);
  EXPECT_EQ(window.m_tables->header->modeWord, 64);
  const int circleInk = canvas->Inked(190, 90, 410, 310);
  // About two thirds of a 628-pixel circumference.
  EXPECT_GT(circleInk, 300);
  EXPECT_LT(circleInk, 560);
  EXPECT_GT(canvas->Inked(396, 196, 404, 204), 0);  // the pattern starts at 0 degrees with ink
}

TEST_F(DashedDrawing, ContinuousLineTypeDrawsSolid) {
  device->SetLinetype(FindLineTypeIn(window.m_tables, "CONTINUOUS"));
  device->StyledLine(1, 1, 4, 1);
  EXPECT_EQ(canvas->Count(Palette(1), 100, 300, 400, 301), 300);
  device->StyledArc(3, 2, 1, 0, 90);
  // The box surrounds the middle of the quarter arc: at 45 degrees the point lies about 70.7
  // pixels right of and above the centre (300, 200), near (371, 129).
  EXPECT_GT(canvas->Inked(366, 125, 376, 135), 0);
}

TEST_F(DashedDrawing, ALineOfTooManyPatternsDrawsSolid) {
  // From (1, 1) on for 2000 km: solid across the whole canvas from the start.
  device->SetLinetype(FindLineTypeIn(window.m_tables, "DASHED"));
  // At 0.375 m a pattern this is over five million repetitions, beyond the limit of
  // FitLinePattern, whose empty list must lead to a solid line rather than to no line.
  device->StyledLine(1, 1, 2e6, 1);
  EXPECT_EQ(canvas->Count(Palette(1), 100, 300, 600, 301), 500);
}

TEST_F(DashedDrawing, ZeroLengthStyledLineDrawsNothingVisible) {
  device->SetLinetype(FindLineTypeIn(window.m_tables, "DASHED"));
  device->StyledLine(1, 1, 1, 1);
  // One pixel is allowed, so marking the start point does not fail the test.
  EXPECT_LE(canvas->Inked(0, 0, 600, 400), 1);
}

}  // namespace
