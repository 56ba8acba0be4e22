// The makers of the bar types the detail drawings draw: each builds a rebar shape from a handful of lengths, gives it
// a handle, adds it to the window's objects and returns it (no undo record, no block).
#include "drawings/RebarShapeCreators.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "drawings/RebarShape.h"
#include "foundation/ObjectSet.h"
#include "model/DrawingWndModel.h"
#include "model/TextItem.h"

namespace {

constexpr char kLengthFace[] = "Times New Roman";
constexpr char kDiameterFace[] = "Symbol";
// A value within this of zero is no length: its text is left out.
constexpr double kNoLength = 1e-7;
// Radians in one degree, for std::sin and std::cos; the angles handed to the shapes stay in
// degrees.
constexpr double kBarDegree = 0.01745329252;

// The sign does not matter: -0.2 counts as a length, while 0 or a rounding residue such as 1e-9
// does not.
bool IsLength(double value) { return std::fabs(value) > kNoLength; }

// Every point at the anchor until the lengths and angles place them.
CRebarShape* NewShape(CDrawingWndModel* window, int32_t pointCount, double anchorX, double anchorY, int32_t anchorIndex,
                      double planAngle) {
  // The shape is in no object set yet; a maker has to pass it through AddToWindow before returning
  // it.
  auto* shape = new CRebarShape(window, pointCount);
  for (int32_t i = 0; i < pointCount; ++i) shape->SetNodeXYZ(i, anchorX, anchorY, 0);
  shape->SetAnchorIndex(anchorIndex);
  shape->SetPlanAngle(planAngle);
  return shape;
}

// The last step of every maker. The extent is taken from the shape as it stands at that moment,
// which is why the complete shapes set their lengths, angles and texts before they come here.
CRebarShape* AddToWindow(CRebarShape* shape) {
  // The handle comes before Add, because the object set finds its objects by handle.
  shape->AssignHandle();
  // Without a window or an object table the shape is still returned, but it stands in no set.
  if (CDrawingWndModel* window = shape->GetWindow())
    if (CObjectSet* objects = window->GetObjectTable()) objects->Add(shape);
  shape->RecomputeExtent();
  return shape;
}

// Both vectors need one entry per segment, that is one fewer than the points (5 for 6 points).
// Only bare pointers are passed on, so the shape cannot notice a vector that is too short.
void SetPolarForm(CRebarShape* shape, const std::vector<double>& lengths, const std::vector<double>& angles) {
  shape->SetSegmentLengths(lengths.data());
  shape->SetSegmentAngles(angles.data());
}

// A length text of the creators: whole centimetres, horizontal, in the length face.
void AddLengthText(CRebarShape* shape, double value, int32_t segment, double fraction, int32_t horizontal,
                   int32_t vertical, int32_t color, double across, double shift) {
  char text[REBAR_TEXT_SIZE];
  FormatRebarLength(value, text);
  shape->AddSegmentText(text, kLengthFace, segment, fraction, horizontal, vertical, color, 0, across, shift);
}

// Writes the bar's whole length as "L=" and the same length format the segment texts use. The
// caller works out the sum, since the drawn segments may be longer or shorter than the real ones.
void AddTotalText(CRebarShape* shape, double value, int32_t segment, double fraction, int32_t horizontal,
                  int32_t vertical, int32_t color, double across) {
  char centimetres[REBAR_TEXT_SIZE];
  FormatRebarLength(value, centimetres);
  // Two characters more for "L="; the closing zero is already counted in REBAR_TEXT_SIZE, so the
  // longest length still fits.
  char text[REBAR_TEXT_SIZE + 2];
  std::snprintf(text, sizeof text, "L=%s", centimetres);
  shape->AddSegmentText(text, kLengthFace, segment, fraction, horizontal, vertical, color, 0, across, 0);
}

// The points of bar types 1 to 8 without hooks.
constexpr int32_t kBarTypePoints[8] = {2, 3, 4, 6, 8, 7, 5, 5};

// A type outside 1 to 8 gets two points, which agrees with the single angle TypeAngles gives it.
int32_t PointsOfType(int32_t barType) { return barType >= 1 && barType <= 8 ? kBarTypePoints[barType - 1] : 2; }

// The segment angles of a bar type (a the bend angle) without its hooks.
std::vector<double> TypeAngles(int32_t barType, int32_t turnCode, double a) {
  // The downward slope that answers an upward one of a: for a = 45 the bar climbs at 45 and comes
  // back at 315, so its outer straights run parallel.
  const double back = 360 - a;
  // Codes 2 and 3 of each four choose the second form of types 6 and 8. HookAngles must use the
  // same test, or the hooks would belong to the other form.
  const bool turned = turnCode % 4 >= 2;
  // Angles are directions of travel from the first point to the last, 0 to the right and 90 up.
  // Each list must hold one angle fewer than kBarTypePoints has points for the type.
  switch (barType) {
    case 2:
      return {270, 0};
    case 3:
      return {270, 0, 90};
    case 4:
      return {0, a, 0, back, 0};
    case 5:
      return {270, 0, a, 0, back, 0, 90};
    case 6:
      // Type 6 has a leg at one end only: at the start (270, coming down) or, turned, at the end
      // (90, going up).
      return turned ? std::vector<double>{0, a, 0, back, 0, 90} : std::vector<double>{270, 0, a, 0, back, 0};
    case 7:
      return {180, 270, 0, 90};
    case 8:
      // The two forms are left-right mirror images. With a = 60 the sloped first straight runs at
      // 240 when turned and at 300 otherwise, and the 0 and 180 change places.
      return turned ? std::vector<double>{a + 180, 270, 0, 90} : std::vector<double>{back, 270, 180, 90};
    default:
      return {0};
  }
}

// The first and the last hook's angles.
void HookAngles(int32_t barType, int32_t turnCode, double& first, double& last) {
  // These angles fit the bar before its turn or mirror; CreateRebarShapeByType joins them to the
  // type's angles first, so that both are turned together.
  const bool turned = turnCode % 4 >= 2;
  switch (barType) {
    case 2:
      first = 135;
      last = 135;
      return;
    case 3:
    case 5:
      first = 135;
      last = 225;
      return;
    case 6:
      // One value serves both ends because only one end has a leg: a hook at a leg and a hook at a
      // bare end on the other side of the bar need the same direction.
      first = last = turned ? 225 : 135;
      return;
    case 7:
      first = 45;
      last = 225;
      return;
    case 8:
      first = 70;
      last = turned ? 225 : 315;
      return;
    default:
      // On a bar without legs both hooks lie above it: 225 comes down to the start, 135 leaves the
      // end upwards and back over the bar.
      first = 225;
      last = 135;
      return;
  }
}

// U bars: the creators differ only in their tables and in what the total counts of the second return.
struct UBarTable {
  double returnLengthFactor;  // of o, for the second return's length
  double setAngles[2][8];     // direction flag set: 6 points (5 used), 9 points
  double clearAngles[2][8];   // direction flag clear
  bool totalCountsReturn;
};

// With the flag set the bar runs left along l1 (180), up l2 (90) and right along l3 (0); a second
// return adds down (270), left (180) and up (90). The clear rows are the left-right mirror, 180
// minus the angle: 315 becomes 225. The short rows fill five of the eight places, and the rest
// stay 0 and are not read.
constexpr UBarTable kUBarUp = {0.9,
                               {{315, 180, 90, 0, 225}, {315, 180, 90, 0, 270, 180, 90, 315}},
                               {{225, 0, 90, 180, 315}, {225, 0, 90, 180, 270, 0, 90, 225}},
                               true};
// The rows of kUBarUp mirrored top to bottom, 360 minus the angle: 315 becomes 45 and 90 becomes
// 270. A change to one table's angles needs the matching change here.
constexpr UBarTable kUBarDown = {1.0,
                                 {{45, 180, 270, 0, 135}, {45, 180, 270, 0, 90, 180, 270, 45}},
                                 {{135, 0, 270, 180, 45}, {135, 0, 270, 180, 90, 0, 270, 135}},
                                 false};

// Builds both U bars from their table: the direction flag picks the set or clear angles, the
// second return picks the row and the point count. The lengths, the angles and the points must
// agree, 5 segments for 6 points or 8 for 9.
CRebarShape* CreateUBarShape(const UBarTable& table, CDrawingWndModel* window, LPCSTR diameterText, double planAngle,
                             double c, double l1, double l2, double l3, double anchorX, double anchorY,
                             double textHeight, int32_t barColor, int32_t totalColor, int32_t diameterColor,
                             BYTE direction, BYTE secondReturn, double m, double o) {
  const int32_t points = secondReturn ? 9 : 6;
  double x = anchorX, y = anchorY;
  // With the flag clear l3 is drawn backwards, at 180, so the anchor moves on by l3 along the plan
  // angle and l3 covers the same stretch either way. For l3 = 4 and a plan angle of 90, y grows by
  // 4 and x hardly changes.
  if (!direction) {
    x += l3 * std::cos(planAngle * kBarDegree);
    y += l3 * std::sin(planAngle * kBarDegree);
  }
  CRebarShape* shape = NewShape(window, points, x, y, 2, planAngle);
  shape->m_color = barColor;
  shape->m_textHeight = textHeight;
  std::vector<double> lengths = {c, l1, l2, l3, c};
  // The return goes m one way, along the factor times o, and only 0.85 m back. For kUBarUp with o
  // = 0.4 the middle part is drawn 0.36 long.
  if (secondReturn) lengths = {c, l1, l2, l3, m, table.returnLengthFactor * o, 0.85 * m, c};
  const double* angles = (direction ? table.setAngles : table.clearAngles)[secondReturn ? 1 : 0];
  // Copies points - 1 angles, 5 or 8, so the filling zeros of a short row stay out.
  SetPolarForm(shape, lengths, std::vector<double>(angles, angles + points - 1));
  // Each of the two hooks counts twice, hence 4 * c. With c = 0.1, l1 = l3 = 0.5 and l2 = 0.3 the
  // total is 1.7.
  double total = 4 * c + l1 + l2 + l3;
  // 1.85 * m is the way out and the 0.85 back, and o counts in full although it is drawn shorter.
  // With m = 0.2 and o = 0.4 the 1.7 above becomes 2.47.
  if (secondReturn && table.totalCountsReturn) total += 1.85 * m + o;
  // Both texts go on segment 4, which is l3; segments are numbered from 1, with the first hook as
  // 1.
  AddTotalText(shape, total, 4, 0.5, TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE, totalColor, 0.012);
  shape->AddSegmentText(diameterText, kDiameterFace, 4, 0.5, TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE, diameterColor, 0,
                        1.2 * textHeight, 0);
  return AddToWindow(shape);
}

}  // namespace

// Shapes the caller completes

CRebarShape* CreateRebarShape(CDrawingWndModel* window, int32_t pointCount, double anchorX, double anchorY,
                              int32_t anchorIndex, BYTE hooks, double planAngle) {
  // Hooks add a point at each end, and the one in front pushes the type's own points up by one: 4
  // points with anchor 1 become 6 with anchor 2.
  const int32_t extra = hooks ? 1 : 0;
  // The shape enters the window with all its points still at the anchor, so the extent computed
  // here is that of a single point.
  return AddToWindow(NewShape(window, pointCount + 2 * extra, anchorX, anchorY, anchorIndex + extra, planAngle));
}

CRebarShape* NewRebarShapeOfType(CDrawingWndModel* window, int32_t barType, double anchorX, double anchorY,
                                 int32_t anchorIndex, BYTE hooks, double planAngle) {
  return CreateRebarShape(window, PointsOfType(barType), anchorX, anchorY, anchorIndex, hooks, planAngle);
}

CRebarShape* CreateRebarShapeByType(CDrawingWndModel* window, int32_t barType, int32_t turnCode, double anchorX,
                                    double anchorY, int32_t anchorIndex, double bendAngle, BYTE hooks,
                                    double planAngle) {
  // The lengths stay with the caller; only the angles are set below.
  CRebarShape* shape = NewRebarShapeOfType(window, barType, anchorX, anchorY, anchorIndex, hooks, planAngle);
  std::vector<double> angles = TypeAngles(barType, turnCode, bendAngle);
  if (hooks) {
    double first = 0, last = 0;
    HookAngles(barType, turnCode, first, last);
    // The hooks join before the turn or mirror, so that they keep their side of the bar. Added
    // afterwards they would still point as on the unturned bar.
    angles.insert(angles.begin(), first);
    angles.push_back(last);
  }
  // The turn code turns the bars that stand in a corner and mirrors the others.
  if (barType == 2 || barType == 7 || barType == 8) {
    // Type 2 with code 1 goes from {270, 0} to {360, 90}. Sums of 360 and more are left as they
    // are, and a code that is a multiple of 4 changes nothing.
    const int32_t quarter = turnCode % 4;
    if (quarter > 0)
      for (double& angle : angles) angle += 90.0 * quarter;
  } else if (turnCode % 2 > 0) {
    // An odd code flips the bar top to bottom: type 3 goes from {270, 0, 90} to {90, 360, 270}, so
    // its legs point the other way.
    for (double& angle : angles) angle = 360 - angle;
  }
  // SetSegmentAngles gets a bare pointer, so the vector is brought to the shape's own segment
  // count first, with 0 for a missing angle.
  angles.resize(static_cast<size_t>(shape->GetSegmentCount()), 0);
  shape->SetSegmentAngles(angles.data());
  return shape;
}

// Complete shapes

CRebarShape* CreateHookedBarShape(CDrawingWndModel* window, BYTE legsUp, double planAngle, double c, double d, double e,
                                  double f, double anchorX, double anchorY, double g, double textHeight,
                                  LPCSTR diameterText, int32_t barColor, int32_t textColor, int32_t totalColor,
                                  BYTE segmentTexts, BYTE total) {
  // Six points for hook, leg, main length, leg and hook. A missing leg keeps its segment at its
  // near-zero length, so the segment numbers used by the texts below never shift.
  CRebarShape* shape = NewShape(window, 6, anchorX, anchorY, 2, planAngle);
  shape->m_color = barColor;
  shape->m_textHeight = textHeight;
  const bool legs = IsLength(d) || IsLength(f);
  std::vector<double> angles =
      legsUp ? std::vector<double>{135, 270, 0, 90, 225} : std::vector<double>{225, 90, 0, 270, 135};
  // Without the leg the hook sits straight on the main length and needs the other diagonal. With
  // legsUp, 225 brings it down from above the bar; 135 would let it hang below. The last hook
  // follows the same rule in mirror image.
  if (!IsLength(d)) angles[0] = legsUp ? 225 : 135;
  if (!IsLength(f)) angles[4] = legsUp ? 135 : 225;
  // One leg is enough to draw the main length longer by 2 * g, while its text and the total keep
  // e: e = 5 and g = 0.02 are drawn as 5.04 and written as 5 m in centimetres.
  SetPolarForm(shape, {c, d, legs ? e + 2 * g : e, f, c}, angles);

  const int32_t hookVertical = legsUp ? TEXT_ALIGN_TOP : TEXT_ALIGN_BASELINE;  // the hooks' texts
  const int32_t legVertical = legsUp ? TEXT_ALIGN_BASELINE : TEXT_ALIGN_TOP;   // the legs'
  if (segmentTexts) {
    // Hooks are drawn at their length but counted twice, as the bar is cut.
    if (IsLength(2 * c))
      AddLengthText(shape, 2 * c, 1, 0, IsLength(d) ? TEXT_ALIGN_RIGHT : TEXT_ALIGN_LEFT, hookVertical, textColor, 0,
                    0.01);
    if (IsLength(d)) AddLengthText(shape, d, 2, 1, TEXT_ALIGN_LEFT, legVertical, textColor, 0.012, 0.01);
    // The main length's text is written even when e is zero, unlike those of the legs and hooks.
    AddLengthText(shape, e, 3, 0.2, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE, textColor, 0.012, 0);
    if (IsLength(f)) AddLengthText(shape, f, 4, 0, TEXT_ALIGN_RIGHT, legVertical, textColor, 0.012, -0.01);
    if (IsLength(2 * c))
      AddLengthText(shape, 2 * c, 5, 1, IsLength(f) ? TEXT_ALIGN_LEFT : TEXT_ALIGN_RIGHT, hookVertical, textColor, 0,
                    -0.01);
  }
  if (total) {
    // Two hooks counted twice give 4 * c: c = 0.1, d = f = 0.3 and e = 5 make 6.0. With segment
    // texts the total and the diameter stand together past the middle, which leaves the main
    // length's own text room at 0.2; without them they move to the two ends.
    AddTotalText(shape, 4 * c + d + e + f, 3, segmentTexts ? 0.6 : 0.85,
                 segmentTexts ? TEXT_ALIGN_LEFT : TEXT_ALIGN_RIGHT, TEXT_ALIGN_BASELINE, totalColor, 0.012);
    shape->AddSegmentText(diameterText, kDiameterFace, 3, segmentTexts ? 0.55 : 0.15,
                          segmentTexts ? TEXT_ALIGN_RIGHT : TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE, textColor, 0, 0.012,
                          0);
  }
  return AddToWindow(shape);
}

CRebarShape* CreateBentUpBarShape(CDrawingWndModel* window, BYTE legsUp, double planAngle, double c, double d, double p,
                                  double q, double r, double h, double k, double beta, double anchorX, double anchorY,
                                  double g, double v, double textHeight, LPCSTR diameterText, int32_t barColor,
                                  int32_t textColor, int32_t totalColor, BYTE segmentTexts, double legFactor) {
  // The start moves in by half of v, which is taken off the middle straight below, and by g when
  // the first leg is there. With v = 0.1, g = 0.03 and a leg, x is anchorX + 0.08.
  const double x = anchorX + v / 2 + (IsLength(d) ? g : 0);
  CRebarShape* shape = NewShape(window, 10, x, anchorY, 2, planAngle);
  shape->m_color = barColor;
  shape->m_textHeight = textHeight;
  // The length of a sloped part from its rise: k = 0.3 at beta = 30 gives 0.6. beta must not be 0,
  // as its sine is the divisor.
  const double s = k / std::sin(beta * kBarDegree);
  const bool legs = IsLength(d) || IsLength(h);
  std::vector<double> angles = legsUp ? std::vector<double>{135, 270, 0, beta, 0, -beta, 0, 90, 225}
                                      : std::vector<double>{225, 90, 0, -beta, 0, beta, 0, 270, 135};
  // The hook at a bare end changes its diagonal as in CreateHookedBarShape; the last hook is angle
  // 8 here, because the two slopes and two more straights come before it.
  if (!IsLength(d)) angles[0] = legsUp ? 225 : 135;
  if (!IsLength(h)) angles[8] = legsUp ? 135 : 225;
  // The drawn lengths differ from the written ones: the legs are scaled by legFactor, p and r lose
  // g when either leg is there, and q loses v. The texts and the total below use the unchanged
  // values.
  SetPolarForm(shape, {c, legFactor * d, legs ? p - g : p, s, q - v, s, legs ? r - g : r, legFactor * h, c}, angles);

  if (segmentTexts) {
    const double hookAcross = legsUp ? -0.036 : 0;
    if (IsLength(2 * c))
      AddLengthText(shape, 2 * c, 1, 0, IsLength(d) ? TEXT_ALIGN_RIGHT : TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE,
                    textColor, hookAcross, 0.01);
    if (IsLength(d)) AddLengthText(shape, d, 2, 1, TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP, textColor, 0.012, 0.01);
    AddLengthText(shape, p, 3, 0.3, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE, textColor, 0.012, 0);
    // The two slopes share one length, so both texts carry s; their fractions add up to 1 (0.3 and
    // 0.7, or 0.2 and 0.8), which sets them symmetrically about the middle.
    AddLengthText(shape, s, 4, legsUp ? 0.3 : 0.2, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE, textColor, 0,
                  legsUp ? 0.02 : 0);
    AddLengthText(shape, s, 6, legsUp ? 0.7 : 0.8, TEXT_ALIGN_RIGHT, TEXT_ALIGN_BASELINE, textColor, 0,
                  legsUp ? -0.02 : 0);
    AddLengthText(shape, q, 5, 0.1, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE, textColor, 0.012, 0);
    AddLengthText(shape, r, 7, 0.3, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE, textColor, 0.012, 0);
    if (IsLength(h)) AddLengthText(shape, h, 8, 0, TEXT_ALIGN_RIGHT, TEXT_ALIGN_TOP, textColor, 0.012, -0.01);
    if (IsLength(2 * c))
      AddLengthText(shape, 2 * c, 9, 1, IsLength(h) ? TEXT_ALIGN_LEFT : TEXT_ALIGN_RIGHT, TEXT_ALIGN_BASELINE,
                    textColor, hookAcross, -0.01);
  }
  // The total goes on the other side of the middle straight only when legsUp is set and there are
  // no segment texts.
  const int32_t vertical = segmentTexts || !legsUp ? TEXT_ALIGN_BASELINE : TEXT_ALIGN_TOP;
  // Both slopes count in full and each hook twice: c = 0.1, s = 0.6, d = h = 0.3, p = r = 1 and q
  // = 2 make 6.2.
  AddTotalText(shape, 4 * c + 2 * s + d + p + q + r + h, 5, segmentTexts ? 0.6 : 0.99,
               segmentTexts ? TEXT_ALIGN_LEFT : TEXT_ALIGN_RIGHT, vertical, totalColor, 0.012);
  shape->AddSegmentText(diameterText, kDiameterFace, 5, segmentTexts ? 0.5 : 0.01,
                        segmentTexts ? TEXT_ALIGN_RIGHT : TEXT_ALIGN_LEFT, vertical, textColor, 0, 0.012, 0);
  return AddToWindow(shape);
}

CRebarShape* CreateStirrupShape(CDrawingWndModel* window, int32_t variant, double anchorX, double anchorY, double w,
                                double h, double hook, int32_t barColor, int32_t textColor, double textHeight, int32_t,
                                BYTE slopedClosure) {
  // Counted from 0, this node is the lower left corner in each of the three ways round; variant 0
  // reaches it one straight later because it goes down the right side first.
  const int32_t anchor = variant == 0 ? 3 : 2;
  CRebarShape* shape = NewShape(window, 7, anchorX, anchorY, anchor, 0);
  shape->m_color = barColor;
  shape->m_textHeight = textHeight;
  // The last straight overlaps the first by a centimetre, or stops short of it when the closure is not sloped.
  switch (variant) {
    case 1:
      // 290 tips the closing straight by 20 degrees from 270, so that it ends beside the first one
      // and not on top of it; 160 and 20 in the other variants do the same from 180 and 0.
      SetPolarForm(shape, {hook, w + 0.01, h + 0.01, w, h, hook}, {315, 180, 90, 0, 290, 135});
      break;
    case 2:
      SetPolarForm(shape, {hook, h, w, h + 0.01, w + 0.01, hook}, {135, 270, 0, 90, 160, 315});
      break;
    default:
      if (slopedClosure)
        SetPolarForm(shape, {hook, h, w, h + 0.01, w + 0.01, hook}, {45, 270, 180, 90, 20, 225});
      else
        SetPolarForm(shape, {hook, h, w, h + 0.01, w - 0.03, hook}, {45, 270, 180, 90, 0, 225});
      break;
  }
  // Only variant 0 carries texts; the other two are outlines alone.
  if (variant == 0) {
    if (IsLength(2 * hook))
      AddLengthText(shape, 2 * hook, 1, 0.5, TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP, textColor, 0.01, 0);
    AddLengthText(shape, h, 2, 0.5, TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP, textColor, 0.012, 0);
    AddLengthText(shape, h, 4, 0.5, TEXT_ALIGN_RIGHT, TEXT_ALIGN_TOP, textColor, 0.01, 0);
    AddLengthText(shape, w, 3, 0.9, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE, textColor, 0.01, 0);
    AddLengthText(shape, w, 5, 0.1, TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP, textColor, 0.01, 0);
    // The total uses the plain w and h, not the lengths drawn a centimetre longer: w = 0.3, h =
    // 0.5 and hook = 0.1 give 2.0.
    AddTotalText(shape, 2 * (w + h + 2 * hook), 3, 0.9, TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP, textColor, 0.01);
  }
  return AddToWindow(shape);
}

CRebarShape* CreateUBarShapeUp(CDrawingWndModel* window, LPCSTR diameterText, double planAngle, double hook,
                               double leg1, double leg2, double leg3, double anchorX, double anchorY, double textHeight,
                               int32_t barColor, int32_t totalColor, int32_t diameterColor, BYTE direction,
                               BYTE secondReturn, double returnDepth, double returnLength) {
  return CreateUBarShape(kUBarUp, window, diameterText, planAngle, hook, leg1, leg2, leg3, anchorX, anchorY, textHeight,
                         barColor, totalColor, diameterColor, direction, secondReturn, returnDepth, returnLength);
}

// Differs from CreateUBarShapeUp by its table alone: angles flipped top to bottom, the second
// return drawn at its full length, and a total that leaves this return out.
CRebarShape* CreateUBarShapeDown(CDrawingWndModel* window, LPCSTR diameterText, double planAngle, double hook,
                                 double leg1, double leg2, double leg3, double anchorX, double anchorY,
                                 double textHeight, int32_t barColor, int32_t totalColor, int32_t diameterColor,
                                 BYTE direction, BYTE secondReturn, double returnDepth, double returnLength) {
  return CreateUBarShape(kUBarDown, window, diameterText, planAngle, hook, leg1, leg2, leg3, anchorX, anchorY,
                         textHeight, barColor, totalColor, diameterColor, direction, secondReturn, returnDepth,
                         returnLength);
}
