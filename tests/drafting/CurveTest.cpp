// Curves: their samples for each subtype against an independent evaluation, their limits, nodes, drawing with a
// line type that runs on across the sample joints, and their stored form in project files.
#include "drafting/Curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "model/BinaryFile.h"
#include "model/GpdProject.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectKinds.h"
#include "platform/testing/Golden.h"
#include "tests/drafting/DraftingFixture.h"

namespace {

using orv::testing::DraftingProjectTest;
using orv::testing::DraftingTest;

class Curve : public DraftingTest {
 protected:
  // A new curve already has two points, so only the rest are added, and they must exist before
  // their coordinates are set. Points 0 and 1 are the ends of an open curve; the later ones lie
  // between them. The samples are computed last, from the finished points.
  CCurve* Make(int32_t subtype, const std::vector<Point2D>& points) {
    auto* curve = new CCurve(window.get(), subtype);
    if (points.size() > 2) curve->AddNodePoints(static_cast<int32_t>(points.size()) - 2);
    for (size_t i = 0; i < points.size(); ++i) curve->SetNodeXY(static_cast<int32_t>(i), points[i].x, points[i].y);
    curve->AssignHandle();
    window->m_objects->Add(curve);
    curve->ComputeSamples();
    return curve;
  }
};

// The Bezier curve by repeated linear interpolation, as a check on the binomial form.
Point2D DeCasteljau(std::vector<Point2D> p, double t) {
  // Each level replaces n points by n - 1 until one is left. Working upwards in place is sound
  // because p[i + 1] still holds the previous level's value when p[i] is written. For (0, 0), (2,
  // 4), (4, 0) at t = 0.5: first (1, 2) and (3, 2), then (2, 2).
  for (size_t level = p.size() - 1; level > 0; --level)
    for (size_t i = 0; i < level; ++i)
      p[i] = Point2D{p[i].x + (p[i + 1].x - p[i].x) * t, p[i].y + (p[i + 1].y - p[i].y) * t};
  return p[0];
}

TEST_F(Curve, ANewCurveHasTwoPointsNoSamplesAndTheDraftingDefaults) {
  // The defaults are read by the constructor, so they are set before the curve is made.
  g_objectSettings->m_drafting.m_color = 7;
  g_objectSettings->m_drafting.m_lineThickness = 4;
  std::strcpy(g_objectSettings->m_drafting.m_lineType, "HIDDEN");
  CCurve curve(window.get(), CURVE_NURBS);
  EXPECT_EQ(curve.GetKind(), KIND_CURVE);
  EXPECT_EQ(curve.GetSubtype(), CURVE_NURBS);
  EXPECT_EQ(curve.m_reserved, 2);
  EXPECT_EQ(curve.GetPointCount(), 2);
  EXPECT_EQ(curve.m_nodeIds.size(), 2u);
  // Two points are too few for a curve of any subtype tested here, so a fresh one has nothing to
  // sample.
  EXPECT_EQ(curve.GetSampleCount(), 0);
  EXPECT_EQ(curve.m_samplesPerSpan, 10);
  EXPECT_EQ(curve.m_color, 7);
  EXPECT_EQ(curve.m_lineThickness, 4);
  EXPECT_EQ(curve.m_lineType, Type("HIDDEN"));
}

TEST_F(Curve, ABezierCurveRunsFromPointZeroToPointOneThroughTheLaterPoints) {
  CCurve* curve = Make(CURVE_BEZIER, {{0, 0}, {4, 0}, {2, 4}});
  const std::vector<Point2D>& s = curve->GetSamples();
  // Ten samples for each control point: three points give 30.
  ASSERT_EQ(curve->GetSampleCount(), 30);
  ASSERT_EQ(s.size(), 30u);
  EXPECT_EQ(s.front().x, 0);
  EXPECT_EQ(s.front().y, 0);
  EXPECT_NEAR(s.back().x, 4, 1e-12);
  EXPECT_NEAR(s.back().y, 0, 1e-12);
  // t = 15/29: x = 4t, y = 8t(1 - t).
  EXPECT_NEAR(s[15].x, 2, 0.1);
  // At t = 15/29 the formula gives x = 60/29, about 2.069, and y = 1680/841, about 1.998. No
  // sample falls exactly on t = 0.5, hence the tolerances.
  EXPECT_NEAR(s[15].y, 2, 0.01);
  // The order along the curve, not the order of the points: point 1 is the end, so it moves behind
  // point 2.
  const std::vector<Point2D> controls{{0, 0}, {2, 4}, {4, 0}};
  for (size_t k = 0; k < s.size(); ++k) {
    // The samples include both ends, so 30 of them are 29 steps apart and the last has t = 1.
    const Point2D expected = DeCasteljau(controls, static_cast<double>(k) / 29);
    EXPECT_NEAR(s[k].x, expected.x, 1e-9) << k;
    EXPECT_NEAR(s[k].y, expected.y, 1e-9) << k;
  }
}

TEST_F(Curve, ClosedBezierCurvesReturnToTheirFirstPoint) {
  CCurve* curve = Make(CURVE_CLOSED_BEZIER, {{0, 0}, {4, 0}, {1, 3}, {3, 3}});
  // Point 0, the later points in order, point 1, and point 0 once more to close the curve. That
  // makes five controls and so 50 samples.
  const std::vector<Point2D> controls{{0, 0}, {1, 3}, {3, 3}, {4, 0}, {0, 0}};
  ASSERT_EQ(curve->GetSampleCount(), 50);
  const std::vector<Point2D>& s = curve->GetSamples();
  for (size_t k = 0; k < s.size(); ++k) {
    const Point2D expected = DeCasteljau(controls, static_cast<double>(k) / 49);
    EXPECT_NEAR(s[k].x, expected.x, 1e-9) << k;
    EXPECT_NEAR(s[k].y, expected.y, 1e-9) << k;
  }
  EXPECT_NEAR(s.back().x, 0, 1e-12);
  EXPECT_NEAR(s.back().y, 0, 1e-12);
}

// The click that ends a curve can leave its last point twice. An open Bezier curve and both NURBS
// subtypes drop the repeat, while a closed Bezier curve keeps it.
TEST_F(Curve, TheClickThatEndsACurveIsNotAControlPoint) {
  struct Case {
    int32_t subtype;
    std::vector<Point2D> points;
    int32_t samples;
  };
  // Bezier curves have 10 samples per control point, NURBS curves 10 per point and 2 more. Closing
  // a curve counts as one more point: the closed Bezier case has 5 points and the return, so 60,
  // and the closed NURBS case has 3 after the drop and the return, so 42.
  const Case cases[] = {
      {CURVE_BEZIER, {{0, 0}, {4, 0}, {1, 3}, {3, 3}, {3, 3.5}}, 50},
      {CURVE_BEZIER, {{0, 0}, {4, 0}, {1, 3}, {3, 3}, {3, 3}}, 40},  // the repeated click
      {CURVE_BEZIER, {{0, 0}, {4, 0}, {1, 3}, {3, 3}}, 40},
      {CURVE_CLOSED_BEZIER, {{0, 0}, {4, 0}, {1, 3}, {3, 3}, {3, 3}}, 60},  // counted as clicked
      {CURVE_NURBS, {{0, 0}, {4, 0}, {1, 3}, {3, 3}, {3, 3}}, 42},
      {CURVE_NURBS, {{0, 0}, {4, 0}, {1, 3}, {3, 3}}, 42},
      {CURVE_CLOSED_NURBS, {{0, 0}, {4, 0}, {1, 3}, {1, 3}}, 42},
  };
  for (const Case& c : cases) {
    CCurve* curve = Make(c.subtype, c.points);
    EXPECT_EQ(curve->GetSampleCount(), c.samples) << c.subtype << " " << c.points.size();
  }
  // Without the repeated click the Bezier samples are the same.
  const std::vector<Point2D> with = Make(CURVE_BEZIER, {{0, 0}, {4, 0}, {1, 3}, {3, 3}, {3, 3}})->GetSamples();
  const std::vector<Point2D> without = Make(CURVE_BEZIER, {{0, 0}, {4, 0}, {1, 3}, {3, 3}})->GetSamples();
  // Equal sizes are required before the loop, which indexes both by the same k. The values must
  // match exactly because both are computed from the same controls.
  ASSERT_EQ(with.size(), without.size());
  for (size_t k = 0; k < with.size(); ++k) EXPECT_EQ(with[k].x, without[k].x);
}

TEST_F(Curve, NurbsCurvesStartAndEndOnTheirPoints) {
  CCurve* open = Make(CURVE_NURBS, {{0, 0}, {2, 3}, {5, 1}});
  const std::vector<Point2D>& s = open->GetSamples();
  // Three points give 3 * 10 + 2 = 32 samples.
  ASSERT_EQ(open->GetSampleCount(), 32);
  // The ends are compared exactly, with no tolerance: the first and last samples of a NURBS curve
  // are the points themselves.
  EXPECT_EQ(s.front().x, 0);
  EXPECT_EQ(s.front().y, 0);
  EXPECT_EQ(s.back().x, 5);
  EXPECT_EQ(s.back().y, 1);
  // A degree-2 fit through three points passes through the middle one: some sample lies close to it.
  double nearest = 1e9;
  // The samples need not hit the middle point itself, so the smallest distance over all of them is
  // what counts.
  for (const Point2D& p : s) nearest = std::min(nearest, std::hypot(p.x - 2, p.y - 3));
  EXPECT_LT(nearest, 0.2);

  CCurve* closed = Make(CURVE_CLOSED_NURBS, {{0, 0}, {4, 0}, {4, 3}, {0, 3}});
  const std::vector<Point2D>& c = closed->GetSamples();
  // Four points and the return to the first make five: 5 * 10 + 2 = 52.
  ASSERT_EQ(closed->GetSampleCount(), 52);
  EXPECT_EQ(c.front().x, 0);
  EXPECT_EQ(c.front().y, 0);
  EXPECT_EQ(c.back().x, 0);
  EXPECT_EQ(c.back().y, 0);
  // The far corner is passed near by.
  nearest = 1e9;
  for (const Point2D& p : c) nearest = std::min(nearest, std::hypot(p.x - 4, p.y - 3));
  EXPECT_LT(nearest, 0.3);
}

// Beyond its limits a curve is still a valid object, only without samples, so drawing it must be
// harmless.
TEST_F(Curve, CurvesBeyondTheirPointLimitsHaveNoSamples) {
  struct Case {
    int32_t subtype;
    int32_t points;
    int32_t samples;
  };
  // The upper limits apply to the points with the closing one included: 30 for Bezier curves, so
  // 29 when closed, and 24 for NURBS curves, so 23 when closed. Two points are below the minimum,
  // and a subtype that does not exist, such as 99, gives no samples at any count.
  const Case cases[] = {
      {CURVE_BEZIER, 2, 0},           {CURVE_BEZIER, 30, 300},      {CURVE_BEZIER, 31, 0},
      {CURVE_CLOSED_BEZIER, 29, 300}, {CURVE_CLOSED_BEZIER, 30, 0}, {CURVE_NURBS, 2, 0},
      {CURVE_NURBS, 24, 242},         {CURVE_NURBS, 25, 0},         {CURVE_CLOSED_NURBS, 2, 0},
      {CURVE_CLOSED_NURBS, 23, 242},  {CURVE_CLOSED_NURBS, 24, 0},  {99, 5, 0},
  };
  for (const Case& c : cases) {
    std::vector<Point2D> points;
    // x grows by 0.5 each time, so no two neighbours coincide and no point is dropped as a
    // repeated click, which would shift the counts at the limits.
    for (int32_t i = 0; i < c.points; ++i) points.push_back({i * 0.5, (i % 3) * 0.7});
    CCurve* curve = Make(c.subtype, points);
    EXPECT_EQ(curve->GetSampleCount(), c.samples) << c.subtype << " " << c.points;
    EXPECT_EQ(curve->GetSamples().size(), static_cast<size_t>(c.samples));
    curve->Draw();  // nothing to draw, and nothing read beyond the samples
  }
}

TEST_F(Curve, ARepeatedClickIsNoNewPoint) {
  // Of the three points it is the middle one, (3, 2), that a click is compared with; a click on
  // the last, (5, 5), counts as new. The tolerance lies between the offsets tried: 3e-7 in x is
  // still the same point, 5e-7 is not.
  CCurve* curve = Make(CURVE_NURBS, {{1, 1}, {3, 2}, {5, 5}});
  EXPECT_FALSE(curve->IsNewPoint(3, 2));
  EXPECT_FALSE(curve->IsNewPoint(3 + 3e-7, 2 - 2e-7));
  EXPECT_TRUE(curve->IsNewPoint(3 + 5e-7, 2));
  EXPECT_TRUE(curve->IsNewPoint(5, 5));
}

TEST_F(Curve, NodesAreTakenForEveryPointAndFollowed) {
  CCurve* curve = Make(CURVE_NURBS, {{0, 0}, {2, 3}, {5, 1}, {6, 2}});
  // A new curve has node identifiers for its first two points only, so point 1 can take a node
  // before Connect and point 2 cannot.
  CNode* node = curve->AttachNode(1);
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->HasFlags(NODE_ACTIVE));
  EXPECT_EQ(curve->AttachNode(2), nullptr);  // no node identifier for it yet
  // Connect extends the identifiers to all four points and makes the curve a member of each node.
  curve->Connect();
  ASSERT_EQ(curve->m_nodeIds.size(), 4u);
  for (int32_t i = 0; i < 4; ++i) {
    ASSERT_NE(curve->GetNode(i), nullptr) << i;
    EXPECT_TRUE(curve->GetNode(i)->HasMember(curve)) << i;
  }
  EXPECT_EQ(curve->GetSampleCount(), 42);
  // The node moves first and the curve still has the old coordinates until FollowNodes copies
  // them.
  curve->GetNode(2)->SetPosition(5.5, 1.5);
  curve->FollowNodes();
  EXPECT_EQ(curve->m_x[2], 5.5);
  EXPECT_EQ(curve->m_y[2], 1.5);
  // Detaching ends the membership but leaves the nodes reachable through the curve, which is why
  // they can still be asked.
  curve->Detach();
  for (int32_t i = 0; i < 4; ++i) EXPECT_FALSE(curve->GetNode(i)->HasMember(curve)) << i;
}

TEST_F(Curve, CloneCopiesStyleAndSubtypeAndComputesItsSamplesWhenDrawn) {
  CCurve* curve = Make(CURVE_CLOSED_BEZIER, {{0, 0}, {4, 0}, {2, 3}});
  curve->SetLinetype(Type("DASHDOT2"));
  curve->SetLineWidth(3);
  curve->m_color = 9;
  std::unique_ptr<CCurve> copy(static_cast<CCurve*>(curve->Clone()));
  EXPECT_EQ(copy->GetSubtype(), CURVE_CLOSED_BEZIER);
  EXPECT_EQ(copy->m_lineType, Type("DASHDOT2"));
  EXPECT_EQ(copy->m_lineThickness, 3);
  EXPECT_EQ(copy->m_color, 9);
  EXPECT_EQ(copy->GetPointCount(), 3);
  // The copy carries the number of samples but not the samples, so the two disagree until it is
  // first drawn. Code that indexes the samples of a clone must not rely on the count before then.
  EXPECT_EQ(copy->GetSampleCount(), curve->GetSampleCount());
  EXPECT_TRUE(copy->GetSamples().empty());
  copy->Draw();
  // Three points and the return to the first: 4 * 10 = 40.
  EXPECT_EQ(copy->GetSamples().size(), 40u);
}

TEST_F(Curve, PreviewsAndGrips) {
  CCurve* curve = Make(CURVE_BEZIER, {{0, 0}, {4, 0}, {2, 4}});
  window->m_device.lines.clear();
  curve->DrawPreview();
  // 30 samples are joined by 29 lines.
  EXPECT_EQ(window->m_device.lines.size(), 29u);
  curve->SetStatusFlags(OBJECT_NO_PREVIEW, true);
  curve->DrawPreview();
  // The count is unchanged because the list was not cleared: with the flag set, the preview added
  // nothing.
  EXPECT_EQ(window->m_device.lines.size(), 29u);
  // With two points there are no samples yet, so the preview falls back to one straight line,
  // which gives the user something to see after the first click.
  CCurve* start = Make(CURVE_BEZIER, {{0, 0}, {1, 1}});
  window->m_device.lines.clear();
  start->DrawPreview();
  EXPECT_EQ(window->m_device.lines.size(), 1u);
  curve->DrawGrips();
  // Only the three-point curve draws its grips, one for each control point and none for the
  // samples.
  ASSERT_EQ(window->markers.size(), 3u);
  EXPECT_EQ(window->markers[0].x, 4);  // point 1 first, point 0 last
  EXPECT_EQ(window->markers[1].y, 4);
  EXPECT_EQ(window->markers[2].x, 0);
}

// Pen-down length of the recorded lines.
double DrawnLength(const std::vector<Segment2D>& lines) {
  double total = 0;
  // Gaps are never recorded as lines, so the sum is the length drawn with the pen down.
  for (const Segment2D& s : lines) total += std::hypot(s.p2.x - s.p1.x, s.p2.y - s.p1.y);
  return total;
}

TEST_F(Curve, TheDashPatternRunsOnAcrossTheSampleJoints) {
  // Samples 0.1 apart or less, far shorter than DASHED's dash of 0.5 and gap of 0.25: a pattern that began again
  // on every sample segment would draw the whole curve.
  CCurve* curve = Make(CURVE_NURBS, {{0.5, 0.5}, {2, 3.5}, {3.5, 0.5}, {5, 3.5}, {5.5, 2}});
  curve->SetLinetype(Type("DASHED"));
  // Clears what earlier drawing recorded, so that only this pass is measured.
  window->m_device.lines.clear();
  curve->Draw();
  const std::vector<Point2D>& s = curve->GetSamples();
  double length = 0;
  for (size_t k = 1; k < s.size(); ++k) length += std::hypot(s[k].x - s[k - 1].x, s[k].y - s[k - 1].y);
  const double drawn = DrawnLength(window->m_device.lines);
  // A dash of 0.5 in a period of 0.75 draws two thirds of the length. The curve may end anywhere
  // in the pattern, so the share can be off by up to about one dash over the whole length; the
  // 0.01 covers the rest.
  EXPECT_NEAR(drawn / length, 2.0 / 3.0, 0.5 / length + 0.01);
  // Continuous and NULL.
  curve->SetLinetype(Type("CONTINUOUS"));
  window->m_device.lines.clear();
  curve->Draw();
  // A continuous curve is one line per pair of neighbouring samples, with no further splitting.
  EXPECT_EQ(window->m_device.lines.size(), s.size() - 1);
  window->m_device.lines.clear();
  // The line type is passed by name here, apart from the curve's own. "NULL" is a real choice that
  // draws nothing, unlike an unknown name.
  DrawCurvePolyline(*curve, s.data(), static_cast<int32_t>(s.size()), "NULL");
  EXPECT_TRUE(window->m_device.lines.empty());
  DrawCurvePolyline(*curve, s.data(), static_cast<int32_t>(s.size()), "NOSUCH");  // solid
  EXPECT_EQ(window->m_device.lines.size(), s.size() - 1);
}

TEST_F(Curve, ADashedCurveDrawsInItsPenAndPattern) {
  CCurve* curve = Make(CURVE_NURBS, {{0.5, 0.5}, {2, 3.5}, {3.5, 0.5}, {5, 3.5}, {5.5, 2}});
  curve->SetLinetype(Type("DASHED"));
  curve->m_color = 1;
  curve->SetLineWidth(2);
  CCurve* closed = Make(CURVE_CLOSED_BEZIER, {{1, 1}, {3, 1}, {1, 3}, {3, 3.8}});
  closed->SetLinetype(Type("DASHDOT"));
  closed->m_color = 5;
  Painting painting(*window);
  curve->Render(false);
  // The pen and line type are read before the second curve is rendered, which sets its own on the
  // same device.
  EXPECT_EQ(painting.device.GetPenWidth(), 2);
  EXPECT_EQ(painting.device.GetLinetype(), Type("DASHED"));
  closed->Render(false);
  EXPECT_TRUE(MatchesGolden(painting.canvas.dc(), "drafting/curve-dashed"));
}

// Stored forms

class CurveFiles : public DraftingProjectTest {
 protected:
  // The curve is put into the plan's object table, where saving finds it, and then connected to
  // its nodes. Callers pass three points or more, since two are there from the start.
  CCurve* AddCurve(int32_t subtype, const std::vector<Point2D>& points) {
    auto* curve = new CCurve(Plan(*project), subtype);
    curve->AddNodePoints(static_cast<int32_t>(points.size()) - 2);
    for (size_t i = 0; i < points.size(); ++i) curve->SetNodeXY(static_cast<int32_t>(i), points[i].x, points[i].y);
    curve->AssignHandle();
    Plan(*project)->GetObjectTable()->Add(curve);
    curve->Connect();
    return curve;
  }
};

TEST_F(CurveFiles, CurvesRoundTripThroughProjectFilesAndComputeTheirSamplesAgain) {
  CCurve* bezier = AddCurve(CURVE_BEZIER, {{0, 0}, {4, 0}, {2, 4}});
  bezier->SetLinetype(FindLineTypeIn(lineTypes, "DASHDOT2"));
  bezier->SetLineWidth(3);
  bezier->m_color = 12;
  CCurve* closed = AddCurve(CURVE_CLOSED_NURBS, {{1, 1}, {5, 1}, {5, 4}, {1, 4}});
  std::unique_ptr<CProject> loaded = RoundTripProjectFile();
  auto* read = dynamic_cast<CCurve*>(Plan(*loaded)->FindObject(bezier->m_handle));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetSubtype(), CURVE_BEZIER);
  EXPECT_EQ(read->m_lineType, FindLineTypeIn(lineTypes, "DASHDOT2"));
  EXPECT_EQ(read->m_lineThickness, 3);
  EXPECT_EQ(read->m_color, 12);
  // The count is asserted first because sample 15 is read next.
  ASSERT_EQ(read->GetSamples().size(), 30u);
  // An exact comparison: samples computed again from the points read back must equal the originals
  // to the last bit, so the coordinates may lose nothing in the file.
  EXPECT_EQ(read->GetSamples()[15].x, bezier->GetSamples()[15].x);
  auto* readClosed = dynamic_cast<CCurve*>(Plan(*loaded)->FindObject(closed->m_handle));
  ASSERT_NE(readClosed, nullptr);
  EXPECT_EQ(readClosed->GetPointCount(), 4);
  EXPECT_EQ(readClosed->GetSampleCount(), 52);
  // The closed curve ends where it began, at x = 1 of point 0.
  EXPECT_EQ(readClosed->GetSamples().back().x, 1);

  // No GPD form: the curves are left out of the exchange file.
  SetOpenProject(project.get());
  ASSERT_TRUE(SaveGpdFile(Path("egri.gpd").c_str()));
  CProject fromGpd;
  fromGpd.InitNew("Okunan");
  SetOpenProject(&fromGpd);
  ASSERT_TRUE(LoadGpdFile(Path("egri.gpd").c_str()));
  EXPECT_EQ(Plan(fromGpd)->FindObject(bezier->m_handle), nullptr);
  EXPECT_EQ(Plan(fromGpd)->FindObject(closed->m_handle), nullptr);
  // fromGpd is a local, so the open project is cleared before it goes out of scope.
  SetOpenProject(nullptr);
}

TEST_F(CurveFiles, RecordsCutShortOrOfNoSubtypeAreRefused) {
  CCurve* curve = AddCurve(CURVE_NURBS, {{1, 1}, {2, 2}, {3, 1}});
  curve->SetLinetype(FindLineTypeIn(lineTypes, "HIDDEN"));
  const std::string path = Path("kesik.bin");
  {
    CBinaryFile out(path.c_str(), 1, "TEST", false);
    curve->Write(&out, nullptr);
    out.Close();
  }
  const std::vector<unsigned char> whole = orv::testing::FileBytes(path);
  // Every length from 0 to one byte short of the full record is tried, so a missing last byte is
  // refused like a missing start.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    orv::testing::WriteFileBytes(path,
                                 std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<long>(cut)));
    CBinaryFile in(path.c_str(), 0, "TEST", false);
    std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_CURVE, Plan(*project), in));
    EXPECT_EQ(read, nullptr) << cut;
  }
  // The subtype is the fourth int32 from the end.
  std::vector<unsigned char> bad = whole;
  bad[bad.size() - 12] = 7;
  orv::testing::WriteFileBytes(path, bad);
  {
    CBinaryFile in(path.c_str(), 0, "TEST", false);
    std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_CURVE, Plan(*project), in));
    EXPECT_EQ(read, nullptr);
  }
  // The undamaged record is read last as a control: it must load, which shows that the refusals
  // above came from the damage and not from the way the file is read.
  orv::testing::WriteFileBytes(path, whole);
  CBinaryFile in(path.c_str(), 0, "TEST", false);
  std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_CURVE, Plan(*project), in));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(static_cast<CCurve*>(read.get())->m_lineType, FindLineTypeIn(lineTypes, "HIDDEN"));
  // The three points came back, and 3 * 10 + 2 = 32.
  EXPECT_EQ(static_cast<CCurve*>(read.get())->GetSampleCount(), 32);
}

}  // namespace
