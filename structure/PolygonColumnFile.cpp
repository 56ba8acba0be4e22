// The polygon-column section file ("KOLON\<name>.POL"): the section library that the polygon column editor keeps
// and the column reads.
#include "structure/PolygonColumnFile.h"

#include <cstring>

#include "foundation/Angles.h"
#include "foundation/FileUtils.h"
#include "foundation/ShellServices.h"
#include "model/BinaryFile.h"

// Layout after the header: the name (counted string), minor axis in use, lock to grid and grid shown (bytes), the
// grid spacings in x and y and the minor axis angle (doubles), the vertex count (int), then x and y of every vertex
// (doubles).

std::string PolygonFilePath(LPCSTR name) {
  if (!name || std::strpbrk(name, "\\/:")) return {};
  return ShellServices().ProgramFolder() + "\\KOLON\\" + name + ".POL";
}

bool WritePolygonFile(LPCSTR path, const PolygonSection& section) {
  if (!path || !*path) return false;
  CBinaryFile file(path, ORV_FILE_WRITE, ORV_POLYGON_COLUMN_FILE_HEADER, false);
  if (file.GetError()) return false;
  try {
    file.WriteString(section.name.substr(0, POLYGON_COLUMN_NAME_LENGTH).c_str());
    file.WriteByte(section.minorAxis);
    file.WriteByte(section.lockToGrid);
    file.WriteByte(section.gridShown);
    file.WriteDouble(section.gridX);
    file.WriteDouble(section.gridY);
    file.WriteDouble(section.angle);
    file.WriteInt(static_cast<int32_t>(section.vertices.size()));
    for (const Point2D& vertex : section.vertices) {
      file.WriteDouble(vertex.x);
      file.WriteDouble(vertex.y);
    }
    file.Close();
  } catch (const ORV_FILE&) {
    // The stream has thrown its partial file away; the old file stands.
    return false;
  }
  return true;
}

PolygonFileResult ReadPolygonFile(LPCSTR path, PolygonSection& section) {
  if (!path || !*path || !FileExists(path)) return PolygonFileResult::Missing;
  CBinaryFile file(path, ORV_FILE_READ, ORV_POLYGON_COLUMN_FILE_HEADER, true);
  if (file.GetError()) return PolygonFileResult::Refused;
  PolygonSection read;
  char name[POLYGON_COLUMN_NAME_LENGTH + 2] = "";
  int32_t n = 0;
  // A count, or a name length, that the rest of the file cannot hold is a damaged file, refused like a foreign one.
  if (!file.ReadString(name, sizeof name) || !file.ReadByte(&read.minorAxis) || !file.ReadByte(&read.lockToGrid) ||
      !file.ReadByte(&read.gridShown) || !file.ReadDouble(&read.gridX) || !file.ReadDouble(&read.gridY) ||
      !file.ReadDouble(&read.angle) || !file.ReadInt(&n) || n < 0 ||
      static_cast<int64_t>(n) * 16 > file.GetRemaining()) {
    file.Close();
    ShowUnknownFileFormat(path);
    return PolygonFileResult::Refused;
  }
  read.name = name;
  read.fileCount = n;
  if (n > 2) {
    read.vertices.resize(static_cast<size_t>(n));
    for (Point2D& vertex : read.vertices) {
      file.ReadDouble(&vertex.x);
      file.ReadDouble(&vertex.y);
    }
  }
  file.Close();
  section = std::move(read);
  return PolygonFileResult::Read;
}

std::vector<Point2D> TrueSectionOf(const PolygonSection& section) {
  std::vector<Point2D> shape = section.vertices;
  if (section.minorAxis)
    for (Point2D& vertex : shape) RotatePointInPlace(Point2D{0, 0}, vertex, section.angle);
  return shape;
}
