// The linear member: direction, ends at columns, joints, slab faces, texts, splitting, point loads and stored forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "model/BinaryFile.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "structure/Beam.h"
#include "structure/EffectiveKind.h"
#include "structure/Load.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/structure/StructureTestWindow.h"

using orv::testing::ExpectMessageBox;
using orv::testing::FileBytes;
using orv::testing::WriteFileBytes;

namespace {

constexpr const char* kHeader = "TEST FILE\r\n";

class Beam : public orv::testing::StructureTest {};

void ExpectPoint(const Point2D& expected, const Point2D& actual, const char* what) {
  EXPECT_NEAR(expected.x, actual.x, 1e-9) << what;
  EXPECT_NEAR(expected.y, actual.y, 1e-9) << what;
}

}  // namespace

// Direction

TEST_F(Beam, AMemberDrawnRightToLeftIsStoredLeftToRightUnlessItsDirectionIsReversed) {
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
  g_objectSettings->m_beam.m_delta = 0.05;  // the left face 5 cm left of the drawn line
  for (bool rightToLeft : {false, true}) {
    CBeam beam(window_.get(), KIND_BEAM, BEAM_SUBTYPE_BEAM);
    beam.SetNodeXY(0, rightToLeft ? 4 : 0, 0);
    beam.SetNodeXY(1, rightToLeft ? 0 : 4, 0);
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
  AddColumn({0, 0}, 0.2);
  CBeam* beam = AddBeam({0, 0}, {4, 0});
  Regenerate();
  EXPECT_TRUE(Side(beam, BEAM_SIDE_START).empty());
  ASSERT_EQ(1u, Side(beam, BEAM_SIDE_END).size());
  ExpectPoint({0.2, 0.125}, Side(beam, BEAM_SIDE_LEFT)[0].segment.p1, "left face");
  ExpectPoint({0.2, -0.125}, Side(beam, BEAM_SIDE_RIGHT)[0].segment.p1, "right face");
  ExpectPoint({0.2, 0.125}, beam->m_leftFace[0], "stored left face");
}

TEST_F(Beam, AColumnMetByOneFaceClosesTheEndAlongItsEdge) {
  AddConnected(*window_, new orv::testing::CTestColumn(window_.get(), {0, 0.3}, 0.2), 0)
      ->AddNode(window_->FindOrCreateNode(0, 0), true);
  CBeam* beam = AddBeam({0, 0}, {4, 0});
  Regenerate();
  ASSERT_EQ(1u, Side(beam, BEAM_SIDE_START).size());
  const Segment2D end = Side(beam, BEAM_SIDE_START)[0].segment;
  ExpectPoint({0.2, -0.125}, end.p1, "right end of the end line");
  // The node's clipping then ends it at the column's corner.
  ExpectPoint({0.2, 0.1}, end.p2, "left end of the end line");
}

TEST_F(Beam, AnEndAtTwoColumnsDrawsNoEndLine) {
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
  CBeam* east = AddBeam({0, 0}, {4, 0});
  CBeam* north = AddBeam({0, 0}, {0, 4});
  Regenerate();
  ExpectPoint({0.125, 0.125}, Side(east, BEAM_SIDE_LEFT)[0].segment.p1, "east's left face");
  ExpectPoint({-0.125, -0.125}, Side(east, BEAM_SIDE_RIGHT)[0].segment.p1, "east's right face");
  ExpectPoint({0.125, 0.125}, Side(north, BEAM_SIDE_RIGHT)[0].segment.p1, "north's right face");
  EXPECT_TRUE(Side(east, BEAM_SIDE_START).empty());
  EXPECT_TRUE(Side(north, BEAM_SIDE_START).empty());
  EXPECT_EQ(1u, Side(east, BEAM_SIDE_END).size());
}

TEST_F(Beam, AJointMeetingBeyondTheFaceLeavesTheEndUnmitred) {
  CBeam* shortOne = AddBeam({0, 0}, {0.5, 0});
  CBeam* longOne = AddBeam({0, 0}, {4, 0.5});
  Regenerate();
  EXPECT_TRUE(shortOne->HasOption(OPTION_LTRIM));
  EXPECT_FALSE(longOne->HasOption(OPTION_LTRIM) || longOne->HasOption(OPTION_RTRIM));
}

TEST_F(Beam, ABeamAndAPanelAreNotMitred) {
  CBeam* beam = AddBeam({0, 0}, {4, 0});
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
  for (int32_t construction : {0, 1, 2}) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    CBeam* beam = AddBeam({0, 0}, {4, 0});
    auto* slab = new orv::testing::CTestSlabKind(window_.get(), {{0, 0.125}, {4, 0.125}, {4, 4}, {0, 4}}, construction);
    window_->m_objects->Add(slab);
    beam->AddChild(slab);
    Regenerate();
    EXPECT_EQ(construction == 0 ? 1 : 0, Side(beam, BEAM_SIDE_LEFT)[0].index) << construction;
    EXPECT_EQ(1, Side(beam, BEAM_SIDE_RIGHT)[0].index) << construction;
    EXPECT_EQ(slab, beam->FindSlabOnSide(0));
    EXPECT_EQ(nullptr, beam->FindSlabOnSide(1));
    window_->m_device.lines.clear();
    beam->Draw();
    for (const Segment2D& line : window_->m_device.lines)
      EXPECT_FALSE(construction != 0 && line.p1.y > 0.1 && line.p2.y > 0.1) << "a hidden face was drawn";
  }
}

// Texts

TEST_F(Beam, SizeTextsGiveWidthAndDepthOrAPanelsLength) {
  CBeam* beam = AddBeam({0, 0}, {4, 0});
  CBeam* panel = AddBeam({0, 2}, {2, 2}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  Regenerate();
  EXPECT_EQ("25/50", beam->GetSizeText());
  EXPECT_EQ("25/200", panel->GetSizeText());
  EXPECT_EQ("K14 25/50", beam->GetCombinedText());  // the window's beam counter is 14
  EXPECT_STREQ("P15", panel->m_entityId);
}

TEST_F(Beam, ALongNameMakesACombinedTextThatOverrunsNothing) {
  CBeam* beam = AddBeam({0, 0}, {4, 0});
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
  CBeam back(in, window_.get(), KIND_BEAM);
  EXPECT_FALSE(in.HasReadFailed());
  EXPECT_EQ(name + " 25/50", back.GetCombinedText());
}

TEST_F(Beam, TextsReadAlongTheMemberFromItsCorners) {
  CBeam* beam = AddBeam({4, 0}, {0, 0});  // drawn right to left
  Regenerate();
  EXPECT_NEAR(0.0, beam->m_planAngle, 1e-9);
  // Together, placement 1: the start-right corner plus the name offsets.
  ExpectPoint({0 + 0.02, -0.125 + 0.025}, beam->m_namePosition, "combined text");
}

// Drawing switches

TEST_F(Beam, DisplaySwitchesHideNamesAndHatches) {
  g_objectSettings->m_beam.m_flag255 = 0;  // name and size apart
  g_objectSettings->m_panel.m_flag255 = 0;
  g_objectSettings->m_tieBeam.m_flag255 = 0;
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
  struct TextDevice : orv::testing::RecordingDevice {
    using RecordingDevice::RecordingDevice;
    void Text(TextItem& item) override { texts.push_back(item.text); }
    std::vector<std::string> texts;
  };
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    TextDevice device(window_.get());
    window_->SetDevice(&device);
    CBeam* beam = AddBeam({0, 0}, {4, 0}, c.kind, c.subtype);
    Regenerate();
    window_->m_display[static_cast<size_t>(c.entry)] = 0;
    beam->Draw();
    const bool name = std::find(device.texts.begin(), device.texts.end(), beam->m_entityId) != device.texts.end();
    const bool size = std::find(device.texts.begin(), device.texts.end(), beam->GetSizeText()) != device.texts.end();
    EXPECT_EQ(!c.nameHidden, name) << c.entry << " " << c.subtype;
    EXPECT_EQ(!c.sizeHidden, size) << c.entry << " " << c.subtype;
    window_->SetDevice(&window_->m_device);
  }
}

// Splitting

TEST_F(Beam, SplittingAtAnEndGivesNothingAndAnInnerNodeMakesTwoMembersJoinedThere) {
  CBeam* beam = AddBeam({0, 0}, {4, 0});
  beam->m_endDelta[1][0] = 0.1;
  Regenerate();
  EXPECT_EQ(nullptr, beam->SplitAt(beam->GetNode(0), 0));
  EXPECT_EQ(nullptr, beam->SplitAt(window_->FindOrCreateNode(4.1, 0), 0));
  CNode* middle = window_->FindOrCreateNode(1.5, 0);
  CNode* endNode = beam->GetNode(1);
  auto* piece = static_cast<CBeam*>(beam->SplitAt(middle, 0));
  ASSERT_NE(nullptr, piece);
  EXPECT_NE(beam->m_handle, piece->m_handle);
  EXPECT_EQ(piece, window_->FindObject(piece->m_handle));
  EXPECT_EQ(middle->GetId(), beam->m_nodeIds[1]);
  EXPECT_EQ(middle->GetId(), piece->m_nodeIds[0]);
  EXPECT_EQ(endNode->GetId(), piece->m_nodeIds[1]);
  EXPECT_TRUE(middle->HasMember(beam) && middle->HasMember(piece));
  EXPECT_FALSE(endNode->HasMember(beam));
  EXPECT_TRUE(endNode->HasMember(piece));
  EXPECT_EQ(0.0, beam->m_endDelta[1][0]);
  EXPECT_EQ(0.1, piece->m_endDelta[1][0]);
  double x = 0, y = 0;
  beam->GetNodeXY(1, &x, &y);
  EXPECT_EQ(1.5, x);
}

TEST_F(Beam, AMemberCarryingASlabIsNotSplit) {
  CBeam* beam = AddBeam({0, 0}, {4, 0});
  auto* slab = new orv::testing::CTestSlabKind(window_.get(), {{0, 0}, {4, 0}, {4, 4}}, 0);
  window_->m_objects->Add(slab);
  beam->AddChild(slab);
  ExpectMessageBox(IDOK, "Döşeme bağlı olan obje bölünemedi !");
  EXPECT_EQ(nullptr, beam->SplitAt(window_->FindOrCreateNode(2, 0), 1));
}

// Point loads

TEST_F(Beam, PointLoadsAtTheSamePlaceCaseAndKindAddUp) {
  CBeam* beam = AddBeam({0, 0}, {4, 0});
  const Segment2D span{{0, 0}, {4, 0}};
  EXPECT_TRUE(beam->AddPointLoad(1, 0.5, span, 2.0, 4, 0));
  EXPECT_TRUE(beam->AddPointLoad(1, -0.5, span, 3.0, 4, 0));  // same foot
  EXPECT_TRUE(beam->AddPointLoad(1, 0, span, 1.0, 5, 0));     // another case
  EXPECT_TRUE(beam->AddPointLoad(1, 0, span, 1.0, 4, 1));     // another kind
  EXPECT_TRUE(beam->AddPointLoad(5, 0, span, 1.0, 4, 0));     // past the end: folded back to 3
  ASSERT_EQ(4u, beam->GetPointLoads().size());
  EXPECT_EQ((BeamPointLoad{1.0f, -5.0f, 4, 0}), beam->GetPointLoads()[0]);
  EXPECT_EQ(3.0f, beam->GetPointLoads()[3].position);
}

// Stored forms

TEST_F(Beam, AMemberRoundTripsThroughItsBinaryRecordAndEveryCutRecordIsRefused) {
  CBeam* beam = AddBeam({0, 0}, {4, 0}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  Regenerate();
  beam->SetResultValue(11, 13, 2.5);
  beam->SetResultValue(0, 4, -1.25);
  beam->m_envelope.UpdateIfLarger(3, CDesignEntry{4, 1, 2, 7}, CDesignEntry{5, 1, 2, 8});
  beam->m_rebars.m_values[CRebarRecord::STIRRUP_SPACING] = 15;
  beam->AddPointLoad(1, 0, {{0, 0}, {4, 0}}, 2.0, 4, 0);
  beam->m_loadValues[9] = 3.5;
  beam->m_designValues[1] = 4.5;
  beam->m_endDelta[1][1] = 0.07;
  std::strcpy(beam->m_textureName, "Beton");
  beam->SetOptionFlags(OPTION_REVERSED, true);
  const std::string path = ProgramPath("beam.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kHeader, false);
    beam->Write(&out, nullptr);
    out.Close();
  }
  const std::vector<unsigned char> bytes = FileBytes(path);
  {
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kHeader, false);
    CBeam back(in, window_.get(), KIND_BEAM);
    EXPECT_FALSE(in.HasReadFailed());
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
  const size_t headerSize = std::strlen(kHeader) + 1;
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
  ASSERT_EQ(1, bytes[countAt]);
  bytes[countAt + 3] = 0x7F;  // two thousand million records
  WriteFileBytes(path, bytes);
  CBinaryFile in(path.c_str(), ORV_FILE_READ, kHeader, false);
  CBeam back(in, window_.get(), KIND_BEAM);
  EXPECT_TRUE(in.HasReadFailed());
  EXPECT_TRUE(back.GetPointLoads().empty());
}

TEST_F(Beam, AMemberRoundTripsThroughGpdAndAPanelBlockWithoutSubtypeReadsAsSubtypeZero) {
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
    ASSERT_TRUE(in.NextBlock());
    EXPECT_STREQ("CONBEAM", in.GetBlockType());
    const GpdWordInfo* info = nullptr;
    CDrawObject* object = CreateGpdObject(in, window_.get(), &info);
    ASSERT_NE(nullptr, object);
    auto* back = static_cast<CBeam*>(object);
    EXPECT_EQ(KIND_TIE_BEAM, back->GetKind());
    EXPECT_EQ(0.6, back->m_height);
    EXPECT_EQ(410, back->m_wallLoad);
    EXPECT_EQ(0.05, back->m_endDelta[0][0]);
    EXPECT_EQ(0.8, back->m_gamaJ);
    EXPECT_EQ(beam->m_handle, back->m_handle);
    delete object;
  }
  CGpdFile block(nullptr, 0);
  block.BeginBlock("PANEL");
  block.AddPair("THICKNESS", "0.3");
  const GpdWordInfo* info = nullptr;
  CDrawObject* panel = CreateGpdObject(block, window_.get(), &info);
  ASSERT_NE(nullptr, panel);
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
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    g_objectSettings->m_panel.m_thickness = c.thickness;
    CBeam* panel = AddBeam({0, 0}, {c.length, 0}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
    EXPECT_EQ(c.column, panel->PanelActsAsColumn()) << c.length;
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
  load.SetNodeXY(0, 2.05, 0.05);
  load.CountSupports();
  EXPECT_EQ(3, load.m_supportCount);
  load.SetNodeXY(0, 3, 0.05);
  load.CountSupports();
  EXPECT_EQ(1, load.m_supportCount);
}
