// The calculation report's frame sections: the members of a storey in their three groups, the end forces through
// the beam and column accessors with the alpha rows, and the frame elements and joint displacements of the report's
// own frame model of a small building.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "analysis/frame/FrameModel.h"
#include "foundation/DenseMatrix.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DrawObject.h"
#include "model/Project.h"
#include "model/Story.h"
#include "reports/CalcReport.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberNames.h"
#include "tests/reports/SectionsFixture.h"

namespace {

using orv::testing::ReportLines;

// Rounded half away from zero, as the report rounds.
std::string FrameFixed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::round(value * scale) / scale + 0.0);
  return text;
}

size_t FrameFindRun(const std::vector<std::string>& lines, const std::vector<std::string>& run) {
  const auto at = std::search(lines.begin(), lines.end(), run.begin(), run.end());
  return at == lines.end() ? std::string::npos : static_cast<size_t>(at - lines.begin());
}

// The printed orders of the twelve components.
constexpr int32_t kBeamOrder[12] = {0, 1, 2, 5, 3, 4, 6, 7, 8, 11, 9, 10};
constexpr int32_t kColumnOrder[12] = {2, 0, 1, 5, 3, 4, 8, 6, 7, 11, 9, 10};

// One storey of every kind of frame member, each with end forces that tell it apart: component c of case n (1 to
// 14) of the member of base B is B + c + n / 100.
class EndForces : public orv::testing::ReportBodyTest {
 protected:
  void SetUp() override {
    ReportBodyTest::SetUp();
    project_->m_analysisMode = 1;
    Storey(0)->m_quakeX.m_values = {4, 4};  // earthquake loads: cases 1 to 4 are listed, with 5 and 6
    std::strcpy(Storey(0)->m_indexText, "1");
    CDrawingWnd* plan = Storey(0)->GetWindow();
    Named(AddBeam(plan, {0, 0}, {5, 0}), "K2", 200);
    Named(AddBeam(plan, {0, 4}, {5, 4}), "K1", 100);
    for (double x : {10.0, 12.0, 14.0}) Named(AddBeam(plan, {x, 0}, {x + 2, 0}, BEAM_SUBTYPE_PANEL), "P1", 300);
    Named(AddBeam(plan, {30, 0}, {31, 0}, BEAM_SUBTYPE_PANEL), "P2", 600);  // short: designed as a column
    Named(AddColumn(plan, {20, 0}, 2.0, 0.25), "S3", 400);                  // long: designed as a wall
    Named(AddColumn(plan, {0, 0}, 0.4, 0.4), "S1", 500);
    weak_ = Named(AddColumn(plan, {5, 0}, 0.4, 0.4), "S4", 700);
    weak_->SetStatusFlags(DESIGN_WEAK_COLUMN_LOWER_1, true);
    Regenerate(plan);
  }
  template <typename Member>
  Member* Named(Member* member, const char* name, double base) {
    member->SetEntityId(name);
    for (int32_t c = 0; c < 12; ++c)
      for (int32_t n = 1; n <= 14; ++n) member->SetResultValue(c, n - 1, base + c + n / 100.0);
    return member;
  }
  static std::vector<std::string> Values(double base, const int32_t* order, int32_t n, double alpha = 1) {
    std::vector<std::string> cells;
    for (int32_t k = 0; k < 12; ++k) {
      const double value = static_cast<float>(base + order[k] + n / 100.0);
      cells.push_back(FrameFixed(k == 2 || k == 8 ? value : value / alpha, 2));
    }
    return cells;
  }
  static std::vector<std::string> Row(const std::string& name, const std::string& storey,
                                      const std::vector<std::string>& values) {
    std::vector<std::string> row{name, storey};
    row.insert(row.end(), values.begin(), values.end());
    return row;
  }
  CColumn* weak_ = nullptr;
};

TEST_F(EndForces, TheGroupsComeInNameOrderWithTheirAccessorsAndTheAlphaRows) {
  Storey(0)->m_strongColumnRatios = {0.8, 1.0, 1.0, 0.0};
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteEndForces(); });
  ReportLines expected;
  expected.Command("ORV_CMD_REMOVE_TABS").Tabs({0, 15, 38, 51, 64, 77, 90, 103, 116, 129, 142, 155, 168, 181});
  expected.NextLine().Title("ELEMANLARIN UÇ KUVVETLERİ").Command("ORV_CMD_PRINT_TITLE");
  expected.SubTitle("Yükleme 1 (X YÖNÜ + 0.05) E1 Deprem").SkipLine(2).Command("ORV_CMD_PRINT_SUB_TITLE").NextLine();
  expected.Headers({{"Eleman Adı", 1},
                    {"Kat", 1},
                    {"tx1", 2},
                    {"ty1", 2},
                    {"tz1", 2},
                    {"mx1", 2},
                    {"my1", 2},
                    {"mb1", 2},
                    {"tx2", 2},
                    {"ty2", 2},
                    {"tz2", 2},
                    {"mx2", 2},
                    {"my2", 2},
                    {"mb2", 2}});
  expected.Command("ORV_CMD_PRINT_HEADER");
  // Beams; walls: the panel chain once, the wall-like column as its panel; columns: the column, the short panel as
  // its column, the weak column without an alpha row. The storey's name stands in its first row only.
  expected.Row(Row("K101", "1. KAT", Values(100, kBeamOrder, 1)));
  expected.Row(Row("K102", "", Values(200, kBeamOrder, 1)));
  expected.Row(Row("P101", "", Values(300, kBeamOrder, 1)));
  expected.Row(Row("P103", "", Values(400, kBeamOrder, 1)));
  expected.Row(Row("S101", "", Values(500, kColumnOrder, 1)));
  expected.Row(Row("S101",
                   "\xBF"
                   "ai",
                   Values(500, kColumnOrder, 1, 0.8)));
  expected.Row(Row("S102", "", Values(600, kColumnOrder, 1)));
  expected.Row(Row("S102",
                   "\xBF"
                   "ai",
                   Values(600, kColumnOrder, 1, 0.8)));
  expected.Row(Row("S104", "", Values(700, kColumnOrder, 1)));
  expected.Command("ORV_CMD_REMOVE_HEADER_ITEMS").SubTitle("");
  ASSERT_GE(body.size(), expected.lines.size());
  EXPECT_TRUE(orv::testing::SameLines(expected.lines,
                                      std::vector<std::string>(body.begin(), body.begin() + expected.lines.size())));

  // Alpha rows in cases 2 and 3 (a ratio of 1, while another ratio differs), none in case 4, whose ratio was never
  // computed, and none in the vertical cases.
  const auto count = std::count(body.begin(), body.end(),
                                "\xBF"
                                "ai");
  EXPECT_EQ(2 * 3, count);
  EXPECT_NE(std::string::npos, FrameFindRun(body, ReportLines()
                                                      .Row(Row("S101",
                                                               "\xBF"
                                                               "ai",
                                                               Values(500, kColumnOrder, 3)))
                                                      .lines));
  EXPECT_NE(std::string::npos, FrameFindRun(body, {"ORV_CMD_SET_SUB_TITLE", "Yükleme 6 Q DÜŞEY"}));
  EXPECT_EQ(std::string::npos, FrameFindRun(body, {"ORV_CMD_SET_SUB_TITLE", "Yükleme 7 (X YÖNÜ + 0.05) W1 Rüzgar"}));
}

TEST_F(EndForces, RatiosOfOneGiveNoAlphaRows) {
  Storey(0)->m_strongColumnRatios = {1.0, 1.0, 1.0, 1.0 + 1e-7};
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteEndForces(); });
  EXPECT_EQ(0, std::count(body.begin(), body.end(),
                          "\xBF"
                          "ai"));
  EXPECT_NE(std::string::npos, FrameFindRun(body, {"ORV_CMD_PRINT_DATA", "S101"}));
}

// Three storeys of four columns at the corners of a 5 × 4 m bay, joined by beams.
class FrameModelSections : public orv::testing::ReportBodyTest {
 protected:
  void SetUp() override {
    ReportBodyTest::SetUp();
    AddStorey("2. KAT");
    for (int32_t i = 0; i < project_->GetStoryCount(); ++i) {
      Storey(i)->SetHeight(3.0);
      CDrawingWnd* plan = Storey(i)->GetWindow();
      for (const Point2D& at : {Point2D{0, 0}, Point2D{5, 0}, Point2D{5, 4}, Point2D{0, 4}})
        AddColumn(plan, at, 0.4, 0.4);
      AddBeam(plan, {0, 0}, {5, 0})->SetEntityId("K1");
      AddBeam(plan, {0, 4}, {5, 4})->SetEntityId("K2");
      AddBeam(plan, {0, 0}, {0, 4})->SetEntityId("K3");
      AddBeam(plan, {5, 0}, {5, 4})->SetEntityId("K4");
      Regenerate(plan);
    }
    project_->RecomputeElevations();
    project_->m_analysisMode = 0;
    for (int32_t i = 0; i < project_->GetStoryCount(); ++i) {
      Storey(i)->m_values[STORY_LATERAL_LOAD_X] = 5 + 5 * i;
      Storey(i)->m_values[STORY_CENTRE_X] = 2.5;
      Storey(i)->m_values[STORY_CENTRE_Y] = 2;
    }
  }
};

TEST_F(FrameModelSections, TheElementsAreThoseOfTheReportsOwnModel) {
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteFrameElements(); });
  CFrameModel model(0);
  model.PrepareForReport();
  ASSERT_FALSE(model.GetMembers().empty());
  // The first row: beam K1 of the top storey; a beam's minor inertia is none, an empty cell.
  CDrawObject* beam = nullptr;
  ForEach<CDrawObject>(Storey(0)->GetWindow()->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() == KIND_BEAM && std::strcmp(object->m_entityId, "K1") == 0) beam = object;
  });
  ASSERT_NE(nullptr, beam);
  const FrameMember* element = model.FindMember(beam->GetHandle());
  ASSERT_NE(nullptr, element);
  std::string name;
  GetMemberDisplayName(beam, name);
  ReportLines first;
  first.Command("ORV_CMD_PRINT_HEADER")
      .Row({name, "2. KAT", std::to_string(element->startNode + 1), std::to_string(element->endNode + 1),
            FrameFixed(element->length, 2), FrameFixed(element->torsion * 100, 4), FrameFixed(element->i1, 4),
            std::fabs(element->i2) > 1e-7 ? FrameFixed(element->i2, 4) : "", FrameFixed(element->area, 2),
            FrameFixed(element->cosine, 2), FrameFixed(element->sine, 2), FrameFixed(element->startDx, 2),
            FrameFixed(element->startDy, 2), FrameFixed(element->endDx, 2), FrameFixed(element->endDy, 2)});
  const size_t header = FrameFindRun(body, {"ORV_CMD_PRINT_HEADER"});
  ASSERT_LT(header + first.lines.size(), body.size());
  EXPECT_TRUE(orv::testing::SameLines(
      first.lines, std::vector<std::string>(body.begin() + header, body.begin() + header + first.lines.size())));
  // Four beams and four columns a storey.
  EXPECT_EQ(24, std::count(body.begin(), body.end(), "ORV_CMD_NEXT_LINE") - 2);
}

TEST_F(FrameModelSections, AMemberTheReportsModelDoesNotHoldHasNoElementRow) {
  // A second column on the top storey's corner node: the frame takes a node's first column only.
  CDrawingWnd* plan = Storey(0)->GetWindow();
  CColumn* second = AddColumn(plan, {0, 0}, 0.3, 0.3);
  second->SetEntityId("S99");
  Regenerate(plan);
  std::string name;
  GetMemberDisplayName(second, name);
  ASSERT_FALSE(name.empty());
  CFrameModel model(0);
  model.PrepareForReport();
  ASSERT_FALSE(model.GetMembers().empty());
  ASSERT_EQ(nullptr, model.FindMember(second->GetHandle()));
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteFrameElements(); });
  EXPECT_TRUE(std::none_of(body.begin(), body.end(),
                           [&name](const std::string& line) { return line.find(name) != std::string::npos; }))
      << name;
  // Still four beams and four columns a storey, the rows of the members it holds.
  EXPECT_EQ(24, std::count(body.begin(), body.end(), "ORV_CMD_NEXT_LINE") - 2);
}

TEST_F(FrameModelSections, TheJointDisplacementsAreTheSolvedOnesAtTheJointPoints) {
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteJointDisplacements(); });
  CFrameModel model(0);
  ASSERT_TRUE(model.SolveForReport());
  CMatrix* solved = model.GetLoadMatrix();
  // Every joint of every listed case; the case E1's table first.
  const auto& nodes = model.GetNodes();
  ASSERT_FALSE(nodes.empty());
  for (const auto& node : nodes) {
    const FrameNodeDofs& dofs = model.GetDofs(node->id);
    const double x = node->x + node->dx, y = node->y + node->dy;
    double d[6];
    for (int k = 0; k < 6; ++k) d[k] = dofs.dof[k] ? *solved->At(dofs.dof[k], 1) : 0;
    std::vector<std::string> row{std::to_string(node->id + 1), std::to_string(node->storey), FrameFixed(x, 2),
                                 FrameFixed(y, 2), FrameFixed(node->z, 2)};
    for (int k = 0; k < 6; ++k) row.push_back(std::to_string(dofs.dof[k]));
    const double shown[6] = {d[0] - y * d[5], d[1] + x * d[5], d[2], d[3], d[4], d[5]};
    for (int k = 0; k < 6; ++k) row.push_back(dofs.dof[k] ? FrameFixed(shown[k] * 1000, 5) : "0");
    EXPECT_NE(std::string::npos, FrameFindRun(body, ReportLines().Row(row).lines)) << node->id;
  }
  // The base joints are held: their freedoms print 0.
  const bool held = std::any_of(nodes.begin(), nodes.end(), [&](const auto& node) {
    const FrameNodeDofs& dofs = model.GetDofs(node->id);
    return std::all_of(std::begin(dofs.dof), std::end(dofs.dof), [](int32_t dof) { return dof == 0; });
  });
  EXPECT_TRUE(held);
  EXPECT_NE(std::string::npos,
            FrameFindRun(
                body, {"ORV_CMD_SET_SUB_TITLE", "Yükleme 1 (X YÖNÜ + 0.05) E1 Deprem Deplasmanlar U ve Dönmeler R"}));
}

// One beam on a storey with no column under it: nothing holds the frame, and the report's model cannot be solved.
class UnheldFrameSections : public orv::testing::ReportBodyTest {
 protected:
  void SetUp() override {
    ReportBodyTest::SetUp();
    Storey(0)->SetHeight(3.0);
    CDrawingWnd* plan = Storey(0)->GetWindow();
    AddBeam(plan, {0, 0}, {5, 0})->SetEntityId("K1");
    Regenerate(plan);
    project_->RecomputeElevations();
    project_->m_analysisMode = 0;
    Storey(0)->m_values[STORY_LATERAL_LOAD_X] = 5;
  }
};

TEST_F(UnheldFrameSections, TheJointTableOfAFrameThatCannotBeSolvedIsItsTitleAlone) {
  // The report says why there is nothing to list.
  orv::testing::ExpectMessageBox(IDOK, "analize uygun değil");
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteJointDisplacements(); });
  const size_t title = FrameFindRun(body, {"ORV_CMD_SET_TITLE"});
  ASSERT_NE(std::string::npos, title);
  ASSERT_FALSE(body.empty());
  EXPECT_EQ("ORV_CMD_PRINT_TITLE", body.back()) << "nothing after the title";
  EXPECT_EQ(title + 3, body.size());
  EXPECT_EQ(std::string::npos, FrameFindRun(body, {"ORV_CMD_PRINT_HEADER"}));
}

}  // namespace
