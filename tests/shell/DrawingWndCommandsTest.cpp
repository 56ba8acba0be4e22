// The drawing window's own menu commands: the object snaps, the units, redrawing, local undo, the active-layer
// combo, and the states the window gives its commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ObjectSetWalk.h"
#include "model/LayerTable.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/UndoRecords.h"
#include "platform/testing/Golden.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "shell/WindowMenuServices.h"
#include "shell/WindowSketchMode.h"
#include "tests/commands/CommandsFixture.h"
#include "tests/model/DraftingTestKinds.h"

#include "resources/shared.h"
#include "resources/shell.h"
namespace {

using orv::testing::CSpyCommand;
using orv::testing::CTestObject;
using orv::testing::kLineSingle;
using orv::testing::PumpUntilIdle;
using orv::testing::ScriptModalDialog;

int g_localUndos = 0;

// A line spy with a last point to take back.
class CLocalUndoSpy : public CSpyCommand {
 public:
  using CSpyCommand::CSpyCommand;
  void Start() override {
    CSpyCommand::Start();
    m_localUndo = 1;
  }
  void LocalUndo() override { ++g_localUndos; }
};

// A command state that remembers what the update asked for.
class CRecordingCmdUI : public CCmdUI {
 public:
  void Enable(BOOL on) override {
    enabled = on != FALSE;
    CCmdUI::Enable(on);
  }
  void SetCheck(int check) override { checked = check; }
  bool enabled = false;
  int checked = -1;
};

class DrawingWndCommands : public orv::testing::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    g_localUndos = 0;
  }
  // The state the menu shows, asked through the main frame as the menu bar asks it.
  CRecordingCmdUI State(UINT id) {
    CRecordingCmdUI state;
    state.m_nID = id;
    state.DoUpdate(frame_, TRUE);
    return state;
  }
  void UseLocalUndoSpy() {
    UnregisterCommandClass("CLineCommand");
    RegisterCommandClass("CLineCommand", MakeCommand<CLocalUndoSpy>);
    frame_->StartCommand(plan_, kLineSingle);
  }
};

struct SnapCase {
  UINT command;
  SnapMode mode;
  UINT promptOn;
  UINT promptOff;
};

constexpr SnapCase kSnapCases[] = {
    {11250, SNAP_MIDDLE, 20780, 20790},
    {11270, SNAP_INTERSECTION, 20800, 20810},
    {11260, SNAP_END, 20820, 20830},
    {11280, SNAP_NEAREST, 20840, 20850},
};

TEST_F(DrawingWndCommands, ASnapSwitchedOnIsTheOnlyOneOnAndShowsItsPrompts) {
  ASSERT_EQ(ActiveMdiChild(), plan_);
  for (const SnapCase& snap : kSnapCases) {
    SCOPED_TRACE(snap.command);
    // Another mode is on first: the end snap, or the middle one for the end snap's own case.
    plan_->m_snapModes = {0, 0, 0, 0};
    const SnapMode other = snap.mode == SNAP_END ? SNAP_MIDDLE : SNAP_END;
    plan_->m_snapModes[static_cast<size_t>(other)] = 1;

    frame_->SendMessage(WM_COMMAND, snap.command, 0);
    for (int mode = 0; mode < SNAP_MODE_COUNT; ++mode)
      EXPECT_EQ(plan_->m_snapModes[static_cast<size_t>(mode)], mode == snap.mode ? 1 : 0) << mode;
    EXPECT_EQ(plan_->GetLastPrompt(), snap.promptOn);
    for (const SnapCase& each : kSnapCases) {
      const CRecordingCmdUI state = State(each.command);
      EXPECT_TRUE(state.enabled);
      EXPECT_EQ(state.checked, each.command == snap.command ? 1 : 0) << each.command;
    }

    frame_->SendMessage(WM_COMMAND, snap.command, 0);
    EXPECT_EQ(plan_->m_snapModes, (std::array<BYTE, SNAP_MODE_COUNT>{0, 0, 0, 0}));
    EXPECT_EQ(plan_->GetLastPrompt(), snap.promptOff);
    EXPECT_EQ(State(snap.command).checked, 0);
  }
}

TEST_F(DrawingWndCommands, TheUnitsSwitchTheCoordinateDisplayFactor) {
  frame_->SendMessage(WM_COMMAND, 11550, 0);
  EXPECT_EQ(plan_->m_unitsInCentimetres, 1);
  EXPECT_EQ(State(11550).checked, 1);
  EXPECT_EQ(State(11560).checked, 0);
  frame_->SendMessage(WM_COMMAND, 11560, 0);
  EXPECT_EQ(plan_->m_unitsInCentimetres, 0);
  EXPECT_EQ(State(11550).checked, 0);
  EXPECT_EQ(State(11560).checked, 1);
}

TEST_F(DrawingWndCommands, RedrawRepaintsTheWindow) {
  PumpUntilIdle();
  ASSERT_FALSE(plan_->GetUpdateRect(nullptr));
  frame_->SendMessage(WM_COMMAND, 11200, 0);
  EXPECT_TRUE(plan_->GetUpdateRect(nullptr));
  PumpUntilIdle();
  EXPECT_FALSE(plan_->GetUpdateRect(nullptr));
}

TEST_F(DrawingWndCommands, LocalUndoReachesOnlyACommandThatHasOne) {
  // The idle command has no local undo.
  EXPECT_FALSE(State(11540).enabled);
  frame_->SendMessage(WM_COMMAND, 11540, 0);
  EXPECT_EQ(g_localUndos, 0);

  UseLocalUndoSpy();
  ASSERT_STREQ(Running()->GetName(), "LINE SINGLE");
  EXPECT_TRUE(State(11540).enabled);
  frame_->SendMessage(WM_COMMAND, 11540, 0);
  EXPECT_EQ(g_localUndos, 1);
}

TEST_F(DrawingWndCommands, AChosenLayerBecomesTheCommandsKindLayerAndTheApplicationsTable) {
  frame_->StartCommand(plan_, kLineSingle);
  ASSERT_STREQ(Running()->GetName(), "LINE SINGLE");
  EXPECT_TRUE(State(IDC_ACTIVE_LAYER_COMBO).enabled);
  CLayerTable* layers = plan_->GetLayerTable();
  ASSERT_GE(layers->GetCount(), 2);
  const CLayer* chosen = layers->GetLayer(1);
  char name[LAYER_NAME_SIZE] = "";
  layers->GetKindLayerName(false, KIND_LINE, name);
  ASSERT_STRNE(name, chosen->m_name);
  // The application's table held the old kind layer too (its new copy may take the freed one's address).
  if (g_layerTable) {
    g_layerTable->GetKindLayerName(false, KIND_LINE, name);
    ASSERT_STRNE(name, chosen->m_name);
  }

  frame_->SendCommandText(IDC_ACTIVE_LAYER_COMBO, chosen->m_name);
  layers->GetKindLayerName(false, KIND_LINE, name);
  EXPECT_STREQ(name, chosen->m_name);
  ASSERT_NE(g_layerTable, nullptr);
  EXPECT_NE(g_layerTable, layers);
  ASSERT_EQ(g_layerTable->GetCount(), layers->GetCount());
  g_layerTable->GetKindLayerName(false, KIND_LINE, name);
  EXPECT_STREQ(name, chosen->m_name);
}

TEST_F(DrawingWndCommands, TheComboIsForCommandsOfOneKindOnly) {
  // The idle command keeps every kind.
  Base()->m_layerKind = 0;
  EXPECT_FALSE(State(IDC_ACTIVE_LAYER_COMBO).enabled);
  Base()->m_layerKind = 1;
  EXPECT_FALSE(State(IDC_ACTIVE_LAYER_COMBO).enabled);
  Base()->m_layerKind = KIND_LINE;
  EXPECT_TRUE(State(IDC_ACTIVE_LAYER_COMBO).enabled);
}

// The checked commands follow the window's modes and views and the settings, each alone.
TEST_F(DrawingWndCommands, TheCheckedCommandsFollowTheirSwitches) {
  CDraftingSettings& drafting = g_objectSettings->m_drafting;
  const struct {
    UINT command;
    BYTE* flag;
  } cases[] = {
      {11160, nullptr},
      {11170, nullptr},
      {11180, &plan_->m_gridShown},
      {11340, &plan_->m_nodeSnap},
      {11350, &plan_->m_advancedSnap},
      {11360, &drafting.m_pasteTakesCoordinates},
      {11370, &plan_->m_nodesShown},
      {11520, &plan_->m_localY},
      {11530, &plan_->m_localX},
      {11550, &plan_->m_unitsInCentimetres},
      {13450, &plan_->m_perpendicularReference},
      {13460, &plan_->m_parallelReference},
      {14361, &drafting.m_mirrorDeletesSources},
  };
  for (int on = 0; on <= 1; ++on) {
    plan_->m_ortho = on;
    plan_->m_gridSnap = on;
    for (const auto& each : cases)
      if (each.flag) *each.flag = static_cast<BYTE>(on);
    for (const auto& each : cases) {
      SCOPED_TRACE(each.command);
      const CRecordingCmdUI state = State(each.command);
      EXPECT_TRUE(state.enabled);
      EXPECT_EQ(state.checked, on);
    }
    EXPECT_EQ(State(11560).checked, 1 - on);  // metres: not centimetres
  }
  // The running command's own identifier is checked.
  frame_->StartCommand(plan_, kLineSingle);
  EXPECT_TRUE(plan_->IsCommandChecked(kLineSingle));
  EXPECT_FALSE(plan_->IsCommandChecked(kLineSingle + 10));
  EXPECT_TRUE(State(40020).enabled);
  EXPECT_TRUE(State(40030).enabled);
}

// The window asks its own switches whether an object is drawn: the column byte no longer hides walls.
TEST_F(DrawingWndCommands, TheWindowDrawsTheKindsItsSwitchesShow) {
  CDrawObject* wall = Line(0, 0, 2, 0, KIND_WALL);
  CDrawObject* beam = Line(0, 1, 2, 1, KIND_BEAM);
  plan_->m_displayFlags.m_flags[2] = 0;  // "Kolon"
  EXPECT_TRUE(wall->IsVisible());
  plan_->m_displayFlags.m_flags[0] = 0;  // "Duvar"
  EXPECT_FALSE(wall->IsVisible());
  EXPECT_TRUE(beam->IsVisible());
  plan_->m_displayFlags.m_flags[DISPLAY_FLAG_BEAM] = 0;
  EXPECT_FALSE(beam->IsVisible());
}

// What the window's items reach in the layers above: whether each is provided, and what was asked of it.
class CFakeWindowMenu : public CWindowMenuServices {
 public:
  bool Provides(UINT) override { return provided; }
  // Pushes a record for every member it would make.
  int32_t ConvertArcToMembers(CDrawingWnd* window, CDrawObject* curve, int32_t kind, int32_t count) override {
    conversions.push_back({curve->GetKind(), kind, count});
    for (int32_t i = 0; i < count; ++i) window->PushUndo(new CUndoRegenerate);
    return count;
  }
  void ConvertLinesToPolygonColumn(CDrawingWnd*) override { calls.push_back(ID_POLYGON_COLUMN); }
  void EditColumnSizes(CDrawingWnd*) override { calls.push_back(ID_COLUMN_SIZES); }
  void RunSectionList(CDrawingWnd*) override { calls.push_back(ID_SECTION); }
  void RunCameraAnimation(CDrawingWnd*, CDrawObject* path) override {
    calls.push_back(ID_ANIMATION);
    animated = path;
  }
  struct Conversion {
    int32_t curveKind, kind, count;
  };
  bool provided = true;
  std::vector<Conversion> conversions;
  std::vector<UINT> calls;
  CDrawObject* animated = nullptr;
};

class DrawingWndMenuItems : public DrawingWndCommands {
 protected:
  void SetUp() override {
    DrawingWndCommands::SetUp();
    SetWindowMenuServices(&menu_);
  }
  void TearDown() override {
    SetWindowMenuServices(nullptr);
    DrawingWndCommands::TearDown();
  }
  CTestObject* Selected(CTestObject* object) {
    plan_->BeginDraw();
    object->Select();
    plan_->EndDraw();
    return object;
  }
  CFakeWindowMenu menu_;
};

// The items of the layers above wait for them; then the plan rules apply: the conversions want a selection, walls
// the floor plan and beams and panels the formwork plan; none works on a free drawing or in sketch mode.
TEST_F(DrawingWndMenuItems, TheItemsFollowTheirProviderTheWorkingModeTheSelectionAndTheWindowKind) {
  const UINT planItems[] = {ID_ANIMATION, ID_POLYGON_COLUMN, ID_COLUMN_SIZES};
  const UINT conversions[] = {ID_CONVERT_TO_WALLS, ID_CONVERT_TO_BEAMS, ID_CONVERT_TO_PANELS};
  menu_.provided = false;
  for (UINT id : planItems) EXPECT_FALSE(State(id).enabled) << id;
  EXPECT_FALSE(State(ID_SECTION).enabled);
  Selected(Line(0, 0, 1, 0, KIND_ARC));
  for (UINT id : conversions) EXPECT_FALSE(State(id).enabled) << id;
  for (UINT id : {ID_ANIMATION, ID_POLYGON_COLUMN, ID_COLUMN_SIZES, ID_SECTION, ID_CONVERT_TO_WALLS})
    frame_->SendMessage(WM_COMMAND, id, 0);
  EXPECT_TRUE(menu_.calls.empty());

  menu_.provided = true;
  for (UINT id : planItems) EXPECT_TRUE(State(id).enabled) << id;
  EXPECT_TRUE(State(ID_SECTION).enabled);
  const struct {
    int32_t workingMode;
    bool withSelection;
    bool walls, beamsAndPanels;
  } cases[] = {{0, true, true, false}, {1, true, false, true}, {0, false, false, false}, {1, false, false, false}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.workingMode);
    project_->m_workingMode = each.workingMode;
    if (each.withSelection)
      plan_->SetSelectedCount(1);
    else
      plan_->SetSelectedCount(0);
    EXPECT_EQ(State(ID_CONVERT_TO_WALLS).enabled, each.walls);
    EXPECT_EQ(State(ID_CONVERT_TO_BEAMS).enabled, each.beamsAndPanels);
    EXPECT_EQ(State(ID_CONVERT_TO_PANELS).enabled, each.beamsAndPanels);
  }
  project_->m_workingMode = 0;
  plan_->SetSelectedCount(1);

  CDrawingWnd* sheet = frame_->NewDrawingWindow("Serbest", false, false);
  ASSERT_NE(sheet, nullptr);
  PumpUntilIdle();
  ASSERT_EQ(frame_->activeDrawingWindow, sheet);
  sheet->SetSelectedCount(1);
  for (UINT id : planItems) EXPECT_FALSE(State(id).enabled) << id;
  for (UINT id : conversions) EXPECT_FALSE(State(id).enabled) << id;
  EXPECT_TRUE(State(ID_SECTION).enabled);
}

TEST_F(DrawingWndMenuItems, TheItemsReachTheirProvider) {
  frame_->SendMessage(WM_COMMAND, ID_POLYGON_COLUMN, 0);
  frame_->SendMessage(WM_COMMAND, ID_COLUMN_SIZES, 0);
  frame_->SendMessage(WM_COMMAND, ID_SECTION, 0);
  EXPECT_EQ(menu_.calls, (std::vector<UINT>{ID_POLYGON_COLUMN, ID_COLUMN_SIZES, ID_SECTION}));
}

// The animation takes the selected camera path that comes last in the window's table.
TEST_F(DrawingWndMenuItems, TheAnimationNeedsASelectedCameraPath) {
  Line(0, 0, 1, 0, KIND_CAMPATH);
  orv::testing::ExpectMessageBox(IDOK, "Animasyon İçin En Az Bir Kamera Yolu Seçmelisiniz.");
  frame_->SendMessage(WM_COMMAND, ID_ANIMATION, 0);
  EXPECT_EQ(orv::testing::MessageBoxes().back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
  EXPECT_TRUE(menu_.calls.empty());
  CTestObject* first = Selected(Line(0, 1, 1, 1, KIND_CAMPATH));
  CTestObject* second = Selected(Line(0, 2, 1, 2, KIND_CAMPATH));
  CDrawObject* last = nullptr;
  ForEach<CDrawObject>(plan_->GetObjectTable(), [&](CDrawObject* object) {
    if (object == first || object == second) last = object;
  });
  frame_->SendMessage(WM_COMMAND, ID_ANIMATION, 0);
  EXPECT_EQ(menu_.calls, std::vector<UINT>{ID_ANIMATION});
  EXPECT_EQ(menu_.animated, last);
}

// Arcs and circles become members through the provider, in one undo step with two message and two regeneration
// records around the members' own; an answer of one or less does nothing, and no curve becomes more than 360.
TEST_F(DrawingWndMenuItems, ArcsAndCirclesBecomeMembersInOneUndoStep) {
  CTestObject* arc = Selected(Line(0, 0, 1, 0, KIND_ARC));
  CTestObject* circle = Selected(Line(0, 1, 1, 1, KIND_CIRCLE));
  CTestObject* line = Selected(Line(0, 2, 1, 2, KIND_LINE));
  project_->m_workingMode = 1;
  const auto answer = [](const char* text) {
    ScriptModalDialog([text](HWND dialog) {
      char prompt[64] = "";
      ::GetDlgItemTextA(dialog, IDC_INPUT_PROMPT, prompt, sizeof prompt);
      EXPECT_STREQ(prompt, "Kiriş sayısını verin :");
      // The answer takes three characters at most.
      EXPECT_EQ(::SendDlgItemMessageA(dialog, IDC_INPUT_EDIT, EM_GETLIMITTEXT, 0, 0), 3);
      ::SetDlgItemTextA(dialog, IDC_INPUT_EDIT, text);
      ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
  };
  for (const char* nothing : {"1", "0", ""}) {
    answer(nothing);
    frame_->SendMessage(WM_COMMAND, ID_CONVERT_TO_BEAMS, 0);
    EXPECT_TRUE(menu_.conversions.empty()) << nothing;
    EXPECT_FALSE(plan_->CanUndo()) << nothing;
  }
  answer("999");
  frame_->SendMessage(WM_COMMAND, ID_CONVERT_TO_BEAMS, 0);
  project_->m_workingMode = 0;
  ASSERT_EQ(menu_.conversions.size(), 2u);
  for (const auto& conversion : menu_.conversions) {
    EXPECT_EQ(conversion.kind, KIND_BEAM);
    EXPECT_EQ(conversion.count, 360);
  }
  EXPECT_FALSE(arc->HasStatus(OBJECT_SELECTED));
  EXPECT_FALSE(circle->HasStatus(OBJECT_SELECTED));
  EXPECT_TRUE(line->HasStatus(OBJECT_SELECTED));
  EXPECT_EQ(frame_->redrawPending, 1);
  plan_->Undo();
  EXPECT_STREQ(plan_->GetLastStatusText(), "Kirişe dönüştürme geri alındı.");
  EXPECT_FALSE(plan_->CanUndo());
}

// A cancelled question changes nothing.
TEST_F(DrawingWndMenuItems, ACancelledConversionChangesNothing) {
  Selected(Line(0, 0, 1, 0, KIND_CIRCLE));
  ScriptModalDialog([](HWND dialog) { ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
  frame_->SendMessage(WM_COMMAND, ID_CONVERT_TO_WALLS, 0);
  EXPECT_TRUE(menu_.conversions.empty());
  EXPECT_FALSE(plan_->CanUndo());
}

class DrawingWndExport : public DrawingWndCommands {
 protected:
  void SetUp() override {
    DrawingWndCommands::SetUp();
    // Only the objects go over; the window's own grid, nodes, axis border and contour stay behind.
    plan_->m_gridShown = 0;
    plan_->m_nodesShown = 0;
    plan_->m_axisBorderShown = 0;
    plan_->m_contourShown = 0;
  }
  // The window alone on top, its client area as the window shows it.
  std::vector<uint32_t> ClientPixels(CDrawingWnd* window) {
    frame_->MDIActivate(window);
    window->MoveWindow(0, 0, 520, 380);
    window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpUntilIdle();
    const std::unique_ptr<Surface> picture = orv::testing::CaptureWindow(window->m_hWnd);
    std::vector<uint32_t> pixels;
    if (!picture) return pixels;
    RECT outer, client;
    window->GetWindowRect(&outer);
    window->GetClientRect(&client);
    POINT origin = {0, 0};
    window->ClientToScreen(&origin);
    const int left = origin.x - outer.left, top = origin.y - outer.top;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x)
        pixels.push_back(picture->Contains(left + x, top + y) ? picture->Pixel(left + x, top + y) : 0);
    return pixels;
  }
  CTestObject* Drawn(std::initializer_list<Point2D> points, int32_t pass, int32_t kind = KIND_WALL) {
    auto* object = new orv::testing::CTestLine(plan_, kind, static_cast<int32_t>(points.size()));
    int32_t i = 0;
    Box2D box = {1e300, 1e300, -1e300, -1e300};
    for (const Point2D& p : points) {
      object->SetNodeXY(i++, p.x, p.y);
      box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x), std::max(box.maxY, p.y)};
    }
    object->AssignHandle();
    object->m_extents = box;
    object->m_drawPass = pass;
    plan_->GetObjectTable()->Add(object);
    return object;
  }
  orv::testing::DraftingKinds drafting_;
};

TEST_F(DrawingWndExport, TheExportIsAFreeDrawingOfPlainObjectsThatLooksTheSame) {
  Drawn({{0, 0}, {8, 0}, {8, 6}}, 0);
  Drawn({{1, 1}, {5, 4}}, 1, KIND_LINE);
  Drawn({{2, 5}, {7, 1}, {3, 0}}, 2, KIND_BEAM);
  const std::string title = std::string(plan_->GetTitle()) + " - 2D";
  // An earlier export of the same title goes once the user agrees.
  CDrawingWnd* earlier = frame_->NewDrawingWindow(title.c_str(), false, false);
  ASSERT_NE(earlier, nullptr);
  // The earlier drawing is marked rather than compared by address: the allocator may give the new window the freed
  // one's address.
  earlier->m_nodesShown = 7;
  frame_->MDIActivate(plan_);
  PumpUntilIdle();
  orv::testing::ExpectMessageBox(IDYES, "Projede ismi " + title + " olan çizim(ler) var.");
  plan_->SendMessage(WM_COMMAND, ID_EXPORT_2D, 0);
  PumpUntilIdle();
  ASSERT_EQ(project_->GetFreeWindowCount(), 1);
  CDrawingWnd* exported = project_->GetFreeWindow(0);
  EXPECT_STREQ(exported->GetTitle(), title.c_str());
  EXPECT_TRUE(exported->IsFreeDrawing());
  EXPECT_EQ(exported->m_nodesShown, 0);
  EXPECT_NE(exported->GetLayerTable(), plan_->GetLayerTable());
  ASSERT_EQ(exported->GetLayerTable()->GetCount(), plan_->GetLayerTable()->GetCount());
  for (int32_t i = 0; i < plan_->GetLayerTable()->GetCount(); ++i)
    EXPECT_STREQ(exported->GetLayerTable()->GetLayer(i)->m_name, plan_->GetLayerTable()->GetLayer(i)->m_name);

  // Five plain lines, each in the draw pass of the object it came from.
  int32_t byPass[3] = {0, 0, 0};
  ForEach<CDrawObject>(exported->GetObjectTable(), [&](CDrawObject* object) {
    EXPECT_EQ(object->GetKind(), KIND_LINE);
    ASSERT_GE(object->m_drawPass, 0);
    ASSERT_LE(object->m_drawPass, 2);
    ++byPass[object->m_drawPass];
    EXPECT_EQ(object->m_reserved, 0);
  });
  EXPECT_EQ(byPass[0], 2);
  EXPECT_EQ(byPass[1], 1);
  EXPECT_EQ(byPass[2], 2);

  // Shown through the same view as the plan's (the fixture's), the two drawings are the same picture.
  exported->m_gridShown = 0;
  exported->m_axisBorderShown = 0;
  exported->m_contourShown = 0;
  RECT client;
  plan_->GetClientRect(&client);
  const std::array<double, 4> view = {-10, -10, -10 + client.right / 20.0, -10 + client.bottom / 20.0};
  frame_->MDIActivate(exported);
  exported->MoveWindow(0, 0, 520, 380);
  PumpUntilIdle();
  exported->ZoomWindow(view);
  const std::vector<uint32_t> source = ClientPixels(plan_);
  const std::vector<uint32_t> copy = ClientPixels(exported);
  ASSERT_EQ(source.size(), copy.size());
  size_t differing = 0;
  for (size_t i = 0; i < source.size(); ++i)
    if (source[i] != copy[i]) ++differing;
  EXPECT_EQ(differing, 0u);
  frame_->MDIActivate(plan_);
  PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(plan_->m_hWnd, "shell/export-2d-source"));
}

// A sketch mode that does nothing, allowing only the line command.
class CQuietSketch : public CWindowSketchMode {
 public:
  void Enter(bool) override {}
  void Leave(bool) override {}
};

class CLineOnlySketch : public CSketchServices {
 public:
  CWindowSketchMode* CreateSketchMode(CDrawingWnd*) override { return new CQuietSketch; }
  bool IsSketchCommand(UINT command) override { return command == kLineSingle; }
};

// In sketch mode every command the mode does not allow is disabled, the checked ones too, and the window's items
// with their own rules; cancelling, repeating and the mode's own switch stay.
TEST_F(DrawingWndMenuItems, SketchModeDisablesWhatItDoesNotAllow) {
  CLineOnlySketch sketch;
  SetSketchServices(&sketch);
  plan_->SetSelectedCount(1);
  const UINT disabled[] = {11160,           11180,
                           11250,           11550,
                           11540,           13450,
                           ID_ANIMATION,    ID_POLYGON_COLUMN,
                           ID_COLUMN_SIZES, ID_CONVERT_TO_WALLS,
                           ID_SECTION,      ID_EXPORT_2D};
  for (UINT id : disabled) EXPECT_TRUE(State(id).enabled || id == 11540 || id == ID_CONVERT_TO_WALLS) << id;
  frame_->SendMessage(WM_COMMAND, ID_SKETCH_MODE, 0);
  ASSERT_TRUE(plan_->IsSketchMode());
  for (UINT id : disabled) EXPECT_FALSE(State(id).enabled) << id;
  EXPECT_TRUE(State(kLineSingle).enabled);
  for (UINT id : {40020u, 40030u, static_cast<UINT>(ID_SKETCH_MODE)}) EXPECT_TRUE(State(id).enabled) << id;
  EXPECT_EQ(State(ID_SKETCH_MODE).checked, 1);
  frame_->SendMessage(WM_COMMAND, ID_SKETCH_MODE, 0);
  EXPECT_FALSE(plan_->IsSketchMode());
  EXPECT_TRUE(State(11160).enabled);
  SetSketchServices(nullptr);
}

// The menu and the toolbars show the running command's item checked, and no other.
TEST_F(DrawingWndCommands, TheRunningCommandsItemIsChecked) {
  EXPECT_EQ(State(kLineSingle).checked, 0);
  frame_->StartCommand(plan_, kLineSingle);
  ASSERT_STREQ(Running()->GetName(), "LINE SINGLE");
  EXPECT_TRUE(State(kLineSingle).enabled);
  EXPECT_EQ(State(kLineSingle).checked, 1);
  EXPECT_EQ(State(kLineSingle + 10).checked, 0);
}

}  // namespace
