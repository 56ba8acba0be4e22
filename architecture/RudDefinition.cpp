// A door or window type as the library holds it, and the builder of its plan symbol, 3D lines and face contours.
#include "architecture/RudDefinition.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "architecture/RudPart.h"
#include "foundation/ContourTree.h"
#include "foundation/LinkedList.h"

namespace {

// Frees every item of a heap list with `release`, then the list itself.
template <typename T, typename Release>
void FreeList(CLinkedList*& list, Release release) {
  if (!list) return;
  while (void* item = list->RemoveHead()) release(static_cast<T*>(item));
  list->Free();
  // The pointer comes in by reference and is nulled here, so freeing the same list a second time
  // does nothing.
  list = nullptr;
}

// Copies as much of the text as the field holds with its NUL.
void CopyText(char* field, size_t size, LPCSTR text) {
  const char* source = text ? text : "";
  // A 300-character text for a 256-byte field is cut to 255 characters, with the NUL at index 255.
  const size_t length = strnlen(source, size - 1);
  std::memcpy(field, source, length);
  field[length] = '\0';
}

// A ratio of built size to design size; a design size of 0 has no ratio and stretches nothing.
double Ratio(double built, double design) { return design == 0 ? 1.0 : built / design; }

}  // namespace

// Construction

CRudDefinition::CRudDefinition() {
  CreateLists();
  SetNewState();
  m_description = static_cast<char*>(std::calloc(1, 1));
}

// Starts out failed, so when Load returns before ReadFrom the caller gets a definition without
// lists and the destructor has nothing to free.
CRudDefinition::CRudDefinition(LoadTag) { m_loadFailed = 1; }

CRudDefinition::CRudDefinition(CBinaryFile& stream) { ReadFrom(stream); }

void CRudDefinition::ReadFrom(CBinaryFile& stream) {
  m_loadFailed = 0;
  CreateLists();
  m_reservedValue1 = 0.6;
  m_reservedValue2 = 0.5;
  m_description = static_cast<char*>(std::calloc(1, 1));
  // SetNewState must wait for a good read. A failed ReadBody has already freed everything, and the
  // destructor skips a failed definition, so a default material made then would leak.
  if (ReadBody(stream)) SetNewState();
}

CRudDefinition::~CRudDefinition() {
  if (m_loadFailed) return;
  FreeContents();
}

void CRudDefinition::CreateLists() {
  m_segments2D = CLinkedList::Create();
  m_parameters = CLinkedList::Create();
  m_materials = CLinkedList::Create();
  m_parts = CLinkedList::Create();
}

// Drops the 3D and contour pointers without freeing them, so it may run only while nothing is
// built. The record lists and the description are left as they are.
void CRudDefinition::SetNewState() {
  m_segments3D = nullptr;
  m_contours = nullptr;
  m_dirty = 1;
  m_build2D = m_build3D = m_buildSection = 1;
  m_buildTransparent = 0;
  m_partCounter = 0;
  m_hiddenEdges = nullptr;
  m_hiddenEdgeCount = 0;
  m_edgeRunningTotal = 0;
  m_hiddenEdgesActive = 0;
  m_currentColour = 1;
  m_currentTexture[0] = '\0';
  delete m_defaultMaterial;
  // The braces zero the record, which leaves the default material opaque and without a texture.
  m_defaultMaterial = new CRudMaterial{};
  std::strcpy(m_defaultMaterial->name, "default");
  m_defaultMaterial->colour = 1;
}

// Leaves each pointer it frees null, so a second call does nothing. ReadBody calls it after a
// failed read, the destructor for a definition that is still good.
void CRudDefinition::FreeContents() {
  FreeList<CRudParameter>(m_parameters, [](CRudParameter* p) { delete p; });
  FreeList<CRudMaterial>(m_materials, [](CRudMaterial* p) { delete p; });
  FreeList<CRudPart>(m_parts, [](CRudPart* p) { delete p; });
  ClearGeometry();
  delete m_defaultMaterial;
  m_defaultMaterial = nullptr;
  FreeList<CRudSegment2D>(m_segments2D, [](CRudSegment2D* p) { delete p; });
  std::free(m_description);
  m_description = nullptr;
}

CRudDefinition* CRudDefinition::Clone() const {
  // The constructor gives the copy its own lists, default material and dirty mark. The built sizes
  // are not copied and stay 0 until the copy's first Regenerate.
  auto* copy = new CRudDefinition;
  copy->m_designDepth = m_designDepth;
  copy->m_designWidth = m_designWidth;
  copy->m_designHeight = m_designHeight;
  copy->m_form3D = m_form3D;
  std::memcpy(copy->m_reservedInts, m_reservedInts, sizeof m_reservedInts);
  copy->m_reservedValue1 = m_reservedValue1;
  std::memcpy(copy->m_reservedInts2, m_reservedInts2, sizeof m_reservedInts2);
  copy->m_reservedValue2 = m_reservedValue2;
  copy->m_plasterReturns = m_plasterReturns;
  copy->m_reservedInt3 = m_reservedInt3;
  copy->m_reservedInt4 = m_reservedInt4;
  std::memcpy(copy->m_reservedBytes, m_reservedBytes, sizeof m_reservedBytes);
  copy->SetDescription(m_description);
  ForEachListItem<CRudParameter>(m_parameters, [&](CRudParameter* p) { copy->AddParameter(*p); });
  ForEachListItem<CRudMaterial>(m_materials, [&](CRudMaterial* p) { copy->AddMaterial(*p); });
  // Each part is cloned for the new definition, because a part builds into the definition it
  // points to.
  ForEachListItem<CRudPart>(m_parts, [&](CRudPart* p) { copy->AddPart(p->Clone(copy)); });
  return copy;
}

void CRudDefinition::SetDescription(LPCSTR text) {
  const size_t length = text ? std::strlen(text) : 0;
  // The new text is complete before the old one is freed, so the definition's own description may
  // be passed in, and a failed allocation keeps the old text.
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (!copy) return;
  if (length) std::memcpy(copy, text, length);
  copy[length] = '\0';
  std::free(m_description);
  m_description = copy;
}

void CRudDefinition::AddPart(CRudPart* part) {
  // Null is ignored, which ReadBody relies on when a part cannot be read.
  if (part && m_parts) m_parts->Append(part);
}

void CRudDefinition::AddParameter(const CRudParameter& parameter) {
  // Stores a heap copy, so the caller's record can be a local, as it is in ReadBody.
  if (m_parameters) m_parameters->Append(new CRudParameter(parameter));
}

void CRudDefinition::AddMaterial(const CRudMaterial& material) {
  if (m_materials) m_materials->Append(new CRudMaterial(material));
}

// Lookups

CRudPart* CRudDefinition::FindPart(int32_t id) const {
  CRudPart* found = nullptr;
  ForEachListItem<CRudPart>(m_parts, [&](CRudPart* p) {
    // Testing found first keeps the earliest part in list order when several share an id.
    if (!found && p->m_id == id) found = p;
  });
  return found;
}

CRudParameter* CRudDefinition::FindParameter(int32_t id) const {
  CRudParameter* found = nullptr;
  ForEachListItem<CRudParameter>(m_parameters, [&](CRudParameter* p) {
    if (!found && p->id == id) found = p;
  });
  return found;
}

CRudParameter* CRudDefinition::FindParameterByName(LPCSTR name) const {
  CRudParameter* found = nullptr;
  if (!name) return nullptr;
  ForEachListItem<CRudParameter>(m_parameters, [&](CRudParameter* p) {
    if (!found && std::strcmp(p->name, name) == 0) found = p;
  });
  return found;
}

CRudMaterial* CRudDefinition::FindMaterial(int32_t id, bool defaultWanted) const {
  CRudMaterial* found = nullptr;
  ForEachListItem<CRudMaterial>(m_materials, [&](CRudMaterial* p) {
    if (!found && p->id == id) found = p;
  });
  // BuildPart asks for this fallback, so a part whose material id is missing still gets a colour.
  if (!found && defaultWanted) found = m_defaultMaterial;
  return found;
}

// Building

double CRudDefinition::ScaleX() const { return Ratio(m_currentWidth, m_designWidth); }
double CRudDefinition::ScaleY() const { return Ratio(m_currentDepth, m_designDepth); }
double CRudDefinition::ScaleZ() const { return Ratio(m_currentHeight, m_designHeight); }

void CRudDefinition::Regenerate(double width, double height, double depth) {
  if (m_loadFailed) return;
  // Only a new depth rebuilds by itself: width and height changes come with a dirty mark from whoever made them.
  if (std::fabs(depth - m_currentDepth) > tol(m_currentDepth)) m_dirty = 1;
  // Without a dirty mark, asking for width 1.0 after 0.9 at the same depth returns here and keeps
  // the old geometry and sizes.
  if (!m_dirty) return;
  m_build2D = m_build3D = m_buildSection = 1;
  // The sizes must be stored before the parts build, since ScaleX, ScaleY and ScaleZ read them.
  m_currentWidth = width;
  m_currentHeight = height;
  m_currentDepth = depth;
  m_dirty = 0;
  m_partCounter = 0;
  ClearGeometry();
  // The 2D list is emptied and kept, while ClearGeometry also frees its two lists, which is why
  // those are created again below.
  ClearSegments2D();
  m_segments3D = CLinkedList::Create();
  m_contours = CLinkedList::Create();
  ForEachListItem<CRudPart>(m_parts, [&](CRudPart* p) { BuildPart(*p); });
}

void CRudDefinition::ClearGeometry() {
  FreeList<CRudSegment3D>(m_segments3D, [](CRudSegment3D* p) { delete p; });
  FreeList<CContour>(m_contours, [](CContour* p) { delete p; });
}

void CRudDefinition::ClearSegments2D() {
  if (!m_segments2D) return;
  while (void* item = m_segments2D->RemoveHead()) delete static_cast<CRudSegment2D*>(item);
}

// Sets the state that AddContour and AddSymbolSegment stamp on whatever the part adds, then lets
// the part build. It leaves m_buildSection alone, so a part that changes it has to put it back.
void CRudDefinition::BuildPart(CRudPart& part) {
  m_build2D = (part.m_flags & RUD_FLAG_PLAN) ? 1 : 0;
  m_build3D = (part.m_flags & RUD_FLAG_3D) ? 1 : 0;
  // Counted before the build, so the first part's contours carry index 1.
  ++m_partCounter;
  m_hiddenEdges = part.m_hiddenEdges;
  m_hiddenEdgeCount = part.m_hiddenEdgeCount;
  m_hiddenEdgesActive = 1;
  // Edge numbers start again at 0 for each part, so the total must not run on from the previous
  // one.
  m_edgeRunningTotal = 0;
  const CRudMaterial* material = FindMaterial(part.m_materialId, true);
  m_currentColour = material->colour;
  SetTextureName(material->texture);
  m_buildTransparent = material->transparent ? 1 : 0;
  part.Build();
  // The array belongs to the part, so the borrowed pointer is dropped once the part has built.
  m_hiddenEdges = nullptr;
  m_hiddenEdgeCount = 0;
  m_hiddenEdgesActive = 0;
}

void CRudDefinition::SetTextureName(LPCSTR text) { CopyText(m_currentTexture, sizeof m_currentTexture, text); }

CContour* CRudDefinition::AddContour(const CContour& contour) {
  if (contour.pointCount <= 0 || !m_contours) return nullptr;
  // Everything is stamped on a clone, so the caller may delete or reuse its own contour
  // afterwards.
  CContour* copy = contour.Clone();
  if (!copy) return nullptr;
  copy->kind = m_currentColour;
  copy->options[RUD_CONTOUR_PLAN] = m_build2D;
  copy->options[RUD_CONTOUR_3D] = m_build3D;
  copy->options[RUD_CONTOUR_SECTION] = m_buildSection;
  if (m_buildTransparent) copy->options[RUD_CONTOUR_TRANSPARENT] = 1;
  copy->index = m_partCounter;
  CopyText(copy->name, sizeof copy->name, m_currentTexture);
  if (m_hiddenEdgesActive) {
    // A part numbers the edges of all its contours in one sequence; an edge's flag sits on the vertex it ends at.
    const int32_t n = copy->pointCount;
    for (int32_t i = 0; i < n; ++i) {
      bool hidden = false;
      for (int32_t k = 0; k < m_hiddenEdgeCount && !hidden; ++k) hidden = m_hiddenEdges[k] == i + m_edgeRunningTotal;
      // With two 4-point contours, hidden edge 5 is i = 1 of the second one (1 + 4), so its vertex
      // 2 gets 0. The modulo puts the flag of a contour's last edge on vertex 0.
      copy->vertexFlags[(i + 1) % n] = hidden ? 0 : 1;
    }
    m_edgeRunningTotal += n;
  }
  m_contours->Append(copy);
  return copy;
}

void CRudDefinition::AddEmptyContour() {
  // Appended directly, because AddContour refuses a contour without points.
  if (m_contours) m_contours->Append(new CContour);
}

void CRudDefinition::AddSymbolSegment(double x1, double y1, double z1, double x2, double y2, double z2) {
  // The two tests are independent: a part flagged for both plan and 3D gets the line in both
  // lists.
  if (m_build2D && m_segments2D) m_segments2D->Append(new CRudSegment2D{x1, y1, x2, y2, m_currentColour});
  if (m_build3D && m_segments3D) m_segments3D->Append(new CRudSegment3D{x1, y1, z1, x2, y2, z2, m_currentColour});
}

void CRudDefinition::GetBounds3D(Point3D& min, Point3D& max) const {
  // Starting from reversed extremes lets the first point taken set both corners.
  min = Point3D{FAR_VALUE, FAR_VALUE, FAR_VALUE};
  max = Point3D{-FAR_VALUE, -FAR_VALUE, -FAR_VALUE};
  auto take = [&](double x, double y, double z) {
    min = Point3D{std::fmin(min.x, x), std::fmin(min.y, y), std::fmin(min.z, z)};
    max = Point3D{std::fmax(max.x, x), std::fmax(max.y, y), std::fmax(max.z, z)};
  };
  ForEachListItem<CRudSegment3D>(m_segments3D, [&](CRudSegment3D* s) {
    take(s->x1, s->y1, s->z1);
    take(s->x2, s->y2, s->z2);
  });
  ForEachListItem<CContour>(m_contours, [&](CContour* c) {
    // Contours of a part without the 3D flag are left out of the box.
    if (!c->options[RUD_CONTOUR_3D]) return;
    for (int32_t i = 0; i < c->pointCount; ++i) take(c->points[i].x, c->points[i].y, c->points[i].z);
  });
}

CLinkedList* CRudDefinition::GetOpeningContours() const {
  CLinkedList* list = CLinkedList::Create();
  if (!list) return nullptr;
  // The scales come from the last Regenerate, so the outlines match the built size only after a
  // build. The y of the points is kept as drawn.
  const double sx = ScaleX(), sz = ScaleZ();
  ForEachListItem<CRudPart>(m_parts, [&](CRudPart* p) {
    if (p->GetKind() != RUD_OPENING) return;
    auto* contour = new CContour;
    if (contour->AddPoints(p->m_pointCount) == p->m_pointCount) {
      for (int32_t i = 0; i < p->m_pointCount; ++i)
        contour->points[i] = Point3D{p->m_points[i].x * sx, p->m_points[i].y, p->m_points[i].z * sz};
    }
    list->Append(contour);
  });
  return list;
}
