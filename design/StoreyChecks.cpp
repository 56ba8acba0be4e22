// The earthquake code's checks of whole storeys: members standing on beams (B3), the storey drift, torsion (A1),
// soft storeys (B2) and skewed members (A4), and weak storeys (B1) with the factor they put on R.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "design/CodeChecks.h"
#include "foundation/Distances.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/DrawingWndModel.h"
#include "model/ElementMeasures.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/ClearSpans.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"

namespace {

// The four earthquake cases of the frame's load cases: 0 and 1 load the X direction, 2 and 3 the Y direction.
constexpr int32_t kQuakeCases = 4;
bool IsXCase(int32_t loadCase) { return loadCase < 2; }

// The code's drift limit on the storey drift ratio, and its thresholds of torsion and softness.
constexpr double kDriftLimit = 0.0035;
constexpr double kDriftLimitTimesR = 0.02;
constexpr double kTorsionLimit = 1.2;
constexpr double kSoftLimit = 1.5;
// A mean drift this small has no torsion ratio; two this small compare as equal.
constexpr double kNoMeanDrift = 0.00001;
constexpr double kNoDrift = 1e-7;

// The weak-storey rule: a storey whose effective area is below 0.8 of the one above is weak; infill walls count by
// 0.15; a weakest ratio from 0.6 to 0.8 (with the program's tolerance on both bounds) gives R the factor 1.25 ηci.
constexpr double kWeakLimit = 0.8;
constexpr double kInfillShare = 0.15;
constexpr double kNoRatio = 666;
constexpr double kFactorLow = 0.59999984;
constexpr double kFactorHigh = 0.80000018;
constexpr double kFactorPerRatio = 1.25;
// A user's wall load (kg/m) turns into a wall thickness with the wall weight and 23/28 of the storey height, the
// height of a wall under a beam; a weight of nothing stands for an unbounded one.
constexpr double kKilogramsToTonnes = 0.001;
constexpr double kWallHeightShare = 0.821428571;
constexpr double kUnboundedWeight = 99999999999999;

std::vector<CDrawObject*> ObjectsOf(const CStory* story) {
  std::vector<CDrawObject*> objects;
  if (CDrawingWndModel* window = story ? story->GetWindow() : nullptr)
    ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) { objects.push_back(object); });
  return objects;
}

bool IsKindOf(const CDrawObject* object, int32_t kind, int32_t subtype) {
  return object && object->GetKind() == kind && object->GetSubtype() == subtype;
}
bool IsPanel(const CDrawObject* object) { return IsKindOf(object, KIND_BEAM, BEAM_SUBTYPE_PANEL); }
bool IsBeam(const CDrawObject* object) { return IsKindOf(object, KIND_BEAM, BEAM_SUBTYPE_BEAM); }

// The share of a member along the direction (0 X, 1 Y) from its angle in degrees.
double Along(double degrees, int32_t direction) {
  const double a = degrees * DEG_TO_RAD;
  return std::fabs(direction == 0 ? std::cos(a) : std::sin(a));
}

}  // namespace

// Members standing on beams (B3)

bool IsPointOnBeamsOnly(const CNode* node, const CDrawingWndModel* below) {
  if (!node || !below) return false;
  const CNode* under = below->FindNodeAt(node->GetX(), node->GetY());
  if (!under) return false;
  for (int32_t k = 0; k < under->GetMemberCount(NODE_LIST_COLUMNS); ++k)
    if (under->MemberAt(NODE_LIST_COLUMNS, k)) return false;
  bool onBeam = false;
  for (int32_t k = 0; k < under->GetMemberCount(NODE_LIST_BEAMS); ++k) {
    const CDrawObject* member = under->MemberAt(NODE_LIST_BEAMS, k);
    if (IsPanel(member)) return false;
    onBeam = onBeam || IsBeam(member);
  }
  return onBeam;
}

void CheckColumnsOnBeams() {
  const CProject* project = GetOpenProject();
  if (!project) return;
  const int32_t count = project->GetStoryCount();
  for (int32_t i = 0; i < count; ++i)
    for (CDrawObject* object : ObjectsOf(project->GetStory(i))) object->SetStatusFlags(DESIGN_ON_BEAMS, false);
  for (int32_t i = 0; i < count; ++i) {
    CStory* story = project->GetStory(i);
    story->m_irregularity[STORY_FLAG_DISCONTINUITY] = 0;
    if (i + 1 >= count) continue;
    const CDrawingWndModel* below = project->GetStory(i + 1)->GetWindow();
    if (!below) continue;
    for (CDrawObject* object : ObjectsOf(story)) {
      std::vector<const CNode*> ends;
      if (object->GetKind() == KIND_COLUMN) {
        ends.push_back(object->GetNode(0));
      } else if (IsPanel(object)) {
        const auto* panel = static_cast<const CBeam*>(object);
        ends.push_back(GetFirstSpan(panel)->GetNode(0));
        ends.push_back(GetLastSpan(panel)->GetNode(1));
      }
      for (const CNode* end : ends) {
        if (!IsPointOnBeamsOnly(end, below)) continue;
        object->SetStatusFlags(DESIGN_ON_BEAMS, true);
        const CNode* under = below->FindNodeAt(end->GetX(), end->GetY());
        for (int32_t k = 0; k < under->GetMemberCount(NODE_LIST_BEAMS); ++k)
          if (CDrawObject* member = under->MemberAt(NODE_LIST_BEAMS, k)) member->SetStatusFlags(DESIGN_ON_BEAMS, true);
        story->m_irregularity[STORY_FLAG_DISCONTINUITY] = 1;
      }
    }
  }
}

// Drift, torsion, soft storeys and skew

namespace {

// One storey's results in one earthquake case; the storey below is null for the lowest storey.
CStoreyDriftCase DriftOf(const CStory& story, const CStory* below, int32_t loadCase) {
  CStoreyDriftCase result;
  const std::array<Point2D, 4> corners = GetStoreyCorners(story);
  double rotation = 0;
  double largestOfAll = -std::numeric_limits<double>::infinity();
  result.largest = -std::numeric_limits<double>::infinity();
  result.smallest = std::numeric_limits<double>::infinity();
  for (size_t k = 0; k < corners.size(); ++k) {
    Point2D& own = result.storey[k];
    Point2D& under = result.below[k];
    story.GetPointDisplacement(loadCase, corners[k].x, corners[k].y, &own.x, &own.y, &rotation);
    if (below) below->GetPointDisplacement(loadCase, corners[k].x, corners[k].y, &under.x, &under.y, &rotation);
    const double dx = own.x - under.x, dy = own.y - under.y;
    // The signed values: every earthquake case loads the storeys in the positive sense of its axis.
    largestOfAll = std::max({largestOfAll, dx, dy});
    const double along = IsXCase(loadCase) ? dx : dy;
    result.largest = std::max(result.largest, along);
    result.smallest = std::min(result.smallest, along);
  }
  result.average = (result.largest + result.smallest) / 2;
  result.torsionRatio = std::fabs(result.average) <= kNoMeanDrift ? 0 : std::fabs(result.largest / result.average);
  result.driftRatio = story.m_height > kNoDrift ? largestOfAll / story.m_height : 0;
  return result;
}

// ηki of a mean drift to the one of the storey above; a storey above that does not drift makes any drift infinitely
// softer.
double SoftRatio(double average, double above) {
  if (std::fabs(above) < kNoDrift)
    return std::fabs(average) < kNoDrift ? 1 : std::copysign(std::numeric_limits<double>::infinity(), average);
  return average / above;
}

void CheckSkew(const CProject& project) {
  for (int32_t i = 0; i < project.GetStoryCount(); ++i) {
    CStory* story = project.GetStory(i);
    story->m_irregularity[STORY_FLAG_SKEW] = 0;
    for (const CDrawObject* object : ObjectsOf(story))
      if (IsMemberSkewed(object)) story->m_irregularity[STORY_FLAG_SKEW] = 1;
  }
}

}  // namespace

void CheckStoreyDriftAndTorsion(CStoreyDriftReport* report) {
  if (report) *report = CStoreyDriftReport{report->storey, {}, 0, 0, 0, 0};
  const CProject* project = GetOpenProject();
  if (!project) return;
  const double r = GetBehaviourFactorR();
  const double limit = r > 0 ? std::min(kDriftLimit, kDriftLimitTimesR / r) : kDriftLimit;
  if (report) report->driftLimit = limit;
  const int32_t count = project->GetStoryCount();
  std::array<double, kQuakeCases> averageAbove{};
  for (int32_t s = 0; s < count; ++s) {
    CStory* story = project->GetStory(s);
    const CStory* below = s + 1 < count ? project->GetStory(s + 1) : nullptr;
    std::array<CStoreyDriftCase, kQuakeCases> cases{};
    BYTE torsion = 0, soft = 0, drift = 0;
    for (int32_t j = 0; j < kQuakeCases; ++j) {
      CStoreyDriftCase& c = cases[static_cast<size_t>(j)];
      c = DriftOf(*story, below, j);
      if (c.driftRatio > limit) drift = 1;
      if (c.torsionRatio > kTorsionLimit) torsion = 1;
      if (s > 0) {
        c.averageAbove = averageAbove[static_cast<size_t>(j)];
        c.softRatio = SoftRatio(c.average, c.averageAbove);
        if (c.softRatio > kSoftLimit) soft = 1;
      }
      averageAbove[static_cast<size_t>(j)] = c.average;
    }
    if (!report) {
      story->m_irregularity[STORY_FLAG_TORSION] = torsion;
      story->m_irregularity[STORY_FLAG_SOFT] = soft;
      story->m_irregularity[STORY_FLAG_DRIFT] = drift;
    } else if (s == report->storey) {
      report->cases = cases;
      report->torsion = torsion;
      report->soft = soft;
      report->drift = drift;
    }
  }
  if (!report) CheckSkew(*project);
}

// Weak storeys (B1)

namespace {

struct ShearAreas {
  double panels = 0, columns = 0, infill = 0;
  double Effective() const { return columns + panels + kInfillShare * infill; }
};

// The length of the wall less its doors and windows.
double NetWallLength(const CDrawObject& wall) {
  double length = SegmentLength(&wall);
  for (int32_t i = 0; i < wall.GetChildCount(); ++i) {
    const CDrawObject* opening = wall.GetChild(i);
    if (opening && opening->GetKind() == KIND_DOOR_WINDOW && opening->GetPointCount() >= 2)
      length -= PointDistance2D({opening->m_x[0], opening->m_y[0]}, {opening->m_x[1], opening->m_y[1]});
  }
  return std::max(0.0, length);
}

// The infill walls of the storey: its wall objects, or, with the user's distributed loads, the walls those loads
// stand for on the beams of the storey below (of the storey itself when it is the lowest).
double InfillArea(const CProject& project, int32_t storey, int32_t direction) {
  const CProjectParameters& parameters = g_designSettings->m_project;
  double area = 0;
  if (!parameters.m_userBeamLoads) {
    for (const CDrawObject* object : ObjectsOf(project.GetStory(storey)))
      if (object->GetKind() == KIND_WALL)
        area += NetWallLength(*object) * object->m_thickness * Along(object->m_planAngle, direction);
    return area;
  }
  const CStory* carrier = project.GetStory(storey + 1 < project.GetStoryCount() ? storey + 1 : storey);
  const double weight = std::fabs(parameters.m_wallWeight) <= GEOM_EPS ? kUnboundedWeight : parameters.m_wallWeight;
  const double perThickness = weight * kWallHeightShare * carrier->m_height;
  if (std::fabs(perThickness) <= GEOM_EPS) return 0;
  for (const CDrawObject* object : ObjectsOf(carrier))
    if (IsBeam(object)) {
      const auto* beam = static_cast<const CBeam*>(object);
      area += GetClearSpanLength(beam) * (beam->m_wallLoad * kKilogramsToTonnes) / perThickness *
              Along(beam->m_planAngle, direction);
    }
  return area;
}

ShearAreas ShearAreasOf(const CProject& project, int32_t storey, int32_t direction) {
  ShearAreas areas;
  areas.infill = InfillArea(project, storey, direction);
  for (const CDrawObject* object : ObjectsOf(project.GetStory(storey))) {
    if (object->GetKind() == KIND_COLUMN) {
      const auto* column = static_cast<const CColumn*>(object);
      const double area = ColumnSectionArea(column);
      // A wall-like column's principal angle lies across its length.
      if (column->ActsAsPanel())
        areas.panels += area * Along(column->GetPrincipalAngle(), 1 - direction);
      else
        areas.columns += area;
    } else if (IsPanel(object)) {
      const auto* panel = static_cast<const CBeam*>(object);
      const double area = GetClearSpanLength(panel) * panel->m_thickness;
      if (panel->PanelActsAsColumn())
        areas.columns += area;
      else
        areas.panels += area * Along(panel->m_planAngle, direction);
    }
  }
  return areas;
}

}  // namespace

void CheckWeakStoreyB1(CWeakStoreyReport* report) {
  if (report) *report = CWeakStoreyReport{report->storey, {}, 0, kNoRatio, 1};
  const CProject* project = GetOpenProject();
  if (!project || !g_designSettings) return;
  const int32_t count = project->GetStoryCount();
  double smallest = kNoRatio;
  std::array<ShearAreas, 2> above{};
  for (int32_t s = 0; s < count; ++s) {
    BYTE weak = 0;
    std::array<CWeakStoreyDirection, 2> directions{};
    for (int32_t d = 0; d < 2; ++d) {
      const ShearAreas areas = ShearAreasOf(*project, s, d);
      CWeakStoreyDirection& out = directions[static_cast<size_t>(d)];
      out.panelArea = areas.panels;
      out.columnArea = areas.columns;
      out.infillArea = areas.infill;
      out.effective = areas.Effective();
      if (s > 0) {
        const ShearAreas& upper = above[static_cast<size_t>(d)];
        out.effectiveAbove = upper.Effective();
        if (out.effectiveAbove > GEOM_EPS) {
          out.ratio = out.effective / out.effectiveAbove;
          smallest = std::min(smallest, out.ratio);
        }
        if (kWeakLimit * out.effectiveAbove > out.effective) {
          weak = 1;
          const double bare = areas.columns + areas.panels, bareAbove = upper.columns + upper.panels;
          if (bareAbove > GEOM_EPS) out.ratioWithoutInfill = bare / bareAbove;
        }
      }
      above[static_cast<size_t>(d)] = areas;
    }
    if (!report)
      project->GetStory(s)->m_irregularity[STORY_FLAG_WEAK] = weak;
    else if (s == report->storey) {
      report->directions = directions;
      report->weak = weak;
    }
  }
  const double factor = smallest >= kFactorLow && smallest <= kFactorHigh ? kFactorPerRatio * smallest : 1.0;
  if (report) {
    report->smallestRatio = smallest;
    report->factor = factor;
  } else {
    g_designSettings->m_project.m_weakStoreyFactor = factor;
  }
}
