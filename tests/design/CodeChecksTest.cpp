// The model check before an analysis: its four refusals in their order, each answered through the message-box
// responder, and the faulty members selected in their open plans.
#include <gtest/gtest.h>

#include <string>

#include "design/CodeChecks.h"
#include "model/ObjectSettings.h"
#include "structure/Beam.h"
#include "tests/structure/ColumnFixture.h"

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;

namespace {

class ModelCheck : public orv::testing::ColumnTest {
 protected:
  // A two-storey building: the base storey (index 1) and "1. KAT" above it (index 0), each with a column at the
  // origin.
  void TwoStoreys() {
    // Beams are shown, and so selectable, in the ceiling view.
    project_->m_workingMode = WORKING_MODE_CEILING;
    AddStorey("1. KAT");
    project_->GetStory(1)->SetName("ZEMIN");
    plan_ = Plan(1);
    lower_ = AddRectangle({0, 0}, 0.4, 0.4, 0.2, 0.2);
    plan_ = Plan(0);
    upper_ = AddRectangle({0, 0}, 0.4, 0.4, 0.2, 0.2);
  }
  CBeam* AddMember(CDrawingWnd* plan, LPCSTR name, Point2D a, Point2D b, int32_t subtype = BEAM_SUBTYPE_BEAM) {
    auto* member = new CBeam(plan, KIND_BEAM, subtype);
    member->SetNodeXY(0, a.x, a.y);
    member->SetNodeXY(1, b.x, b.y);
    member->m_nodeIds = {1, 2};
    member->SetEntityId(name);
    member->AssignHandle();
    plan->GetObjectTable()->Add(member);
    return member;
  }
  static void ExpectInformation(size_t box) {
    ASSERT_LT(box, MessageBoxes().size());
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), MessageBoxes()[box].type & MB_ICONMASK);
    EXPECT_EQ(0u, MessageBoxes()[box].type & (MB_YESNO | MB_OKCANCEL));
  }

  CColumn* lower_ = nullptr;
  CColumn* upper_ = nullptr;
};

}  // namespace

TEST_F(ModelCheck, AStoreyWithoutAColumnOrPanelBoundAtTheTopIsRefused) {
  // The empty base storey of a new project.
  ExpectMessageBox(IDOK, "her katta en az bir üstü serbest olmayan kolon veya panel olmalıdır.");
  EXPECT_FALSE(CheckProjectForAnalysis());
  ExpectInformation(0);
  // The storey above holds only a column free at the top; the base storey is sound.
  TwoStoreys();
  upper_->SetOptionFlags(OPTION_UPPER_NODE_FREE, true);
  ExpectMessageBox(IDOK, "Proje, analize uygun değil.\nAnaliz yapabilmek için");
  EXPECT_FALSE(CheckProjectForAnalysis());
  // A panel carries the storey as well.
  AddMember(Plan(0), "P1", {2, 0}, {4, 0}, BEAM_SUBTYPE_PANEL)->m_height = 3.0;
  EXPECT_TRUE(CheckProjectForAnalysis());
  EXPECT_EQ(2u, MessageBoxes().size());
}

TEST_F(ModelCheck, AColumnReachingIntoTheColumnAboveIsRefusedAndOneMeetingItIsNot) {
  TwoStoreys();
  lower_->m_upperElevation = 0.1;
  upper_->m_elevation = 0.1;
  EXPECT_TRUE(CheckProjectForAnalysis()) << "the column above starts where this one ends";
  upper_->m_elevation = 0.05;
  ExpectMessageBox(IDOK, "Proje, analize uygun değil.\nKatlar arasında çakışan kolonlar var.");
  EXPECT_FALSE(CheckProjectForAnalysis());
  ExpectInformation(0);
  // Within the relative tolerance the two still meet.
  upper_->m_elevation = 0.1 - 0.5e-7;
  EXPECT_TRUE(CheckProjectForAnalysis());
}

TEST_F(ModelCheck, TheFirstFailingCheckIsTheOnlyOneReported) {
  // Columns overlapping and a member on one node, in a project whose top storey has nothing to stand on: only the
  // missing support is told.
  TwoStoreys();
  lower_->m_upperElevation = 0.5;
  upper_->SetOptionFlags(OPTION_UPPER_NODE_FREE, true);
  AddMember(Plan(1), "K1", {0, 0}, {4, 0})->m_nodeIds = {3, 3};
  ExpectMessageBox(IDOK, "her katta en az bir");
  EXPECT_FALSE(CheckProjectForAnalysis());
  // With the support back, the overlap is told before the member.
  upper_->SetOptionFlags(OPTION_UPPER_NODE_FREE, false);
  ExpectMessageBox(IDOK, "çakışan kolonlar");
  EXPECT_FALSE(CheckProjectForAnalysis());
  lower_->m_upperElevation = 0;
  ExpectMessageBox(IDOK, "K1-ZEMIN kirişinin");
  EXPECT_FALSE(CheckProjectForAnalysis());
  EXPECT_EQ(3u, MessageBoxes().size());
}

TEST_F(ModelCheck, APanelReachingIntoThePanelAboveIsRefused) {
  TwoStoreys();
  const double storeyHeight = project_->GetStory(1)->m_height;
  CBeam* below = AddMember(Plan(1), "P1", {2, 0}, {5, 0}, BEAM_SUBTYPE_PANEL);
  CBeam* above = AddMember(Plan(0), "P1", {2, 0}, {5, 0}, BEAM_SUBTYPE_PANEL);
  below->m_height = storeyHeight;
  above->m_height = storeyHeight;
  EXPECT_TRUE(CheckProjectForAnalysis());
  below->m_height = storeyHeight + 0.2;
  ExpectMessageBox(IDOK, "Proje, analize uygun değil.\nKatlar arasında çakışan paneller var.");
  EXPECT_FALSE(CheckProjectForAnalysis());
  ExpectInformation(0);
  // A panel above on other points is no partner.
  above->SetNodeXY(1, 6, 0);
  EXPECT_TRUE(CheckProjectForAnalysis());
  // The overlap check comes before the members' own checks.
  above->SetNodeXY(1, 5, 0);
  AddMember(Plan(0), "K9", {0, 3}, {4, 3})->m_nodeIds = {7, 7};
  ExpectMessageBox(IDOK, "çakışan paneller");
  EXPECT_FALSE(CheckProjectForAnalysis());
  EXPECT_EQ(2u, MessageBoxes().size());
}

TEST_F(ModelCheck, EveryMemberWhoseTwoNodesAreOneIsReportedAndSelected) {
  TwoStoreys();
  project_->GetStory(0)->ShowPlanWindow(false);
  project_->GetStory(1)->ShowPlanWindow(false);
  CBeam* top = AddMember(Plan(0), "K101", {0, 0}, {4, 0});
  CBeam* bottom = AddMember(Plan(1), "K1", {0, 0}, {4, 0});
  CBeam* sound = AddMember(Plan(1), "K2", {0, 0}, {0, 4});
  top->m_nodeIds = {5, 5};
  bottom->m_nodeIds = {3, 3};
  // A zero span is reported only once the members have distinct nodes.
  AddMember(Plan(1), "K3", {1, 1}, {1, 1});
  ExpectMessageBox(
      IDOK, "Proje, analize uygun değil.\nK101-1. KAT kirişinin sol ve sağ düğüm noktaları aynı !\nBu obje seçildi.");
  ExpectMessageBox(IDOK, "K1-ZEMIN kirişinin sol ve sağ düğüm noktaları aynı !");
  EXPECT_FALSE(CheckProjectForAnalysis());
  EXPECT_EQ(2u, MessageBoxes().size());
  ExpectInformation(0);
  ExpectInformation(1);
  EXPECT_TRUE(top->HasStatus(OBJECT_SELECTED));
  EXPECT_TRUE(bottom->HasStatus(OBJECT_SELECTED));
  EXPECT_FALSE(sound->HasStatus(OBJECT_SELECTED));
}

TEST_F(ModelCheck, EveryMemberWithoutClearSpanIsReportedAndSelectedWhereItsPlanIsOpen) {
  TwoStoreys();
  project_->GetStory(1)->ShowPlanWindow(false);
  CBeam* open = AddMember(Plan(1), "K7", {2, 2}, {2, 2});
  CBeam* closed = AddMember(Plan(0), "P4", {3, 3}, {3, 3 + 0.5e-7}, BEAM_SUBTYPE_PANEL);
  closed->m_height = 3.0;
  ExpectMessageBox(IDOK, "Proje, analize uygun değil.\nP4-1. KAT elemanının temiz açıklığı sıfır !\nBu obje seçildi.");
  ExpectMessageBox(IDOK, "K7-ZEMIN elemanının temiz açıklığı sıfır !");
  EXPECT_FALSE(CheckProjectForAnalysis());
  EXPECT_TRUE(open->HasStatus(OBJECT_SELECTED));
  EXPECT_FALSE(closed->HasStatus(OBJECT_SELECTED)) << "its plan is not open";
  // Sound members pass every check.
  open->SetNodeXY(1, 6, 2);
  closed->SetNodeXY(1, 3, 6);
  EXPECT_TRUE(CheckProjectForAnalysis());
  EXPECT_EQ(2u, MessageBoxes().size());
}
