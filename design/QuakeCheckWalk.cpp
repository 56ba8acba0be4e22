// What the earthquake-code passes over the members share: the capacity-design switch, the storeys with their
// neighbours, the vertical members of a plan and the progress lines.
#include "design/QuakeCheckWalk.h"

#include <algorithm>
#include <cmath>

#include "design/Section.h"

#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "ui/ProgressDlg.h"

namespace design {

namespace {

constexpr int32_t kCode1997 = 1;
constexpr int32_t kHighDuctility = 1;
constexpr double kDegrees = 3.14159265358979323846 / 180;
// The cosine of a right angle as the floating-point turn gives it: anything at or below lies at 90 degrees or more.
constexpr double kRightAngleCosine = 1e-12;

}  // namespace

// Without an open project the answer is false, so the rules that hang on it stay off.
bool IsCapacityDesign() {
  const CProject* project = GetOpenProject();
  return project && project->m_codeEdition == kCode1997 && project->m_ductilityLevel == kHighDuctility;
}

// A panel is an object of the beam kind told apart by its subtype; the cast to CBeam in
// StoreyVerticalMembers rests on this test.
bool IsPanelMember(const CDrawObject* object) {
  return object && object->GetKind() == KIND_BEAM && object->GetSubtype() == BEAM_SUBTYPE_PANEL;
}

bool IsJointBeamMember(const CDrawObject* object) {
  return object && object->GetKind() == KIND_BEAM && object->GetSubtype() == BEAM_SUBTYPE_BEAM;
}

int32_t StoreyCount() {
  const CProject* project = GetOpenProject();
  return project ? project->GetStoryCount() : 0;
}

// An index out of range, or no open project, gives a record of nulls. Of three storeys, index 0
// has no plan above and takes index 1 as the one below; index 2 takes index 1 as the one above and
// has none below.
StoreyPlans PlansOf(int32_t index) {
  StoreyPlans plans;
  const CProject* project = GetOpenProject();
  if (!project || index < 0 || index >= project->GetStoryCount()) return plans;
  plans.story = project->GetStory(index);
  plans.window = plans.story->GetWindow();
  if (index > 0) plans.above = project->GetStory(index - 1)->GetWindow();
  if (index + 1 < project->GetStoryCount()) plans.below = project->GetStory(index + 1)->GetWindow();
  return plans;
}

// Searches the storeys in order for the one that owns the window; a null window skips the loop and
// gives the empty record.
StoreyPlans PlansOfWindow(const CDrawingWndModel* window) {
  for (int32_t i = 0; window && i < StoreyCount(); ++i) {
    StoreyPlans plans = PlansOf(i);
    if (plans.window == window) return plans;
  }
  return {};
}

CStory* StoreyOfWindow(const CDrawingWndModel* window) { return PlansOfWindow(window).story; }

std::vector<CDrawObject*> StoreyVerticalMembers(const CDrawingWndModel* window) {
  std::vector<CDrawObject*> members;
  if (!window) return members;
  // A panel of several spans is one member here: only its first span enters the list, otherwise
  // each span would be handled as a wall of its own.
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() == KIND_COLUMN && dynamic_cast<CColumn*>(object))
      members.push_back(object);
    else if (IsPanelMember(object) && IsFirstSpan(static_cast<CBeam*>(object)))
      members.push_back(object);
  });
  return members;
}

const CNode* PanelFirstNode(const CBeam* panel) { return panel->GetNode(0); }

const CNode* PanelLastNode(const CBeam* panel) { return GetChainEnd(1, panel)->GetNode(1); }

// Two nodes at (2, 0) and (6, 4) give (4, 2); with no first node the answer is the origin,
// whatever the second is.
Point2D JointPoint(const CNode* node, const CNode* second) {
  if (!node) return {0, 0};
  if (!second) return {node->GetX(), node->GetY()};
  return {(node->GetX() + second->GetX()) / 2, (node->GetY() + second->GetY()) / 2};
}

// Nodes are matched by their coordinates, not by identity, so a joint of one plan can be looked up
// in the plan above or below. A point with no node there is left out, and the result may be empty.
std::vector<const CNode*> NodesAt(const CDrawingWndModel* window, const CNode* node, const CNode* second) {
  std::vector<const CNode*> nodes;
  if (!window) return nodes;
  for (const CNode* own : {node, second})
    if (own)
      if (const CNode* found = window->FindNodeAt(own->GetX(), own->GetY())) nodes.push_back(found);
  return nodes;
}

std::vector<CBeam*> JointBeams(const std::vector<const CNode*>& nodes) {
  std::vector<CBeam*> beams;
  for (const CNode* node : nodes)
    for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i) {
      CDrawObject* member = node->MemberAt(NODE_LIST_BEAMS, i);
      auto* beam = IsJointBeamMember(member) ? dynamic_cast<CBeam*>(member) : nullptr;
      // A beam running between two nodes of the list is met at both, and would count twice in the
      // sums without this search.
      if (beam && std::find(beams.begin(), beams.end(), beam) == beams.end()) beams.push_back(beam);
    }
  return beams;
}

namespace {

// The innermost living object, whose store Of uses; null while none lives.
CBeamEndCapacities* g_beamEndCapacities = nullptr;

CBeamEndCapacities::End ComputeBeamEnd(CBeam& beam, int32_t position) {
  CBeamEndCapacities::End end;
  end.top = CalcBeamMomentCapacity(beam, position, BEAM_FACE_TOP, true, false);
  end.bottom = CalcBeamMomentCapacity(beam, position, BEAM_FACE_BOTTOM, true, false);
  return end;
}

}  // namespace

// Objects nest: each remembers the one it covers and puts it back when it goes, so they must be
// destroyed in the reverse order of their creation.
CBeamEndCapacities::CBeamEndCapacities() : m_outer(g_beamEndCapacities) { g_beamEndCapacities = this; }

CBeamEndCapacities::~CBeamEndCapacities() { g_beamEndCapacities = m_outer; }

size_t CBeamEndCapacities::KeyHash::operator()(const Key& key) const {
  return std::hash<const CBeam*>()(key.beam) * 31 + static_cast<size_t>(key.position);
}

// With no object living, the capacities are worked out afresh at every call. Otherwise try_emplace
// adds an empty entry only for a new beam and position, and just that entry is computed; later
// calls read it back, even if the beam has changed since.
CBeamEndCapacities::End CBeamEndCapacities::Of(CBeam& beam, int32_t position) {
  if (!g_beamEndCapacities) return ComputeBeamEnd(beam, position);
  const auto [at, added] = g_beamEndCapacities->m_ends.try_emplace(Key{&beam, position});
  if (added) at->second = ComputeBeamEnd(beam, position);
  return at->second;
}

JointBeamSums SumJointBeamCapacities(const std::vector<const CNode*>& nodes, double direction) {
  JointBeamSums sums;
  for (CBeam* beam : JointBeams(nodes)) {
    // The end of the beam at the joint: its first node's unless only its second node is one of the joint's.
    const bool atStart = std::find(nodes.begin(), nodes.end(), beam->GetNode(0)) != nodes.end();
    // The direction in which the beam leaves the joint: its plan angle from its first node, turned
    // by half a circle from its second. With a plan angle of 30, the second node at the joint and
    // a direction of 0, away is 210 and the cosine -0.866, so a top capacity of 10 adds 8.66 to
    // negativeTop.
    const double away = beam->m_planAngle + (atStart ? 0.0 : 180.0);
    const double cosine = std::cos((away - direction) * kDegrees);
    const double c = std::fabs(cosine);
    const int32_t position = atStart ? BEAM_POSITION_LEFT_SUPPORT : BEAM_POSITION_RIGHT_SUPPORT;
    const CBeamEndCapacities::End end = CBeamEndCapacities::Of(*beam, position);
    const double top = end.top * c;
    const double bottom = end.bottom * c;
    // An angle of 90 degrees or more to the direction puts the beam on the negative side.
    if (cosine > kRightAngleCosine) {
      sums.positiveTop += top;
      sums.positiveBottom += bottom;
    } else {
      sums.negativeTop += top;
      sums.negativeBottom += bottom;
    }
    // Beams square to the direction are counted too, though their share of the sums is practically
    // nothing.
    ++sums.beams;
  }
  return sums;
}

CQuakePassProgress::CQuakePassProgress(UINT title, int32_t steps) : m_holder(std::make_unique<CProgressHolder>(2)) {
  // The holder may have no dialog, so each use tests for it; a title of 0 leaves the first line as
  // it stands.
  if (CProgressDlg* dialog = m_holder->Dialog()) {
    if (title != 0) dialog->SetTextRes(title, 0);
    dialog->SetText("", 1);
    dialog->SetRange(steps);
  }
}

// Clears the member line while the holder still exists, since members are destroyed only after
// this body has run.
CQuakePassProgress::~CQuakePassProgress() {
  if (CProgressDlg* dialog = m_holder->Dialog()) dialog->SetText("", 1);
}

void CQuakePassProgress::Step() {
  if (CProgressDlg* dialog = m_holder->Dialog()) dialog->Step(1);
}

// Finds the dialog through the host, so callers need no CQuakePassProgress at hand. A window of no
// storey gives an empty storey name.
void ShowMemberLine(UINT line, const CDrawObject* member, const CDrawingWndModel* window) {
  CProgressDlg* dialog = ProgressDialogHost().ProgressDialog();
  if (!dialog || !member) return;
  const CStory* story = StoreyOfWindow(window);
  char text[RES_STRING_SIZE];
  FormatResString(text, sizeof text, line, member->m_entityId, story ? story->m_name : "");
  dialog->SetText(text, 1);
}

}  // namespace design
