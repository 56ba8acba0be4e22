// Tests of the node table's position look-ups: the index gives exactly what a walk of the whole table gives, through
// creation, moves, deletion and undo, with the tolerance of a point comparison.
#include "model/NodeTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "model/Node.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/ModelTestWindow.h"

using orv::testing::ModelTestWindow;

namespace {

class NodeTable : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    window = std::make_unique<ModelTestWindow>();
  }
  void TearDown() override {
    window.reset();
    PlatformTest::TearDown();
  }
  CNodeTable& Table() const { return *window->GetNodeTable(); }

  // The answers of a walk of the whole table in its order, as the look-ups were first written.
  CNode* WalkFindAt(double x, double y) const {
    CObjectSetNode* link = Table().GetFirstNode();
    for (int32_t n = Table().GetCount(); n > 0; --n, link = link->next) {
      auto* node = static_cast<CNode*>(link->item);
      if (std::fabs(node->GetX() - x) <= tol(x) && std::fabs(node->GetY() - y) <= tol(y)) return node;
    }
    return nullptr;
  }
  CNode* WalkFindNear(double x, double y, double tolerance) const {
    CNode* nearest = nullptr;
    double best = FAR_VALUE;
    CObjectSetNode* link = Table().GetFirstNode();
    for (int32_t n = Table().GetCount(); n > 0; --n, link = link->next) {
      auto* node = static_cast<CNode*>(link->item);
      const double d = node->DistanceTo(x, y);
      if (d <= tolerance && d <= best) {
        best = d;
        nearest = node;
      }
    }
    return nearest;
  }

  CNode* Create(double x, double y, int32_t id) {
    auto* node = new CNode(window.get(), x, y);
    node->SetId(id);
    Table().Add(node);
    return node;
  }

  std::unique_ptr<ModelTestWindow> window;
};

// A fixed generator, the same on every library.
struct Lcg {
  uint32_t state;
  uint32_t Next(uint32_t n) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % n;
  }
  // Points on a 0.5 m grid near the origin and far out, often nudged by a fraction of the tolerance, sometimes
  // exactly on a cell edge.
  double Coordinate() {
    const double base = (Next(2) ? 0.0 : 1e5) + 0.5 * static_cast<double>(Next(60)) - 10;
    switch (Next(4)) {
      case 0:
        return base + 0.9 * tol(base);
      case 1:
        return base - 0.5 * tol(base);
      case 2:
        return base + 1.5 * tol(base);
      default:
        return base;
    }
  }
};

}  // namespace

TEST_F(NodeTable, LookUpsAgreeWithAWalkThroughCreationMovesDeletionAndUndo) {
  Lcg random{77};
  std::vector<CNode*> removed;  // taken out of the table, as a deletion kept for undo does
  int32_t nextId = 1;
  for (int step = 0; step < 6000; ++step) {
    const uint32_t what = random.Next(10);
    const int32_t count = Table().GetCount();
    if (what < 4 || count == 0) {
      Create(random.Coordinate(), random.Coordinate(), nextId++);
    } else if (what < 6) {
      // Move a node through SetPosition, or back to its saved position.
      auto* node = static_cast<CNode*>(Table().Find(1 + static_cast<int32_t>(random.Next(nextId))));
      if (node && random.Next(2)) {
        node->SavePosition();
        node->SetPosition(random.Coordinate(), random.Coordinate());
      } else if (node) {
        node->RestorePosition();
      }
    } else if (what < 7) {
      auto* node = static_cast<CNode*>(Table().Remove(1 + static_cast<int32_t>(random.Next(nextId))));
      if (node) removed.push_back(node);
    } else if (what < 8 && !removed.empty()) {
      // Undo of a deletion: the node comes back with its identifier, after the nodes made since.
      Table().Add(removed.back());
      removed.pop_back();
    } else {
      const double x = random.Coordinate(), y = random.Coordinate();
      ASSERT_EQ(Table().FindAt(x, y), WalkFindAt(x, y)) << "step " << step;
      const double reach = 0.25 * random.Next(5);
      ASSERT_EQ(Table().FindNear(x, y, reach), WalkFindNear(x, y, reach)) << "step " << step;
    }
  }
  for (CNode* node : removed) delete node;
}

TEST_F(NodeTable, OfSeveralNodesWithinTheToleranceTheFirstInTableOrderIsFound) {
  // Identifier 1500 walks after 7 (bucket 500 against bucket 7) though it was made first; 2007 shares 7's bucket
  // and walks after it.
  CNode* late = Create(3, 4, 1500);
  CNode* first = Create(3 + 0.5 * tol(3), 4, 7);
  Create(3, 4 - 0.5 * tol(4), 2007);
  EXPECT_EQ(Table().FindAt(3, 4), first);
  EXPECT_EQ(window->FindOrCreateNode(3, 4), first);
  Table().Remove(7);
  EXPECT_EQ(Table().FindAt(3, 4)->GetId(), 2007);
  delete static_cast<CNode*>(Table().Remove(2007));
  EXPECT_EQ(Table().FindAt(3, 4), late);
  delete first;
}

TEST_F(NodeTable, TheToleranceIsExactlyThatOfAPointComparison) {
  struct Case {
    double at;     // where the node stands
    double asked;  // where it is looked for
    bool found;
  };
  const Case cases[] = {
      {1.0, 1.0, true},
      {1.0 - 1e-9, 1.0, true},  // across a cell edge
      {1.0 + 0.99 * tol(1.0), 1.0, true},
      {1.0 + 1.01 * tol(1.0), 1.0, false},
      {-1.0 - 0.99 * tol(-1.0), -1.0, true},  // below zero, across the edge the other way
      {1e5 + 0.99 * tol(1e5), 1e5, true},     // the tolerance grows with the coordinate
      {1e5 + 1.01 * tol(1e5), 1e5, false},
      {2e9, 2e9 + 0.5 * tol(2e9), true},  // beyond the grid the table is walked
      {1e300, 1e300, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    CNode* node = Create(c.at, 2, 1);
    EXPECT_EQ(Table().FindAt(c.asked, 2) == node, c.found);
    EXPECT_EQ(Table().FindAt(2, c.asked), nullptr);
    node->SetPosition(2, c.at);
    EXPECT_EQ(Table().FindAt(2, c.asked) == node, c.found);
    EXPECT_EQ(Table().FindAt(c.asked, 2), nullptr);
    delete static_cast<CNode*>(Table().Remove(1));
  }
}

TEST_F(NodeTable, NodesWithoutAFinitePositionAreFoundAsAWalkFindsThem) {
  CNode* infinite = Create(INFINITY, 0, 1);
  CNode* nan = Create(NAN, 0, 2);
  EXPECT_EQ(Table().FindAt(0, 0), nullptr);
  EXPECT_EQ(Table().FindAt(INFINITY, 0), WalkFindAt(INFINITY, 0));
  EXPECT_EQ(Table().FindAt(NAN, 0), nullptr);
  infinite->SetPosition(5, 5);
  EXPECT_EQ(Table().FindAt(5, 5), infinite);
  nan->SetPosition(5, 5);
  EXPECT_EQ(Table().FindAt(5, 5), infinite);
}

TEST_F(NodeTable, MergingTakesTheNodesAtThePlaceInTableOrder) {
  CNode* keep = Create(1, 1, 5);
  Create(1 + 0.5 * tol(1), 1, 1005);
  Create(1, 1 - 0.5 * tol(1), 3);
  Create(1 + 2 * tol(1), 1, 4);  // outside the tolerance
  EXPECT_EQ(Table().MergeAt(keep), 2);
  EXPECT_EQ(Table().GetCount(), 2);
  EXPECT_EQ(Table().FindAt(1, 1), keep);
  EXPECT_EQ(Table().FindNode(4)->GetX(), 1 + 2 * tol(1));
}
