// The polygon-column section file ("KOLON\<name>.POL"): the section library that the polygon column editor keeps
// and the column reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

// The longest column name the editor writes, in characters.
inline constexpr int32_t POLYGON_COLUMN_NAME_LENGTH = 98;

// One section as the file holds it.
struct PolygonSection {
  std::string name;    // the editor's "Kolon adı :"
  BYTE minorAxis = 0;  // the vertices are in the frame of the minor axis
  BYTE lockToGrid = 0;
  BYTE gridShown = 1;
  double gridX = 0.2;  // metres
  double gridY = 0.2;
  double angle = 0;  // of the minor axis, degrees
  // In ring order, metres about the column's reference point, in the stored frame.
  std::vector<Point2D> vertices;
  // The count the file gives, which a reader of fewer than three vertices still learns.
  int32_t fileCount = 0;
};

enum class PolygonFileResult {
  Read,
  Missing,  // no such file: nothing said
  Refused,  // a foreign header or a record the file cannot hold: the format message was shown
};

// The file of a section name in the program folder: "KOLON\", the name, ".POL". Empty for a name holding a path
// separator or a drive colon, which would put the file outside "KOLON".
std::string PolygonFilePath(LPCSTR name);
// Writes the section; false when the file cannot be opened for writing (or the path is empty), and nothing is
// written then. The name is cut to its longest.
bool WritePolygonFile(LPCSTR path, const PolygonSection& section);
// Reads a section. The vertices are read only when there are more than two; with fewer the section has none.
PolygonFileResult ReadPolygonFile(LPCSTR path, PolygonSection& section);
// The section's true shape: with the minor axis in use every stored vertex turned counter-clockwise about the
// origin by the angle.
std::vector<Point2D> TrueSectionOf(const PolygonSection& section);
