// The calculation report's frame sections: the 3D frame's elements, the members' end forces (with the rows divided
// by the storeys' alpha ratios) and the joints' displacements.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/frame/FrameModel.h"
#include "foundation/DenseMatrix.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "reports/CalcReport.h"
#include "reports/SectionComputations.h"
#include "resources/reports.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/PanelColumn.h"
#include "ui/ProgressDlg.h"

namespace {

bool FrameIsPanel(const CDrawObject* member) {
  const auto* beam = dynamic_cast<const CBeam*>(member);
  return beam && beam->m_subtype == BEAM_SUBTYPE_PANEL;
}

// The element of a member in the report's model: a panel chain's vertical member is keyed apart.
FrameMember* FrameElementOf(CFrameModel& model, const CDrawObject* member) {
  const int32_t key = member->GetHandle() + (FrameIsPanel(member) ? FRAME_PANEL_CHAIN_KEY : 0);
  return model.FindMember(key);
}

std::string FrameDisplayName(const CDrawObject* member) {
  std::string name;
  GetMemberDisplayName(member, name);
  return name;
}

// The end-force components in the printed order tx1, ty1, tz1, mx1, my1, mb1, tx2 ... mb2, for the two accessors.
constexpr int32_t kBeamComponents[BEAM_RESULT_COMPONENTS] = {0, 1, 2, 5, 3, 4, 6, 7, 8, 11, 9, 10};
constexpr int32_t kColumnComponents[BEAM_RESULT_COMPONENTS] = {2, 0, 1, 5, 3, 4, 8, 6, 7, 11, 9, 10};
// The printed places of tz1 and tz2, which the alpha rows leave undivided.
constexpr size_t kFrameTz1 = 2;
constexpr size_t kFrameTz2 = 8;
// An alpha ratio within this of 1 changes nothing; one within this of 0 was never computed.
constexpr double kAlphaOne = 2e-7;
constexpr double kAlphaUncomputed = 1e-7;
// An inertia within this is none.
constexpr double kNoInertia = 1e-7;
// Beams and panels keep their torsion inertia in the frame a hundredth of the report's.
constexpr double kLinearTorsionScale = 100;
constexpr int32_t kFrameReportProgressRange = 33;

}  // namespace

// The report's own frame model, built (and for the joints solved) with the progress window telling so.
std::unique_ptr<CFrameModel> CCalcReport::BuildReportFrame(bool solve, bool* solved) {
  CProgressDlg* progress = m_progress ? m_progress->Dialog() : nullptr;
  int32_t position = 0;
  if (progress) {
    position = progress->Step(1);
    progress->SetTextRes(IDS_RPT_FRAME_PROGRESS, 0);
  }
  auto model = std::make_unique<CFrameModel>(0);
  if (solve)
    *solved = model->SolveForReport();
  else
    model->PrepareForReport();
  if (progress) {
    if (solve) progress->SetTextRes(IDS_RPT_CONTINUING, 0);
    progress->SetRange(kFrameReportProgressRange);
    progress->SetPos(position);
    if (!solve) progress->SetTextRes(IDS_RPT_CONTINUING, 0);
  }
  return model;
}

// The frame elements

void CCalcReport::WriteFrameElements() {
  if (m_selectedOnly) return;
  CReportStream& s = *m_stream;
  BeginSection();
  s.RemoveTabs();
  s.AddTabs(15, 0, 10, 30, 42, 54, 66, 78, 90, 102, 114, 126, 138, 150, 162, 174);
  s.SetTitleRes(IDS_RPT_FRAME_ELEMENTS_TITLE);
  s.SetSubTitle("");
  s.NextLine(0);
  s.PrintTitle();
  s.NextLine(0);
  for (UINT id = IDS_RPT_FRAME_ELEMENT_COLUMNS; id <= IDS_RPT_FRAME_ELEMENT_COLUMNS_LAST; ++id)
    s.AddHeaderItemRes(id, id <= IDS_RPT_FRAME_ELEMENT_COLUMNS + 1 ? 1 : 2);
  s.PrintHeader();
  std::unique_ptr<CFrameModel> model = BuildReportFrame(false, nullptr);

  const CProject* project = GetOpenProject();
  ReportStoreyCell storeyCell;
  for (int32_t i = 0; project && i < project->GetStoryCount(); ++i) {
    const CStory* story = project->GetStory(i);
    const StoreyMemberGroups members = GroupStoreyMembers(*story);
    for (const auto* group : {&members.beams, &members.walls, &members.columns})
      for (CDrawObject* member : *group) {
        const FrameMember* element = FrameElementOf(*model, member);
        if (!element) continue;
        const bool linear = member->GetKind() == KIND_BEAM;
        s.NextLine(0);
        Cell(FrameDisplayName(member).c_str());
        storeyCell.Print(*this, *story);
        CellInt(element->startNode + 1);
        CellInt(element->endNode + 1);
        CellReal(element->length, 2);
        CellReal(linear ? element->torsion * kLinearTorsionScale : element->torsion, 4);
        CellReal(element->i1, 4);
        if (std::fabs(element->i2) > kNoInertia)
          CellReal(element->i2, 4);
        else
          Cell("");
        CellReal(element->area, 2);
        CellReal(element->cosine, 2);
        CellReal(element->sine, 2);
        CellReal(element->startDx, 2);
        CellReal(element->startDy, 2);
        if (linear) {
          CellReal(element->endDx, 2);
          CellReal(element->endDy, 2);
        }
      }
  }
}

// The end forces

void CCalcReport::WriteEndForces() {
  if (m_selectedOnly) return;
  CReportStream& s = *m_stream;
  BeginSection();
  s.RemoveTabs();
  s.AddTab(0);
  s.AddTab(15);
  for (int32_t i = 0; i < BEAM_RESULT_COMPONENTS; ++i) s.AddTab(38 + 13 * i);
  s.NextLine(0);
  s.SetTitleRes(IDS_RPT_END_FORCES_TITLE);
  s.PrintTitle();
  const CProject* project = GetOpenProject();
  for (int32_t c = 1; c <= LOAD_CASE_COUNT; ++c) {
    if (!LoadCaseHasLoads(c)) continue;
    s.SetSubTitleRes(IDS_RPT_END_FORCE_CASES + static_cast<UINT>(c - 1));
    s.SkipLine(2, 0);
    s.PrintSubTitle();
    s.NextLine(0);
    for (UINT id = IDS_RPT_END_FORCE_COLUMNS; id <= IDS_RPT_END_FORCE_COLUMNS_LAST; ++id)
      s.AddHeaderItemRes(id, id <= IDS_RPT_END_FORCE_COLUMNS + 1 ? 1 : 2);
    s.PrintHeader();
    ReportStoreyCell storeyCell;
    const int32_t loadCase = c - 1;
    for (int32_t i = 0; project && i < project->GetStoryCount(); ++i) {
      const CStory* story = project->GetStory(i);
      CDrawingWnd* window = story->GetWindow();
      const StoreyMemberGroups members = GroupStoreyMembers(*story);
      double values[BEAM_RESULT_COMPONENTS];
      const auto row = [&](const CDrawObject* member) {
        s.NextLine(0);
        Cell(FrameDisplayName(member).c_str());
        storeyCell.Print(*this, *story);
        for (double value : values) CellReal(value, 2);
      };
      const auto beamRow = [&](const CBeam* beam) {
        for (size_t k = 0; k < std::size(values); ++k) values[k] = beam->GetResultValue(kBeamComponents[k], loadCase);
        row(beam);
      };
      // The storey's alpha ratio of an earthquake case divides a column's forces in a row of its own, unless the
      // ratio is 1 in every case, or was never computed for this one.
      const double alpha = loadCase < 4 ? story->m_strongColumnRatios[static_cast<size_t>(loadCase)] : 1.0;
      bool anyAlpha = false;
      for (double ratio : story->m_strongColumnRatios) anyAlpha = anyAlpha || std::fabs(ratio - 1) > kAlphaOne;
      const bool alphaRows = loadCase < 4 && anyAlpha && std::fabs(alpha) > kAlphaUncomputed;
      const auto columnRow = [&](const CColumn* column) {
        for (size_t k = 0; k < std::size(values); ++k)
          values[k] = column->GetResultValue(kColumnComponents[k], loadCase);
        row(column);
        if (!alphaRows || !column->TakesStoreyAlpha()) return;
        s.NextLine(0);
        Cell(FrameDisplayName(column).c_str());
        Cell(
            "\xBF"
            "ai");
        for (size_t k = 0; k < std::size(values); ++k)
          CellReal(k == kFrameTz1 || k == kFrameTz2 ? values[k] : values[k] / alpha, 2);
      };

      for (CDrawObject* member : members.beams) beamRow(static_cast<const CBeam*>(member));
      for (CDrawObject* member : members.walls) {
        if (const auto* panel = dynamic_cast<const CBeam*>(member)) {
          beamRow(panel);
        } else if (const auto* column = dynamic_cast<const CColumn*>(member)) {
          CBeam temporary(window, KIND_BEAM, BEAM_SUBTYPE_PANEL);
          MakePanelFromColumn(column, &temporary, false);
          beamRow(&temporary);
        }
      }
      for (CDrawObject* member : members.columns) {
        if (const auto* column = dynamic_cast<const CColumn*>(member)) {
          columnRow(column);
        } else if (const auto* panel = dynamic_cast<const CBeam*>(member)) {
          CColumn temporary(window);
          MakeColumnFromPanel(panel, &temporary);
          columnRow(&temporary);
        }
      }
    }
    s.RemoveHeaderItems();
    s.SetSubTitle("");
  }
}

// The joint displacements

void CCalcReport::WriteJointDisplacements() {
  if (m_selectedOnly) return;
  CReportStream& s = *m_stream;
  BeginSection();
  s.RemoveTabs();
  for (int32_t tab : {0, 5, 14, 23, 32}) s.AddTab(tab);
  for (int32_t i = 0; i < 12; ++i) s.AddTab(41 + 11 * i);
  s.NextLine(0);
  s.SetTitleRes(IDS_RPT_JOINTS_TITLE);
  s.PrintTitle();
  bool solved = false;
  std::unique_ptr<CFrameModel> model = BuildReportFrame(true, &solved);
  // Without a solution (a model the check refuses, a mechanism) the frame has no displacements to list.
  CMatrix* displacements = solved ? model->GetLoadMatrix() : nullptr;
  if (!displacements) return;

  for (int32_t c = 1; c <= LOAD_CASE_COUNT; ++c) {
    if (!LoadCaseHasLoads(c)) continue;
    s.SetSubTitleRes(IDS_RPT_JOINT_CASES + static_cast<UINT>(c - 1));
    s.SkipLine(2, 0);
    s.PrintSubTitle();
    s.NextLine(0);
    for (UINT id = IDS_RPT_JOINT_COLUMNS; id <= IDS_RPT_JOINT_COLUMNS_LAST; ++id)
      s.AddHeaderItemRes(id, id <= IDS_RPT_JOINT_COLUMNS + 1 ? 1 : 2);
    s.PrintHeader();
    for (const auto& node : model->GetNodes()) {
      const FrameNodeDofs& dofs = model->GetDofs(node->id);
      const double x = node->x + node->dx, y = node->y + node->dy;
      double d[6];
      for (int32_t k = 0; k < 6; ++k) d[k] = dofs.dof[k] ? *displacements->At(dofs.dof[k], c) : 0.0;
      const double shown[6] = {
          d[DOF_UX] - y * d[DOF_RZ], d[DOF_UY] + x * d[DOF_RZ], d[DOF_UZ], d[DOF_RX], d[DOF_RY], d[DOF_RZ]};
      s.NextLine(0);
      CellInt(node->id + 1);
      CellInt(node->storey);
      CellReal(x, 2);
      CellReal(y, 2);
      CellReal(node->z, 2);
      for (int32_t dof : dofs.dof) CellInt(dof);
      for (int32_t k = 0; k < 6; ++k) {
        if (dofs.dof[k])
          CellReal(shown[k] * 1000, 5);
        else
          CellInt(0);
      }
    }
    s.RemoveHeaderItems();
    s.SetSubTitle("");
  }
}
