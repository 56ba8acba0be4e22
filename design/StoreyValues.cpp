// The storey values of the earthquake code: the behaviour factor, the base-shear factor, the storey force sums and
// the rigid-basement test.
#include "design/CodeChecks.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/Story.h"

namespace {

// The storey's irregularity bytes in their stored order.
constexpr size_t kTorsionFlag = 0;        // A1
constexpr size_t kSoftStoreyFlag = 3;     // B2
constexpr size_t kDiscontinuityFlag = 4;  // B3

constexpr int32_t kSemiDynamicMethod = 2;

}  // namespace

double GetBehaviourFactorR() {
  if (!g_designSettings) return 1.0;
  const CProjectParameters& parameters = g_designSettings->m_project;
  return parameters.m_behaviour * parameters.m_weakStoreyFactor;
}

double GetDynamicBaseShearBeta() {
  const CProject* project = GetOpenProject();
  if (!project) return 0.9;
  if (project->m_analysisMode == kSemiDynamicMethod) return 1.0;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    const CStory* story = project->GetStory(i);
    if (story->m_irregularity[kTorsionFlag] || story->m_irregularity[kSoftStoreyFlag] ||
        story->m_irregularity[kDiscontinuityFlag])
      return 1.0;
  }
  return 0.9;
}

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
  return g_designSettings->m_project.m_rigidBasementStorey >= project->GetStory(0)->m_number;
}
