// Frames of door and window definitions: their place and swing, panel types, profiles along flagged edges, holes,
// and bodies that close.
#include <gtest/gtest.h>

#include <memory>

#include "architecture/RudParts.h"
#include "foundation/TransformMatrix.h"
#include "tests/architecture/RudTestSupport.h"

using namespace rudtest;

namespace {

// A frame 1 wide and 2 high standing at (0.1, 0, 0.2) in a definition of that design size; its outline is the unit
// square of fractions, counterclockwise, every edge carrying a profile 0.06 across the wall and 0.05 into the frame;
// its panel is 0.02 thick.
struct FrameFixture {
  std::unique_ptr<CRudDefinition> d{NewDefinition(1, 2, 0.1)};
  CRudFrame* frame = new CRudFrame(d.get());

  explicit FrameFixture(std::vector<BYTE> flags = {1, 1, 1, 1}, int32_t panelType = CRudFrame::PANEL_OPAQUE) {
    const Point3D ends[2] = {{0.1, 0, 0.2}, {1.1, 0, 2.2}};
    frame->SetPoints(ends, 2);
    frame->m_flags = RUD_FLAG_3D;
    frame->m_id = 1;
    const Point2D outline[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    frame->SetOutline(outline, flags.data(), 4);
    frame->m_profile = SquareProfile(-0.03, 0.03, 0, 0.05);
    frame->m_panelType = panelType;
    // A new frame's lengths are 1 (a swing of one degree and shifts of 1): this one stands still.
    for (CRudLength& length : frame->m_lengths) length.value = 0;
    frame->m_lengths[CRudFrame::PANEL_THICKNESS].value = 0.02;
    frame->m_hingeAxis.Set(0.1, 0, 0, 0.1, 0, 1);  // upright through the frame's left edge, in the definition frame
    d->AddPart(frame);
  }
  void Build() { d->Regenerate(1, 2, 0.1); }
  // The panel and its edge and hole faces, and the profile faces: the frame's two groups.
  std::vector<CContour*> Panel() const { return FacesOfGroup(*d, 1); }
  std::vector<CContour*> Profile() const { return FacesOfGroup(*d, 2); }
};

}  // namespace

TEST(RudFrame, AClosedFrameIsDrawnInItsDesignPlace) {
  FrameFixture f;
  f.Build();
  const auto panel = f.Panel();
  ASSERT_EQ(panel.size(), 6u);  // back, front, four edge faces
  // The panel fills the outline less the profile's 0.05: (0.05, 0.05) to (0.95, 1.95) from the frame's corner.
  ASSERT_EQ(panel[0]->pointCount, 4);
  ExpectPoint(panel[0]->points[0], 0.15, -0.01, 0.25);
  ExpectPoint(panel[0]->points[2], 1.05, -0.01, 2.15);
  ExpectPoint(panel[1]->points[0], 0.15, 0.01, 0.25);
  EXPECT_EQ(f.Profile().size(), 16u);
}

TEST(RudFrame, AnOpeningParameterSwingsTheFrameAboutItsHinge) {
  const struct {
    int32_t parameterId;
    Point3D corner;
  } cases[] = {
      // 90 degrees about the upright hinge through the frame's corner: (x, y) -> (-y, x) from the corner.
      {7, {0.1 + 0.01, 0.05, 0.25}},
      // A missing parameter makes the angle 0: the frame stays closed.
      {8, {0.15, -0.01, 0.25}},
  };
  for (const auto& c : cases) {
    FrameFixture f;
    f.d->AddParameter(Parameter(7, 90, "Açılma"));
    CRudLength& angle = f.frame->m_lengths[CRudFrame::OPENING_ANGLE];
    angle.type = 1;
    angle.parameterId = c.parameterId;
    angle.factor = 1;
    f.Build();
    ExpectPoint(f.Panel()[0]->points[0], c.corner.x, c.corner.y, c.corner.z,
                "parameter " + std::to_string(c.parameterId));
  }
}

TEST(RudFrame, ShiftsMoveTheFrameAfterItsSwing) {
  FrameFixture f;
  f.frame->m_lengths[CRudFrame::SHIFT_X].value = 0.5;
  f.frame->m_lengths[CRudFrame::SHIFT_Z].value = 1;
  f.frame->m_lengths[CRudFrame::SHIFT_Z].factor = 0;  // 1 x 0
  f.Build();
  ExpectPoint(f.Panel()[0]->points[0], 0.65, -0.01, 0.25);
}

TEST(RudFrame, PanelTypesGiveTheirFaces) {
  const struct {
    int32_t type;
    size_t panelFaces;
    int transparent;
  } cases[] = {
      {CRudFrame::PANEL_OPAQUE, 6, 0},
      {CRudFrame::PANEL_GLASS, 6, 6},  // both faces and every edge face
      {CRudFrame::PANEL_NONE, 0, 0},
  };
  for (const auto& c : cases) {
    FrameFixture f({1, 1, 1, 1}, c.type);
    f.Build();
    const auto panel = f.Panel();
    EXPECT_EQ(panel.size(), c.panelFaces) << c.type;
    int transparent = 0;
    for (CContour* face : panel) transparent += face->options[RUD_CONTOUR_TRANSPARENT];
    EXPECT_EQ(transparent, c.transparent) << c.type;
    for (CContour* face : f.Profile()) EXPECT_EQ(face->options[RUD_CONTOUR_TRANSPARENT], 0) << c.type;
    EXPECT_EQ(f.Profile().size(), 16u) << c.type;
  }
}

TEST(RudFrame, OnlyTheTopEdgeFlaggedGivesProfileFacesAlongTheTopAndNoMitres) {
  FrameFixture f({0, 0, 1, 0});
  f.Build();
  const auto profile = f.Profile();
  ASSERT_EQ(profile.size(), 4u);
  // The top edge runs from the right corner to the left; the profile hangs 0 to 0.05 below it, cut square at both
  // corners of the frame.
  for (CContour* face : profile) {
    EXPECT_NEAR(face->points[0].x, 1.1, 1e-12);
    EXPECT_NEAR(face->points[1].x, 0.1, 1e-12);
    EXPECT_GE(face->points[0].z, 2.15 - 1e-12);
  }
  ExpectPoint(profile[0]->points[0], 1.1, -0.03, 2.2);
  // The panel contour has the two top vertices, the top edge moved down by the profile.
  const auto panel = f.Panel();
  ASSERT_FALSE(panel.empty());
  ASSERT_EQ(panel[0]->pointCount, 2);
  ExpectPoint(panel[0]->points[0], 1.1, -0.01, 2.15);
  ExpectPoint(panel[0]->points[1], 0.1, -0.01, 2.15);
}

TEST(RudFrame, AFrameWithoutAProfileBuildsNothing) {
  FrameFixture f;
  delete f.frame->m_profile;
  f.frame->m_profile = nullptr;
  f.Build();
  EXPECT_TRUE(Faces(*f.d).empty());
}

TEST(RudFrame, PanelHolesCutBothFacesAndGetReveals) {
  FrameFixture f;
  auto* hole = new CRudPanelHole(f.d.get());
  const Point3D corners[4] = {{0.3, 0, 0.5}, {0.7, 0, 0.5}, {0.7, 0, 1.5}, {0.3, 0, 1.5}};
  hole->SetPoints(corners, 4);
  hole->MakePolygon();
  hole->m_id = 2;
  f.d->AddPart(hole);
  const int32_t holes[3] = {2, 9, 1};  // a missing part and a part that is no hole are skipped
  f.frame->SetHoleReferences(holes, 3);
  f.Build();
  const auto panel = f.Panel();
  ASSERT_EQ(panel.size(), 10u);  // four reveals, back, front, four edge faces
  EXPECT_EQ(panel[4]->childCount, 1);
  EXPECT_EQ(panel[5]->childCount, 1);
  // The hole is drawn a hair inside its outline.
  EXPECT_NEAR(panel[4]->children[0]->points[0].x - 0.1, 0.30005, 1e-9);
  ExpectClosed(panel, "panel with a hole");
}

TEST(RudFrame, AFrameWithItsPanelAndBarsGivesClosedBodies) {
  FrameFixture f({1, 1, 1, 1}, CRudFrame::PANEL_GLASS);
  // A square of bars, centred and mitred at every corner, and a bar across it standing on its left face (so that its
  // square ends are plain four-point faces); every bar 0.04 wide and 0.03 deep.
  const struct {
    Point3D a, b;
    double left;
  } bars[] = {{{0.2, 0, 0.4}, {0.8, 0, 0.4}, 0.02},
              {{0.8, 0, 0.4}, {0.8, 0, 1.6}, 0.02},
              {{0.8, 0, 1.6}, {0.2, 0, 1.6}, 0.02},
              {{0.2, 0, 1.6}, {0.2, 0, 0.4}, 0.02},
              {{0.5, 0, 0.42}, {0.5, 0, 1.58}, 0}};
  for (const auto& b : bars) {
    auto* bar = new CRudBar(f.d.get());
    const Point3D ends[2] = {b.a, b.b};
    bar->SetPoints(ends, 2);
    bar->m_flags = RUD_FLAG_3D;
    bar->m_width = 0.04;
    bar->m_leftPart = b.left;
    bar->m_depth = 0.03;
    bar->m_yOffset = 0.015;
    f.d->AddPart(bar);
  }
  f.Build();
  ExpectClosed(f.Panel(), "panel");
  ExpectClosed(f.Profile(), "profile");
  for (int32_t group = 3; group <= 7; ++group) ExpectClosed(FacesOfGroup(*f.d, group), "bar " + std::to_string(group));
}

TEST(RudFrame, FilesKeepEveryField) {
  FrameFixture f;
  f.frame->m_reservedByte = 3;
  f.frame->m_depthScaled = 1;
  std::unique_ptr<CRudPart> copy(f.frame->Clone(f.d.get()));
  auto* c = static_cast<CRudFrame*>(copy.get());
  EXPECT_EQ(c->m_depthScaled, 1);
  EXPECT_EQ(c->m_reservedByte, 3);
  EXPECT_EQ(c->m_outlineCount, 4);
  EXPECT_EQ(c->m_profile->pointCount, 4);
  EXPECT_EQ(c->GetPanelThickness(), 0.02);
  EXPECT_EQ(c->m_lengths[0].definition, f.d.get());
}
