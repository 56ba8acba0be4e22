// The strip foundation: direction, flanges, joints, slope lines, cuts, texts, erasing and splitting, stored forms and
// section faces.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "commands/ObjectEditState.h"
#include "foundation/Clipping.h"
#include "foundation/LinkedList.h"
#include "model/3DScene.h"
#include "model/BinaryFile.h"
#include "model/ElementMeasures.h"
#include "model/FaceList.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "structure/StripFoundation.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/structure/StructureTestWindow.h"

using orv::testing::ExpectMessageBox;
using orv::testing::FileBytes;
using orv::testing::MessageBoxes;
using orv::testing::WriteFileBytes;

namespace {

// The same header must be given for writing and reading. It is stored with its terminating null,
// which makes 12 bytes before the record begins.
constexpr const char* kStripFoundationFileHeader = "TEST FILE\r\n";

// A plan whose next strip foundation is TK1.
class CFoundationWindow : public orv::testing::StructureTestWindow {
 public:
  // The answer is 1 for whichever counter is asked and does not advance, so several foundations on
  // this plan share the name TK1.
  int32_t GetNameCounter(int32_t) const override { return 1; }
  // Keeps the last node a snap handed over. It stays null until a snap reports one, which is how a
  // test tells the two kinds of snap apart.
  void SetSnapNode(CNode* node) override { snapNode = node; }
  CNode* snapNode = nullptr;
};

// Foundations are added to a test plan and then regenerated by a copy of the plan window's
// sequence of steps, after which the tests read the outlines as tagged segments. The tags follow
// the axis direction: 0 is the start, 1 the right side, 2 the end and 3 the left side. Records and
// HasRecord search either the stem's outline or the flanges' second outline.
class StripFoundation : public orv::testing::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    // Replaces the window after the base set-up, so window_ holds a CFoundationWindow. The
    // downcast in the snapping test relies on this.
    window_ = std::make_unique<CFoundationWindow>();
  }
  // The options are set before MakeLeftToRight because a reversed foundation is turned the other
  // way. The settings are read in the constructor, so a test must change them before calling this,
  // while fields set on the result override them for that foundation alone.
  CStripFoundation* AddFoundation(Point2D a, Point2D b, int32_t kind = KIND_STRIP_FOUNDATION, uint32_t options = 0) {
    auto* foundation = new CStripFoundation(window_.get(), kind);
    foundation->SetOptionFlags(options, true);
    foundation->SetNodeXY(0, a.x, a.y);
    foundation->SetNodeXY(1, b.x, b.y);
    foundation->AssignHandle();
    foundation->MakeLeftToRight();
    foundation->AddToWindow(window_.get(), 0);
    return foundation;
  }
  // The plan window's regeneration, with the foundations' own step after the joints and the cuts by links.
  void RegenerateAll() {
    // Each step runs over all objects or nodes before the next one starts. A joint needs the fresh
    // geometry of every member at its node, so rebuilding and joining cannot share one loop.
    CObjectSet* objects = window_->GetObjectTable();
    CObjectSet* nodes = window_->GetNodeTable();
    ForEach<CDrawObject>(objects, [](CDrawObject* object) {
      object->FollowNodes();
      object->RebuildGeometry();
    });
    // The member list is rebuilt first because the joint is worked out from the members at the
    // node.
    ForEach<CNode>(nodes, [](CNode* node) {
      node->RebuildMemberLists();
      node->UpdateJoints();
    });
    ForEach<CDrawObject>(objects, [](CDrawObject* object) {
      // Must follow the joints: a slope line runs between the mitred corners of stem and footing,
      // such as (0.3, 0.3) and (0.7, 0.7), which do not exist before.
      if (object->GetKind() == KIND_STRIP_FOUNDATION) object->AddSlopeLines();
    });
    ForEach<CNode>(nodes, [](CNode* node) { node->ClipMembersAtColumns(); });
    ForEach<CDrawObject>(objects, [](CDrawObject* object) { object->UpdateFromLinks(); });
    // Comes last because clipping and links still change the outlines that the extent is taken
    // from.
    ForEach<CDrawObject>(objects, [](CDrawObject* object) {
      object->FinishGeometry();
      object->RecomputeExtent();
    });
  }
  // Returns copies of the records with the given side, or of all records when the side is
  // negative. The copies stay valid if the list is rebuilt later.
  static std::vector<TaggedSegment> Records(const CLinkedList* list, int32_t side = -1) {
    std::vector<TaggedSegment> found;
    for (int32_t i = 0; i < list->GetCount(); ++i) {
      const auto* s = static_cast<const TaggedSegment*>(list->GetAt(i));
      if (side < 0 || s->tag == side) found.push_back(*s);
    }
    return found;
  }
  // Whether one of the records runs between the two points, either way.
  static bool HasRecord(const CLinkedList* list, int32_t side, Point2D a, Point2D b) {
    // Mitred corners are computed intersections, so each coordinate may differ by a rounding error
    // of less than 1e-9.
    const auto near = [](Point2D p, Point2D q) { return std::fabs(p.x - q.x) < 1e-9 && std::fabs(p.y - q.y) < 1e-9; };
    for (const TaggedSegment& s : Records(list, side))
      if ((near(s.segment.p1, a) && near(s.segment.p2, b)) || (near(s.segment.p1, b) && near(s.segment.p2, a)))
        return true;
    return false;
  }
};

// Flattens the groups in their stored order, then the faces within each group. The section test
// picks faces by index and so depends on this order. The pointers belong to the list and are valid
// only while it lives.
std::vector<const CFacePolygon*> AllStripFaces(const CFaceList& list) {
  std::vector<const CFacePolygon*> all;
  for (const auto& group : list.GetGroups())
    for (const auto& face : group->m_faces) all.push_back(face.get());
  return all;
}

// Tighter than ExpectPoint, 1e-12 against 1e-9, so the heights must come out almost exactly.
void ExpectPoint3(const Point3D& expected, const Point3D& actual, const char* what) {
  EXPECT_NEAR(expected.x, actual.x, 1e-12) << what;
  EXPECT_NEAR(expected.y, actual.y, 1e-12) << what;
  EXPECT_NEAR(expected.z, actual.z, 1e-12) << what;
}

void ExpectPoint(const Point2D& expected, const Point2D& actual, const char* what) {
  EXPECT_NEAR(expected.x, actual.x, 1e-9) << what;
  EXPECT_NEAR(expected.y, actual.y, 1e-9) << what;
}

}  // namespace

// Direction

TEST_F(StripFoundation, OneDrawnRightToLeftIsTurnedUnlessItsDirectionIsReversed) {
  struct Case {
    Point2D a, b;
    uint32_t options;
    bool turned;
  };
  // An unreversed foundation must run towards larger x or, when vertical, upwards. So (3, 4) to
  // (0, 0) is turned, and (0, 0) to (0, 4) is not. The reversed option swaps the answer, as the
  // last two rows show.
  const Case cases[] = {
      {{5, 0}, {0, 0}, 0, true},
      {{0, 0}, {5, 0}, 0, false},
      {{0, 0}, {0, 4}, 0, false},
      {{0, 4}, {0, 0}, 0, true},
      {{3, 4}, {0, 0}, 0, true},
      {{5, 0}, {0, 0}, OPTION_REVERSED, false},
      {{0, 0}, {5, 0}, OPTION_REVERSED, true},
  };
  for (const Case& c : cases) {
    auto* foundation = new CStripFoundation(window_.get(), KIND_STRIP_FOUNDATION);
    foundation->SetOptionFlags(c.options, true);
    foundation->SetNodeXY(0, c.a.x, c.a.y);
    foundation->SetNodeXY(1, c.b.x, c.b.y);
    // The node numbers and offsets are markers. The start has only an x offset and the end only a
    // y offset, so a swap shows in both places.
    foundation->m_nodeIds = {7, 8};
    foundation->m_endDelta[0][0] = 0.1;
    foundation->m_endDelta[1][1] = 0.2;
    foundation->MakeLeftToRight();
    // After a turn the old second point comes first.
    const Point2D first = c.turned ? c.b : c.a;
    double x = 0, y = 0;
    foundation->GetNodeXY(0, &x, &y);
    EXPECT_EQ(first.x, x) << c.a.x << "," << c.a.y;
    EXPECT_EQ(first.y, y);
    EXPECT_EQ(c.turned ? 8 : 7, foundation->m_nodeIds[0]);
    // The offsets travel with their ends and keep their sign: 0.2 in y moves from the end to the
    // start and 0.1 in x from the start to the end.
    EXPECT_EQ(c.turned ? 0.2 : 0.0, foundation->m_endDelta[0][1]);
    EXPECT_EQ(c.turned ? 0.1 : 0.0, foundation->m_endDelta[1][0]);
    // The plan angle is in degrees. Unreversed foundations end up between 0 and 90 or above 270;
    // the turned one from (3, 4), for example, lies at about 53.1. The small margins absorb
    // rounding at the vertical.
    const double a = foundation->m_planAngle;
    if (!c.options) {
      EXPECT_TRUE((a >= 0 && a <= 90.0000091) || a > 270.0000271) << a;
    }
    // It was not added to the window, so the test deletes it.
    delete foundation;
  }
}

TEST_F(StripFoundation, TheSectionKeepsTheDrawnSideWhicheverWayItWasDrawn) {
  // The offset is off-centre and the flange widths differ, because a symmetrical section would
  // look the same after mirroring.
  g_objectSettings->m_stripFoundation.m_delta = 0.1;
  g_objectSettings->m_stripFoundation.m_upperThickness = 0.5;
  g_objectSettings->m_stripFoundation.m_underThickness = 0.2;
  CStripFoundation drawn(window_.get(), KIND_STRIP_FOUNDATION);
  drawn.SetNodeXY(0, 0, 0);
  drawn.SetNodeXY(1, 5, 0);
  drawn.ApplyDrawingSide();
  // Drawn from left to right, the settings are taken as they stand.
  EXPECT_EQ(0.1, drawn.m_delta);
  EXPECT_EQ(0.5, drawn.m_upperThickness);
  drawn.SetNodeXY(0, 5, 0);
  drawn.SetNodeXY(1, 0, 0);
  drawn.ApplyDrawingSide();
  // Drawn from right to left, the sides change places: the offset is measured from the other face,
  // 0.6 - 0.1 = 0.5, and the two flange widths are swapped.
  EXPECT_DOUBLE_EQ(0.5, drawn.m_delta);
  EXPECT_EQ(0.2, drawn.m_upperThickness);
  EXPECT_EQ(0.5, drawn.m_underThickness);
}

TEST_F(StripFoundation, ItSnapsToItsMiddleAndToTheFootOnItsAxisAndLeavesTheNodeThereForTheCommand) {
  CStripFoundation* foundation = AddFoundation({0, 0}, {6, 0});
  auto* window = static_cast<CFoundationWindow*>(window_.get());
  Point2D point{};
  // With false as the second argument the snap only returns the point. The window gets no node, as
  // the null check below confirms.
  ASSERT_TRUE(foundation->SnapMidPoint(point, false));
  ExpectPoint({3, 0}, point, "middle");
  EXPECT_EQ(nullptr, window->snapNode);
  point = {2, 1.5};
  // The cursor at (2, 1.5) drops square onto the axis at (2, 0). With true the snap also hands the
  // window a node at that point.
  ASSERT_TRUE(foundation->SnapNearestPoint(point, true));
  ExpectPoint({2, 0}, point, "foot");
  ASSERT_NE(nullptr, window->snapNode);
  EXPECT_EQ(2.0, window->snapNode->GetX());
  // Detached, neither of its nodes lists it any more.
  CNode* start = foundation->GetNode(0);
  // The start node is fetched beforehand, so its list can be checked after the foundation has left
  // it. The end node can still be reached through the foundation afterwards.
  foundation->Detach();
  EXPECT_FALSE(start->HasMember(foundation));
  EXPECT_FALSE(foundation->GetNode(1)->HasMember(foundation));
}

// Flanges, slope lines and joints

TEST_F(StripFoundation, ZeroFlangeWidthsGiveNoFlangeRecords) {
  // Both widths are cleared before the foundation is made, since it copies them when constructed.
  g_objectSettings->m_stripFoundation.m_upperThickness = 0;
  g_objectSettings->m_stripFoundation.m_underThickness = 0;
  CStripFoundation* foundation = AddFoundation({0, 0}, {5, 0});
  RegenerateAll();
  EXPECT_EQ(0, foundation->GetSecondOutline()->GetCount());
  // The stem does not depend on the flanges and keeps its start, right, end and left lines.
  EXPECT_EQ(4, foundation->m_outline->GetCount());
}

TEST_F(StripFoundation, AFreeFoundationHasItsStemAndFlangeOutlines) {
  CStripFoundation* foundation = AddFoundation({0, 0}, {5, 0});
  RegenerateAll();
  // Stem 0.6 wide and centred; flanges 0.4 on each side.
  const CLinkedList* stem = foundation->m_outline;
  // The four records run round the stem, down the start, along the right side, up the end and back
  // along the left, at 0.6 / 2 = 0.3 from the axis.
  EXPECT_TRUE(HasRecord(stem, 0, {0, 0.3}, {0, -0.3}));
  EXPECT_TRUE(HasRecord(stem, 1, {0, -0.3}, {5, -0.3}));
  EXPECT_TRUE(HasRecord(stem, 2, {5, -0.3}, {5, 0.3}));
  EXPECT_TRUE(HasRecord(stem, 3, {5, 0.3}, {0, 0.3}));
  const CLinkedList* flanges = foundation->GetSecondOutline();
  // Each flange contributes three lines, its outer edge at 0.3 + 0.4 = 0.7 and one short line at
  // each end. The edge towards the stem is not repeated, since the stem outline already has it.
  EXPECT_EQ(6, flanges->GetCount());
  EXPECT_TRUE(HasRecord(flanges, 3, {0, 0.7}, {5, 0.7}));
  EXPECT_TRUE(HasRecord(flanges, 1, {0, -0.7}, {5, -0.7}));
  EXPECT_TRUE(HasRecord(flanges, 0, {0, 0.7}, {0, 0.3}));
  EXPECT_TRUE(HasRecord(flanges, 2, {5, -0.7}, {5, -0.3}));
  // The footing edges are also kept as segments of their own beside the outline records, running
  // from start to end.
  ExpectPoint({0, 0.7}, foundation->m_footingLeft.p1, "footing left");
  ExpectPoint({5, -0.7}, foundation->m_footingRight.p2, "footing right");
}

TEST_F(StripFoundation, TwoFoundationsMeetingAtANodeAreJoinedOnceForTheStemsAndOnceForTheFlanges) {
  CStripFoundation* along = AddFoundation({0, 0}, {5, 0});
  CStripFoundation* up = AddFoundation({0, 0}, {0, 4});
  RegenerateAll();
  // The start lines disappear from both outlines because the two bodies run into each other there.
  // The line at the free end remains.
  for (CStripFoundation* f : {along, up}) {
    EXPECT_TRUE(Records(f->m_outline, 0).empty()) << f->m_planAngle;
    EXPECT_TRUE(Records(f->GetSecondOutline(), 0).empty()) << f->m_planAngle;
    EXPECT_EQ(1u, Records(f->m_outline, 2).size());
  }
  // The inner stem faces meet at (0.3, 0.3), the outer ones at (-0.3, -0.3); the footing edges at (0.7, 0.7) and
  // (-0.7, -0.7).
  EXPECT_TRUE(HasRecord(along->m_outline, 3, {5, 0.3}, {0.3, 0.3}));
  EXPECT_TRUE(HasRecord(along->m_outline, 1, {-0.3, -0.3}, {5, -0.3}));
  // On the foundation running upwards the right side faces +x, so its side 1 meets side 3 of the
  // one along x.
  EXPECT_TRUE(HasRecord(up->m_outline, 1, {0.3, 0.3}, {0.3, 4}));
  EXPECT_TRUE(HasRecord(up->m_outline, 3, {-0.3, 4}, {-0.3, -0.3}));
  EXPECT_TRUE(HasRecord(along->GetSecondOutline(), 3, {0.7, 0.7}, {5, 0.7}));
  EXPECT_TRUE(HasRecord(along->GetSecondOutline(), 1, {-0.7, -0.7}, {5, -0.7}));
  EXPECT_TRUE(HasRecord(up->GetSecondOutline(), 1, {0.7, 0.7}, {0.7, 4}));
  // The separate face and edge segments must be moved to the mitre as well as the records.
  ExpectPoint({0.3, 0.3}, along->m_stemLeft.p1, "stem face");
  ExpectPoint({-0.7, -0.7}, along->m_footingRight.p1, "footing edge");
  // A clear trim option on both ends goes with a joint that could be mitred; the next test shows
  // the opposite.
  EXPECT_FALSE(along->HasOption(OPTION_LTRIM) || along->HasOption(OPTION_RTRIM));
}

TEST_F(StripFoundation, AJointMeetingBeyondTheFarEndLeavesTheEndAtThatNodeUnmitred) {
  // Nearly parallel: the faces of the two cross 15 m out, beyond the 5 m foundation.
  CStripFoundation* first = AddFoundation({0, 0}, {5, 0});
  // The angle between them is about 2.3 degrees. Faces 0.3 from each axis cross at 0.3 / tan(1.15
  // degrees), roughly 15 m from the shared node.
  CStripFoundation* second = AddFoundation({0, 0}, {5, 0.2});
  RegenerateAll();
  // At least one of the two must be marked as unmitred at its start. Their far ends lie at
  // different nodes and have no joint, so neither may be marked there.
  EXPECT_TRUE(first->HasOption(OPTION_LTRIM) || second->HasOption(OPTION_LTRIM));
  EXPECT_FALSE(first->HasOption(OPTION_RTRIM) || second->HasOption(OPTION_RTRIM));
}

TEST_F(StripFoundation, SlopeLinesShowWhereSlopedFlangesMeetAndNeverSquareToTheAxis) {
  struct Case {
    double upperH1, underH1;
    size_t slopeLines;  // at the joint only: the free ends would be square to the axis
  };
  // A flange slopes when its edge height H1 differs from its 0.4 at the stem. An H1 of 0.2 on one
  // side therefore gives one line, and on both sides two.
  const Case cases[] = {{0.4, 0.4, 0}, {0.2, 0.4, 1}, {0.4, 0.2, 1}, {0.2, 0.2, 2}};
  for (const Case& c : cases) {
    // A new window for each case keeps the foundations of the previous one from joining in at the
    // same node.
    window_ = std::make_unique<CFoundationWindow>();
    g_objectSettings->m_stripFoundation.m_upperH1 = c.upperH1;
    g_objectSettings->m_stripFoundation.m_underH1 = c.underH1;
    CStripFoundation* along = AddFoundation({0, 0}, {5, 0});
    AddFoundation({0, 0}, {0, 4});
    RegenerateAll();
    // Every start record left in the flange list is a slope line.
    EXPECT_EQ(c.slopeLines, Records(along->GetSecondOutline(), 0).size()) << c.upperH1 << " " << c.underH1;
    // These are the two flange end lines at the free end. A slope line added there would raise the
    // count.
    EXPECT_TRUE(Records(along->GetSecondOutline(), 2).size() == 2u);
    if (c.upperH1 != 0.4) {
      // The upper flange lies left of the axis, so its line runs through the inner corner from the
      // stem mitre to the footing mitre. The under flange has its line at the outer corner.
      EXPECT_TRUE(HasRecord(along->GetSecondOutline(), 0, {0.3, 0.3}, {0.7, 0.7}));
    }
    if (c.underH1 != 0.4) {
      EXPECT_TRUE(HasRecord(along->GetSecondOutline(), 0, {-0.3, -0.3}, {-0.7, -0.7}));
    }
  }
}

TEST_F(StripFoundation, ATieBeamAndAPanelAtItsNodesCutBothOutlines) {
  // An offset of half the thickness centres both members on their axes, so the band each one cuts
  // reaches 0.125 to either side.
  for (CBeamSettings* block : {static_cast<CBeamSettings*>(&g_objectSettings->m_panel),
                               static_cast<CBeamSettings*>(&g_objectSettings->m_tieBeam)}) {
    block->m_thickness = 0.25;
    block->m_delta = 0.125;
  }
  CStripFoundation* foundation = AddFoundation({0, 0}, {5, 0});
  // The tie beam leaves the start node upwards and touches only the left side of the foundation.
  // The panel reaches the end node from below and touches only the right side.
  CBeam* tieBeam = AddBeam({0, 0}, {0, 4}, KIND_TIE_BEAM);
  AddBeam({5, -3}, {5, 0}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  RegenerateAll();
  const double half = tieBeam->m_thickness / 2;
  // No record reaches into the tie beam's band at the start nor the panel's at the end.
  for (const CLinkedList* list : {foundation->m_outline, foundation->GetSecondOutline()})
    for (const TaggedSegment& s : Records(list, -1))
      for (const Point2D& p : {s.segment.p1, s.segment.p2}) {
        // The test shrinks the band by 1e-9, so an end lying exactly on the cutting face is
        // allowed.
        EXPECT_FALSE(p.x < half - 1e-9 && p.x > -half + 1e-9 && p.y > 0) << p.x << "," << p.y;
        EXPECT_FALSE(p.x > 5 - half + 1e-9 && p.y < 0) << p.x << "," << p.y;
      }
  // Each long line is shortened at one end only: the left ones start at 0.125, the right ones stop
  // at 4.875.
  EXPECT_TRUE(HasRecord(foundation->m_outline, 3, {5, 0.3}, {half, 0.3}));
  EXPECT_TRUE(HasRecord(foundation->m_outline, 1, {0, -0.3}, {5 - half, -0.3}));
  EXPECT_TRUE(HasRecord(foundation->GetSecondOutline(), 3, {half, 0.7}, {5, 0.7}));
  EXPECT_TRUE(HasRecord(foundation->GetSecondOutline(), 1, {0, -0.7}, {5 - half, -0.7}));
  // The tie beam's face inside the footing stops at the stem.
  const std::vector<TaggedSegment> inside = Side(tieBeam, BEAM_SIDE_RIGHT);
  // A single record on the right side means that the face was shortened and not split. Its lower
  // end is at the stem face, 0.3, not at the footing edge, 0.7.
  ASSERT_EQ(1u, inside.size());
  EXPECT_NEAR(0.3, std::min(inside[0].segment.p1.y, inside[0].segment.p2.y), 1e-9);
}

// Texts and drawing

TEST_F(StripFoundation, ANewFoundationShowsItsCombinedTextAtItsStartRightCorner) {
  CStripFoundation* foundation = AddFoundation({0, 0}, {5, 0});
  RegenerateAll();
  EXPECT_STREQ("TK1", foundation->m_entityId);
  // Centimetres: stem width 0.6, height 0.8 and total footing width 0.4 + 0.6 + 0.4 = 1.4.
  EXPECT_EQ("60/80/140", foundation->GetSizeText());
  EXPECT_EQ("TK1 60/80/140", foundation->GetCombinedText());
  // The text starts 0.6 along the axis and 0.025 inside the right stem face, at -0.3 + 0.025 =
  // -0.275.
  ExpectPoint({0.6, -0.275}, foundation->m_namePosition, "combined text");
  // Turned by the plan angle on a foundation drawn upwards.
  CStripFoundation* up = AddFoundation({10, 0}, {10, 4});
  RegenerateAll();
  // The right face of the upward one is at x = 10.3, so the same 0.025 inwards gives 10.275 and
  // the 0.6 is measured along y.
  ExpectPoint({10.3 - 0.025, 0.6}, up->m_namePosition, "turned text");
}

TEST_F(StripFoundation, ALongNameMakesACombinedTextThatOverrunsNothing) {
  CStripFoundation* foundation = AddFoundation({0, 0}, {5, 0});
  const std::string name(39, 'N');
  foundation->SetEntityId(name.c_str());
  // In centimetres the width becomes 1234567 and, with 0.8 m of flanges added, the total is
  // 1234647. With the 39-letter name this makes the text far longer than usual.
  foundation->m_thickness = 12345.67;
  RegenerateAll();
  EXPECT_EQ(name + " 1234567/80/1234647", foundation->GetCombinedText());
  // The copy must carry the whole text too. It is not in the window, so the test deletes it.
  CStripFoundation* copy = static_cast<CStripFoundation*>(foundation->Clone());
  EXPECT_EQ(foundation->GetCombinedText(), copy->GetCombinedText());
  delete copy;
}

namespace {

// Counts what is drawn: lines and texts.
struct CountingDevice : CGraphicsDevice {
  explicit CountingDevice(CDeviceWindow* window) : CGraphicsDevice(window, DEVICE_SCREEN) {}
  // Only the number of calls matters, so the coordinates are ignored.
  void Line(double, double, double, double) override { ++lines; }
  // Copies the characters, so the record does not depend on how long the item keeps its text. A
  // null text is stored as an empty string.
  void Text(TextItem& item) override { texts.emplace_back(item.text ? item.text : ""); }
  int lines = 0;
  std::vector<std::string> texts;
};

}  // namespace

TEST_F(StripFoundation, ARaftSlabEdgeDrawsItsAxisAndZeroWidthStemOnlyWithNoTextsOrFaces) {
  // The kind alone changes the outcome: the width is forced to 0, and there is no name and no
  // flange.
  CStripFoundation* edge = AddFoundation({0, 0}, {5, 0}, KIND_RAFT_SLAB_EDGE);
  RegenerateAll();
  EXPECT_EQ(0.0, edge->m_thickness);
  EXPECT_STREQ("", edge->m_entityId);
  EXPECT_EQ(0, edge->GetSecondOutline()->GetCount());
  CountingDevice device(window_.get());
  // The counting device is a local object, so the window must get its own device back before the
  // test ends.
  CGraphicsDevice* saved = window_->GetDevice();
  window_->SetDevice(&device);
  edge->DrawPreview();
  // The preview draws a single line. The full drawing below gives four, the stem outline with its
  // two long sides lying on each other.
  EXPECT_EQ(1, device.lines);
  device.lines = 0;
  edge->Draw();
  EXPECT_EQ(4, device.lines);
  EXPECT_TRUE(device.texts.empty());
  window_->SetDevice(saved);
  CFaceList faces;
  edge->BuildSectionFaces(&faces);
  EXPECT_TRUE(AllStripFaces(faces).empty());
}

TEST_F(StripFoundation, DisplaySwitchesHideTheNameAndTheSizeText) {
  // With the combined text off, name and size are separate texts and can be hidden one at a time.
  g_objectSettings->m_stripFoundation.m_combined = 0;
  CStripFoundation* foundation = AddFoundation({0, 0}, {5, 0});
  RegenerateAll();
  struct Case {
    BYTE name, size;
    std::vector<std::string> texts;
  };
  const Case cases[] = {{1, 1, {"TK1", "60/80/140"}}, {0, 1, {"60/80/140"}}, {1, 0, {"TK1"}}};
  auto* window = static_cast<orv::testing::StructureTestWindow*>(window_.get());
  for (const Case& c : cases) {
    // Entry 48 switches the name and entry 49 the size text, as the expected texts of the three
    // cases show.
    window->m_display[48] = c.name;
    window->m_display[49] = c.size;
    CountingDevice device(window_.get());
    CGraphicsDevice* saved = window_->GetDevice();
    window_->SetDevice(&device);
    foundation->Draw();
    window_->SetDevice(saved);
    EXPECT_EQ(c.texts, device.texts);
    // Four stem lines and six flange lines are drawn in each case, so the switches affect the
    // texts alone.
    EXPECT_EQ(4 + 6, device.lines);
  }
}

// Erasing and splitting

TEST_F(StripFoundation, ErasingOneThatCarriesARaftSlabAsksAndNoKeepsBoth) {
  CStripFoundation* foundation = AddFoundation({0, 0}, {5, 0});
  auto* slab = new orv::testing::CTestSlabKind(window_.get(), {{0, 0}, {5, 0}, {5, 4}}, 0);
  slab->SetEntityId("R1");
  window_->m_objects->Add(slab);
  // The parent link is what makes the foundation ask. The message names both objects, which is why
  // the slab is given a name.
  foundation->AddChild(slab);
  foundation->SetStatusFlags(OBJECT_SELECTED, true);
  ExpectMessageBox(IDNO,
                   "TK1 sürekli temeli silindiği takdirde R1 radye döşemesi de silinecektir.\n TK1 sürekli temelini "
                   "silmek istiyor musumuz ?");
  foundation->SelectDependents();
  // Answering No takes the foundation itself out of the selection, so a following erase would
  // touch neither object.
  EXPECT_FALSE(foundation->HasStatus(OBJECT_SELECTED));
  EXPECT_FALSE(slab->HasStatus(OBJECT_SELECTED));
  // The No answer cleared the selection, so it has to be set again before the second question.
  foundation->SetStatusFlags(OBJECT_SELECTED, true);
  ExpectMessageBox(IDYES,
                   "TK1 sürekli temeli silindiği takdirde R1 radye döşemesi de silinecektir.\n TK1 sürekli temelini "
                   "silmek istiyor musumuz ?");
  foundation->SelectDependents();
  // Yes keeps the foundation selected and adds the slab, so the two are erased together.
  EXPECT_TRUE(foundation->HasStatus(OBJECT_SELECTED));
  EXPECT_TRUE(slab->HasStatus(OBJECT_SELECTED));
}

TEST_F(StripFoundation, SplittingAtAnEndGivesNothingAndAnInnerNodeMakesTwoJoinedPieces) {
  CStripFoundation* foundation = AddFoundation({0, 0}, {5, 0});
  // The offset moves the drawn end from 5 to 5.1, which is the point the second refused split
  // uses.
  foundation->m_endDelta[1][0] = 0.1;
  foundation->SetOptionFlags(OPTION_LTRIM | OPTION_RTRIM, true);
  RegenerateAll();
  EXPECT_EQ(nullptr, foundation->SplitAt(foundation->GetNode(0), 0));
  // The end is compared with its offset included: a node at 5.1 is the end of this foundation, not
  // an inner point.
  EXPECT_EQ(nullptr, foundation->SplitAt(window_->FindOrCreateNode(5.1, 0), 0));
  CNode* middle = window_->FindOrCreateNode(2, 0);
  // Remembered now, because the split gives the foundation a different end node.
  CNode* endNode = foundation->GetNode(1);
  auto* piece = static_cast<CStripFoundation*>(foundation->SplitAt(middle, 0));
  ASSERT_NE(nullptr, piece);
  // The piece already has a handle and is in the window when SplitAt returns, so the caller must
  // not add it again.
  EXPECT_EQ(piece, window_->FindObject(piece->m_handle));
  EXPECT_EQ(middle->GetId(), foundation->m_nodeIds[1]);
  EXPECT_EQ(middle->GetId(), piece->m_nodeIds[0]);
  EXPECT_EQ(endNode->GetId(), piece->m_nodeIds[1]);
  // The node lists are brought up to date by the split itself, with no regeneration in between.
  EXPECT_TRUE(middle->HasMember(foundation) && middle->HasMember(piece));
  EXPECT_FALSE(endNode->HasMember(foundation));
  // The end offset belongs to the old end and moves with it to the piece. The new end at the
  // middle node has none.
  EXPECT_EQ(0.0, foundation->m_endDelta[1][0]);
  EXPECT_EQ(0.1, piece->m_endDelta[1][0]);
  // The trim mark is cleared on both sides of the cut, since no joint has been worked out there
  // yet. The mark at the untouched start stays.
  EXPECT_FALSE(foundation->HasOption(OPTION_RTRIM));
  EXPECT_TRUE(foundation->HasOption(OPTION_LTRIM));
  EXPECT_FALSE(piece->HasOption(OPTION_LTRIM));
  EXPECT_EQ(foundation->m_height, piece->m_height);
  // The piece has its stem outline at once, before any regeneration.
  EXPECT_EQ(4, piece->m_outline->GetCount());
}

TEST_F(StripFoundation, OneCarryingASlabIsNotSplit) {
  CStripFoundation* foundation = AddFoundation({0, 0}, {5, 0});
  auto* slab = new orv::testing::CTestSlabKind(window_.get(), {{0, 0}, {5, 0}, {5, 4}}, 0);
  window_->m_objects->Add(slab);
  // The slab's link to this foundation is what blocks the split. The user is told so and the
  // result is null.
  foundation->AddChild(slab);
  ExpectMessageBox(IDOK, "Döşeme bağlı olan obje bölünemedi !");
  EXPECT_EQ(nullptr, foundation->SplitAt(window_->FindOrCreateNode(2, 0), 1));
}

// Defaults

TEST_F(StripFoundation, CarryingAnEditOverKeepsEachFoundationsEdgeAlignment) {
  struct Case {
    double delta;  // of the foundation before the edit, 0.6 wide
    double expected;
  };
  // The settings say 1.0 wide with DELTA 0.2.
  const Case cases[] = {{0.3, 0.5}, {0, 0}, {0.6, 1.0}, {0.1, 0.2}};
  for (const Case& c : cases) {
    // Built while the settings still say 0.6 wide, so that the new width below counts as the edit.
    CStripFoundation foundation(window_.get(), KIND_STRIP_FOUNDATION);
    foundation.m_delta = c.delta;
    g_objectSettings->m_stripFoundation.m_thickness = 1.0;
    g_objectSettings->m_stripFoundation.m_delta = 0.2;
    // A global switch that LoadDefaults obeys. It is set for this one call and cleared right
    // after, because foundations built later load their defaults too.
    g_keepEdgeAlignment = 1;
    foundation.LoadDefaults();
    g_keepEdgeAlignment = 0;
    EXPECT_DOUBLE_EQ(c.expected, foundation.m_delta) << c.delta;
    EXPECT_DOUBLE_EQ(c.expected, foundation.m_enteredDelta);
    // The next case needs a foundation 0.6 wide again. Its offset is set by hand and needs no
    // restoring.
    g_objectSettings->m_stripFoundation.m_thickness = 0.6;
  }
}

TEST_F(StripFoundation, StoringAndLoadingDefaultsCopiesEveryEditedValue) {
  CStripFoundation foundation(window_.get(), KIND_STRIP_FOUNDATION);
  // The values differ from one another, so two fields copied into each other's place would be
  // noticed.
  foundation.m_upperH2 = 0.55;
  foundation.m_underThickness = 0.15;
  foundation.m_bentUpAngle = 35;
  foundation.m_combinedPosition = 3;
  foundation.m_elevation = -1.5;
  foundation.m_innerColor = 44;
  foundation.SetOptionFlags(OPTION_CIFT_PILYE, true);
  foundation.StoreDefaults();
  // Its constructor loads what was just stored, so one object checks both directions.
  CStripFoundation fresh(window_.get(), KIND_STRIP_FOUNDATION);
  EXPECT_EQ(0.55, fresh.m_upperH2);
  EXPECT_EQ(0.15, fresh.m_underThickness);
  // The width as entered is kept beside the one in use, and loading has to fill both.
  EXPECT_EQ(0.15, fresh.m_enteredUnderThickness);
  EXPECT_EQ(35, fresh.m_bentUpAngle);
  EXPECT_EQ(3, fresh.m_combinedPosition);
  EXPECT_EQ(-1.5, fresh.m_elevation);
  EXPECT_EQ(44, fresh.m_innerColor);
  EXPECT_TRUE(fresh.HasOption(OPTION_CIFT_PILYE));
}

// Measures

TEST_F(StripFoundation, ItsMeasuresReadItsOwnFields) {
  CStripFoundation* foundation = AddFoundation({0, 0}, {5, 0});
  foundation->m_upperH1 = 0.2;
  foundation->m_endDelta[1][1] = 0.05;
  EXPECT_EQ(0.2, foundation->GetMeasureField("UPPERH1"));
  // The digit in the name is the end and the letter the direction, so DELTAY1 reads
  // m_endDelta[1][1].
  EXPECT_EQ(0.05, foundation->GetMeasureField("DELTAY1"));
  EXPECT_EQ(0.8, foundation->GetMeasureField("HEIGHT"));
  // A foundation has no value under this name and answers 0.
  EXPECT_EQ(0.0, foundation->GetMeasureField("WALLLOAD"));
  // 5 m of a 0.6 x 0.8 stem and two flanges 0.4 wide: one tapering from 0.4 to 0.2, one 0.4 high.
  EXPECT_NEAR(5 * (0.6 * 0.8 + (0.4 + 0.2) / 2 * 0.4 + 0.4 * 0.4), StripFoundationVolume(foundation), 1e-12);
}

// Stored forms

TEST_F(StripFoundation, ItRoundTripsThroughItsBinaryRecordAndEveryCutRecordIsRefused) {
  CStripFoundation* foundation = AddFoundation({0, 0}, {5, 0});
  RegenerateAll();
  // Different values at widely separated indices would reveal shifted or swapped result tables.
  foundation->SetResult(6, 13, 2.5);
  foundation->SetResult(0, 4, -1.25);
  // Two points are enough to check that the count is stored and that the second point lands in its
  // own place.
  ASSERT_TRUE(foundation->m_settlements.Resize(2));
  foundation->m_settlements.Set(4, 13, 1, 0.003);
  foundation->m_settlements.Set(0, 0, 0, -0.001);
  foundation->m_envelope.UpdateIfLarger(3, CDesignEntry{4, 1, 2, 7}, CDesignEntry{5, 1, 2, 8});
  foundation->m_rebars.m_bars.m_values[CRebarRecord::STIRRUP_SPACING] = 15;
  foundation->m_rebars.m_design[4] = 3.25;
  foundation->m_rebars.m_flangeSpacing = 20;
  foundation->PointLoads().push_back(BeamPointLoad{1.5f, -2.0f, 77, 1});
  foundation->m_endDelta[1][1] = 0.07;
  foundation->m_upperH1 = 0.25;
  foundation->m_bentUpShareMax = 0.6;
  foundation->m_combinedPosition = 2;
  foundation->SetOptionFlags(OPTION_REVERSED, true);
  const std::string path = ProgramPath("foundation.bin");
  {
    // The file is closed before its bytes are read back, so that everything written has reached
    // the disk.
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kStripFoundationFileHeader, false);
    foundation->Write(&out, nullptr);
    out.Close();
  }
  const std::vector<unsigned char> bytes = FileBytes(path);
  {
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kStripFoundationFileHeader, false);
    CStripFoundation back(in, window_.get(), KIND_STRIP_FOUNDATION);
    EXPECT_FALSE(in.HasReadFailed());
    // Nothing may be left over: the reader must consume exactly what the writer produced.
    EXPECT_EQ(0, in.GetRemaining());
    EXPECT_EQ(2.5, back.GetResult(6, 13));
    EXPECT_EQ(-1.25, back.GetResult(0, 4));
    EXPECT_EQ(foundation->m_settlements, back.m_settlements);
    EXPECT_EQ(0.003, back.m_settlements.Get(4, 13, 1));
    EXPECT_EQ(foundation->m_envelope, back.m_envelope);
    EXPECT_EQ(foundation->m_rebars, back.m_rebars);
    EXPECT_EQ(foundation->GetPointLoads(), back.GetPointLoads());
    EXPECT_EQ(0.07, back.m_endDelta[1][1]);
    EXPECT_EQ(0.25, back.m_upperH1);
    EXPECT_EQ(0.6, back.m_bentUpShareMax);
    EXPECT_EQ(2, back.m_combinedPosition);
    EXPECT_EQ(foundation->m_innerColor, back.m_innerColor);
    EXPECT_EQ(foundation->GetSizeText(), back.GetSizeText());
    EXPECT_EQ(foundation->GetCombinedText(), back.GetCombinedText());
    EXPECT_TRUE(back.HasOption(OPTION_REVERSED));
    // After loading, the entered offset equals the offset in use.
    EXPECT_EQ(foundation->m_delta, back.m_enteredDelta);
    EXPECT_STREQ("TK1", back.m_entityId);
  }
  // The settlements (4 + 560 n bytes), envelope, rebars (136) and the loads close the record.
  ASSERT_EQ(136, CStripRebarRecord::SIZE);
  // The loads come last: a 4-byte count followed by one load of 16 bytes.
  const size_t loadsAt = bytes.size() - (4 + 16);
  // Counting back from the loads: 136 bytes of rebars, the envelope, then 4 + 560 * 2 = 1124 bytes
  // of settlements for the two points.
  const size_t settlementsAt = loadsAt - (136 + CDesignEnvelope::STORED_SIZE + 4 + 560 * 2);
  // These two checks confirm the computed positions: the low byte of each count must be the number
  // stored, 2 points and 1 load.
  EXPECT_EQ(2, bytes[settlementsAt]);
  EXPECT_EQ(1, bytes[loadsAt]);
  const size_t headerSize = std::strlen(kStripFoundationFileHeader) + 1;
  // Tries every length from the bare header up to one byte short of the whole, so each field is
  // cut at its start and inside.
  for (size_t cut = headerSize; cut < bytes.size(); ++cut) {
    WriteFileBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kStripFoundationFileHeader, false);
    CStripFoundation back(in, window_.get(), KIND_STRIP_FOUNDATION);
    EXPECT_TRUE(in.HasReadFailed()) << cut;
  }
  // Counts the rest of the file cannot hold are refused before anything is allocated.
  for (const size_t at : {loadsAt, settlementsAt}) {
    std::vector<unsigned char> damaged = bytes;
    // This is the high byte of the count, so 2 points become 0x7F000002, more than two thousand
    // million.
    damaged[at + 3] = 0x7F;
    WriteFileBytes(path, damaged);
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kStripFoundationFileHeader, false);
    CStripFoundation back(in, window_.get(), KIND_STRIP_FOUNDATION);
    EXPECT_TRUE(in.HasReadFailed()) << at;
    EXPECT_TRUE(back.GetPointLoads().empty());
    // The settlements come before the loads. When their count is refused they stay empty, and the
    // loads after them are not filled either.
    if (at == settlementsAt) {
      EXPECT_EQ(0, back.m_settlements.GetPointCount());
    }
  }
}

TEST_F(StripFoundation, ItRoundTripsThroughGpdWithoutTextsOrResults) {
  // The factory can create a foundation from a block only after its words have been registered.
  // The registration is undone at the end of the test.
  CStripFoundation::Register();
  CStripFoundation* foundation = AddFoundation({0, 0}, {5, 0});
  foundation->m_upperH1 = 0.25;
  foundation->m_underThickness = 0.3;
  foundation->m_height = 1.1;
  foundation->m_endDelta[0][0] = 0.05;
  foundation->m_endDelta[1][1] = -0.02;
  foundation->m_upperThickness = 0;  // not written, read as 0
  // This colour is not the one in the settings. Since it is not written, the object read back must
  // show the settings' colour.
  foundation->m_innerColor = 99;
  const std::string path = ProgramPath("foundation.gpd");
  {
    CGpdFile out(path.c_str(), 1);
    // The first argument is the binary file and the second the GPD file; the one that is null is
    // not written.
    foundation->Write(nullptr, &out);
    out.Close();
  }
  {
    CGpdFile in(path.c_str(), 0);
    // Moves to the next block, whose type must be known before an object can be created from it.
    ASSERT_TRUE(in.NextBlock());
    EXPECT_STREQ("FOUNDATION", in.GetBlockType());
    const GpdWordInfo* info = nullptr;
    CDrawObject* object = CreateGpdObject(in, window_.get(), &info);
    ASSERT_NE(nullptr, object);
    auto* back = static_cast<CStripFoundation*>(object);
    EXPECT_EQ(KIND_STRIP_FOUNDATION, back->GetKind());
    EXPECT_EQ(0.25, back->m_upperH1);
    EXPECT_EQ(0.3, back->m_underThickness);
    // The settings' width for new foundations is not 0, so a missing word must be read as 0 and
    // not be left at that default.
    EXPECT_EQ(0.0, back->m_upperThickness);
    EXPECT_EQ(1.1, back->m_height);
    EXPECT_EQ(0.05, back->m_endDelta[0][0]);
    EXPECT_EQ(-0.02, back->m_endDelta[1][1]);
    EXPECT_EQ(g_objectSettings->m_stripFoundation.m_innerColor, back->m_innerColor);
    EXPECT_EQ(foundation->m_handle, back->m_handle);
    // The created object is not in the window, so it belongs to the test.
    delete object;
  }
  // Without a path the block exists in memory only. Its type word is enough to create the object,
  // and the words that are absent leave the height at 0.
  CGpdFile block(nullptr, 0);
  block.BeginBlock("FSEDGE");
  const GpdWordInfo* info = nullptr;
  CDrawObject* edge = CreateGpdObject(block, window_.get(), &info);
  ASSERT_NE(nullptr, edge);
  EXPECT_EQ(KIND_RAFT_SLAB_EDGE, edge->GetKind());
  EXPECT_EQ(0.0, edge->GetMeasureField("HEIGHT"));
  delete edge;
  CStripFoundation::Unregister();
}

// Section faces

TEST_F(StripFoundation, ItsSectionFacesAreTheQuadsBottomTopsAndEightVertexEnds) {
  // Only the upper flange slopes, from 0.4 at the stem to 0.2 at the edge, so left and right can
  // be told apart in the faces.
  g_objectSettings->m_stripFoundation.m_upperH1 = 0.2;
  g_objectSettings->m_stripFoundation.m_elevation = -0.5;
  CStripFoundation* foundation = AddFoundation({0, 0}, {5, 0});
  RegenerateAll();
  CFaceList faces;
  faces.m_baseZ = 10;
  foundation->BuildSectionFaces(&faces);
  // Four side quads, bottom, stem top, two flange tops, two ends.
  const std::vector<const CFacePolygon*> all = AllStripFaces(faces);
  ASSERT_EQ(10u, all.size());
  // The elevation gives the top of the stem: 10 - 0.5 = 9.5, and the bottom lies the height of 0.8
  // below it, at 8.7.
  const double base = 10 - 0.5 - 0.8;
  EXPECT_EQ(10, faces.GetGroups()[0]->m_hatchClass);
  // The left stem face from UPPERH2 to the stem top, the left footing edge from 0 to UPPERH1.
  const CFacePolygon* leftStem = all[0];
  ExpectPoint3(Point3D{0, 0.3, base + 0.4}, leftStem->m_vertices[0], "");
  ExpectPoint3(Point3D{0, 0.3, base + 0.8}, leftStem->m_vertices[3], "");
  const CFacePolygon* leftEdge = all[1];
  ExpectPoint3(Point3D{5, 0.7, base + 0.2}, leftEdge->m_vertices[2], "");
  // The bottom is one face across the whole footing, from 0.7 to -0.7, with no seam under the
  // stem.
  const CFacePolygon* bottom = all[4];
  ExpectPoint3(Point3D{0, 0.7, base}, bottom->m_vertices[0], "");
  ExpectPoint3(Point3D{0, -0.7, base}, bottom->m_vertices[3], "");
  // The slope shows in the heights: 0.2 at the footing edge and 0.4 where the top meets the stem.
  const CFacePolygon* leftTop = all[6];
  ExpectPoint3(Point3D{5, 0.7, base + 0.2}, leftTop->m_vertices[1], "");
  ExpectPoint3(Point3D{5, 0.3, base + 0.4}, leftTop->m_vertices[2], "");
  const CFacePolygon* start = all[8];
  ASSERT_EQ(8u, start->m_vertices.size());
  // The outline starts at the bottom right, steps up over the level right flange to the stem top
  // and comes down on the left, where the flange falls from 0.4 to 0.2.
  const Point3D expected[8] = {{0, -0.7, base},       {0, -0.7, base + 0.4}, {0, -0.3, base + 0.4},
                               {0, -0.3, base + 0.8}, {0, 0.3, base + 0.8},  {0, 0.3, base + 0.4},
                               {0, 0.7, base + 0.2},  {0, 0.7, base}};
  for (size_t i = 0; i < 8; ++i) ExpectPoint3(expected[i], start->m_vertices[i], "start face");
  EXPECT_NEAR(5, all[9]->m_vertices[0].x, 1e-12);
  // Without flanges: one full-height quad a side and no flange tops.
  g_objectSettings->m_stripFoundation.m_upperThickness = 0;
  g_objectSettings->m_stripFoundation.m_underThickness = 0;
  // Ten metres away, so that it shares no node with the first foundation and is not joined to it.
  CStripFoundation* plain = AddFoundation({0, 10}, {5, 10});
  RegenerateAll();
  CFaceList plainFaces;
  plain->BuildSectionFaces(&plainFaces);
  // Two sides, bottom, top and two ends are left. The two footing edges and the two flange tops
  // are gone from the ten.
  EXPECT_EQ(6u, AllStripFaces(plainFaces).size());
  // The section switch leaves foundations out.
  CFaceList off;
  off.m_switches.foundations = 0;
  foundation->BuildSectionFaces(&off);
  EXPECT_TRUE(AllStripFaces(off).empty());
}

TEST_F(StripFoundation, ItAddsNoRenderFaces) {
  CStripFoundation* foundation = AddFoundation({0, 0}, {5, 0});
  RegenerateAll();
  // Tried in three scene modes, so the empty result does not hang on one of them.
  for (int32_t mode : {0, 1, 2}) {
    C3DScene scene(mode);
    foundation->BuildRenderFaces(&scene);
    EXPECT_TRUE(scene.GetGroups().empty()) << mode;
  }
}

// Slab point loads

TEST_F(StripFoundation, SlabLoadsMergeAtTheSamePositionKeyAndTypeAndLieBeyondTheAxisEndsUnreflected) {
  // It starts at x = 1, not at the origin, so a distance along the axis cannot be mistaken for an
  // x coordinate.
  CStripFoundation* foundation = AddFoundation({1, 2}, {7, 2});
  Segment2D axis{};
  ASSERT_TRUE(foundation->GetSegment(axis));
  ExpectPoint({1, 2}, axis.p1, "first axis point");
  ExpectPoint({7, 2}, axis.p2, "second axis point");
  struct Case {
    Point2D at;
    double value;
    int32_t key;
    BYTE type;
  };
  // Each load is dropped square onto the axis and stored by its distance from the first axis
  // point, so x = 3 becomes position 2.
  const Case cases[] = {
      {{3, 5}, 2.0, 100, 0},     // 2 m along, off the axis
      {{3, -1}, 0.5, 100, 0},    // the same foot, key and type: merged
      {{3, 2}, 1.0, 101, 0},     // another slab: a record of its own
      {{3, 2}, 0.25, 100, 1},    // live load of the first slab: a record of its own
      {{9, 4}, 3.0, 100, 0},     // beyond the last point: 8 m, not folded back to 4
      {{-0.5, 0}, 1.5, 100, 0},  // before the first point: the plain distance 1.5
  };
  for (const Case& c : cases) EXPECT_TRUE(foundation->AddSlabPointLoad(c.at.x, c.at.y, c.value, c.key, c.type));
  // The stored values have the opposite sign, and merged loads add up: 2.0 and 0.5 become -2.5.
  // Records keep the order in which they first appeared.
  const std::vector<BeamPointLoad> expected = {{2.0f, -2.5f, 100, 0},
                                               {2.0f, -1.0f, 101, 0},
                                               {2.0f, -0.25f, 100, 1},
                                               {8.0f, -3.0f, 100, 0},
                                               {1.5f, -1.5f, 100, 0}};
  EXPECT_EQ(expected, foundation->GetPointLoads());
  // A position within the relative tolerance of a record's is the same position.
  EXPECT_TRUE(foundation->AddSlabPointLoad(3 + 1e-8, 0, 0.5, 101, 0));
  EXPECT_EQ(-1.5f, foundation->GetPointLoads()[1].value);
  EXPECT_EQ(5u, foundation->GetPointLoads().size());
}
