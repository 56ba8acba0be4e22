// The table of the program's dialogs: a grid with its own cell store of texts and marks, columns sized by fractions
// of its width, text columns edited in place, mark columns toggled by a click, and rows coloured by design state.
#pragma once

#include <cstdint>

#include "foundation/LinkedList.h"
#include "platform/framework.h"
#include "ui/GridListCtrl.h"

class CDrawObject;

// What the state colours need of the open project and of the design results, which live above this layer; the
// shell installs it. Without one no row is coloured.
class CMemberStateSource {
 public:
  virtual ~CMemberStateSource() = default;
  // The object of the open project with this handle, or null.
  virtual CDrawObject* FindMember(int32_t handle) = 0;
  // Whether the member fails its reinforcement checks.
  virtual bool HasFailure(CDrawObject* member) = 0;
  // The member's design warning level; its low byte counts.
  virtual int WarningLevel(CDrawObject* member) = 0;
};
void SetMemberStateSource(CMemberStateSource* source);
CMemberStateSource* MemberStateSource();

class CGridCtrl : public CGridListCtrl {
  DECLARE_DYNAMIC(CGridCtrl)

 public:
  static constexpr int MAX_COLUMNS = 48;
  enum ColumnKind { COLUMN_TEXT = 0, COLUMN_MARK = 1 };
  // The mark images of bitmap 22744, 12 pixels each.
  enum MarkImage {
    IMAGE_CROSSED = 0,
    IMAGE_EMPTY = 1,
    IMAGE_TICK = 2,
    IMAGE_BLANK = 3,
    IMAGE_LOCKED = 4,
    IMAGE_UNLOCKED = 5
  };
  // The state colours: failure alone, warning alone, both.
  static constexpr COLORREF STATE_FAILURE = 0x000000FF;
  static constexpr COLORREF STATE_WARNING = 0x0000009B;
  static constexpr COLORREF STATE_BOTH = 0x009B009B;

  CGridCtrl();
  ~CGridCtrl() override;

  // Columns: all are added before the first row.
  void AddColumn(LPCTSTR title, double fraction, BYTE readOnly, int alignment, int kind);
  void AddColumnRes(UINT titleId, double fraction, BYTE readOnly, int alignment, int kind);
  void AddLastColumn(LPCTSTR title, BYTE readOnly, int alignment, int kind);
  void AddLastColumnRes(UINT titleId, BYTE readOnly, int alignment, int kind);

  // Rows; item data -1 stands for the row's index. Each returns the new row count.
  int InsertRow(int row, LPARAM itemData = -1);
  int AppendRow(LPARAM itemData = -1);
  int DeleteRow(int row);
  void DeleteAllRows();
  int SetRowCount(int count);
  int ClearRow(int row);
  int GetRowCount() const { return m_rowCount; }
  int GetGridColumnCount() const { return m_columnCount; }

  // Cells
  void SetCellText(int row, int column, LPCTSTR text);
  void SetCellDouble(int row, int column, double value);
  void SetCellFormatted(int row, int column, double value, LPCTSTR format);
  void SetCellInt(int row, int column, int value);
  void SetCellMark(int row, int column, BYTE mark);
  // Copies the cell's text into `buffer` of `size` bytes, cut to fit and always terminated.
  void GetCellText(int row, int column, LPTSTR buffer, int size) const;
  double GetCellDouble(int row, int column) const;
  int GetCellInt(int row, int column) const;
  BYTE GetCellMark(int row, int column) const;

  // The first selected row, 0 when none is selected (HasSelectedRow tells the two apart).
  int GetSelectedRow() const;
  void SelectCell(int row, int column);
  void SaveScroll();
  void RestoreScroll();

  static BOOL IsEditDoneNotify(const CGridNotify* notify) {
    return notify && notify->m_code == CGridNotify::CELL_CHANGED;
  }
  BOOL IsOwnNotify(const CGridNotify* notify) const { return notify && notify->m_controlId == GetDlgCtrlID(); }
  void UseStateColours();
  void ClearStateCache();

  // Image index shown in a mark cell of each column, set and clear.
  int m_markedImage[MAX_COLUMNS];
  int m_unmarkedImage[MAX_COLUMNS];

 protected:
  void OnCellTextChanged(int row, int column, LPCTSTR text) override;
  void OnCellClicked() override;
  void StoreCommittedText(int row, int column, const CString& text, LRESULT answer) override;
  afx_msg void OnGetDispInfo(NMHDR* pNotifyStruct, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  struct Cell {
    char* text;  // heap, or null for the empty text
    BYTE mark;
  };
  struct StateEntry {
    CDrawObject* member;
    BYTE failure;
  };
  static LRESULT StateColourHook(CGridListCtrl* grid, CGridNotify* notify);

  Cell* CellAt(int row, int column) const;
  void AddColumnWidth(LPCTSTR title, int width, BYTE readOnly, int alignment, int kind);
  static void FreeRow(CLinkedList* row);

  int m_rowCount = 0;
  int m_columnCount = 0;
  int m_savedHorizontal = 0;
  int m_savedVertical = 0;
  int m_savedColumn = -1;
  int m_savedRow = 0;
  bool m_savedHasRow = false;
  CImageList m_images;
  int m_widthUsed = 0;
  CLinkedList m_rows;
  int m_columnKind[MAX_COLUMNS];
  BYTE m_readOnly[MAX_COLUMNS];
  CLinkedList m_stateCache;
};
