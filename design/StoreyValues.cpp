// The storey values of the earthquake code: the behaviour factor, the base-shear factor, the storey force and weight
// sums, the rigid-basement test, the floors' corner displacements and the skew of members.
#include <cmath>

#include "design/CodeChecks.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "structure/Beam.h"
#include "structure/Column.h"

namespace {

// The value of m_analysisMode for which the base-shear factor is 1.0 whatever the storey flags
// say.
constexpr int32_t kSemiDynamicMethod = 2;

}  // namespace

// R is the behaviour factor times the factor CheckWeakStoreyB1 stores when called without a
// report, so that check has to run before the drift check takes its limit from R. A weakest ratio
// of 0.7 stores 0.875, turning a behaviour factor of 8 into 7.
double GetBehaviourFactorR() {
  if (!g_designSettings) return 1.0;
  const CProjectParameters& parameters = g_designSettings->m_project;
  return parameters.m_behaviour * parameters.m_weakStoreyFactor;
}

// Reads the irregularity flags the storey checks stored, so those must be up to date. One storey
// with torsion, softness or a discontinuity is enough for 1.0; the weak, skew and drift flags do
// not count.
double GetDynamicBaseShearBeta() {
  const CProject* project = GetOpenProject();
  if (!project) return 0.9;
  if (project->m_analysisMode == kSemiDynamicMethod) return 1.0;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    const CStory* story = project->GetStory(i);
    if (story->m_irregularity[STORY_FLAG_TORSION] || story->m_irregularity[STORY_FLAG_SOFT] ||
        story->m_irregularity[STORY_FLAG_DISCONTINUITY])
      return 1.0;
  }
  return 0.9;
}

// Element 0 of each array sums the X forces and element 1 the Y forces. Both are cleared first, so
// without a project the caller gets zeros.
void SumStoreyQuakeForces(std::array<double, 2>& first, std::array<double, 2>& second) {
  first = {0.0, 0.0};
  second = {0.0, 0.0};
  const CProject* project = GetOpenProject();
  if (!project) return;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    const CStory* story = project->GetStory(i);
    first[0] += story->m_quakeX.m_values[0];
    first[1] += story->m_quakeY.m_values[0];
    second[0] += story->m_quakeX.m_values[1];
    second[1] += story->m_quakeY.m_values[1];
  }
}

bool IsAllRigidBasement() {
  const CProject* project = GetOpenProject();
  if (!project || !g_designSettings || project->GetStoryCount() == 0) return false;
  // Storey 0 is the topmost, so a rigid basement reaching its number takes in the whole building.
  return g_designSettings->m_project.m_rigidBasementStorey >= project->GetStory(0)->m_number;
}

// Sums from the top storey down to the given one, which is included. An index past the lowest
// storey gives the whole building, a negative one 0.
double SumStoreyWeightsAbove(int32_t storey) {
  const CProject* project = GetOpenProject();
  if (!project) return 0;
  double sum = 0;
  for (int32_t i = 0; i <= storey && i < project->GetStoryCount(); ++i) {
    const CStory* story = project->GetStory(i);
    // The weight the earthquake analysis takes: the live load by its participation factor, and the dead load.
    sum +=
        story->m_values[STORY_LIVE_LOAD] * story->m_values[STORY_LIVE_LOAD_FACTOR] + story->m_values[STORY_DEAD_LOAD];
  }
  return sum;
}

double SumStoreyEquivalentForces(int32_t storey, int32_t loadCase) {
  const CProject* project = GetOpenProject();
  if (!project) return 0;
  double sum = 0;
  for (int32_t i = 0; i <= storey && i < project->GetStoryCount(); ++i) {
    const CStory* story = project->GetStory(i);
    // Cases 0 and 1 load X; any other number counts as Y.
    sum += loadCase == 0 || loadCase == 1 ? story->EquivalentForceX() : story->EquivalentForceY();
  }
  return sum;
}

// Displacements of the storey itself, not relative to the one below as in the drift check. An
// index out of range gives zeros.
std::array<Point2D, 4> GetStoreyCornerDisplacements(int32_t loadCase, int32_t storey) {
  std::array<Point2D, 4> corners{};
  const CProject* project = GetOpenProject();
  if (!project || storey < 0 || storey >= project->GetStoryCount() || loadCase < 0 ||
      loadCase >= STORY_DISPLACEMENT_CASES)
    return corners;
  const CStory* story = project->GetStory(storey);
  const std::array<Point2D, 4> at = GetStoreyCorners(*story);
  for (size_t k = 0; k < at.size(); ++k) {
    double rotation = 0;
    story->GetPointDisplacement(loadCase, at[k].x, at[k].y, &corners[k].x, &corners[k].y, &rotation);
  }
  return corners;
}

// The corners of the storey's bounding box, counter-clockwise from least X and greatest Y; results
// kept by corner index rely on this order.
std::array<Point2D, 4> GetStoreyCorners(const CStory& story) {
  const double maxX = story.m_values[STORY_MAX_X], maxY = story.m_values[STORY_MAX_Y];
  const double minX = story.m_values[STORY_MIN_X], minY = story.m_values[STORY_MIN_Y];
  return {Point2D{minX, maxY}, Point2D{minX, minY}, Point2D{maxX, minY}, Point2D{maxX, maxY}};
}

// Only columns and panels can be skewed; other beams never are.
bool IsMemberSkewed(const CDrawObject* member) {
  if (!member) return false;
  double angle = 0;
  if (member->GetKind() == KIND_COLUMN)
    angle = static_cast<const CColumn*>(member)->GetPrincipalAngle();
  else if (member->GetKind() == KIND_BEAM && member->GetSubtype() == BEAM_SUBTYPE_PANEL)
    angle = member->m_planAngle;
  else
    return false;
  angle = std::fmod(angle, 360.0);
  // The remainder keeps the angle's sign, so -90 becomes 270, while a tiny negative angle lands
  // next to 360.
  if (angle < 0) angle += 360.0;
  // Each axis direction with the program's tolerance grown by its size; a full turn reads as none.
  for (const double axis : {0.0, 90.0, 180.0, 270.0, 360.0})
    if (std::fabs(angle - axis) <= (axis + 1) * GEOM_EPS) return false;
  return true;
}
