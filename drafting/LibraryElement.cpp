// A piece of furniture or equipment of the "KTP" folder: its 3D faces, lines, circles, arcs, plan outline and box,
// read from its element file and scaled, turned, moved and mirrored for the block that shows it.
#include "drafting/LibraryElement.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "foundation/Angles.h"
#include "platform/win32.h"

namespace {

// The file read whole: element files are small, and a cursor over the bytes cannot read past their end.
class CElementReader {
 public:
  explicit CElementReader(std::vector<unsigned char> bytes) : m_bytes(std::move(bytes)) {}

  bool Bytes(void* out, size_t count) {
    // The position never passes the size, so this subtraction cannot wrap round, whereas adding a
    // large count to the position could. A refused read leaves the position where it was.
    if (count > m_bytes.size() - m_position) return false;
    std::memcpy(out, m_bytes.data() + m_position, count);
    m_position += count;
    return true;
  }
  bool Skip(size_t count) {
    if (count > m_bytes.size() - m_position) return false;
    m_position += count;
    return true;
  }
  // The value is widened from an unsigned byte and lies between 0 and 255, so a record type is
  // never negative when it is used as an index.
  bool Byte(int32_t* value) {
    unsigned char b = 0;
    if (!Bytes(&b, 1)) return false;
    *value = b;
    return true;
  }
  // Two bytes, the low one first, with a sign: FF FF gives -1. That is why Load has to test its
  // lengths and counts for negative values.
  bool Short(int32_t* value) {
    unsigned char b[2];
    if (!Bytes(b, 2)) return false;
    *value = static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
    return true;
  }
  bool Double(double* value) {
    unsigned char b[8];
    if (!Bytes(b, 8)) return false;
    uint64_t bits = 0;
    // The bytes are stored lowest first, so the loop starts at the highest and shifts it up. The
    // finished bits are then copied into the double, which avoids reading the buffer through a
    // pointer of another type.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[i];
    std::memcpy(value, &bits, sizeof bits);
    return true;
  }
  bool Point(Point3D* p) { return Double(&p->x) && Double(&p->y) && Double(&p->z); }

 private:
  std::vector<unsigned char> m_bytes;
  size_t m_position = 0;
};

// Bytes of each record type after its type byte.
constexpr size_t kRecordBytes[4] = {98, 48, 32, 48};

bool ReadFileBytes(LPCSTR path, std::vector<unsigned char>& bytes) {
  FILE* file = path ? OpenStdioFile(path, "rb") : nullptr;
  if (!file) return false;
  unsigned char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  // fread returns 0 both at the end of the file and on an error; ferror tells them apart, and must
  // be asked before the file is closed.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return !failed;
}

void CopyName(char* field, size_t size, LPCSTR text) {
  std::memset(field, 0, size);
  if (text) std::memcpy(field, text, strnlen(text, size - 1));
}

void TurnXY(double& x, double& y, double degrees) {
  // The result goes to a point of its own because each new coordinate depends on both old ones.
  Point2D out{};
  RotateVector(Point2D{x, y}, out, degrees);
  x = out.x;
  y = out.y;
}

// The foot of the perpendicular on the line through the origin along (c, s), and the point moved twice that far.
void ReflectXY(double& x, double& y, double c, double s) {
  // (c, s) must have length 1, as a cosine and sine have. For the x axis, c = 1 and s = 0, the
  // point (3, 4) has its foot at (3, 0) and lands on (3, -4).
  const double along = x * c + y * s;
  const double footX = along * c, footY = along * s;
  x = 2 * footX - x;
  y = 2 * footY - y;
}

}  // namespace

CLibraryElement::CLibraryElement() = default;

// The names, title and box are not touched here; Load resets the title and box itself when it
// fails.
void CLibraryElement::Free() {
  m_faces.clear();
  m_lines.clear();
  m_circles.clear();
  m_arcs.clear();
  m_outline.clear();
  m_noOutline = true;
  m_recordTotal = 0;
}

void CLibraryElement::SetFileName(LPCSTR name) { CopyName(m_fileName, sizeof m_fileName, name); }
void CLibraryElement::SetGroupName(LPCSTR name) { CopyName(m_groupName, sizeof m_groupName, name); }
void CLibraryElement::SetTitle(LPCSTR title) { CopyName(m_title, sizeof m_title, title); }

// Reads, in this order, the tag, title, box, record counts, records and outline. Earlier geometry
// is dropped before the file is opened, so a failed load does not bring it back. The file and
// group names are not in the file and keep what their setters gave them.
bool CLibraryElement::Load(LPCSTR path) {
  m_loadFailed = false;
  Free();
  m_title[0] = '\0';
  std::vector<unsigned char> bytes;
  if (!ReadFileBytes(path, bytes)) {
    m_loadFailed = true;
    return false;
  }
  CElementReader in(std::move(bytes));
  // Every failure after the file is read ends here, so that no half-read element remains; it
  // returns false to let the caller leave in one statement.
  const auto fail = [this] {
    Free();
    m_title[0] = '\0';
    m_maxX = m_maxY = m_minX = m_minY = m_maxZ = m_minZ = 0;
    m_loadFailed = true;
    return false;
  };

  // The tag is compared as plain bytes without the NUL of the constant, which is what the - 1
  // removes.
  char tag[sizeof LIBRARY_FILE_TAG - 1];
  if (!in.Bytes(tag, sizeof tag) || std::memcmp(tag, LIBRARY_FILE_TAG, sizeof tag) != 0) return fail();
  int32_t titleLength = 0;
  if (!in.Short(&titleLength) || titleLength < 0 || titleLength >= LIBRARY_TITLE_SIZE) return fail();
  // One byte more than the length is read, so a title of 5 takes 6 bytes from the file. The length
  // limit above leaves room for it, and the last byte is set to NUL whatever the file held.
  if (!in.Bytes(m_title, static_cast<size_t>(titleLength) + 1)) return fail();
  m_title[titleLength] = '\0';
  if (!in.Double(&m_maxX) || !in.Double(&m_maxY) || !in.Double(&m_minX) || !in.Double(&m_minY) || !in.Double(&m_maxZ) ||
      !in.Double(&m_minZ))
    return fail();
  int32_t total = 0, arcs = 0, faces = 0, lines = 0, circles = 0;
  if (!in.Short(&total) || !in.Short(&arcs) || !in.Short(&faces) || !in.Short(&lines) || !in.Short(&circles))
    return fail();
  if (total < 0 || arcs < 0 || faces < 0 || lines < 0 || circles < 0) return fail();
  // This is the total stated by the file. It includes records of unknown type and those read past,
  // so it can be larger than the number of shapes kept.
  m_recordTotal = total;
  // The counts come from signed two-byte values, so at most 32767 of each are reserved, however
  // wrong the file is.
  m_faces.reserve(static_cast<size_t>(faces));
  m_lines.reserve(static_cast<size_t>(lines));
  m_circles.reserve(static_cast<size_t>(circles));
  m_arcs.reserve(static_cast<size_t>(arcs));

  for (int32_t r = 0; r < total; ++r) {
    int32_t type = 0;
    if (!in.Byte(&type)) return fail();
    if (type > LIBRARY_RECORD_ARC) continue;  // an unknown type carries nothing
    // Records beyond their type's count have no slot: they are read past.
    const bool kept = (type == LIBRARY_RECORD_FACE && static_cast<int32_t>(m_faces.size()) < faces) ||
                      (type == LIBRARY_RECORD_LINE && static_cast<int32_t>(m_lines.size()) < lines) ||
                      (type == LIBRARY_RECORD_CIRCLE && static_cast<int32_t>(m_circles.size()) < circles) ||
                      (type == LIBRARY_RECORD_ARC && static_cast<int32_t>(m_arcs.size()) < arcs);
    if (!kept) {
      // The type is at most LIBRARY_RECORD_ARC here, which keeps the index within the table. If
      // the header states two lines, a third line record is passed over by its 48 bytes, and the
      // next type byte is found where it should be. A face takes 98: twelve doubles and a short.
      if (!in.Skip(kRecordBytes[type])) return fail();
      continue;
    }
    switch (type) {
      case LIBRARY_RECORD_FACE: {
        QuadRecord face{};
        for (Point3D& corner : face.corners)
          if (!in.Point(&corner)) return fail();
        if (!in.Short(&face.hiddenEdges)) return fail();
        m_faces.push_back(face);
        break;
      }
      case LIBRARY_RECORD_LINE: {
        LibraryLine line{};
        if (!in.Point(&line.start) || !in.Point(&line.end)) return fail();
        m_lines.push_back(line);
        break;
      }
      case LIBRARY_RECORD_CIRCLE: {
        LibraryCircle circle{};
        if (!in.Point(&circle.centre) || !in.Double(&circle.radius)) return fail();
        m_circles.push_back(circle);
        break;
      }
      // Only an arc can arrive here, since no other remaining type was marked as kept.
      default: {
        LibraryArc arc{};
        if (!in.Point(&arc.centre) || !in.Double(&arc.radius) || !in.Double(&arc.startAngle) ||
            !in.Double(&arc.endAngle))
          return fail();
        m_arcs.push_back(arc);
        break;
      }
    }
  }

  int32_t mark = 0;
  // The mark byte must be present even when no outline follows; a file that ends before it fails.
  if (!in.Byte(&mark)) return fail();
  if (mark == LIBRARY_OUTLINE_MARK) {
    int32_t count = 0;
    if (!in.Short(&count) || count < 0) return fail();
    // Free has already set m_noOutline, so both another mark and a count of 0 leave the element
    // without an outline.
    if (count != 0) {
      m_outline.resize(static_cast<size_t>(count));
      for (Point2D& p : m_outline)
        if (!in.Double(&p.x) || !in.Double(&p.y)) return fail();
      m_noOutline = false;
    }
  }
  return true;
}

// Works about the element's origin, so a reference point moved there stays put. Circles stay
// circles even under unequal factors: the radius takes the square root of their product, so that 2
// and 8 give 4. The height factor has no part in it.
void CLibraryElement::Scale(double sx, double sy, double sz) {
  const auto scale = [&](Point3D& p) {
    p.x *= sx;
    p.y *= sy;
    p.z *= sz;
  };
  // A mirror factor keeps the radius real.
  const double radial = std::sqrt(std::fabs(sx * sy));
  for (QuadRecord& face : m_faces)
    for (Point3D& corner : face.corners) scale(corner);
  for (LibraryLine& line : m_lines) {
    scale(line.start);
    scale(line.end);
  }
  for (LibraryCircle& circle : m_circles) {
    scale(circle.centre);
    circle.radius *= radial;
  }
  for (LibraryArc& arc : m_arcs) {
    scale(arc.centre);
    arc.radius *= radial;
  }
  for (Point2D& p : m_outline) {
    p.x *= sx;
    p.y *= sy;
  }
  // LibraryElementRefPoint works from these maxima, so they have to follow the geometry.
  m_maxX *= sx;
  m_maxY *= sy;
  m_maxZ *= sz;
}

// Turns about the element's origin and leaves heights and radii alone. The box is not turned: it
// keeps describing the element before the turn, which is why LibraryElementRefPoint takes an angle
// of its own. Arc angles are added up without being brought back under 360, so 350 turned by 20
// becomes 370.
void CLibraryElement::Rotate(double degrees) {
  for (QuadRecord& face : m_faces)
    for (Point3D& corner : face.corners) TurnXY(corner.x, corner.y, degrees);
  for (LibraryLine& line : m_lines) {
    TurnXY(line.start.x, line.start.y, degrees);
    TurnXY(line.end.x, line.end.y, degrees);
  }
  for (LibraryCircle& circle : m_circles) TurnXY(circle.centre.x, circle.centre.y, degrees);
  for (LibraryArc& arc : m_arcs) {
    TurnXY(arc.centre.x, arc.centre.y, degrees);
    arc.startAngle += degrees;
    arc.endAngle += degrees;
  }
  for (Point2D& p : m_outline) TurnXY(p.x, p.y, degrees);
}

// Moves in plan only, and the box does not follow. A second MoveToRefPoint would therefore find
// the same reference point again and move the element once more by the same distance.
void CLibraryElement::Translate(double dx, double dy) {
  const auto move = [&](double& x, double& y) {
    x += dx;
    y += dy;
  };
  for (QuadRecord& face : m_faces)
    for (Point3D& corner : face.corners) move(corner.x, corner.y);
  for (LibraryLine& line : m_lines) {
    move(line.start.x, line.start.y);
    move(line.end.x, line.end.y);
  }
  for (LibraryCircle& circle : m_circles) move(circle.centre.x, circle.centre.y);
  for (LibraryArc& arc : m_arcs) move(arc.centre.x, arc.centre.y);
  for (Point2D& p : m_outline) move(p.x, p.y);
}

void CopyLibraryElement(const CLibraryElement& source, CLibraryElement& destination) {
  // Copying an element onto itself must stop here, as memcpy may not be given overlapping memory.
  // MirrorLibraryElement relies on it when source and destination are the same.
  if (&source == &destination) return;
  destination.m_loadFailed = source.m_loadFailed;
  destination.m_faces = source.m_faces;
  destination.m_lines = source.m_lines;
  destination.m_circles = source.m_circles;
  destination.m_arcs = source.m_arcs;
  destination.m_recordTotal = source.m_recordTotal;
  destination.m_maxX = source.m_maxX;
  destination.m_maxY = source.m_maxY;
  destination.m_minX = source.m_minX;
  destination.m_minY = source.m_minY;
  destination.m_maxZ = source.m_maxZ;
  destination.m_minZ = source.m_minZ;
  destination.m_noOutline = source.m_noOutline;
  destination.m_outline = source.m_outline;
  std::memcpy(destination.m_fileName, source.m_fileName, sizeof source.m_fileName);
  std::memcpy(destination.m_groupName, source.m_groupName, sizeof source.m_groupName);
  std::memcpy(destination.m_title, source.m_title, sizeof source.m_title);
}

void LibraryElementRefPoint(const CLibraryElement& element, int32_t mode, double* x, double* y, double degrees) {
  // The box is taken to run from (0, 0) to the maxima. For 60 by 40, mode 6 gives (60, 20), the
  // middle of the right side; mode 0 and unknown modes give the centre, (30, 20).
  const double X = element.m_maxX, Y = element.m_maxY;
  Point2D p{X / 2, Y / 2};
  switch (mode) {
    case 1:
      p = {0, Y};
      break;
    case 2:
      p = {X, Y};
      break;
    case 3:
      p = {0, 0};
      break;
    case 4:
      p = {X, 0};
      break;
    case 5:
      p = {0, Y / 2};
      break;
    case 6:
      p = {X, Y / 2};
      break;
    case 7:
      p = {X / 2, 0};
      break;
    case 8:
      p = {X / 2, Y};
      break;
    default:
      break;
  }
  // For an element already turned, the same angle has to be given here, so that the point found in
  // the unturned box follows the geometry.
  TurnXY(p.x, p.y, degrees);
  if (x) *x = p.x;
  if (y) *y = p.y;
}

void MoveToRefPoint(CLibraryElement& element, int32_t mode, double degrees) {
  double x = 0, y = 0;
  LibraryElementRefPoint(element, mode, &x, &y, degrees);
  // Afterwards the reference point is the origin of the element, and so falls on the block's
  // insertion point.
  element.Translate(-x, -y);
}

void MirrorLibraryElement(const CLibraryElement& source, CLibraryElement& destination, double degrees) {
  CopyLibraryElement(source, destination);
  const double radians = degrees * M_PI / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  for (QuadRecord& face : destination.m_faces)
    for (Point3D& corner : face.corners) ReflectXY(corner.x, corner.y, c, s);
  for (LibraryLine& line : destination.m_lines) {
    ReflectXY(line.start.x, line.start.y, c, s);
    ReflectXY(line.end.x, line.end.y, c, s);
  }
  for (LibraryCircle& circle : destination.m_circles) ReflectXY(circle.centre.x, circle.centre.y, c, s);
  for (LibraryArc& arc : destination.m_arcs) {
    ReflectXY(arc.centre.x, arc.centre.y, c, s);
    // Reflection reverses the direction of an arc, so start and end change places to keep the
    // sweep. Mirrored in a line at 90 degrees, an arc from 0 to 60 runs from 180 - 60 = 120 to 180
    // - 0 = 180. The old start is saved because the next line overwrites it.
    const double start = arc.startAngle;
    arc.startAngle = 2 * degrees - arc.endAngle;
    arc.endAngle = 2 * degrees - start;
  }
  for (Point2D& p : destination.m_outline) ReflectXY(p.x, p.y, c, s);
}
