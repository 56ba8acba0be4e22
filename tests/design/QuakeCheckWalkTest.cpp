// The beam sums at a joint with the beam-end capacities kept for a pass: the same numbers as computed afresh, kept
// while the pass lives even when a beam changes, computed afresh again after it, and a nested pass handing back to
// the outer one.
#include <gtest/gtest.h>

#include <cmath>

#include "design/QuakeCheckWalk.h"
#include "design/Section.h"
#include "tests/design/QuakeChecksFixture.h"

namespace {

class QuakeCheckWalk : public orv::testing::QuakeChecksTest {
 protected:
  // A joint at the origin under a 40 × 40 column: one beam leaving along x, one arriving from the left along x and
  // one leaving along y, 30 × 70, of different bars so that every end has its own capacities.
  void SetUp() override {
    QuakeChecksTest::SetUp();
    Storeys(2, 3);
    ColumnAt(1, {0, 0}, 0.4);
    east_ = BeamAt(1, {0, 0}, {5, 0}, 0.3, 0.7);
    west_ = BeamAt(1, {-5, 0}, {0, 0}, 0.3, 0.7);
    north_ = BeamAt(1, {0, 0}, {0, 5}, 0.3, 0.7);
    BeamBars(east_, 6, 4, 20);
    BeamBars(west_, 5, 3, 16);
    BeamBars(north_, 4, 4, 14);
    Regenerate(1);
    node_ = east_->GetNode(0);
    ASSERT_NE(nullptr, node_);
  }
  design::JointBeamSums Sums(double direction) const { return design::SumJointBeamCapacities({node_}, direction); }
  static void ExpectSame(const design::JointBeamSums& a, const design::JointBeamSums& b, const char* what) {
    EXPECT_EQ(a.positiveBottom, b.positiveBottom) << what;
    EXPECT_EQ(a.positiveTop, b.positiveTop) << what;
    EXPECT_EQ(a.negativeTop, b.negativeTop) << what;
    EXPECT_EQ(a.negativeBottom, b.negativeBottom) << what;
    EXPECT_EQ(a.beams, b.beams) << what;
  }

  CBeam* east_ = nullptr;
  CBeam* west_ = nullptr;
  CBeam* north_ = nullptr;
  const CNode* node_ = nullptr;
};

}  // namespace

TEST_F(QuakeCheckWalk, KeptBeamEndCapacitiesGiveTheFreshSumsAndHoldUntilThePassEnds) {
  const double directions[] = {0, 90, 30};
  design::JointBeamSums fresh[3];
  for (int32_t i = 0; i < 3; ++i) fresh[i] = Sums(directions[i]);
  // The joint's three beams: along x the east beam's start (positive) and the west beam's end (negative) count in
  // full, the north beam not at all.
  ASSERT_EQ(3, fresh[0].beams);
  const double eastTop = CalcBeamMomentCapacity(*east_, BEAM_POSITION_LEFT_SUPPORT, BEAM_FACE_TOP, true, false);
  const double westBottom = CalcBeamMomentCapacity(*west_, BEAM_POSITION_RIGHT_SUPPORT, BEAM_FACE_BOTTOM, true, false);
  EXPECT_NEAR(eastTop, fresh[0].positiveTop, 1e-12 * eastTop);
  EXPECT_NEAR(westBottom, fresh[0].negativeBottom, 1e-12 * westBottom);
  ASSERT_GT(eastTop, 0);
  {
    const design::CBeamEndCapacities pass;
    // Each direction twice: the first computes the ends, the second takes them kept; both equal the fresh sums.
    for (int32_t round = 0; round < 2; ++round)
      for (int32_t i = 0; i < 3; ++i) ExpectSame(fresh[i], Sums(directions[i]), "within the pass");
    // A beam changed within the pass keeps its first capacities there.
    BeamBars(east_, 8, 6, 25);
    ExpectSame(fresh[0], Sums(0), "changed within the pass");
    {
      const design::CBeamEndCapacities inner;
      EXPECT_GT(Sums(0).positiveTop, fresh[0].positiveTop) << "a nested pass computes its own";
    }
    ExpectSame(fresh[0], Sums(0), "back in the outer pass");
  }
  // After the pass the sums follow the beams again.
  const design::JointBeamSums after = Sums(0);
  const double changedTop = CalcBeamMomentCapacity(*east_, BEAM_POSITION_LEFT_SUPPORT, BEAM_FACE_TOP, true, false);
  EXPECT_NEAR(changedTop, after.positiveTop, 1e-12 * changedTop);
  EXPECT_GT(after.positiveTop, fresh[0].positiveTop);
}
