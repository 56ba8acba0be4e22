// The slab's analysis grid: node layout, holes, neighbours and flags, support classes by the nearest edge object,
// and the members that carry a boundary node's reaction.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/slabs/SlabAnalysisContext.h"
#include "model/GraphicsDevice.h"
#include "model/TextItem.h"
#include "tests/analysis/SlabFixture.h"

namespace {

using orv::testing::CTestColumn;

class SlabGrid : public orv::testing::SlabTest {
 protected:
  int32_t SupportAt(const CSlabAnalysisContext& grid, double x, double y, bool allClamped) {
    const CSlabGridNode* node = grid.FindNode(x, y);
    EXPECT_NE(nullptr, node) << x << ", " << y;
    return node ? grid.GetSupportClass(*node, allClamped) : -1;
  }
};

// A plan window that stands on the screen, for what is drawn only there.
class ShownWindow : public orv::testing::StructureTestWindow {
 public:
  bool HasSystemWindow() const override { return true; }
};

// Keeps the texts and lines it is given.
class GridRecorder : public CGraphicsDevice {
 public:
  struct Label {
    std::string text;
    double x, y, height;
    int32_t color;
  };
  explicit GridRecorder(CDeviceWindow* window) : CGraphicsDevice(window, DEVICE_SCREEN) {}
  void Text(TextItem& item) override { labels.push_back({item.text, item.x, item.y, item.height, item.color}); }
  void Line(double x1, double y1, double x2, double y2) override { lines.push_back({{x1, y1}, {x2, y2}}); }
  std::vector<Label> labels;
  std::vector<Segment2D> lines;
};

}  // namespace

TEST_F(SlabGrid, ARectangleIsCentredInItsBoxWithEqualMargins) {
  CSlab* slab = AddRectangle(10, 20, 14, 23, {}, 0.35);
  CSlabAnalysisContext grid(slab);
  grid.BuildGrid();
  EXPECT_EQ(108, grid.GetNodeCount());
  EXPECT_EQ(88, grid.GetCellCount());
  ASSERT_EQ(9u, grid.Rows().size());
  const CSlabGridNode& first = *grid.Nodes().front();
  EXPECT_NEAR(10.075, first.x, 1e-5);
  EXPECT_NEAR(20.10, first.y, 1e-5);
  const CSlabGridNode& last = *grid.Nodes().back();
  EXPECT_NEAR(13.925, last.x, 1e-5);
  EXPECT_NEAR(22.90, last.y, 1e-5);
  int32_t boundary = 0;
  for (const auto& node : grid.Nodes()) {
    const bool outermost = node.get() == grid.FindNode(node->x, node->y) &&
                           (std::fabs(node->x - 10.075) < 1e-5 || std::fabs(node->x - 13.925) < 1e-5 ||
                            std::fabs(node->y - 20.10) < 1e-5 || std::fabs(node->y - 22.90) < 1e-5);
    EXPECT_EQ(outermost, node->IsBoundary()) << node->x << ", " << node->y;
    boundary += node->IsBoundary();
  }
  EXPECT_EQ(2 * 12 + 2 * 7, boundary);
}

TEST_F(SlabGrid, ASideOfWholeCellsHasNodesOnBothItsEnds) {
  CSlab* slab = AddRectangle(0, 0, 3.5, 3.5, {}, 0.35);
  CSlabAnalysisContext grid(slab);
  grid.BuildGrid();
  EXPECT_EQ(121, grid.GetNodeCount());
  EXPECT_EQ(100, grid.GetCellCount());
  EXPECT_NE(nullptr, grid.FindNode(0, 0));
  EXPECT_NE(nullptr, grid.FindNode(3.5, 3.5));
  const CSlabGridNode* middle = grid.FindNode(1.75, 1.75);
  ASSERT_NE(nullptr, middle);
  EXPECT_EQ(grid.FindNode(1.4, 1.75), middle->left);
  EXPECT_EQ(grid.FindNode(2.1, 1.75), middle->right);
  EXPECT_EQ(grid.FindNode(2.1, 2.1), middle->upperRight);
  EXPECT_EQ(grid.FindNode(1.75, 2.1), middle->up);
  EXPECT_EQ(grid.FindNode(1.75, 1.4), middle->down);
  // The upper-right node has no right or up neighbour: a boundary node and no cell's corner.
  const CSlabGridNode* corner = grid.FindNode(3.5, 3.5);
  EXPECT_TRUE(corner->IsBoundary());
  EXPECT_FALSE(corner->IsCellCorner());
  EXPECT_EQ(nullptr, grid.FindNode(3.85, 3.5));
}

// A slab stretched by a far node or offset gets no grid, at once: its analysis then says that no mesh could be made.
TEST_F(SlabGrid, ABoxOfMorePointsThanAGridCanHoldOrNoSizeGetsNoGrid) {
  const struct {
    const char* name;
    double x1, y1;
  } cases[] = {
      {"ten thousand kilometres long", 1e7, 4},
      {"a thousand metres square", 1000, 1000},
      {"beyond any number", 1e300, 4},
      {"infinite", INFINITY, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CSlab* slab = AddRectangle(0, 0, c.x1, c.y1, {}, 0.5);
    CSlabAnalysisContext grid(slab);
    grid.BuildGrid();
    EXPECT_EQ(0, grid.GetNodeCount());
    EXPECT_TRUE(grid.Rows().empty());
  }
}

TEST_F(SlabGrid, APointOnAHolesOutlineIsNoNodeAndTheNodesAroundItAreFreeBoundaryNodes) {
  std::vector<CBeam*> beams = AddFrame(0, 0, 4, 4);
  Regenerate();
  CSlab* slab = AddRectangle(0, 0, 4, 4, {beams[0], beams[1], beams[2], beams[3]});
  AddHole(slab, {{1.5, 1.5}, {2.5, 1.5}, {2.5, 2.5}, {1.5, 2.5}});
  CSlabAnalysisContext grid(slab);
  grid.BuildGrid();
  EXPECT_EQ(81 - 9, grid.GetNodeCount());  // the hole's 3 x 3 points, its outline included
  EXPECT_EQ(nullptr, grid.FindNode(1.5, 2));
  EXPECT_EQ(nullptr, grid.FindNode(2, 2));
  const CSlabGridNode* beside = grid.FindNode(1, 2);
  ASSERT_NE(nullptr, beside);
  EXPECT_TRUE(beside->IsBoundary());
  EXPECT_FALSE(grid.FindNode(1, 1)->IsBoundary());
  EXPECT_EQ(SUPPORT_FREE, grid.GetSupportClass(*beside, false));
  EXPECT_EQ(SUPPORT_FREE, grid.GetSupportClass(*beside, true));  // a hole frees in every mode
  EXPECT_EQ(64 - 16, grid.GetCellCount());
}

TEST_F(SlabGrid, EdgeNodesAreSupportedByTheirNearestEdgeObject) {
  struct Case {
    const char* what;
    int32_t neighbour;  // 0 none, 1 a slab at the same elevation beyond the bottom beam, 2 one at another elevation
    bool columns;       // columns at the four corners
    bool wallOnTop;     // the top side is a wall instead of a beam
    int32_t bottom;     // the class of the node (2, 0) on the bottom beam
    int32_t corner;     // of the corner node (0, 0)
    int32_t top;        // of the node (2, 4) on the top side, and in the all-clamped mode
    int32_t topAllClamped;
  };
  const Case cases[] = {
      {"beams alone", 0, false, false, SUPPORT_SIMPLE, SUPPORT_SIMPLE, SUPPORT_SIMPLE, SUPPORT_CLAMPED},
      {"continuous over the bottom beam", 1, false, false, SUPPORT_CLAMPED, SUPPORT_CLAMPED, SUPPORT_SIMPLE,
       SUPPORT_CLAMPED},
      {"a neighbour at another level", 2, false, false, SUPPORT_SIMPLE, SUPPORT_SIMPLE, SUPPORT_SIMPLE,
       SUPPORT_CLAMPED},
      {"columns at the corners", 0, true, false, SUPPORT_SIMPLE, SUPPORT_CLAMPED, SUPPORT_SIMPLE, SUPPORT_CLAMPED},
      {"a wall on top", 0, false, true, SUPPORT_SIMPLE, SUPPORT_SIMPLE, SUPPORT_FREE, SUPPORT_CLAMPED},
  };
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    if (c.columns)
      for (Point2D p : {Point2D{0, 0}, Point2D{4, 0}, Point2D{4, 4}, Point2D{0, 4}}) AddColumn(p, 0.15);
    CBeam* bottom = AddBeam({0, 0}, {4, 0});
    CBeam* right = AddBeam({4, 0}, {4, 4});
    CDrawObject* top = c.wallOnTop ? static_cast<CDrawObject*>(AddWall({0, 4}, {4, 4})) : AddBeam({0, 4}, {4, 4});
    CBeam* left = AddBeam({0, 0}, {0, 4});
    Regenerate();
    CSlab* slab = AddRectangle(0, 0, 4, 4, {bottom, right, top, left});
    if (c.neighbour) {
      CSlab* other = AddRectangle(0, -4, 4, 0, {bottom});
      other->m_elevation = c.neighbour == 1 ? 0 : -0.3;
    }
    CSlabAnalysisContext grid(slab);
    grid.BuildGrid();
    EXPECT_EQ(c.bottom, SupportAt(grid, 2, 0, false)) << c.what;
    EXPECT_EQ(c.corner, SupportAt(grid, 0, 0, false)) << c.what;
    EXPECT_EQ(c.top, SupportAt(grid, 2, 4, false)) << c.what;
    EXPECT_EQ(c.topAllClamped, SupportAt(grid, 2, 4, true)) << c.what;
    EXPECT_EQ(SUPPORT_CLAMPED, SupportAt(grid, 2, 0, true)) << c.what;
    EXPECT_EQ(SUPPORT_FREE, SupportAt(grid, 2, 2, false)) << c.what;  // interior
    EXPECT_EQ(SUPPORT_FREE, SupportAt(grid, 2, 2, true)) << c.what;
  }
}

TEST_F(SlabGrid, ASlabWithNothingAroundItIsFreeInEveryMode) {
  CSlab* slab = AddRectangle(0, 0, 2, 2, {});
  CSlabAnalysisContext grid(slab);
  grid.BuildGrid();
  EXPECT_EQ(nullptr, FindNearestSlabEdge(slab, true, 0, 0));
  EXPECT_EQ(SUPPORT_FREE, SupportAt(grid, 0, 0, false));
  EXPECT_EQ(SUPPORT_FREE, SupportAt(grid, 0, 0, true));
  EXPECT_TRUE(grid.FindSupportMembers(*grid.FindNode(0, 0)).empty());
}

TEST_F(SlabGrid, ACornerNodeListsBothBeamsAndNeverAColumn) {
  CTestColumn* column = AddColumn({0, 0}, 0.15);
  CBeam* bottom = AddBeam({0, 0}, {4, 0});
  CBeam* left = AddBeam({0, 0}, {0, 4});
  CBeam* top = AddBeam({0, 4}, {4, 4});
  CBeam* right = AddBeam({4, 0}, {4, 4});
  Regenerate();
  CSlab* slab = AddRectangle(0, 0, 4, 4, {bottom, right, top, left, column});
  CSlabAnalysisContext grid(slab);
  grid.BuildGrid();
  EXPECT_EQ(column, FindNearestSlabEdge(slab, true, 0, 0));
  EXPECT_EQ(std::vector<CDrawObject*>({bottom, left}), grid.FindSupportMembers(*grid.FindNode(0, 0)));
  EXPECT_EQ(std::vector<CDrawObject*>({bottom}), grid.FindSupportMembers(*grid.FindNode(1, 0)));
  EXPECT_TRUE(grid.FindSupportMembers(*grid.FindNode(2, 2)).empty());
}

TEST_F(SlabGrid, ANodeHeldByAColumnBesideAFreeEdgeListsTheBeamNotTheEdge) {
  // A cantilever of 1.2 m off a beam, its free sides running from the columns' centres.
  CTestColumn* columns[2] = {AddColumn({0, 0}, 0.2), AddColumn({4, 0}, 0.2)};
  CBeam* beam = AddBeam({0, 0}, {4, 0});
  CBeam* edges[3] = {AddBeam({0, -1.2}, {4, -1.2}, KIND_STRUCT_SLAB_EDGE, BEAM_SUBTYPE_SLAB_EDGE),
                     AddBeam({4, -1.2}, {4, 0}, KIND_STRUCT_SLAB_EDGE, BEAM_SUBTYPE_SLAB_EDGE),
                     AddBeam({0, -1.2}, {0, 0}, KIND_STRUCT_SLAB_EDGE, BEAM_SUBTYPE_SLAB_EDGE)};
  Regenerate();
  CSlab* slab = AddRectangle(0, -1.2, 4, 0, {edges[0], edges[1], beam, edges[2]}, 0.4);
  CSlabAnalysisContext grid(slab);
  grid.BuildGrid();
  // The corner nodes stand on a free side's end and on the beam's axis, inside the columns: the column holds each,
  // the beam carries it.
  for (int32_t k = 0; k < 2; ++k) {
    const double x = 4.0 * k;
    EXPECT_EQ(columns[k], FindNearestSlabEdge(slab, true, x, 0)) << x;
    EXPECT_EQ(SUPPORT_CLAMPED, SupportAt(grid, x, 0, true)) << x;
    EXPECT_EQ(std::vector<CDrawObject*>({beam}), grid.FindSupportMembers(*grid.FindNode(x, 0))) << x;
  }
  // Along the free sides the nodes are free.
  EXPECT_EQ(SUPPORT_FREE, SupportAt(grid, 4, -0.8, true));
  EXPECT_EQ(SUPPORT_FREE, SupportAt(grid, 2, -1.2, true));
}

TEST_F(SlabGrid, AStripSupportedAtOneEndOnlyClampsTheSlabOnThatBeam) {
  std::vector<CBeam*> beams = AddFrame(0, 0, 4, 4);
  Regenerate();
  CSlab* slab = AddRectangle(0, 0, 4, 4, {beams[0], beams[1], beams[2], beams[3]});
  CSlabStrip strip;
  strip.SetLine(Line2D{1, 0, -2});
  strip.SetSegment({{2, 0}, {2, 4}});
  strip.SetBarType(2);
  slab->m_strips.push_back(strip);
  CSlabAnalysisContext grid(slab);
  grid.BuildGrid();
  // The strip's ends rest on the bottom and the top beam: both clamp; the side beams stay simple supports.
  EXPECT_EQ(SUPPORT_CLAMPED, GetEdgeMemberSupportClass(beams[0], slab));
  EXPECT_EQ(SUPPORT_CLAMPED, SupportAt(grid, 1, 0, false));
  EXPECT_EQ(SUPPORT_SIMPLE, SupportAt(grid, 4, 2, false));
  slab->m_strips[0].SetBarType(0);
  EXPECT_EQ(SUPPORT_SIMPLE, GetEdgeMemberSupportClass(beams[0], slab));
}

TEST_F(SlabGrid, TheGridIsDrawnWithItsNumbersAndSquaresOnlyWhenTheProjectAsksForIt) {
  window_ = std::make_unique<ShownWindow>();
  CSlab* slab = AddRectangle(0, 0, 1, 0.5, {}, 0.25);
  CSlabAnalysisContext grid(slab);
  grid.BuildGrid();
  ASSERT_EQ(15, grid.GetNodeCount());
  ASSERT_EQ(8, grid.GetCellCount());
  GridRecorder device(window_.get());
  window_->SetDevice(&device);
  // "Döşeme analizinde sonlu elemanları çiz" off: nothing.
  g_designSettings->m_project.m_drawFiniteElements = 0;
  grid.DrawGrid(window_.get(), false);
  EXPECT_TRUE(device.labels.empty());
  EXPECT_TRUE(device.lines.empty());
  // On: every node numbered at its point, every cell numbered at its middle and outlined by its four sides.
  g_designSettings->m_project.m_drawFiniteElements = 1;
  grid.DrawGrid(window_.get(), false);
  window_->SetDevice(&window_->m_device);
  int32_t nodes = 0, cells = 0;
  for (const GridRecorder::Label& label : device.labels) {
    if (std::fabs(label.height - 0.2 * 0.25) < 1e-12) {
      const CSlabGridNode* node = grid.FindNode(label.x, label.y);
      ASSERT_NE(nullptr, node) << label.text;
      EXPECT_EQ(std::to_string(++nodes), label.text);
      EXPECT_EQ(grid.Nodes()[static_cast<size_t>(nodes - 1)].get(), node);
    } else {
      EXPECT_NEAR(0.25 / 6, label.height, 1e-12);
      EXPECT_EQ(std::to_string(++cells), label.text);
      // The middle of the cell whose lower-left corner is the next cell corner in the grid's order.
      const CSlabGridNode* corner = grid.FindNode(label.x - 0.125, label.y + label.height / 2 - 0.125);
      ASSERT_NE(nullptr, corner) << label.text;
      EXPECT_TRUE(corner->IsCellCorner());
    }
  }
  EXPECT_EQ(15, nodes);
  EXPECT_EQ(8, cells);
  ASSERT_EQ(size_t(4 * 8), device.lines.size());
  for (const Segment2D& side : device.lines)
    EXPECT_NEAR(0.25, std::hypot(side.p2.x - side.p1.x, side.p2.y - side.p1.y), 1e-12);
}
