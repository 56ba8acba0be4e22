// Ribbed slabs laid out by hand for the joist details: beams 30 cm wide and 50 cm deep across y at x = 0, 4.425,
// 8.85 ..., a ribbed slab between each two with one rib span at y = 2 from face to face (4.125 m), 12 cm wide and
// 30 cm deep, their tops at 0. Display names normalise the number: D5 is shown as N05.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/slabs/RibSpan.h"
#include "analysis/slabs/SlabGrids.h"
#include "drafting/Block.h"
#include "drawings/JoistDetail.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "structure/Beam.h"
#include "structure/Slab.h"
#include "tests/analysis/MainFrameFixture.h"

namespace orv::testing {

class JoistDetailTest : public MainFrameAnalysisTest {
 protected:
  static constexpr double kBay = 4.425;

  void SetUp() override {
    MainFrameAnalysisTest::SetUp();
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    g_designSettings->m_joist = CJoistDesignSettings{};
    g_designSettings->m_joist.m_cover = 2.0;
    g_designSettings->m_beam.m_cover = 3.0;
    for (auto& grade : g_designSettings->m_project.m_steelClasses) grade = 420;
    plan_ = LoadsTest::Storey(0)->GetWindow();
  }

  // `count` slabs named D5, D6 ... with a span each; the rib spans are stored after the regeneration.
  void LayOut(int32_t count) {
    for (int32_t i = 0; i <= count; ++i) {
      CBeam* beam = AddBeam(plan_, {kBay * i, 0}, {kBay * i, 4});
      beam->m_thickness = 0.3;
      beam->m_delta = 0.15;
      beam->m_height = 0.5;
      beams_.push_back(beam);
    }
    for (int32_t i = 0; i < count; ++i) {
      const auto at = static_cast<size_t>(i);
      const double x0 = kBay * i, x1 = kBay * (i + 1);
      CSlab* slab = AddSlab(plan_, {{x0, 0}, {x1, 0}, {x1, 4}, {x0, 4}}, {beams_[at], beams_[at + 1]}, SLAB_RIBBED);
      std::string name = "D";
      name += std::to_string(5 + i);
      slab->SetEntityId(name.c_str());
      slabs_.push_back(slab);
    }
    LoadsTest::Regenerate(plan_);
    for (CBeam* beam : beams_) {
      beam->m_thickness = 0.3;
      beam->m_height = 0.5;
      beam->m_elevation = 0;
      beam->m_planAngle = 90;
    }
    for (size_t i = 0; i < slabs_.size(); ++i) {
      CSlab* slab = slabs_[i];
      slab->m_elevation = 0;
      slab->m_thickness = 0.07;
      const double rib[4] = {0.40, 0.40, 0.12, 0.30};
      std::copy(std::begin(rib), std::end(rib), slab->m_rib);
      slab->m_ribTypicalCount[0] = 3;
      slab->m_ribTypicalCount[1] = 5;
      const double x0 = kBay * static_cast<double>(i);
      SetRibSpans(*slab, {Span(slab, {x0 + 0.15, 2}, {x0 + kBay - 0.15, 2}, {x0, 2}, {x0 + kBay, 2})});
    }
  }
  // A span with the bars of a designed rib: 2 Ø10 erection bars, 1 Ø12 straight, 1 Ø12 bent-up, 1 Ø10 at each
  // support on top, Ø8/20 stirrups.
  static CRibSpan Span(CSlab* slab, Point2D p1, Point2D p2, Point2D start, Point2D end) {
    CRibSpan span;
    span.m_slab = slab;
    span.m_rib = Segment2D{p1, p2};
    span.m_start = start;
    span.m_end = end;
    span.m_length = std::hypot(p2.x - p1.x, p2.y - p1.y);
    auto& v = span.m_bars.m_values;
    v[CRebarRecord::THROUGH_DIAMETER] = 10;
    v[CRebarRecord::THROUGH_COUNT] = 2;
    v[CRebarRecord::STRAIGHT_DIAMETER] = 12;
    v[CRebarRecord::STRAIGHT_COUNT] = 1;
    v[CRebarRecord::BENT_DIAMETER] = 12;
    v[CRebarRecord::BENT_COUNT] = 1;
    v[CRebarRecord::LEFT_TOP_DIAMETER] = 10;
    v[CRebarRecord::LEFT_TOP_COUNT] = 1;
    v[CRebarRecord::RIGHT_TOP_DIAMETER] = 10;
    v[CRebarRecord::RIGHT_TOP_COUNT] = 1;
    v[CRebarRecord::STIRRUP_DIAMETER] = 8;
    v[CRebarRecord::STIRRUP_SPACING] = 20;
    return span;
  }
  // Changes the stored spans of the slab.
  template <typename Change>
  static void EditSpans(CSlab* slab, Change change) {
    std::vector<CRibSpan> spans = GetRibSpans(*slab);
    change(spans);
    SetRibSpans(*slab, spans);
  }

  // The storey drawn by a run of the mode (a measuring run with a list).
  std::unique_ptr<CJoistDetailGenerator> Draw(int32_t mode = SLAB_RIBBED, CLinkedList* results = nullptr) {
    auto generator = std::make_unique<CJoistDetailGenerator>(mode, results);
    generator->DrawStorey(plan_);
    return generator;
  }
  static const CBlock* Outer(const CJoistDetailGenerator& generator, int32_t i = 0) {
    return static_cast<const CBlock*>(generator.Blocks().GetAt(i));
  }
  static const CBlock* Elevation(const CJoistDetailGenerator& generator, int32_t i = 0) {
    const CBlock* outer = Outer(generator, i);
    return outer ? static_cast<const CBlock*>(outer->GetObject(0)) : nullptr;
  }
  static const CBlock* Section(const CJoistDetailGenerator& generator, int32_t i = 0) {
    const CBlock* outer = Outer(generator, i);
    return outer && outer->GetObjectCount() > 1 ? dynamic_cast<const CBlock*>(outer->GetObject(1)) : nullptr;
  }
  // The texts of the face at that level, in the order drawn.
  static std::vector<std::string> TextsAt(const CBlock& block, double y, const std::string& face) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < block.GetTextCount(); ++i) {
      const BlockText& t = block.GetText(i);
      if (t.text && face == t.face && std::fabs(t.y - y) < 1e-9) texts.emplace_back(t.text);
    }
    return texts;
  }
  static bool HasLine(const CBlock& block, double x1, double y1, double x2, double y2, int32_t color) {
    for (int32_t i = 0; i < block.GetLineCount(); ++i) {
      const BlockLine& l = block.GetLine(i);
      const bool same = std::fabs(l.x1 - x1) < 1e-9 && std::fabs(l.y1 - y1) < 1e-9 && std::fabs(l.x2 - x2) < 1e-9 &&
                        std::fabs(l.y2 - y2) < 1e-9;
      const bool reversed = std::fabs(l.x1 - x2) < 1e-9 && std::fabs(l.y1 - y2) < 1e-9 &&
                            std::fabs(l.x2 - x1) < 1e-9 && std::fabs(l.y2 - y1) < 1e-9;
      if ((same || reversed) && l.color == color) return true;
    }
    return false;
  }

  CDrawingWnd* plan_ = nullptr;
  std::vector<CBeam*> beams_;
  std::vector<CSlab*> slabs_;
};

}  // namespace orv::testing
