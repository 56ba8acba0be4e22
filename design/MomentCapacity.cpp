// The moment capacities of beam and column sections for their provided bars: the equivalent stress block of 0.85 fcd
// with the concrete failing at a strain of 0.003 and steel of modulus 2 000 000 kg/cm2.
#include <algorithm>
#include <cmath>
#include <vector>

#include "design/CurrentSettings.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "design/Section.h"
#include "foundation/GeometryRecords.h"
#include "foundation/PolygonOps.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/FlangeSection.h"

namespace {

// Es times the concrete's failure strain, kg/cm2.
constexpr double kEsTimesStrain = 6000;
// The column solver's steel, in t/cm2, with a yield strain fixed whatever the grade.
constexpr double kColumnEs = 2000;
constexpr double kColumnYieldStrain = 0.001825;
constexpr double kFailureStrain = 0.003;
constexpr double kDepthStep = 0.001;  // m
constexpr double kTiny = 1e-7;
// The most depths the walk of the neutral axis tries: a section 100 m deep, ten times the largest member a dialog
// allows. A deeper one (a damaged size) gets no capacity rather than a walk without end.
constexpr int64_t kMaxDepthSteps = 100000;

using design::Settings;

struct BlockPart {
  double area = 0;
  double moment = 0;  // first moment about y = 0
};

// Area and first moment of a closed polygon by its edges; the sign follows the turning sense.
BlockPart PolygonPart(const Point2D* p, size_t n) {
  BlockPart part;
  for (size_t i = 0; i < n; ++i) {
    const Point2D& a = p[i];
    const Point2D& b = p[(i + 1) % n];
    const double cross = a.x * b.y - b.x * a.y;
    part.area += cross / 2;
    part.moment += (a.y + b.y) * cross / 6;
  }
  return part;
}

// The part of the outline on or above the level: one half-plane clip into `kept`, which holds 2 × count points; the
// number of points kept. A re-entrant outline cut into several pieces comes back as one polygon whose pieces are
// joined along the cut line, which adds no area.
size_t ClipAbove(const Point2D* outline, int32_t count, double level, Point2D* kept) {
  size_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    const Point2D& a = outline[i];
    const Point2D& b = outline[(i + 1) % count];
    const bool aIn = a.y >= level, bIn = b.y >= level;
    if (aIn) kept[n++] = a;
    if (aIn != bIn) {
      const double t = (level - a.y) / (b.y - a.y);
      kept[n++] = {a.x + t * (b.x - a.x), level};
    }
  }
  return n;
}

// The sections met in practice clip on the stack: the capacity search clips the outline once a millimetre of depth.
constexpr int32_t kStackClipCorners = 32;

// Bar areas of the column's corner and edge bars.
struct ColumnBars {
  double corner = 0;
  double edge = 0;  // of one side's edge bars together
  double largestDiameter = 0;
};

}  // namespace

// Beams

double CalcBeamMomentCapacity(CBeam& beam, int32_t position, int32_t face, bool withCompressionSteel,
                              bool flangeAtSupports, int32_t flags[4]) {
  int32_t own[4] = {};
  int32_t* flag = flags ? flags : own;
  for (int32_t i = 0; i < 4; ++i) flag[i] = 0;
  const double b = beam.m_thickness * 100, h = beam.m_height * 100;
  const double cover = Settings().m_beam.m_cover;
  const double d = h - cover;
  const double k1 = GetBeamK1(), fcd = GetBeamFcd(), fyd = GetBeamSteelFyd();
  if (!(b > 0) || !(d > 0) || !(fcd > 0) || !(fyd > 0)) return 0;
  const bool support = position == BEAM_POSITION_LEFT_SUPPORT || position == BEAM_POSITION_RIGHT_SUPPORT;

  // The compression zone: the web alone at a support unless the flange is asked for there.
  double bf = b, hf = 0;
  if (!support || flangeAtSupports) {
    double inertia = 0, area = 0, width = 0;
    CalcBeamFlangeSection(&beam, inertia, beam.m_thickness, MemberSpanLength(&beam), beam.m_height, area, hf, width);
    bf = width > kTiny ? width : b;
  }
  const bool topInTension = face == BEAM_FACE_TOP;
  const int32_t tensionFace = topInTension ? MEMBER_FACE_TOP : MEMBER_FACE_TOP + 1;
  const int32_t otherFace = topInTension ? MEMBER_FACE_TOP + 1 : MEMBER_FACE_TOP;
  const double as = CalcBeamProvidedSteel(&beam, position, tensionFace);
  const double as2 = withCompressionSteel ? CalcBeamProvidedSteel(&beam, position, otherFace) : 0.0;

  const double rho = as / (b * d), rho2 = as2 / (b * d);
  const double balanced = 0.85 * k1 * fcd / fyd * kEsTimesStrain / (kEsTimesStrain + fyd);
  const double yieldLimit = (kEsTimesStrain + fyd) / (kEsTimesStrain - fyd) * cover / d;
  const double block = 0.85 * fcd;

  // The block stays in the flange when the flange alone, with the compression steel, balances the tension.
  bool belowFlange = true;
  if (hf > 0) {
    const double flangeForce = block * bf * hf + kEsTimesStrain * as2 * (1 - k1 * cover / hf);
    belowFlange = flangeForce <= as * fyd;
  }
  double a = 0, t = 0;
  if (belowFlange) {
    a = ((as - as2) * fyd - block * (bf - b) * hf) / (block * b);
    t = hf;
  } else {
    a = (as - as2) * fyd / (block * bf);
    t = a;
  }
  const double netRatio = rho - rho2 - block * (bf - b) * t / (fyd * b * d);
  double fs2 = fyd;
  if (!(yieldLimit * balanced <= netRatio || std::fabs(rho2) <= kTiny)) {
    flag[0] = 1;
    // Equilibrium with the compression steel at Es times its strain: P a2 + B a + C = 0.
    const double c = -kEsTimesStrain * k1 * cover * as2;
    double p = 0, q = 0;
    if (belowFlange) {
      p = block * b;
      q = kEsTimesStrain * as2 + block * (bf - b) * hf - as * fyd;
    } else {
      p = block * bf;
      q = kEsTimesStrain * as2 - as * fyd;
    }
    a = (std::sqrt(std::fabs(q * q - 4 * p * c)) - q) / (2 * p);
    fs2 = std::clamp(kEsTimesStrain * (1 - k1 * cover / a), 0.0, fyd);
  }
  const double moment =
      (block * (bf - b) * t * (d - t / 2) + block * b * a * (d - a / 2) + as2 * fs2 * (d - cover)) * 1e-5;

  const double flangeRatio = block * (bf - b) * t / (fyd * d * b);
  const double rho1 = rho - rho2 * fs2 / fyd;
  const double rhoNet = rho1 - flangeRatio;
  if (rhoNet > balanced) flag[1] = 1;
  if (rhoNet > 0.235 * fcd / fyd) flag[2] = 1;
  if (rho1 - 0.85 * flangeRatio > 0.85 * balanced) flag[3] = 1;
  // A support's bottom face in tension is not held to the tension ratios.
  const bool exempt = !topInTension && support;
  if (!exempt && (flag[1] || flag[2] || flag[3])) beam.SetStatusFlags(DESIGN_TENSION_RATIO, true);
  return moment;
}

// Columns

double CompressionBlockArea(const Point2D* outline, int32_t count, double depth, double ymax, double* centroidY,
                            bool wantCentroid) {
  if (centroidY) *centroidY = 0;
  const double a = GetColumnK1() * depth;
  bool below = false;
  for (int32_t i = 0; i < count; ++i) below = below || outline[i].y < a;
  if (!below || count < 3) return 0;
  Point2D onStack[2 * kStackClipCorners];
  std::vector<Point2D> onHeap;
  Point2D* buffer = onStack;
  if (count > kStackClipCorners) {
    onHeap.resize(2 * static_cast<size_t>(count));
    buffer = onHeap.data();
  }
  const size_t kept = ClipAbove(outline, count, ymax - a, buffer);
  if (kept < 3) return 0;
  const BlockPart part = PolygonPart(buffer, kept);
  if (wantCentroid && centroidY && part.area != 0) *centroidY = part.moment / part.area;
  return std::fabs(part.area);
}

double SolveSectionMoment(const Point2D* outline, int32_t count, std::vector<CapacityBar>& bars, double axialForce) {
  double ymax = 0;
  for (int32_t i = 0; i < count; ++i) ymax = std::max(ymax, outline[i].y);
  if (ymax <= 0.001 || count < 3) return 0;
  const double fcd = GetColumnFcd() * 0.001, fyd = GetColumnSteelFyd() * 0.001;
  const BlockPart whole = PolygonPart(outline, static_cast<size_t>(count));
  if (whole.area == 0) return 0;
  const double cy = whole.moment / whole.area;
  // The depths below the top, counted before the walk starts.
  const double depths = std::ceil(ymax / kDepthStep);
  if (!(depths <= kMaxDepthSteps)) return 0;
  const auto steps = static_cast<int64_t>(depths);
  for (int64_t step = 1; step <= steps; ++step) {
    const double c = static_cast<double>(step) * kDepthStep;
    if (!(c < ymax)) break;
    double blockY = 0;
    const double concrete = CompressionBlockArea(outline, count, c, ymax, &blockY, true) * 1e4 * 0.85 * fcd;
    const double axis = ymax - c;
    double total = concrete;
    for (CapacityBar& bar : bars) {
      double strain = kFailureStrain * (bar.y - axis) / c;
      // A bar on the neutral axis counts as below it.
      if (std::fabs(bar.y - axis) <= (std::fabs(axis) + 1) * kTiny) strain = -std::fabs(strain);
      if (std::fabs(strain) <= kTiny) strain = 0;
      const double stress =
          std::fabs(strain) < kColumnYieldStrain ? kColumnEs * strain : std::copysign(fyd, strain);
      bar.force = stress * bar.area;
      total += bar.force;
    }
    if (total - axialForce > kTiny) {
      double moment = (blockY - cy) * 100 * concrete;
      for (const CapacityBar& bar : bars) moment += (bar.y - cy) * 100 * bar.force;
      return moment;
    }
  }
  return 0;
}

double CalcColumnMomentCapacity(const CColumn& column, int32_t axis, bool useLargestAxialForce) {
  const auto& values = column.m_rebars.m_values;
  const int32_t cornerDiameter = values[CColumnRebarRecord::CORNER_DIAMETER];
  const int32_t cornerCount = values[CColumnRebarRecord::CORNER_COUNT];
  const int32_t edgeDiameter = values[CColumnRebarRecord::SIDE_DIAMETER];
  const int32_t edgeCount = values[CColumnRebarRecord::SIDE_COUNT];
  double cornerArea = BarArea(cornerDiameter);
  const double edgeBar = BarArea(edgeDiameter);

  std::vector<Point2D> outline = column.GetOutlinePoints();
  if (outline.size() < 3) return 0;
  double angle = column.GetPrincipalAngle();
  const auto n = static_cast<int32_t>(outline.size());
  int32_t sides = n;
  double sideArea = -1;  // the spread steel of a replaced polygon; -1 while the bars are the column's own
  if (column.m_columnType == COLUMN_TYPE_POLYGON) {
    double ix = 0, iy = 0, area = 0;
    PolygonInertiaAtAngle(n, outline.data(), angle, ix, iy, area);
    if (!(ix > 0) || !(iy > 0)) return 0;
    const double sx = std::pow(iy * iy * iy * 144 / ix, 0.125), sy = std::pow(ix * ix * ix * 144 / iy, 0.125);
    outline = {{0, 0}, {sx, 0}, {sx, sy}, {0, sy}};
    angle = 90;
    sides = 4;
    if (n != 4) {
      sideArea = (edgeCount * edgeBar + cornerCount * cornerArea) / 8;
      cornerArea = sideArea;
    }
  }
  if (sideArea < 0) sideArea = (edgeCount / sides) * edgeBar;

  // Turned so that the bending axis runs along x, and moved so that the section starts at (0, 0).
  const double turn = (axis == 0 ? -angle : -angle - 90) * DEG_TO_RAD;
  const double cs = std::cos(turn), sn = std::sin(turn);
  double minX = 1.7e200, minY = 1.7e200;
  for (Point2D& p : outline) {
    p = {p.x * cs - p.y * sn, p.x * sn + p.y * cs};
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
  }
  for (Point2D& p : outline) p = {p.x - minX, p.y - minY};

  // The bars stand on the outline drawn in by the cover and half the larger bar.
  const double inset = Settings().m_column.m_cover / 100 + std::max(cornerDiameter, edgeDiameter) * 0.5 / 1000;
  std::vector<Point2D> inner = outline;
  NormalizePolygon(NORMALIZE_CLOCKWISE, inner.data(), sides);
  OffsetPolygon(inner.data(), sides, -inset);
  std::vector<CapacityBar> bars;
  for (int32_t i = 0; i < sides; ++i) {
    const Point2D& p = inner[static_cast<size_t>(i)];
    const Point2D& q = inner[static_cast<size_t>((i + 1) % sides)];
    bars.push_back({p.x, p.y, cornerArea, 0});
    bars.push_back({(p.x + q.x) / 2, (p.y + q.y) / 2, sideArea, 0});
  }

  double force = 0;
  int32_t combination = 0;
  if (useLargestAxialForce) {
    GetColumnAxialMax(&column, force, combination);
  } else {
    GetColumnAxialMinAbs(&column, force, combination);
  }
  // No combination in use gives no force.
  if (combination == 0) force = 0;
  force = std::fabs(force);
  double moment = SolveSectionMoment(outline.data(), sides, bars, force);
  if (std::fabs(moment) <= kTiny) moment = SolveSectionMoment(outline.data(), sides, bars, 0.65 * force);
  return moment;
}
