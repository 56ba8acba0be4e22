// "Panel Ayarları": the alignment the offset opens with and follows, the name of one panel in capitals, the window's
// running panel number, the label and font pages and the hatch and texture through a saved settings file, the page
// the sheet reopens on, and the edit of one panel through the object edit command.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "analysis/AnalysisLayerServices.h"
#include "commands/ObjEditCommand.h"
#include "design/Sheets.h"
#include "model/BinaryFile.h"
#include "model/ObjectSettings.h"
#include "model/SettingsRecord.h"
#include "placement/PlacementLayerServices.h"
#include "platform/testing/Golden.h"
#include "platform/testing/WindowCapture.h"
#include "resources/design.h"
#include "resources/shared.h"
#include "resources/structure.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/BeamSettingsSheet.h"
#include "tests/commands/StructureEditFixture.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/placement/PlacementFixture.h"
#include "tests/structure/SettingsSheetFixture.h"
#include "ui/ColorButton.h"

namespace {

using orv::testing::ScriptModalDialog;

// Drives the panel settings sheet in three ways and checks where the entered values end up. The
// first fixture runs the sheet directly with a script that works its pages. The second queues a
// script and clicks a drawn panel under the object edit command. The third sends the settings menu
// command and then draws a panel with the result. They share the global settings record and the
// plan window's name counters, so a test sets the fields it depends on before it opens a sheet. A
// modal script has to be queued before the action that opens its dialog.
CPanelSettings& Block() { return g_objectSettings->m_panel; }

class PanelSettingsSheetTest : public orv::testing::SettingsSheetTest {
 protected:
  // The name decides what is edited. With null the sheet works on the defaults and the running
  // number; with a buffer it works on that one name and writes the result back into it. Each call
  // builds a new sheet, so whatever a later call shows has come from stored state and not from the
  // earlier sheet's controls.
  INT_PTR Run(char* name, const std::function<void(CPanelSettingsSheet&)>& script, bool ok = true) {
    CPanelSettingsSheet sheet(plan_, name);
    return RunSheet(sheet, script, ok);
  }
};

TEST_F(PanelSettingsSheetTest, TheOffsetAgainstTheThicknessChoosesTheAlignmentItOpensWith) {
  // With a thickness of 0.30, an offset equal to it opens as "under", its half 0.15 as "middle"
  // and 0 as "upper". 0.07 matches none of these and falls to "defined".
  const struct {
    double offset;
    int radio;
    const char* shown;
  } cases[] = {{0.30, IDC_BEAM_ALIGN_UNDER, "0.3"},
               {0.15, IDC_BEAM_ALIGN_MIDDLE, "0.15"},
               {0.07, IDC_BEAM_ALIGN_DEFINED, "0.07"},
               {0.0, IDC_BEAM_ALIGN_UPPER, "0"}};
  for (const auto& c : cases) {
    // Set again for each case, because the previous run's OK wrote to this same block.
    Block().m_thickness = 0.30;
    Block().m_delta = c.offset;
    Run(nullptr, [&](CPanelSettingsSheet& sheet) {
      sheet.SetActivePage(&sheet.m_general);
      CPropertyPage& page = sheet.m_general;
      // All four buttons are read, so a second one left checked fails as well as a missing one.
      for (int radio : {IDC_BEAM_ALIGN_UPPER, IDC_BEAM_ALIGN_UNDER, IDC_BEAM_ALIGN_MIDDLE, IDC_BEAM_ALIGN_DEFINED})
        EXPECT_EQ(radio == c.radio, Checked(page, radio)) << c.offset << " " << radio;
      EXPECT_EQ(c.shown, Text(page, IDC_BEAM_DELTA)) << c.offset;
      EXPECT_EQ("0.3", Text(page, IDC_BEAM_WIDTH));
    });
    // OK without an edit must not replace the stored offset with one worked out from the
    // alignment.
    EXPECT_DOUBLE_EQ(c.offset, Block().m_delta);
  }
}

// The panel's general page is the beam's: one table for the three sheets. Under "Orta" a new width moves the offset
// to its half; a width typed as 0 keeps the previous one for a panel, while a beam's and a tie beam's offset field
// follows the width as read. OK stores the last width and its half either way.
TEST_F(PanelSettingsSheetTest, AThicknessChangedUnderOrtaMovesTheOffsetToItsNewHalf) {
  // Generic because the three sheets are different types that each have an m_general. It selects
  // that page first, since a sheet can open on the page shown last.
  const auto general = [](auto& sheet) -> CPropertyPage& {
    sheet.SetActivePage(&sheet.m_general);
    return sheet.m_general;
  };
  // Each run closure hides its sheet's type behind a plain page callback, so one loop body serves
  // all three. The block pointer tells the loop which record to prepare and check.
  const struct {
    const char* sheet;
    CBeamSettings* block;
    std::function<void(const std::function<void(CPropertyPage&)>&)> run;
    const char* shownForZero;
  } cases[] = {
      {"panel", &g_objectSettings->m_panel,
       [&](const std::function<void(CPropertyPage&)>& work) {
         CPanelSettingsSheet sheet(plan_, nullptr);
         RunSheet<CPanelSettingsSheet>(sheet, [&](CPanelSettingsSheet& s) { work(general(s)); }, true);
       },
       "0.2"},
      {"beam", &g_objectSettings->m_beam,
       [&](const std::function<void(CPropertyPage&)>& work) {
         CBeamSettingsSheet sheet(plan_, nullptr);
         RunSheet<CBeamSettingsSheet>(sheet, [&](CBeamSettingsSheet& s) { work(general(s)); }, true);
       },
       "0"},
      {"tie beam", &g_objectSettings->m_tieBeam,
       [&](const std::function<void(CPropertyPage&)>& work) {
         CTieBeamSettingsSheet sheet(plan_, nullptr);
         RunSheet<CTieBeamSettingsSheet>(sheet, [&](CTieBeamSettingsSheet& s) { work(general(s)); }, true);
       },
       "0"},
  };
  for (const auto& c : cases) {
    c.block->m_thickness = 0.30;
    c.block->m_delta = 0.15;
    c.run([&](CPropertyPage& page) {
      EXPECT_TRUE(Checked(page, IDC_BEAM_ALIGN_MIDDLE)) << c.sheet;
      Set(page, IDC_BEAM_WIDTH, "0.4");
      EXPECT_EQ("0.2", Text(page, IDC_BEAM_DELTA)) << c.sheet;
      Set(page, IDC_BEAM_WIDTH, "0");
      EXPECT_EQ(c.shownForZero, Text(page, IDC_BEAM_DELTA)) << c.sheet;
      // An emptied field acts like a typed 0: the panel still shows 0.2, half of the last usable
      // width 0.4, and the other two show 0.
      Set(page, IDC_BEAM_WIDTH, "");
      EXPECT_EQ(c.shownForZero, Text(page, IDC_BEAM_DELTA)) << c.sheet;
      // The halving must still work after the zero and the empty text, so 0.5 gives 0.25 on every
      // sheet.
      Set(page, IDC_BEAM_WIDTH, "0.5");
      EXPECT_EQ("0.25", Text(page, IDC_BEAM_DELTA)) << c.sheet;
    });
    EXPECT_DOUBLE_EQ(0.5, c.block->m_thickness) << c.sheet;
    EXPECT_DOUBLE_EQ(0.25, c.block->m_delta) << c.sheet;
  }
}

TEST_F(PanelSettingsSheetTest, TheDefaultsSetTheRunningPanelNumberAndOnePanelsNameIsStoredInCapitals) {
  // For the defaults the page splits the name: the prefix field shows P and the name field only
  // the counter, here 3. The number typed there becomes the new counter.
  plan_->m_nameCounters[COUNTER_PANEL] = 3;
  Run(nullptr, [&](CPanelSettingsSheet& sheet) {
    CPropertyPage& page = sheet.m_general;
    EXPECT_EQ("P", Text(page, IDC_BEAM_NAME_PREFIX));
    EXPECT_EQ("3", Text(page, IDC_BEAM_NAME));
    Set(page, IDC_BEAM_NAME, "12");
  });
  EXPECT_EQ(12, plan_->m_nameCounters[COUNTER_PANEL]);
  // A writable array of full identifier size, because the sheet stores the edited name in it. In
  // this mode the whole name stands in the name field and the prefix stays empty.
  char name[ENTITY_ID_SIZE] = "P4";
  Run(name, [&](CPanelSettingsSheet& sheet) {
    CPropertyPage& page = sheet.m_general;
    EXPECT_EQ("", Text(page, IDC_BEAM_NAME_PREFIX));
    EXPECT_EQ("P4", Text(page, IDC_BEAM_NAME));
    // The small i is the point of this input: Turkish capitalisation would give a dotted İ, while
    // the stored name must have the plain I.
    Set(page, IDC_BEAM_NAME, "p1i");
  });
  EXPECT_STREQ("P1I", name);
  // Still 12 from the first run: naming one panel must not move the running number.
  EXPECT_EQ(12, plan_->m_nameCounters[COUNTER_PANEL]);
}

TEST_F(PanelSettingsSheetTest, LabelsFontsHatchAndTextureGoThroughTheSettingsFileByteForByte) {
  // The label flags start at 0 so that the ones found in the file can only come from the button
  // presses below. Hatch, colours and texture are set here and not touched on the pages, so they
  // show that OK carries them through.
  Block().m_combined = 0;
  Block().m_combinedPosition = 0;
  Block().m_nameOnLeft = 0;
  Block().m_sizeOnLeft = 0;
  Block().m_fillPattern = 25010;
  Block().m_hatchForeColor = 44;
  Block().m_hatchBackColor = 3;
  SetSettingsText(Block().m_texture, "TUĞLA.BMP");
  Run(nullptr, [&](CPanelSettingsSheet& sheet) {
    sheet.SetActivePage(&sheet.m_labels);
    CPropertyPage& labels = sheet.m_labels;
    EXPECT_TRUE(Checked(labels, IDC_BEAM_COMBINED_0));
    EXPECT_TRUE(Checked(labels, IDC_BEAM_NAME_RIGHT));
    Press(labels, IDC_BEAM_COMBINED);
    Press(labels, IDC_BEAM_COMBINED_2);
    Press(labels, IDC_BEAM_NAME_LEFT);
    Press(labels, IDC_BEAM_SIZE_LEFT);
    sheet.SetActivePage(&sheet.m_fonts);
    CPropertyPage& fonts = sheet.m_fonts;
    Set(fonts, IDC_BEAM_NAME_HEIGHT, "0.15");
    Set(fonts, IDC_BEAM_SIZE_HEIGHT, "0.1");
    Set(fonts, IDC_BEAM_NAME_OFFSET_X, "-0.05");
    Set(fonts, IDC_BEAM_NAME_OFFSET_Y, "0.2");
    Set(fonts, IDC_BEAM_SIZE_OFFSET_X, "0.25");
    Set(fonts, IDC_BEAM_SIZE_OFFSET_Y, "-0.3");
    for (const auto& [item, colour] : {std::pair{IDC_BEAM_NAME_COLOR, 17}, std::pair{IDC_BEAM_SIZE_COLOR, 230}}) {
      // The permanent map yields only the window object the page itself attached, which is what
      // the cast to the colour button needs. A failed ASSERT leaves only this script, not the
      // whole test.
      auto* button = dynamic_cast<CColorButton*>(CWnd::FromHandlePermanent(Item(fonts, item)));
      ASSERT_NE(nullptr, button);
      button->SetColorIndex(colour);
    }
    std::strcpy(sheet.m_fonts.m_nameFont.m_font.lfFaceName, "Courier New");
    sheet.m_fonts.m_sizeFont.m_font.lfWeight = FW_BOLD;
    sheet.m_fonts.m_sizeFont.m_font.lfCharSet = 162;
  });
  // The block in the settings file, at its place in the record.
  const std::string path = ProgramPath("panel.set");
  {
    CBinaryFile file(path.c_str(), ORV_FILE_WRITE, "", false);
    ASSERT_FALSE(file.GetError());
    g_objectSettings->Save(file);
    file.Close();
  }
  const std::vector<unsigned char> bytes = orv::testing::FileBytes(path);
  const size_t at = 1 + 1264;  // the empty header's NUL, then the block's offset
  // The readers below index the bytes without a check of their own. This guards them all, as the
  // furthest read is the short texture name at offset 296.
  ASSERT_GT(bytes.size(), at + 360);
  const auto byteAt = [&](size_t offset) { return bytes[at + offset]; };
  // Copied with memcpy because the block starts at the odd byte 1265. The colour at offset 116,
  // for example, lies at byte 1381, where an int32_t may not be read through a cast pointer.
  const auto intAt = [&](size_t offset) {
    int32_t value = 0;
    std::memcpy(&value, &bytes[at + offset], 4);
    return value;
  };
  const auto doubleAt = [&](size_t offset) {
    double value = 0;
    std::memcpy(&value, &bytes[at + offset], 8);
    return value;
  };
  // The offsets follow from the layout: the name font starts at 44 and a LOGFONTA takes 60 bytes,
  // so the name height is at 104. The size font starts at 124 and its height follows at 184. The
  // comparison is exact, since the typed text must give the same double as the literal.
  EXPECT_EQ(0.15, doubleAt(104));
  EXPECT_EQ(17, intAt(116));
  EXPECT_EQ(0.1, doubleAt(184));
  EXPECT_EQ(230, intAt(196));
  EXPECT_EQ(-0.05, doubleAt(200));
  EXPECT_EQ(0.2, doubleAt(208));
  EXPECT_EQ(0.25, doubleAt(216));
  EXPECT_EQ(-0.3, doubleAt(224));
  EXPECT_EQ(1, byteAt(239));
  EXPECT_EQ(1, byteAt(247));
  EXPECT_EQ(1, byteAt(255));
  EXPECT_EQ(2, intAt(260));
  EXPECT_EQ(25010, intAt(268));
  EXPECT_EQ(44, intAt(276));
  EXPECT_EQ(3, intAt(284));
  EXPECT_STREQ("TUĞLA.BMP", reinterpret_cast<const char*>(&bytes[at + 296]));
  // In a LOGFONTA the face name comes after five 4-byte and eight 1-byte fields, at 28. The weight
  // is the fifth 4-byte field, at 16.
  EXPECT_STREQ("Courier New", reinterpret_cast<const char*>(&bytes[at + 44 + 28]));
  EXPECT_EQ(FW_BOLD, intAt(124 + 16));
  // Read back into a fresh record and written again: the same bytes.
  CObjectSettings read;
  {
    CBinaryFile file(path.c_str(), ORV_FILE_READ, "", false);
    ASSERT_TRUE(read.Load(file));
  }
  // Comparing whole images also covers the fields that have no check of their own above.
  EXPECT_EQ(WriteSettingsImage(*g_objectSettings), WriteSettingsImage(read));
  // And the pages show what was stored.
  *g_objectSettings = read;
  Run(nullptr, [&](CPanelSettingsSheet& sheet) {
    EXPECT_TRUE(Checked(sheet.m_labels, IDC_BEAM_COMBINED));
    EXPECT_TRUE(Checked(sheet.m_labels, IDC_BEAM_COMBINED_2));
    EXPECT_EQ("-0.3", Text(sheet.m_fonts, IDC_BEAM_SIZE_OFFSET_Y));
    EXPECT_STREQ("Courier New", sheet.m_fonts.m_nameFont.m_font.lfFaceName);
    EXPECT_EQ(25010, sheet.m_general.m_hatch.m_bitmapId);
  });
  // The font samples write the height they are painted with into their records, which keep it; everything else
  // comes back as it was read.
  read.m_panel.m_nameFont.lfHeight = Block().m_nameFont.lfHeight;
  read.m_panel.m_sizeFont.lfHeight = Block().m_sizeFont.lfHeight;
  EXPECT_EQ(WriteSettingsImage(read), WriteSettingsImage(*g_objectSettings));
}

TEST_F(PanelSettingsSheetTest, TheSheetReopensOnThePageShownLast) {
  // Three separate sheets: the first is left on the fonts page, the second must open there and is
  // left on the general page, and the third must open on that. The page is therefore remembered
  // outside the sheet object.
  Run(nullptr, [&](CPanelSettingsSheet& sheet) { sheet.SetActivePage(&sheet.m_fonts); });
  Run(nullptr, [&](CPanelSettingsSheet& sheet) {
    EXPECT_EQ(&sheet.m_fonts, sheet.GetActivePage());
    sheet.SetActivePage(&sheet.m_general);
  });
  Run(nullptr, [&](CPanelSettingsSheet& sheet) { EXPECT_EQ(&sheet.m_general, sheet.GetActivePage()); });
}

// One panel through the object edit command

constexpr UINT kObjEdit = 13470;

class PanelObjectEditTest : public orv::testing::StructureEditTest {
 protected:
  // The panel's edit sheet is registered only while a test of this fixture runs, after the base
  // setup and withdrawn before the base teardown.
  void SetUp() override {
    StructureEditTest::SetUp();
    RegisterPanelEditSheet(true);
  }
  void TearDown() override {
    RegisterPanelEditSheet(false);
    StructureEditTest::TearDown();
  }
  static HWND Page(HWND sheet) { return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }
  // The next sheet is the panel's; the script works on its first page, then OK or Cancel is pressed.
  static void Answer(std::function<void(HWND page)> work, bool ok) {
    // The captures are copies because the script runs only when the sheet opens, after Answer has
    // returned.
    ScriptModalDialog([work, ok](HWND sheet) {
      char caption[64] = {};
      ::GetWindowTextA(sheet, caption, sizeof caption);
      // An EXPECT, so that a wrong caption still lets the script go on and press the button that
      // ends the modal sheet.
      EXPECT_STREQ("Panel Ayarları", caption);
      ::SendMessageA(sheet, PSM_SETCURSEL, 0, 0);
      // Lets the page change settle before the current page's handle is asked for.
      orv::testing::PumpUntilIdle();
      work(Page(sheet));
      orv::testing::Click(::GetDlgItem(sheet, ok ? IDOK : IDCANCEL), POINT{4, 4});
    });
  }
  // Runs level from (-4, -3) to (0, -3), so the tests' click at (-2, -3) meets its middle. It is
  // regenerated after its thickness and offset are set, so that the drawing follows them.
  CBeam* Panel() {
    CBeam* panel = Beam({-4, -3}, {0, -3}, "P1", KIND_BEAM, BEAM_SUBTYPE_PANEL);
    panel->m_thickness = 0.25;
    panel->m_delta = 0;
    Regenerate();
    return panel;
  }
};

TEST_F(PanelObjectEditTest, OkChangesThePanelAndItsNameButNotTheNextPanelsDefaults) {
  CBeam* panel = Panel();
  // A snapshot of the whole record, so a change to any default shows up, not only one to the
  // thickness.
  const std::vector<BYTE> defaults = WriteSettingsImage(*g_objectSettings);
  const int32_t counter = plan_->m_nameCounters[COUNTER_PANEL];
  Start(kObjEdit);
  Answer(
      [](HWND page) {
        char shown[32] = {};
        ::GetDlgItemTextA(page, IDC_BEAM_NAME, shown, sizeof shown);
        EXPECT_STREQ("P1", shown);
        ::SetDlgItemTextA(page, IDC_BEAM_WIDTH, "0.3");
        ::SetDlgItemTextA(page, IDC_BEAM_NAME, "p1i");
      },
      true);
  ClickAt(-2, -3);
  // Shows that the click did open the sheet and used up the script.
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  EXPECT_DOUBLE_EQ(0.3, panel->m_thickness);
  EXPECT_EQ("P1I", Name(panel));
  EXPECT_EQ(defaults, WriteSettingsImage(*g_objectSettings));
  EXPECT_EQ(counter, plan_->m_nameCounters[COUNTER_PANEL]);
  // The new width and the new name together make a single undo step.
  EXPECT_EQ(1, plan_->GetUndoSize());
}

TEST_F(PanelObjectEditTest, CancelLeavesThePanelAndTheDefaults) {
  CBeam* panel = Panel();
  const std::vector<BYTE> defaults = WriteSettingsImage(*g_objectSettings);
  Start(kObjEdit);
  Answer(
      [](HWND page) {
        ::SetDlgItemTextA(page, IDC_BEAM_WIDTH, "0.5");
        ::SetDlgItemTextA(page, IDC_BEAM_NAME, "P9");
      },
      false);
  ClickAt(-2, -3);
  // Without this the checks below would also pass if no sheet had opened at all.
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  EXPECT_DOUBLE_EQ(0.25, panel->m_thickness);
  EXPECT_EQ("P1", Name(panel));
  EXPECT_EQ(defaults, WriteSettingsImage(*g_objectSettings));
  EXPECT_EQ(0, plan_->GetUndoSize());
}

// The panel settings as the user meets them: the panel command's settings item from the menu, then the panel drawn.

constexpr UINT kPanel = 13810;
constexpr UINT kPanelSettings = 13820;

class PanelSettingsFromTheMenu : public orv::testing::PlacementTest {
 protected:
  // The program's layers up to the design sheets, in place of the placement layer's alone.
  void SetUp() override {
    // The base setup comes first, then its placement services give way to the analysis ones. The
    // teardown swaps them back before the base teardown runs.
    PlacementTest::SetUp();
    RemovePlacementLayerServices();
    InstallAnalysisLayerServices();
    project_->m_workingMode = WORKING_MODE_CEILING;
    SetFastDrawing(true);
  }
  void TearDown() override {
    RemoveAnalysisLayerServices();
    InstallPlacementLayerServices();
    PlacementTest::TearDown();
  }
};

TEST_F(PanelSettingsFromTheMenu, ThePanelDrawnAfterTheSettingsTakesTheirThicknessNumberAndHatch) {
  g_objectSettings->m_panel.m_thickness = 0.25;
  g_objectSettings->m_panel.m_delta = 0;
  bool hatchShown = false;
  ScriptModalDialog([&](HWND dialog) {
    // The command creates this sheet itself, so the script can reach the object only through its
    // window handle.
    auto* sheet = dynamic_cast<CPanelSettingsSheet*>(CWnd::FromHandlePermanent(dialog));
    ASSERT_NE(nullptr, sheet);
    sheet->SetActivePage(&sheet->m_general);
    orv::testing::PumpUntilIdle();
    CPropertyPage& page = sheet->m_general;
    ::SetDlgItemTextA(page.m_hWnd, IDC_BEAM_WIDTH, "0.3");
    ::SetDlgItemTextA(page.m_hWnd, IDC_BEAM_NAME, "7");
    // Queued from inside the running script and before the click on the hatch button, because that
    // click opens a second modal dialog which needs its answer ready.
    ScriptModalDialog([&](HWND hatch) {
      hatchShown = true;
      // The clicked control's number, 25033, is the value later expected as the panel's hatch
      // pattern.
      orv::testing::Click(::GetDlgItem(hatch, 25033), POINT{5, 5});
      orv::testing::Click(::GetDlgItem(hatch, IDOK), POINT{4, 4});
    });
    orv::testing::Click(::GetDlgItem(page.m_hWnd, IDC_BEAM_HATCH), POINT{5, 5});
    orv::testing::PumpUntilIdle();
    sheet->PressButton(PSBTN_OK);
  });
  SendCommand(kPanelSettings);
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  EXPECT_TRUE(hatchShown);
  // The panel command must be running once the sheet has closed, as the clicks below draw with it.
  // The window records 13810, the panel command, although 13820 was sent.
  ASSERT_NE(nullptr, Running());
  EXPECT_EQ(static_cast<int32_t>(kPanel), plan_->m_lastCommandId);
  ClickAt(-5, 2);
  ClickAt(5, 2);
  // Escape ends the command, and the two clicks before it must have left exactly one panel.
  Char(27);
  std::vector<CBeam*> panels;
  // Panels are stored as beams with their own subtype, so the kind alone does not single them out.
  for (CDrawObject* object : ObjectsOfKind(KIND_BEAM))
    if (static_cast<CBeam*>(object)->m_subtype == BEAM_SUBTYPE_PANEL) panels.push_back(static_cast<CBeam*>(object));
  ASSERT_EQ(1u, panels.size());
  EXPECT_DOUBLE_EQ(0.3, panels[0]->m_thickness);
  EXPECT_STREQ("P7", panels[0]->m_entityId);
  EXPECT_EQ(25033, panels[0]->m_hatchPattern);
  // The typed 7 went to the drawn panel as P7, and the counter moved on to 8 for the next one.
  EXPECT_EQ(8, plan_->m_nameCounters[COUNTER_PANEL]);
  // Close enough to the panel's start for its label and the sparse hatch to show.
  plan_->ZoomWindow({-5.5, 0.5, -1.5, 3.5});
  // Painting is driven by messages, so the queue is emptied before the window is compared with the
  // stored image.
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(plan_->m_hWnd, "design/panel-settings-plan"));
}

}  // namespace
