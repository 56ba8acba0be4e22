// A value refused at the X display goes back to its field: a storey height beyond every building's typed into "Kat
// Genel Ayarları" and a beam's width into its settings sheet are refused with their range, and once the person has
// answered the message, what is typed next goes into the refused field, selected for it, and nowhere else: the project
// keeps its name, the storey and the beam the rest of their values. The real program on a virtual server of the
// test's own, bare at a person's pace and under a window manager at xdotool's, the model read back through the GPD
// text it writes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/x11/PlanDayOnX.h"
#include "tests/x11/XSession.h"

#define Region XlibRegion
#include <X11/keysym.h>
#undef Region

namespace refusal_day {
namespace {

using namespace std::chrono_literals;
using orv::testing::Blocks;
using orv::testing::kProgramTitle;
using orv::testing::Values;
using orv::testing::XSession;

constexpr char kNewProjectTitle[] = "orvSTATİK WPX 99 - İSİMSİZ PROJE";
// The first storey's height in the storey list of "Kat Genel Ayarları", in the dialog's units: the list's last fifth,
// below its header.
constexpr double kHeightCellX = 235, kFirstRowY = 42;
// A beam drawn across the plan, away from the floating bars, and a point on it where a click picks it.
constexpr int kBeamLeft = 500;
constexpr int kBeamRight = 900;
constexpr int kBeamY = 600;
constexpr int kBeamPickX = 700;

double Number(const std::string& text) { return std::atof(text.c_str()); }

class RefusalDay : public orv::testing::PlanDayOnX {
 protected:
  RefusalDay() : PlanDayOnX("refusal-day-") {}

  // The program up with a new project, its frame active.
  bool StartWithNewProject() {
    if (!LaunchProgram(kProgramTitle)) return false;
    frameTop_ = x_->TopLevelAt(kProgramScreenWidth / 2, kMenuBarY);
    Menu(XK_p, XK_y);  // "&Yeni Proje"
    if (!x_->WaitTitled(kNewProjectTitle, 10s)) {
      ADD_FAILURE() << "no new project; windows:" << Titles();
      return false;
    }
    WaitForActiveFrame();
    Placing();
    return true;
  }

  // A dialog come up, once it shows its fields and the keyboard is with it: a person types into it then.
  void AwaitFields(Window dialog) {
    EXPECT_TRUE(XSession::WaitUntil([&] { return x_->HasKeyboard(dialog); }, kCatchingUp))
        << "the keyboard is not with the dialog";
    SettledPixels(x_->BoxOf(dialog), 250ms);
  }

  // A click on a point of a dialog given in its template's units, once the dialog shows what it did: what is typed
  // next goes where it went.
  void ClickAndSee(Window dialog, double unitX, double unitY) {
    const orv::testing::WindowBox box = x_->BoxOf(dialog);
    const std::vector<uint32_t> before = SettledPixels(box, 250ms);
    ClickDialog(dialog, unitX, unitY);
    EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelsIn(box) != before; }, kCatchingUp))
        << "the dialog shows nothing of the click";
  }

  // The range message the refusal brings, answered as a person answers it once it is up, and the keyboard back with
  // the window it came over.
  void AnswerRefusal(Window over, const std::string& step) {
    const Window message = AwaitModal(kProgramTitle, 30s, 2s, step + "-message");
    ASSERT_NE(message, 0u) << step << ": no message refused the value";
    x_->Key(XK_Return);
    ASSERT_TRUE(Gone(kProgramTitle)) << step << ": the message stays; windows:" << Titles();
    EXPECT_TRUE(XSession::WaitUntil([&] { return x_->HasKeyboard(over); }, kCatchingUp))
        << step << ": the keyboard is not back with the window the message came over";
  }
};

// In "Kat Genel Ayarları" the storey's height typed as 1e308 is refused; the height typed next is the storey's, and the
// project's name, the storey's name and its level stay as they were.
TEST_P(RefusalDay, AStoreyHeightTypedAfterARefusalGoesIntoTheRefusedCell) {
  ASSERT_TRUE(StartWithNewProject());
  const std::string before = Model("before");
  ASSERT_EQ(Blocks(before, "STORY").size(), 1u);
  ClickMenu(kDeclarationsMenuX, 1);  // "&Kat Genel"
  const Window storeys = AwaitModal("Kat Genel Ayarları", 30s, 2s, "storeys");
  ASSERT_NE(storeys, 0u);
  AwaitFields(storeys);
  // A click on the first storey's height opens its cell; its text is selected and typed over.
  ClickAndSee(storeys, kHeightCellX, kFirstRowY);
  x_->Key(XK_End);
  x_->Key(XK_Home, {XK_Shift_L});
  x_->Type("1e308\n");
  AnswerRefusal(storeys, "height");
  x_->Type("3.5\n");
  Shot("typed-again");
  const orv::testing::WindowBox box = x_->BoxOf(storeys);
  x_->Click(box.x + kStoreysOkX, box.y + kStoreysOkY);
  ASSERT_TRUE(Gone("Kat Genel Ayarları")) << "windows:" << Titles();
  EXPECT_NE(x_->WaitTitled(kNewProjectTitle, 10s), 0u)
      << "the height typed after the refusal went elsewhere (the project's name); windows:" << Titles();
  const std::string after = Model("after");
  ASSERT_EQ(Values(after, "STORY", "HEIGHT").size(), 1u);
  EXPECT_EQ(Number(Values(after, "STORY", "HEIGHT")[0]), 3.5)
      << "the height typed after the refusal is not the storey's";
  EXPECT_EQ(Values(after, "STORY", "STORY_NAME"), Values(before, "STORY", "STORY_NAME"));
  EXPECT_EQ(Values(after, "STORY", "ELEVATION"), Values(before, "STORY", "ELEVATION"));
  EXPECT_EQ(Values(after, "PROJECT", "PROJECT_NAME"), Values(before, "PROJECT", "PROJECT_NAME"));
}

// In a beam's "Kiriş Ayarları" the width typed as 99 m is refused when OK is pressed; the width typed next is the
// beam's, and its depth, level and name stay as they were.
TEST_P(RefusalDay, ABeamWidthTypedAfterARefusalGoesIntoTheRefusedField) {
  ASSERT_TRUE(StartWithNewProject());
  x_->Click(kBeamButtonX, kDrawingBarY);
  x_->Click(kBeamLeft, kBeamY);
  x_->Click(kBeamRight, kBeamY);
  x_->Key(XK_Escape);
  const std::string before = Model("before");
  ASSERT_EQ(Blocks(before, "BEAM").size(), 1u) << "no beam drawn";
  // "Obje Edit" (Ctrl+E) and the beam picked: its sheet.
  x_->Key(XK_e, {XK_Control_L});
  x_->Move(kBeamPickX, kBeamY);
  x_->Click(kBeamPickX, kBeamY);
  const Window sheet = AwaitModal("Kiriş Ayarları", 30s, 2s, "beam-sheet");
  ASSERT_NE(sheet, 0u);
  AwaitFields(sheet);
  x_->Key(XK_k, {XK_Alt_L});  // "&Kiriş kalınlığı", in metres
  x_->Type("99\n");
  AnswerRefusal(sheet, "width");
  x_->Type("0.4\n");
  ASSERT_TRUE(Gone("Kiriş Ayarları")) << "the width typed after the refusal did not let the sheet close; windows:"
                                      << Titles();
  WaitForActiveFrame();
  x_->Key(XK_Escape);
  const std::string after = Model("after");
  const std::vector<std::string> beams = Blocks(after, "BEAM");
  ASSERT_EQ(beams.size(), 1u);
  const std::vector<std::string> keys = {"HEIGHT", "ELEVATION", "ENTITYID"};
  for (const std::string& key : keys)
    EXPECT_EQ(Values(after, "BEAM", key), Values(before, "BEAM", key)) << key << " changed";
  EXPECT_EQ(Number(Values(after, "BEAM", "THICKNESS").at(0)), 0.4)
      << "the width typed after the refusal is not the beam's";
}

INSTANTIATE_TEST_SUITE_P(X11, RefusalDay, orv::testing::PlanDayRuns(), orv::testing::PlanDayName);

}  // namespace
}  // namespace refusal_day
