// Tests of the command "FIND" and its dialog, driven through the window's commands, the dialog's controls and the
// message box responder.
#include "commands/FindCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "model/ObjectSettings.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "tests/commands/CommandsFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

// Objects with known names and places are put into the plan, and a script types into the dialog
// and presses its buttons while the command waits in the modal loop. A search reports its result
// by zooming, so the tests recognise the found object from the last entry of the plan's zoom
// history. Each script must close the dialog itself, because RunFind returns only when the command
// has ended.
inline constexpr UINT kFind = 13800;

class FindCommandTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    // The flag is global, so a position left by an earlier test would otherwise decide where the
    // dialog opens.
    if (g_objectSettings) g_objectSettings->m_findDialogPlaced = false;
  }

  // The object spans one unit each way from (x, y). Objects in one test need different places,
  // because ViewedOn tells them apart by their extents. A name too long for m_entityId is cut.
  CTestObject* Named(LPCSTR name, double x, double y, int32_t kind = KIND_LINE) {
    CTestObject* object = Line(x, y, x + 1, y + 1, kind);
    std::snprintf(object->m_entityId, sizeof object->m_entityId, "%s", name);
    return object;
  }
  // Whether the window's last zoom was to the object with its margin: 3 times its size around a column, 0.6 times
  // around anything else.
  bool ViewedOn(const CDrawObject* object) const {
    if (plan_->m_zoomHistory.empty()) return false;
    const std::array<double, 4>& r = plan_->m_zoomHistory.back().rect;
    const Box2D& e = object->m_extents;
    // A line over (0, 0) to (1, 1) expects the view -0.6, -0.6, 1.6, 1.6; a column over (10, 0) to
    // (11, 1) expects 7, -3, 14, 4.
    const double f = object->GetKind() == KIND_COLUMN ? 3.0 : 0.6;
    const double w = e.maxX - e.minX;
    const double h = e.maxY - e.minY;
    const std::array<double, 4> expected = {e.minX - f * w, e.minY - f * h, e.maxX + f * w, e.maxY + f * h};
    for (size_t i = 0; i < 4; ++i)
      if (std::fabs(r[i] - expected[i]) > 1e-9) return false;
    return true;
  }
  static void Type(HWND dialog, LPCSTR text) { SetDlgItemTextA(dialog, IDC_FIND_NAME, text); }
  // Messages are pumped until idle so that the zoom or selection has taken effect before the
  // script looks at it.
  static void Press(HWND dialog, int button) {
    Click(GetDlgItem(dialog, button), POINT{4, 4});
    orv::testing::PumpUntilIdle();
  }
  // Runs FIND with the script acting in its dialog; the command is over when it returns.
  void RunFind(std::function<void(HWND)> script) {
    // The script has to be queued first, since StartCommand opens the dialog that it acts in.
    ScriptModalDialog(std::move(script));
    frame_->StartCommand(plan_, kFind);
    PumpUntilIdle();
    EXPECT_EQ(PendingModalScripts(), 0u);
    EXPECT_EQ(Current(), Base());
  }
};

TEST_F(FindCommandTest, TheDialogHasItsTemplatesTextsAndSize) {
  RunFind([](HWND dialog) {
    char text[64];
    GetWindowTextA(dialog, text, sizeof text);
    EXPECT_STREQ(text, "Obje Bul");
    const std::vector<std::pair<int, const char*>> items = {
        {30, "Objenin adı :"}, {IDC_FIND_NEXT, "&Bul"}, {IDC_FIND_SELECT, "&Seç"}, {IDCANCEL, "İptal"}};
    for (const auto& [id, expected] : items) {
      GetDlgItemTextA(dialog, id, text, sizeof text);
      EXPECT_STREQ(text, expected) << id;
    }
    EXPECT_NE(GetDlgItem(dialog, IDC_FIND_NAME), nullptr);
    // The size is given in dialog units, which depend on the dialog's font, so MapDialogRect turns
    // it into pixels before the comparison. A client rectangle starts at 0, so right and bottom
    // are its width and height.
    RECT units = {0, 0, 135, 55};
    MapDialogRect(dialog, &units);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, units.right);
    EXPECT_EQ(client.bottom, units.bottom);
    PressKey(VK_ESCAPE);
  });
}

// Two matches and four presses make the search wrap round once. Which match comes first is left
// open; only the alternation is checked. K2 lies apart, and a visit to it would be recorded as
// null.
TEST_F(FindCommandTest, RepeatedFindVisitsTheObjectsOfOneNameInTurnAndActivatesTheWindow) {
  CTestObject* first = Named("K1", 0, 0);
  Named("K2", 5, 5);
  CTestObject* second = Named("K1", 10, 0, KIND_COLUMN);
  CDrawingWnd* other = AddStorey("2. Kat");
  for (int32_t i = 0; i < 2; ++i)
    if (project_->GetStory(i)->GetWindow() == other) project_->GetStory(i)->ShowPlanWindow(false);
  PumpUntilIdle();
  ASSERT_NE(other->m_hWnd, nullptr);
  std::vector<const CDrawObject*> visited;
  std::vector<bool> active;
  std::vector<bool> otherWasActive;
  RunFind([&](HWND dialog) {
    Type(dialog, "K1");
    for (int i = 0; i < 4; ++i) {
      ::SendMessage(::GetParent(plan_->m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(other->m_hWnd), 0);
      // Recorded before each press, to prove that the search itself brought the plan to the front.
      otherWasActive.push_back(ActiveMdiChild() == other);
      Press(dialog, IDC_FIND_NEXT);
      visited.push_back(ViewedOn(first) ? first : ViewedOn(second) ? second : nullptr);
      active.push_back(ActiveMdiChild() == plan_);
    }
    PressKey(VK_ESCAPE);
  });
  ASSERT_EQ(visited.size(), 4u);
  ASSERT_NE(visited[0], nullptr);
  ASSERT_NE(visited[1], nullptr);
  EXPECT_NE(visited[0], visited[1]);
  EXPECT_EQ(visited[2], visited[0]);
  EXPECT_EQ(visited[3], visited[1]);
  EXPECT_EQ(active, std::vector<bool>(4, true));
  EXPECT_EQ(otherWasActive, std::vector<bool>(4, true));
  // The zooms of a search are no undo steps.
  EXPECT_EQ(plan_->GetUndoSize(), 0);
}

TEST_F(FindCommandTest, NamesCompareInUpperCase) {
  struct Case {
    const char* stored;
    const char* typed;
  };
  const Case cases[] = {{"S1", "s1"}, {"s1", "S1"}, {"KİRİŞ", "kiriş"}};
  for (const Case& c : cases) {
    CTestObject* object = Named(c.stored, 20, 20);
    bool found = false;
    RunFind([&](HWND dialog) {
      Type(dialog, c.typed);
      Press(dialog, IDC_FIND_NEXT);
      found = ViewedOn(object);
      PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(PendingMessageBoxAnswers(), 0u) << c.typed;
    EXPECT_TRUE(found) << c.typed;
    // All cases use the same place, so an object left behind could be found instead and still pass
    // ViewedOn. Remove hands the object back, and it is deleted here.
    delete static_cast<CDrawObject*>(plan_->GetObjectTable()->Remove(object->GetHandle()));
  }
}

TEST_F(FindCommandTest, EditingTheTextStartsAgainFromTheFirstObject) {
  CTestObject* a = Named("K1", 0, 0);
  CTestObject* b = Named("K1", 10, 0);
  const CDrawObject* firstVisit = nullptr;
  const CDrawObject* afterEdit = nullptr;
  RunFind([&](HWND dialog) {
    Type(dialog, "K1");
    Press(dialog, IDC_FIND_NEXT);
    firstVisit = ViewedOn(a) ? a : ViewedOn(b) ? b : nullptr;
    // The new text matches the same two objects, so only the edit can explain a return to the
    // first; without a restart this press would go on to the other one.
    Type(dialog, "k1");
    Press(dialog, IDC_FIND_NEXT);
    afterEdit = ViewedOn(a) ? a : ViewedOn(b) ? b : nullptr;
    PressKey(VK_ESCAPE);
  });
  ASSERT_NE(firstVisit, nullptr);
  EXPECT_EQ(afterEdit, firstVisit);
}

TEST_F(FindCommandTest, NoMatchSaysSoAndTheDialogStays) {
  Named("K1", 0, 0);
  // An unchanged count shows that a failed search does not move the view.
  const size_t zooms = plan_->m_zoomHistory.size();
  bool stillOpen = false;
  ExpectMessageBox(IDOK, "Obje bulunamadı !");
  RunFind([&](HWND dialog) {
    Type(dialog, "P7");
    Press(dialog, IDC_FIND_NEXT);
    stillOpen = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(plan_->m_zoomHistory.size(), zooms);
}

// The first press comes before any search and must select nothing, although the typed name has a
// match.
TEST_F(FindCommandTest, SelectTogglesTheObjectFoundLast) {
  CTestObject* object = Named("K1", 0, 0);
  std::vector<bool> selected;
  RunFind([&](HWND dialog) {
    Type(dialog, "K1");
    Press(dialog, IDC_FIND_SELECT);  // nothing found yet
    selected.push_back(object->HasStatus(OBJECT_SELECTED));
    Press(dialog, IDC_FIND_NEXT);
    Press(dialog, IDC_FIND_SELECT);
    selected.push_back(object->HasStatus(OBJECT_SELECTED));
    Press(dialog, IDC_FIND_SELECT);
    selected.push_back(object->HasStatus(OBJECT_SELECTED));
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(selected, (std::vector<bool>{false, true, false}));
}

TEST_F(FindCommandTest, TheDialogReopensWhereItWasClosed) {
  struct Case {
    int closingKey;
  };
  const Case cases[] = {{VK_ESCAPE}, {VK_RETURN}};
  // Starts at (37, 74) and moves on to (77, 154), so the second case cannot pass on the position
  // stored by the first.
  int x = 37;
  for (const Case& c : cases) {
    RECT moved{};
    RunFind([&](HWND dialog) {
      // SWP_NOSIZE makes the two zero sizes ignored; only the position changes.
      SetWindowPos(dialog, nullptr, x, 2 * x, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      GetWindowRect(dialog, &moved);
      PressKey(c.closingKey);
    });
    RECT reopened{};
    RunFind([&](HWND dialog) {
      GetWindowRect(dialog, &reopened);
      PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(reopened.left, moved.left);
    EXPECT_EQ(reopened.top, moved.top);
    // Compares with the position asked for as well, since a move that did nothing would leave both
    // rectangles equal.
    EXPECT_EQ(reopened.left, x);
    x += 40;
  }
}

}  // namespace
}  // namespace orv::testing
