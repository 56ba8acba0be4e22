// Sections for the section generator's tests: a section record of a profile and settings, and boxes and flat
// polygons added through the face-list calls as the object classes add theirs.
#pragma once

#include <memory>
#include <vector>

#include "model/DrawObject.h"
#include "model/FaceList.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/SettingsRecord.h"
#include "render/SectionGenerator.h"

namespace sectiontest {

// A section along the profile, looked at from its side 1 at the angle, with the settings otherwise as given.
inline CSectionDef Section(const std::vector<Point2D>& profile, double angle = 0, int32_t side = 1,
                           CSectionSettings settings = CSectionSettings{}) {
  CSectionDef record;
  record.points = profile;
  settings.m_angle = angle;
  settings.m_side = side;
  record.SetSettings(settings);
  return record;
}

// A closed box over the plan rectangle from z0 to z1, in a group of its own with the classes given.
inline CFaceGroup* AddBox(CFaceList& list, double x0, double y0, double x1, double y1, double z0, double z1,
                          int32_t hatchClass = 10, int32_t mergeClass = 10) {
  list.AddGroup();
  CFaceGroup* group = list.GetCurrentGroup();
  group->m_hatchClass = hatchClass;
  group->m_mergeClass = mergeClass;
  const Point2D c[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (int i = 0; i < 4; ++i) list.AddQuad(c[i], c[(i + 1) % 4], z0, z1);
  for (double z : {z0, z1}) {
    auto cap = CFacePolygon::Create(4);
    for (int i = 0; i < 4; ++i) cap->m_vertices[static_cast<size_t>(i)] = Point3D{c[i].x, c[i].y, z};
    list.AddFace(std::move(cap), true);
  }
  return group;
}

// A flat polygon at the height, with holes, in a group of its own.
inline CFacePolygon* AddFlat(CFaceList& list, const std::vector<Point2D>& outline, double z,
                             const std::vector<std::vector<Point2D>>& holes = {}) {
  list.AddGroup();
  auto face = CFacePolygon::Create(0);
  for (const Point2D& p : outline) face->AddVertex(Point3D{p.x, p.y, z});
  for (const auto& h : holes) {
    auto hole = CreateFaceContour(0);
    for (const Point2D& p : h) hole->m_points.push_back(Point3D{p.x, p.y, z});
    AddFaceContour(std::move(hole), face.get(), nullptr);
  }
  return list.AddFace(std::move(face), false);
}

// Planes, front faces and edge-on faces, as a run works them out before it clips.
inline void Prepare(CSectionGenerator& generator) {
  generator.CreateGrid();
  generator.Transform();
  for (auto& group : generator.Groups())
    for (auto& face : group->m_faces) generator.ComputeFacePlane(*face);
  for (auto& group : generator.Groups()) generator.AddBendCuts(*group);
  generator.RemoveFacesBeforeLine();
  generator.MarkEdgeOnFaces();
}

// A plan object that describes the box over (0, 0) to (2, 1), 3 m high, through the face-list calls.
class CSectionTestBox : public CDrawObject {
 public:
  explicit CSectionTestBox(CDrawingWndModel* window) : CDrawObject(window, 1) {}
  CDrawObject* Clone() const override { return nullptr; }
  void BuildSectionFaces(CFaceList* list) override { AddBox(*list, 0, 0, 2, 1, 0, 3); }
};

}  // namespace sectiontest
