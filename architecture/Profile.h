// The handrail and baluster profiles of a stair: point lists read from the "STAIR" folder, swept along a railing
// line or revolved round a baluster's axis into faces.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

class CBinaryFile;
class CStairDefinition;

class CProfile {
 public:
  // A profile from a handrail (".hnr") or baluster (".bal") file; an unreadable file gives an empty profile
  // without a message, a wrong header or version is told and the points are still read.
  static std::unique_ptr<CProfile> LoadHandrail(LPCSTR path);
  static std::unique_ptr<CProfile> LoadBaluster(LPCSTR path);

  // Count, then x and y of each point. False when the stream ran short.
  bool Load(CBinaryFile& file);
  void Write(CBinaryFile& file) const;
  std::unique_ptr<CProfile> Clone() const { return std::make_unique<CProfile>(*this); }

  // The smallest and largest x and y; min 1.7e200 and max -1.7e200 for an empty profile.
  void GetExtents(Box2D& out) const;
  // With `symmetric` the x range is widened to be symmetric about the axis.
  void GetBalusterExtents(Box2D& out, bool symmetric) const;

  // The handrail between two points, its cross-section turned by the start and end angles (degrees) at each end,
  // with caps as asked: faces of class 1 in a new face group of the definition.
  void Sweep(CStairDefinition& definition, const Point3D& start, const Point3D& end, double startAngle, double endAngle,
             bool startCap, bool endCap) const;
  // A baluster of the height whose top is `top`, revolved with `sides` sides: faces of class 5 in a new face group.
  void Revolve(CStairDefinition& definition, const Point3D& top, double height, int32_t sides) const;

  std::vector<Point2D> points;
};
