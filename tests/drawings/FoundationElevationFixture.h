// Small plans of strip foundations and columns built for each case of the foundation elevations and of their bars:
// 50 cm webs 80 cm deep with flanges, their tops at 0, and 40 x 40 columns with their bars.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/FoundationElevation.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "structure/Column.h"
#include "structure/StripFoundation.h"
#include "tests/analysis/MainFrameFixture.h"

namespace orv::testing {

class FoundationElevationTest : public MainFrameAnalysisTest {
 protected:
  void SetUp() override {
    MainFrameAnalysisTest::SetUp();
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    g_designSettings->m_foundation = CFoundationDesignSettings{};
    g_designSettings->m_column.m_cover = 2.5;
    for (auto& grade : g_designSettings->m_project.m_steelClasses) grade = 420;
    plan_ = Storey(0)->GetWindow();
  }

  CColumn* Column(Point2D at, const char* name) {
    CColumn* column = AddColumn(plan_, at, 0.4, 0.4);
    column->SetEntityId(name);
    auto& bars = column->m_rebars.m_values;
    bars[CColumnRebarRecord::CORNER_DIAMETER] = 16;
    bars[CColumnRebarRecord::CORNER_COUNT] = 4;
    bars[CColumnRebarRecord::SIDE_DIAMETER] = 14;
    bars[CColumnRebarRecord::SIDE_COUNT] = 4;
    bars[CColumnRebarRecord::TIE_DIAMETER] = 8;
    bars[CColumnRebarRecord::TIE_SPACING] = 10;
    bars[CColumnRebarRecord::TIE_CONFINEMENT_SPACING] = 8;
    bars[CColumnRebarRecord::TIE_MIDDLE_SPACING] = 15;
    return column;
  }
  // A 50 cm web 80 cm deep, its top at 0, with flanges of 40 cm, 30 cm high at their edges and 40 at the web.
  CStripFoundation* Strip(Point2D a, Point2D b, const char* name) {
    CStripFoundation* strip = AddFooting(plan_, a, b);
    strip->SetEntityId(name);
    strip->m_thickness = 0.5;
    strip->m_delta = 0.25;
    strip->m_height = 0.8;
    strip->m_elevation = 0;
    strip->m_upperThickness = strip->m_underThickness = 0.4;
    strip->m_upperH1 = strip->m_underH1 = 0.3;
    strip->m_upperH2 = strip->m_underH2 = 0.4;
    return strip;
  }
  void Regenerate() { LoadsTest::Regenerate(plan_); }

  // The line of the strip drawn alone, in a drawing run.
  std::unique_ptr<CFoundationElevationDrawing> Line(CStripFoundation* first) {
    Regenerate();
    auto drawing = std::make_unique<CFoundationElevationDrawing>();
    drawing->DrawFoundationLine(first);
    return drawing;
  }
  static const CBlock* SectionOf(const CFoundationElevationDrawing& drawing) {
    const auto* container = static_cast<const CBlock*>(drawing.Blocks().GetAt(0));
    if (!container || container->GetObjectCount() < 2) return nullptr;
    return static_cast<const CBlock*>(container->GetObject(1));
  }
  static std::vector<std::string> TextsAt(const CBlock& block, double y, const std::string& face,
                                          double angle = 0) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < block.GetTextCount(); ++i) {
      const BlockText& t = block.GetText(i);
      if (t.text && face == t.face && std::fabs(t.y - y) < 1e-9 && std::fabs(t.angle - angle) < 1e-9)
        texts.emplace_back(t.text);
    }
    return texts;
  }
  static std::vector<double> BarLinesAcross(const CBlock& block, double x1, double x2) {
    std::vector<double> levels;
    for (int32_t i = 0; i < block.GetLineCount(); ++i) {
      const BlockLine& l = block.GetLine(i);
      if (l.color == 500 && std::fabs(l.y1 - l.y2) < 1e-12 && std::fabs(l.x1 - x1) < 1e-9 &&
          std::fabs(l.x2 - x2) < 1e-9)
        levels.push_back(l.y1);
    }
    return levels;
  }

  CDrawingWnd* plan_ = nullptr;
};

}  // namespace orv::testing
