// The flanged sections of beams and ribs against the inertia and area of their rectangles worked by hand.
#include <gtest/gtest.h>

#include "model/ElementMeasures.h"
#include "structure/Beam.h"
#include "structure/FlangeSection.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

class FlangeSection : public orv::testing::StructureTest {
 protected:
  // A slab of the given thickness and level (m) beside the beam.
  void AddSlab(CBeam* beam, double thickness, double elevation) {
    auto* slab = new orv::testing::CTestSlabKind(window_.get(), {{0, 0}, {4, 0}, {4, 4}}, 0);
    slab->m_thickness = thickness;
    slab->m_elevation = elevation;
    window_->m_objects->Add(slab);
    beam->AddChild(slab);
  }
};

// A web bw by h (cm) with a flange b by hf on top, from the two rectangles and the parallel-axis rule: inertia in cm4
// and area in cm2.
struct HandSection {
  double inertia;
  double area;
};
HandSection TwoRectangles(double bw, double h, double b, double hf) {
  const double webArea = bw * (h - hf), flangeArea = b * hf;
  const double webCentre = (h - hf) / 2, flangeCentre = h - hf / 2;
  const double area = webArea + flangeArea;
  const double centroid = (webArea * webCentre + flangeArea * flangeCentre) / area;
  const double inertia = bw * (h - hf) * (h - hf) * (h - hf) / 12 +
                         webArea * (webCentre - centroid) * (webCentre - centroid) + b * hf * hf * hf / 12 +
                         flangeArea * (flangeCentre - centroid) * (flangeCentre - centroid);
  return {inertia, area};
}

TEST_F(FlangeSection, TheSlabsBesideABeamMakeATAnLOrNoFlange) {
  // A 25/50 beam spanning 4 m: the T takes 12 slab thicknesses or 12 span terms (4 m read as 4 cm) beside the web,
  // the L half of that.
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> slabs;  // thickness, elevation (m)
    double width;                                  // cm
    double hf;                                     // cm
  };
  const Case cases[] = {
      {"no slab", {}, 25, 0},
      {"one slab: L", {{0.12, 0}}, 25 + 6 * 4, 12},
      {"two slabs at one level: T", {{0.12, 0}, {0.10, 0}}, 25 + 12 * 4, 12},
      {"two slabs at two levels: L", {{0.12, 0}, {0.15, -0.2}}, 25 + 6 * 4, 15},
      {"a thin slab: the thickness governs", {{0.02, 0}, {0.03, 0}}, 25 + 12 * 3, 3},
  };
  double y = 0;
  for (const Case& c : cases) {
    CBeam* beam = AddBeam({0, y}, {4, y});
    ++y;
    for (const auto& [thickness, elevation] : c.slabs) AddSlab(beam, thickness, elevation);
    double inertia = 0, area = 0, hf = -1, width = 0;
    CalcBeamFlangeSection(beam, inertia, 0.25, 4.0, 0.5, area, hf, width);
    const HandSection hand = TwoRectangles(25, 50, c.width, c.hf);
    EXPECT_NEAR(c.width, width, 1e-9) << c.what;
    EXPECT_NEAR(c.hf, hf, 1e-9) << c.what;
    EXPECT_NEAR(hand.inertia * 1e-8, inertia, 1e-12) << c.what;
    EXPECT_NEAR(hand.area * 1e-4, area, 1e-12) << c.what;
  }
  // The web alone is the rectangle.
  double inertia = 0, area = 0, hf = 0, width = 0;
  CalcBeamFlangeSection(nullptr, inertia, 0.25, 4.0, 0.5, area, hf, width);
  EXPECT_NEAR(0.25 * 0.5 * 0.5 * 0.5 / 12, inertia, 1e-12);
  EXPECT_NEAR(0.125, area, 1e-12);
}

TEST_F(FlangeSection, ARibUnderItsSlabIsATOfTheSlabThickness) {
  auto* slab = new orv::testing::CTestSlabKind(window_.get(), {{0, 0}, {4, 0}, {4, 4}}, 0);
  slab->m_thickness = 0.07;
  window_->m_objects->Add(slab);
  double inertia = 0, area = 0, hf = 0, width = 0;
  CalcSlabTeeSection(slab, inertia, 0.12, 5.0, 0.32, area, hf, width);
  const double b = 12 + 12 * 5;  // the span term is smaller than 12 x 7
  const HandSection hand = TwoRectangles(12, 32, b, 7);
  EXPECT_NEAR(7, hf, 1e-12);
  EXPECT_NEAR(b, width, 1e-9);
  EXPECT_NEAR(hand.inertia * 1e-8, inertia, 1e-12);
  EXPECT_NEAR(hand.area * 1e-4, area, 1e-12);
}

TEST_F(FlangeSection, TheBeamsFlangeWidthIsInMetres) {
  CBeam* bare = AddBeam({0, 0}, {4, 0});
  bare->m_thickness = 0.3;
  bare->m_height = 0.6;
  EXPECT_DOUBLE_EQ(0.3, bare->GetFlangeWidth());
  CBeam* flanged = AddBeam({0, 1}, {6, 1});
  flanged->m_thickness = 0.3;
  flanged->m_height = 0.6;
  AddSlab(flanged, 0.15, 0);
  AddSlab(flanged, 0.15, 0);
  const double span = MemberSpanLength(flanged);
  ASSERT_GT(span, 0);
  EXPECT_NEAR((30 + std::min(12 * 15.0, 12 * span)) / 100, flanged->GetFlangeWidth(), 1e-12);
  // A beam without width has no flange width of its own either.
  CBeam* flat = AddBeam({0, 2}, {4, 2});
  flat->m_thickness = 0;
  EXPECT_EQ(0, flat->GetFlangeWidth());
}

}  // namespace
