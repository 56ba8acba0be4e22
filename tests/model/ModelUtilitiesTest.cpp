// Drawing a window's objects in three passes, the parent test, member lists ordered by storey and name and grouped
// by place, and the wall load a beam carries from the storey below.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/LayerTable.h"
#include "model/ModelUtilities.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/MeasureTestKinds.h"

using orv::testing::CMeasuredObject;
using orv::testing::StoreyTestWindow;

namespace {

constexpr int32_t kWall = 2;
constexpr int32_t kColumn = 4;
constexpr int32_t kBeam = 5;
constexpr int32_t kOpening = 18;

class ModelUtilities : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    upper = std::make_unique<StoreyTestWindow>();
    lower = std::make_unique<StoreyTestWindow>();
    upper->number = 2;
    lower->number = 1;
  }
  void TearDown() override {
    upper.reset();
    lower.reset();
    PlatformTest::TearDown();
  }
  CMeasuredObject* Make(StoreyTestWindow& window, int32_t kind, std::vector<Point2D> points, const char* name = "") {
    auto* object = new CMeasuredObject(&window, kind, std::move(points));
    object->SetEntityId(name);
    window.m_objects->Add(object);
    return object;
  }
  static std::vector<std::string> Names(CDrawObject* const* members, int32_t n) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < n; ++i) names.emplace_back(members[i]->m_entityId);
    return names;
  }

  std::unique_ptr<StoreyTestWindow> upper;
  std::unique_ptr<StoreyTestWindow> lower;
};

// Drawing

TEST_F(ModelUtilities, ObjectsAreDrawnPassByPassAndOnlyWhereTheyMeetTheBox) {
  std::vector<int32_t> order;
  const struct {
    int32_t pass;
    Point2D at;
  } members[] = {{2, {1, 1}}, {0, {2, 2}}, {1, {3, 3}}, {0, {50, 50}}, {2, {4, 4}}};
  std::vector<CMeasuredObject*> objects;
  for (const auto& s : members) {
    CMeasuredObject* o = Make(*upper, kBeam, {s.at, {s.at.x + 0.5, s.at.y}});
    o->m_drawPass = s.pass;
    o->drawOrder = &order;
    objects.push_back(o);
  }
  CLayer* off = upper->m_layers.AddLayer("Kapali");
  off->m_on = 0;
  CMeasuredObject* hidden = Make(*upper, kBeam, {{1, 2}, {2, 2}});
  hidden->m_layer = off->m_id;
  hidden->drawOrder = &order;

  DrawObjectsInBox(upper.get(), Box2D{0, 0, 10, 10});
  const std::vector<int32_t> expected = {objects[1]->GetHandle(), objects[2]->GetHandle(), objects[0]->GetHandle(),
                                         objects[4]->GetHandle()};
  // Within a pass the set's own order holds; compare the passes by sorting each run.
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0], expected[0]);
  EXPECT_EQ(order[1], expected[1]);
  EXPECT_EQ(std::vector<int32_t>({std::min(order[2], order[3]), std::max(order[2], order[3])}),
            std::vector<int32_t>({expected[2], expected[3]}));
}

// Parents

TEST_F(ModelUtilities, AllItemsFlaggedAsksEveryParentToBeTheGivenOneOrSelected) {
  CMeasuredObject* child = Make(*upper, kBeam, {{0, 0}, {1, 0}});
  CMeasuredObject* p = Make(*upper, kColumn, {{0, 0}});
  CMeasuredObject* other = Make(*upper, kColumn, {{1, 0}});
  EXPECT_TRUE(AllItemsFlagged(p, child));
  child->LinkParent(p, false);
  EXPECT_TRUE(AllItemsFlagged(p, child));
  child->LinkParent(other, false);
  EXPECT_FALSE(AllItemsFlagged(p, child));
  other->SetStatusFlags(OBJECT_SELECTED, true);
  EXPECT_TRUE(AllItemsFlagged(p, child));
  // A parent that is gone is neither.
  child->m_parents.push_back(999);
  EXPECT_FALSE(AllItemsFlagged(p, child));
}

// Member lists

TEST_F(ModelUtilities, NameNumbersAreTheFirstRunOfDigits) {
  const struct {
    const char* name;
    int64_t number;
  } cases[] = {{"S12", 12}, {"K1A3", 1}, {"KA", 0}, {"K0", 0}, {"", 0}, {"99999999999999999999999", INT64_MAX}};
  for (const auto& c : cases) EXPECT_EQ(MemberNameNumber(c.name), c.number) << c.name;
}

TEST_F(ModelUtilities, MembersGoByStoreyDownThenByNumberThenByName) {
  const struct {
    std::vector<const char*> names;
    std::vector<std::string> expected;
  } cases[] = {
      {{"K2", "K10", "K1"}, {"K1", "K2", "K10"}},
      {{"KA", "K3"}, {"K3", "KA"}},
      {{"KB", "S2", "KA", "S1"}, {"S1", "S2", "KA", "KB"}},
      // Names from the top of the code page: 0xFE (s with cedilla) and 0xFF sort after every letter and after the
      // longest run of 0xFE bytes too.
      {{"\xFF", "\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE", "Z",
        "\xFE"
        "A"},
       {"Z",
        "\xFE"
        "A",
        "\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE", "\xFF"}},
  };
  int32_t x = 0;
  for (const auto& c : cases) {
    std::vector<CDrawObject*> members;
    // Apart from one another, so that no grouping interferes.
    for (const char* name : c.names) members.push_back(Make(*upper, kColumn, {{static_cast<double>(x++), 0}}, name));
    SortMembersByStoreyAndName(members.data(), static_cast<int32_t>(members.size()));
    EXPECT_EQ(Names(members.data(), static_cast<int32_t>(members.size())), c.expected);
  }
}

TEST_F(ModelUtilities, AHigherStoreyComesFirstAndBasementsAreOrderedToo) {
  StoreyTestWindow basement;
  basement.number = -1;
  std::vector<CDrawObject*> members = {
      Make(basement, kColumn, {{0, 9}}, "B2"), Make(*lower, kColumn, {{1, 9}}, "L1"),
      Make(basement, kColumn, {{2, 9}}, "B1"), Make(*upper, kColumn, {{3, 9}}, "U9"),
      Make(*lower, kColumn, {{4, 9}}, "LA"),
  };
  SortMembersByStoreyAndName(members.data(), 5);
  EXPECT_EQ(Names(members.data(), 5), (std::vector<std::string>{"U9", "L1", "LA", "B1", "B2"}));
}

TEST_F(ModelUtilities, MembersStandingAtTheSamePlaceFollowTheirGroupsHead) {
  std::vector<CDrawObject*> members = {
      Make(*lower, kColumn, {{5, 0}}, "S2"),       Make(*upper, kColumn, {{5, 0}}, "S2"),
      Make(*lower, kColumn, {{0, 0}}, "S1"),       Make(*upper, kColumn, {{0, 0}}, "S1"),
      Make(*lower, kBeam, {{0, 0}, {5, 0}}, "K3"), Make(*lower, kBeam, {{5, 0}, {0, 0}}, "K4"),
  };
  SortMembersByStoreyAndName(members.data(), 6);
  // Upper S1 pulls up, in sorted order, the lower S1 and both beams, which have an end at its point; upper S2 then
  // finds only the lower S2 left.
  std::vector<std::string> got;
  for (CDrawObject* m : members) got.push_back(std::to_string(m->GetWindow()->GetStoreyNumber()) + m->m_entityId);
  EXPECT_EQ(got, (std::vector<std::string>{"2S1", "1S1", "1K3", "1K4", "2S2", "1S2"}));
}

// Wall loads

class WallLoad : public ModelUtilities {
 protected:
  void SetUp() override {
    ModelUtilities::SetUp();
    upper->below = lower.get();
    beam = Make(*upper, kBeam, {{0, 0}, {4, 0}});
  }
  CMeasuredObject* Wall(Point2D a, Point2D b) {
    CMeasuredObject* wall = Make(*lower, kWall, {a, b});
    wall->m_thickness = 0.2;
    wall->fields = {{"HEIGHT", 3}, {"WEIGHT", 1800}};
    return wall;
  }
  CMeasuredObject* beam = nullptr;
};

TEST_F(WallLoad, AWallUnderTheWholeBeamLessItsWindow) {
  CMeasuredObject* wall = Wall({0, 0}, {4, 0});
  // 4 x 3 x 0.2 x 1800 / 4.
  EXPECT_NEAR(WallLoadOnBeam(beam), 1080, 1e-6);
  CMeasuredObject* window = Make(*lower, kOpening, {{1, 0}, {2, 0}});
  window->fields = {{"HEIGHT", 1}};
  wall->AddChild(window);
  EXPECT_NEAR(WallLoadOnBeam(beam), 990, 1e-6);
}

TEST_F(WallLoad, OnlyWallsOnTheBeamsLineOfTheStoreyBelowCount) {
  Wall({0, 1}, {4, 1});                                                               // parallel, beside the beam
  Wall({2, -1}, {2, 1});                                                              // across it
  Wall({2, 0}, {6, 0});                                                               // half under the beam
  Make(*upper, kWall, {{0, 0}, {4, 0}})->fields = {{"HEIGHT", 3}, {"WEIGHT", 1800}};  // the beam's own storey
  // Only the overlap of the half wall: 2 x 3 x 0.2 x 1800 / 4.
  EXPECT_NEAR(WallLoadOnBeam(beam), 540, 1e-6);
}

TEST_F(WallLoad, NoStoreyBelowOrNoLengthGivesNoLoad) {
  Wall({0, 0}, {4, 0});
  CMeasuredObject* point = Make(*upper, kBeam, {{1, 0}, {1, 0}});
  const double zeroLength = WallLoadOnBeam(point);
  EXPECT_TRUE(std::isfinite(zeroLength));
  EXPECT_EQ(zeroLength, 0);
  upper->below = nullptr;
  EXPECT_EQ(WallLoadOnBeam(beam), 0);
  EXPECT_EQ(WallLoadOnBeam(nullptr), 0);
}

}  // namespace
