// Quantities of single model objects for the load analysis, the storey weights and the quantity take-off: areas,
// concrete volumes, dead and live loads (tonnes) and member lengths.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

class CDrawObject;

// Kinds the measures tell apart.
inline constexpr int32_t MEASURE_KIND_WALL = 2;
inline constexpr int32_t MEASURE_KIND_COLUMN = 4;
inline constexpr int32_t MEASURE_KIND_BEAM = 5;
inline constexpr int32_t MEASURE_KIND_SLAB = 7;
inline constexpr int32_t MEASURE_KIND_STRIP_FOUNDATION = 12;
inline constexpr int32_t MEASURE_KIND_TIE_BEAM = 15;
inline constexpr int32_t MEASURE_KIND_OPENING = 18;  // doors and windows
inline constexpr int32_t MEASURE_KIND_SINGLE_FOOTING = 28;
inline constexpr int32_t MEASURE_KIND_LOAD = 36;

// The area of the polygon, which need not repeat its first point (it is closed here all the same).
double ClosedPolygonArea(const Point2D* points, int32_t n);
double ColumnSectionArea(const CDrawObject* column);
double ElementConcreteVolume(CDrawObject* object);
// Tonnes. A slab first recomputes its net area.
double ElementDeadLoad(CDrawObject* object);
double ElementLiveLoad(CDrawObject* object);
double ContinuousMemberLength(const CDrawObject* member);
double MemberSpanLength(const CDrawObject* member);
// The distance between node points 0 and 1; 0 for an object with fewer points.
double SegmentLength(const CDrawObject* object);
double BeamVolume(const CDrawObject* beam);
double RibbedSlabVolume(const CDrawObject* slab);
double WaffleSlabVolume(const CDrawObject* slab);
double StripFoundationVolume(const CDrawObject* foundation);
double SingleFootingVolume(const CDrawObject* footing);
// The volume a wall's sloping top or bottom adds over the plan area: the end values a and b are the rises at the
// two ends; of opposite signs only the wedges' difference counts.
double WallEndVolume(double a, double b, double area);

inline constexpr int32_t REBAR_ITEM_COMPONENTS = 7;

// One measured bar group (every bar of one shape in one member), as a detail drawing measures it for the quantity
// take-off. A plain record: the generator that measures it allocates it with malloc, the list's owner frees it.
struct RebarQuantityItem {
  int32_t member;    // handle of the member the bars belong to
  int32_t role;      // string id of the bar's role text
  double length;     // of one bar, metres
  int32_t position;  // number within its element group; 0 until the take-off numbers it
  int32_t diameter;  // millimetres
  int32_t count;     // number of bars
  double components[REBAR_ITEM_COMPONENTS];  // length components of one bar in its generator's order; -1 when not given
};
// Two items are the same bar: lengths within (|b| + 1) x 1e-7, equal diameters and every component within 0.01 (the
// take-off gives both one position number).
bool RebarPositionsEqual(const RebarQuantityItem& a, const RebarQuantityItem& b);
