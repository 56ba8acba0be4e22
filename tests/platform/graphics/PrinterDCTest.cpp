// Printer DCs: paper and resolution, the document protocol, and pages written as vector PDF.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "platform/graphics/PrinterDC.h"
#include "platform/graphics/Printers.h"
#include "platform/testing/PlatformTest.h"
#include "platform/win32.h"
#include "tests/platform/framework/Tools.h"

namespace {

using orv::platform::kPdfPrinterName;

// dmFields tells the printer which members count. With dpi 0 the print quality is not flagged, so
// the printer's own resolution applies, which the caps test expects to be 600.
DEVMODEA Mode(short paper, short orientation, short dpi) {
  DEVMODEA mode = orv::platform::DefaultDevMode(orv::platform::PrinterDescription{kPdfPrinterName, "PDF", "FILE:"});
  mode.dmFields = DM_PAPERSIZE | DM_ORIENTATION | (dpi ? DM_PRINTQUALITY : 0);
  mode.dmPaperSize = paper;
  mode.dmOrientation = orientation;
  mode.dmPrintQuality = dpi;
  return mode;
}

class PrinterDC : public orv::testing::PlatformTest {
 protected:
  // A null mode asks for the printer's default paper and resolution.
  HDC Create(const DEVMODEA* mode) { return CreateDCA("PDF", kPdfPrinterName, "FILE:", mode); }
};

TEST_F(PrinterDC, DeviceCapsDescribeThePaperAtThePrinterResolution) {
  struct Case {
    short paper;
    short orientation;
    short dpi;
    // The sizes are those of the turned sheet: A4 landscape is 297 wide and 210 high. dpiUsed is
    // what the DC must report, which differs from the request when that is 0 or a negative quality
    // level.
    int widthMm, heightMm, dpiUsed;
  } cases[] = {
      {DMPAPER_A4, DMORIENT_PORTRAIT, 0, 210, 297, 600},       {DMPAPER_A4, DMORIENT_LANDSCAPE, 300, 297, 210, 300},
      {DMPAPER_A3, DMORIENT_PORTRAIT, 600, 297, 420, 600},     {DMPAPER_A2, DMORIENT_LANDSCAPE, 200, 594, 420, 200},
      {DMPAPER_ORV_A1, DMORIENT_PORTRAIT, 300, 594, 841, 300}, {DMPAPER_ORV_A0, DMORIENT_PORTRAIT, 300, 841, 1189, 300},
      {DMPAPER_LETTER, DMORIENT_PORTRAIT, -4, 216, 279, 600},  // a quality level, not a resolution
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "paper " << c.paper << " orientation " << c.orientation);
    DEVMODEA mode = Mode(c.paper, c.orientation, c.dpi);
    HDC dc = Create(&mode);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), c.dpiUsed);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), c.dpiUsed);
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), c.widthMm);
    EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), c.heightMm);
    int width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
    // Dots are turned back into millimetres through 25.4 mm an inch: 4961 dots at 600 dpi make
    // 210.0 mm. The 1 mm of slack takes in rounding to whole dots and papers such as Letter, 215.9
    // mm wide but listed as 216.
    EXPECT_NEAR(width * 25.4 / c.dpiUsed, c.widthMm, 1.0);
    EXPECT_NEAR(height * 25.4 / c.dpiUsed, c.heightMm, 1.0);
    // The whole sheet is printable, so the physical size equals the drawing area and the offsets
    // are zero.
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), width);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), height);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 0);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), 0);
    // Before a document is even started, the clip must already span the full page.
    RECT clip;
    EXPECT_NE(GetClipBox(dc, &clip), NULLREGION);
    EXPECT_EQ(clip.right, width);
    EXPECT_EQ(clip.bottom, height);
    DeleteDC(dc);
  }
}

// An unmatched or missing name must give null instead of falling back on some default printer.
TEST_F(PrinterDC, AnUnknownPrinterHasNoDC) {
  EXPECT_EQ(CreateDCA("PDF", "Yok böyle bir yazıcı", nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateDCA("PDF", nullptr, nullptr, nullptr), nullptr);
}

TEST_F(PrinterDC, PrintingToFileWritesTheNamedFileOnlyWhenTheDocumentEnds) {
  HDC dc = Create(nullptr);
  std::string name = "çizim.pdf";
  DOCINFOA info{sizeof(DOCINFOA), "Kat planı", name.c_str(), nullptr, 0};
  ASSERT_GT(StartDocA(dc, &info), 0);
  // The refused second start must leave the open document as it was, since the page calls below
  // still have to succeed.
  EXPECT_EQ(StartDocA(dc, &info), SP_ERROR);  // one document at a time
  ASSERT_GT(StartPage(dc), 0);
  MoveToEx(dc, 100, 100, nullptr);
  LineTo(dc, 1000, 1000);
  ASSERT_GT(EndPage(dc), 0);
  std::string disk = HostPathFromWindows(name.c_str());
  // Even a finished page leaves nothing on disk; the file appears with EndDoc.
  EXPECT_FALSE(std::filesystem::exists(disk));
  ASSERT_GT(EndDoc(dc), 0);
  ASSERT_TRUE(std::filesystem::exists(disk));
  std::ifstream in(disk, std::ios::binary);
  // The buffer starts as five zero bytes, so a file too short to fill it fails the comparison.
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  DeleteDC(dc);
}

TEST_F(PrinterDC, AnAbortedOrUnnamedDocumentLeavesNoFile) {
  HDC dc = Create(nullptr);
  DOCINFOA unnamed{sizeof(DOCINFOA), "Kat planı", nullptr, nullptr, 0};
  // The failed start must leave the DC usable, because the next document is started on the same
  // one.
  EXPECT_EQ(StartDocA(dc, &unnamed), SP_ERROR);  // the PDF printer needs a file name
  DOCINFOA named{sizeof(DOCINFOA), "Kat planı", "iptal.pdf", nullptr, 0};
  ASSERT_GT(StartDocA(dc, &named), 0);
  StartPage(dc);
  Rectangle(dc, 10, 10, 500, 500);
  EndPage(dc);
  EXPECT_GT(AbortDoc(dc), 0);
  // AbortDoc has already closed the document, so there is none left to end.
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  DeleteDC(dc);
  // A document still open when its DC goes is dropped as well.
  dc = Create(nullptr);
  DOCINFOA other{sizeof(DOCINFOA), "Kat planı", "açık.pdf", nullptr, 0};
  ASSERT_GT(StartDocA(dc, &other), 0);
  StartPage(dc);
  // Here both the page and the document are still open when the DC is deleted.
  DeleteDC(dc);
  std::vector<std::string> left;
  // Listing the folder, and not just looking for the two names, also catches partly written or
  // temporary files. It relies on the folder being empty when the test begins. left.front() is
  // evaluated only when the check fails, so never on an empty vector.
  for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder())) left.push_back(entry.path().string());
  EXPECT_TRUE(left.empty()) << left.front();
}

TEST_F(PrinterDC, TwoPagesOfVectorLinesWithTheirPenWidthsAndText) {
  DEVMODEA mode = Mode(DMPAPER_A3, DMORIENT_LANDSCAPE, 600);
  HDC dc = Create(&mode);
  DOCINFOA info{sizeof(DOCINFOA), "Plan", "iki.pdf", nullptr, 0};
  ASSERT_GT(StartDocA(dc, &info), 0);
  // 100 mm at 600 dpi, and pens 12 and 59 device pixels wide (0.508 and 2.4977 mm).
  const int hundredMm = MulDiv(1000, 600, 254);
  HPEN thin = CreatePen(PS_SOLID, 12, RGB(255, 0, 0));
  HPEN wide = CreatePen(PS_SOLID, 59, RGB(0, 0, 255));
  ASSERT_GT(StartPage(dc), 0);
  HGDIOBJ old = SelectObject(dc, thin);
  MoveToEx(dc, 600, 600, nullptr);
  // hundredMm is 1000 * 600 / 254 = 2362.2, rounded to 2362 dots, which is 99.99 mm. The length
  // check below allows 0.02 mm for this.
  LineTo(dc, 600 + hundredMm, 600);
  SelectObject(dc, old);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(StartPage(dc), 0);
  old = SelectObject(dc, wide);
  MoveToEx(dc, 1200, 1200, nullptr);
  LineTo(dc, 1200, 1200 + hundredMm);
  TextOutA(dc, 2000, 2000, "Kolon S101", 10);
  SelectObject(dc, old);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  DeleteObject(thin);
  DeleteObject(wide);

  std::string pdf = ProgramPath("iki.pdf");
  // The calls above have been checked by now; what follows reads the finished file with poppler's
  // tools and stops here without them.
  if (printing_test::FindProgram("pdftocairo").empty())
    return printing_test::MissingTool("pdftocairo is not installed (package poppler-utils)");
  // The final "-" sends the SVG to standard output, where RunTool picks it up.
  auto svg = printing_test::RunTool({"pdftocairo", "-svg", pdf, "-"});
  ASSERT_TRUE(svg);
  // Each page holds its one stroked path, in PDF points (1/72 inch) before pdftocairo's own fitting transform.
  std::regex stroke(R"(stroke-width:([0-9.]+);.*d="M ([0-9.]+) ([0-9.]+) L ([0-9.]+) ([0-9.]+) ")");
  // The pages are expected in drawing order: the thin horizontal line, then the wide vertical one.
  // In the pattern above, group 1 is the stroke width, 2 and 3 the start point, 4 and 5 the end
  // point.
  struct Expected {
    double widthPx;
    bool vertical;
  } expected[] = {{12, false}, {59, true}};
  size_t at = 0;
  for (const Expected& e : expected) {
    at = svg->find("<page>", at);
    ASSERT_NE(at, std::string::npos);
    size_t end = svg->find("</page>", at);
    std::string page = svg->substr(at, end - at);
    // The next search starts at this page's closing tag, so no page is read twice, and after the
    // loop any further page would show up.
    at = end;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(page, m, stroke)) << page;
    const double mmPerPoint = 25.4 / 72;
    // 12 dots are 12 * 25.4 / 600 = 0.508 mm, or 1.44 points in the file. The tight tolerance
    // shows up a width rounded to whole points.
    EXPECT_NEAR(std::stod(m[1]) * mmPerPoint, e.widthPx * 25.4 / 600, 0.001);
    // The difference keeps its sign, so a line that came out reversed or upside down would fail as
    // well.
    double length = e.vertical ? std::stod(m[5]) - std::stod(m[3]) : std::stod(m[4]) - std::stod(m[2]);
    EXPECT_NEAR(length * mmPerPoint, 100.0, 0.02);
  }
  EXPECT_EQ(svg->find("<page>", at), std::string::npos);

  auto pdfInfo = printing_test::RunTool({"pdfinfo", pdf});
  ASSERT_TRUE(pdfInfo);
  EXPECT_NE(pdfInfo->find("Pages:           2"), std::string::npos) << *pdfInfo;
  std::smatch size;
  ASSERT_TRUE(std::regex_search(*pdfInfo, size, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)")));
  // Landscape must reach the page size itself: 420 mm across is about 1190.55 points.
  EXPECT_NEAR(std::stod(size[1]) * 25.4 / 72, 420.0, 0.05);  // A3 across
  EXPECT_NEAR(std::stod(size[2]) * 25.4 / 72, 297.0, 0.05);

  // pdftotext finds the words only if they were written as text with readable characters, not as
  // outlines or a picture.
  auto text = printing_test::RunTool({"pdftotext", pdf, "-"});
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("Kolon S101"), std::string::npos) << *text;
}

TEST_F(PrinterDC, FramesPixelsInversionsAndEdgesAreFilledShapesOnThePage) {
  HDC dc = Create(nullptr);
  DOCINFOA info{sizeof(DOCINFOA), "Kenarlar", "kenar.pdf", nullptr, 0};
  ASSERT_GT(StartDocA(dc, &info), 0);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT box{100, 100, 700, 400};
  // One figure a page, so that each page holds only its own fills.
  StartPage(dc);
  // FrameRect paints with the brush and not the pen; the page must show it as four filled sides.
  FrameRect(dc, &box, red);
  EndPage(dc);
  StartPage(dc);
  EXPECT_EQ(SetPixel(dc, 300, 300, RGB(0, 255, 0)), RGB(0, 255, 0));
  EndPage(dc);
  StartPage(dc);
  // Inverting blank white paper gives black, hence one black fill is expected.
  InvertRect(dc, &box);
  EndPage(dc);
  StartPage(dc);
  // DrawEdge takes a rectangle it may change, so it works on a copy of box.
  RECT edge = box;
  DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
  EndPage(dc);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  DeleteObject(red);

  if (printing_test::FindProgram("pdftocairo").empty())
    return printing_test::MissingTool("pdftocairo is not installed (package poppler-utils)");
  auto svg = printing_test::RunTool({"pdftocairo", "-svg", ProgramPath("kenar.pdf"), "-"});
  ASSERT_TRUE(svg);
  struct Expected {
    const char* what;
    // Null skips the colour check: a sunken edge is drawn in several shades, so just its eight
    // fills are counted.
    const char* colour;  // of every fill on the page
    int fills;
  } pages[] = {{"frame", "rgb(100%,0%,0%)", 4},
               {"pixel", "rgb(0%,100%,0%)", 1},
               {"inversion", "rgb(0%,0%,0%)", 1},
               {"edge", nullptr, 8}};  // two rings of four sides
  size_t at = 0;
  for (const Expected& e : pages) {
    SCOPED_TRACE(e.what);
    at = svg->find("<page>", at);
    ASSERT_NE(at, std::string::npos);
    const size_t end = svg->find("</page>", at);
    const std::string page = svg->substr(at, end - at);
    at = end;
    int fills = 0;
    // Starting again one character after each hit finds the next fill and ends the loop at npos.
    // Strokes are not counted.
    for (size_t f = page.find("fill:rgb("); f != std::string::npos; f = page.find("fill:rgb(", f + 1)) {
      ++fills;
      if (e.colour) {
        // The offset of 5 steps over "fill:", so the comparison starts at "rgb(".
        EXPECT_EQ(page.compare(f + 5, std::strlen(e.colour), e.colour), 0) << page.substr(f, 40);
      }
    }
    EXPECT_EQ(fills, e.fills) << page;
  }
}

// A page's picture as pdftoppm renders it: `perInch` pixels an inch, three bytes a pixel.
struct RenderedPage {
  int width = 0, height = 0;
  // Rows follow each other from the top without padding, so a pixel starts at (py * width + px) *
  // 3.
  std::string rgb;
  // Red, green and blue of a pixel at device co-ordinates of a printer of `dpi` dots an inch.
  const unsigned char* At(int x, int y, int dpi, int perInch) const {
    // At 600 dpi and 40 pixels an inch, x = 900 gives 900 * 40 / 600 = 60. Nothing is checked
    // against the page's size, so callers must stay on the sheet.
    const int px = x * perInch / dpi, py = y * perInch / dpi;
    return reinterpret_cast<const unsigned char*>(rgb.data()) + (static_cast<size_t>(py) * width + px) * 3;
  }
};

// Renders the first page alone and gives nullopt when the tool fails, the header does not match or
// the pixel data is short.
std::optional<RenderedPage> RenderPage(const std::string& pdf, int perInch) {
  auto ppm = printing_test::RunTool({"pdftoppm", "-r", std::to_string(perInch), "-f", "1", "-l", "1", pdf});
  if (!ppm) return std::nullopt;
  std::smatch header;
  // Exactly one whitespace byte is taken after 255. The pixels begin right behind it, and their
  // first byte may itself have the value of a space.
  if (!std::regex_search(*ppm, header, std::regex(R"(^P6\s+(\d+)\s+(\d+)\s+255\s)"))) return std::nullopt;
  RenderedPage page;
  page.width = std::stoi(header[1]);
  page.height = std::stoi(header[2]);
  page.rgb = ppm->substr(static_cast<size_t>(header.length(0)));
  if (page.rgb.size() < static_cast<size_t>(page.width) * page.height * 3) return std::nullopt;
  return page;
}

// Report cells are drawn clipped to their cells; most of their texts lie inside and are written to the PDF
// unclipped and gathered, so the page must still show each text where and as far as its cell lets it, in the order
// it was drawn among the other figures.
TEST_F(PrinterDC, CellTextsKeepTheirClipsAndTheirPlaceAmongTheOtherFigures) {
  HDC dc = Create(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  DOCINFOA info{sizeof(DOCINFOA), "Hücreler", "hucre.pdf", nullptr, 0};
  ASSERT_GT(StartDocA(dc, &info), 0);
  ASSERT_GT(StartPage(dc), 0);
  // A negative height sets the character height without internal leading: dpi / 3 is 200 dots at
  // 600 dpi, a third of an inch.
  HFONT font = CreateFontA(-dpi / 3, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, TURKISH_CHARSET, 0, 0, 0, 0,
                           "Times New Roman");
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  const int inch = dpi;
  // A text well inside its cell, then a box over its right part: the box must cover the text.
  const RECT wide{inch, inch, 6 * inch, 2 * inch};
  // The cell is five inches wide, so clipping cuts nothing off, yet the text must still reach the
  // page before the box drawn next.
  ExtTextOutA(dc, inch, inch, ETO_CLIPPED, &wide, "KOLONLAR", 8, nullptr);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  const RECT cover{2 * inch, inch, 6 * inch, 2 * inch};
  FillRect(dc, &cover, blue);
  // A red text over the box, drawn after it: it must show on the box.
  SetTextColor(dc, RGB(255, 0, 0));
  ExtTextOutA(dc, 2 * inch + inch / 4, inch, 0, nullptr, "ÜST", 3, nullptr);
  // A text longer than its half-inch cell: nothing of it beyond the cell.
  SetTextColor(dc, RGB(0, 0, 0));
  const RECT narrow{inch, 3 * inch, inch + inch / 2, 4 * inch};
  // Half an inch is far too narrow for eight letters of this size, so here the clip must really
  // cut.
  ExtTextOutA(dc, inch, 3 * inch, ETO_CLIPPED, &narrow, "KİRİŞLER", 8, nullptr);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  DeleteObject(font);
  DeleteObject(blue);

  if (printing_test::FindProgram("pdftoppm").empty())
    return printing_test::MissingTool("pdftoppm is not installed (package poppler-utils)");
  const int perInch = 40;
  const auto page = RenderPage(ProgramPath("hucre.pdf"), perInch);
  ASSERT_TRUE(page);
  // Steps of dpi / perInch, 15 dots at 600 dpi, move one rendered pixel at a time, so a count is
  // in rendered pixels.
  auto count = [&](const RECT& box, auto&& test) {
    int n = 0;
    for (int y = box.top; y < box.bottom; y += dpi / perInch)
      for (int x = box.left; x < box.right; x += dpi / perInch)
        if (test(page->At(x, y, dpi, perInch))) ++n;
    return n;
  };
  // The limits leave room for smoothed edges. A blend of the red text and the blue box keeps red
  // or blue at 127 or more, so it never passes for dark.
  auto dark = [](const unsigned char* p) { return p[0] < 100 && p[1] < 100 && p[2] < 100; };
  auto red = [](const unsigned char* p) { return p[0] > 200 && p[1] < 80 && p[2] < 80; };
  auto blueish = [](const unsigned char* p) { return p[0] < 80 && p[1] < 80 && p[2] > 200; };
  auto ink = [](const unsigned char* p) { return p[0] < 200 || p[1] < 200 || p[2] < 200; };
  // The box starts at two inches, so the first inch of the text must remain visible.
  EXPECT_GT(count(RECT{inch, inch, 2 * inch, 2 * inch}, dark), 0) << "the first text's left part";
  EXPECT_EQ(count(cover, dark), 0) << "the box drawn after the text covers it";
  EXPECT_GT(count(cover, blueish), 0);
  EXPECT_GT(count(cover, red), 0) << "the text drawn after the box lies on it";
  EXPECT_GT(count(narrow, dark), 0) << "the long text within its cell";
  // One rendered pixel to spare for the edge's smoothing.
  const int pixel = dpi / perInch;
  // Any ink counts here, not just dark pixels, so even a faint trace of the text outside the cell
  // fails.
  EXPECT_EQ(count(RECT{narrow.right + pixel, 3 * inch, 4 * inch, 4 * inch}, ink), 0)
      << "the long text beyond its cell";

  auto text = printing_test::RunTool({"pdftotext", ProgramPath("hucre.pdf"), "-"});
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("KOLONLAR"), std::string::npos) << *text;
  // pdftotext writes UTF-8, so the expected word is a u8 literal whatever encoding the narrow
  // literals have.
  EXPECT_NE(text->find(reinterpret_cast<const char*>(u8"ÜST")), std::string::npos) << *text;
}

}  // namespace
