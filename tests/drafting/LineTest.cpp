// Lines: their drafting defaults, snaps, nodes, line equation, drawing in their line type, and their stored forms in
// project and GPD files.
#include "drafting/Line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "foundation/ObjectSet.h"
#include "model/BinaryFile.h"
#include "model/GpdFile.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectKinds.h"
#include "platform/testing/Golden.h"
#include "tests/drafting/DraftingFixture.h"

namespace {

using orv::testing::DraftingProjectTest;
using orv::testing::DraftingTest;
using orv::testing::FileText;

// Checks lines in a test window and, further down, in whole projects written to files and read
// back. Make builds a line from two points and hands it to the window's object set without
// touching the node table, so a test decides itself when nodes appear, through Connect, AttachNode
// or a recording snap. New lines take their style from g_objectSettings->m_drafting, which
// SetDefaults fills and StoreDefaults writes. Line types are held as pointers into a table but
// stored by name, so the tests compare pointers after a name has been looked up again.
class Line : public DraftingTest {
 protected:
  CLine* Make(Point2D a, Point2D b) {
    auto* line = new CLine(window.get());
    line->SetNodeXY(0, a.x, a.y);
    line->SetNodeXY(1, b.x, b.y);
    line->AssignHandle();
    window->m_objects->Add(line);
    return line;
  }
  void SetDefaults(int32_t color, const char* lineType, int32_t thickness) {
    CDraftingSettings& d = g_objectSettings->m_drafting;
    d.m_color = color;
    // The buffer is cleared first and the copy stops one short of its end, so the name is
    // terminated even when it is too long.
    std::memset(d.m_lineType, 0, sizeof d.m_lineType);
    std::strncpy(d.m_lineType, lineType, sizeof d.m_lineType - 1);
    d.m_lineThickness = thickness;
  }
};

// The lines here live on the stack and are never added to the window. Both points start at 0, and
// m_thickness stays 0 while m_lineThickness takes the setting: they are separate values.
TEST_F(Line, ANewLineTakesTheDraftingDefaults) {
  struct Case {
    const char* setting;
    const char* lineType;
  };
  // Names are matched exactly: another case or an unknown name is the first line type.
  const Case cases[] = {
      {"DASHDOT2", "DASHDOT2"}, {"dashed", "CONTINUOUS"}, {"NOSUCH", "CONTINUOUS"}, {"", "CONTINUOUS"}};
  for (const Case& c : cases) {
    SetDefaults(4, c.setting, 3);
    CLine line(window.get());
    EXPECT_EQ(line.m_lineType, Type(c.lineType)) << c.setting;
    EXPECT_EQ(line.m_color, 4);
    EXPECT_EQ(line.m_lineThickness, 3);
  }
  CLine line(window.get());
  EXPECT_EQ(line.GetKind(), KIND_LINE);
  EXPECT_EQ(line.m_reserved, 2);
  EXPECT_EQ(line.GetPointCount(), 2);
  EXPECT_EQ(line.m_nodeIds.size(), 2u);
  EXPECT_EQ(line.m_x[1], 0);
  EXPECT_EQ(line.m_thickness, 0);
}

TEST_F(Line, StoreDefaultsHandsItsStyleToTheNextLine) {
  CLine* line = Make({0, 0}, {1, 0});
  line->m_color = 6;
  line->SetLinetype(Type("PHANTOM4"));
  line->SetLineWidth(5);
  // The settings keep the line type's name, not its pointer; the next line looks the name up
  // again.
  line->StoreDefaults();
  EXPECT_EQ(g_objectSettings->m_drafting.m_color, 6);
  EXPECT_STREQ(g_objectSettings->m_drafting.m_lineType, "PHANTOM4");
  EXPECT_EQ(g_objectSettings->m_drafting.m_lineThickness, 5);
  CLine next(window.get());
  EXPECT_EQ(next.m_lineType, Type("PHANTOM4"));
  EXPECT_EQ(next.m_color, 6);
  EXPECT_EQ(next.m_lineThickness, 5);
  // SetLinetype turns null into the first line type. Assigning m_lineType directly, as the drawing
  // test does, leaves it null.
  next.SetLinetype(nullptr);
  EXPECT_EQ(next.m_lineType, Type("CONTINUOUS"));
}

TEST_F(Line, SnapsFindTheMiddleTheNearerEndAndTheFootOfThePerpendicular) {
  CLine* line = Make({1, 1}, {5, 1});
  struct Case {
    const char* snap;
    Point2D given;
    Point2D snapped;
  };
  // The line runs from x = 1 to x = 5 at y = 1. The middle ignores the given point. For the end,
  // 2.99 is 1.99 from the first end and 2.01 from the second, so the first wins. The foot of the
  // perpendicular is not held within the ends, so (7, 1) stays where it is.
  const Case cases[] = {
      {"middle", {2, 7}, {3, 1}},       {"end", {3, 1}, {5, 1}},  // exactly between the ends: the second end
      {"end", {3, 5}, {5, 1}},          {"end", {2.99, 1}, {1, 1}},
      {"end", {3.01, 0}, {5, 1}},       {"nearest", {3, 4}, {3, 1}},  // above the middle
      {"nearest", {4.5, -2}, {4.5, 1}}, {"nearest", {7, 1}, {7, 1}},  // beyond the end, on the line
  };
  for (const Case& c : cases) {
    Point2D p = c.given;
    const std::string snap = c.snap;
    const bool done = snap == "middle" ? line->SnapMidPoint(p, false)
                      : snap == "end"  ? line->SnapEndPoint(p, false)
                                       : line->SnapNearestPoint(p, false);
    EXPECT_TRUE(done);
    EXPECT_NEAR(p.x, c.snapped.x, 1e-12) << c.snap << " " << c.given.x << "," << c.given.y;
    EXPECT_NEAR(p.y, c.snapped.y, 1e-12) << c.snap << " " << c.given.x << "," << c.given.y;
  }
  // Snapping with false only moves the point: it makes no node and records none.
  EXPECT_EQ(window->snapNode, nullptr);
  EXPECT_EQ(window->m_nodes->GetCount(), 0);
}

TEST_F(Line, ARecordingSnapLeavesTheNodeThereForTheCommand) {
  CLine* line = Make({0, 0}, {4, 2});
  Point2D p{1, 1};
  // The middle of (0, 0) and (4, 2) is (2, 1). With true, a node is made there and left in the
  // window's snapNode.
  ASSERT_TRUE(line->SnapMidPoint(p, true));
  ASSERT_NE(window->snapNode, nullptr);
  EXPECT_EQ(window->snapNode->GetX(), 2);
  EXPECT_EQ(window->snapNode->GetY(), 1);
  CNode* middle = window->snapNode;
  p = {0.1, 0.1};
  ASSERT_TRUE(line->SnapEndPoint(p, true));
  EXPECT_EQ(window->snapNode, window->FindNodeAt(0, 0));
  p = {2.2, 0.9};
  ASSERT_TRUE(line->SnapMidPoint(p, true));
  EXPECT_EQ(window->snapNode, middle);  // found, not made again
  // Three snaps gave two nodes, one at the middle and one at the end (0, 0), because the third
  // found the middle's node again.
  EXPECT_EQ(window->m_nodes->GetCount(), 2);
}

TEST_F(Line, LineEquationAndSegment) {
  struct Case {
    Point2D a, b;
    Line2D line;
  };
  // The equation is a*x + b*y + c = 0 with (a, b) of length 1. For (0, 1) to (1, 2) the normal is
  // (-h, h), and putting in the first point gives h * 1 - h = 0.
  const double h = std::sqrt(0.5);
  const Case cases[] = {
      {{0, 0}, {1, 0}, {0, 1, 0}},  // b >= 0 when c is 0
      {{1, 0}, {0, 0}, {0, 1, 0}},
      {{0, 1}, {1, 2}, {-h, h, -h}},  // c <= 0
      {{3, -1}, {3, 4}, {1, 0, -3}},
  };
  for (const Case& c : cases) {
    CLine* line = Make(c.a, c.b);
    Line2D l{};
    ASSERT_TRUE(line->GetLineEquation(l));
    EXPECT_NEAR(l.a, c.line.a, 1e-12) << c.a.x << "," << c.a.y;
    EXPECT_NEAR(l.b, c.line.b, 1e-12);
    EXPECT_NEAR(l.c, c.line.c, 1e-12);
    // The equation is the same whichever way the line runs, as the first two cases show, but the
    // segment keeps the order of the points.
    Segment2D s{};
    ASSERT_TRUE(line->GetSegment(s));
    EXPECT_EQ(s.p1.x, c.a.x);
    EXPECT_EQ(s.p2.y, c.b.y);
  }
}

TEST_F(Line, ConnectedLineFollowsItsNodesAndLeavesThemOnDetach) {
  CLine* line = Make({0, 0}, {3, 0});
  // Connect makes the nodes missing at the two ends and enters the line as a member of both.
  line->Connect();
  CNode* start = window->FindNodeAt(0, 0);
  CNode* end = window->FindNodeAt(3, 0);
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(line->GetNode(0), start);
  EXPECT_EQ(line->GetNode(1), end);
  EXPECT_TRUE(start->HasMember(line));
  EXPECT_TRUE(end->HasMember(line));

  end->SetPosition(0, 3);
  // Moving a node does not move the line by itself; FollowNodes copies the position over and works
  // out the angle again. From (0, 0) to (0, 3) that is 90 degrees.
  line->FollowNodes();
  EXPECT_EQ(line->m_x[1], 0);
  EXPECT_EQ(line->m_y[1], 3);
  EXPECT_NEAR(line->m_planAngle, 90, 1e-9);

  // Nodes that no longer resolve leave the points alone.
  line->m_nodeIds[1] = 999;
  end->SetPosition(5, 5);
  line->FollowNodes();
  EXPECT_EQ(line->m_y[1], 3);

  // The real identifier goes back first, because Detach has to find the end node in order to take
  // the line off its list. The nodes themselves stay in the window.
  line->m_nodeIds[1] = window->GetNodeId(end);
  line->Detach();
  EXPECT_FALSE(start->HasMember(line));
  EXPECT_FALSE(end->HasMember(line));

  // AttachNode keeps the node's identifier and lists the line there, so that the node counts as used.
  line->SetNodeXY(1, 8, 8);
  CNode* made = line->AttachNode(1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(line->GetNode(1), made);
  EXPECT_TRUE(made->HasMember(line));
  // A line has points 0 and 1 only, so index 2 gives no node.
  EXPECT_EQ(line->AttachNode(2), nullptr);

  // Point 0 has been off its node's list since Detach; reconnecting enters the line there again
  // and keeps the membership at the new node.
  line->ReconnectNodes();
  EXPECT_TRUE(start->HasMember(line));
  EXPECT_TRUE(made->HasMember(line));
}

TEST_F(Line, ALineWhoseNodeIdentifiersWereDroppedConnectsAgain) {
  CLine* line = Make({1, 1}, {2, 1});
  line->m_nodeIds.clear();  // as the link repair leaves a line read without its nodes
  // With no identifiers to fill, this call makes no node; Connect is what builds the list of two
  // again.
  line->ConnectPointNodes();
  EXPECT_EQ(window->m_nodes->GetCount(), 0);
  line->Connect();
  ASSERT_EQ(line->m_nodeIds.size(), 2u);
  EXPECT_TRUE(line->GetNode(1)->HasMember(line));
  line->m_nodeIds.resize(1);
  // The missing second identifier is filled from the node already standing at that point, so the
  // window still holds two nodes.
  line->ReconnectNodes();
  ASSERT_EQ(line->m_nodeIds.size(), 2u);
  EXPECT_EQ(window->m_nodes->GetCount(), 2);
}

TEST_F(Line, UpdatePointsListsTheLineAtItsNodesAndSetsItsAngle) {
  CLine* line = Make({1, 1}, {0, 2});
  line->AttachNode(0);
  line->AttachNode(1);
  line->UpdatePoints();
  EXPECT_TRUE(line->GetNode(0)->HasMember(line));
  EXPECT_TRUE(line->GetNode(1)->HasMember(line));
  // From (1, 1) to (0, 2) the step is (-1, 1), which points to 135 degrees: the angle follows the
  // direction from point 0 to point 1 and is not folded into a half turn.
  EXPECT_NEAR(line->m_planAngle, 135, 1e-9);
}

TEST_F(Line, CloneCopiesItsStyle) {
  CLine* line = Make({1, 2}, {3, 4});
  line->SetLinetype(Type("DOT4"));
  line->SetLineWidth(7);
  line->m_color = 9;
  // The caller owns the clone, which is not added to the window. It carries the same handle as the
  // line it was made from, so a handle alone does not tell the two apart.
  std::unique_ptr<CDrawObject> copy(line->Clone());
  auto* clone = dynamic_cast<CLine*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->m_lineType, Type("DOT4"));
  EXPECT_EQ(clone->m_lineThickness, 7);
  EXPECT_EQ(clone->m_color, 9);
  EXPECT_EQ(clone->m_handle, line->m_handle);
  EXPECT_EQ(clone->m_y[1], 4);
}

TEST_F(Line, FactoriesMakeLinesOfTheirKind) {
  std::unique_ptr<CDrawObject> made(CreateNewObject(KIND_LINE, window.get()));
  ASSERT_NE(dynamic_cast<CLine*>(made.get()), nullptr);
  // After false the kind has no maker any more, and asking for it gives null.
  RegisterDraftingClasses(false);
  EXPECT_EQ(CreateNewObject(KIND_LINE, window.get()), nullptr);
}

TEST_F(Line, TheModelsCreatorMakesARealLine) {
  // Defaults that differ from the arguments show which side wins: colour 5 and DASHDOT2 come from
  // the call, not 3 and DASHED from the settings.
  SetDefaults(3, "DASHED", 4);
  CDrawObject* made = CreateLineObject(window.get(), 5, "DASHDOT2", {1, 1}, {4, 1});
  auto* line = dynamic_cast<CLine*>(made);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->m_color, 5);
  EXPECT_EQ(line->m_lineType, Type("DASHDOT2"));
  EXPECT_EQ(line->m_lineThickness, 1);  // the creator's own pen width
  // The creator has already added the line to the window and connected it to its nodes, so the
  // test neither adds nor deletes it.
  EXPECT_EQ(window->FindObject(line->m_handle), line);
  EXPECT_TRUE(line->GetNode(0)->HasMember(line));
  EXPECT_NEAR(line->m_extents.maxX, 4, 0.05);
}

TEST_F(Line, ADashedLineDrawsInItsPenAndPattern) {
  CLine* line = Make({0.5, 0.5}, {5.5, 3.5});
  line->SetLinetype(Type("DASHED"));
  line->m_color = 1;
  line->SetLineWidth(2);
  CLine* solid = Make({0.5, 3.5}, {5.5, 0.5});
  solid->m_color = 5;
  solid->m_lineType = nullptr;  // an empty list of line types draws solid
  Painting painting(*window);
  line->Render(false);
  EXPECT_EQ(painting.device.GetPenWidth(), 2);
  EXPECT_EQ(painting.device.GetLinetype(), Type("DASHED"));
  // Drawn second on purpose: the dashed line has left its pattern in the drawing header, and a
  // null line type has to set the current type and the pattern length back to 0.
  solid->Render(false);
  EXPECT_EQ(window->m_tables->header->currentLineType, 0);
  EXPECT_EQ(window->m_tables->header->patternLength, 0);
  line->DrawGrips();
  EXPECT_EQ(window->markers.size(), 4u);  // each end and the middle, from both edges of the closed pair
  EXPECT_TRUE(MatchesGolden(painting.canvas.dc(), "drafting/line-dashed"));
}

TEST_F(Line, APreviewIsAPlainLineUnlessItIsSwitchedOff) {
  CLine* line = Make({0, 0}, {1, 1});
  // Clears what the device recorded before, so the count below is the preview's own. It is not
  // cleared again after the flag is set: a count still at 1 means that the second call drew
  // nothing.
  window->m_device.lines.clear();
  line->DrawPreview();
  ASSERT_EQ(window->m_device.lines.size(), 1u);
  line->SetStatusFlags(OBJECT_NO_PREVIEW, true);
  line->DrawPreview();
  EXPECT_EQ(window->m_device.lines.size(), 1u);
}

// Stored forms

class LineFiles : public DraftingProjectTest {};

TEST_F(LineFiles, ALineRoundTripsThroughProjectAndGpdFiles) {
  auto* line = Add<CLine>({{1, 2}, {4.5, -3}});
  line->SetLinetype(FindLineTypeIn(lineTypes, "DASHDOT2"));
  line->SetLineWidth(3);
  line->m_color = 12;
  line->SetEntityId("Kenar");
  // Thickness 0 is the case where the two formats differ: the project file keeps it, the GPD file
  // leaves it out.
  auto* thin = Add<CLine>({{0, 0}, {1, 1}});
  thin->SetLineWidth(0);
  thin->SetLinetype(FindLineTypeIn(lineTypes, "BORDER"));

  {
    std::unique_ptr<CProject> loaded = RoundTripProjectFile();
    auto* read = dynamic_cast<CLine*>(Plan(*loaded)->FindObject(line->m_handle));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_lineType, FindLineTypeIn(lineTypes, "DASHDOT2"));
    EXPECT_EQ(read->m_lineThickness, 3);
    EXPECT_EQ(read->m_color, 12);
    EXPECT_EQ(read->m_y[1], -3);
    EXPECT_STREQ(read->m_entityId, "Kenar");
    EXPECT_EQ(read->m_reserved, 2);
    auto* readThin = dynamic_cast<CLine*>(Plan(*loaded)->FindObject(thin->m_handle));
    ASSERT_NE(readThin, nullptr);
    EXPECT_EQ(readThin->m_lineThickness, 0);
    // Makes the fixture's project the open one before the loaded one goes at the end of this
    // block. SaveGpdFile below is given only a path and works on the open project.
    SetOpenProject(project.get());
  }

  // Thickness 0 writes no key, and the line read back keeps the thickness it was constructed with.
  ASSERT_TRUE(SaveGpdFile(Path("ince.gpd").c_str()));
  // The block's end follows LINETYPE directly, which shows that no LINETHICKNESS key stands
  // between them.
  EXPECT_NE(FileText(Path("ince.gpd")).find("LINETYPE=BORDER\r\n@END LINE\r\n"), std::string::npos);
  // Taken out of the table before it is deleted, or the project would keep a pointer to freed
  // memory and the next save would follow it.
  Plan(*project)->GetObjectTable()->Remove(thin->m_handle);
  delete thin;

  std::unique_ptr<CProject> loaded = RoundTripGpdFile();
  auto* read = dynamic_cast<CLine*>(Plan(*loaded)->FindObject(line->m_handle));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->m_lineType, FindLineTypeIn(lineTypes, "DASHDOT2"));
  EXPECT_EQ(read->m_lineThickness, 3);
  EXPECT_EQ(read->m_x[1], 4.5);
  // Read lines connect to their nodes.
  EXPECT_NE(read->GetNode(0), nullptr);
  EXPECT_TRUE(read->GetNode(1)->HasMember(read));
  const std::string text = FileText(Path("birinci.gpd"));
  EXPECT_NE(text.find("LINETYPE=DASHDOT2\r\nLINETHICKNESS=3\r\n@END LINE\r\n"), std::string::npos);
  // The loaded project is destroyed at the end of the test, so it must not remain the open one.
  SetOpenProject(nullptr);
}

TEST_F(LineFiles, UnknownLineTypeNamesReadAsContinuous) {
  // A line type the application does not know: written under its name, read back as the first line type.
  char name[] = "dashed";
  // Set directly as the line's type, so the name "dashed" reaches both files. It differs from the
  // known DASHED in case only, and the exact match on reading turns it down.
  LineTypeEntry foreign{name, 64, name, 65, 0, 0, nullptr};
  auto* line = Add<CLine>({{0, 0}, {2, 0}});
  line->m_lineType = &foreign;
  line->SetLineWidth(2);
  const std::string path = Path("bilinmeyen.prj");
  ASSERT_TRUE(project->Write(path.c_str()));
  ASSERT_TRUE(SaveGpdFile(Path("bilinmeyen.gpd").c_str()));
  // Both files are written by now; the pointer is dropped because the entry is a local that goes
  // before the fixture's line does.
  line->m_lineType = nullptr;
  const LineTypeEntry* continuous = FindLineTypeIn(lineTypes, "CONTINUOUS");

  CProject fromProject(true, path.c_str());
  auto* read = dynamic_cast<CLine*>(Plan(fromProject)->FindObject(line->m_handle));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->m_lineType, continuous);
  EXPECT_EQ(read->m_lineThickness, 2);

  CProject fromGpd;
  fromGpd.InitNew("Okunan");
  // LoadGpdFile takes only a path and reads into the open project, so the empty one has to be set
  // up and opened first.
  SetOpenProject(&fromGpd);
  ASSERT_TRUE(LoadGpdFile(Path("bilinmeyen.gpd").c_str()));
  read = dynamic_cast<CLine*>(Plan(fromGpd)->FindObject(line->m_handle));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->m_lineType, continuous);
  // Drawn after a dashed line, it selects the solid pattern again.
  CGraphicsDevice device(Plan(fromGpd), DEVICE_SCREEN);
  {
    CDevicePass pass(Plan(fromGpd), &device);
    // A dashed pattern is put in place first; otherwise the zeros checked after the pass could
    // simply be what the header held from the start.
    device.SetLinetype(FindLineTypeIn(lineTypes, "DASHED"));
    EXPECT_GT(Plan(fromGpd)->GetDrawingTables()->header->patternLength, 0);
    read->Draw();
  }
  EXPECT_EQ(device.GetLinetype(), continuous);
  EXPECT_EQ(Plan(fromGpd)->GetDrawingTables()->header->patternLength, 0);
  EXPECT_EQ(Plan(fromGpd)->GetDrawingTables()->header->currentLineType, 0);
  SetOpenProject(nullptr);
}

TEST_F(LineFiles, RecordsCutShortAreRefusedWithoutReadingPastThem) {
  auto* line = Add<CLine>({{1, 1}, {2, 2}});
  line->SetLinetype(FindLineTypeIn(lineTypes, "HIDDEN"));
  const std::string path = Path("kesik.bin");
  {
    CBinaryFile out(path.c_str(), 1, "TEST", false);
    line->Write(&out, nullptr);
    out.Close();
  }
  const std::vector<unsigned char> whole = orv::testing::FileBytes(path);
  // Cuts after 5, 8, 11 and so on bytes, so the file ends inside different fields, but never at
  // its full length. A cut record has to give null rather than a half-filled line.
  for (size_t cut = 5; cut < whole.size(); cut += 3) {
    orv::testing::WriteFileBytes(path, std::vector<unsigned char>(whole.begin(), whole.begin() + cut));
    CBinaryFile in(path.c_str(), 0, "TEST", false);
    std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_LINE, Plan(*project), in));
    EXPECT_EQ(read, nullptr) << cut;
  }
  orv::testing::WriteFileBytes(path, whole);
  // The uncut bytes go through the same path and give a line, which shows that the refusals above
  // came from the missing bytes.
  CBinaryFile in(path.c_str(), 0, "TEST", false);
  std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_LINE, Plan(*project), in));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(static_cast<CLine*>(read.get())->m_lineType, FindLineTypeIn(lineTypes, "HIDDEN"));
}

TEST_F(LineFiles, AGpdBlockWithTooFewPointsGivesALineOfTwo) {
  CGpdFile block(nullptr, 0);
  block.BeginBlock("LINE");
  // The block claims one point and gives only its x. The line still gets two points, so code that
  // reads its second point, such as GetSegment, has one to read.
  block.AddPair("PCOUNT", "1");
  block.AddPair("X0", "2.5");
  std::unique_ptr<CDrawObject> read(CLine::ReadGpd(Plan(*project), block, KIND_LINE, 0));
  ASSERT_EQ(read->GetPointCount(), 2);
  EXPECT_EQ(read->m_x[0], 2.5);
  EXPECT_EQ(static_cast<CLine*>(read.get())->m_lineThickness, 1);  // no key: as constructed
  Segment2D s{};
  EXPECT_TRUE(read->GetSegment(s));
}

}  // namespace
