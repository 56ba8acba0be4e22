// The drawing window's undo stack: groups undone and redone whole, one level of redo, and the prompts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Project.h"
#include "model/UndoRecord.h"
#include "platform/testing/PlatformTest.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"

namespace {

// A record that writes "-name" on undo and "+name" on redo into a shared log.
class CLogRecord : public CUndoRecord {
 public:
  // The log is borrowed, not owned, so it has to outlive the record.
  CLogRecord(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
  // Logs "~name" on deletion, which lets a test tell a record that was dropped from one that was
  // merely undone.
  ~CLogRecord() override { m_log->push_back("~" + m_name); }
  void Undo() override {
    CUndoRecord::Undo();
    m_log->push_back("-" + m_name);
  }
  void Redo() override {
    CUndoRecord::Redo();
    m_log->push_back("+" + m_name);
  }

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
};

// Tests drive a real drawing window and read the order of undo, redo and deletion back from the
// shared log.
class UndoStack : public orv::testing::PlatformTest {
 protected:
  void Push(const char* name) {
    // Records that were undone but not redone go first: after an undo of A, pushing B logs "~A".
    window.TruncateRedo();
    // The window takes over the record and deletes it when it is dropped or the stack is cleared.
    window.PushUndo(new CLogRecord(&log, name));
  }
  // Hands over the entries and leaves the log empty, so each expectation covers only what happened
  // since the previous call.
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  // Declared before the window and therefore destroyed after it: a record deleted along with the
  // window still has a log to write to.
  std::vector<std::string> log;
  CDrawingWnd window{nullptr, WINDOW_KIND_FREE, "Undo"};
};

TEST_F(UndoStack, GroupsAreUndoneWholeAndOnlyTheLastUndoneGroupCanBeRedone) {
  Push("A");
  Push("B");
  Push("C");
  // Joins the last two records, B and C, while A stays on its own. The index counts from the
  // oldest record in the group, so B gets 0 and C gets 1.
  window.GroupUndo(2);
  EXPECT_EQ(window.GetUndoRecord(0)->m_window, &window);
  EXPECT_EQ(window.GetUndoRecord(1)->m_groupIndex, 0);
  EXPECT_EQ(window.GetUndoRecord(2)->m_groupIndex, 1);

  window.Undo();
  // Undo runs backwards through the group. The position drops from 3 to 1, but the size stays 3
  // because B and C are kept for a redo.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"-C", "-B"}));
  EXPECT_EQ(window.GetUndoPosition(), 1);
  EXPECT_EQ(window.GetUndoSize(), 3);
  EXPECT_TRUE(window.CanRedo());

  // A second undo first drops B and C from the tail.
  window.Undo();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"~B", "~C", "-A"}));
  window.Redo();
  // Only A is left to redo: the position goes from 0 back to 1, and the size is 1 now that B and C
  // are deleted.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"+A"}));
  EXPECT_EQ(window.GetUndoPosition(), 1);
  EXPECT_EQ(window.GetUndoSize(), 1);
}

TEST_F(UndoStack, AGroupOfThreeAfterTwoSinglesUndoesToPositionTwo) {
  // The position is 5 after these pushes. The group takes c, d and e, so one undo lands on 5 - 3 =
  // 2 and one redo returns to 5, replaying the records in their original order.
  for (const char* name : {"a", "b", "c", "d", "e"}) Push(name);
  window.GroupUndo(3);
  window.Undo();
  EXPECT_EQ(window.GetUndoPosition(), 2);
  window.Redo();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"-e", "-d", "-c", "+c", "+d", "+e"}));
  EXPECT_EQ(window.GetUndoPosition(), 5);
}

TEST_F(UndoStack, NothingToUndoOrRedoIsPromptedAndChangesNothing) {
  const struct {
    const char* name;
    void (CDrawingWnd::*action)();
    UINT prompt;
  } cases[] = {
      {"undo on an empty stack", &CDrawingWnd::Undo, IDS_NOTHING_TO_UNDO},
      {"redo on an empty stack", &CDrawingWnd::Redo, IDS_NOTHING_TO_REDO},
  };
  // Both cases share one window, so the first must leave the stack untouched for the second to
  // start empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    (window.*c.action)();
    EXPECT_EQ(window.GetLastPrompt(), c.prompt);
    EXPECT_EQ(window.GetUndoPosition(), 0);
    EXPECT_EQ(window.GetUndoSize(), 0);
  }
  EXPECT_FALSE(window.CanUndo());
  EXPECT_FALSE(window.CanRedo());
}

TEST_F(UndoStack, ANewActionAfterAnUndoLeavesNothingToRedo) {
  Push("A");
  window.Undo();
  Push("B");
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"-A", "~A"}));
  window.Redo();
  // The stack holds B here, so the prompt differs from the one a redo gives on an empty stack.
  EXPECT_EQ(window.GetLastPrompt(), IDS_LAST_COMMAND_NOT_UNDO);
  EXPECT_TRUE(TakeLog().empty());
  window.ClearUndo();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"~B"}));
  EXPECT_EQ(window.GetUndoSize(), 0);
}

TEST_F(UndoStack, ARecordReturnsTheProjectToTheWorkingModeItWasMadeIn) {
  CProject project;
  SetOpenProject(&project);
  Push("plan");  // made in the floor-plan view
  // The mode is changed after the push, so it can only come back from what was noted when the
  // record was made. The same is done before the redo.
  project.m_workingMode = WORKING_MODE_CEILING;
  window.Undo();
  EXPECT_EQ(project.m_workingMode, WORKING_MODE_FLOOR_PLAN);
  project.m_workingMode = WORKING_MODE_CEILING;
  window.Redo();
  EXPECT_EQ(project.m_workingMode, WORKING_MODE_FLOOR_PLAN);
  // The project is a local object, so it must be unset before it goes out of scope.
  SetOpenProject(nullptr);
}

// A record that notes whether the hourglass shows while it is undone or redone.
class CCursorRecord : public CUndoRecord {
 public:
  explicit CCursorRecord(std::vector<bool>* waits) : m_waits(waits) {}
  void Undo() override { Note(); }
  void Redo() override { Note(); }

 private:
  void Note() {
    // Windows returns the same shared handle each time a system cursor is loaded, so comparing
    // handles is enough.
    m_waits->push_back(orv::framework::WaitCursorDepth(0) > 0 && ::GetCursor() == ::LoadCursorA(nullptr, IDC_WAIT));
  }
  std::vector<bool>* m_waits;
};

TEST_F(UndoStack, TheHourglassShowsWhileAGroupIsUndoneAndEndsOnEveryWayOut) {
  // Starts from a known cursor, so that a wait cursor left behind would show up in the comparisons
  // below.
  HCURSOR arrow = ::LoadCursorA(nullptr, IDC_ARROW);
  ::SetCursor(arrow);
  window.Undo();  // nothing to undo
  EXPECT_EQ(orv::framework::WaitCursorDepth(0), 0);
  EXPECT_EQ(::GetCursor(), arrow);

  std::vector<bool> waits;
  // These records stay on the fixture's window after the local vector is gone, so a destructor of
  // theirs must not write to it.
  window.PushUndo(new CCursorRecord(&waits));
  window.PushUndo(new CCursorRecord(&waits));
  window.GroupUndo(2);
  window.Undo();
  window.Redo();
  // Two records, each noted once on undo and once on redo, give four entries.
  EXPECT_EQ(waits, std::vector<bool>(4, true));
  EXPECT_EQ(orv::framework::WaitCursorDepth(0), 0);
  EXPECT_EQ(::GetCursor(), arrow);
}

}  // namespace
