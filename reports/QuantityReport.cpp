// The quantity take-off ("Metraj"): the report frame and the formwork and concrete reports.
#include "reports/QuantityReport.h"

#include <cmath>
#include <cstring>
#include <string>

#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/ElementMeasures.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "reports/CalcReport.h"
#include "resources/reports.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/EffectiveKind.h"
#include "structure/MemberNames.h"
#include "structure/Slab.h"
#include "ui/ProgressDlg.h"

namespace {

// The effective kind of each element group, in the groups' order.
constexpr int32_t kQuantityGroupKinds[QUANTITY_GROUP_COUNT] = {
    KIND_SLAB, KIND_RIBBED_SLAB,      KIND_WAFFLE_SLAB,      KIND_BEAM,           KIND_PANEL,
    KIND_COLUMN, KIND_RAFT_SLAB, KIND_STRIP_FOUNDATION, KIND_SINGLE_FOOTING, KIND_TIE_BEAM};
// The cells of the take-off carry these layout numbers.
constexpr int32_t kQuantityCellA = 0;
// Passed together with the cell above to the print calls of both writers, so a change here moves
// through every row of the two reports.
constexpr int32_t kQuantityCellB = 4;

double QuantityField(const CDrawObject* member, LPCSTR key) { return member->GetMeasureField(key); }

// A count of ribs or waffle pans in a metre of slab: rounded half away from zero; none for a pitch of no width.
double QuantityPanCount(double pitch) {
  // Written as a negated test so that a NaN pitch also gives 0, which a plain "pitch <= 0" would
  // let through. A pitch of 40 gives 100 / 40 = 2.5, rounded to 3; a pitch of 60 gives 1.67,
  // rounded to 2.
  if (!(pitch > 0)) return 0;
  const double n = std::round(100 / pitch);
  // A pitch close enough to zero makes the quotient infinite; that counts as no ribs instead of
  // spreading into the totals.
  return std::isfinite(n) ? n : 0;
}

// Builds the formwork outline over a width of 100, multiplies it by a length of 100, and scales by
// 0.0001 to get a ratio to the plan area. With w 10, d1 20, d2 40, h 30 and thickness 5, the pitch
// is 50 and n is 2: (2 * 25 + 10) * 2 + 1 * 40 + 2 * 20 = 200, so the result is 2.0 times the
// area.
double RibbedFormworkArea(const CDrawObject* slab, double area) {
  const double w = QuantityField(slab, "NERVURW"), d1 = QuantityField(slab, "NERVURD1");
  const double d2 = QuantityField(slab, "NERVURD2"), h = QuantityField(slab, "NERVURH");
  const double n = QuantityPanCount(w + d2);
  return ((2 * (h - slab->m_thickness) + w) * n + (n - 1) * d2 + 2 * d1) * 100 * area * 0.0001;
}

double WaffleFormworkArea(const CDrawObject* slab, double area) {
  const double wA = QuantityField(slab, "CASETTEWA"), wB = QuantityField(slab, "CASETTEWB");
  const double nA = QuantityPanCount(QuantityField(slab, "CASETTED2A") + wA);
  const double nB = QuantityPanCount(QuantityField(slab, "CASETTED2B") + wB);
  const double h = QuantityField(slab, "CASETTEH") - slab->m_thickness;
  return (10000 + 2 * nA * h * (100 - nB * wB) + 2 * nB * h * (100 - nA * wA)) * area * 0.0001;
}

// The thicknesses of the member's slab children.
double ChildSlabThickness(const CDrawObject* member) {
  double sum = 0;
  for (int32_t i = 0; i < member->GetChildCount(); ++i) {
    const CDrawObject* child = member->GetChild(i);
    // Tests the stored kind, not the effective one used for grouping. Thicknesses add up over the
    // children, so a beam with two slabs of 0.15 gets 0.30.
    if (child && child->GetKind() == KIND_SLAB) sum += child->m_thickness;
  }
  return sum;
}

// The height that gives the volume over the plan: none over a plan of no area.
double HeightOfVolume(double volume, double width, double length) {
  const double plan = width * length;
  // Guards the division for members whose width or length is zero; 3.0 over 1.5 by 2.0 gives a
  // height of 1.0.
  return plan != 0 ? volume / plan : 0;
}

// The length is bounded by the size of the name field, so a name that fills it without a
// terminator is still read within bounds. The story must not be null; both writers skip null
// stories first.
std::string QuantityStoreyName(const CStory* story) {
  return std::string(story->m_name, strnlen(story->m_name, sizeof story->m_name));
}

// Whether the member's group is switched on.
bool QuantityGroupSwitchOn(int32_t group) {
  // Without design settings each group counts as on. The group indexes the switches unchecked, so
  // it must lie in 0 to QUANTITY_GROUP_COUNT - 1, as the writers' loops ensure.
  return !g_designSettings || g_designSettings->m_quantityReport.m_memberTypes[group] != 0;
}

template <typename Visit>
void ForEachStoreyMember(const CStory* story, Visit visit) {
  // A null story or one without a window has no object table to walk, so it simply adds nothing to
  // the totals.
  CDrawingWnd* window = story ? story->GetWindow() : nullptr;
  if (!window) return;
  ForEach<CDrawObject>(window->GetObjectTable(), visit);
}

}  // namespace

// Groups and measures

int32_t QuantityGroupOfKind(int32_t effectiveKind) {
  // The position in the table is the group number, so reordering the table also changes the order
  // of the report and the title each group gets. The result -1 matches no group in the writers'
  // comparisons.
  for (int32_t group = 0; group < QUANTITY_GROUP_COUNT; ++group)
    if (kQuantityGroupKinds[group] == effectiveKind) return group;
  return -1;
}

int32_t QuantityGroupKind(int32_t group) {
  return group >= 0 && group < QUANTITY_GROUP_COUNT ? kQuantityGroupKinds[group] : 0;
}

// The title strings must have consecutive ids in the same order as the kinds table. The group is
// not range checked here.
UINT QuantityGroupTitle(int32_t group) { return IDS_QTY_GROUP_TITLE + static_cast<UINT>(group); }

// Fills the dimensions, formwork area and volume of one member, choosing formulas mostly by
// effective kind. False means the member does not belong in the given report, and callers must
// then leave it out of rows and sums.
bool MeasureMemberQuantities(CDrawObject* member, int32_t report, MemberQuantities& out) {
  // Reset before the early returns, so a caller reusing the same structure never sees the figures
  // of the previous member.
  out = MemberQuantities{};
  if (!member) return false;
  const int32_t kind = GetEffectiveKind(member);
  if (QuantityGroupOfKind(kind) < 0) return false;
  const int32_t stored = member->GetKind();
  if (kind == KIND_SLAB || kind == KIND_RIBBED_SLAB || kind == KIND_WAFFLE_SLAB) {
    // Slabs of another type are left out of both reports. The field is read as a double and
    // truncated before the comparison.
    if (static_cast<int32_t>(QuantityField(member, "TYPE")) != SLAB_TYPE_FLOOR) return false;
    const double area = member->GetNetArea();
    // Slabs get their area directly and leave width and length unset, because a polygon has no
    // single pair of sides.
    out.formworkArea = kind == KIND_RIBBED_SLAB   ? RibbedFormworkArea(member, area)
                       : kind == KIND_WAFFLE_SLAB ? WaffleFormworkArea(member, area)
                                                  : area;
    out.concreteHeight = member->m_thickness;
  } else if (kind == KIND_RAFT_SLAB) {
    // Rafts are counted in the concrete report alone; for formwork the member is refused, so it
    // gets no row.
    if (report != QUANTITY_CONCRETE) return false;
    out.concreteHeight = member->m_thickness;
  } else if (kind == KIND_STRIP_FOUNDATION) {
    // Twice the height, less the two H2 fields, plus the two H1 fields. With HEIGHT 1.0, H2 values
    // 0.3 and 0.2, and H1 values 0.1 and 0.1, this is 2.0 - 0.5 + 0.2 = 1.7.
    out.formworkWidth = 2 * QuantityField(member, "HEIGHT") -
                        (QuantityField(member, "UNDERH2") + QuantityField(member, "UPPERH2")) +
                        (QuantityField(member, "UNDERH1") + QuantityField(member, "UPPERH1"));
    out.formworkLength = SegmentLength(member);
    out.concreteWidth =
        QuantityField(member, "UNDERTHICKNESS") + QuantityField(member, "UPPERTHICKNESS") + member->m_thickness;
    out.concreteLength = out.formworkLength;
  } else if (kind == KIND_SINGLE_FOOTING) {
    out.formworkWidth = QuantityField(member, "HEIGHTBYSIDE");
    // The perimeter of the plan, so width times length gives the area of the four sides: a 1.5 by
    // 2.0 footing has 7.0, and with HEIGHTBYSIDE 0.5 the area is 3.5.
    out.formworkLength = 2 * (QuantityField(member, "HEIGHT") + QuantityField(member, "WIDTH"));
    out.concreteWidth = QuantityField(member, "WIDTH");
    out.concreteLength = QuantityField(member, "HEIGHT");
  } else if (stored == KIND_COLUMN) {
    // This branch goes by the stored kind, since a column stored as a beam lacks this class and is
    // measured by its span below. If the cast fails, the height and the formwork area are 0, while
    // the volume is still computed separately.
    const auto* column = dynamic_cast<const CColumn*>(member);
    const double height = column ? column->GetHeight() : 0;
    out.formworkWidth = 2 * (QuantityField(member, "XLENGTH") + QuantityField(member, "YLENGTH"));
    out.formworkLength = height;
    out.concreteWidth = QuantityField(member, "XLENGTH");
    out.concreteLength = QuantityField(member, "YLENGTH");
    out.concreteHeight = height;
  } else {
    // Beams, tie beams, and the panels and columns stored as beams.
    const double span = MemberSpanLength(member);
    // Two sides and the underside, less the slab thicknesses that meet the beam. For height 0.6,
    // thickness 0.3 and two slabs of 0.15: 1.2 + 0.3 - 0.3 = 1.2.
    out.formworkWidth = 2 * QuantityField(member, "HEIGHT") + member->m_thickness - ChildSlabThickness(member);
    out.formworkLength = span;
    out.concreteWidth = member->m_thickness;
    out.concreteLength = span;
    out.concreteHeight = QuantityField(member, "HEIGHT");
  }
  // The slab kinds must stay out of this product: their width and length were never set, and it
  // would overwrite the area found above.
  if (kind != KIND_SLAB && kind != KIND_RIBBED_SLAB && kind != KIND_WAFFLE_SLAB)
    out.formworkArea = out.formworkWidth * out.formworkLength;
  // The volume comes from its own calculation and not from the dimensions above, so the printed
  // width, length and height need not multiply to exactly this figure.
  out.volume = ElementConcreteVolume(member);
  // These two kinds have no height so far; it is derived as an average over the plan, which is why
  // it has to follow the volume.
  if (kind == KIND_STRIP_FOUNDATION || kind == KIND_SINGLE_FOOTING)
    out.concreteHeight = HeightOfVolume(out.volume, out.concreteWidth, out.concreteLength);
  return true;
}

// The report frame

CQuantityReport::CQuantityReport() : m_stream(std::make_unique<CReportStream>()) {
  const bool large = !g_designSettings || g_designSettings->m_quantityReport.m_largeFont;
  // A failed opening is remembered: Run then writes nothing and the destructor does not run the
  // stream.
  m_failed = !WriteReportOpening(*m_stream, large);
}

// The stream is run here, after Run has filled it, so the object's lifetime decides when the
// report comes out. The progress holder is released first, so it is gone before the stream runs.
CQuantityReport::~CQuantityReport() {
  FreeRebarList();
  m_progress.reset();
  if (!m_failed) m_stream->Run(false);
}

void CQuantityReport::Run() {
  if (m_failed) return;
  m_progress = std::make_unique<CProgressHolder>(3);
  const CQuantityReportSettings settings =
      g_designSettings ? g_designSettings->m_quantityReport : CQuantityReportSettings();
  // Must be set before a writer is called, as the writers pick their columns and rows from it. A
  // mode that is not one of the two storey modes goes to the by-element writers.
  m_mode = settings.m_detail;
  const bool byStorey = m_mode == QUANTITY_BY_STOREY || m_mode == QUANTITY_BY_STOREY_AND_ELEMENT;
  if (settings.m_formwork) {
    SetProgressText(IDS_QTY_FORMWORK_PROGRESS, 0);
    if (byStorey)
      WriteByStorey(QUANTITY_FORMWORK);
    else
      WriteByElement(QUANTITY_FORMWORK);
    // The page is broken only when another section follows, so the report does not end on an empty
    // page.
    if (settings.m_newPage && (settings.m_concrete || settings.m_reinforcement)) m_stream->NextPage();
  }
  if (settings.m_concrete) {
    SetProgressText(IDS_QTY_CONCRETE_PROGRESS, 0);
    if (byStorey)
      WriteByStorey(QUANTITY_CONCRETE);
    else
      WriteByElement(QUANTITY_CONCRETE);
    if (settings.m_newPage && settings.m_reinforcement) m_stream->NextPage();
  }
  if (settings.m_reinforcement) {
    SetProgressText(IDS_QTY_REBAR_PROGRESS, 0);
    if (byStorey)
      WriteRebarByStorey();
    else
      WriteRebarByElement();
  }
}

// Does nothing while there is no holder or dialog, so the writers can report progress without
// checking; the other progress helpers follow the same rule.
void CQuantityReport::SetProgressText(UINT id, int line) {
  if (m_progress && m_progress->Dialog()) m_progress->Dialog()->SetTextRes(id, line);
}

void CQuantityReport::SetProgressText(const char* text, int line) {
  if (m_progress && m_progress->Dialog()) m_progress->Dialog()->SetText(text, line);
}

void CQuantityReport::SetProgressRange(int32_t n) {
  if (m_progress && m_progress->Dialog()) m_progress->Dialog()->SetRange(n);
}

void CQuantityReport::StepProgress() {
  if (m_progress && m_progress->Dialog()) m_progress->Dialog()->Step(1);
}

// The formwork and concrete reports

void CQuantityReport::WriteByElement(int32_t report) {
  CReportStream& s = *m_stream;
  const bool formwork = report == QUANTITY_FORMWORK;
  const int32_t decimals = formwork ? 2 : 3;
  // The cells left blank between label and figure on a storey total row: width and length, and for
  // concrete also height.
  const int32_t totalSkips = formwork ? 2 : 3;
  const auto tableHead = [&] {
    // In each layout the number of header items equals the number of tab positions, for example
    // six for detailed formwork and seven for detailed concrete. The first argument of AddTabs is
    // that number, so a new column needs a change in all three places.
    if (m_mode == QUANTITY_DETAILED) {
      if (formwork)
        s.AddTabs(6, 0, 4, 8, 50, 100, 150);
      else
        s.AddTabs(7, 0, 5, 10, 60, 100, 140, 180);
      s.AddHeaderItemRes(IDS_QTY_DESCRIPTION, 1);
      s.AddHeaderItem("", 1);
      s.AddHeaderItem("", 1);
      s.AddHeaderItemRes(IDS_QTY_WIDTH, 2);
      s.AddHeaderItemRes(IDS_QTY_LENGTH, 2);
      if (!formwork) s.AddHeaderItemRes(IDS_QTY_HEIGHT, 2);
    } else if (m_mode == QUANTITY_BY_ELEMENT) {
      s.AddTabs(2, 0, 50);
      s.AddHeaderItemRes(IDS_QTY_DESCRIPTION, 1);
    } else {
      s.AddTabs(3, 0, 4, 50);
      s.AddHeaderItemRes(IDS_QTY_DESCRIPTION, 1);
      s.AddHeaderItem("", 1);
    }
    s.AddHeaderItemRes(IDS_QTY_TOTAL, 2);
  };
  s.RemoveTabs();
  if (formwork) {
    s.SetTitleRes(IDS_QTY_FORMWORK_TITLE);
    s.PrintTitle();
    s.SkipLine(2, 0);
    tableHead();
  } else {
    s.SetTitleRes(IDS_QTY_CONCRETE_TITLE);
    tableHead();
    s.PrintTitle();
    s.SkipLine(2, 0);
  }
  s.PrintHeader();

  const CProject* project = GetOpenProject();
  const int32_t storeys = project ? project->GetStoryCount() : 0;
  double grandTotal = 0;
  for (int32_t group = 0; group < QUANTITY_GROUP_COUNT; ++group) {
    const UINT title = QuantityGroupTitle(group);
    SetProgressText(title, 1);
    // The storey loop runs once for each group, so the range is set again each time. Null stories
    // are skipped before the step.
    SetProgressRange(storeys);
    double groupTotal = 0;
    // Headings are held back until there is something to print below them, so a group or storey
    // without counted members leaves no bare heading.
    bool titlePending = true;
    for (int32_t index = 0; index < storeys; ++index) {
      const CStory* story = project->GetStory(index);
      if (!story) continue;
      const std::string storeyName = QuantityStoreyName(story);
      SetProgressText(storeyName.c_str(), 2);
      StepProgress();
      double storeyTotal = 0;
      bool storeyPending = true;
      if (QuantityGroupSwitchOn(group)) {
        ForEachStoreyMember(story, [&](CDrawObject* member) {
          if (QuantityGroupOfKind(GetEffectiveKind(member)) != group) return;
          MemberQuantities q;
          if (!MeasureMemberQuantities(member, report, q)) return;
          // Added before the mode test, so the layouts that print no member rows still get the
          // same totals.
          storeyTotal += formwork ? q.formworkArea : q.volume;
          if (m_mode != QUANTITY_DETAILED) return;
          if (titlePending) {
            s.NextLine(0);
            s.PrintTextRes(title, kQuantityCellA, kQuantityCellB);
            titlePending = false;
          }
          if (storeyPending) {
            s.NextLine(0);
            s.GotoNextTab();
            s.PrintText(storeyName.c_str(), kQuantityCellA, kQuantityCellB);
            storeyPending = false;
          }
          s.NextLine(0);
          s.SkipTabs(2);
          std::string name;
          GetMemberDisplayName(member, name);
          s.PrintText(name.c_str(), kQuantityCellA, kQuantityCellB);
          // The text fills both the width and length cells, which keeps the area or height that
          // follows in its own column.
          const bool polygon = member->GetKind() == KIND_SLAB;
          if (polygon) {
            s.PrintTextRes(IDS_QTY_POLYGON, kQuantityCellA, kQuantityCellB);
            s.PrintTextRes(IDS_QTY_POLYGON, kQuantityCellA, kQuantityCellB);
          } else {
            s.PrintReal(formwork ? q.formworkWidth : q.concreteWidth, 2, kQuantityCellA, kQuantityCellB);
            s.PrintReal(formwork ? q.formworkLength : q.concreteLength, 2, kQuantityCellA, kQuantityCellB);
          }
          if (formwork) {
            s.PrintReal(q.formworkArea, 2, kQuantityCellA, kQuantityCellB);
          } else {
            s.PrintReal(q.concreteHeight, 2, kQuantityCellA, kQuantityCellB);
            s.PrintReal(q.volume, 3, kQuantityCellA, kQuantityCellB);
          }
        });
      }
      groupTotal += storeyTotal;
      // Skips the total row only; in the detailed layout, member rows with zero quantities have
      // already been printed.
      if (storeyTotal == 0) continue;
      if (m_mode == QUANTITY_DETAILED) {
        s.NextLine(0);
        s.DrawLine(0, 0);
        s.NextLine(0);
        s.SkipTabs(2);
        s.PrintTextRes(IDS_QTY_STOREY_TOTAL, kQuantityCellA, kQuantityCellB);
        s.SkipTabs(totalSkips);
        s.PrintReal(storeyTotal, decimals, kQuantityCellA, kQuantityCellB);
        s.NextLine(0);
      } else if (m_mode == QUANTITY_BY_ELEMENT_AND_STOREY) {
        // No member rows exist in this layout, so the first storey with a total has to bring out
        // the group title.
        if (titlePending) {
          s.NextLine(0);
          s.PrintTextRes(title, kQuantityCellA, kQuantityCellB);
          titlePending = false;
        }
        s.NextLine(0);
        s.GotoNextTab();
        s.PrintText(storeyName.c_str(), kQuantityCellA, kQuantityCellB);
        s.PrintReal(storeyTotal, decimals, kQuantityCellA, kQuantityCellB);
      }
    }
    if (groupTotal != 0) {
      if (m_mode == QUANTITY_BY_ELEMENT) {
        s.NextLine(0);
        s.PrintTextRes(title, kQuantityCellA, kQuantityCellB);
        s.PrintReal(groupTotal, decimals, kQuantityCellA, kQuantityCellB);
      } else {
        s.NextLine(0);
        s.DrawLine(0, 0);
        s.NextLine(0);
        s.GotoNextTab();
        s.PrintTextRes(IDS_QTY_PROJECT_TOTAL, kQuantityCellA, kQuantityCellB);
        if (m_mode == QUANTITY_DETAILED) s.SkipTabs(totalSkips);
        s.PrintReal(groupTotal, decimals, kQuantityCellA, kQuantityCellB);
        s.NextLine(0);
      }
    }
    grandTotal += groupTotal;
  }
  s.NextLine(0);
  s.DrawLine(0, 0);
  s.NextLine(0);
  // Printed even when nothing was counted or no project is open, in which case it shows zero.
  s.PrintTextRes(IDS_QTY_GRAND_TOTAL, kQuantityCellA, kQuantityCellB);
  if (m_mode == QUANTITY_DETAILED) s.SkipTabs(totalSkips);
  s.PrintReal(grandTotal, decimals, kQuantityCellA, kQuantityCellB);
  // The sections share one stream, so the title and header items are cleared for the next one,
  // which adds its own. The tabs are removed at the start of the next writer.
  s.SetTitle("");
  s.SetSubTitle("");
  s.RemoveHeaderItems();
  s.NextLine(0);
}

void CQuantityReport::WriteByStorey(int32_t report) {
  CReportStream& s = *m_stream;
  const bool formwork = report == QUANTITY_FORMWORK;
  const int32_t decimals = formwork ? 2 : 3;
  const bool byGroup = m_mode == QUANTITY_BY_STOREY_AND_ELEMENT;
  s.RemoveTabs();
  s.SetTitleRes(formwork ? IDS_QTY_FORMWORK_TITLE : IDS_QTY_CONCRETE_TITLE);
  if (byGroup) {
    s.AddTabs(3, 0, 4, 50);
    s.AddHeaderItemRes(IDS_QTY_DESCRIPTION, 1);
    s.AddHeaderItem("", 1);
  } else {
    s.AddTabs(2, 0, 50);
    s.AddHeaderItemRes(IDS_QTY_DESCRIPTION, 1);
  }
  s.AddHeaderItemRes(IDS_QTY_TOTAL, 2);
  s.PrintTitle();
  s.SkipLine(2, 0);
  s.PrintHeader();

  const CProject* project = GetOpenProject();
  const int32_t storeys = project ? project->GetStoryCount() : 0;
  // Here the storeys form the outer loop, so one range covers the whole section and each storey
  // steps it once.
  SetProgressRange(storeys);
  double grandTotal = 0;
  for (int32_t index = 0; index < storeys; ++index) {
    const CStory* story = project->GetStory(index);
    if (!story) continue;
    const std::string storeyName = QuantityStoreyName(story);
    SetProgressText(storeyName.c_str(), 2);
    StepProgress();
    double storeyTotal = 0;
    bool storeyPending = true;
    for (int32_t group = 0; group < QUANTITY_GROUP_COUNT; ++group) {
      const UINT title = QuantityGroupTitle(group);
      SetProgressText(title, 1);
      double groupSum = 0;
      if (QuantityGroupSwitchOn(group)) {
        ForEachStoreyMember(story, [&](CDrawObject* member) {
          if (QuantityGroupOfKind(GetEffectiveKind(member)) != group) return;
          MemberQuantities q;
          // Uses the same group filter and measures as the by-element writer, so both arrangements
          // sum the same members.
          if (MeasureMemberQuantities(member, report, q)) groupSum += formwork ? q.formworkArea : q.volume;
        });
      }
      storeyTotal += groupSum;
      // The sum is already in the storey total at this point. With slabs 120 and beams 45.5, the
      // grouped layout prints two rows and a total of 165.50, and the plain one a single row of
      // 165.50.
      if (!byGroup || groupSum == 0) continue;
      if (storeyPending) {
        s.NextLine(0);
        s.PrintText(storeyName.c_str(), kQuantityCellA, kQuantityCellB);
        storeyPending = false;
      }
      s.NextLine(0);
      s.GotoNextTab();
      s.PrintTextRes(title, kQuantityCellA, kQuantityCellB);
      s.PrintReal(groupSum, decimals, kQuantityCellA, kQuantityCellB);
    }
    // A storey with nothing counted gets no row, but it has still moved the progress on.
    if (storeyTotal != 0) {
      if (byGroup) {
        s.NextLine(0);
        s.DrawLine(0, 0);
        s.NextLine(0);
        s.GotoNextTab();
        s.PrintTextRes(IDS_QTY_STOREY_TOTAL, kQuantityCellA, kQuantityCellB);
        s.PrintReal(storeyTotal, decimals, kQuantityCellA, kQuantityCellB);
        s.NextLine(0);
      } else {
        s.NextLine(0);
        s.PrintText(storeyName.c_str(), kQuantityCellA, kQuantityCellB);
        s.PrintReal(storeyTotal, decimals, kQuantityCellA, kQuantityCellB);
      }
    }
    grandTotal += storeyTotal;
  }
  s.NextLine(0);
  s.DrawLine(0, 0);
  s.NextLine(0);
  s.PrintTextRes(IDS_QTY_GRAND_TOTAL, kQuantityCellA, kQuantityCellB);
  s.PrintReal(grandTotal, decimals, kQuantityCellA, kQuantityCellB);
  s.SetTitle("");
  s.SetSubTitle("");
  s.RemoveHeaderItems();
  s.NextLine(0);
}
