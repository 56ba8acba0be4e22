// The foundation application plan's generator on foundation storeys of the test's own: a panel chain's texts shown
// once, the raft bars side by side across a shared edge, crank fractions, distribution texts, the items worked by
// hand, zero spacings, and the storey left as it was.
#include "drawings/PlanDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/DrawingsLayerServices.h"
#include "drawings/RebarItems.h"
#include "drawings/RebarShape.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/BinaryFile.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "resources/drawings.h"
#include "structure/Axis.h"
#include "structure/MemberNames.h"
#include "tests/analysis/MainFrameFixture.h"
#include "tests/model/WrittenObjects.h"

namespace {

using orv::testing::ExpectSameObjects;

// Absolute tolerance in metres for lengths and positions; it covers floating-point rounding only,
// not a difference in how a bar is laid out.
constexpr double kPlanEps = 1e-9;
// One seventh cut at thirteen decimals; even eight of them are off by less than 1e-12, far inside
// kPlanEps.
const double kPlanSeventh = 0.1428571428571;
// The 0.40 raft with 1.5 cm cover cranks by 0.37; the strip foundations 0.50 wide and 0.80 deep with 5 cm cover
// take legs of 0.70 and anchorages of 0.45.
constexpr double kCrank = 0.37;
// 0.80 deep less 5 cm cover at top and bottom: 0.80 - 2 x 0.05 = 0.70.
constexpr double kFootingLeg = 0.7;
// 0.50 wide less one cover: 0.50 - 0.05 = 0.45.
constexpr double kAnchorage = 0.45;

// Tests work at two levels. Drawing() gives a generator whose blocks the test holds, so that one
// strip of one raft can be measured bar by bar; DrawFoundationPlan and CollectFoundationPlanRebars
// run over the whole storey and are judged by the project's windows, the returned list and the
// storey's written objects.
class PlanDrawingTest : public orv::testing::MainFrameAnalysisTest {
 protected:
  // The base set-up comes first, since the storey behind plan_ is taken from it. The settings are
  // global, so the detail drawing settings are reset and both covers, in centimetres, set for each
  // test; kCrank, kFootingLeg and kAnchorage hold only for these covers.
  void SetUp() override {
    MainFrameAnalysisTest::SetUp();
    RegisterDrawingsClasses(true);
    CAxis::Register();
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    g_designSettings->m_slab.m_cover = 1.5;
    g_designSettings->m_foundation.m_cover = 5;
    plan_ = Storey(0)->GetWindow();
  }
  // The blocks were built on the board's window, so they go before the board, and all of it goes
  // before the classes are unregistered and the base fixture is taken down.
  void TearDown() override {
    bars_.reset();
    dimensions_.reset();
    drawing_.reset();
    board_.reset();
    CAxis::Unregister();
    RegisterDrawingsClasses(false);
    MainFrameAnalysisTest::TearDown();
  }

  // The section behind kFootingLeg, kAnchorage and the text "50/80/50". All footings share the
  // name TK1, so a test cannot tell them apart by name.
  CStripFoundation* Footing(Point2D a, Point2D b) {
    CStripFoundation* footing = AddFooting(plan_, a, b);
    footing->SetEntityId("TK1");
    footing->m_thickness = 0.5;
    footing->m_delta = 0.25;
    footing->m_height = 0.8;
    footing->m_upperThickness = footing->m_underThickness = 0;
    return footing;
  }
  // A raft between x0 and x1 (stem faces), on strip foundations whose axes lie 0.25 outside, 4 m deep; the left
  // foundation is the one given (the right one of the raft before) or a new one.
  CSlab* Raft(double x0, double x1, CStripFoundation* west = nullptr) {
    // Raft(0.25, 4.25) puts the side axes at x = 0 and 4.5 and the raft's own corners at 0.25 and
    // 4.25 both ways, a clear field of 4 x 4 m.
    CStripFoundation* south = Footing({x0 - 0.25, 0}, {x1 + 0.25, 0});
    CStripFoundation* north = Footing({x0 - 0.25, 4.5}, {x1 + 0.25, 4.5});
    // Two rafts become neighbours by sharing this foundation: after Raft(0.25, 4.25), Raft(4.75,
    // 8.75, east_) finds its west axis at 4.75 - 0.25 = 4.5, where the first raft's east one
    // stands.
    if (!west) west = Footing({x0 - 0.25, 0}, {x0 - 0.25, 4.5});
    // Overwritten by every call; a caller passing east_ as `west` is unaffected, as the pointer
    // was copied into the parameter beforehand.
    east_ = Footing({x1 + 0.25, 0}, {x1 + 0.25, 4.5});
    Regenerate(plan_);
    auto* raft = new CSlab(plan_, SLAB_TYPE_RAFT);
    // Empties the node list so that the four corners below are the raft's only nodes.
    raft->RemoveNodePoints(raft->GetPointCount());
    for (const Point2D& p : {Point2D{x0, 0.25}, Point2D{x1, 0.25}, Point2D{x1, 4.25}, Point2D{x0, 4.25}})
      raft->AppendNodePoint(p.x, p.y, 0);
    raft->AssignHandle();
    raft->SetEntityId("RD1");
    raft->m_thickness = 0.4;
    plan_->GetObjectTable()->Add(raft);
    // South, east, north, west: the same order as the edges between the corners appended above.
    for (CDrawObject* parent : {static_cast<CDrawObject*>(south), static_cast<CDrawObject*>(east_),
                                static_cast<CDrawObject*>(north), static_cast<CDrawObject*>(west)})
      raft->LinkParent(parent, true);
    // Extent and area depend on the corners, so they are computed once these are in place.
    raft->RecomputeExtent();
    raft->ComputeArea();
    return raft;
  }
  // A strip along y = 2 with the bar fields {start d, s, main d, s, end d, s}, 1 m wide.
  static const CSlabStrip& Strip(CSlab* raft, double x0, double x1, int32_t layout, std::vector<int32_t> bars) {
    CSlabStrip strip;
    // Coefficients of ax + by + c = 0: 0x + 1y - 2 = 0 is the line y = 2, on which the segment
    // below lies.
    strip.SetLine({0, 1, -2});
    strip.SetSegment({{x0, 2}, {x1, 2}});
    strip.SetBarType(layout);
    for (size_t i = 0; i < bars.size(); ++i) strip.SetBarField(static_cast<int32_t>(i), bars[i]);
    strip.SetValidWidth(1);
    // The reference returned is to the copy stored in the raft, not to the local strip, so it must
    // not be used once m_strips is cleared.
    raft->m_strips.push_back(strip);
    return raft->m_strips.back();
  }
  // A generator drawing into a hidden board of the test's own, with its two blocks there.
  CPlanDrawing& Drawing(bool measureOnly = false) {
    // A new call drops the previous run, in the same order as TearDown; shapes and dimension lines
    // taken from that run are dangling afterwards.
    bars_.reset();
    dimensions_.reset();
    drawing_.reset();
    board_ = std::make_unique<CMeasureOnlyWindow>();
    drawing_ = std::make_unique<CPlanDrawing>(measureOnly);
    drawing_->m_sourceWindow = plan_;
    drawing_->m_targetWindow = board_->Window();
    bars_ = std::make_unique<CBlock>(board_->Window());
    dimensions_ = std::make_unique<CBlock>(board_->Window());
    // The generator gets plain pointers; the fixture keeps ownership of both blocks so that it can
    // inspect them after the run.
    drawing_->m_barBlock = bars_.get();
    drawing_->m_dimensionBlock = dimensions_.get();
    if (measureOnly) {
      // Only a measuring run has a list. Items() must follow each such run once, because it
      // empties and destroys the list.
      list_ = CLinkedList::Create();
      drawing_->m_result = list_;
    }
    return *drawing_;
  }
  std::vector<RebarQuantityItem> Items() {
    std::vector<RebarQuantityItem> items;
    while (void* item = list_->RemoveHead()) {
      // The item is copied out before its memory is freed, so the returned vector does not depend
      // on the list.
      items.push_back(*static_cast<RebarQuantityItem*>(item));
      std::free(item);
    }
    list_->Destroy();
    list_ = nullptr;
    return items;
  }
  // Walks two levels, the strip blocks in the bar block and the shapes in each, and keeps their
  // order: for a strip of layout 0 the bent bar comes first and the straight one second. The
  // pointers last until the next Drawing().
  std::vector<const CRebarShape*> Shapes() const {
    std::vector<const CRebarShape*> shapes;
    for (int32_t i = 0; i < bars_->GetObjectCount(); ++i)
      if (const auto* strip = dynamic_cast<const CBlock*>(bars_->GetObject(i)))
        for (int32_t j = 0; j < strip->GetObjectCount(); ++j)
          if (const auto* shape = dynamic_cast<const CRebarShape*>(strip->GetObject(j))) shapes.push_back(shape);
    return shapes;
  }
  static Point2D Anchor(const CRebarShape* shape) {
    Point2D p{};
    shape->GetNodeXY(shape->GetAnchorIndex(), &p.x, &p.y);
    return p;
  }
  // Reads the text objects in the window's own table; texts held inside a block, such as a
  // distribution line's, are read from the block instead.
  static std::vector<std::string> Texts(CDrawingWndModel* window) {
    std::vector<std::string> texts;
    ForEach<CDrawObject>(window->GetObjectTable(), [&texts](CDrawObject* object) {
      TextItem item{};
      if (object->GetKind() == KIND_TEXT && object->GetTextItem(item) && item.text) texts.emplace_back(item.text);
    });
    return texts;
  }
  // The storey as it would be saved. Taken before and after a run, it shows whether the generator
  // changed anything that is written to file.
  std::vector<std::string> WrittenObjects() {
    return orv::testing::WrittenObjects(plan_, ProgramPath("object.bin"));
  }
  std::string Title() const { return std::string(Storey(0)->m_name) + " Temel Aplikasyon Plan\xFD"; }
  int32_t PlanWindows() const {
    int32_t count = 0;
    for (int32_t i = 0; i < project_->GetFreeWindowCount(); ++i)
      if (Title() == project_->GetFreeWindow(i)->GetTitle()) ++count;
    return count;
  }
  // Searches from the end, so with several windows of this title the last in the project's list is
  // returned.
  CDrawingWnd* PlanWindow() const {
    for (int32_t i = project_->GetFreeWindowCount() - 1; i >= 0; --i)
      if (Title() == project_->GetFreeWindow(i)->GetTitle()) return project_->GetFreeWindow(i);
    return nullptr;
  }

  CDrawingWnd* plan_ = nullptr;
  CStripFoundation* east_ = nullptr;
  // Declared ahead of the generator and the blocks so that it is destroyed after them even without
  // the resets in TearDown.
  std::unique_ptr<CMeasureOnlyWindow> board_;
  std::unique_ptr<CPlanDrawing> drawing_;
  std::unique_ptr<CBlock> bars_;
  std::unique_ptr<CBlock> dimensions_;
  CLinkedList* list_ = nullptr;
};

TEST_F(PlanDrawingTest, AStoreyWithoutRaftsGivesThePlanOfItsOtherMembersAndNoItems) {
  AddColumn(plan_, {0, 0}, 0.4, 0.4);
  // Three spans in one line under one name, 2 + 2 + 3 = 7 m, which the plan is expected to label
  // as a single panel.
  CBeam* spans[3] = {AddBeam(plan_, {0, 0}, {2, 0}, BEAM_SUBTYPE_PANEL), AddBeam(plan_, {2, 0}, {4, 0}, BEAM_SUBTYPE_PANEL),
                     AddBeam(plan_, {4, 0}, {7, 0}, BEAM_SUBTYPE_PANEL)};
  for (CBeam* span : spans) {
    span->SetEntityId("P1");
    span->m_height = 3;
    span->m_together = 0;
  }
  CBeam* tie = AddBeam(plan_, {0, 6}, {5, 6}, BEAM_SUBTYPE_BEAM, KIND_TIE_BEAM);
  tie->SetEntityId("BK1");
  CStripFoundation* footing = Footing({0, 10}, {5, 10});
  Regenerate(plan_);
  plan_->RegenerateAll();
  // Taken after RegenerateAll, so that changes made by regenerating are not mistaken for changes
  // made by the generator.
  const std::vector<std::string> before = WrittenObjects();

  CPlanDrawing drawing(false);
  drawing.DrawFoundationPlan(plan_);
  ASSERT_EQ(1, PlanWindows());
  CDrawingWnd* window = PlanWindow();
  std::string panel, tieName, footingName;
  GetMemberDisplayName(spans[0], panel);
  GetMemberDisplayName(tie, tieName);
  GetMemberDisplayName(footing, footingName);
  const std::vector<std::string> texts = Texts(window);
  const auto count = [&texts](const std::string& text) { return std::count(texts.begin(), texts.end(), text); };
  // The panel's chain: its name once, its thickness and 7 m length once; the tie beam and the footing in full.
  EXPECT_EQ(1, count(panel));
  // Centimetres: the chain's 7 m is written as 700. A 200 would mean that a single 2 m span had
  // been labelled by itself.
  EXPECT_EQ(1, count("25/700"));
  EXPECT_EQ(0, count("25/200"));
  const auto starting = [&texts](const std::string& start) {
    return std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(start, 0) == 0; });
  };
  EXPECT_GE(starting(tieName), 1);
  // The footing's section may stand alone or follow its name in the same text; either form is
  // accepted.
  EXPECT_GE(count("50/80/50") + count(footingName + " 50/80/50"), 1);
  // No bar block and no distribution block.
  int32_t emptyBlocks = 0;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (auto* block = dynamic_cast<CBlock*>(object); block && block->GetItemCount() == 0) ++emptyBlocks;
  });
  EXPECT_EQ(0, emptyBlocks);
  ExpectSameObjects(before, WrittenObjects());

  // With no raft the result is an empty list, not null, and the caller still has to destroy it.
  // The window count afterwards shows that collecting neither added a plan nor removed the one
  // drawn above.
  CLinkedList* items = CollectFoundationPlanRebars();
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(0, items->GetCount());
  items->Destroy();
  EXPECT_EQ(1, PlanWindows());
}

TEST_F(PlanDrawingTest, TheCrankFractionIsASeventhAloneAndAFifthBesideANeighbour) {
  CSlab* raft = Raft(0.25, 4.25);
  const CSlabStrip& strip = Strip(raft, 0.25, 4.25, 0, {0, 0, 10, 15, 0, 0});
  Drawing().DrawRaftRebar(raft, strip);
  std::vector<const CRebarShape*> shapes = Shapes();
  ASSERT_EQ(2u, shapes.size());
  // With no neighbour the bend lies a seventh of the 4 m span from the face: 0.45 + 0.571 = 1.021.
  EXPECT_NEAR(kAnchorage + 4 * kPlanSeventh, shapes[0]->GetSegmentLength(2), kPlanEps);
  // What remains between the bends: a seventh goes at each end, and each 45 degree crank takes its
  // own height in plan, so 4 - 1.143 - 0.74 = 2.117.
  EXPECT_NEAR(4 - 8 * kPlanSeventh - 2 * kCrank, shapes[0]->GetSegmentLength(4), kPlanEps);
  // The leg is drawn at half its length, 0.35; the quantity items in the next test carry the full
  // 0.70.
  EXPECT_NEAR(kFootingLeg / 2, shapes[0]->GetSegmentLength(1), kPlanEps);
  EXPECT_NEAR(4 + 2 * kAnchorage, shapes[1]->GetSegmentLength(2), kPlanEps);

  CSlab* next = Raft(4.75, 8.75, east_);
  Drawing().DrawRaftRebar(raft, strip);
  shapes = Shapes();
  ASSERT_EQ(2u, shapes.size());
  // Beside the neighbour: a fifth, the bars run on a quarter of its 4 m and the end leg goes.
  EXPECT_NEAR(kAnchorage + 0.2 * 4 + 1.0, shapes[0]->GetSegmentLength(6), kPlanEps);
  EXPECT_NEAR(0, shapes[0]->GetSegmentLength(7), kPlanEps);

  // The neighbour's bars stand 0.16 from these across the shared edge.
  const CSlabStrip& across = Strip(next, 4.75, 8.75, 0, {0, 0, 10, 15, 0, 0});
  // Kept as a number because the next Drawing() destroys the shapes it is read from.
  const double here = Anchor(shapes[0]).y;
  Drawing().DrawRaftRebar(next, across);
  const std::vector<const CRebarShape*> theirs = Shapes();
  ASSERT_FALSE(theirs.empty());
  EXPECT_NEAR(0.16, here - Anchor(theirs[0]).y, kPlanEps);
}

TEST_F(PlanDrawingTest, TheThreeItemKindsAgainstTotalsWorkedByHand) {
  CSlab* raft = Raft(0.25, 4.25);
  // The neighbour makes the right end differ from the left and gives the end bars, 12 mm at 25 cm,
  // a support to lie over.
  Raft(4.75, 8.75, east_);
  const CSlabStrip& strip = Strip(raft, 0.25, 4.25, 0, {0, 0, 10, 15, 12, 25});
  Drawing(true).DrawRaftRebar(raft, strip);
  const std::vector<RebarQuantityItem> items = Items();
  ASSERT_EQ(3u, items.size());
  // Five bar diameters: 0.05 for 10 mm and, in the third row below, 0.06 for 12 mm. The diagonal
  // is the crank's sloping length, 0.37 / sin 45 = 0.523.
  const double hook = 0.05, diagonal = kCrank / std::sin(M_PI / 4);
  const double first = kAnchorage + 4 * kPlanSeventh;
  // A seventh at the free end and a fifth at the neighbour: 4 - 1.371 - 0.74 = 1.889.
  const double middle = 4 - 4 * (kPlanSeventh + 0.2) - 2 * kCrank;
  const double last = kAnchorage + 0.8 + 1.0;
  const double straight = 4 + 2 * kAnchorage;
  // 1.00 into the neighbour, 0.45 anchorage and a quarter of the 4.90 straight bar: 2.675.
  const double support = 1.0 + kAnchorage + 0.25 * straight;
  struct Expected {
    int32_t kind, count, diameter;
    double length;
    double components[7];
  };
  // Counts are the whole spacings in the strip's 1 m width: 6 at 15 cm, 4 at 25 cm. The two
  // diagonals enter the bent bar's length, 7.107 in all, but have no component of their own; -1
  // marks a component not used.
  const Expected expected[3] = {
      {IDS_RAFT_BENT_ITEM, 6, 10, 4 * hook + kFootingLeg + first + middle + last + 0 + 2 * diagonal,
       {0.1, 0.1, kFootingLeg, first, middle, last, 0}},
      {IDS_RAFT_STRAIGHT_ITEM, 6, 10, 4 * hook + straight, {0.1, 0.1, 0, straight, 0, -1, -1}},
      {IDS_RAFT_EXTRA_ITEM, 4, 12, 4 * 0.06 + support, {0.12, 0.12, 0, support, 0, -1, -1}},
  };
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(expected[i].kind, items[i].role) << i;
    EXPECT_EQ(expected[i].count, items[i].count) << i;
    EXPECT_EQ(expected[i].diameter, items[i].diameter) << i;
    EXPECT_NEAR(expected[i].length, items[i].length, kPlanEps) << i;
    for (int32_t c = 0; c < 7; ++c) EXPECT_NEAR(expected[i].components[c], items[i].components[c], kPlanEps) << i;
  }
}

TEST_F(PlanDrawingTest, A25MillimetreBarIsDrawnWithoutItemAndAZeroSpacingPlacesNothing) {
  CSlab* raft = Raft(0.25, 4.25);
  const CSlabStrip& thick = Strip(raft, 0.25, 4.25, 0, {0, 0, 25, 15, 0, 0});
  Drawing(true).DrawRaftRebar(raft, thick);
  // Both bars are drawn, yet no item is made, because AddRebarItem takes diameters up to 24 mm
  // only.
  EXPECT_EQ(2u, Shapes().size());
  EXPECT_TRUE(Items().empty());
  // All three bar groups have a diameter here, so the spacing alone must keep them from being
  // placed.
  for (int32_t spacing : {0, -10}) {
    raft->m_strips.clear();
    const CSlabStrip& empty = Strip(raft, 0.25, 4.25, 0, {10, spacing, 10, spacing, 10, spacing});
    Drawing(true).DrawRaftRebar(raft, empty);
    EXPECT_TRUE(Shapes().empty()) << spacing;
    EXPECT_TRUE(Items().empty()) << spacing;
  }
}

TEST_F(PlanDrawingTest, ADistributionTextStandsAtTheMiddleUpTo80CentimetresAndElseAtAQuarter) {
  struct Case {
    double span;
    double share;
  };
  // One span on the limit and one just past it: the text stands at 0.25 + 0.40 = 0.65 in the first
  // raft and at 10.25 + 0.2025 = 10.4525 in the second.
  const Case cases[] = {{0.8, 0.5}, {0.81, 0.25}};
  double x = 0.25;
  for (const Case& c : cases) {
    CSlab* raft = Raft(x, x + c.span);
    const CSlabStrip& strip = Strip(raft, x, x + c.span, 1, {0, 0, 10, 15, 0, 0});
    Drawing().DrawRaftRebar(raft, strip);
    ASSERT_EQ(1, dimensions_->GetObjectCount());
    const auto* line = dynamic_cast<const CBlock*>(dimensions_->GetObject(0));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(3, line->GetTextCount());
    // Text positions inside a block are relative to its first node, so that node is added to get
    // plan coordinates.
    Point2D origin{};
    line->GetNodeXY(0, &origin.x, &origin.y);
    EXPECT_NEAR(x + c.share * c.span, line->GetText(1).x + origin.x, kPlanEps) << c.span;
    // The first text belongs to the 0.50 wide foundation left of the raft, whose middle is its
    // axis at x - 0.25.
    EXPECT_NEAR(x - 0.25, line->GetText(0).x + origin.x, kPlanEps) << c.span;  // 50 cm: always the middle
    // Ten metres keep the next raft clear of this one, so that neither counts as the other's
    // neighbour.
    x += 10;
  }
}

TEST_F(PlanDrawingTest, TheStoreyIsLeftAsItWasAndMeasuringLeavesNoWindow) {
  CSlab* raft = Raft(0.25, 4.25);
  raft->m_deadLoad = 700;
  raft->m_liveLoad = 100;
  raft->m_drawStrips = 1;
  Strip(raft, 0.25, 4.25, 0, {10, 20, 10, 15, 10, 20});
  AddBeam(plan_, {0, 8}, {3, 8}, BEAM_SUBTYPE_PANEL)->SetEntityId("P1");
  Regenerate(plan_);
  // The command regenerates the plan first; the plan as regenerated.
  plan_->RegenerateAll();
  const std::vector<std::string> before = WrittenObjects();
  const int32_t windows = project_->GetFreeWindowCount();
  CLinkedList* items = CollectFoundationPlanRebars();
  ASSERT_NE(items, nullptr);
  // The bent and the straight bar. The start and end bars, 10 mm at 20 cm, add no item because
  // this raft has no neighbour.
  EXPECT_EQ(2, items->GetCount());
  while (void* item = items->RemoveHead()) std::free(item);
  items->Destroy();
  EXPECT_EQ(windows, project_->GetFreeWindowCount());
  ExpectSameObjects(before, WrittenObjects());

  // A window without a storey returns at once; the storey still writes the same bytes.
  CDrawingWnd free(nullptr, WINDOW_KIND_FREE, "serbest");
  // Without a storey there is nothing to draw, so no free window may be opened either.
  CPlanDrawing(false).DrawFoundationPlan(&free);
  EXPECT_EQ(windows, project_->GetFreeWindowCount());
  CPlanDrawing(false).DrawFoundationPlan(plan_);
  EXPECT_EQ(1, PlanWindows());
  ExpectSameObjects(before, WrittenObjects());
  const std::vector<std::string> texts = Texts(PlanWindow());
  // The raft's dead load of 700 must not turn up as a load text on this plan.
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "G=700"), texts.end());
}

}  // namespace
