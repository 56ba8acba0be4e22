// The parts of a door or window definition: their common fields, length expressions and profiles, the parts that
// build nothing themselves, and the reader that makes a part of the kind a file names.
#include "architecture/RudPart.h"

#include <cstdlib>
#include <cstring>

#include "architecture/RudDefinition.h"
#include "architecture/RudParts.h"
#include "foundation/OwnedBuffer.h"
#include "foundation/PolygonOps.h"
#include "model/BinaryFile.h"

namespace {

// A malloc'ed copy of count items; null for none.
template <typename T>
T* CopyArray(const T* items, int32_t count) {
  // A null pointer, a count of zero or less and a failed allocation all give null, so callers need
  // only test the result.
  if (!items || count <= 0) return nullptr;
  T* copy = static_cast<T*>(std::malloc(static_cast<size_t>(count) * sizeof(T)));
  // The bytes are copied as they are, so T must be a plain record without pointers or resources of
  // its own.
  if (copy) std::memcpy(copy, items, static_cast<size_t>(count) * sizeof(T));
  return copy;
}

// Swaps an owned array for a copy of the given one. The old buffer is freed before the copy is
// made, so items must not point into field itself. The count follows the copy: if the allocation
// fails, the field is null and its count 0, never a count without a buffer.
template <typename T>
void ReplaceArray(T*& field, int32_t& fieldCount, const T* items, int32_t count) {
  FreeOwnedBuffer(field);
  field = CopyArray(items, count);
  fieldCount = field ? count : 0;
}

}  // namespace

// Length expressions: type, parameter id, value, factor.

double CRudLength::Evaluate() const {
  // Type 0 is a fixed length: a value of 0.9 with a factor of 0.5 gives 0.45.
  switch (type) {
    case 0:
      return value * factor;
    case 1: {
      // The parameter is looked up by id at every call, so a changed parameter shows at the next
      // evaluation, and the stored value plays no part. A missing definition or an unknown id
      // gives 0.
      const CRudParameter* parameter = definition ? definition->FindParameter(parameterId) : nullptr;
      return parameter ? parameter->value * factor : 0.0;
    }
    default:
      // Any other type gives 1, whatever the value and factor hold.
      return 1.0;
  }
}

// The definition pointer is not in the stream: the owner has to set it, as CRudFrame does in its
// constructor, or lengths of type 1 evaluate to 0.
bool CRudLength::Read(CBinaryFile& stream) {
  return stream.ReadInt(&type) && stream.ReadInt(&parameterId) && stream.ReadDouble(&value) &&
         stream.ReadDouble(&factor);
}

void CRudLength::Write(CBinaryFile& stream) const {
  stream.WriteInt(type);
  stream.WriteInt(parameterId);
  stream.WriteDouble(value);
  stream.WriteDouble(factor);
}

// Profiles: second name, first name, value, points.

CRudProfile::~CRudProfile() { FreeOwnedBuffer(points); }

// Drops the points already held, so a profile can be read into again. The second name comes before
// the first, in the order Write puts them.
bool CRudProfile::Read(CBinaryFile& stream) {
  FreeOwnedBuffer(points);
  pointCount = 0;
  return stream.ReadString(secondName, sizeof secondName) && stream.ReadString(firstName, sizeof firstName) &&
         stream.ReadDouble(&value) && stream.ReadPoint2Array(&points, &pointCount);
}

void CRudProfile::Write(CBinaryFile& stream) const {
  stream.WriteString(secondName);
  stream.WriteString(firstName);
  stream.WriteDouble(value);
  stream.WritePoint2Array(points, pointCount);
}

// The caller owns the result. If the points cannot be copied, the clone has a point count of 0,
// and a frame holding it builds nothing.
CRudProfile* CRudProfile::Clone() const {
  auto* copy = new CRudProfile;
  std::memcpy(copy->firstName, firstName, sizeof firstName);
  std::memcpy(copy->secondName, secondName, sizeof secondName);
  copy->value = value;
  ReplaceArray(copy->points, copy->pointCount, points, pointCount);
  return copy;
}

// Without points the box stays inside out, the minima at FAR_VALUE and the maxima at -FAR_VALUE,
// so callers must check pointCount first. CRudFrame::Build does so before BuildPanel takes the
// profile's reach from minY or maxY.
void CRudProfile::GetBounds(double& minX, double& minY, double& maxX, double& maxY) const {
  minX = minY = FAR_VALUE;
  maxX = maxY = -FAR_VALUE;
  for (int32_t i = 0; i < pointCount; ++i) {
    KeepMin(minX, points[i].x);
    KeepMin(minY, points[i].y);
    KeepMax(maxX, points[i].x);
    KeepMax(maxY, points[i].y);
  }
}

// The base part

CRudPart::CRudPart(CRudDefinition* definition, int32_t kind) : m_definition(definition), m_kind(kind) {}

// Only the arrays are freed: frame and hole references are ids, and the parts they name are not
// owned here.
CRudPart::~CRudPart() {
  FreeOwnedBuffer(m_points);
  FreeOwnedBuffer(m_frameReferences);
  FreeOwnedBuffer(m_holeReferences);
  FreeOwnedBuffer(m_hiddenEdges);
}

void CRudPart::Build() {}

// Common body: name, frame references, hole references, points, id, material id, hidden edges, flags.
bool CRudPart::Load(CBinaryFile& stream, int32_t kind) {
  // The kind comes from the caller and is not read here, although Write puts it first: the stream
  // must already stand past it, at the name.
  m_kind = kind;
  return stream.ReadString(m_name, sizeof m_name) && stream.ReadIntArray(&m_frameReferences, &m_frameReferenceCount) &&
         stream.ReadIntArray(&m_holeReferences, &m_holeReferenceCount) &&
         stream.ReadPoint3Array(&m_points, &m_pointCount) && stream.ReadInt(&m_id) && stream.ReadInt(&m_materialId) &&
         stream.ReadIntArray(&m_hiddenEdges, &m_hiddenEdgeCount) && stream.ReadInt(&m_flags);
}

// Derived classes call this first and then append their own fields, the order in which their
// stream constructors read them back.
void CRudPart::Write(CBinaryFile& stream) const {
  stream.WriteInt(m_kind);
  stream.WriteString(m_name);
  stream.WriteIntArray(m_frameReferences, m_frameReferenceCount);
  stream.WriteIntArray(m_holeReferences, m_holeReferenceCount);
  stream.WritePoint3Array(m_points, m_pointCount);
  stream.WriteInt(m_id);
  stream.WriteInt(m_materialId);
  stream.WriteIntArray(m_hiddenEdges, m_hiddenEdgeCount);
  stream.WriteInt(m_flags);
}

// Arrays are copied deeply, and m_definition is left alone, so a clone stays with the definition
// its constructor was given. The id is kept too: references between parts are ids and are resolved
// in that definition.
void CRudPart::CopyTo(CRudPart& other) const {
  other.m_kind = m_kind;
  other.m_id = m_id;
  other.m_materialId = m_materialId;
  other.m_flags = m_flags;
  std::memcpy(other.m_name, m_name, sizeof m_name);
  other.SetPoints(m_points, m_pointCount);
  other.SetFrameReferences(m_frameReferences, m_frameReferenceCount);
  other.SetHoleReferences(m_holeReferences, m_holeReferenceCount);
  other.SetHiddenEdges(m_hiddenEdges, m_hiddenEdgeCount);
}

// An index out of range leaves x, y and z untouched, so the caller should set them beforehand.
void CRudPart::GetPoint(int32_t index, double& x, double& y, double& z) const {
  if (index < 0 || index >= m_pointCount) return;
  x = m_points[index].x;
  y = m_points[index].y;
  z = m_points[index].z;
}

// The index counts this part's references, not the definition's parts; the id found there is
// looked up anew at each call.
CRudPart* CRudPart::GetFramePart(int32_t index) const {
  if (index < 0 || index >= m_frameReferenceCount || !m_definition) return nullptr;
  return m_definition->FindPart(m_frameReferences[index]);
}

CRudPart* CRudPart::GetHolePart(int32_t index) const {
  if (index < 0 || index >= m_holeReferenceCount || !m_definition) return nullptr;
  return m_definition->FindPart(m_holeReferences[index]);
}

// The bit is a mask, not a position: with flags at 1, switching 4 on gives 5, and switching it off
// gives 1 again.
void CRudPart::SetFlag(int32_t bit, bool on) {
  if (on)
    m_flags |= bit;
  else
    m_flags &= ~bit;
}

void CRudPart::SetPoints(const Point3D* points, int32_t count) { ReplaceArray(m_points, m_pointCount, points, count); }
void CRudPart::SetFrameReferences(const int32_t* ids, int32_t count) {
  ReplaceArray(m_frameReferences, m_frameReferenceCount, ids, count);
}
void CRudPart::SetHoleReferences(const int32_t* ids, int32_t count) {
  ReplaceArray(m_holeReferences, m_holeReferenceCount, ids, count);
}
void CRudPart::SetHiddenEdges(const int32_t* edges, int32_t count) {
  ReplaceArray(m_hiddenEdges, m_hiddenEdgeCount, edges, count);
}

// Kind 2: value pair

CRudValuePair::CRudValuePair(CRudDefinition* definition) : CRudPart(definition, RUD_VALUE_PAIR) {}

CRudValuePair::CRudValuePair(CRudDefinition* definition, CBinaryFile& stream) : CRudPart(definition, RUD_VALUE_PAIR) {
  if (Load(stream, RUD_VALUE_PAIR) && stream.ReadInt(&m_values[0])) stream.ReadInt(&m_values[1]);
}

CRudPart* CRudValuePair::Clone(CRudDefinition* definition) const {
  auto* copy = new CRudValuePair(definition);
  CopyTo(*copy);
  copy->m_values[0] = m_values[0];
  copy->m_values[1] = m_values[1];
  return copy;
}

void CRudValuePair::Write(CBinaryFile& stream) const {
  CRudPart::Write(stream);
  stream.WriteInt(m_values[0]);
  stream.WriteInt(m_values[1]);
}

// Kind 6: opening outline

CRudOpening::CRudOpening(CRudDefinition* definition) : CRudPart(definition, RUD_OPENING) {}

CRudOpening::CRudOpening(CRudDefinition* definition, CBinaryFile& stream) : CRudPart(definition, RUD_OPENING) {
  // The result can be dropped here because ReadRudPart asks the stream afterwards whether a read
  // failed.
  Load(stream, RUD_OPENING);
}

CRudPart* CRudOpening::Clone(CRudDefinition* definition) const {
  auto* copy = new CRudOpening(definition);
  CopyTo(*copy);
  return copy;
}

// Kind 10: panel hole

CRudPanelHole::CRudPanelHole(CRudDefinition* definition) : CRudPart(definition, RUD_PANEL_HOLE) {}

CRudPanelHole::CRudPanelHole(CRudDefinition* definition, CBinaryFile& stream) : CRudPart(definition, RUD_PANEL_HOLE) {
  // The polygon is derived from the points and is not stored in the file, so it is made once they
  // are loaded.
  if (Load(stream, RUD_PANEL_HOLE)) MakePolygon();
}

CRudPanelHole::~CRudPanelHole() { FreeOwnedBuffer(m_polygon); }

// Has to run again whenever the points change: CRudFrame::BuildPanel reads m_pointCount items from
// the polygon, and SetPoints does not rebuild it.
void CRudPanelHole::MakePolygon() {
  FreeOwnedBuffer(m_polygon);
  if (m_pointCount <= 0) return;
  m_polygon = static_cast<Point2D*>(std::malloc(static_cast<size_t>(m_pointCount) * sizeof(Point2D)));
  if (!m_polygon) return;
  // The hole lies in the frame's x-z plane, so y is dropped: (0.2, 0.05, 1.1) becomes (0.2, 1.1).
  // BuildPanel supplies y itself, at half the panel thickness to either side.
  for (int32_t i = 0; i < m_pointCount; ++i) m_polygon[i] = Point2D{m_points[i].x, m_points[i].z};
  // A hair inside its outline, so that the hole never shares an edge with the panel it cuts.
  OffsetPolygon(m_polygon, m_pointCount, -0.00005);
}

CRudPart* CRudPanelHole::Clone(CRudDefinition* definition) const {
  auto* copy = new CRudPanelHole(definition);
  CopyTo(*copy);
  // CopyTo has already copied the points; the polygon is taken over as it stands, already offset,
  // with the same number of items.
  copy->m_polygon = CopyArray(m_polygon, m_pointCount);
  return copy;
}

// Reading a part of a named kind

CRudPart* ReadRudPart(CRudDefinition* definition, int32_t kind, CBinaryFile& stream) {
  // The caller owns the part returned. Null means either an unknown kind, for which nothing is
  // read from the stream, or a failed read.
  CRudPart* part = nullptr;
  switch (kind) {
    case RUD_FRAME:
      part = new CRudFrame(definition, stream);
      break;
    case RUD_VALUE_PAIR:
      part = new CRudValuePair(definition, stream);
      break;
    case RUD_POLYLINE:
      part = new CRudPolyline(definition, stream);
      break;
    case RUD_SURFACE:
      part = new CRudSurface(definition, stream);
      break;
    case RUD_SWEEP:
      part = new CRudSweep(definition, stream);
      break;
    case RUD_OPENING:
      part = new CRudOpening(definition, stream);
      break;
    case RUD_SWING:
      part = new CRudSwing(definition, stream);
      break;
    case RUD_LINE:
      part = new CRudLine(definition, stream);
      break;
    case RUD_CIRCLE:
      part = new CRudCircle(definition, stream);
      break;
    case RUD_PANEL_HOLE:
      part = new CRudPanelHole(definition, stream);
      break;
    case RUD_BAR:
      part = new CRudBar(definition, stream);
      break;
    default:
      return nullptr;
  }
  // Constructors return no result, so the stream carries the failure, including the one a frame
  // raises when its edge flags and outline points differ in number. The half-read part is dropped.
  if (stream.HasReadFailed()) {
    delete part;
    return nullptr;
  }
  return part;
}

// Makes an empty part, owned by the caller, for the same kinds as ReadRudPart. A new kind belongs
// in both switches, or its parts could be made and written but not read back.
CRudPart* NewRudPart(CRudDefinition* definition, int32_t kind) {
  switch (kind) {
    case RUD_FRAME:
      return new CRudFrame(definition);
    case RUD_VALUE_PAIR:
      return new CRudValuePair(definition);
    case RUD_POLYLINE:
      return new CRudPolyline(definition);
    case RUD_SURFACE:
      return new CRudSurface(definition);
    case RUD_SWEEP:
      return new CRudSweep(definition);
    case RUD_OPENING:
      return new CRudOpening(definition);
    case RUD_SWING:
      return new CRudSwing(definition);
    case RUD_LINE:
      return new CRudLine(definition);
    case RUD_CIRCLE:
      return new CRudCircle(definition);
    case RUD_PANEL_HOLE:
      return new CRudPanelHole(definition);
    case RUD_BAR:
      return new CRudBar(definition);
    default:
      return nullptr;
  }
}
