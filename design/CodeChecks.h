// The checks over the whole building: the model check before an analysis, the earthquake code's checks, and the
// storey values that they and the analyses read.
#pragma once

#include <array>

class CBeam;
class CColumn;
class CNode;
struct CStoreyDriftReport;
struct Point2D;
struct CAlphaRatioReport;
struct CWeakStoreyReport;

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
