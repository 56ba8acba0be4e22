// The load transfer of ribbed and waffle slabs: rib-end reactions on the beams and strip foundations against the
// slab's load and its rib webs, rib by rib.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "analysis/slabs/SlabGridTransfer.h"
#include "analysis/slabs/SlabTransfer.h"
#include "model/BinaryFile.h"
#include "tests/analysis/SlabFixture.h"

namespace {

class SlabGridTransfer : public orv::testing::SlabTest {
 protected:
  CSlab* Ribbed(double x0, double y0, double x1, double y1, std::initializer_list<CDrawObject*> parents,
                int32_t construction = SLAB_RIBBED, int32_t type = SLAB_TYPE_FLOOR) {
    CSlab* slab = AddRectangle(x0, y0, x1, y1, parents, 0.5, type);
    slab->m_construction = construction;
    slab->m_thickness = 0.07;
    const double rib[4] = {0.40, 0.40, 0.10, 0.25};
    std::copy(rib, rib + 4, slab->m_rib);
    const double waffle[7] = {0.40, 0.40, 0.40, 0.40, 0.10, 0.10, 0.25};
    std::copy(waffle, waffle + 7, slab->m_waffle);
    slab->m_referenceLine[0] = Line2D{1, 0, -x0};
    slab->m_referenceLine[1] = Line2D{0, 1, -y0};
    slab->ComputeArea();
    return slab;
  }
  static double Total(const std::vector<BeamPointLoad>& loads, BYTE kind) {
    double sum = 0;
    for (const BeamPointLoad& load : loads)
      if (load.kind == kind) sum += load.value;
    return sum;
  }
};

}  // namespace

TEST_F(SlabGridTransfer, EachBeamTakesHalfOfEveryRibBetweenTwoParallelBeams) {
  CBeam* bottom = AddBeam({0, 0}, {4, 0});
  CBeam* top = AddBeam({0, 5}, {4, 5});
  Regenerate();
  CSlab* slab = Ribbed(0, 0, 4, 5, {bottom, top});
  CSlabGridTransfer transfer(*slab);
  ASSERT_EQ(SlabRunResult::Done, transfer.Run());
  const int32_t ribs = 8;  // x = 0.45 to 3.95
  const double L = 5, web = 2.5 * 0.25 * 0.10;
  const double qG = slab->m_deadLoad * 0.001 * 20 / (ribs * L), qQ = slab->m_liveLoad * 0.001 * 20 / (ribs * L);
  EXPECT_NEAR(qG, transfer.GetLineLoad(0), 1e-12);
  EXPECT_EQ(static_cast<size_t>(2 * ribs), transfer.Grid().Elements().size());  // two elements a rib
  for (CBeam* beam : {bottom, top}) {
    std::map<long, std::pair<double, double>> byRib;
    for (const BeamPointLoad& load : beam->GetPointLoads()) {
      EXPECT_EQ(slab->GetHandle(), load.loadCase);
      auto& entry = byRib[std::lround(load.position * 100)];
      (load.kind == 0 ? entry.first : entry.second) += load.value;
    }
    ASSERT_EQ(static_cast<size_t>(ribs), byRib.size());
    for (const auto& [position, values] : byRib) {
      EXPECT_EQ(45, position % 50) << "a load at a rib";
      EXPECT_NEAR((qG + web) * L / 2, values.first, 1e-5);
      EXPECT_NEAR(qQ * L / 2, values.second, 1e-5);
    }
  }
  // The slab's load and the webs of its ribs.
  const double dead = Total(bottom->GetPointLoads(), 0) + Total(top->GetPointLoads(), 0);
  EXPECT_NEAR(20 * slab->m_deadLoad * 0.001 + web * ribs * L, dead, 1e-4);
}

TEST_F(SlabGridTransfer, AWaffleSlabOnFourBeamsLoadsThemSymmetricallyWithTheWholeLoad) {
  std::vector<CBeam*> beams = AddFrame(0, 0, 4, 4);
  Regenerate();
  CSlab* slab = Ribbed(0, 0, 4, 4, {beams[0], beams[1], beams[2], beams[3]}, SLAB_WAFFLE);
  // Ribs every 0.5 m from 0.25 m: laid symmetrically in both directions.
  slab->m_waffle[0] = slab->m_waffle[1] = 0.20;
  SlabTransferReport report;
  ASSERT_EQ(SlabRunResult::Done, TransferSlabLoads(*slab, &report));
  const double web = 2.5 * 0.25 * 0.10, length = 16 * 4;  // eight ribs of 4 m each way
  double dead = 0, live = 0;
  for (CBeam* beam : beams) {
    dead += Total(beam->GetPointLoads(), 0);
    live += Total(beam->GetPointLoads(), 1);
    EXPECT_NEAR(Total(beams[0]->GetPointLoads(), 0), Total(beam->GetPointLoads(), 0), 1e-6);
  }
  EXPECT_NEAR(16 * slab->m_deadLoad * 0.001 + web * length, dead, 1e-4);
  EXPECT_NEAR(16 * slab->m_liveLoad * 0.001, live, 1e-4);
  EXPECT_NEAR(0, report.droppedDead, 1e-9);
}

TEST_F(SlabGridTransfer, ARibbedRaftOnStripFoundationsKeepsItsWholeLoad) {
  CStripFoundation* bottom = AddFooting({0, 0}, {4, 0});
  CStripFoundation* top = AddFooting({0, 5}, {4, 5});
  Regenerate();
  CSlab* written = Ribbed(0, 0, 4, 5, {bottom, top}, SLAB_RIBBED, SLAB_TYPE_RAFT);
  // The raft as a project file gives it back: its ribs, loads and edge members by their handles.
  const std::string path = ProgramPath("raft.bin");
  const char* header = "RAFT TEST\r\n";
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, header, false);
    written->Write(&out, nullptr);
    out.Close();
  }
  CBinaryFile in(path.c_str(), ORV_FILE_READ, header, false);
  CSlab read(in, window_.get());
  ASSERT_FALSE(in.HasReadFailed());
  CSlab* raft = &read;
  ASSERT_EQ(SLAB_RIBBED, raft->m_construction);
  ASSERT_EQ(SlabRunResult::Done, TransferSlabLoads(*raft));
  const double web = 2.5 * 0.25 * 0.10;
  const double dead = Total(bottom->GetPointLoads(), 0) + Total(top->GetPointLoads(), 0);
  const double live = Total(bottom->GetPointLoads(), 1) + Total(top->GetPointLoads(), 1);
  EXPECT_NEAR(20 * raft->m_deadLoad * 0.001 + web * 8 * 5, dead, 1e-4);
  EXPECT_NEAR(20 * raft->m_liveLoad * 0.001, live, 1e-4);
}

TEST_F(SlabGridTransfer, RibEndsOnAWallAreCountedAsDropped) {
  CBeam* bottom = AddBeam({0, 0}, {4, 0});
  orv::testing::CTestWall* wall = AddWall({0, 5}, {4, 5});
  Regenerate();
  CSlab* slab = Ribbed(0, 0, 4, 5, {bottom, wall});
  SlabTransferReport report;
  ASSERT_EQ(SlabRunResult::Done, TransferSlabLoads(*slab, &report));
  const double web = 2.5 * 0.25 * 0.10;
  EXPECT_NEAR(20 * slab->m_deadLoad * 0.001 + web * 8 * 5, Total(bottom->GetPointLoads(), 0) + report.droppedDead,
              1e-4);
  EXPECT_NEAR(Total(bottom->GetPointLoads(), 0), report.droppedDead, 1e-6);
}

TEST_F(SlabGridTransfer, WaffleRibsThatRunOutOnAFreeEdgeAreCountedAsDropped) {
  // Beams along y = 0 and y = 4.8 only: the ribs along x end on the free edges x = 0 and x = 4.
  CBeam* bottom = AddBeam({0, 0}, {4, 0});
  CBeam* top = AddBeam({0, 4.8}, {4, 4.8});
  Regenerate();
  CSlab* slab = Ribbed(0, 0, 4, 4.8, {bottom, top}, SLAB_WAFFLE);
  SlabTransferReport report;
  ASSERT_EQ(SlabRunResult::Done, TransferSlabLoads(*slab, &report));
  // The ribs along y lie at x = 0.45, 0.95 ... 3.95; the beams take loads there only, none at the slab's corners.
  double dead = 0;
  for (CBeam* beam : {bottom, top}) {
    ASSERT_FALSE(beam->GetPointLoads().empty());
    for (const BeamPointLoad& load : beam->GetPointLoads())
      EXPECT_EQ(45, std::lround(load.position * 100) % 50) << load.position;
    dead += Total(beam->GetPointLoads(), 0);
  }
  EXPECT_GT(report.droppedDead, 0.1);
  EXPECT_GT(report.droppedLive, 0.01);
  // What the beams take and what is dropped make the slab's load and its rib webs: eight ribs of 4.8 m along y and
  // nine of 4 m along x (y = 0.45 to 4.45), 0.10 wide and 0.25 deep.
  const double web = 2.5 * 0.25 * 0.10;
  EXPECT_NEAR(4 * 4.8 * slab->m_deadLoad * 0.001 + web * (8 * 4.8 + 9 * 4), dead + report.droppedDead, 1e-4);
}
