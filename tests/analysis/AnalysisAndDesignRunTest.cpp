// "Analiz+Betonarme" end to end on a two-storey building of every structural family: plain slabs with design
// strips, a ribbed slab, beams, columns and a panel in both storeys; strip foundations round a raft, the panel's
// strip, tie beams and single footings in the base storey. The chain leaves every member with its bars and its
// design verdicts, the slab analysis of each storey gives the floor slabs theirs, and the project then saves and
// reopens byte for byte (disabled below while a reopened project still writes other bytes).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/ProjectGeneralSheet.h"
#include "analysis/frame/FrameModel.h"
#include "analysis/slabs/SlabAnalysisContext.h"
#include "analysis/slabs/SlabGrids.h"
#include "design/Rules.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "reports/CalcReport.h"
#include "reports/ReportStream.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/SingleFooting.h"
#include "structure/StripFoundation.h"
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

namespace {

// The members' stored results of the first run by handle, and a comparison of the second run's with them: each value
// to 1e-9 of the largest of its table (a value the symmetry makes nothing is the rounding left over, which the order
// moves), then the first run's put in its place; the same for a beam's largest span moment and its place and for its
// design envelope, which are worked from them (each of the envelope's fields to 1e-9 of its largest, its combinations
// equal).
class StoredResults {
 public:
  template <class Table>
  void Meet(int32_t handle, Table& table, double* values = nullptr, int32_t count = 0) {
    std::vector<float>& kept = m_tables[handle];
    std::vector<double>& keptValues = m_values[handle];
    if (!m_comparing) {
      for (int32_t r = 0; r < Table::ROW_COUNT; ++r)
        for (int32_t c = 0; c < Table::LOAD_CASES; ++c) kept.push_back(static_cast<float>(table.Get(r, c)));
      keptValues.assign(values, values + count);
      return;
    }
    ASSERT_EQ(kept.size(), static_cast<size_t>(Table::ROW_COUNT * Table::LOAD_CASES)) << handle;
    double largest = 0;
    for (float v : kept) largest = std::max(largest, std::fabs(static_cast<double>(v)));
    for (int32_t r = 0, k = 0; r < Table::ROW_COUNT; ++r)
      for (int32_t c = 0; c < Table::LOAD_CASES; ++c, ++k) {
        const double expected = kept[static_cast<size_t>(k)];
        EXPECT_NEAR(expected, table.Get(r, c), largest * 1e-9) << handle << ": " << r << ", " << c;
        table.Set(r, c, expected);
      }
    ASSERT_EQ(keptValues.size(), static_cast<size_t>(count)) << handle;
    for (int32_t k = 0; k < count; ++k) {
      const double expected = keptValues[static_cast<size_t>(k)];
      EXPECT_NEAR(expected, values[k], std::max(std::fabs(expected), largest) * 1e-9) << handle << ": " << k;
      values[k] = expected;
    }
    ++m_compared;
  }
  void Visit(CProject& project) {
    for (int32_t i = 0; i < project.GetStoryCount(); ++i)
      ForEach<CDrawObject>(project.GetStory(i)->GetWindow()->GetObjectTable(), [&](CDrawObject* object) {
        if (auto* beam = dynamic_cast<CBeam*>(object)) {
          Meet(beam->GetHandle(), beam->m_results, beam->m_designValues, 2);
          MeetEnvelope(beam->GetHandle(), beam->m_envelope);
        }
        if (auto* column = dynamic_cast<CColumn*>(object)) Meet(column->GetHandle(), column->m_results);
        if (auto* footing = dynamic_cast<CSingleFooting*>(object)) Meet(footing->GetHandle(), footing->m_results);
        if (auto* strip = dynamic_cast<CStripFoundation*>(object)) Meet(strip->GetHandle(), strip->m_results);
      });
    m_comparing = true;
  }
  int32_t Compared() const { return m_compared; }
  void MeetEnvelope(int32_t handle, CDesignEnvelope& envelope) {
    if (!m_comparing) {
      m_envelopes[handle] = envelope;
      return;
    }
    const CDesignEnvelope& kept = m_envelopes[handle];
    double largest[3] = {0, 0, 0};
    for (const CDesignEntry& slot : kept.m_slots) {
      largest[0] = std::max(largest[0], std::fabs(slot.m_steel));
      largest[1] = std::max(largest[1], std::fabs(slot.m_companion));
      largest[2] = std::max(largest[2], std::fabs(slot.m_moment));
    }
    for (size_t k = 0; k < kept.m_slots.size(); ++k) {
      const CDesignEntry &a = kept.m_slots[k], &b = envelope.m_slots[k];
      EXPECT_NEAR(a.m_steel, b.m_steel, largest[0] * 1e-9) << handle << ": " << k;
      EXPECT_NEAR(a.m_companion, b.m_companion, largest[1] * 1e-9) << handle << ": " << k;
      EXPECT_NEAR(a.m_moment, b.m_moment, largest[2] * 1e-9) << handle << ": " << k;
      EXPECT_EQ(a.m_combination, b.m_combination) << handle << ": " << k;
    }
    envelope = kept;
  }

 private:
  std::map<int32_t, std::vector<float>> m_tables;
  std::map<int32_t, std::vector<double>> m_values;
  std::map<int32_t, CDesignEnvelope> m_envelopes;
  bool m_comparing = false;
  int32_t m_compared = 0;
};

}  // namespace

// The frame solved in its narrow order leaves, to the last byte, the report of every section and the saved project
// that the numbering's own order leaves, but for its roundings in the results: the joint table still prints the
// numbering's equations, and what rounding the order moves stays below what the printed figures keep.
TEST_F(AnalysisAndDesignRun, TheFramesNarrowOrderLeavesTheReportAndTheSavedProjectOfTheNumberingsOwnOrder) {
  Building();
  std::memset(g_designSettings->m_calcReport.m_sections, 1, sizeof g_designSettings->m_calcReport.m_sections);
  const std::string path = ProgramPath("bina.prj");
  std::string report[2], saved[2];
  // The floors' displacements are the one result kept in full precision: compared to 1e-9, then the numbering's
  // written in their place, so that every other byte of the file is compared as it is.
  std::vector<std::array<std::array<double, STORY_DISPLACEMENT_CASES>, 3>> floors;
  StoredResults results;
  for (int32_t k : {0, 1}) {
    SetFrameEquationOrder(k == 0 ? FrameEquationOrder::Numbering : FrameEquationOrder::Narrow);
    ASSERT_TRUE(AnalyseAndDesign());
    {
      CCalcReport written(nullptr);
      written.WriteSelectedSections();
      written.Abandon();
    }
    report[k] = FileBytes(ProgramPath(REPORT_COMMAND_FILE));
    for (int32_t i = 0; i < project_->GetStoryCount(); ++i) {
      auto& u = project_->GetStory(i)->m_floorDisplacements;
      if (k == 0) {
        floors.push_back(u);
        continue;
      }
      for (size_t d = 0; d < 3; ++d)
        for (size_t c = 0; c < u[d].size(); ++c) {
          const double expected = floors[static_cast<size_t>(i)][d][c];
          EXPECT_NEAR(expected, u[d][c], std::max(std::fabs(expected) * 1e-9, 1e-15)) << i << " " << d << " " << c;
        }
      u = floors[static_cast<size_t>(i)];
    }
    results.Visit(*project_);
    ASSERT_TRUE(project_->Write(path.c_str()));
    saved[k] = FileBytes(path);
  }
  SetFrameEquationOrder(FrameEquationOrder::Narrow);
  double moved = 0;
  for (const auto& floor : floors)
    for (const auto& direction : floor)
      for (double u : direction) moved = std::max(moved, std::fabs(u));
  EXPECT_GT(moved, 0);
  EXPECT_GT(results.Compared(), 20);
  ASSERT_GT(report[0].size(), 10000u);
  EXPECT_TRUE(report[0] == report[1]);
  for (size_t i = 0, shown = 0; i < std::min(report[0].size(), report[1].size()) && shown < 3; ++i)
    if (report[0][i] != report[1][i]) {
      ADD_FAILURE() << "report at " << i << ": " << report[0].substr(i > 40 ? i - 40 : 0, 80) << " | "
                    << report[1].substr(i > 40 ? i - 40 : 0, 80);
      ++shown;
    }
  ASSERT_FALSE(saved[0].empty());
  EXPECT_EQ(saved[0].size(), saved[1].size());
  for (size_t i = 0, shown = 0; i < std::min(saved[0].size(), saved[1].size()) && shown < 10; ++i)
    if (saved[0][i] != saved[1][i]) {
      ADD_FAILURE() << "byte " << i << ": " << int(uint8_t(saved[0][i])) << " then " << int(uint8_t(saved[1][i]));
      ++shown;
    }
}

// The load take-down draws each beam and column once for the support rules of all the slabs around it, and the design
// looks at each beam's neighbours once: the report of every section and the saved project are, to the last byte,
// those of a run that draws and looks afresh each time it asks.
TEST_F(AnalysisAndDesignRun, DrawingAndLookingOnceLeaveTheReportAndTheSavedProjectOfMeasuringAfreshEachTime) {
  Building();
  std::memset(g_designSettings->m_calcReport.m_sections, 1, sizeof g_designSettings->m_calcReport.m_sections);
  const std::string path = ProgramPath("bina.prj");
  std::string report[2], saved[2];
  struct Keeping {
    explicit Keeping(bool keep) {
      CSlabPickDistances::KeepDrawings(keep);
      CBeamNeighbourLooks::KeepLooks(keep);
    }
    ~Keeping() {
      CSlabPickDistances::KeepDrawings(true);
      CBeamNeighbourLooks::KeepLooks(true);
    }
  };
  for (int32_t k : {0, 1}) {
    const Keeping keeping(k == 1);
    ASSERT_TRUE(AnalyseAndDesign());
    {
      CCalcReport written(nullptr);
      written.WriteSelectedSections();
      written.Abandon();
    }
    report[k] = FileBytes(ProgramPath(REPORT_COMMAND_FILE));
    ASSERT_TRUE(project_->Write(path.c_str()));
    saved[k] = FileBytes(path);
  }
  ASSERT_GT(report[0].size(), 10000u);
  EXPECT_TRUE(report[0] == report[1]);
  for (size_t i = 0, shown = 0; i < std::min(report[0].size(), report[1].size()) && shown < 3; ++i)
    if (report[0][i] != report[1][i]) {
      ADD_FAILURE() << "report at " << i << ": " << report[0].substr(i > 40 ? i - 40 : 0, 80) << " | "
                    << report[1].substr(i > 40 ? i - 40 : 0, 80);
      ++shown;
    }
  ASSERT_FALSE(saved[0].empty());
  EXPECT_TRUE(saved[0] == saved[1]);
  for (size_t i = 0, shown = 0; i < std::min(saved[0].size(), saved[1].size()) && shown < 10; ++i)
    if (saved[0][i] != saved[1][i]) {
      ADD_FAILURE() << "byte " << i << ": " << int(uint8_t(saved[0][i])) << " then " << int(uint8_t(saved[1][i]));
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
