// The member edits at an X display: on a small one-storey building drawn through real input, the commands that
// change members already placed are started from the menus opened by a click on their titles (and their popups
// opened by the pointer resting on them) and driven by clicks and their dialogs' buttons, at a person's pace in one
// run and at xdotool's in the other, bare and under a window manager. After each step the model is read back
// through the GPD text the program writes. Screenshots of each step stay in the build folder when a scenario fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/x11/PlanDayOnX.h"
#include "tests/x11/XSession.h"

#define Region XlibRegion
#include <X11/keysym.h>
#undef Region

namespace edit_day {
namespace {

using namespace std::chrono_literals;
using orv::testing::Blocks;
using orv::testing::WindowBox;
using orv::testing::XSession;
using orv::testing::kProgramScreenHeight;
using orv::testing::kProgramScreenWidth;
using orv::testing::kProgramTitle;

// "Çi&z": the popup "&Döşeme" and its items.
constexpr int kSlabPopupItem = 3;
constexpr int kToRibbedItem = 0;  // "&Nervüre Dönüştür"
constexpr int kToWaffleItem = 1;  // "&Kasede Dönüştür"
// "D&eğiştir": "Kiri&ş/Temel Yönü Belirt", "&Konsollar", and the popup "Döşeme" with "&Tipik Kiriş Belirle".
constexpr int kDirectionItem = 9;
constexpr int kCantileverItem = 10;
constexpr int kChangeSlabPopupItem = 11;
constexpr int kTypicalRibItem = 3;
constexpr int kDesignAxisItem = 2;        // "&Betonarme Hesap Aksı", in "Çi&z" → "&Döşeme"
constexpr int kDesignAxisEditItem = 1;    // "&Betonarme Hesap Aksı Edit", in "D&eğiştir" → "Döşeme"
constexpr int kDesignAxisDeleteItem = 2;  // "B&etonarme Hesap Aksı Sil"
// "&Üstü Serbest Kolonlar" and "K&ısa Kolonlar", in "D&eğiştir", and their dialogs' "Tamam" in template units.
constexpr int kFreeTopItem = 6;
constexpr int kShortColumnItem = 7;
constexpr double kFreeTopOkX = 62, kFreeTopOkY = 51;
constexpr double kShortColumnOkX = 62, kShortColumnOkY = 41;
// "Betonarme Aksı Tipi" in template units: the radio buttons' left edge, the middles of "&Düz+pilye" and "&Üst düz",
// "Tamam" and "İptal".
constexpr double kRadioLeft = 14;
constexpr double kStraightBentY = 25;
constexpr double kTopBarsX = 20, kTopBarsY = 64;
constexpr double kAxisTypeOkX = 76, kAxisTypeOkY = 132, kAxisTypeCancelX = 146;
// The colour of a picked object's handles, and of a menu item's text and highlight.
constexpr uint32_t kPickedColour = 0x0000FF;
constexpr uint32_t kMenuTextColour = 0x000000;
constexpr uint32_t kMenuHighlightColour = 0x000080;
// "Konsol Edit" in its template's units: the middles of its four choices, and "Tamam".
constexpr double kChoiceX = 25;
constexpr double kLeftChoiceY = 15, kRightChoiceY = 29, kAutomaticChoiceY = 57;
constexpr double kConsoleOkX = 55, kConsoleOkY = 77;
// The plan: the first axis crossing and the bay, as in the other scenarios.
constexpr int kLeft = 550;
constexpr int kTop = 350;
constexpr int kBay = 120;
// A slab's reference edge when the direction comes from no edge of its own.
constexpr char kNoEdge[] = "15000000";

constexpr int At(int i) { return kLeft + kBay * i; }
constexpr int AtY(int i) { return kTop + kBay * i; }

// A key's value in a block; a key the file leaves out (a zero) reads as "0".
std::string Field(const std::string& block, const std::string& key) {
  const size_t line = block.find("\n" + key + "=");
  if (line == std::string::npos) return "0";
  const size_t start = line + key.size() + 2;
  return block.substr(start, block.find('\r', start) - start);
}

// A key's values over the blocks of one kind.
std::vector<std::string> Fields(const std::string& text, const std::string& block, const std::string& key) {
  std::vector<std::string> values;
  for (const std::string& b : Blocks(text, block)) values.push_back(Field(b, key));
  return values;
}

std::string Joined(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& v : values) text += (text.empty() ? "" : " ") + v;
  return text;
}

// The blocks of a kind with a flag set.
size_t Flagged(const std::string& text, const std::string& block, const std::string& flag) {
  size_t count = 0;
  for (const std::string& b : Blocks(text, block)) count += Field(b, flag) == "1";
  return count;
}

class EditDay : public orv::testing::PlanDayOnX {
 protected:
  EditDay() : PlanDayOnX("edit-day-") {}

  // An item of a menu's popup: the menu dropped by a click on its title, the pointer resting on the popup's item
  // until the popup opens beside the menu, and a click on the popup's item at its place.
  void ClickPopupItem(int titleX, int popupIndex, int item, const std::string& step) {
    WaitForActiveFrame();
    const int itemX = titleX + kMenuItemInset;
    const int itemY = kFirstMenuItemY + popupIndex * kMenuItemHeight;
    // A floating bar may stand where the menu drops (the coordinate box does): the menu is the window that comes.
    const Window under = x_->TopLevelAt(itemX, itemY, true);
    x_->Click(titleX, kMenuBarY);
    Window menu = 0;
    if (!XSession::WaitUntil([&] { return (menu = x_->TopLevelAt(itemX, itemY, true)) != under; }, 5s)) {
      ADD_FAILURE() << step << ": the menu did not drop; windows:" << Titles();
      return;
    }
    const WindowBox menuBox = x_->BoxOf(menu);
    x_->Move(itemX, itemY);
    const int popupX = menuBox.x + menuBox.width + kMenuItemInset;
    Window popup = 0;
    const Window besideMenu = x_->TopLevelAt(popupX, itemY, true);
    const auto opened = [&] {
      popup = x_->TopLevelAt(popupX, itemY, true);
      return popup != besideMenu && popup != menu;
    };
    if (!XSession::WaitUntil(opened, 5s)) {
      Shot(step + "-no-popup");
      ADD_FAILURE() << step << ": the popup did not open beside its menu; windows:" << Titles();
      return;
    }
    // A person clicks the item once it shows: the popup is mapped before it has drawn its items.
    const WindowBox popupBox = x_->BoxOf(popup);
    const int y = popupBox.y + (kFirstMenuItemY - menuBox.y) + item * kMenuItemHeight;
    const WindowBox itemText = {popupBox.x + 8, y - 4, popupBox.width - 16, 8};
    const auto drawn = [&] {
      const std::vector<uint32_t> pixels = x_->PixelsIn(itemText);
      return std::count(pixels.begin(), pixels.end(), kMenuTextColour) > 0;
    };
    EXPECT_TRUE(XSession::WaitUntil(drawn, 5s)) << step << ": the popup does not show its item";
    // The pointer rests on the item until it shows highlighted, as a person's does before the click.
    x_->Move(popupX, y);
    const auto highlighted = [&] {
      const std::vector<uint32_t> pixels = x_->PixelsIn(itemText);
      return std::count(pixels.begin(), pixels.end(), kMenuHighlightColour) > 0;
    };
    EXPECT_TRUE(XSession::WaitUntil(highlighted, 5s)) << step << ": the item is not highlighted under the pointer";
    Shot(step + "-popup");
    x_->Click(popupX, y);
    const bool closed = XSession::WaitUntil(
        [&] { return x_->TopLevelAt(popupX, itemY, true) == besideMenu && x_->TopLevelAt(itemX, itemY, true) == under; },
        5s);
    EXPECT_TRUE(closed) << step << ": the menus stay open; windows:" << Titles();
  }

  // The modal dialog a pick opens, titled by what was picked ("<name>, <storey>"): the first such window on top.
  Window AwaitPickDialog(const std::string& step) {
    Window dialog = 0;
    std::string title;
    const bool shown = XSession::WaitUntil(
        [&] {
          for (const std::string& t : x_->Titles())
            if (t.find(", ") != std::string::npos && t.rfind(kProgramTitle, 0) != 0) {
              title = t;
              return (dialog = x_->FindTitled(t)) != 0;
            }
          return false;
        },
        30s);
    const bool up = shown && XSession::WaitUntil([&] { return x_->OnTop(dialog); }, 1s);
    Shot(step);
    if (!up) {
      ADD_FAILURE() << step << ": the cantilever dialog is not " << (shown ? "on top" : "viewable")
                    << "; windows:" << Titles();
      return 0;
    }
    lastDialogTitle_ = title;
    return dialog;
  }

  // One choice of "Konsol Edit" for the member under a point, clicked with the mouse and confirmed.
  bool ChooseCantilever(int x, int y, double choiceY, const std::string& step) {
    x_->Click(x, y);
    const Window dialog = AwaitPickDialog(step + "-dialog");
    if (!dialog) return false;
    ClickDialog(dialog, kChoiceX, choiceY);
    ClickDialog(dialog, kConsoleOkX, kConsoleOkY);
    const std::string title = lastDialogTitle_;
    EXPECT_TRUE(Gone(title)) << step << ": \"" << title << "\" stays open; windows:" << Titles();
    return true;
  }

  std::string lastDialogTitle_;
};

TEST_P(EditDay, EveryMemberEditChangesWhatItSays) {
  ASSERT_TRUE(LaunchProgram(kProgramTitle));
  ClickMenu(kProjectMenuX, 0);  // "&Yeni Proje"
  ASSERT_NE(x_->WaitTitled(std::string(kProgramTitle) + " - ", 10s, true), 0u) << "new project; windows:" << Titles();
  WaitForActiveFrame();

  // Axes, columns, beams along every axis and a slab in each bay, at a person's pace in both runs (the building is
  // not what is tested here).
  x_->SetPace(kPersonPace);
  DrawAxesAndColumns();
  DrawBeamsAndSlabs();
  Shot("frame");
  std::string model = Model("frame");
  ASSERT_EQ(Blocks(model, "BEAM").size(), 12u) << "frame: beams";
  ASSERT_EQ(Blocks(model, "SLAB2").size(), 4u) << "frame: slabs";

  // "&Konsollar": the left axis's lower span set to a left cantilever (the chain's first span takes it), then the
  // middle axis's lower span to a right one.
  ClickMenu(kChangeMenuX, kCantileverItem);
  ChooseCantilever(At(0), AtY(1) + kBay / 2, kLeftChoiceY, "cantilever-left");
  Shot("cantilever-left");
  x_->Key(XK_Escape);
  model = Model("cantilever-left");
  EXPECT_EQ(Flagged(model, "BEAM", "LCONSOLE"), 1u) << "cantilever left: no beam is a left cantilever";
  EXPECT_EQ(Flagged(model, "BEAM", "USERCONSOLE"), 1u) << "cantilever left: no beam is the user's decision";

  // Again: the title names the cantilever already set; the left one given back to the program, a right one set.
  ClickMenu(kChangeMenuX, kCantileverItem);
  if (ChooseCantilever(At(0), AtY(1) + kBay / 2, kAutomaticChoiceY, "cantilever-automatic")) {
    EXPECT_NE(lastDialogTitle_.find(", Sol konsol"), std::string::npos)
        << "cantilever automatic: the title \"" << lastDialogTitle_ << "\" does not name the left cantilever";
  }
  ChooseCantilever(At(1), AtY(1) + kBay / 2, kRightChoiceY, "cantilever-right");
  Shot("cantilever-right");
  x_->Key(XK_Escape);
  model = Model("cantilever-right");
  EXPECT_EQ(Flagged(model, "BEAM", "LCONSOLE"), 0u) << "cantilever automatic: a beam is still a left cantilever";
  EXPECT_EQ(Flagged(model, "BEAM", "RCONSOLE"), 1u) << "cantilever right: no beam is a right cantilever";
  EXPECT_EQ(Flagged(model, "BEAM", "USERCONSOLE"), 1u) << "cantilever right: not one beam the user's decision";
  std::vector<std::string> beams = Blocks(model, "BEAM");

  // "Kiri&ş/Temel Yönü Belirt": the lower axis's first span, drawn left to right, given from its right end to its
  // left, the run ended by the right button: its ends change places and it runs at 180 degrees.
  ClickMenu(kChangeMenuX, kDirectionItem);
  x_->Click(At(1) - kBay / 4, AtY(2));
  x_->Click(At(0) + kBay / 4, AtY(2));
  x_->Click(At(3), AtY(2), 3);
  Shot("direction");
  model = Model("direction");
  const std::vector<std::string> directed = Blocks(model, "BEAM");
  ASSERT_EQ(directed.size(), beams.size()) << "direction: beams lost";
  // The regeneration after the run places every member anew from its nodes, so the numbers are compared to their
  // last digits' noise.
  const auto at = [](const std::string& block, const std::string& key) { return std::atof(Field(block, key).c_str()); };
  const auto same = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
  int turned = 0;
  for (size_t k = 0; k < beams.size(); ++k) {
    EXPECT_EQ(Field(directed[k], "HANDLE"), Field(beams[k], "HANDLE")) << "direction: the beams' order changed";
    const bool kept = same(at(directed[k], "X0"), at(beams[k], "X0")) && same(at(directed[k], "Y0"), at(beams[k], "Y0"));
    const bool swapped =
        same(at(directed[k], "X0"), at(beams[k], "X1")) && same(at(directed[k], "Y0"), at(beams[k], "Y1")) &&
        same(at(directed[k], "X1"), at(beams[k], "X0")) && same(at(directed[k], "Y1"), at(beams[k], "Y0"));
    EXPECT_TRUE(kept || swapped) << "direction: beam " << Field(beams[k], "HANDLE") << " moved";
    if (!swapped) continue;
    EXPECT_NEAR(at(directed[k], "PLANANGLE"), 180.0, 1e-6) << "direction: the turned beam's angle";
    ++turned;
  }
  EXPECT_EQ(turned, 1) << "direction: not one beam turned";

  // "&Nervüre Dönüştür": the upper two slabs picked, the picking ended by the right button, the upper axis's first
  // span as the reference. It bounds the first slab only.
  const WindowBox ribBand = {At(0) + 15, AtY(0) + 10, 20, kBay - 20};
  const std::vector<uint32_t> bandBefore = SettledPixels(ribBand, 200ms);
  ClickPopupItem(kDrawMenuX, kSlabPopupItem, kToRibbedItem, "ribbed");
  x_->Click(At(0) + kBay / 2 + 20, AtY(0) + kBay / 2 + 20);
  x_->Click(At(1) + kBay / 2 + 20, AtY(0) + kBay / 2 + 20);
  x_->Click(At(1) + kBay / 2 + 20, AtY(0) + kBay / 2 + 20, 3);
  x_->Click(At(0) + kBay / 2, AtY(0));
  Shot("ribbed");
  model = Model("ribbed");
  EXPECT_EQ(Joined(Fields(model, "SLAB2", "CONSTRUCTION")), "1 1 0 0") << "ribbed: the slabs' construction";
  const std::vector<std::string> references = Fields(model, "SLAB2", "REFP1");
  ASSERT_EQ(references.size(), 4u);
  EXPECT_NE(references[0], kNoEdge) << "ribbed: the first slab's reference is none of its edges";
  EXPECT_EQ(references[1], kNoEdge) << "ribbed: the second slab's reference is one of its edges";
  const std::vector<std::string> ribbed = Blocks(model, "SLAB2");

  // A second run: a click on the second slab turns it back at once.
  ClickPopupItem(kDrawMenuX, kSlabPopupItem, kToRibbedItem, "plain");
  x_->Click(At(1) + kBay / 2 + 20, AtY(0) + kBay / 2 + 20);
  x_->Key(XK_Escape);
  Shot("plain");
  model = Model("plain");
  EXPECT_EQ(Joined(Fields(model, "SLAB2", "CONSTRUCTION")), "1 0 0 0") << "plain: the slabs' construction";

  // "&Kasede Dönüştür": the last slab, its lower and its right beam as the two directions.
  ClickPopupItem(kDrawMenuX, kSlabPopupItem, kToWaffleItem, "waffle");
  x_->Click(At(1) + kBay / 2 + 20, AtY(1) + kBay / 2 + 20);
  x_->Click(At(1) + kBay / 2 + 20, AtY(1) + kBay / 2 + 20, 3);
  x_->Click(At(1) + kBay / 2, AtY(2));
  x_->Click(At(2), AtY(1) + kBay / 2);
  Shot("waffle");
  model = Model("waffle");
  EXPECT_EQ(Joined(Fields(model, "SLAB2", "CONSTRUCTION")), "1 0 0 2") << "waffle: the slabs' construction";

  // "&Tipik Kiriş Belirle" on the ribbed slab: its ribs are the lines the conversion drew across the band by its
  // left edge; the first and the last picked.
  const std::vector<uint32_t> bandAfter = x_->PixelsIn(ribBand);
  std::vector<int> ribRows;
  if (bandAfter.size() == bandBefore.size()) {
    for (int row = 0; row < ribBand.height; ++row) {
      int changed = 0;
      for (int col = 0; col < ribBand.width; ++col) {
        const size_t k = static_cast<size_t>(row * ribBand.width + col);
        changed += bandAfter[k] != bandBefore[k];
      }
      if (changed * 2 >= ribBand.width) ribRows.push_back(row);
    }
  }
  ASSERT_GE(ribRows.size(), 2u) << "typical rib: no ribs drawn across the ribbed slab";
  const std::string typicalBefore =
      Field(ribbed[0], "TYPICALNERVUR1") + " " + Field(ribbed[0], "TYPICALNERVUR2");
  ClickPopupItem(kChangeMenuX, kChangeSlabPopupItem, kTypicalRibItem, "typical-rib");
  x_->Click(ribBand.x + ribBand.width / 2, ribBand.y + ribRows.front());
  x_->Click(ribBand.x + ribBand.width / 2, ribBand.y + ribRows.back());
  Shot("typical-rib");
  model = Model("typical-rib");
  const std::vector<std::string> typical = Blocks(model, "SLAB2");
  ASSERT_EQ(typical.size(), 4u);
  const std::string first = Field(typical[0], "TYPICALNERVUR1");
  const std::string second = Field(typical[0], "TYPICALNERVUR2");
  EXPECT_NE(first + " " + second, typicalBefore) << "typical rib: the slab's typical ribs are as they were";
  EXPECT_NE(first, second) << "typical rib: the two ribs picked are one";
  EXPECT_NE(second, "-999999") << "typical rib: no second rib";

  // "&Üstü Serbest Kolonlar" on the first column, picked by a click, and "K&ısa Kolonlar" on the middle one: each
  // dialog answered by its "Tamam" with its box ticked as it opens.
  Placing();
  x_->Click(At(0) + kInColumnX, AtY(0) + kInColumnY);
  ClickMenu(kChangeMenuX, kFreeTopItem);
  if (const Window dialog = AwaitModal("Üstü Serbest Kolon", 30s, 1s, "free-top-dialog")) {
    ClickDialog(dialog, kFreeTopOkX, kFreeTopOkY);
    EXPECT_TRUE(Gone("Üstü Serbest Kolon")) << "free top: the dialog stays open; windows:" << Titles();
  }
  WaitForActiveFrame();
  x_->Click(At(1) + kInColumnX, AtY(1) + kInColumnY);
  ClickMenu(kChangeMenuX, kShortColumnItem);
  if (const Window dialog = AwaitModal("Kısa Kolon", 30s, 1s, "short-column-dialog")) {
    ClickDialog(dialog, kShortColumnOkX, kShortColumnOkY);
    EXPECT_TRUE(Gone("Kısa Kolon")) << "short column: the dialog stays open; windows:" << Titles();
  }
  Shot("column-flags");
  model = Model("column-flags");
  const std::vector<std::string> columns = Blocks(model, "COLUMN");
  ASSERT_EQ(columns.size(), 9u) << "column flags: columns lost";
  EXPECT_EQ(Flagged(model, "COLUMN", "UPPER_NODE_FREE"), 1u) << "free top: not one column's top is free";
  EXPECT_EQ(Flagged(model, "COLUMN", "SHORTCOL"), 1u) << "short column: not one column is short";
  EXPECT_EQ(Field(columns[0], "UPPER_NODE_FREE"), "1") << "free top: not the first column";
  EXPECT_EQ(Field(columns[4], "SHORTCOL"), "1") << "short column: not the middle column";

  // A design axis across the lower left slab from "Çi&z" → "&Döşeme", the slab picked and the picking ended by the
  // right button, the axis's two points.
  const WindowBox axisSlab = {At(0) + 15, AtY(1) + 15, kBay - 30, kBay - 30};
  const std::vector<uint32_t> withoutAxis = SettledPixels(axisSlab, 200ms);
  const auto picked = [](const std::vector<uint32_t>& pixels) {
    return std::count(pixels.begin(), pixels.end(), kPickedColour);
  };
  ClickPopupItem(kDrawMenuX, kSlabPopupItem, kDesignAxisItem, "design-axis");
  x_->Click(At(0) + 100, AtY(1) + 100);
  x_->Click(At(0) + 100, AtY(1) + 100, 3);
  x_->Click(At(0) + 10, AtY(1) + 60);
  x_->Click(At(1) - 10, AtY(1) + 60);
  EXPECT_TRUE(XSession::WaitUntil(
      [&] {
        const std::vector<uint32_t> now = x_->PixelsIn(axisSlab);
        return now != withoutAxis && picked(now) == picked(withoutAxis);
      },
      10s))
      << "design axis: nothing drawn across the slab";
  Shot("design-axis");
  x_->Key(XK_Escape);

  // The axis's type from "D&eğiştir" → "Döşeme": its dialog on top, "&Üst düz" chosen and confirmed; then the axis
  // deleted: the slab is drawn as it was before the axis.
  ClickPopupItem(kChangeMenuX, kChangeSlabPopupItem, kDesignAxisEditItem, "design-axis-edit");
  x_->Click(At(0) + 60, AtY(1) + 62);
  if (const Window dialog = AwaitModal("Betonarme Aksı Tipi", 30s, 1s, "design-axis-edit-dialog")) {
    ClickDialog(dialog, kTopBarsX, kTopBarsY);
    ClickDialog(dialog, kAxisTypeOkX, kAxisTypeOkY);
    EXPECT_TRUE(Gone("Betonarme Aksı Tipi")) << "design axis edit: the dialog stays open; windows:" << Titles();
  }
  // Opened again, the dialog shows the bars chosen: the dot of "&Üst düz", none in "&Düz+pilye"; "İptal" leaves it.
  WaitForActiveFrame();
  x_->Click(At(0) + 60, AtY(1) + 62);
  if (const Window dialog = AwaitModal("Betonarme Aksı Tipi", 30s, 1s, "design-axis-edited")) {
    const WindowBox box = x_->BoxOf(dialog);
    const auto dots = [&](double unitY) {
      const WindowBox radio = {box.x + kDialogLeft + static_cast<int>(kRadioLeft * 1.5),
                               box.y + kDialogTop + static_cast<int>(unitY * 1.5), 15, 15};
      const std::vector<uint32_t> pixels = x_->PixelsIn(radio);
      return std::count(pixels.begin(), pixels.end(), kMenuTextColour);
    };
    // The dialog draws its controls once it is up.
    EXPECT_TRUE(XSession::WaitUntil([&] { return dots(kTopBarsY - 5) > dots(kStraightBentY - 5); }, 5s))
        << "design axis edit: the bars chosen were not kept";
    ClickDialog(dialog, kAxisTypeCancelX, kAxisTypeOkY);
    EXPECT_TRUE(Gone("Betonarme Aksı Tipi")) << "design axis edit: the dialog stays open; windows:" << Titles();
  }
  WaitForActiveFrame();
  x_->Key(XK_Escape);
  ClickPopupItem(kChangeMenuX, kChangeSlabPopupItem, kDesignAxisDeleteItem, "design-axis-delete");
  x_->Click(At(0) + 60, AtY(1) + 62);
  x_->Key(XK_Escape);
  EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelsIn(axisSlab) == withoutAxis; }, 10s))
      << "design axis delete: the slab is not drawn as it was before the axis";
  Shot("design-axis-deleted");
}

INSTANTIATE_TEST_SUITE_P(X11, EditDay, orv::testing::PlanDayRuns(), orv::testing::PlanDayName);

}  // namespace
}  // namespace edit_day
