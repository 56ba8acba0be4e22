// A scene of mixed primitives compares exactly with its committed golden image; a mismatch leaves the evidence.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/testing/Golden.h"
#include "platform/testing/SourceTree.h"
#include "tests/platform/graphics/TestSurface.h"

namespace {

// Draws fixed scenes of GDI shapes, icons and frame controls and compares them through
// MatchesGolden with images kept in the golden folder. DrawScene serves both the matching test and
// the mismatch test, so the latter differs from the golden image just by the pixel it adds. A
// change to a colour, a coordinate or the order of calls here therefore needs a new golden image.
void DrawScene(TestCanvas& canvas) {
  HDC dc = canvas.dc;
  RECT face{0, 0, 160, 120};
  FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
  RECT sunken{4, 4, 76, 56};
  DrawEdge(dc, &sunken, EDGE_SUNKEN, BF_RECT);
  HPEN red = CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
  HPEN wide = CreatePen(PS_SOLID, 4, RGB(0, 0, 160));
  HPEN dashed = CreatePen(PS_DASHDOT, 1, RGB(0, 120, 0));
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255));
  HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
  HGDIOBJ oldPen = SelectObject(dc, red);
  HGDIOBJ oldBrush = SelectObject(dc, hatch);
  Rectangle(dc, 8, 8, 40, 30);
  SelectObject(dc, yellow);
  Ellipse(dc, 44, 8, 72, 30);
  SelectObject(dc, wide);
  MoveToEx(dc, 10, 40, nullptr);
  LineTo(dc, 70, 50);
  SelectObject(dc, dashed);
  // In transparent mode the gaps of the dashed pen keep what lies beneath; opaque mode would fill
  // them with the background colour. The mode stays set for the shapes that follow.
  SetBkMode(dc, TRANSPARENT);
  POINT star[] = {{115, 5}, {125, 40}, {95, 18}, {135, 18}, {105, 40}};
  // The star's edges cross each other. WINDING fills its middle, which ALTERNATE would leave open.
  SetPolyFillMode(dc, WINDING);
  Polygon(dc, star, 5);
  SelectObject(dc, red);
  Pie(dc, 84, 50, 124, 90, 124, 70, 104, 50);
  Chord(dc, 120, 50, 156, 86, 120, 50, 156, 86);
  // Arcs run counter-clockwise, here from the right end (60, 88) to the left end (4, 88), so this
  // draws the upper half of the circle.
  Arc(dc, 4, 60, 60, 116, 60, 88, 4, 88);
  RoundRect(dc, 60, 92, 110, 116, 12, 10);
  RECT focus{112, 92, 156, 116};
  DrawFocusRect(dc, &focus);
  // R2_NOT inverts the pixels under the pen whatever its colour, and the null brush selected below
  // leaves the inside untouched.
  SetROP2(dc, R2_NOT);
  RECT band{20, 70, 50, 100};
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, band.left, band.top, band.right, band.bottom);
  SetROP2(dc, R2_COPYPEN);
  RECT button{130, 2, 146, 16};
  DrawFrameControl(dc, &button, DFC_CAPTION, DFCS_CAPTIONCLOSE);
  RECT check{140, 24, 153, 37};
  DrawFrameControl(dc, &check, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  // The first pen and brush go back in before the deletions, since a GDI object must not be
  // deleted while a DC has it selected.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(red), static_cast<HGDIOBJ>(wide), static_cast<HGDIOBJ>(dashed),
                    static_cast<HGDIOBJ>(hatch), static_cast<HGDIOBJ>(yellow)})
    DeleteObject(o);
}

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

}  // namespace

TEST(Golden, MixedPrimitivesMatchTheCommittedImage) {
  TestCanvas canvas(160, 120);
  DrawScene(canvas);
  EXPECT_TRUE(MatchesGolden(canvas.dc, "platform/graphics/mixed-primitives"));
}

TEST(Golden, AMismatchWritesTheActualAndADifferenceImageBesideTheGolden) {
  TestCanvas canvas(160, 120);
  DrawScene(canvas);
  // (3, 3) lies just outside the sunken edge, which starts at (4, 4), so it was plain button face
  // before.
  SetPixel(canvas.dc, 3, 3, RGB(1, 2, 3));
  std::string actual = GoldenFolder() + "/platform/graphics/mixed-primitives.actual.png";
  std::string diff = GoldenFolder() + "/platform/graphics/mixed-primitives.diff.png";
  ::testing::AssertionResult result = MatchesGolden(canvas.dc, "platform/graphics/mixed-primitives");
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("1 pixels differ"), std::string::npos) << result.message();
  EXPECT_TRUE(Exists(actual));
  EXPECT_TRUE(Exists(diff));
  // Both images are written into the golden folder, so the test clears away what it provoked.
  std::remove(actual.c_str());
  std::remove(diff.c_str());
}

TEST(Golden, SystemIconsAndFrameControlsMatchTheCommittedImage) {
  TestCanvas canvas(180, 60, GetSysColor(COLOR_BTNFACE));
  int x = 2;
  for (LPCSTR id : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
    DrawIcon(canvas.dc, x, 2, LoadIconA(nullptr, id));
    // Icons are 32 pixels wide, so a step of 36 leaves a gap of 4. The fifth ends at 2 + 4 * 36 +
    // 32 = 178, within the canvas of 180.
    x += 36;
  }
  struct Control {
    UINT type, state;
  } controls[] = {{DFC_CAPTION, DFCS_CAPTIONMIN},
                  {DFC_CAPTION, DFCS_CAPTIONMAX},
                  {DFC_CAPTION, DFCS_CAPTIONRESTORE},
                  {DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_PUSHED},
                  {DFC_SCROLL, DFCS_SCROLLUP},
                  {DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE},
                  {DFC_SCROLL, DFCS_SCROLLLEFT},
                  {DFC_SCROLL, DFCS_SCROLLRIGHT},
                  {DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED},
                  {DFC_BUTTON, DFCS_BUTTONCHECK}};
  x = 2;
  for (const Control& c : controls) {
    RECT r{x, 40, x + 16, 56};
    DrawFrameControl(canvas.dc, &r, c.type, c.state);
    x += 17;
  }
  EXPECT_TRUE(MatchesGolden(canvas.dc, "platform/graphics/system-icons"));
}
