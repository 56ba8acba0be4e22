// The linear member: direction, ends at columns, joints, slab faces, texts, splitting, point loads, stored forms, faces
// and the previous generation's import.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model/3DScene.h"
#include "model/BinaryFile.h"
#include "model/FaceList.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/ObjectKinds.h"
#include "model/Orv6Import.h"
#include "model/TextItem.h"
#include "structure/Axis.h"
#include "structure/Beam.h"
#include "structure/ClearSpans.h"
#include "structure/EffectiveKind.h"
#include "structure/Load.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/structure/ColumnFixture.h"
#include "tests/structure/StructureTestWindow.h"

using orv::testing::ExpectMessageBox;
using orv::testing::FileBytes;
using orv::testing::MessageBoxes;
using orv::testing::WriteFileBytes;

namespace {

// Written and read back by the binary tests alike. It is 11 characters, and the cut test reckons
// one more byte for its terminator, so a record starts at byte 12.
constexpr const char* kHeader = "TEST FILE\r\n";

// Adds nothing of its own; it gives these tests a suite name, and window_ comes from the base
// fixture.
class Beam : public orv::testing::StructureTest {};

// Compares each coordinate on its own, so a failure names the axis that is off. The checks do not
// stop the test, which lets several points be reported in one run.
void ExpectPoint(const Point2D& expected, const Point2D& actual, const char* what) {
  EXPECT_NEAR(expected.x, actual.x, 1e-9) << what;
  EXPECT_NEAR(expected.y, actual.y, 1e-9) << what;
}

}  // namespace

// Direction

TEST_F(Beam, AMemberDrawnRightToLeftIsStoredLeftToRightUnlessItsDirectionIsReversed) {
  // Node 0 is at x = 4 and node 1 at x = 0, so the member runs right to left. Without the option
  // the ends change places, and node ids and end offsets must travel with them: ids {7, 8} become
  // {8, 7}, and the first offset row becomes {0.3, 0.4}, signs unchanged. With the option nothing
  // moves and the plan angle is 180 degrees.
  for (bool reversed : {false, true}) {
    CBeam beam(window_.get(), KIND_BEAM, BEAM_SUBTYPE_BEAM);
    beam.SetNodeXY(0, 4, 1);
    beam.SetNodeXY(1, 0, 1);
    beam.m_nodeIds = {7, 8};
    beam.m_endDelta[0][0] = 0.1;
    beam.m_endDelta[0][1] = 0.2;
    beam.m_endDelta[1][0] = 0.3;
    beam.m_endDelta[1][1] = 0.4;
    beam.SetOptionFlags(OPTION_REVERSED, reversed);
    // The option has to be set before this call, since the call decides by it whether to swap the
    // ends.
    beam.MakeLeftToRight();
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    beam.GetNodeXY(0, &x0, &y0);
    beam.GetNodeXY(1, &x1, &y1);
    EXPECT_EQ(reversed ? 4.0 : 0.0, x0);
    EXPECT_EQ(reversed ? 0.0 : 4.0, x1);
    EXPECT_EQ(reversed ? 7 : 8, beam.m_nodeIds[0]);
    EXPECT_EQ(reversed ? 0.1 : 0.3, beam.m_endDelta[0][0]);
    EXPECT_EQ(reversed ? 0.4 : 0.2, beam.m_endDelta[1][1]);
    EXPECT_NEAR(reversed ? 180.0 : 0.0, beam.m_planAngle, 1e-9);
  }
}

TEST_F(Beam, TheBandStaysOnTheDrawnSideWhicheverWayTheMemberWasDrawn) {
  // Set before the members are made. The band is 0.25 wide, so an offset of 0.05 to the left
  // leaves 0.2 on the right.
  g_objectSettings->m_beam.m_delta = 0.05;  // the left face 5 cm left of the drawn line
  for (bool rightToLeft : {false, true}) {
    CBeam beam(window_.get(), KIND_BEAM, BEAM_SUBTYPE_BEAM);
    beam.SetNodeXY(0, rightToLeft ? 4 : 0, 0);
    beam.SetNodeXY(1, rightToLeft ? 0 : 4, 0);
    // Drawn westward, the 0.05 side is the south one, so the north face stands at 0.25 - 0.05 =
    // 0.2. The left face is the north one in both passes, because left and right follow the stored
    // left-to-right direction and not the drawn one.
    beam.ApplyDrawingSide();
    beam.RebuildGeometry();
    // Left of an eastward line is north; of a westward one south.
    const double northFace = rightToLeft ? 0.2 : 0.05, southFace = rightToLeft ? -0.05 : -0.2;
    EXPECT_NEAR(northFace, beam.m_leftFace[0].y, 1e-12) << rightToLeft;
    EXPECT_NEAR(southFace, beam.m_rightFace[0].y, 1e-12) << rightToLeft;
  }
}

// Ends at columns

TEST_F(Beam, AnEndAtOneColumnIsCutAtItsOutlineAndAFreeEndDrawsItsLine) {
  // The second argument is half the column's side: the outline runs from -0.2 to 0.2, so both
  // faces of the beam, 0.125 either side of its axis, start at x = 0.2.
  AddColumn({0, 0}, 0.2);
  CBeam* beam = AddBeam({0, 0}, {4, 0});
  Regenerate();
  // The column's own outline closes this end, so an end line here would be drawn twice.
  EXPECT_TRUE(Side(beam, BEAM_SIDE_START).empty());
  ASSERT_EQ(1u, Side(beam, BEAM_SIDE_END).size());
  ExpectPoint({0.2, 0.125}, Side(beam, BEAM_SIDE_LEFT)[0].segment.p1, "left face");
  ExpectPoint({0.2, -0.125}, Side(beam, BEAM_SIDE_RIGHT)[0].segment.p1, "right face");
  // The trimmed corner is also written back to the member's face points, not just to the segments
  // that are drawn.
  ExpectPoint({0.2, 0.125}, beam->m_leftFace[0], "stored left face");
}

TEST_F(Beam, AColumnMetByOneFaceClosesTheEndAlongItsEdge) {
  // The column covers y from 0.1 to 0.5, so it meets the left face at 0.125 but misses the right
  // one at -0.125. Its centre is not on the beam's start, so it is joined to the node at the
  // origin by hand; the joint would not know of it otherwise.
  AddConnected(*window_, new orv::testing::CTestColumn(window_.get(), {0, 0.3}, 0.2), 0)
      ->AddNode(window_->FindOrCreateNode(0, 0), true);
  CBeam* beam = AddBeam({0, 0}, {4, 0});
  Regenerate();
  // Stops the test when the count is wrong, because the next line indexes the first segment.
  ASSERT_EQ(1u, Side(beam, BEAM_SIDE_START).size());
  const Segment2D end = Side(beam, BEAM_SIDE_START)[0].segment;
  // The end line lies on the column's edge at x = 0.2, and the right face is pulled back to it
  // although the column does not touch that face.
  ExpectPoint({0.2, -0.125}, end.p1, "right end of the end line");
  // The node's clipping then ends it at the column's corner.
  ExpectPoint({0.2, 0.1}, end.p2, "left end of the end line");
}

TEST_F(Beam, AnEndAtTwoColumnsDrawsNoEndLine) {
  // Two columns of different size on one node: the larger reaches back to 4 - 0.2 = 3.8 and the
  // smaller only to 3.9, so the cut shows which of them won.
  AddColumn({4, 0}, 0.2);
  AddColumn({4, 0}, 0.1);
  CBeam* beam = AddBeam({0, 0}, {4, 0});
  Regenerate();
  EXPECT_TRUE(Side(beam, BEAM_SIDE_END).empty());
  EXPECT_EQ(1u, Side(beam, BEAM_SIDE_START).size());
  // The node's own clipping cuts the faces at the larger column.
  EXPECT_NEAR(3.8, Side(beam, BEAM_SIDE_LEFT)[0].segment.p2.x, 1e-9);
}

// Joints

TEST_F(Beam, TwoBeamsMeetingAtANodeAreMitred) {
  // East's left face is y = 0.125 and north's right face is x = 0.125; they cross at (0.125,
  // 0.125). The outer faces, y = -0.125 and x = -0.125, cross at (-0.125, -0.125), so east's right
  // face grows past the node while its left face shrinks.
  CBeam* east = AddBeam({0, 0}, {4, 0});
  CBeam* north = AddBeam({0, 0}, {0, 4});
  Regenerate();
  ExpectPoint({0.125, 0.125}, Side(east, BEAM_SIDE_LEFT)[0].segment.p1, "east's left face");
  ExpectPoint({-0.125, -0.125}, Side(east, BEAM_SIDE_RIGHT)[0].segment.p1, "east's right face");
  ExpectPoint({0.125, 0.125}, Side(north, BEAM_SIDE_RIGHT)[0].segment.p1, "north's right face");
  // The mitre joins the two outlines into one, so neither member may draw a line across the joint.
  // East's free end still has its line.
  EXPECT_TRUE(Side(east, BEAM_SIDE_START).empty());
  EXPECT_TRUE(Side(north, BEAM_SIDE_START).empty());
  EXPECT_EQ(1u, Side(east, BEAM_SIDE_END).size());
}

TEST_F(Beam, ItsSideFacesAreItsFacesAsTrimmedAtTheJoint) {
  CBeam* east = AddBeam({0, 0}, {4, 0});
  AddBeam({0, 0}, {0, 4});
  Regenerate();
  Segment2D left{}, right{};
  // The segments have to come from the state after Regenerate: the mitre moves their starts to x =
  // 0.125 and x = -0.125, while the free end stays at x = 4.
  ASSERT_TRUE(east->GetSideFaces(left, right));
  ExpectPoint({0.125, 0.125}, left.p1, "left face at the mitre");
  ExpectPoint({4, 0.125}, left.p2, "left face at the free end");
  ExpectPoint({-0.125, -0.125}, right.p1, "right face at the mitre");
  ExpectPoint({4, -0.125}, right.p2, "right face at the free end");
}

TEST_F(Beam, AJointMeetingBeyondTheFaceLeavesTheEndUnmitred) {
  // The axes are about 7.1 degrees apart, so the facing sides meet 0.125 / tan(3.56 degrees),
  // roughly 2.0 m, from the node. That is past the end of the 0.5 m member but well within the 4 m
  // one, so only the short member gets the option.
  CBeam* shortOne = AddBeam({0, 0}, {0.5, 0});
  CBeam* longOne = AddBeam({0, 0}, {4, 0.5});
  Regenerate();
  EXPECT_TRUE(shortOne->HasOption(OPTION_LTRIM));
  EXPECT_FALSE(longOne->HasOption(OPTION_LTRIM) || longOne->HasOption(OPTION_RTRIM));
}

TEST_F(Beam, ABeamAndAPanelAreNotMitred) {
  CBeam* beam = AddBeam({0, 0}, {4, 0});
  // The panel runs north from the same node and its band covers x from -0.125 to 0.125. That is
  // the layout of the mitre test above, with only the subtype changed.
  AddBeam({0, 0}, {0, 4}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  Regenerate();
  // The right face keeps its corner (a mitre would have moved it), the end line stays, and the panel's band cuts
  // the left face.
  ExpectPoint({0, -0.125}, Side(beam, BEAM_SIDE_RIGHT)[0].segment.p1, "unmitred right face");
  EXPECT_EQ(1u, Side(beam, BEAM_SIDE_START).size());
  ExpectPoint({0.125, 0.125}, Side(beam, BEAM_SIDE_LEFT)[0].segment.p1, "left face cut by the panel");
}

// Slab faces

TEST_F(Beam, ARibbedOrWaffleSlabBesideAFaceHidesThatFace) {
  // Construction 0 is the plain slab, which leaves the face visible; 1 and 2 are the ribbed and
  // waffle forms.
  for (int32_t construction : {0, 1, 2}) {
    // A new window for each pass keeps the slab and beam of the previous one out of the drawing.
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    CBeam* beam = AddBeam({0, 0}, {4, 0});
    // The slab's lower edge runs along y = 0.125, exactly on the beam's left face, so it lies
    // beside that face and not beside the right one.
    auto* slab = new orv::testing::CTestSlabKind(window_.get(), {{0, 0.125}, {4, 0.125}, {4, 4}, {0, 4}}, construction);
    window_->m_objects->Add(slab);
    beam->AddChild(slab);
    Regenerate();
    // A hidden face keeps its segment in the list and only its index drops to 0, so code that
    // walks the sides must look at the index and not just at whether a segment exists.
    EXPECT_EQ(construction == 0 ? 1 : 0, Side(beam, BEAM_SIDE_LEFT)[0].index) << construction;
    EXPECT_EQ(1, Side(beam, BEAM_SIDE_RIGHT)[0].index) << construction;
    // Side 0 is the left face and 1 the right. The slab is found whatever its construction; hiding
    // the face is a separate decision.
    EXPECT_EQ(slab, FindSlabBesideMember(beam, 0));
    EXPECT_EQ(nullptr, FindSlabBesideMember(beam, 1));
    // Drops what was recorded earlier, so that the loop sees only the lines of this Draw. It looks
    // for lines with both ends above y = 0.1, which leaves out the end lines, since they reach
    // down to -0.125.
    window_->m_device.lines.clear();
    beam->Draw();
    for (const Segment2D& line : window_->m_device.lines)
      EXPECT_FALSE(construction != 0 && line.p1.y > 0.1 && line.p2.y > 0.1) << "a hidden face was drawn";
  }
}

// Texts

TEST_F(Beam, SizeTextsGiveWidthAndDepthOrAPanelsLength) {
  // Sizes are given in centimetres: 0.25 m by 0.5 m reads "25/50". For the panel the second figure
  // is its length, so 2 m reads "25/200".
  CBeam* beam = AddBeam({0, 0}, {4, 0});
  CBeam* panel = AddBeam({0, 2}, {2, 2}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  Regenerate();
  EXPECT_EQ("25/50", beam->GetSizeText());
  EXPECT_EQ("25/200", panel->GetSizeText());
  EXPECT_EQ("K14 25/50", beam->GetCombinedText());  // the window's beam counter is 14
  // The panel was added second and takes the next number after the beam's 14, under its own
  // prefix.
  EXPECT_STREQ("P15", panel->m_entityId);
}

TEST_F(Beam, ALongNameMakesACombinedTextThatOverrunsNothing) {
  CBeam* beam = AddBeam({0, 0}, {4, 0});
  // With " 25/50" added, the combined text is 45 characters long, more than the name alone. It has
  // to come through both in memory and in the record.
  const std::string name(39, 'N');
  beam->SetEntityId(name.c_str());
  Regenerate();
  EXPECT_EQ(name + " 25/50", beam->GetCombinedText());
  const std::string path = ProgramPath("long.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kHeader, false);
    beam->Write(&out, nullptr);
    out.Close();
  }
  CBinaryFile in(path.c_str(), ORV_FILE_READ, kHeader, false);
  // Reading through the constructor must rebuild the full combined text; a cut name or text would
  // show in the comparison below.
  CBeam back(in, window_.get(), KIND_BEAM);
  EXPECT_FALSE(in.HasReadFailed());
  EXPECT_EQ(name + " 25/50", back.GetCombinedText());
}

TEST_F(Beam, TextsReadAlongTheMemberFromItsCorners) {
  // After the member is turned, its start is at x = 0, so the text stands at (0.02, -0.1) and
  // reads left to right. Placed from the drawn start it would be at the other end.
  CBeam* beam = AddBeam({4, 0}, {0, 0});  // drawn right to left
  Regenerate();
  EXPECT_NEAR(0.0, beam->m_planAngle, 1e-9);
  // Together, placement 1: the start-right corner plus the name offsets.
  ExpectPoint({0 + 0.02, -0.125 + 0.025}, beam->m_namePosition, "combined text");
}

// Drawing switches

TEST_F(Beam, DisplaySwitchesHideNamesAndHatches) {
  // With the combined text on, name and size would be one string and the searches for each of them
  // below would find neither.
  g_objectSettings->m_beam.m_combined = 0;  // name and size apart
  g_objectSettings->m_panel.m_combined = 0;
  g_objectSettings->m_tieBeam.m_combined = 0;
  // One switch is turned off in each case. The entry is its index in the window's display table,
  // and the two flags say which text must vanish.
  struct Case {
    int32_t kind, subtype, entry;
    bool nameHidden, sizeHidden;
  };
  const Case cases[] = {
      {KIND_BEAM, BEAM_SUBTYPE_BEAM, 44, true, false},   // "Kiriş Adı"
      {KIND_BEAM, BEAM_SUBTYPE_BEAM, 45, false, true},   // "Kiriş Ölçülendirmesi"
      {KIND_BEAM, BEAM_SUBTYPE_PANEL, 44, true, false},  // a panel needs the beam switch too
      {KIND_BEAM, BEAM_SUBTYPE_PANEL, 46, true, false},  // "Panel Adı"
      {KIND_BEAM, BEAM_SUBTYPE_BEAM, 46, false, false},  // a beam ignores the panel's switch
      {KIND_TIE_BEAM, BEAM_SUBTYPE_BEAM, 59, true, false}, {KIND_TIE_BEAM, BEAM_SUBTYPE_BEAM, 44, false, false},
  };
  // Keeps only the strings and does not pass the call on to the recording base, so each text drawn
  // can be looked up by its content.
  struct TextDevice : orv::testing::RecordingDevice {
    using RecordingDevice::RecordingDevice;
    void Text(TextItem& item) override { texts.push_back(item.text); }
    std::vector<std::string> texts;
  };
  for (const Case& c : cases) {
    // A new window brings back the default switches, so each case has just one of them off.
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    TextDevice device(window_.get());
    window_->SetDevice(&device);
    CBeam* beam = AddBeam({0, 0}, {4, 0}, c.kind, c.subtype);
    Regenerate();
    window_->m_display[static_cast<size_t>(c.entry)] = 0;
    beam->Draw();
    // Whole strings are compared, so a name that is merely part of a longer text does not count as
    // drawn.
    const bool name = std::find(device.texts.begin(), device.texts.end(), beam->m_entityId) != device.texts.end();
    const bool size = std::find(device.texts.begin(), device.texts.end(), beam->GetSizeText()) != device.texts.end();
    EXPECT_EQ(!c.nameHidden, name) << c.entry << " " << c.subtype;
    EXPECT_EQ(!c.sizeHidden, size) << c.entry << " " << c.subtype;
    // The device lives only as long as this pass of the loop, while the window outlives it. The
    // window must get its own device back before the local one is destroyed.
    window_->SetDevice(&window_->m_device);
  }
}

// Splitting

TEST_F(Beam, SplittingAtAnEndGivesNothingAndAnInnerNodeMakesTwoMembersJoinedThere) {
  CBeam* beam = AddBeam({0, 0}, {4, 0});
  // The offset puts the far end 0.1 past its node at x = 4. So both the start node and the node
  // made at 4.1 are refused as places to split, as no length would be left on one side.
  beam->m_endDelta[1][0] = 0.1;
  Regenerate();
  EXPECT_EQ(nullptr, beam->SplitAt(beam->GetNode(0), 0));
  EXPECT_EQ(nullptr, beam->SplitAt(window_->FindOrCreateNode(4.1, 0), 0));
  CNode* middle = window_->FindOrCreateNode(1.5, 0);
  // Taken before the split, because afterwards the beam's node 1 is the middle one.
  CNode* endNode = beam->GetNode(1);
  // The original keeps the part from its start to the node, and the returned object is the new
  // member from there to the old end.
  auto* piece = static_cast<CBeam*>(beam->SplitAt(middle, 0));
  ASSERT_NE(nullptr, piece);
  // The piece needs its own handle and must be findable by it in the window; a copied handle would
  // make the two indistinguishable.
  EXPECT_NE(beam->m_handle, piece->m_handle);
  EXPECT_EQ(piece, window_->FindObject(piece->m_handle));
  EXPECT_EQ(middle->GetId(), beam->m_nodeIds[1]);
  EXPECT_EQ(middle->GetId(), piece->m_nodeIds[0]);
  EXPECT_EQ(endNode->GetId(), piece->m_nodeIds[1]);
  EXPECT_TRUE(middle->HasMember(beam) && middle->HasMember(piece));
  // Membership must move with the end: if the old end node still listed the shortened beam, it
  // would trim it at a joint the beam no longer reaches.
  EXPECT_FALSE(endNode->HasMember(beam));
  EXPECT_TRUE(endNode->HasMember(piece));
  // The offset belongs to the old far end, so it goes with the piece, and the beam's new end sits
  // exactly on the middle node at 1.5.
  EXPECT_EQ(0.0, beam->m_endDelta[1][0]);
  EXPECT_EQ(0.1, piece->m_endDelta[1][0]);
  double x = 0, y = 0;
  beam->GetNodeXY(1, &x, &y);
  EXPECT_EQ(1.5, x);
}

TEST_F(Beam, DetachingTakesTheMemberOffBothNodesAndTheMiddleSnapMakesTheNodeThere) {
  CBeam* beam = AddBeam({0, 0}, {4, 2});
  Regenerate();
  // The nodes are fetched while the member is attached, so that their member lists can be checked
  // after it has been taken off.
  CNode* start = beam->GetNode(0);
  CNode* end = beam->GetNode(1);
  ASSERT_TRUE(start && end);
  ASSERT_TRUE(start->HasMember(beam) && end->HasMember(beam));
  beam->Detach();
  EXPECT_FALSE(start->HasMember(beam));
  EXPECT_FALSE(end->HasMember(beam));
  // Undoes Detach: the member is listed at its start node again, and the snap below works on a
  // connected member.
  beam->ReconnectNodes();
  EXPECT_TRUE(beam->GetNode(0)->HasMember(beam));

  // Starts away from the member so that the check proves the point was written. The middle of (0,
  // 0) and (4, 2) is (2, 1), and after the call a node exists there.
  Point2D point{7, 7};
  ASSERT_TRUE(beam->SnapMidPoint(point, true));
  ExpectPoint({2, 1}, point, "middle");
  EXPECT_NE(nullptr, window_->FindNodeAt(2, 1));
}

TEST_F(Beam, AMemberCarryingASlabIsNotSplit) {
  CBeam* beam = AddBeam({0, 0}, {4, 0});
  auto* slab = new orv::testing::CTestSlabKind(window_.get(), {{0, 0}, {4, 0}, {4, 4}}, 0);
  window_->m_objects->Add(slab);
  // The child link is what makes the split refuse; the node at x = 2 would otherwise be a valid
  // inner point.
  beam->AddChild(slab);
  // The expected box and its answer are set up before the call that raises it. The text says that
  // an object with a slab attached could not be split.
  ExpectMessageBox(IDOK, "Döşeme bağlı olan obje bölünemedi !");
  EXPECT_EQ(nullptr, beam->SplitAt(window_->FindOrCreateNode(2, 0), 1));
}

// Point loads

TEST_F(Beam, PointLoadsAtTheSamePlaceCaseAndKindAddUp) {
  CBeam* beam = AddBeam({0, 0}, {4, 0});
  // Loads are placed by the foot of their perpendicular on this span. The points (1, 0.5) and (1,
  // -0.5) both land at position 1, so they merge when case and kind agree too.
  const Segment2D span{{0, 0}, {4, 0}};
  EXPECT_TRUE(beam->AddPointLoad(1, 0.5, span, 2.0, 4, 0));
  EXPECT_TRUE(beam->AddPointLoad(1, -0.5, span, 3.0, 4, 0));  // same foot
  EXPECT_TRUE(beam->AddPointLoad(1, 0, span, 1.0, 5, 0));     // another case
  EXPECT_TRUE(beam->AddPointLoad(1, 0, span, 1.0, 4, 1));     // another kind
  EXPECT_TRUE(beam->AddPointLoad(5, 0, span, 1.0, 4, 0));     // past the end: folded back to 3
  // Five loads leave four records: the first two merge, the next two differ in case or kind, and
  // the last lands elsewhere. A load at x = 5 is 1 past the end and is folded back to 4 - 1 = 3.
  ASSERT_EQ(4u, beam->GetPointLoads().size());
  // The sum 2 + 3 is kept as -5: the sign is turned on storing.
  EXPECT_EQ((BeamPointLoad{1.0f, -5.0f, 4, 0}), beam->GetPointLoads()[0]);
  EXPECT_EQ(3.0f, beam->GetPointLoads()[3].position);
}

// Stored forms

TEST_F(Beam, AMemberRoundTripsThroughItsBinaryRecordAndEveryCutRecordIsRefused) {
  CBeam* beam = AddBeam({0, 0}, {4, 0}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  Regenerate();
  // The two result cells are far apart in the table. Their values, like most of those below, are
  // exact in single precision, so they can be compared without a tolerance.
  beam->SetResultValue(11, 13, 2.5);
  beam->SetResultValue(0, 4, -1.25);
  beam->m_envelope.UpdateIfLarger(3, CDesignEntry{4, 1, 2, 7}, CDesignEntry{5, 1, 2, 8});
  beam->m_rebars.m_values[CRebarRecord::STIRRUP_SPACING] = 15;
  beam->AddPointLoad(1, 0, {{0, 0}, {4, 0}}, 2.0, 4, 0);
  // Index 9 is the last of the ten load values, and index 1 below the last of the two design
  // values, so a reader that stops short in either block is noticed.
  beam->m_loadValues[9] = 3.5;
  beam->m_designValues[1] = 4.5;
  beam->m_endDelta[1][1] = 0.07;
  std::strcpy(beam->m_textureName, "Beton");
  beam->SetOptionFlags(OPTION_REVERSED, true);
  const std::string path = ProgramPath("beam.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kHeader, false);
    // One Write serves both stored forms: the binary file is given here and the other argument is
    // null; the GPD test does the reverse.
    beam->Write(&out, nullptr);
    out.Close();
  }
  // The whole file is held in memory, since the loop further down overwrites it on disk with
  // shorter and shorter-lived copies.
  const std::vector<unsigned char> bytes = FileBytes(path);
  {
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kHeader, false);
    CBeam back(in, window_.get(), KIND_BEAM);
    EXPECT_FALSE(in.HasReadFailed());
    // The reader must use up exactly what the writer put out. A field added to only one of them
    // leaves bytes over or makes the read fail.
    EXPECT_EQ(0, in.GetRemaining());
    EXPECT_EQ(BEAM_SUBTYPE_PANEL, back.m_subtype);
    EXPECT_EQ(2.5f, back.GetResultValue(11, 13));
    EXPECT_EQ(-1.25f, back.GetResultValue(0, 4));
    EXPECT_EQ(beam->m_envelope, back.m_envelope);
    EXPECT_EQ(beam->m_rebars, back.m_rebars);
    EXPECT_EQ(beam->GetPointLoads(), back.GetPointLoads());
    EXPECT_EQ(3.5, back.m_loadValues[9]);
    EXPECT_EQ(4.5, back.m_designValues[1]);
    EXPECT_EQ(0.07, back.m_endDelta[1][1]);
    EXPECT_STREQ("Beton", back.m_textureName);
    EXPECT_EQ(beam->GetSizeText(), back.GetSizeText());
    EXPECT_TRUE(back.HasOption(OPTION_REVERSED));
    EXPECT_EQ(beam->m_hatchPattern, back.m_hatchPattern);
  }
  // Cuts begin where the header is complete, so each failure comes from the record itself and not
  // from a header that does not match.
  const size_t headerSize = std::strlen(kHeader) + 1;
  // Tries each length from the bare header up to one byte short of the full file. The constructor
  // must come back from all of them with the failure noted in the file object.
  for (size_t cut = headerSize; cut < bytes.size(); ++cut) {
    WriteFileBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kHeader, false);
    CBeam back(in, window_.get(), KIND_BEAM);
    EXPECT_TRUE(in.HasReadFailed()) << cut;
  }
}

TEST_F(Beam, APointLoadCountTheFileCannotHoldIsRefusedBeforeAnythingIsAllocated) {
  CBeam* beam = AddBeam({0, 0}, {4, 0});
  beam->AddPointLoad(1, 0, {{0, 0}, {4, 0}}, 2.0, 4, 0);
  const std::string path = ProgramPath("count.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kHeader, false);
    beam->Write(&out, nullptr);
    out.Close();
  }
  std::vector<unsigned char> bytes = FileBytes(path);
  // The count stands before the one 16-byte record, the ten load values, the table, two values, envelope, rebars.
  const size_t countAt = bytes.size() - (16 + 80 + 672 + 16 + CDesignEnvelope::STORED_SIZE + CRebarRecord::SIZE + 4);
  // Guards the sum above: the record holds one load, so the low byte of the count must be 1. If
  // the layout has shifted, the test stops here and does not damage some other field.
  ASSERT_EQ(1, bytes[countAt]);
  // The bytes are stored low first, so this is the highest one and the count becomes 0x7F000001,
  // still positive as a signed number.
  bytes[countAt + 3] = 0x7F;  // two thousand million records
  WriteFileBytes(path, bytes);
  CBinaryFile in(path.c_str(), ORV_FILE_READ, kHeader, false);
  CBeam back(in, window_.get(), KIND_BEAM);
  // The count has to be weighed against what is left in the file, and the list must stay empty,
  // not partly filled.
  EXPECT_TRUE(in.HasReadFailed());
  EXPECT_TRUE(back.GetPointLoads().empty());
}

TEST_F(Beam, AMemberRoundTripsThroughGpdAndAPanelBlockWithoutSubtypeReadsAsSubtypeZero) {
  // The factory can make a beam from a block only while the class is registered, so both reads
  // below happen before Unregister.
  CBeam::Register();
  CBeam* beam = AddBeam({0, 0}, {4, 0}, KIND_TIE_BEAM);
  beam->m_height = 0.6;
  beam->m_wallLoad = 410;
  beam->m_endDelta[0][0] = 0.05;
  beam->m_gamaJ = 0.8;
  const std::string path = ProgramPath("beam.gpd");
  {
    CGpdFile out(path.c_str(), 1);
    beam->Write(nullptr, &out);
    out.Close();
  }
  {
    CGpdFile in(path.c_str(), 0);
    // Moves to the first block; the type and the object are read from the block the file stands
    // on.
    ASSERT_TRUE(in.NextBlock());
    EXPECT_STREQ("CONBEAM", in.GetBlockType());
    const GpdWordInfo* info = nullptr;
    // The returned object belongs to the caller, which is why it is deleted below and not added to
    // the window.
    CDrawObject* object = CreateGpdObject(in, window_.get(), &info);
    ASSERT_NE(nullptr, object);
    auto* back = static_cast<CBeam*>(object);
    // The tie beam shares its block type with the ordinary beam, so its kind has to come from the
    // block's contents.
    EXPECT_EQ(KIND_TIE_BEAM, back->GetKind());
    EXPECT_EQ(0.6, back->m_height);
    EXPECT_EQ(410, back->m_wallLoad);
    EXPECT_EQ(0.05, back->m_endDelta[0][0]);
    EXPECT_EQ(0.8, back->m_gamaJ);
    // The stored handle is kept, even though the original with the same handle is still in the
    // window.
    EXPECT_EQ(beam->m_handle, back->m_handle);
    delete object;
  }
  // Without a path the block is put together in memory, so a block with a single pair can be
  // tested without writing a file.
  CGpdFile block(nullptr, 0);
  block.BeginBlock("PANEL");
  block.AddPair("THICKNESS", "0.3");
  const GpdWordInfo* info = nullptr;
  CDrawObject* panel = CreateGpdObject(block, window_.get(), &info);
  ASSERT_NE(nullptr, panel);
  // The word PANEL alone does not set the panel subtype: it must be stored in the block, or it
  // reads as 0.
  EXPECT_EQ(0, panel->GetSubtype());
  EXPECT_EQ(KIND_BEAM, panel->GetKind());
  delete panel;
  CBeam::Unregister();
}

// Effective kind

TEST_F(Beam, AShortPanelActsAsAColumn) {
  struct Case {
    double length, thickness;
    bool column;
  };
  // The side ratio is 7: a panel shorter than 7 thicknesses is a column, unless it is so short that its
  // thickness is 7 lengths.
  const Case cases[] = {{1.5, 0.25, true}, {1.75, 0.25, false}, {4, 0.25, false}, {0.03, 0.25, false}};
  // With a thickness of 0.25 the limit is 7 * 0.25 = 1.75. A length of 1.5 is below it, and 1.75
  // itself is not, so the comparison is strict. At 0.03, seven lengths make 0.21, less than the
  // thickness, so the panel is no column.
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    // The panel takes its thickness from the settings when it is made, so this has to come before
    // AddBeam.
    g_objectSettings->m_panel.m_thickness = c.thickness;
    CBeam* panel = AddBeam({0, 0}, {c.length, 0}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
    EXPECT_EQ(c.column, panel->PanelActsAsColumn()) << c.length;
    // The stored kind of a panel is KIND_BEAM; this function turns it into a column or a panel by
    // its proportions.
    EXPECT_EQ(c.column ? KIND_COLUMN : KIND_PANEL, GetEffectiveKind(panel)) << c.length;
  }
}

// Loads on members

TEST_F(Beam, APointLoadCountsTheBeamsAndColumnsUnderIt) {
  AddBeam({0, 0}, {4, 0});
  AddBeam({2, -2}, {2, 2});
  AddBeam({0, 1}, {4, 1}, KIND_BEAM, BEAM_SUBTYPE_PANEL);  // panels do not count
  AddColumn({2, 0}, 0.2);
  Regenerate();
  CLoad load(window_.get(), LOAD_TYPE_POINT);
  // The point lies within 0.125 of both beam axes and within 0.2 of the column's centre, which
  // gives three. At x = 3 only the first beam is below it.
  load.SetNodeXY(0, 2.05, 0.05);
  load.CountSupports();
  EXPECT_EQ(3, load.m_supportCount);
  load.SetNodeXY(0, 3, 0.05);
  // Each call counts afresh; were the earlier result kept, this would give 4 and not 1.
  load.CountSupports();
  EXPECT_EQ(1, load.m_supportCount);
}

TEST_F(Beam, APointLoadOnTheMitreOfTwoBeamsAtAColumnCountsAllThree) {
  AddColumn({4, 0}, 0.15);
  AddBeam({0, 0}, {4, 0});
  AddBeam({4, 0}, {4, 4});
  Regenerate();
  // The node lies on the mitre line that the two beams' outlines share, and inside the column.
  CLoad load(window_.get(), LOAD_TYPE_POINT);
  load.SetNodeXY(0, 4, 0);
  load.CountSupports();
  // A point exactly on the border of an outline must count as under the load for both beams, or
  // the joint would lose one or both of them.
  EXPECT_EQ(3, load.m_supportCount);
}

// 3D and section faces

namespace {

// A plan whose storey is 3 m high.
class CThreeMetreStoreyWindow : public orv::testing::StructureTestWindow {
 public:
  // The beam's expected heights rest on this: hanging from 3.0 with a height of 0.5, it reaches
  // down to 2.5.
  double GetStoreyHeight() const override { return 3.0; }
};

}  // namespace

TEST_F(Beam, ItsFacesAreTheBandsFourSidesBottomAndTopAtTheHeightsOfItsKind) {
  window_ = std::make_unique<CThreeMetreStoreyWindow>();
  struct Case {
    int32_t kind, subtype;
    double bottom, top;  // over the storey base
  };
  // 0.5 m high: a beam hangs from the storey's top, a panel stands on its base, a tie beam lies under it.
  const Case cases[] = {{KIND_BEAM, BEAM_SUBTYPE_BEAM, 2.5, 3.0},
                        {KIND_BEAM, BEAM_SUBTYPE_PANEL, 0.0, 0.5},
                        {KIND_TIE_BEAM, BEAM_SUBTYPE_BEAM, -0.5, 0.0}};
  double y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.subtype);
    // 4 m along x, 25 cm wide about its axis; free ends, so the corners are the band's own.
    y += 10;
    CBeam* beam = AddBeam({0, y}, {4, y}, c.kind, c.subtype);
    // The fields are changed before Regenerate, so the face points are worked out from them. An
    // offset of half the thickness centres the band on the axis.
    beam->m_thickness = 0.25;
    beam->m_delta = 0.125;
    beam->m_height = 0.5;
    beam->m_elevation = 0.1;
    std::strcpy(beam->m_textureName, "beton");
    Regenerate();
    // Round the band: start-left, start-right, end-right, end-left.
    const Point2D corners[] = {{0, y + 0.125}, {0, y - 0.125}, {4, y - 0.125}, {4, y + 0.125}};

    CFaceList list;
    // The base height of the list is added to the member's elevation: 6 + 0.1 = 6.1. The beam
    // therefore stands from 8.6 to 9.1.
    list.m_baseZ = 6;
    beam->BuildSectionFaces(&list);
    ASSERT_EQ(list.GetGroups().size(), 1u);
    const CFaceGroup& group = *list.GetGroups()[0];
    EXPECT_STREQ(group.m_material, "beton");
    EXPECT_EQ(group.m_hatchClass, 10);
    ASSERT_EQ(group.m_faces.size(), 6u);
    const double bottom = 6.1 + c.bottom, top = 6.1 + c.top;
    // Side i runs from corner i to the next one, and the remainder brings the fourth side back to
    // corner 0. Vertices 0 and 1 are on the bottom edge, and vertex 2 is on the top.
    for (size_t i = 0; i < 4; ++i) {
      const std::vector<Point3D>& quad = group.m_faces[i]->m_vertices;
      ASSERT_EQ(quad.size(), 4u);
      ExpectPoint(corners[i], {quad[0].x, quad[0].y}, "side start");
      ExpectPoint(corners[(i + 1) % 4], {quad[1].x, quad[1].y}, "side end");
      EXPECT_NEAR(quad[0].z, bottom, 1e-12);
      EXPECT_NEAR(quad[2].z, top, 1e-12);
    }
    // The caps follow the four sides: face 4 is the bottom and face 5 the top, both listed in the
    // same corner order.
    for (size_t f = 4; f < 6; ++f) {
      const std::vector<Point3D>& cap = group.m_faces[f]->m_vertices;
      ASSERT_EQ(cap.size(), 4u);
      for (size_t i = 0; i < 4; ++i) {
        ExpectPoint(corners[i], {cap[i].x, cap[i].y}, "cap");
        EXPECT_NEAR(cap[i].z, f == 4 ? bottom : top, 1e-12);
      }
    }
    // The corners used are kept as the face points.
    ExpectPoint(corners[0], beam->m_leftFace[0], "left start");
    ExpectPoint(corners[3], beam->m_leftFace[1], "left end");
    ExpectPoint(corners[1], beam->m_rightFace[0], "right start");
    ExpectPoint(corners[2], beam->m_rightFace[1], "right end");

    // The wire view has no bottom and top; every mode lifts the member a tenth of a millimetre over its elevation.
    for (int32_t mode : {0, 1, 2}) {
      C3DScene scene(mode);
      beam->BuildRenderFaces(&scene);
      ASSERT_EQ(scene.GetGroups().size(), 1u);
      const auto& faces = scene.GetGroups()[0]->m_faces;
      // Mode 1 is the wire view, with the four sides only.
      EXPECT_EQ(faces.size(), mode == 1 ? 4u : 6u) << mode;
      // The 0.1001 is the elevation of 0.1 plus the lift of 0.0001. The base height of 6 belongs
      // to the section list and does not enter here.
      EXPECT_NEAR(faces[0]->m_vertices[0].z, 0.1001 + c.bottom, 1e-12) << mode;
      EXPECT_NEAR(faces[0]->m_vertices[2].z, 0.1001 + c.top, 1e-12) << mode;
      EXPECT_EQ(faces[0]->m_textureName, "beton");
    }
    C3DScene selectedOnly(0);
    // The beam has not been selected, so it must add no group at all, not even an empty one.
    selectedOnly.m_selectedOnly = 1;
    beam->BuildRenderFaces(&selectedOnly);
    EXPECT_TRUE(selectedOnly.GetGroups().empty());
  }
}

TEST_F(Beam, SlabEdgesHaveNoFacesAndEachKindFollowsItsSectionSwitch) {
  CBeam* edge = AddBeam({0, 0}, {4, 0}, KIND_STRUCT_SLAB_EDGE, BEAM_SUBTYPE_BEAM);
  CBeam* beam = AddBeam({0, 5}, {4, 5});
  CBeam* tie = AddBeam({0, 9}, {4, 9}, KIND_TIE_BEAM);
  Regenerate();
  C3DScene scene(0);
  edge->BuildRenderFaces(&scene);
  EXPECT_TRUE(scene.GetGroups().empty());
  struct Case {
    BYTE beams, tieBeams;
    size_t groups;
  };
  // Switches for beams and tie beams, then the groups expected. The slab edge is offered in each
  // case as well, so a count of 2 with both on also shows that it adds nothing.
  const Case cases[] = {{1, 1, 2}, {0, 1, 1}, {1, 0, 1}, {0, 0, 0}};
  for (const Case& c : cases) {
    CFaceList list;
    list.m_switches.beams = c.beams;
    list.m_switches.tieBeams = c.tieBeams;
    for (CBeam* member : {edge, beam, tie}) member->BuildSectionFaces(&list);
    ASSERT_EQ(list.GetGroups().size(), c.groups);
    if (c.groups == 1) {
      // Tells which member is left by its first vertex, the start-left corner: 5 + 0.125 for the
      // beam or 9 + 0.125 for the tie beam.
      EXPECT_EQ(list.GetGroups()[0]->m_faces[0]->m_vertices[0].y, c.beams ? 5.125 : 9.125);
    }
  }
}

// The previous generation's import

namespace {

// A project of three storeys with the column, beam and axis classes registered.
class BeamImport : public orv::testing::ColumnTest {
 protected:
  // The base is set up first and torn down last, with the classes unregistered in the reverse
  // order in between.
  void SetUp() override {
    ColumnTest::SetUp();
    CBeam::Register();
    CAxis::Register();
  }
  void TearDown() override {
    CAxis::Unregister();
    CBeam::Unregister();
    ColumnTest::TearDown();
  }
  // Returns the path so that the call can stand inside an import's argument; the temporary string
  // lives until that import has returned.
  std::string Write(const char* name, const std::string& text) const {
    orv::testing::WriteFileText(ProgramPath(name), text);
    return ProgramPath(name);
  }
  // Storeys are counted from the top, so 0 is the highest. A null name gives the members of all
  // names.
  std::vector<CBeam*> Members(int32_t storey, const char* name) const {
    std::vector<CBeam*> found;
    CObjectSet* set = Plan(storey)->GetObjectTable();
    CObjectSetNode* node = set->GetFirstNode();
    // The walk is bounded by the count and does not look for a null link at the end. Objects of
    // other classes drop out at the cast.
    for (int32_t n = set->GetCount(); n > 0; --n, node = node->next)
      if (auto* beam = dynamic_cast<CBeam*>(static_cast<CDrawObject*>(node->item)))
        if (!name || std::strcmp(beam->m_entityId, name) == 0) found.push_back(beam);
    return found;
  }
};

// A "_kiris.txt" line on its axis (no offset): name, axis, width, height 50, start and far references, storey number.
std::string BeamLine(const char* name, const char* axis, const char* width, const char* start, const char* far,
                     const char* storey) {
  return orv::testing::Orv6BeamLine(name, axis, "0", width, start, far, storey);
}

}  // namespace

TEST_F(BeamImport, ThePreviousGenerationsImportMakesRealMembersWhereTheirLinesPlaceThem) {
  // Storeys of 3 m; axes A (x = 0), B (x = 5), 1 (y = 0), 2 (y = 4) and 3 (y = 8); 40 cm columns centred on A1
  // and B1 of the lowest storey (their nodes 20 cm from their faces).
  ImportOrv6Storeys(Write("_kot.txt", "3.0\n6.0\n9.0\n").c_str());
  // The imports build on each other: beam lines refer to axes and columns by name, so both must be
  // in the plans before the beams are read.
  ImportOrv6Axes(Write("_aks.txt",
                       "A,,0,2,0,0,0,0,0\n\"B\",,0,2,0,5,0,5,10\n1,,0,1,0,0,0,0,0\n2,1,4,0,0,0,0,0,0\n"
                       "3,1,8,0,0,0,0,0,0\n")
                     .c_str());
  ImportOrv6Columns(
      Write("_kolon.txt", "S1,40,40,0,1,0,0,0,0,0,0,A,1,20,20\nS2,40,40,0,1,0,0,0,0,0,0,B,1,20,20\n").c_str());
  // Remembers how many boxes have been shown so far, so the check after the beam import concerns
  // that import alone.
  const size_t shown = MessageBoxes().size();
  // K2 rests on K3, listed after it, and splits it where it meets it.
  ImportOrv6Beams(
      Write("_kiris.txt", BeamLine("K1", "1", "25", "S1", "S2", "1") + BeamLine("K2", "2", "25", "*A", "K3", "1") +
                              BeamLine("K3", "B", "25", "*1", "*3", "1") + BeamLine("P1", "A", "30", "*1", "*2", "3") +
                              BeamLine("K4", "1", "0", "*A", "*B", "2") + BeamLine("K5", "2", "25", "*A", "*B", "1.5"))
          .c_str());
  EXPECT_EQ(MessageBoxes().size(), shown);

  struct Case {
    const char* name;
    int32_t storey;  // index from the top
    int32_t kind, subtype;
    Point2D start, far;
    double thickness, elevation;
  };
  // K1 runs from the right face of S1 to the left face of S2.
  const Case cases[] = {
      {"K1", 2, KIND_BEAM, BEAM_SUBTYPE_BEAM, {0.2, 0}, {4.8, 0}, 0.25, 0},
      {"K2", 2, KIND_BEAM, BEAM_SUBTYPE_BEAM, {0, 4}, {5, 4}, 0.25, 0},
      {"P1", 0, KIND_BEAM, BEAM_SUBTYPE_PANEL, {0, 0}, {0, 4}, 0.3, 0},
      {"K4", 1, KIND_STRUCT_SLAB_EDGE, BEAM_SUBTYPE_BEAM, {0, 0}, {5, 0}, 0, 0},
      {"K5", 1, KIND_BEAM, BEAM_SUBTYPE_BEAM, {0, 4}, {5, 4}, 0.25, -1.5},
  };
  // The file numbers storeys from the bottom, so its storey 1 is index 2 here. K5's storey 1.5
  // lies halfway between two plans and goes to the upper one, 1.5 m below it. K4 has no width and
  // becomes a slab edge.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<CBeam*> found = Members(c.storey, c.name);
    ASSERT_EQ(found.size(), 1u);
    const CBeam* beam = found[0];
    EXPECT_EQ(beam->GetKind(), c.kind);
    EXPECT_EQ(beam->GetSubtype(), c.subtype);
    ASSERT_EQ(beam->GetPointCount(), 2);
    ExpectPoint(c.start, {beam->m_x[0], beam->m_y[0]}, "start");
    ExpectPoint(c.far, {beam->m_x[1], beam->m_y[1]}, "far end");
    EXPECT_DOUBLE_EQ(beam->m_thickness, c.thickness);
    EXPECT_DOUBLE_EQ(beam->m_height, 0.5);
    EXPECT_DOUBLE_EQ(beam->m_elevation, c.elevation);
  }
  // K1's ends keep their offsets from the columns' nodes.
  const CBeam* k1 = Members(2, "K1")[0];
  // An offset is the member's end less its node: 0.2 - 0 at S1 and 4.8 - 5 at S2. So the ends stay
  // tied to the column nodes though they are drawn at the faces.
  EXPECT_NEAR(k1->m_endDelta[0][0], 0.2, 1e-9);
  EXPECT_NEAR(k1->m_endDelta[1][0], -0.2, 1e-9);
  EXPECT_EQ(k1->GetNode(0), Plan(2)->FindNodeAt(0, 0));
  EXPECT_EQ(k1->GetNode(1), Plan(2)->FindNodeAt(5, 0));
  // K3 stands as two members meeting at K2's end, all three at one node.
  const CNode* joint = Plan(2)->FindNodeAt(5, 4);
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(Members(2, "K2")[0]->GetNode(1), joint);
  const std::vector<CBeam*> k3 = Members(2, "K3");
  // Both pieces keep the name K3, so the search by name finds the two of them.
  ASSERT_EQ(k3.size(), 2u);
  std::vector<double> ends;
  for (const CBeam* piece : k3) {
    EXPECT_TRUE(piece->GetNode(0) == joint || piece->GetNode(1) == joint);
    // The coordinates of both pieces go into one list and are sorted, so the check does not depend
    // on which piece comes first or which way it runs. From (5, 0) to (5, 4) and on to (5, 8)
    // gives 0, 4, 4, 5, 5, 5, 5, 8.
    ends.insert(ends.end(), {piece->m_x[0], piece->m_y[0], piece->m_x[1], piece->m_y[1]});
  }
  std::sort(ends.begin(), ends.end());
  EXPECT_EQ(ends, (std::vector<double>{0, 4, 4, 5, 5, 5, 5, 8}));
}

TEST_F(Beam, ItsBandCornersAreItsCornerPointsForTheFourCornerCodes) {
  // The column trims the start to x = 0.2, which shows that the corners come from the trimmed band
  // and not from the axis ends.
  AddColumn({0, 0}, 0.2);
  CBeam* beam = AddBeam({0, 0}, {4, 0});
  Regenerate();
  // Codes 0 and 1 are the left and right corners at the start, 3 and 4 those at the end. Code 2 is
  // skipped because it is a point on the axis.
  const struct {
    int32_t code;
    Point2D expected;
  } corners[] = {{0, {0.2, 0.125}}, {1, {0.2, -0.125}}, {3, {4, 0.125}}, {4, {4, -0.125}}};
  for (const auto& c : corners) {
    Point2D corner{};
    EXPECT_TRUE(beam->GetBandCorner(c.code, corner)) << c.code;
    ExpectPoint(c.expected, corner, "band corner");
  }
  // A refused code must return false and leave the caller's point as it was, so the point starts
  // with a value no corner has.
  Point2D untouched{9, 9};
  EXPECT_FALSE(beam->GetBandCorner(2, untouched));
  ExpectPoint({9, 9}, untouched, "the axis start is no band corner");
}
