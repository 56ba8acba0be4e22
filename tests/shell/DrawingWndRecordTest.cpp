// The drawing window's record in the project file: every field at its place, and a record read back whole.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "model/BinaryFile.h"
#include "model/LayerTable.h"
#include "model/Story.h"
#include "platform/testing/PlatformTest.h"
#include "shell/DrawingWnd.h"
#include "shell/ShellLayerServices.h"
#include "tests/model/ModelTestFiles.h"

namespace {

using orv::testing::FileBytes;
using RecordBytes = std::vector<unsigned char>;

constexpr const char* kHeader = "WINDOW RECORD\r\n";
constexpr size_t kHeaderBytes = 16;

class DrawingWndRecord : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    InstallShellLayerServices();
  }
  void TearDown() override {
    RemoveShellLayerServices();
    PlatformTest::TearDown();
  }

  // A window with a distinct value in every field the record holds.
  static void Fill(CDrawingWnd& w) {
    w.m_ortho = 1;
    w.m_gridSnap = 2;
    w.m_extents = {-1.5, -2.5, 11.5, 12.5};
    w.m_extentsMinZ = -3.5;
    w.m_extentsMaxZ = 13.5;
    w.m_viewWindow = {-4, -5, 26, 21};
    w.m_gridShown = 1;
    w.m_nodeSnap = 0;
    w.m_advancedSnap = 1;
    w.m_nodesShown = 1;
    w.m_pickPixels = 7;
    w.m_axisBorderShown = 0;
    w.m_contourShown = 1;
    w.m_contour = {{0, 0}, {30, 0}, {30, 20}};
    w.m_margins = {1, 2, 3, 4};
    w.m_gridSpacingY = 0.5;
    w.m_gridSpacingX = 0.25;
    for (int32_t i = 0; i < NAME_COUNTER_COUNT; ++i) w.m_nameCounters[static_cast<size_t>(i)] = 101 + i;
    w.m_nodeRadius = 3;
    w.m_nodeColor = 44;
    w.m_nodeJumpFactor = 4.5;
    w.m_fastCopy = 0;
    w.m_columnAxesShown = 1;
    w.m_columnAxisColor = 6;
    w.m_colors = {7, 5, 28, 8};
    w.m_axisNaming.nextNumber = 9;
    std::strcpy(w.m_axisNaming.name, "B");
    std::strcpy(w.m_axisNaming.suffix, "x");
    w.m_axisNaming.nameIsText = 0;
    w.m_axisNaming.suffixFlag = 1;
    w.m_axisNaming.offsetDistance = 2.5;
    w.m_axisNaming.lastLine = {1, 2, 3, 4};
    w.m_reservedFlag = 1;
    w.m_placement.length = 44;
    w.m_placement.showCmd = SW_SHOWMAXIMIZED;
    w.m_placement.rcNormalPosition = {10, 20, 630, 470};
    w.m_windowOpen = 1;
    w.SetLinkRepairWord(0);
    w.m_displayFlags.m_flags[5] = 0;
  }

  std::string Save(const CDrawingWnd& window) {
    const std::string path = ProgramPath("window.rec");
    CBinaryFile stream(path.c_str(), ORV_FILE_WRITE, kHeader, false);
    window.SaveContents(stream);
    stream.Close();
    return path;
  }
};

int32_t Int(const RecordBytes& b, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b[kHeaderBytes + at + i]) << (8 * i);
  return static_cast<int32_t>(v);
}

double Double(const RecordBytes& b, size_t at) {
  double v;
  std::memcpy(&v, &b[kHeaderBytes + at], 8);
  return v;
}

TEST_F(DrawingWndRecord, FieldsStandWhereTheRecordPutsThem) {
  CDrawingWnd window(nullptr, WINDOW_KIND_PLAN, "Kat Planı");
  Fill(window);
  const RecordBytes b = FileBytes(Save(window));
  ASSERT_EQ(std::string(reinterpret_cast<const char*>(b.data()), kHeaderBytes), std::string(kHeader, kHeaderBytes));
  EXPECT_EQ(Int(b, 0), 1);  // ortho
  EXPECT_EQ(Int(b, 4), 2);  // grid snap
  // Extents: the maxima first, then the minima.
  const double extents[6] = {11.5, 12.5, 13.5, -1.5, -2.5, -3.5};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(Double(b, 8 + 8 * i), extents[i]) << i;
  // The view window: its second corner first.
  const double view[4] = {26, 21, -4, -5};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Double(b, 56 + 8 * i), view[i]) << i;
  EXPECT_EQ(b[kHeaderBytes + 88], 1);  // grid shown
  EXPECT_EQ(b[kHeaderBytes + 89], 0);  // node snap
  EXPECT_EQ(b[kHeaderBytes + 90], 1);  // advanced snap
  EXPECT_EQ(b[kHeaderBytes + 91], 1);  // nodes shown
  EXPECT_EQ(Int(b, 92), 7);            // pick distance
  EXPECT_EQ(b[kHeaderBytes + 96], 0);  // axis border shown
  EXPECT_EQ(b[kHeaderBytes + 97], 1);  // contour shown
  EXPECT_EQ(Int(b, 98), 3);            // contour points, then three points
  EXPECT_EQ(Double(b, 102 + 16 * 2), 30);
  EXPECT_EQ(Double(b, 150), 1);  // margins: left, right, top, bottom
  EXPECT_EQ(Double(b, 174), 4);
  EXPECT_EQ(b[kHeaderBytes + 182], 1);  // grid shown again
  EXPECT_EQ(Double(b, 183), 0.5);       // grid spacing Y, then X
  EXPECT_EQ(Double(b, 191), 0.25);
  EXPECT_EQ(Int(b, 199), 101);  // column, window and single-footing counters
  EXPECT_EQ(Int(b, 207), 103);
  EXPECT_EQ(b[kHeaderBytes + 211], 1);  // nodes shown again
  EXPECT_EQ(Int(b, 212), 3);            // node radius, node colour
  EXPECT_EQ(Int(b, 216), 44);
  EXPECT_EQ(Double(b, 220), 4.5);
  EXPECT_EQ(b[kHeaderBytes + 228], 0);  // fast copy
  EXPECT_EQ(b[kHeaderBytes + 229], 1);  // column axes shown
  EXPECT_EQ(Int(b, 230), 6);
  EXPECT_EQ(Int(b, 234), 7);  // background, selected, grid, axis border
  EXPECT_EQ(Int(b, 246), 8);
  EXPECT_EQ(Int(b, 250), 9);  // next axis number
  // Axis name "B" and suffix "x" as counted strings: flag 0, length 2, the text and its NUL.
  EXPECT_EQ(b[kHeaderBytes + 254], 0);
  EXPECT_EQ(Int(b, 255), 2);
  EXPECT_EQ(b[kHeaderBytes + 259], 'B');
  EXPECT_EQ(b[kHeaderBytes + 266], 'x');
  EXPECT_EQ(b[kHeaderBytes + 268], 0);  // name is text
  EXPECT_EQ(b[kHeaderBytes + 269], 1);  // suffix flag
  // Beam, panel, strip foundation, tie beam, slab, foundation slab.
  const int32_t counters[6] = {105, 106, 107, 104, 108, 109};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(Int(b, 270 + 4 * i), counters[i]) << i;
  EXPECT_EQ(Double(b, 294), 2.5);  // axis offset distance, then the last axis line
  EXPECT_EQ(Double(b, 326), 4);
  EXPECT_EQ(b[kHeaderBytes + 334], 1);  // reserved flag
  EXPECT_EQ(Int(b, 335), 44);           // placement: length, flags, show command ... normal rectangle
  EXPECT_EQ(Int(b, 343), SW_SHOWMAXIMIZED);
  EXPECT_EQ(Int(b, 375), 470);
  EXPECT_EQ(b[kHeaderBytes + 379], 1);  // open
  EXPECT_EQ(Int(b, 380), WINDOW_KIND_PLAN);
  EXPECT_EQ(Int(b, 385), static_cast<int32_t>(std::strlen("Kat Planı") + 1));
  const size_t afterTitle = 389 + std::strlen("Kat Planı") + 1;
  EXPECT_EQ(Int(b, afterTitle), 0);                    // link-repair word
  EXPECT_EQ(b[kHeaderBytes + afterTitle + 4 + 5], 0);  // display flag of kind 5
  EXPECT_EQ(b[kHeaderBytes + afterTitle + 4 + 6], 1);
}

TEST_F(DrawingWndRecord, RecordReadsBackIntoAnEqualWindow) {
  CDrawingWnd window(nullptr, WINDOW_KIND_PLAN, "Kat Planı");
  Fill(window);
  window.GetLayerTable()->AddLayer("Özel");
  const std::string path = Save(window);
  CDrawingWnd read(nullptr, WINDOW_KIND_FREE, "");
  {
    CBinaryFile stream(path.c_str(), ORV_FILE_READ, kHeader, false);
    ASSERT_TRUE(read.LoadContents(stream));
    EXPECT_EQ(stream.GetRemaining(), 0);
  }
  EXPECT_EQ(read.GetWindowKind(), WINDOW_KIND_PLAN);
  EXPECT_STREQ(read.GetTitle(), "Kat Planı");
  EXPECT_EQ(read.GetLinkRepairWord(), 0);
  EXPECT_TRUE(read.IsFreeDrawing());  // what the window is comes from its maker, not from the record
  EXPECT_EQ(read.m_nameCounters, window.m_nameCounters);
  EXPECT_EQ(read.m_axisBorder.size(), 4u);
  EXPECT_DOUBLE_EQ(read.GetAxisBorder()[0].x, -1.0);  // contour box widened by the margins
  EXPECT_NE(read.GetLayerTable()->FindByName("Özel", false), nullptr);
  EXPECT_EQ(read.m_zoomPending, 1);
  const std::string again = ProgramPath("again.rec");
  {
    CBinaryFile stream(again.c_str(), ORV_FILE_WRITE, kHeader, false);
    read.SaveContents(stream);
  }
  EXPECT_EQ(FileBytes(again), FileBytes(path));
}

// What a save would write, told by its digest: the window's view (its zoom, place, extents and, for a storey's plan,
// its title) is left out, what it holds is not.
TEST_F(DrawingWndRecord, TheDigestLeavesOutTheViewAndTellsTheContent) {
  CStory storey("ZEMİN KAT", nullptr, false);
  CDrawingWnd plan(nullptr, WINDOW_KIND_PLAN, "ZEMİN KAT");
  plan.SetOwnerStory(&storey);
  CDrawingWnd sheet(nullptr, WINDOW_KIND_FREE, "Kolon Açılımları");
  Fill(plan);
  Fill(sheet);
  const auto digestOf = [](const CDrawingWnd& window) {
    CSha256 digest;
    {
      CBinaryFile stream(&digest);
      window.SaveContents(stream);
    }
    return digest.Finish();
  };
  const struct {
    const char* what;
    CDrawingWnd& window;
    std::function<void(CDrawingWnd&)> change;
    bool tells;
  } cases[] = {
      {"the view window", plan, [](CDrawingWnd& w) { w.m_viewWindow = {0, 0, 50, 40}; }, false},
      {"the extents", plan, [](CDrawingWnd& w) { w.m_extents.maxX = 40; }, false},
      {"the place on the screen", plan, [](CDrawingWnd& w) { w.m_placement.rcNormalPosition.left = 200; }, false},
      {"the window shut", plan, [](CDrawingWnd& w) { w.m_windowOpen = 0; }, false},
      {"the zoom", plan,
       [](CDrawingWnd& w) {
         w.m_zoomPending = 1;
         w.m_pendingZoom = {1, 2, 3, 4};
       },
       false},
      {"a storey plan's title", plan, [](CDrawingWnd& w) { w.SetTitle("ZEMİN KAT TAVANI,  2.80 KOTU"); }, false},
      {"a drawing's title", sheet, [](CDrawingWnd& w) { w.SetTitle("Kiriş Açılımları"); }, true},
      {"the contour", plan, [](CDrawingWnd& w) { w.m_contour.push_back({0, 20}); }, true},
      {"a name counter", plan, [](CDrawingWnd& w) { ++w.m_nameCounters[COUNTER_COLUMN]; }, true},
      {"the grid spacing", plan, [](CDrawingWnd& w) { w.m_gridSpacingX = 1; }, true},
      {"the axes' naming", plan, [](CDrawingWnd& w) { std::strcpy(w.m_axisNaming.name, "C"); }, true},
      {"what is drawn", plan, [](CDrawingWnd& w) { w.m_displayFlags.m_flags[5] = 1; }, true},
      {"a layer", sheet, [](CDrawingWnd& w) { w.GetLayerTable()->AddLayer("Yeni"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Sha256Digest before = digestOf(c.window);
    c.change(c.window);
    EXPECT_EQ(digestOf(c.window) != before, c.tells);
  }
}

}  // namespace
