// "Açılım Ayarları": the paper list and its orientations against the sheet size, the kept and the zeroed numbers,
// the options taken when the page is left, the page the sheet reopens on; and, as the user meets them from the menus,
// "Donatı Seçimi" steering the column design and "&Sadece seçili objeleri al" guarding the elevations.
#include "drawings/DetailDrawingSettingsSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "design/RebarSelectionSheet.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "resources/design.h"
#include "resources/drawings.h"
#include "resources/shell.h"
#include "shell/StructCommand.h"
#include "structure/Column.h"
#include "tests/analysis/DesignedBuildingFixture.h"
#include "tests/analysis/LoadsFixture.h"

namespace {

using orv::testing::ScriptModalDialog;

// Drives the modal settings sheet through its real controls and compares what its pages show with
// the global settings record, returned here by reference. A test may seed the record first; its
// script then works while the sheet is up, and the stored values are checked once the sheet has
// closed. The last test opens sheets through the main frame's menu commands instead, and follows
// the choices into the column design and the guard before a structural action.
CDetailDrawingSettings& Detail() { return g_designSettings->m_detailDrawing; }

std::string Text(CPropertyPage& page, int item) {
  // Zeroed first, so a control without text yields an empty string; text beyond 255 characters is
  // cut.
  char text[256] = {};
  ::GetDlgItemTextA(page.m_hWnd, item, text, sizeof text);
  return text;
}
// Replaces the whole text by message, without keystrokes or a change of focus.
void Set(CPropertyPage& page, int item, const char* text) { ::SetDlgItemTextA(page.m_hWnd, item, text); }
// Only the checked state counts; an indeterminate box reads as not checked.
bool Checked(CPropertyPage& page, int item) { return ::IsDlgButtonChecked(page.m_hWnd, item) == BST_CHECKED; }
// A click on the button or box, as the user makes it.
void Press(CPropertyPage& page, int item) {
  HWND button = ::GetDlgItem(page.m_hWnd, item);
  RECT r{};
  ::GetClientRect(button, &r);
  // Three pixels in from the left edge and halfway down, in the button's own client coordinates.
  orv::testing::Click(button, POINT{3, r.bottom / 2});
  // Lets the click's notifications run before the caller reads fields that the page may have
  // rewritten.
  orv::testing::PumpUntilIdle();
}

// The helpers read the live list box on the general page, so they work only inside a script given
// to Run, while the sheet's windows exist.
class DetailSettingsSheetTest : public orv::testing::LoadsTest {
 protected:
  // Runs the sheet on its general page (or on the page it opens on); the script works on it while it shows, then OK
  // or Cancel.
  static void Run(const std::function<void(CDetailDrawingSettingsSheet&)>& script, bool ok = true,
                  bool onGeneralPage = true) {
    // A new sheet for each run: whatever a second run finds again must have been kept outside the
    // sheet object.
    CDetailDrawingSettingsSheet sheet(nullptr);
    // The script has to be in place before DoModal, which blocks until the sheet closes.
    ScriptModalDialog([&](HWND) {
      if (onGeneralPage) {
        sheet.SetActivePage(&sheet.m_general);
        orv::testing::PumpUntilIdle();
      }
      script(sheet);
      // Closes the sheet and so lets DoModal return; the settings are to be checked after Run, not
      // in the script.
      sheet.PressButton(ok ? PSBTN_OK : PSBTN_CANCEL);
    });
    sheet.DoModal();
  }
  static int Selected(CDetailDrawingSettingsSheet& sheet) {
    // LB_GETCURSEL gives LB_ERR, which is -1, when no entry is selected; a test relies on that
    // value.
    return static_cast<int>(::SendDlgItemMessageA(sheet.m_general.m_hWnd, IDC_DETAIL_PAPER, LB_GETCURSEL, 0, 0));
  }
  static std::string SelectedText(CDetailDrawingSettingsSheet& sheet) {
    const int index = Selected(sheet);
    // Without a selection there is no entry whose text could be asked for.
    if (index < 0) return "";
    char text[256] = {};
    ::SendDlgItemMessageA(sheet.m_general.m_hWnd, IDC_DETAIL_PAPER, LB_GETTEXT, static_cast<WPARAM>(index),
                          reinterpret_cast<LPARAM>(text));
    return text;
  }
  // A click on the list's entry, as the user makes it.
  static void ClickPaper(CDetailDrawingSettingsSheet& sheet, int index) {
    HWND list = ::GetDlgItem(sheet.m_general.m_hWnd, IDC_DETAIL_PAPER);
    // The rectangle comes in the list's client coordinates, so its centre can go straight to the
    // click. The list is not scrolled first: the entry must already be visible.
    RECT r{};
    ::SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    orv::testing::Click(list, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    orv::testing::PumpUntilIdle();
  }
};

TEST_F(DetailSettingsSheetTest, TheDefaultsShowAZeroLyingOnItsLongSide) {
  Run([&](CDetailDrawingSettingsSheet& sheet) {
    CPropertyPage& page = sheet.m_general;
    EXPECT_EQ("A0 1189x841 mm", SelectedText(sheet));
    EXPECT_TRUE(Checked(page, IDC_DETAIL_LANDSCAPE));
    EXPECT_FALSE(Checked(page, IDC_DETAIL_PORTRAIT));
    EXPECT_EQ("1189", Text(page, IDC_DETAIL_SHEET_WIDTH));
    EXPECT_EQ("841", Text(page, IDC_DETAIL_SHEET_HEIGHT));
    EXPECT_EQ("20", Text(page, IDC_DETAIL_SCALE));
    EXPECT_EQ("1", Text(page, IDC_DETAIL_TEXT_FACTOR));
    EXPECT_EQ(5, static_cast<int>(::SendDlgItemMessageA(page.m_hWnd, IDC_DETAIL_PAPER, LB_GETCOUNT, 0, 0)));
    EXPECT_TRUE(Checked(page, IDC_DETAIL_MOMENT_ZERO));
    EXPECT_FALSE(Checked(page, IDC_DETAIL_SELECTED_ONLY));
    EXPECT_FALSE(Checked(page, IDC_DETAIL_SORT_BY_NAME));
    // Relies on the identifiers from the panel section to the confinement being consecutive, each
    // belonging to a check box.
    for (int item = IDC_DETAIL_PANEL_SECTION; item <= IDC_DETAIL_CONFINEMENT; ++item)
      EXPECT_TRUE(Checked(page, item)) << item;
    // The script never turns to the margins page, so its controls must exist and be filled while
    // the general page shows.
    EXPECT_EQ("2", Text(sheet.m_margins, IDC_DETAIL_TOP_MARGIN));
    EXPECT_EQ("50", Text(sheet.m_margins, IDC_DETAIL_HEIGHT_DIFFERENCE));
  });
  // OK without any edit must store the same size again.
  EXPECT_EQ(1189.0, Detail().m_sheetWidth);
  EXPECT_EQ(841.0, Detail().m_sheetHeight);
}

TEST_F(DetailSettingsSheetTest, ASizeTypedTurnedReopensAsThatPaperStandingUpright) {
  Run([&](CDetailDrawingSettingsSheet& sheet) {
    Set(sheet.m_general, IDC_DETAIL_SHEET_WIDTH, "841");
    Set(sheet.m_general, IDC_DETAIL_SHEET_HEIGHT, "1189");
  });
  EXPECT_EQ(841.0, Detail().m_sheetWidth);
  EXPECT_EQ(1189.0, Detail().m_sheetHeight);
  // No orientation was chosen in the first run, so the second has to work it out from the numbers:
  // 841 x 1189 is A0 with its sides exchanged, hence entry 0 and the upright radio.
  Run([&](CDetailDrawingSettingsSheet& sheet) {
    EXPECT_EQ(0, Selected(sheet));
    EXPECT_TRUE(Checked(sheet.m_general, IDC_DETAIL_PORTRAIT));
    EXPECT_FALSE(Checked(sheet.m_general, IDC_DETAIL_LANDSCAPE));
  });
}

TEST_F(DetailSettingsSheetTest, ASizeOfNoListedPaperSelectsNothingAndARadioThenChangesNoField) {
  Detail().m_sheetWidth = 1000;
  Detail().m_sheetHeight = 700;
  Run([&](CDetailDrawingSettingsSheet& sheet) {
    CPropertyPage& page = sheet.m_general;
    EXPECT_EQ(-1, Selected(sheet));
    EXPECT_FALSE(Checked(page, IDC_DETAIL_PORTRAIT));
    EXPECT_FALSE(Checked(page, IDC_DETAIL_LANDSCAPE));
    // With no paper selected the radio has no sizes to turn, so the typed 1000 x 700 must survive
    // both the click and OK.
    Press(page, IDC_DETAIL_PORTRAIT);
    EXPECT_EQ("1000", Text(page, IDC_DETAIL_SHEET_WIDTH));
    EXPECT_EQ("700", Text(page, IDC_DETAIL_SHEET_HEIGHT));
  });
  EXPECT_EQ(1000.0, Detail().m_sheetWidth);
  EXPECT_EQ(700.0, Detail().m_sheetHeight);
}

TEST_F(DetailSettingsSheetTest, APaperChosenUprightWritesItsSizesTurned) {
  Run([&](CDetailDrawingSettingsSheet& sheet) {
    CPropertyPage& page = sheet.m_general;
    Press(page, IDC_DETAIL_PORTRAIT);
    // A0 turned as soon as the radio is clicked.
    EXPECT_EQ("841", Text(page, IDC_DETAIL_SHEET_WIDTH));
    // Entries count from zero, so 3 is the fourth. The upright radio is still set, which is why
    // 420 x 297 arrives in the fields as 297 x 420.
    ClickPaper(sheet, 3);
    EXPECT_EQ("A3 420x297 mm", SelectedText(sheet));
    EXPECT_EQ("297", Text(page, IDC_DETAIL_SHEET_WIDTH));
    EXPECT_EQ("420", Text(page, IDC_DETAIL_SHEET_HEIGHT));
    Press(page, IDC_DETAIL_LANDSCAPE);
    EXPECT_EQ("420", Text(page, IDC_DETAIL_SHEET_WIDTH));
    // Back to upright before OK, so the stored width must be 297 and not the 420 just shown.
    Press(page, IDC_DETAIL_PORTRAIT);
  });
  EXPECT_EQ(297.0, Detail().m_sheetWidth);
  EXPECT_EQ(420.0, Detail().m_sheetHeight);
}

TEST_F(DetailSettingsSheetTest, AClearedScaleKeepsItsValueAndAClearedMarginStoresZero) {
  // Seeded away from the defaults of 20 and 2, so that a field falling back to its default would
  // be told apart from one keeping its value.
  Detail().m_scale = 50;
  Detail().m_topMargin = 3;
  Run([&](CDetailDrawingSettingsSheet& sheet) {
    Set(sheet.m_general, IDC_DETAIL_SCALE, "");
    // A zero factor is refused like the empty scale, and the stored 1 stays; an empty margin, by
    // contrast, is taken as zero.
    Set(sheet.m_general, IDC_DETAIL_TEXT_FACTOR, "0");
    Set(sheet.m_margins, IDC_DETAIL_TOP_MARGIN, "");
    Set(sheet.m_margins, IDC_DETAIL_LEFT_MARGIN, "7.5");
  });
  EXPECT_EQ(50.0, Detail().m_scale);
  EXPECT_EQ(1.0, Detail().m_textEnlargement);
  EXPECT_EQ(0.0, Detail().m_topMargin);
  EXPECT_EQ(7.5, Detail().m_leftMargin);
  EXPECT_EQ(2.0, Detail().m_bottomMargin);
}

TEST_F(DetailSettingsSheetTest, CancelAfterLeavingTheGeneralPageKeepsItsSixOptionsButNothingElse) {
  // A copy, not a reference: the record itself changes during the run.
  const CDetailDrawingSettings before = Detail();
  Run(
      [&](CDetailDrawingSettingsSheet& sheet) {
        CPropertyPage& page = sheet.m_general;
        for (int item : {IDC_DETAIL_SORT_BY_NAME, IDC_DETAIL_PANEL_SECTION, IDC_DETAIL_CONFINEMENT,
                         IDC_DETAIL_SELECTED_ONLY, IDC_DETAIL_MOMENT_ZERO})
          Press(page, item);
        Set(page, IDC_DETAIL_SCALE, "25");
        // Turning the page is what stores the options; the Cancel that follows does not take them
        // back. Of the five boxes pressed, sorting, panel section and confinement are kept, while
        // the other two and the scale stay as they were.
        sheet.SetActivePage(&sheet.m_margins);
        orv::testing::PumpUntilIdle();
      },
      false);
  EXPECT_EQ(1, Detail().m_sortByName);
  EXPECT_EQ(0, Detail().m_panelVerticalSection);
  EXPECT_EQ(0, Detail().m_columnConfinement);
  EXPECT_EQ(before.m_anchorageQuarter, Detail().m_anchorageQuarter);
  EXPECT_EQ(before.m_selectedOnly, Detail().m_selectedOnly);
  EXPECT_EQ(before.m_fromMomentZero, Detail().m_fromMomentZero);
  EXPECT_EQ(before.m_scale, Detail().m_scale);
}

TEST_F(DetailSettingsSheetTest, TheSheetReopensOnThePageShownLast) {
  // Run turns to the general page first, so the margins page is reached by a real change whatever
  // page was shown before.
  Run([&](CDetailDrawingSettingsSheet& sheet) { sheet.SetActivePage(&sheet.m_margins); });
  Run(
      [&](CDetailDrawingSettingsSheet& sheet) {
        EXPECT_EQ(&sheet.m_margins, sheet.GetActivePage());
        sheet.SetActivePage(&sheet.m_general);
      },
      true, false);
  // The second pass ended on the other page, so a sheet that always opened on the same one would
  // fail one of the two checks.
  Run([&](CDetailDrawingSettingsSheet& sheet) { EXPECT_EQ(&sheet.m_general, sheet.GetActivePage()); }, true, false);
}

// The settings sheets as the user meets them

// Stands for the beam elevations, to see whether the guard lets the item through.
class CountingAction : public CStructuralAction {
 public:
  // Only counts, so a test can tell a refused command from one that reached its action.
  void Run(const StructuralCall&) override { ++runs; }
  int runs = 0;
};

// The counting action is a member registered by address, so TearDown must unregister it before the
// fixture is destroyed.
class SettingsSheetsFromTheMenu : public orv::testing::DesignedBuildingTest {
 protected:
  void SetUp() override {
    DesignedBuildingTest::SetUp();
    RegisterDetailSettingsAction(true);
    RegisterStructuralAction(ID_STRUCT_BEAM_ELEVATIONS, &elevations_);
  }
  void TearDown() override {
    UnregisterStructuralAction(ID_STRUCT_BEAM_ELEVATIONS);
    RegisterDetailSettingsAction(false);
    DesignedBuildingTest::TearDown();
  }
  // Runs the script on the sheet the menu item opens over the main frame.
  template <class Sheet>
  void RunFromMenu(UINT item, const std::function<void(Sheet&)>& script) {
    // The script's own checks prove nothing if no sheet opens; this flag makes that case fail.
    bool shown = false;
    ScriptModalDialog([&](HWND dialog) {
      // Null when the window has no permanent object or is a sheet of another type, so a wrong
      // dialog is caught before the script touches it.
      auto* sheet = dynamic_cast<Sheet*>(CWnd::FromHandlePermanent(dialog));
      ASSERT_NE(nullptr, sheet);
      shown = true;
      EXPECT_EQ(static_cast<CWnd*>(frame_), sheet->GetParent());
      script(*sheet);
      sheet->PressButton(PSBTN_OK);
    });
    // The sheet runs modally inside this call, so it has closed by the time the flag is read.
    frame_->SendMessage(WM_COMMAND, item, 0);
    EXPECT_TRUE(shown);
  }

  CountingAction elevations_;
};

TEST_F(SettingsSheetsFromTheMenu, OnlyTwentiesLeftMakeColumnsOfTwentiesAndSelectedOnlyGuardsTheBeamElevations) {
  Building();
  frame_->activeDrawingWindow = LoadsTest::Storey(1)->GetWindow();
  RunFromMenu<CRebarSelectionSheet>(ID_STRUCT_REBAR_SELECTION, [](CRebarSelectionSheet& sheet) {
    sheet.SetActivePage(&sheet.m_columns);
    orv::testing::PumpUntilIdle();
    for (int row : {IDC_BARS_COLUMN_CORNER, IDC_BARS_COLUMN_EDGE})
      for (int d = 8; d <= 22; d += 2) {
        // Each row's boxes have consecutive identifiers, one for every 2 mm from 8: diameter 20 is
        // row + 6 and 22 is row + 7.
        const int item = row + (d - 8) / 2;
        // A click toggles, so only boxes in the wrong state are pressed; afterwards 20 alone is
        // checked in both rows.
        if (Checked(sheet.m_columns, item) != (d == 20)) Press(sheet.m_columns, item);
      }
  });
  // Must follow the OK on the selection sheet, since the design is to use the diameters just
  // chosen.
  ASSERT_TRUE(AnalyseAndDesign());
  int columns = 0;
  for (int32_t storey : {0, 1})
    for (CDrawObject* object : Objects(storey)) {
      auto* column = dynamic_cast<CColumn*>(object);
      if (!column) continue;
      ++columns;
      const auto& bars = column->m_rebars.m_values;
      EXPECT_EQ(20, bars[CColumnRebarRecord::CORNER_DIAMETER]) << column->m_entityId;
      EXPECT_GT(bars[CColumnRebarRecord::CORNER_COUNT], 0) << column->m_entityId;
      EXPECT_EQ(20, bars[CColumnRebarRecord::SIDE_DIAMETER]) << column->m_entityId;
    }
  // Without this total the checks in the loop would also pass on storeys where no column was
  // found.
  EXPECT_EQ(12, columns);

  RunFromMenu<CDetailDrawingSettingsSheet>(ID_STRUCT_DETAIL_SETTINGS, [](CDetailDrawingSettingsSheet& sheet) {
    sheet.SetActivePage(&sheet.m_general);
    Press(sheet.m_general, IDC_DETAIL_SELECTED_ONLY);
  });
  EXPECT_EQ(1, Detail().m_selectedOnly);
  char refusal[1024] = {};
  LoadStringTo(IDS_NO_SELECTED_MEMBER, refusal);
  // Cleared after the design and before the expectation is set, so the single message counted
  // below belongs to the elevations command.
  orv::testing::Headless().Clear();
  orv::testing::ExpectMessageBox(IDOK, refusal);
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_BEAM_ELEVATIONS, 0);
  ASSERT_EQ(1u, orv::testing::MessageBoxes().size());
  EXPECT_EQ(refusal, orv::testing::MessageBoxes()[0].text);
  // The refusal has to come before the registered action is run, not from within it.
  EXPECT_EQ(0, elevations_.runs);
}

}  // namespace
