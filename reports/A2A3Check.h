// The A2-A3 irregularity check of a storey: whether its floor slab carries in its own plane the earthquake shear that
// the columns and panels on one side of a chosen axis hand over across a cut. The section itself is
// CCalcReport::WriteA2A3Check; here are the computations it shares with its tests.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

class CColumn;
class CBeam;
class CDrawObject;
class CDrawingWndModel;

// Where a member of the region stands in plan: a column at the centroid of its outline; a panel at the centre of the
// band that runs, with the panel's width and side offset, from the start of its chain's first span to the end of its
// last span.
void MemberPlanPosition(const CDrawObject* member, Point2D& position);
// The member's signed distance from the line (normalised here); 0 for a line through coincident points.
double MemberAxisDistance(const CDrawObject* member, Line2D line);

// The member above, in the plan of the storey above (none for the top storey): the first column of the node at the
// column's first node; the panel whose chain runs between the nodes at the panel chain's two ends. The look-ups only
// find nodes, never make them: a report leaves the project as it was.
const CColumn* FindColumnAbove(const CColumn* column);
const CBeam* FindPanelAbove(const CBeam* panel);

// The floor of the window cut along the lines: the cut length B (m) of the floor slabs the lines cross from edge to
// edge, with the beams' bands and the columns they cross, less the holes; their mean thickness D (m, 0 when no slab
// is cut); returns the section modulus W = D B^2 / 6 (m3).
double CalcCutSection(const Segment2D* lines, int32_t count, CDrawingWndModel* window, double* B, double* D);
