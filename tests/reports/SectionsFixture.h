// What the tests of the report's sections share: a project of three storeys (the lowest a basement inside the rigid
// basement) with stored storey values, earthquake records and modal results, a report of chosen sections whose body
// is read back line by line, and a builder of the command lines the body is expected to hold.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/AnalysisRecords.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "reports/CalcReport.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "tests/reports/ReportsFixture.h"

namespace orv::testing {

// The command lines of a report body, written field by field as the report viewer reads them.
class ReportLines {
 public:
  ReportLines& Command(const char* keyword, std::initializer_list<std::string> arguments = {}) {
    lines.emplace_back(keyword);
    lines.insert(lines.end(), arguments.begin(), arguments.end());
    return *this;
  }
  ReportLines& NextLine() { return Command("ORV_CMD_NEXT_LINE", {"0"}); }
  ReportLines& SkipLine(int n) { return Command("ORV_CMD_SKIP_LINE", {std::to_string(n), "0"}); }
  ReportLines& Cells(std::initializer_list<std::string> cells) {
    for (const std::string& cell : cells)
      Command("ORV_CMD_PRINT_DATA", {cell, "0", "4"}).Command("ORV_CMD_GOTO_NEXT_TAB");
    return *this;
  }
  ReportLines& Cells(const std::vector<std::string>& cells) {
    for (const std::string& cell : cells)
      Command("ORV_CMD_PRINT_DATA", {cell, "0", "4"}).Command("ORV_CMD_GOTO_NEXT_TAB");
    return *this;
  }
  // A table row: a new line, then its cells.
  ReportLines& Row(std::initializer_list<std::string> cells) { return NextLine().Cells(cells); }
  ReportLines& Row(const std::vector<std::string>& cells) { return NextLine().Cells(cells); }
  ReportLines& Tabs(std::initializer_list<int> positions) {
    for (int position : positions) Command("ORV_CMD_ADD_TAB", {std::to_string(position)});
    return *this;
  }
  ReportLines& Headers(std::initializer_list<std::pair<std::string, int>> items) {
    for (const auto& [text, kind] : items) Command("ORV_CMD_ADD_HEADER_ITEM", {text, std::to_string(kind)});
    return *this;
  }
  ReportLines& Title(const std::string& text) { return Command("ORV_CMD_SET_TITLE", {text}); }
  ReportLines& SubTitle(const std::string& text) { return Command("ORV_CMD_SET_SUB_TITLE", {text}); }
  ReportLines& Append(const ReportLines& other) {
    lines.insert(lines.end(), other.lines.begin(), other.lines.end());
    return *this;
  }

  std::vector<std::string> lines;
};

// A report of chosen sections, read back.
// The two line lists are equal; otherwise the first difference, with the lines round it.
inline ::testing::AssertionResult SameLines(const std::vector<std::string>& expected,
                                            const std::vector<std::string>& actual) {
  size_t i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
  if (i == expected.size() && i == actual.size()) return ::testing::AssertionSuccess();
  auto result = ::testing::AssertionFailure()
                << "line " << i << " of " << expected.size() << " expected, " << actual.size() << " written\n";
  for (size_t k = i < 6 ? 0 : i - 6; k < i + 6; ++k)
    result << k << ": " << (k < expected.size() ? expected[k] : "-") << " | " << (k < actual.size() ? actual[k] : "-")
           << "\n";
  return result;
}

class ReportBodyTest : public ReportsTest {
 protected:
  // The lines a report of the sections writes after its page header, up to its end command, with the window (the top
  // storey's plan unless given) active.
  std::vector<std::string> Body(const std::function<void(::CCalcReport&)>& write, CDrawingWnd* active = nullptr) {
    {
      ::CCalcReport report(active ? active : Storey(0)->GetWindow());
      write(report);
    }
    std::vector<std::string> lines;
    const std::string text = ReadBytes(ProgramPath(REPORT_COMMAND_FILE));
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find("\r\n", at);
      if (end == std::string::npos) break;
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    auto first = std::find(lines.begin(), lines.end(), "ORV_CMD_END_INITIALIZE");
    if (first == lines.end() || lines.back() != "ORV_CMD_END_REPORT") return {"(no report)"};
    return std::vector<std::string>(first + 1, lines.end() - 1);
  }
  // The body holds the cells in a row, from the first cell's on; otherwise the first difference.
  static ::testing::AssertionResult HasCells(const std::vector<std::string>& body,
                                             std::initializer_list<std::string> cells) {
    ReportLines row;
    row.Cells(cells);
    const auto at = std::search(body.begin(), body.end(), row.lines.begin(), row.lines.begin() + 2);
    if (at == body.end()) return ::testing::AssertionFailure() << "no cell " << *cells.begin();
    const auto written = std::min(row.lines.size(), static_cast<size_t>(body.end() - at));
    return SameLines(row.lines, {at, at + static_cast<std::ptrdiff_t>(written)});
  }
  // A 30 cm beam K2 from the end of a 30 cm panel P1 along x = 10 (0 to 4) to a 40 x 40 column S2 at (15, 0), its
  // centre line at y = 0.10 - 0.30 / 2 = -0.05, beside the panel's end: its clear span runs from the panel's face
  // x = 10.15 to the column's x = 14.80, 4.65 m, where a line to the panel's middle would run 4.80 m.
  CBeam* BeamBesideAPanelsEnd(CDrawingWnd* plan) {
    CBeam* panel = AddBeam(plan, {10, 0}, {10, 4}, BEAM_SUBTYPE_PANEL);
    panel->SetEntityId("P1");
    panel->m_thickness = 0.3;
    panel->m_delta = 0.15;
    panel->m_height = 3;
    AddColumn(plan, {15, 0}, 0.4, 0.4)->SetEntityId("S2");
    CBeam* beam = AddBeam(plan, {10, 0}, {15, 0});
    beam->SetEntityId("K2");
    beam->m_thickness = 0.3;
    beam->m_delta = 0.10;
    beam->m_height = 0.5;
    Regenerate(plan);
    return beam;
  }
};

class ReportSectionsTest : public ReportBodyTest {
 protected:
  void SetUp() override {
    ReportBodyTest::SetUp();
    // From the top: "2. KAT" (number 2), "1. KAT" (1) and the basement (0), 3 m each.
    AddStorey("2. KAT");
    Storey(2)->SetName("BODRUMKAT-01");
    for (int32_t i = 0; i < 3; ++i) Storey(i)->SetHeight(3.0);
    project_->RecomputeElevations();
    CProjectParameters& p = g_designSettings->m_project;
    p.m_rigidBasementStorey = 0;
    p.m_earthquakeZone = 1;  // A0 0.4
    p.m_importance = 1.0;
    p.m_behaviour = 8.0;
    p.m_weakStoreyFactor = 1.0;
    p.m_soilClass = 4;  // TA 0.2, TB 0.9
    project_->m_analysisMode = 1;
    const double dead[3] = {100, 120, 200}, live[3] = {50, 40, 80};
    for (int32_t i = 0; i < 3; ++i) {
      auto& v = Storey(i)->m_values;
      v[STORY_DEAD_LOAD] = dead[i];
      v[STORY_LIVE_LOAD] = live[i];
      v[STORY_LIVE_LOAD_FACTOR] = 0.3;
      v[STORY_MAX_X] = 12;
      v[STORY_MIN_X] = 2;
      v[STORY_MAX_Y] = 8;
      v[STORY_MIN_Y] = 0;
      v[STORY_CENTRE_X] = 7;
      v[STORY_CENTRE_Y] = 4;
      // The old code's stored forces, which only method 0 shows.
      v[STORY_LATERAL_LOAD_X] = 11 + i;
      v[STORY_LATERAL_LOAD_Y] = 21 + i;
    }
    // Wind on the upper storeys, earth pressure of the case H1 on the basement.
    Storey(0)->m_values[STORY_WIND_LOAD_X] = 1.5;
    Storey(1)->m_values[STORY_WIND_LOAD_Y] = 2.5;
    Storey(2)->m_values[STORY_SOIL_LOAD_FIRST] = 6;
    Storey(2)->m_values[STORY_SOIL_LOAD_FIRST + 1] = 1.5;
    // The earthquake records: equivalent and dynamic forces; seven modes in each direction.
    for (int32_t i = 0; i < 3; ++i)
      for (CStoryQuakeData* quake : {&Storey(i)->m_quakeX, &Storey(i)->m_quakeY}) {
        const double scale = quake == &Storey(i)->m_quakeX ? 1.0 : 2.0;
        quake->m_values = {scale * (10 - 3 * i), scale * (8 - 2 * i)};
        quake->SetRowCount(kModes);
        for (int32_t k = 0; k < kModes; ++k)
          for (int32_t c = 0; c < CStoryQuakeData::COLUMN_COUNT; ++c) quake->At(k, c) = ModeValue(i, k, c) * scale;
      }
    for (CModalResults* modal : {&project_->m_modalX, &project_->m_modalY}) {
      modal->SetRowCount(kModes);
      for (int32_t k = 0; k < kModes; ++k) {
        modal->At(k, MODAL_PERIOD) = 0.5 / (k + 1);
        modal->At(k, MODAL_SPECTRUM) = 2.5;
        modal->At(k, MODAL_EIGENVALUE) = (k + 1) * (k + 1) * 16.0;
        modal->At(k, MODAL_MASS_ROOT) = 1.25 * (k + 1);
        modal->At(k, MODAL_PARTICIPATION) = 0.5 * (k + 1);
      }
    }
    std::memset(g_designSettings->m_calcReport.m_sections, 0, sizeof g_designSettings->m_calcReport.m_sections);
  }

  static constexpr int32_t kModes = 7;
  // A record value of storey i, mode k, column c: a number that shows its origin, 100 i + 10 c + k + 1 thousandths.
  static double ModeValue(int32_t i, int32_t k, int32_t c) { return (100 * i + 10 * c + k + 1) / 1000.0; }
};

}  // namespace orv::testing
