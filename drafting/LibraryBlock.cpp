// A library element placed in a plan: its own copy of the element, scaled, moved to its reference point, turned,
// raised, coloured and textured, drawn in plan and given render and section faces.
#include "drafting/LibraryBlock.h"

#include <cstring>
#include <string>
#include <utility>

#include "foundation/ColourPalette.h"
#include "model/3DScene.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/FaceList.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "shell/OrvApp.h"
#include "structure/SlabHole.h"

namespace {

// Bytes of each body record in a binary stream: a face is four corners of three doubles and the edge bits.
constexpr int64_t kFaceBytes = 4 * (3 * 8 + 4);
// These sizes have to match what ReadBody takes per record: two points of three doubles for a
// line, a centre and radius for a circle, two angles more for an arc, and x and y for an outline
// point. Too large a size would refuse whole files whose records end near the end of the stream.
constexpr int64_t kLibraryBlockLineBytes = 6 * 8;
constexpr int64_t kCircleBytes = 4 * 8;
constexpr int64_t kArcBytes = 6 * 8;
constexpr int64_t kOutlinePointBytes = 2 * 8;

// The application's cached element of that file; null without an application or when it cannot be read.
const CLibraryElement* CachedElement(LPCSTR fileName, LPCSTR groupName) {
  // The element stays the application's and is handed out as const; a block changes only a copy of
  // it.
  return g_app ? g_app->GetLibraryBlock(fileName, groupName) : nullptr;
}

// A settings text need not end within its bytes.
template <size_t N>
std::string LibraryBlockSettingsText(const char (&field)[N]) {
  // strnlen stops at the end of the array, so a field filled to its last byte gives N characters
  // and no read beyond it.
  return std::string(field, strnlen(field, N));
}

void LibraryBlockCopyText(char* field, size_t size, LPCSTR text) {
  // Clearing the whole field first ends the text with a NUL and leaves no remains of a longer one
  // behind it. The text must therefore not lie inside the field itself, and the size must be at
  // least 1. A field of 67 bytes keeps at most 66 characters, and a null text leaves it empty.
  std::memset(field, 0, size);
  if (text) std::memcpy(field, text, strnlen(text, size - 1));
}

}  // namespace

CLibraryBlock::CLibraryBlock(CDrawingWndModel* window, Unconstructed) : CDrawObject(window, 1) {
  SetKind(KIND_LIBRARY_BLOCK);
  LibraryBlockCopyText(m_texture, sizeof m_texture, LIBRARY_DEFAULT_TEXTURE);
  m_reserved = 2;
  // A block belongs to the view it was placed in; a window without a project shows it in both.
  const int32_t mode = window ? window->GetWorkingMode() : WORKING_MODE_BOTH;
  // The field names the view that is barred, so the placing view is turned round: mode 0 stores 1,
  // mode 1 stores 0, and every other mode stores WORKING_MODE_BOTH.
  m_notAllowedWorkingMode = mode == 0 ? 1 : mode == 1 ? 0 : WORKING_MODE_BOTH;
}

// The object is complete even when no element can be had: the delegated constructor has set the
// kind, texture and view, and the drawing and face methods return early while m_element is null.
CLibraryBlock::CLibraryBlock(CDrawingWndModel* window) : CLibraryBlock(window, Unconstructed{}) {
  if (!g_objectSettings) {
    m_elementMissing = true;
    return;
  }
  const CLibrarySettings& settings = g_objectSettings->m_library;
  // The temporary strings live until the end of this statement, which keeps both c_str pointers
  // valid throughout the call.
  const CLibraryElement* cached = CachedElement(LibraryBlockSettingsText(settings.m_elementFile).c_str(),
                                                LibraryBlockSettingsText(settings.m_groupFile).c_str());
  if (!cached) {
    m_elementMissing = true;
    return;
  }
  TakeFromSettings(*cached);
}

CLibraryBlock::~CLibraryBlock() = default;

// The caller must have checked g_objectSettings. The geometry is worked on in a local element and
// replaces the block's own only when finished. The element missing flag is left to the caller:
// LoadDefaults clears it, and in the constructor it is still false.
void CLibraryBlock::TakeFromSettings(const CLibraryElement& cached) {
  const CLibrarySettings& settings = g_objectSettings->m_library;
  m_closedObject = settings.m_closedObject != 0;
  auto element = std::make_unique<CLibraryElement>();
  CopyLibraryElement(cached, *element);
  m_referenceMode = settings.m_referenceMode;
  // The move must come before the turn, because Rotate leaves the box as it was and the angle
  // given here is 0. With an element 60 by 40 and mode 2, everything moves by (-60, -40). That
  // corner then lies at the origin, which the scaling and turning below leave in place.
  MoveToRefPoint(*element, m_referenceMode, 0);
  m_scaleX = settings.m_scaleX;
  m_scaleY = settings.m_scaleY;
  m_scaleZ = settings.m_scaleZ;
  // Scaling comes before turning so that the three factors act along the element's own axes.
  // Unequal factors applied to a turned element would skew it.
  element->Scale(m_scaleX, m_scaleY, m_scaleZ);
  m_angle = settings.m_angle;
  element->Rotate(m_angle);
  m_element = std::move(element);
  m_color = settings.m_color;
  m_elevation = settings.m_elevation;
  LibraryBlockCopyText(m_texture, sizeof m_texture, LibraryBlockSettingsText(settings.m_texture).c_str());
}

// The class in the factories

CDrawObject* CLibraryBlock::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  // The private constructor avoids the library, so a block can be read whether or not its element
  // is still there. The base part is read before the body, in the order in which Write puts them
  // out.
  auto* block = new CLibraryBlock(window, Unconstructed{});
  if (!block->ReadBase(stream) || !block->ReadBody(stream)) {
    stream.FailRead();
    delete block;
    return nullptr;
  }
  // The drawing and face methods do nothing without node point 0, the insertion point, so a block
  // read without one is given it here.
  if (block->m_pointCount < 1) block->AddNodePoints(1);
  return block;
}

CDrawObject* CLibraryBlock::Make(CDrawingWndModel* window, int32_t) { return new CLibraryBlock(window); }

void CLibraryBlock::Register(bool on) {
  RegisterObjectReader(KIND_LIBRARY_BLOCK, on ? Read : nullptr);
  RegisterObjectMaker(KIND_LIBRARY_BLOCK, on ? Make : nullptr);
}

// Reads field by field what Write puts out after the base part; a change to the order or width of
// a field must be made in both. The geometry goes into a local element, so a failed read leaves
// m_element alone, though the colour, scales and other members may already be overwritten. Read
// deletes such a block.
bool CLibraryBlock::ReadBody(CBinaryFile& stream) {
  auto element = std::make_unique<CLibraryElement>();
  // Each count is held against what the rest of the file can still hold, so that a lying count fails at once.
  const auto count = [&stream](int32_t* n, int64_t recordBytes) {
    // Dividing the remaining bytes instead of multiplying the count avoids any overflow. With 1000
    // bytes left and 112 for a face, 8 faces pass and 9 fail. The count is read first, so its own
    // four bytes are no longer among the remaining ones.
    return stream.ReadInt(n) && *n >= 0 && *n <= stream.GetRemaining() / recordBytes;
  };
  const auto point = [&stream](Point3D& p) {
    return stream.ReadDouble(&p.x) && stream.ReadDouble(&p.y) && stream.ReadDouble(&p.z);
  };
  int32_t n = 0;
  if (!stream.ReadInt(&element->m_recordTotal)) return false;
  if (!count(&n, kFaceBytes)) return false;
  element->m_faces.resize(static_cast<size_t>(n));
  // The edge bits follow each of the four corners, and the last value read is the one that stays.
  // Write repeats the same value four times, so a written face comes back unchanged.
  for (QuadRecord& face : element->m_faces)
    for (Point3D& corner : face.corners)
      if (!point(corner) || !stream.ReadInt(&face.hiddenEdges)) return false;
  if (!count(&n, kLibraryBlockLineBytes)) return false;
  element->m_lines.resize(static_cast<size_t>(n));
  for (LibraryLine& line : element->m_lines)
    if (!point(line.start) || !point(line.end)) return false;
  if (!count(&n, kCircleBytes)) return false;
  element->m_circles.resize(static_cast<size_t>(n));
  for (LibraryCircle& circle : element->m_circles)
    if (!point(circle.centre) || !stream.ReadDouble(&circle.radius)) return false;
  if (!count(&n, kArcBytes)) return false;
  element->m_arcs.resize(static_cast<size_t>(n));
  for (LibraryArc& arc : element->m_arcs)
    if (!point(arc.centre) || !stream.ReadDouble(&arc.radius) || !stream.ReadDouble(&arc.startAngle) ||
        !stream.ReadDouble(&arc.endAngle))
      return false;
  // Here the three maxima come first and then the three minima, unlike the element file, where
  // CLibraryElement::Load finds the heights last.
  if (!stream.ReadDouble(&element->m_maxX) || !stream.ReadDouble(&element->m_maxY) ||
      !stream.ReadDouble(&element->m_maxZ) || !stream.ReadDouble(&element->m_minX) ||
      !stream.ReadDouble(&element->m_minY) || !stream.ReadDouble(&element->m_minZ))
    return false;
  if (!stream.ReadInt(&m_color) || !stream.ReadDouble(&m_scaleX) || !stream.ReadDouble(&m_scaleY) ||
      !stream.ReadDouble(&m_scaleZ) || !stream.ReadDouble(&m_angle) || !stream.ReadInt(&m_referenceMode))
    return false;
  // Longer names and textures are cut to their fields; the rest of them is skipped.
  if (!stream.ReadString(element->m_fileName, LIBRARY_NAME_SIZE) ||
      !stream.ReadString(element->m_groupName, LIBRARY_NAME_SIZE))
    return false;
  BYTE closed = 0, noOutline = 0;
  if (!stream.ReadByte(&closed) || !stream.ReadString(m_texture, LIBRARY_TEXTURE_SIZE)) return false;
  m_closedObject = closed != 0;
  // Whether points follow is known only from the flag after the count, so the count is first held
  // against one byte each. The check for 16 bytes each comes once the flag says there is an
  // outline: 100 bytes left then allow 6 points.
  if (!count(&n, 1) || !stream.ReadByte(&noOutline)) return false;
  element->m_noOutline = noOutline != 0;
  if (!element->m_noOutline) {
    if (n > stream.GetRemaining() / kOutlinePointBytes) return false;
    element->m_outline.resize(static_cast<size_t>(n));
    for (Point2D& p : element->m_outline)
      if (!stream.ReadDouble(&p.x) || !stream.ReadDouble(&p.y)) return false;
  }
  // Only a body read to its end reaches this point, so the block never takes over half an element.
  m_element = std::move(element);
  m_elementMissing = false;
  return true;
}

void CLibraryBlock::Write(CBinaryFile* binary, CGpdFile*) {
  if (!binary) return;
  WriteBase(*binary);
  // A block without an element writes this empty one instead. Its counts are zero, but every field
  // is still there, and the reader finds the layout it expects.
  CLibraryElement empty;
  const CLibraryElement& e = m_element ? *m_element : empty;
  const auto point = [binary](const Point3D& p) {
    binary->WriteDouble(p.x);
    binary->WriteDouble(p.y);
    binary->WriteDouble(p.z);
  };
  binary->WriteInt(e.m_recordTotal);
  binary->WriteInt(e.GetFaceCount());
  for (const QuadRecord& face : e.m_faces)
    for (const Point3D& corner : face.corners) {
      // The face has one set of edge bits, yet it is written after every corner, because ReadBody
      // and kFaceBytes count four of them.
      point(corner);
      binary->WriteInt(face.hiddenEdges);
    }
  binary->WriteInt(e.GetLineCount());
  for (const LibraryLine& line : e.m_lines) {
    point(line.start);
    point(line.end);
  }
  binary->WriteInt(e.GetCircleCount());
  for (const LibraryCircle& circle : e.m_circles) {
    point(circle.centre);
    binary->WriteDouble(circle.radius);
  }
  binary->WriteInt(e.GetArcCount());
  for (const LibraryArc& arc : e.m_arcs) {
    point(arc.centre);
    binary->WriteDouble(arc.radius);
    binary->WriteDouble(arc.startAngle);
    binary->WriteDouble(arc.endAngle);
  }
  for (double v : {e.m_maxX, e.m_maxY, e.m_maxZ, e.m_minX, e.m_minY, e.m_minZ}) binary->WriteDouble(v);
  binary->WriteInt(m_color);
  for (double v : {m_scaleX, m_scaleY, m_scaleZ, m_angle}) binary->WriteDouble(v);
  binary->WriteInt(m_referenceMode);
  binary->WriteString(e.m_fileName);
  binary->WriteString(e.m_groupName);
  binary->WriteByte(m_closedObject ? 1 : 0);
  binary->WriteString(m_texture);
  // The count comes before the flag, and is 0 when there is no outline even if points are left in
  // the element. The reader takes no points in that case.
  binary->WriteInt(e.m_noOutline ? 0 : e.GetOutlineCount());
  binary->WriteByte(e.m_noOutline ? 1 : 0);
  if (!e.m_noOutline)
    for (const Point2D& p : e.m_outline) {
      binary->WriteDouble(p.x);
      binary->WriteDouble(p.y);
    }
}

// The element

void CLibraryBlock::SetElement(std::unique_ptr<CLibraryElement> element) {
  m_element = std::move(element);
  // Tested on the member, since the move has already emptied the parameter.
  m_elementMissing = !m_element;
}

void CLibraryBlock::SetTexture(LPCSTR name) { LibraryBlockCopyText(m_texture, sizeof m_texture, name); }

std::vector<Point2D> CLibraryBlock::GetOutlineContour() const {
  // Outline points are relative to the insertion point; a block without a node point is taken as
  // lying at the origin.
  const double x0 = m_pointCount > 0 ? m_x[0] : 0, y0 = m_pointCount > 0 ? m_y[0] : 0;
  std::vector<Point2D> contour;
  if (m_element && !m_element->m_noOutline) {
    contour.reserve(m_element->m_outline.size());
    for (const Point2D& p : m_element->m_outline) contour.push_back({p.x + x0, p.y + y0});
    return contour;
  }
  // The extents are already in plan coordinates, as DrawGrips also uses them, so the insertion
  // point is not added here.
  const Box2D& e = m_extents;
  return {{e.minX, e.minY}, {e.maxX, e.minY}, {e.maxX, e.maxY}, {e.minX, e.maxY}};
}

// Drawing

void CLibraryBlock::DrawElement() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || !m_element || m_pointCount < 1) return;
  // The stored geometry already contains the scale, reference point and angle, so only the
  // insertion point is added. Applying m_angle here would turn the block twice. Setting the pen is
  // left to the caller.
  const double x0 = m_x[0], y0 = m_y[0];
  for (const LibraryArc& arc : m_element->m_arcs)
    device->Arc(x0 + arc.centre.x, y0 + arc.centre.y, arc.radius, arc.startAngle, arc.endAngle);
  for (const LibraryCircle& circle : m_element->m_circles)
    device->Circle(x0 + circle.centre.x, y0 + circle.centre.y, circle.radius);
  for (const LibraryLine& line : m_element->m_lines)
    device->Line(x0 + line.start.x, y0 + line.start.y, x0 + line.end.x, y0 + line.end.y);
  for (const QuadRecord& face : m_element->m_faces) device->Quad(face, x0, y0);
}

void CLibraryBlock::Draw() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  device->SetPen(m_color, DEVICE_PEN_SOLID, 1);
  DrawElement();
}

void CLibraryBlock::DrawPreview() {
  if (HasStatus(OBJECT_NO_PREVIEW) || !m_window || !m_element || m_pointCount < 1) return;
  CGraphicsDevice* device = m_window->GetDevice();
  if (!device) return;
  // The outline, where there is one, replaces the full geometry in the preview; otherwise all
  // faces, lines, circles and arcs are drawn. No pen is set on either path.
  if (m_element->m_noOutline || m_element->m_outline.empty()) {
    DrawElement();
    return;
  }
  const std::vector<Point2D>& outline = m_element->m_outline;
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) {
    const Point2D& a = outline[i];
    // The remainder closes the outline: with four points, the last pass joins point 3 to point 0.
    const Point2D& b = outline[(i + 1) % n];
    device->Line(m_x[0] + a.x, m_y[0] + a.y, m_x[0] + b.x, m_y[0] + b.y);
  }
}

void CLibraryBlock::DrawGrips() {
  if (!m_window) return;
  m_window->DrawMarker(m_extents.minX, m_extents.minY);
  m_window->DrawMarker(m_extents.maxX, m_extents.minY);
  m_window->DrawMarker(m_extents.maxX, m_extents.maxY);
  m_window->DrawMarker(m_extents.minX, m_extents.maxY);
}

// Editing

CDrawObject* CLibraryBlock::Clone() const {
  // CopyBaseTo is given only the base part, so each member of this class is copied by hand below.
  // A new member needs a line here, and in ReadBody, Write, StoreDefaults and TakeFromSettings if
  // it is to be saved or edited as well. The caller receives a plain pointer to the new object.
  auto* copy = new CLibraryBlock(m_window, Unconstructed{});
  CopyBaseTo(copy);
  copy->SetTexture(m_texture);
  copy->m_scaleX = m_scaleX;
  copy->m_scaleY = m_scaleY;
  copy->m_scaleZ = m_scaleZ;
  copy->m_angle = m_angle;
  copy->m_referenceMode = m_referenceMode;
  copy->m_closedObject = m_closedObject;
  if (!m_element) {
    copy->m_elementMissing = m_elementMissing;
    return copy;
  }
  // The copy takes the source's element as it stands, already moved, scaled and turned: made again from the
  // library it would lose a mirroring, which no field records, and an element gone from the library would be
  // moved and turned a second time.
  auto element = std::make_unique<CLibraryElement>();
  CopyLibraryElement(*m_element, *element);
  copy->m_element = std::move(element);
  return copy;
}

// The result is worked out from the source and not from this block's present state, so repeated
// calls with the same source do not add up: a source scale of 2 and a factor of 1.5 give 3 each
// time. One factor for all three axes can be applied to an element already turned without skewing
// it.
void CLibraryBlock::ScaleElementFrom(const CDrawObject& source, double factor) {
  const auto* block = dynamic_cast<const CLibraryBlock*>(&source);
  if (!block || !block->m_element || !m_element) return;
  CopyLibraryElement(*block->m_element, *m_element);
  m_element->Scale(factor, factor, factor);
  // The scales follow, so that a copy made from the library later and the settings dialog show the block as scaled.
  m_scaleX = block->m_scaleX * factor;
  m_scaleY = block->m_scaleY * factor;
  m_scaleZ = block->m_scaleZ * factor;
}

void CLibraryBlock::MirrorElementFrom(const CDrawObject& source, double degrees) {
  const auto* block = dynamic_cast<const CLibraryBlock*>(&source);
  if (!block || !block->m_element || !m_element) return;
  // The mirror line runs through the element's origin, which is the insertion point, at the given
  // angle. Only the geometry is reflected: the node point, m_angle and the scales keep their
  // values.
  MirrorLibraryElement(*block->m_element, *m_element, degrees);
}

void CLibraryBlock::Detach() { CSlabHole::DetachFromFirstParent(this); }

void CLibraryBlock::Connect() { CSlabHole::ConnectToFirstParent(this); }

// Fills the settings that TakeFromSettings reads, so that LoadDefaults can build the block again
// from them after they were edited. The file and group names are the keys by which the cached
// element is then looked up.
void CLibraryBlock::StoreDefaults() {
  if (!g_objectSettings) return;
  CLibrarySettings& settings = g_objectSettings->m_library;
  settings.m_scaleX = m_scaleX;
  settings.m_scaleY = m_scaleY;
  settings.m_scaleZ = m_scaleZ;
  settings.m_angle = m_angle;
  settings.m_elevation = m_elevation;
  settings.m_referenceMode = m_referenceMode;
  settings.m_color = m_color;
  settings.m_closedObject = m_closedObject ? 1 : 0;
  // Without an element there are no names to store, and the settings keep the ones they had.
  if (m_element) {
    LibraryBlockCopyText(settings.m_elementFile, sizeof settings.m_elementFile, m_element->m_fileName);
    LibraryBlockCopyText(settings.m_groupFile, sizeof settings.m_groupFile, m_element->m_groupName);
  }
  LibraryBlockCopyText(settings.m_texture, sizeof settings.m_texture, m_texture);
}

void CLibraryBlock::LoadDefaults() {
  if (!g_objectSettings) return;
  const CLibrarySettings& settings = g_objectSettings->m_library;
  const CLibraryElement* cached = CachedElement(LibraryBlockSettingsText(settings.m_elementFile).c_str(),
                                                LibraryBlockSettingsText(settings.m_groupFile).c_str());
  // When the element cannot be had, the block stays exactly as it was; not even the colour or
  // scales of the settings are taken.
  if (!cached) return;
  TakeFromSettings(*cached);
  m_elementMissing = false;
}

// Faces

void CLibraryBlock::BuildSectionFaces(CFaceList* list) {
  if (!list || !list->m_switches.libraryBlocks || !m_element || !m_element->HasHeight() || m_pointCount < 1) return;
  list->AddGroup();
  CFaceGroup* group = list->GetCurrentGroup();
  LibraryBlockCopyText(group->m_material, sizeof group->m_material, m_texture);
  group->m_color = m_color;
  // The elevation is put on the list's base height for these faces only, as the corners below
  // carry none. The old base must be restored at the end, or whatever is added to the list next
  // would be raised too.
  const double savedBase = list->m_baseZ;
  list->m_baseZ += m_elevation;
  const double x0 = m_x[0], y0 = m_y[0];
  // A hidden edge ends at the corner after it: edge 1-2 at corner 2, ..., edge 4-1 at corner 1.
  static constexpr int32_t kEdgeBits[4] = {QUAD_HIDE_EDGE_41, QUAD_HIDE_EDGE_12, QUAD_HIDE_EDGE_23, QUAD_HIDE_EDGE_34};
  for (const QuadRecord& quad : m_element->m_faces) {
    std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(4);
    for (int i = 0; i < 4; ++i) {
      face->m_vertices[static_cast<size_t>(i)] =
          Point3D{quad.corners[i].x + x0, quad.corners[i].y + y0, quad.corners[i].z};
      // Only hidden edges are changed; the other flags stay as Create set them. A face with
      // QUAD_HIDE_EDGE_12, for example, gets 0 at index 1, its second corner.
      if (quad.hiddenEdges & kEdgeBits[i]) face->m_edgeFlags[static_cast<size_t>(i)] = 0;
    }
    list->AddFace(std::move(face), true);
  }
  list->m_baseZ = savedBase;
}

void CLibraryBlock::BuildRenderFaces(C3DScene* scene) {
  if (!scene || !m_element || !m_element->HasHeight() || m_pointCount < 1) return;
  // This check and the one above come before BeginGroup, so a block that is left out, or has no
  // height, adds no empty group to the scene.
  if (scene->m_selectedOnly && !HasStatus(OBJECT_SELECTED)) return;
  scene->BeginGroup();
  scene->GetCurrentGroup()->m_closed = m_closedObject ? 1 : 0;
  const double savedLift = scene->m_lift;
  // As with the section list, the elevation is lent to the scene and taken back after the last
  // face.
  scene->m_lift += m_elevation;
  const double x0 = m_x[0], y0 = m_y[0];
  if (scene->m_libraryBlocksAsBoxes) {
    // As a box, the block gets four sides along its extents, from the element's lowest to its
    // highest z, and no top or bottom. The extents are plan coordinates already, so x0 and y0
    // serve only the real faces below.
    const Box2D& e = m_extents;
    const Point2D corners[4] = {{e.minX, e.minY}, {e.maxX, e.minY}, {e.maxX, e.maxY}, {e.minX, e.maxY}};
    for (int i = 0; i < 4; ++i)
      C3DFace::MakeQuad(m_texture, corners[i], corners[(i + 1) % 4], m_element->m_minZ, m_element->m_maxZ, scene,
                        m_color);
  } else {
    for (const QuadRecord& quad : m_element->m_faces) {
      std::unique_ptr<C3DFace> face = C3DFace::Create(4);
      for (int i = 0; i < 4; ++i)
        face->m_vertices[static_cast<size_t>(i)] =
            Point3D{quad.corners[i].x + x0, quad.corners[i].y + y0, quad.corners[i].z};
      ColorIndexToRGB(m_color, face->m_red, face->m_green, face->m_blue);
      scene->AddFace(std::move(face), m_texture, true);
    }
  }
  scene->m_lift = savedLift;
}
