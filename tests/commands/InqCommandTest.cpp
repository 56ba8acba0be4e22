// Tests of "INQ AREA" and "INQ DISTANCE" driven by clicks in the plan: the reported numbers against the geometry,
// the local undo, the temporary node of the first point and the bounded polygon.
#include "commands/InqCommand.h"

#include <gtest/gtest.h>

#include <string>

#include "model/NodeTable.h"
#include "platform/testing/PlatformTest.h"
#include "tests/commands/EditingFixture.h"

#include "resources/commands.h"
#include "resources/shared.h"
namespace orv::testing {
namespace {

constexpr UINT kInqArea = 13650;
constexpr UINT kInqDistance = 13660;
constexpr UINT kEscape = 27;

class InqCommandTest : public EditingCommandsTest {
 public:
  CInqCommand* Inq() const { return dynamic_cast<CInqCommand*>(Current()); }
  bool NodeAt(double x, double y) const { return plan_->GetNodeTable()->FindAt(x, y) != nullptr; }
  void Square() {
    ClickAt(0, 0);
    ClickAt(4, 0);
    ClickAt(4, 4);
    ClickAt(0, 4);
  }
  static std::string LastBox() { return MessageBoxes().empty() ? "" : MessageBoxes().back().text; }
};

TEST_F(InqCommandTest, DistanceReportsLengthAngleAndOffsetsWithoutTrailingZeros) {
  Start(kInqDistance);
  ASSERT_NE(Inq(), nullptr);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_INQ_FIRST_POINT));
  ClickAt(0, 0);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_INQ_SECOND_POINT));
  EXPECT_TRUE(NodeAt(0, 0));
  ExpectMessageBox(IDOK, "Uzunluk = 5\nYatayla Yapılan Açı = 53.130102\nDX = 3\nDY = 4");
  ClickAt(3, 4);
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  EXPECT_EQ(LastBox(), "Uzunluk = 5\nYatayla Yapılan Açı = 53.130102\nDX = 3\nDY = 4");
  EXPECT_EQ(MessageBoxes().back().type & MB_ICONINFORMATION, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_EQ(Inq(), nullptr);
  // The report purged the first point's node.
  EXPECT_FALSE(NodeAt(0, 0));
}

TEST_F(InqCommandTest, AreaOfTheSquareIsTheSameEndedByTheRightButtonOrClosedAtItsStart) {
  const char* const kReport = "Alan = 16\nÇevre = 16";
  for (bool closeByClick : {false, true}) {
    SCOPED_TRACE(closeByClick ? "closed by a click" : "right button");
    const size_t before = MessageBoxes().size();
    Start(kInqArea);
    ASSERT_NE(Inq(), nullptr);
    EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_INQ_AREA_FIRST));
    Square();
    EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_INQ_AREA_NEXT));
    ExpectMessageBox(IDOK, kReport);
    if (closeByClick)
      ClickAt(0.05, 0);
    else
      ClickAt(8, 2, MouseButton::Right);
    EXPECT_EQ(MessageBoxes().size(), before + 1);
    EXPECT_EQ(LastBox(), kReport);
    EXPECT_EQ(Inq(), nullptr);
    EXPECT_FALSE(NodeAt(0, 0));
  }
}

TEST_F(InqCommandTest, FewerThanThreePointsShowNothing) {
  Start(kInqArea);
  ClickAt(0, 0);
  ClickAt(4, 0);
  ClickAt(8, 2, MouseButton::Right);
  EXPECT_TRUE(MessageBoxes().empty());
  EXPECT_EQ(Inq(), nullptr);
  // A distance inquiry ended by the right button shows nothing either.
  Start(kInqDistance);
  ClickAt(0, 0);
  ClickAt(8, 2, MouseButton::Right);
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(InqCommandTest, LocalUndoDropsTheLastPointAndAtTheFirstResets) {
  Start(kInqArea);
  Square();
  ClickAt(-3, 2);
  ASSERT_EQ(Inq()->GetPolygonCount(), 5);
  SendCommand(ID_LOCAL_UNDO);
  ASSERT_EQ(Inq()->GetPolygonCount(), 4);
  EXPECT_EQ(Inq()->m_pointCount, 4);
  EXPECT_EQ(Inq()->m_firstPoint.x, 0);
  EXPECT_EQ(Inq()->m_firstPoint.y, 4);
  ExpectMessageBox(IDOK, "Alan = 16\nÇevre = 16");
  ClickAt(8, 2, MouseButton::Right);
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);

  Start(kInqArea);
  ClickAt(1, 1);
  SendCommand(ID_LOCAL_UNDO);
  ASSERT_NE(Inq(), nullptr);
  EXPECT_EQ(Inq()->GetPolygonCount(), 0);
  EXPECT_EQ(Inq()->m_pointCount, 0);
  // The next click is a first point again.
  ClickAt(0, 0);
  EXPECT_EQ(Inq()->GetPolygonCount(), 1);
  EXPECT_EQ(Inq()->GetPolygonPoint(0).x, 0);
}

TEST_F(InqCommandTest, EscapeLeavesTheFirstPointsNodeUntilTheNextPurge) {
  Start(kInqArea);
  ClickAt(2, 3);
  ClickAt(5, 3);
  Char(kEscape);
  EXPECT_EQ(Inq(), nullptr);
  EXPECT_TRUE(MessageBoxes().empty());
  EXPECT_TRUE(NodeAt(2, 3));
  plan_->PurgeUnusedNodes();
  EXPECT_FALSE(NodeAt(2, 3));
}

// Ninety-nine points fill the polygon but its closing copy; the hundredth click reports and ends.
TEST_F(InqCommandTest, AHundredClicksEndTheInquiryWithItsReport) {
  Start(kInqArea);
  // A first point well apart, then a zigzag strip whose points never come near it.
  ClickAt(-5, -5);
  for (int i = 1; i < 99; ++i) {
    ClickAt(-4.5 + 0.09 * i, (i % 2) ? 1.0 : 2.0);
    ASSERT_NE(Inq(), nullptr) << "click " << i;
  }
  ASSERT_EQ(Inq()->GetPolygonCount(), 99);
  ScriptMessageBoxAnswer(IDOK);
  ClickAt(5, 5);
  EXPECT_EQ(Inq(), nullptr);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(LastBox().rfind("Alan = ", 0), 0u);
}

}  // namespace
}  // namespace orv::testing
