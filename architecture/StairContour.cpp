// The contours of a stair definition: chains of lines through primary nodes that outline its areas in the plan.
#include "architecture/StairContour.h"

#include <cstring>

#include "architecture/StairDefinition.h"
#include "architecture/StairFlight.h"
#include "architecture/StairNode.h"
#include "architecture/StairOutput.h"
#include "foundation/ArcGeometry.h"
#include "foundation/Distances.h"
#include "model/BinaryFile.h"

// Contour lines

CStairContourLine* CStairContourLine::CloneInto(CStairDefinition* target) const {
  auto* copy = new CStairContourLine(target);
  // Only the record part is assigned, so the copy keeps target as its definition and will look up
  // its nodes and area there.
  static_cast<StairLineRecord&>(*copy) = *this;
  return copy;
}

StairLinePath CStairContourLine::Path() const {
  // Nodes are looked up by id on every call, so the path follows nodes that have moved. An unknown
  // id reports false and leaves the point alone.
  return PathThrough([this](int32_t id, Point2D& point) {
    const CStairNode* node = m_definition->FindNode(id);
    if (node != nullptr) point = Point2D{CStairMeasure::Value(*node, true), CStairOffset::Value(*node)};
    return node != nullptr;
  });
}

int32_t CStairContourLine::Draw(int32_t state) const {
  const int32_t colour = m_definition->colours[STAIR_COLOUR_CONTOURS];
  const StairLinePath path = Path();
  // The owning area supplies the section line and both line type names. The returned state is what
  // the contour passes to its next line.
  if (const CStairFlight* owner = m_definition->FindFlight(area))
    return path.Draw(*owner, state, colour, owner->GetContourLineTypeName(), owner->GetContourLineTypeNameAlt());
  // A contour no area lists has no section line to cross.
  const CStairFlight none(m_definition);
  return path.Draw(none, state, colour, none.GetContourLineTypeName(), none.GetContourLineTypeNameAlt());
}

bool CStairContourLine::IntersectRay(const Line2D& ray, const Point2D& origin, const Segment2D& direction,
                                     Point2D& out) const {
  // A line without an owner has no inside line at either end, and both reaches below are then
  // zero.
  const CStairFlight* owner = m_definition->FindFlight(area);
  const bool atStart = owner != nullptr && owner->HasInsideLineAtStart(this);
  const bool atFinish = owner != nullptr && owner->HasInsideLineAtFinish(this);
  // With D1 = 2 and D2 = 3 the reach is 7.5, applied only at an end where the area has an inside
  // line.
  const double reach = 1.5 * (m_definition->GetD1() + m_definition->GetD2());
  return Path().IntersectRay(ray, origin, direction, out, atStart || atFinish, atStart ? reach : 0.0,
                             atFinish ? reach : 0.0);
}

// Contours

void CStairContour::Read(STAIR_FILE* reader) {
  ReadKeyName(reader, "NAME", name);
  ReadKeyFlag(reader, "DRAW", &drawMode);
  ReadKeyInt(reader, "BREAK", &breakMode);
  ReadKeyFlag(reader, "INSIDE", &inside);
  int32_t count = 0;
  ReadKeyInt(reader, "LINECOUNT", &count);
  for (int32_t i = 0; i < count; ++i) {
    lines.push_back(std::make_unique<CStairContourLine>(m_definition));
    lines.back()->Read(reader);
  }
  // A contour read from text gets a fresh id from the definition, whereas Load takes the stored
  // one.
  id = m_definition->TakeId();
}

bool CStairContour::Load(CBinaryFile& file) {
  if (!LoadNamedLines(file, m_definition, name, sizeof name, &id, lines)) return false;
  // The order must mirror Write: named lines, break mode, inside flag, draw mode. The first failed
  // read stops the rest.
  return file.ReadInt(&breakMode) && file.ReadByte(&inside) && file.ReadByte(&drawMode);
}

void CStairContour::Write(CBinaryFile& file) const {
  WriteNamedLines(file, name, id, lines);
  file.WriteInt(breakMode);
  file.WriteByte(inside);
  file.WriteByte(drawMode);
}

// The caller takes ownership of the returned copy.
CStairContour* CStairContour::CloneInto(CStairDefinition* target) const {
  auto* copy = new CStairContour(target);
  std::memcpy(copy->name, name, sizeof name);
  for (const auto& line : lines) copy->lines.emplace_back(line->CloneInto(target));
  copy->breakMode = breakMode;
  copy->inside = inside;
  copy->drawMode = drawMode;
  // The id is kept, so lists of contour ids copied along with the stair still name the right
  // contour.
  copy->id = id;
  return copy;
}

void CStairContour::Draw() const {
  if (drawMode == STAIR_CONTOUR_HIDDEN) return;
  if (drawMode == STAIR_CONTOUR_METHOD3_ONLY && m_definition->constructionMethod != 3) return;
  // The first line starts on the side of the section line that BREAK gives; each later one where the last ended.
  int32_t state = breakMode == 1 ? STAIR_AFTER_SECTION : STAIR_BEFORE_SECTION;
  for (const auto& line : lines) state = line->Draw(state);
}

double CStairContour::GetLength() const {
  double length = 0.0;
  for (const auto& line : lines) length += line->GetLength();
  return length;
}

void CStairContour::PointAt(double distance, Point2D& out) const {
  double rest = distance;
  for (const auto& line : lines) {
    double length = line->GetLength();
    // The tolerance keeps a distance that rounding pushes just past a line's end on that line.
    // With lengths 3 and 4, distance 5 falls on the second line at 2. A distance beyond the whole
    // contour leaves out unchanged.
    if (rest <= length + 1e-7) {
      line->PointAt(rest, out);
      return;
    }
    rest -= length;
  }
}

void CStairContour::PointsAt(const std::vector<double>& distances, std::vector<Point2D>& out) const {
  std::vector<StairLinePath> paths;
  paths.reserve(lines.size());
  // Each path is built once and then serves all the distances.
  for (const auto& line : lines) paths.push_back(line->Path());
  ChainPointsAt(paths, distances, out, Point2D{0.0, 0.0});
}

bool CStairContour::IntersectRay(const Line2D& ray, Point2D& out, const Point2D& origin,
                                 const Segment2D& direction) const {
  // A start value beyond any real distance lets the first hit win.
  double bestDistance = 1.7e200;
  bool found = false;
  for (const auto& line : lines) {
    Point2D hit;
    if (!line->IntersectRay(ray, origin, direction, hit)) continue;
    double distance = PointDistance2D(origin, hit);
    // Keeps the hit nearest to the origin; on a tie the earlier line stays. Without a hit, out is
    // not written.
    if (distance < bestDistance) {
      bestDistance = distance;
      out = hit;
      found = true;
    }
  }
  return found;
}
