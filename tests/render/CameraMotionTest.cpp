// The camera's flight along a path: the turns between key frames, the angles spread over the frames, and the names
// of the recorded frames.
#include "render/CameraMotion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/CameraPath.h"
#include "tests/drafting/DraftingFixture.h"

namespace orv::testing {
namespace {

using CameraMotion = DraftingTest;

TEST_F(CameraMotion, FrameFileNamesFollowTheChosenFile) {
  struct Case {
    std::string chosen;
    int32_t frame;
    std::string expected;
  };
  const Case cases[] = {
      {"C:\\film\\x.bmp", 0, "C:\\film\\x0000000.bmp"},
      {"C:\\film\\ab", 0, "C:\\film\\ab000000.bmp"},
      {"C:\\film\\anim.bmp", 12, "C:\\film\\ani00012.bmp"},
      {"C:\\film\\anim.bmp", 0, "C:\\film\\ani00000.bmp"},
      {"/tmp/kare ler/anim.bmp", 12, "/tmp/kare ler/ani00012.bmp"},
      {"C:\\a/b\\.bmp", 7, "C:\\a/b\\00000007.bmp"},
      {"C:\\film\\anim.bmp", 123456, "C:\\film\\ani123456.bmp"},
  };
  for (const Case& c : cases) {
    std::string name = "unchanged";
    ASSERT_TRUE(MakeFrameFileName(name, FramePrefix(c.chosen), c.chosen, c.frame)) << c.chosen;
    EXPECT_EQ(name, c.expected) << c.chosen;
  }
  std::string name = "unchanged";
  EXPECT_FALSE(MakeFrameFileName(name, "ani", "anim.bmp", 0));
  EXPECT_EQ(name, "unchanged");
}

TEST_F(CameraMotion, AnglesTurnTheShorterWayOrShowAngleError) {
  EXPECT_NEAR(CameraAngleStep(10, 350), 20, 1e-9);
  EXPECT_NEAR(CameraAngleStep(350, 10), -20, 1e-9);
  EXPECT_NEAR(CameraAngleStep(90, 0), 90, 1e-9);
  EXPECT_NEAR(CameraAngleStep(0, 270), 90, 1e-9);
  EXPECT_EQ(CameraAngleStep(45, 45), 0);
  EXPECT_TRUE(MessageBoxes().empty());
  ExpectMessageBox(IDOK, "Angle Error");
  EXPECT_EQ(CameraAngleStep(-10, 0), 0);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST_F(CameraMotion, EachSegmentsTurnIsSpreadOverItsFrames) {
  // Two key frames 10 m apart: the direction goes from 350 to 10 over the path, the upward look cannot reach -10.
  CCameraPath path(window.get());
  path.AddKeyframe(0, 0, 1.5, 0, 350, 0);
  path.AddKeyframe(10, 0, 1.5, -10, 10, 4);
  ExpectMessageBox(IDOK, "Angle Error");
  CCameraMotion motion;
  ASSERT_TRUE(motion.Start(path, 20));
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  const int32_t frames = motion.GetFrameCount();
  ASSERT_EQ(frames, 21);
  EXPECT_NEAR(motion.GetPosition(0).x, 0, 1e-12);
  EXPECT_NEAR(motion.GetPosition(20).x, 10, 1e-12);
  std::vector<double> directions;
  for (int32_t k = 0; k < frames; ++k) {
    directions.push_back(motion.m_direction);
    EXPECT_EQ(motion.m_upwardLookAngle, 0) << k;
    EXPECT_NEAR(motion.m_leanAngle, 4.0 * k / frames, 1e-9) << k;
    motion.Advance();
  }
  // +20 over the 21 frames of the one segment, never the long way round.
  for (int32_t k = 0; k < frames; ++k) EXPECT_NEAR(directions[static_cast<size_t>(k)], 350 + 20.0 * k / frames, 1e-9);
  EXPECT_EQ(MessageBoxes().size(), 1u);
}

TEST_F(CameraMotion, TheSecondSegmentTurnsFromWhereTheFirstEnded) {
  // Equal segments of 3 key frames, 100 frames wanted: 103 made, 51 whole frames fall to each segment.
  CCameraPath path(window.get());
  path.AddKeyframe(0, 0, 1.5, 0, 0, 0);
  path.AddKeyframe(5, 0, 1.5, 0, 90, 0);
  path.AddKeyframe(10, 0, 1.5, 0, 180, 0);
  CCameraMotion motion;
  ASSERT_TRUE(motion.Start(path, 100));
  ASSERT_EQ(motion.GetFrameCount(), 103);
  std::vector<double> directions;
  for (int32_t k = 0; k < 103; ++k) {
    directions.push_back(motion.m_direction);
    motion.Advance();
  }
  // Each frame of the first segment turns 90 / 51.5; the 52nd step is already the second segment's.
  EXPECT_NEAR(directions[51], 51 * 90 / 51.5, 1e-9);
  EXPECT_NEAR(directions[52], 52 * 90 / 51.5, 1e-9);
  EXPECT_NEAR(directions[53], 52 * 90 / 51.5 + 90 / 51.5, 1e-9);
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(CameraMotion, CoincidingKeyframesKeepTheAnglesAndTooFewMakeNoMotion) {
  CCameraPath still(window.get());
  still.AddKeyframe(2, 2, 1.5, 0, 0, 0);
  still.AddKeyframe(2, 2, 1.5, 30, 90, 0);
  CCameraMotion motion;
  ASSERT_TRUE(motion.Start(still, 10));
  for (int32_t k = 0; k < motion.GetFrameCount(); ++k) {
    EXPECT_EQ(motion.m_direction, 0);
    EXPECT_EQ(motion.m_upwardLookAngle, 0);
    motion.Advance();
  }
  CCameraPath single(window.get());
  single.AddKeyframe(2, 2, 1.5, 0, 0, 0);
  EXPECT_FALSE(motion.Start(single, 10));
  EXPECT_EQ(motion.GetFrameCount(), 0);
  EXPECT_TRUE(MessageBoxes().empty());
}

}  // namespace
}  // namespace orv::testing
