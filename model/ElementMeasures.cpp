// Quantities of single model objects: areas, concrete volumes, dead and live loads and member lengths.
#include "model/ElementMeasures.h"

#include <cmath>
#include <vector>

#include "foundation/ArcGeometry.h"
#include "foundation/Clipping.h"
#include "foundation/Distances.h"
#include "foundation/LinkedList.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/DrawObjectGeometry.h"

namespace {

// Loads stored in kg/m2, kg or kg/m become tonnes.
constexpr double kKilogramsToTonnes = 0.001;

double Field(const CDrawObject* object, LPCSTR key) { return object->GetMeasureField(key); }

// The reinforced-concrete unit weight (t/m3); none without a design settings record.
double ConcreteUnitWeight() { return g_designSettings ? g_designSettings->m_project.m_concreteWeight : 0; }

// Ribs in a metre of slab, rounded half away from zero; a rib pitch of no width holds no ribs at all.
double RibCount(double pitch) {
  if (!(pitch > 0)) return 0;
  const double n = std::round(100 / pitch);
  return std::isfinite(n) ? n : 0;
}

// The concrete of a family of rib centre lines laid inside the slab outline.
double RibFamilyWeight(const CDrawObject* slab, int32_t family, double width, double firstGap, double gap,
                       double height, int32_t typicalA, int32_t typicalB) {
  CLinkedList segments;
  GenerateParallelLinesInOutline(slab, family, &segments, width / 2 + firstGap, width, gap, typicalA, typicalB, false,
                                 false);
  const double w = ConcreteUnitWeight();
  double weight = 0;
  while (segments.GetCount() > 0) {
    auto* piece = static_cast<TaggedSegment*>(segments.RemoveHead());
    weight += width * height * w * PointDistance2D(piece->segment.p1, piece->segment.p2);
    delete piece;
  }
  return weight;
}

double RibWeight(const CDrawObject* slab) {
  const int32_t construction = static_cast<int32_t>(Field(slab, "CONSTRUCTION"));
  if (construction == 1) {
    return RibFamilyWeight(slab, 0, Field(slab, "NERVURW"), Field(slab, "NERVURD1"), Field(slab, "NERVURD2"),
                           Field(slab, "NERVURH"), static_cast<int32_t>(Field(slab, "TYPICALNERVUR1")),
                           static_cast<int32_t>(Field(slab, "TYPICALNERVUR2")));
  }
  if (construction == 2) {
    const int32_t typicalY = static_cast<int32_t>(Field(slab, "TYPICALCASETTEY"));
    const int32_t typicalX = static_cast<int32_t>(Field(slab, "TYPICALCASETTEX"));
    const double height = Field(slab, "CASETTEH");
    return RibFamilyWeight(slab, 0, Field(slab, "CASETTEWA"), Field(slab, "CASETTED1A"), Field(slab, "CASETTED2A"),
                           height, typicalY, typicalY) +
           RibFamilyWeight(slab, 1, Field(slab, "CASETTEWB"), Field(slab, "CASETTED1B"), Field(slab, "CASETTED2B"),
                           height, typicalX, typicalX);
  }
  return 0;
}

double DistanceOfPoints01(const CDrawObject* object) {
  if (object->GetPointCount() < 2) return 0;
  return PointDistance2D({object->m_x[0], object->m_y[0]}, {object->m_x[1], object->m_y[1]});
}

double WallVolume(const CDrawObject* wall) {
  const std::vector<Point2D> outline = wall->GetOutlinePoints();
  const double area = ClosedPolygonArea(outline.data(), static_cast<int32_t>(outline.size()));
  double volume = area * Field(wall, "HEIGHT") +
                  WallEndVolume(Field(wall, "RIGHTELEV2"), Field(wall, "LEFTELEV2"), area) +
                  WallEndVolume(-Field(wall, "LEFTELEV1"), -Field(wall, "RIGHTELEV1"), area);
  for (int32_t i = 0; i < wall->GetChildCount(); ++i) {
    const CDrawObject* opening = wall->GetChild(i);
    if (!opening || opening->GetKind() != MEASURE_KIND_OPENING) continue;
    volume -= DistanceOfPoints01(opening) * Field(opening, "HEIGHT") * wall->m_thickness;
  }
  return volume;
}

double SlabVolume(const CDrawObject* slab) {
  switch (static_cast<int32_t>(Field(slab, "CONSTRUCTION"))) {
    case 1:
      return RibbedSlabVolume(slab);
    case 2:
      return WaffleSlabVolume(slab);
    default:
      return slab->GetNetArea() * slab->m_thickness;
  }
}

double LoadValue(const CDrawObject* load, LPCSTR key) {
  switch (static_cast<int32_t>(Field(load, "LOADTYPE"))) {
    case 0:  // a point load
      return Field(load, key) * kKilogramsToTonnes;
    case 1:  // a line load
      return SegmentLength(load) * Field(load, key) * kKilogramsToTonnes;
    default:
      return 0;
  }
}

}  // namespace

// Areas

double ClosedPolygonArea(const Point2D* points, int32_t n) {
  if (!points || n < 1) return 0;
  // The polygon closed by its first point once more, whether or not the caller closed it: a repeated point adds
  // nothing to the area.
  std::vector<Point2D> closed(points, points + n);
  closed.push_back(points[0]);
  return PolygonArea(closed.data(), n + 1);
}

double ColumnSectionArea(const CDrawObject* column) {
  if (!column) return 0;
  const std::vector<Point2D> outline = column->GetOutlinePoints();
  return ClosedPolygonArea(outline.data(), static_cast<int32_t>(outline.size()));
}

// Lengths

double SegmentLength(const CDrawObject* object) { return object ? DistanceOfPoints01(object) : 0; }

double MemberSpanLength(const CDrawObject* member) {
  Point2D a{}, b{};
  if (!member || !member->GetClearSpanPoints(a, b)) return 0;
  return PointDistance2D(a, b);
}

double ContinuousMemberLength(const CDrawObject* member) {
  Point2D a{}, b{};
  if (!member || !member->GetChainClearSpanPoints(a, b)) return 0;
  return PointDistance2D(a, b);
}

// Volumes

double BeamVolume(const CDrawObject* beam) {
  if (!beam) return 0;
  return MemberSpanLength(beam) * beam->m_thickness * Field(beam, "HEIGHT");
}

double RibbedSlabVolume(const CDrawObject* slab) {
  if (!slab) return 0;
  const double t = slab->m_thickness;
  const double width = Field(slab, "NERVURW");
  const double n = RibCount(Field(slab, "NERVURD2") + width);
  return slab->GetNetArea() * (t * 10000 + width * (n * 100) * (Field(slab, "NERVURH") - t)) * 0.0001;
}

double WaffleSlabVolume(const CDrawObject* slab) {
  if (!slab) return 0;
  const double t = slab->m_thickness;
  const double widthA = Field(slab, "CASETTEWA");
  const double widthB = Field(slab, "CASETTEWB");
  const double na = RibCount(Field(slab, "CASETTED2A") + widthA);
  const double nb = RibCount(Field(slab, "CASETTED2B") + widthB);
  const double ca = widthA * na;
  // The ribs of the second family stop at those of the first, so the crossings count once.
  return slab->GetNetArea() * (t * 10000 + (widthB * (100 - ca) * nb + ca * 100) * (Field(slab, "CASETTEH") - t)) *
         0.0001;
}

double StripFoundationVolume(const CDrawObject* foundation) {
  if (!foundation) return 0;
  const double section =
      (Field(foundation, "UPPERH2") + Field(foundation, "UPPERH1")) * Field(foundation, "UPPERTHICKNESS") * 0.5 +
      Field(foundation, "HEIGHT") * foundation->m_thickness +
      (Field(foundation, "UNDERH2") + Field(foundation, "UNDERH1")) * Field(foundation, "UNDERTHICKNESS") * 0.5;
  return SegmentLength(foundation) * section;
}

double SingleFootingVolume(const CDrawObject* footing) {
  if (!footing) return 0;
  const double base = std::fabs(Field(footing, "WIDTH") * Field(footing, "HEIGHT"));
  double rect[4] = {0, 0, 0, 0};
  footing->GetTopRectangle(rect);
  const double top = std::fabs((rect[3] - rect[1]) * (rect[2] - rect[0]));
  const double h1 = Field(footing, "HEIGHTBYSIDE");
  const double d = Field(footing, "HEIGHTBYCOLUMN") - h1;
  // A prism of height h1 under a frustum of height d between the base and the top. The frustum is taken in its
  // closed form d/3 (B + T + sqrt(BT)), the apex-height form without its division by sqrt(B/T) - 1: a top as large
  // as the base then gives a prism, a top of no area a pyramid and no frustum height no frustum.
  return d / 3 * (base + top + std::sqrt(base * top)) + base * h1;
}

double WallEndVolume(double a, double b, double area) {
  if (a * b >= -1e-7) return area / 2 * (a + b);
  return (b * std::fabs(b) + a * std::fabs(a)) * (area / 2) / (std::fabs(a) + std::fabs(b));
}

double ElementConcreteVolume(CDrawObject* object) {
  if (!object) return 0;
  switch (object->GetKind()) {
    case MEASURE_KIND_WALL:
      return WallVolume(object);
    case MEASURE_KIND_COLUMN:
      return ColumnSectionArea(object) * object->GetHeight();
    case MEASURE_KIND_BEAM:
    case MEASURE_KIND_TIE_BEAM:
      return BeamVolume(object);
    case MEASURE_KIND_SLAB:
      return SlabVolume(object);
    case MEASURE_KIND_STRIP_FOUNDATION:
      return StripFoundationVolume(object);
    case MEASURE_KIND_SINGLE_FOOTING:
      return SingleFootingVolume(object);
    default:
      return 0;
  }
}

// Loads

double ElementDeadLoad(CDrawObject* object) {
  if (!object) return 0;
  switch (object->GetKind()) {
    case MEASURE_KIND_WALL:
      return ElementConcreteVolume(object) * Field(object, "WEIGHT") * kKilogramsToTonnes;
    case MEASURE_KIND_COLUMN:
      return ElementConcreteVolume(object) * ConcreteUnitWeight();
    case MEASURE_KIND_BEAM:
      return BeamVolume(object) * ConcreteUnitWeight();
    case MEASURE_KIND_SLAB: {
      if (static_cast<int32_t>(Field(object, "TYPE")) != 1) return 0;
      const double area = object->ComputeArea();
      return area * Field(object, "DEADLOAD") * kKilogramsToTonnes + RibWeight(object);
    }
    case MEASURE_KIND_STRIP_FOUNDATION:
      return StripFoundationVolume(object) * ConcreteUnitWeight();
    case MEASURE_KIND_LOAD:
      return LoadValue(object, "LOADG");
    default:
      return 0;
  }
}

double ElementLiveLoad(CDrawObject* object) {
  if (!object) return 0;
  switch (object->GetKind()) {
    case MEASURE_KIND_SLAB:
      if (static_cast<int32_t>(Field(object, "TYPE")) != 1) return 0;
      return object->ComputeArea() * Field(object, "LIVELOAD") * kKilogramsToTonnes;
    case MEASURE_KIND_LOAD:
      return LoadValue(object, "LOADQ");
    default:
      return 0;
  }
}

// Rebar quantity items

bool RebarPositionsEqual(const RebarQuantityItem& a, const RebarQuantityItem& b) {
  if (std::fabs(a.length - b.length) > (std::fabs(b.length) + 1) * 1e-7) return false;
  if (a.diameter != b.diameter) return false;
  // Components are centimetre values in metres: a difference of one centimetre is the same bar whichever way its
  // decimals were rounded in binary.
  for (int32_t i = 0; i < REBAR_ITEM_COMPONENTS; ++i) {
    if (std::fabs(a.components[i] - b.components[i]) > 0.01 + 1e-12) return false;
  }
  return true;
}
