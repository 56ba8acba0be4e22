// The short-lived editors a grid places over one cell: a one-line text box, and a field with a drop-down list of
// choices (read-only or completing what is typed).
#pragma once

#include "platform/framework.h"

// Messages between the cell editors and the grid.
#define UM_GRID_NOTIFY (WM_USER + 1)     // grid to its parent: a CGridNotify in lParam
#define UM_EDITOR_SETTEXT (WM_USER + 2)  // drop list or field to its editor: choice index in wParam, text in lParam
#define UM_GRID_MOVEEDIT (WM_USER + 3)   // editor to grid: move code in wParam, {row, column} left in lParam
#define UM_GRID_REOPEN (WM_USER + 4)     // grid to itself: open the refused cell again once its editor has closed

// The framework's edit commands, as the application framework numbers them.
#ifndef ID_EDIT_COPY
#define ID_EDIT_CLEAR 0xE120
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_PASTE 0xE125
#define ID_EDIT_UNDO 0xE12B
#endif

// Where an editor asks the grid to go after it closes.
enum GridMoveCode {
  GRID_MOVE_NEXT = 0,      // next editable cell (Tab)
  GRID_MOVE_PREVIOUS = 1,  // previous editable cell (Shift+Tab)
  GRID_MOVE_LEFT = 2,
  GRID_MOVE_RIGHT = 3,
  GRID_MOVE_UP = 4,
  GRID_MOVE_DOWN = 5,
};

// Every cell editor is this child of the grid.
constexpr UINT IDC_CELL_EDITOR = 104;

// Free text and numbers in a one-line rich edit. Commits when it loses the focus; deletes itself with its window.
class CCellTextEditor : public CRichEditCtrl {
 public:
  CCellTextEditor(int row, int column, LPCTSTR initialText, BOOL clickThrough);
  // Creates the window over the cell, takes the grid's font and the focus and selects the whole text.
  BOOL CreateEditor(DWORD style, const RECT& rect, CWnd* grid, UINT id);
  // Reports the text (the argument, else the window's) to the grid unless it equals the initial text.
  void Commit(LPCTSTR text = nullptr);

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void PostNcDestroy() override { delete this; }
  // Commits, closes and, for a code of 0 or more, asks the grid to move.
  void CommitAndClose(int moveCode);
  void GrowToText();

  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  DECLARE_MESSAGE_MAP()

 private:
  BYTE m_clickThrough;
  int m_row;
  int m_column;
  CString m_initialText;
  bool m_closing = false;  // closing: the focus lost while the window goes commits nothing more
};

class CDropListCellEditor;

// The editable field of the drop-list editor: completes what is typed from the choices.
class CDropListEdit : public CRichEditCtrl {
 public:
  CDropListEdit() = default;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  BYTE m_clickThrough = 1;
  CDropListCellEditor* m_owner = nullptr;
  CString m_lastText;
  BYTE m_deleting = 0;

 protected:
  afx_msg void OnChange();
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnEditCopy() { SendMessage(WM_COPY); }
  afx_msg void OnEditCut() { SendMessage(WM_CUT); }
  afx_msg void OnEditPaste() { SendMessage(WM_PASTE); }
  afx_msg void OnEditUndo() { SendMessage(WM_UNDO); }
  afx_msg void OnUpdateNeedSelection(CCmdUI* pCmdUI);
  afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI) { pCmdUI->Enable(CanPaste()); }
  afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanUndo()); }
  DECLARE_MESSAGE_MAP()

 private:
  friend class CDropListCellEditor;
  // What its creation does, once the window exists (a rich edit is taken over after its WM_CREATE).
  void Start();
  bool m_completing = false;
};

// The read-only text of the drop-list editor.
class CDropListStatic : public CStatic {
 public:
  CDropListStatic();
  BOOL PreTranslateMessage(MSG* pMsg) override;

  CDropListCellEditor* m_owner = nullptr;
  COLORREF m_textColour;

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  DECLARE_MESSAGE_MAP()
};

// The list of choices, open below the editor while the user picks.
class CDropListBox : public CListBox {
 public:
  CDropListBox() = default;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  CDropListCellEditor* m_owner = nullptr;
  int m_lastSelection = -1;
  CString m_lastText;

  void CloseList();

 protected:
  void Pick();
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  DECLARE_MESSAGE_MAP()

 private:
  bool m_closing = false;
};

// A field with a drop button and a list of choices. Owns the choice array; deletes itself with its window.
class CDropListCellEditor : public CWnd {
 public:
  CDropListCellEditor(int row, int column, LPCTSTR initialText, CStringArray* choices, BOOL editable,
                      BOOL clickThrough);
  ~CDropListCellEditor() override;

  BOOL CreateEditor(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SelectChoice(int index);
  int FindChoice(int start, LPCTSTR text) const;
  int FindPrefix(int start, LPCTSTR text) const;
  CString SearchInitial(char c);
  void Commit(LPCTSTR text = nullptr);
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The cell-specific look the grid may give before creating the window.
  HFONT m_font = nullptr;
  BYTE m_clickThrough;
  BYTE m_flatLook = 1;
  int m_currentChoice = -1;
  BYTE m_editable;
  int m_buttonWidth;
  int m_row;
  int m_column;
  CString m_initialText;
  BYTE m_cancelled = 0;
  CStringArray* m_choices;
  CBitmap m_buttonBitmap;
  CDropListEdit m_edit;
  CDropListStatic m_static;
  CDropListBox m_list;
  BYTE m_autoComplete = 1;
  COLORREF m_textColour;

  // Helpers the field, the text and the list share.
  CWnd* Grid() const { return GetParent(); }
  HFONT GridFont() const;
  bool IsListOpen() const { return m_list.m_hWnd != nullptr; }
  // True when the window lies inside this editor or is its list.
  bool Owns(HWND window) const;
  CString FieldText() const;
  void RepaintButton();
  // Commits, closes and, for a code of 0 or more, asks the grid to move.
  void CommitAndClose(int moveCode);
  // Closes without committing.
  void Close();
  bool IsClosing() const { return m_closing; }
  void CancelEdit();
  void SendDoubleClick();
  // Handles a key or character for the editor and its read-only text; true when taken.
  bool HandleKey(MSG* pMsg);

 protected:
  void PostNcDestroy() override { delete this; }
  void OpenList();
  CRect ButtonRect() const;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg LRESULT OnEditorSetText(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  bool m_closing = false;
};
