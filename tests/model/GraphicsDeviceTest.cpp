// The graphics device base: its cached pen, brush and colours, the layer and line type it draws with, the outline of
// a polygon, text placement, and the passes that lend a window another device.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "foundation/LinkedList.h"
#include "model/DrawingTables.h"
#include "model/GraphicsDevice.h"
#include "model/LayerTable.h"
#include "model/TextItem.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/DeviceTestWindow.h"

using orv::testing::DeviceTestWindow;

namespace {

// Counts what the base asks the device context for, and records the lines it is handed.
class RecordingDevice : public CGraphicsDevice {
 public:
  explicit RecordingDevice(CDeviceWindow* window) : CGraphicsDevice(window, DEVICE_SCREEN) {}

  // Kept in the order drawn, so a test can check each edge the base's Polygon hands out and its
  // direction.
  void Line(double x1, double y1, double x2, double y2) override { lines.push_back({{x1, y1}, {x2, y2}}); }
  // The four Apply overrides do no drawing. The base's setters reach them only when their cache
  // lets a call through, so each count is the number of realisations and not the number of setter
  // calls.
  void ApplyPen() override { ++pens; }
  void ApplyBrush() override { ++brushes; }
  void ApplyTextColor() override { ++textColors; }
  void ApplyBackColor() override { ++backColors; }

  // The counts run for the life of the device and ResetCache leaves them alone, so an expected
  // value is a total since construction.
  int pens = 0;
  int brushes = 0;
  int textColors = 0;
  int backColors = 0;
  std::vector<Segment2D> lines;
};

// Gives every test a fresh window and a fresh device on it. The window is declared first because
// the device takes its address, and members are destroyed in reverse order, so the device goes
// before the window it points to.
class GraphicsDevice : public orv::testing::PlatformTest {
 protected:
  DeviceTestWindow window;
  RecordingDevice device{&window};

  // The index is a position in the layer table and not an id. SetLayer wants the id, so tests pass
  // the m_id of the layer they get here.
  CLayer* LayerAt(int32_t index) { return window.m_layers.GetLayer(index); }
};

// One colour setter with the count of its realisations.
struct ColourSetter {
  const char* name;
  // Member pointers let one test body run the same calls on each setter and then read the matching
  // counter.
  void (CGraphicsDevice::*set)(int32_t);
  int RecordingDevice::*count;
};
// The pen is left out because SetPen takes colour, style and width and doesn't fit the
// one-argument signature; it has tests of its own.
const ColourSetter kColourSetters[] = {
    {"brush", &CGraphicsDevice::SetBrush, &RecordingDevice::brushes},
    {"text colour", &CGraphicsDevice::SetTextColor, &RecordingDevice::textColors},
    {"background colour", &CGraphicsDevice::SetBackColor, &RecordingDevice::backColors},
};

// Builds a line type that is in no table, so the caller must release it with FreeLineTypeEntry. A
// positive value is a dash and a negative one a gap.
LineTypeEntry* EntryWithDashes(const char* name, const std::vector<double>& dashes) {
  LineTypeEntry* entry = CreateLineTypeEntry();
  std::snprintf(entry->name, LINETYPE_TEXT_SIZE, "%s", name);
  entry->dashes = CLinkedList::Create();
  for (double d : dashes) {
    // The list stores pointers, so each value needs a heap block of its own; the address of the
    // loop variable would be dead after the loop.
    auto* value = static_cast<double*>(std::malloc(sizeof(double)));
    *value = d;
    entry->dashes->Append(value);
    // Gaps are negative, so a plain sum would cancel them out: a dash of 0.5 and a gap of -0.25
    // make a length of 0.75, not 0.25.
    entry->totalLength += std::fabs(d);
  }
  // The list is filled by hand here, so the count beside it must be set to match.
  entry->dashCount = static_cast<int32_t>(dashes.size());
  return entry;
}

}  // namespace

// A fresh device

TEST_F(GraphicsDevice, StartsWithTheNullPenNoColoursAndVisibleOutput) {
  EXPECT_EQ(device.GetType(), DEVICE_SCREEN);
  EXPECT_EQ(device.GetWindow(), &window);
  EXPECT_FALSE(device.IsMeasuring());
  EXPECT_TRUE(device.HasVisibleOutput());
  // Style 5 is PS_NULL, the pen that draws nothing. A colour of -1 stands for none.
  EXPECT_EQ(device.GetPenStyle(), 5);
  EXPECT_EQ(device.GetPenWidth(), 1);
  EXPECT_EQ(device.GetPenColor(), -1);
  EXPECT_EQ(device.GetBrushColor(), -1);
  EXPECT_EQ(device.GetTextColor(), -1);
  EXPECT_EQ(device.GetBackColor(), -1);
  EXPECT_EQ(device.GetLinetype(), nullptr);
  EXPECT_EQ(device.GetLayer(), nullptr);
  EXPECT_TRUE(device.IsLayerOn());
  EXPECT_FALSE(device.IsLayerGrey());
  // The device has no device context, as the next check shows, and SetDrawMode must still answer.
  EXPECT_EQ(device.SetDrawMode(R2_XORPEN), 1);
  EXPECT_EQ(device.GetDC(), nullptr);
}

// The cache

TEST_F(GraphicsDevice, FirstPenIsRealisedEvenWhenItEqualsTheFreshState) {
  // These are the values the getters report on a fresh device. A cache that compared values alone
  // would skip this call, so it must also know that nothing was realised yet.
  device.SetPen(-1, 5, 1);
  EXPECT_EQ(device.pens, 1);
}

TEST_F(GraphicsDevice, PenIsRealisedOnlyWhenColourStyleOrWidthChange) {
  device.SetPen(3, 0, 1);
  device.SetPen(3, 0, 1);
  EXPECT_EQ(device.pens, 1);
  device.SetPen(4, 0, 1);
  device.SetPen(4, 2, 1);
  device.SetPen(4, 2, 3);
  device.SetPen(4, 2, 3);
  // The four are the first call and the changes of colour (3 to 4), style (0 to 2) and width (1 to
  // 3). The two repeated calls add nothing.
  EXPECT_EQ(device.pens, 4);
  EXPECT_EQ(device.GetPenColor(), 4);
  EXPECT_EQ(device.GetPenStyle(), 2);
  EXPECT_EQ(device.GetPenWidth(), 3);
}

TEST_F(GraphicsDevice, SwitchingTheWindowsHighlightingRealisesAgain) {
  device.SetPen(3, 0, 1);
  // The device isn't told of the switch, so SetPen has to look at the window's state on each call.
  // The pen is realised at first, after switching on and after switching off; the repeat in
  // between is served from the cache.
  window.m_highlighting = true;
  device.SetPen(3, 0, 1);
  device.SetPen(3, 0, 1);
  window.m_highlighting = false;
  device.SetPen(3, 0, 1);
  EXPECT_EQ(device.pens, 3);
}

TEST_F(GraphicsDevice, DrawingOnAGreyLayerRealisesAgain) {
  CLayer* grey = LayerAt(2);
  grey->m_grey = 1;
  device.SetLayer(LayerAt(0)->m_id);
  device.SetPen(3, 0, 1);
  // The pen's own values stay the same, so only the layer's grey state can make the next SetPen
  // realise again. Setting the same grey layer a second time leaves that state unchanged and the
  // third SetPen is skipped, which gives 2.
  device.SetLayer(grey->m_id);
  device.SetPen(3, 0, 1);
  device.SetLayer(grey->m_id);
  device.SetPen(3, 0, 1);
  EXPECT_EQ(device.pens, 2);
}

TEST_F(GraphicsDevice, EveryColourHasItsOwnCache) {
  for (const ColourSetter& setter : kColourSetters) {
    SCOPED_TRACE(setter.name);
    // A new device for each setter starts all counts at zero. The window is shared between the
    // rounds, so the highlighting has to be switched off again before the next one.
    RecordingDevice fresh(&window);
    (fresh.*setter.set)(-1);  // never realised yet, so even "no colour" is realised
    (fresh.*setter.set)(-1);
    (fresh.*setter.set)(12);
    (fresh.*setter.set)(12);
    window.m_highlighting = true;
    (fresh.*setter.set)(12);
    window.m_highlighting = false;
    // Realised for the first -1, for the change to 12 and for 12 again once the window highlights;
    // both plain repeats are skipped.
    EXPECT_EQ(fresh.*setter.count, 3);
    EXPECT_EQ(fresh.pens, 0);
    // Taking the setter's own count from the sum leaves what the other two colours were realised,
    // which must be nothing.
    int others = fresh.brushes + fresh.textColors + fresh.backColors - fresh.*setter.count;
    EXPECT_EQ(others, 0);
  }
}

TEST_F(GraphicsDevice, ResetCacheMakesEverySetterRealiseAgain) {
  device.SetPen(3, 0, 2);
  device.SetBrush(4);
  device.SetTextColor(5);
  device.SetBackColor(6);
  device.ResetCache();
  // The getters fall back to the values of a fresh device, so the calls below count as first calls
  // although they repeat the values from before the reset.
  EXPECT_EQ(device.GetPenStyle(), 5);
  EXPECT_EQ(device.GetPenWidth(), 1);
  EXPECT_EQ(device.GetPenColor(), -1);
  EXPECT_EQ(device.GetBrushColor(), -1);
  device.SetPen(3, 0, 2);
  device.SetBrush(4);
  device.SetTextColor(5);
  device.SetBackColor(6);
  // One realisation before the reset and one after it. ResetCache by itself realises nothing, or
  // the count would be higher.
  EXPECT_EQ(device.pens, 2);
  EXPECT_EQ(device.brushes, 2);
  EXPECT_EQ(device.textColors, 2);
  EXPECT_EQ(device.backColors, 2);
}

// Layers

TEST_F(GraphicsDevice, SetLayerCopiesTheLayersSwitchesAndFallsBackToTheFirstLayer) {
  CLayer* layer = LayerAt(3);
  // Both switches are set against the values of a fresh device, which is on and not grey, so the
  // checks can't pass by accident.
  layer->m_on = 0;
  layer->m_grey = 1;
  device.SetLayer(layer->m_id);
  EXPECT_EQ(device.GetLayer(), layer);
  EXPECT_FALSE(device.IsLayerOn());
  EXPECT_TRUE(device.IsLayerGrey());

  // No layer has this id. The device takes the first layer together with its switches, so nothing
  // of layer 3 may linger.
  device.SetLayer(9999);
  EXPECT_EQ(device.GetLayer(), LayerAt(0));
  EXPECT_TRUE(device.IsLayerOn());
  EXPECT_FALSE(device.IsLayerGrey());
}

TEST_F(GraphicsDevice, SetLayerLooksTheLayerUpEveryTime) {
  CLayer* layer = LayerAt(3);
  device.SetLayer(layer->m_id);
  EXPECT_TRUE(device.IsLayerOn());
  // The id stays the same while the layer changes. A device that skipped an id it already holds
  // would go on reporting the layer as on.
  layer->m_on = 0;
  device.SetLayer(layer->m_id);
  EXPECT_FALSE(device.IsLayerOn());
}

// Line types

TEST_F(GraphicsDevice, LoadingALineTypeBuildsThePatternFromHalfItsFirstDash) {
  const LineTypeEntry* dashed = FindLineTypeIn(window.m_tables, "DASHED");
  device.SetLinetype(dashed);
  const DrawingHeader* header = window.m_tables->header;
  EXPECT_EQ(device.GetLinetype(), dashed);
  EXPECT_EQ(header->currentLineType, 10);
  // The first dash of 0.25 is split: half of it opens the pattern, the gap of 0.125 follows and
  // the other half closes it. The two halves and the gap add up to 0.375, and two elements become
  // three.
  EXPECT_EQ(header->patternLength, 0.375);
  ASSERT_EQ(header->patternCount, 3);
  EXPECT_EQ(std::vector<double>(header->patternLengths, header->patternLengths + 3),
            (std::vector<double>{0.125, 0.125, 0.125}));
  EXPECT_EQ(std::vector<int32_t>(header->penDown, header->penDown + 3), (std::vector<int32_t>{1, 0, 1}));
}

TEST_F(GraphicsDevice, ADotIsDrawnWithThePen) {
  device.SetLinetype(FindLineTypeIn(window.m_tables, "BORDER"));
  const DrawingHeader* header = window.m_tables->header;
  EXPECT_EQ(header->currentLineType, 1);
  // Six elements become seven, since the half of the first dash returns at the end.
  ASSERT_EQ(header->patternCount, 7);
  EXPECT_EQ(std::vector<double>(header->patternLengths, header->patternLengths + 7),
            (std::vector<double>{0.125, 0.125, 0.25, 0.125, 0, 0.125, 0.125}));
  // The fifth element has length 0 and still has the pen down, so a zero counts as drawn and only
  // a negative value lifts the pen.
  EXPECT_EQ(std::vector<int32_t>(header->penDown, header->penDown + 7), (std::vector<int32_t>{1, 0, 1, 0, 1, 0, 1}));
}

TEST_F(GraphicsDevice, ASingleDashGivesTwoHalves) {
  LineTypeEntry* single = EntryWithDashes("SINGLE", {0.5});
  // Set to a known index first, so that an index left alone can be told from one that was reset to
  // 0.
  window.m_tables->header->currentLineType = 4;
  device.SetLinetype(single);
  const DrawingHeader* header = window.m_tables->header;
  EXPECT_EQ(header->currentLineType, 4);  // not in the window's table: the index stays
  EXPECT_EQ(header->patternLength, 0.5);
  // With no gap between them the two halves of 0.25 stay separate elements, both with the pen
  // down.
  ASSERT_EQ(header->patternCount, 2);
  EXPECT_EQ(header->patternLengths[0], 0.25);
  EXPECT_EQ(header->patternLengths[1], 0.25);
  EXPECT_EQ(header->penDown[0], 1);
  EXPECT_EQ(header->penDown[1], 1);
  // The entry belongs to the test. It is freed after the last check because the device was handed
  // the pointer itself and not a copy.
  FreeLineTypeEntry(single);
}

TEST_F(GraphicsDevice, OnlyTheFirstTwelveElementsAreUsed) {
  std::vector<double> dashes;
  // Odd steps give dashes and even steps gaps: 0.1, -0.2, 0.3, -0.4 and so on up to -1.6.
  for (int i = 1; i <= 16; ++i) dashes.push_back(i % 2 ? i * 0.1 : -i * 0.1);
  LineTypeEntry* longOne = EntryWithDashes("LONG", dashes);
  device.SetLinetype(longOne);
  const DrawingHeader* header = window.m_tables->header;
  // Twelve elements are taken and the closing half of the first dash is added, which makes 13.
  // Index 0 and index 12 are the halves of 0.1, and index 11 is the twelfth element, the gap of
  // 1.2 with the pen up.
  ASSERT_EQ(header->patternCount, 13);
  EXPECT_NEAR(header->patternLengths[0], 0.05, 1e-15);
  EXPECT_NEAR(header->patternLengths[11], 1.2, 1e-15);
  EXPECT_NEAR(header->patternLengths[12], 0.05, 1e-15);
  EXPECT_EQ(header->penDown[11], 0);
  EXPECT_EQ(header->penDown[12], 1);
  FreeLineTypeEntry(longOne);
}

TEST_F(GraphicsDevice, LoadingTheCurrentLineTypeAgainChangesNothing) {
  const LineTypeEntry* hidden = FindLineTypeIn(window.m_tables, "HIDDEN");
  device.SetLinetype(hidden);
  DrawingHeader* header = window.m_tables->header;
  // Marks the header with values no load of this line type would leave. If the second SetLinetype
  // rebuilt the pattern, both would be overwritten.
  header->currentLineType = 3;
  header->patternLength = 9;
  device.SetLinetype(hidden);
  EXPECT_EQ(header->currentLineType, 3);
  EXPECT_EQ(header->patternLength, 9);
}

TEST_F(GraphicsDevice, NoLineTypeKeepsThePatternButForgetsTheCurrentType) {
  device.SetLinetype(FindLineTypeIn(window.m_tables, "DOT"));
  device.SetLinetype(nullptr);
  EXPECT_EQ(device.GetLinetype(), nullptr);
  // The header still describes DOT although the device reports no line type, so the two can
  // disagree after a null.
  EXPECT_EQ(window.m_tables->header->currentLineType, 13);
  EXPECT_EQ(window.m_tables->header->patternLength, 0.14);
  // Only loading a continuous type empties the pattern; passing null doesn't.
  device.SetLinetype(FindLineTypeIn(window.m_tables, "CONTINUOUS"));
  EXPECT_EQ(window.m_tables->header->currentLineType, 0);
  EXPECT_EQ(window.m_tables->header->patternLength, 0);
}

// Outlines

TEST_F(GraphicsDevice, PolygonDrawsEveryEdgeAndClosesTheOutline) {
  const Point2D points[] = {{0, 0}, {2, 0}, {2, 1}};
  // The result is the number of points. Three points give three edges, the last one running from
  // (2, 1) back to (0, 0).
  EXPECT_EQ(device.Polygon(points, 3), 3);
  ASSERT_EQ(device.lines.size(), 3u);
  EXPECT_EQ(device.lines[0].p1.x, 0);
  EXPECT_EQ(device.lines[1].p2.y, 1);
  EXPECT_EQ(device.lines[2].p1.x, 2);
  EXPECT_EQ(device.lines[2].p1.y, 1);
  EXPECT_EQ(device.lines[2].p2.x, 0);
  EXPECT_EQ(device.lines[2].p2.y, 0);
  EXPECT_EQ(device.Polygon(points, 0), 0);
  // Still the three lines from before: an outline without points draws nothing, not even a closing
  // edge.
  EXPECT_EQ(device.lines.size(), 3u);
}

// Passes

TEST_F(GraphicsDevice, APassLendsTheWindowItsDeviceAndGivesTheOldOneBack) {
  RecordingDevice screen(&window);
  window.SetDevice(&screen);
  {
    // The pass installs its device when constructed and puts back the one it found when destroyed.
    // Passes must therefore end in the reverse order of their start, which the nested blocks
    // ensure.
    CDevicePass pass(&window, &device);
    EXPECT_EQ(window.GetDevice(), &device);
    {
      // Declared before its pass, so the pass is destroyed first and the window has let go of this
      // device before it dies.
      RecordingDevice inner(&window);
      CDevicePass nested(&window, &inner);
      EXPECT_EQ(window.GetDevice(), &inner);
    }
    EXPECT_EQ(window.GetDevice(), &device);
  }
  EXPECT_EQ(window.GetDevice(), &screen);
}

// Texts

TEST_F(GraphicsDevice, TextOffsetMovesAcrossTheAngleByTheVerticalAlignment) {
  struct Case {
    int32_t verticalAlign;
    double angle;
    double offset;
    double x;
    double y;
  };
  // The text starts at (1, 2). At angle 0 the offset of 0.5 lifts a baseline text to y 2.5, lowers
  // a top text to 1.5 and leaves a bottom text alone. At 90 degrees the same move runs along x, to
  // 0.5 and 1.5. An offset of 5e-8 counts as none; the tolerance of 1e-9 is fine enough to notice
  // it.
  const Case cases[] = {
      {TEXT_ALIGN_BASELINE, 0, 0.5, 1, 2.5},  {TEXT_ALIGN_TOP, 0, 0.5, 1, 1.5},  {TEXT_ALIGN_BOTTOM, 0, 0.5, 1, 2},
      {TEXT_ALIGN_BASELINE, 90, 0.5, 0.5, 2}, {TEXT_ALIGN_TOP, 90, 0.5, 1.5, 2}, {TEXT_ALIGN_BASELINE, 0, 5e-8, 1, 2},
  };
  for (const Case& c : cases) {
    TextItem item;
    InitTextItem(item);
    item.x = 1;
    item.y = 2;
    item.verticalAlign = c.verticalAlign;
    item.angle = c.angle;
    item.offset = c.offset;
    CGraphicsDevice::ApplyTextOffset(item);
    EXPECT_NEAR(item.x, c.x, 1e-9) << c.verticalAlign << " " << c.angle;
    EXPECT_NEAR(item.y, c.y, 1e-9) << c.verticalAlign << " " << c.angle;
  }
}

TEST_F(GraphicsDevice, TextBoxFollowsTheAlignments) {
  TextItem base;
  InitTextItem(base);
  base.text = "Kolon";
  base.x = 10;
  base.y = 20;
  base.height = 0.5;
  using Corners = std::array<Point2D, 4>;
  struct Case {
    const char* what;
    int32_t horizontal;
    int32_t vertical;
    double angle;
    // The width depends on the font and is known only at run time, so each case computes its
    // corners from it. The lambdas capture nothing and so convert to a plain function pointer.
    Corners (*expected)(double w);  // from the measured width
  };
  // Corners run from the start of the baseline to its end, then back along the upper edge. Turned
  // by 90 degrees, along the text is +y and up is -x, which is why the upper edge lies at x 9.5.
  const Case cases[] = {
      {"left on the baseline", TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE, 0,
       [](double w) {
         return Corners{{{10, 20}, {10 + w, 20}, {10 + w, 20.5}, {10, 20.5}}};
       }},
      {"right on the baseline", TEXT_ALIGN_RIGHT, TEXT_ALIGN_BASELINE, 0,
       [](double w) {
         return Corners{{{10 - w, 20}, {10, 20}, {10, 20.5}, {10 - w, 20.5}}};
       }},
      {"centred from the top", TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP, 0,
       [](double w) {
         return Corners{{{10 - w / 2, 19.5}, {10 + w / 2, 19.5}, {10 + w / 2, 20}, {10 - w / 2, 20}}};
       }},
      {"left, turned upright", TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE, 90,
       [](double w) {
         return Corners{{{10, 20}, {10, 20 + w}, {9.5, 20 + w}, {9.5, 20}}};
       }},
      {"left from the top, turned upright", TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP, 90,
       [](double w) {
         return Corners{{{10.5, 20}, {10.5, 20 + w}, {10, 20 + w}, {10, 20}}};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy for each case, because GetTextBox writes to the item it is given.
    TextItem item = base;
    item.horizontalAlign = c.horizontal;
    item.verticalAlign = c.vertical;
    item.angle = c.angle;
    // Measured with the item's own font, height and angle, so the box and the expected corners
    // rest on the same width.
    const double w = MeasureTextWidth("Kolon", -1, base.font, 0.5, c.angle);
    // With a width of zero the left, right and centred cases would all give the same corners and
    // prove nothing about the alignment.
    ASSERT_GT(w, 0);
    const Corners expected = c.expected(w);
    Point2D corners[4];
    CGraphicsDevice::GetTextBox(item, corners);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(corners[i].x, expected[i].x, 1e-9) << i;
      EXPECT_NEAR(corners[i].y, expected[i].y, 1e-9) << i;
    }
  }
}

TEST_F(GraphicsDevice, TextBoxAppliesTheOffsetToTheItem) {
  TextItem item;
  InitTextItem(item);
  item.text = "A";
  item.x = 1;
  item.y = 1;
  item.offset = 0.25;
  Point2D corners[4];
  CGraphicsDevice::GetTextBox(item, corners);
  // The caller's item has moved from 1 to 1.25 and not just the box. Code that needs the original
  // position has to keep it before the call.
  EXPECT_EQ(item.y, 1.25);
  EXPECT_EQ(corners[0].y, 1.25);
}

TEST_F(GraphicsDevice, TextWidthScalesWithTheHeightAndIsZeroWithoutOne) {
  LOGFONT font;
  InitDefaultLogFont(font);
  // A length of -1 measures the whole text.
  const double one = MeasureTextWidth("Perde", -1, font, 1.0, 0);
  ASSERT_GT(one, 0);
  EXPECT_DOUBLE_EQ(MeasureTextWidth("Perde", -1, font, 0.5, 0), one / 2);
  EXPECT_EQ(MeasureTextWidth("Perde", -1, font, 0, 0), 0);
  // A height this close to zero is treated as zero, so the result is exactly 0 and not a tiny
  // width.
  EXPECT_EQ(MeasureTextWidth("Perde", -1, font, 1e-8, 0), 0);
  EXPECT_EQ(MeasureTextWidth(nullptr, -1, font, 1, 0), 0);
  EXPECT_LT(MeasureTextWidth("Perde", 2, font, 1.0, 0), one);
  // A length past the end is cut to the text, so 50 gives the same width as -1, while 2 above
  // measures just the first two characters.
  EXPECT_EQ(MeasureTextWidth("Perde", 50, font, 1.0, 0), one);
}

TEST_F(GraphicsDevice, VerticalAlignmentMovesATopTextDownToItsBaseline) {
  TextItem item;
  InitTextItem(item);
  item.x = 3;
  item.y = 4;
  item.height = 2;
  item.angle = 90;
  item.verticalAlign = TEXT_ALIGN_TOP;
  double x = 0;
  double y = 0;
  AlignTextVertical(item, x, y);
  // At 90 degrees, down across the text is +x, so the height of 2 moves the baseline from 3 to 5
  // while y stays.
  EXPECT_NEAR(x, 5, 1e-9);
  EXPECT_NEAR(y, 4, 1e-9);
  item.verticalAlign = TEXT_ALIGN_BASELINE;
  AlignTextVertical(item, x, y);
  // A baseline text needs no move. The exact 3 also shows that the first call wrote to x and y
  // only and left the item's position alone.
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
}
