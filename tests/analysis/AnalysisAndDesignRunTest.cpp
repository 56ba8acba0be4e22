// "Analiz+Betonarme" end to end on a two-storey building of every structural family: plain slabs with design
// strips, a ribbed slab, beams, columns and a panel in both storeys; strip foundations round a raft, the panel's
// strip, tie beams and single footings in the base storey. The chain leaves every member with its bars and its
// design verdicts, the slab analysis of each storey gives the floor slabs theirs, and the project then saves and
// reopens byte for byte (disabled below while a reopened project still writes other bytes).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analysis/AnalysisDrivers.h"
#include "analysis/AnalysisLayerServices.h"
#include "analysis/slabs/SlabGrids.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/Input.h"
#include "platform/testing/PlatformTest.h"
#include "resources/analysis.h"
#include "shell/MainFrame.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/SingleFooting.h"
#include "tests/analysis/LoadsFixture.h"
#include "tests/analysis/MainFrameFixture.h"
#include "tests/structure/FootingBuilders.h"

namespace {

using orv::testing::MessageBoxes;

constexpr double kHeight = 3;

class AnalysisAndDesignRun : public orv::testing::MainFrameAnalysisTest {
 protected:
  // A design strip of the slab from a to b along x (or y), as the strip command classifies a strip across a bay.
  static void AddDesignStrip(CSlab* slab, Point2D a, Point2D b) {
    CSlabStrip strip;
    const bool alongX = a.y == b.y;
    strip.SetLine(alongX ? Line2D{0, 1, -a.y} : Line2D{1, 0, -a.x});
    strip.SetSegment({a, b});
    strip.SetWorkingShape(1);
    strip.SetBarType(1);
    slab->m_strips.push_back(strip);
  }
  CBeam* Beam(CDrawingWnd* plan, Point2D a, Point2D b, const char* name, int32_t subtype = BEAM_SUBTYPE_BEAM,
              int32_t kind = KIND_BEAM) {
    CBeam* beam = AddBeam(plan, a, b, subtype, kind);
    beam->SetEntityId(name);
    beam->m_height = subtype == BEAM_SUBTYPE_PANEL ? kHeight : 0.5;
    if (kind == KIND_TIE_BEAM) beam->m_thickness = 0.3;
    return beam;
  }
  // A 50 cm web 80 cm deep with flanges of 40 cm on both sides, 30 cm at their edges and 40 at the web.
  CStripFoundation* Strip(CDrawingWnd* plan, Point2D a, Point2D b, const char* name) {
    CStripFoundation* strip = AddFooting(plan, a, b);
    strip->SetEntityId(name);
    strip->m_thickness = 0.5;
    strip->m_delta = 0.25;
    strip->m_height = 0.8;
    strip->m_upperThickness = strip->m_underThickness = 0.4;
    strip->m_upperH1 = strip->m_underH1 = 0.3;
    strip->m_upperH2 = strip->m_underH2 = 0.4;
    // Bent-up bars at 45 degrees carrying 30 to 50 % of the span steel, as the placement's settings give them.
    strip->m_bentUpAngle = 45;
    strip->m_bentUpShareMin = 0.3;
    strip->m_bentUpShareMax = 0.5;
    return strip;
  }

  // The frame of one storey: columns at x = 0, 5 and 15, a panel along x = 10, the beams on both long lines and
  // across; a plain slab with two strips between x = 0 and 5, a ribbed slab up to the panel, a plain slab with one
  // strip beyond it.
  void Storey(CDrawingWnd* plan) {
    for (const Point2D& at :
         {Point2D{0, 0}, Point2D{5, 0}, Point2D{15, 0}, Point2D{0, 4}, Point2D{5, 4}, Point2D{15, 4}})
      AddColumn(plan, at, 0.4, 0.4);
    CBeam* panel = Beam(plan, {10, 0}, {10, 4}, "P1", BEAM_SUBTYPE_PANEL);
    CBeam* south[3] = {Beam(plan, {0, 0}, {5, 0}, "K1"), Beam(plan, {5, 0}, {10, 0}, "K1"),
                       Beam(plan, {10, 0}, {15, 0}, "K1")};
    CBeam* north[3] = {Beam(plan, {0, 4}, {5, 4}, "K2"), Beam(plan, {5, 4}, {10, 4}, "K2"),
                       Beam(plan, {10, 4}, {15, 4}, "K2")};
    CBeam* west = Beam(plan, {0, 0}, {0, 4}, "K3");
    CBeam* middle = Beam(plan, {5, 0}, {5, 4}, "K4");
    CBeam* east = Beam(plan, {15, 0}, {15, 4}, "K5");
    Regenerate(plan);
    CSlab* first = AddSlab(plan, {{0, 0}, {5, 0}, {5, 4}, {0, 4}}, {south[0], middle, north[0], west});
    first->SetEntityId("D1");
    AddDesignStrip(first, {0, 2}, {5, 2});
    AddDesignStrip(first, {2.5, 0}, {2.5, 4});
    CSlab* ribbed = AddSlab(plan, {{5, 0}, {10, 0}, {10, 4}, {5, 4}}, {south[1], panel, north[1], middle}, SLAB_RIBBED);
    ribbed->SetEntityId("D2");
    ribbed->m_thickness = 0.07;
    const double rib[4] = {0.40, 0.40, 0.10, 0.25};
    std::copy(std::begin(rib), std::end(rib), ribbed->m_rib);
    ribbed->m_referenceLine[0] = Line2D{1, 0, -5};
    ribbed->m_referenceLine[1] = Line2D{0, 1, 0};
    ribbed->m_typicalRib[0] = 1;
    ribbed->m_typicalRib[1] = -1;
    CSlab* last = AddSlab(plan, {{10, 0}, {15, 0}, {15, 4}, {10, 4}}, {south[2], east, north[2], panel});
    last->SetEntityId("D3");
    AddDesignStrip(last, {10, 2}, {15, 2});
    Regenerate(plan);
  }

  // The base storey's foundations: strip foundations round the raft and under the panel, tie beams from the panel's
  // strip to single footings under the columns at x = 15.
  void Foundations(CDrawingWnd* plan) {
    CStripFoundation* south = Strip(plan, {0, 0}, {5, 0}, "TK1");
    Strip(plan, {5, 0}, {10, 0}, "TK1");
    CStripFoundation* north = Strip(plan, {0, 4}, {5, 4}, "TK2");
    Strip(plan, {5, 4}, {10, 4}, "TK2");
    CStripFoundation* west = Strip(plan, {0, 0}, {0, 4}, "TK3");
    CStripFoundation* middle = Strip(plan, {5, 0}, {5, 4}, "TK4");
    Strip(plan, {10, 0}, {10, 4}, "TK5");
    Beam(plan, {10, 0}, {15, 0}, "BK1", BEAM_SUBTYPE_BEAM, KIND_TIE_BEAM);
    Beam(plan, {10, 4}, {15, 4}, "BK2", BEAM_SUBTYPE_BEAM, KIND_TIE_BEAM);
    Regenerate(plan);
    auto* raft = new CSlab(plan, SLAB_TYPE_RAFT);
    raft->RemoveNodePoints(raft->GetPointCount());
    for (const Point2D& p : {Point2D{0.25, 0.25}, Point2D{4.75, 0.25}, Point2D{4.75, 3.75}, Point2D{0.25, 3.75}})
      raft->AppendNodePoint(p.x, p.y, 0);
    raft->AssignHandle();
    raft->SetEntityId("RD1");
    raft->m_finiteWidth = 0.5;
    raft->m_thickness = 0.4;
    plan->GetObjectTable()->Add(raft);
    for (CDrawObject* parent : {static_cast<CDrawObject*>(south), static_cast<CDrawObject*>(middle),
                                static_cast<CDrawObject*>(north), static_cast<CDrawObject*>(west)})
      raft->LinkParent(parent, true);
    raft->RecomputeExtent();
    raft->ComputeArea();
    AddDesignStrip(raft, {0.25, 2}, {4.75, 2});
    AddDesignStrip(raft, {2.5, 0.25}, {2.5, 3.75});
    int32_t number = 0;
    ForEach<CDrawObject>(plan->GetObjectTable(), [&](CDrawObject* object) {
      auto* column = dynamic_cast<CColumn*>(object);
      if (!column || column->m_origin.x != 15) return;
      CSingleFooting* footing = orv::testing::AddFootingUnder(plan, column, 1.8, 1.8);
      footing->SetEntityId(number++ == 0 ? "T1" : "T2");
    });
    Regenerate(plan);
  }

  void Building() {
    AddStorey("1. KAT");
    for (int32_t i = 0; i < 2; ++i) LoadsTest::Storey(i)->SetHeight(kHeight);
    project_->RecomputeElevations();
    for (int32_t i = 0; i < 2; ++i) Storey(LoadsTest::Storey(i)->GetWindow());
    Foundations(LoadsTest::Storey(1)->GetWindow());
  }

  // The slab analysis of the storey's plan, run from the structural menu with the plan as the active child.
  void AnalyseSlabs(int32_t storey) {
    project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
    LoadsTest::Storey(storey)->ShowPlanWindow(false);
    orv::testing::PumpUntilIdle();
    frame_->activeDrawingWindow = LoadsTest::Storey(storey)->GetWindow();
    frame_->SendMessage(WM_COMMAND, ID_STRUCT_SLAB_ANALYSIS, 0);
  }

  std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  std::vector<CDrawObject*> Objects(int32_t storey) const {
    std::vector<CDrawObject*> objects;
    ForEach<CDrawObject>(LoadsTest::Storey(storey)->GetWindow()->GetObjectTable(),
                         [&](CDrawObject* object) { objects.push_back(object); });
    return objects;
  }
};

std::string Name(const CDrawObject* object) { return object->m_entityId; }

// A chain of spans is detailed through its first span.
void ExpectBeamBars(const CBeam& span) {
  const CBeam* first = span.GetKind() == KIND_BEAM ? GetFirstSpan(&span) : &span;
  ASSERT_NE(nullptr, first);
  const CBeam& beam = *first;
  const auto& v = beam.m_rebars.m_values;
  EXPECT_GT(v[CRebarRecord::STRAIGHT_DIAMETER], 0) << Name(&beam);
  EXPECT_GE(v[CRebarRecord::STRAIGHT_COUNT], 2) << Name(&beam);
  EXPECT_GT(v[CRebarRecord::STIRRUP_DIAMETER], 0) << Name(&beam);
  EXPECT_GT(v[CRebarRecord::STIRRUP_SPACING], 0) << Name(&beam);
}

// A slab strip's span zone: a diameter and a spacing.
void ExpectStripBars(const CSlab& slab) {
  ASSERT_FALSE(slab.m_strips.empty()) << Name(&slab);
  for (const CSlabStrip& strip : slab.m_strips) {
    EXPECT_FALSE(strip.points.empty()) << Name(&slab);
    EXPECT_GT(strip.GetRequiredSteel(2), 0) << Name(&slab);
    EXPECT_GT(strip.GetBarField(2), 0) << Name(&slab);
    EXPECT_GT(strip.GetBarField(3), 0) << Name(&slab);
  }
}

}  // namespace

TEST_F(AnalysisAndDesignRun, EveryMemberEndsWithBarsAndItsVerdictsUnderEveryEarthquakeMethod) {
  Building();
  // The old code's simplified forces, the mode superposition and the semi-dynamic method, one after the other on the
  // same building: each run designs every member afresh.
  for (const int32_t method : {0, 1, 2}) {
    SCOPED_TRACE("method " + std::to_string(method));
    project_->m_analysisMode = method;
    // Verdicts left by an earlier design: each run judges its members afresh.
    for (int32_t storey : {0, 1})
      for (CDrawObject* object : Objects(storey))
        if (auto* slab = dynamic_cast<CSlab*>(object)) {
          // A ribbed slab's verdict is its joists' steel, not its plate.
          if (slab->m_construction != SLAB_RIBBED) slab->SetStatusFlags(DESIGN_SLAB_ANALYSIS_FAILED, true);
        } else {
          object->SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, true);
        }
    frame_->activeDrawingWindow = LoadsTest::Storey(1)->GetWindow();
    orv::testing::Headless().Clear();
    frame_->SendMessage(WM_COMMAND, ID_STRUCT_ANALYSIS_AND_DESIGN, 0);
    EXPECT_TRUE(MessageBoxes().empty());
    for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
    EXPECT_EQ((std::array<BYTE, 3>{1, 1, 1}), project_->m_analysisDone);
    for (int32_t storey : {0, 1}) AnalyseSlabs(storey);
    EXPECT_TRUE(MessageBoxes().empty());

    int32_t counts[6] = {};  // beams, columns, panels, strips, ties, footings
    for (int32_t storey : {0, 1})
      for (CDrawObject* object : Objects(storey)) {
        SCOPED_TRACE(Name(object));
        // Every span of a beam chain is judged afresh, the later ones through the chain's first span.
        EXPECT_FALSE(object->HasStatus(DESIGN_SECTION_INSUFFICIENT));
        EXPECT_FALSE(object->HasStatus(DESIGN_SLAB_ANALYSIS_FAILED));
        switch (object->GetKind()) {
          case KIND_BEAM: {
            auto* beam = static_cast<CBeam*>(object);
            if (beam->GetSubtype() == BEAM_SUBTYPE_PANEL) {
              ++counts[2];
              const CColumnRebarRecord bars = beam->GetWallBars();
              EXPECT_GT(bars.m_values[CColumnRebarRecord::WALL_WEB_DIAMETER], 0);
              EXPECT_GT(bars.m_values[CColumnRebarRecord::WALL_WEB_COUNT], 0);
            } else {
              ++counts[0];
              ExpectBeamBars(*beam);
            }
            break;
          }
          case KIND_TIE_BEAM: {
            ++counts[4];
            ExpectBeamBars(*static_cast<CBeam*>(object));
            break;
          }
          case KIND_STRIP_FOUNDATION: {
            ++counts[3];
            auto* strip = static_cast<CStripFoundation*>(object);
            // The bars stand in the chain's first span.
            const CStripFoundation* first = GetFirstFoundationSpan(strip);
            ASSERT_NE(nullptr, first);
            const auto& v = first->m_rebars.m_bars.m_values;
            EXPECT_GT(v[CRebarRecord::STRAIGHT_DIAMETER], 0);
            EXPECT_GT(v[CRebarRecord::THROUGH_DIAMETER], 0);
            EXPECT_GT(v[CRebarRecord::STIRRUP_DIAMETER], 0);
            EXPECT_GT(v[CRebarRecord::STIRRUP_SPACING], 0);
            EXPECT_GT(strip->m_rebars.m_flangeDiameter, 0);
            EXPECT_GT(strip->m_rebars.m_flangeSpacing, 0);
            break;
          }
          case KIND_SINGLE_FOOTING: {
            ++counts[5];
            const CFootingRebarRecord& bars = static_cast<CSingleFooting*>(object)->m_rebars;
            EXPECT_GT(bars.m_mainBarDiameter, 0);
            EXPECT_GT(bars.m_mainBarCount, 0);
            EXPECT_GT(bars.m_perpendicularBarDiameter, 0);
            EXPECT_GT(bars.m_perpendicularBarCount, 0);
            break;
          }
          default:
            if (auto* column = dynamic_cast<CColumn*>(object)) {
              ++counts[1];
              const auto& v = column->m_rebars.m_values;
              EXPECT_GT(v[CColumnRebarRecord::CORNER_DIAMETER], 0);
              EXPECT_EQ(4, v[CColumnRebarRecord::CORNER_COUNT]);
            } else if (auto* slab = dynamic_cast<CSlab*>(object)) {
              if (slab->m_construction == SLAB_RIBBED) {
                const std::vector<CRibSpan> spans = GetRibSpans(*slab);
                ASSERT_FALSE(spans.empty());
                for (const CRibSpan& span : spans) {
                  EXPECT_GT(span.m_bars.m_values[CRebarRecord::STRAIGHT_DIAMETER], 0);
                  EXPECT_GE(span.m_bars.m_values[CRebarRecord::STRAIGHT_COUNT], 1);
                }
              } else {
                ExpectStripBars(*slab);
              }
            }
        }
      }
    EXPECT_EQ(18, counts[0]);
    EXPECT_EQ(12, counts[1]);
    EXPECT_EQ(2, counts[2]);
    EXPECT_EQ(7, counts[3]);
    EXPECT_EQ(2, counts[4]);
    EXPECT_EQ(2, counts[5]);

  }
}

TEST_F(AnalysisAndDesignRun, TheAnalysedProjectReopensByteForByte) {
  Building();
  project_->m_analysisMode = 0;
  frame_->activeDrawingWindow = LoadsTest::Storey(1)->GetWindow();
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_ANALYSIS_AND_DESIGN, 0);
  for (int32_t storey : {0, 1}) AnalyseSlabs(storey);
  ASSERT_TRUE(MessageBoxes().empty());
  // Saved, reopened and saved again: the same bytes. The first write names the project after its file.
  const std::string path = ProgramPath("bina.prj");
  ASSERT_TRUE(project_->Write(path.c_str()));
  ASSERT_TRUE(project_->Write(path.c_str()));
  const std::string saved = FileBytes(path);
  ASSERT_FALSE(saved.empty());
  auto reopened = std::make_unique<CProject>(true, path.c_str());
  ASSERT_EQ(2, reopened->GetStoryCount());
  ASSERT_TRUE(reopened->Write(path.c_str()));
  const std::string again = FileBytes(path);
  EXPECT_EQ(saved.size(), again.size());
  for (size_t i = 0, shown = 0; i < std::min(saved.size(), again.size()) && shown < 10; ++i)
    if (saved[i] != again[i]) {
      ADD_FAILURE() << "byte " << i << ": " << int(uint8_t(saved[i])) << " then " << int(uint8_t(again[i]));
      ++shown;
    }
}
