// A piece of furniture or equipment of the "KTP" folder: its 3D faces, lines, circles, arcs, plan outline and box,
// read from its element file and scaled, turned, moved and mirrored for the block that shows it.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "model/GraphicsDevice.h"
#include "platform/win32.h"

// Element records, co-ordinates in metres from the element's own origin. Faces are the devices' quads with their
// z kept; angles are degrees.
struct LibraryLine {
  Point3D start;
  Point3D end;
};

struct LibraryCircle {
  Point3D centre;
  double radius;
};

struct LibraryArc {
  Point3D centre;
  double radius;
  double startAngle;
  double endAngle;
};

// The file begins with these 28 characters and no NUL.
inline constexpr char LIBRARY_FILE_TAG[] = "OrvMimari Library File V2.00";
inline constexpr int32_t LIBRARY_NAME_SIZE = 128;   // file and group names, their NUL included
inline constexpr int32_t LIBRARY_TITLE_SIZE = 132;  // the title, at most 131 characters
// Record types of the file.
inline constexpr int32_t LIBRARY_RECORD_FACE = 0;
inline constexpr int32_t LIBRARY_RECORD_LINE = 1;
inline constexpr int32_t LIBRARY_RECORD_CIRCLE = 2;
inline constexpr int32_t LIBRARY_RECORD_ARC = 3;
// The byte after the records that announces the plan outline.
inline constexpr int32_t LIBRARY_OUTLINE_MARK = 4;

class CLibraryElement {
 public:
  CLibraryElement();

  // Reads an element file: the tag, the title (int16 length, at most 131, and its NUL), the box, the record total
  // and the four type counts (int16 each), the typed records and the optional outline. Any fault, a file cut short,
  // another tag, a title length outside 0 to 131 or a negative count, sets load failed and leaves the element empty;
  // a record beyond its type's declared count is read past and dropped. The names are the caller's to set. Returns
  // whether the file was read.
  bool Load(LPCSTR path);
  // Empties the records and the outline.
  void Free();

  // Every face corner, line end, circle and arc centre by (sx, sy, sz), radii by the root of sx sy, the outline by
  // (sx, sy) and the maxima of the box by their own factors; the minima stay.
  void Scale(double sx, double sy, double sz);
  // x and y of every point turned counterclockwise about the origin; arc angles increased by the angle. The box stays.
  void Rotate(double degrees);
  // Added to x and y of every point; the box stays.
  void Translate(double dx, double dy);

  int32_t GetFaceCount() const { return static_cast<int32_t>(m_faces.size()); }
  int32_t GetLineCount() const { return static_cast<int32_t>(m_lines.size()); }
  int32_t GetCircleCount() const { return static_cast<int32_t>(m_circles.size()); }
  int32_t GetArcCount() const { return static_cast<int32_t>(m_arcs.size()); }
  int32_t GetOutlineCount() const { return static_cast<int32_t>(m_outline.size()); }
  // Whether it stands up: max z above min z.
  bool HasHeight() const { return m_maxZ - m_minZ > 1e-7; }

  void SetFileName(LPCSTR name);
  void SetGroupName(LPCSTR name);
  void SetTitle(LPCSTR title);

  bool m_loadFailed = false;
  std::vector<QuadRecord> m_faces;
  std::vector<LibraryLine> m_lines;
  std::vector<LibraryCircle> m_circles;
  std::vector<LibraryArc> m_arcs;
  // The file's number of records of all types, kept as read.
  int32_t m_recordTotal = 0;
  double m_maxX = 0, m_maxY = 0, m_minX = 0, m_minY = 0, m_maxZ = 0, m_minZ = 0;
  bool m_noOutline = true;
  std::vector<Point2D> m_outline;
  char m_fileName[LIBRARY_NAME_SIZE] = {};
  char m_groupName[LIBRARY_NAME_SIZE] = {};
  char m_title[LIBRARY_TITLE_SIZE] = {};
};

// Reference points: which point of the element's extents X (max x) by Y (max y) lies at a block's insertion point.
inline constexpr int32_t LIBRARY_REFERENCE_MODES = 9;

// Everything of the source: records, counts, box, flags and the three names.
void CopyLibraryElement(const CLibraryElement& source, CLibraryElement& destination);
// The point of the mode (0 centre, 1 upper left, 2 upper right, 3 lower left, 4 lower right, 5 left middle, 6 right
// middle, 7 lower middle, 8 upper middle; any other mode the centre) turned counterclockwise about the origin.
void LibraryElementRefPoint(const CLibraryElement& element, int32_t mode, double* x, double* y, double degrees);
// Moves the element by minus that point.
void MoveToRefPoint(CLibraryElement& element, int32_t mode, double degrees);
// The source reflected across the line through the origin at the angle, into the destination (a copy of the source
// with every x, y reflected; arcs from 2 angle - end to 2 angle - start).
void MirrorLibraryElement(const CLibraryElement& source, CLibraryElement& destination, double degrees);
