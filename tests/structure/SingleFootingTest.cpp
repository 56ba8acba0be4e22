// The single footing: placement around its column, inner frame, labels, measures and its stored forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/Clipping.h"
#include "foundation/LinkedList.h"
#include "model/BinaryFile.h"
#include "model/ElementMeasures.h"
#include "model/FaceList.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/ObjectKinds.h"
#include "shell/DrawingWnd.h"
#include "structure/Column.h"
#include "structure/SingleFooting.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/structure/FootingBuilders.h"
#include "tests/structure/StructureTestWindow.h"

using orv::testing::FileBytes;
using orv::testing::WriteFileBytes;

namespace {

// Builds a footing under a real column in a test window and reads back its offsets, outline edges,
// section faces, measures and stored bytes. A new footing copies its defaults from
// g_objectSettings, so the tests that vary a default set it there before they create the footing.
// The fixture gives the three sorts of edge their own pen colours, and those colours come back as
// tags in m_outline, which is how edges are told apart and counted. Where a beam or panel takes
// part, all objects must be in the window before Regenerate() runs, as that is when the cuts are
// made.
constexpr const char* kFootingFileHeader = "TEST FILE\r\n";
// For coordinates and lengths that are computed. Values that are just stored and read back are
// compared exactly instead.
constexpr double kEps = 1e-9;

// The pens of the outer sides, the inner frame and the connection lines, told apart in the edge records.
constexpr int32_t kOuter = 1, kInner = 4, kLine = 6;

class SingleFooting : public orv::testing::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    // Must be set before a footing is created, because the constructor copies the colours. The
    // three must also differ from one another, or CountEdges would add up different sorts of edge.
    g_objectSettings->m_singleFooting.m_color = kOuter;
    g_objectSettings->m_singleFooting.m_inColor = kInner;
    g_objectSettings->m_singleFooting.m_lineColor = kLine;
  }
  // A rectangular column of cx by cy with its node at its upper-left corner.
  CColumn* AddColumn(Point2D at, double cx, double cy, double angle = 0) {
    return orv::testing::AddCornerColumn(window_.get(), at, cx, cy, angle);
  }
  // Placement 0 centres the footing on the column. Placement 1 sets the column in a corner, 2 at
  // the middle of a side, and 3 in a corner but inset by the offsets from the settings; position 0
  // to 3 picks which corner or side.
  CSingleFooting* AddFooting(CColumn* column, double width, double height, int32_t placement = 0,
                             int32_t position = 0) {
    return orv::testing::AddFootingUnder(window_.get(), column, width, height, placement, position);
  }
  // The footing's lines that cross the x axis right of the origin, or the y axis above it.
  static int32_t CountCrossings(const CSingleFooting& footing, bool yAxis) {
    int32_t n = 0;
    for (int32_t i = 0; i < footing.m_outline->GetCount(); ++i) {
      const Segment2D& s = static_cast<const TaggedSegment*>(footing.m_outline->GetAt(i))->segment;
      // a and b are the end points' signed distances from the axis being crossed; along1 and
      // along2 are their coordinates on that axis.
      const double a = yAxis ? s.p1.x : s.p1.y, b = yAxis ? s.p2.x : s.p2.y;
      const double along1 = yAxis ? s.p1.y : s.p1.x, along2 = yAxis ? s.p2.y : s.p2.x;
      // Equal signs mean no crossing. An end point exactly on the axis is not counted either, and
      // neither is a segment lying along it. Past this line a and b have opposite signs, so a - b
      // below cannot be zero.
      if (a * b >= 0) continue;
      // Interpolates to the crossing point. A right side from (0.9, 0.45) to (0.9, -1.05) has a =
      // 0.45 and b = -1.05, so it crosses the x axis at 0.45 / 1.5 = 0.3 of its length, at x =
      // 0.9, and counts. The left side crosses at x = -0.6 and does not.
      if (along1 + (along2 - along1) * a / (a - b) > 0) ++n;
    }
    return n;
  }
  // Counts pieces, not sides: a side that something cuts in two adds two.
  static int32_t CountEdges(const CSingleFooting& footing, int32_t tag) {
    int32_t n = 0;
    for (int32_t i = 0; i < footing.m_outline->GetCount(); ++i)
      if (static_cast<const TaggedSegment*>(footing.m_outline->GetAt(i))->tag == tag) ++n;
    return n;
  }
};

}  // namespace

TEST_F(SingleFooting, ANewFootingTakesTheDefaultsAndTheWindowsNextName) {
  CSingleFooting footing(window_.get());
  EXPECT_EQ(KIND_SINGLE_FOOTING, footing.GetKind());
  // A footing starts with one point; the four corners come once it has been placed under a column.
  EXPECT_EQ(1, footing.GetPointCount());
  EXPECT_EQ(1.5, footing.m_width);
  EXPECT_EQ(0.4, footing.m_heightByColumn);
  EXPECT_EQ(0.3, footing.m_heightBySide);
  // The built-in default differs from the colour the fixture set, so the next check proves that
  // the footing reads the current settings rather than a constant.
  EXPECT_EQ(235, CSingleFootingSettings{}.m_lineColor);
  EXPECT_EQ(kLine, footing.m_lineColor);
  EXPECT_EQ(1, footing.m_drawIn);
  EXPECT_EQ(3, footing.m_rebars.m_perpendicularSide);
  EXPECT_EQ(1, footing.m_notAllowedWorkingMode);
  // The expected number contains the counter's index, so a footing that drew its name from another
  // counter would fail here.
  EXPECT_STREQ(("T" + std::to_string(10 + COUNTER_SINGLE_FOOTING)).c_str(), footing.m_entityId);
}

TEST_F(SingleFooting, ACentredFootingGetsItsOffsetsInnerFrameAndOverhangs) {
  CSingleFooting* footing = AddFooting(AddColumn({2, 3}, 0.3, 0.6), 1.5, 1.5);
  // Half of what the column leaves over: (1.5 - 0.3) / 2 = 0.6 across and (1.5 - 0.6) / 2 = 0.45
  // down.
  EXPECT_NEAR(0.6, footing->m_deltaX, kEps);
  EXPECT_NEAR(0.45, footing->m_deltaY, kEps);
  // The inner frame is the column widened by 0.05 on each side: 0.3 + 0.1 = 0.4 and 0.6 + 0.1 =
  // 0.7.
  EXPECT_NEAR(0.4, footing->m_inUpperRight.x - footing->m_inUpperLeft.x, kEps);
  EXPECT_NEAR(0.7, footing->m_inUpperLeft.y - footing->m_inLowerLeft.y, kEps);
  EXPECT_TRUE(footing->m_leftLine && footing->m_rightLine && footing->m_topLine && footing->m_bottomLine);
  // Overhangs run from the inner frame, not from the column face: (1.5 - 0.4) / 2 = 0.55 and (1.5
  // - 0.7) / 2 = 0.4.
  EXPECT_NEAR(0.55, footing->GetOverhangXMinus(), kEps);
  EXPECT_NEAR(0.55, footing->GetOverhangXPlus(), kEps);
  EXPECT_NEAR(0.4, footing->GetOverhangYPlus(), kEps);
  // Corner 0 lies DELTAX left of and DELTAY above the column's upper-left corner.
  EXPECT_NEAR(1.4, footing->m_x[0], kEps);
  EXPECT_NEAR(3.45, footing->m_y[0], kEps);
  // Corner 2 is diagonally opposite corner 0: 1.4 + 1.5 = 2.9 and 3.45 - 1.5 = 1.95.
  EXPECT_NEAR(2.9, footing->m_x[2], kEps);
  EXPECT_NEAR(1.95, footing->m_y[2], kEps);
  EXPECT_EQ(4, CountEdges(*footing, kOuter));
  EXPECT_EQ(4, CountEdges(*footing, kInner));
  EXPECT_EQ(4, CountEdges(*footing, kLine));
}

// Position 2 puts the column in the lower-right corner, so the whole remainder lies to the left
// and above: 1.5 - 0.3 = 1.2 and 1.5 - 0.6 = 0.9. The right and bottom inner sides drop out, and
// the one corner where both neighbouring inner sides remain, the upper left, keeps its connection
// line.
TEST_F(SingleFooting, ACornerPlacementLeavesOnlyTheFarSidesAndOneConnectionLine) {
  CSingleFooting* footing = AddFooting(AddColumn({0, 0}, 0.3, 0.6), 1.5, 1.5, 1, 2);
  EXPECT_NEAR(1.2, footing->m_deltaX, kEps);
  EXPECT_NEAR(0.9, footing->m_deltaY, kEps);
  EXPECT_TRUE(footing->m_leftLine && footing->m_topLine);
  EXPECT_FALSE(footing->m_rightLine || footing->m_bottomLine);
  ASSERT_EQ(1, CountEdges(*footing, kLine));
  for (int32_t i = 0; i < footing->m_outline->GetCount(); ++i) {
    const auto* s = static_cast<const TaggedSegment*>(footing->m_outline->GetAt(i));
    // Searches by tag, so the test doesn't depend on the order of edges in the outline. The line
    // found has to run from the outer corner to the inner one.
    if (s->tag != kLine) continue;
    EXPECT_NEAR(footing->m_x[0], s->segment.p1.x, kEps);
    EXPECT_NEAR(footing->m_inUpperLeft.y, s->segment.p2.y, kEps);
  }
}

TEST_F(SingleFooting, PlacementRulesSetTheOffsetsOfEveryCornerAndSide) {
  // These offsets matter to placement 3 alone. They count from the near edge or back from the far
  // one: 1.6 - 0.1 = 1.5 and 1.0 - 0.2 = 0.8. The two values differ so that swapped axes would
  // show.
  g_objectSettings->m_singleFooting.m_deltaX = 0.1;
  g_objectSettings->m_singleFooting.m_deltaY = 0.2;
  // dx and dy are the expected distances from the footing's upper-left corner to the column's.
  // Placement 1 uses nothing or the whole remainder, while placement 2 takes half of it along the
  // side, such as 1.6 / 2 = 0.8. Position 2 of placement 1 is missing here because the corner test
  // above has it.
  struct Case {
    int32_t placement, position;
    double dx, dy;
  };
  // A 2.0 x 1.6 footing under 0.4 x 0.6: 1.6 and 1.0 left over.
  const Case cases[] = {{1, 0, 0, 0},     {1, 1, 1.6, 0},   {1, 3, 0, 1.0},   {2, 0, 0, 0.5},
                        {2, 1, 0.8, 0},   {2, 2, 1.6, 0.5}, {2, 3, 0.8, 1.0}, {3, 0, 0.1, 0.2},
                        {3, 1, 1.5, 0.2}, {3, 2, 1.5, 0.8}, {3, 3, 0.1, 0.8}};
  CColumn* column = AddColumn({0, 0}, 0.4, 0.6);
  for (const Case& c : cases) {
    CSingleFooting* footing = AddFooting(column, 2.0, 1.6, c.placement, c.position);
    footing->ApplyPlacement();
    EXPECT_NEAR(c.dx, footing->m_deltaX, kEps) << c.placement << c.position;
    EXPECT_NEAR(c.dy, footing->m_deltaY, kEps) << c.placement << c.position;
  }
}

TEST_F(SingleFooting, EqualDepthsDrawNoConnectionLinesAndAFootingAsSmallAsItsColumnStopsRegenerating) {
  // Equals the default depth at the column, so the top is flat and there is no slope for
  // connection lines to show. The inner frame is drawn all the same.
  g_objectSettings->m_singleFooting.m_heightBySide = 0.4;
  CColumn* column = AddColumn({0, 0}, 0.3, 0.6);
  CSingleFooting* footing = AddFooting(column, 1.5, 1.5);
  EXPECT_EQ(0, CountEdges(*footing, kLine));
  EXPECT_EQ(4, CountEdges(*footing, kInner));
  const double x0 = footing->m_x[0];
  // Shrinks the footing to exactly the column's size, which leaves no overhang. FinishGeometry
  // then has to return without touching the corners.
  footing->m_width = 0.3;
  footing->m_height = 0.6;
  footing->FinishGeometry();
  // Exact on purpose, as the value must be untouched. A regeneration would have set DELTAX to 0
  // and moved corner 0 from x = -0.6 to 0.
  EXPECT_EQ(x0, footing->m_x[0]);
}

TEST_F(SingleFooting, AFootingTurnsWithItsColumn) {
  CSingleFooting* footing = AddFooting(AddColumn({0, 0}, 0.3, 0.6, 90), 1.5, 1.5);
  EXPECT_EQ(90, footing->m_planAngle);
  // Turned a quarter about the column's node: the corners keep their local distances.
  EXPECT_NEAR(1.5, std::hypot(footing->m_x[1] - footing->m_x[0], footing->m_y[1] - footing->m_y[0]), kEps);
  // Side 0-1, horizontal under an unturned column, is now vertical.
  EXPECT_NEAR(0.0, footing->m_x[1] - footing->m_x[0], kEps);
  // Overhangs are measured along the footing's own axes, so the turn leaves the value of the
  // centred case unchanged.
  EXPECT_NEAR(0.55, footing->GetOverhangXMinus(), kEps);
}

TEST_F(SingleFooting, ATieBeamAtTheEdgeLevelEndsAtTheOutlineAndAHigherOneCutsTheFooting) {
  // Column 0.3 x 0.6 hanging from its node at the origin; the footing spans x -0.6 .. 0.9, y -1.05 .. 0.45 and its
  // edge lies 0.4 - 0.3 below its top at 0.
  struct Case {
    double tieBeamElevation;
    bool footingCut;
  };
  // The edge level is 0 - (0.4 - 0.3) = -0.1. A beam exactly at it or below it stops at the
  // footing; one above it runs on to the column and cuts the footing's lines.
  for (const Case& c : {Case{-0.1, false}, Case{-0.3, false}, Case{0.0, true}}) {
    // A fresh window for each case, since the column, beam and footing of the case before would
    // otherwise join in the regeneration.
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    CColumn* column = AddColumn({0, 0}, 0.3, 0.6);
    CBeam* tieBeam = AddBeam({0, 0}, {5, 0}, KIND_TIE_BEAM, BEAM_SUBTYPE_BEAM);
    tieBeam->m_elevation = c.tieBeamElevation;
    CSingleFooting* footing = AddFooting(column, 1.5, 1.5);
    Regenerate();
    // Starts beyond any coordinate in the drawing, so the first segment found replaces it. The
    // smallest x on the two sides is where the drawn beam begins.
    double tieBeamStart = 1e9;
    for (int32_t side : {1, 3})
      for (const TaggedSegment& s : Side(tieBeam, side))
        tieBeamStart = std::min({tieBeamStart, s.segment.p1.x, s.segment.p2.x});
    // The beam's axis runs along y = 0 to the right of the column's node.
    const int32_t crossing = CountCrossings(*footing, false);
    if (c.footingCut) {
      // 0.3 is the column's right face.
      EXPECT_NEAR(0.3, tieBeamStart, kEps) << "only the column cuts it";
      EXPECT_EQ(0, crossing);
      EXPECT_EQ(5, CountEdges(*footing, kOuter)) << "the right side in two pieces";
    } else {
      // 0.9 is the footing's right side, -0.6 + 1.5.
      EXPECT_NEAR(0.9, tieBeamStart, kEps) << c.tieBeamElevation;
      EXPECT_EQ(4, CountEdges(*footing, kOuter));
      // They cross at x = 0.9 and at 0.3 + 0.05 = 0.35. The connection lines on the right stay
      // wholly above or below the x axis, so they add nothing.
      EXPECT_EQ(2, crossing) << "the outer and the inner right sides";
    }
  }
}

TEST_F(SingleFooting, APanelAtTheColumnCutsTheFootingsLines) {
  CColumn* column = AddColumn({0, 0}, 0.3, 0.6);
  AddBeam({0, 0}, {0, 4}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  CSingleFooting* footing = AddFooting(column, 1.5, 1.5);
  Regenerate();
  // The panel's band x -0.125 .. 0.125 splits the top side and the inner frame's top side.
  EXPECT_EQ(5, CountEdges(*footing, kOuter));
  // Both upper sides have a gap around x = 0. The lower sides still cross the y axis, but below
  // the origin, where CountCrossings ignores them.
  EXPECT_EQ(0, CountCrossings(*footing, true));
}

TEST_F(SingleFooting, ItsSectionFacesAreSidesBottomSlopesAndTopFromItsBottomUp) {
  struct Case {
    double bySide;
    bool flat;
  };
  // The second case makes both depths equal. The slope faces must still be there, merely level, so
  // that the face indices used below stay the same.
  for (const Case& c : {Case{0.3, false}, Case{0.4, true}}) {
    g_objectSettings->m_singleFooting.m_heightBySide = c.bySide;
    // The turned column makes sure that the faces follow the footing's real corners and not an
    // upright box.
    CSingleFooting* footing = AddFooting(AddColumn({0, 0}, 0.3, 0.6, 30), 1.5, 1.5);
    footing->m_elevation = -0.2;
    CFaceList list;
    list.m_baseZ = 3.0;
    footing->BuildSectionFaces(&list);
    ASSERT_EQ(1u, list.GetGroups().size());
    const CFaceGroup& group = *list.GetGroups()[0];
    EXPECT_EQ(10, group.m_hatchClass);
    // Four sides (0 to 3), the bottom (4), four slopes (5 to 8) and the top (9).
    ASSERT_EQ(10u, group.m_faces.size());
    // The bottom lies a column depth under the top: 3.0 - 0.2 - 0.4.
    const double bottom = 2.4;
    for (int i = 0; i < 4; ++i) {
      const auto& side = group.m_faces[static_cast<size_t>(i)]->m_vertices;
      EXPECT_NEAR(bottom, side[0].z, kEps);
      // Sides end at the edge depth, 2.4 + 0.3 = 2.7 in the first case; the slopes carry on from
      // there to the top at 2.8.
      EXPECT_NEAR(bottom + c.bySide, side[2].z, kEps);
    }
    for (const Point3D& v : group.m_faces[4]->m_vertices) EXPECT_NEAR(bottom, v.z, kEps);
    // Side 0-1 rises to the inner frame's upper side.
    const auto& slope = group.m_faces[5]->m_vertices;
    EXPECT_NEAR(footing->m_x[0], slope[0].x, kEps);
    EXPECT_NEAR(footing->m_inUpperLeft.x, slope[3].x, kEps);
    EXPECT_NEAR(footing->m_inUpperRight.y, slope[2].y, kEps);
    EXPECT_NEAR(bottom + 0.4, slope[2].z, kEps);
    // The slope's outer end is at 2.7 or 2.8 and its inner end at 2.8, so the two are level in the
    // flat case alone.
    EXPECT_EQ(c.flat, std::fabs(slope[0].z - slope[2].z) < kEps);
    for (const Point3D& v : group.m_faces[9]->m_vertices) EXPECT_NEAR(bottom + 0.4, v.z, kEps);
    EXPECT_NEAR(footing->m_inLowerLeft.x, group.m_faces[9]->m_vertices[0].x, kEps);
    // Without foundations in the section it adds nothing.
    CFaceList none;
    none.m_switches.foundations = 0;
    footing->BuildSectionFaces(&none);
    EXPECT_TRUE(none.GetGroups().empty());
  }
}

TEST_F(SingleFooting, ItsMeasuresLabelAndVolume) {
  CSingleFooting* footing = AddFooting(AddColumn({0, 0}, 0.3, 0.6), 1.5, 1.2);
  footing->m_heightByColumn = 0.45;
  char label[32];
  footing->FormatSizeLabel(label, sizeof label);
  // Width, height and depth at the column, in centimetres.
  EXPECT_STREQ("150/120/45", label);
  EXPECT_EQ(1.5, footing->GetMeasureField("WIDTH"));
  EXPECT_EQ(1.2, footing->GetMeasureField("HEIGHT"));
  EXPECT_EQ(0.45, footing->GetMeasureField("HEIGHTBYCOLUMN"));
  EXPECT_EQ(0.3, footing->GetMeasureField("HEIGHTBYSIDE"));
  // A field name the footing doesn't know gives 0 rather than an error.
  EXPECT_EQ(0.0, footing->GetMeasureField("THICKNESS"));
  // A 0.4 x 0.7 top: a prism of 0.3 under a frustum of 0.15 between 1.8 m2 and 0.28 m2.
  const double base = 1.8, top = 0.28;
  EXPECT_NEAR(0.15 / 3 * (base + top + std::sqrt(base * top)) + base * 0.3, SingleFootingVolume(footing), 1e-9);
}

TEST_F(SingleFooting, ItRoundTripsThroughItsBinaryRecordAndEveryCutRecordIsRefused) {
  CSingleFooting* footing = AddFooting(AddColumn({1, 1}, 0.3, 0.6, 30), 1.5, 1.5, 1, 2);
  // Both numbers have an exact binary form, so they can be compared without a tolerance after the
  // round trip.
  footing->SetResultValue(15, 13, 2.5);
  footing->SetResultValue(0, 1, -1.25);
  footing->m_rebars.m_mainMoment = 12.5;
  footing->m_rebars.m_mainBarCount = 9;
  footing->m_nameTextColor = 77;
  const std::string path = ProgramPath("footing.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kFootingFileHeader, false);
    // The first argument is the binary file and the second the GPD file; the one that is null is
    // skipped.
    footing->Write(&out, nullptr);
    out.Close();
  }
  const std::vector<unsigned char> bytes = FileBytes(path);
  {
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kFootingFileHeader, false);
    CSingleFooting back(in, window_.get());
    EXPECT_FALSE(in.HasReadFailed());
    // Nothing left over means that the reader consumes exactly as much as Write produced. A field
    // missing from one of the two would show here or as a failed read.
    EXPECT_EQ(0, in.GetRemaining());
    EXPECT_EQ(2.5, back.GetResultValue(15, 13));
    EXPECT_EQ(-1.25, back.GetResultValue(0, 1));
    EXPECT_EQ(footing->m_rebars, back.m_rebars);
    EXPECT_EQ(footing->m_results, back.m_results);
    EXPECT_EQ(77, back.m_nameTextColor);
    EXPECT_EQ(footing->m_inLowerLeft.x, back.m_inLowerLeft.x);
    EXPECT_EQ(footing->m_columnBox[3], back.m_columnBox[3]);
    EXPECT_EQ(2, back.m_position);
    EXPECT_EQ(4, back.GetPointCount());
    const std::string again = ProgramPath("footing2.bin");
    {
      CBinaryFile out(again.c_str(), ORV_FILE_WRITE, kFootingFileHeader, false);
      back.Write(&out, nullptr);
      out.Close();
    }
    // Writing the copy again and comparing all bytes also covers the stored fields that are not
    // checked by name above.
    EXPECT_EQ(bytes, FileBytes(again));
  }
  // The result table (896) and the 64-byte reinforcement record close the record.
  ASSERT_EQ(64, CFootingRebarRecord::SIZE);
  // Counts back from the end of the file: the reinforcement record is its last 64 bytes and the
  // bar count starts at byte 52 of it. This pins the layout itself, which a round trip alone would
  // not.
  EXPECT_EQ(9, bytes[bytes.size() - 64 + 52]) << "main bar count";
  // Cuts start after the header text and one further byte, so each failure comes from the
  // footing's record and not from the header check.
  const size_t headerSize = std::strlen(kFootingFileHeader) + 1;
  // Stops one byte short of the full length, as the complete record is valid. The constructor has
  // to get through every shorter one and leave the failure flag set.
  for (size_t cut = headerSize; cut < bytes.size(); ++cut) {
    WriteFileBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kFootingFileHeader, false);
    CSingleFooting back(in, window_.get());
    EXPECT_TRUE(in.HasReadFailed()) << cut;
  }
}

TEST_F(SingleFooting, ItRoundTripsThroughGpdKeepingTheDefaultFonts) {
  // Has to come before CreateGpdObject, which builds the object from its block type.
  CSingleFooting::Register();
  CSingleFooting* footing = AddFooting(AddColumn({1, 1}, 0.3, 0.6), 1.5, 1.2, 2, 1);
  footing->m_inOffset = 0.08;
  // Set away from the default so that the check below can tell a value left out of the block from
  // one that was stored.
  footing->m_nameTextHeight = 0.9;
  footing->SetResultValue(3, 3, 1.0);
  const std::string path = ProgramPath("footing.gpd");
  {
    CGpdFile out(path.c_str(), 1);
    footing->Write(nullptr, &out);
    out.Close();
  }
  {
    CGpdFile in(path.c_str(), 0);
    // Moves to the first block; its type and contents can be read after that.
    ASSERT_TRUE(in.NextBlock());
    EXPECT_STREQ("SFOUND", in.GetBlockType());
    const GpdWordInfo* info = nullptr;
    CDrawObject* object = CreateGpdObject(in, window_.get(), &info);
    ASSERT_NE(nullptr, object);
    auto* back = static_cast<CSingleFooting*>(object);
    EXPECT_EQ(KIND_SINGLE_FOOTING, back->GetKind());
    EXPECT_EQ(4, back->GetPointCount());
    EXPECT_EQ(1.5, back->m_width);
    EXPECT_EQ(1.2, back->m_height);
    EXPECT_EQ(2, back->m_placement);
    EXPECT_EQ(1, back->m_position);
    EXPECT_EQ(0.08, back->m_inOffset);
    EXPECT_NEAR(footing->m_inUpperRight.x, back->m_inUpperRight.x, 1e-12);
    EXPECT_NEAR(footing->m_columnOrigin.y, back->m_columnOrigin.y, 1e-12);
    EXPECT_EQ(footing->m_leftLine, back->m_leftLine);
    EXPECT_EQ(footing->m_bottomLine, back->m_bottomLine);
    // Texts and results are not in the block.
    EXPECT_EQ(0.125, back->m_nameTextHeight);
    EXPECT_EQ(0.0, back->GetResultValue(3, 3));
    // Compares the whole structure byte for byte, so the font must be a plain copy of the one in
    // the settings.
    EXPECT_EQ(0, std::memcmp(&g_objectSettings->m_singleFooting.m_nameFont, &back->m_nameFont, sizeof(LOGFONTA)));
    // The factory hands over ownership, and this object was never added to the window's table.
    delete object;
  }
  CSingleFooting::Unregister();
}
