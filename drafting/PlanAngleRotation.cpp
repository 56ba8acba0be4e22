// The rotation shared by the objects that keep a plan angle of their own (texts, rebar shapes).
#include "drafting/PlanAngleRotation.h"

#include "foundation/Angles.h"
#include "model/DrawObject.h"

void RotateWithPlanAngle(CDrawObject& object, double degrees, const Point2D& centre) {
  object.CDrawObject::Rotate(degrees, centre);
  object.m_planAngle += degrees;
  NormalizeAngle(object.m_planAngle);
}
