// The drafting commands at an X display: on an empty storey plan, the lettering, the measurements and the drawing
// objects a person adds to a plan are started as a person starts them (the drawing bar's buttons, the buttons of a
// running command's own bar, and for the commands on neither a button the person drags onto the main bar from the
// customisation sheet) and driven by clicks and typed keys, at a person's pace in one run and at xdotool's in the
// other, bare and under a window manager. After each step the model is read back through the GPD text the program
// writes, or, for the objects that text leaves out, the plan's pixels. Screenshots of each step stay in the build
// folder when a scenario fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/x11/PlanDayOnX.h"
#include "tests/x11/XSession.h"

#define Region XlibRegion
#include <X11/keysym.h>
#undef Region

namespace drafting_day {
namespace {

using namespace std::chrono_literals;
using orv::testing::kProgramScreenHeight;
using orv::testing::kProgramScreenWidth;
using orv::testing::kProgramTitle;
using orv::testing::Count;
using orv::testing::Values;
using orv::testing::WindowBox;
using orv::testing::XSession;

// "&Destek" in the menu bar, and its "U&ndo" and "Re&do".
constexpr int kSupportMenuX = 112;
constexpr int kUndoItem = 0;
constexpr int kRedoItem = 1;
// The drawing bar's drafting buttons: "Serbest Ölçülendirme", "Kütüphane", "Parametrik Tarama", "Yazı", "Sürekli Çizgi"
// and "Yay"; and the main bar's "Taşı", past the bar's box of layers, and "Lokal Undo".
constexpr int kDimensionButtonX = 196;
constexpr int kLibraryButtonX = 218;
constexpr int kHatchButtonX = 262;
constexpr int kTextButtonX = 292;
constexpr int kLineButtonX = 312;
constexpr int kArcButtonX = 357;
constexpr int kMoveButtonX = 550;
constexpr int kLocalUndoX = 618;
// The buttons used of the running commands' own bars: of the text bar ("Te&xt Import", "Ya&zı Tipi Ayarları"), of
// the dimension bar ("&Kesişim Ölçülendirme", "E&tiket", "K&ot Ölçülendirme"), of the line bar ("&Tek Çizgi",
// "&Dörtgen Çizgi") and of the arc bar ("&3 Noktadan").
constexpr int kImportTextX = 240;
constexpr int kTextSettingsX = 262;
constexpr int kIntersectionDimensionX = 285;
constexpr int kLabelX = 307;
constexpr int kElevationMarkX = 329;
constexpr int kSingleLineX = 218;
constexpr int kRectangleX = 262;
constexpr int kThreePointArcX = 240;
// The commands on no bar of the frame are put on the main bar by the person from the customisation sheet: the
// grid's buttons ("Yazı Değiştir", "Bezier eğrisi çizer", "Serbest çizgi çizer"), from the sheet's corner.
constexpr int kChangeTextButton[] = {280, 197};
constexpr int kBezierButton[] = {228, 251};
constexpr int kFreehandButton[] = {332, 251};
// "Yükseklik" of "Yazı Değiştir", from the dialog's top left corner.
constexpr int kTextHeightX = 115, kTextHeightY = 189;
// Where the pointer rests while the plan is read: outside the plan window, whose cross-hair it would otherwise draw.
constexpr int kRestX = 1400, kRestY = 900;
// The plan's paper.
constexpr uint32_t kPaper = 0xFFFFFF;
// The texts: as typed (a line break is written to the GPD text as byte 5), as changed, and a text file's lines as DOS
// wrote them (Turkish letters of code page 857 and a tab) with what the import makes of them.
const std::string kTyped = "AĞ\x05çİ";
const std::string kChanged = kTyped + '\x05' + "DE";
const std::string kDosLines = std::string("\x80") + "ALI\x9E\tA\nSATIR2\n";
const std::string kImported = "ÇALIŞ A\x05SATIR2";

// One number of a block of a kind, the first by default; NaN when the block or the key is missing (a zero is not
// written).
double Number(const std::string& text, const std::string& block, const std::string& key, size_t index = 0) {
  const std::vector<std::string> values = Values(text, block, key);
  return index < values.size() ? std::stod(values[index]) : std::nan("");
}

// The pixels of the plan that are not paper.
long Ink(const std::vector<uint32_t>& pixels) {
  return static_cast<long>(std::count_if(pixels.begin(), pixels.end(), [](uint32_t p) { return p != kPaper; }));
}

class DraftingDay : public orv::testing::PlanDayOnX {
 protected:
  DraftingDay() : PlanDayOnX("drafting-day-") {}

  // The pointer out of the plan while the test reads it, at once: the test's move, not the person's.
  void Rest() {
    Reading();
    x_->Move(kRestX, kRestY);
    Placing();
  }

  // A part of the plan as it stands before a step, the pointer out of it.
  std::vector<uint32_t> Before(const WindowBox& box) {
    Rest();
    return SettledPixels(box, 200ms);
  }
  // The step drew at least so many pixels more into the part of the plan.
  void ExpectDrawn(const WindowBox& box, const std::vector<uint32_t>& before, long pixels, const std::string& step) {
    Rest();
    const long had = Ink(before);
    long has = had;
    XSession::WaitUntil([&] { return (has = Ink(x_->PixelsIn(box))) >= had + pixels; }, 10s);
    Shot(step);
    EXPECT_GE(has - had, pixels) << step << ": too little drawn in the plan";
  }

  // The step left the part of the plan as it was.
  void ExpectUnchanged(const WindowBox& box, const std::vector<uint32_t>& before, const std::string& step) {
    Rest();
    const std::vector<uint32_t> now = SettledPixels(box, 200ms);
    Shot(step);
    EXPECT_EQ(Ink(now), Ink(before)) << step << ": the plan is not as it was";
    EXPECT_TRUE(now == before) << step << ": the plan is not as it was";
  }

};

TEST_P(DraftingDay, EveryDraftingCommandDrawsWhatItSays) {
  ASSERT_TRUE(LaunchProgram(kProgramTitle));
  frameTop_ = x_->TopLevelAt(kProgramScreenWidth / 2, kMenuBarY);
  ClickMenu(kProjectMenuX, 0);  // "&Yeni Proje"
  ASSERT_NE(x_->WaitTitled(std::string(kProgramTitle) + " - ", 10s, true), 0u) << "new project; windows:" << Titles();
  WaitForActiveFrame();
  Placing();

  // A text: its base line's start, its direction, two lines typed (Turkish letters among them, each on its key),
  // and Enter twice to end it.
  x_->Click(kTextButtonX, kDrawingBarY);
  x_->Click(600, 350);
  x_->Click(700, 350);
  x_->Type("AĞ\nçİ\n\n");
  Shot("text");
  std::string model = Model("text");
  EXPECT_EQ(Values(model, "TEXT", "TEXTSTR"), std::vector<std::string>{kTyped}) << "text: not as typed";
  EXPECT_EQ(Values(model, "TEXT", "LINECOUNT"), std::vector<std::string>{"1"}) << "text: its lines";

  // A text begun and given up with Escape while typing leaves nothing.
  x_->Click(kTextButtonX, kDrawingBarY);
  x_->Click(800, 450);
  x_->Click(900, 450);
  x_->Type("X");
  x_->Key(XK_Escape);
  Shot("text-given-up");

  // The text changed in "Yazı Değiştir", from its button put on the main bar: the text picked, the picking ended by
  // the right button, a third line typed on (Enter in the text's box starts a line rather than closing the dialog)
  // and the letters' height typed over.
  FromCustomisedBar(kChangeCategory, kChangeTextButton, "text-change");
  x_->Click(606, 344);
  x_->Click(606, 344, 3);
  if (const Window change = AwaitModal("Yazı Değiştir", 30s, 1s, "text-change-dialog")) {
    x_->Key(XK_End, {XK_Control_L});
    x_->Type("\nDE");
    const WindowBox dialog = x_->BoxOf(change);
    x_->Click(dialog.x + kTextHeightX, dialog.y + kTextHeightY);
    x_->Key(XK_End);
    x_->Key(XK_Home, {XK_Shift_L});
    x_->Type("0.8");
    x_->Key(XK_Return);
    EXPECT_TRUE(Gone("Yazı Değiştir")) << "text change: the dialog stays open; windows:" << Titles();
  }
  WaitForActiveFrame();
  Shot("text-change");
  model = Model("text-change");
  EXPECT_EQ(Values(model, "TEXT", "TEXTSTR"), std::vector<std::string>{kChanged})
      << "text change: the text (or the text given up stayed)";
  EXPECT_EQ(Values(model, "TEXT", "LINECOUNT"), std::vector<std::string>{"2"}) << "text change: its lines";
  EXPECT_NEAR(Number(model, "TEXT", "HEIGHT"), 0.8, 1e-9) << "text change: the letters' height";

  // The text moved with "Taşı": picked, the picking ended by the right button, then from a point to another right
  // of it and below it.
  const double textX = Number(model, "TEXT", "X0");
  const double textY = Number(model, "TEXT", "Y0");
  x_->Click(kMoveButtonX, kDrawingBarY);
  x_->Click(606, 344);
  x_->Click(606, 344, 3);
  x_->Click(620, 365);
  x_->Click(670, 405);
  Shot("text-move");
  model = Model("text-move");
  EXPECT_GT(Number(model, "TEXT", "X0"), textX + 1.0) << "text move: not moved right";
  EXPECT_LT(Number(model, "TEXT", "Y0"), textY - 1.0) << "text move: not moved down";
  EXPECT_EQ(Values(model, "TEXT", "TEXTSTR"), std::vector<std::string>{kChanged}) << "text move: the text";

  // A text file of two lines imported from the text command's own bar, hung at the cursor by its top left corner,
  // and placed by its corner and its direction.
  {
    std::ofstream text(ProgramPath("lines.txt"), std::ios::binary);
    text << kDosLines;
  }
  x_->Click(kTextButtonX, kDrawingBarY);
  OwnBarButton(kImportTextX, "text import");
  if (AwaitModal("Import edilecek text dosyasını belirleyin", 30s, 1s, "text-import-dialog")) {
    // The path is the test's, not the person's: typed at once.
    Reading();
    x_->Type(ProgramPath("lines.txt"));
    x_->Key(XK_Return);
    Placing();
    EXPECT_TRUE(Gone("Import edilecek text dosyasını belirleyin")) << "text import: the file dialog stays open";
  }
  WaitForActiveFrame();
  x_->Click(800, 300);
  x_->Click(900, 300);
  Shot("text-import");
  model = Model("text-import");
  EXPECT_EQ(Values(model, "TEXT", "TEXTSTR"), (std::vector<std::string>{kChanged, kImported}))
      << "text import: not the file's lines";
  EXPECT_EQ(Values(model, "TEXT", "LINECOUNT"), (std::vector<std::string>{"2", "1"})) << "text import: its lines";

  // The import taken back with "U&ndo" of "&Destek" and brought back with "Re&do".
  ClickMenu(kSupportMenuX, kUndoItem);
  model = Model("text-import-undone");
  EXPECT_EQ(Values(model, "TEXT", "TEXTSTR"), std::vector<std::string>{kChanged}) << "undo: the import stays";
  ClickMenu(kSupportMenuX, kRedoItem);
  model = Model("text-import-redone");
  EXPECT_EQ(Values(model, "TEXT", "TEXTSTR"), (std::vector<std::string>{kChanged, kImported}))
      << "redo: the import is not back";

  // The text settings from the text command's own bar, a letter height typed over the one offered, and a text then
  // placed as the command goes on with it.
  x_->Click(kTextButtonX, kDrawingBarY);
  OwnBarButton(kTextSettingsX, "text settings");
  if (AwaitModal("Yazı Objesi Ayarları", 30s, 1s, "text-settings-dialog")) {
    x_->Type("1\n");
    EXPECT_TRUE(Gone("Yazı Objesi Ayarları")) << "text settings: the dialog stays open; windows:" << Titles();
  }
  WaitForActiveFrame();
  x_->Click(800, 450);
  x_->Click(900, 450);
  x_->Type("Z\n\n");
  Shot("text-settings");
  // A text's letters sized with the mouse: a click before any letter, the pointer moved up from the text's start by
  // a third of its direction's length, a click to keep that height, and a letter.
  x_->Click(kTextButtonX, kDrawingBarY);
  x_->Click(420, 650);
  x_->Click(520, 650);
  x_->Click(520, 650);
  x_->Move(440, 640);
  x_->Move(420, 617);
  x_->Click(420, 617);
  x_->Type("H\n\n");
  Shot("text-height");
  model = Model("text-settings");
  EXPECT_EQ(Values(model, "TEXT", "TEXTSTR"), (std::vector<std::string>{kChanged, kImported, "Z", "H"}))
      << "text settings: no text placed after them (or none with its height from the mouse)";
  EXPECT_EQ(Number(model, "TEXT", "HEIGHT", 2), 1.0) << "text settings: not the letter height typed";
  const double along = Number(model, "TEXT", "X1", 3) - Number(model, "TEXT", "X0", 3);
  EXPECT_NEAR(Number(model, "TEXT", "HEIGHT", 3), along * 33 / 100, along / 50) << "text height: not the mouse's";

  // A rectangle of four lines from the line command's own bar: a side, then the other side's length; then a single
  // line from the same bar, the command ended by it.
  x_->Click(kLineButtonX, kDrawingBarY);
  OwnBarButton(kRectangleX, "rectangle");
  x_->Click(1050, 300);
  x_->Click(1150, 300);
  x_->Click(1150, 350);
  Shot("rectangle");
  x_->Click(kLineButtonX, kDrawingBarY);
  OwnBarButton(kSingleLineX, "single line");
  x_->Click(420, 500);
  x_->Click(540, 500);
  x_->Click(540, 540);
  Shot("single-line");
  model = Model("lines");
  EXPECT_EQ(Count(model, "@BEGIN LINE\r\n"), 5u) << "rectangle and single line: not four lines and one";
  EXPECT_NEAR(Number(model, "LINE", "Y1", 4), Number(model, "LINE", "Y0", 4), 1e-9) << "single line: not the one drawn";
  EXPECT_GT(Number(model, "LINE", "X1", 4), Number(model, "LINE", "X0", 4)) << "single line: not the one drawn";

  // An arc through three points from the arc command's own bar: the arc from the first to the second point through
  // the third, half a circle over the chord. Its centre is as far from each point. Then an arc by its centre, its
  // radius and start, and its end, from the arc button as it comes: a quarter of a circle from the right of the
  // centre round to above it.
  x_->Click(kArcButtonX, kDrawingBarY);
  OwnBarButton(kThreePointArcX, "arc");
  x_->Click(600, 660);
  x_->Click(700, 660);
  x_->Click(650, 610);
  Shot("arc");
  x_->Click(kArcButtonX, kDrawingBarY);
  x_->Click(480, 420);
  x_->Click(530, 420);
  x_->Click(480, 370);
  Shot("arc-centre");
  model = Model("arcs");
  ASSERT_EQ(Count(model, "@BEGIN ARC\r\n"), 2u) << "arcs: not two drawn";
  {
    const double cx = Number(model, "ARC", "X3"), cy = Number(model, "ARC", "Y3");
    const double radius = Number(model, "ARC", "RADIUS");
    for (int i = 0; i < 3; ++i) {
      const double px = Number(model, "ARC", "X" + std::to_string(i));
      const double py = Number(model, "ARC", "Y" + std::to_string(i));
      EXPECT_NEAR(std::hypot(px - cx, py - cy), radius, 1e-6 * radius) << "arc: point " << i << " off the circle";
    }
    const double chord = Number(model, "ARC", "X1") - Number(model, "ARC", "X0");
    EXPECT_NEAR(radius, chord / 2, chord / 20) << "arc: not half a circle over its chord";
    EXPECT_GT(Number(model, "ARC", "Y2"), Number(model, "ARC", "Y0")) << "arc: its middle not above its ends";
  }
  {
    const double cx = Number(model, "ARC", "X3", 1), cy = Number(model, "ARC", "Y3", 1);
    const double radius = Number(model, "ARC", "RADIUS", 1);
    const double startX = Number(model, "ARC", "X0", 1), endY = Number(model, "ARC", "Y1", 1);
    EXPECT_NEAR(startX - cx, radius, 1e-6 * radius) << "arc by its centre: not started right of the centre";
    EXPECT_NEAR(endY - cy, radius, 1e-6 * radius) << "arc by its centre: not ended above the centre";
  }

  // The library with no element chosen says so in a message on top, and places nothing.
  x_->Click(kLibraryButtonX, kDrawingBarY);
  if (AwaitModal(kProgramTitle, 30s, 1s, "library-message")) {
    x_->Key(XK_Return);
    EXPECT_TRUE(Gone(kProgramTitle)) << "library: the message stays open; windows:" << Titles();
  }
  WaitForActiveFrame();

  // The objects the GPD text leaves out are found in the plan's pixels. A dimension between three clicked points:
  // the points, a fourth taken back with "Lokal Undo" of the main bar, the right button, and the dimension line's
  // two ends. Nothing is left where the fourth point was.
  const WindowBox dimensionBox = {580, 480, 200, 80};
  const WindowBox takenBackBox = {795, 480, 30, 80};
  std::vector<uint32_t> before = Before(dimensionBox);
  std::vector<uint32_t> beside = Before(takenBackBox);
  x_->Click(kDimensionButtonX, kDrawingBarY);
  for (int x : {600, 700, 760, 810}) x_->Click(x, 500);
  x_->Click(kLocalUndoX, kMainBarY);
  x_->Click(760, 500, 3);
  x_->Click(600, 530);
  x_->Click(760, 530);
  ExpectDrawn(dimensionBox, before, 150, "dimension");
  ExpectUnchanged(takenBackBox, beside, "dimension-point-taken-back");

  // A label from the dimension command's own bar: its point, its bend, its end and its text typed into the prompt.
  // The first is given up in the prompt with "İptal", which leaves the plan as it was.
  // Clear of the lines of the drawing's limits: a label given up is wiped off the plan with the paper's colour.
  const WindowBox labelBox = {875, 395, 85, 65};
  before = Before(labelBox);
  for (const bool givenUp : {true, false}) {
    const std::string step = givenUp ? "label-given-up" : "label";
    x_->Click(kDimensionButtonX, kDrawingBarY);
    OwnBarButton(kLabelX, step);
    x_->Click(885, 450);
    x_->Click(915, 410);
    x_->Click(945, 410);
    if (AwaitModal(kProgramTitle, 30s, 1s, step + "-prompt")) {
      x_->Type("ETK");
      x_->Key(givenUp ? XK_Escape : XK_Return);
      EXPECT_TRUE(Gone(kProgramTitle)) << step << ": the prompt stays open; windows:" << Titles();
    }
    WaitForActiveFrame();
    if (givenUp) ExpectUnchanged(labelBox, before, step);
  }
  ExpectDrawn(labelBox, before, 60, "label");

  // An elevation mark from the same bar: one click.
  const WindowBox markBox = {985, 470, 60, 45};
  before = Before(markBox);
  x_->Click(kDimensionButtonX, kDrawingBarY);
  OwnBarButton(kElevationMarkX, "elevation mark");
  x_->Click(1000, 500);
  ExpectDrawn(markBox, before, 12, "elevation-mark");

  // An intersection dimension from the same bar: two points, the right button, the axis's two ends.
  const WindowBox crossingBox = {830, 580, 140, 70};
  before = Before(crossingBox);
  x_->Click(kDimensionButtonX, kDrawingBarY);
  OwnBarButton(kIntersectionDimensionX, "intersection dimension");
  x_->Click(850, 600);
  x_->Click(950, 600);
  x_->Click(950, 600, 3);
  x_->Click(850, 630);
  x_->Click(950, 630);
  ExpectDrawn(crossingBox, before, 150, "intersection-dimension");

  // A hatch inside a clicked polygon, closed on its first point.
  const WindowBox hatchBox = {1040, 590, 120, 100};
  before = Before(hatchBox);
  x_->Click(kHatchButtonX, kDrawingBarY);
  const int hatchX[] = {1050, 1150, 1150, 1050, 1050};
  const int hatchY[] = {600, 600, 680, 680, 600};
  for (int k = 0; k < 5; ++k) x_->Click(hatchX[k], hatchY[k]);
  ExpectDrawn(hatchBox, before, 400, "hatch");

  // A Bezier curve from its button put on the main bar: its start, its far end, two inner points, and the last of
  // them again to end it.
  const WindowBox curveBox = {990, 350, 170, 100};
  before = Before(curveBox);
  FromCustomisedBar(kDrawCategory, kBezierButton, "bezier");
  x_->Click(1000, 400);
  x_->Click(1150, 400);
  x_->Click(1050, 360);
  x_->Click(1100, 440);
  x_->Click(1100, 440);
  ExpectDrawn(curveBox, before, 80, "bezier");

  // A freehand line from its button put on the main bar, dragged; the command stays for the next line until Escape.
  const WindowBox freehandBox = {990, 190, 130, 70};
  before = Before(freehandBox);
  FromCustomisedBar(kDrawCategory, kFreehandButton, "freehand");
  x_->Drag(1000, 200, 1100, 240);
  x_->Key(XK_Escape);
  ExpectDrawn(freehandBox, before, 60, "freehand");

  // None of it touched the objects the GPD holds.
  model = Model("end");
  EXPECT_EQ(Count(model, "@BEGIN TEXT\r\n"), 4u) << "end: texts";
  EXPECT_EQ(Count(model, "@BEGIN LINE\r\n"), 5u) << "end: lines";
  EXPECT_EQ(Count(model, "@BEGIN ARC\r\n"), 2u) << "end: arcs";
}

INSTANTIATE_TEST_SUITE_P(X11, DraftingDay, orv::testing::PlanDayRuns(), orv::testing::PlanDayName);

}  // namespace
}  // namespace drafting_day
