// The frame analysis runs the earthquake-code passes over the forces it stores: the flags, alpha ratios, capacity
// shears and wall shears it leaves are those of the passes called one by one on the same stored state, and the
// member routines' records agree with them; the member design shows the member in hand on the progress line, but
// not more often than the eye can follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/frame/FrameModel.h"
#include "design/Bars.h"
#include "design/CodeChecks.h"
#include "platform/framework.h"
#include "resources/ui.h"
#include "tests/design/QuakeChecksFixture.h"
#include "ui/ProgressDlg.h"

namespace {

constexpr uint32_t kCheckBits = DESIGN_WEAK_COLUMN_UPPER_1 | DESIGN_WEAK_COLUMN_LOWER_1 | DESIGN_WEAK_COLUMN_UPPER_2 |
                                DESIGN_WEAK_COLUMN_LOWER_2 | DESIGN_JOINT_SHEAR | DESIGN_ON_BEAMS | 0x100;

class FrameCodeChecks : public orv::testing::QuakeChecksTest {
 protected:
  // Two storeys of 3 m under lateral forces in x and y: 30 x 30 columns on a 5 x 4 m bay, heavily loaded 30 x 60
  // beams on three sides, a wall along the fourth and a short panel beside the bay.
  void Building() {
    Storeys(2, 3);
    project_->m_analysisMode = 0;
    for (int32_t storey : {0, 1}) {
      project_->GetStory(storey)->m_values[STORY_LATERAL_LOAD_X] = 20;
      project_->GetStory(storey)->m_values[STORY_LATERAL_LOAD_Y] = 15;
    }
    const Point2D corners[] = {{0, 0}, {5, 0}, {5, 4}, {0, 4}};
    for (int32_t storey : {0, 1}) {
      for (const Point2D& at : corners) columns_.push_back(ColumnAt(storey, at, 0.3));
      for (int32_t i = 0; i < 3; ++i) {
        CBeam* beam = BeamAt(storey, corners[i], corners[i + 1], 0.3, 0.6);
        const double length = i == 1 ? 4 : 5;
        beam->AddPointLoad(length / 2, 0, Segment2D{{0.15, 0}, {length - 0.15, 0}}, -25, 0, 0);
        beams_.push_back(beam);
      }
      panels_.push_back(PanelAt(storey, {0, 4}, {0, 0}));
      panels_.push_back(PanelAt(storey, {8, 0}, {9.2, 0}));
      Regenerate(storey);
    }
  }
  struct State {
    std::vector<uint32_t> bits;
    std::vector<double> values;
    bool operator==(const State&) const = default;
  };
  State Snapshot() const {
    State s;
    for (const CColumn* c : columns_) {
      s.bits.push_back(c->m_statusFlags & kCheckBits);
      s.values.push_back(c->m_design.m_capacityShear1);
      s.values.push_back(c->m_design.m_capacityShear2);
    }
    for (const CBeam* p : panels_) {
      s.bits.push_back(p->m_statusFlags & kCheckBits);
      s.values.push_back(p->GetPanelDesign().m_capacityShear1);
      s.values.push_back(p->GetPanelDesign().m_capacityShear2);
    }
    for (int32_t i = 0; i < 2; ++i)
      for (double ratio : project_->GetStory(i)->m_strongColumnRatios) s.values.push_back(ratio);
    return s;
  }
  std::vector<CColumn*> columns_;
  std::vector<CBeam*> beams_;
  std::vector<CBeam*> panels_;
};

// The texts the progress dialog's member line was given while recording.
WNDPROC g_memberLineProc = nullptr;
std::vector<std::string> g_memberLines;

LRESULT CALLBACK RecordMemberLine(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) g_memberLines.emplace_back(reinterpret_cast<const char*>(lParam));
  return CallWindowProcA(g_memberLineProc, window, message, wParam, lParam);
}

}  // namespace

TEST_F(FrameCodeChecks, TheAnalysisLeavesWhatThePassesCalledOneByOneLeave) {
  Building();
  ASSERT_TRUE(panels_[1]->PanelActsAsColumn());
  ASSERT_FALSE(panels_[0]->PanelActsAsColumn());
  CFrameModel analysed(0);
  analysed.Analyse(false);
  ASSERT_NE(nullptr, analysed.GetLoadMatrix());
  const State byAnalysis = Snapshot();

  // The same analysis step by step, the code's passes called directly.
  CheckColumnsOnBeams();
  CFrameModel model(0);
  ASSERT_TRUE(model.SolveForReport());
  for (int32_t i = 0; i < 2; ++i) project_->GetStory(i)->m_strongColumnRatios.fill(1.0);
  model.StoreStoreyDisplacements();
  CheckStoreyDriftAndTorsion(nullptr);
  model.StoreEndForces();
  model.DesignMembers();
  CheckWeakColumns();
  CalcStoreyAlphaRatios(nullptr);
  RedesignStrongMembers();
  CalcColumnCapacityShears();
  DesignAllColumnStirrups();
  CheckJointShears();
  CalcPanelShears();
  DesignAllWallShear();
  EXPECT_EQ(byAnalysis, Snapshot());

  // The passes produced something: the columns' capacity shears, the wall's design shear, the short panel's
  // capacity shears; the member routines' records give the stored values.
  for (CColumn* column : columns_) {
    EXPECT_GT(column->m_design.m_capacityShear1, 0) << column->m_entityId;
    CCapacityShearReport report;
    CalcColumnCapacityShearMember(column, &report);
    EXPECT_EQ(column->m_design.m_capacityShear1, report.m_capacityShear[0]) << column->m_entityId;
    EXPECT_EQ(column->m_design.m_capacityShear2, report.m_capacityShear[1]) << column->m_entityId;
  }
  for (CBeam* panel : panels_) {
    EXPECT_GT(panel->GetPanelDesign().m_capacityShear1, 0) << panel->m_entityId;
    if (!panel->PanelActsAsColumn()) {
      const double stored = panel->GetPanelDesign().m_capacityShear1;
      EXPECT_EQ(stored, CalcMemberMaxShear(*panel)) << panel->m_entityId;
    }
  }
  for (int32_t i = 0; i < 2; ++i) {
    CAlphaRatioReport report;
    report.m_storey = i;
    CalcStoreyAlphaRatios(&report);
    for (int32_t j = 0; j < 4; ++j)
      EXPECT_EQ(project_->GetStory(i)->m_strongColumnRatios[static_cast<size_t>(j)], report.m_ratio[j]) << i << j;
  }
}

TEST_F(FrameCodeChecks, MemberDesignShowsTheMemberInHandAtMostEveryFiftyMilliseconds) {
  Building();
  CFrameModel model(0);
  ASSERT_TRUE(model.SolveForReport());
  model.StoreEndForces();
  // The dialog the design shares, held open to watch its member line.
  CProgressHolder progress(2);
  ASSERT_NE(nullptr, progress.Dialog());
  const HWND line = ::GetDlgItem(progress->m_hWnd, IDC_PROGRESS_LINE1);
  ASSERT_NE(nullptr, line);
  g_memberLineProc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(line, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordMemberLine)));
  const auto shows = [&](const std::string& id) {
    for (const std::string& text : g_memberLines)
      if (text.find(std::string(" ") + id + " ") != std::string::npos) return true;
    return false;
  };
  const DWORD step = orv::platform::VirtualClockStep();
  struct Case {
    const char* what;
    DWORD step;  // what each reading of the clock moves it on by
    bool everyMember;
  };
  for (const Case& c : {Case{"the clock stands", 0, false}, Case{"50 ms between readings", 50, true}}) {
    g_memberLines.clear();
    orv::platform::SetVirtualClockStep(c.step);
    model.DesignMembers();
    ASSERT_GE(g_memberLines.size(), 2u) << c.what;
    // The first member's line at once, and an empty line at the end.
    EXPECT_NE(std::string::npos, g_memberLines.front().find("hesaplanıyor.")) << c.what;
    EXPECT_EQ("", g_memberLines.back()) << c.what;
    if (!c.everyMember) {
      EXPECT_EQ(2u, g_memberLines.size()) << c.what;
      continue;
    }
    for (const CBeam* beam : beams_) EXPECT_TRUE(shows(beam->m_entityId)) << c.what << " " << beam->m_entityId;
    for (const CColumn* column : columns_)
      EXPECT_TRUE(shows(column->m_entityId)) << c.what << " " << column->m_entityId;
  }
  orv::platform::SetVirtualClockStep(step);
  ::SetWindowLongPtrA(line, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_memberLineProc));
}
