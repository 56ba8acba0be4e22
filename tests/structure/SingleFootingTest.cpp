// The single footing: placement around its column, inner frame, labels, measures and its stored forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/Clipping.h"
#include "foundation/LinkedList.h"
#include "model/BinaryFile.h"
#include "model/ElementMeasures.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/ObjectKinds.h"
#include "shell/DrawingWnd.h"
#include "structure/Column.h"
#include "structure/SingleFooting.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/structure/StructureTestWindow.h"

using orv::testing::FileBytes;
using orv::testing::WriteFileBytes;

namespace {

constexpr const char* kHeader = "TEST FILE\r\n";
constexpr double kEps = 1e-9;

class SingleFooting : public orv::testing::StructureTest {
 protected:
  // A rectangular column of cx by cy with its node at its upper-left corner.
  CColumn* AddColumn(Point2D at, double cx, double cy, double angle = 0) {
    auto* column = new CColumn(window_.get());
    column->m_xLength = cx;
    column->m_yLength = cy;
    column->m_deltaX = 0;
    column->m_deltaY = 0;
    column->SetPlanAngle(angle);
    column->AssignHandle();
    window_->GetObjectTable()->Add(column);
    column->AddNode(window_->FindOrCreateNode(at.x, at.y), true);
    column->UpdatePoints();
    return column;
  }
  CSingleFooting* AddFooting(CColumn* column, double width, double height, int32_t placement = 0,
                             int32_t position = 0) {
    auto* footing = new CSingleFooting(window_.get());
    footing->AddNodePoints(3);
    footing->m_width = width;
    footing->m_height = height;
    footing->m_placement = placement;
    footing->m_position = position;
    footing->AssignHandle();
    window_->GetObjectTable()->Add(footing);
    footing->LinkParent(column, false);
    footing->FinishGeometry();
    return footing;
  }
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
  EXPECT_EQ(1, footing.GetPointCount());
  EXPECT_EQ(1.5, footing.m_width);
  EXPECT_EQ(0.4, footing.m_heightByColumn);
  EXPECT_EQ(0.3, footing.m_heightBySide);
  EXPECT_EQ(235, footing.m_lineColor);
  EXPECT_EQ(1, footing.m_drawIn);
  EXPECT_EQ(3, footing.m_rebars.m_perpendicularSide);
  EXPECT_EQ(1, footing.m_notAllowedWorkingMode);
  EXPECT_STREQ(("T" + std::to_string(10 + COUNTER_SINGLE_FOOTING)).c_str(), footing.m_entityId);
}

TEST_F(SingleFooting, ACentredFootingGetsItsOffsetsInnerFrameAndOverhangs) {
  CSingleFooting* footing = AddFooting(AddColumn({2, 3}, 0.3, 0.6), 1.5, 1.5);
  EXPECT_NEAR(0.6, footing->m_deltaX, kEps);
  EXPECT_NEAR(0.45, footing->m_deltaY, kEps);
  EXPECT_NEAR(0.4, footing->m_inUpperRight.x - footing->m_inUpperLeft.x, kEps);
  EXPECT_NEAR(0.7, footing->m_inUpperLeft.y - footing->m_inLowerLeft.y, kEps);
  EXPECT_TRUE(footing->m_leftLine && footing->m_rightLine && footing->m_topLine && footing->m_bottomLine);
  EXPECT_NEAR(0.55, footing->GetOverhangXMinus(), kEps);
  EXPECT_NEAR(0.55, footing->GetOverhangXPlus(), kEps);
  EXPECT_NEAR(0.4, footing->GetOverhangYPlus(), kEps);
  // Corner 0 lies DELTAX left of and DELTAY above the column's upper-left corner.
  EXPECT_NEAR(1.4, footing->m_x[0], kEps);
  EXPECT_NEAR(3.45, footing->m_y[0], kEps);
  EXPECT_NEAR(2.9, footing->m_x[2], kEps);
  EXPECT_NEAR(1.95, footing->m_y[2], kEps);
  EXPECT_EQ(4, CountEdges(*footing, 0));
  EXPECT_EQ(4, CountEdges(*footing, 1));
  EXPECT_EQ(4, CountEdges(*footing, 2));
}

TEST_F(SingleFooting, ACornerPlacementLeavesOnlyTheFarSidesAndOneConnectionLine) {
  CSingleFooting* footing = AddFooting(AddColumn({0, 0}, 0.3, 0.6), 1.5, 1.5, 1, 2);
  EXPECT_NEAR(1.2, footing->m_deltaX, kEps);
  EXPECT_NEAR(0.9, footing->m_deltaY, kEps);
  EXPECT_TRUE(footing->m_leftLine && footing->m_topLine);
  EXPECT_FALSE(footing->m_rightLine || footing->m_bottomLine);
  ASSERT_EQ(1, CountEdges(*footing, 2));
  for (int32_t i = 0; i < footing->m_outline->GetCount(); ++i) {
    const auto* s = static_cast<const TaggedSegment*>(footing->m_outline->GetAt(i));
    if (s->tag != 2) continue;
    EXPECT_NEAR(footing->m_x[0], s->segment.p1.x, kEps);
    EXPECT_NEAR(footing->m_inUpperLeft.y, s->segment.p2.y, kEps);
  }
}

TEST_F(SingleFooting, PlacementRulesSetTheOffsetsOfEveryCornerAndSide) {
  g_objectSettings->m_singleFooting.m_deltaX = 0.1;
  g_objectSettings->m_singleFooting.m_deltaY = 0.2;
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
  g_objectSettings->m_singleFooting.m_heightBySide = 0.4;
  CColumn* column = AddColumn({0, 0}, 0.3, 0.6);
  CSingleFooting* footing = AddFooting(column, 1.5, 1.5);
  EXPECT_EQ(0, CountEdges(*footing, 2));
  EXPECT_EQ(4, CountEdges(*footing, 1));
  const double x0 = footing->m_x[0];
  footing->m_width = 0.3;
  footing->m_height = 0.6;
  footing->FinishGeometry();
  EXPECT_EQ(x0, footing->m_x[0]);
}

TEST_F(SingleFooting, AFootingTurnsWithItsColumn) {
  CSingleFooting* footing = AddFooting(AddColumn({0, 0}, 0.3, 0.6, 90), 1.5, 1.5);
  EXPECT_EQ(90, footing->m_planAngle);
  // Turned a quarter about the column's node: the corners keep their local distances.
  EXPECT_NEAR(1.5, std::hypot(footing->m_x[1] - footing->m_x[0], footing->m_y[1] - footing->m_y[0]), kEps);
  EXPECT_NEAR(0.0, footing->m_x[1] - footing->m_x[0], kEps);
  EXPECT_NEAR(0.55, footing->GetOverhangXMinus(), kEps);
}

TEST_F(SingleFooting, ItsMeasuresLabelAndVolume) {
  CSingleFooting* footing = AddFooting(AddColumn({0, 0}, 0.3, 0.6), 1.5, 1.2);
  footing->m_heightByColumn = 0.45;
  char label[32];
  footing->FormatSizeLabel(label, sizeof label);
  EXPECT_STREQ("150/120/45", label);
  EXPECT_EQ(1.5, footing->GetMeasureField("WIDTH"));
  EXPECT_EQ(1.2, footing->GetMeasureField("HEIGHT"));
  EXPECT_EQ(0.45, footing->GetMeasureField("HEIGHTBYCOLUMN"));
  EXPECT_EQ(0.3, footing->GetMeasureField("HEIGHTBYSIDE"));
  EXPECT_EQ(0.0, footing->GetMeasureField("THICKNESS"));
  // A 0.4 x 0.7 top: a prism of 0.3 under a frustum of 0.15 between 1.8 m2 and 0.28 m2.
  const double base = 1.8, top = 0.28;
  EXPECT_NEAR(0.15 / 3 * (base + top + std::sqrt(base * top)) + base * 0.3, SingleFootingVolume(footing), 1e-9);
}

TEST_F(SingleFooting, ItRoundTripsThroughItsBinaryRecordAndEveryCutRecordIsRefused) {
  CSingleFooting* footing = AddFooting(AddColumn({1, 1}, 0.3, 0.6, 30), 1.5, 1.5, 1, 2);
  footing->SetResultValue(15, 13, 2.5);
  footing->SetResultValue(0, 1, -1.25);
  footing->m_rebars.m_mainMoment = 12.5;
  footing->m_rebars.m_mainBarCount = 9;
  footing->m_nameTextColor = 77;
  const std::string path = ProgramPath("footing.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kHeader, false);
    footing->Write(&out, nullptr);
    out.Close();
  }
  const std::vector<unsigned char> bytes = FileBytes(path);
  {
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kHeader, false);
    CSingleFooting back(in, window_.get());
    EXPECT_FALSE(in.HasReadFailed());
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
      CBinaryFile out(again.c_str(), ORV_FILE_WRITE, kHeader, false);
      back.Write(&out, nullptr);
      out.Close();
    }
    EXPECT_EQ(bytes, FileBytes(again));
  }
  // The result table (896) and the 64-byte reinforcement record close the record.
  ASSERT_EQ(64, CFootingRebarRecord::SIZE);
  EXPECT_EQ(9, bytes[bytes.size() - 64 + 52]) << "main bar count";
  const size_t headerSize = std::strlen(kHeader) + 1;
  for (size_t cut = headerSize; cut < bytes.size(); ++cut) {
    WriteFileBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kHeader, false);
    CSingleFooting back(in, window_.get());
    EXPECT_TRUE(in.HasReadFailed()) << cut;
  }
}

TEST_F(SingleFooting, ItRoundTripsThroughGpdKeepingTheDefaultFonts) {
  CSingleFooting::Register();
  CSingleFooting* footing = AddFooting(AddColumn({1, 1}, 0.3, 0.6), 1.5, 1.2, 2, 1);
  footing->m_inOffset = 0.08;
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
    EXPECT_EQ(0, std::memcmp(&g_objectSettings->m_singleFooting.m_nameFont, &back->m_nameFont, sizeof(LOGFONTA)));
    delete object;
  }
  CSingleFooting::Unregister();
}
