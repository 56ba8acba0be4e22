// The report-view list turned into an editable grid: owner-drawn rows with grid lines and a current cell, in-place
// cell editors, keyboard moves between cells, cell tips, and notifications to the parent dialog.
#pragma once

#include "platform/framework.h"
#include "ui/CellEditors.h"
#include "ui/ListTipWnd.h"

// Notification code the parent gets as WM_COMMAND after each click in the grid and after Up or Down is released.
#define GLN_CELLCLICK 0x0402

// What the grid asks or tells its parent with UM_GRID_NOTIFY; the parent's answer (nonzero: handled) may set the
// format fields, fill the choices or change the committed text.
class CGridNotify {
 public:
  CGridNotify() = default;
  virtual ~CGridNotify() = default;

  enum Code { FORMAT_QUERY = 0, BEGIN_EDIT = 1, CELL_CHANGED = 2 };
  // Format flags the answer sets.
  enum Flags { BOLD = 0x1, ITALIC = 0x2, UNDERLINED = 0x4, USE_FONT = 0x8, USE_COLOUR = 0x10 };

  int m_code = FORMAT_QUERY;
  int m_controlId = 0;
  int m_row = 0;
  int m_column = 0;  // the column's subitem number
  DWORD_PTR m_itemData = 0;
  DWORD m_value = 0;  // 128 in a begin-edit notification
  BYTE m_flags = 0;
  COLORREF m_colour = 0;
  HFONT m_font = nullptr;
  CString m_text;
  CStringArray* m_choices = nullptr;
  // Set by the parent answering a committed text it refuses (after telling the user why): the cell's editor opens
  // again holding the text typed, selected, for the user to put right, as a refused field of a dialog keeps the focus.
  BYTE m_refused = 0;
};

class CGridListCtrl;
// Called after the parent with the same notification; its answer replaces the parent's.
using GridNotifyHook = LRESULT (*)(CGridListCtrl* grid, CGridNotify* notify);

class CGridListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CGridListCtrl)

 public:
  CGridListCtrl();
  ~CGridListCtrl() override;

  // How a column's cells are edited, by the column's subitem number (0 to 31).
  enum EditMode { EDIT_NONE = 0, EDIT_DROP_LIST = 1, EDIT_DROP_EDIT = 2, EDIT_TEXT = 3 };
  // Feature bits of the grid; all of them are on.
  enum Features : DWORD {
    FULL_ROW = 0x1,
    VERTICAL_LINES = 0x2,
    HORIZONTAL_LINES = 0x4,
    FORMAT_QUERIES = 0x8,
    IMAGE_COLUMNS = 0x10,
    CELL_TIPS = 0x80,
    ENTER_DOUBLE_CLICK = 0x400,
    ENTER_EDITS = 0x800,
    PERMANENT_SCROLL_BARS = 0x1000,
    CURRENT_CELL = 0x2000,
  };
  static constexpr int kRowHeight = 17;

  void EnableHighlight();
  int GetColumnCount();
  int GetColumnSubItem(int column) const;
  int InsertCallbackRow(int row, DWORD_PTR itemData);
  // The row under a point in client co-ordinates and, through `column`, its column; -1 when none.
  int HitTestCell(CPoint point, int& column);
  BOOL GetCellRect(int row, int column, CRect& rect);
  BOOL EnsureColumnVisible(int column);
  // `text`: what the editor starts with, the cell's own text when null.
  CCellTextEditor* EditCellText(int row, int column, BOOL clickThrough, LPCTSTR text = nullptr);
  CDropListCellEditor* EditCellChoice(int row, int column, BOOL editable, BOOL clickThrough);
  // The cell takes the focus again in its editor, holding `text` (the cell's own when null) selected, its row the only
  // one selected and the cell in view: where a value the table refuses goes back to be put right.
  void ReopenCell(int row, int column, LPCTSTR text = nullptr);
  LRESULT SendNotify(CGridNotify& notify);
  // Fills in what every notification of a cell carries: its code, this control and the cell with its row's data.
  void PrepareNotify(CGridNotify& notify, int code, int row, int column);
  BOOL ApplyCellFormat(CGridNotify& notify, CDC* pDC);
  void CreateTip();

  void SetColumnEditMode(int subItem, EditMode mode);
  EditMode GetColumnEditMode(int subItem) const;
  void SetImageColumn(int subItem, BOOL image);
  BOOL IsImageColumn(int subItem) const;
  void SetCellImageList(CImageList* pImageList) { m_imageList = pImageList; }
  void SetNotifyHook(GridNotifyHook hook) { m_hook = hook; }
  int GetCurrentColumn() const { return m_currentColumn; }
  void SetCurrentColumn(int column) { m_currentColumn = column; }
  // Whether any row is selected, and the first selected row (-1 when none).
  BOOL HasSelectedRow() const { return GetNextItem(-1, LVNI_SELECTED) >= 0; }
  CListTipWnd& Tip() { return m_tip; }
  COLORREF GetHighlightColour() const { return m_highlightColour; }

  // Called with a committed text before the parent hears of it.
  virtual void OnCellTextChanged(int row, int column, LPCTSTR text);
  // Called after each click on a cell.
  virtual void OnCellClicked();

  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Where a committed text ends up once the parent has answered: the list's own cell text when the answer was
  // nonzero, else a text asked for on demand.
  virtual void StoreCommittedText(int row, int column, const CString& text, LRESULT answer);
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // A grid taken over from a dialog template saw its first sizes before: its width is read here.
  void PreSubclassWindow() override;
  // Opens the editor the column's mode asks for; null for a column without one.
  CWnd* OpenEditor(int row, int column, BOOL clickThrough);
  BOOL IsEditable(int column) const;
  HFONT FontFor(const CGridNotify& notify) const;
  void InvalidateRow(int row);
  // Both bars shown, each disabled while there is nothing to scroll that way.
  void KeepScrollBars();
  void SelectOnly(int row);
  void MoveCurrentColumn(int step);
  void SendCellClick();

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  afx_msg LRESULT OnSetTextColour(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetTextBkColour(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetBkColour(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetImageList(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnClick(NMHDR* pNotifyStruct, LRESULT* pResult);
  afx_msg void OnListKeyDown(NMHDR* pNotifyStruct, LRESULT* pResult);
  afx_msg void OnEndLabelEdit(NMHDR* pNotifyStruct, LRESULT* pResult);
  afx_msg LRESULT OnMoveEdit(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnReopenRefused(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  COLORREF m_textColour;
  COLORREF m_highlightColour;
  COLORREF m_textBkColour;
  COLORREF m_bkColour;
  BYTE m_highlightMode = 0;
  int m_currentColumn = -1;
  int m_clientWidth = 0;
  int m_stateImageWidth = 0;
  int m_rowHeight = kRowHeight;
  CPen m_gridPen;
  CFont m_fontNormal;
  CFont m_fontUnderline;
  CFont m_fontBold;
  CFont m_fontItalic;
  GridNotifyHook m_hook = nullptr;
  DWORD m_features = 0x3C9F;
  DWORD m_dropListMask = 0;
  DWORD m_dropEditMask = 0;
  DWORD m_textEditMask = 0;
  DWORD m_imageColumnMask = 0;
  CImageList* m_imageList = nullptr;
  CListTipWnd m_tip;

 private:
  bool CellEditorRect(int row, int column, int rightInset, CRect* where);
  // After a resize, the cell under the mouse and its neighbours in the column are painted anew.
  void RepaintHoveredCell();

  // Set while the grid adds its own bars, whose frame change is no resize of the list.
  bool m_keepingBars = false;
  int m_sizeDepth = 0;

  // A refused text and its cell (row, subitem), waiting for its editor to close before the cell opens again.
  struct RefusedCell {
    int row = -1;
    int subItem = -1;
    CString text;
  };
  RefusedCell m_refusedCell;

  // The row that had the focus state when the last press came: a click on it opens an editor, a click on any
  // other row only selects it.
  int m_focusedAtPress = -1;
};
