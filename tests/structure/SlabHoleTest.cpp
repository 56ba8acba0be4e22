// The slab hole: its outline, its link to its slab, its side faces and its stored forms, the base record alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/BinaryFile.h"
#include "model/FaceList.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/ObjectKinds.h"
#include "structure/Slab.h"
#include "structure/SlabHole.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

// Puts a triangular hole, with or without a slab, into a test window and checks how it links,
// draws, builds faces and is stored. Linking takes two steps: LinkParent makes the slab the hole's
// parent, and Connect later enters the hole in the slab's child list, from which Detach removes
// it. Reading a hole back from GPD restores the parent link alone, so that test calls Connect
// itself. The stored forms need the class registered before the factories can create it.
class SlabHole : public orv::testing::StructureTest {
 protected:
  CSlab* AddSlab() {
    auto* slab = new CSlab(window_.get(), SLAB_TYPE_FLOOR);
    slab->AssignHandle();
    window_->GetObjectTable()->Add(slab);
    return slab;
  }
  CSlabHole* AddHole(CSlab* slab) {
    auto* hole = new CSlabHole(window_.get());
    // A new hole already has two points. They must go first, or the triangle would have five.
    hole->RemoveNodePoints(2);
    for (const Point2D& p : {Point2D{1, 1}, Point2D{2, 1}, Point2D{2, 2}}) hole->AppendNodePoint(p.x, p.y, 0);
    hole->AssignHandle();
    window_->GetObjectTable()->Add(hole);
    if (slab) hole->LinkParent(slab, false);
    return hole;
  }
};

}  // namespace

TEST_F(SlabHole, ANewHoleHasTwoPointsNoHandleAndItsKind) {
  CSlabHole hole(window_.get());
  EXPECT_EQ(KIND_SLAB_HOLE, hole.GetKind());
  EXPECT_EQ(2, hole.GetPointCount());
  EXPECT_EQ(0, hole.m_handle);
}

TEST_F(SlabHole, ConnectingEntersItsSlabsChildListAndDetachingLeavesIt) {
  CSlab* slab = AddSlab();
  CSlabHole* hole = AddHole(slab);
  // LinkParent alone doesn't enter the child list.
  EXPECT_EQ(0, slab->GetChildCount());
  hole->Connect();
  // The second call must not add the hole again; the count stays at 1.
  hole->Connect();
  ASSERT_EQ(1, slab->GetChildCount());
  EXPECT_EQ(hole, slab->GetChild(0));
  hole->Detach();
  EXPECT_EQ(0, slab->GetChildCount());
  // Without a slab both do nothing.
  CSlabHole* loose = AddHole(nullptr);
  loose->Connect();
  loose->Detach();
  EXPECT_EQ(0, loose->GetParentCount());
}

TEST_F(SlabHole, ItDrawsEveryEdgeOfItsClosedPolygonInItsColour) {
  CSlabHole* hole = AddHole(nullptr);
  hole->m_color = 12;
  // Drops whatever was recorded earlier, so the count below is this one Draw.
  window_->m_device.lines.clear();
  hole->Draw();
  ASSERT_EQ(3u, window_->m_device.lines.size());
  // The third edge runs from the last point (2, 2) back to the first (1, 1).
  EXPECT_EQ(2.0, window_->m_device.lines[2].p1.y);
  EXPECT_EQ(1.0, window_->m_device.lines[2].p2.x) << "the last edge closes the polygon";
  EXPECT_EQ(12, window_->m_device.GetPenColor());
  // With this flag set DrawPreview must add no line, so the count stays at 3.
  hole->SetStatusFlags(OBJECT_NO_PREVIEW, true);
  hole->DrawPreview();
  EXPECT_EQ(3u, window_->m_device.lines.size());
}

TEST_F(SlabHole, ItsSideFacesStandOnEveryEdgeBetweenTheLevels) {
  CSlabHole* hole = AddHole(nullptr);
  CFaceList list;
  list.m_baseZ = 1;
  hole->BuildSideFaces(&list, 0, 0.2);
  // A hole has no render or section faces of its own. Both calls must leave the list as it is, and
  // the first has to accept a null list.
  hole->BuildRenderFaces(nullptr);
  hole->BuildSectionFaces(&list);
  ASSERT_EQ(1u, list.GetGroups().size());
  const auto& faces = list.GetGroups()[0]->m_faces;
  ASSERT_EQ(3u, faces.size());
  // Face 1 stands on the edge from (2, 1) to (2, 2). Its levels are relative to the list's base: 1
  // + 0 = 1.0 and 1 + 0.2 = 1.2.
  EXPECT_EQ(2.0, faces[1]->m_vertices[0].x);
  EXPECT_EQ(1.0, faces[1]->m_vertices[0].z);
  EXPECT_EQ(1.2, faces[1]->m_vertices[2].z);
}

TEST_F(SlabHole, ItRoundTripsAsTheBaseRecordAndThroughGpdKeepingHandlePointsAndSlab) {
  CSlabHole::Register();
  CSlab* slab = AddSlab();
  CSlabHole* hole = AddHole(slab);
  const std::string binary = ProgramPath("hole.bin");
  {
    CBinaryFile out(binary.c_str(), ORV_FILE_WRITE, "TEST\r\n", false);
    hole->Write(&out, nullptr);
    out.Close();
  }
  {
    CBinaryFile in(binary.c_str(), ORV_FILE_READ, "TEST\r\n", false);
    std::unique_ptr<CDrawObject> back(CreateObjectOfKind(KIND_SLAB_HOLE, window_.get(), in));
    ASSERT_NE(nullptr, back);
    EXPECT_FALSE(in.HasReadFailed());
    // The whole record was used up, so the hole stores nothing that its reader doesn't expect.
    EXPECT_EQ(0, in.GetRemaining());
    EXPECT_EQ(3, back->GetPointCount());
    EXPECT_EQ(hole->m_handle, back->m_handle);
  }
  const std::string path = ProgramPath("hole.gpd");
  {
    CGpdFile out(path.c_str(), 1);
    hole->Write(nullptr, &out);
    out.Close();
  }
  CGpdFile in(path.c_str(), 0);
  ASSERT_TRUE(in.NextBlock());
  EXPECT_STREQ("SHOLE", in.GetBlockType());
  const GpdWordInfo* info = nullptr;
  std::unique_ptr<CDrawObject> back(CreateGpdObject(in, window_.get(), &info));
  ASSERT_NE(nullptr, back);
  EXPECT_EQ(hole->m_handle, back->m_handle);
  EXPECT_EQ(3, back->GetPointCount());
  ASSERT_EQ(1, back->GetParentCount());
  // The link must lead to the very slab in the window, not to a copy.
  EXPECT_EQ(slab, back->GetParent(0));
  back->Connect();
  // The original hole was never connected, so the one child is the hole read back.
  EXPECT_EQ(1, slab->GetChildCount());
  // Leaves the slab's child list before the unique_ptr destroys the object; the slab would
  // otherwise keep a pointer to it.
  back->Detach();
  std::unique_ptr<CDrawObject> copy(hole->Clone());
  EXPECT_EQ(3, copy->GetPointCount());
  // A clone keeps the handle of its source instead of getting a new one.
  EXPECT_EQ(hole->m_handle, copy->m_handle);
  CSlabHole::Unregister();
}
