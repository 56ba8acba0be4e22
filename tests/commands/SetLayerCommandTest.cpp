// Tests of the command "SETLAYER" and its dialog, driven through the window's commands and the dialog's controls.
#include "commands/SetLayerCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/LayerTable.h"
#include "platform/testing/ModalScript.h"
#include "tests/commands/CommandsFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

// Moves selected objects to another layer through a modal list dialog and checks the layers, the
// selection and the undo records. Run() queues a script for the dialog before it starts the
// command, because the dialog holds up the test until it is closed; the script works the list and
// closes the dialog. Objects are set up by layer index but store the layer's id, so the checks
// compare ids found through LayerAt().
inline constexpr UINT kSetLayer = 14290;

class SetLayerCommandTest : public CommandsTest {
 protected:
  CLayer* LayerAt(int32_t index) const { return plan_->GetLayerTable()->GetLayer(index); }
  static HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_SET_LAYER_LIST); }
  static std::string SelectedName(HWND dialog) {
    const LRESULT index = SendMessageA(List(dialog), LB_GETCURSEL, 0, 0);
    // LB_ERR means that no row is selected, which is how the list opens when the objects lie on
    // different layers.
    if (index == LB_ERR) return "";
    char text[256] = "";
    // LB_GETTEXT takes no buffer size, so a name has to fit into 255 characters and the closing
    // zero.
    SendMessageA(List(dialog), LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
  }
  static void Choose(HWND dialog, LPCSTR name) {
    // Starting at -1 searches the whole list, and only a full match of the name counts.
    const LRESULT index =
        SendMessageA(List(dialog), LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    // A failed ASSERT leaves only this helper; the script goes on and still closes the dialog.
    ASSERT_NE(index, LB_ERR) << name;
    SendMessageA(List(dialog), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  CTestObject* OnLayer(double x, int32_t layerIndex) {
    CTestObject* object = Line(x, 0, x + 1, 1);
    object->m_layer = LayerAt(layerIndex)->m_id;
    return object;
  }
  void Run(std::function<void(HWND)> script) {
    ScriptModalDialog(std::move(script));
    frame_->StartCommand(plan_, kSetLayer);
    PumpUntilIdle();
    EXPECT_EQ(PendingModalScripts(), 0u);
    EXPECT_EQ(Current(), Base());
  }
};

TEST_F(SetLayerCommandTest, TheListOffersEveryLayerAndTheOneAllSelectedObjectsShare) {
  struct Case {
    std::vector<int32_t> layers;  // by index in the table
    bool shared;
  };
  const Case cases[] = {{{2, 2}, true}, {{2, 3}, false}};
  for (const Case& c : cases) {
    std::vector<CTestObject*> objects;
    for (size_t i = 0; i < c.layers.size(); ++i) objects.push_back(OnLayer(3.0 * i, c.layers[i]));
    for (CTestObject* object : objects) object->Select();
    std::string selected = "?";
    LRESULT count = 0;
    std::string caption;
    // The locals can be captured by reference because Run() returns only after the script has run.
    Run([&](HWND dialog) {
      char text[64];
      GetWindowTextA(dialog, text, sizeof text);
      caption = text;
      count = SendMessageA(List(dialog), LB_GETCOUNT, 0, 0);
      selected = SelectedName(dialog);
      // Closing the dialog comes last, since its controls cannot be read afterwards.
      PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(caption, "Obje Katmanı Değiştir");
    EXPECT_EQ(count, plan_->GetLayerTable()->GetCount());
    EXPECT_EQ(selected, c.shared ? std::string(LayerAt(c.layers[0])->m_name) : std::string());
    // İptal deselects them and moves nothing.
    for (size_t i = 0; i < objects.size(); ++i) {
      // The objects stay in the plan for the next case, so one left selected would join its
      // selection.
      EXPECT_FALSE(objects[i]->HasStatus(OBJECT_SELECTED));
      EXPECT_EQ(objects[i]->m_layer, LayerAt(c.layers[i])->m_id);
    }
    EXPECT_EQ(plan_->GetUndoSize(), 0);
  }
}

TEST_F(SetLayerCommandTest, ChoosingALayerMovesThemAllAndOneUndoMovesThemBack) {
  struct Case {
    bool doubleClick;
  };
  const Case cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    CTestObject* a = OnLayer(0, 2);
    CTestObject* b = OnLayer(3, 3);
    a->Select();
    b->Select();
    const std::string target = LayerAt(4)->m_name;
    const int32_t targetId = LayerAt(4)->m_id;
    Run([&](HWND dialog) {
      Choose(dialog, target.c_str());
      if (c.doubleClick) {
        RECT item{};
        // The row's rectangle is in the list's client coordinates; the double click lands 4 pixels
        // in from its left edge, halfway down.
        SendMessageA(List(dialog), LB_GETITEMRECT, static_cast<WPARAM>(SendMessageA(List(dialog), LB_GETCURSEL, 0, 0)),
                     reinterpret_cast<LPARAM>(&item));
        DoubleClick(List(dialog), POINT{item.left + 4, (item.top + item.bottom) / 2});
      } else {
        Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
      }
    });
    EXPECT_EQ(a->m_layer, targetId);
    EXPECT_EQ(b->m_layer, targetId);
    EXPECT_FALSE(a->HasStatus(OBJECT_SELECTED));
    EXPECT_FALSE(b->HasStatus(OBJECT_SELECTED));
    // The two messages and the copies, grouped into one step; the step undone before is no longer redoable.
    ASSERT_EQ(plan_->GetUndoSize(), 3);
    // Handles are noted before the undo, because afterwards the table holds other objects under
    // them than a and b.
    const int32_t handles[] = {a->GetHandle(), b->GetHandle()};
    plan_->Undo();
    // Undo puts the copies taken before the move in the objects' places.
    auto* restoredA = static_cast<CDrawObject*>(plan_->GetObjectTable()->Find(handles[0]));
    auto* restoredB = static_cast<CDrawObject*>(plan_->GetObjectTable()->Find(handles[1]));
    ASSERT_NE(restoredA, nullptr);
    ASSERT_NE(restoredB, nullptr);
    EXPECT_EQ(restoredA->m_layer, LayerAt(2)->m_id);
    EXPECT_EQ(restoredB->m_layer, LayerAt(3)->m_id);
    // Remove() hands back the object, which is deleted here so that the next case starts without
    // it.
    for (int32_t handle : handles) delete static_cast<CDrawObject*>(plan_->GetObjectTable()->Remove(handle));
  }
}

TEST_F(SetLayerCommandTest, TamamWithNoLayerChosenChangesNothing) {
  CTestObject* a = OnLayer(0, 2);
  CTestObject* b = OnLayer(3, 3);
  a->Select();
  b->Select();
  // Layers 2 and 3 differ, so the list opens with no row selected and OK has nothing to apply.
  Run([&](HWND dialog) { Click(GetDlgItem(dialog, IDOK), POINT{4, 4}); });
  EXPECT_EQ(a->m_layer, LayerAt(2)->m_id);
  EXPECT_EQ(b->m_layer, LayerAt(3)->m_id);
  EXPECT_EQ(plan_->GetUndoSize(), 0);
}

TEST_F(SetLayerCommandTest, WithoutASelectionItPromptsAndPicks) {
  frame_->StartCommand(plan_, kSetLayer);
  PumpUntilIdle();
  // With nothing selected the command stays current and waits for picks; no script is queued, as
  // no dialog is expected yet.
  EXPECT_NE(Current(), Base());
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_SET_LAYER_PICK));
}

}  // namespace
}  // namespace orv::testing
