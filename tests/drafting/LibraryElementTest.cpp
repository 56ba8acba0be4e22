// Library elements: reading element files whole, refusing damaged ones, and the element's scaling, turning, moving,
// reference points and mirroring against hand-computed values.
#include "drafting/LibraryElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/testing/PlatformTest.h"
#include "tests/drafting/LibraryTestFiles.h"

namespace {

using orv::testing::ArcRecord3;
using orv::testing::CircleRecord3;
using orv::testing::ElementContents;
using orv::testing::ElementFileBytes;
using orv::testing::FaceRecord;
using orv::testing::LineRecord;
using orv::testing::TableContents;
using orv::testing::WriteHostFile;

// Every test goes through the same path: an ElementContents is edited, ElementFileBytes turns it
// into bytes, and LoadBytes writes them to disk and reads them back with CLibraryElement::Load.
// Starting from a good table and changing one field ties a refusal to that field.
class LibraryElement : public orv::testing::PlatformTest {
 protected:
  // Load's result is not checked here: a refused file still comes back as an element, so callers
  // must look at m_loadFailed before trusting the records.
  CLibraryElement LoadBytes(const std::vector<unsigned char>& bytes) {
    const std::string path = ProgramPath("eleman.ovk");
    WriteHostFile(path, bytes);
    CLibraryElement element;
    element.Load(path.c_str());
    return element;
  }
};

TEST_F(LibraryElement, AWholeFileGivesItsTitleBoxRecordsAndOutline) {
  ElementContents c = TableContents();
  c.outline = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  const CLibraryElement e = LoadBytes(ElementFileBytes(c));
  ASSERT_FALSE(e.m_loadFailed);
  EXPECT_STREQ(e.m_title, "Masa");
  EXPECT_EQ(e.m_maxX, 2);
  EXPECT_EQ(e.m_maxY, 1);
  EXPECT_EQ(e.m_maxZ, 0.8);
  // The total covers all four record types together: one face, one line, one circle and one arc
  // make 4.
  EXPECT_EQ(e.m_recordTotal, 4);
  ASSERT_EQ(e.GetFaceCount(), 1);
  EXPECT_EQ(e.m_faces[0].corners[2].x, 2);
  EXPECT_EQ(e.m_faces[0].corners[2].z, 0.8);
  EXPECT_EQ(e.m_faces[0].hiddenEdges, 1);
  ASSERT_EQ(e.GetLineCount(), 1);
  EXPECT_EQ(e.m_lines[0].end.z, 0.8);
  ASSERT_EQ(e.GetCircleCount(), 1);
  EXPECT_EQ(e.m_circles[0].radius, 0.25);
  ASSERT_EQ(e.GetArcCount(), 1);
  EXPECT_EQ(e.m_arcs[0].endAngle, 90);
  EXPECT_FALSE(e.m_noOutline);
  ASSERT_EQ(e.GetOutlineCount(), 4);
  EXPECT_EQ(e.m_outline[2].x, 2);
  EXPECT_EQ(e.m_outline[2].y, 1);
}

// The first load has the mark but no points, the second has no mark. Both end with m_noOutline
// set, and the absent mark does not count as damage.
TEST_F(LibraryElement, AnOutlineMarkWithNoPointsOrNoMarkKeepsNoOutline) {
  ElementContents c = TableContents();
  EXPECT_TRUE(LoadBytes(ElementFileBytes(c)).m_noOutline);
  c.outlineMark = false;
  const CLibraryElement e = LoadBytes(ElementFileBytes(c));
  EXPECT_FALSE(e.m_loadFailed);
  EXPECT_TRUE(e.m_noOutline);
}

TEST_F(LibraryElement, RecordsBeyondTheirCountAreDroppedAndUnknownTypesCarryNothing) {
  ElementContents c;
  // The five lines end at x = 1 to 5, so the end point tells which of them were kept.
  for (int i = 0; i < 5; ++i) c.records.push_back(LineRecord({0, 0, 0}, {static_cast<double>(i + 1), 0, 0}));
  c.records.push_back(CircleRecord3({3, 3, 0}, 2));
  // Entry 1 is the line count. With 2 announced and five written, the lines ending at 1 and 2
  // stay; the other three must still be read past, or the circle behind them would be read from
  // the wrong place.
  c.counts[1] = 2;
  std::vector<unsigned char> bytes = ElementFileBytes(c);
  CLibraryElement e = LoadBytes(bytes);
  ASSERT_FALSE(e.m_loadFailed);
  ASSERT_EQ(e.GetLineCount(), 2);
  EXPECT_EQ(e.m_lines[1].end.x, 2);
  // The circle after the excess records is still read in its place.
  ASSERT_EQ(e.GetCircleCount(), 1);
  EXPECT_EQ(e.m_circles[0].radius, 2);

  ElementContents unknown;
  // Type 7 is followed by no data, so the reader must go straight on to the next record; skipping
  // even one byte would spoil the circle.
  unknown.records = {{7, {}}, CircleRecord3({1, 1, 0}, 1)};
  e = LoadBytes(ElementFileBytes(unknown));
  ASSERT_FALSE(e.m_loadFailed);
  EXPECT_EQ(e.GetCircleCount(), 1);
}

TEST_F(LibraryElement, DamagedFilesAreRefused) {
  const struct {
    const char* what;
    ElementContents contents;
  } cases[] = {
      {"title length 200",
       [] {
         ElementContents c = TableContents();
         c.titleLength = 200;
         return c;
       }()},
      {"title length 132",
       [] {
         ElementContents c = TableContents();
         // One more than the longest accepted title, 131, which is checked after the loop.
         c.titleLength = 132;
         return c;
       }()},
      {"negative title length",
       [] {
         ElementContents c = TableContents();
         // As a signed 16-bit value 0xFFFF is -1; likewise 0xFFFE below is -2 and 0x8000 is
         // -32768.
         c.titleLength = 0xFFFF;
         return c;
       }()},
      {"negative face count",
       [] {
         ElementContents c = TableContents();
         c.counts[0] = 0xFFFE;
         return c;
       }()},
      {"negative record total",
       [] {
         ElementContents c = TableContents();
         c.total = 0x8000;
         return c;
       }()},
      {"more records than the file holds",
       [] {
         ElementContents c = TableContents();
         // The table has four records, so a reader trusting a total of 9 runs out of file.
         c.total = 9;
         return c;
       }()},
  };
  for (const auto& test : cases) {
    const CLibraryElement e = LoadBytes(ElementFileBytes(test.contents));
    EXPECT_TRUE(e.m_loadFailed) << test.what;
    // A refusal must not leave a half-read element: the counts cannot be negative, so a sum of 0
    // means that each list is empty.
    EXPECT_EQ(e.GetFaceCount() + e.GetLineCount() + e.GetCircleCount() + e.GetArcCount(), 0) << test.what;
  }
  // A title of 131 characters is the longest.
  ElementContents longest = TableContents();
  longest.title = std::string(131, 'K');
  const CLibraryElement e = LoadBytes(ElementFileBytes(longest));
  EXPECT_FALSE(e.m_loadFailed);
  EXPECT_EQ(std::string(e.m_title), longest.title);
  // Another tag, or no file at all.
  std::vector<unsigned char> other = ElementFileBytes(TableContents());
  other[27] = '1';
  EXPECT_TRUE(LoadBytes(other).m_loadFailed);
  CLibraryElement missing;
  EXPECT_FALSE(missing.Load(ProgramPath("yok.ovk").c_str()));
  EXPECT_TRUE(missing.m_loadFailed);
}

TEST_F(LibraryElement, AFileCutShortAtAnyByteIsRefused) {
  ElementContents c = TableContents();
  c.outline = {{0, 0}, {2, 0}, {2, 1}};
  const std::vector<unsigned char> whole = ElementFileBytes(c);
  // The cuts run from an empty file to one lacking only its last byte, so a break inside the
  // outline points is refused as firmly as one in the header.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    const CLibraryElement e =
        LoadBytes(std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<long>(cut)));
    EXPECT_TRUE(e.m_loadFailed) << cut;
  }
  EXPECT_FALSE(LoadBytes(whole).m_loadFailed);
}

TEST_F(LibraryElement, ScalingMultipliesPointsMaximaAndRadiiByTheRootOfTheirPlan) {
  CLibraryElement e = LoadBytes(ElementFileBytes(TableContents()));
  ASSERT_FALSE(e.m_loadFailed);
  e.m_circles[0].radius = 1;
  e.m_outline = {{1, 1}};
  // The radius grows by the root of the x and y factors, sqrt(2 * 1), because a circle stays a
  // circle even under uneven scaling. The z factor has no part in it.
  e.Scale(2, 1, 1);
  EXPECT_DOUBLE_EQ(e.m_circles[0].radius, std::sqrt(2.0));
  EXPECT_EQ(e.m_circles[0].centre.x, 2);
  EXPECT_EQ(e.m_faces[0].corners[1].x, 4);
  EXPECT_EQ(e.m_maxX, 4);
  EXPECT_EQ(e.m_maxY, 1);
  EXPECT_EQ(e.m_minX, 0);
  EXPECT_EQ(e.m_outline[0].x, 2);
  e.Scale(1, 1, 0.5);
  EXPECT_EQ(e.m_maxZ, 0.4);
  EXPECT_EQ(e.m_faces[0].corners[0].z, 0.4);
}

TEST_F(LibraryElement, TurningAndMirroringAnArc) {
  CLibraryElement e;
  e.m_arcs.push_back({{1, 0, 0}, 1, 0, 90});
  // Turning is counterclockwise about the origin, in degrees: the centre (1, 0) goes to (cos 30,
  // sin 30) and both angles grow by 30.
  e.Rotate(30);
  EXPECT_DOUBLE_EQ(e.m_arcs[0].startAngle, 30);
  EXPECT_DOUBLE_EQ(e.m_arcs[0].endAngle, 120);
  EXPECT_NEAR(e.m_arcs[0].centre.x, std::cos(M_PI / 6), 1e-9);
  EXPECT_NEAR(e.m_arcs[0].centre.y, 0.5, 1e-9);

  CLibraryElement source, mirrored;
  source.m_arcs.push_back({{1, 2, 0}, 1, 0, 90});
  source.m_lines.push_back({{1, 1, 0}, {3, 2, 5}});
  // Mirroring in a line at angle m turns an angle a into 2m - a and swaps start and end, so the
  // arc still runs counterclockwise. Here 0 to 90 becomes -90 to 0, and the negative start is not
  // brought into 0 to 360.
  MirrorLibraryElement(source, mirrored, 0);
  EXPECT_DOUBLE_EQ(mirrored.m_arcs[0].startAngle, -90);
  EXPECT_DOUBLE_EQ(mirrored.m_arcs[0].endAngle, 0);
  EXPECT_DOUBLE_EQ(mirrored.m_arcs[0].centre.y, -2);
  EXPECT_DOUBLE_EQ(mirrored.m_lines[0].end.y, -2);
  EXPECT_EQ(mirrored.m_lines[0].end.z, 5);
  // Across the diagonal x and y change places.
  MirrorLibraryElement(source, mirrored, 45);
  // The target is used a second time, so entry 0 shows that mirroring replaces the old contents
  // instead of adding to them. The end (3, 2) becomes (2, 3).
  EXPECT_NEAR(mirrored.m_lines[0].end.x, 2, 1e-9);
  EXPECT_NEAR(mirrored.m_lines[0].end.y, 3, 1e-9);
  EXPECT_DOUBLE_EQ(mirrored.m_arcs[0].startAngle, 0);
  EXPECT_DOUBLE_EQ(mirrored.m_arcs[0].endAngle, 90);
}

TEST_F(LibraryElement, ReferencePointsOfEveryModeAndTheMoveToThem) {
  CLibraryElement e;
  e.m_maxX = 2;
  e.m_maxY = 1;
  // Indexed by mode for a 2 x 1 box: the centre, then upper left, upper right, lower left and
  // lower right, then the middles of the left, right, lower and upper sides.
  const Point2D expected[9] = {{1, 0.5}, {0, 1}, {2, 1}, {0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {1, 0}, {1, 1}};
  for (int mode = 0; mode < 9; ++mode) {
    // Starting at -1, which no mode gives, exposes a mode that leaves its outputs unwritten.
    double x = -1, y = -1;
    LibraryElementRefPoint(e, mode, &x, &y, 0);
    EXPECT_EQ(x, expected[mode].x) << mode;
    EXPECT_EQ(y, expected[mode].y) << mode;
  }
  double x = 0, y = 0;
  // Mode 4 is the corner (2, 0); a quarter turn about the origin takes it to (0, 2).
  LibraryElementRefPoint(e, 4, &x, &y, 90);
  EXPECT_NEAR(x, 0, 1e-9);
  EXPECT_NEAR(y, 2, 1e-9);
  e.m_lines.push_back({{0, 0, 0}, {2, 1, 0}});
  e.m_outline = {{2, 1}};
  // The reference point (1, 0.5) is subtracted from lines and outline alike: (2, 1) becomes (1,
  // 0.5). As the box is not moved, it no longer encloses the geometry afterwards.
  MoveToRefPoint(e, 0, 0);
  EXPECT_EQ(e.m_lines[0].start.x, -1);
  EXPECT_EQ(e.m_lines[0].end.y, 0.5);
  EXPECT_EQ(e.m_outline[0].x, 1);
  EXPECT_EQ(e.m_maxX, 2);  // the box stays
}

TEST_F(LibraryElement, ACopyHoldsEverything) {
  ElementContents c = TableContents();
  c.outline = {{0, 0}, {1, 1}, {0, 1}};
  CLibraryElement e = LoadBytes(ElementFileBytes(c));
  e.SetFileName("MASA.OVK");
  e.SetGroupName("MOBILYA.KTP");
  CLibraryElement copy;
  CopyLibraryElement(e, copy);
  EXPECT_STREQ(copy.m_fileName, "MASA.OVK");
  EXPECT_STREQ(copy.m_groupName, "MOBILYA.KTP");
  EXPECT_STREQ(copy.m_title, "Masa");
  EXPECT_EQ(copy.GetFaceCount(), 1);
  EXPECT_EQ(copy.GetOutlineCount(), 3);
  EXPECT_FALSE(copy.m_noOutline);
  EXPECT_EQ(copy.m_recordTotal, 4);
  EXPECT_EQ(copy.m_maxZ, 0.8);
  // A name longer than its field is cut to it.
  e.SetFileName(std::string(300, 'n').c_str());
  // The 300 characters are cut to 127, and the field still ends in a zero, which building the
  // string relies on.
  EXPECT_EQ(std::string(e.m_fileName).size(), 127u);
}

}  // namespace
