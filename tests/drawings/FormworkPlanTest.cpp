// The formwork plan's generator on storeys of the test's own: a chain's name and section shown once, a panel
// labelled with its whole chain, the working mode, loads, holes, rafts and blocks, and the plan left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/LinkedList.h"
#include "model/BinaryFile.h"
#include "model/ExplodeDevice.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/PlatformTest.h"
#include "resources/drawings.h"
#include "shell/DrawingWnd.h"
#include "structure/MemberNames.h"
#include "structure/SlabHole.h"
#include "tests/drawings/FormworkPlanFixture.h"
#include "tests/model/WrittenObjects.h"

namespace {

using orv::testing::ExpectSameObjects;

// Builds small storeys in plan_, has the generator draw them, and checks the texts, objects and
// written bytes that come out. Tests of single members call Generator() first, then pass beams,
// slabs or holes to generator_ and read the result from Board(). Tests of a whole storey make a
// generator of their own, call DrawStorey and look the drawing up by title among the project's
// free windows. Several of them compare the plan's state before and after, because drawing or
// measuring must not change the members.
class FormworkPlan : public orv::testing::FormworkPlanTest {
 protected:
  static std::string DisplayName(const CDrawObject* member) {
    std::string name;
    GetMemberDisplayName(member, name);
    return name;
  }
  // The texts one member adds to the board.
  std::vector<std::string> DrawnTexts(CBeam* member) {
    // The board keeps what earlier calls drew, so the count taken before drawing marks where this
    // member's texts begin. With two texts there already and one added, only the third is
    // returned. Generator() must have run first.
    const size_t before = Texts(Board()).size();
    generator_->DrawBeam(member);
    const std::vector<std::string> all = TextStrings(Board());
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  std::vector<CBeam*> Chain(std::vector<Point2D> points, const char* name, int32_t subtype, double height) {
    std::vector<CBeam*> spans;
    // Neighbouring spans share a point, so four points give three spans. The test i + 1 < size()
    // also holds for an empty list, where size() - 1 would wrap round. Callers that take element 0
    // need at least two points.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      CBeam* span = AddBeam(plan_, points[i], points[i + 1], subtype);
      span->SetEntityId(name);
      span->m_height = height;
      spans.push_back(span);
    }
    Regenerate(plan_);
    return spans;
  }
  // A storey of one framed slab with loads, a hole, a strip, an axis and a block, and a raft with a hole of its own.
  CSlab* FramedStorey() {
    for (const Point2D& at : {Point2D{0, 0}, Point2D{5, 0}, Point2D{5, 4}, Point2D{0, 4}}) AddColumn(plan_, at, 0.4, 0.4);
    CBeam* south = Chain({{0, 0}, {5, 0}}, "K1", BEAM_SUBTYPE_BEAM, 0.5)[0];
    CBeam* east = Chain({{5, 0}, {5, 4}}, "K2", BEAM_SUBTYPE_BEAM, 0.5)[0];
    CBeam* north = Chain({{0, 4}, {5, 4}}, "K3", BEAM_SUBTYPE_BEAM, 0.5)[0];
    CBeam* west = Chain({{0, 0}, {0, 4}}, "K4", BEAM_SUBTYPE_BEAM, 0.5)[0];
    // The outline follows the beams' inner faces, 0.125 in from their axes, which is half the 25
    // cm width. The supports are listed in the order of the outline's edges: south, east, north,
    // west.
    CSlab* slab = AddSlab(plan_, {{0.125, 0.125}, {4.875, 0.125}, {4.875, 3.875}, {0.125, 3.875}},
                          {south, east, north, west});
    slab->SetEntityId("D1");
    slab->m_thickness = 0.15;
    CSlabStrip strip;
    // The line is 0x + 1y - 2 = 0, that is y = 2, and the segment has to lie on it.
    strip.SetLine({0, 1, -2});
    strip.SetSegment({{0.125, 2}, {4.875, 2}});
    // Fields 2 and 3 are the main bars' diameter and spacing, 10 mm at 15 cm. With no other bar
    // field set, the strip yields just a bent-up and a straight bar, the two items the measuring
    // test expects.
    strip.SetBarField(2, 10);
    strip.SetBarField(3, 15);
    strip.SetValidWidth(1);
    slab->m_strips.push_back(strip);
    slab->m_drawStrips = 1;
    hole_ = Hole(slab, {2, 1.5}, {3, 2.5});

    raft_ = new CSlab(plan_, SLAB_TYPE_RAFT);
    // A new slab brings points of its own; they go first, so that the outline is only the four
    // corners appended below.
    raft_->RemoveNodePoints(raft_->GetPointCount());
    for (const Point2D& p : {Point2D{10, 0}, Point2D{14, 0}, Point2D{14, 4}, Point2D{10, 4}})
      raft_->AppendNodePoint(p.x, p.y, 0);
    raft_->AssignHandle();
    raft_->m_thickness = 0.5;
    plan_->GetObjectTable()->Add(raft_);
    raftHole_ = Hole(raft_, {11, 1}, {12, 2});

    auto* axis = new CAxis(plan_);
    axis->AssignHandle();
    axis->SetNodeXY(0, -1, 2);
    axis->SetNodeXY(1, 6, 2);
    axis->SetEntityId("A");
    plan_->GetObjectTable()->Add(axis);
    block_ = new CBlock(plan_);
    block_->AssignHandle();
    // One line and no inner objects: the test of the whole drawing recognises the copy by this
    // shape. It lies between the slab and the raft, and its left end at x = 7 shows later whether
    // the original has moved.
    block_->AddLine(7, 0, 8, 1, 3);
    plan_->GetObjectTable()->Add(block_);
    block_->RecomputeExtent();
    Regenerate(plan_);
    return slab;
  }
  CSlabHole* Hole(CSlab* slab, Point2D a, Point2D b) {
    auto* hole = new CSlabHole(plan_);
    // The nodes are opposite corners: {2, 1.5} and {3, 2.5} give a hole of 1 by 1. The parent
    // linked at the end decides whether it belongs to the floor slab or to the raft.
    hole->SetNodeXY(0, a.x, a.y);
    hole->SetNodeXY(1, b.x, b.y);
    hole->AssignHandle();
    plan_->GetObjectTable()->Add(hole);
    hole->LinkParent(slab, true);
    return hole;
  }
  // Each object of the plan as it writes itself.
  std::vector<std::string> WrittenObjects() {
    return orv::testing::WrittenObjects(plan_, ProgramPath("object.bin"));
  }
  // \xFD is the dotless i of Windows-1254. The title has to equal the generator's byte for byte,
  // or Drawing() finds nothing.
  std::string Title() const { return std::string(Storey(0)->m_name) + " Kal\xFDp Plan\xFD"; }
  CDrawingWnd* Drawing() const {
    // Searches from the end, so among drawings with the same title the one with the highest index
    // is returned, and null if there is none.
    for (int32_t i = project_->GetFreeWindowCount() - 1; i >= 0; --i)
      if (Title() == project_->GetFreeWindow(i)->GetTitle()) return project_->GetFreeWindow(i);
    return nullptr;
  }

  // These stay null until FramedStorey runs.
  CSlab* raft_ = nullptr;
  CSlabHole* hole_ = nullptr;
  CSlabHole* raftHole_ = nullptr;
  CBlock* block_ = nullptr;
};

TEST_F(FormworkPlan, AContinuousBeamShowsItsNameOnTheFirstSpanAndItsSectionOnTheLast) {
  const std::vector<CBeam*> spans = Chain({{0, 0}, {4, 0}, {8, 0}, {12, 0}}, "K1", BEAM_SUBTYPE_BEAM, 0.5);
  const std::string name = DisplayName(spans[0]);
  ASSERT_NE(name, "K1");  // the storey's index is shown
  struct Case {
    BYTE together;
    int32_t placement;
    std::vector<std::vector<std::string>> shown;  // per span
  };
  const std::string combined = name + " 25/50";
  // Separate texts are split between the first and the last span. The combined text goes to a
  // single span, the last for placement 2 and the first for placement 0. The middle span stays
  // bare in all three cases.
  const Case cases[] = {
      {0, 0, {{name}, {}, {"25/50"}}},
      {1, 2, {{}, {}, {combined}}},
      {1, 0, {{combined}, {}, {}}},
  };
  for (const Case& c : cases) {
    Generator();
    for (size_t i = 0; i < spans.size(); ++i) {
      spans[i]->m_together = c.together;
      spans[i]->m_combinedPlacement = c.placement;
    }
    for (size_t i = 0; i < spans.size(); ++i) {
      EXPECT_EQ(c.shown[i], DrawnTexts(spans[i])) << int(c.together) << " " << c.placement << " span " << i;
      // The name with the storey's index belongs to the drawing only: after being drawn, the span
      // still has its plain id and builds its own texts from it.
      EXPECT_STREQ("K1", spans[i]->m_entityId);
      EXPECT_EQ("25/50", spans[i]->GetSizeText());
      EXPECT_EQ("K1 25/50", spans[i]->GetCombinedText());
    }
  }
}

TEST_F(FormworkPlan, APanelIsLabelledWithItsThicknessAndTheLengthOfItsWholeChain) {
  const std::vector<CBeam*> spans = Chain({{0, 0}, {2, 0}, {5, 0}}, "P1", BEAM_SUBTYPE_PANEL, 3);
  const std::string name = DisplayName(spans[0]);
  for (CBeam* span : spans) span->m_together = 0;
  Generator();
  EXPECT_EQ(std::vector<std::string>{name}, DrawnTexts(spans[0]));
  // 25 cm thick and 2 + 3 = 5 m long, hence 25/500, although this span alone is 3 m.
  EXPECT_EQ(std::vector<std::string>{"25/500"}, DrawnTexts(spans[1]));
  for (CBeam* span : spans) span->m_together = 1;
  EXPECT_EQ(std::vector<std::string>{name + " 25/500"}, DrawnTexts(spans[0]));
  EXPECT_TRUE(DrawnTexts(spans[1]).empty());
  // Its own texts give the span's length.
  EXPECT_EQ("25/300", spans[1]->GetSizeText());
}

TEST_F(FormworkPlan, TheWorkingModeIsPutBackAsItWas) {
  FramedStorey();
  for (int32_t mode : {WORKING_MODE_FLOOR_PLAN, WORKING_MODE_CEILING}) {
    project_->m_workingMode = mode;
    CFormworkPlanGenerator generator(false);
    // The first pass leaves a drawing with this title, so the second is asked whether to replace
    // it. The answer must be scripted before DrawStorey, and No keeps the first drawing.
    if (Drawing()) orv::testing::ExpectMessageBox(IDNO, "");
    generator.DrawStorey(plan_);
    EXPECT_EQ(mode, project_->m_workingMode);
    EXPECT_NE(Drawing(), nullptr);
  }
}

TEST_F(FormworkPlan, ThePlanShowsNoLoadsNoRaftAndItsObjectsWriteTheSameBytesAfterwards) {
  CSlab* slab = FramedStorey();
  // The command regenerates the plan first, which gives the slab its own weight; the plan as regenerated.
  plan_->RegenerateAll();
  const int32_t dead = slab->m_deadLoad;
  std::string deadText = "G=";
  deadText += std::to_string(dead);
  const std::vector<std::string> before = WrittenObjects();
  // The slab drawn as its own plan draws it shows its loads.
  {
    CMeasureOnlyWindow plain;
    // While this device is pushed, what the slab draws lands in the measuring window as objects
    // that can be read back. The pop must follow before anything else is drawn. Finding the load
    // here shows that its absence from the formwork plan below is the generator's doing.
    plan_->PushDevice(new CExplodeDevice(plan_, plain.Window()));
    slab->Draw();
    plan_->PopDevice();
    const std::vector<std::string> texts = TextStrings(plain.Window());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "G=" + std::to_string(dead)), texts.end());
  }
  project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
  CFormworkPlanGenerator generator(false);
  generator.DrawStorey(plan_);
  CDrawingWnd* drawing = Drawing();
  ASSERT_NE(drawing, nullptr);
  const std::vector<std::string> texts = TextStrings(drawing);
  for (const std::string& load : {deadText, std::string("Q=200")})
    EXPECT_EQ(std::find(texts.begin(), texts.end(), load), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), DisplayName(slab)), texts.end());
  EXPECT_EQ(dead, slab->m_deadLoad);
  EXPECT_EQ(200, slab->m_liveLoad);
  EXPECT_EQ(1.0, slab->m_drawStrips);
  EXPECT_STREQ("D1", slab->m_entityId);
  ExpectSameObjects(before, WrittenObjects());

  // Nothing of the raft nor its hole: no object lies within it.
  for (CDrawObject* object : Objects(drawing)) {
    object->RecomputeExtent();
    // The raft spans x = 10 to 14, widened here by 0.1 on both sides. Only an object wholly inside
    // that range counts, so one that merely reaches across it is accepted. The extents are
    // recomputed first so that the check uses current ones.
    EXPECT_FALSE(object->m_extents.minX > 9.9 && object->m_extents.maxX < 14.1) << object->GetKind();
  }
  // The copied block is the drawing's own.
  int32_t blocks = 0;
  for (CDrawObject* object : Objects(drawing)) {
    auto* copy = dynamic_cast<CBlock*>(object);
    if (!copy || copy->GetLineCount() != 1 || copy->GetObjectCount() != 0) continue;
    ++blocks;
    EXPECT_NE(copy->GetHandle(), 0);
    EXPECT_EQ(copy->GetWindow(), drawing);
    // Moving the copy by 1 must leave the original's left end at 7; shared geometry would put it
    // at 8.
    copy->Move(1, 0, 0);
    block_->RecomputeExtent();
    EXPECT_NEAR(7.0, block_->m_extents.minX, 1e-9);
  }
  EXPECT_EQ(1, blocks);
}

TEST_F(FormworkPlan, OnlyTheHolesOfFloorSlabsAreDrawn) {
  FramedStorey();
  Generator();
  // The raft's hole and the raft come first, while the board is still empty; the floor slab's hole
  // fills it, so it has to be last.
  generator_->DrawSlabHole(raftHole_);
  EXPECT_TRUE(Objects(Board()).empty());
  generator_->DrawSlab(raft_);
  EXPECT_TRUE(Objects(Board()).empty());
  generator_->DrawSlabHole(hole_);
  EXPECT_FALSE(Objects(Board()).empty());
}

TEST_F(FormworkPlan, AWindowWithoutAStoreyIsRefused) {
  CDrawingWnd free(nullptr, WINDOW_KIND_FREE, "serbest");
  // Counted after the free window is made, so that only a window added by DrawStorey could change
  // the number. The refusal is silent: no drawing and no message box.
  const int32_t windows = project_->GetFreeWindowCount();
  CFormworkPlanGenerator generator(false);
  generator.DrawStorey(&free);
  EXPECT_EQ(windows, project_->GetFreeWindowCount());
  EXPECT_TRUE(orv::testing::MessageBoxes().empty());
}

TEST_F(FormworkPlan, MeasuringLeavesNoWindowAndTheStoreyAsItWas) {
  FramedStorey();
  plan_->RegenerateAll();
  // Taken after RegenerateAll, which gives the slab its own weight; an earlier snapshot would
  // differ for that reason alone.
  const std::vector<std::string> before = WrittenObjects();
  const int32_t windows = project_->GetFreeWindowCount();
  const std::vector<RebarQuantityItem> items = TakeItems(CollectSlabRebarQuantities());
  // The strip's bent-up and straight bars.
  ASSERT_EQ(2u, items.size());
  EXPECT_EQ(IDS_SLAB_BENT_ITEM, items[0].role);
  EXPECT_EQ(IDS_SLAB_STRAIGHT_ITEM, items[1].role);
  EXPECT_EQ(windows, project_->GetFreeWindowCount());
  ExpectSameObjects(before, WrittenObjects());
}

}  // namespace
