// The calculation report's earthquake-code general section: the storey drift limitation, the second-order effects,
// the irregularities in plan (A1, A4) and in height (B1, B2, B3), the reasons for the behaviour factor R and for the
// calculation method, and the Vis/Vik ratios. The checks themselves are the design's; the section prints what they
// find, storey by storey.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "design/CodeChecks.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/ModelHelpers.h"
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
#include "structure/NumericHelpers.h"
#include "ui/ProgressDlg.h"

namespace {

// The loadings run from 0 to 3: 0 and 1 act along x, 2 and 3 along y. The tab runs and several
// title lists below are written out for exactly four loadings, so this number can't change alone.
constexpr int32_t kCodeQuakeCases = 4;
// Displacements and drifts print in millimetres.
constexpr double kCodeMillimetres = 1000;
// A divisor within this is none: the cells computed from it stay empty.
constexpr double kCodeNoDivisor = 1e-7;
constexpr int32_t kCodeCode1997 = 1;
constexpr int32_t kCodeNormalDuctility = 0;
// The value of m_analysisMode that prints as "Yarı dinamik" in section 9. Mode 0 writes no section
// at all, and whatever else is set prints as "Dinamik".
constexpr int32_t kCodeSemiDynamic = 2;

// A null member gives an empty name, so a caller may pass an optional member without testing it.
std::string CodeDisplayName(const CDrawObject* member) {
  std::string name;
  if (member) GetMemberDisplayName(member, name);
  return name;
}

// "1.Deprem Yüklemesi" and the like: the loading's number, a point and the text.
std::string LoadingTitle(const char* before, int32_t loading, const char* after) {
  char text[128];
  // Loadings count from 0 in the code and from 1 on paper, so loading 0 with the text ".Deprem
  // Yüklemesi" becomes "1.Deprem Yüklemesi". The same helper numbers column titles, with the
  // number at the end. Text beyond 127 characters is cut off.
  std::snprintf(text, sizeof text, "%s%d%s", before, loading + 1, after);
  return text;
}

std::string Exponential(double value) {
  char text[64];
  // Ten characters wide with two decimals: 0.0015 gives "1.50E-03" with two blanks before it.
  // Drift ratios are so small that the two decimals of the other cells would print them as 0.00.
  std::snprintf(text, sizeof text, "%10.2E", value);
  return text;
}

void CodeHeaders(CReportStream& s, std::initializer_list<const char*> titles) {
  // The stream keeps its header items from table to table, so the old ones must go first or the
  // new titles would be added behind them. The first title, over the storey names, gets 1 and the
  // others get 2.
  s.RemoveHeaderItems();
  bool first = true;
  for (const char* title : titles) {
    s.AddHeaderItem(title, first ? 1 : 2);
    first = false;
  }
}

void CodeTabs(CReportStream& s, std::initializer_list<int32_t> tabs) {
  s.RemoveTabs();
  for (int32_t tab : tabs) s.AddTab(tab);
}

// The tabs of a run that starts at `from` and steps by `step`, after the fixed leading ones.
void CodeTabRun(CReportStream& s, std::initializer_list<int32_t> leading, int32_t from, int32_t step, int32_t count) {
  s.RemoveTabs();
  for (int32_t tab : leading) s.AddTab(tab);
  // The run's last tab is from + step * (count - 1). The leading tabs and the run together must
  // match the number of cells in a row.
  for (int32_t i = 0; i < count; ++i) s.AddTab(from + step * i);
}

CStoreyDriftReport DriftOf(int32_t storey) {
  CStoreyDriftReport report;
  // The storey index is the check's input and must be set before the call. Nothing is kept between
  // calls: each one runs the check again and returns all four loadings, even where the caller
  // reads a single one.
  report.storey = storey;
  CheckStoreyDriftAndTorsion(&report);
  return report;
}

// The displacement of a corner in the loading's direction: x for the first two loadings, y for the others.
double Along(const Point2D& displacement, int32_t loading) { return loading < 2 ? displacement.x : displacement.y; }

// Reads the flags stored on the storeys and compares no ratio itself. One flagged storey is enough
// for true; a project without storeys gives false.
bool AnyStoreyFlag(const CProject& project, size_t flag) {
  for (int32_t i = 0; i < project.GetStoryCount(); ++i)
    if (project.GetStory(i)->m_irregularity[flag]) return true;
  return false;
}

double BuildingHeight(const CProject& project) {
  double height = 0;
  for (int32_t i = 0; i < project.GetStoryCount(); ++i) height += project.GetStory(i)->m_height;
  return height;
}

}  // namespace

// Fills the twelve end forces of one table row, six per end. They are zeroed first, so a null
// member, or one that is neither a column nor a panel, comes back as all zeros and not as whatever
// the caller's array held.
void CalcA4MemberForces(const CDrawObject* member, int32_t loading, double forces[12]) {
  for (int32_t i = 0; i < 12; ++i) forces[i] = 0;
  const auto* column = dynamic_cast<const CColumn*>(member);
  const auto* panel = dynamic_cast<const CBeam*>(member);
  // Panels are CBeam objects told apart by their subtype alone, so the cast also lets ordinary
  // beams through; they are dropped here.
  if (panel && panel->m_subtype != BEAM_SUBTYPE_PANEL) panel = nullptr;
  if (!column && !panel) return;
  const auto result = [&](int32_t component, int32_t loadCase) {
    return column ? column->GetResultValue(component, loadCase) : panel->GetResultValue(component, loadCase);
  };
  // The two loadings perpendicular to this one: loadings 0 and 1 get a = 2 and b = 3, loadings 2
  // and 3 get a = 0 and b = 1.
  const int32_t a = loading < 2 ? 2 : 0, b = a + 1;
  const auto combined = [&](int32_t component) {
    // Each perpendicular loading is combined on its own, never both at once. With f = 100 and
    // perpendicular results of -40 and 20, fa is -12 and fb is 6; the sums reach 112 in size with
    // the first and 106 with the second, so 112 governs.
    const double f = result(component, loading), fa = 0.3 * result(component, a), fb = 0.3 * result(component, b);
    return MaxAbsOf({f + fa, f - fa, -f + fa, -f - fa, f + fb, f - fb, -f + fb, -f - fb});
  };
  // Out in the table's order per end: tx, ty, tz, mx, my, mb; the end's components are ty 0, tz 1, tx 2, my 3,
  // mb 4, mx 5.
  for (int32_t end = 0; end < 2; ++end) {
    // The second end's components follow the first's at an offset of six, in the results and in
    // the output alike.
    const int32_t c = 6 * end;
    double* out = forces + 6 * end;
    out[0] = combined(c + 2);
    out[1] = combined(c + 0);
    // tz, and mb below, come from the loading alone and keep their sign; the other four take the
    // combination with the perpendicular loadings.
    out[2] = result(c + 1, loading);
    out[3] = combined(c + 5);
    out[4] = combined(c + 3);
    out[5] = result(c + 4, loading);
  }
}

// Writes the ten parts in a fixed order through one stream, whose title, subtitle, tabs and header
// items stay set until replaced. Each part therefore sets its own tabs and titles before its rows,
// and a part moved elsewhere must take those calls with it. Most figures are computed again for
// each row and not shared between parts.
void CCalcReport::WriteCodeGeneral() {
  const CProject* project = GetOpenProject();
  // The parts describe the whole building, so a report on selected members leaves them out. These
  // tests come before the first use of the stream, so a skipped section leaves nothing in it.
  if (m_selectedOnly || !project || project->m_analysisMode == 0) return;
  CReportStream& s = *m_stream;
  CProgressDlg* progress = m_progress ? m_progress->Dialog() : nullptr;
  const auto step = [&] {
    // The dialog is optional; without one the section runs the same and no step is counted.
    if (progress) progress->Step(1);
  };
  const int32_t count = project->GetStoryCount();
  const auto label = [](const CStory* story) { return CCalcReport::StoreyLabel(story); };
  const auto title = [&](const char* text) {
    s.SetTitle(text);
    s.SkipLine(2, 0);
    s.PrintTitle();
  };
  const auto subTitle = [&](const std::string& text) {
    s.SetSubTitle(text.c_str());
    s.SkipLine(2, 0);
    s.PrintSubTitle();
  };
  // A ratio whose divisor is none is an empty cell.
  const auto ratioCell = [&](double numerator, double divisor) {
    // The divisor is tested first, so the division is never made with one that counts as none; the
    // second test catches a numerator that is infinite or not a number. The empty cell is still
    // written, since a missing one would shift the rest of the row by a column. A drift of 0.0045
    // over a height of 3.00 prints 1.50E-03.
    if (std::fabs(divisor) <= kCodeNoDivisor || !std::isfinite(numerator / divisor))
      Cell("");
    else
      Cell(Exponential(numerator / divisor).c_str());
  };
  const auto line = [&](const char* text) {
    s.NextLine(0);
    Cell(text);
  };
  BeginSection();

  // 1. The storey drifts.
  title("GÖRELİ KAT ÖTELEMELERİNİN SINIRLANDIRILMASI");
  // Sixteen tabs for sixteen cells: the storey, three for each of the four corners, then the
  // height, the largest drift and its ratio. They are set once, as the four loadings' tables share
  // them.
  CodeTabs(s, {0, 22, 34, 46, 56, 68, 80, 90, 102, 114, 124, 136, 148, 158, 166, 180});
  for (int32_t k = 0; k < kCodeQuakeCases; ++k) {
    subTitle(LoadingTitle("", k, ".Deprem Yüklemesi"));
    // The literals are split after \xBF because a hex escape takes every hex digit that follows:
    // the D of "Di" would be read as part of the character code. Keep the break when editing a
    // title.
    CodeHeaders(s, {"Kat", "d(i)SLU", "d(i-1)SLU",
                    "\xBF"
                    "DiSLU",
                    "d(i)SLA", "d(i-1)SLA",
                    "\xBF"
                    "Di SLA",
                    "d(i)SĞA", "d(i-1)SĞA",
                    "\xBF"
                    "Di SĞA",
                    "d(i)SĞU", "d(i-1)SĞU",
                    "\xBF"
                    "Di SĞU",
                    "hi",
                    "\xBF"
                    "Di max",
                    "\xBF"
                    "Di max/hi"});
    s.PrintHeader();
    for (int32_t i = 0; i < count; ++i) {
      const CStory* story = project->GetStory(i);
      const CStoreyDriftReport drift = DriftOf(i);
      const CStoreyDriftCase& c = drift.cases[static_cast<size_t>(k)];
      s.NextLine(0);
      Cell(label(story).c_str());
      std::array<double, 4> differences{};
      for (size_t corner = 0; corner < 4; ++corner) {
        const double own = Along(c.storey[corner], k), below = Along(c.below[corner], k);
        // Differences stay in metres and are scaled only when printed, so the largest can be
        // divided by the storey height as it is. Displacements of 0.0123 and 0.0078 print as
        // 12.30, 7.80 and 4.50.
        differences[corner] = own - below;
        CellReal(own * kCodeMillimetres, 2);
        CellReal(below * kCodeMillimetres, 2);
        CellReal(differences[corner] * kCodeMillimetres, 2);
      }
      const double largest = MaxOf(std::span<const double>(differences));
      CellReal(story->m_height, 2);
      CellReal(largest * kCodeMillimetres, 2);
      ratioCell(largest, story->m_height);
    }
  }
  step();

  // 2. The second-order effects.
  title("2.MERTEBE ETKİLERİ");
  CodeTabs(s, {0, 40, 60, 80, 100, 120, 140});
  std::array<double, 2> equivalent{}, modal{};
  // Both arrays are by direction, 0 for x and 1 for y, and hold for the whole building, so they
  // are filled once before the loadings are walked.
  SumStoreyQuakeForces(equivalent, modal);
  const double beta = GetDynamicBaseShearBeta();
  for (int32_t k = 0; k < kCodeQuakeCases; ++k) {
    CodeHeaders(s, {"Kat",
                    "(\xBF"
                    "Di)ort",
                    "Vi", "hi",
                    "\xBF"
                    "åwj",
                    "Vi*hi",
                    "\xBF"
                    "qi"});
    subTitle(LoadingTitle("", k, ".Deprem Yüklemesi"));
    s.PrintHeader();
    // The storey shears are raised by the ratio of the base shears when the modal one falls short; without a modal
    // base shear there is no ratio, and no shear to print.
    const size_t direction = k < 2 ? 0 : 1;
    const double v1 = equivalent[direction], v2 = modal[direction];
    bool known = true;
    double factor = 1;
    // With beta = 0.9, an equivalent base shear of 1000 and a modal one of 750, 900 exceeds 750
    // and the factor is 900 / 750 = 1.2. With a modal shear of 950 nothing is raised and the
    // factor stays 1.
    if (beta * v1 > v2) {
      known = std::fabs(v2) > kCodeNoDivisor;
      if (known) factor = beta * v1 / v2;
    }
    for (int32_t i = 0; i < count; ++i) {
      const CStory* story = project->GetStory(i);
      const double average = DriftOf(i).cases[static_cast<size_t>(k)].average;
      const double weights = SumStoreyWeightsAbove(i);
      const double vi = SumStoreyEquivalentForces(i, k) * factor;
      s.NextLine(0);
      Cell(label(story).c_str());
      CellReal(average * kCodeMillimetres, 2);
      // When the factor is not known, Vi, Vi*hi and the last ratio stay empty, while the drift,
      // height and weights still print, as they don't depend on it.
      if (known)
        CellReal(vi, 2);
      else
        Cell("");
      CellReal(story->m_height, 2);
      CellReal(weights, 2);
      if (known) {
        CellReal(vi * story->m_height, 2);
        // Weights of 5000, an average drift of 0.003, a shear of 250 and a height of 3 give 15 /
        // 750, printed as 2.00E-02. A storey without shear gets an empty cell here.
        ratioCell(weights * average, vi * story->m_height);
      } else {
        Cell("");
        Cell("");
      }
    }
    s.RemoveHeaderItems();
  }
  step();

  // 3. A1, torsion.
  title("DÜZENSİZLİK DURUMLARI");
  subTitle("A-Planda Düzensizlik Durumları");
  subTitle("A1-Burulma Düzensizliği");
  // Tabs at 0, 20, 30 and so on to 170: seventeen, for the storey and four figures for each of
  // four loadings.
  CodeTabRun(s, {0, 20}, 30, 10, 15);
  s.RemoveHeaderItems();
  s.AddHeaderItem("Kat", 1);
  // The titles go loading by loading, in the order in which the row loop below writes largest,
  // smallest, average and ratio; change the two together.
  for (int32_t k = 0; k < kCodeQuakeCases; ++k)
    for (const char* name : {"(\xBF"
                             "Di)max",
                             "(\xBF"
                             "Di)min",
                             "(\xBF"
                             "Di)ort",
                             "\xBF"
                             "hbi"})
      s.AddHeaderItem(LoadingTitle(name, k, "").c_str(), 2);
  s.PrintHeader();
  for (int32_t i = 0; i < count; ++i) {
    const CStory* story = project->GetStory(i);
    const CStoreyDriftReport drift = DriftOf(i);
    s.NextLine(0);
    Cell(story->m_name);
    for (const CStoreyDriftCase& c : drift.cases) {
      CellReal(c.largest * kCodeMillimetres, 2);
      CellReal(c.smallest * kCodeMillimetres, 2);
      CellReal(c.average * kCodeMillimetres, 2);
      CellReal(c.torsionRatio, 2);
    }
  }
  step();

  // 4. A4, skew axes: the members' forces combined with three tenths of the perpendicular loadings'.
  subTitle("A4-Taşıyıcı Eleman Eksenlerinin Paralel Olmaması");
  s.RemoveHeaderItems();
  CodeTabs(s, {0});
  // The storeys' flags decide for the whole building whether the tables are written. Within them
  // the members are tested again one by one, so only skewed ones are listed.
  if (!AnyStoreyFlag(*project, STORY_FLAG_SKEW)) {
    line("SİSTEMDEKİ ELEMAN EKSENLERİNİN TÜMÜ YATAY VEYA DÜŞEYDİR.");
  } else {
    line("SİSTEMDE A4 DÜZENSİZLİĞİ TESPİT EDİLMİŞTİR.MADDE 6.7.5 UYGULANMIŞTIR.");
    CodeTabRun(s, {0, 15}, 38, 13, 12);
    for (int32_t k = 0; k < kCodeQuakeCases; ++k) {
      // This call counts the loadings from 1, while the results are read with k counted from 0. A
      // loading without loads gets neither a subtitle nor a table.
      if (!LoadCaseHasLoads(k + 1)) continue;
      // The four subtitles must have consecutive resource numbers, in the order of the loadings.
      s.SetSubTitleRes(IDS_RPT_END_FORCE_CASES + static_cast<UINT>(k));
      s.SkipLine(2, 0);
      s.PrintSubTitle();
      s.RemoveHeaderItems();
      s.AddHeaderItem("Eleman Adı", 1);
      s.AddHeaderItem("Kat", 1);
      for (const char* name : {"tx1", "ty1", "tz1", "mx1", "my1", "mb1", "tx2", "ty2", "tz2", "mx2", "my2", "mb2"})
        s.AddHeaderItem(name, 2);
      s.PrintHeader();
      // One cell object serves the rows of all storeys in a table. It is declared inside the loop
      // so that each loading's table starts with a new one.
      ReportStoreyCell storeyCell;
      for (int32_t i = 0; i < count; ++i) {
        const CStory* story = project->GetStory(i);
        std::vector<CDrawObject*> members;
        ForEach<CDrawObject>(story->GetWindow() ? story->GetWindow()->GetObjectTable() : nullptr,
                             [&](CDrawObject* object) {
                               const int32_t kind = GetDesignKind(object);
                               if (kind == KIND_PANEL) {
                                 const auto* panel = dynamic_cast<const CBeam*>(object);
                                 // A panel chain is listed once, by its first span; the later
                                 // spans are passed over.
                                 if (!panel || GetFirstSpan(panel) != panel) return;
                               } else if (kind != KIND_COLUMN) {
                                 return;
                               }
                               if (IsMemberSkewed(object)) members.push_back(object);
                             });
        SortMembersByName(members.data(), static_cast<int32_t>(members.size()));
        for (const CDrawObject* member : members) {
          // Left unset here because CalcA4MemberForces clears all twelve values before anything
          // else.
          double forces[12];
          CalcA4MemberForces(member, k, forces);
          s.NextLine(0);
          Cell(CodeDisplayName(member).c_str());
          storeyCell.Print(*this, *story);
          for (double force : forces) CellReal(force, 2);
        }
      }
      s.RemoveHeaderItems();
      s.SetSubTitle("");
    }
  }
  step();

  // 5 to 7, the irregularities in height, between storeys.
  if (count > 1) {
    // These checks compare a storey with its neighbour, so a building of one storey has nothing to
    // show and skips all three.
    subTitle("B-Düşey Doğrultuda Düzensizlik Durumları");
    CodeTabRun(s, {0, 40}, 55, 15, 8);
    CodeHeaders(s, {"Kat",
                    "\xBF"
                    "åAw(i+1)",
                    "\xBF"
                    "åAg(i+1)",
                    "\xBF"
                    "åAk(i+1)",
                    "\xBF"
                    "åAe(i+1)",
                    "\xBF"
                    "åAw(i)",
                    "\xBF"
                    "åAg(i)",
                    "\xBF"
                    "åAk(i)",
                    "\xBF"
                    "åAe(i)",
                    "\xBF"
                    "hci"});
    for (size_t direction = 0; direction < 2; ++direction) {
      subTitle(direction == 0 ? "B1-Komşu Katlar Arası Dayanım Düzensizliği (Zayıf Kat) - X"
                              : "B1-Komşu Katlar Arası Dayanım Düzensizliği (Zayıf Kat) - Y");
      s.PrintHeader();
      for (int32_t i = 1; i < count; ++i) {
        CWeakStoreyReport own, above;
        own.storey = i;
        // Storeys are numbered from the top down, so the one above storey i is i - 1. The topmost
        // has none above it, which is why the rows start at 1.
        above.storey = i - 1;
        CheckWeakStoreyB1(&own);
        CheckWeakStoreyB1(&above);
        const CWeakStoreyDirection& d = own.directions[direction];
        const CWeakStoreyDirection& u = above.directions[direction];
        s.NextLine(0);
        Cell(label(project->GetStory(i)).c_str());
        // The first three areas come from the report of the storey above, but its effective area
        // and the ratio come from this storey's own report. The order is that of the titles.
        for (double value : {u.columnArea, u.panelArea, u.infillArea, d.effectiveAbove, d.columnArea, d.panelArea,
                             d.infillArea, d.effective, d.ratio})
          CellReal(value, 2);
      }
    }
    step();

    subTitle("B2-Komşu Katlar Arası Rijitlik Düzensizliği (Yumuşak Kat)");
    CodeTabs(s, {0, 20, 36, 50, 64, 80, 94, 108, 124, 138, 152, 168, 182});
    s.RemoveHeaderItems();
    s.AddHeaderItem("Kat", 1);
    for (int32_t k = 0; k < kCodeQuakeCases; ++k)
      for (const char* name : {"(\xBF"
                               "Di)ort",
                               "(\xBF"
                               "Di+1)ort",
                               "\xBF"
                               "hki"})
        s.AddHeaderItem(LoadingTitle(name, k, "").c_str(), 2);
    s.PrintHeader();
    for (int32_t i = 1; i < count; ++i) {
      // Unlike B1, one report is enough here: it carries the average drift of the storey above
      // beside its own.
      const CStoreyDriftReport drift = DriftOf(i);
      s.NextLine(0);
      Cell(label(project->GetStory(i)).c_str());
      for (const CStoreyDriftCase& c : drift.cases) {
        CellReal(c.average * kCodeMillimetres, 2);
        CellReal(c.averageAbove * kCodeMillimetres, 2);
        CellReal(c.softRatio, 2);
      }
    }
    step();

    subTitle("B3-Taşıyıcı Sistemin Düşey Elemanlarının Süreksizliği");
    bool listed = false;
    ReportStoreyCell storeyCell;
    // The lowest storey is left out, since no storey lies below it whose beams could carry its
    // members.
    for (int32_t i = 0; i + 1 < count; ++i) {
      const CStory* story = project->GetStory(i);
      const CDrawingWnd* window = story->GetWindow();
      const CDrawingWnd* below = window ? window->GetNextStoreyWindow() : nullptr;
      if (!window) continue;
      ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
        bool onBeams = false;
        if (object->GetKind() == KIND_COLUMN) {
          // A column is judged by its node 0 alone. A panel chain is judged by its two outer ends,
          // the start of the first span and the end of the last, and one of them resting on beams
          // only is enough to list it.
          onBeams = IsPointOnBeamsOnly(object->GetNode(0), below);
        } else if (const auto* panel = dynamic_cast<const CBeam*>(object); panel && object->GetKind() == KIND_BEAM &&
                                                                           panel->m_subtype == BEAM_SUBTYPE_PANEL &&
                                                                           GetFirstSpan(panel) == panel) {
          // A chain is listed once, by its first span.
          const CBeam* last = GetLastSpan(panel);
          onBeams =
              IsPointOnBeamsOnly(panel->GetNode(0), below) || (last && IsPointOnBeamsOnly(last->GetNode(1), below));
        }
        if (!onBeams) return;
        // The header waits for the first member found in any storey. If none turns up, the table
        // is never begun and the sentence after the loop takes its place.
        if (!listed) {
          CodeTabs(s, {0, 30});
          s.RemoveHeaderItems();
          s.AddHeaderItem("Eleman", 1);
          s.AddHeaderItem("Kat", 1);
          s.PrintHeader();
          listed = true;
        }
        s.NextLine(0);
        Cell(CodeDisplayName(object).c_str());
        storeyCell.Print(*this, *story);
      });
    }
    if (!listed) {
      CodeTabs(s, {0});
      line("TAŞIYICI SİSTEMİN DÜŞEY ELEMANLARINDA SÜREKSİZLİK BULUNMAMAKTADIR.");
    }
    step();
  }

  // 8. The behaviour factor R.
  const CProjectParameters defaults{};
  // Without design settings the parameters are value-initialised ones. The reference points at
  // that local object, so it must stay in scope for as long as the parameters are read, through
  // section 9.
  const CProjectParameters& parameters = g_designSettings ? g_designSettings->m_project : defaults;
  s.SetSubTitle("");
  title("R KATSAYISININ SEÇİM NEDENİ");
  const auto pair = [&](const char* text, const auto& value) {
    s.NextLine(0);
    Cell(text);
    // The value is passed as a function because it writes its own cell: it must run after the
    // label's cell and can choose a number, a word or an empty cell.
    value();
  };
  // The overturning shares concern walls, so a building without panels goes straight to the list
  // of values.
  if (CountProjectPanels(false) > 0) {
    CodeTabs(s, {0, 25, 50, 75, 100, 125, 150});
    for (int32_t k = 0; k < kCodeQuakeCases; ++k) {
      subTitle(LoadingTitle("Devrilme Momenti Kontrolü ", k, ". Deprem Yüklemesi"));
      CodeHeaders(s, {"Kat", "PMx", "PMy", "Mx", "My",
                      "\xBF"
                      "aMx",
                      "\xBF"
                      "aMy"});
      s.PrintHeader();
      for (int32_t i = 0; i < count; ++i) {
        CStoreyColumnForces forces;
        SumStoreyColumnForces(project->GetStory(i), k, forces);
        s.NextLine(0);
        Cell(label(project->GetStory(i)).c_str());
        for (double value : {forces.m_totalX, forces.m_totalY, forces.m_wallX, forces.m_wallY, forces.m_wallShareX,
                             forces.m_wallShareY})
          CellReal(value, 4);
      }
    }
    s.RemoveTabs();
  }
  CodeTabs(s, {0, 50});
  const double r = GetBehaviourFactorR();
  pair("Deprem Bölgesi", [&] { CellInt(parameters.m_earthquakeZone); });
  pair("Bina Önem Katsayısı", [&] { CellReal(parameters.m_importance, 2); });
  pair("Bina Toplam Yüksekliği", [&] { CellReal(BuildingHeight(*project), 2); });
  pair("Girilen R Katsayısı", [&] { CellReal(parameters.m_behaviour, 2); });
  pair("Seçilen R Katsayısı", [&] { CellReal(r, 2); });
  pair(
      "1.25 (\xBF"
      "hci)min",
      [&] {
        // The figure is worked back from the two R values and not from the B1 ratios: 8 entered
        // and 6 chosen give 0.75. An entered R of zero leaves the cell empty.
        if (std::fabs(parameters.m_behaviour) <= kCodeNoDivisor)
          Cell("");
        else
          CellReal(r / parameters.m_behaviour, 2);
      });
  line("Seçilen R Katsayısı uygundur.");
  step();

  // 9. The calculation method.
  s.SetSubTitle("");
  title("HESAP YÖNTEMİNİN SEÇİM NEDENİ");
  CodeTabs(s, {0, 50});
  double torsion = 0, stiffness = 0;
  for (int32_t i = 0; i < count; ++i) {
    const CStoreyDriftReport drift = DriftOf(i);
    // A storey above that does not drift makes the ratio unbounded; it has no number to show.
    for (const CStoreyDriftCase& c : drift.cases) {
      // The largest finite ratio over all storeys and loadings is kept: 1.05, 1.32 and an infinite
      // one give 1.32. Without the test the infinite one would win. If none is finite, 0 prints.
      if (std::isfinite(c.torsionRatio)) torsion = std::max(torsion, c.torsionRatio);
      if (std::isfinite(c.softRatio)) stiffness = std::max(stiffness, c.softRatio);
    }
  }
  pair("Deprem Bölgesi", [&] { CellInt(parameters.m_earthquakeZone); });
  pair("Bina Toplam Yüksekliği", [&] { CellReal(BuildingHeight(*project), 2); });
  // "Var" or "Yok" comes from the flags stored on the storeys, while the figure after it is the
  // maximum gathered above.
  pair("A1 Düzensizliği", [&] { Cell(AnyStoreyFlag(*project, STORY_FLAG_TORSION) ? "Var" : "Yok"); });
  pair(
      "\xBF"
      "hbi",
      [&] { CellReal(torsion, 2); });
  pair("B2 Düzensizliği", [&] { Cell(AnyStoreyFlag(*project, STORY_FLAG_SOFT) ? "Var" : "Yok"); });
  pair(
      "\xBF"
      "hki",
      [&] { CellReal(stiffness, 2); });
  pair("Kullanılan Hesap Yöntemi",
       [&] { Cell(project->m_analysisMode == kCodeSemiDynamic ? "Yarı dinamik" : "Dinamik"); });
  step();

  // 10. The storeys' shares of strong columns.
  if (!(project->m_codeEdition == kCodeCode1997 && project->m_ductilityLevel == kCodeNormalDuctility)) {
    // Only the 1997 edition together with normal ductility leaves this table out; another edition
    // prints it even at normal ductility.
    title("Vis/Vik ORANLARI");
    CodeTabRun(s, {0, 24}, 38, 14, 11);
    CodeHeaders(s, {"Kat", "Vis1", "Vik1",
                    "\xBF"
                    "ai1",
                    "Vis2", "Vik2",
                    "\xBF"
                    "ai2",
                    "Vis3", "Vik3",
                    "\xBF"
                    "ai3",
                    "Vis4", "Vik4",
                    "\xBF"
                    "ai4"});
    s.PrintHeader();
    for (int32_t i = 0; i < count; ++i) {
      CAlphaRatioReport alpha;
      alpha.m_storey = i;
      CalcStoreyAlphaRatios(&alpha);
      s.NextLine(0);
      Cell(label(project->GetStory(i)).c_str());
      for (int32_t k = 0; k < kCodeQuakeCases; ++k) {
        CellReal(alpha.m_strongShear[k], 2);
        CellReal(alpha.m_totalShear[k], 2);
        // A storey without shear in this loading counts as having the full share and prints 1,
        // where other ratios would be left empty. Otherwise 180 out of 240 prints 0.75.
        if (std::fabs(alpha.m_totalShear[k]) <= kCodeNoDivisor)
          CellInt(1);
        else
          CellReal(alpha.m_strongShear[k] / alpha.m_totalShear[k], 2);
      }
    }
  }
  step();
}
