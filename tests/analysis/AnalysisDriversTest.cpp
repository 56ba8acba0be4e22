// The analysis drivers worked through the structural menu's items on a two-storey frame of one bay: the chain's one
// question, its order and its result bytes, the model check, the stops of a slab without a mesh and of a frame
// mechanism, the unknown earthquake method, the slab analysis of the active window and the display commands'
// messages, and the chain's results against the drivers run one by one.
#include "analysis/AnalysisDrivers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/AnalysisLayerServices.h"
#include "analysis/foundation/FootingPlate.h"
#include "analysis/quake/Spectrum.h"
#include "analysis/results/ResultPlotWnd.h"
#include "analysis/results/SlabForceWnd.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/Input.h"
#include "platform/testing/PlatformTest.h"
#include "resources/analysis.h"
#include "resources/shared.h"
#include "shell/MainFrame.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/SingleFooting.h"
#include "tests/analysis/LoadsFixture.h"
#include "tests/analysis/MainFrameFixture.h"
#include "tests/structure/FootingBuilders.h"
#include "ui/ProgressDlg.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;

constexpr double kBayX = 5, kBayY = 4, kHeight = 3;

// The main frame's progress dialog, with the title it showed each time a user took it or gave it back.
class CRecordingProgressHost : public CProgressDialogHost {
 public:
  explicit CRecordingProgressHost(CProgressDialogHost& frame) : m_frame(frame) {}
  CWnd* DialogParent() override { return m_frame.DialogParent(); }
  CProgressDlg* AcquireProgressDialog(int32_t lines) override {
    ++acquired;
    if (escapeOnAcquire) {
      // The person presses Escape as the progress window comes up.
      escapeOnAcquire = false;
      orv::platform::SetAsyncKeyState(VK_ESCAPE, true);
      orv::platform::SetAsyncKeyState(VK_ESCAPE, false);
    }
    Record();
    return m_frame.AcquireProgressDialog(lines);
  }
  void ReleaseProgressDialog() override {
    Record();
    m_frame.ReleaseProgressDialog();
  }
  // Whether the titles appeared in this order (others may stand between them).
  bool ShowedInOrder(const std::vector<UINT>& ids) const {
    auto at = titles.begin();
    for (UINT id : ids) {
      char text[RES_STRING_SIZE];
      CopyResString(text, sizeof text, id);
      at = std::find(at, titles.end(), std::string(text));
      if (at == titles.end()) return false;
    }
    return true;
  }

  int acquired = 0;
  bool escapeOnAcquire = false;
  std::vector<std::string> titles;

 private:
  void Record() {
    const CProgressDlg* dialog = m_frame.ProgressDialog();
    if (!dialog || !dialog->GetLineText(0)) return;
    const std::string title = dialog->GetLineText(0);
    if (titles.empty() || titles.back() != title) titles.push_back(title);
  }
  CProgressDialogHost& m_frame;
};

class AnalysisDrivers : public orv::testing::MainFrameAnalysisTest {
 protected:
  void SetUp() override {
    MainFrameAnalysisTest::SetUp();
    progress_ = std::make_unique<CRecordingProgressHost>(*frame_);
    SetProgressDialogHost(progress_.get());
  }
  void TearDown() override {
    SetProgressDialogHost(frame_);
    MainFrameAnalysisTest::TearDown();
  }

  void FreshProject() {
    SetOpenProject(nullptr);
    frame_->activeDrawingWindow = nullptr;
    footings_.clear();
    project_ = std::make_unique<CProject>();
    project_->InitNew("Deneme");
    SetOpenProject(project_.get());
  }
  // The storey on top of the base one, both of the height; the base storey's plan is the active window.
  void TwoStoreys() {
    AddStorey("1. KAT");
    for (int32_t i = 0; i < 2; ++i) Storey(i)->SetHeight(kHeight);
    project_->RecomputeElevations();
    frame_->activeDrawingWindow = Storey(1)->GetWindow();
  }
  // A bay of four columns, the beams between them and the floor slab they carry; single footings under the columns
  // in the base storey.
  CSlab* Bay(int32_t storey, double spacing = 0.5, double columnDepth = 0.4) {
    CDrawingWnd* plan = Storey(storey)->GetWindow();
    const Point2D corners[4] = {{0, 0}, {kBayX, 0}, {kBayX, kBayY}, {0, kBayY}};
    std::vector<CColumn*> columns;
    for (const Point2D& at : corners) columns.push_back(AddColumn(plan, at, 0.4, columnDepth));
    std::vector<CBeam*> beams;
    for (int32_t i = 0; i < 4; ++i) beams.push_back(AddBeam(plan, corners[i], corners[(i + 1) % 4]));
    for (CBeam* beam : beams) beam->m_height = 0.5;
    Regenerate(plan);
    CSlab* slab =
        AddSlab(plan, {corners[0], corners[1], corners[2], corners[3]}, {beams[0], beams[1], beams[2], beams[3]});
    slab->m_finiteWidth = spacing;
    if (storey == 1)
      for (CColumn* column : columns) footings_.push_back(orv::testing::AddFootingUnder(plan, column, 1.6, 1.6));
    Regenerate(plan);
    return slab;
  }
  void Building() {
    TwoStoreys();
    Bay(0);
    Bay(1);
  }

  // The commands of the active plan need it open as the frame's active child, in the working mode given.
  void ShowActivePlan(int32_t workingMode = WORKING_MODE_FLOOR_PLAN) {
    project_->m_workingMode = workingMode;
    Storey(1)->ShowPlanWindow(false);
    orv::testing::PumpUntilIdle();
    frame_->activeDrawingWindow = Storey(1)->GetWindow();
  }
  void Send(UINT id) { frame_->SendMessage(WM_COMMAND, id, 0); }
  std::array<BYTE, 3> Bytes() const { return project_->m_analysisDone; }
  // A storey weight that no analysis leaves: whether it was touched.
  void MarkStoreys() {
    for (int32_t i = 0; i < project_->GetStoryCount(); ++i) Storey(i)->m_values[STORY_DEAD_LOAD] = -1;
  }
  bool StoreysUntouched() const {
    for (int32_t i = 0; i < project_->GetStoryCount(); ++i)
      if (Storey(i)->m_values[STORY_DEAD_LOAD] != -1) return false;
    return true;
  }
  // The project as its file holds it: every storey record, result table, settlement and load list.
  std::string FileImage() {
    const std::string path = ProgramPath("image.prj");
    // The first write names the project after its file, so that every image carries the same name.
    EXPECT_TRUE(project_->Write(path.c_str()));
    EXPECT_TRUE(project_->Write(path.c_str()));
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  std::unique_ptr<CRecordingProgressHost> progress_;
  std::vector<CSingleFooting*> footings_;
};

const std::vector<UINT> kChainTitles = {IDS_LOAD_ANALYSIS_TITLE, IDS_QUAKE_ANALYSIS_TITLE, IDS_FRAME_ANALYSIS_TITLE,
                                        IDS_FOUNDATION_ANALYSIS_TITLE, IDS_RAFT_ANALYSIS_TITLE};

}  // namespace

TEST_F(AnalysisDrivers, TheChainAsksOnceAndRunsItsAnalysesInOrderOrNothingAtNo) {
  struct Case {
    int answer;
    std::array<BYTE, 3> before, after;
  };
  const Case cases[] = {{IDYES, {0, 1, 0}, {1, 1, 1}}, {IDNO, {0, 1, 0}, {0, 1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Building();
    g_designSettings->m_project.m_confirmAnalysis = 1;
    project_->m_analysisDone = c.before;
    MarkStoreys();
    progress_->acquired = 0;
    progress_->titles.clear();
    orv::testing::Headless().Clear();
    ExpectMessageBox(c.answer, "Analiz yapmak istiyor musunuz ?");
    Send(ID_STRUCT_ANALYSIS_AND_DESIGN);
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ(c.after, Bytes());
    if (c.answer == IDYES) {
      EXPECT_TRUE(progress_->ShowedInOrder(kChainTitles));
      EXPECT_FALSE(StoreysUntouched());
    } else {
      EXPECT_EQ(0, progress_->acquired);
      EXPECT_TRUE(StoreysUntouched());
    }
    FreshProject();
  }
}

TEST_F(AnalysisDrivers, OnlyAnEscapePressedWhileTheChainRunsAsksWhetherToStop) {
  const struct Case {
    const char* what;
    bool duringTheRun;
  } cases[] = {{"pressed before the run (ending a drawing command)", false}, {"pressed while the run goes", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Building();
    g_designSettings->m_project.m_confirmAnalysis = 0;
    project_->m_analysisMode = 1;  // the mode search, which looks at Escape between its modes
    project_->m_analysisDone = {0, 0, 0};
    orv::testing::Headless().Clear();
    if (c.duringTheRun) {
      progress_->escapeOnAcquire = true;
      // The person says no, and the run goes on to its end.
      ExpectMessageBox(IDNO, "İşlemden Vazgeçilsin mi ?");
    } else {
      orv::platform::SetAsyncKeyState(VK_ESCAPE, true);
      orv::platform::SetAsyncKeyState(VK_ESCAPE, false);
    }
    Send(ID_STRUCT_ANALYSIS_AND_DESIGN);
    EXPECT_EQ(c.duringTheRun ? 1u : 0u, MessageBoxes().size());
    EXPECT_EQ((std::array<BYTE, 3>{1, 1, 1}), Bytes());
    progress_->escapeOnAcquire = false;
    FreshProject();
  }
}

namespace {

std::string ResText(UINT id) {
  char text[RES_STRING_SIZE * 2];
  CopyResString(text, sizeof text, id);
  return text;
}

}  // namespace

TEST_F(AnalysisDrivers, AStoreyWithoutColumnsIsRefusedBeforeTheQuestionAndTheProgressDialog) {
  for (UINT id :
       {ID_STRUCT_ANALYSIS_AND_DESIGN, ID_STRUCT_LOAD_ANALYSIS, ID_STRUCT_QUAKE_ANALYSIS, ID_STRUCT_FRAME_ANALYSIS}) {
    SCOPED_TRACE(id);
    TwoStoreys();
    Bay(1);  // the upper storey has nothing
    g_designSettings->m_project.m_confirmAnalysis = 1;
    project_->m_analysisDone = {1, 0, 1};
    progress_->acquired = 0;
    orv::testing::Headless().Clear();
    ExpectMessageBox(IDOK, ResText(IDS_ANALYSIS_NO_SUPPORT));
    Send(id);
    EXPECT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ(0, progress_->acquired);
    EXPECT_EQ((std::array<BYTE, 3>{1, 0, 1}), Bytes());
    FreshProject();
  }
}

TEST_F(AnalysisDrivers, ASlabWithoutAMeshStopsTheChainAfterItsMessageAndKeepsTheLoadByte) {
  for (BYTE load : {0, 1}) {
    SCOPED_TRACE(load);
    TwoStoreys();
    Bay(0, 50.0)->SetEntityId("D1");  // one grid point: no cell
    Bay(1);
    project_->m_analysisDone = {load, 1, 1};
    orv::testing::Headless().Clear();
    ExpectMessageBox(IDOK, "D1 döşemesi için mesh oluşturulamadı");
    Send(ID_STRUCT_ANALYSIS_AND_DESIGN);
    EXPECT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ((std::array<BYTE, 3>{load, 0, 0}), Bytes());
    EXPECT_EQ(0, app_->analysisAbort);
    // Neither the earthquake analysis nor the frame nor the foundations ran.
    for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(0, Storey(i)->m_quakeX.GetRowCount());
    for (CSingleFooting* footing : footings_)
      for (int32_t row = 0; row < SINGLE_FOOTING_RESULT_ROWS; ++row) EXPECT_EQ(0, footing->GetResultValue(row, 0));
    FreshProject();
  }
}

TEST_F(AnalysisDrivers, AFrameMechanismStopsTheChainWithItsMessageAndLeavesTheFrameByteClear) {
  Building();
  project_->m_analysisMode = 0;  // the simplified forces: the frame is first solved by the frame analysis
  CBeam* floating = AddBeam(Storey(0)->GetWindow(), {12, 0}, {17, 0});
  floating->m_height = 0.5;
  Regenerate(Storey(0)->GetWindow());
  ExpectMessageBox(IDOK, "mekanizma");
  Send(ID_STRUCT_ANALYSIS_AND_DESIGN);
  EXPECT_EQ((std::array<BYTE, 3>{1, 1, 0}), Bytes());
  EXPECT_EQ(0, app_->analysisAbort);
  EXPECT_FALSE(progress_->ShowedInOrder({IDS_FOUNDATION_ANALYSIS_TITLE}));
  for (CSingleFooting* footing : footings_) EXPECT_EQ(0, footing->GetResultValue(0, 0));
}

TEST_F(AnalysisDrivers, AnUnknownEarthquakeMethodSetsTheByteAndChangesNoStoreyForce) {
  Building();
  project_->m_analysisMode = 3;
  project_->m_analysisDone = {1, 0, 1};
  for (int32_t i = 0; i < 2; ++i) {
    CStory* storey = Storey(i);
    storey->m_quakeX.SetRowCount(1);
    storey->m_quakeX.At(0, QUAKE_REDUCED_FORCE) = 7 + i;
    storey->m_quakeY.m_values = {3, 4};
    storey->m_values[STORY_LATERAL_LOAD_X] = 5;
  }
  Send(ID_STRUCT_QUAKE_ANALYSIS);
  EXPECT_EQ((std::array<BYTE, 3>{1, 1, 0}), Bytes());
  for (int32_t i = 0; i < 2; ++i) {
    const CStory* storey = Storey(i);
    ASSERT_EQ(1, storey->m_quakeX.GetRowCount());
    EXPECT_EQ(7 + i, storey->m_quakeX.At(0, QUAKE_REDUCED_FORCE));
    EXPECT_EQ((std::array<double, 2>{3, 4}), storey->m_quakeY.m_values);
    EXPECT_EQ(5, storey->m_values[STORY_LATERAL_LOAD_X]);
  }
}

namespace {

// A design strip across the slab at y, its moments marked so that a run that reaches it shows.
void AddStrip(CSlab* slab, double y, double x0, double x1) {
  slab->m_strips.resize(1);
  auto& strip = slab->m_strips[0];
  strip.SetLine(Line2D{0, 1, -y});
  strip.SetSegment({{x0, y}, {x1, y}});
  strip.SetMoment(2, -99);
  strip.SetWorkingShape(1);  // as the strip command classifies a strip across a bay
}

bool StripAnalysed(const CSlab* slab) { return !slab->m_strips[0].points.empty(); }

}  // namespace

TEST_F(AnalysisDrivers, TheLoadAnalysisFindsAWeakStoreyWhoseReducedRTheEarthquakeAnalysisThenUses) {
  // The base storey's columns are 28 cm deep under the upper storey's 40: its shear area is 0.7 of the one above,
  // which makes it weak and R 1.25 · 0.7 = 0.875 of the project's.
  TwoStoreys();
  Bay(0);
  Bay(1, 0.5, 0.28);
  g_designSettings->m_project.m_weakStoreyFactor = 1;
  Send(ID_STRUCT_LOAD_ANALYSIS);
  EXPECT_EQ(0, Storey(0)->m_irregularity[STORY_FLAG_WEAK]);
  EXPECT_EQ(1, Storey(1)->m_irregularity[STORY_FLAG_WEAK]);
  EXPECT_NEAR(0.875, g_designSettings->m_project.m_weakStoreyFactor, 1e-9);
  Send(ID_STRUCT_QUAKE_ANALYSIS);
  EXPECT_TRUE(MessageBoxes().empty());
  // Every mode's forces are reduced by Ra(T) of that R: the unreduced force over the distributed one.
  const double R = 0.875 * g_designSettings->m_project.m_behaviour;
  double ta = 0, tb = 0;
  GetSpectrumPeriods(&ta, &tb);
  int32_t modes = 0;
  for (int32_t row = 0; row < project_->m_modalX.GetRowCount(); ++row) {
    const double T = project_->m_modalX.At(row, MODAL_PERIOD);
    const double Ra = T > ta ? R : 1.5 + (R - 1.5) * T / ta;
    for (int32_t i = 0; i < 2; ++i) {
      const CStoryQuakeData& quake = Storey(i)->m_quakeX;
      const double distributed = quake.At(row, QUAKE_DISTRIBUTED_FORCE);
      if (std::fabs(distributed) < 1e-9) continue;
      EXPECT_NEAR(Ra, quake.At(row, QUAKE_UNREDUCED_FORCE) / distributed, 1e-9 * Ra) << row << ' ' << i;
      ++modes;
    }
  }
  EXPECT_GT(modes, 0);
}

TEST_F(AnalysisDrivers, TheSlabAnalysisTakesTheActiveWindowsFloorSlabsOnlyAndTheRibbedOnesByTheirGrid) {
  TwoStoreys();
  CSlab* upper = Bay(0);
  CSlab* active = Bay(1);
  CDrawingWnd* plan = Storey(1)->GetWindow();
  // A raft slab and a ribbed slab of their own beside the bay.
  CBeam* bottom = AddBeam(plan, {10, 0}, {14, 0});
  CBeam* top = AddBeam(plan, {10, 5}, {14, 5});
  Regenerate(plan);
  CSlab* ribbed = AddSlab(plan, {{10, 0}, {14, 0}, {14, 5}, {10, 5}}, {bottom, top}, SLAB_RIBBED);
  ribbed->m_thickness = 0.07;
  const double rib[4] = {0.40, 0.40, 0.10, 0.25};
  std::copy(std::begin(rib), std::end(rib), ribbed->m_rib);
  ribbed->m_referenceLine[0] = Line2D{1, 0, -10};
  ribbed->m_referenceLine[1] = Line2D{0, 1, 0};
  ribbed->m_typicalRib[0] = 1;
  ribbed->m_typicalRib[1] = -1;
  auto* raft = new CSlab(plan, SLAB_TYPE_RAFT);
  raft->RemoveNodePoints(raft->GetPointCount());
  for (const Point2D& p : {Point2D{20, 0}, Point2D{24, 0}, Point2D{24, 4}, Point2D{20, 4}})
    raft->AppendNodePoint(p.x, p.y, 0);
  raft->AssignHandle();
  raft->m_finiteWidth = 0.5;
  plan->GetObjectTable()->Add(raft);
  raft->RecomputeExtent();
  for (CSlab* slab : {upper, active}) AddStrip(slab, 2, 0, kBayX);
  AddStrip(raft, 2, 20, 24);
  ShowActivePlan();
  Send(ID_STRUCT_SLAB_ANALYSIS);
  EXPECT_TRUE(MessageBoxes().empty());
  EXPECT_TRUE(StripAnalysed(active));
  EXPECT_GT(active->m_strips[0].GetMoment(2), 0);
  EXPECT_FALSE(StripAnalysed(upper));
  EXPECT_EQ(-99, upper->m_strips[0].GetMoment(2));
  EXPECT_FALSE(StripAnalysed(raft));
  EXPECT_EQ(-99, raft->m_strips[0].GetMoment(2));
  EXPECT_FALSE(ribbed->m_joistRecords.empty());
  EXPECT_TRUE(progress_->ShowedInOrder({IDS_SLAB_ANALYSIS_TITLE}));
}

TEST_F(AnalysisDrivers, TheDisplayCommandsWithNothingSelectedWarn) {
  Building();
  struct Case {
    UINT item, message;
    int32_t workingMode;
  };
  const Case cases[] = {{ID_STRUCT_FOOTING_DISPLACEMENTS, IDS_NO_SELECTED_FOOTING, WORKING_MODE_FLOOR_PLAN},
                        {ID_STRUCT_SLAB_FORCES, IDS_NO_SELECTED_SLAB, WORKING_MODE_CEILING}};
  for (const auto& [item, message, workingMode] : cases) {
    SCOPED_TRACE(item);
    ShowActivePlan(workingMode);
    orv::testing::Headless().Clear();
    ExpectMessageBox(IDOK, ResText(message));
    Send(item);
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING), MessageBoxes()[0].type & MB_ICONMASK);
  }
}

TEST_F(AnalysisDrivers, TheDisplayCommandsAnalyseTheFirstSelectedMemberWithoutAMessage) {
  Building();
  CSlab* slab = nullptr;
  ForEach<CDrawObject>(Storey(1)->GetWindow()->GetObjectTable(), [&](CDrawObject* object) {
    if (!slab && CSlab::IsTypeOne(object)) slab = static_cast<CSlab*>(object);
  });
  ASSERT_NE(nullptr, slab);
  CDrawingWnd* plan = Storey(1)->GetWindow();
  const auto select = [&](CDrawObject* object) {
    plan->BeginDraw();
    object->Select();
    plan->EndDraw();
  };
  footings_[0]->SetEntityId("T1");
  slab->SetEntityId("D1");
  ShowActivePlan();
  select(footings_[0]);
  Send(ID_STRUCT_FOOTING_DISPLACEMENTS);
  // Each command opens its result window as the frame's active child, named after the member.
  auto* footingWindow = dynamic_cast<CResultPlotWnd*>(frame_->MDIGetActive());
  ASSERT_NE(nullptr, footingWindow);
  EXPECT_EQ("T1 Deplasmanları", std::string(footingWindow->GetTitle()));
  ShowActivePlan(WORKING_MODE_CEILING);
  select(slab);
  Send(ID_STRUCT_SLAB_FORCES);
  auto* slabWindow = dynamic_cast<CSlabForceWnd*>(frame_->MDIGetActive());
  ASSERT_NE(nullptr, slabWindow);
  EXPECT_EQ("D1 Kuvvetleri", std::string(slabWindow->GetTitle()));
  EXPECT_TRUE(MessageBoxes().empty());
  EXPECT_EQ(0, app_->analysisAbort);

  // The footing window's "3D" hands the plate to the footing viewer: a title, the mesh, the plate box (the plate's
  // 1.6 m grown to the (a + 1) × (c + 1) cells), the column's centre at the middle, and a·c settlements.
  ExpectMessageBox(IDOK, "sfound.exe programı çalıştırılamadı.");
  footingWindow->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RESULT_PLOT_3D, BN_CLICKED), 0);
  std::ifstream in(ProgramPath("sfound.lnk"), std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const int32_t a = footingWindow->GetData().a, c = footingWindow->GetData().c;
  ASSERT_EQ(size_t(7 + a * c), lines.size());
  EXPECT_EQ("orvSTATİK WPX 99 - T1 Deplasmanları - Sabit Yükler\r", lines[0]);
  EXPECT_EQ(std::to_string(a) + "\r", lines[1]);
  EXPECT_EQ(std::to_string(c) + "\r", lines[2]);
  EXPECT_NEAR(1.6 * (a + 1) / a, std::stod(lines[3]), 1e-6);
  EXPECT_NEAR(1.6 * (c + 1) / c, std::stod(lines[4]), 1e-6);
  EXPECT_NEAR(0.5, std::stod(lines[5]), 1e-6);
  EXPECT_NEAR(0.5, std::stod(lines[6]), 1e-6);
  // The thick plate settles as a rigid one: its weight p and the column's dead load N spread over its 1.6 m square,
  // on springs of 10·k (t/m³), settle it evenly by (p + N / A) / (10 k), in millimetres (to the mesh's 1 %).
  const double p = CFootingPlate(*footings_[0]).GetSelfWeightPressure();
  const auto* column = static_cast<const CColumn*>(footings_[0]->GetParent(0));
  const double N = column->GetResultValue(1, LOAD_CASE_G);
  const double w = (p + N / (1.6 * 1.6)) / (10 * 2000) * 1000;
  for (size_t k = 7; k < lines.size(); ++k) EXPECT_NEAR(w, std::stod(lines[k]), 0.01 * w) << k;
}

TEST_F(AnalysisDrivers, TheChainLeavesFiniteResultsEqualToTheDriversRunOneByOne) {
  Building();
  for (UINT item : {ID_STRUCT_LOAD_ANALYSIS, ID_STRUCT_QUAKE_ANALYSIS, ID_STRUCT_FRAME_ANALYSIS,
                    ID_STRUCT_FOUNDATION_ANALYSIS, ID_STRUCT_RAFT_ANALYSIS})
    Send(item);
  EXPECT_EQ((std::array<BYTE, 3>{1, 1, 1}), Bytes());
  const std::string oneByOne = FileImage();
  // Results that were there: the storeys weigh, the columns carry, the footings settle.
  for (int32_t i = 0; i < 2; ++i) {
    const CStory* storey = Storey(i);
    EXPECT_GT(storey->m_values[STORY_DEAD_LOAD], 0);
    for (double v : storey->m_values) EXPECT_TRUE(std::isfinite(v));
    for (const auto& row : storey->m_floorDisplacements)
      for (double v : row) EXPECT_TRUE(std::isfinite(v));
    for (const CStoryQuakeData* quake : {&storey->m_quakeX, &storey->m_quakeY}) {
      EXPECT_GT(quake->GetRowCount(), 0);
      for (int32_t r = 0; r < quake->GetRowCount(); ++r)
        for (int32_t c = 0; c < CStoryQuakeData::COLUMN_COUNT; ++c) EXPECT_TRUE(std::isfinite(quake->At(r, c)));
      for (double v : quake->m_values) EXPECT_TRUE(std::isfinite(v));
    }
    double largest = 0;
    ForEach<CDrawObject>(storey->GetWindow()->GetObjectTable(), [&](CDrawObject* object) {
      for (int32_t c = 0; c < 14; ++c)
        if (auto* column = dynamic_cast<CColumn*>(object)) {
          for (int32_t r = 0; r < 12; ++r) {
            EXPECT_TRUE(std::isfinite(column->GetResultValue(r, c)));
            largest = std::max(largest, std::fabs(column->GetResultValue(r, c)));
          }
        } else if (auto* beam = dynamic_cast<CBeam*>(object)) {
          for (int32_t r = 0; r < BEAM_RESULT_COMPONENTS; ++r) EXPECT_TRUE(std::isfinite(beam->GetResultValue(r, c)));
        }
    });
    EXPECT_GT(largest, 0);
  }
  for (CSingleFooting* footing : footings_) {
    double largest = 0;
    for (int32_t r = 0; r < SINGLE_FOOTING_RESULT_ROWS; ++r)
      for (int32_t c = 0; c < 14; ++c) {
        EXPECT_TRUE(std::isfinite(footing->GetResultValue(r, c)));
        largest = std::max(largest, std::fabs(footing->GetResultValue(r, c)));
      }
    EXPECT_GT(largest, 0);
  }
  project_->m_analysisDone = {0, 0, 0};
  Send(ID_STRUCT_ANALYSIS_AND_DESIGN);
  EXPECT_EQ((std::array<BYTE, 3>{1, 1, 1}), Bytes());
  EXPECT_EQ(oneByOne, FileImage());
  EXPECT_TRUE(MessageBoxes().empty());
}
