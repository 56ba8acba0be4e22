// The viewers' link files against the layouts written out here, and the viewers started from the program folder.
#include "analysis/results/ViewerLinks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "analysis/frame/FrameModel.h"
#include "model/DesignSettings.h"
#include "resources/analysis.h"
#include "shell/StructCommand.h"
#include "tests/analysis/LoadsFixture.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;

// A link file as the viewers read it: one value a line, each line ended by CR LF.
class Expected {
 public:
  void Line(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    bytes_ += text;
    bytes_ += "\r\n";
  }
  void Int(int value) { Line("%d", value); }
  void Real(double value) { Line("%f", value); }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class ViewerLinksTest : public orv::testing::LoadsTest {
 protected:
  std::string HostFile(const std::string& name) const {
    std::ifstream in(ProgramPath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& name) const { return access(ProgramPath(name).c_str(), F_OK) == 0; }
  // A stand-in viewer that notes the folder it runs in and its arguments, then says it is done by renaming the note.
  // The platform hands a Linux program a file argument as the file's host path: an argument naming a file is noted
  // as the file's real path, whichever form it came in.
  void StandInViewer(const std::string& name) {
    std::ofstream(ProgramPath(name), std::ios::binary)
        << "#!/bin/sh\n{ pwd; echo \"$#\"; for a; do if [ -f \"$a\" ]; then echo \"[$(realpath \"$a\")]\"; "
           "else echo \"[$a]\"; fi; done; } > note.tmp && mv note.tmp note.txt\n";
    chmod(ProgramPath(name).c_str(), 0755);
  }
  std::string ViewerNote() const {
    for (int i = 0; i < 500 && !Exists("note.txt"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return HostFile("note.txt");
  }
  std::string RealProgramFolder() const {
    char real[4096];
    return realpath(ProgramFolder().c_str(), real) ? std::string(real) : std::string();
  }
};

}  // namespace

// The beam viewer

TEST_F(ViewerLinksTest, ABeamsLinkFileHoldsItsSectionSlabsLoadsAndSpreadWeights) {
  // A 6 m beam between two 0.4 m columns: 5.6 m from face to face.
  CDrawingWnd* plan = Storey()->GetWindow();
  AddColumn(plan, {0, 0}, 0.4, 0.4);
  AddColumn(plan, {6, 0}, 0.4, 0.4);
  CBeam* beam = AddBeam(plan, {0, 0}, {6, 0});
  Regenerate(plan);
  std::strcpy(beam->m_entityId, "K7");
  beam->m_thickness = 0.25;
  beam->m_height = 0.6;
  beam->m_delta = 0.125;
  beam->m_wallLoad = 750;  // kg/m
  beam->SetPointLoads({{1.5f, -2.25f, 1001, 0}, {3.0f, -0.5f, 1002, 1}, {4.0f, -1.0f, 0, 2}});
  const double L = 5.6;

  const struct Case {
    int32_t slabs;
    bool wallLoads;
  } cases[] = {{0, false}, {1, true}, {3, false}};
  for (const Case& c : cases) {
    std::vector<CSlab*> slabs;
    for (int32_t i = 0; i < c.slabs; ++i) {
      const double y = 5.0 * (i % 2 == 0 ? 1 : -1) * (1 + i / 2);
      CSlab* slab = AddSlab(plan, {{0, 0}, {6, 0}, {6, y}, {0, y}}, {beam});
      std::snprintf(slab->m_entityId, sizeof slab->m_entityId, "D%d", i + 1);
      slabs.push_back(slab);
    }
    g_designSettings->m_project.m_userBeamLoads = c.wallLoads ? 1 : 0;
    ExpectMessageBox(IDOK, "beam.exe programı çalıştırılamadı.");
    EXPECT_FALSE(WriteBeamLink(*beam)) << c.slabs;

    Expected e;
    e.Line("K7 Yükleri");
    e.Line(" (Sabit yukler)");
    e.Line(" (Hareketli yukler)");
    e.Real(0.25);
    e.Real(0.6);
    e.Real(L);
    e.Real(0.125);
    e.Line("Kendi");
    e.Int(beam->GetHandle());
    e.Line("Duvar");
    e.Int(0);
    for (int32_t i = 0; i < 2; ++i) {
      if (i < c.slabs) {
        e.Line("D%d", i + 1);
        e.Int(slabs[size_t(i)]->GetHandle());
      } else {
        e.Line("--");
        e.Int(-1);
      }
    }
    e.Int(3 + (c.wallLoads ? 100 : 50));
    const struct {
      int key;
      double position, value;
      int type;
    } records[] = {{1001, 1.5, -2.25, 0}, {1002, 3.0, -0.5, 1}, {0, 4.0, -1.0, 1}};
    for (const auto& r : records) {
      e.Int(r.key);
      e.Real(r.position);
      e.Real(r.value);
      e.Int(r.type);
    }
    // Fifty records at k·L/49 carry the beam's weight 2.5 t/m³ × 0.25 × 0.6 × L, and the wall's 0.75 t/m × L.
    for (int32_t k = 0; k < 50; ++k) {
      e.Int(beam->GetHandle());
      e.Real(k * L / 49);
      e.Real(2.5 * 0.25 * 0.6 * L / 50);
      e.Int(0);
    }
    if (c.wallLoads)
      for (int32_t k = 0; k < 50; ++k) {
        e.Int(0);
        e.Real(k * L / 49);
        e.Real(0.75 * L / 50);
        e.Int(0);
      }
    EXPECT_EQ(e.Bytes(), HostFile("beam.lnk")) << c.slabs << " slabs";
    for (CSlab* slab : slabs) {
      plan->GetObjectTable()->Remove(slab->GetHandle());
      delete slab;
    }
  }
}

TEST_F(ViewerLinksTest, TheBeamViewerStartsInTheProgramFolderWithTheTokenAndItsFile) {
  CDrawingWnd* plan = Storey()->GetWindow();
  AddBeam(plan, {0, 0}, {4, 0});
  CBeam* selected = AddBeam(plan, {4, 0}, {8, 0});
  Regenerate(plan);
  selected->SetStatusFlags(OBJECT_SELECTED, true);
  StandInViewer("beam");
  ShowBeamLoads(plan);
  const std::string folder = RealProgramFolder();
  EXPECT_EQ(folder + "\n2\n[" + VIEWER_TOKEN + "]\n[" + folder + "/beam.lnk]\n", ViewerNote());
  EXPECT_EQ(4u, std::string(VIEWER_TOKEN).size());
  // The file is the selected beam's: its handle is the first self-weight key after its two slab lines.
  const std::string file = HostFile("beam.lnk");
  EXPECT_NE(std::string::npos, file.find("Kendi\r\n" + std::to_string(selected->GetHandle()) + "\r\n")) << file;
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(ViewerLinksTest, WithoutASelectedBeamTheCommandSaysSoAndWritesNothing) {
  CDrawingWnd* plan = Storey()->GetWindow();
  AddBeam(plan, {0, 0}, {4, 0});
  Regenerate(plan);
  ExpectMessageBox(IDOK, "Seçili kiriş bulunamadı!");
  ShowBeamLoads(plan);
  ASSERT_EQ(1u, MessageBoxes().size());
  EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING), MessageBoxes()[0].type & MB_ICONMASK);
  EXPECT_FALSE(Exists("beam.lnk"));
}

TEST_F(ViewerLinksTest, AMissingViewerIsNamedAndItsLinkFileStays) {
  CDrawingWnd* plan = Storey()->GetWindow();
  CBeam* beam = AddBeam(plan, {0, 0}, {4, 0});
  Regenerate(plan);
  // The message says where the data went, since no viewer of that name exists on this system.
  ExpectMessageBox(IDOK, "beam.exe programı çalıştırılamadı.\nGösterilecek veriler " + ProgramPath("beam.lnk") +
                             " dosyasına yazıldı.");
  EXPECT_FALSE(WriteBeamLink(*beam));
  EXPECT_TRUE(Exists("beam.lnk"));
}

// The frame viewer

TEST_F(ViewerLinksTest, TheFrameFileListsMembersNodesAndColumnOutlines) {
  const double h = 3;
  Storey()->SetHeight(h);
  project_->RecomputeElevations();
  CDrawingWnd* plan = Storey()->GetWindow();
  CColumn* left = AddColumn(plan, {0, 0}, 0.4, 0.4);
  AddColumn(plan, {5, 0}, 0.4, 0.4);
  CBeam* beam = AddBeam(plan, {0, 0}, {5, 0});
  beam->m_height = 0.5;
  beam->m_elevation = 0;
  Regenerate(plan);
  StandInViewer("frame");
  CFrameModel model(0);
  ASSERT_TRUE(WriteFrameModel(model));
  EXPECT_EQ(RealProgramFolder() + "\n1\n[" + RealProgramFolder() + "/frame.3d]\n", ViewerNote());

  // Two columns from the ground to the floor and the beam between their tops: three members on four nodes.
  const auto& nodes = model.GetNodes();
  const auto& members = model.GetMembers();
  ASSERT_EQ(4u, nodes.size());
  ASSERT_EQ(3u, members.size());
  Expected e;
  e.Int(3);
  e.Int(4);
  int32_t number = 0;
  for (const auto& m : members) {
    const FrameNode& a = *model.GetNode(m->startNode);
    const FrameNode& b = *model.GetNode(m->endNode);
    const bool horizontal = m->object == beam;
    e.Line(horizontal ? "beam" : "column");
    e.Int(++number);
    // A column's foot is held; the beam hangs between the column tops.
    e.Int(horizontal ? 0 : 1);
    EXPECT_EQ(horizontal ? h : 0.0, a.z);
    for (double v : {m->startDx, m->startDy, m->endDx, m->endDy}) e.Real(v);
    e.Real(a.x + a.dx);
    e.Real(a.y + a.dy);
    e.Real(horizontal ? h + beam->m_elevation : a.z);
    e.Real(b.x + b.dx);
    e.Real(b.y + b.dy);
    e.Real(horizontal ? h + beam->m_elevation : b.z);
    e.Int(0);
  }
  for (const auto& n : nodes) {
    e.Int(n->id + 1);
    e.Int(n->ownHorizontal);
    for (double v : {n->x, n->y, n->z, n->dx, n->dy}) e.Real(v);
  }
  for (const auto& m : members) {
    if (m->object == beam) continue;
    const std::vector<Point2D> outline = m->object->GetOutlinePoints();
    ASSERT_EQ(4u, outline.size());
    e.Line("COLUMNDATA");
    e.Int(4);
    e.Real(h);
    // The outline of a 0.4 m square column about its node.
    const double cx = m->object == left ? 0 : 5;
    for (const Point2D& p : outline) {
      EXPECT_NEAR(0.2, std::fabs(p.x - cx), 1e-9);
      EXPECT_NEAR(0.2, std::fabs(p.y), 1e-9);
      e.Real(p.x);
      e.Real(p.y);
    }
  }
  EXPECT_EQ(e.Bytes(), HostFile("frame.3d"));
}

TEST_F(ViewerLinksTest, ABeamBelowTheFloorIsDrawnAtItsOwnLevel) {
  Storey()->SetHeight(3);
  project_->RecomputeElevations();
  CDrawingWnd* plan = Storey()->GetWindow();
  // The beam's far end has no column: its joint lies on the floor, 3 m up, while the beam hangs 0.5 m lower.
  AddColumn(plan, {0, 0}, 0.4, 0.4);
  CBeam* beam = AddBeam(plan, {0, 0}, {5, 0});
  beam->m_elevation = -0.5;
  Regenerate(plan);
  ExpectMessageBox(IDOK, "frame.exe programı çalıştırılamadı.");
  CFrameModel model(0);
  EXPECT_FALSE(WriteFrameModel(model));
  const FrameMember* member = nullptr;
  for (const auto& m : model.GetMembers())
    if (m->object == beam) member = m.get();
  ASSERT_NE(nullptr, member);
  EXPECT_EQ(3.0, model.GetNode(member->endNode)->z);
  // The beam's record: "beam", its number, the held flag, four offsets, then x, y, z of each end.
  const std::string file = HostFile("frame.3d");
  const size_t at = file.find("beam\r\n");
  ASSERT_NE(std::string::npos, at) << file;
  std::vector<std::string> lines;
  for (size_t p = at; lines.size() < 13;) {
    const size_t end = file.find("\r\n", p);
    ASSERT_NE(std::string::npos, end);
    lines.push_back(file.substr(p, end - p));
    p = end + 2;
  }
  EXPECT_EQ("2.500000", lines[9]);
  EXPECT_EQ("2.500000", lines[12]);
}

TEST_F(ViewerLinksTest, AProjectThatFailsTheModelCheckWritesNothingAndStartsNothing) {
  // A beam without a column: the storey stands on nothing.
  CDrawingWnd* plan = Storey()->GetWindow();
  AddBeam(plan, {0, 0}, {5, 0});
  Regenerate(plan);
  StandInViewer("frame");
  orv::testing::ScriptMessageBoxAnswer(IDOK);
  CFrameModel model(0);
  EXPECT_FALSE(WriteFrameModel(model));
  EXPECT_EQ(1u, MessageBoxes().size());
  EXPECT_FALSE(Exists("frame.3d"));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(Exists("note.txt"));
}

TEST_F(ViewerLinksTest, TheStructuralMenuOffersBothViewers) {
  RegisterViewerActions();
  EXPECT_NE(nullptr, FindStructuralAction(ID_STRUCT_STRUCTURAL_SYSTEM));
  EXPECT_NE(nullptr, FindStructuralAction(ID_STRUCT_BEAM_LOADS));
  UnregisterViewerActions();
  EXPECT_EQ(nullptr, FindStructuralAction(ID_STRUCT_BEAM_LOADS));
}
