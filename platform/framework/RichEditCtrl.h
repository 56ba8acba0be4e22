// CRichEditCtrl: the framework's wrapper of the rich edit control.
#pragma once

#include "platform/controls/RichEdit.h"
#include "platform/framework/String.h"
#include "platform/framework/Wnd.h"

// Turns member calls into window messages sent to m_hWnd, so text, selection, formats and undo
// state live in the control and this class adds no fields to keep in step. Create has to succeed
// before the other calls have a window to talk to. Format calls meet in FormatTo and FormatOf,
// which stamp the structure size, and the selection calls that take two numbers go through the
// CHARRANGE overloads.
class CRichEditCtrl : public CWnd {
  DECLARE_DYNAMIC(CRichEditCtrl)

 public:
  CRichEditCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(RICHEDIT_CLASS10A, nullptr, dwStyle, rect, pParentWnd, nID);
  }

  // Events: ENM_* bits; returns the old mask.
  DWORD SetEventMask(DWORD dwEventMask) { return static_cast<DWORD>(SendMessage(EM_SETEVENTMASK, 0, dwEventMask)); }
  // SetEventMask replaces the whole mask, so a caller adding one notification combines its bit
  // with this value first.
  DWORD GetEventMask() const { return static_cast<DWORD>(::SendMessageA(m_hWnd, EM_GETEVENTMASK, 0, 0)); }

  // Character format (one for the whole text here).
  BOOL SetDefaultCharFormat(CHARFORMAT& cf) { return FormatTo(SCF_DEFAULT, cf); }
  BOOL SetSelectionCharFormat(CHARFORMAT& cf) { return FormatTo(SCF_SELECTION, cf); }
  DWORD GetDefaultCharFormat(CHARFORMAT& cf) const { return FormatOf(SCF_DEFAULT, cf); }
  DWORD GetSelectionCharFormat(CHARFORMAT& cf) const { return FormatOf(SCF_SELECTION, cf); }
  // A nonzero bSysColor selects the system's window colour and cr is ignored; the result is the
  // previous colour.
  COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr) {
    return static_cast<COLORREF>(SendMessage(EM_SETBKGNDCOLOR, static_cast<WPARAM>(bSysColor), cr));
  }

  // Selection
  void SetSel(LONG nStartChar, LONG nEndChar) {
    // A range of 0 to -1 selects the whole text; equal ends just place the caret.
    CHARRANGE range{nStartChar, nEndChar};
    SetSel(range);
  }
  void SetSel(CHARRANGE& cr) { SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr)); }
  void GetSel(LONG& nStartChar, LONG& nEndChar) const {
    CHARRANGE range{};
    GetSel(range);
    nStartChar = range.cpMin;
    nEndChar = range.cpMax;
  }
  void GetSel(CHARRANGE& cr) const { ::SendMessageA(m_hWnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr)); }
  CString GetSelText() const;
  // Without a selection the text goes in at the caret. The default bCanUndo of FALSE means that
  // Undo cannot take the replacement back.
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE) {
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
  }
  void HideSelection(BOOL bHide, BOOL bPerm) { SendMessage(EM_HIDESELECTION, static_cast<WPARAM>(bHide), bPerm); }

  // Text
  void LimitText(LONG nChars = 0) { SendMessage(EM_EXLIMITTEXT, 0, nChars); }
  LONG GetLimitText() const { return static_cast<LONG>(::SendMessageA(m_hWnd, EM_GETLIMITTEXT, 0, 0)); }
  LONG GetTextLength() const { return static_cast<LONG>(::SendMessageA(m_hWnd, WM_GETTEXTLENGTH, 0, 0)); }
  int GetLineCount() const { return static_cast<int>(::SendMessageA(m_hWnd, EM_GETLINECOUNT, 0, 0)); }
  LONG LineFromChar(LONG nIndex) const {
    return static_cast<LONG>(::SendMessageA(m_hWnd, EM_EXLINEFROMCHAR, 0, nIndex));
  }
  BOOL GetModify() const { return static_cast<BOOL>(::SendMessageA(m_hWnd, EM_GETMODIFY, 0, 0)); }
  void SetModify(BOOL bModified = TRUE) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified), 0); }
  BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, bReadOnly, 0)); }

  // Editing
  BOOL CanPaste(UINT nFormat = 0) const { return static_cast<BOOL>(::SendMessageA(m_hWnd, EM_CANPASTE, nFormat, 0)); }
  BOOL CanUndo() const { return static_cast<BOOL>(::SendMessageA(m_hWnd, EM_CANUNDO, 0, 0)); }
  BOOL Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO, 0, 0)); }
  void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER, 0, 0); }
  void Cut() { SendMessage(WM_CUT, 0, 0); }
  void Copy() { SendMessage(WM_COPY, 0, 0); }
  void Paste() { SendMessage(WM_PASTE, 0, 0); }
  void Clear() { SendMessage(WM_CLEAR, 0, 0); }

 private:
  BOOL FormatTo(WPARAM target, CHARFORMAT& cf) {
    // The control tells the structure's version by cbSize, so it is set here and callers fill in
    // dwMask and the fields it names.
    cf.cbSize = sizeof(CHARFORMAT);
    return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, target, reinterpret_cast<LPARAM>(&cf)));
  }
  DWORD FormatOf(WPARAM target, CHARFORMAT& cf) const {
    // The size must be valid on input here too; for a selection the returned mask tells which
    // attributes are the same throughout it.
    cf.cbSize = sizeof(CHARFORMAT);
    return static_cast<DWORD>(::SendMessageA(m_hWnd, EM_GETCHARFORMAT, target, reinterpret_cast<LPARAM>(&cf)));
  }
};
