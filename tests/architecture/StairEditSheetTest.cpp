// "Merdiven Edit" on a stair of two flights with a landing between them: regeneration at the timer's tick only, the
// step parameters and their keeping reads, the unbalanced steps raising the count, moving between the areas, the
// construction methods enabling their controls, the 3D page's questions, the textures and profiles stored on OK,
// and the edit through the object edit command with its undo step and its Cancel.
#include "architecture/StairEditSheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "architecture/ArchitectureEditSheets.h"
#include "architecture/Profile.h"
#include "architecture/Stair.h"
#include "architecture/StairExpression.h"
#include "platform/opengl/Wgl.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "resources/architecture.h"
#include "tests/architecture/StairFlightFixture.h"
#include "tests/commands/CommandsFixture.h"
#include "ui/CellEditors.h"

using orv::testing::AdvanceTimeAndPump;
using orv::testing::ExpectMessageBox;
using orv::testing::PumpUntilIdle;
using orv::testing::ScriptModalDialog;

namespace {

// The last two tests pass this number to frame_->StartCommand, so that the sheet opens through the
// object edit command with its undo step and not by a direct DoModal.
constexpr UINT kObjEdit = 13470;

HWND Item(CWnd& page, int id) { return ::GetDlgItem(page.m_hWnd, id); }
std::string Text(CWnd& page, int id) {
  char text[256] = {};
  ::GetWindowTextA(Item(page, id), text, sizeof text);
  return text;
}
// Replaces the whole text at once. The tests count on the page seeing this as a change like
// typing: several of them read the area right after the call, with no tick between.
void Set(CWnd& page, int id, const std::string& text) { ::SetWindowTextA(Item(page, id), text.c_str()); }
bool Enabled(CWnd& page, int id) { return ::IsWindowEnabled(Item(page, id)) != FALSE; }
bool Checked(CWnd& page, int id) { return ::IsDlgButtonChecked(page.m_hWnd, id) == BST_CHECKED; }
// A click on the button, as the user makes it.
void Press(CWnd& page, int id) {
  RECT r{};
  ::GetClientRect(Item(page, id), &r);
  // Three pixels from the left at half height lies on the box of a check box or the circle of a
  // radio button, and also inside a push button, so one click position serves all kinds.
  orv::testing::Click(Item(page, id), POINT{3, r.bottom / 2});
  PumpUntilIdle();
}
// The entries of a list box or combo box.
std::vector<std::string> Entries(HWND box, UINT count, UINT get) {
  // The two messages are passed in because list boxes and combo boxes number theirs differently.
  // An error count of -1 gives an empty list, as the loop then never runs.
  std::vector<std::string> entries;
  const LRESULT n = ::SendMessageA(box, count, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    // Neither LB_GETTEXT nor CB_GETLBTEXT takes a buffer size, so an entry has to fit in 127
    // characters and its closing zero.
    char text[128] = {};
    ::SendMessageA(box, get, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    entries.emplace_back(text);
  }
  return entries;
}
std::string SelectedEntry(HWND list) {
  const LRESULT selected = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
  // LB_GETCURSEL answers LB_ERR, which is -1, when nothing is selected; the tests then see an
  // empty string.
  if (selected < 0) return "";
  char text[128] = {};
  ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text));
  return text;
}
void Activate(CStairEditSheet& sheet, CPropertyPage& page) {
  sheet.SetActivePage(&page);
  PumpUntilIdle();
}

// Each test gets a fresh plan with one stair, stair_, and four profile files on disk. Most tests
// open the sheet directly with Run on the stair's definition; the last two open it through the
// command, which may put another object in the stair's place. Definition() and Area() go through
// stair_ at each call, so they follow it when it is set to a new object.
class StairEditSheetTest : public orv::testing::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    RegisterArchitectureEditSheets();
    // The profile files have to exist before AddStair at the end, because it names two of them and
    // the tests then expect their points in the definition.
    std::filesystem::create_directory(ProgramPath("STAIR"));
    const char* handrail = "TREADWORKER_HANDRAIL\n1\n-0.03|0\n0.03|0\n0.03|0.05\n-0.03|0.05\n";
    // Four corners of a strip 0.02 wide and 0.9 high; the test that clears the handrail counts
    // these four points to see that the baluster profile stayed.
    const char* baluster = "TREADWORKER_BALUSTER\n1\n0|0\n0.02|0\n0.02|0.9\n0|0.9\n";
    for (const char* name : {"STAIR/KUPESTE.hnr", "STAIR/YUVARLAK.hnr"}) Write(name, handrail);
    for (const char* name : {"STAIR/DUZ.bal", "STAIR/TORNA.bal"}) Write(name, baluster);
    // Neither a .hnr nor a .bal file, so it must appear in neither profile list.
    Write("STAIR/OKU.txt", "Merdiven profilleri\n");
    stair_ = AddStair();
  }
  void TearDown() override {
    CommandsTest::TearDown();
    // The sheets are unregistered only after the base class has torn down, in the reverse order of
    // SetUp.
    UnregisterArchitectureEditSheets();
    orv::platform::ResetOpenGL();
  }
  // Binary mode keeps each line end a single \n. The stream is a temporary, so the file is closed
  // and complete when the statement ends.
  void Write(const char* name, const char* text) { std::ofstream(ProgramPath(name), std::ios::binary) << text; }

  // Two straight flights 1.2 wide, each rising H / 2 = 1.5 over 3 m, with a 1.2 m landing between them: F1 of 10
  // risers from y = 0, the landing P, and F2 of treads 0.3 deep from y = 4.2.
  CStair* AddStair() {
    auto* stair = new CStair(plan_);
    stair->SetNodeXY(0, 2.0, 1.0);
    // Undo and Cancel can leave a different object in the plan, and this handle is how the tests
    // find the stair again afterwards.
    stair->AssignHandle();
    stair->AddToWindow(plan_, 0);
    CStairDefinition& d = stair->GetDefinition();
    auto variable = std::make_unique<CStairVariable>(&d);
    std::strcpy(variable->name, "H");
    // This text, not the name H, is what the first column of the sheet's variable grid shows.
    std::strcpy(variable->definitionText, "Kat yüksekliği");
    variable->value = 3.0;
    d.variables.push_back(std::move(variable));
    CStairFlight& f1 = Flight(d, "F1", 0.0);
    // F1 is fixed by its count alone; rise and tread stay 0 and are computed, which is why the
    // sheet opens with "by count" pressed.
    f1.riserCount = 10;
    // Set so that the top tread and both riser adjustments can be found enabled under construction
    // method 1.
    f1.topTreadEditable = f1.firstRiserAdjustEditable = f1.lastRiserAdjustEditable = 1;
    CStairFlight& p = stairtest::AddArea(d, "P", STAIR_AREA_LANDING);
    stairtest::AddContour(d, p, {{0.0, 3.0}, {1.2, 3.0}, {1.2, 4.2}, {0.0, 4.2}, {0.0, 3.0}}, true);
    // With H = 3 the landing lies at 1.5, the height where F1 ends and F2 begins. As a formula it
    // follows H when the variable is edited.
    p.elevation = std::make_unique<CStairExpression>(&d, "H/2");
    CStairFlight& f2 = Flight(d, "F2", 4.2);
    f2.elevation = std::make_unique<CStairExpression>(&d, "H/2");
    // F2 is fixed by its tread instead of a count, so the area page has to change its pressed
    // radio button when the user moves between the flights.
    f2.tread = 0.3;
    d.SetHandrailProfile("KUPESTE.HNR");
    d.SetBalusterProfile("DUZ.BAL");
    stair->RebuildGeometry();
    stair->RecomputeExtent();
    return stair;
  }
  // The sides run at x = 0 and x = 1.2 and the walk line midway at 0.6. The walk line is 3 long,
  // the length that the tests divide into treads.
  static CStairFlight& Flight(CStairDefinition& d, const char* name, double y0) {
    CStairFlight& area = stairtest::AddArea(d, name);
    stairtest::AddContour(d, area, {{0.0, y0}, {0.0, y0 + 3.0}}, true);
    stairtest::AddContour(d, area, {{1.2, y0}, {1.2, y0 + 3.0}}, true);
    stairtest::AddWalkLine(d, area, {{0.6, y0}, {0.6, y0 + 3.0}});
    area.totalRise = std::make_unique<CStairExpression>(&d, "H/2");
    return area;
  }
  CStairDefinition& Definition() const { return stair_->GetDefinition(); }
  // The status bar's message pane, where undo and redo tell what they did.
  std::string StatusText() const {
    CString text;
    frame_->GetStatusBar()->GetPaneText(0, text);
    return static_cast<LPCSTR>(text);
  }
  // The name has to exist, as the result is dereferenced unchecked. The reference belongs to the
  // present stair, so fetch it again after stair_ is set to another object.
  CStairFlight& Area(const char* name) const { return *Definition().FindFlightByName(name); }

  // Runs the sheet on the stair's definition; the script works on it while it shows, then OK or Cancel.
  INT_PTR Run(const std::function<void(CStairEditSheet&)>& script, bool ok = true) {
    CStairEditSheet sheet(plan_, &Definition());
    // The script is registered before DoModal, which does not return until the sheet closes. Its
    // captures by reference hold because the sheet and the script both live until this function
    // returns.
    ScriptModalDialog([&](HWND) {
      // Messages left from opening are handled first, so that the script finds the pages filled
      // and the first regeneration counted.
      PumpUntilIdle();
      script(sheet);
      sheet.PressButton(ok ? PSBTN_OK : PSBTN_CANCEL);
    });
    return sheet.DoModal();
  }

  CStair* stair_ = nullptr;
};

}  // namespace

TEST_F(StairEditSheetTest, TypingRegeneratesOnceAtTheNextTickAndIdleTicksDoNothing) {
  Run([&](CStairEditSheet& s) {
    EXPECT_FALSE(s.IsDirty());
    const int opened = s.GetRegenerationCount();
    EXPECT_EQ(opened, 1);  // the railing page's own, the first with every page before it open
    AdvanceTimeAndPump(3 * STAIR_EDIT_TICK);
    // Three ticks with nothing changed must leave the count alone: the timer regenerates only a
    // dirty sheet.
    EXPECT_EQ(s.GetRegenerationCount(), opened);

    Activate(s, s.m_construction);
    ::SetFocus(Item(s.m_construction, IDC_STAIR_D1));
    ::SendMessageA(Item(s.m_construction, IDC_STAIR_D1), EM_SETSEL, 0, -1);
    orv::testing::TypeText("0.045");
    // A second change on another page before the tick: both have to be taken over by one
    // regeneration, not one each.
    Activate(s, s.m_areas);
    ::SetFocus(Item(s.m_areas, IDC_STAIR_NUMBER_X));
    ::SendMessageA(Item(s.m_areas, IDC_STAIR_NUMBER_X), EM_SETSEL, 0, -1);
    orv::testing::TypeText("-0.25");
    PumpUntilIdle();
    EXPECT_TRUE(s.IsDirty());
    EXPECT_EQ(s.GetRegenerationCount(), opened);
    // 0.02 is the value the definition started with. The typed 0.045 is still only in the edit
    // box, and the dirty flag is all that has changed.
    EXPECT_EQ(Definition().d1, 0.02);

    AdvanceTimeAndPump(STAIR_EDIT_TICK);
    EXPECT_EQ(s.GetRegenerationCount(), opened + 1);
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(Definition().d1, 0.045);
    EXPECT_EQ(Area("F1").numberOffsetX, -0.25);
    AdvanceTimeAndPump(3 * STAIR_EDIT_TICK);
    EXPECT_EQ(s.GetRegenerationCount(), opened + 1);
  });
}

TEST_F(StairEditSheetTest, AVariableEditedInTheGridReachesTheStairAtTheTick) {
  Run([&](CStairEditSheet& s) {
    EXPECT_EQ(s.m_params.m_grid.GetRowCount(), 1);
    char description[64] = {};
    s.m_params.m_grid.GetCellText(0, 0, description, sizeof description);
    EXPECT_STREQ(description, "Kat yüksekliği");
    s.m_params.m_grid.SetCellText(0, 1, "3.4");
    // The cell is set by code here, so the test sends the page the notification of a changed cell
    // itself.
    CGridNotify notify;
    notify.m_code = CGridNotify::CELL_CHANGED;
    notify.m_controlId = IDC_STAIR_VARIABLES;
    ::SendMessageA(s.m_params.m_hWnd, UM_GRID_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
    EXPECT_TRUE(s.IsDirty());
    AdvanceTimeAndPump(STAIR_EDIT_TICK);
    EXPECT_EQ(Definition().variables[0]->value, 3.4);
    // F1 rises H / 2 = 1.7 in 10 risers below its top tread: 11 risers of 1.7 / 11.
    EXPECT_NEAR(Area("F1").Riser(), 1.7 / 11, 1e-12);
  });
}

TEST_F(StairEditSheetTest, TheRiserHeightDecidesAndAZeroTypedKeepsIt) {
  Run([&](CStairEditSheet& s) {
    Activate(s, s.m_areas);
    CWnd& page = s.m_areas;
    CStairFlight& f1 = Area("F1");
    ASSERT_EQ(s.GetCurrentArea(), &f1);
    EXPECT_TRUE(Checked(page, IDC_STAIR_BY_COUNT));
    EXPECT_FALSE(Enabled(page, IDC_STAIR_RISE));
    Press(page, IDC_STAIR_BY_RISE);
    EXPECT_TRUE(Enabled(page, IDC_STAIR_RISE));
    EXPECT_FALSE(Enabled(page, IDC_STAIR_COUNT));
    EXPECT_FALSE(Enabled(page, IDC_STAIR_TREAD));
    Set(page, IDC_STAIR_RISE, "0.17");
    EXPECT_EQ(f1.rise, 0.17);
    // Of rise, count and tread only the deciding one is stored; the other two are set to 0, and
    // the page shows computed values for them.
    EXPECT_EQ(f1.riserCount, 0.0);
    EXPECT_EQ(f1.tread, 0.0);
    // 1.5 / 0.17 = 8.8 risers, the last onto the landing: 8 treads sharing the 3 m walk line.
    EXPECT_EQ(Text(page, IDC_STAIR_COUNT), "8");
    EXPECT_EQ(Text(page, IDC_STAIR_TREAD), "0.375");
    // R / B, B + 2R, B - R and B + R with R = 0.17 and B = 0.375.
    EXPECT_EQ(Text(page, IDC_STAIR_SLOPE), "0.4533333333");
    EXPECT_EQ(Text(page, IDC_STAIR_B_PLUS_2R), "0.715");
    EXPECT_EQ(Text(page, IDC_STAIR_B_MINUS_R), "0.205");
    EXPECT_EQ(Text(page, IDC_STAIR_B_PLUS_R), "0.545");
    Set(page, IDC_STAIR_RISE, "0");
    // Taking the 0 over would leave all three values at 0 and nothing to compute the flight from,
    // so the last good rise stays.
    EXPECT_EQ(f1.rise, 0.17);
    // The box still shows 0 when the tick regenerates, so the rule has to hold there as well as
    // while typing.
    AdvanceTimeAndPump(STAIR_EDIT_TICK);
    EXPECT_EQ(f1.rise, 0.17);
    EXPECT_EQ(f1.riserCount, 0.0);
    EXPECT_EQ(f1.tread, 0.0);
    EXPECT_EQ(f1.RiserCount(), 8);
  });
  // Checked again after OK, which closes the sheet with the 0 still in the box.
  EXPECT_EQ(Area("F1").rise, 0.17);
  EXPECT_EQ(Area("F1").riserCount, 0.0);
}

TEST_F(StairEditSheetTest, UnbalancedStepsThatLeaveNoneToBalanceRaiseTheCountOnSwitching) {
  Run([&](CStairEditSheet& s) {
    Activate(s, s.m_areas);
    Set(s.m_areas, IDC_STAIR_SKEW_BEGIN, "5");
    Set(s.m_areas, IDC_STAIR_SKEW_END, "6");
    // After the switch the boxes show F2, so the 5 and the 6 must have been stored in F1 before
    // they are refilled.
    Press(s.m_areas, IDC_STAIR_NEXT_AREA);
    EXPECT_EQ(s.GetCurrentArea(), &Area("F2"));
  });
  // 5 + 6 unbalanced steps of 10 risers leave none to balance: one more than the two ends.
  const CStairFlight& f1 = Area("F1");
  EXPECT_EQ(f1.skewBegin, 5);
  EXPECT_EQ(f1.skewEnd, 6);
  EXPECT_EQ(f1.riserCount, 12.0);
}

TEST_F(StairEditSheetTest, TheAreasLeaveOutTheLandingAndWrapAround) {
  Run(
      [&](CStairEditSheet& s) {
        Activate(s, s.m_areas);
        CWnd& page = s.m_areas;
        HWND combo = Item(page, IDC_STAIR_AREA);
        // P stands between F1 and F2 in the definition, so entry 1 of the combo box is the third
        // area there; an entry's position cannot serve as an area index.
        EXPECT_EQ(Entries(combo, CB_GETCOUNT, CB_GETLBTEXT), (std::vector<std::string>{"F1", "F2"}));
        EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
        struct Step {
          int button;
          const char* area;
          LRESULT selected;
        };
        // Starting on F1, the second step wraps from the last flight to the first and the third
        // wraps back the other way.
        const Step steps[] = {{IDC_STAIR_NEXT_AREA, "F2", 1},
                              {IDC_STAIR_NEXT_AREA, "F1", 0},
                              {IDC_STAIR_PREVIOUS_AREA, "F2", 1},
                              {IDC_STAIR_PREVIOUS_AREA, "F1", 0}};
        for (const Step& step : steps) {
          Press(page, step.button);
          EXPECT_EQ(s.GetCurrentArea(), &Area(step.area)) << step.area;
          EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), step.selected) << step.area;
        }
        // F2 decides by its tread: its count and riser are computed, 3 / 0.3 = 10 treads.
        ::SendMessageA(combo, CB_SETCURSEL, 1, 0);
        ::SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_STAIR_AREA, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(combo));
        // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE above is sent by hand;
        // without it the page would stay on F1.
        EXPECT_EQ(s.GetCurrentArea(), &Area("F2"));
        EXPECT_TRUE(Checked(page, IDC_STAIR_BY_TREAD));
        EXPECT_EQ(Text(page, IDC_STAIR_COUNT), "10");
        EXPECT_EQ(Text(page, IDC_STAIR_TREAD), "0.3");
      },
      false);
}

TEST_F(StairEditSheetTest, TheConstructionMethodEnablesItsControlsAlsoWhenTheSheetOpensOnIt) {
  // D1, D2, D3 on page 3; the top tread and the two riser adjustments on page 4.
  struct Case {
    int32_t openOn;
    int radio;  // 0: none pressed
    // d1 stands for both the D1 and the D2 box, and riserAdjust for both the first and the last
    // riser.
    bool d1, d3, topTread, riserAdjust;
  };
  // The first two rows open the sheet on a method and press nothing; the next two reach the same
  // states by a click. The last goes from method 3 back to 1, which shows that controls are
  // enabled again and not only disabled.
  const Case cases[] = {
      {2, 0, false, true, true, false},
      {3, 0, false, false, false, false},
      {0, IDC_STAIR_METHOD2, false, true, true, false},
      {0, IDC_STAIR_METHOD3, false, false, false, false},
      {3, IDC_STAIR_METHOD1, true, true, true, true},
  };
  for (const Case& c : cases) {
    // Set before Run builds the sheet, since the rows without a click test what the sheet makes of
    // the stored method when it opens.
    Definition().constructionMethod = c.openOn;
    Run(
        [&](CStairEditSheet& s) {
          if (c.radio) {
            Activate(s, s.m_construction);
            Press(s.m_construction, c.radio);
            EXPECT_TRUE(s.IsDirty());
          }
          CWnd& construction = s.m_construction;
          // In the rows without a click neither page is activated by the test, yet the controls of
          // both must already be in the right state.
          CWnd& areas = s.m_areas;
          EXPECT_EQ(Enabled(construction, IDC_STAIR_D1), c.d1) << c.openOn << " " << c.radio;
          EXPECT_EQ(Enabled(construction, IDC_STAIR_D2), c.d1) << c.openOn << " " << c.radio;
          EXPECT_EQ(Enabled(construction, IDC_STAIR_D3), c.d3) << c.openOn << " " << c.radio;
          EXPECT_EQ(Enabled(areas, IDC_STAIR_TOP_TREAD), c.topTread) << c.openOn << " " << c.radio;
          EXPECT_EQ(Enabled(areas, IDC_STAIR_FIRST_RISER), c.riserAdjust) << c.openOn << " " << c.radio;
          EXPECT_EQ(Enabled(areas, IDC_STAIR_LAST_RISER), c.riserAdjust) << c.openOn << " " << c.radio;
        },
        false);
  }
}

TEST_F(StairEditSheetTest, ShowingEveryStringerAnsweredNoChangesNothingAndYesShowsThemAll) {
  // A mixed start: an answer that inverted the flags or set only one flight would show up in the
  // comparisons below.
  Area("F1").stringerShown = {0, 1};
  Area("F2").stringerShown = {0, 0};
  Run(
      [&](CStairEditSheet& s) {
        Activate(s, s.m_view3D);
        const size_t faces = Definition().faces.size();
        // The answer is registered before the click, because the box is modal and appears while
        // Press is still running.
        ExpectMessageBox(IDNO, "Bütün limon kirişlerin gösterilmesini istiyor musunuz ?");
        Press(s.m_view3D, IDC_STAIR_SHOW_STRINGERS);
        EXPECT_EQ(Area("F1").stringerShown, (std::vector<BYTE>{0, 1}));
        EXPECT_EQ(Area("F2").stringerShown, (std::vector<BYTE>{0, 0}));
        EXPECT_EQ(Definition().faces.size(), faces);
        ExpectMessageBox(IDYES, "Bütün limon kirişlerin gösterilmesini istiyor musunuz ?");
        Press(s.m_view3D, IDC_STAIR_SHOW_STRINGERS);
        EXPECT_EQ(Area("F1").stringerShown, (std::vector<BYTE>{1, 1}));
        EXPECT_EQ(Area("F2").stringerShown, (std::vector<BYTE>{1, 1}));
      },
      false);
}

TEST_F(StairEditSheetTest, BalustersGoBackToTheirOriginalPlacesOnlyWhenTheUserSaysSo) {
  CStairRailing& railing = stairtest::AddRailing(Definition(), Area("F1"), "R", {{0.1, 0.0}, {0.1, 3.0}});
  // Three different shifts, one of them already 0, so that a partial reset would be noticed.
  railing.lines[0]->balusterShifts = {0.2, -0.1, 0.0};
  Run(
      [&](CStairEditSheet& s) {
        Activate(s, s.m_view3D);
        ExpectMessageBox(IDNO, "Bütün korkuluklar orijinal yerlerine getirilsin mi?");
        Press(s.m_view3D, IDC_STAIR_RESET_RAILINGS);
        EXPECT_EQ(railing.lines[0]->balusterShifts, (std::vector<double>{0.2, -0.1, 0.0}));
        ExpectMessageBox(IDYES, "Bütün korkuluklar orijinal yerlerine getirilsin mi?");
        Press(s.m_view3D, IDC_STAIR_RESET_RAILINGS);
        // The list keeps its three entries and only their values go to zero; clearing it would
        // fail here.
        EXPECT_EQ(railing.lines[0]->balusterShifts, (std::vector<double>{0.0, 0.0, 0.0}));
      },
      false);
}

TEST_F(StairEditSheetTest, OkAfterOnlyTexturesStoresThemCuttingALongNameToFifteen) {
  std::strcpy(Definition().textures[STAIR_TEXTURE_HANDRAIL], "KROM");
  // A name that the combo box does not offer. Storing the box's selection blindly on OK would lose
  // it, which the loop at the end checks.
  std::strcpy(Definition().lineTypes[9], "BİZİM ÇİZGİ");
  // Copied as strings, because the arrays in the definition may be written again on OK and could
  // not serve as their own reference.
  std::vector<std::string> lineTypes;
  for (const char* name : Definition().lineTypes) lineTypes.emplace_back(name);
  Run([&](CStairEditSheet& s) {
    const int opened = s.GetRegenerationCount();
    // Twenty characters, of which the first fifteen, MESE_PARKE_KOYU, are stored.
    s.m_textures.m_textures[STAIR_TEXTURE_BODY].SetTexture("MESE_PARKE_KOYU_2020");
    s.m_textures.m_textures[STAIR_TEXTURE_COVERING].SetTexture("MERMER");
    AdvanceTimeAndPump(2 * STAIR_EDIT_TICK);
    // Textures alone do not make the timer regenerate, even over two ticks, and the definition
    // keeps its old names until OK.
    EXPECT_EQ(s.GetRegenerationCount(), opened);
    EXPECT_STREQ(Definition().textures[STAIR_TEXTURE_BODY], "");
  });
  const CStairDefinition& d = Definition();
  EXPECT_STREQ(d.textures[STAIR_TEXTURE_BODY], "MESE_PARKE_KOYU");
  EXPECT_STREQ(d.textures[STAIR_TEXTURE_COVERING], "MERMER");
  EXPECT_STREQ(d.textures[STAIR_TEXTURE_HANDRAIL], "KROM");
  EXPECT_STREQ(d.textures[STAIR_TEXTURE_BALUSTER], "");
  // From here on the values on the other pages are compared: OK with only textures changed must
  // leave them as they were.
  EXPECT_EQ(d.d1, 0.02);
  EXPECT_EQ(Area("F1").riserCount, 10.0);
  EXPECT_EQ(d.handrailFile, "KUPESTE.HNR");
  EXPECT_EQ(d.balusterFile, "DUZ.BAL");
  // A line type the combo box does not list is kept too.
  for (size_t slot = 0; slot < lineTypes.size(); ++slot) EXPECT_EQ(d.lineTypes[slot], lineTypes[slot]) << slot;
}

TEST_F(StairEditSheetTest, TheProfileListsShowTheFolderFilesAndSelectTheStairsOwn) {
  Definition().SetHandrailProfile("YUVARLAK.HNR");
  Definition().SetBalusterProfile("TORNA.BAL");
  Run(
      [&](CStairEditSheet& s) {
        HWND handrails = Item(s.m_railing, IDC_STAIR_HANDRAILS);
        HWND balusters = Item(s.m_railing, IDC_STAIR_BALUSTERS);
        // The lists show names without extension, while the definition stores them with it, so
        // selecting the stair's own entry means comparing without the extension. OKU.txt is left
        // out.
        EXPECT_EQ(Entries(handrails, LB_GETCOUNT, LB_GETTEXT), (std::vector<std::string>{"KUPESTE", "YUVARLAK"}));
        EXPECT_EQ(Entries(balusters, LB_GETCOUNT, LB_GETTEXT), (std::vector<std::string>{"DUZ", "TORNA"}));
        EXPECT_EQ(SelectedEntry(handrails), "YUVARLAK");
        EXPECT_EQ(SelectedEntry(balusters), "TORNA");
      },
      false);
}

TEST_F(StairEditSheetTest, NoHandrailSelectedGivesTheStairNoHandrailProfile) {
  // Makes sure that a profile was loaded at the start; otherwise the check for an empty one below
  // would prove nothing.
  ASSERT_FALSE(Definition().handrailProfile->points.empty());
  Run([&](CStairEditSheet& s) {
    HWND handrails = Item(s.m_railing, IDC_STAIR_HANDRAILS);
    ::SendMessageA(handrails, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ::SendMessageA(s.m_railing.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_STAIR_HANDRAILS, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(handrails));
    // Selecting -1 clears the list box without a notification, so the LBN_SELCHANGE above is sent
    // by hand to tell the page.
    EXPECT_TRUE(s.IsDirty());
    AdvanceTimeAndPump(STAIR_EDIT_TICK);
    const CStairDefinition& d = Definition();
    EXPECT_TRUE(d.handrailProfile == nullptr || d.handrailProfile->points.empty());
    ASSERT_NE(d.balusterProfile, nullptr);
    EXPECT_EQ(d.balusterProfile->points.size(), 4u);
  });
  // OK must not bring the old profile back, so the same check is made once more after the sheet
  // has closed.
  EXPECT_TRUE(Definition().handrailProfile == nullptr || Definition().handrailProfile->points.empty());
}

// Through the object edit command

TEST_F(StairEditSheetTest, OkThroughTheObjectEditCommandIsOneUndoStepThatBringsTheOldStairBack) {
  const int32_t handle = stair_->GetHandle();
  // The edit command works on the selected object, so the stair is selected before it starts.
  stair_->Select();
  ScriptModalDialog([](HWND window) {
    char caption[64] = {};
    ::GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Merdiven Edit");
    // The command creates the sheet itself, so the script has only the window and gets the object
    // from MFC's handle map.
    auto* sheet = dynamic_cast<CStairEditSheet*>(CWnd::FromHandlePermanent(window));
    ASSERT_NE(sheet, nullptr);
    Activate(*sheet, sheet->m_construction);
    Set(sheet->m_construction, IDC_STAIR_D1, "0.05");
    // OK follows at once with no tick between, so OK itself has to take over the typed D1.
    sheet->PressButton(PSBTN_OK);
  });
  frame_->StartCommand(plan_, kObjEdit);
  PumpUntilIdle();
  // No script left waiting proves that the command really opened the sheet and the script ran.
  EXPECT_EQ(orv::testing::PendingModalScripts(), 0u);
  ASSERT_EQ(plan_->FindObject(handle), stair_);
  EXPECT_EQ(Definition().d1, 0.05);

  plan_->Undo();
  // One undo empties the list, so the whole edit was recorded as a single step.
  EXPECT_FALSE(plan_->CanUndo());
  EXPECT_EQ(StatusText(), "Merdiven parametre edit geri alındı.");
  // Looked up by handle and not through stair_, as undo may have put another object in its place.
  auto* old = dynamic_cast<CStair*>(plan_->FindObject(handle));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->GetDefinition().d1, 0.02);
  plan_->Redo();
  EXPECT_EQ(StatusText(), "Merdiven parametre edit ileri alındı.");
  auto* again = dynamic_cast<CStair*>(plan_->FindObject(handle));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetDefinition().d1, 0.05);
}

TEST_F(StairEditSheetTest, CancelPutsTheCopyInTheEditedStairsPlace) {
  const int32_t handle = stair_->GetHandle();
  stair_->Select();
  ScriptModalDialog([&](HWND window) {
    auto* sheet = dynamic_cast<CStairEditSheet*>(CWnd::FromHandlePermanent(window));
    ASSERT_NE(sheet, nullptr);
    Activate(*sheet, sheet->m_construction);
    Set(sheet->m_construction, IDC_STAIR_D1, "0.05");
    // Waiting for the tick makes sure that the stair really has been altered before Cancel, so
    // that there is something to put back.
    AdvanceTimeAndPump(STAIR_EDIT_TICK);
    // The sheet edits the stair in place while it runs.
    EXPECT_EQ(sheet->GetDefinition().d1, 0.05);
    sheet->PressButton(PSBTN_CANCEL);
  });
  frame_->StartCommand(plan_, kObjEdit);
  PumpUntilIdle();
  EXPECT_EQ(orv::testing::PendingModalScripts(), 0u);
  auto* back = dynamic_cast<CStair*>(plan_->FindObject(handle));
  ASSERT_NE(back, nullptr);
  EXPECT_NE(back, stair_);
  // The edited object is no longer the plan's stair, so stair_ has to point to the copy before
  // Definition() and Area() are used again.
  stair_ = back;
  EXPECT_EQ(Definition().d1, 0.02);
  EXPECT_EQ(Area("F1").riserCount, 10.0);
  // A cancelled edit leaves no undo step behind.
  EXPECT_FALSE(plan_->CanUndo());
}
