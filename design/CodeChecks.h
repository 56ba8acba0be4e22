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

// The irregularity flags of the earthquake code in a storey's CStory::m_irregularity, in their stored order.
inline constexpr size_t STORY_FLAG_TORSION = 0;        // A1, torsion
inline constexpr size_t STORY_FLAG_SKEW = 1;           // A4, axes not parallel
inline constexpr size_t STORY_FLAG_WEAK = 2;           // B1, weak storey
inline constexpr size_t STORY_FLAG_SOFT = 3;           // B2, soft storey
inline constexpr size_t STORY_FLAG_DISCONTINUITY = 4;  // B3, members standing on beams
inline constexpr size_t STORY_FLAG_DRIFT = 5;          // drift limit exceeded, "Gör.Kat.Öt"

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
