// The coordinate box: four edits that show, and lock when typed, the X, Y, length and angle of the points the active
// drawing window hands its command, and the local X and local Y check boxes.
#pragma once

#include <array>

#include "platform/framework.h"
#include "shell/DrawingWnd.h"

class CCoordBox;
class CMainFrame;

// One field of the box. Its lock byte and value are its own until the active drawing window binds them to the
// window's; Enter locks or unlocks the field, a digit or an editing key unlocks it, and the letters X, Y, L and A
// move the focus to their field.
class CCoordEdit : public CEdit {
 public:
  CCoordEdit();

  // Takes over the edit of the box's template.
  BOOL Attach(CCoordBox* box, int32_t field, UINT id);
  // Points the lock byte and the value at the window's storage; null pointers put the edit's own back.
  void Bind(BYTE* lock, double* value);
  bool IsBound() const { return m_lock != &m_ownLock; }
  bool IsLocked() const { return *m_lock != 0; }
  BYTE* GetLock() const { return m_lock; }
  double* GetValue() const { return m_value; }
  // Shows the value as "%5.3f".
  void SetValue(double value);
  // Thirteen blanks, for a value about to be typed.
  void ClearText();
  // Repainted at once, in red while locked.
  void Repaint();

 protected:
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

 private:
  // Clears the lock byte and takes one off the window's locked count.
  void Unlock(CDrawingWnd* window);

  CCoordBox* m_box = nullptr;
  int32_t m_field = COORD_X;
  BYTE* m_lock;
  double* m_value;
  BYTE m_ownLock = 0;
  double m_ownValue = 0.0;
  CBrush m_lockedBrush;
};

class CCoordBox : public CDialogBar {
 public:
  // Dialog template 15000 with bar identifier 15000, visible, with tool tips; floating, never docked.
  BOOL CreateIn(CMainFrame* frame);

  // The active drawing window, whose locks the fields work on; null while there is none.
  CDrawingWnd* GetActiveWindow() const;
  // The edits take the window's lock bytes and values and are repainted.
  void Bind(CDrawingWnd* window);
  // Edits still bound into the window take their own storage back and are repainted.
  void Unbind(CDrawingWnd* window);
  // Unless one of the edits has the keyboard focus, the unlocked ones show their values.
  void ShowValues();
  void RepaintEdits();
  // The field named by the letter X, Y, L or A (either case) gets the focus, blanked, unless two other fields are
  // locked; false for any other letter or when the field is closed to input.
  bool FocusField(UINT letter);
  CCoordEdit& GetEdit(int32_t field) { return m_edits[static_cast<size_t>(field)]; }

 private:
  CMainFrame* m_frame = nullptr;
  std::array<CCoordEdit, COORD_VALUE_COUNT> m_edits;
};
