// The handrail and baluster profiles of a stair: point lists read from the "STAIR" folder, swept along a railing
// line or revolved round a baluster's axis into faces.
#include "architecture/Profile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "architecture/KeywordReader.h"
#include "architecture/PlanDegrees.h"
#include "architecture/StairDefinition.h"
#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"

namespace {

// What a profile file begins with, and the messages for a wrong header and a wrong version.
struct ProfileFormat {
  const char* header;
  UINT badHeader;
  UINT badVersion;
};
constexpr ProfileFormat HANDRAIL_FORMAT{"TREADWORKER_HANDRAIL", 24630, 24640};
constexpr ProfileFormat BALUSTER_FORMAT{"TREADWORKER_BALUSTER", 24650, 24660};

std::unique_ptr<CProfile> LoadProfile(LPCSTR path, const ProfileFormat& format) {
  // Made before the file is opened, so callers get a profile object even when there is nothing to
  // read.
  auto profile = std::make_unique<CProfile>();
  STAIR_FILE* reader = OpenStairFile(path, "rt");
  if (reader == nullptr) return profile;
  char line[STAIR_LINE_SIZE];
  // The message needs a line that was really read; an empty file passes both checks silently and
  // ends as a profile without points.
  if (ReadKeywordLine(reader, line, true) && std::strcmp(line, format.header) != 0)
    ShowMessageById(format.badHeader, MB_OK | MB_ICONINFORMATION);
  if (ReadKeywordLine(reader, line, true) && std::strcmp(line, "1") != 0)
    ShowMessageById(format.badVersion, MB_OK | MB_ICONINFORMATION);
  char field[STAIR_LINE_SIZE];
  // Each remaining line is one point: 0.05|0.1 gives x 0.05 and y 0.1. A line without a separator
  // gets y 0, because the missing field comes back empty.
  while (ReadKeywordLine(reader, line, true)) {
    Point2D p;
    GetDelimitedField(line, field, 0, '|');
    p.x = std::atof(field);
    GetDelimitedField(line, field, 1, '|');
    p.y = std::atof(field);
    profile->points.push_back(p);
  }
  // Neither of the two readers used above raises STAIR_FILE, so this is reached without a catch.
  CloseStairFile(reader);
  return profile;
}

}  // namespace

std::unique_ptr<CProfile> CProfile::LoadHandrail(LPCSTR path) { return LoadProfile(path, HANDRAIL_FORMAT); }
std::unique_ptr<CProfile> CProfile::LoadBaluster(LPCSTR path) { return LoadProfile(path, BALUSTER_FORMAT); }

bool CProfile::Load(CBinaryFile& file) {
  int32_t count = 0;
  // Cleared before the count is read, so a failure there leaves an empty profile and not the old
  // points.
  points.clear();
  if (!file.ReadInt(&count)) return false;
  // A damaged count must not ask for more memory than the file could hold.
  if (count < 0 || count > file.GetRemaining() / 16) {
    file.FailRead();
    return false;
  }
  // The check above reckons 16 bytes a point, so 160 remaining bytes admit at most 10. If a point
  // then fails to read, the list keeps its full length, and callers must go by the return value.
  points.resize(static_cast<size_t>(count));
  for (Point2D& p : points)
    if (!file.ReadPoint2(&p)) return false;
  return true;
}

void CProfile::Write(CBinaryFile& file) const {
  file.WriteInt(static_cast<int32_t>(points.size()));
  for (const Point2D& p : points) file.WritePoint2(p);
}

void CProfile::GetExtents(Box2D& out) const {
  // The limits start inverted so that the first point replaces all four.
  out.minX = out.minY = 1.7e200;
  out.maxX = out.maxY = -1.7e200;
  for (const Point2D& p : points) {
    out.minX = std::min(out.minX, p.x);
    out.minY = std::min(out.minY, p.y);
    out.maxX = std::max(out.maxX, p.x);
    out.maxY = std::max(out.maxY, p.y);
  }
}

void CProfile::GetBalusterExtents(Box2D& out, bool symmetric) const {
  GetExtents(out);
  if (!symmetric) return;
  // The second line uses the maximum just widened: x from -0.08 to 0.05 first gets the maximum
  // 0.08, then keeps -0.08; x from -0.02 to 0.05 keeps 0.05 and gets the minimum -0.05.
  out.maxX = std::max(out.maxX, -out.minX);
  out.minX = std::min(out.minX, -out.maxX);
}

void CProfile::Sweep(CStairDefinition& definition, const Point3D& start, const Point3D& end, double startAngle,
                     double endAngle, bool startCap, bool endCap) const {
  if (points.empty()) return;
  definition.AddFaceSeparator();
  LPCSTR texture = definition.textures[STAIR_TEXTURE_HANDRAIL];
  // The profile's x runs level in the direction of the angle and its y straight up: at 90 degrees
  // the point (0.03, 0.05) lies 0.03 along y and 0.05 above the origin.
  auto place = [](const Point3D& origin, double angle, const Point2D& p) {
    return Point3D{origin.x + p.x * std::cos(angle * RADIANS_PER_DEGREE),
                   origin.y + p.x * std::sin(angle * RADIANS_PER_DEGREE), origin.z + p.y};
  };
  size_t n = points.size();
  std::vector<Point3D> startFrame, endFrame;
  for (const Point2D& p : points) {
    startFrame.push_back(place(start, startAngle, p));
    endFrame.push_back(place(end, endAngle, p));
  }
  for (size_t i = 0; i < n; ++i) {
    // The remainder joins the last point to the first, so the outline is closed without repeating
    // a point in the file.
    size_t j = (i + 1) % n;
    // The corners go round the strip: across the start, along to the end, back across and home.
    // Edges 0 and 2 therefore lie on the ends and edges 1 and 3 run lengthwise, which is the order
    // of the flags below.
    Point3D quad[4] = {startFrame[i], startFrame[j], endFrame[j], endFrame[i]};
    // The cross edges show only where a cap closes the end; the long edges always.
    BYTE visible[4] = {static_cast<BYTE>(startCap ? 1 : 0), 1, static_cast<BYTE>(endCap ? 1 : 0), 1};
    definition.AddPolygonOrFan(quad, visible, 4, STAIR_FACE_HANDRAIL, texture);
  }
  std::vector<BYTE> all(n, 1);
  if (startCap)
    definition.AddPolygonOrFan(startFrame.data(), all.data(), static_cast<int32_t>(n), STAIR_FACE_HANDRAIL, texture);
  if (endCap)
    definition.AddPolygonOrFan(endFrame.data(), all.data(), static_cast<int32_t>(n), STAIR_FACE_HANDRAIL, texture);
}

void CProfile::Revolve(CStairDefinition& definition, const Point3D& top, double height, int32_t sides) const {
  // Fewer than one side would also break the division that gives the step.
  if (points.empty() || sides < 1) return;
  definition.AddFaceSeparator();
  LPCSTR texture = definition.textures[STAIR_TEXTURE_BALUSTER];
  Box2D extents;
  GetExtents(extents);
  double range = extents.maxY - extents.minY;
  // Only the height is scaled, the radii stay as drawn. A y range of 2 and a height of 0.9 give
  // 0.45; a flat profile keeps 1 and avoids dividing by zero.
  double scale = range > 1e-7 ? height / range : 1.0;
  double step = 360.0 / sides;
  auto place = [&](const Point2D& p, double angle) {
    // With y from 0 to 2, height 0.9 and top.z 3, the lowest point comes to 2.1 and the highest to
    // 3.
    return Point3D{p.x * std::cos(angle * RADIANS_PER_DEGREE) + top.x,
                   p.x * std::sin(angle * RADIANS_PER_DEGREE) + top.y, p.y * scale + top.z - height};
  };
  BYTE visible[4] = {1, 1, 1, 1};
  for (int32_t k = 0; k < sides; ++k) {
    double t0 = k * step;
    double t1 = t0 + step;
    // Unlike in Sweep the outline stays open: the last point is not joined to the first, and a
    // single point gives no faces.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      Point3D quad[4] = {place(points[i], t0), place(points[i], t1), place(points[i + 1], t1),
                         place(points[i + 1], t0)};
      definition.AddPolygonOrFan(quad, visible, 4, STAIR_FACE_BALUSTER, texture);
    }
  }
}
