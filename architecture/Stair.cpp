// The stair of a plan: one insertion point and its own complete copy of a stair definition, stored with it in the
// project file.
#include "architecture/Stair.h"

#include <cmath>

#include "model/BinaryFile.h"
#include "model/ObjectKinds.h"

CStair::CStair(CDrawingWndModel* window) : CDrawObject(window, 1), m_definition(std::make_unique<CStairDefinition>()) {
  SetKind(KIND_STAIR);
  m_definition->Reset();
}

CStair::CStair(CBinaryFile& stream, CDrawingWndModel* window)
    : CDrawObject(window, 0), m_definition(std::make_unique<CStairDefinition>()) {
  SetKind(KIND_STAIR);
  // Reset comes before the read so that a failed base record, which skips the definition's read,
  // still leaves an empty definition.
  m_definition->Reset();
  if (ReadBase(stream)) m_definition->Read(stream);
  // Node point 0 is the insertion point that DefinitionToPlan reads, so a record that gave no
  // points gets one here: a count of 0 asks for 1.
  if (m_pointCount < 1) AddNodePoints(1 - m_pointCount);
}

CStair::~CStair() = default;

CDrawObject* CStair::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) { return new CStair(stream, window); }

void CStair::Register(bool on) { RegisterObjectReader(KIND_STAIR, on ? Read : nullptr); }

void CStair::SetDefinition(std::unique_ptr<CStairDefinition> definition) {
  // Null keeps the present definition, because the other methods dereference it unchecked.
  if (definition) m_definition = std::move(definition);
}

CDrawObject* CStair::Clone() const {
  auto* copy = new CStair(m_window);
  CopyBaseTo(copy);
  copy->m_notAllowedWorkingMode = WORKING_MODE_BOTH;
  copy->m_definition = m_definition->Copy();
  copy->m_definition->RebuildPlan(true);
  return copy;
}

void CStair::Rotate(double degrees, const Point2D& centre) {
  CDrawObject::Rotate(degrees, centre);
  // The shift stays as it is, since DefinitionToPlan adds it before turning.
  m_definition->SetPlanAngle(m_definition->planAngle + degrees);
}

void CStair::RebuildGeometry() { m_definition->RebuildPlan(true); }

void CStair::Write(CBinaryFile* binary, CGpdFile*) {
  if (binary == nullptr) return;
  WriteBase(*binary);
  // Same order as the read constructor: base record first, then definition.
  m_definition->Write(*binary);
}

Point2D CStair::DefinitionToPlan(double x, double y) const {
  const double angle = m_definition->planAngle * M_PI / 180.0;
  // Shift first, then turn: with shift (1, 0), angle 90 and insertion point (10, 5), the point (2,
  // 0) becomes (3, 0) and lands at (10, 8).
  const double px = x + m_definition->shiftX;
  const double py = y + m_definition->shiftY;
  double ix = 0.0, iy = 0.0;
  GetNodeXY(0, &ix, &iy);
  return Point2D{ix + px * std::cos(angle) - py * std::sin(angle), iy + px * std::sin(angle) + py * std::cos(angle)};
}
