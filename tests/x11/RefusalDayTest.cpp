// A value refused at the X display goes back to its field: a storey height beyond every building's typed into "Kat
// Genel Ayarları" is refused with its range, and once the person has answered the message, what is typed next goes
// into the refused field, selected for it, and nowhere else: the project keeps its name, the storey the rest of its
// values. The real program on a virtual server of the test's own, bare at a person's pace and under a window manager at
// xdotool's, the model read back through the GPD text it writes.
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
// What the section views say without a camera.
constexpr char kNoCamera[] = "En az bir kamera tanımlamalısınız !";
// A point of a context menu inside it from where the right button was pressed, and the menu's border.
constexpr int kContextMenuInset = 10, kContextMenuBorder = 3;

double Number(const std::string& text) { return std::atof(text.c_str()); }

// The blocks of one kind with one key's line left out: what must stay as it was when only that key was put right.
std::vector<std::string> BlocksWithout(const std::string& text, const std::string& block, const std::string& key) {
  std::vector<std::string> blocks = Blocks(text, block);
  for (std::string& b : blocks) {
    const size_t line = b.find("\n" + key + "=");
    if (line != std::string::npos) b.erase(line + 1, b.find('\n', line + 1) - line);
  }
  return blocks;
}

// The model once a refused value was typed again: the one block of its kind holds it under its key and is otherwise as
// it was, and so are the blocks of the other kinds named.
void ExpectPutRight(const std::string& before, const std::string& after, const std::string& block,
                    const std::string& key, double value, const std::vector<std::string>& unchanged,
                    const std::string& failure) {
  const std::vector<std::string> values = Values(after, block, key);
  ASSERT_EQ(values.size(), 1u) << block << " " << key;
  EXPECT_EQ(Number(values[0]), value) << failure;
  EXPECT_EQ(BlocksWithout(after, block, key), BlocksWithout(before, block, key));
  for (const std::string& other : unchanged) EXPECT_EQ(Blocks(after, other), Blocks(before, other)) << other;
}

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

  // A window come up, once the keyboard is with it: keys typed then reach the program, however far behind it is.
  void AwaitKeyboard(Window window, const std::string& step) {
    EXPECT_TRUE(XSession::WaitUntil([&] { return x_->HasKeyboard(window); }, kCatchingUp))
        << step << ": the keyboard is not with the window";
  }

  // A dialog come up, once it shows its fields and the keyboard is with it: a person clicks into it then.
  void AwaitFields(Window dialog) {
    AwaitKeyboard(dialog, "fields");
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

  // The beam's sheet, opened from the menu the right button brings up on the beam: its last item, "Özellikler".
  Window BeamSheet() {
    const int x = BuildingX(1), y = BuildingY(0);
    const Window plan = x_->TopLevelAt(x + kContextMenuInset, y + kContextMenuInset, true);
    x_->Click(x, y, 3);
    Window menu = 0;
    if (!XSession::WaitUntil(
            [&] { return (menu = x_->TopLevelAt(x + kContextMenuInset, y + kContextMenuInset, true)) != plan; },
            kCatchingUp)) {
      ADD_FAILURE() << "no menu came up under the right button; windows:" << Titles();
      return 0;
    }
    const orv::testing::WindowBox box = x_->BoxOf(menu);
    Shot("beam-menu");
    x_->Click(box.x + box.width / 2, box.y + box.height - kMenuItemHeight / 2 - kContextMenuBorder);
    return AwaitModal("Kiriş Ayarları", 30s, 2s, "beam-sheet");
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
// project (its name among the rest) and every other value of the storey stay as they were.
TEST_P(RefusalDay, AStoreyHeightTypedAfterARefusalGoesIntoTheRefusedCell) {
  ASSERT_TRUE(StartWithNewProject());
  const std::string before = Model("before");
  ASSERT_EQ(Blocks(before, "STORY").size(), 1u);
  ASSERT_EQ(Blocks(before, "PROJECT").size(), 1u);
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
  ExpectPutRight(before, after, "STORY", "HEIGHT", 3.5, {"PROJECT"},
                 "the height typed after the refusal is not the storey's");
}

// In a beam's own sheet, opened by the right button on the beam and "Özellikler", a width beyond every beam's is
// refused as Enter leaves the field; the width typed next replaces it, Enter closes the sheet, and the beam takes that
// width with the rest of its values, the storey's and the project's as they were.
TEST_P(RefusalDay, ABeamWidthTypedAfterARefusalInItsSheetIsTheBeams) {
  ASSERT_TRUE(StartWithNewProject());
  // One beam, drawn with "Sürekli kiriş" from one point to another; Escape ends the chain, and then the command.
  x_->Click(kBeamButtonX, kDrawingBarY);
  x_->Click(BuildingX(0), BuildingY(0));
  x_->Click(BuildingX(2), BuildingY(0));
  x_->Key(XK_Escape);
  x_->Key(XK_Escape);
  const std::string before = Model("before");
  ASSERT_EQ(Blocks(before, "BEAM").size(), 1u) << "no beam drawn";
  const Window sheet = BeamSheet();
  ASSERT_NE(sheet, 0u);
  // Typed at once, as a fast typist does, before the sheet may have drawn or handled anything: the program takes the
  // keys in order, each where the keys before it put the focus.
  AwaitKeyboard(sheet, "sheet");
  // The width typed, and Enter pressed once the keyboard has gone on to the depth: the refusal brings it back.
  x_->Key(XK_k, {XK_Alt_L});  // "&Kiriş kalınlığı:"
  x_->Type("99");
  x_->Key(XK_Tab);
  x_->Key(XK_Return);
  AnswerRefusal(sheet, "width");
  x_->Type("0.35\n");
  Shot("width-typed-again");
  ASSERT_TRUE(Gone("Kiriş Ayarları")) << "Enter after the width typed again leaves the sheet open; windows:"
                                      << Titles();
  const std::string after = Model("after");
  ExpectPutRight(before, after, "BEAM", "THICKNESS", 0.35, {"STORY", "PROJECT"},
                 "the width typed after the refusal is not the beam's");
}

// "Kesit Render" and "Kesit Perspektif" in a project with no camera say that one must be defined first; Enter answers
// the message, and no dialog or render window is left behind it.
TEST_P(RefusalDay, TheSectionViewsWithoutACameraSayThatOneMustBeDefinedFirst) {
  ASSERT_TRUE(StartWithNewProject());
  const std::vector<std::string> windows = x_->Titles();
  const struct {
    const char* step;
    int item;  // in "&3 Boyut", below its one separator
  } commands[] = {{"section-render", 4}, {"section-perspective", 5}};
  for (const auto& command : commands) {
    WaitForActiveFrame();
    ClickMenu(k3dMenuX, command.item, 1);
    const Window message = AwaitModal(kProgramTitle, 30s, 2s, std::string(command.step) + "-message");
    if (!message) {
      ADD_FAILURE() << command.step << ": nothing was said";
      continue;
    }
    AwaitKeyboard(message, command.step);
    x_->Key(XK_c, {XK_Control_L});
    std::string told;
    EXPECT_TRUE(XSession::WaitUntil([&] { return (told = x_->ClipboardText()).find(kNoCamera) != std::string::npos; },
                                    kCatchingUp))
        << command.step << ": the message does not ask for a camera: \"" << told << "\"";
    x_->Key(XK_Return);
    EXPECT_TRUE(Gone(kProgramTitle)) << command.step << ": the message stays; windows:" << Titles();
    WaitForActiveFrame();
    EXPECT_EQ(x_->Titles(), windows) << command.step << ": a window is left open; windows:" << Titles();
  }
}

INSTANTIATE_TEST_SUITE_P(X11, RefusalDay, orv::testing::PlanDayRuns(), orv::testing::PlanDayName);

}  // namespace
}  // namespace refusal_day
