// What the quantity take-off tests share: a project of two storeys 3 m high over the empty "ZEMİN KAT", the upper
// ("2. KAT") with two columns of 0.40 x 0.60 and the beam K1 of 0.25 x 0.50 between them, the lower ("1. KAT") with a column of the same section but no height;
// the take-off's settings cleared to "nothing switched on"; and the body of the command file read back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "reports/QuantityReport.h"
#include "structure/MemberNames.h"
#include "tests/reports/SectionsFixture.h"

namespace orv::testing {

class QuantityTest : public ReportBodyTest {
 protected:
  void SetUp() override {
    ReportBodyTest::SetUp();
    AddStorey("2. KAT");
    for (int32_t i = 0; i < 2; ++i) Storey(i)->SetHeight(3.0);
    project_->RecomputeElevations();
    CQuantityReportSettings& q = Settings();
    q.m_formwork = q.m_concrete = q.m_reinforcement = q.m_itemList = q.m_newPage = 0;
    std::memset(q.m_memberTypes, 1, sizeof q.m_memberTypes);
    q.m_largeFont = 0;
  }
  CQuantityReportSettings& Settings() { return g_designSettings->m_quantityReport; }

  // The members named above.
  void Building() {
    CDrawingWnd* upper = Storey(0)->GetWindow();
    s1_ = AddColumn(upper, {0, 0}, 0.4, 0.6);
    s2_ = AddColumn(upper, {5, 0}, 0.4, 0.6);
    k1_ = AddBeam(upper, {0, 0}, {5, 0});
    k1_->m_height = 0.5;
    std::snprintf(s1_->m_entityId, sizeof s1_->m_entityId, "%s", "S1");
    std::snprintf(s2_->m_entityId, sizeof s2_->m_entityId, "%s", "S2");
    std::snprintf(k1_->m_entityId, sizeof k1_->m_entityId, "%s", "K1");
    Regenerate(upper);
    CDrawingWnd* lower = Storey(1)->GetWindow();
    s0_ = AddColumn(lower, {0, 0}, 0.4, 0.6);
    s0_->m_upperElevation = -3.0;  // no height left
    std::snprintf(s0_->m_entityId, sizeof s0_->m_entityId, "%s", "S1");
    Regenerate(lower);
  }

  static std::string Name(const CDrawObject* member) {
    std::string name;
    GetMemberDisplayName(member, name);
    return name;
  }
  static std::string Fixed(double value, int32_t decimals) { return CReportStream::FormatReal(value, decimals); }

  // The lines of the command file after its page header, up to its end command; "(no report)" without either.
  std::vector<std::string> QuantityBody() {
    {
      CQuantityReport report;
      report.Run();
    }
    return CommandFileBody();
  }
  std::vector<std::string> CommandFileBody() const {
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

  CColumn* s0_ = nullptr;
  CColumn* s1_ = nullptr;
  CColumn* s2_ = nullptr;
  CBeam* k1_ = nullptr;
};

}  // namespace orv::testing
