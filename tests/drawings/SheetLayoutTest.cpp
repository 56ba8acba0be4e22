// The sheet layout in the program's main frame: generated blocks built in a scratch window are laid out on numbered
// sheet windows of the open project, each block moved into one sheet, against positions worked by hand on the default
// A0 sheet at 1/20 (W = 23.78, H = 16.82, margins 0.04, gap 0.08, row distance 0.1, U = 23.70).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/DrawingsLayerServices.h"
#include "drawings/RebarItems.h"
#include "drawings/SheetLayout.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "resources/drawings.h"
#include "resources/shell.h"
#include "tests/analysis/MainFrameFixture.h"

namespace {

struct Expected {
  int32_t sheet;  // index among the layout's sheets, 0-based
  double x, y;    // lower-left corner of the block's extents
};

class SheetLayout : public orv::testing::MainFrameAnalysisTest {
 protected:
  void SetUp() override {
    MainFrameAnalysisTest::SetUp();
    RegisterDrawingsClasses(true);
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
  }
  void TearDown() override {
    blocks_.RemoveAll();
    scratch_.reset();
    RegisterDrawingsClasses(false);
    MainFrameAnalysisTest::TearDown();
  }

  // A w x h rectangle of lines standing somewhere in the scratch window, held by its object set.
  CBlock* AddBlock(double w, double h, const char* name = nullptr) {
    if (!scratch_) scratch_ = std::make_unique<CMeasureOnlyWindow>();
    CDrawingWnd* window = scratch_->Window();
    auto* block = new CBlock(window);
    const double x = 100 + 3 * blocks_.GetCount();
    const double y = -50;
    block->AddLine(x, y, x + w, y, 1);
    block->AddLine(x + w, y, x + w, y + h, 1);
    block->AddLine(x + w, y + h, x, y + h, 1);
    block->AddLine(x, y + h, x, y, 1);
    block->SetEntityId(name);
    block->AssignHandle();
    window->GetObjectTable()->Add(block);
    block->RecomputeExtent();
    blocks_.Append(block);
    return block;
  }

  std::vector<CDrawingWnd*> FreeWindows() const {
    std::vector<CDrawingWnd*> windows;
    for (int32_t i = 0; i < project_->GetFreeWindowCount(); ++i) windows.push_back(project_->GetFreeWindow(i));
    return windows;
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (CDrawingWnd* window : FreeWindows()) titles.emplace_back(window->GetTitle());
    return titles;
  }
  static std::vector<CDrawObject*> Objects(CDrawingWnd* window) {
    std::vector<CDrawObject*> objects;
    ForEach<CDrawObject>(window->GetObjectTable(), [&objects](CDrawObject* o) { objects.push_back(o); });
    return objects;
  }
  static int32_t CountKind(CDrawingWnd* window, int32_t kind) {
    int32_t n = 0;
    for (CDrawObject* o : Objects(window)) n += o->GetKind() == kind;
    return n;
  }

  // Every block stands in the sheet and at the corner expected, in that sheet's set and in no other window's.
  void ExpectPlaces(const std::vector<CDrawingWnd*>& sheets, const std::vector<Expected>& expected) {
    ASSERT_EQ(static_cast<size_t>(blocks_.GetCount()), expected.size());
    for (int32_t i = 0; i < blocks_.GetCount(); ++i) {
      auto* block = static_cast<CBlock*>(blocks_.GetAt(i));
      const Expected& e = expected[static_cast<size_t>(i)];
      SCOPED_TRACE(i);
      ASSERT_LT(static_cast<size_t>(e.sheet), sheets.size());
      EXPECT_EQ(block->GetWindow(), sheets[static_cast<size_t>(e.sheet)]);
      EXPECT_NEAR(block->m_extents.minX, e.x, 1e-9);
      EXPECT_NEAR(block->m_extents.minY, e.y, 1e-9);
      int holders = 0;
      for (CDrawingWnd* window : sheets) holders += window->GetObjectTable()->Find(block->GetHandle()) == block;
      EXPECT_EQ(holders, 1);
      EXPECT_EQ(scratch_->Window()->GetObjectTable()->Find(block->GetHandle()), nullptr);
    }
  }

  std::unique_ptr<CMeasureOnlyWindow> scratch_;
  CLinkedList blocks_;  // never owns its blocks
};

TEST_F(SheetLayout, AnEmptyListOpensSheetOneWithItsBorderAndView) {
  LayoutBlocksOnSheets(blocks_, IDS_BEAM_ELEVATIONS_TITLE, nullptr);
  ASSERT_EQ(Titles(), std::vector<std::string>{"1. Pafta"});
  CDrawingWnd* sheet = FreeWindows()[0];
  EXPECT_TRUE(sheet->m_hWnd != nullptr);
  const std::vector<CDrawObject*> objects = Objects(sheet);
  ASSERT_EQ(objects.size(), 4u);
  std::vector<std::vector<double>> ends;
  for (CDrawObject* line : objects) {
    EXPECT_EQ(line->GetKind(), KIND_LINE);
    EXPECT_EQ(line->m_color, g_objectSettings->m_drafting.m_axisBorderColor);
    double x0, y0, x1, y1;
    line->GetNodeXY(0, &x0, &y0);
    line->GetNodeXY(1, &x1, &y1);
    ends.push_back({x0, y0, x1, y1});
  }
  std::sort(ends.begin(), ends.end());
  const double w = 23.78, h = 16.82;
  const std::vector<std::vector<double>> border = {{0, 0, 0, h}, {0, 0, w, 0}, {w, h, 0, h}, {w, h, w, 0}};
  for (size_t i = 0; i < 4; ++i)
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(ends[i][k], border[i][k], 1e-12);
  EXPECT_NEAR(sheet->m_viewWindow[0], -2, 1e-12);
  EXPECT_NEAR(sheet->m_viewWindow[1], -2, 1e-12);
  EXPECT_NEAR(sheet->m_viewWindow[2], w + 2, 1e-12);
  EXPECT_NEAR(sheet->m_viewWindow[3], h + 2, 1e-12);
}

TEST_F(SheetLayout, ADozenBlocksGoOverTwoSheetsWhereWorkedByHand) {
  // Three pairs 11.5 + 11.0 of height 5 (first pass pairs), then two triples of 7.8 of height 3.
  for (int i = 0; i < 3; ++i) {
    AddBlock(11.5, 5);
    AddBlock(11.0, 5);
  }
  for (int i = 0; i < 6; ++i) AddBlock(7.8, 3);
  LayoutBlocksOnSheets(blocks_, IDS_BEAM_ELEVATIONS_TITLE, "1. KAT");
  ASSERT_EQ(Titles(),
            (std::vector<std::string>{"1. KAT-Kiriş Açılımları-1. Pafta", "1. KAT-Kiriş Açılımları-2. Pafta"}));
  const std::vector<CDrawingWnd*> sheets = FreeWindows();
  for (CDrawingWnd* sheet : sheets) {
    EXPECT_TRUE(sheet->m_hWnd != nullptr);
    EXPECT_EQ(CountKind(sheet, KIND_LINE), 4);
  }
  EXPECT_EQ(CountKind(sheets[0], KIND_BLOCK), 6);
  EXPECT_EQ(CountKind(sheets[1], KIND_BLOCK), 6);
  // Pairs spread over U: 23.7 - 22.5 = 1.2 between. Rows stand on 11.78, 6.68, 1.58; the triples (3 over the 1.44
  // left) open sheet 2, on 13.78 and 10.68, 0.15 apart.
  const double pairX = 0.04 + 11.5 + 1.2;
  const double t1 = 0.04 + 7.8 + 0.15, t2 = t1 + 7.8 + 0.15;
  ExpectPlaces(sheets, {{0, 0.04, 11.78},
                        {0, pairX, 11.78},
                        {0, 0.04, 6.68},
                        {0, pairX, 6.68},
                        {0, 0.04, 1.58},
                        {0, pairX, 1.58},
                        {1, 0.04, 13.78},
                        {1, t1, 13.78},
                        {1, t2, 13.78},
                        {1, 0.04, 10.68},
                        {1, t1, 10.68},
                        {1, t2, 10.68}});
  // The scratch window goes with nothing of the sheets' (the sanitizers watch this).
  scratch_.reset();
  EXPECT_EQ(CountKind(sheets[1], KIND_BLOCK), 6);
}

TEST_F(SheetLayout, ArrangedByNameTheBlocksComeInTheOrderOfTheirNumbers) {
  g_designSettings->m_detailDrawing.m_sortByName = 1;
  AddBlock(5, 2, "K101");
  AddBlock(5, 3, "K3");
  AddBlock(5, 1, "PERDE");
  AddBlock(5, 2, "K12");
  LayoutBlocksOnSheets(blocks_, IDS_COLUMN_ELEVATIONS_TITLE, nullptr);
  ASSERT_EQ(Titles(), std::vector<std::string>{"1. Pafta"});
  // One row in the order PERDE, K3, K12, K101, spread over U: (23.7 - 20) / 3 between; tallest 3.
  const double step = 5 + 3.7 / 3;
  const double base = 16.78 - 3;
  ExpectPlaces(FreeWindows(),
               {{0, 0.04 + 3 * step, base}, {0, 0.04 + step, base}, {0, 0.04, base}, {0, 0.04 + 2 * step, base}});
}

struct ReplaceCase {
  int answer;
  size_t windows;
};

class SheetLayoutAgain : public SheetLayout, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(SheetLayoutAgain, ASecondLayoutOfTheSameTitleAsksToReplaceTheSheets) {
  AddBlock(4, 2);
  LayoutBlocksOnSheets(blocks_, IDS_BEAM_ELEVATIONS_TITLE, "1. KAT");
  blocks_.RemoveAll();
  AddBlock(6, 2);
  orv::testing::ExpectMessageBox(GetParam().answer,
                                 "Projede ismi 1. KAT-Kiriş Açılımları-1. Pafta olan çizim(ler) var.\n"
                                 "Bu çizimleri silmek ister misiniz ?");
  LayoutBlocksOnSheets(blocks_, IDS_BEAM_ELEVATIONS_TITLE, "1. KAT");
  EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
  EXPECT_EQ(FreeWindows().size(), GetParam().windows);
  // The new sheet is the last one and holds the new block.
  CDrawingWnd* last = FreeWindows().back();
  EXPECT_EQ(static_cast<CBlock*>(blocks_.GetAt(0))->GetWindow(), last);
}

INSTANTIATE_TEST_SUITE_P(Answers, SheetLayoutAgain, ::testing::Values(ReplaceCase{IDYES, 1}, ReplaceCase{IDNO, 2}));

TEST_F(SheetLayout, TheSheetTitlesOfEveryDrawing) {
  const std::vector<std::pair<UINT, std::string>> titles = {
      {IDS_BEAM_ELEVATIONS_TITLE, "Kiriş Açılımları"},
      {IDS_FOUNDATION_ELEVATIONS_TITLE, "Temel Açılımları"},
      {IDS_FOOTING_ELEVATIONS_TITLE, "Tekil Temel Açılımları"},
      {IDS_PANEL_ELEVATIONS_TITLE, "Panel Açılımları"},
      {IDS_COLUMN_ELEVATIONS_TITLE, "Kolon Düşey Açılımları"},
      {IDS_JOINT_SECTION_TITLE, "Kolon-Kiriş Birleşim Bölgesi Kesidi"},
      {IDS_BEAM_SUPPORT_DETAILS_TITLE, "Kiriş Mesnet Detayları"}};
  char prefix[256] = {};
  LoadStringTo(IDS_ALL_STOREYS_PREFIX, prefix);
  EXPECT_STREQ(prefix, "Tüm Katlar");
  std::vector<std::string> expected;
  for (const auto& [id, text] : titles) {
    LayoutBlocksOnSheets(blocks_, id, prefix);
    expected.push_back("Tüm Katlar-" + text + "-1. Pafta");
  }
  EXPECT_EQ(Titles(), expected);
}

}  // namespace
