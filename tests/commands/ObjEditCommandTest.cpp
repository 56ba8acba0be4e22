// Tests of "OBJEDIT" through the real settings sheets of the structure layer: one edit carried over to the selected
// objects of a kind field by field, each keeping its own edge alignment, single edits by clicks (a footing's with its
// placement), the name counters, the defaults put back and the one undo step.
#include "commands/ObjEditCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "commands/ObjectEditSheets.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DrawingTables.h"
#include "model/LayerTable.h"
#include "model/ModelHelpers.h"
#include "model/ModelServices.h"
#include "shell/ShellLayerServices.h"
#include "structure/SingleFooting.h"
#include "structure/Slab.h"
#include "tests/commands/StructureEditFixture.h"
#include "ui/ColorButton.h"

#include "resources/commands.h"
#include "resources/shared.h"
#include "resources/structure.h"
namespace orv::testing {
namespace {

// Runs the object editing command against real property sheets, with scripts that type into the
// controls and press OK or Cancel. Objects are either selected before the start, where the first
// one is edited and its changes carried to others of its kind, or clicked one by one while the
// command stays active. Afterwards the tests compare the objects' fields, the name counters, the
// undo size and an image of the default settings. The closing test calls the edge alignment
// classifier directly.
constexpr UINT kObjEdit = 13470;

class ObjEditCommandTest : public StructureEditTest {
 public:
  CObjEditCommand* Command() const { return dynamic_cast<CObjEditCommand*>(Current()); }
  static HWND Page(HWND sheet) { return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }
  // The page handle is requested after the switch because a property sheet creates a page only
  // when it is first shown.
  static HWND PageAt(HWND sheet, int index) {
    ::SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    PumpUntilIdle();
    return Page(sheet);
  }
  // The next sheet shows its caption; the script works on it, then OK or Cancel is pressed.
  static void Answer(const char* caption, std::function<void(HWND sheet)> work, bool ok = true) {
    // Captured by value, since the script runs after this function has returned. The caption is
    // kept as a bare pointer, so it must outlive the dialog, as a string literal does.
    ScriptModalDialog([caption, work, ok](HWND sheet) {
      char shown[64] = {};
      ::GetWindowTextA(sheet, shown, sizeof shown);
      EXPECT_STREQ(shown, caption);
      if (work) work(sheet);
      // A failed ASSERT inside the work function returns from that function only, so the button is
      // still pressed and the modal sheet does not keep the test waiting.
      Click(::GetDlgItem(sheet, ok ? IDOK : IDCANCEL), POINT{4, 4});
    });
  }
  static void SetText(HWND page, int item, const char* text) {
    ::SetDlgItemTextA(page, item, text);
    PumpUntilIdle();
  }
  // The complete settings written out as bytes. Comparing two such images shows whether a command
  // left a changed default behind.
  std::vector<BYTE> Defaults() const { return WriteSettingsImage(*g_objectSettings); }
  // The beam's name comes from its height in the plan: y = -2 gives K8, 0 gives K10 and 4 gives
  // K14. Thickness and offset are set after creation, so they do not depend on the defaults.
  CBeam* BeamAt(double y, double offset) {
    // Appended: g++ 12 at -O3 takes `"K" + std::string` for a copy beyond any object.
    std::string name = "K";
    name += std::to_string(static_cast<int>(y + 10));
    CBeam* beam = Beam({-4, y}, {0, y}, name.c_str());
    beam->m_thickness = 0.25;
    beam->m_delta = offset;
    return beam;
  }
};

TEST_F(ObjEditCommandTest, AWidthEditKeepsEachSelectedBeamsOwnAlignmentInOneUndoStep) {
  CBeam* centred = BeamAt(0, 0.125);
  CBeam* none = BeamAt(2, 0);
  CBeam* flush = BeamAt(4, 0.25);
  CBeam* otherCentred = BeamAt(-2, 0.125);
  Regenerate();
  // The window lists them by handle: the first created is the one edited.
  for (CBeam* beam : {centred, none, flush, otherCentred}) beam->Select();
  // Taken before the command runs, because the edit must end with the defaults exactly as they
  // were.
  const std::vector<BYTE> defaults = Defaults();
  Answer("Kiriş Ayarları", [](HWND sheet) {
    HWND page = Page(sheet);
    SetText(page, IDC_BEAM_WIDTH, "0.3");
    SetText(page, IDC_BEAM_DELTA, "0.15");
  });
  Start(kObjEdit);
  EXPECT_EQ(PendingModalScripts(), 0u);
  EXPECT_EQ(Command(), nullptr);
  // Each beam's offset follows its own alignment to the new width of 0.3: half of 0.25 becomes
  // half of 0.3, which is 0.15, zero stays zero, and the full 0.25 becomes the full 0.30. Copying
  // the typed 0.15 to each beam would spoil the second and third.
  const struct {
    CBeam* beam;
    double offset;
  } expected[] = {{centred, 0.15}, {none, 0.0}, {flush, 0.30}, {otherCentred, 0.15}};
  for (const auto& e : expected) {
    EXPECT_NEAR(e.beam->m_thickness, 0.30, 1e-12) << e.beam->m_entityId;
    EXPECT_NEAR(e.beam->m_delta, e.offset, 1e-12) << e.beam->m_entityId;
    EXPECT_FALSE(e.beam->HasStatus(OBJECT_SELECTED));
  }
  EXPECT_EQ(Defaults(), defaults);
  // Four beams changed, yet a single step is recorded, so one Undo must bring them all back.
  ASSERT_EQ(plan_->GetUndoSize(), 1);
  plan_->Undo();
  const struct {
    const char* name;
    double offset;
  } restored[] = {{"K10", 0.125}, {"K12", 0.0}, {"K14", 0.25}, {"K8", 0.125}};
  // The beams are found again by name instead of through the pointers from before the Undo, so the
  // check also holds if Undo puts other objects in their place.
  for (const auto& r : restored) {
    CDrawObject* beam = nullptr;
    ForEach<CDrawObject>(plan_->GetObjectTable(), [&](CDrawObject* object) {
      if (std::string(object->m_entityId) == r.name) beam = object;
    });
    ASSERT_NE(beam, nullptr) << r.name;
    EXPECT_NEAR(beam->m_thickness, 0.25, 1e-12) << r.name;
    EXPECT_NEAR(beam->m_delta, r.offset, 1e-12) << r.name;
  }
}

TEST_F(ObjEditCommandTest, OnlyTheColourChangedOnTheFirstColumnReachesTheSecond) {
  CColumn* first = Column({-3, 0}, "S1");
  CColumn* second = Column({3, 0}, "S2");
  // Size and elevation are set apart from the first column's, so a copy of the whole object
  // instead of the one changed field would show.
  second->m_xLength = 0.6;
  second->m_yLength = 0.3;
  second->m_elevation = 0.2;
  const int32_t secondPlaster = second->m_plasterColor;
  first->Select();
  second->Select();
  Answer("Kolon Ayarları", [](HWND sheet) {
    auto* button =
        dynamic_cast<CColorButton*>(CWnd::FromHandlePermanent(::GetDlgItem(Page(sheet), IDC_COLUMN_OUTLINE_COLOR)));
    ASSERT_NE(button, nullptr);
    button->SetColorIndex(99);
  });
  Start(kObjEdit);
  EXPECT_EQ(first->m_outlineColor, 99);
  EXPECT_EQ(second->m_outlineColor, 99);
  // Compared exactly, without tolerance: a field that was not edited must not be recalculated or
  // rounded through the sheet's text.
  EXPECT_EQ(second->m_xLength, 0.6);
  EXPECT_EQ(second->m_yLength, 0.3);
  EXPECT_EQ(second->m_elevation, 0.2);
  EXPECT_EQ(second->m_plasterColor, secondPlaster);
  EXPECT_EQ(Name(second), "S2");
}

// The plaster flag's byte shares its eight-byte word with the last bytes of the texture name before it: only the
// flag may go over.
TEST_F(ObjEditCommandTest, AChangedPlasterFlagCarriesNoTailOfTheTextureName) {
  CColumn* first = Column({-3, 0}, "S1");
  CColumn* second = Column({3, 0}, "S2");
  const std::string longName(60, 'T');
  std::snprintf(first->m_texture, sizeof first->m_texture, "%s", longName.c_str());
  std::snprintf(second->m_texture, sizeof second->m_texture, "%s", "b.bmp");
  // Both flags start on, so finding the second one off proves that the change was carried over.
  first->SetOptionFlags(OPTION_PLASTER, true);
  second->SetOptionFlags(OPTION_PLASTER, true);
  first->Select();
  second->Select();
  Answer("Kolon Ayarları", [](HWND sheet) {
    HWND page = Page(sheet);
    // Confirms that the sheet loaded the flag as on; otherwise the click would switch it on
    // instead of off.
    ASSERT_EQ(::IsDlgButtonChecked(page, IDC_COLUMN_PLASTER), static_cast<UINT>(BST_CHECKED));
    Click(::GetDlgItem(page, IDC_COLUMN_PLASTER), POINT{3, 3});
    PumpUntilIdle();
  });
  Start(kObjEdit);
  EXPECT_FALSE(first->HasOption(OPTION_PLASTER));
  EXPECT_FALSE(second->HasOption(OPTION_PLASTER));
  EXPECT_STREQ(second->m_texture, "b.bmp");
  EXPECT_EQ(first->m_texture, longName);
}

// "DASHDOT" becoming "DASHDOT2" changes only the first eight bytes of the name: the other axis takes the new name
// whole, and keeps its own outer line type whole.
TEST_F(ObjEditCommandTest, ALineTypeEditedInItsFirstEightCharactersReplacesAnotherAxisNameWhole) {
  // The application's line types, which the axes take by name, are the test's own while it runs.
  struct LineTypes : CShellModelServices {
    // The previous services are stored before this object takes their place, so the destructor can
    // put them back.
    LineTypes() : tables(CreateDrawingTables()), kept(&ModelServices()) { SetModelServices(this); }
    ~LineTypes() override {
      // The old services return before the tables are freed, so the active services do not hand
      // out freed line types in between.
      SetModelServices(kept);
      FreeDrawingTables(tables);
    }
    DrawingTables* ApplicationLineTypes() override { return tables; }
    DrawingTables* tables;
    CModelServices* kept;
  } lineTypes;
  CAxis* first = Axis({-4, -2}, {4, -2}, "A");
  CAxis* second = Axis({-4, 2}, {4, 2}, "B");
  first->m_lineIn = FindLineType("DASHDOT");
  second->m_lineIn = FindLineType("CONTINUOUS");
  // Differs from the inner line type, so overwriting the outer name, even in part, would be
  // noticed.
  second->m_lineOut = FindLineType("DASHED2");
  first->Select();
  second->Select();
  Answer("Aks Ayarları", [](HWND sheet) {
    // The line type list is on the sheet's third page, index 2, which has to be shown before its
    // controls can be found.
    HWND page = PageAt(sheet, 2);
    HWND combo = ::GetDlgItem(page, IDC_AXIS_LINE_IN);
    ASSERT_NE(combo, nullptr);
    // This message matches the beginning of an item, searching from the top when given -1, and
    // returns CB_ERR if nothing fits. The longer name therefore cannot pick the plain "DASHDOT"
    // entry.
    ASSERT_NE(::SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("DASHDOT2")),
              CB_ERR);
  });
  Start(kObjEdit);
  ASSERT_NE(second->m_lineIn, nullptr);
  EXPECT_STREQ(first->m_lineIn->name, "DASHDOT2");
  EXPECT_STREQ(second->m_lineIn->name, "DASHDOT2");
  ASSERT_NE(second->m_lineOut, nullptr);
  EXPECT_STREQ(second->m_lineOut->name, "DASHED2");
}

TEST_F(ObjEditCommandTest, AColumnListedBeforeTwoBeamsIsEditedAloneAndTheBeamsStaySelected) {
  // Created first and so listed first, the column decides which kind is edited. The beams are
  // another kind and must keep both their values and their selection.
  CColumn* column = Column({4, 4}, "S1");
  CBeam* a = BeamAt(0, 0.125);
  CBeam* b = BeamAt(2, 0.125);
  for (CDrawObject* object : std::initializer_list<CDrawObject*>{column, a, b}) object->Select();
  Answer("Kolon Ayarları", [](HWND sheet) { SetText(Page(sheet), IDC_COLUMN_ELEVATION, "0.5"); });
  Start(kObjEdit);
  EXPECT_EQ(PendingModalScripts(), 0u);
  EXPECT_EQ(column->m_elevation, 0.5);
  EXPECT_FALSE(column->HasStatus(OBJECT_SELECTED));
  EXPECT_TRUE(a->HasStatus(OBJECT_SELECTED));
  EXPECT_TRUE(b->HasStatus(OBJECT_SELECTED));
  EXPECT_EQ(a->m_thickness, 0.25);
}

TEST_F(ObjEditCommandTest, CancelOnTheFirstObjectDeselectsAllAndChangesNothing) {
  CColumn* first = Column({-3, 0}, "S1");
  CColumn* second = Column({3, 0}, "S2");
  first->Select();
  second->Select();
  const std::vector<BYTE> defaults = Defaults();
  // A value is typed before Cancel is pressed, so the test covers discarding a real edit and not
  // just closing an untouched sheet.
  Answer(
      "Kolon Ayarları", [](HWND sheet) { SetText(Page(sheet), IDC_COLUMN_ELEVATION, "0.5"); }, false);
  Start(kObjEdit);
  EXPECT_EQ(first->m_elevation, 0.0);
  EXPECT_EQ(second->m_elevation, 0.0);
  EXPECT_FALSE(first->HasStatus(OBJECT_SELECTED));
  EXPECT_FALSE(second->HasStatus(OBJECT_SELECTED));
  // Cancel must leave no undo step, or the next Undo would appear to do nothing.
  EXPECT_EQ(plan_->GetUndoSize(), 0);
  EXPECT_EQ(Defaults(), defaults);
}

TEST_F(ObjEditCommandTest, AFoundationsNumberNamesTheNextFoundationAndAColumnsLeavesItsCounter) {
  CStripFoundation* foundation = Foundation({-4, -3}, {0, -3}, "TK1");
  CColumn* column = Column({3, 3}, "S1");
  Regenerate();
  const std::vector<BYTE> defaults = Defaults();
  const int32_t columnCounter = plan_->m_nameCounters[COUNTER_COLUMN];
  Start(kObjEdit);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_OBJEDIT_PICK));
  // For a strip foundation the typed number goes to the plan's counter and not to the edited
  // object: 7 makes the next one "TK7", while this one remains "TK1".
  Answer("Sürekli Temel Ayarları", [](HWND sheet) { SetText(Page(sheet), IDC_FOUNDATION_NAME, "7"); });
  ClickAt(-2, -3);
  EXPECT_EQ(PendingModalScripts(), 0u);
  EXPECT_EQ(plan_->m_nameCounters[COUNTER_STRIP_FOUNDATION], 7);
  // Built only to read the name its constructor takes from the counter; it is never added to the
  // plan.
  CStripFoundation next(plan_, KIND_STRIP_FOUNDATION);
  EXPECT_STREQ(next.m_entityId, "TK7");
  EXPECT_EQ(Name(foundation), "TK1");
  EXPECT_EQ(plan_->GetUndoSize(), 1);
  // The column's sheet renames the column; its counter stays.
  ASSERT_NE(Command(), nullptr);
  Answer("Kolon Ayarları", [](HWND sheet) { SetText(Page(sheet), IDC_COLUMN_NAME, "S44"); });
  ClickAt(3, 3);
  EXPECT_EQ(Name(column), "S44");
  EXPECT_EQ(plan_->m_nameCounters[COUNTER_COLUMN], columnCounter);
  EXPECT_EQ(plan_->GetUndoSize(), 2);
  EXPECT_EQ(Defaults(), defaults);
  // The handle is noted before the Undo and used to find the column afterwards, so the old pointer
  // is not relied on.
  const int32_t handle = column->GetHandle();
  plan_->Undo();
  ASSERT_NE(plan_->FindObject(handle), nullptr);
  EXPECT_EQ(Name(plan_->FindObject(handle)), "S1");
}

TEST_F(ObjEditCommandTest, AFootingOpensItsSheetWithItsPlacementAndIsRenamedAndResized) {
  CColumn* column = Column({3, 3}, "S1");
  auto* footing = new CSingleFooting(plan_);
  footing->AddNodePoints(3);
  footing->AssignHandle();
  // Zero is the centred placement, for which the sheet keeps the eccentricity field disabled, as
  // the script checks.
  footing->m_placement = 0;
  footing->LinkParent(column, false);
  footing->SetEntityId("T1");
  plan_->GetObjectTable()->Add(footing);
  Regenerate();
  const std::vector<BYTE> defaults = Defaults();
  Start(kObjEdit);
  // Centred: the eccentricities follow the sizes and are not typed.
  Answer("Tekil Temel Ayarları", [](HWND sheet) {
    HWND page = Page(sheet);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_FOOTING_DELTA_X)));
    SetText(page, IDC_FOOTING_HEIGHT_BY_COLUMN, "0.7");
    // Typed in lower case on purpose: the footing must end up named "T8".
    SetText(page, IDC_FOOTING_NAME, "t8");
  });
  // The position is worked out from the footing's own points after regeneration, so it follows
  // whatever size the footing has by default.
  ClickAt((footing->m_x[0] + footing->m_x[1]) / 2, footing->m_y[0]);
  EXPECT_EQ(PendingModalScripts(), 0u);
  EXPECT_DOUBLE_EQ(footing->m_heightByColumn, 0.7);
  EXPECT_EQ(Name(footing), "T8");
  EXPECT_EQ(plan_->GetUndoSize(), 1);
  EXPECT_EQ(Defaults(), defaults);
}

// Floor and raft slabs open the slab sheet, which renames the slab and leaves both slab counters; other slabs are
// rooms.
TEST_F(ObjEditCommandTest, FloorAndRaftSlabsOpenTheSlabSheetAndARoomTheRoomSheet) {
  auto slab = [&](int32_t type, double x) {
    auto* added = new CSlab(plan_, type);
    // Points the slab already has are dropped first, leaving just the four corners of a 3 by 3
    // square.
    added->RemoveNodePoints(added->GetPointCount());
    for (const Point2D& p : {Point2D{x, 0}, Point2D{x + 3, 0}, Point2D{x + 3, 3}, Point2D{x, 3}})
      added->AppendNodePoint(p.x, p.y, 0);
    added->AssignHandle();
    plan_->GetObjectTable()->Add(added);
    added->RecomputeExtent();
    return added;
  };
  // The squares span x from -9 to -6, -4 to -1 and 1 to 4. They do not overlap, so a click at the
  // centre of one cannot reach another.
  CSlab* floor = slab(SLAB_TYPE_FLOOR, -9);
  CSlab* raft = slab(SLAB_TYPE_RAFT, -4);
  CSlab* room = slab(SLAB_TYPE_ROOM, 1);
  Regenerate();
  const std::vector<BYTE> defaults = Defaults();
  const int32_t slabCounter = plan_->m_nameCounters[COUNTER_SLAB];
  const int32_t raftCounter = plan_->m_nameCounters[COUNTER_FOUNDATION_SLAB];
  // Sent as a menu command to the frame instead of through Start, so this test also covers the way
  // from the window message to the command.
  frame_->SendMessage(WM_COMMAND, kObjEdit, 0);
  PumpUntilIdle();
  ASSERT_NE(Command(), nullptr);
  Answer("Döşeme Ayarları", [](HWND sheet) {
    EXPECT_NE(::GetDlgItem(Page(sheet), IDC_SLAB_NAME), nullptr);
    SetText(Page(sheet), IDC_SLAB_NAME, "d41");
  });
  ClickAt(-7.5, 1.5);
  EXPECT_EQ(PendingModalScripts(), 0u);
  EXPECT_EQ(Name(floor), "D41");
  EXPECT_EQ(plan_->GetUndoSize(), 1);
  struct Case {
    CSlab* slab;
    const char* caption;
  };
  for (const Case& c : {Case{raft, "Döşeme Ayarları"}, Case{room, "Döşeme (Mahal) Ayarları"}}) {
    const std::string name = Name(c.slab);
    // Capturing by reference works here because the click below opens the sheet within the same
    // pass of the loop, while the case is still alive.
    Answer(
        c.caption, [&](HWND sheet) { EXPECT_NE(Page(sheet), nullptr) << c.caption; }, false);
    ClickAt(c.slab->m_x[0] + 1.5, 1.5);
    EXPECT_EQ(PendingModalScripts(), 0u) << c.caption;
    EXPECT_EQ(Name(c.slab), name);
  }
  EXPECT_EQ(plan_->GetUndoSize(), 1);
  // Renaming the floor slab to "D41" must not move the slab counter, unlike a strip foundation,
  // whose typed number sets its counter.
  EXPECT_EQ(plan_->m_nameCounters[COUNTER_SLAB], slabCounter);
  EXPECT_EQ(plan_->m_nameCounters[COUNTER_FOUNDATION_SLAB], raftCounter);
  EXPECT_EQ(Defaults(), defaults);
}

TEST_F(ObjEditCommandTest, NothingOpensOnEmptySpaceALockedLayerOrAKindWithoutASheet) {
  CColumn* locked = Column({-3, 0}, "S1");
  CLayer* layer = plan_->GetLayerTable()->FindById(locked->m_layer, true);
  ASSERT_NE(layer, nullptr);
  // A plain test object of a kind that has no settings sheet, as the assertion below confirms
  // before the clicks rely on it.
  CTestObject* hole = Line(1, -1, 4, -1, KIND_SLAB_HOLE);
  Regenerate();
  ASSERT_EQ(FindObjectEditSheet(hole), nullptr);
  Start(kObjEdit);
  // No dialog script is queued for these clicks, since none of them may open a sheet.
  ClickAt(0, 4);
  ClickAt(2.5, -1);
  // Locked only for the click on the column, so the lock alone can be the reason for the refusal.
  layer->m_locked = 1;
  ClickAt(-3, 0);
  layer->m_locked = 0;
  EXPECT_EQ(plan_->GetUndoSize(), 0);
  // The three refused clicks leave the command active, waiting for another pick.
  EXPECT_NE(Command(), nullptr);
  // A selected object without a sheet ends the command with nothing recorded.
  Char(27);
  hole->Select();
  Start(kObjEdit);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_EQ(plan_->GetUndoSize(), 0);
}

// The arguments are offset, width and the value returned when nothing matches. An offset of zero
// gives 1, half the width 2 and the whole width 3.
TEST(EdgeAlignment, ClassesNoneHalfAndWholeWidthWithTheLaterTestWinning) {
  EXPECT_EQ(EdgeAlignmentClass(0, 0.25, 0), 1);
  EXPECT_EQ(EdgeAlignmentClass(0.125, 0.25, 0), 2);
  EXPECT_EQ(EdgeAlignmentClass(0.25, 0.25, 0), 3);
  // At zero width the offset matches none, half and whole alike; the whole-width test comes last
  // and decides, giving 3.
  EXPECT_EQ(EdgeAlignmentClass(0, 0, 0), 3);
  // 0.1 is neither 0, 0.125 nor 0.25, so the third argument comes back unchanged, here 0 and on
  // the next line -1.
  EXPECT_EQ(EdgeAlignmentClass(0.1, 0.25, 0), 0);
  EXPECT_EQ(EdgeAlignmentClass(0.1, 0.25, -1), -1);
  // The match allows a small tolerance: 0.9e-7 away from the half width still counts as half.
  EXPECT_EQ(EdgeAlignmentClass(0.125 + 0.9e-7, 0.25, 0), 2);
}

}  // namespace
}  // namespace orv::testing
