// The common part of door and window definition parts: length expressions, profiles, copies, references, flags,
// the defaults of new parts of every kind and panel hole polygons.
#include "architecture/RudPart.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "tests/architecture/RudTestSupport.h"

using namespace rudtest;

// The parameter is found through the definition the length points to, so the definition must hold
// it before Evaluate runs. Parameter 3 is 45, so with factor 2 the second case gives 45 x 2 = 90
// and its own value 7 plays no part.
TEST(RudLength, ALengthIsAConstantOrAParameterTimesItsFactor) {
  std::unique_ptr<CRudDefinition> d(NewDefinition());
  d->AddParameter(Parameter(3, 45));
  // The two fallbacks differ: a parameter that does not exist makes the length 0, while an unknown
  // type makes it 1 whatever its value and factor are.
  const struct {
    int32_t type, parameter;
    double value, factor, expected;
  } cases[] = {
      {0, 3, 0.25, 4, 1.0},  // a constant: value x factor
      {1, 3, 7, 2, 90},      // parameter 3 x factor
      {1, 4, 7, 2, 0},       // no parameter 4
      {2, 3, 7, 2, 1},       // an unknown type
      {-1, 3, 7, 2, 1},
  };
  for (const auto& c : cases) {
    CRudLength length{c.type, c.parameter, c.value, c.factor, d.get()};
    EXPECT_EQ(length.Evaluate(), c.expected) << c.type << " " << c.parameter;
  }
  EXPECT_EQ(CRudLength{}.Evaluate(), 1.0);  // a new length
}

// The x bounds come from the profile's first two numbers and the y bounds from its last two.
TEST(RudProfile, BoundsAndCopies) {
  std::unique_ptr<CRudProfile> p(SquareProfile(-0.03, 0.02, 0.01, 0.05));
  double minX, minY, maxX, maxY;
  p->GetBounds(minX, minY, maxX, maxY);
  EXPECT_EQ(minX, -0.03);
  EXPECT_EQ(maxX, 0.02);
  EXPECT_EQ(minY, 0.01);
  EXPECT_EQ(maxY, 0.05);
  std::strcpy(p->firstName, "a");
  p->value = 3;
  std::unique_ptr<CRudProfile> copy(p->Clone());
  // The copy needs a point array of its own, or an edit to one profile would show in the other.
  EXPECT_NE(copy->points, p->points);
  EXPECT_EQ(copy->points[2].y, 0.05);
  EXPECT_STREQ(copy->firstName, "a");
  EXPECT_EQ(copy->value, 3);
  // Without points the bounds stay inverted, the minimum at FAR_VALUE and the maximum at
  // -FAR_VALUE. Merging them into other bounds changes nothing, but a size taken as maximum minus
  // minimum would be meaningless.
  CRudProfile empty;
  empty.GetBounds(minX, minY, maxX, maxY);
  EXPECT_EQ(minX, FAR_VALUE);
  EXPECT_EQ(maxY, -FAR_VALUE);
}

// Each array gets a different length and different values, so that a copy mixing up two of them or
// their counts would fail.
TEST(RudPart, CopyToCopiesEveryCommonFieldIntoArraysOfItsOwn) {
  std::unique_ptr<CRudDefinition> d(NewDefinition());
  std::unique_ptr<CRudPart> part(NewRudPart(d.get(), RUD_OPENING));
  std::strcpy(part->m_name, "Boşluk");
  part->m_id = 4;
  part->m_materialId = 6;
  part->m_flags = 9;
  const Point3D points[2] = {{1, 2, 3}, {4, 5, 6}};
  const int32_t frames[1] = {7}, holes[2] = {8, 9}, hidden[3] = {0, 2, 4};
  part->SetPoints(points, 2);
  part->SetFrameReferences(frames, 1);
  part->SetHoleReferences(holes, 2);
  part->SetHiddenEdges(hidden, 3);
  std::unique_ptr<CRudPart> copy(part->Clone(d.get()));
  EXPECT_STREQ(copy->m_name, "Boşluk");
  EXPECT_EQ(copy->m_id, 4);
  EXPECT_EQ(copy->m_materialId, 6);
  EXPECT_EQ(copy->m_flags, 9);
  EXPECT_EQ(copy->GetKind(), RUD_OPENING);
  ASSERT_EQ(copy->GetPointCount(), 2);
  EXPECT_NE(copy->m_points, part->m_points);
  double x = 0, y = 0, z = 0;
  copy->GetPoint(1, x, y, z);
  // One sum covers all three coordinates of the second point: 4 + 5 + 6 = 15.
  EXPECT_EQ(x + y + z, 15);
  EXPECT_EQ(copy->m_frameReferences[0], 7);
  EXPECT_EQ(copy->m_holeReferenceCount, 2);
  EXPECT_EQ(copy->m_hiddenEdges[2], 4);
  // SetFlag touches just the bit it names. From 9, which is 8 + 1, setting the plan bit adds 2 and
  // clearing the opening face bit takes 8 away, leaving 2 + 1 = 3.
  copy->SetFlag(RUD_FLAG_PLAN, true);
  copy->SetFlag(RUD_FLAG_OPENING_FACE, false);
  EXPECT_EQ(copy->m_flags, 3);
}

// A reference is an id looked up in the definition, so it can name a part that is not there. Id 5
// has no part and gives null, as do an index equal to the count and a negative one.
TEST(RudPart, ReferencesFindTheirPartsByIdAndNothingPastTheirCount) {
  std::unique_ptr<CRudDefinition> d(NewDefinition());
  CRudPart* frame = NewRudPart(d.get(), RUD_FRAME);
  frame->m_id = 2;
  d->AddPart(frame);
  CRudPart* line = NewRudPart(d.get(), RUD_LINE);
  const int32_t ids[2] = {2, 5};
  line->SetFrameReferences(ids, 2);
  // Just the first of the two ids is taken, so hole index 1 is past the count although the array
  // goes on.
  line->SetHoleReferences(ids, 1);
  d->AddPart(line);
  EXPECT_EQ(line->GetFramePart(0), frame);
  EXPECT_EQ(line->GetFramePart(1), nullptr);
  EXPECT_EQ(line->GetFramePart(2), nullptr);
  EXPECT_EQ(line->GetFramePart(-1), nullptr);
  // The lookup goes by id alone: the hole reference returns a frame, so callers that need a
  // certain kind must check it themselves.
  EXPECT_EQ(line->GetHolePart(0), frame);
  EXPECT_EQ(line->GetHolePart(1), nullptr);
}

TEST(RudPart, NewPartsOfEveryKindHaveTheirDefaults) {
  std::unique_ptr<CRudDefinition> d(NewDefinition());
  EXPECT_EQ(NewRudPart(d.get(), 0), nullptr);
  EXPECT_EQ(NewRudPart(d.get(), 12), nullptr);
  // Indexed by kind, with entry 0 a filler because kind 0 is refused. If RUD_BAR ever grows past
  // 11, this table must grow too, or the loop reads beyond its end.
  const int32_t points[12] = {0, 0, 0, 0, 0, 0, 0, 2, 2, 1, 0, 2};
  for (int32_t kind = RUD_FRAME; kind <= RUD_BAR; ++kind) {
    std::unique_ptr<CRudPart> part(NewRudPart(d.get(), kind));
    ASSERT_NE(part, nullptr) << kind;
    EXPECT_EQ(part->GetKind(), kind);
    EXPECT_EQ(part->GetPointCount(), points[kind]) << kind;
    EXPECT_EQ(part->m_id, 0);
  }
  std::unique_ptr<CRudPart> part(NewRudPart(d.get(), RUD_FRAME));
  // The downcasts in this test hold because each part was just made with the matching kind.
  const auto* frame = static_cast<const CRudFrame*>(part.get());
  EXPECT_EQ(frame->m_panelType, CRudFrame::PANEL_GLASS);
  // An untouched length evaluates to 1, not 0, so a frame meant to stand unturned and unshifted
  // needs its lengths set to 0 explicitly.
  EXPECT_EQ(frame->m_lengths[CRudFrame::OPENING_ANGLE].Evaluate(), 1.0);
  EXPECT_EQ(frame->GetPanelThickness(), 0.025);
  EXPECT_EQ(frame->m_profile, nullptr);
  part.reset(NewRudPart(d.get(), RUD_VALUE_PAIR));
  EXPECT_EQ(static_cast<const CRudValuePair*>(part.get())->m_values[0], 10);
  EXPECT_EQ(static_cast<const CRudValuePair*>(part.get())->m_values[1], 2);
  part.reset(NewRudPart(d.get(), RUD_SURFACE));
  EXPECT_EQ(static_cast<const CRudSurface*>(part.get())->m_scaleMode, CRudSurface::SCALE_Y_BY_DEPTH);
  EXPECT_EQ(static_cast<const CRudSurface*>(part.get())->m_section, 1);
  part.reset(NewRudPart(d.get(), RUD_SWING));
  EXPECT_EQ(static_cast<const CRudSwing*>(part.get())->m_openingAngle, 90);
  part.reset(NewRudPart(d.get(), RUD_CIRCLE));
  EXPECT_EQ(static_cast<const CRudCircle*>(part.get())->m_radius, 0.5);
  EXPECT_EQ(static_cast<const CRudCircle*>(part.get())->m_segmentCount, 50);
}

// The polygon is flat: its x is the point's x, its y the point's z, and the common y of 5 is
// dropped. Each side moves inwards by 0.00005, so the left side at 0 becomes 0.00005 and the top
// at 2 becomes 1.99995.
TEST(RudPanelHole, ThePolygonIsTheXAndZOfThePointsAHairInside) {
  std::unique_ptr<CRudDefinition> d(NewDefinition());
  CRudPanelHole hole(d.get());
  const Point3D points[4] = {{0, 5, 0}, {1, 5, 0}, {1, 5, 2}, {0, 5, 2}};
  hole.SetPoints(points, 4);
  hole.MakePolygon();
  ASSERT_NE(hole.m_polygon, nullptr);
  double minX = FAR_VALUE, maxZ = -FAR_VALUE;
  for (int32_t i = 0; i < 4; ++i) {
    minX = std::fmin(minX, hole.m_polygon[i].x);
    maxZ = std::fmax(maxZ, hole.m_polygon[i].y);
  }
  EXPECT_NEAR(minX, 0.00005, 1e-12);
  EXPECT_NEAR(maxZ, 2 - 0.00005, 1e-12);
  std::unique_ptr<CRudPart> copy(hole.Clone(d.get()));
  const auto* copied = static_cast<const CRudPanelHole*>(copy.get());
  // MakePolygon is not called on the copy, so Clone itself must bring the polygon along.
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(copied->m_polygon[i].x, hole.m_polygon[i].x);
}
