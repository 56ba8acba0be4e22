// The contours of a stair definition: chains of lines through primary nodes that outline its areas in the plan.
#include "architecture/StairContour.h"

#include <cstring>

#include "architecture/StairDefinition.h"
#include "architecture/StairNode.h"
#include "foundation/ArcGeometry.h"
#include "foundation/Distances.h"
#include "model/BinaryFile.h"

// Contour lines

CStairContourLine* CStairContourLine::CloneInto(CStairDefinition* target) const {
  auto* copy = new CStairContourLine(target);
  static_cast<StairLineRecord&>(*copy) = *this;
  return copy;
}

StairLinePath CStairContourLine::Path() const {
  return PathThrough([this](int32_t id, Point2D& point) {
    const CStairNode* node = m_definition->FindNode(id);
    if (node != nullptr) point = Point2D{CStairMeasure::Value(*node, true), CStairOffset::Value(*node)};
    return node != nullptr;
  });
}

bool CStairContourLine::Draw(bool afterBreak) const {
  const CStairDefinition& d = *m_definition;
  int32_t colour = d.colours[STAIR_COLOUR_CONTOURS];
  LPCSTR lineType = d.lineTypes[afterBreak ? STAIR_LINETYPE_CONTOUR_AFTER : STAIR_LINETYPE_CONTOUR_BEFORE];
  StairLinePath path = Path();
  switch (shape) {
    case STAIR_LINE_ARC: {
      ArcRecord arc;
      if (path.Arc(arc)) m_definition->AddArc(arc.centre, arc.radius, arc.startAngle, arc.endAngle, colour, lineType);
      break;
    }
    case STAIR_LINE_CURVE: {
      std::vector<Point2D> points = path.CurvePoints();
      m_definition->AddPolyline(points.data(), static_cast<int32_t>(points.size()), colour, lineType);
      break;
    }
    default:
      if (path.points.size() >= 2)
        m_definition->AddSegment(path.points[0].x, path.points[0].y, path.points[1].x, path.points[1].y, colour,
                                 lineType);
  }
  // Without an area's section line there is nothing to cross: the state goes on as it came.
  return afterBreak;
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
  id = m_definition->TakeId();
}

bool CStairContour::Load(CBinaryFile& file) {
  if (!LoadNamedLines(file, m_definition, name, sizeof name, &id, lines)) return false;
  return file.ReadInt(&breakMode) && file.ReadByte(&inside) && file.ReadByte(&drawMode);
}

void CStairContour::Write(CBinaryFile& file) const {
  WriteNamedLines(file, name, id, lines);
  file.WriteInt(breakMode);
  file.WriteByte(inside);
  file.WriteByte(drawMode);
}

CStairContour* CStairContour::CloneInto(CStairDefinition* target) const {
  auto* copy = new CStairContour(target);
  std::memcpy(copy->name, name, sizeof name);
  for (const auto& line : lines) copy->lines.emplace_back(line->CloneInto(target));
  copy->breakMode = breakMode;
  copy->inside = inside;
  copy->drawMode = drawMode;
  copy->id = id;
  return copy;
}

void CStairContour::Draw() const {
  if (drawMode == STAIR_CONTOUR_HIDDEN) return;
  if (drawMode == STAIR_CONTOUR_METHOD3_ONLY && m_definition->constructionMethod != 3) return;
  bool state = false;
  for (const auto& line : lines) {
    if (breakMode == 0) state = false;
    if (breakMode == 1) state = true;
    state = line->Draw(state);
  }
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
    if (rest <= length + 1e-7) {
      line->PointAt(rest, out);
      return;
    }
    rest -= length;
  }
}

bool CStairContour::IntersectRay(const Line2D& ray, Point2D& out, const Point2D& origin,
                                 const Segment2D& direction) const {
  double bestDistance = 1.7e200;
  bool found = false;
  for (const auto& line : lines) {
    Point2D hit;
    if (!line->IntersectRay(ray, origin, direction, hit)) continue;
    double distance = PointDistance2D(origin, hit);
    if (distance < bestDistance) {
      bestDistance = distance;
      out = hit;
      found = true;
    }
  }
  return found;
}
