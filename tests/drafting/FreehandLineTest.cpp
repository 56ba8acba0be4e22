// Freehand lines: their drafting defaults, drawing, grips, moving and rotating in single precision, and their
// stored form with its point count checked against the file.
#include "drafting/FreehandLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "model/BinaryFile.h"
#include "model/GpdProject.h"
#include "model/ObjectKinds.h"
#include "tests/drafting/DraftingFixture.h"

namespace {

using orv::testing::DraftingProjectTest;
using orv::testing::DraftingTest;

// Lines live in the fixture window's object table, and the tests do not delete what Make returns.
// Every line has two sets of coordinates to watch: the recorded points in single precision and the
// two end nodes in m_x and m_y, which Make fills separately.
class FreehandLine : public DraftingTest {
 protected:
  // Recorded points are narrowed to float, while the end nodes take the first and last point as
  // given. An empty list skips the nodes, because front() and back() need at least one element. A
  // single point puts both nodes in the same place.
  CFreehandLine* Make(const std::vector<Point2D>& points) {
    auto* line = new CFreehandLine(window.get());
    for (const Point2D& p : points) line->AddPoint(static_cast<float>(p.x), static_cast<float>(p.y));
    if (!points.empty()) {
      line->SetNodeXY(0, points.front().x, points.front().y);
      line->SetNodeXY(1, points.back().x, points.back().y);
    }
    line->AssignHandle();
    window->m_objects->Add(line);
    return line;
  }
};

TEST_F(FreehandLine, ANewLineTakesTheDraftingColourAndPenWidth) {
  // The defaults are set before the line is built, because the constructor is what picks them up.
  g_objectSettings->m_drafting.m_color = 6;
  g_objectSettings->m_drafting.m_lineThickness = 3;
  CFreehandLine line(window.get());
  EXPECT_EQ(line.GetKind(), KIND_FREEHAND_LINE);
  EXPECT_EQ(line.m_reserved, 2);
  // GetPointCount counts the two end nodes, which exist from the start. GetRecordedCount counts
  // the drawn points and is still 0.
  EXPECT_EQ(line.GetPointCount(), 2);
  EXPECT_EQ(line.GetRecordedCount(), 0);
  EXPECT_EQ(line.m_color, 6);
  EXPECT_EQ(line.m_lineThickness, 3);
  line.m_color = 11;
  line.SetLineWidth(5);
  // The other direction: the line's own colour and width become the defaults for later lines.
  line.StoreDefaults();
  EXPECT_EQ(g_objectSettings->m_drafting.m_color, 11);
  EXPECT_EQ(g_objectSettings->m_drafting.m_lineThickness, 5);
}

TEST_F(FreehandLine, EachPairOfRecordedPointsIsOneLine) {
  // The points of a line and the number of segments it must draw: n points give n - 1 segments, so
  // four give three, while none or one give nothing.
  struct Case {
    std::vector<Point2D> points;
    size_t lines;
  };
  const Case cases[] = {{{}, 0}, {{{1, 1}}, 0}, {{{1, 1}, {2, 3}}, 1}, {{{1, 1}, {2, 3}, {4, 3}, {5, 0}}, 3}};
  for (const Case& c : cases) {
    CFreehandLine* line = Make(c.points);
    line->SetLineWidth(4);
    // The device collects lines over several calls, so it is emptied before the call whose output
    // is counted.
    window->m_device.lines.clear();
    line->Draw();
    // An ASSERT, since lines[0] is read next and must exist.
    ASSERT_EQ(window->m_device.lines.size(), c.lines) << c.points.size();
    if (c.lines > 0) {
      // Both cases with segments have (2, 3) as their second point, so the first segment ends at y
      // = 3.
      EXPECT_EQ(window->m_device.lines[0].p2.y, 3);
      EXPECT_EQ(window->m_device.GetPenWidth(), 4);
    }
    window->m_device.lines.clear();
    line->DrawPreview();
    EXPECT_EQ(window->m_device.lines.size(), c.lines);
    // The device is not emptied between the two previews. With the flag set the count must stay as
    // it was: the four-point case would reach 6 if the second call drew.
    line->SetStatusFlags(OBJECT_NO_PREVIEW, true);
    line->DrawPreview();
    EXPECT_EQ(window->m_device.lines.size(), c.lines);
  }
}

TEST_F(FreehandLine, OnlyASelectedLineDrawsGripsAtItsEnds) {
  CFreehandLine* line = Make({{1, 1}, {2, 3}, {4, 2}});
  line->DrawGrips();
  EXPECT_TRUE(window->markers.empty());
  line->SetStatusFlags(OBJECT_SELECTED, true);
  line->DrawGrips();
  ASSERT_EQ(window->markers.size(), 2u);
  // Markers stand at the first and last x, 1 and 4. The middle point at x = 2 gets none.
  EXPECT_EQ(window->markers[0].x, 1);
  EXPECT_EQ(window->markers[1].x, 4);
}

TEST_F(FreehandLine, MovingAndRotatingTakeEveryPointAlong) {
  CFreehandLine* line = Make({{1, 1}, {2, 3}, {4, 2}});
  line->Move(1, 2, 0);
  // Every point shifted by (1, 2): for example (4, 2) becomes (5, 4).
  const std::vector<Point2D> moved{{2, 3}, {3, 5}, {5, 4}};
  for (size_t i = 0; i < moved.size(); ++i) {
    EXPECT_EQ(line->GetXs()[i], static_cast<float>(moved[i].x));
    EXPECT_EQ(line->GetYs()[i], static_cast<float>(moved[i].y));
  }
  // The end nodes must move too: node 0 goes from x = 1 to 2, and node 1 from y = 2 to 4.
  EXPECT_EQ(line->m_x[0], 2);
  EXPECT_EQ(line->m_y[1], 4);
  line->Rotate(90, Point2D{2, 3});
  // (3, 5) about (2, 3) by a quarter turn: (0, 4).
  EXPECT_NEAR(line->GetXs()[1], 0, 1e-6);
  EXPECT_NEAR(line->GetYs()[1], 4, 1e-6);
  // The offset (3, 1) from the centre turns into (-1, 3), which gives (1, 6). The nodes are held
  // to 1e-9, the single-precision points above only to 1e-6.
  EXPECT_NEAR(line->m_x[1], 1, 1e-9);  // node point 1 was (5, 4)
  EXPECT_NEAR(line->m_y[1], 6, 1e-9);
  // A move of a tenth is rounded to single precision at every step.
  CFreehandLine* far = Make({{1000, 0}});
  // Ten small moves instead of one of 1.0, because neighbouring floats just above 1000 lie about
  // 0.00006 apart and each step rounds again.
  for (int i = 0; i < 10; ++i) far->Move(0.1, 0, 0);
  float expected = 1000;
  // Repeats the same steps, adding in double and narrowing after each one, so the result can be
  // compared exactly.
  for (int i = 0; i < 10; ++i) expected = static_cast<float>(static_cast<double>(expected) + 0.1);
  EXPECT_EQ(far->GetXs()[0], expected);
}

TEST_F(FreehandLine, CloneHasItsOwnPoints) {
  CFreehandLine* line = Make({{1, 1}, {2, 3}});
  line->SetLineWidth(2);
  std::unique_ptr<CFreehandLine> copy(static_cast<CFreehandLine*>(line->Clone()));
  // The original moves after the copy is made. If both shared their points, the copy's second x
  // would read 3 instead of 2.
  line->Move(1, 1, 0);
  ASSERT_EQ(copy->GetRecordedCount(), 2);
  EXPECT_EQ(copy->GetXs()[1], 2);
  EXPECT_EQ(copy->m_lineThickness, 2);
}

// Offers two ways through a file: RoundTripProjectFile for a whole project, and WriteAlone with
// ReadAlone for one object in a file of its own, whose bytes can then be damaged at known places.
class FreehandFiles : public DraftingProjectTest {
 protected:
  // Needs at least one point, since front() and back() are read without a check.
  CFreehandLine* AddLine(const std::vector<Point2D>& points) {
    auto* line = new CFreehandLine(Plan(*project));
    for (const Point2D& p : points) line->AddPoint(static_cast<float>(p.x), static_cast<float>(p.y));
    line->SetNodeXY(0, points.front().x, points.front().y);
    line->SetNodeXY(1, points.back().x, points.back().y);
    line->AssignHandle();
    Plan(*project)->GetObjectTable()->Add(line);
    return line;
  }
  // The file is closed before its path is returned, so a test that reads the bytes back sees the
  // complete record.
  std::string WriteAlone(CFreehandLine* line) {
    const std::string path = Path("serbest.bin");
    CBinaryFile out(path.c_str(), 1, "TEST", false);
    line->Write(&out, nullptr);
    out.Close();
    return path;
  }
  // The caller owns the result, which is null when the record is refused. The kind is passed in
  // here, and the tag is the one WriteAlone used.
  CDrawObject* ReadAlone(const std::string& path) {
    CBinaryFile in(path.c_str(), 0, "TEST", false);
    return CreateObjectOfKind(KIND_FREEHAND_LINE, Plan(*project), in);
  }
};

TEST_F(FreehandFiles, LinesRoundTripBitForBit) {
  // Values a double would not give back unchanged through a decimal text, and the extremes of a single.
  const std::vector<Point2D> points{{0.1, -0.3}, {1.0 / 3, 2.0 / 7}, {3.4e38, -1.2e-38}, {-0.0, 123456.789}};
  CFreehandLine* line = AddLine(points);
  line->SetLineWidth(3);
  line->m_color = 4;
  std::unique_ptr<CProject> loaded = RoundTripProjectFile();
  // The line is looked up by its handle, which must therefore survive the file. The object belongs
  // to the loaded project, so it is not deleted here.
  auto* read = dynamic_cast<CFreehandLine*>(Plan(*loaded)->FindObject(line->m_handle));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetRecordedCount(), 4);
  for (size_t i = 0; i < points.size(); ++i) {
    // Bits are compared because -0.0 equals 0.0 with ==, and a lost sign would go unnoticed. The
    // reference is the line's own float, not the double in points, which was already rounded when
    // it was added.
    EXPECT_EQ(std::memcmp(&read->GetXs()[i], &line->GetXs()[i], sizeof(float)), 0) << i;
    EXPECT_EQ(std::memcmp(&read->GetYs()[i], &line->GetYs()[i], sizeof(float)), 0) << i;
  }
  EXPECT_EQ(read->m_lineThickness, 3);
  EXPECT_EQ(read->m_color, 4);
}

TEST_F(FreehandFiles, ACountBeyondTheFileOrACutRecordIsRefused) {
  CFreehandLine* line = AddLine({{1, 2}, {3, 4}, {5, 6}});
  const std::string path = WriteAlone(line);
  const std::vector<unsigned char> whole = orv::testing::FileBytes(path);
  // Tries every shorter length, from the empty file to one byte missing.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    orv::testing::WriteFileBytes(path,
                                 std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<long>(cut)));
    std::unique_ptr<CDrawObject> read(ReadAlone(path));
    EXPECT_EQ(read, nullptr) << cut;
  }
  // The count is the int32 before the 24 bytes of points and the thickness.
  const size_t countAt = whole.size() - 4 - 24 - 4;
  // The largest int32, one point too many, -1 and the smallest int32. A count of 4 needs 32 bytes
  // of points, but only 28 follow the count, thickness included.
  const int32_t counts[] = {0x7fffffff, 4, -1, static_cast<int32_t>(0x80000000)};
  for (int32_t count : counts) {
    std::vector<unsigned char> bad = whole;
    // Writes the low byte first: 4 becomes 04 00 00 00. The shift is done on an unsigned value so
    // that negative counts split cleanly into bytes.
    for (int b = 0; b < 4; ++b)
      bad[countAt + static_cast<size_t>(b)] = static_cast<unsigned char>(static_cast<uint32_t>(count) >> (8 * b));
    orv::testing::WriteFileBytes(path, bad);
    std::unique_ptr<CDrawObject> read(ReadAlone(path));
    EXPECT_EQ(read, nullptr) << count;
  }
  // The undamaged bytes must load again, which shows that the refusals above came from the damage
  // and not from the way of reading.
  orv::testing::WriteFileBytes(path, whole);
  std::unique_ptr<CDrawObject> read(ReadAlone(path));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(static_cast<CFreehandLine*>(read.get())->GetRecordedCount(), 3);
}

}  // namespace
