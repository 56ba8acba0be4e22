// Cells edited in place by mouse and keyboard: the text editor, the read-only and the completing drop lists, and the
// moves between cells that the editors ask for.
#include <gtest/gtest.h>

#include "platform/testing/WindowCapture.h"
#include "platform/windowing/Caret.h"
#include "tests/ui/GridFixture.h"

using gridtest::GridTest;
using gridtest::Pump;

namespace {

// Drives a grid with clicks and keys and checks what an in-place edit leaves behind: whether an
// editor is open, the cell's text, the focused cell, and the notices counted by the host. A
// typical test builds its table, opens an editor with a second click or Enter, then ends the edit
// with Enter, Esc, Tab or an arrow. Drop-list tests must set the choices and column modes before a
// cell opens. The last test needs no grid and asks a drop-list editor directly about its choices.
class TextEditor : public GridTest {};
class DropList : public GridTest {
 protected:
  // Column 2 picks from a read-only list, column 1 completes what is typed.
  void MakeDropTable(std::vector<std::string> choices) {
    MakeTable();
    // An opened list offers what the host holds here, so the choices have to be in place before
    // the edit starts.
    host.choices = std::move(choices);
    grid.SetColumnEditMode(2, CGridListCtrl::EDIT_DROP_LIST);
    grid.SetColumnEditMode(1, CGridListCtrl::EDIT_DROP_EDIT);
  }
  // EM_GETSEL writes both ends through the pointers, since its packed return value has only 16
  // bits for each. With nothing selected the start equals the end and is the caret's place.
  LONG SelectionStart() {
    LONG start = 0, end = 0;
    SendMessageA(EditorField(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return start;
  }
  LONG SelectionEnd() {
    LONG start = 0, end = 0;
    SendMessageA(EditorField(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return end;
  }
};

}  // namespace

TEST_F(TextEditor, FirstClickSelectsTheRowSecondOpensTheEditorAndEnterCommitsOnce) {
  MakeTable();
  // The first click moves the row and column but must leave the cell closed.
  ClickCell(1, 2);
  EXPECT_EQ(FocusedRow(), 1);
  EXPECT_EQ(grid.GetCurrentColumn(), 2);
  EXPECT_EQ(Editor(), nullptr);
  // The second click opens the editor with the caret where the user clicked: at the end of "51".
  ClickCell(1, 2, 70);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(GetFocus(), Editor());
  EXPECT_EQ(TextOf(Editor()), "51");
  // The caret stands after "51" with nothing selected, so the key appends and gives "517". Had the
  // whole text been selected, as it is after Enter, the result would be "7".
  Type("7");
  EXPECT_EQ(TextOf(Editor()), "517");
  Key(VK_RETURN);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(GetFocus(), grid.m_hWnd);
  EXPECT_EQ(Cell(1, 2), "517");
  EXPECT_EQ(Shown(1, 2), "517");
  // Closing the editor also moves the focus away from it, a second occasion to commit, so the
  // count must be exactly one. The assert also guards the calls to back() below against an empty
  // list.
  ASSERT_EQ(host.Count(CGridNotify::CELL_CHANGED), 1);
  EXPECT_EQ(host.notices.back().row, 1);
  EXPECT_EQ(host.notices.back().column, 2);
  EXPECT_EQ(host.notices.back().text, "517");
  // The click that opened the editor must reach the host as a cell click too, like the one that
  // selected the row.
  EXPECT_GE(host.cellClicks, 2);
}

TEST_F(TextEditor, TheOpenEditorShowsABlinkingCaretWhereTheTextGoes) {
  MakeTable();
  ClickCell(1, 2);
  ClickCell(1, 2, 70);
  HWND editor = Editor();
  ASSERT_NE(editor, nullptr);
  const orv::platform::CaretInfo caret = orv::platform::CurrentCaret();
  ASSERT_EQ(caret.window, editor);
  EXPECT_TRUE(caret.drawn);
  // Taken while the caret is drawn, this picture is the reference for both later comparisons.
  const std::unique_ptr<Surface> on = orv::testing::CaptureWindow(editor, true);
  // A blink later the caret is off: the pixels that changed are its own, each inverted, one column a line high.
  orv::testing::AdvanceTimeAndPump(GetCaretBlinkTime());
  EXPECT_FALSE(orv::platform::CurrentCaret().drawn);
  const orv::testing::PictureDifference blinked =
      orv::testing::Difference(*on, *orv::testing::CaptureWindow(editor, true));
  EXPECT_TRUE(blinked.inverted);
  EXPECT_EQ(blinked.box.right - blinked.box.left, caret.rect.right - caret.rect.left);
  EXPECT_EQ(blinked.box.bottom - blinked.box.top, caret.rect.bottom - caret.rect.top);
  // Together with the two box checks this shows a completely filled box: a caret 1 wide and 13
  // high would have to change 13 pixels. Fewer would mean gaps in it, and a change elsewhere would
  // have widened the box.
  EXPECT_EQ(blinked.pixels, (caret.rect.right - caret.rect.left) * (caret.rect.bottom - caret.rect.top));
  // And on again the next.
  orv::testing::AdvanceTimeAndPump(GetCaretBlinkTime());
  EXPECT_TRUE(orv::platform::CurrentCaret().drawn);
  // Inverting the same pixels twice restores the picture, so no trace of the blink may remain.
  EXPECT_EQ(orv::testing::Difference(*on, *orv::testing::CaptureWindow(editor, true)).pixels, 0);
  // Committed, the editor and its caret are gone.
  Key(VK_RETURN);
  EXPECT_EQ(orv::platform::CurrentCaret().window, nullptr);
}

TEST_F(TextEditor, EnterOnAnEditableCellOpensItWithTheWholeTextSelected) {
  MakeTable();
  grid.SetFocus();
  grid.SelectCell(3, 1);
  Key(VK_RETURN);
  ASSERT_NE(Editor(), nullptr);
  // Starting from -1 keeps an unanswered message from passing as a selection that starts at 0.
  LONG start = -1, end = -1;
  SendMessageA(Editor(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2);
  // The selected text is replaced by the first character, so the cell ends as "12.5" with nothing
  // of the old text before it.
  Type("12.5");
  Key(VK_ESCAPE);  // Esc keeps what was typed
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(Cell(3, 1), "12.5");
  EXPECT_EQ(host.Count(CGridNotify::CELL_CHANGED), 1);
  // Enter counts as a double-click only where the cell cannot be edited.
  EXPECT_EQ(host.doubleClicks, 0);
}

TEST_F(TextEditor, AnUnchangedTextReportsNothing) {
  MakeTable();
  grid.SetFocus();
  grid.SelectCell(0, 1);
  Key(VK_RETURN);
  ASSERT_NE(Editor(), nullptr);
  // The second Enter closes the editor over the very text it opened with, which is no change to
  // report.
  Key(VK_RETURN);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(host.Count(CGridNotify::CELL_CHANGED), 0);
}

TEST_F(TextEditor, ReadOnlyCellsOpenNoEditorAndEnterThereIsADoubleClick) {
  MakeTable();
  ClickCell(2, 0);
  // On an editable cell this second click would open the editor.
  ClickCell(2, 0);
  EXPECT_EQ(Editor(), nullptr);
  ClickCell(2, 4);  // a read-only mark column
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(grid.GetCellMark(2, 4), 0);
  // Enter acts on the current column, so the test moves from the mark column back to the read-only
  // text.
  grid.SetCurrentColumn(0);
  Key(VK_RETURN);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(host.doubleClicks, 1);
  EXPECT_EQ(host.Count(CGridNotify::CELL_CHANGED), 0);
}

TEST_F(TextEditor, LeftAtTheStartLeavesTheCellLeftElsewhereMovesTheCaret) {
  MakeTable();
  grid.SetFocus();
  grid.SelectCell(1, 2);
  Key(VK_RETURN);
  ASSERT_NE(Editor(), nullptr);
  // Enter selected the whole text; Home drops that selection and puts the caret at 0, from where
  // the moves can be counted.
  Key(VK_HOME);
  Key(VK_RIGHT);
  Key(VK_LEFT);  // caret from 1 to 0
  ASSERT_NE(Editor(), nullptr);
  // The caret is already at 0, so this press has nowhere to go in the text and moves from column 2
  // to column 1.
  Key(VK_LEFT);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(grid.GetCurrentColumn(), 1);
  EXPECT_EQ(FocusedRow(), 1);
  EXPECT_EQ(host.Count(CGridNotify::CELL_CHANGED), 0);
}

TEST_F(TextEditor, UpAndDownCommitAndMoveTheRowButNotPastTheLast) {
  MakeTable();
  grid.SetFocus();
  grid.SelectCell(3, 1);
  Key(VK_RETURN);
  Type("9");
  Key(VK_DOWN);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(Cell(3, 1), "9");
  EXPECT_EQ(FocusedRow(), 4);
  // The selection moves along with the row instead of growing to two rows.
  EXPECT_EQ(grid.GetSelectedCount(), 1u);
  Key(VK_RETURN);
  ASSERT_NE(Editor(), nullptr);
  Key(VK_DOWN);  // from the last row: stays
  EXPECT_EQ(FocusedRow(), 4);
  Key(VK_RETURN);
  Key(VK_UP);
  EXPECT_EQ(FocusedRow(), 3);
  // Only the typed "9" is a change; row 4 was opened and closed with its own text.
  EXPECT_EQ(host.Count(CGridNotify::CELL_CHANGED), 1);
}

TEST_F(TextEditor, TabGoesToTheNextEditableCellAcrossRowsAndStopsAtTheEnd) {
  MakeTable();
  grid.SetFocus();
  grid.SelectCell(0, 2);
  Key(VK_RETURN);
  Type("1");
  Key(VK_TAB);  // columns 3 and 4 are marks, column 0 read-only: row 1, column 1
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(FocusedRow(), 1);
  EXPECT_EQ(grid.GetCurrentColumn(), 1);
  EXPECT_EQ(Cell(0, 2), "1");
  Keys({VK_SHIFT}, VK_TAB);  // back to row 0, column 2
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(FocusedRow(), 0);
  EXPECT_EQ(grid.GetCurrentColumn(), 2);
  Keys({VK_SHIFT}, VK_TAB);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(grid.GetCurrentColumn(), 1);
  Keys({VK_SHIFT}, VK_TAB);  // before the first editable cell: nothing opens
  EXPECT_EQ(Editor(), nullptr);
  grid.SelectCell(4, 2);
  // A state of 0 under this mask takes selection and focus off row 0, where the Shift+Tab moves
  // were, leaving row 4 as the one Enter opens.
  grid.SetItemState(0, 0, LVIS_SELECTED | LVIS_FOCUSED);
  Key(VK_RETURN);
  Key(VK_TAB);  // after the last editable cell
  EXPECT_EQ(Editor(), nullptr);
  // The one change is the "1" typed at the start. Passing through the other cells with Tab reports
  // nothing.
  EXPECT_EQ(host.Count(CGridNotify::CELL_CHANGED), 1);
}

TEST_F(TextEditor, GrowsToTheGridsRightEdgeWhenTheTextOverflows) {
  MakeTable();
  grid.SetFocus();
  grid.SelectCell(0, 1);
  Key(VK_RETURN);
  ASSERT_NE(Editor(), nullptr);
  CRect before;
  GetWindowRect(Editor(), &before);
  Type("1234567890123");
  CRect after, client;
  GetWindowRect(Editor(), &after);
  grid.GetClientRect(&client);
  // GetWindowRect answers in screen co-ordinates, so the grid's client area is converted before
  // the right edges are compared.
  grid.ClientToScreen(&client);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.right, client.right);
}

TEST_F(DropList, ReadOnlyListStepsWithTheArrowsAndEnterCommitsOnce) {
  MakeDropTable({"C16", "C20", "C25", "C30"});
  ClickCell(1, 2);
  ClickCell(1, 2);
  ASSERT_NE(Editor(), nullptr);
  ASSERT_EQ(host.Count(CGridNotify::BEGIN_EDIT), 1);
  ASSERT_NE(EditorField(), nullptr);
  EXPECT_EQ(TextOf(EditorField()), "51");
  Key(VK_DOWN);  // no current choice yet: the first
  EXPECT_EQ(TextOf(EditorField()), "C16");
  // The steps run from C16 to C20 and C25, then back up to C20.
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_UP);
  EXPECT_EQ(TextOf(EditorField()), "C20");
  Key(VK_RETURN);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(Cell(1, 2), "C20");
  // The entries stepped through on the way are not reported, just the final one.
  EXPECT_EQ(host.Count(CGridNotify::CELL_CHANGED), 1);
  EXPECT_EQ(host.notices.back().text, "C20");
}

TEST_F(DropList, EscDiscardsThePick) {
  MakeDropTable({"C16", "C20"});
  grid.SetFocus();
  grid.SelectCell(2, 2);
  Key(VK_RETURN);
  ASSERT_NE(Editor(), nullptr);
  Key(VK_DOWN);
  // Unlike the plain text editor, where Esc keeps what was typed, a drop list gives its change up.
  Key(VK_ESCAPE);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(Cell(2, 2), "52");
  EXPECT_EQ(host.Count(CGridNotify::CELL_CHANGED), 0);
}

TEST_F(DropList, ABeginEditAnsweredNoOpensNothing) {
  MakeDropTable({"C16"});
  host.beginEditAnswer = 0;
  grid.SetFocus();
  grid.SelectCell(2, 2);
  Key(VK_RETURN);
  EXPECT_EQ(Editor(), nullptr);
  // The host is asked once, and its refusal is not followed by another request.
  EXPECT_EQ(host.Count(CGridNotify::BEGIN_EDIT), 1);
}

TEST_F(DropList, TheButtonOpensTheListAndAClickPicksAnEntry) {
  MakeDropTable({"C16", "C20", "C25"});
  grid.SetFocus();
  grid.SelectCell(0, 2);
  Key(VK_RETURN);
  HWND editor = Editor();
  ASSERT_NE(editor, nullptr);
  CRect client;
  GetClientRect(editor, &client);
  // Three pixels in from the right edge lies on the drop button, not on the field.
  orv::testing::Click(editor, CPoint(client.right - 3, client.Height() / 2));
  Pump();
  // The open list is a child of the grid, not of the editor, and is found there by its own id.
  HWND list = GetDlgItem(grid.m_hWnd, IDC_CELL_EDITOR + 2);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(GetFocus(), list);
  CRect item;
  SendMessageA(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
  // A second between the two clicks keeps them from being taken as a double-click.
  orv::platform::AdvanceVirtualClock(1000);
  orv::testing::Click(list, item.CenterPoint());
  Pump();
  EXPECT_EQ(GetDlgItem(grid.m_hWnd, IDC_CELL_EDITOR + 2), nullptr);
  // The focus went to the list and back, yet the same editor window must survive. A pick fills the
  // field and commits nothing until Enter.
  ASSERT_EQ(Editor(), editor);
  EXPECT_EQ(TextOf(EditorField()), "C25");
  EXPECT_EQ(host.Count(CGridNotify::CELL_CHANGED), 0);
  Key(VK_RETURN);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(Cell(0, 2), "C25");
  EXPECT_EQ(host.Count(CGridNotify::CELL_CHANGED), 1);
}

TEST_F(DropList, LettersSearchFromTheCurrentChoiceAndWrap) {
  MakeDropTable({"Ahşap", "Beton", "Bims", "Çelik", "Beton2"});
  // "Bims" is one of the choices, so the editor opens with entry 2 as its current choice.
  grid.SetCellText(3, 2, "Bims");
  grid.SetFocus();
  grid.SelectCell(3, 2);
  Key(VK_RETURN);
  ASSERT_NE(Editor(), nullptr);
  Type("B");  // the current choice begins with it: it stays
  EXPECT_EQ(TextOf(EditorField()), "Bims");
  // Entries 2 to 4 have no A, so the search wraps round to entry 0.
  Type("A");
  EXPECT_EQ(TextOf(EditorField()), "Ahşap");
  Key(VK_DOWN);
  Type("B");
  EXPECT_EQ(TextOf(EditorField()), "Beton");
  // Two steps lead from Beton past Bims to Çelik, entry 3, so that the next B is found after it
  // and not at entry 1.
  Key(VK_DOWN);
  Key(VK_DOWN);
  Type("B");  // from Çelik on: Beton2
  EXPECT_EQ(TextOf(EditorField()), "Beton2");
  Key(VK_TAB);
  EXPECT_EQ(Cell(3, 2), "Beton2");
}

TEST_F(DropList, TypingCompletesFromTheChoicesAndBackspaceDoesNotCompleteAgain) {
  MakeDropTable({"Beton", "Bims"});
  grid.SetCellText(0, 1, "");
  grid.SetFocus();
  grid.SelectCell(0, 1);
  Key(VK_RETURN);
  ASSERT_NE(EditorField(), nullptr);
  EXPECT_EQ(GetFocus(), EditorField());
  Type("b");
  EXPECT_EQ(TextOf(EditorField()), "Beton");
  // The typed "b" takes the choice's capital, and the completed part from position 1 on stays
  // selected so that the next key replaces it.
  EXPECT_EQ(SelectionStart(), 1);
  Type("e");
  EXPECT_EQ(TextOf(EditorField()), "Beton");
  EXPECT_EQ(SelectionStart(), 2);
  EXPECT_EQ(SelectionEnd(), 5);
  // Backspace removes the selected "ton". Completing again at once would put it back, and the text
  // could never be shortened.
  Key(VK_BACK);
  EXPECT_EQ(TextOf(EditorField()), "Be");
  // % has code 37, as VK_LEFT does, and ( has 40, as VK_DOWN does.
  Type("%(");  // characters sharing the arrow keys' codes are ordinary characters
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(TextOf(EditorField()), "Be%(");
  Key(VK_RETURN);
  EXPECT_EQ(Editor(), nullptr);
  // A text that is not among the choices is accepted from an editable field.
  EXPECT_EQ(Cell(0, 1), "Be%(");
  EXPECT_EQ(host.Count(CGridNotify::CELL_CHANGED), 1);
}

TEST_F(DropList, EditableFieldStepsThroughTheChoicesWithUpAndDown) {
  MakeDropTable({"Beton", "Bims"});
  grid.SetFocus();
  grid.SelectCell(4, 1);
  Key(VK_RETURN);
  // "29" is not a choice, so stepping starts at the first entry.
  Key(VK_DOWN);
  EXPECT_EQ(TextOf(EditorField()), "Beton");
  Key(VK_DOWN);
  Key(VK_DOWN);  // past the last: stays
  EXPECT_EQ(TextOf(EditorField()), "Bims");
  Key(VK_ESCAPE);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(Cell(4, 1), "29");
  EXPECT_EQ(host.Count(CGridNotify::CELL_CHANGED), 0);
}

TEST(DropListChoices, FindAndPrefixAndInitialSearch) {
  auto* choices = new CStringArray;
  // By index: 0 is empty, 1 and 3 are Beton, 2 is bims and 4 is Çelik. The duplicate tells a
  // search that starts late from one that starts at the top.
  for (const char* c : {"", "Beton", "bims", "Beton", "Çelik"}) choices->Add(c);
  CDropListCellEditor editor(0, 0, "", choices, FALSE, FALSE);
  EXPECT_EQ(editor.FindChoice(-1, "Beton"), 1);
  // The search begins after the given index, so from 2 it finds the second Beton, and -1 covers
  // the whole list.
  EXPECT_EQ(editor.FindChoice(2, "Beton"), 3);
  EXPECT_EQ(editor.FindChoice(-1, "beton"), -1);  // exact, case-sensitive
  EXPECT_EQ(editor.FindChoice(-1, ""), -1);       // empty choices never match
  EXPECT_EQ(editor.FindPrefix(-1, "BI"), 2);
  // The choice must begin with the typed text; a text longer than "Beton" does not match it.
  EXPECT_EQ(editor.FindPrefix(-1, "betonarme"), -1);
  // Nothing follows entry 4, and a prefix search does not wrap.
  EXPECT_EQ(editor.FindPrefix(4, "be"), -1);
  editor.m_currentChoice = 3;
  EXPECT_EQ(std::string(editor.SearchInitial('B')), "Beton");  // the current choice itself
  EXPECT_EQ(editor.m_currentChoice, 3);
  // Case counts here: from 3 the search passes Çelik, the empty entry and the Beton at 1, whose B
  // is a capital, before it reaches bims at 2.
  EXPECT_EQ(std::string(editor.SearchInitial('b')), "bims");  // wraps to the start
  EXPECT_EQ(editor.m_currentChoice, 2);
  // Without a match the answer is an empty text and the current choice stays where it was.
  EXPECT_EQ(std::string(editor.SearchInitial('X')), "");
  EXPECT_EQ(editor.m_currentChoice, 2);
}
