// Section elevation marks: the height text cut to its decimals, the triangle by size factor, direction and placement
// mode, the text place of each type, the leaders, the defaults, and their stored form, damaged bodies included.
#include "drafting/SectionElevationMark.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ObjectSet.h"
#include "model/BinaryFile.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "platform/testing/Golden.h"
#include "tests/drafting/DraftingFixture.h"

namespace {

using orv::testing::DraftingProjectTest;
using orv::testing::DraftingTest;

// Keeps the lines, filled outlines and texts it is asked to draw, with the pen and brush colours.
class SectionMarkRecorder : public CGraphicsDevice {
 public:
  explicit SectionMarkRecorder(CDeviceWindow* window) : CGraphicsDevice(window, DEVICE_SCREEN) {}
  // The pen colour is read at the moment of the call, so lineColors[i] belongs to lines[i] even if
  // the pen changes afterwards.
  void Line(double x1, double y1, double x2, double y2) override {
    lines.push_back({{x1, y1}, {x2, y2}});
    lineColors.push_back(GetPenColor());
  }
  // The points are copied, since the array belongs to the caller and need not outlive the call.
  int32_t Polygon(const Point2D* points, int32_t count) override {
    polygons.emplace_back(points, points + count);
    polygonColors.push_back(GetBrushColor());
    return count;
  }
  // The characters are copied up to their terminating zero; item.length is not consulted here.
  void Text(TextItem& item) override {
    texts.push_back(item.text);
    textPoints.push_back({item.x, item.y});
    textColors.push_back(item.color);
  }
  std::vector<Segment2D> lines;
  std::vector<int32_t> lineColors;
  std::vector<std::vector<Point2D>> polygons;
  std::vector<int32_t> polygonColors;
  std::vector<std::string> texts;
  std::vector<Point2D> textPoints;
  std::vector<int32_t> textColors;
};

// Compares within 1e-9, as the expected points are computed in floating point; the label tells
// which case of a loop failed.
void SectionElevationMarkTestExpectPoint(const Point2D& p, Point2D q, const std::string& what) {
  EXPECT_NEAR(p.x, q.x, 1e-9) << what;
  EXPECT_NEAR(p.y, q.y, 1e-9) << what;
}

// Gives each test a window to put marks in and a recording device that is switched in only while a
// mark draws.
class SectionElevationMark : public DraftingTest {
 protected:
  // The window gets its own device back before the recorder is destroyed, or it would keep a
  // pointer to a dead device. The base class comes last because the window is still used here.
  void TearDown() override {
    window->SetDevice(&window->m_device);
    recorder.reset();
    DraftingTest::TearDown();
  }
  // The node's y is the height the mark will show, and its x the place it points at. No derived
  // point is built here: tests call BuildSymbol or draw first.
  CSectionElevationMark* Make(Point2D at) {
    auto* mark = new CSectionElevationMark(window.get());
    mark->SetNodeXY(0, at.x, at.y);
    mark->AssignHandle();
    window->m_objects->Add(mark);
    return mark;
  }
  // Draws the mark once into a fresh recorder. The reference returned dies with the next call,
  // which replaces the recorder, so finish with one drawing before recording another.
  SectionMarkRecorder& Record(CSectionElevationMark* mark) {
    recorder = std::make_unique<SectionMarkRecorder>(window.get());
    window->SetDevice(recorder.get());
    mark->Draw();
    window->SetDevice(&window->m_device);
    return *recorder;
  }
  const Point2D& P(CSectionElevationMark* mark, int32_t which) { return mark->GetDerivedPoint(which); }
  std::unique_ptr<SectionMarkRecorder> recorder;
};

TEST_F(SectionElevationMark, TheHeightIsCutToItsDecimalsNeverRounded) {
  struct Case {
    double y;
    int32_t decimals;
    const char* text;
  };
  // Digits are dropped towards zero: -1.256 at two decimals gives -1.25 where rounding would give
  // -1.26, and -1.999 at none gives -1. A value whose kept digits are all zero takes the ± sign,
  // even 1e-8. Asking for 20 decimals yields six places.
  const Case cases[] = {
      {3.2, 2, "3.20"},    {-1.256, 2, "-1.25"},  {0, 2, "±0.00"},   {3.2, 0, "3"},          {-1.999, 0, "-1"},
      {2.5, 5, "2.50000"}, {2.5, 20, "2.500000"}, {1e-8, 1, "±0.0"}, {12.3456, 3, "12.345"},
  };
  for (const Case& c : cases) {
    CSectionElevationMark* mark = Make({1, c.y});
    mark->m_decimals = c.decimals;
    mark->BuildSymbol(false);
    EXPECT_STREQ(mark->GetText(), c.text) << c.y << " " << c.decimals;
    // Only the text is cut; the level keeps the node's full value.
    EXPECT_EQ(mark->m_level, c.y);
  }
}

// Height grows with the factor and width with its square: with a unit of 0.4, factor 3 gives a
// height of 1.2 and a width of 9 * 0.4 = 3.6.
TEST_F(SectionElevationMark, TheSizeFactorScalesTheTriangleHeightAndTheSquareOfItsWidth) {
  for (int32_t factor = 1; factor <= 3; ++factor) {
    CSectionElevationMark* mark = Make({2, 1});
    mark->m_sizeFactor = factor;
    // Type 1 has the full width between its corners; the right triangle of type 5 spans only half
    // of it and would not fit the formula.
    mark->m_type = 1;
    mark->BuildSymbol(false);
    const double unit = 0.4;
    const std::string what = "factor " + std::to_string(factor);
    SectionElevationMarkTestExpectPoint(P(mark, SECTION_MARK_APEX), {2, 1}, what);
    EXPECT_NEAR(P(mark, SECTION_MARK_LEFT).y - 1, factor * unit, 1e-12) << what;
    EXPECT_NEAR(P(mark, SECTION_MARK_RIGHT).x - P(mark, SECTION_MARK_LEFT).x, factor * factor * unit, 1e-12) << what;
  }
}

TEST_F(SectionElevationMark, ThePlacementModeMovesTheTriangleButNotTheHeightLine) {
  struct Case {
    int32_t mode;
    double symbolX;
  };
  // Mode 0 leaves the symbol at the node, mode 1 moves it by the first offset of 2 and mode 2 by
  // the second, 0.2, as well: x is 1, 3 or 3.2.
  const Case cases[] = {{0, 1}, {1, 1 + 2.0}, {2, 1 + 2.0 + 0.2}};
  for (const Case& c : cases) {
    CSectionElevationMark* mark = Make({1, 3});
    mark->m_placementMode = c.mode;
    mark->BuildSymbol(false);
    const std::string what = "mode " + std::to_string(c.mode);
    EXPECT_NEAR(mark->m_symbolX, c.symbolX, 1e-12) << what;
    SectionElevationMarkTestExpectPoint(P(mark, SECTION_MARK_APEX), {c.symbolX, 3}, what);
    // The height line runs from both offsets, at x 3.2, back to the node at x 1, whatever the mode
    // is.
    SectionElevationMarkTestExpectPoint(P(mark, SECTION_MARK_LINE_START), {1 + 2.2, 3}, what);
    SectionElevationMarkTestExpectPoint(P(mark, SECTION_MARK_LINE_END), {1, 3}, what);
  }
  // Negated offsets (S while placing) put the symbol and the line on the other side.
  CSectionElevationMark* flipped = Make({1, 3});
  flipped->m_placementMode = 1;
  flipped->m_firstOffset = -2;
  flipped->m_secondOffset = -0.2;
  flipped->BuildSymbol(false);
  SectionElevationMarkTestExpectPoint(P(flipped, SECTION_MARK_APEX), {-1, 3}, "flipped");
  // Both offsets count with their sign, so the line starts at 1 - 2 - 0.2 = -1.2.
  SectionElevationMarkTestExpectPoint(P(flipped, SECTION_MARK_LINE_START), {1 - 2.2, 3}, "flipped");
}

TEST_F(SectionElevationMark, EachTypePutsItsTextAboveOrBelowByTheDirection) {
  // These repeat the default sizes: s is the triangle's height, b half its width, h the text
  // height, and ox and oy the text offsets.
  const double s = 0.4, b = 0.2, h = 0.2, ox = 0.1, oy = 0.1;
  struct Case {
    int32_t type;
    int32_t direction;
    double dx;  // from the symbol x, w the text width
    bool halfWidthBack;
    double dy;  // from the level
  };
  // Below the level a further h comes off, because the text is placed by its baseline and its top
  // has to clear the symbol; type 3 is the exception, at half the triangle's height either way.
  // Type 9 is no known type and is placed as type 5. For type 4 below, x is 3 + 0.4 + 0.1 = 3.5
  // and y is 1 - 0.8 - 0.2 + 0.1 = 0.1.
  const Case cases[] = {
      {1, 1, b, false, s},     {1, 2, b, false, -s - h}, {2, 1, 0, true, s},          {2, 2, 0, true, -s - h},
      {3, 1, b, false, s / 2}, {3, 2, b, false, -s / 2}, {4, 1, 2 * b, false, 2 * s}, {4, 2, 2 * b, false, -2 * s - h},
      {5, 1, 0, false, s},     {5, 2, 0, false, -s - h}, {9, 1, 0, false, s},
  };
  for (const Case& c : cases) {
    CSectionElevationMark* mark = Make({3, 1});
    mark->m_type = c.type;
    mark->m_direction = c.direction;
    // The sign is a field of its own, so setting m_direction directly requires setting it too.
    mark->m_directionSign = c.direction == 1 ? 1 : -1;
    mark->BuildSymbol(false);
    const double w = mark->m_textWidth;
    // A zero width would make the half-width shift of type 2 and the end of the baseline prove
    // nothing.
    ASSERT_GT(w, 0);
    const std::string what = "type " + std::to_string(c.type) + " direction " + std::to_string(c.direction);
    const Point2D t = mark->TextPosition();
    // The text offsets are added with the same sign in both directions: oy lifts the text even
    // when it hangs below.
    SectionElevationMarkTestExpectPoint(t, {3 + c.dx - (c.halfWidthBack ? w / 2 : 0) + ox, 1 + c.dy + oy}, what);
    SectionElevationMarkTestExpectPoint(P(mark, SECTION_MARK_BASELINE_END), {t.x + w, t.y}, what);
    SectionElevationMarkTestExpectPoint(P(mark, SECTION_MARK_TOP_START), {t.x, t.y + h}, what);
    // The triangle's other corners lie on the same side of the level as the text, with the apex on
    // the level itself.
    const double apexSide = c.direction == 1 ? s : -s;
    EXPECT_NEAR(P(mark, SECTION_MARK_LEFT).y, 1 + apexSide, 1e-12) << what;
  }
}

// The order of the calls is part of what is checked: three triangle edges, two leaders, then the
// height line, which makes the six lines indexed below.
TEST_F(SectionElevationMark, TheDrawingHasTheTriangleTheLeadersOfItsTypeAndTheHeightLine) {
  CSectionElevationMark* mark = Make({0, 2});
  mark->m_type = 5;
  mark->m_fill = 2;
  mark->m_lineColor = 3;
  mark->m_symbolColor = 4;
  mark->m_textColor = 6;
  const SectionMarkRecorder& drawn = Record(mark);
  const double s = 0.4, w = mark->m_textWidth;
  const Point2D t = mark->TextPosition();
  // Fill 2 adds one polygon in the symbol colour; the three edges are still drawn as lines.
  ASSERT_EQ(drawn.polygons.size(), 1u);
  EXPECT_EQ(drawn.polygonColors[0], 4);
  ASSERT_EQ(drawn.lines.size(), 6u);
  // Type 5: a right triangle, its upright side on the symbol's axis.
  SectionElevationMarkTestExpectPoint(drawn.lines[0].p1, {0, 2}, "A-L");
  SectionElevationMarkTestExpectPoint(drawn.lines[0].p2, {-0.2, 2 + s}, "A-L");
  SectionElevationMarkTestExpectPoint(drawn.lines[1].p2, {0, 2 + s}, "L-R");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(drawn.lineColors[i], 4);
  SectionElevationMarkTestExpectPoint(drawn.lines[3].p1, {0, 2 + s}, "leader along the text");
  SectionElevationMarkTestExpectPoint(drawn.lines[3].p2, {t.x + w, 2 + s}, "leader along the text");
  // The second leader ends at twice the triangle's height, 2 + 0.8 = 2.8, on the symbol's axis.
  SectionElevationMarkTestExpectPoint(drawn.lines[4].p2, {0, 2 + 2 * s}, "leader up");
  SectionElevationMarkTestExpectPoint(drawn.lines[5].p1, {2.2, 2}, "height line");
  SectionElevationMarkTestExpectPoint(drawn.lines[5].p2, {0, 2}, "height line");
  // The height line shares the line colour with the leaders, while the triangle has taken the
  // symbol colour.
  for (int i = 3; i < 6; ++i) EXPECT_EQ(drawn.lineColors[i], 3);
  ASSERT_EQ(drawn.texts.size(), 1u);
  EXPECT_EQ(drawn.texts[0], "2.00");
  EXPECT_EQ(drawn.textColors[0], 6);
  SectionElevationMarkTestExpectPoint(drawn.textPoints[0], t, "text");

  // Type 4 hung below: the leader runs over the text.
  mark->m_type = 4;
  mark->m_fill = 1;
  // Only the sign is turned and m_direction stays as it was, so the points expected below the
  // level follow from the sign alone.
  mark->m_directionSign = -1;
  // This replaces the recorder, so the earlier reference, drawn, must not be used from here on.
  const SectionMarkRecorder& below = Record(mark);
  EXPECT_TRUE(below.polygons.empty());
  ASSERT_EQ(below.lines.size(), 6u);
  const Point2D u = mark->TextPosition();
  SectionElevationMarkTestExpectPoint(below.lines[3].p1, {0.2, 2 - s}, "leader from the right corner");
  // The 0.2 added to the baseline is the text height, which puts the leader at the top of the
  // text.
  SectionElevationMarkTestExpectPoint(below.lines[3].p2, {u.x, u.y + 0.2}, "leader to the text's top");
  SectionElevationMarkTestExpectPoint(below.lines[4].p2, {u.x + mark->m_textWidth, u.y + 0.2}, "leader over the text");
}

// Settings in millimetres become metres in the mark, so 1500 gives 1.5, and StoreDefaults turns
// them back.
TEST_F(SectionElevationMark, DefaultsComeFromTheSettingsInMillimetres) {
  CSectionElevSettings& s = g_objectSettings->m_sectionElev;
  s.m_textHeightMm = 250;
  s.m_sizeUnitMm = 500;
  s.m_firstOffsetMm = 1500;
  s.m_secondOffsetMm = 100;
  s.m_direction = 2;
  // 300 is past the limit, and the constructor must already hold it to SECTION_MARK_MAX_DECIMALS.
  s.m_decimals = 300;
  s.m_type = 3;
  CSectionElevationMark mark(window.get());
  EXPECT_EQ(mark.GetKind(), KIND_SECTION_ELEVATION_MARK);
  EXPECT_TRUE(mark.m_nodeIds.empty());
  EXPECT_DOUBLE_EQ(mark.m_textHeight, 0.25);
  EXPECT_DOUBLE_EQ(mark.m_sizeUnit, 0.5);
  EXPECT_DOUBLE_EQ(mark.m_firstOffset, 1.5);
  EXPECT_DOUBLE_EQ(mark.m_secondOffset, 0.1);
  EXPECT_EQ(mark.m_directionSign, -1);
  EXPECT_EQ(mark.m_decimals, SECTION_MARK_MAX_DECIMALS);
  EXPECT_EQ(mark.m_type, 3);
  EXPECT_EQ(mark.m_placementMode, 0);
  // A new mark has no text until its symbol is built.
  EXPECT_STREQ(mark.GetText(), "");
  mark.m_sizeUnit = 0.3;
  mark.m_textOffsetX = 0.05;
  mark.StoreDefaults();
  EXPECT_DOUBLE_EQ(s.m_sizeUnitMm, 300);
  // The text offset is the exception to the conversion: its setting is in metres too, so 0.05 is
  // stored unscaled.
  EXPECT_EQ(s.m_textOffsetX, 0.05);
}

TEST_F(SectionElevationMark, ErasingDrawsInTheBackgroundAndACloneCopiesTheText) {
  CSectionElevationMark* mark = Make({0, 1.5});
  mark->m_fill = 2;
  mark->m_textColor = 2;
  mark->m_lineColor = 3;
  mark->m_symbolColor = 4;
  // The recorder is installed by hand because Record calls Draw, while this test needs Erase.
  recorder = std::make_unique<SectionMarkRecorder>(window.get());
  window->SetDevice(recorder.get());
  mark->Erase();
  window->SetDevice(&window->m_device);
  for (int32_t color : recorder->lineColors) EXPECT_EQ(color, 7);
  for (int32_t color : recorder->polygonColors) EXPECT_EQ(color, 7);
  ASSERT_EQ(recorder->textColors.size(), 1u);
  EXPECT_EQ(recorder->textColors[0], 7);
  // Erasing must not leave the background colour 7 behind in the mark's own colour fields.
  EXPECT_EQ(mark->m_lineColor, 3);
  EXPECT_EQ(mark->m_symbolColor, 4);

  std::strcpy(mark->m_font.lfFaceName, "Arial");
  mark->m_reservedPoints[1] = Point2D{5, 6};
  std::unique_ptr<CDrawObject> copy(mark->Clone());
  auto* clone = dynamic_cast<CSectionElevationMark*>(copy.get());
  ASSERT_NE(clone, nullptr);
  // The clone is not built or drawn here, so its text and derived points can only have come across
  // with the copy.
  EXPECT_STREQ(clone->GetText(), "1.50");
  EXPECT_STREQ(clone->m_font.lfFaceName, "Arial");
  EXPECT_EQ(clone->m_reservedPoints[1].y, 6);
  EXPECT_EQ(clone->m_fill, 2);
  EXPECT_EQ(clone->m_symbolColor, 4);
  SectionElevationMarkTestExpectPoint(clone->GetDerivedPoint(SECTION_MARK_LINE_START), {2.2, 1.5}, "derived points");
}

// Each picture holds two marks of one type: one outlined above its level, the other filled, below
// it and at size factor 2, so that both directions are compared at once.
TEST_F(SectionElevationMark, EachTypeMatchesItsGoldenImage) {
  for (int32_t type = 1; type <= 5; ++type) {
    Painting painting(*window);
    CSectionElevationMark* above = Make({0.3, 0.6});
    above->m_type = type;
    above->m_placementMode = 1;
    above->m_textHeight = 0.3;
    // The marks are rendered one by one, so those of earlier types, still in the window's set, are
    // not asked to draw into this picture.
    above->Render(false);
    CSectionElevationMark* below = Make({2.6, 3.5});
    below->m_type = type;
    below->m_direction = 2;
    below->m_directionSign = -1;
    below->m_fill = 2;
    below->m_sizeFactor = 2;
    below->m_textHeight = 0.3;
    below->m_symbolColor = 1;
    below->m_textColor = 2;
    below->Render(false);
    EXPECT_TRUE(MatchesGolden(painting.canvas.dc(), "drafting/section-elevation-mark-" + std::to_string(type))) << type;
  }
}

// Stored form

class SectionElevationMarkFiles : public DraftingProjectTest {};

// The mark is found again by its handle. The cast gives null both for a missing object and for one
// of another kind, so the assertion covers both.
TEST_F(SectionElevationMarkFiles, AMarkRoundTripsThroughAProjectFile) {
  auto* mark = Add<CSectionElevationMark>({{1, 2.75}});
  mark->m_placementMode = 2;
  mark->m_type = 4;
  mark->m_sizeFactor = 3;
  mark->m_fill = 2;
  mark->m_decimals = 3;
  mark->m_reservedPoints[0] = Point2D{7, 8};
  std::strcpy(mark->m_font.lfFaceName, "Arial");
  std::unique_ptr<CProject> loaded = RoundTripProjectFile();
  auto* read = dynamic_cast<CSectionElevationMark*>(Plan(*loaded)->FindObject(mark->m_handle));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->m_placementMode, 2);
  EXPECT_EQ(read->m_type, 4);
  EXPECT_EQ(read->m_sizeFactor, 3);
  EXPECT_EQ(read->m_fill, 2);
  EXPECT_EQ(read->m_decimals, 3);
  EXPECT_EQ(read->m_reservedPoints[0].y, 8);
  EXPECT_EQ(read->m_level, 2.75);
  // Placement mode 2 adds both offsets to the node's x: 1 + 2 + 0.2 = 3.2.
  EXPECT_NEAR(read->m_symbolX, 1 + 2.2, 1e-12);
  EXPECT_STREQ(read->m_font.lfFaceName, "Arial");
  EXPECT_TRUE(read->m_nodeIds.empty());
}

TEST_F(SectionElevationMarkFiles, AHugeHeightAndTooManyDecimalsFromAFileAreHeldToTheBuffer) {
  auto* mark = Add<CSectionElevationMark>({{1, 1e300}});
  // Assigning the field directly passes by the limit that the constructor applies, so the file
  // carries the 500 as it is.
  mark->m_decimals = 500;
  const std::string path = Path("kesitkot.bin");
  {
    CBinaryFile out(path.c_str(), 1, "TEST", false);
    mark->Write(&out, nullptr);
    // The file is closed before it is opened again, so that the reader finds the whole record.
    out.Close();
  }
  CBinaryFile in(path.c_str(), 0, "TEST", false);
  std::unique_ptr<CDrawObject> object(CreateObjectOfKind(KIND_SECTION_ELEVATION_MARK, Plan(*project), in));
  auto* read = dynamic_cast<CSectionElevationMark*>(object.get());
  ASSERT_NE(read, nullptr);
  // Reading applies the limit again, whatever number the file holds.
  EXPECT_EQ(read->m_decimals, SECTION_MARK_MAX_DECIMALS);
  read->BuildSymbol(false);
  const size_t length = std::strlen(read->GetText());
  // 1e300 has 301 digits before its point; the text fills the buffer up to its last character, and
  // the remaining byte is the terminating zero.
  EXPECT_EQ(length, static_cast<size_t>(SECTION_MARK_TEXT_SIZE - 1));
  EXPECT_EQ(std::string(read->GetText()).substr(0, 3), "100");
  // And the mark as it stands, with its own decimals unchecked, is no danger either.
  mark->BuildSymbol(false);
  EXPECT_LT(std::strlen(mark->GetText()), static_cast<size_t>(SECTION_MARK_TEXT_SIZE));
}

TEST_F(SectionElevationMarkFiles, RecordsCutShortAreRefused) {
  auto* mark = Add<CSectionElevationMark>({{1, 1}});
  const std::string path = Path("kesitkot.bin");
  {
    CBinaryFile out(path.c_str(), 1, "TEST", false);
    mark->Write(&out, nullptr);
    out.Close();
  }
  const std::vector<unsigned char> whole = orv::testing::FileBytes(path);
  // The cuts fall at 3, 10, 17 and so on, short of the whole, so the record breaks off inside many
  // different fields. Each one must give a null object and not a half-filled mark.
  for (size_t cut = 3; cut < whole.size(); cut += 7) {
    orv::testing::WriteFileBytes(path, std::vector<unsigned char>(whole.begin(), whole.begin() + cut));
    CBinaryFile in(path.c_str(), 0, "TEST", false);
    std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_SECTION_ELEVATION_MARK, Plan(*project), in));
    EXPECT_EQ(read, nullptr) << cut;
  }
}

}  // namespace
