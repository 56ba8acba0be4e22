// Camera paths: the smooth path through the key frames, the stored record and a project holding a path.
#include "render/CameraPath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/BinaryFile.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "tests/drafting/DraftingFixture.h"
#include "tests/shell/AppFixture.h"

namespace orv::testing {
namespace {

// Keeps the camera path kind registered for the length of each test: after the base fixture is up,
// and withdrawn before it comes down. The record tests ask CreateObjectOfKind for KIND_CAMPATH in
// between.
class CameraPath : public DraftingTest {
 protected:
  void SetUp() override {
    DraftingTest::SetUp();
    CCameraPath::Register();
  }
  void TearDown() override {
    CCameraPath::Unregister();
    DraftingTest::TearDown();
  }
};

// The uniform cubic B-spline of four control values at t, from the textbook basis functions.
double UniformCubic(double p0, double p1, double p2, double p3, double t) {
  const double s = 1 - t;
  // At t = 0 the weights are 1/6, 4/6, 1/6 and 0, so a span starts at a blend of three control
  // values and not at the second one itself.
  return (s * s * s * p0 + (3 * t * t * t - 6 * t * t + 4) * p1 + (-3 * t * t * t + 3 * t * t + 3 * t + 1) * p2 +
          t * t * t * p3) /
         6;
}

TEST_F(CameraPath, ThreeKeyframesAndAHundredFramesGiveAHundredAndThreePointsOnTheSpline) {
  CCameraPath path(window.get());
  path.AddKeyframe(0, 0, 1.5, 0, 90, 0);
  path.AddKeyframe(6, 2, 1.5, 5, 45, 0);
  path.AddKeyframe(8, 9, 3.5, 0, 0, 2);
  ASSERT_EQ(path.Keyframes().size(), 3u);
  EXPECT_EQ(path.Keyframes()[1].upwardLookAngle, 5);
  EXPECT_EQ(path.Keyframes()[1].direction, 45);
  EXPECT_EQ(path.Keyframes()[2].leanAngle, 2);

  // The count goes in as the number of points wanted and comes back as the number made.
  int32_t count = 100;
  std::vector<Point3D> points;
  path.SamplePath(count, points);
  // 100 rounded up to 102, a multiple of the three key frames; 51 samples in each of the two spans, and the start.
  ASSERT_EQ(count, 103);
  ASSERT_EQ(points.size(), 103u);
  // The control polygon: 2 K0 - K1, the key frames, 2 K2 - K1.
  const double xs[5] = {-6, 0, 6, 8, 10}, ys[5] = {-2, 0, 2, 9, 16}, zs[5] = {1.5, 1.5, 1.5, 3.5, 5.5};
  // Each span takes four neighbouring control values, starting at its own index. Sample 51 is
  // checked twice, as t = 1 of the first span and t = 0 of the second. Both give x = (0 + 4 * 6 +
  // 8) / 6 = 5.33, so the path passes near the middle key frame, not through it.
  for (int32_t span = 0; span < 2; ++span)
    for (int32_t j = 0; j <= 51; ++j) {
      const size_t at = static_cast<size_t>(span * 51 + j);
      const double t = j / 51.0;
      const int32_t i = span;
      EXPECT_NEAR(points[at].x, UniformCubic(xs[i], xs[i + 1], xs[i + 2], xs[i + 3], t), 1e-9) << at;
      EXPECT_NEAR(points[at].y, UniformCubic(ys[i], ys[i + 1], ys[i + 2], ys[i + 3], t), 1e-9) << at;
      EXPECT_NEAR(points[at].z, UniformCubic(zs[i], zs[i + 1], zs[i + 2], zs[i + 3], t), 1e-9) << at;
    }
  // The mirrored outer control points make the path begin and end exactly on key frames: the last
  // y is (2 + 4 * 9 + 16) / 6 = 9.
  EXPECT_NEAR(points.front().x, 0, 1e-12);
  EXPECT_NEAR(points.back().y, 9, 1e-12);

  // One key frame is no path.
  CCameraPath single(window.get());
  single.AddKeyframe(1, 1, 1, 0, 0, 0);
  count = 100;
  // The vector still holds the 103 points from above, so the call has to empty it as well as set
  // the count to 0.
  single.SamplePath(count, points);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(points.empty());
}

TEST_F(CameraPath, TheRecordRoundTripsByteForByte) {
  CCameraPath path(window.get());
  path.AddKeyframe(1.5, -2, 1.8, -10, 350, 0.5);
  path.AddKeyframe(4, 3, 2.2, 15, 10, -1);
  // Points set by hand keep the expected bytes independent of the sampling.
  path.SetPathPoints({{1.5, -2, 1.8}, {2.5, 0.5, 2}, {4, 3, 2.2}});
  EXPECT_EQ(path.GetKind(), KIND_CAMPATH);
  EXPECT_EQ(path.m_color, 1);
  EXPECT_EQ(path.m_drawPass, 2);
  const std::string folder = ProgramFolder();
  // The part written by WriteBase is taken as it comes; only what the path adds after it is
  // spelled out below.
  const std::string base = StreamBytes(folder, [&](CBinaryFile& s) { path.WriteBase(s); });
  const std::string whole = StreamBytes(folder, [&](CBinaryFile& s) { path.Write(&s, nullptr); });
  std::string expected = base;
  auto putInt = [&](int32_t v) {
    // Low byte first, so 3 becomes 03 00 00 00. The cast to unsigned keeps the shift well defined
    // for negative values.
    for (int i = 0; i < 4; ++i) expected += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  };
  auto putDouble = [&](double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) expected += static_cast<char>((bits >> (8 * i)) & 0xFF);
  };
  putInt(3);
  for (double v : {1.5, -2.0, 1.8, 2.5, 0.5, 2.0, 4.0, 3.0, 2.2}) putDouble(v);
  // The lean is stored before the direction, the reverse of AddKeyframe's order: the arguments
  // -10, 350, 0.5 become -10, 0.5, 350.
  putInt(2);
  // Per key frame: x, y, z, the upward look, the lean, the direction.
  for (double v : {1.5, -2.0, 1.8, -10.0, 0.5, 350.0, 4.0, 3.0, 2.2, 15.0, -1.0, 10.0}) putDouble(v);
  EXPECT_EQ(whole, expected);

  const std::string file = ProgramPath("path.bin");
  {
    CBinaryFile out(WindowsPathFromHost(file).c_str(), ORV_FILE_WRITE, ORV_SETTINGS_FILE_HEADER, false);
    path.Write(&out, nullptr);
    out.Close();
  }
  CBinaryFile in(WindowsPathFromHost(file).c_str(), ORV_FILE_READ, ORV_SETTINGS_FILE_HEADER, false);
  std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_CAMPATH, window.get(), in));
  ASSERT_NE(read, nullptr);
  // An object coming back does not prove that its record was read whole, so the stream is asked
  // too.
  EXPECT_FALSE(in.HasReadFailed());
  auto* back = dynamic_cast<CCameraPath*>(read.get());
  ASSERT_NE(back, nullptr);
  // Writing the object again compares every stored field at once, the base part included.
  EXPECT_EQ(StreamBytes(folder, [&](CBinaryFile& s) { back->Write(&s, nullptr); }), whole);
  std::unique_ptr<CDrawObject> copy(back->Clone());
  EXPECT_EQ(StreamBytes(folder, [&](CBinaryFile& s) { copy->Write(&s, nullptr); }), whole);
}

TEST_F(CameraPath, ARecordWithAnImpossibleCountFailsTheRead) {
  CCameraPath path(window.get());
  const std::string file = ProgramPath("broken.bin");
  {
    CBinaryFile out(WindowsPathFromHost(file).c_str(), ORV_FILE_WRITE, ORV_SETTINGS_FILE_HEADER, false);
    path.WriteBase(out);
    // The file ends right after this count, with neither points nor key frames behind it.
    out.WriteInt(1000000);  // points the file cannot hold
    out.Close();
  }
  CBinaryFile in(WindowsPathFromHost(file).c_str(), ORV_FILE_READ, ORV_SETTINGS_FILE_HEADER, false);
  std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_CAMPATH, window.get(), in));
  EXPECT_TRUE(in.HasReadFailed());
  // The reader may return no object or an incomplete one; the cast of a null pointer stays null,
  // and an object that does come back must hold no points.
  if (auto* back = dynamic_cast<CCameraPath*>(read.get())) {
    EXPECT_TRUE(back->PathPoints().empty());
  }
}

// The same registration around a project fixture; it has to last through the reopening as well as
// the saving, since both happen inside the test.
class CameraPathProject : public DraftingProjectTest {
 protected:
  void SetUp() override {
    DraftingProjectTest::SetUp();
    CCameraPath::Register();
  }
  void TearDown() override {
    CCameraPath::Unregister();
    DraftingProjectTest::TearDown();
  }
};

TEST_F(CameraPathProject, AProjectHoldingTwoPathsSavesAndReopens) {
  CDrawingWnd* plan = Plan(*project);
  for (double y : {0.0, 5.0}) {
    auto* path = new CCameraPath(plan);
    path->AddKeyframe(0, y, 1.7, 0, 0, 0);
    path->AddKeyframe(4, y + 1, 1.7, 0, 30, 0);
    // Ten is already a multiple of the two key frames, so ten samples and the start make the 11
    // points expected after reopening.
    int32_t count = 10;
    std::vector<Point3D> points;
    path->SamplePath(count, points);
    path->SetPathPoints(points);
    path->AssignHandle();
    // Two paths are never duplicates of each other, though their unused node points coincide.
    EXPECT_EQ(path->AddToWindow(plan, 0), path);
  }
  const std::unique_ptr<CProject> loaded = RoundTripProjectFile();
  ASSERT_NE(loaded, nullptr);
  std::vector<CCameraPath*> paths;
  CObjectSet* objects = Plan(*loaded)->GetObjectTable();
  CObjectSetNode* node = objects->GetFirstNode();
  for (int32_t i = 0; i < objects->GetCount() && node; ++i, node = node->next)
    if (auto* path = dynamic_cast<CCameraPath*>(static_cast<CDrawObject*>(node->item))) paths.push_back(path);
  ASSERT_EQ(paths.size(), 2u);
  // The table is expected to keep the order of adding: the second path was made with y = 5, which
  // puts its second key frame at 6.
  EXPECT_EQ(paths[1]->Keyframes()[1].y, 6);
  EXPECT_EQ(paths[1]->Keyframes()[1].direction, 30);
  EXPECT_EQ(paths[0]->PathPoints().size(), 11u);
}

}  // namespace
}  // namespace orv::testing
