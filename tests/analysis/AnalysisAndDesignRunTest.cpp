// "Analiz+Betonarme" end to end on a two-storey building of every structural family: plain slabs with design
// strips, a ribbed slab, beams, columns and a panel in both storeys; strip foundations round a raft, the panel's
// strip, tie beams and single footings in the base storey. The chain leaves every member with its bars and its
// design verdicts, the slab analysis of each storey gives the floor slabs theirs, and the project then saves and
// reopens byte for byte (disabled below while a reopened project still writes other bytes).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analysis/ProjectGeneralSheet.h"
#include "analysis/slabs/SlabGrids.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "model/Project.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/SingleFooting.h"
#include "tests/analysis/DesignedBuildingFixture.h"

namespace {

using orv::testing::MessageBoxes;

class AnalysisAndDesignRun : public orv::testing::DesignedBuildingTest {
 protected:
  std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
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
  ASSERT_TRUE(DesignBuilding());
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

// A unit weight of concrete changed in "Proje Genel Ayarları" reaches the floor slabs' dead loads at once, so that the
// project saved then reopens to the same loads and saves to the same bytes.
TEST_F(AnalysisAndDesignRun, AConcreteWeightChangedInTheProjectSheetReachesTheSlabsAndReopensToTheSameBytes) {
  Building();
  orv::testing::ScriptModalDialog([](HWND window) {
    auto* sheet = dynamic_cast<CProjectGeneralSheet*>(CWnd::FromHandle(window));
    ASSERT_NE(nullptr, sheet);
    sheet->SetActivePage(&sheet->m_loads);
    orv::testing::PumpUntilIdle();
    ::SetWindowTextA(::GetDlgItem(sheet->m_loads.m_hWnd, IDC_PG_CONCRETE_WEIGHT), "2.4");
    sheet->PressButton(PSBTN_OK);
  });
  frame_->activeDrawingWindow = orv::testing::LoadsTest::Storey(1)->GetWindow();
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_PROJECT_GENERAL, 0);
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  ASSERT_EQ(2.4, g_designSettings->m_project.m_concreteWeight);
  int32_t slabs = 0;
  for (int32_t storey : {0, 1})
    for (CDrawObject* object : Objects(storey))
      if (auto* slab = dynamic_cast<CSlab*>(object); slab && slab->m_type == SLAB_TYPE_FLOOR) {
        ++slabs;
        EXPECT_EQ(static_cast<int32_t>(2400 * slab->m_thickness + slab->m_finishLoad), slab->m_deadLoad) << Name(slab);
      }
  EXPECT_GE(slabs, 4);
  const std::string path = ProgramPath("bina.prj");
  ASSERT_TRUE(project_->Write(path.c_str()));
  ASSERT_TRUE(project_->Write(path.c_str()));
  const std::string saved = FileBytes(path);
  auto reopened = std::make_unique<CProject>(true, path.c_str());
  SetOpenProject(reopened.get());
  reopened->RedrawAll(true);
  ASSERT_TRUE(reopened->Write(path.c_str()));
  SetOpenProject(project_.get());
  const std::string again = FileBytes(path);
  size_t differ = 0;
  while (differ < saved.size() && differ < again.size() && saved[differ] == again[differ]) ++differ;
  EXPECT_TRUE(saved == again) << "the saves differ from byte " << differ << " of " << saved.size();
}
