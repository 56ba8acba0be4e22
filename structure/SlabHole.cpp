// The slab hole: its outline, its link to its slab and its stored forms, which are the base record alone.
#include "structure/SlabHole.h"

#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/FaceList.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/ObjectKinds.h"

CSlabHole::CSlabHole(CDrawingWndModel* window) : CDrawObject(window, 2) { SetKind(KIND_SLAB_HOLE); }

// Starts with no points, where a new hole has two, and leaves the rest to the base record.
CSlabHole::CSlabHole(CBinaryFile& stream, CDrawingWndModel* window) : CDrawObject(window, 0) {
  SetKind(KIND_SLAB_HOLE);
  ReadBase(stream);
}

CDrawObject* CSlabHole::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  return new CSlabHole(stream, window);
}

CDrawObject* CSlabHole::Make(CDrawingWndModel* window, int32_t) { return new CSlabHole(window); }

// Builds a new hole first and then lets the keys fill it; the caller receives the raw pointer.
CDrawObject* CSlabHole::ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t, int32_t) {
  auto* hole = new CSlabHole(window);
  hole->ReadKeys(stream);
  return hole;
}

void CSlabHole::Register() {
  RegisterObjectReader(KIND_SLAB_HOLE, Read);
  RegisterObjectMaker(KIND_SLAB_HOLE, Make);
  RegisterGpdReader(KIND_SLAB_HOLE, ReadGpd);
}

// Mirrors Register: a table entry added there needs its null here.
void CSlabHole::Unregister() {
  RegisterObjectReader(KIND_SLAB_HOLE, nullptr);
  RegisterObjectMaker(KIND_SLAB_HOLE, nullptr);
  RegisterGpdReader(KIND_SLAB_HOLE, nullptr);
}

void CSlabHole::DetachFromFirstParent(CDrawObject* object) {
  if (!object || object->GetParentCount() < 1) return;
  if (CDrawObject* parent = object->GetParent(0)) parent->RemoveChild(object);
}

// Finds the slab through the object's own parent list, so that must be set first. A null object or
// one without parents is left alone.
void CSlabHole::ConnectToFirstParent(CDrawObject* object) {
  if (!object || object->GetParentCount() < 1) return;
  if (CDrawObject* parent = object->GetParent(0)) parent->AddChild(object);
}

// The base copy is enough because the hole has no fields of its own; a field added to the class
// must be copied here.
CDrawObject* CSlabHole::Clone() const {
  auto* copy = new CSlabHole(m_window);
  CopyBaseTo(copy);
  return copy;
}

// Sets no pen: Draw picks the hole's colour first, while the preview uses the device's current
// pen. The last edge runs back to point 0.
void CSlabHole::DrawEdges() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || m_pointCount < 2) return;
  const auto n = static_cast<size_t>(m_pointCount);
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    device->Line(m_x[i], m_y[i], m_x[j], m_y[j]);
  }
}

void CSlabHole::Draw() {
  if (!m_window) return;
  if (CGraphicsDevice* device = m_window->GetDevice()) device->SetPen(m_color, DEVICE_PEN_SOLID, 1);
  DrawEdges();
}

void CSlabHole::DrawPreview() {
  if (HasStatus(OBJECT_NO_PREVIEW)) return;
  DrawEdges();
}

void CSlabHole::DrawGrips() { DrawPolygonGrips(m_x.data(), m_y.data(), m_pointCount); }

// Either target may be null. A hole without a GPD word is still written to the binary file.
void CSlabHole::Write(CBinaryFile* binary, CGpdFile* gpd) {
  if (binary) WriteBase(*binary);
  if (!gpd) return;
  LPCSTR word = GetGpdWord(this);
  if (!word) return;
  gpd->WriteBegin(word);
  WriteKeys(*gpd);
  gpd->WriteEnd(word);
}

// The levels count from the list's base, which the slab has already moved to its bottom, so it
// passes 0 and its thickness. Four points give four quads.
void CSlabHole::BuildSideFaces(CFaceList* list, double bottom, double top) const {
  if (!list || m_pointCount < 2) return;
  const auto n = static_cast<size_t>(m_pointCount);
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    list->AddQuad(Point2D{m_x[i], m_y[i]}, Point2D{m_x[j], m_y[j]}, bottom, top);
  }
}
