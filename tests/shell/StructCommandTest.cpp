// The structural-menu dispatcher: its table, the providers' seam, the guard of the detail drawings, the report
// switch and the column flag items, through the main frame's command routing.
#include "shell/StructCommand.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "tests/commands/CommandsFixture.h"

#include "resources/shared.h"
#include "resources/shell.h"
namespace {

using orv::testing::CTestObject;
using orv::testing::ExpectMessageBox;
using orv::testing::ScriptModalDialog;

// Every item of the structural menus with the rule that enables it: P a project, S a storey plan active, F0 and F1
// a storey plan in working mode 0 or 1, A always.
enum Rule { P, S, F0, F1, A };
struct ItemCase {
  UINT id;
  Rule rule;
};
constexpr ItemCase kItems[] = {
    {11710, P},  {12320, P},  {12300, P},  {12360, P}, {12280, P}, {12290, P}, {12350, P}, {12340, P}, {12310, P},
    {12330, P},  {14365, S},  {14369, S},  {14368, S}, {14371, S}, {14370, S}, {14366, S}, {14367, S}, {12010, S},
    {12020, S},  {11830, P},  {11740, P},  {11750, P}, {11730, P}, {11800, S}, {11770, P}, {11780, P}, {11790, P},
    {11840, F1}, {11820, F1}, {11810, F0}, {11760, P}, {12420, S}, {12370, S}, {12440, S}, {12450, S}, {12390, S},
    {12460, S},  {12400, S},  {12410, S},  {12380, S}, {12430, S}, {11720, P}, {11990, S}, {11880, S}, {11950, S},
    {11900, S},  {11890, S},  {40013, S},  {11960, S}, {11970, S}, {12000, S}, {11980, S}, {11940, S}, {11930, S},
    {11910, S},  {11850, A},  {11860, A},  {11870, A}, {12100, P}, {12130, P}, {12140, P}, {40014, S}, {12110, P},
    {12120, P},  {12160, P},  {12150, P},  {12180, P}, {12190, P}, {12200, P}, {12170, P}, {12030, P}, {12040, P},
    {12050, P},  {12060, P},  {12070, P},  {12080, P}, {12090, P}, {12220, P}, {40015, S}, {12230, P}, {12240, P},
    {12260, P},  {12250, P},  {12210, P},  {12270, P},
};

// The guarded detail drawings and the design kind each needs selected.
constexpr std::pair<UINT, int32_t> kGuarded[] = {
    {11950, 17}, {11900, 4},  {11890, 5},  {40013, 5},  {11960, 38},
    {11970, 39}, {11980, 12}, {11940, 28}, {11930, 15}, {11910, 4},
};

// What a fake provider was handed.
struct Received {
  UINT id;
  CWnd* parent;
  bool selectedMembersOnly;
};

class CFakeAction : public CStructuralAction {
 public:
  void Run(const StructuralCall& call) override {
    calls.push_back({call.item->id, call.parent, call.selectedMembersOnly});
  }
  bool AskColumnFlag(CWnd*, bool* value) override {
    ++questions;
    *value = answer;
    return !cancel;
  }
  std::vector<Received> calls;
  int questions = 0;
  bool answer = true;
  bool cancel = false;
};

// Test objects name the design kind they act as in their own field; counts the questions asked.
class CFakeDesignKinds : public CStructCommandServices {
 public:
  int32_t DesignKind(const CDrawObject* object) override {
    ++asked;
    const auto* test = dynamic_cast<const CTestObject*>(object);
    return test && test->m_own != 0 ? test->m_own : object->GetKind();
  }
  int asked = 0;
};

// A command state that remembers what the update asked for.
class CRecordingCmdUI : public CCmdUI {
 public:
  void Enable(BOOL on) override {
    enabled = on != FALSE;
    CCmdUI::Enable(on);
  }
  bool enabled = false;
};

class StructCommandTest : public orv::testing::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    SetStructCommandServices(&kinds_);
  }
  void TearDown() override {
    for (UINT id : registered_) UnregisterStructuralAction(id);
    SetStructCommandServices(nullptr);
    CommandsTest::TearDown();
  }
  void Provide(UINT id) {
    RegisterStructuralAction(id, &fake_);
    registered_.push_back(id);
  }
  bool Enabled(UINT id) {
    CRecordingCmdUI state;
    state.m_nID = id;
    state.DoUpdate(frame_, TRUE);
    return state.enabled;
  }
  void Send(UINT id) { frame_->SendMessage(WM_COMMAND, id, 0); }
  // A selected member of the kind, acting as `designKind` when that is given.
  CTestObject* Member(int32_t kind, int32_t designKind = 0, bool selected = true) {
    const double y = static_cast<double>(plan_->GetObjectTable()->GetCount());
    CTestObject* member = Line(0, y, 1, y, kind);
    member->m_own = designKind;
    if (selected) {
      plan_->BeginDraw();
      member->Select();
      plan_->EndDraw();
    }
    return member;
  }

  CFakeAction fake_;
  CFakeDesignKinds kinds_;
  std::vector<UINT> registered_;
};

TEST_F(StructCommandTest, EveryItemIsInTheTableAndDisabledUntilItHasAProvider) {
  for (const ItemCase& item : kItems) {
    SCOPED_TRACE(item.id);
    ASSERT_NE(CStructCommand::FindItem(item.id), nullptr);
    if (FindStructuralAction(item.id)) continue;  // the shell's own
    EXPECT_FALSE(Enabled(item.id));
    Send(item.id);
    Provide(item.id);
    // A storey plan in working mode 0 is active: every rule but F1 holds.
    EXPECT_EQ(Enabled(item.id), item.rule != F1);
  }
  EXPECT_TRUE(fake_.calls.empty());
  EXPECT_EQ(fake_.questions, 0);
  EXPECT_EQ(CStructCommand::FindItem(11920), nullptr);
  EXPECT_EQ(CStructCommand::FindItem(12470), nullptr);
}

TEST_F(StructCommandTest, TheShellProvidesTheFreeTopColumnsAndTheRaftAndFootingParameters) {
  for (UINT id : {12010u, 12330u, 12340u}) EXPECT_TRUE(CStructCommand::IsProvided(id)) << id;
  for (UINT id : {12330u, 12340u}) {
    HWND parent = nullptr;
    ScriptModalDialog([&](HWND dialog) {
      parent = ::GetParent(dialog);
      ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Send(id);
    EXPECT_EQ(parent, frame_->m_hWnd) << id;
  }
}

TEST_F(StructCommandTest, WithoutAnActiveDrawingWindowNothingHappens) {
  Provide(11740);
  frame_->activeDrawingWindow = nullptr;
  Send(11740);
  EXPECT_TRUE(fake_.calls.empty());
  frame_->activeDrawingWindow = plan_;
  Send(11740);
  ASSERT_EQ(fake_.calls.size(), 1u);
  EXPECT_EQ(fake_.calls[0].parent, frame_);
  // An item of the window's own gets the window.
  Provide(12370);
  Send(12370);
  ASSERT_EQ(fake_.calls.size(), 2u);
  EXPECT_EQ(fake_.calls[1].parent, plan_);
}

TEST_F(StructCommandTest, FreeTopColumnsSetTheFlagOfTheSelectedColumnsInOneUndoStep) {
  CTestObject* columns[] = {Member(KIND_COLUMN), Member(KIND_COLUMN), Member(KIND_COLUMN, KIND_PANEL)};
  CTestObject* unselected = Member(KIND_COLUMN, 0, false);
  CTestObject* beam = Member(KIND_BEAM);
  for (CTestObject* object : {columns[0], columns[1], columns[2], unselected, beam})
    object->SetOptionFlags(OPTION_UPPER_NODE_FREE, true);
  ScriptModalDialog([](HWND dialog) {
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_FREE_TOP_CHECK), BST_CHECKED);
    ::CheckDlgButton(dialog, IDC_FREE_TOP_CHECK, BST_UNCHECKED);
    ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  Send(ID_FREE_TOP_COLUMNS);
  // A column acting as a panel is still a column to the flag.
  for (CTestObject* column : columns) {
    EXPECT_FALSE(column->HasOption(OPTION_UPPER_NODE_FREE));
    EXPECT_FALSE(column->HasStatus(OBJECT_SELECTED));
  }
  EXPECT_TRUE(unselected->HasOption(OPTION_UPPER_NODE_FREE));
  EXPECT_TRUE(beam->HasOption(OPTION_UPPER_NODE_FREE));
  EXPECT_TRUE(beam->HasStatus(OBJECT_SELECTED));

  plan_->Undo();
  EXPECT_STREQ(plan_->GetLastStatusText(), "Kolon üst D.N serbestlik edit geri alındı.");
  int restored = 0;
  ForEach<CDrawObject>(plan_->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() == KIND_COLUMN && object->HasOption(OPTION_UPPER_NODE_FREE)) ++restored;
  });
  EXPECT_EQ(restored, 4);
  EXPECT_FALSE(plan_->CanUndo());
}

TEST_F(StructCommandTest, ColumnFlagsNeedASelectedColumnOnAStoreyPlan) {
  Member(KIND_BEAM);
  ExpectMessageBox(IDOK, "En az bir kolon seçmelisiniz!");
  Send(ID_FREE_TOP_COLUMNS);
  EXPECT_EQ(orv::testing::MessageBoxes().back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));

  // On a free drawing: nothing at all, not even the message.
  CDrawingWnd* sheet = frame_->NewDrawingWindow("Serbest", false, false);
  ASSERT_NE(sheet, nullptr);
  auto* column = new CTestObject(sheet, KIND_COLUMN, 1);
  column->AssignHandle();
  sheet->GetObjectTable()->Add(column);
  column->SetStatusFlags(OBJECT_SELECTED, true);
  CStructCommand(sheet, ID_FREE_TOP_COLUMNS).Run();
  EXPECT_TRUE(column->HasStatus(OBJECT_SELECTED));
  EXPECT_FALSE(sheet->CanUndo());
}

TEST_F(StructCommandTest, ACancelledColumnQuestionChangesNothing) {
  CTestObject* column = Member(KIND_COLUMN);
  column->SetOptionFlags(OPTION_UPPER_NODE_FREE, true);
  ScriptModalDialog([](HWND dialog) {
    ::CheckDlgButton(dialog, IDC_FREE_TOP_CHECK, BST_UNCHECKED);
    ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  Send(ID_FREE_TOP_COLUMNS);
  EXPECT_TRUE(column->HasOption(OPTION_UPPER_NODE_FREE));
  EXPECT_TRUE(column->HasStatus(OBJECT_SELECTED));
  EXPECT_FALSE(plan_->CanUndo());
}

TEST_F(StructCommandTest, WithAllObjectsTheGuardedDrawingsRunWhateverIsSelected) {
  g_designSettings->m_detailDrawing.m_selectedOnly = 0;
  for (const auto& [id, kind] : kGuarded) Provide(id);
  for (const auto& [id, kind] : kGuarded) Send(id);
  Member(KIND_LINE);
  for (const auto& [id, kind] : kGuarded) Send(id);
  EXPECT_EQ(fake_.calls.size(), 2 * std::size(kGuarded));
}

TEST_F(StructCommandTest, WithOnlySelectedObjectsTheDesignKindDecides) {
  g_designSettings->m_detailDrawing.m_selectedOnly = 1;
  for (const auto& [id, kind] : kGuarded) Provide(id);
  CTestObject* panelColumn = Member(KIND_COLUMN, KIND_PANEL);
  Send(11950);  // "&Perde Detayları"
  ASSERT_EQ(fake_.calls.size(), 1u);
  EXPECT_EQ(fake_.calls[0].id, 11950u);
  ExpectMessageBox(IDOK, "Seçili eleman bulunamadı.\nBelli elemanların açılımını almak için");
  Send(11900);  // "Ko&lon Düşey Açılımları"
  EXPECT_EQ(fake_.calls.size(), 1u);
  EXPECT_EQ(orv::testing::MessageBoxes().back().owner, plan_->m_hWnd);
  EXPECT_EQ(orv::testing::MessageBoxes().back().type, static_cast<UINT>(MB_OK));

  plan_->BeginDraw();
  panelColumn->Deselect(false);
  plan_->EndDraw();
  Member(KIND_BEAM);
  Member(KIND_BEAM);
  ExpectMessageBox(IDOK, "Sadece seçili objeleri al");
  Send(11930);  // "Ba&ğ Kirişi Açılımları": tie beams are not beams
  Send(11890);  // "K&iriş Açılımları"
  ASSERT_EQ(fake_.calls.size(), 2u);
  EXPECT_EQ(fake_.calls[1].id, 11890u);
}

TEST_F(StructCommandTest, AReportTakesTheSelectedMembersWhenOneOfItsKindIsSelected) {
  for (UINT id : {12160u, 12150u, 12040u}) Provide(id);
  g_designSettings->m_calcReport.m_selectedOnly = 1;  // the report's own copy: never cleared by the dispatcher
  Member(KIND_COLUMN, KIND_PANEL);
  Send(12160);  // columns: a column acting as a panel is no column here
  Send(12150);  // panels
  Send(12040);  // no kind: never switched
  ASSERT_EQ(fake_.calls.size(), 3u);
  EXPECT_FALSE(fake_.calls[0].selectedMembersOnly);
  EXPECT_TRUE(fake_.calls[1].selectedMembersOnly);
  EXPECT_FALSE(fake_.calls[2].selectedMembersOnly);
  EXPECT_EQ(g_designSettings->m_calcReport.m_selectedOnly, 1);
}

// "Nerv&ür-Kaset Kirişi Yük Analizi" looks for ribbed slabs first and for waffle slabs only when none is selected.
TEST_F(StructCommandTest, TheJoistLoadReportTestsRibbedThenWaffleSlabs) {
  Provide(40014);
  const struct {
    int32_t designKind;
    bool selectedOnly;
    int questions;
  } cases[] = {{38, true, 1}, {39, true, 2}, {KIND_SLAB, false, 2}};
  CTestObject* slab = Member(KIND_SLAB);
  for (const auto& each : cases) {
    SCOPED_TRACE(each.designKind);
    slab->m_own = each.designKind;
    kinds_.asked = 0;
    fake_.calls.clear();
    Send(40014);
    ASSERT_EQ(fake_.calls.size(), 1u);
    EXPECT_EQ(fake_.calls[0].selectedMembersOnly, each.selectedOnly);
    EXPECT_EQ(kinds_.asked, each.questions);
  }
}

}  // namespace
