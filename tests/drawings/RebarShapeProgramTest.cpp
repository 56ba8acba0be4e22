// Rebar shapes as a person meets them in the program: a project holding one in a free drawing window opened from the
// preview dialog, the shape cloned and the copy turned with the editing commands from the toolbars, and a damaged
// project refused with the reader's message.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drawings/DrawingsLayerServices.h"
#include "drawings/RebarShape.h"
#include "drawings/RebarShapeCreators.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/GeneralOptions.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "platform/system/Paths.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "tests/shell/AppFixture.h"
#include "ui/OrvToolBar.h"
#include "ui/ToolbarButton.h"

namespace {

using orv::testing::Bytes;
using orv::testing::ExpectMessageBox;
using orv::testing::PumpUntilIdle;
using orv::testing::ReadBytes;
using orv::testing::ScriptModalDialog;

constexpr UINT kCloneCommand = 13670;   // "CLONE"
constexpr UINT kRotateCommand = 13180;  // "ROTATE"
constexpr double kDegree = 3.14159265358979323846 / 180;

// The hooked bar the project keeps: its anchor (the main segment's start) and its label, half a metre above the
// middle of the main segment.
constexpr Point2D kAnchor{1, 2};

class RebarShapeInTheProgram : public orv::testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The program's own wiring up to the detail drawings, whose shapes the project reader must know.
    InstallDrawingsLayerServices();
    orv::platform::SetInitialShowCommand(SW_SHOWNORMAL);
    app_ = new COrvApp;
    app_->SetCurrentHandles();
    ASSERT_TRUE(app_->InitInstance());
    PumpUntilIdle();
    DismissSplash();
    frame_ = app_->mainFrame;
    ASSERT_NE(frame_, nullptr);
  }
  void TearDown() override {
    if (app_) {
      if (app_->mainFrame && ::IsWindow(app_->mainFrame->m_hWnd)) app_->mainFrame->DestroyWindow();
      delete app_;
    }
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    RemoveDrawingsLayerServices();
    AppTest::TearDown();
  }

  void Command(UINT id) {
    frame_->SendMessage(WM_COMMAND, id, 0);
    PumpUntilIdle();
  }
  // The next file dialog takes `path` as the user's choice.
  static void ChooseFile(const std::string& path) {
    ScriptModalDialog([path](HWND dialog) {
      ::SetDlgItemTextA(dialog, 1152, path.c_str());
      ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
  }
  std::string WinPath(const std::string& name) const { return WindowsPathFromHost(ProgramPath(name)); }

  // A new project whose free drawing window holds one labelled hooked bar, saved under the name and left open.
  std::string SaveProjectWithShape(const std::string& name) {
    Command(ID_NEW_PROJECT);
    Command(ID_NEW_DRAWING_WINDOW);
    CProject* project = GetOpenProject();
    EXPECT_EQ(project->GetFreeWindowCount(), 1);
    CDrawingWnd* sheet = project->GetFreeWindow(0);
    CRebarShape* shape =
        CreateHookedBarShape(sheet, 1, 0, 0.1, 0.4, 3.5, 0.4, kAnchor.x, kAnchor.y, 0.05, 0.15, "4F16", 1, 2, 3, 1, 1);
    std::strcpy(shape->m_labelText, "7");
    shape->m_labelSegment = 3;
    shape->m_labelFraction = 0.5;
    shape->m_labelOffset = 0.6;
    shape->m_labelColor = 4;
    shape->m_labelOn = 1;
    sheet->RegenerateAll();
    // Eighty pixels a metre from (-0.5, -0.5) up: the view the project keeps.
    RECT client;
    sheet->GetClientRect(&client);
    sheet->ZoomWindow({-0.5, -0.5, -0.5 + client.right / 80.0, -0.5 + client.bottom / 80.0});
    PumpUntilIdle();
    const std::string path = WinPath(name);
    ChooseFile(path);
    Command(ID_SAVE_PROJECT_AS);
    return path;
  }

  static std::vector<CRebarShape*> Shapes(CDrawingWnd* window) {
    std::vector<CRebarShape*> shapes;
    ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
      if (object->GetKind() == KIND_REBAR_SHAPE) shapes.push_back(dynamic_cast<CRebarShape*>(object));
    });
    return shapes;
  }

  POINT Device(CDrawingWnd* window, Point2D p) const {
    double x = 0, y = 0;
    window->WorldToDevice(p.x, p.y, &x, &y);
    return {static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
  }
  // Where a click on the point lands in world co-ordinates: on its pixel.
  Point2D World(CDrawingWnd* window, Point2D p) const {
    const POINT d = Device(window, p);
    Point2D w{};
    window->DeviceToWorld(d.x, d.y, &w.x, &w.y);
    return w;
  }
  void ClickAt(CDrawingWnd* window, Point2D p, orv::testing::MouseButton button = orv::testing::MouseButton::Left) {
    orv::testing::Click(window->m_hWnd, Device(window, p), button);
    PumpUntilIdle();
  }
  void MoveTo(CDrawingWnd* window, Point2D p) {
    orv::testing::MoveMouse(window->m_hWnd, Device(window, p));
    PumpUntilIdle();
  }
  // The user's way to an editing command: its button on whichever of the frame's toolbars shows it.
  bool ClickToolbarButton(UINT command) {
    for (UINT id : CMainFrame::kToolbarIds) {
      COrvToolBar* bar = frame_->GetToolbar(id);
      if (!bar || !bar->m_hWnd || !bar->IsWindowVisible()) continue;
      for (int i = 0; i < bar->GetButtonCount(); ++i) {
        COrvToolbarButton* button = bar->GetButton(i);
        if (!button || button->m_commandId != command) continue;
        RECT item;
        bar->GetItemRect(i, &item);
        orv::testing::Click(bar->m_hWnd, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
        PumpUntilIdle();
        return true;
      }
    }
    return false;
  }

  COrvApp* app_ = nullptr;
  CMainFrame* frame_ = nullptr;
};

// Each text's anchor where its segment and fraction put it.
void ExpectTextsOnTheirSegments(const CRebarShape* shape) {
  for (int32_t i = 0; i < shape->GetTextCount(); ++i) {
    const RebarTextRecord& text = shape->GetText(i);
    const auto k = static_cast<size_t>(text.segment - 1);
    const double x = shape->m_x[k] + text.fraction * (shape->m_x[k + 1] - shape->m_x[k]);
    const double y = shape->m_y[k] + text.fraction * (shape->m_y[k + 1] - shape->m_y[k]);
    EXPECT_NEAR(text.x, x, 1e-9) << text.text;
    EXPECT_NEAR(text.y, y, 1e-9) << text.text;
  }
}

TEST_F(RebarShapeInTheProgram, AnOpenedShapeIsDrawnAndACloneTurnedBy30CarriesItsTexts) {
  const std::string path = SaveProjectWithShape("donati.prj");
  Command(ID_CLOSE_PROJECT);
  ASSERT_EQ(GetOpenProject(), nullptr);

  ChooseFile(path);
  Command(ID_OPEN_PROJECT);
  CProject* project = GetOpenProject();
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->GetFreeWindowCount(), 1);
  CDrawingWnd* sheet = project->GetFreeWindow(0);
  ASSERT_NE(sheet->m_hWnd, nullptr);
  std::vector<CRebarShape*> shapes = Shapes(sheet);
  ASSERT_EQ(shapes.size(), 1u);
  CRebarShape* shape = shapes[0];
  ASSERT_NE(shape, nullptr);
  EXPECT_STREQ(shape->m_labelText, "7");
  EXPECT_EQ(shape->m_labelOn, 1);
  ASSERT_EQ(shape->GetTextCount(), 7);
  EXPECT_STREQ(shape->GetText(5).text, "L=470");
  frame_->MDIActivate(sheet->GetParentFrame());
  PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(sheet->m_hWnd, "drawings/opened-rebar-shape"));

  // A click on the main segment picks the shape; the clone command takes it half a metre down.
  sheet->m_gridSnap = 0;
  sheet->m_ortho = 0;
  sheet->SetFocus();
  ClickAt(sheet, {kAnchor.x + 1, kAnchor.y});
  ASSERT_TRUE(shape->HasStatus(OBJECT_SELECTED));
  ASSERT_TRUE(ClickToolbarButton(kCloneCommand));
  ClickAt(sheet, {kAnchor.x + 4, kAnchor.y - 1}, orv::testing::MouseButton::Right);  // picking ends
  const Point2D from = World(sheet, {kAnchor.x + 4, kAnchor.y - 1});
  const Point2D to = World(sheet, {kAnchor.x + 4, kAnchor.y - 2});
  ClickAt(sheet, {kAnchor.x + 4, kAnchor.y - 1});
  ClickAt(sheet, {kAnchor.x + 4, kAnchor.y - 2});
  sheet->SendMessage(WM_CHAR, 27, 0);
  PumpUntilIdle();
  shapes = Shapes(sheet);
  ASSERT_EQ(shapes.size(), 2u);
  CRebarShape* copy = shapes[0] == shape ? shapes[1] : shapes[0];
  ASSERT_NE(copy->GetHandle(), shape->GetHandle());
  EXPECT_EQ(copy->m_labelOn, 1);
  const double dx = to.x - from.x, dy = to.y - from.y;
  for (int32_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(copy->m_x[static_cast<size_t>(i)], shape->m_x[static_cast<size_t>(i)] + dx, 1e-9);
    EXPECT_NEAR(copy->m_y[static_cast<size_t>(i)], shape->m_y[static_cast<size_t>(i)] + dy, 1e-9);
  }
  ExpectTextsOnTheirSegments(copy);

  // The copy turns by 30 degrees about its anchor: the angle typed into the coordinate box.
  const Point2D base{copy->m_x[2], copy->m_y[2]};
  ClickAt(sheet, {base.x + 1.5, base.y});
  ASSERT_TRUE(copy->HasStatus(OBJECT_SELECTED));
  ASSERT_FALSE(shape->HasStatus(OBJECT_SELECTED));
  ASSERT_TRUE(ClickToolbarButton(kRotateCommand));
  ClickAt(sheet, {kAnchor.x + 4, kAnchor.y + 1}, orv::testing::MouseButton::Right);  // picking ends
  ClickAt(sheet, base);
  const Point2D pivot = World(sheet, base);
  ClickAt(sheet, {base.x + 2, base.y});
  MoveTo(sheet, {base.x + 1.5, base.y + 1});
  sheet->SetFocus();
  orv::testing::TypeText("a");
  PumpUntilIdle();
  orv::testing::TypeText("30");
  orv::testing::PressKey(VK_RETURN);
  PumpUntilIdle();
  ClickAt(sheet, {pivot.x + 2 * std::cos(30 * kDegree), pivot.y + 2 * std::sin(30 * kDegree)});

  EXPECT_NEAR(copy->m_planAngle, 30, 1e-6);
  EXPECT_EQ(shape->m_planAngle, 0);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(copy->GetSegmentAngle(i), shape->GetSegmentAngle(i)) << i;
  // Every point turned about the pivot, and the texts on their segments.
  for (int32_t i = 0; i < 6; ++i) {
    const auto k = static_cast<size_t>(i);
    const double x = shape->m_x[k] + dx - pivot.x, y = shape->m_y[k] + dy - pivot.y;
    const double c = std::cos(30 * kDegree), s = std::sin(30 * kDegree);
    EXPECT_NEAR(copy->m_x[k], pivot.x + c * x - s * y, 1e-6) << i;
    EXPECT_NEAR(copy->m_y[k], pivot.y + s * x + c * y, 1e-6) << i;
  }
  ExpectTextsOnTheirSegments(copy);
  sheet->SetFocus();
  PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(sheet->m_hWnd, "drawings/turned-rebar-shape-copy"));
}

TEST_F(RebarShapeInTheProgram, AProjectWhoseShapeCountsLieIsRefusedNamingTheShapesRecord) {
  const std::string path = SaveProjectWithShape("tam.prj");
  CProject* project = GetOpenProject();
  CRebarShape* shape = Shapes(project->GetFreeWindow(0))[0];
  const Bytes whole = ReadBytes(ProgramPath("tam.prj"));
  // The shape's first text record (its text and face fields) is found by its bytes; its count is just before it,
  // and the point count just before the first point.
  const RebarTextRecord& first = shape->GetText(0);
  const size_t record = whole.find(Bytes(first.text, REBAR_TEXT_SIZE) + Bytes(first.face, REBAR_FACE_SIZE));
  ASSERT_NE(record, Bytes::npos);
  double x0 = shape->m_x[0];
  const size_t point = whole.find(Bytes(reinterpret_cast<const char*>(&x0), 8));
  ASSERT_NE(point, Bytes::npos);
  ASSERT_LT(point, record);
  const std::string shown = std::filesystem::canonical(ProgramFolder()).string() + "/yalan.prj";
  for (size_t place : {record - 4, point - 4}) {
    SCOPED_TRACE(place);
    Bytes lying = whole;
    const int32_t lie = 1 << 24;
    std::memcpy(&lying[place], &lie, 4);
    orv::testing::WriteBytes(ProgramPath("yalan.prj"), lying);
    ExpectMessageBox(IDOK, "Dosya " + shown +
                               "\nbozuk: 1. serbest çizim penceresindeki 1. nesnenin (Donatı) kaydı geçersiz, "
                               "açılmadı.");
    ChooseFile(WinPath("yalan.prj"));
    Command(ID_OPEN_PROJECT);
    // The open project stays, its window and shape with it.
    EXPECT_EQ(GetOpenProject(), project);
    EXPECT_EQ(Shapes(project->GetFreeWindow(0)).size(), 1u);
  }
  EXPECT_STREQ(project->m_path, path.c_str());
}

}  // namespace
