// The parts of a door or window definition that add ready faces: surface sets and swept profiles.
#include <cstdlib>

#include "architecture/ProfileSweep.h"
#include "architecture/RudDefinition.h"
#include "architecture/RudParts.h"
#include "foundation/ContourTree.h"
#include "foundation/TransformMatrix.h"
#include "model/BinaryFile.h"
#include "model/ContourTreeFile.h"

namespace {

// The smallest contour record: empty point and flag arrays, the normal, the colour and the child count.
constexpr int64_t kMinContourBytes = 4 + 4 + 24 + 4 + 4;

// Applies f to every point of the contour and of its holes, then recomputes the planes.
template <typename F>
void MapPoints(CContour& contour, F f) {
  // f changes the points in place, so callers that need the originals pass a clone.
  for (int32_t i = 0; i < contour.pointCount; ++i) f(contour.points[i]);
  for (int32_t i = 0; i < contour.childCount; ++i) MapPoints(*contour.children[i], f);
  // The plane is worked out after the points have moved, since a turn or an uneven stretch can
  // change the normal.
  contour.ComputePlane();
}

// The frame a part hangs on, or null when it names none that is a frame.
const CRudFrame* FrameOf(const CRudPart& part) {
  // The kind is checked before the cast, because a reference may lead to a part that is not a
  // frame.
  const CRudPart* frame = part.GetFramePart(0);
  return frame && frame->GetKind() == RUD_FRAME ? static_cast<const CRudFrame*>(frame) : nullptr;
}

}  // namespace

// Kind 4: surface set. Own fields: the contour records, the y scaling mode, the section byte.

CRudSurface::CRudSurface(CRudDefinition* definition) : CRudPart(definition, RUD_SURFACE) {}

CRudSurface::CRudSurface(CRudDefinition* definition, CBinaryFile& stream) : CRudPart(definition, RUD_SURFACE) {
  if (!Load(stream, RUD_SURFACE)) return;
  int32_t count = 0;
  if (!stream.ReadInt(&count)) return;
  // The smallest record takes 40 bytes, so with 400 bytes left a count of 10 passes and 11 fails
  // the stream. The product is 64-bit, so a huge count cannot wrap round and pass.
  if (count < 0 || count * kMinContourBytes > stream.GetRemaining()) {
    stream.FailRead();
    return;
  }
  for (int32_t i = 0; i < count; ++i) {
    CContour* contour = ReadContour(stream);
    // The contours read so far stay with the part, and its destructor frees them.
    if (!contour) return;
    AddSurfaceContour(contour);
  }
  if (stream.ReadInt(&m_scaleMode)) stream.ReadByte(&m_section);
}

CRudSurface::~CRudSurface() {
  for (int32_t i = 0; i < m_contourCount; ++i) delete m_contours[i];
  std::free(m_contours);
}

// Takes ownership of the contour whatever happens: it is stored, or deleted when the array cannot
// grow.
void CRudSurface::AddSurfaceContour(CContour* contour) {
  // The result goes to a separate pointer, so a failed realloc leaves the old array and its
  // contours reachable.
  auto* grown =
      static_cast<CContour**>(std::realloc(m_contours, (static_cast<size_t>(m_contourCount) + 1) * sizeof(CContour*)));
  if (!grown) {
    delete contour;
    return;
  }
  m_contours = grown;
  m_contours[m_contourCount++] = contour;
}

void CRudSurface::Build() {
  // BuildPart does not reset the section flag, so without the restore at the end the parts built
  // after this one would inherit its setting.
  const BYTE savedSection = m_definition->m_buildSection;
  m_definition->m_buildSection = m_section;
  if (m_frameReferenceCount > 0) {
    // A surface that refers to a part other than a frame adds nothing.
    if (const CRudFrame* frame = FrameOf(*this)) {
      Matrix4 m;
      frame->GetTransform(m, true);
      for (int32_t i = 0; i < m_contourCount; ++i) {
        // The stored contours stay at the design size. Changing them directly would stretch them
        // again at each rebuild.
        CContour* copy = m_contours[i]->Clone();
        if (!copy) continue;
        MapPoints(*copy, [&](Point3D& p) { m.TransformPointInPlace(p); });
        m_definition->AddContour(*copy);
        delete copy;
      }
    }
  } else {
    m_definition->AddEmptyContour();
    const double sx = m_definition->ScaleX(), sz = m_definition->ScaleZ();
    // With the width going from 0.8 to 1.0 and the depth from 0.1 to 0.2, a y of 0.04 becomes 0.05
    // by width, 0.08 by depth, and stays 0.04 in any other mode.
    const double sy = m_scaleMode == SCALE_Y_BY_WIDTH   ? sx
                      : m_scaleMode == SCALE_Y_BY_DEPTH ? m_definition->ScaleY()
                                                        : 1;
    for (int32_t i = 0; i < m_contourCount; ++i) {
      CContour* copy = m_contours[i]->Clone();
      if (!copy) continue;
      MapPoints(*copy, [&](Point3D& p) { p = Point3D{p.x * sx, p.y * sy, p.z * sz}; });
      m_definition->AddContour(*copy);
      // AddContour has stored its own clone, so this working copy is freed here.
      delete copy;
    }
  }
  m_definition->m_buildSection = savedSection;
}

CRudPart* CRudSurface::Clone(CRudDefinition* definition) const {
  auto* copy = new CRudSurface(definition);
  CopyTo(*copy);
  for (int32_t i = 0; i < m_contourCount; ++i)
    if (CContour* contour = m_contours[i]->Clone()) copy->AddSurfaceContour(contour);
  copy->m_scaleMode = m_scaleMode;
  copy->m_section = m_section;
  return copy;
}

// The order must match the loading constructor: base fields, count, contours, scaling mode,
// section byte.
void CRudSurface::Write(CBinaryFile& stream) const {
  CRudPart::Write(stream);
  stream.WriteInt(m_contourCount);
  for (int32_t i = 0; i < m_contourCount; ++i) WriteContour(*m_contours[i], stream);
  stream.WriteInt(m_scaleMode);
  stream.WriteByte(m_section);
}

// Kind 5: swept profile. Own field: the profile.

CRudSweep::CRudSweep(CRudDefinition* definition) : CRudPart(definition, RUD_SWEEP) {}

CRudSweep::CRudSweep(CRudDefinition* definition, CBinaryFile& stream) : CRudPart(definition, RUD_SWEEP) {
  // When the base fields fail to load, the profile stays null, which Build, Clone and Write all
  // allow for.
  if (!Load(stream, RUD_SWEEP)) return;
  m_profile = new CRudProfile;
  m_profile->Read(stream);
}

CRudSweep::~CRudSweep() { delete m_profile; }

void CRudSweep::Build() {
  if (!m_profile || m_profile->pointCount <= 0) return;
  if (m_frameReferenceCount > 0) {
    const CRudFrame* frame = FrameOf(*this);
    // Leaves before the separator is added, so a missing frame puts no empty group in the
    // contours.
    if (!frame) return;
    Matrix4 m;
    frame->GetTransform(m, true);
    m_definition->AddEmptyContour();
    // The frame's matrix places the sweep, so the scales are 1 here. Without a frame the matrix is
    // null and the definition's scales do the stretching.
    SweepProfile(*m_definition, m_points, m_pointCount, m_profile->points, m_profile->pointCount, &m, 1, 1, 1);
  } else {
    m_definition->AddEmptyContour();
    SweepProfile(*m_definition, m_points, m_pointCount, m_profile->points, m_profile->pointCount, nullptr,
                 m_definition->ScaleX(), m_definition->ScaleY(), m_definition->ScaleZ());
  }
}

CRudPart* CRudSweep::Clone(CRudDefinition* definition) const {
  auto* copy = new CRudSweep(definition);
  CopyTo(*copy);
  if (m_profile) copy->m_profile = m_profile->Clone();
  return copy;
}

void CRudSweep::Write(CBinaryFile& stream) const {
  CRudPart::Write(stream);
  // A missing profile is written as an empty one, because the loading constructor reads a profile
  // after the base fields in every case.
  const CRudProfile empty;
  (m_profile ? *m_profile : empty).Write(stream);
}
