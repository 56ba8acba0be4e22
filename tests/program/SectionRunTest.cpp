// A section run as the user meets it: a project with a column, a wall and a section line stored in it is saved and
// opened again, and the section is run on its plan: a drawing window "KESİT - name" comes with the column's cut
// hatched and the wall's not, and every line of it is one of the lines worked by hand (both outlines in the cut
// colour, the ground line); Escape answered "Evet" during the run leaves no window, "Hayır" goes on, and "Evet"
// while the lines are written keeps those written before the question. A beam on two columns cut along its length
// is one concrete polygon, the portal's, under one hatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "architecture/wall/Wall.h"
#include "drafting/Hatch.h"
#include "drafting/Line.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/SettingsRecord.h"
#include "model/Story.h"
#include "platform/testing/Golden.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "platform/windowing/Hooks.h"
#include "program/ProgramServices.h"
#include "render/Light.h"
#include "render/SectionGenerator.h"
#include "resources/render.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "tests/program/ProgramFixture.h"
#include "tests/render/ResultWindowFixture.h"

namespace {

using orv::testing::PumpUntilIdle;

// A line of the section drawing: its colour and its ends in section co-ordinates.
struct SectionRunLine {
  int32_t color;
  Point2D from, to;
};

// The same line, drawn either way.
bool SameSectionRunLine(const SectionRunLine& a, const SectionRunLine& b) {
  const auto near = [](const Point2D& p, const Point2D& q) {
    return std::fabs(p.x - q.x) < 1e-9 && std::fabs(p.y - q.y) < 1e-9;
  };
  return a.color == b.color &&
         ((near(a.from, b.from) && near(a.to, b.to)) || (near(a.from, b.to) && near(a.to, b.from)));
}

// The lines of the column-and-wall section, worked by hand.
std::vector<SectionRunLine> ColumnAndWallLines() {
  return {
      {1, {0, 0}, {0.4, 0}},    {1, {0.4, 0}, {0.4, 2.8}}, {1, {0.4, 2.8}, {0, 2.8}},   {1, {0, 2.8}, {0, 0}},
      {1, {1.2, 0}, {4.2, 0}},  {1, {4.2, 0}, {4.2, 2.3}}, {1, {4.2, 2.3}, {1.2, 2.3}}, {1, {1.2, 2.3}, {1.2, 0}},
      {235, {-1.4, 0}, {0, 0}}, {235, {0.4, 0}, {1.2, 0}}, {235, {4.2, 0}, {5.6, 0}},
  };
}

// An object that describes no solid but presses Escape when the section asks it for its faces.
class CEscapeInTheSection : public CDrawObject {
 public:
  explicit CEscapeInTheSection(CDrawingWndModel* window) : CDrawObject(window, 1) {}
  CDrawObject* Clone() const override { return nullptr; }
  void BuildSectionFaces(CFaceList*) override { orv::testing::KeyDown(VK_ESCAPE); }
};

class SectionRun : public orv::testing::ResultWindowTest {
 protected:
  void SetUp() override {
    ResultWindowTest::SetUp();
    InstallProgramServices();
  }
  void TearDown() override {
    orv::testing::KeyUp(VK_ESCAPE);
    ResultWindowTest::TearDown();
  }

  // A 40 × 40 column at the origin and a 20 cm wall from (1, 0) to (4, 0), cut along y = 0 and looked at from the
  // front; written to a file.
  std::string WriteColumnAndWall() {
    g_objectSettings->m_wall.m_thickness = 0.2;
    g_objectSettings->m_wall.m_delta = 0.1;
    CProject project;
    project.InitNew("Kesit");
    CDrawingWnd* plan = project.GetStory(0)->GetWindow();
    auto* column = new CColumn(plan);
    column->AddNodePoints(3);
    column->m_xLength = column->m_yLength = 0.4;
    column->m_deltaX = column->m_deltaY = 0.2;
    column->AssignHandle();
    column->m_anchor = column->m_origin = Point2D{0, 0};
    column->ConnectNodes();
    plan->GetObjectTable()->Add(column);
    column->FollowNodes();
    column->RebuildGeometry();
    auto* wall = new CWall(plan, KIND_WALL);
    wall->SetNodeXY(0, 1, 0);
    wall->SetNodeXY(1, 4, 0);
    wall->AssignHandle();
    wall->NormalizeDirection();
    wall->AddToWindow(plan, 0);
    plan->RegenerateAll();
    // As the SECTION command stores a section: its line and its copy of the settings.
    auto section = std::make_unique<CSectionDef>();
    section->points = {{-1, 0}, {5, 0}};
    CSectionSettings settings;
    std::snprintf(settings.m_name, sizeof settings.m_name, "%s", "A-A");
    section->SetSettings(settings);
    project.m_sections.push_back(std::move(section));
    project.m_nextSectionNumber = 2;
    const std::string path = ProgramPath("kesit.prj");
    EXPECT_TRUE(project.Write(path.c_str()));
    return path;
  }

  // A 40 × 40 column at the point of the plan.
  static CColumn* AddColumn(CDrawingWnd* plan, Point2D at) {
    auto* column = new CColumn(plan);
    column->AddNodePoints(3);
    column->m_xLength = column->m_yLength = 0.4;
    column->m_deltaX = column->m_deltaY = 0.2;
    column->AssignHandle();
    column->m_anchor = column->m_origin = at;
    column->ConnectNodes();
    plan->GetObjectTable()->Add(column);
    column->FollowNodes();
    column->RebuildGeometry();
    return column;
  }

  // The open project's section drawings titled so.
  static int32_t SectionWindows(const char* title) {
    CProject* project = GetOpenProject();
    int32_t count = 0;
    for (int32_t i = 0; project && i < project->GetFreeWindowCount(); ++i)
      if (std::string(project->GetFreeWindow(i)->GetTitle()) == title) ++count;
    return count;
  }
};

TEST_F(SectionRun, ASectionOfTheReopenedProjectOpensItsDrawingWindow) {
  const std::string path = WriteColumnAndWall();
  ASSERT_TRUE(app_->mainFrame->OpenProjectFile(path.c_str(), true));
  PumpUntilIdle();
  CProject* project = GetOpenProject();
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->m_sections.size(), 1u);
  CDrawingWnd* plan = project->GetStory(0)->GetWindow();
  ASSERT_NE(plan, nullptr);
  {
    auto generator = std::make_unique<CSectionGenerator>(*project->m_sections[0], plan, SECTION_MODE_DRAWING);
    generator->Run();
    PumpUntilIdle();
    EXPECT_FALSE(generator->Aborted());
    ASSERT_NE(generator->OutputWindow(), nullptr);
    // The column and the wall gave their faces, and both are cut.
    EXPECT_GE(generator->Groups().size(), 2u);
    size_t cut = 0;
    for (const auto& group : generator->Groups()) cut += group->m_cutSegments.empty() ? 0 : 1;
    EXPECT_GE(cut, 2u);
  }
  EXPECT_EQ(SectionWindows("KESİT - A-A"), 1);
  CDrawingWnd* drawing = nullptr;
  for (int32_t i = 0; i < project->GetFreeWindowCount(); ++i)
    if (std::string(project->GetFreeWindow(i)->GetTitle()) == "KESİT - A-A") drawing = project->GetFreeWindow(i);
  ASSERT_NE(drawing, nullptr);
  // One hatch, the column's concrete swatch; the wall's swatch 25000 is no hatch.
  std::vector<CHatch*> hatches;
  std::vector<SectionRunLine> lines;
  ForEach<CDrawObject>(drawing->GetObjectTable(), [&](CDrawObject* object) {
    if (auto* hatch = dynamic_cast<CHatch*>(object)) hatches.push_back(hatch);
    if (auto* line = dynamic_cast<CLine*>(object))
      lines.push_back({line->m_color, {line->m_x[0], line->m_y[0]}, {line->m_x[1], line->m_y[1]}});
  });
  ASSERT_EQ(hatches.size(), 1u);
  EXPECT_EQ(hatches[0]->m_bitmapId, 25050);
  EXPECT_EQ(hatches[0]->m_type, HATCH_TYPE_BITMAP);
  // The column's outline is the hatch's boundary: 0.4 wide from x = 0.
  double low = 1e300, high = -1e300;
  for (int32_t k = 0; k < hatches[0]->GetPointCount(); ++k) {
    low = std::min(low, hatches[0]->m_x[static_cast<size_t>(k)]);
    high = std::max(high, hatches[0]->m_x[static_cast<size_t>(k)]);
  }
  EXPECT_NEAR(low, 0, 1e-9);
  EXPECT_NEAR(high, 0.4, 1e-9);
  // Every line of the drawing, in section co-ordinates (x along the section from the smallest x of the building,
  // z up from the storey's base): the column cut through its middle, 0.4 wide and the storey's 2.8 m high; the
  // wall cut along its length, from x = 1.2 to 4.2 and 2.3 m high, both outlined in the cut colour; their back
  // halves lie behind the cuts and show nothing. The ground line runs from -X/3 to 4X/3 (X = 4.2, the largest x)
  // in the wall's colour and leaves out the cut areas.
  const std::vector<SectionRunLine> expected = ColumnAndWallLines();
  std::vector<bool> found(expected.size(), false);
  for (const SectionRunLine& line : lines) {
    bool listed = false;
    for (size_t i = 0; i < expected.size() && !listed; ++i)
      if (!found[i] && SameSectionRunLine(line, expected[i])) listed = found[i] = true;
    EXPECT_TRUE(listed) << "an unlisted line of colour " << line.color << " from (" << line.from.x << ", "
                        << line.from.y << ") to (" << line.to.x << ", " << line.to.y << ")";
  }
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(found[i]) << "no line of colour " << expected[i].color << " from (" << expected[i].from.x << ", "
                          << expected[i].from.y << ") to (" << expected[i].to.x << ", " << expected[i].to.y << ")";
  drawing->ZoomExtents(false, false);
  PumpUntilIdle();
  EXPECT_TRUE(MatchesGolden(*orv::testing::CaptureWindow(drawing->m_hWnd), "program/section-column-wall"));
  bool listed = false;
  for (int32_t i = 0; i < app_->mainFrame->childWindows.GetCount(); ++i)
    if (auto* window = dynamic_cast<CDrawingWnd*>(static_cast<CWnd*>(app_->mainFrame->childWindows.GetAt(i))))
      listed = listed || std::string(window->GetTitle()) == "KESİT - A-A";
  EXPECT_TRUE(listed);
}

TEST_F(SectionRun, EscapeAnsweredYesLeavesNoWindowAndNoGoesOn) {
  const std::string path = WriteColumnAndWall();
  ASSERT_TRUE(app_->mainFrame->OpenProjectFile(path.c_str(), true));
  PumpUntilIdle();
  CProject* project = GetOpenProject();
  ASSERT_NE(project, nullptr);
  CDrawingWnd* plan = project->GetStory(0)->GetWindow();
  ASSERT_NE(plan, nullptr);
  auto* escape = new CEscapeInTheSection(plan);
  escape->AssignHandle();
  plan->GetObjectTable()->Add(escape);
  const struct {
    int answer;
    int32_t windows;
  } cases[] = {{IDYES, 0}, {IDNO, 1}};
  for (const auto& c : cases) {
    orv::testing::KeyUp(VK_ESCAPE);
    orv::testing::ExpectMessageBox(c.answer, "İşlemden Vazgeçilsin mi ?");
    auto generator = std::make_unique<CSectionGenerator>(*project->m_sections[0], plan, SECTION_MODE_DRAWING);
    generator->Run();
    PumpUntilIdle();
    EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
    EXPECT_EQ(generator->Aborted(), c.answer == IDYES);
    EXPECT_EQ(SectionWindows("KESİT - A-A"), c.windows);
  }
}

// An Escape pressed before a run (the one that ended the section command, say) is no wish to stop it: the section
// drawing and "Kesit Render" from the menu come without a question. One pressed while "Kesit Render" collects the
// faces asks, and "Evet" leaves no picture.
TEST_F(SectionRun, OnlyAnEscapePressedWhileTheSectionRunsAsksWhetherToStop) {
  const std::string path = WriteColumnAndWall();
  ASSERT_TRUE(app_->mainFrame->OpenProjectFile(path.c_str(), true));
  PumpUntilIdle();
  CProject* project = GetOpenProject();
  ASSERT_NE(project, nullptr);
  CDrawingWnd* plan = project->GetStory(0)->GetWindow();
  ASSERT_NE(plan, nullptr);
  orv::testing::AddCamera(plan, {2, -6, 1.5}, 90, 1);
  g_objectSettings->m_render.m_imageWidth = 40;
  g_objectSettings->m_render.m_imageHeight = 30;
  const auto pressEscape = [] {
    orv::testing::KeyDown(VK_ESCAPE);
    orv::testing::KeyUp(VK_ESCAPE);
  };

  pressEscape();
  CSectionGenerator drawing(*project->m_sections[0], plan, SECTION_MODE_DRAWING);
  drawing.Run();
  PumpUntilIdle();
  EXPECT_FALSE(drawing.Aborted());
  EXPECT_EQ(SectionWindows("KESİT - A-A"), 1);

  const int32_t windows = app_->mainFrame->renderWindows.GetCount();
  const auto sectionRender = [&] {
    orv::testing::ScriptModalDialog([](HWND dialog) { orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4}); });
    EXPECT_TRUE(orv::testing::ChooseFromMenu(app_->mainFrame, ID_SECTION_RENDER));
    PumpUntilIdle();
    EXPECT_EQ(orv::testing::PendingModalScripts(), 0u);
  };
  app_->mainFrame->MDIActivate(plan);
  pressEscape();
  sectionRender();
  EXPECT_EQ(app_->mainFrame->renderWindows.GetCount(), windows + 1);
  for (const auto& box : orv::testing::MessageBoxes()) ADD_FAILURE() << box.text;

  auto* escape = new CEscapeInTheSection(plan);
  escape->AssignHandle();
  plan->GetObjectTable()->Add(escape);
  orv::testing::ExpectMessageBox(IDYES, "İşlemden Vazgeçilsin mi ?");
  sectionRender();
  EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
  EXPECT_EQ(app_->mainFrame->renderWindows.GetCount(), windows + 1);
}

// A beam between two columns, cut along its length: the three cuts touch, and their concrete is one polygon under
// one hatch, the portal's outline.
TEST_F(SectionRun, ABeamOnColumnsIsOneMergedPolygonUnderOneHatch) {
  CProject* project = nullptr;
  {
    app_->mainFrame->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
    PumpUntilIdle();
    project = GetOpenProject();
  }
  ASSERT_NE(project, nullptr);
  CDrawingWnd* plan = project->GetStory(0)->GetWindow();
  ASSERT_NE(plan, nullptr);
  AddColumn(plan, {0, 0});
  AddColumn(plan, {4, 0});
  // A 25 cm beam centred on the axis.
  g_objectSettings->m_beam.m_delta = 0.125;
  auto* beam = new CBeam(plan, KIND_BEAM, BEAM_SUBTYPE_BEAM);
  beam->SetNodeXY(0, 0, 0);
  beam->SetNodeXY(1, 4, 0);
  beam->AssignHandle();
  beam->MakeLeftToRight();
  beam->AddToWindow(plan, 0);
  plan->RegenerateAll();
  CSectionDef section;
  section.points = {{-1, 0}, {5, 0}};
  CSectionSettings settings;
  std::snprintf(settings.m_name, sizeof settings.m_name, "%s", "B-B");
  section.SetSettings(settings);
  auto generator = std::make_unique<CSectionGenerator>(section, plan, SECTION_MODE_DRAWING);
  generator->Run();
  PumpUntilIdle();
  ASSERT_FALSE(generator->Aborted());
  // Each member gave its faces and was cut.
  size_t cut = 0;
  for (const auto& group : generator->Groups()) cut += group->m_cutSegments.empty() ? 0 : 1;
  EXPECT_GE(cut, 3u);
  ASSERT_EQ(generator->Merged().size(), 1u) << "the cuts are not one polygon";
  const CCutLoop& portal = generator->Merged()[0];
  EXPECT_LT(portal.m_class, 15) << "not concrete";
  ASSERT_NE(generator->OutputWindow(), nullptr);
  std::vector<CHatch*> hatches;
  ForEach<CDrawObject>(generator->OutputWindow()->GetObjectTable(), [&](CDrawObject* object) {
    if (auto* hatch = dynamic_cast<CHatch*>(object)) hatches.push_back(hatch);
  });
  ASSERT_EQ(hatches.size(), 1u);
  EXPECT_EQ(hatches[0]->m_bitmapId, 25050);
  // The portal: from the first column's outer face to the second's, from the ground to the storey's top, open
  // below the beam between the columns.
  double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
  for (const Point2D& p : portal.m_points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  EXPECT_NEAR(left, 0, 1e-9);
  EXPECT_NEAR(right, 4.4, 1e-9);
  EXPECT_NEAR(bottom, 0, 1e-9);
  EXPECT_NEAR(top, 2.8, 1e-9);
  EXPECT_GE(portal.m_points.size(), 8u) << "not the portal's outline";
  EXPECT_EQ(hatches[0]->GetPointCount(), static_cast<int32_t>(portal.m_points.size()));
}

// Escape pressed once the section's window has come, while its lines are written: "Evet" keeps the window with the
// lines written before the question, each one of the section's own.
LRESULT SectionRunEscapeAtTheWindow(int code, WPARAM wParam, LPARAM lParam) {
  const auto* created = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
  if (code == HCBT_CREATEWND && created && created->lpcs && created->lpcs->lpszName &&
      std::string(created->lpcs->lpszName) == "KESİT - A-A")
    orv::testing::KeyDown(VK_ESCAPE);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(SectionRun, EscapeAnsweredYesWhileTheLinesAreWrittenKeepsThoseWritten) {
  const std::string path = WriteColumnAndWall();
  ASSERT_TRUE(app_->mainFrame->OpenProjectFile(path.c_str(), true));
  PumpUntilIdle();
  CProject* project = GetOpenProject();
  ASSERT_NE(project, nullptr);
  CDrawingWnd* plan = project->GetStory(0)->GetWindow();
  ASSERT_NE(plan, nullptr);
  orv::testing::ExpectMessageBox(IDYES, "İşlemden Vazgeçilsin mi ?");
  HHOOK hook = ::SetWindowsHookExA(WH_CBT, SectionRunEscapeAtTheWindow, nullptr, 0);
  auto generator = std::make_unique<CSectionGenerator>(*project->m_sections[0], plan, SECTION_MODE_DRAWING);
  generator->Run();
  ::UnhookWindowsHookEx(hook);
  PumpUntilIdle();
  EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u) << "no question while the lines were written";
  EXPECT_TRUE(generator->Aborted());
  // More segments than the ten written between two looks at the keyboard.
  ASSERT_GT(generator->Segments().size(), 10u);
  CDrawingWnd* drawing = nullptr;
  for (int32_t i = 0; i < project->GetFreeWindowCount(); ++i)
    if (std::string(project->GetFreeWindow(i)->GetTitle()) == "KESİT - A-A") drawing = project->GetFreeWindow(i);
  ASSERT_NE(drawing, nullptr) << "the window went with the lines written";
  size_t before = 0;
  for (size_t i = 0; i < 9; ++i) before += generator->Segments()[i] && generator->Segments()[i]->m_visible ? 1 : 0;
  const std::vector<SectionRunLine> all = ColumnAndWallLines();
  size_t kept = 0;
  ForEach<CDrawObject>(drawing->GetObjectTable(), [&](CDrawObject* object) {
    auto* line = dynamic_cast<CLine*>(object);
    if (!line) return;
    ++kept;
    const SectionRunLine drawn{line->m_color, {line->m_x[0], line->m_y[0]}, {line->m_x[1], line->m_y[1]}};
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const auto& l) { return SameSectionRunLine(drawn, l); }))
        << "a line the section does not have";
  });
  EXPECT_GT(kept, 0u) << "the lines written before the question are gone";
  EXPECT_EQ(kept, before) << "not the lines written before the question";
  EXPECT_LT(kept, all.size());
}

// As the user meets it: the opened project's plan shows the section's symbol; "Kesit" in the plan's menu lists the
// section, and "&Görüntüle" cuts it into its window; "Kesit Perspektif" and "Kesit Render", chosen from the menu bar
// with the mouse, with a camera in the plan, show the cut building in a render window each.
TEST_F(SectionRun, TheMenusShowTheSymbolListTheSectionAndViewItInPerspective) {
  const std::string path = WriteColumnAndWall();
  ASSERT_TRUE(app_->mainFrame->OpenProjectFile(path.c_str(), true));
  PumpUntilIdle();
  CProject* project = GetOpenProject();
  ASSERT_NE(project, nullptr);
  CDrawingWnd* plan = project->GetStory(0)->GetWindow();
  ASSERT_NE(plan, nullptr);
  project->GetStory(0)->ShowPlanWindow(false);
  app_->mainFrame->MDIActivate(plan);
  plan->MoveWindow(0, 0, 520, 300);
  PumpUntilIdle();
  plan->ZoomWindow({-1.5, -1.2, 5.5, 1.2});
  plan->Invalidate();
  PumpUntilIdle();
  const std::unique_ptr<Surface> planPicture = orv::testing::CaptureWindow(plan->m_hWnd);
  ASSERT_NE(planPicture, nullptr);
  EXPECT_TRUE(MatchesGolden(*planPicture, "program/section-symbol-plan"));

  std::string listed;
  orv::testing::ScriptModalDialog([&](HWND list) {
    char text[64] = {};
    SendDlgItemMessageA(list, IDC_SECTION_LIST, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    listed = text;
    orv::testing::Click(GetDlgItem(list, IDC_SECTION_SHOW), POINT{4, 4});
  });
  plan->SendMessage(WM_COMMAND, ID_SECTION, 0);
  PumpUntilIdle();
  EXPECT_EQ(listed, "A-A");
  EXPECT_EQ(SectionWindows("KESİT - A-A"), 1);
  CDrawingWnd* drawing = nullptr;
  for (int32_t i = 0; i < project->GetFreeWindowCount(); ++i)
    if (std::string(project->GetFreeWindow(i)->GetTitle()) == "KESİT - A-A") drawing = project->GetFreeWindow(i);
  ASSERT_NE(drawing, nullptr);
  drawing->ZoomExtents(false, false);
  PumpUntilIdle();
  EXPECT_TRUE(MatchesGolden(*orv::testing::CaptureWindow(drawing->m_hWnd), "program/section-column-wall"));

  auto* camera = new CLight(plan, LIGHT_SUBTYPE_CAMERA);
  camera->m_position = {2, -6, 1.5};
  camera->m_planAngle = 90;
  camera->AssignHandle();
  plan->GetObjectTable()->Add(camera);
  g_objectSettings->m_render.m_imageWidth = 40;
  g_objectSettings->m_render.m_imageHeight = 30;
  const int32_t windows = app_->mainFrame->renderWindows.GetCount();
  orv::testing::ScriptModalDialog([](HWND dialog) { orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4}); });
  ASSERT_TRUE(orv::testing::ChooseFromMenu(app_->mainFrame, ID_SECTION_PERSPECTIVE));
  EXPECT_EQ(orv::testing::PendingModalScripts(), 0u);
  ASSERT_EQ(app_->mainFrame->renderWindows.GetCount(), windows + 1);
  auto newest = [&]() {
    const int32_t count = app_->mainFrame->renderWindows.GetCount();
    return dynamic_cast<CRenderFrame*>(static_cast<CCameraView*>(app_->mainFrame->renderWindows.GetAt(count - 1)));
  };
  // The cut building's scene is a ray-trace scene either way; "Kesit Perspektif" draws its wire frame.
  CRenderFrame* wire = newest();
  ASSERT_NE(wire, nullptr);
  ASSERT_NE(wire->m_bitmap, nullptr);

  // "Kesit Render" traces the same cut building into a window of its own.
  orv::testing::ScriptModalDialog([](HWND dialog) { orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4}); });
  ASSERT_TRUE(orv::testing::ChooseFromMenu(app_->mainFrame, ID_SECTION_RENDER));
  EXPECT_EQ(orv::testing::PendingModalScripts(), 0u);
  ASSERT_EQ(app_->mainFrame->renderWindows.GetCount(), windows + 2);
  CRenderFrame* traced = newest();
  ASSERT_NE(traced, nullptr);
  ASSERT_NE(traced, wire);
  ASSERT_NE(traced->m_bitmap, nullptr);
  EXPECT_NE(Picture(traced), Picture(wire));
}

}  // namespace
