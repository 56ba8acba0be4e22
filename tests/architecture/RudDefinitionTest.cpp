// The door and window definition as a builder: sizes and ratios, rebuilding, stamping of contours and symbol lines,
// hidden edges, materials, lookups and copies.
#include "architecture/RudDefinition.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "tests/architecture/RudTestSupport.h"

using namespace rudtest;

namespace {

// A part whose build is whatever the test gives it; counts its builds.
class ScriptedPart : public CRudPart {
 public:
  ScriptedPart(CRudDefinition* d, std::function<void(CRudDefinition&)> build)
      : CRudPart(d, RUD_VALUE_PAIR), build_(std::move(build)) {}
  void Build() override {
    ++builds;
    build_(*m_definition);
  }
  // The copy runs the same build function, but its own count starts at 0 because CopyTo is handed
  // only the copy's CRudPart side.
  CRudPart* Clone(CRudDefinition* d) const override {
    auto* copy = new ScriptedPart(d, build_);
    CopyTo(*copy);
    return copy;
  }
  int builds = 0;

 private:
  std::function<void(CRudDefinition&)> build_;
};

// A contour of n points around a unit polygon at y = 0.
void AddPolygon(CRudDefinition& d, int32_t n, bool transparent = false) {
  CContour c;
  c.AddPoints(n);
  // Vertices go round by equal angles. For n = 4 they fall on (1, 0), (0, 1), (-1, 0) and (0, -1)
  // in x and z, so the square reaches from -1 to 1 on both axes, which the bounds test relies on.
  for (int32_t i = 0; i < n; ++i)
    c.points[i] = Point3D{std::cos(i * 2 * GEOM_PI / n), 0, std::sin(i * 2 * GEOM_PI / n)};
  c.options[RUD_CONTOUR_TRANSPARENT] = transparent ? 1 : 0;
  // The contour is a local that ends with this call, so what the tests read back later has to be
  // the definition's own copy.
  d.AddContour(c);
}

// With the default flags of 3 a part's symbol lines land in both the plan and the 3D list. The
// returned pointer is for inspection only; tests leave the part to the definition and never delete
// it.
ScriptedPart* AddScripted(CRudDefinition& d, std::function<void(CRudDefinition&)> build, int32_t flags = 3,
                          int32_t material = 0) {
  auto* part = new ScriptedPart(&d, std::move(build));
  part->m_flags = flags;
  part->m_materialId = material;
  d.AddPart(part);
  return part;
}

}  // namespace

TEST(RudDefinition, BuiltAtItsDesignSizeItsRatiosAreOne) {
  std::unique_ptr<CRudDefinition> d(NewDefinition(0.9, 2.1, 0.2));
  d->Regenerate(0.9, 2.1, 0.2);
  EXPECT_DOUBLE_EQ(d->ScaleX(), 1);
  EXPECT_DOUBLE_EQ(d->ScaleY(), 1);
  EXPECT_DOUBLE_EQ(d->ScaleZ(), 1);
  d->SetDirty();
  // The arguments are width, height and depth, while height runs along z: 1.8 / 0.9 = 2 is the x
  // ratio, 1.05 / 2.1 = 0.5 the z ratio and 0.3 / 0.2 the y ratio.
  d->Regenerate(1.8, 1.05, 0.3);
  EXPECT_DOUBLE_EQ(d->ScaleX(), 2);
  EXPECT_DOUBLE_EQ(d->ScaleZ(), 0.5);
  // In doubles 0.3 / 0.2 comes out a hair below 1.5, hence the tolerance.
  EXPECT_NEAR(d->ScaleY(), 1.5, 1e-15);
}

// Dividing by a design size of zero would give infinite ratios, so each ratio falls back to
// exactly 1 whatever size is asked for.
TEST(RudDefinition, ADesignSizeOfZeroStretchesNothing) {
  std::unique_ptr<CRudDefinition> d(NewDefinition(0, 0, 0));
  d->Regenerate(1.2, 2.4, 0.25);
  EXPECT_EQ(d->ScaleX(), 1);
  EXPECT_EQ(d->ScaleY(), 1);
  EXPECT_EQ(d->ScaleZ(), 1);
}

TEST(RudDefinition, OnlyANewDepthOrTheDirtyMarkRebuilds) {
  std::unique_ptr<CRudDefinition> d(NewDefinition());
  ScriptedPart* part = AddScripted(*d, [](CRudDefinition& def) {
    AddPolygon(def, 4);
    // The segment's x2 records the width ratio at the moment of the build, which tells later which
    // width the geometry was really built for.
    def.AddSymbolSegment(0, 0, 0, def.ScaleX(), 0, 0);
  });
  d->Regenerate(1, 1, 1);
  ASSERT_EQ(part->builds, 1);
  const CLinkedList* contours = d->m_contours;
  d->Regenerate(3, 2, 1);  // same depth, clean: nothing changes, not even the size of the last build
  EXPECT_EQ(part->builds, 1);
  EXPECT_EQ(d->m_contours, contours);
  // The width of 3 was asked for but not taken over: a skipped rebuild leaves the recorded size
  // matching the geometry that exists.
  EXPECT_EQ(d->m_currentWidth, 1);
  EXPECT_EQ(Items<CRudSegment2D>(d->m_segments2D)[0]->x2, 1);
  d->Regenerate(3, 2, 1 + 1e-9);  // within the tolerance of the depth
  EXPECT_EQ(part->builds, 1);
  // The new depth triggers the build, and the width of 3 that was passed over before now takes
  // effect with it.
  d->Regenerate(3, 2, 1.5);
  EXPECT_EQ(part->builds, 2);
  ASSERT_EQ(Items<CRudSegment2D>(d->m_segments2D).size(), 1u);  // the old symbol went
  EXPECT_EQ(Items<CRudSegment2D>(d->m_segments2D)[0]->x2, 3);
  // One face, not two: contours of the previous build are cleared as well as its symbol lines.
  EXPECT_EQ(Faces(*d).size(), 1u);
}

TEST(RudDefinition, HiddenEdgesNumberEveryEdgeThatAPartAdds) {
  std::unique_ptr<CRudDefinition> d(NewDefinition());
  // Both squares come from one build, so their edges share one numbering: 0 to 3 for the first and
  // 4 to 7 for the second.
  ScriptedPart* part = AddScripted(*d, [](CRudDefinition& def) {
    AddPolygon(def, 4);
    AddPolygon(def, 4);
  });
  const int32_t hidden[2] = {0, 5};
  part->SetHiddenEdges(hidden, 2);
  // A second part's numbering starts again at 0.
  AddScripted(*d, [](CRudDefinition& def) { AddPolygon(def, 3); });
  d->Regenerate(1, 1, 1);
  const auto faces = Faces(*d);
  ASSERT_EQ(faces.size(), 3u);
  // Edge i ends at vertex i + 1: edge 0 of the first contour, edge 5 - 4 = 1 of the second.
  EXPECT_EQ(std::vector<int>(faces[0]->vertexFlags, faces[0]->vertexFlags + 4), (std::vector<int>{1, 0, 1, 1}));
  EXPECT_EQ(std::vector<int>(faces[1]->vertexFlags, faces[1]->vertexFlags + 4), (std::vector<int>{1, 1, 0, 1}));
  EXPECT_EQ(std::vector<int>(faces[2]->vertexFlags, faces[2]->vertexFlags + 3), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(d->m_hiddenEdges, nullptr);  // dropped after the build
  EXPECT_EQ(d->m_hiddenEdgesActive, 0);
}

TEST(RudDefinition, ContoursAreStampedWithTheBuildState) {
  std::unique_ptr<CRudDefinition> d(NewDefinition());
  d->AddMaterial(Material(4, 33, "cam.bmp", true));
  d->AddMaterial(Material(5, 44, "ahsap.bmp"));
  AddScripted(
      *d, [](CRudDefinition& def) { AddPolygon(def, 3, false); }, RUD_FLAG_3D, 4);
  AddScripted(
      *d, [](CRudDefinition& def) { AddPolygon(def, 3, true); }, RUD_FLAG_PLAN, 5);
  d->Regenerate(1, 1, 1);
  const auto faces = Faces(*d);
  ASSERT_EQ(faces.size(), 2u);
  // The first part built it opaque, but its material is transparent.
  EXPECT_EQ(faces[0]->options[RUD_CONTOUR_TRANSPARENT], 1);
  // A face's kind is the colour number of its part's material, here 33 from material 4.
  EXPECT_EQ(faces[0]->kind, 33);
  EXPECT_STREQ(faces[0]->name, "cam.bmp");
  EXPECT_EQ(faces[0]->index, 1);
  EXPECT_EQ(faces[0]->options[RUD_CONTOUR_3D], 1);
  EXPECT_EQ(faces[0]->options[RUD_CONTOUR_PLAN], 0);
  // Nothing here sets a section mark, so the face carries the build's default of 1.
  EXPECT_EQ(faces[0]->options[RUD_CONTOUR_SECTION], 1);
  // An opaque material leaves a contour's own transparency alone.
  EXPECT_EQ(faces[1]->options[RUD_CONTOUR_TRANSPARENT], 1);
  EXPECT_EQ(faces[1]->kind, 44);
  EXPECT_EQ(faces[1]->index, 2);
  EXPECT_EQ(faces[1]->options[RUD_CONTOUR_3D], 0);
  EXPECT_EQ(faces[1]->options[RUD_CONTOUR_PLAN], 1);
}

TEST(RudDefinition, PartsShareTheirMaterialAndAnUnknownIdGetsTheDefault) {
  std::unique_ptr<CRudDefinition> d(NewDefinition());
  d->AddMaterial(Material(7, 12, "mermer"));
  auto line = [](CRudDefinition& def) { def.AddSymbolSegment(0, 0, 0, 1, 1, 1); };
  auto face = [](CRudDefinition& def) { AddPolygon(def, 3); };
  AddScripted(*d, line, 3, 7);
  AddScripted(*d, face, 3, 7);
  AddScripted(*d, face, 3, 99);
  AddScripted(*d, line, 3, 99);
  d->Regenerate(1, 1, 1);
  const auto faces = Faces(*d);
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(faces[0]->kind, 12);
  EXPECT_STREQ(faces[0]->name, "mermer");
  EXPECT_EQ(faces[1]->kind, 1);
  // The fallback material is itself named "default", yet a face stamped with it gets an empty
  // name.
  EXPECT_STREQ(faces[1]->name, "");
  const auto lines2D = Items<CRudSegment2D>(d->m_segments2D);
  const auto lines3D = Items<CRudSegment3D>(d->m_segments3D);
  ASSERT_EQ(lines2D.size(), 2u);
  ASSERT_EQ(lines3D.size(), 2u);
  EXPECT_EQ(lines2D[0]->colour, 12);
  EXPECT_EQ(lines3D[0]->colour, 12);
  EXPECT_EQ(lines2D[1]->colour, 1);
  // The second argument decides what a miss returns: null for false, the default material for
  // true. Callers passing false must check the result.
  EXPECT_EQ(d->FindMaterial(99, false), nullptr);
  EXPECT_STREQ(d->FindMaterial(99, true)->name, "default");
}

TEST(RudDefinition, SymbolLinesGoWhereTheFlagsSay) {
  const struct {
    int32_t flags;
    size_t plan, solid;
  } cases[] = {{0, 0, 0}, {RUD_FLAG_3D, 0, 1}, {RUD_FLAG_PLAN, 1, 0}, {RUD_FLAG_3D | RUD_FLAG_PLAN, 1, 1}};
  for (const auto& c : cases) {
    std::unique_ptr<CRudDefinition> d(NewDefinition());
    AddScripted(
        *d, [](CRudDefinition& def) { def.AddSymbolSegment(1, 2, 3, 4, 5, 6); }, c.flags);
    d->Regenerate(1, 1, 1);
    const auto plan = Items<CRudSegment2D>(d->m_segments2D);
    const auto solid = Items<CRudSegment3D>(d->m_segments3D);
    ASSERT_EQ(plan.size(), c.plan) << c.flags;
    ASSERT_EQ(solid.size(), c.solid) << c.flags;
    if (!plan.empty()) {
      EXPECT_EQ(plan[0]->y2, 5);
    }
    if (!solid.empty()) {
      EXPECT_EQ(solid[0]->z2, 6);
    }
  }
}

TEST(RudDefinition, BoundsTakeThe3DLinesAndThe3DContours) {
  std::unique_ptr<CRudDefinition> d(NewDefinition());
  Point3D min{}, max{};
  // With nothing built the box comes back inverted, minimum at FAR_VALUE and maximum at
  // -FAR_VALUE, so a caller has to recognise an empty definition before using it.
  d->GetBounds3D(min, max);
  EXPECT_EQ(min.x, FAR_VALUE);
  EXPECT_EQ(max.z, -FAR_VALUE);
  AddScripted(
      *d, [](CRudDefinition& def) { def.AddSymbolSegment(-1, 0, 0, 0, 2, 0); }, RUD_FLAG_3D);
  AddScripted(
      *d, [](CRudDefinition& def) { AddPolygon(def, 4); }, RUD_FLAG_3D);  // x, z in [-1, 1]
  AddScripted(
      *d, [](CRudDefinition& def) { def.AddSymbolSegment(9, 9, 9, 9, 9, 9); }, RUD_FLAG_PLAN);
  d->Regenerate(1, 1, 1);
  d->GetBounds3D(min, max);
  // The square gives x up to 1 and z from -1 to 1, the 3D line gives y up to 2. The plan-only line
  // at 9 would push every maximum to 9 if it counted.
  ExpectPoint(min, -1, 0, -1);
  ExpectPoint(max, 1, 2, 1);
}

TEST(RudDefinition, OpeningContoursAreStretchedInXAndZOnly) {
  std::unique_ptr<CRudDefinition> d(NewDefinition(1, 2, 0.2));
  auto* opening = NewRudPart(d.get(), RUD_OPENING);
  const Point3D points[3] = {{0, 0.1, 0}, {1, 0.1, 0}, {1, 0.1, 2}};
  opening->SetPoints(points, 3);
  d->AddPart(opening);
  // The ratios are 2 in x, 0.5 in z and 2 in y. The last is not applied, so (1, 0.1, 2) becomes
  // (2, 0.1, 1).
  d->Regenerate(2, 1, 0.4);
  CLinkedList* list = d->GetOpeningContours();
  const auto contours = Items<CContour>(list);
  ASSERT_EQ(contours.size(), 1u);
  ExpectPoint(contours[0]->points[2], 2, 0.1, 1);
  // The caller owns both the returned list and its contours. The contours are deleted through the
  // separate vector, then the list is emptied and freed.
  for (CContour* c : contours) delete c;
  list->RemoveAll();
  list->Free();
}

TEST(RudDefinition, LookupsFindTheFirstMatch) {
  std::unique_ptr<CRudDefinition> d(NewDefinition());
  d->AddParameter(Parameter(3, 0.5, "Kanat"));
  d->AddParameter(Parameter(3, 0.7, "kanat"));
  EXPECT_EQ(d->FindParameter(3)->value, 0.5);
  // Names are matched by exact case, so the first parameter, "Kanat", is passed over and the
  // second one found.
  EXPECT_EQ(d->FindParameterByName("kanat")->value, 0.7);
  EXPECT_EQ(d->FindParameterByName("KANAT"), nullptr);
  EXPECT_EQ(d->FindParameter(4), nullptr);
  CRudPart* a = NewRudPart(d.get(), RUD_LINE);
  a->m_id = 8;
  d->AddPart(a);
  EXPECT_EQ(d->FindPart(8), a);
  EXPECT_EQ(d->FindPart(9), nullptr);
}

TEST(RudDefinition, ACopyKeepsEverythingButTheBuiltGeometry) {
  std::unique_ptr<CRudDefinition> d(NewDefinition(0.8, 2.0, 0.1));
  d->m_form3D = 1;
  d->m_plasterReturns = 0;
  d->m_reservedInts[9] = 77;
  d->SetDescription("Tek kanatlı kapı");
  d->AddParameter(Parameter(1, 45, "Açı"));
  d->AddMaterial(Material(2, 9, "boya"));
  CRudPart* line = NewRudPart(d.get(), RUD_LINE);
  line->m_id = 5;
  d->AddPart(line);
  // Building the source first leaves it with a finished build, so the checks below show that the
  // copy starts without one.
  d->Regenerate(0.8, 2.0, 0.1);
  std::unique_ptr<CRudDefinition> copy(d->Clone());
  EXPECT_EQ(copy->m_form3D, 1);
  EXPECT_EQ(copy->m_plasterReturns, 0);
  EXPECT_EQ(copy->m_reservedInts[9], 77);
  EXPECT_STREQ(copy->GetDescription(), "Tek kanatlı kapı");
  EXPECT_EQ(copy->m_designWidth, 0.8);
  EXPECT_STREQ(copy->FindParameter(1)->name, "Açı");
  EXPECT_EQ(copy->FindMaterial(2, false)->colour, 9);
  ASSERT_NE(copy->FindPart(5), nullptr);
  // Copied parts must point at the new definition; otherwise they would go on working against the
  // source, which may be gone before the copy.
  EXPECT_EQ(copy->FindPart(5)->m_definition, copy.get());
  // The dirty mark matters because a clean definition skips a Regenerate at an unchanged depth,
  // and the copy would then stay without geometry.
  EXPECT_TRUE(copy->IsDirty());
  EXPECT_EQ(copy->m_contours, nullptr);
}

TEST(RudDefinition, TextureNamesAreCutToTheFieldsThatHoldThem) {
  std::unique_ptr<CRudDefinition> d(NewDefinition());
  d->Regenerate(1, 1, 1);
  const std::string longName(300, 'x');
  d->SetTextureName(longName.c_str());
  EXPECT_EQ(std::strlen(d->m_currentTexture), 255u);
  // Added directly, outside any part's build, the polygon is still stamped with the current
  // texture name.
  AddPolygon(*d, 3);
  ASSERT_EQ(Faces(*d).size(), 1u);
  // The contour's name field is shorter than the definition's, so the 255 characters kept above
  // are cut again to 63.
  EXPECT_EQ(std::string(Faces(*d)[0]->name), std::string(63, 'x'));
  // Null clears the current name instead of leaving the previous one in force.
  d->SetTextureName(nullptr);
  EXPECT_STREQ(d->m_currentTexture, "");
}
