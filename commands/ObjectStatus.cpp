// The details of an object that the status bar shows after its kind name or its own name.
#include "commands/ObjectStatus.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "commands/StructureServices.h"
#include "foundation/GeometryRecords.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"

namespace {

// Effective kinds of slabs by construction: ribbed and waffle.
constexpr int32_t kRibbedSlab = 38;
constexpr int32_t kWaffleSlab = 39;

// Metres as whole centimetres, half away from zero.
int Centimetres(double metres) {
  // The cast cuts towards zero, so the half is added on the side of the sign: 0.256 m gives 26.1
  // and then 26, and -0.256 m gives -26.
  const double scaled = metres * 100.0;
  return static_cast<int>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

double MeasureField(const CDrawObject* object, const char* key) { return object->GetMeasureField(key); }

bool SameAngle(double angle, double reference) {
  // The allowance is relative to the reference, 91 times GEOM_EPS at 90 degrees. Angles are not
  // wrapped, so 360 does not match 0.
  return std::fabs(angle - reference) <= (std::fabs(reference) + 1) * GEOM_EPS;
}

void Append(std::string& text, const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  // Cuts the output to the buffer and terminates it, so one call adds at most 255 characters.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  text += buffer;
}

// What only the classes of axes and slabs know. Until they can be asked an axis shows its position in metres and a
// slab names no material.
bool AxisShowsCentimetres(const CDrawObject*) { return false; }
std::string SlabMaterial(const CDrawObject*) { return {}; }

void AppendAxis(const CDrawObject* object, std::string& text) {
  if (object->GetPointCount() < 1) return;
  double x, y;
  object->GetNodeXY(0, &x, &y);
  const double angle = object->m_planAngle;
  double position;
  // An upright axis is placed by its x and a level one by its y; an axis at another angle adds
  // nothing. One at 90 degrees through (4.5, 2) appends " 4.50".
  if (SameAngle(angle, 90) || SameAngle(angle, 270))
    position = x;
  else if (SameAngle(angle, 0) || SameAngle(angle, 180))
    position = y;
  else
    return;
  // An axis exactly at zero adds no position.
  if (position == 0) return;
  if (AxisShowsCentimetres(object))
    Append(text, " %d", Centimetres(position));
  else
    Append(text, " %.2f", position);
}

void AppendSlab(CDrawObject* object, std::string& text) {
  // TYPE is read as a floating-point measure and cut to a whole number, which decides between the
  // area and the thickness with its loads; other values add nothing.
  switch (static_cast<int32_t>(MeasureField(object, "TYPE"))) {
    case 0:
      text += SlabMaterial(object);
      Append(text, " %.2fm²", object->ComputeArea());
      break;
    case 1:
    case 2:
      // The thickness is rounded to centimetres, but the casts cut the loads: 3.9 is shown as 3.
      Append(text, " d=%d G=%d Q=%d", Centimetres(object->m_thickness),
             static_cast<int>(MeasureField(object, "DEADLOAD")), static_cast<int>(MeasureField(object, "LIVELOAD")));
      break;
    default:
      break;
  }
}

}  // namespace

// Appends to the text without clearing it, each piece starting with a space, so the caller can put
// the name in first. The choice goes by the effective kind, which can differ from the object's own
// kind code.
void FormatObjectStatus(CDrawObject* object, std::string& text) {
  if (!object) return;
  switch (StructureServices().EffectiveKind(object)) {
    case KIND_WALL: {
      // Compares the wall's height at its two ends in whole centimetres, so a difference lost in
      // rounding does not count. A wall 0.25 thick, 3.0 high on the left and 2.5 on the right
      // gives " 25/300 - 250"; with equal ends the HEIGHT measure is shown instead.
      const int left = Centimetres(MeasureField(object, "LEFTELEV2") - MeasureField(object, "LEFTELEV1"));
      const int right = Centimetres(MeasureField(object, "RIGHTELEV2") - MeasureField(object, "RIGHTELEV1"));
      if (left != right)
        Append(text, " %d/%d - %d", Centimetres(object->m_thickness), left, right);
      else
        Append(text, " %d/%d", Centimetres(object->m_thickness), Centimetres(MeasureField(object, "HEIGHT")));
      break;
    }
    case KIND_COLUMN:
      Append(text, " %d/%d", Centimetres(MeasureField(object, "XLENGTH")),
             Centimetres(MeasureField(object, "YLENGTH")));
      break;
    case KIND_BEAM:
    case KIND_TIE_BEAM:
      // Here the format rounds the wall load, unlike the slab loads, which are cut.
      Append(text, " %d/%d %.0f", Centimetres(object->m_thickness), Centimetres(MeasureField(object, "HEIGHT")),
             MeasureField(object, "WALLLOAD"));
      break;
    case KIND_AXIS:
      AppendAxis(object, text);
      break;
    case KIND_SLAB:
    case KIND_RAFT_SLAB:
    case kRibbedSlab:
    case kWaffleSlab:
      AppendSlab(object, text);
      break;
    case KIND_STRIP_FOUNDATION:
      // The third number is the total width: a thickness of 0.5 with 0.3 under and 0.3 upper gives
      // 110.
      Append(text, " %d/%d/%d", Centimetres(object->m_thickness), Centimetres(MeasureField(object, "HEIGHT")),
             Centimetres(MeasureField(object, "UNDERTHICKNESS") + MeasureField(object, "UPPERTHICKNESS") +
                         object->m_thickness));
      break;
    case KIND_PANEL:
      // An object can count as a panel here and still be stored as a column; it is then described
      // by its two side lengths. Otherwise the distance between its first two points is the
      // length, and with fewer than two points nothing is added.
      if (object->GetKind() == KIND_COLUMN) {
        Append(text, " %d/%d", Centimetres(MeasureField(object, "XLENGTH")),
               Centimetres(MeasureField(object, "YLENGTH")));
      } else if (object->GetPointCount() >= 2) {
        double x0, y0, x1, y1;
        object->GetNodeXY(0, &x0, &y0);
        object->GetNodeXY(1, &x1, &y1);
        Append(text, " %d/%d", Centimetres(object->m_thickness), Centimetres(std::hypot(x1 - x0, y1 - y0)));
      }
      break;
    case KIND_DOOR_WINDOW: {
      // The two sizes its label writes in the plan.
      Append(text, " %d/%d", Centimetres(MeasureField(object, "WIDTH")), Centimetres(MeasureField(object, "HEIGHT")));
      break;
    }
    case KIND_SINGLE_FOOTING:
      Append(text, " %d/%d/%d", Centimetres(MeasureField(object, "WIDTH")), Centimetres(MeasureField(object, "HEIGHT")),
             Centimetres(MeasureField(object, "HEIGHTBYCOLUMN")));
      break;
    default:
      break;
  }
}
