// Shared helpers of the door and window definition tests: reading back what a build made, and the closed-body check.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "architecture/RudDefinition.h"
#include "architecture/RudPart.h"
#include "architecture/RudParts.h"
#include "foundation/ContourTree.h"
#include "foundation/LinkedList.h"

namespace rudtest {

template <typename T>
std::vector<T*> Items(const CLinkedList* list) {
  std::vector<T*> out;
  ForEachListItem<T>(list, [&](T* item) { out.push_back(item); });
  return out;
}

// The built face contours without the empty group separators.
inline std::vector<CContour*> Faces(const CRudDefinition& d) {
  std::vector<CContour*> out;
  for (CContour* c : Items<CContour>(d.m_contours))
    if (c->pointCount > 0) out.push_back(c);
  return out;
}

inline std::vector<CContour*> FacesOfGroup(const CRudDefinition& d, int32_t group) {
  std::vector<CContour*> out;
  for (CContour* c : Faces(d))
    if (c->index == group) out.push_back(c);
  return out;
}

// A definition at design size 1 x 1 x 1 (width, height, depth), built once so that its lists exist.
inline CRudDefinition* NewDefinition(double width = 1, double height = 1, double depth = 1) {
  auto* d = new CRudDefinition;
  d->m_designWidth = width;
  d->m_designHeight = height;
  d->m_designDepth = depth;
  return d;
}

inline CRudMaterial Material(int32_t id, int32_t colour, const char* texture, bool transparent = false) {
  CRudMaterial m{};
  std::snprintf(m.name, sizeof m.name, "M%d", id);
  std::snprintf(m.texture, sizeof m.texture, "%s", texture);
  m.id = id;
  m.colour = colour;
  m.transparent = transparent ? 1 : 0;
  return m;
}

inline CRudParameter Parameter(int32_t id, double value, const char* name = "P") {
  CRudParameter p{};
  std::snprintf(p.name, sizeof p.name, "%s", name);
  p.id = id;
  p.value = value;
  p.flag1 = 1;
  return p;
}

inline CRudProfile* SquareProfile(double a0, double a1, double b0, double b1) {
  auto* p = new CRudProfile;
  p->pointCount = 4;
  p->points = static_cast<Point2D*>(std::malloc(4 * sizeof(Point2D)));
  p->points[0] = {a0, b0};
  p->points[1] = {a1, b0};
  p->points[2] = {a1, b1};
  p->points[3] = {a0, b1};
  return p;
}

// A position rounded to a grid far finer than any geometry here, so that equal points from two faces compare equal.
inline std::string Key(const Point3D& p) {
  char text[96];
  std::snprintf(text, sizeof text, "%.6f,%.6f,%.6f", std::round(p.x * 1e6) / 1e6 + 0.0,
                std::round(p.y * 1e6) / 1e6 + 0.0, std::round(p.z * 1e6) / 1e6 + 0.0);
  return text;
}

// How many faces use each undirected edge (holes included); a closed body uses every edge exactly twice.
inline std::map<std::pair<std::string, std::string>, int> EdgeUses(const std::vector<CContour*>& faces) {
  std::map<std::pair<std::string, std::string>, int> uses;
  std::vector<const CContour*> pending(faces.begin(), faces.end());
  while (!pending.empty()) {
    const CContour* c = pending.back();
    pending.pop_back();
    for (int32_t i = 0; i < c->pointCount; ++i) {
      std::string a = Key(c->points[i]), b = Key(c->points[(i + 1) % c->pointCount]);
      if (a == b) continue;  // a repeated point adds no edge
      if (b < a) std::swap(a, b);
      ++uses[{a, b}];
    }
    for (int32_t k = 0; k < c->childCount; ++k) pending.push_back(c->children[k]);
  }
  return uses;
}

inline void ExpectClosed(const std::vector<CContour*>& faces, const std::string& what) {
  ASSERT_FALSE(faces.empty()) << what;
  for (const auto& [edge, count] : EdgeUses(faces))
    EXPECT_EQ(count, 2) << what << ": edge " << edge.first << " - " << edge.second;
}

inline void ExpectPoint(const Point3D& p, double x, double y, double z, const std::string& what = "") {
  EXPECT_NEAR(p.x, x, 1e-9) << what;
  EXPECT_NEAR(p.y, y, 1e-9) << what;
  EXPECT_NEAR(p.z, z, 1e-9) << what;
}

}  // namespace rudtest
