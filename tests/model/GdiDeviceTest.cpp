// Lines, circles, arcs, polygons and texts drawn by the GDI devices into a memory bitmap, their pens and colours,
// clipping, the screen device's passes and the printer page.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/DrawingTables.h"
#include "model/GdiDevice.h"
#include "model/LayerTable.h"
#include "model/ObjectSettings.h"
#include "model/TextItem.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/testing/Golden.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/DeviceCanvas.h"

using namespace orv::testing;

namespace {

// Draws through the GDI devices into a 600 by 400 canvas that starts white and reads the pixels
// back, so most checks come down to whether ink is or is not at a worked-out place. The fixture
// puts a bitmap device on a window with 100 pixels to the metre and y pointing up, so the point
// (1, 1) lands on column 100, row 300. Printing, screen colours, pen widths and print scale are
// globals that several tests change without putting them back themselves; the OutputStateGuard
// held by the fixture stands around those changes.
constexpr COLORREF kWhite = RGB(255, 255, 255);

class GdiDevices : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    canvas = std::make_unique<Canvas>();
    // The device draws into the canvas's device context, so the canvas is made before it and must
    // outlive it; TearDown resets them in the opposite order.
    device = std::make_unique<CBitmapDevice>(&window, canvas->dc());
    window.SetDevice(device.get());
  }
  void TearDown() override {
    // The window returns to its own device before the bitmap device is destroyed.
    window.SetDevice(&window.m_device);
    device.reset();
    canvas.reset();
    PlatformTest::TearDown();
  }
  // Every pixel of the canvas, row by row.
  std::vector<COLORREF> Snapshot() const {
    std::vector<COLORREF> pixels;
    pixels.reserve(600 * 400);
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 600; ++x) pixels.push_back(canvas->At(x, y));
    return pixels;
  }
  // Places the text at (1, 1), which is column 100 and row 300, with a height of 50 pixels and
  // colour 2; the tests below count ink against these figures.
  TextItem Text(const char* text, double angle) {
    TextItem item;
    InitTextItem(item);
    item.text = text;
    item.x = 1;
    item.y = 1;
    item.height = 0.5;
    item.angle = angle;
    item.color = 2;
    return item;
  }

  // Declared first, so it is built before the window and the devices and destroyed after them.
  OutputStateGuard state;
  ModelTestWindow window;  // a metre is 100 pixels; y = 0 is the bottom row 400
  std::unique_ptr<Canvas> canvas;
  std::unique_ptr<CBitmapDevice> device;
};

// Primitives

TEST_F(GdiDevices, LineInksThePixelsBetweenItsEndsInThePenColour) {
  device->SetPen(1, DEVICE_PEN_SOLID, 1);
  device->Line(1, 1, 3, 1);
  EXPECT_EQ(canvas->At(100, 300), Palette(1));
  EXPECT_EQ(canvas->At(200, 300), Palette(1));
  // GDI lines leave out their end pixel, so the last column looked at is 299 and not 300.
  EXPECT_EQ(canvas->At(299, 300), Palette(1));
  EXPECT_EQ(canvas->At(200, 299), kWhite);
  EXPECT_EQ(canvas->At(305, 300), kWhite);
}

TEST_F(GdiDevices, NothingIsDrawnOnALayerThatIsOff) {
  device->SetPen(1, DEVICE_PEN_SOLID, 1);
  // A brush is set as well, so that a polygon's fill would show up in the count and not just its
  // outline.
  device->SetBrush(3);
  device->SetLayerOn(false);
  const Point2D square[] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
  TextItem text = Text("Kiriş", 0);
  device->Line(1, 1, 3, 1);
  device->Circle(3, 2, 1);
  device->Arc(3, 2, 1, 0, 90);
  device->Polygon(square, 4);
  device->Text(text);
  EXPECT_EQ(canvas->Inked(0, 0, 600, 400), 0);
}

TEST_F(GdiDevices, CircleInksItsFourCompassPointsAndLeavesItsCentre) {
  device->SetPen(1, DEVICE_PEN_SOLID, 1);
  for (bool printing : {false, true}) {
    SCOPED_TRACE(printing);
    g_printing = printing ? 1 : 0;
    PatBlt(canvas->dc(), 0, 0, 600, 400, WHITENESS);
    // The second round sets the same pen values again; without the reset they could be taken as
    // already in force.
    device->ResetCache();
    device->SetPen(1, DEVICE_PEN_SOLID, 1);
    device->Circle(3, 2, 1);  // centre (300, 200), 100 pixels
    EXPECT_GT(canvas->Inked(398, 198, 403, 203), 0);
    EXPECT_GT(canvas->Inked(198, 198, 203, 203), 0);
    EXPECT_GT(canvas->Inked(298, 98, 303, 103), 0);
    EXPECT_GT(canvas->Inked(298, 298, 303, 303), 0);
    // The box around the centre stays white, which shows that the circle is an outline and not a
    // filled disc.
    EXPECT_EQ(canvas->Inked(290, 190, 310, 210), 0);
  }
}

TEST_F(GdiDevices, LargeCirclesAreChordsClippedToTheClientArea) {
  device->SetPen(1, DEVICE_PEN_SOLID, 1);
  // The top of the circle is at row 600 - 450 = 150.
  device->Circle(3, -2, 4.5);  // 450 pixels about (300, 600): only its top arc is in the client area
  EXPECT_GT(canvas->Inked(295, 145, 305, 155), 0);
  EXPECT_GT(canvas->Inked(0, 0, 600, 300), 300);
  // At columns 0 and 600, 300 pixels from the centre, the arc is at about row 265, so it leaves
  // the sides well above row 300.
  EXPECT_EQ(canvas->Inked(0, 300, 600, 400), 0);
  // Within 50 columns of the centre the arc stays above row 153; ink in this box would mean a
  // filled circle or a stray chord.
  EXPECT_EQ(canvas->Inked(250, 160, 350, 400), 0);
}

TEST_F(GdiDevices, ArcRunsCounterclockwiseAndEqualAnglesMakeAWholeTurn) {
  device->SetPen(1, DEVICE_PEN_SOLID, 1);
  device->Arc(3, 2, 1, 0, 90);
  // The point at 45 degrees is 70.7 pixels right of and above the centre (300, 200), near (371,
  // 129). A clockwise arc would miss it.
  EXPECT_GT(canvas->Inked(366, 125, 376, 135), 0);  // 45 degrees
  EXPECT_EQ(canvas->Inked(190, 190, 210, 210), 0);  // 180 degrees
  EXPECT_EQ(canvas->Inked(225, 265, 235, 275), 0);  // 225 degrees
  // Equal angles draw the full circle here, whereas the explode device makes no object for them.
  device->Arc(3, 2, 1, 30, 30);
  EXPECT_GT(canvas->Inked(196, 196, 204, 204), 0);
  EXPECT_GT(canvas->Inked(225, 265, 235, 275), 0);
}

TEST_F(GdiDevices, PolygonIsFilledWithTheBrushAndOutlinedWithThePen) {
  device->SetPen(1, DEVICE_PEN_SOLID, 1);
  device->SetBrush(3);
  const Point2D square[] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
  EXPECT_EQ(device->Polygon(square, 4), 4);
  // The square covers columns 100 to 200 and rows 200 to 300: this pixel is inside it, the next
  // two are on its left and top edges, and the last is outside.
  EXPECT_EQ(canvas->At(150, 250), Palette(3));
  EXPECT_EQ(canvas->At(100, 250), Palette(1));
  EXPECT_EQ(canvas->At(150, 200), Palette(1));
  EXPECT_EQ(canvas->At(90, 250), kWhite);
}

TEST_F(GdiDevices, QuadLeavesOutItsHiddenEdges) {
  device->SetPen(1, DEVICE_PEN_SOLID, 1);
  const QuadRecord quad{{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, QUAD_HIDE_EDGE_34};
  device->Quad(quad, 1, 1);  // corners (100, 300), (300, 300), (300, 200), (100, 200)
  EXPECT_EQ(canvas->At(200, 300), Palette(1));
  EXPECT_EQ(canvas->At(300, 250), Palette(1));
  EXPECT_EQ(canvas->At(100, 250), Palette(1));
  // The middle of the top edge, which joins corners 3 and 4 and is the hidden one.
  EXPECT_EQ(canvas->At(200, 200), kWhite);
}

// Texts

TEST_F(GdiDevices, TextIsDrawnInItsColourAlongItsAngle) {
  TextItem level = Text("Kiriş", 0);
  device->Text(level);
  // Baseline at row 300 from column 100; 50-pixel capitals.
  EXPECT_GT(canvas->Count(Palette(2), 100, 240, 300, 301), 100);
  EXPECT_EQ(canvas->Inked(0, 0, 95, 400), 0);
  EXPECT_EQ(canvas->Inked(0, 330, 600, 400), 0);  // below the cedilla

  // Blanks the canvas, so that the level text is not counted with the upright one.
  PatBlt(canvas->dc(), 0, 0, 600, 400, WHITENESS);
  TextItem upright = Text("Kiriş", 90);
  device->Text(upright);
  // Turned a quarter: it climbs from (100, 300) with its capitals to the left of column 100.
  EXPECT_GT(canvas->Count(Palette(2), 40, 100, 101, 301), 100);
  EXPECT_EQ(canvas->Inked(120, 0, 600, 400), 0);  // right of the cedilla
  EXPECT_EQ(canvas->Inked(0, 305, 600, 400), 0);
}

TEST_F(GdiDevices, TextOfNoHeightOrNoCharactersDrawsNothing) {
  TextItem flat = Text("Kiriş", 0);
  flat.height = 0;
  device->Text(flat);
  TextItem none = Text(nullptr, 0);
  device->Text(none);
  EXPECT_EQ(canvas->Inked(0, 0, 600, 400), 0);
}

TEST_F(GdiDevices, HollowFontsOnPaperAreDrawnAsGlyphOutlines) {
  g_printing = 1;
  CObjectSettings settings;
  settings.m_drafting.m_filledPrintFonts = 0;
  // The global will point at a local object, so the old pointer is kept and put back below, ahead
  // of the ASSERT that could leave the function early.
  CObjectSettings* const kept = g_objectSettings;
  g_objectSettings = &settings;
  TextItem item = Text("O", 0);
  item.height = 1.5;  // 200-pixel cell: the ring's inside stays white
  device->Text(item);
  EXPECT_GT(canvas->Count(Palette(2), 100, 100, 300, 301), 50);
  // The middle of the letter is hollow.
  const int middleRow = 300 - 75;
  // The first and last inked columns of the middle row give the letter's outer edges, whatever
  // font was drawn.
  int firstInk = -1, lastInk = -1;
  for (int x = 100; x < 300; ++x)
    if (canvas->At(x, middleRow) != kWhite) {
      if (firstInk < 0) firstInk = x;
      lastInk = x;
    }
  g_objectSettings = kept;
  ASSERT_GT(lastInk - firstInk, 40);
  // Starting 40 pixels in from each outer edge skips the ring's own stroke, and the five rows
  // looked at must then be blank.
  EXPECT_EQ(canvas->Inked(firstInk + 40, middleRow - 2, lastInk - 40, middleRow + 3), 0);
}

// Colours and pens

TEST_F(GdiDevices, HighlightingDrawsInTheWindowsHighlightColour) {
  // Entry 250 of the screen table is the one the highlighted line takes its colour from; it is
  // given a value that no other entry is likely to share.
  g_screenColours[250] = RGB(10, 200, 30);
  window.m_highlighting = true;
  device->SetPen(1, DEVICE_PEN_SOLID, 1);
  device->Line(1, 1, 3, 1);
  EXPECT_EQ(canvas->At(200, 300), RGB(10, 200, 30));
  window.m_highlighting = false;
  device->SetPen(1, DEVICE_PEN_SOLID, 1);  // same values, but the highlighting changed: realised again
  device->Line(1, 2, 3, 2);
  EXPECT_EQ(canvas->At(200, 200), g_screenColours[1]);
}

TEST_F(GdiDevices, GreyLayersDrawEveryColourInItsGrey) {
  CLayer* grey = window.m_layers.AddLayer("Eski");
  ASSERT_NE(grey, nullptr);
  grey->m_grey = 1;
  device->SetLayer(grey->m_id);
  device->SetPen(1, DEVICE_PEN_SOLID, 1);
  device->Line(1, 1, 3, 1);
  BYTE r = 0, g = 0, b = 0;
  ColorIndexToRGB(1, r, g, b);
  // The mask drops the top byte, which is no part of the red, green and blue read from the bitmap.
  EXPECT_EQ(canvas->At(200, 300), GreyOfColor(r, g, b) & 0xFFFFFF);
  // Without this, a palette colour that happened to equal its own grey would let the test pass
  // with nothing changed.
  EXPECT_NE(canvas->At(200, 300), Palette(1));
}

TEST_F(GdiDevices, ScreenColoursComeFromTheApplicationsTable) {
  g_screenColours[4] = RGB(1, 2, 3);
  device->SetPen(4, DEVICE_PEN_SOLID, 1);
  device->Line(1, 1, 3, 1);
  EXPECT_EQ(canvas->At(200, 300), RGB(1, 2, 3));
}

TEST_F(GdiDevices, DrawingTwiceInTheInvertingModeRestoresTheBitmap) {
  device->SetPen(1, DEVICE_PEN_SOLID, 1);
  device->SetBrush(3);
  const Point2D square[] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
  device->Polygon(square, 4);
  device->Line(0.5, 0.5, 5, 3.5);
  // There is a filled polygon and a line on the bitmap by now, so the inversion has to restore
  // colours as well as white.
  const std::vector<COLORREF> before = Snapshot();
  // SetDrawMode returns the mode that was in force before the call.
  EXPECT_EQ(device->SetDrawMode(R2_NOT), R2_COPYPEN);
  // R2_NOT flips a pixel each time it is touched. Each figure is drawn twice in all, so even where
  // figures cross, a pixel is flipped an even number of times and returns to its old value.
  for (int pass = 0; pass < 2; ++pass) {
    device->Line(0, 0, 6, 4);
    device->Circle(3, 2, 1.2);
    device->Arc(2, 2, 0.7, 200, 20);
  }
  EXPECT_EQ(device->SetDrawMode(R2_COPYPEN), R2_NOT);
  // Compared inside EXPECT_TRUE, so that a failure does not print 240,000 pixel values.
  EXPECT_TRUE(Snapshot() == before);
}

// Clipping

TEST_F(GdiDevices, SegmentsAreClippedToTheClientArea) {
  struct Case {
    const char* what;
    double in[4];
    bool visible;
    double out[4];
  };
  // The two segments that cross the whole window come back with their ends swapped, such as (-100,
  // 200) to (700, 200) returned as (600, 200) to (0, 200). A caller must not count on the
  // direction being kept.
  const Case cases[] = {
      {"inside", {10, 10, 500, 300}, true, {10, 10, 500, 300}},
      {"inside to outside", {100, 200, 700, 200}, true, {100, 200, 600, 200}},
      {"across the window", {-100, 200, 700, 200}, true, {600, 200, 0, 200}},
      {"down across", {300, -50, 300, 450}, true, {300, 400, 300, 0}},
      {"wholly outside", {-100, -100, -10, 500}, false, {}},
      {"on an edge's line beyond it", {700, 0, 800, 0}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ClipSegment writes the clipped ends into its arguments, so it is given copies.
    double x1 = c.in[0], y1 = c.in[1], x2 = c.in[2], y2 = c.in[3];
    ASSERT_EQ(device->ClipSegment(x1, y1, x2, y2), c.visible);
    if (!c.visible) continue;
    EXPECT_NEAR(x1, c.out[0], 1e-9);
    EXPECT_NEAR(y1, c.out[1], 1e-9);
    EXPECT_NEAR(x2, c.out[2], 1e-9);
    EXPECT_NEAR(y2, c.out[3], 1e-9);
  }
  // While printing, the client area does not limit anything: the segment just rejected as wholly
  // outside is now accepted with its ends unchanged.
  g_printing = 1;
  double x1 = -100, y1 = -100, x2 = -10, y2 = 500;
  EXPECT_TRUE(device->ClipSegment(x1, y1, x2, y2));
  EXPECT_EQ(x1, -100);
  EXPECT_EQ(y2, 500);
}

// The screen device

TEST_F(GdiDevices, ScreenDeviceOpensOnePassAndCountsNestedOnes) {
  CGdiDevice screen(&window);
  EXPECT_EQ(screen.GetType(), DEVICE_SCREEN);
  // There is no device context until a pass is opened.
  EXPECT_EQ(screen.GetDC(), nullptr);
  screen.BeginDraw();
  HDC dc = screen.GetDC();
  EXPECT_NE(dc, nullptr);
  // The inner call only raises the count and keeps the same context; the matching EndDraw lowers
  // it again, and the context is given up when the count reaches 0.
  screen.BeginDraw();
  EXPECT_EQ(screen.GetNesting(), 2);
  EXPECT_EQ(screen.GetDC(), dc);
  screen.EndDraw();
  EXPECT_EQ(screen.GetDC(), dc);
  screen.EndDraw();
  EXPECT_EQ(screen.GetNesting(), 0);
  EXPECT_EQ(screen.GetDC(), nullptr);
}

TEST_F(GdiDevices, BufferedPassStartsFromTheBackgroundColour) {
  CGdiDevice screen(&window);
  // Buffering is switched on before the pass opens and off after it ends, so the pass draws into
  // the buffer from the start.
  screen.BeginBuffered();
  screen.BeginDraw();
  ASSERT_NE(screen.GetDC(), nullptr);
  EXPECT_EQ(GetPixel(screen.GetDC(), 10, 10) & 0xFFFFFF, Palette(window.GetBackgroundColor()));
  // The last pixel of the 600 by 400 area, checked so that a background covering only part of the
  // buffer is noticed.
  EXPECT_EQ(GetPixel(screen.GetDC(), 599, 399) & 0xFFFFFF, Palette(window.GetBackgroundColor()));
  window.SetDevice(&screen);
  screen.SetPen(1, DEVICE_PEN_SOLID, 1);
  screen.Line(1, 1, 3, 1);
  EXPECT_EQ(GetPixel(screen.GetDC(), 200, 300) & 0xFFFFFF, g_screenColours[1]);
  screen.EndDraw();
  screen.EndBuffered();
  // The screen device is local to this test, so the window goes back to the fixture's device
  // before it goes out of scope.
  window.SetDevice(device.get());
  EXPECT_FALSE(screen.IsBuffered());
}

// The printer page

TEST_F(GdiDevices, PrinterPensTakeTheColoursWidthInMillimetresAtThePrintScale) {
  DeviceCaps caps;
  caps.technology = DT_RASPRINTER;
  caps.logPixelsX = caps.logPixelsY = 600;
  // The capabilities must be in place before the print scale is worked out, because that is read
  // from this context: 600 / 25.4 is about 23.62 pixels a millimetre.
  SetDeviceCaps(canvas->dc(), caps);
  g_printing = 1;
  g_printScale = PixelsPerMillimetre(canvas->dc());
  EXPECT_NEAR(g_printScale, 600 / 25.4, 1e-9);
  g_penWidths[1] = 0.35;  // 8.27 device pixels
  g_screenColours[1] = RGB(1, 2, 3);
  device->SetPen(1, DEVICE_PEN_SOLID, 1);
  LOGPEN pen{};
  ASSERT_NE(GetObjectA(GetCurrentObject(canvas->dc(), OBJ_PEN), sizeof pen, &pen), 0);
  // 0.35 mm at 23.62 pixels a millimetre is 8.27, rounded to 8. On paper the width comes from the
  // colour's entry and not from the 1 passed to SetPen.
  EXPECT_EQ(pen.lopnWidth.x, 8);
  EXPECT_EQ(pen.lopnColor & 0xFFFFFF, Palette(1));  // the palette's true colour, not the screen's
  device->Line(1, 1, 3, 1);
  EXPECT_EQ(canvas->At(200, 300), Palette(1));
  EXPECT_EQ(canvas->At(200, 302), Palette(1));
  // One column cut through the line holds exactly the pen's 8 rows.
  EXPECT_EQ(canvas->Count(Palette(1), 200, 290, 201, 310), 8);
  g_penWidths[1] = 0.1;  // 2.36 device pixels
  device->SetPen(1, DEVICE_PEN_SOLID, 2);
  ASSERT_NE(GetObjectA(GetCurrentObject(canvas->dc(), OBJ_PEN), sizeof pen, &pen), 0);
  EXPECT_EQ(pen.lopnWidth.x, 2);
}

TEST(PrintPenWidth, RoundsHalfAwayFromZero) {
  OutputStateGuard state;
  g_printScale = 10;
  // 0.25 at scale 10 is 2.5, which goes up to 3, while 2.4 goes down to 2. A width of 0 stays 0
  // and is not raised to one pixel here.
  EXPECT_EQ(PrintPenWidth(0.25), 3);
  EXPECT_EQ(PrintPenWidth(0.24), 2);
  EXPECT_EQ(PrintPenWidth(0.0), 0);
}

TEST_F(GdiDevices, CoordinatesBeyondAnyPageOrNotNumbersDrawNothing) {
  // Damaged files bring such values; they must leave the picture as it was, and never reach the device context.
  device->SetPen(1, DEVICE_PEN_SOLID, 1);
  // 1e300 is a finite number, so a check for infinities alone would let it through, yet it fits no
  // integer coordinate.
  const double absurd[] = {NAN, INFINITY, -INFINITY, 1e300, -1e300};
  for (double v : absurd) {
    device->Line(v, v, v, v);
    device->Line(v, -v, -v, v);
    device->Circle(2, 2, v);
    device->Circle(v, 2, 1);
    device->Arc(2, 2, v, 0, 90);
    device->Arc(2, v, 1, 0, 90);
  }
  // A single bad coordinate is enough to drop the whole line, even with the other end inside the
  // window.
  device->Line(NAN, 1, 2, 1);
  device->Line(1, 1, 2, NAN);
  EXPECT_EQ(canvas->Inked(0, 0, 600, 400), 0);
  // A line towards a point far beyond the window still draws the part inside it.
  device->Line(1, 1, 1e9, 1);
  // Columns 100 to 599 are inked, 500 pixels: the line is cut at the window's right edge and not
  // dropped.
  EXPECT_EQ(canvas->Count(Palette(1), 100, 300, 600, 301), 500);
  // Lengths that do not fit are held at the ends of the integer range and a value that is no
  // number becomes 0, so the conversion never overflows.
  EXPECT_EQ(window.WorldLengthToPixels(NAN), 0);
  EXPECT_EQ(window.WorldLengthToPixels(1e300), INT32_MAX);
  EXPECT_EQ(window.WorldLengthToPixels(-1e300), INT32_MIN);
  EXPECT_EQ(window.WorldLengthToPixels(2.5), 250);
}

TEST_F(GdiDevices, TextsAndPolygonsOfNumbersBeyondAnyPageDrawNothingThere) {
  const double absurd[] = {NAN, INFINITY, -INFINITY, 1e300, -1e300};
  for (double v : absurd) {
    TextItem placed = Text("Kiriş", 0);
    placed.x = v;
    device->Text(placed);
    // The third corner is an ordinary point inside the window, so nothing may be drawn even though
    // part of the polygon is valid.
    const Point2D polygon[] = {{v, 1}, {2, v}, {3, 3}};
    device->Polygon(polygon, 3);
  }
  // Checked before the loop below, whose texts are allowed to leave ink. That loop has no
  // expectation of its own; it only requires the calls to return.
  EXPECT_EQ(canvas->Inked(0, 0, 600, 400), 0);
  // An angle that is no number, or far beyond a turn, still writes the text somewhere, as any angle does.
  for (double v : absurd) {
    TextItem turned = Text("Kiriş", v);
    device->Text(turned);
  }
}

// A hatched member reaching ten thousand kilometres off is cut to the bitmap before its region is made: a region of
// a few hundred rows, at once, filled where the member crosses the bitmap.
TEST_F(GdiDevices, APolygonRegionIsCutToTheDeviceBeforeItIsMade) {
  std::vector<Point2D> beam;
  // In metres: the far end at 1e7 becomes about 1e9 pixels, while the heights 1 and 1.5 become
  // rows 300 and 250.
  for (const Point2D& p : std::vector<Point2D>{{1, 1}, {1e7, 1}, {1e7, 1.5}, {1, 1.5}}) {
    Point2D d{};
    window.WorldToDevice(p.x, p.y, &d.x, &d.y);
    beam.push_back(d);
  }
  HRGN region = device->PolygonRegion(beam);
  ASSERT_NE(nullptr, region);
  RECT box{};
  GetRgnBox(region, &box);
  EXPECT_EQ(100, box.left);
  EXPECT_LE(box.right, 600 + 4096);  // the bitmap and the margin kept around it
  EXPECT_GE(box.top, 240);
  EXPECT_LE(box.bottom, 310);
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  device->FillRegion(region, brush);
  EXPECT_EQ(RGB(255, 0, 0), canvas->At(500, 280));
  EXPECT_EQ(kWhite, canvas->At(90, 280));
  DeleteObject(brush);
  // The region belongs to the caller, who deletes it, as with the brush.
  DeleteObject(region);
  // Nothing of a polygon wholly off the bitmap, or with a corner that is no number, is left to make a region of.
  EXPECT_EQ(nullptr, device->PolygonRegion({{-1e9, 5}, {-1e8, 5}, {-1e8, 50}}));
  // Its nearest corner is 4200 pixels to the left, just beyond the margin of 4096, so this one is
  // cut away completely too.
  EXPECT_EQ(nullptr, device->PolygonRegion({{-5000, 5}, {-4200, 5}, {-4200, 50}}));
  EXPECT_EQ(nullptr, device->PolygonRegion({{10, 10}, {NAN, 10}, {10, 50}}));
}

TEST_F(GdiDevices, DashesFarFinerThanThePixelsAreDrawnAsOneSolidStroke) {
  device->SetLinetype(FindLineTypeIn(window.m_tables, "DASHED"));
  // The dashed pattern shrunk to a tenth of a millimetre, a hundredth of a pixel here: 50 000 of them along the line,
  // which no eye could tell from a solid one, are not walked dash by dash.
  DrawingHeader& header = *window.m_tables->header;
  const double factor = 1e-4 / header.patternLength;
  header.patternLength = 1e-4;
  // The single lengths shrink by the same factor as the total, so that they still add up to it.
  for (double& length : header.patternLengths) length *= factor;
  device->SetPen(3, DEVICE_PEN_SOLID, 1);
  device->StyledLine(0.5, 2, 5.5, 2);
  // The line runs from column 50 to column 550 on row 200. A step of 7 samples the whole length,
  // and a gap at any sampled column fails the test.
  for (int x = 50; x < 550; x += 7) EXPECT_EQ(canvas->At(x, 200), Palette(3)) << x;
}

// A whole drawing

TEST_F(GdiDevices, MixedDrawingMatchesItsGoldenImage) {
  device->SetPen(1, DEVICE_PEN_SOLID, 1);
  device->Line(0.2, 0.2, 5.8, 0.2);
  device->SetBrush(4);
  const Point2D triangle[] = {{0.3, 0.5}, {1.5, 0.5}, {0.9, 1.6}};
  device->Polygon(triangle, 3);
  device->SetPen(5, DEVICE_PEN_SOLID, 2);
  device->Circle(2.5, 1.2, 0.6);
  device->Arc(4.5, 1.2, 0.8, 30, 240);
  device->SetLinetype(FindLineTypeIn(window.m_tables, "DASHED"));
  device->SetPen(3, DEVICE_PEN_SOLID, 1);
  device->StyledLine(0.3, 2.2, 5.7, 2.2);
  device->StyledCircle(1.2, 3.1, 0.6);
  device->StyledArc(3.0, 3.0, 0.7, 0, 180);
  // The dashed type would otherwise stay chosen for the rest of the drawing.
  device->SetLinetype(FindLineTypeIn(window.m_tables, "CONTINUOUS"));
  window.m_highlighting = true;
  // The pen is set again after highlighting is switched on, because the highlight colour is picked
  // up when the pen is realised.
  device->SetPen(1, DEVICE_PEN_SOLID, 1);
  device->Line(4.0, 2.6, 5.6, 3.8);
  window.m_highlighting = false;
  TextItem text = Text("Kolon", 30);
  text.x = 4.2;
  text.y = 2.6;
  text.height = 0.25;
  device->Text(text);
  EXPECT_TRUE(MatchesGolden(canvas->dc(), "model/gdi-device-drawing"));
}

}  // namespace
