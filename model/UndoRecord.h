// The base of every undo record: the window it belongs to, its place in a group and the working mode it was made in.
#pragma once

#include <cstdint>

class CDrawingWnd;

// A change of a drawing window that can be taken back and made again. The window's undo stack owns its records.
class CUndoRecord {
 public:
  // Takes the working mode of the open project (0 without one).
  CUndoRecord();
  virtual ~CUndoRecord() = default;
  CUndoRecord(const CUndoRecord&) = delete;
  CUndoRecord& operator=(const CUndoRecord&) = delete;

  // Every record's Undo and Redo begin here: the project returns to the working mode the record was made in.
  virtual void Undo();
  virtual void Redo();
  // Whether taking the step back or making it again changes what the project holds (a zoom changes only the view).
  virtual bool ChangesProject() const { return true; }

  // Set by the stack when the record is pushed.
  CDrawingWnd* m_window = nullptr;
  // Within a group the oldest record has 0 and each newer one the next number; a single record has 0.
  int32_t m_groupIndex = 0;
  int32_t m_workingMode = 0;

 private:
  void RestoreWorkingMode() const;
};
