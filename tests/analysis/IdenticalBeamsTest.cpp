// Identical beams: the span tolerance, the mirrored match of two beams beside mirror-image slabs, which records move
// and how their keys follow the slabs, the beams that take no part, and a grid of alike beams ending as the pair loop
// leaves them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/loads/IdenticalBeams.h"
#include "structure/ClearSpans.h"
#include "structure/SlabHole.h"
#include "tests/analysis/LoadsFixture.h"

namespace {

class IdenticalBeams : public orv::testing::LoadsTest {
 protected:
  void SetUp() override {
    LoadsTest::SetUp();
    plan_ = Storey(0)->GetWindow();
  }
  CSlabHole* AddHole(CSlab* slab, std::initializer_list<Point2D> outline) {
    auto* hole = new CSlabHole(plan_);
    hole->RemoveNodePoints(hole->GetPointCount());
    for (const Point2D& p : outline) hole->AppendNodePoint(p.x, p.y, 0);
    hole->AssignHandle();
    plan_->GetObjectTable()->Add(hole);
    hole->LinkParent(slab, true);
    slab->ComputeArea();
    return hole;
  }
  // A record as the transfers add it: the load given negated at a point of the beam's axis.
  static void Record(CBeam* beam, double position, double value, int32_t key, BYTE type) {
    const Segment2D axis{{beam->m_x[0], beam->m_y[0]}, {beam->m_x[1], beam->m_y[1]}};
    const double t = position / std::hypot(axis.p2.x - axis.p1.x, axis.p2.y - axis.p1.y);
    beam->AddPointLoad(axis.p1.x + t * (axis.p2.x - axis.p1.x), axis.p1.y + t * (axis.p2.y - axis.p1.y), axis, -value,
                       key, type);
  }

  CDrawingWnd* plan_ = nullptr;
};

}  // namespace

TEST_F(IdenticalBeams, ClearSpansWithinHalfAPercentPlusFiveMillimetresCountAsEqual) {
  const struct {
    double a, b;
    bool equal;
  } cases[] = {{5.00, 5.02, true}, {5.02, 5.00, true}, {4.00, 4.05, false}, {5.000, 5.004, true}, {3.0, 3.0, true}};
  for (const auto& c : cases) {
    CDrawingWnd* plan = AddStorey("K");
    CBeam* a = AddBeam(plan, {0, 10}, {c.a, 10});
    CBeam* b = AddBeam(plan, {0, 20}, {c.b, 20});
    Regenerate(plan);
    // Without slabs both have only their slabless surroundings, which match: the span alone decides.
    Record(a, 1.0, 2.5, 99, 0);
    Record(b, 1.5, 4.0, 0, 0);
    EqualiseIdenticalBeamLoads(plan);
    const std::vector<BeamPointLoad>& loads = b->GetPointLoads();
    const bool copied =
        std::any_of(loads.begin(), loads.end(), [](const BeamPointLoad& l) { return l.loadCase == -1; });
    EXPECT_EQ(c.equal, copied) << c.a << " " << c.b;
    // The wall record (key 0) stays either way, after the copied ones.
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(0, loads.back().loadCase);
    EXPECT_FLOAT_EQ(4.0f, loads.back().value);
    EXPECT_EQ(c.equal ? 2u : 1u, loads.size());
  }
}

TEST_F(IdenticalBeams, ABeamBesideAMirrorImageSlabTakesTheFirstsSlabRecordsMirrored) {
  // A: 5.000 m under a slab 4 m deep with a hole near its start; B: 5.004 m under the mirror image of that slab, its
  // depth cut so that both slabs have the same area, the hole near its end.
  CBeam* a = AddBeam(plan_, {0, 0}, {5, 0});
  CBeam* b = AddBeam(plan_, {10, 0}, {15.004, 0});
  Regenerate(plan_);
  const double h = 20 / 5.004;
  CSlab* slabA = AddSlab(plan_, {{0, 0}, {5, 0}, {5, 4}, {0, 4}}, {a});
  AddHole(slabA, {{0.5, 1}, {1.5, 1}, {1.5, 2}, {0.5, 2}});
  CSlab* slabB = AddSlab(plan_, {{10, 0}, {15.004, 0}, {15.004, h}, {10, h}}, {b});
  AddHole(slabB, {{13.504, 1}, {14.504, 1}, {14.504, 2}, {13.504, 2}});
  ASSERT_NEAR(slabA->GetNetArea(), slabB->GetNetArea(), 1e-9);

  const struct {
    double position, value;
    BYTE type;
  } slabRecords[] = {{0.25, 1.5, 0}, {1.0, 2.0, 0}, {1.0, 0.5, 1}, {4.5, 3.0, 0}};
  for (const auto& r : slabRecords) Record(a, r.position, r.value, slabA->GetHandle(), r.type);
  Record(a, 2.0, 0.75, 0, 0);  // A's wall record stays A's
  Record(b, 0.4, 9.0, slabB->GetHandle(), 0);
  Record(b, 3.0, 1.25, 0, 0);  // B's own wall record
  const std::vector<BeamPointLoad> before = a->GetPointLoads();

  SignatureList a0, a1;
  CollectSlabSignatures(*a, *slabA, 0, a0);
  CollectSlabSignatures(*a, *slabA, 1, a1);
  // The midpoint, the four corners and the four corners of the hole.
  ASSERT_EQ(9u, a0.records.size());
  bool reversed = false;
  int32_t handleA = 0, handleB = 0;
  ASSERT_TRUE(MatchBeamSurroundings(*b, a0, a1, &reversed, &handleA, &handleB));
  EXPECT_TRUE(reversed);
  EXPECT_EQ(slabA->GetHandle(), handleA);
  EXPECT_EQ(slabB->GetHandle(), handleB);

  EqualiseIdenticalBeamLoads(plan_);
  EXPECT_EQ(before, a->GetPointLoads()) << "the first beam keeps its records";
  const std::vector<BeamPointLoad>& after = b->GetPointLoads();
  ASSERT_EQ(5u, after.size());
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(5.004 - slabRecords[i].position, after[i].position, 1e-6) << i;
    EXPECT_FLOAT_EQ(static_cast<float>(slabRecords[i].value), after[i].value) << i;
    EXPECT_EQ(slabRecords[i].type, after[i].kind) << i;
    EXPECT_EQ(slabB->GetHandle(), after[i].loadCase) << i;
  }
  EXPECT_EQ(0, after[4].loadCase);
  EXPECT_NEAR(3.0, after[4].position, 1e-6);
  EXPECT_FLOAT_EQ(1.25f, after[4].value);
}

TEST_F(IdenticalBeams, DifferentSurroundingsOrARibbedSlabKeepTheBeamsApart) {
  CBeam* a = AddBeam(plan_, {0, 0}, {5, 0});
  CBeam* b = AddBeam(plan_, {10, 0}, {15, 0});
  CBeam* c = AddBeam(plan_, {20, 0}, {25, 0});
  Regenerate(plan_);
  CSlab* slabA = AddSlab(plan_, {{0, 0}, {5, 0}, {5, 4}, {0, 4}}, {a});
  AddSlab(plan_, {{10, 0}, {15, 0}, {15, 3}, {10, 3}}, {b});  // shallower: its far corners lie elsewhere
  AddSlab(plan_, {{20, 0}, {25, 0}, {25, 4}, {20, 4}}, {c}, SLAB_RIBBED);
  Record(a, 1.0, 2.0, slabA->GetHandle(), 0);
  Record(b, 1.0, 3.0, 77, 0);
  Record(c, 1.0, 4.0, 88, 0);
  EqualiseIdenticalBeamLoads(plan_);
  ASSERT_EQ(1u, b->GetPointLoads().size());
  EXPECT_EQ(77, b->GetPointLoads()[0].loadCase);
  ASSERT_EQ(1u, c->GetPointLoads().size());
  EXPECT_EQ(88, c->GetPointLoads()[0].loadCase);
}

TEST_F(IdenticalBeams, AKeyOfAnotherSlabBecomesTheTargetsOtherSlabOrMinusOne) {
  CBeam* a = AddBeam(plan_, {0, 0}, {5, 0});
  CBeam* b = AddBeam(plan_, {10, 0}, {15, 0});
  CBeam* bare = AddBeam(plan_, {20, 0}, {25, 0});
  Regenerate(plan_);
  CSlab* below = AddSlab(plan_, {{10, -4}, {15, -4}, {15, 0}, {10, 0}}, {b});
  CSlab* above = AddSlab(plan_, {{10, 0}, {15, 0}, {15, 4}, {10, 4}}, {b});
  EXPECT_EQ(above->GetHandle(), MapSlabKey(*a, *b, 5, 5, above->GetHandle()));
  EXPECT_EQ(below->GetHandle(), MapSlabKey(*a, *b, 6, 5, above->GetHandle()));
  EXPECT_EQ(above->GetHandle(), MapSlabKey(*a, *b, 6, 5, below->GetHandle()));
  EXPECT_EQ(-1, MapSlabKey(*a, *bare, 6, 5, 0));
}

TEST_F(IdenticalBeams, AGridOfEqualSlabsEndsAsTheLiteralPairLoopLeavesIt) {
  // Three by three bays of 5 m, every slab alike but two with a point load, one heavier and one ribbed: beams of many
  // alike surroundings, each between two slabs whose records can match either way.
  constexpr int32_t kBays = 3;
  constexpr double kSpan = 5;
  std::vector<std::vector<CBeam*>> along(kBays + 1), across(kBays + 1);
  for (int32_t j = 0; j <= kBays; ++j)
    for (int32_t i = 0; i < kBays; ++i)
      along[j].push_back(AddBeam(plan_, {i * kSpan, j * kSpan}, {(i + 1) * kSpan, j * kSpan}));
  for (int32_t i = 0; i <= kBays; ++i)
    for (int32_t j = 0; j < kBays; ++j)
      across[i].push_back(AddBeam(plan_, {i * kSpan, j * kSpan}, {i * kSpan, (j + 1) * kSpan}));
  Regenerate(plan_);
  for (int32_t j = 0; j < kBays; ++j)
    for (int32_t i = 0; i < kBays; ++i) {
      const double x = i * kSpan, y = j * kSpan;
      CSlab* slab = AddSlab(plan_, {{x, y}, {x + kSpan, y}, {x + kSpan, y + kSpan}, {x, y + kSpan}},
                            {along[j][i], across[i + 1][j], along[j + 1][i], across[i][j]},
                            i == 2 && j == 2 ? SLAB_RIBBED : SLAB_PLAIN);
      if (i == 1 && j == 0) slab->m_deadLoad = 1500;
    }
  // Two point loads mirrored about x = 5: the beams beside them match only reversed.
  AddPointLoad(plan_, {7, 12}, 10, 5);
  AddPointLoad(plan_, {3, 12}, 10, 5);
  // Every beam holds a record of each of its slabs, of values its own, and a wall record.
  std::vector<CBeam*> beams;
  ForEach<CDrawObject>(plan_->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() == KIND_BEAM) beams.push_back(static_cast<CBeam*>(object));
  });
  for (size_t b = 0; b < beams.size(); ++b) {
    for (int32_t c = 0; c < beams[b]->GetChildCount(); ++c)
      if (const CDrawObject* slab = beams[b]->GetChild(c); slab && slab->GetKind() == KIND_SLAB)
        Record(beams[b], 1.0 + 0.5 * c, 1.0 + static_cast<double>(b) + 0.25 * c, slab->GetHandle(), 0);
    Record(beams[b], 2.0, 0.5, 0, 0);
  }
  std::vector<std::vector<BeamPointLoad>> before;
  for (CBeam* beam : beams) before.push_back(beam->GetPointLoads());

  // The pair loop as written: every A with its two lists, every B after it compared afresh.
  const auto takesPart = [](const CBeam* beam) {
    for (int32_t c = 0; c < beam->GetChildCount(); ++c)
      if (const auto* slab = dynamic_cast<const CSlab*>(beam->GetChild(c));
          slab && slab->GetKind() == KIND_SLAB && slab->m_construction != SLAB_PLAIN)
        return false;
    return true;
  };
  const auto clearLength = [](const CBeam* beam) {
    Segment2D span{};
    GetClearSpanPoints(beam, span);
    return PointDistance(span.p1, span.p2);
  };
  const auto lists = [](const CBeam* beam, int32_t end) {
    SignatureList list;
    for (int32_t c = 0; c < beam->GetChildCount(); ++c)
      if (const auto* slab = dynamic_cast<const CSlab*>(beam->GetChild(c));
          slab && slab->GetKind() == KIND_SLAB && slab->m_construction == SLAB_PLAIN)
        CollectSlabSignatures(*beam, *slab, end, list);
    return list;
  };
  int32_t matches = 0, reversedMatches = 0;
  for (size_t a = 0; a < beams.size(); ++a) {
    if (!takesPart(beams[a])) continue;
    SignatureList a0 = lists(beams[a], 0), a1 = lists(beams[a], 1);
    for (size_t b = a + 1; b < beams.size(); ++b) {
      if (!takesPart(beams[b])) continue;
      const double lengthB = clearLength(beams[b]);
      bool reversed = false;
      int32_t slabA = 0, slabB = 0;
      if (!NearlyEqual(clearLength(beams[a]), lengthB, 0.005) ||
          !MatchBeamSurroundings(*beams[b], a0, a1, &reversed, &slabA, &slabB))
        continue;
      CopyBeamSlabLoads(*beams[a], *beams[b], lengthB, reversed, slabA, slabB);
      ++matches;
      reversedMatches += reversed ? 1 : 0;
    }
  }
  ASSERT_GT(matches, 10);
  ASSERT_GT(reversedMatches, 0);
  std::vector<std::vector<BeamPointLoad>> expected;
  for (size_t b = 0; b < beams.size(); ++b) {
    expected.push_back(beams[b]->GetPointLoads());
    beams[b]->SetPointLoads(before[b]);
  }

  EqualiseIdenticalBeamLoads(plan_);
  int32_t changed = 0;
  for (size_t b = 0; b < beams.size(); ++b) {
    EXPECT_EQ(expected[b], beams[b]->GetPointLoads()) << b;
    changed += expected[b] != before[b] ? 1 : 0;
  }
  EXPECT_GT(changed, 10);
}
