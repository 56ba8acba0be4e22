// What the earthquake-code passes over the members share: whether the code's capacity design applies, the storeys in
// the project's order with their neighbours, the columns and panels of a storey plan, and the progress dialog's
// storey steps and member lines.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/win32.h"

class CBeam;
class CColumn;
class CDrawObject;
class CDrawingWndModel;
class CNode;
class CProgressDlg;
class CProgressHolder;
class CStory;
struct Point2D;

namespace design {

// The 1997 code with high ductility: only then do the strong-column rule and the capacity shears apply.
bool IsCapacityDesign();

bool IsPanelMember(const CDrawObject* object);
bool IsJointBeamMember(const CDrawObject* object);

// A storey plan with the plans above and below it in the project's list (the top storey first); null where there
// is none.
struct StoreyPlans {
  CStory* story = nullptr;
  CDrawingWndModel* window = nullptr;
  CDrawingWndModel* above = nullptr;
  CDrawingWndModel* below = nullptr;
};
StoreyPlans PlansOf(int32_t index);
int32_t StoreyCount();
// The storey whose plan the window is; null for a window of no storey.
CStory* StoreyOfWindow(const CDrawingWndModel* window);
StoreyPlans PlansOfWindow(const CDrawingWndModel* window);

// The columns of the plan, and its panels by the first span of their chains, in the plan's order.
std::vector<CDrawObject*> StoreyVerticalMembers(const CDrawingWndModel* window);
// The nodes at the two ends of a panel's chain.
const CNode* PanelFirstNode(const CBeam* panel);
const CNode* PanelLastNode(const CBeam* panel);
// The point a member's joint stands at: its node, or the middle of the two nodes of a panel taken as a column.
Point2D JointPoint(const CNode* node, const CNode* second);
// The nodes of the plan at the joint's point or points; for a panel taken as a column, one at each end.
std::vector<const CNode*> NodesAt(const CDrawingWndModel* window, const CNode* node, const CNode* second);

// The moment capacities of the beams at a joint's nodes (t m) in one plan direction (degrees), each times c, the
// cosine of its angle to the direction: a beam running away from the joint within 90 degrees of the direction lies
// on the positive side, any other on the negative side. Top and bottom are the faces in tension.
struct JointBeamSums {
  double positiveBottom = 0;
  double positiveTop = 0;
  double negativeTop = 0;
  double negativeBottom = 0;
  int32_t beams = 0;
  double S1() const { return positiveBottom + negativeTop; }
  double S2() const { return positiveTop + negativeBottom; }
};
JointBeamSums SumJointBeamCapacities(const std::vector<const CNode*>& nodes, double direction);

// For as long as it lives, SumJointBeamCapacities computes the capacities of each beam end once and gives the same
// numbers at every other joint and direction that meets it: a pass over the joints sees every beam end from the
// columns below and above it, in both directions. Only for passes that change no beam on the way (bars, sizes,
// results and the tension-ratio mark the capacity sets stay as the first computation left them).
class CBeamEndCapacities {
 public:
  CBeamEndCapacities();
  ~CBeamEndCapacities();
  CBeamEndCapacities(const CBeamEndCapacities&) = delete;
  CBeamEndCapacities& operator=(const CBeamEndCapacities&) = delete;

  // The capacities (t m) of the support at the position with the top face and with the bottom face in tension.
  struct End {
    double top = 0;
    double bottom = 0;
  };
  static End Of(CBeam& beam, int32_t position);

 private:
  struct Key {
    const CBeam* beam;
    int32_t position;
    bool operator==(const Key& other) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  std::unordered_map<Key, End, KeyHash> m_ends;
  CBeamEndCapacities* m_outer;
};
// Beams meeting the nodes, each once.
std::vector<CBeam*> JointBeams(const std::vector<const CNode*>& nodes);

// A pass's progress: a title, one step per storey and, where asked, the member line with the member's and the
// storey's names.
class CQuakePassProgress {
 public:
  CQuakePassProgress(UINT title, int32_t steps);
  ~CQuakePassProgress();
  CQuakePassProgress(const CQuakePassProgress&) = delete;
  CQuakePassProgress& operator=(const CQuakePassProgress&) = delete;
  void Step();

 private:
  std::unique_ptr<CProgressHolder> m_holder;
};
// Writes the member line into the open progress dialog, if any.
void ShowMemberLine(UINT line, const CDrawObject* member, const CDrawingWndModel* window);

}  // namespace design
