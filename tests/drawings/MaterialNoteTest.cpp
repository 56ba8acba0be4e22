// The material note of a generated plan: its line byte for byte, with and without the soil class, the frame round the
// plan's axis boundary, and the grades it refuses or leaves blank.
#include "drawings/MaterialNote.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/RebarItems.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "resources/drawings.h"
#include "shell/DrawingWnd.h"
#include "tests/analysis/LoadsFixture.h"

namespace {

class MaterialNote : public orv::testing::LoadsTest {
 protected:
  void SetUp() override {
    LoadsTest::SetUp();
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    CProjectParameters& p = g_designSettings->m_project;
    // Zone 2 (A0 = 0.3), soil class Z2 (TA = 0.15 s, TB = 0.40 s), I = 1.4 and R = 7 x 1.25.
    p.m_earthquakeZone = 2;
    p.m_soilClass = 2;
    p.m_importance = 1.4;
    p.m_behaviour = 7;
    p.m_weakStoreyFactor = 1.25;
    plan_ = Storey(0)->GetWindow();
    drawing_ = std::make_unique<CMeasureOnlyWindow>();
  }
  void TearDown() override {
    drawing_.reset();
    LoadsTest::TearDown();
  }

  std::vector<CBlock*> Blocks() const {
    std::vector<CBlock*> blocks;
    ForEach<CDrawObject>(drawing_->Window()->GetObjectTable(), [&blocks](CDrawObject* object) {
      if (object->GetKind() == KIND_BLOCK) blocks.push_back(static_cast<CBlock*>(object));
    });
    return blocks;
  }
  void AddNote(int32_t steel, int32_t concrete) {
    AddMaterialNoteBlock(plan_, drawing_->Window(), "1. KAT", IDS_COLUMN_PLAN_NOTE_TITLE, steel, concrete,
                         "ÖL:1/50-1/20");
  }

  CDrawingWnd* plan_ = nullptr;
  std::unique_ptr<CMeasureOnlyWindow> drawing_;
};

TEST_F(MaterialNote, TheLineNamesTheStoreyTheDrawingTheGradesAndTheEarthquakeData) {
  const std::string expected =
      "1. KAT KOLON APL\xDDKASYON PLANI \xD6L:1/50-1/20 C25(BS25) - ST420(B\xC7 III);      Ao=0.30,   I=1.4,   "
      "YZS=Z2,   Ta=0.15, Tb = 0.40,   R=8.75";
  AddNote(420, 25);
  const std::vector<CBlock*> blocks = Blocks();
  ASSERT_EQ(blocks.size(), 1u);
  ASSERT_EQ(blocks[0]->GetTextCount(), 1);
  EXPECT_EQ(std::string(blocks[0]->GetText(0).text), expected);
}

TEST_F(MaterialNote, ASoilClassOutsideOneToFourLeavesOutTheSoilClass) {
  for (int32_t soil : {0, 5}) {
    g_designSettings->m_project.m_soilClass = soil;
    g_designSettings->m_project.m_ta = 0.2;
    g_designSettings->m_project.m_tb = 0.5;
    // Class 5 takes the periods the user gave; 0 as well.
    EXPECT_EQ(MaterialNoteLine("ZEM\xDDN", "KALIP PLANI", "\xD6L:1/50", 500, 30),
              "ZEM\xDDN KALIP PLANI \xD6L:1/50 C30(BS30) - ST500;      Ao=0.30,   I=1.4,   Ta=0.20, Tb = 0.50,   R=8.75")
        << soil;
  }
}

TEST_F(MaterialNote, EveryGradeHasItsTextAndAnUnknownConcreteIsBlank) {
  struct Case {
    int32_t concrete;
    const char* text;
  };
  const Case concretes[] = {{14, "C14 (BS 14)"}, {16, "C16(BS16)"}, {20, "C20(BS20)"}, {25, "C25(BS25)"},
                            {30, "C30(BS30)"},   {35, "C35(BS35)"}, {40, "C40(BS40)"}, {45, "C45(BS45)"},
                            {50, "C50(BS50)"},   {18, ""},          {0, ""}};
  for (const Case& c : concretes) EXPECT_STREQ(ConcreteGradeNoteText(c.concrete), c.text) << c.concrete;
  EXPECT_STREQ(SteelGradeNoteText(220), "ST220(B\xC7 I)");
  EXPECT_STREQ(SteelGradeNoteText(420), "ST420(B\xC7 III)");
  EXPECT_STREQ(SteelGradeNoteText(500), "ST500");
  EXPECT_EQ(SteelGradeNoteText(400), nullptr);
  // The format keeps its arguments: the blank concrete stands between the scale and the steel.
  EXPECT_EQ(MaterialNoteLine("K", "T", "S", 220, 18).rfind("K T S  - ST220(B\xC7 I);", 0), 0u);
}

TEST_F(MaterialNote, TheFrameStandsRoundTheAxisBoundaryWhateverTheMembersExtents) {
  // A new plan's contour is 22 x 16 m and its axis boundary 4 m round it; a column far outside changes neither.
  AddColumn(plan_, {60, 45}, 0.4, 0.4);
  CDetailDrawingSettings& s = g_designSettings->m_detailDrawing;
  s.m_borderLeft = 1;
  s.m_borderBottom = 2;
  s.m_borderRight = 3;
  s.m_borderTop = 4;
  AddNote(220, 20);
  const std::vector<CBlock*> blocks = Blocks();
  ASSERT_EQ(blocks.size(), 1u);
  const CBlock& b = *blocks[0];
  // x from -4 - 1 to 26 + 3, y from -4 - 2 to 20 + 4, the four sides in turn.
  const double x0 = -5, y0 = -6, x1 = 29, y1 = 24;
  const double sides[4][4] = {{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}};
  ASSERT_EQ(b.GetLineCount(), 4);
  for (int32_t i = 0; i < 4; ++i) {
    const BlockLine& l = b.GetLine(i);
    EXPECT_NEAR(l.x1, sides[i][0], 1e-9) << i;
    EXPECT_NEAR(l.y1, sides[i][1], 1e-9) << i;
    EXPECT_NEAR(l.x2, sides[i][2], 1e-9) << i;
    EXPECT_NEAR(l.y2, sides[i][3], 1e-9) << i;
    EXPECT_EQ(l.color, s.m_borderFrameColor);
  }
  ASSERT_EQ(b.GetTextCount(), 1);
  const BlockText& t = b.GetText(0);
  EXPECT_NEAR(t.x, x1 - 0.1, 1e-9);
  EXPECT_NEAR(t.y, y0 + 0.1, 1e-9);
  EXPECT_DOUBLE_EQ(t.height, 0.2);
  EXPECT_STREQ(t.face, "Times New Roman");
  EXPECT_EQ(t.color, s.m_borderTextColor);
  EXPECT_EQ(t.horizontalAlign, 2);
  EXPECT_EQ(t.verticalAlign, 24);
}

// The sanitizers' leak check stands for "leaks nothing".
TEST_F(MaterialNote, AnUnknownSteelGradeAddsNothing) {
  for (int32_t steel : {0, 400, 4200}) AddNote(steel, 25);
  EXPECT_TRUE(Blocks().empty());
  EXPECT_EQ(MaterialNoteLine("K", "T", "S", 0, 25), "");
}

}  // namespace
