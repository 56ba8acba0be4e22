// The checks over the whole building: the model check before an analysis, the earthquake code's checks, and the
// storey values that they and the analyses read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

class CBeam;
class CColumn;
class CDrawObject;
class CDrawingWndModel;
class CNode;
class CStory;
struct CAlphaRatioReport;

// The drift and torsion of one storey under one earthquake case (m, or a ratio), as the calculation report prints
// them. Corners run left top, left bottom, right bottom, right top over the storey's plan extent.
struct CStoreyDriftCase {
  std::array<Point2D, 4> storey{};  // the floor's displacements at its corners
  std::array<Point2D, 4> below{};   // those of the storey below at the same corners; zero without one
  // The relative displacements in the case's direction (x for cases 0 and 1, y for 2 and 3): the largest, the
  // smallest and their mean.
  double largest = 0, smallest = 0, average = 0;
  double torsionRatio = 0;  // ηbi, the largest over the mean; 0 for a mean of nothing
  double averageAbove = 0;  // the mean of the storey above; 0 for the top storey
  double softRatio = 0;     // ηki, the mean over that of the storey above; 0 for the top storey
  double driftRatio = 0;    // the largest of the eight signed relative displacements over the height
};

// A storey's drift, torsion and soft-storey results: the caller names the storey by its index in the project.
struct CStoreyDriftReport {
  int32_t storey = 0;
  std::array<CStoreyDriftCase, 4> cases{};
  double driftLimit = 0;  // the smaller of 0.0035 and 0.02 / R
  // The flags the storey takes: A1, B2 and the drift.
  BYTE torsion = 0, soft = 0, drift = 0;
};

// A storey's shear areas for the weak-storey check (m²): the caller names the storey by its index in the project.
struct CWeakStoreyDirection {
  double panelArea = 0;   // Ag: panels that are not short, and wall-like columns across the direction
  double columnArea = 0;  // Aw: other columns and short panels, whole
  double infillArea = 0;  // Ak: infill walls across the direction
  double effective = 0;   // Ae = Aw + Ag + 0.15 Ak
  double effectiveAbove = 0;
  double ratio = 0;               // ηci = Ae / Ae above; 0 for the top storey
  double ratioWithoutInfill = 0;  // for a weak storey, (Aw + Ag) / (Aw + Ag) above; else 0
};

struct CWeakStoreyReport {
  int32_t storey = 0;
  std::array<CWeakStoreyDirection, 2> directions{};  // X, Y
  BYTE weak = 0;                                     // the storey's B1 flag
  double smallestRatio = 0;                          // the smallest ηci of the building; 666 when no storey has one
  double factor = 1;                                 // the weak-storey factor of R it gives
};

// True when the open project can be analysed. Otherwise the first failing check tells its reason: a storey without a
// column or panel that is not free at the top, columns or panels of two storeys overlapping, members whose two nodes
// are one, or members without clear span (the last two report and select every such member in its open window).
bool CheckProjectForAnalysis();

// Passes over the building, in the order the frame analysis runs them: the columns standing on beams before the
// frame is solved; the drift and torsion, the strong-column rule, the alpha ratios, the redesign of strong members,
// the capacity shears of columns, the joint shears and the panel shears after it. The load analysis runs the weak
// storey check. A pass given a report record fills the record for its storey or member and sets no flags.
void CheckColumnsOnBeams();
void CheckStoreyDriftAndTorsion(CStoreyDriftReport* report);
void CheckWeakColumns();
void CalcStoreyAlphaRatios(CAlphaRatioReport* report);
void RedesignStrongMembers();
void CalcColumnCapacityShears();
void CheckJointShears();
void CalcPanelShears();
// Sets the weak-storey factor of R, 1.0 when no storey is weak.
void CheckWeakStoreyB1(CWeakStoreyReport* report);

// A column or panel end at the node stands on beams only: the window below has a node at its point that carries
// beams but neither a column nor a panel.
bool IsPointOnBeamsOnly(const CNode* node, const CDrawingWndModel* below);

// Joints. A column's joint at the node is confined when every beam there runs on through it with an aligned member
// whose depth and band hold the beam's or lie within them, and the beams cover at least three quarters of every side
// of the column's outline; a joint with beams on two opposite sides only is never confined.
bool IsJointConfined(const CColumn* column, const CNode* node);
// The point lies between the beam's two face lines, within the program's tolerance.
bool IsPointInsideBeamWidth(const CBeam* beam, const Point2D& point);

// Storey values. Each reads the open project and the design settings at every call; with no project (or no
// settings) it answers as for an empty building.

// The structural behaviour factor R times its weak-storey factor.
double GetBehaviourFactorR();
// The factor of the base-shear comparison: 1.0 for the semi-dynamic method or when any storey is irregular in
// torsion, stiffness or continuity, else 0.9.
double GetDynamicBaseShearBeta();
// Over all storeys, the equivalent static forces (first) and the mode-superposition forces (second), X then Y.
void SumStoreyQuakeForces(std::array<double, 2>& first, std::array<double, 2>& second);
// True when the rigid basement reaches the top storey, so that every storey lies inside it.
bool IsAllRigidBasement();

// The strong-column rule, the storeys' alpha ratios and the redesign of the members that meet the rule

// The design of one column, or of one short panel through its temporary column, as the frame passes leave it: the
// strong-column rule at its top joint (the bits its bottom joint set are kept), the design over the combinations
// with the storey factors unless it is a weak column, its bars, its capacity shears and its stirrups. Anything else
// is left alone.
void RedesignVerticalMember(CDrawObject* member);

// What the strong-column rule found at one joint (t m and t), for the column sheet and the calculation report.
struct CStrongColumnReport {
  struct Direction {
    double m_capacityAbove = 0;   // Mr of the column above at the joint, 0 without one
    double m_capacityOwn = 0;     // Mr of the column under test
    double m_positiveBottom = 0;  // the beams on the positive side: Mr with the bottom face in tension, times c
    double m_positiveTop = 0;
    double m_negativeTop = 0;  // the beams on the negative side
    double m_negativeBottom = 0;
  };
  Direction m_directions[2];
  double m_demand[2] = {};  // 1.2 max(S1, S2) per direction
  double m_axialOwn = 0;    // the magnitude of the column's axial force of the smallest magnitude
  double m_limitOwn = 0;    // 0.10 Ac fck of the column
  double m_axialAbove = 0;  // the same two for the column above
  double m_limitAbove = 0;
  int32_t m_columnAbove = 0;  // 1 when a column or panel stands above
};

// The rule at the joint on top of the column: the node, with the second node for a panel taken as a column. Without
// a record, clears the column's four weak-joint bits and sets those of a joint that fails on it and on the member
// above; with one, fills the record and sets no bit. Only under the 1997 code with high ductility.
void CheckWeakColumnJoint(CColumn* column, const CNode* node, const CNode* second, CStrongColumnReport* report);
// The same for a column, or a short panel through its temporary column, filling the record.
void CheckWeakColumnMember(CDrawObject* member, CStrongColumnReport* report);
// The member standing above the point in the plan: the first column at the node there, else, when the two end points
// of a panel taken as a column are given, a panel of the plan between those two points.
CDrawObject* FindVerticalMemberAt(const CDrawingWndModel* window, const Point2D& point, const Point2D* first,
                                  const Point2D* second);
// A component of the result table of a column or panel found by FindVerticalMemberAt; 0 for anything else.
double GetMemberAboveResult(const CDrawObject* member, int32_t component, int32_t loadCase);

// The storey shear of one earthquake case: Vik over all columns and panels, Vis over those that count as strong.
struct CAlphaRatioReport {
  int32_t m_storey = 0;          // the storey's index in the project, top storey 0; set by the caller
  double m_strongShear[4] = {};  // Vis per case E1..E4
  double m_totalShear[4] = {};   // Vik
  double m_ratio[4] = {};        // Vis / Vik, 1.0 for a storey without shear
};

// The column and panel forces of a storey in one load case (t): the sums of the X and Y terms of all of them, of
// the wall part (columns acting as walls and panels that are not short), and the wall shares of the totals.
struct CStoreyColumnForces {
  double m_totalX = 0;
  double m_totalY = 0;
  double m_wallX = 0;
  double m_wallY = 0;
  double m_wallShareX = 0;
  double m_wallShareY = 0;
};
void SumStoreyColumnForces(const CStory* story, int32_t loadCase, CStoreyColumnForces& out);

// Capacity shears

// What the capacity shear of a column found, per direction (t m and t), with its clear height (m).
struct CCapacityShearReport {
  double m_momentAbove[2] = {};  // the column above at the top joint, in the case of the largest own share
  double m_ownTop[2] = {};       // the own moment at the top in that case
  double m_ownBottom[2] = {};    // the own moment at the bottom in the case of the largest share there
  double m_momentBelow[2] = {};  // the column below in that case
  double m_plasticTop[2] = {};   // Mp = 1.4 max(S1, S2) at the top joint
  double m_plasticBottom[2] = {};
  double m_endTop[2] = {};  // the end moments used
  double m_endBottom[2] = {};
  double m_capacityShear[2] = {};
  double m_clearHeight = 0;
};

// The capacity shears of the column whose joint is the node (both nodes for a panel taken as a column) in its plan,
// with the plans of its bottom and top joints; stored in its design record, or, with a record, reported instead.
// A zero moment capacity sets status bit 0x100. Only under the 1997 code with high ductility.
void CalcColumnCapacityShear(CColumn* column, const CNode* node, const CNode* second, CDrawingWndModel* own,
                             CDrawingWndModel* bottom, CDrawingWndModel* top, CCapacityShearReport* report);
// The same for a column, or a short panel through its temporary column, filling the record.
void CalcColumnCapacityShearMember(CDrawObject* member, CCapacityShearReport* report);
// A storey plan's columns and short panels, with the plans below and above it.
void CalcStoreyColumnCapacityShears(CDrawingWndModel* window, CDrawingWndModel* below, CDrawingWndModel* above);
// The design shear of a column acting as a wall or of a panel: the largest magnitude of its first-end shear over the
// used load combinations, stored and returned.
double CalcMemberMaxShear(CDrawObject& member);
void CalcStoreyPanelShears(CDrawingWndModel* window);

// Joint shears

// What the joint shear check of a column found, per beam (with its continuation through the joint) and per
// earthquake case, for the calculation report; widths in m, steels in cm2, forces in t.
struct CJointShearReport {
  static constexpr int32_t MAX_ENTRIES = 256;
  struct Entry {
    double m_width = 0;            // bj
    double m_depth = 0;            // h, the column's depth along the beam
    double m_steel1 = 0;           // the steels of one sense of the joint
    double m_steel2 = 0;           // and of the other
    double m_columnShear[4] = {};  // V_col per case
    double m_shear1[4] = {};       // Ve with the first steels
    double m_shear2[4] = {};       // Ve with the second
    double m_maxShear = 0;         // V_max
    // The beam framing into the joint and the one continuing it on the other side (null without one), the column's
    // width across the beam, and each beam's steels of the two senses, whose sums are the two steels above.
    const CBeam* m_beam = nullptr;
    const CBeam* m_beyond = nullptr;
    double m_columnWidth = 0;   // b
    double m_beamSteel1 = 0;    // As1j
    double m_beamSteel2 = 0;    // As2j
    double m_beyondSteel1 = 0;  // As2i
    double m_beyondSteel2 = 0;  // As1i
  };
  int32_t m_count = 0;
  int32_t m_confined = 0;
  Entry m_entries[MAX_ENTRIES];
};
// The joint at the column's node: clears status bit 0x800 and sets it where the beams' steel drives a shear above the
// joint's limit; with a record, fills it and sets no bit. Only under the 1997 code with high ductility.
void CheckJointShear(CColumn* column, CJointShearReport* report);
// The width bj (m) and depth h (m) of the joint of the column for shear carried in from the beam; with `across`, the
// column's width across the beam as well (m).
void CalcJointWidth(const CColumn* column, const CBeam* beam, double& width, double& depth, double* across = nullptr);

// The weights (t) and the equivalent earthquake forces (t) of the storeys from the top one down to the storey of
// the index, summed; the forces of the X direction for the cases 0 and 1, of the Y direction for the others.
double SumStoreyWeightsAbove(int32_t storey);
double SumStoreyEquivalentForces(int32_t storey, int32_t loadCase);
// The floor's displacements (m) in the load case at the corners of the storey's plan extent: left top, left bottom,
// right bottom, right top. Zeros for a storey that is not there.
std::array<Point2D, 4> GetStoreyCornerDisplacements(int32_t loadCase, int32_t storey);
// The corners of the storey's plan extent in that order.
std::array<Point2D, 4> GetStoreyCorners(const CStory& story);
// A column whose principal axis, or a panel whose axis, is not parallel to the plan axes.
bool IsMemberSkewed(const CDrawObject* member);
