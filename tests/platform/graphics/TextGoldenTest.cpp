// The whole text path against a committed image: four faces, three angles, the alignments, background and bars.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/testing/Golden.h"
#include "tests/platform/graphics/TextTestSupport.h"

namespace {

// A small cross marks each reference point, so the image shows where alignment put the text.
void Mark(HDC dc, int x, int y) {
  for (int d = -3; d <= 3; ++d) {
    SetPixel(dc, x + d, y, RGB(255, 0, 0));
    SetPixel(dc, x, y + d, RGB(255, 0, 0));
  }
}

void Text(TextCanvas& canvas, const LOGFONTA& lf, UINT align, int x, int y, const char* text) {
  canvas.UseFont(lf);
  SetTextAlign(canvas.dc, align);
  TextOutA(canvas.dc, x, y, text, static_cast<int>(std::strlen(text)));
  Mark(canvas.dc, x, y);
}

TEST(TextGolden, FacesAnglesAndAlignments) {
  TextCanvas canvas(480, 360);
  const char* turkish = "orvSTAT\xDDK \xD0\xFC\xFE\xFD\xF6\xE7 \xDE\xDD\xC7 0123";
  // Four faces at the baseline, left-aligned.
  Text(canvas, MakeLogFont("Arial", -16), TA_LEFT | TA_BASELINE, 10, 24, turkish);
  Text(canvas, MakeLogFont("Times New Roman", -16), TA_LEFT | TA_BASELINE, 10, 48, turkish);
  Text(canvas, MakeLogFont("Courier New", -16), TA_LEFT | TA_BASELINE, 10, 72, turkish);
  // Symbol: phi and the diameter sign as the design sheets write bar diameters, then Greek letters.
  Text(canvas, MakeLogFont("Symbol", -16), TA_LEFT | TA_BASELINE, 10, 96, "F12 \xC6 16 abgdeq mp S W \xB1\xB0");

  // The alignments around one column of reference points.
  LOGFONTA arial = MakeLogFont("Arial", -14);
  Text(canvas, arial, TA_LEFT | TA_TOP, 240, 120, "left top");
  Text(canvas, arial, TA_CENTER | TA_BASELINE, 240, 160, "centre baseline");
  Text(canvas, arial, TA_RIGHT | TA_BOTTOM, 240, 200, "right bottom");

  // Three angles.
  LOGFONTA times = MakeLogFont("Times New Roman", -18);
  struct Turned {
    LONG angle;
    int x;
  };
  for (const Turned& t : {Turned{900, 24}, Turned{450, 50}, Turned{0, 120}}) {
    times.lfEscapement = t.angle;
    times.lfOrientation = t.angle;
    Text(canvas, times, TA_LEFT | TA_BASELINE, t.x, 345, "Aks A-1");
  }
  LOGFONTA courier = MakeLogFont("Courier New", -14);
  courier.lfEscapement = 2700;
  Text(canvas, courier, TA_CENTER | TA_BASELINE, 200, 260, "-90 derece");

  // Bold, italic, underline and strike-out, and an opaque background.
  LOGFONTA styled = MakeLogFont("Arial", -16);
  styled.lfWeight = FW_BOLD;
  Text(canvas, styled, TA_LEFT | TA_BASELINE, 260, 250, "Kal\xFDn");
  styled.lfWeight = FW_NORMAL;
  styled.lfItalic = 1;
  Text(canvas, styled, TA_LEFT | TA_BASELINE, 340, 250, "\xDDtalik");
  styled.lfItalic = 0;
  styled.lfUnderline = 1;
  Text(canvas, styled, TA_LEFT | TA_BASELINE, 260, 280, "Alt\xE7izgi");
  styled.lfUnderline = 0;
  styled.lfStrikeOut = 1;
  Text(canvas, styled, TA_LEFT | TA_BASELINE, 360, 280, "\xDCst\xFC \xE7izili");
  SetBkMode(canvas.dc, OPAQUE);
  SetBkColor(canvas.dc, RGB(255, 255, 0));
  SetTextColor(canvas.dc, RGB(0, 0, 160));
  Text(canvas, MakeLogFont("Times New Roman", 20), TA_LEFT | TA_TOP, 260, 300, "Opak zemin");

  EXPECT_TRUE(MatchesGolden(canvas.dc, "platform/graphics/text-faces-angles-alignments"));
}

TEST(TextGolden, DrawTextLayouts) {
  TextCanvas canvas(240, 120);
  canvas.UseFont(MakeLogFont("MS Sans Serif", -11));
  struct Box {
    RECT rect;
    UINT format;
    const char* text;
  };
  const Box boxes[] = {
      {{5, 5, 115, 25}, DT_SINGLELINE | DT_VCENTER | DT_CENTER, "&Tamam"},
      {{125, 5, 235, 25}, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, "Kolon donat\xFDs\xFD hesap raporu"},
      {{5, 35, 115, 115}, DT_WORDBREAK, "Kiri\xFElerin a\xE7\xFDkl\xFDklar\xFD ve y\xFCkleri de\xF0i\xFEtirildi."},
      {{125, 35, 235, 115}, DT_EXPANDTABS | DT_RIGHT, "Aks\t1\r\nKat\t2\r\nBlok\t3"},
  };
  for (const Box& box : boxes) {
    FrameRect(canvas.dc, &box.rect, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    RECT rect = box.rect;
    DrawTextA(canvas.dc, box.text, -1, &rect, box.format);
  }
  EXPECT_TRUE(MatchesGolden(canvas.dc, "platform/graphics/text-drawtext-layouts"));
}

}  // namespace
