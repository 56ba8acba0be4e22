// The A2-A3 irregularity check of a storey: whether its floor slab carries in its own plane the earthquake shear that
// the columns and panels on one side of a chosen axis hand over across a cut, with the tie force and the bending
// steel when the slab's concrete alone does not.
#include "reports/A2A3Check.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "analysis/A2A3ParamsDlg.h"
#include "design/Materials.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/PlanSegments.h"
#include "foundation/PolygonOps.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/DrawingWndModel.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/Story.h"
#include "reports/CalcReport.h"
#include "resources/reports.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/EffectiveKind.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/Slab.h"
#include "ui/BaseDialog.h"
#include "ui/ProgressDlg.h"

namespace {

// The earthquake loadings are the first four load cases of the members' result tables.
constexpr int32_t kA2A3Loadings = 4;
// The shears at a member's top end: across (tx) and along (ty) its local axes.
constexpr int32_t kA2A3ShearX = 8;
constexpr int32_t kA2A3ShearY = 6;

const CBeam* AsPanel(const CDrawObject* object) {
  const auto* beam = dynamic_cast<const CBeam*>(object);
  return beam && beam->GetKind() == KIND_BEAM && beam->m_subtype == BEAM_SUBTYPE_PANEL ? beam : nullptr;
}

bool HasA2A3Point(const std::vector<Point2D>& points, const Point2D& p) {
  for (const Point2D& q : points)
    if (PointsEqual2D(q, p)) return true;
  return false;
}

// The distinct points where the cut lines cross the closed outline; true when the outline is cut through, that is
// crossed an even, non-zero number of times (a line ending inside it cuts nothing).
bool CutOutlineByLines(const Segment2D* lines, int32_t count, const Point2D* outline, int32_t n,
                       std::vector<Point2D>& points) {
  points.clear();
  for (int32_t k = 0; k < count; ++k)
    for (int32_t i = 0; i < n; ++i) {
      Segment2D edge{outline[i], outline[(i + 1) % n]};
      Point2D crossing{};
      if (IntersectSegments(lines[k], edge, crossing) && !HasA2A3Point(points, crossing)) points.push_back(crossing);
    }
  return !points.empty() && points.size() % 2 == 0;
}

bool CutSlabOutline(const Segment2D* lines, int32_t count, const CDrawObject* slab, std::vector<Point2D>& points) {
  const std::vector<Point2D> outline = slab->GetOutlinePoints();
  return CutOutlineByLines(lines, count, outline.data(), static_cast<int32_t>(outline.size()), points);
}

bool CutColumnOutline(const Segment2D* lines, int32_t count, const CDrawObject* column, std::vector<Point2D>& points) {
  return CutSlabOutline(lines, count, column, points);
}

bool CutBeamBand(const Segment2D* lines, int32_t count, const CDrawObject* beam, std::vector<Point2D>& points) {
  if (beam->GetPointCount() < 2) return false;
  Point2D band[4];
  SegmentToRectangle(band, beam->m_x[0], beam->m_y[0], beam->m_x[1], beam->m_y[1], beam->m_thickness, beam->m_delta);
  return CutOutlineByLines(lines, count, band, 4, points);
}

// True the first time the member is met (and remembers it).
bool AddUniqueMember(std::vector<const CDrawObject*>& met, const CDrawObject* member) {
  for (const CDrawObject* known : met)
    if (known == member) return false;
  met.push_back(member);
  return true;
}

// The sum of the lengths of the pairs (0, 1), (2, 3), ... of the list.
double PairLengths(const std::vector<Point2D>& points) {
  double sum = 0;
  for (size_t i = 0; i + 1 < points.size(); i += 2)
    sum += std::hypot(points[i + 1].x - points[i].x, points[i + 1].y - points[i].y);
  return sum;
}

// The cut length of the slabs from their sorted crossing points: the first pair is slab; after a counted pair the
// next one is the gap to the next slab, unless it starts at the point where the last one ended (slabs that touch).
double SlabCutLength(std::vector<Point2D>& points) {
  SortPointsAlongAxis(points.data(), static_cast<int32_t>(points.size()));
  double length = 0;
  bool counted = false;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    counted = i == 0 || !(counted && !PointsEqual2D(points[i], points[i - 1]));
    if (counted) length += std::hypot(points[i + 1].x - points[i].x, points[i + 1].y - points[i].y);
  }
  return length;
}

CNode* NodeAbove(const CDrawingWndModel* above, const CNode* node) {
  return above && node ? above->FindNodeAt(node->GetX(), node->GetY()) : nullptr;
}

std::string A2A3Name(const CDrawObject* member) {
  std::string name;
  GetMemberDisplayName(member, name);
  return name;
}

// The member's top-end shear of the loading, or 0 for no member.
double TopShear(const CDrawObject* member, int32_t component, int32_t loading) {
  if (const auto* column = dynamic_cast<const CColumn*>(member)) return column->GetResultValue(component, loading);
  if (const auto* beam = dynamic_cast<const CBeam*>(member)) return beam->GetResultValue(component, loading);
  return 0;
}

}  // namespace

// Members of the region

void MemberPlanPosition(const CDrawObject* member, Point2D& position) {
  position = {0, 0};
  if (const CBeam* panel = AsPanel(member)) {
    const CBeam* first = GetFirstSpan(panel);
    const CBeam* last = GetLastSpan(panel);
    double xs[4] = {}, ys[4] = {};
    SegmentToRectangleXY(xs, ys, first->m_x[0], first->m_y[0], last->m_x[1], last->m_y[1], panel->m_thickness,
                         panel->m_delta);
    position = {(xs[0] + xs[1] + xs[2] + xs[3]) / 4, (ys[0] + ys[1] + ys[2] + ys[3]) / 4};
    return;
  }
  if (member) ObjectCentroid(member, &position.x, &position.y);
}

double MemberAxisDistance(const CDrawObject* member, Line2D line) {
  if (line.Normalize() != STATUS_DONE) return 0;
  Point2D position{};
  MemberPlanPosition(member, position);
  return LineValue(position, line);
}

const CColumn* FindColumnAbove(const CColumn* column) {
  const CDrawingWndModel* window = column ? column->GetWindow() : nullptr;
  const CNode* node = NodeAbove(window ? window->GetPrevStoreyModel() : nullptr, column ? column->GetNode(0) : nullptr);
  return node ? dynamic_cast<const CColumn*>(node->GetFirstColumn()) : nullptr;
}

const CBeam* FindPanelAbove(const CBeam* panel) {
  const CDrawingWndModel* window = panel ? panel->GetWindow() : nullptr;
  CDrawingWndModel* above = window ? window->GetPrevStoreyModel() : nullptr;
  if (!above) return nullptr;
  const CNode* start = NodeAbove(above, GetFirstSpan(panel)->GetNode(0));
  const CNode* end = NodeAbove(above, GetLastSpan(panel)->GetNode(1));
  if (!start || !end) return nullptr;
  const CBeam* found = nullptr;
  ForEach<CDrawObject>(above->GetObjectTable(), [&](CDrawObject* object) {
    const CBeam* candidate = AsPanel(object);
    if (!found && candidate && candidate->GetNode(0) == start && GetLastSpan(candidate)->GetNode(1) == end)
      found = candidate;
  });
  return found;
}

// The cut section

double CalcCutSection(const Segment2D* lines, int32_t count, CDrawingWndModel* window, double* B, double* D) {
  std::vector<Point2D> slabPoints, holePoints, columnPoints, beamPoints, cut;
  std::vector<const CDrawObject*> metColumns, metBeams;
  double thicknessSum = 0;
  int32_t cutSlabs = 0;
  ForEach<CDrawObject>(window ? window->GetObjectTable() : nullptr, [&](CDrawObject* slab) {
    if (!CSlab::IsTypeOne(slab) || !CutSlabOutline(lines, count, slab, cut)) return;
    // A slab that starts where another ended keeps its first point twice, so that the walk below counts the two as
    // one stretch; a slab whose points are all there already adds nothing new.
    const bool firstKnown = HasA2A3Point(slabPoints, cut.front());
    const bool neighbourKnown = HasA2A3Point(slabPoints, cut[1]) || HasA2A3Point(slabPoints, cut.back());
    if (!(firstKnown && neighbourKnown)) slabPoints.push_back(cut.front());
    for (size_t i = 1; i < cut.size(); ++i)
      if (!HasA2A3Point(slabPoints, cut[i])) slabPoints.push_back(cut[i]);
    for (int32_t i = 0; i < slab->GetChildCount(); ++i) {
      const CDrawObject* hole = slab->GetChild(i);
      if (hole && hole->GetKind() == KIND_SLAB_HOLE && CutSlabOutline(lines, count, hole, cut))
        holePoints.insert(holePoints.end(), cut.begin(), cut.end());
    }
    thicknessSum += slab->m_thickness;
    ++cutSlabs;

    // The beams round the slab add their band where the cut crosses them, unless it goes through a column at
    // their end, whose own cut counts instead. A beam between two cut slabs counts once.
    for (int32_t i = 0; i < slab->GetParentCount(); ++i) {
      const CDrawObject* beam = slab->GetParent(i);
      if (!beam || beam->GetKind() != KIND_BEAM || !AddUniqueMember(metBeams, beam)) continue;
      bool columnCut = false;
      for (int32_t end = 0; end < 2; ++end) {
        const CNode* node = beam->GetNode(end);
        const CDrawObject* column = node ? node->GetFirstColumn() : nullptr;
        if (!column) continue;
        if (AddUniqueMember(metColumns, column)) {
          const bool crossed = CutColumnOutline(lines, count, column, cut);
          if (crossed) columnPoints.insert(columnPoints.end(), cut.begin(), cut.end());
          columnCut = columnCut || crossed;
        } else {
          columnCut = CutColumnOutline(lines, count, column, cut);
        }
      }
      if (!columnCut && CutBeamBand(lines, count, beam, cut))
        beamPoints.insert(beamPoints.end(), cut.begin(), cut.end());
    }
  });

  *D = cutSlabs > 0 ? thicknessSum / cutSlabs : 0;
  double length = SlabCutLength(slabPoints) + PairLengths(beamPoints);
  SortPointsAlongAxis(columnPoints.data(), static_cast<int32_t>(columnPoints.size()));
  length += PairLengths(columnPoints) - PairLengths(holePoints);
  *B = length;
  return *D * length * length / 6;
}

// The section

void CCalcReport::WriteA2A3Check() {
  CStory* story = m_activeWindow ? m_activeWindow->GetOwnerStory() : nullptr;
  if (!story) {
    ShowMessageById(IDS_REPORT_NOT_STOREY_WINDOW, MB_OK | MB_ICONINFORMATION);
    Abandon();
    return;
  }
  // The progress window stays out of the way of the messages and the dialog while the check runs.
  CProgressDlg* progress = m_progress ? m_progress->Dialog() : nullptr;
  if (progress) progress->ShowWindow(SW_HIDE);
  WriteA2A3Body(*story);
  if (progress) progress->ShowWindow(SW_SHOW);
}

void CCalcReport::WriteA2A3Body(const CStory& story) {
  CDrawingWnd& window = *m_activeWindow;
  const CDrawObject* axis = nullptr;
  std::vector<Segment2D> lines;
  ForEach<CDrawObject>(window.GetObjectTable(), [&](CDrawObject* object) {
    if (!object->HasStatus(OBJECT_SELECTED)) return;
    Segment2D segment{};
    if (object->GetKind() == KIND_AXIS) axis = object;
    if (object->GetKind() == KIND_LINE && object->GetSegment(segment)) lines.push_back(segment);
  });
  Segment2D axisSegment{};
  if (!axis || !axis->GetSegment(axisSegment)) {
    ShowMessageById(IDS_A2A3_NO_AXIS, MB_OK | MB_ICONINFORMATION);
    Abandon();
    return;
  }
  if (lines.empty()) {
    ShowMessageById(IDS_A2A3_NO_LINES, MB_OK | MB_ICONINFORMATION);
    Abandon();
    return;
  }
  CA2A3ParamsDlg dialog(&window);
  if (DoModalRefocus(dialog) != IDOK) {
    Abandon();
    return;
  }

  // The region: the columns and panels on the chosen side of the axis moved sideways by delta ("Üst" its left,
  // "Alt" its right), those on it included; a selected member never counts.
  const CCalcReportSettings& settings = g_designSettings->m_calcReport;
  const bool top = settings.m_irregularityAxis == 0;
  const double alpha = axis->m_planAngle;
  Segment2D offset = axisSegment;
  OffsetSideways(offset, top ? settings.m_irregularityDelta : -settings.m_irregularityDelta);
  Line2D offsetLine{1, 0, 0};
  LineFromPoints(offset.p1, offset.p2, offsetLine);
  std::vector<const CDrawObject*> region;
  ForEach<CDrawObject>(window.GetObjectTable(), [&](CDrawObject* object) {
    const int32_t kind = GetEffectiveKind(object);
    if ((kind != KIND_COLUMN && kind != KIND_PANEL) || object->HasStatus(OBJECT_SELECTED)) return;
    const auto* beam = dynamic_cast<const CBeam*>(object);
    if (beam && !IsFirstSpan(beam)) return;
    if (!beam && !dynamic_cast<const CColumn*>(object)) return;
    Point2D position{};
    MemberPlanPosition(object, position);
    RotatePointInPlace(offset.p1, position, -alpha);
    // On the axis within the geometric tolerance counts as on it.
    if (top ? position.y >= offset.p1.y - GEOM_EPS : position.y <= offset.p1.y + GEOM_EPS) region.push_back(object);
  });
  if (region.empty()) {
    ShowMessageById(IDS_A2A3_NO_COLUMNS, MB_OK | MB_ICONINFORMATION);
    return;
  }

  CReportStream& s = *m_stream;
  BeginSection();
  s.NextLine(0);
  s.SetTitle("A2 - A3 DÜZENSİZLİĞİ KONTROLÜ");
  s.PrintTitle();
  s.SkipLine(2, 0);
  const std::string storyName(story.m_name, strnlen(story.m_name, sizeof story.m_name));
  const std::string axisName(axis->m_entityId, strnlen(axis->m_entityId, sizeof axis->m_entityId));
  std::string subTitle = storyName;
  subTitle += ' ';
  subTitle += axisName;
  subTitle += " Aksı";
  s.SetSubTitle(subTitle.c_str());
  s.PrintSubTitle();
  s.SkipLine(2, 0);
  s.RemoveTabs();
  for (int32_t tab : {0, 10, 30, 40, 60, 70}) s.AddTab(tab);
  s.SetSubTitle("Doğrultu ve Konum :");
  s.PrintSubTitle();
  const double sinAlpha = std::sin(alpha * DEG_TO_RAD), cosAlpha = std::cos(alpha * DEG_TO_RAD);
  s.NextLine(0);
  Cell("¿a :");
  CellReal(alpha, 2);
  Cell("x1 :");
  CellReal(offset.p1.x, 2);
  Cell("y1 :");
  CellReal(offset.p1.y, 2);
  s.NextLine(0);
  Cell("sin¿a :");
  CellReal(sinAlpha, 2);
  Cell("x2 :");
  CellReal(offset.p2.x, 2);
  Cell("y2 :");
  CellReal(offset.p2.y, 2);
  s.NextLine(0);
  Cell("cos¿a :");
  CellReal(cosAlpha, 2);
  // The table's sixteen stops, every 12 mm.
  const auto tableTabs = [&s] {
    s.RemoveTabs();
    for (int32_t tab = 0; tab <= 180; tab += 12) s.AddTab(tab);
  };
  tableTabs();

  double B = 0, D = 0;
  const double W = CalcCutSection(lines.data(), static_cast<int32_t>(lines.size()), &window, &B, &D);
  const double fctd = GetSlabFctd();
  const double fyd = GetSlabSteelFyd();
  for (int32_t m = 1; m <= kA2A3Loadings; ++m) {
    char text[64];
    std::snprintf(text, sizeof text, "%d. Deprem Yönü İçin", m);
    s.SetSubTitle(text);
    s.SkipLine(2, 0);
    s.PrintSubTitle();
    s.SkipLine(2, 0);
    s.AddHeaderItem("Kolon", 1);
    for (const char* title :
         {"cos¿a", "sin¿a", "e", "txu", "tyu", "txa", "tya", "Vux", "Vuy", "Vax", "Vay", "Vu", "Va", "V", "M"})
      s.AddHeaderItem(title, 2);
    s.PrintHeader();
    s.NextLine(0);

    double sumV = 0, sumM = 0;
    for (const CDrawObject* member : region) {
      const auto* column = dynamic_cast<const CColumn*>(member);
      const CDrawObject* above = column ? static_cast<const CDrawObject*>(FindColumnAbove(column))
                                        : static_cast<const CDrawObject*>(FindPanelAbove(AsPanel(member)));
      const double v = column ? column->GetPrincipalAngle() : member->m_planAngle + 90;
      const double e = MemberAxisDistance(member, offsetLine);
      const double txu = TopShear(member, kA2A3ShearX, m - 1), tyu = TopShear(member, kA2A3ShearY, m - 1);
      const double txa = TopShear(above, kA2A3ShearX, m - 1), tya = TopShear(above, kA2A3ShearY, m - 1);
      const double sinTurn = std::sin((v - alpha) * DEG_TO_RAD), cosTurn = std::cos((v - alpha) * DEG_TO_RAD);
      const double vux = txu * sinTurn, vuy = tyu * cosTurn, vax = txa * sinTurn, vay = tya * cosTurn;
      const double vu = vux + vuy, va = vax + vay, V = va - vu, M = V * e;
      sumV += V;
      sumM += M;
      Cell(A2A3Name(member).c_str());
      for (double value : {std::cos(v * DEG_TO_RAD), std::sin(v * DEG_TO_RAD), e, txu, tyu, txa, tya, vux, vuy, vax,
                           vay, vu, va, V, M})
        CellReal(value, 2);
      s.NextLine(0);
    }
    // The sums stand under "V" and "M", the last two of the sixteen columns.
    s.DrawLine(0, 0);
    s.SkipTabs(14);
    CellReal(sumV, 2);
    CellReal(sumM, 2);
    s.RemoveHeaderItems();
    s.NextLine(0);

    // The floor's tension from the region's moment about the axis (t m over m3, in kg/cm2) against fctd; a section
    // of no length or depth gives no stress and no verdict.
    const bool section = W != 0 && B != 0;
    const double sigma = section ? std::fabs(sumM / W / 10) : NAN;
    const std::pair<const char*, double> values[] = {
        {"D", D}, {"B", B}, {"W :", W}, {"fctd", fctd}, {"sigma :", sigma}};
    for (const auto& [label, value] : values) {
      s.NextLine(0);
      Cell(label);
      CellReal(value, 2);
    }
    s.NextLine(0);
    if (!section) continue;
    // The verdict is a sentence: one tab stop gives it the whole line, then the table's stops come back.
    s.RemoveTabs();
    s.AddTab(0);
    Cell(fctd >= sigma ? "Beton basınç çekmesi yeterlidir, eğilme donatısı konulması gerekmemektedir."
                       : "Beton basınç çekmesi yeterli değil, eğilme donatısı konulması gerekmektedir.");
    tableTabs();
    if (fctd >= sigma) continue;
    // The tie force and its steel are magnitudes, whichever way the moment turns.
    const double Td = 1.4 * std::fabs(sumM) / (0.9 * B);
    s.NextLine(0);
    Cell("Td :");
    CellReal(Td, 2);
    s.NextLine(0);
    Cell("As :");
    CellReal(Td / fyd * 1000, 2);
  }
}
