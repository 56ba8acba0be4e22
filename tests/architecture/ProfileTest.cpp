// Handrail and baluster profiles: their files with tolerated headers and told faults, extents, the stored form, the
// swept handrail and the revolved baluster measured against their solids.
#include "architecture/Profile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/BinaryFile.h"
#include "tests/architecture/StairTestSupport.h"

using namespace stairtest;
using orv::testing::ExpectMessageBox;

namespace {

// Checks how CProfile reads, measures, stores and turns outlines into faces. Text files written by
// the tests go through the loaders, while outlines built in memory go straight to the extents, the
// binary form, Sweep and Revolve. The last two append faces to a CStairDefinition, from which
// GroupFaces drops the leading empty face and FaceArea measures the rest against areas worked out
// by hand. Expected message boxes have to be announced before the load that raises them.
class ProfileTest : public StairFileTest {};

// The faces after the group's opening break.
std::vector<StairFace> GroupFaces(const CStairDefinition& definition) {
  EXPECT_FALSE(definition.faces.empty());
  // EXPECT_FALSE records a failure but does not stop, so this return keeps faces[0] from being
  // read in an empty vector.
  if (definition.faces.empty()) return {};
  EXPECT_TRUE(definition.faces[0].points.empty());
  return std::vector<StairFace>(definition.faces.begin() + 1, definition.faces.end());
}

// Half the length of the summed cross products of neighbouring corners. For a flat polygon this
// holds in any position and either winding, so sides and caps need no separate formula. Fewer than
// three points give 0.
double FaceArea(const StairFace& face) {
  double x = 0, y = 0, z = 0;
  const auto& p = face.points;
  for (size_t i = 0; i < p.size(); ++i) {
    const Point3D& a = p[i];
    // The modulo closes the outline: with four points, i = 3 pairs p[3] with p[0].
    const Point3D& b = p[(i + 1) % p.size()];
    x += a.y * b.z - a.z * b.y;
    y += a.z * b.x - a.x * b.z;
    z += a.x * b.y - a.y * b.x;
  }
  return 0.5 * std::sqrt(x * x + y * y + z * z);
}

CProfile MakeProfile(std::initializer_list<Point2D> points) {
  CProfile profile;
  profile.points = points;
  return profile;
}

}  // namespace

TEST_F(ProfileTest, ProfileFilesAreReadPointByPoint) {
  // Leading blanks, trailing // remarks, an empty line and spaces around the bar are all put in on
  // purpose; the four points must come out as if none were there.
  std::string handrail = Write(
      "   TREADWORKER_HANDRAIL   // a handrail\n1\n\n-0.02|0\n0.02 | 0 // right foot\n0.02|0.04\n-0.02\n", "round.hnr");
  std::unique_ptr<CProfile> profile = CProfile::LoadHandrail(handrail.c_str());
  ASSERT_EQ(profile->points.size(), 4u);
  EXPECT_EQ(profile->points[1].x, 0.02);
  EXPECT_EQ(profile->points[2].y, 0.04);
  EXPECT_EQ(profile->points[3].x, -0.02);
  EXPECT_EQ(profile->points[3].y, 0.0);  // no "|": y is 0

  std::string baluster = Write("TREADWORKER_BALUSTER\n2\n0.01|0\n0.03|0.45\n0.01|0.9\n", "old.bal");
  // Version 2 is reported, yet the three points are still loaded.
  ExpectMessageBox(IDOK, "Desteklenmeyen korkuluk versiyon numarası !");
  profile = CProfile::LoadBaluster(baluster.c_str());
  EXPECT_EQ(profile->points.size(), 3u);

  // The same file breaks two rules as a handrail: its header names a baluster and its version is
  // 2. Hence two messages from one load.
  ExpectMessageBox(IDOK, "Hatalı küpeşte dosyası !");
  ExpectMessageBox(IDOK, "Desteklenmeyen küpeşte versiyon numarası !");
  profile = CProfile::LoadHandrail(baluster.c_str());  // the wrong kind: told, still read
  EXPECT_EQ(profile->points.size(), 3u);

  // A file that cannot be found still yields a profile object, only without points, so the result
  // can be dereferenced.
  profile = CProfile::LoadBaluster(ProgramPath("missing.bal").c_str());  // no message
  EXPECT_TRUE(profile->points.empty());
}

TEST_F(ProfileTest, ExtentsCoverThePointsAndMayBeMadeSymmetric) {
  CProfile baluster = MakeProfile({{0.01, 0}, {0.03, 0.45}, {0.02, 0.9}});
  Box2D box;
  baluster.GetExtents(box);
  EXPECT_EQ(box.minX, 0.01);
  EXPECT_EQ(box.maxX, 0.03);
  EXPECT_EQ(box.minY, 0.0);
  EXPECT_EQ(box.maxY, 0.9);
  // The larger reach from the axis counts on both sides: x from 0.01 to 0.03 becomes -0.03 to
  // 0.03.
  baluster.GetBalusterExtents(box, true);
  EXPECT_EQ(box.minX, -0.03);
  EXPECT_EQ(box.maxX, 0.03);
  CProfile empty;
  // The box still holds the baluster's values here, so the call has to reset it. With no points it
  // stays inside out, minimum above maximum.
  empty.GetBalusterExtents(box, false);
  EXPECT_EQ(box.minX, 1.7e200);
  EXPECT_EQ(box.minY, 1.7e200);
  EXPECT_EQ(box.maxX, -1.7e200);
  EXPECT_EQ(box.maxY, -1.7e200);
}

TEST_F(ProfileTest, AStoredAndAClonedProfileKeepTheirPoints) {
  CProfile profile = MakeProfile({{0.01, 0}, {0.03, 0.45}, {0.02, 0.9}});
  std::string path = ProgramPath("profile.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, false);
    profile.Write(out);
    out.Close();
  }
  CBinaryFile in(path.c_str(), ORV_FILE_READ, ORV_BLOCK_FILE_HEADER, false);
  CProfile loaded;
  ASSERT_TRUE(loaded.Load(in));
  // Nothing left over means Load consumed exactly what Write produced.
  EXPECT_EQ(in.GetRemaining(), 0);
  std::unique_ptr<CProfile> clone = profile.Clone();
  for (const CProfile* p : {static_cast<const CProfile*>(&loaded), static_cast<const CProfile*>(clone.get())}) {
    ASSERT_EQ(p->points.size(), 3u);
    EXPECT_EQ(p->points[1].x, 0.03);
    EXPECT_EQ(p->points[2].y, 0.9);
  }
}

TEST_F(ProfileTest, AHandrailSweepGivesASideFacePerEdgeAndItsCaps) {
  CStairDefinition definition;
  std::strcpy(definition.textures[STAIR_TEXTURE_HANDRAIL], "WOOD");
  CProfile square = MakeProfile({{-0.02, 0}, {0.02, 0}, {0.02, 0.04}, {-0.02, 0.04}});
  // The cross-section stands across the line: its x runs along +y at both ends.
  square.Sweep(definition, {0, 0, 1}, {2, 0, 1}, 90.0, 90.0, true, true);
  std::vector<StairFace> faces = GroupFaces(definition);
  // Four edges give four sides, and the two ends add one cap each.
  ASSERT_EQ(faces.size(), 6u);
  double sides = 0.0;
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(faces[i].points.size(), 4u);
    EXPECT_EQ(faces[i].colour, STAIR_FACE_HANDRAIL);
    EXPECT_EQ(faces[i].texture, "WOOD");
    EXPECT_EQ(faces[i].edgeVisible, (std::vector<BYTE>{1, 1, 1, 1}));
    sides += FaceArea(faces[i]);
  }
  EXPECT_NEAR(sides, 2.0 * 0.16, 1e-12);  // the perimeter times the length
  // Corner 0 of the first side is profile point (-0.02, 0) at the start of the line: x becomes y =
  // -0.02, and y is added to the line's height, 1 + 0.
  EXPECT_NEAR(faces[0].points[0].y, -0.02, 1e-12);
  EXPECT_NEAR(faces[0].points[0].z, 1.0, 1e-12);
  EXPECT_NEAR(faces[0].points[2].x, 2.0, 1e-12);
  for (int i = 4; i < 6; ++i) {
    EXPECT_EQ(faces[i].points.size(), 4u);
    // Each cap is the square itself, 0.04 x 0.04 = 0.0016.
    EXPECT_NEAR(FaceArea(faces[i]), 0.0016, 1e-12);
  }

  CStairDefinition open;
  square.Sweep(open, {0, 0, 1}, {2, 0, 1}, 90.0, 90.0, false, false);
  faces = GroupFaces(open);
  ASSERT_EQ(faces.size(), 4u);
  // With both closing flags off the caps are gone, and edges 0 and 2 of a side are hidden while 1
  // and 3 stay drawn.
  EXPECT_EQ(faces[0].edgeVisible, (std::vector<BYTE>{0, 1, 0, 1}));
}

TEST_F(ProfileTest, ABalusterRevolvesIntoQuadrilateralsScaledToItsHeight) {
  CStairDefinition definition;
  CProfile baluster = MakeProfile({{0.02, 0}, {0.03, 0.2}, {0.015, 0.45}, {0.03, 0.7}, {0.02, 0.9}});
  Point3D top{5, 6, 3};
  // The point given is the top of the baluster, so the 0.8 high body hangs from z = 3 down to 2.2.
  baluster.Revolve(definition, top, 0.8, 8);
  std::vector<StairFace> faces = GroupFaces(definition);
  // Five profile points make four bands, each split into 8 sides: 4 x 8 = 32.
  ASSERT_EQ(faces.size(), 32u);
  double lowest = 1e9, highest = -1e9;
  for (const StairFace& face : faces) {
    EXPECT_EQ(face.points.size(), 4u);
    EXPECT_EQ(face.colour, STAIR_FACE_BALUSTER);
    for (const Point3D& p : face.points) {
      lowest = std::min(lowest, p.z);
      highest = std::max(highest, p.z);
      // The distance from the axis cannot be negative, so this is an upper bound: the widest
      // radius, 0.03, plus a little slack.
      EXPECT_NEAR(std::hypot(p.x - top.x, p.y - top.y), 0.0, 0.031);
    }
  }
  EXPECT_NEAR(lowest, top.z - 0.8, 1e-12);  // the foot
  EXPECT_NEAR(highest, top.z, 1e-12);
  // Face 1 starts at the second profile point, so faces run up the profile before going round. The
  // 0.9 high profile is squeezed into 0.8, which puts 0.2 at about 0.178 above the foot.
  EXPECT_NEAR(faces[1].points[0].z - lowest, 0.2 * 0.8 / 0.9, 1e-12);

  // An empty profile or zero sides must leave the definition untouched, without even the group's
  // opening break.
  CProfile empty;
  CStairDefinition none;
  empty.Revolve(none, top, 0.8, 8);
  empty.Sweep(none, {0, 0, 0}, {1, 0, 0}, 0.0, 0.0, true, true);
  baluster.Revolve(none, top, 0.8, 0);
  EXPECT_TRUE(none.faces.empty());
}

TEST_F(ProfileTest, ARevolvedProfilesAreaApproachesPappusGuldinus) {
  // Pappus-Guldinus: a curve of length L whose centroid lies at distance r from the axis sweeps 2 pi r L. Piece by
  // piece, a straight piece from (x1, y1) to (x2, y2) gives pi (x1 + x2) times its length.
  CProfile profile = MakeProfile({{0.02, 0}, {0.04, 0.3}, {0.025, 0.6}, {0.03, 0.9}});
  double exact = 0.0;
  for (size_t i = 0; i + 1 < profile.points.size(); ++i) {
    const Point2D& a = profile.points[i];
    const Point2D& b = profile.points[i + 1];
    // The first piece, for example, gives pi x 0.06 x 0.3007, about 0.0567.
    exact += M_PI * (a.x + b.x) * std::hypot(b.x - a.x, b.y - a.y);
  }
  // Starts far above any real error so that the first round passes the comparison.
  double previousError = 1e9;
  for (int32_t sides : {8, 32, 128, 512}) {
    CStairDefinition definition;
    // The height equals the profile's own 0.9, so nothing is scaled and the exact area applies as
    // computed.
    profile.Revolve(definition, {0, 0, 0.9}, 0.9, sides);
    double area = 0.0;
    for (const StairFace& face : GroupFaces(definition)) area += FaceArea(face);
    double error = std::fabs(area - exact) / exact;
    EXPECT_LT(area, exact);  // the inscribed polygons fall short
    EXPECT_LT(error, previousError);
    previousError = error;
  }
  // The shortfall drops with the square of the side count: roughly 1e-4 at 128 sides and 6e-6 at
  // 512, so only the last round is held to this limit.
  EXPECT_LT(previousError, 1e-4);
}
