// The report-view list turned into an editable grid: owner-drawn rows with grid lines and a current cell, in-place
// cell editors, keyboard moves between cells, cell tips, and notifications to the parent dialog.
#include "ui/GridListCtrl.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/TextUtils.h"
#include "resources/ui.h"

namespace {

constexpr COLORREF kGridLineColour = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kHighlightColour = 0x00E2E610;    // red 16, green 230, blue 226
// COLORREF keeps blue in its highest used byte, so this is red 236, green 250, blue 30.
constexpr COLORREF kCurrentCellColour = 0x001EFAEC;  // the yellow of the current cell in highlight mode
// Text inside a further column's cell, and around column 0's label.
constexpr int kCellMargin = 6;
constexpr int kLabelMargin = 2;

// The mask drops the other bits of the column format, such as its image flags, which would
// otherwise keep the switch from matching. A format with neither right nor centre set counts as
// left.
UINT AlignmentOf(int format) {
  switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
      return DT_RIGHT;
    case LVCFMT_CENTER:
      return DT_CENTER;
    default:
      return DT_LEFT;
  }
}

// The face, height and other properties come from `base`; a false flag leaves the base's setting
// alone instead of clearing it.
void MakeVariant(CFont& font, const LOGFONT& base, bool bold, bool italic, bool underline) {
  LOGFONT lf = base;
  if (bold) lf.lfWeight = FW_BOLD;
  if (italic) lf.lfItalic = 1;
  if (underline) lf.lfUnderline = 1;
  font.CreateFontIndirect(&lf);
}

}  // namespace

IMPLEMENT_DYNAMIC(CGridListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CGridListCtrl, CListCtrl)
ON_WM_CREATE()
ON_WM_MEASUREITEM_REFLECT()
ON_MESSAGE(LVM_SETTEXTCOLOR, OnSetTextColour)
ON_MESSAGE(LVM_SETTEXTBKCOLOR, OnSetTextBkColour)
ON_MESSAGE(LVM_SETBKCOLOR, OnSetBkColour)
ON_MESSAGE(LVM_SETIMAGELIST, OnSetImageList)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
ON_NOTIFY_REFLECT(LVN_KEYDOWN, OnListKeyDown)
ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndLabelEdit)
ON_MESSAGE(UM_GRID_MOVEEDIT, OnMoveEdit)
ON_MESSAGE(UM_GRID_REOPEN, OnReopenRefused)
END_MESSAGE_MAP()

CGridListCtrl::CGridListCtrl()
    : m_textColour(::GetSysColor(COLOR_WINDOWTEXT)),
      m_highlightColour(::GetSysColor(COLOR_HIGHLIGHT)),
      m_textBkColour(::GetSysColor(COLOR_WINDOW)),
      m_bkColour(::GetSysColor(COLOR_WINDOW)) {
  m_gridPen.CreatePen(PS_SOLID, 1, kGridLineColour);
  // The four fonts are made once and kept as members, because DrawItem selects one for each cell
  // and FontFor hands out their bare handles. Those handles are good only while the grid object
  // lives.
  LOGFONT lf{};
  ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  MakeVariant(m_fontNormal, lf, false, false, false);
  MakeVariant(m_fontUnderline, lf, false, false, true);
  MakeVariant(m_fontBold, lf, true, false, false);
  MakeVariant(m_fontItalic, lf, false, true, false);
}

CGridListCtrl::~CGridListCtrl() = default;

// Columns, rows and cells

void CGridListCtrl::EnableHighlight() {
  // The mode flag also changes the text colour and the fill of the current cell in DrawItem.
  // Nothing is invalidated here, so rows already on the screen keep their old look until they are
  // next painted.
  m_highlightColour = kHighlightColour;
  m_highlightMode = 1;
}

// Without a header window the count is 0, so the loops over columns do nothing and the range
// checks refuse any column.
int CGridListCtrl::GetColumnCount() {
  CHeaderCtrl* header = GetHeaderCtrl();
  return header && header->m_hWnd ? header->GetItemCount() : 0;
}

// Columns are known by two numbers. Widths, rectangles and m_currentColumn go by the position in
// the list, while edit modes, image columns, cell texts and notifications go by the subitem
// returned here. An unknown column gives -1, which the mask functions refuse.
int CGridListCtrl::GetColumnSubItem(int column) const {
  LVCOLUMN info{};
  info.mask = LVCF_SUBITEM;
  if (!GetColumn(column, &info)) return -1;
  return info.iSubItem;
}

// The columns must exist before the row goes in, since only those present are given callback
// texts. The list may put the row elsewhere than asked, for instance at the end when `row` is past
// the count, so the cells are set through the returned index. Returns -1 on failure.
int CGridListCtrl::InsertCallbackRow(int row, DWORD_PTR itemData) {
  LVITEM item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = row;
  item.pszText = LPSTR_TEXTCALLBACK;
  item.lParam = static_cast<LPARAM>(itemData);
  const int inserted = InsertItem(&item);
  // Every cell of the row is asked for on demand, not only its label.
  if (inserted >= 0)
    for (int column = 1, count = GetColumnCount(); column < count; ++column)
      SetItemText(inserted, GetColumnSubItem(column), LPSTR_TEXTCALLBACK);
  return inserted;
}

// In report view a miss returns -1 and leaves `column` as it was, so callers set it beforehand. In
// the other views there is just one column and the list's own hit test decides.
int CGridListCtrl::HitTestCell(CPoint point, int& column) {
  if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT) {
    column = 0;
    return HitTest(point);
  }
  const int count = GetItemCount();
  const int top = GetTopIndex();
  // GetCountPerPage counts only rows that fit whole, so one more is tested for a row cut off at
  // the bottom. With top row 10 and 5 per page, rows 10 to 15 are tried. An empty list gives -1
  // and the loop does not run.
  const int last = std::min(top + GetCountPerPage(), count - 1);
  const int columns = GetColumnCount();
  for (int row = top; row <= last; ++row) {
    CRect bounds;
    if (!GetItemRect(row, &bounds, LVIR_BOUNDS)) continue;
    if (point.y < bounds.top || point.y >= bounds.bottom || point.x < bounds.left || point.x >= bounds.right) continue;
    // The bounds are in client coordinates and already shifted by the horizontal scroll, so the
    // left edge may be negative and no scroll position has to be added.
    int left = bounds.left;
    for (int c = 0; c < columns; ++c) {
      const int width = GetColumnWidth(c);
      if (point.x >= left && point.x <= left + width) {
        column = c;
        return row;
      }
      left += width;
    }
    return -1;
  }
  return -1;
}

// Fails for a column 4 pixels wide or less. The bottom edge stops one pixel short of the row,
// which leaves out the horizontal grid line.
BOOL CGridListCtrl::GetCellRect(int row, int column, CRect& rect) {
  if (column < 0 || column >= GetColumnCount()) return FALSE;
  const int width = GetColumnWidth(column);
  if (width <= 4) return FALSE;
  CRect bounds;
  if (!GetItemRect(row, &bounds, LVIR_BOUNDS)) return FALSE;
  int left = bounds.left;
  for (int c = 0; c < column; ++c) left += GetColumnWidth(c);
  rect.SetRect(left, bounds.top, left + width, bounds.bottom - 1);
  return TRUE;
}

BOOL CGridListCtrl::EnsureColumnVisible(int column) {
  if (column < 0 || column >= GetColumnCount()) return FALSE;
  const int width = GetColumnWidth(column);
  if (width < 5) return FALSE;
  int offset = 0;
  for (int c = 0; c < column; ++c) offset += GetColumnWidth(c);
  const int scrolled = GetScrollPos(SB_HORZ);
  CRect client;
  GetClientRect(&client);
  const int left = offset - scrolled;
  const int right = left + width;
  // A column cut off on the right is scrolled in only until its left edge reaches 0, so a column
  // wider than the client shows its start. In a client 200 wide, a column from 150 to 250 scrolls
  // by min(50, 150) = 50; one from 20 to 320 scrolls by min(120, 20) = 20.
  int dx = 0;
  if (left < 0)
    dx = left;
  else if (right > client.right)
    dx = std::min<int>(right - client.right, left);
  if (dx != 0) Scroll(CSize(dx, 0));
  return TRUE;
}

// Each mode is one bit per subitem in a 32-bit mask, so subitems above 31 are ignored and stay not
// editable. All three bits are cleared first, which keeps a subitem in one mode at most and makes
// EDIT_NONE need no case of its own.
void CGridListCtrl::SetColumnEditMode(int subItem, EditMode mode) {
  if (subItem < 0 || subItem > 31) return;
  const DWORD bit = 1u << subItem;
  m_dropListMask &= ~bit;
  m_dropEditMask &= ~bit;
  m_textEditMask &= ~bit;
  if (mode == EDIT_DROP_LIST) m_dropListMask |= bit;
  if (mode == EDIT_DROP_EDIT) m_dropEditMask |= bit;
  if (mode == EDIT_TEXT) m_textEditMask |= bit;
}

CGridListCtrl::EditMode CGridListCtrl::GetColumnEditMode(int subItem) const {
  if (subItem < 0 || subItem > 31) return EDIT_NONE;
  const DWORD bit = 1u << subItem;
  if (m_textEditMask & bit) return EDIT_TEXT;
  if (m_dropListMask & bit) return EDIT_DROP_LIST;
  if (m_dropEditMask & bit) return EDIT_DROP_EDIT;
  return EDIT_NONE;
}

// The text of a cell in an image column is read by DrawItem as an index into m_imageList, and
// OnMouseMove shows no tip for it.
void CGridListCtrl::SetImageColumn(int subItem, BOOL image) {
  if (subItem < 0 || subItem > 31) return;
  if (image)
    m_imageColumnMask |= 1u << subItem;
  else
    m_imageColumnMask &= ~(1u << subItem);
}

BOOL CGridListCtrl::IsImageColumn(int subItem) const {
  return subItem >= 0 && subItem <= 31 && (m_imageColumnMask & (1u << subItem)) != 0;
}

BOOL CGridListCtrl::IsEditable(int column) const {
  return column >= 0 && GetColumnEditMode(GetColumnSubItem(column)) != EDIT_NONE;
}

// A negative row is ignored, so callers may pass the result of GetNextItem unchecked. The
// rectangle is widened to the client because DrawItem fills that far, and no erase is asked for
// since that fill covers the background.
void CGridListCtrl::InvalidateRow(int row) {
  CRect r;
  if (row < 0 || !GetItemRect(row, &r, LVIR_BOUNDS)) return;
  CRect client;
  GetClientRect(&client);
  r.left = 0;
  r.right = std::max(r.right, client.right);
  InvalidateRect(&r, FALSE);
}

// Notifications to the parent

void CGridListCtrl::OnCellTextChanged(int, int, LPCTSTR) {}

void CGridListCtrl::OnCellClicked() {}

// The item data is read from the list by `row`, so the row must still exist. The callers here pass
// a subitem as `column`, not a position.
void CGridListCtrl::PrepareNotify(CGridNotify& notify, int code, int row, int column) {
  notify.m_code = code;
  notify.m_controlId = GetDlgCtrlID();
  notify.m_row = row;
  notify.m_column = column;
  notify.m_itemData = GetItemData(row);
}

// The grid's own virtual hears of a changed cell first, then the parent, then the hook. When a
// hook is set its answer replaces the parent's. The calls are synchronous, so `notify` may live on
// the caller's stack and what the handlers write into it is there on return.
LRESULT CGridListCtrl::SendNotify(CGridNotify& notify) {
  if (notify.m_code == CGridNotify::CELL_CHANGED) OnCellTextChanged(notify.m_row, notify.m_column, notify.m_text);
  LRESULT answer = 0;
  if (CWnd* parent = GetParent()) answer = parent->SendMessage(UM_GRID_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
  if (m_hook) answer = m_hook(this, &notify);
  return answer;
}

// The styles do not combine: the first match wins, so BOLD with ITALIC gives plain bold. USE_FONT
// with a null font falls through to the style flags.
HFONT CGridListCtrl::FontFor(const CGridNotify& notify) const {
  if ((notify.m_flags & CGridNotify::USE_FONT) && notify.m_font) return notify.m_font;
  if (notify.m_flags & CGridNotify::BOLD) return static_cast<HFONT>(m_fontBold.m_hObject);
  if (notify.m_flags & CGridNotify::ITALIC) return static_cast<HFONT>(m_fontItalic.m_hObject);
  if (notify.m_flags & CGridNotify::UNDERLINED) return static_cast<HFONT>(m_fontUnderline.m_hObject);
  return static_cast<HFONT>(m_fontNormal.m_hObject);
}

BOOL CGridListCtrl::ApplyCellFormat(CGridNotify& notify, CDC* pDC) {
  // DrawItem uses one notification for all the cells of a row, so flags left from the previous
  // cell would carry its bold or colour into this one. On a zero answer the DC keeps the font and
  // colour it had.
  notify.m_flags = 0;
  if (!SendNotify(notify)) return FALSE;
  pDC->SelectObject(reinterpret_cast<HGDIOBJ>(FontFor(notify)));
  if (notify.m_flags & CGridNotify::USE_COLOUR) pDC->SetTextColor(notify.m_colour);
  return TRUE;
}

// The message has the form of an ordinary control notification, with the control's id in the low
// word and the code in the high word, so a parent can handle it through its command map.
void CGridListCtrl::SendCellClick() {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), GLN_CELLCLICK), reinterpret_cast<LPARAM>(m_hWnd));
}

// Editing

// Brings the cell into view and gives the rectangle an in-place editor takes in it, `rightInset` short of the
// cell's right edge; false for a column too narrow to edit in.
bool CGridListCtrl::CellEditorRect(int row, int column, int rightInset, CRect* where) {
  // Both calls may scroll, so they come before the rectangles below are measured; bounds taken
  // earlier would place the editor where the cell used to be.
  if (!EnsureVisible(row, TRUE) || !EnsureColumnVisible(column)) return false;
  const int width = GetColumnWidth(column);
  if (width <= 4) return false;
  int x = 0;
  for (int c = 0; c < column; ++c) x += GetColumnWidth(c);
  // With bounds.left at -30, 100 pixels of columns before this one, a width of 80 and an inset of
  // 6, the editor runs from -30 + 100 + 6 = 76 to -30 + 100 + 80 - 6 = 144, or to the client's
  // edge if that comes first.
  CRect bounds, client;
  GetItemRect(row, &bounds, LVIR_BOUNDS);
  GetClientRect(&client);
  *where = CRect(bounds.left + x + kCellMargin, bounds.top + 1,
                 std::min<LONG>(bounds.left + x + width - rightInset, client.right), bounds.bottom - 2);
  return true;
}

// `shown` replaces the stored text in the field; ReopenCell uses it to bring back what the user
// typed when that was refused. Returns null when the column is too narrow or the window cannot be
// made.
CCellTextEditor* CGridListCtrl::EditCellText(int row, int column, BOOL clickThrough, LPCTSTR shown) {
  CRect where;
  if (!CellEditorRect(row, column, kCellMargin, &where)) return nullptr;
  const int subItem = GetColumnSubItem(column);
  LVCOLUMN info{};
  info.mask = LVCF_FMT;
  GetColumn(column, &info);
  DWORD style = WS_CHILD | WS_VISIBLE;
  if ((info.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER)
    style |= ES_CENTER | ES_MULTILINE;
  else if ((info.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT)
    style |= ES_RIGHT | ES_MULTILINE;
  const CString text = shown ? CString(shown) : GetItemText(row, subItem);
  auto* editor = new CCellTextEditor(row, subItem, text, clickThrough);
  if (!editor->CreateEditor(style, where, this, IDC_CELL_EDITOR)) return nullptr;
  CGridNotify format;
  // The same query as in DrawItem gives the editor the font and colour of the cell under it. It
  // follows the creation of the window because the font and the character formats are set by
  // messages to that window.
  PrepareNotify(format, CGridNotify::FORMAT_QUERY, row, subItem);
  if (SendNotify(format)) {
    editor->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(format)), FALSE);
    if (format.m_flags & CGridNotify::USE_COLOUR) {
      CHARFORMAT cf{};
      cf.dwMask = CFM_COLOR;
      cf.crTextColor = format.m_colour;
      editor->SetDefaultCharFormat(cf);
      editor->SetSelectionCharFormat(cf);
    }
  }
  return editor;
}

CDropListCellEditor* CGridListCtrl::EditCellChoice(int row, int column, BOOL editable, BOOL clickThrough) {
  CRect where;
  if (!CellEditorRect(row, column, 0, &where)) return nullptr;
  const int subItem = GetColumnSubItem(column);
  const CString text = GetItemText(row, subItem);
  CGridNotify begin;
  PrepareNotify(begin, CGridNotify::BEGIN_EDIT, row, subItem);
  begin.m_value = 128;
  begin.m_choices = new CStringArray;
  // The handler fills the list of choices and must answer nonzero; a parent that does not handle
  // the notification therefore gets no editor. On a zero answer the array is deleted here,
  // otherwise its pointer goes to the editor.
  if (!SendNotify(begin)) {
    delete begin.m_choices;
    return nullptr;
  }
  auto* editor = new CDropListCellEditor(row, subItem, text, begin.m_choices, editable, clickThrough);
  editor->m_flatLook = 1;
  // The cell's look is the editor's before its window exists, so its field is made with it.
  CGridNotify format;
  PrepareNotify(format, CGridNotify::FORMAT_QUERY, row, subItem);
  if (SendNotify(format)) {
    editor->m_font = FontFor(format);
    if (format.m_flags & CGridNotify::USE_COLOUR) editor->m_textColour = format.m_colour;
  }
  if (!editor->CreateEditor(WS_CHILD | WS_VISIBLE, where, this, IDC_CELL_EDITOR)) return nullptr;
  return editor;
}

// Takes a column position and looks up its mode by subitem. Null means that the cell is not
// editable or that its editor could not be opened.
CWnd* CGridListCtrl::OpenEditor(int row, int column, BOOL clickThrough) {
  switch (GetColumnEditMode(GetColumnSubItem(column))) {
    case EDIT_TEXT:
      return EditCellText(row, column, clickThrough);
    case EDIT_DROP_LIST:
      return EditCellChoice(row, column, FALSE, clickThrough);
    case EDIT_DROP_EDIT:
      return EditCellChoice(row, column, TRUE, clickThrough);
    default:
      return nullptr;
  }
}

// `column` is a subitem here. A zero answer puts the callback marker back, so the list asks for
// the text again and shows the owner's value instead of the typed one.
void CGridListCtrl::StoreCommittedText(int row, int column, const CString& text, LRESULT answer) {
  SetItemText(row, column, answer ? static_cast<LPCTSTR>(text) : LPSTR_TEXTCALLBACK);
}

void CGridListCtrl::OnEndLabelEdit(NMHDR* pNotifyStruct, LRESULT* pResult) {
  auto* info = reinterpret_cast<NMLVDISPINFOA*>(pNotifyStruct);
  *pResult = 0;
  if (!info->item.pszText) return;  // cancelled
  CGridNotify notify;
  PrepareNotify(notify, CGridNotify::CELL_CHANGED, info->item.iItem, info->item.iSubItem);
  notify.m_text = info->item.pszText;
  const LRESULT answer = SendNotify(notify);
  // The fields are taken from the notification, so a text the handler replaced there is the one
  // stored. The copy kept for reopening below comes from the editor's own text instead.
  StoreCommittedText(notify.m_row, notify.m_column, notify.m_text, answer);
  // The handler may have closed the dialog, so the window is checked before anything is posted to
  // it.
  if (!notify.m_refused || !m_hWnd) return;
  // The editor that committed is still closing (and may yet ask to move on): the cell opens again after it.
  m_refusedCell = {notify.m_row, notify.m_column, CString(info->item.pszText)};
  PostMessage(UM_GRID_REOPEN);
}

LRESULT CGridListCtrl::OnReopenRefused(WPARAM, LPARAM) {
  // The record is copied and cleared before the cell opens, so that a new refusal arising
  // meanwhile is not wiped out afterwards.
  const RefusedCell refused = m_refusedCell;
  m_refusedCell = RefusedCell();
  // The message was posted, so by now the row may have been deleted or the grid hidden or
  // disabled.
  if (refused.row < 0 || refused.row >= GetItemCount() || !IsWindowVisible() || !IsWindowEnabled()) return 0;
  // A table whose dialog has ended, or stands behind a modal window, takes the focus no more.
  CWnd* top = GetTopLevelParent();
  if (top && !top->IsWindowEnabled()) return 0;
  // The refusal was recorded by subitem but the editors open by position, so the matching column
  // is searched for. If it has gone, nothing opens.
  for (int column = 0; column < GetColumnCount(); ++column)
    if (GetColumnSubItem(column) == refused.subItem) {
      ReopenCell(refused.row, column, refused.text);
      break;
    }
  return 0;
}

void CGridListCtrl::ReopenCell(int row, int column, LPCTSTR text) {
  if (row < 0 || row >= GetItemCount() || column < 0 || column >= GetColumnCount()) return;
  SelectOnly(row);
  if (column != m_currentColumn) {
    m_currentColumn = column;
    InvalidateRow(row);
  }
  EnsureColumnVisible(column);
  // Only a text editor can be given the refused text; a drop editor starts again from the cell's
  // own. A cell that is not editable just leaves the focus in the grid.
  const EditMode mode = GetColumnEditMode(GetColumnSubItem(column));
  if (mode == EDIT_TEXT)
    EditCellText(row, column, FALSE, text);
  else if (mode == EDIT_NONE)
    SetFocus();
  else
    OpenEditor(row, column, FALSE);
}

// Selection and the current cell

void CGridListCtrl::SelectOnly(int row) {
  // The row itself is passed over, so it is not deselected and selected again when it was already
  // in the selection. Going on from `i` works after its deselection because the search starts
  // behind that index.
  for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
    if (i != row) SetItemState(i, 0, LVIS_SELECTED);
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EnsureVisible(row, FALSE);
}

// A step past either end is ignored, with no wrap to another row. The column moves even when no
// row has the focus; there is just nothing to repaint then.
void CGridListCtrl::MoveCurrentColumn(int step) {
  const int next = m_currentColumn + step;
  if (next < 0 || next >= GetColumnCount()) return;
  m_currentColumn = next;
  const int focused = GetNextItem(-1, LVNI_FOCUSED);
  if (focused >= 0) {
    EnsureColumnVisible(m_currentColumn);
    InvalidateRow(focused);
  }
}

LRESULT CGridListCtrl::OnMoveEdit(WPARAM wParam, LPARAM lParam) {
  // The parameter points to two ints, the row and the column being left, and must stay valid until
  // they are read here.
  const int* cell = reinterpret_cast<const int*>(lParam);
  if (!cell) return 0;
  const int count = GetItemCount();
  const int columns = GetColumnCount();
  int row = cell[0];
  int column = cell[1];
  switch (static_cast<int>(wParam)) {
    case GRID_MOVE_NEXT:
    case GRID_MOVE_PREVIOUS: {
      const bool forward = wParam == GRID_MOVE_NEXT;
      column += forward ? 1 : -1;
      // The search runs along the row and then into the next one, entering it from the near end.
      // With two rows of three columns and only column 1 editable, a move on from (0,1) passes
      // (0,2) and (1,0) and opens (1,1). From there it runs out of rows and nothing opens.
      while (row >= 0 && row < count) {
        for (; column >= 0 && column < columns; column += forward ? 1 : -1) {
          if (!IsEditable(column)) continue;
          SelectOnly(row);
          m_currentColumn = column;
          InvalidateRow(row);
          OpenEditor(row, column, FALSE);
          return 0;
        }
        row += forward ? 1 : -1;
        column = forward ? 0 : columns - 1;
      }
      return 0;
    }
    case GRID_MOVE_LEFT:
    case GRID_MOVE_RIGHT: {
      // These moves start from the current column, not from the cell passed in, and open no
      // editor. The same goes for up and down, which start from the focused row.
      const int next = m_currentColumn + (wParam == GRID_MOVE_LEFT ? -1 : 1);
      if (next < 0 || next >= columns) return 0;
      m_currentColumn = next;
      InvalidateRow(GetNextItem(-1, LVNI_SELECTED));
      EnsureColumnVisible(m_currentColumn);
      return 0;
    }
    case GRID_MOVE_UP:
    case GRID_MOVE_DOWN: {
      const int focused = GetNextItem(-1, LVNI_FOCUSED);
      const int target = focused + (wParam == GRID_MOVE_UP ? -1 : 1);
      // The test of `focused` is needed besides that of `target`: with no focused row it is -1,
      // and a move down would give row 0, which is in range.
      if (focused < 0 || target < 0 || target >= count) return 0;
      // A single selection travels with the focus. When several rows are selected the old one
      // stays selected and the target joins them.
      if (GetSelectedCount() == 1) SetItemState(focused, 0, LVIS_SELECTED | LVIS_FOCUSED);
      SetItemState(target, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      EnsureVisible(target, FALSE);
      return 0;
    }
    default:
      return 0;
  }
}

// Mouse and keyboard

void CGridListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  // The state is taken before the base class handles the press, because that moves the focus and
  // selection to the clicked row. OnClick compares against it, so a first click selects a row and
  // only a click on a row already selected and focused opens an editor.
  const int focused = GetNextItem(-1, LVNI_FOCUSED);
  m_focusedAtPress = focused >= 0 && (GetItemState(focused, LVIS_SELECTED) & LVIS_SELECTED) ? focused : -1;
  if (::GetFocus() != m_hWnd) SetFocus();
  CListCtrl::OnLButtonDown(nFlags, point);
}

void CGridListCtrl::OnClick(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 1;
  if (::GetFocus() != m_hWnd) SetFocus();
  CPoint point = reinterpret_cast<NMITEMACTIVATE*>(pNotifyStruct)->ptAction;
  int column = -1;
  const int row = HitTestCell(point, column);
  // The calls below reach handlers that may destroy the grid's window, so the handle is kept to
  // test it before the last message is sent.
  const HWND self = m_hWnd;
  if (row >= 0) {
    if (column != m_currentColumn) {
      // Two rows change their look: the focused one, which showed the old current cell, and the
      // clicked one. If they are the same, the second call adds nothing.
      InvalidateRow(GetNextItem(-1, LVNI_FOCUSED));
      m_currentColumn = column;
      InvalidateRow(row);
    }
    if (row == m_focusedAtPress)
      OpenEditor(row, column, TRUE);
    else
      SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    OnCellClicked();
  }
  m_focusedAtPress = -1;
  if (::IsWindow(self)) SendCellClick();
}

void CGridListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_LEFT || nChar == VK_RIGHT) {
    // The current cell moves instead of the list scrolling.
    m_tip.Hide();
    MoveCurrentColumn(nChar == VK_LEFT ? -1 : 1);
    return;
  }
  CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CGridListCtrl::OnListKeyDown(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  m_tip.Hide();
}

void CGridListCtrl::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CListCtrl::OnKeyUp(nChar, nRepCnt, nFlags);
  // The list moves the focus on key down, so by now the new row is in place. Holding the key
  // repeats the key down but gives one key up, so the parent hears once, at the row where the move
  // ended.
  if (nChar == VK_UP || nChar == VK_DOWN) SendCellClick();
}

BOOL CGridListCtrl::PreTranslateMessage(MSG* pMsg) {
  // Enter is caught here because the dialog would otherwise take it for its default button. The
  // handle test lets keys meant for a child, such as an open cell editor, go past.
  if (pMsg->hwnd == m_hWnd && pMsg->message == WM_KEYDOWN) {
    m_tip.Hide();
    if (pMsg->wParam == VK_RETURN) {
      const int row = GetNextItem(-1, LVNI_SELECTED);
      if (row >= 0 && IsEditable(m_currentColumn)) {
        OpenEditor(row, m_currentColumn, FALSE);
      } else {
        // With nothing to edit, Enter acts as a double click. The message carries a bare NMHDR
        // with no row or column, so a handler has to ask the list for its selection.
        NMHDR header{};
        header.hwndFrom = m_hWnd;
        header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
        header.code = static_cast<UINT>(NM_DBLCLK);
        if (CWnd* parent = GetParent())
          parent->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
      }
      return TRUE;
    }
  }
  return CListCtrl::PreTranslateMessage(pMsg);
}

// Taking the focus first takes it from an open cell editor before the cells move under it. The tip
// is placed over one cell and would stay behind when that cell scrolls away.
void CGridListCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (::GetFocus() != m_hWnd) SetFocus();
  m_tip.Hide();
  CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CGridListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (::GetFocus() != m_hWnd) SetFocus();
  m_tip.Hide();
  CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL CGridListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  // The header is a child of the list, so its notifications arrive here and are told apart by
  // their sender.
  const HWND headerWnd = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
  if (header && headerWnd && header->hwndFrom == headerWnd) {
    if (header->code == static_cast<UINT>(HDN_BEGINTRACK) && ::GetFocus() != m_hWnd) SetFocus();
    if (header->code == static_cast<UINT>(HDN_ITEMCHANGING)) {
      auto* change = reinterpret_cast<NMHEADERA*>(lParam);
      // Every column but the first keeps at least 16 pixels.
      if (change->iItem > 0 && change->pitem && (change->pitem->mask & HDI_WIDTH) && change->pitem->cxy <= 15) {
        // TRUE refuses the change, it does not clamp it: a width of 15 leaves the column at its
        // previous width, and 16 goes through. The first column is exempt and may shrink to
        // nothing.
        if (pResult) *pResult = TRUE;
        return TRUE;
      }
    }
  }
  return CListCtrl::OnNotify(wParam, lParam, pResult);
}

// Cell tips

void CGridListCtrl::CreateTip() {
  // May be called again without harm to an existing tip, since its window is tested first. Outside
  // report view no tip is made.
  if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT || m_tip.m_hWnd) return;
  m_tip.Create(this);
  // With these styles the grid's painting leaves out its child windows, so a repainted row does
  // not draw over an open editor.
  ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

void CGridListCtrl::OnMouseMove(UINT nFlags, CPoint point) {
  // No tip appears while a button, Shift or Ctrl is held, so it does not get in the way of a drag
  // or a selection.
  const UINT held = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL;
  if (!(nFlags & held) && m_tip.m_hWnd && ::GetFocus() == m_hWnd && (m_features & CELL_TIPS)) {
    int column = -1;
    const int row = HitTestCell(point, column);
    CRect cell;
    if (row >= 0 && !IsImageColumn(GetColumnSubItem(column)) && GetCellRect(row, column, cell)) {
      cell.right = std::min<LONG>(cell.right, m_clientWidth);
      cell.top -= 1;
      int offset = kCellMargin;
      if (column == 0) {
        CRect label;
        GetItemRect(row, &label, LVIR_LABEL);
        // Column 0's text begins after its icons, so the offset is measured from the label: a
        // label at 20 in a cell starting at 0 gives 23.
        offset = label.left - cell.left + 3;
      }
      m_tip.Show(cell, GetItemText(row, GetColumnSubItem(column)), offset);
    }
  }
  CListCtrl::OnMouseMove(nFlags, point);
}

// Window messages

int CGridListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CListCtrl::OnCreate(lpCreateStruct) == -1) return -1;
  // This runs only for a grid created by code. One subclassed from a dialog template already
  // exists and gets no WM_CREATE here, so it has a tip only if CreateTip is called for it.
  CreateTip();
  return 0;
}

void CGridListCtrl::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  lpMeasureItemStruct->itemHeight = static_cast<UINT>(m_rowHeight);
}

LRESULT CGridListCtrl::OnSetTextColour(WPARAM, LPARAM lParam) {
  m_textColour = static_cast<COLORREF>(lParam);
  return Default();
}

// The grid paints its own rows, so it keeps a copy of the colour for DrawItem and OnPaint. Default
// passes the message on, so the list's own setting stays in step.
LRESULT CGridListCtrl::OnSetTextBkColour(WPARAM, LPARAM lParam) {
  m_textBkColour = static_cast<COLORREF>(lParam);
  return Default();
}

LRESULT CGridListCtrl::OnSetBkColour(WPARAM, LPARAM lParam) {
  m_bkColour = static_cast<COLORREF>(lParam);
  return Default();
}

LRESULT CGridListCtrl::OnSetImageList(WPARAM wParam, LPARAM lParam) {
  if (wParam == LVSIL_STATE) {
    int cx = 0, cy = 0;
    // A null list leaves the width at 0. DrawItem draws the state image this far to the left of
    // the icon.
    if (lParam) ::ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(lParam), &cx, &cy);
    m_stateImageWidth = cx;
  }
  return Default();
}

// This runs for created and for subclassed windows alike. A control from a dialog template had its
// first WM_SIZE before the grid was attached, so the width is measured here.
void CGridListCtrl::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  CRect client;
  GetClientRect(&client);
  m_clientWidth = client.Width();
}

void CGridListCtrl::OnSize(UINT nType, int cx, int cy) {
  // Laying itself out, the list may drop a bar and so resize itself again; the bars come back once, after the
  // outermost resize.
  ++m_sizeDepth;
  CListCtrl::OnSize(nType, cx, cy);
  --m_sizeDepth;
  m_clientWidth = cx;
  // A nested resize returns here with the depth still at 1; only the outermost, back at 0, goes on
  // to restore the bars.
  if (m_sizeDepth > 0) return;
  KeepScrollBars();
  // Restoring the bars can narrow the client, so the width is measured again instead of keeping
  // `cx`.
  CRect client;
  GetClientRect(&client);
  m_clientWidth = client.Width();
  RepaintHoveredCell();
}

// Scroll bars

namespace {

// The list messages after which the rows or columns may need the bars differently.
bool ChangesExtent(UINT message) {
  switch (message) {
    case WM_SIZE:
    case WM_SETFONT:
    case WM_STYLECHANGED:
    case LVM_INSERTITEMA:
    case LVM_DELETEITEM:
    case LVM_DELETEALLITEMS:
    case LVM_SETITEMCOUNT:
    case LVM_INSERTCOLUMNA:
    case LVM_DELETECOLUMN:
    case LVM_SETCOLUMNA:
    case LVM_SETCOLUMNWIDTH:
      return true;
    default:
      return false;
  }
}

}  // namespace

LRESULT CGridListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Showing the bars in KeepScrollBars resizes the client and sends WM_SIZE from within that call.
  // The message is kept from the list, so the width has to be noted and the repaint requested
  // here.
  if (message == WM_SIZE && m_keepingBars) {
    // The list would take the bars away again when it laid itself out for the narrower client.
    m_clientWidth = LOWORD(lParam);
    Invalidate();
    return 0;
  }
  const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
  // The list drops a bar it has no use for whenever its rows or columns change; the grid keeps both.
  if (message != WM_SIZE && ChangesExtent(message) && m_hWnd && m_sizeDepth == 0) KeepScrollBars();
  return result;
}

void CGridListCtrl::KeepScrollBars() {
  if (!(m_features & PERMANENT_SCROLL_BARS) || m_keepingBars || !m_hWnd) return;
  // The calls below send messages that come back through WindowProc; the flag stops a second entry
  // and makes WM_SIZE be swallowed. It is cleared only on the last line, so an early return added
  // in between would leave it set and the grid without further layout.
  m_keepingBars = true;
  if ((GetStyle() & (WS_HSCROLL | WS_VSCROLL)) != (WS_HSCROLL | WS_VSCROLL)) {
    ::ShowScrollBar(m_hWnd, SB_BOTH, TRUE);
    // The header still spans the client the list laid it out for, under the new vertical bar.
    if (CHeaderCtrl* header = GetHeaderCtrl(); header && header->m_hWnd) {
      CRect client, placed;
      GetClientRect(&client);
      header->GetWindowRect(&placed);
      // The header starts left of the client by the scrolled amount and is widened by as much, so
      // its right edge meets the client's. With a client of 300 scrolled by 40 it goes from -40
      // with a width of 340.
      const int scrolled = GetScrollPos(SB_HORZ);
      header->SetWindowPos(nullptr, -scrolled, 0, client.Width() + scrolled, placed.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  // The list may have measured its pages while a bar was away; the pages are those of the client beside both.
  CRect page;
  GetClientRect(&page);
  // Only the page is set, so range and position stay as the list left them. SIF_DISABLENOSCROLL
  // greys out a bar with nothing to scroll, where Windows would otherwise hide it.
  SCROLLINFO vertical{sizeof(SCROLLINFO),
                      SIF_PAGE | SIF_DISABLENOSCROLL,
                      0,
                      0,
                      static_cast<UINT>(std::max(0, GetCountPerPage())),
                      0,
                      0};
  ::SetScrollInfo(m_hWnd, SB_VERT, &vertical, TRUE);
  SCROLLINFO horizontal{
      sizeof(SCROLLINFO), SIF_PAGE | SIF_DISABLENOSCROLL, 0, 0, static_cast<UINT>(std::max(0, page.Width())), 0, 0};
  ::SetScrollInfo(m_hWnd, SB_HORZ, &horizontal, TRUE);
  const int count = GetItemCount();
  ::EnableScrollBar(m_hWnd, SB_VERT, count < GetCountPerPage() ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
  CRect client;
  GetClientRect(&client);
  CRect first;
  // An empty list has no first row to measure and counts as narrow. Otherwise the bar works once
  // the row is at least as wide as the client.
  const bool narrow = count == 0 || !GetItemRect(0, &first, LVIR_BOUNDS) || first.Width() < client.Width();
  ::EnableScrollBar(m_hWnd, SB_HORZ, narrow ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
  m_keepingBars = false;
}

void CGridListCtrl::RepaintHoveredCell() {
  CPoint point;
  if (!::GetCursorPos(&point)) return;
  ScreenToClient(&point);
  int column = -1;
  const int row = HitTestCell(point, column);
  // Misses and the first row both end here, so `row - 1` below cannot be negative. With the mouse
  // over row 4, the cells of rows 3, 4 and 5 in that column are repainted.
  if (row <= 0 || column < 0) return;
  for (int r = row - 1; r <= row + 1 && r < GetItemCount(); ++r) {
    CRect cell;
    if (GetCellRect(r, column, cell)) InvalidateRect(&cell, FALSE);
  }
}

void CGridListCtrl::OnPaint() {
  const int count = GetItemCount();
  CRect client;
  GetClientRect(&client);
  if (count > 0) {
    // The rows are stretched to the client's width; the strip right of the columns repaints with them.
    CRect first;
    // The strip is invalidated before Default runs, so that it belongs to the same paint;
    // afterwards it would cause another WM_PAINT.
    if (GetItemRect(0, &first, LVIR_BOUNDS) && first.right < client.right) {
      CRect strip(first.right, client.top, client.right, client.bottom);
      InvalidateRect(&strip, FALSE);
    }
    Default();
    return;
  }
  // The list paints first and so validates its window; the empty-table text is then drawn over the
  // result through a client DC. In the other order the list would paint over the text.
  Default();
  int headerBottom = 0;
  if (CHeaderCtrl* header = GetHeaderCtrl(); header && header->m_hWnd && header->IsWindowVisible()) {
    CRect r;
    header->GetWindowRect(&r);
    headerBottom = r.Height();
  }
  CClientDC dc(this);
  CRect area(client.left, headerBottom, client.right, client.bottom);
  dc.FillSolidRect(&area, m_textBkColour);
  char text[SHORT_STRING_SIZE];
  LoadStringTo(IDS_GRID_EMPTY, text);
  HGDIOBJ old = dc.SelectObject(m_fontNormal.m_hObject);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
  CRect line(client.left, headerBottom + 2, client.right, client.bottom);
  dc.DrawText(text, -1, &line, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  dc.SelectObject(old);
  ::EnableScrollBar(m_hWnd, SB_HORZ, ESB_DISABLE_BOTH);
}

// Drawing a row

void CGridListCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
  const int row = static_cast<int>(lpDrawItemStruct->itemID);
  const UINT state = GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED | LVIS_DROPHILITED | LVIS_STATEIMAGEMASK);
  const bool gridFocused = ::GetFocus() == m_hWnd;
  // A selected row loses its highlight when the focus leaves the grid, also for one of its own
  // cell editors, unless the list has LVS_SHOWSELALWAYS. A drop target is highlighted in either
  // case.
  const bool highlighted =
      ((state & LVIS_SELECTED) && (gridFocused || (GetStyle() & LVS_SHOWSELALWAYS))) || (state & LVIS_DROPHILITED);
  const bool focusedRow = (state & LVIS_FOCUSED) != 0;
  CRect rowRect = lpDrawItemStruct->rcItem;
  rowRect.right = std::max<LONG>(rowRect.right, m_clientWidth);

  COLORREF textColour;
  if (m_highlightMode)
    textColour = highlighted ? RGB(0, 0, 0) : ::GetSysColor(COLOR_BTNTEXT);
  else
    textColour = highlighted ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : ::GetSysColor(COLOR_BTNTEXT);
  dc->FillSolidRect(&rowRect, highlighted ? m_highlightColour : m_textBkColour);
  // The cells change fonts, colours and background mode as they go; the matching RestoreDC at the
  // end hands the DC back as it was.
  const int savedDC = dc->SaveDC();
  dc->SetBkMode(TRANSPARENT);

  // State image and small icon.
  CRect icon;
  GetItemRect(row, &icon, LVIR_ICON);
  if (CImageList* states = GetImageList(LVSIL_STATE); states && states->m_hImageList) {
    // The state image number sits in bits 12 to 15 and counts from 1, with 0 for none. A state of
    // 0x2000 gives 2 - 1 = 1, the second image, and no image gives -1.
    const int image = static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12) - 1;
    if (image >= 0) states->Draw(dc, image, CPoint(icon.left - m_stateImageWidth, icon.top), ILD_TRANSPARENT);
  }
  if (CImageList* small = GetImageList(LVSIL_SMALL); small && small->m_hImageList) {
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    if (GetItem(&item) && item.iImage >= 0) small->Draw(dc, item.iImage, CPoint(icon.left, icon.top), ILD_TRANSPARENT);
  }

  const int columns = GetColumnCount();
  CRect clip;
  dc->GetClipBox(&clip);
  CGridNotify format;
  PrepareNotify(format, CGridNotify::FORMAT_QUERY, row, 0);
  CPen* oldPen = dc->SelectObject(&m_gridPen);
  int left = rowRect.left;
  // Columns wholly right of the clip box are not drawn, which also spares their queries to the
  // parent.
  for (int column = 0; column < columns && left < clip.right; ++column) {
    const int width = GetColumnWidth(column);
    const int subItem = GetColumnSubItem(column);
    const CRect cell(left, rowRect.top, left + width, rowRect.bottom);
    const CString text = GetItemText(row, subItem);
    LVCOLUMN info{};
    info.mask = LVCF_FMT;
    GetColumn(column, &info);
    const bool current = focusedRow && column == m_currentColumn && (m_features & CURRENT_CELL);
    dc->SelectObject(m_fontNormal.m_hObject);
    dc->SetTextColor(textColour);
    CRect textRect;
    if (column == 0) {
      CRect label;
      GetItemRect(row, &label, LVIR_LABEL);
      textRect.SetRect(label.left + kLabelMargin, cell.top, cell.right - kLabelMargin, cell.bottom);
    } else {
      textRect.SetRect(cell.left + kCellMargin, cell.top, cell.right - kCellMargin, cell.bottom);
    }
    // Empty cells are not asked about, which saves a message to the parent for each. Column 0 is
    // the exception and is queried even without text.
    if (column == 0 || !text.IsEmpty()) {
      format.m_column = subItem;
      ApplyCellFormat(format, dc);
    }
    // This comes after the format query, so the current cell's text colour overrides one the
    // handler chose, while its font stays. The fill leaves the last pixel on the right and at the
    // bottom for the grid lines.
    if (current) {
      CRect fill(cell.left, cell.top, cell.right - 1, cell.bottom - 1);
      dc->FillSolidRect(&fill, m_highlightMode && column > 0 ? kCurrentCellColour : m_textBkColour);
      dc->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    }
    if (!text.IsEmpty()) {
      if (IsImageColumn(subItem) && m_imageList && m_imageList->m_hImageList) {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(m_imageList->m_hImageList, &cx, &cy);
        // The image is centred in the cell: one 12 pixels wide in a cell of 40 starts (40 - 12) /
        // 2 = 14 pixels in.
        const CPoint at(cell.left + (cell.Width() - cx) / 2, cell.top + (cell.Height() - cy) / 2);
        m_imageList->Draw(dc, atoi(text), at, ILD_TRANSPARENT);
      } else {
        dc->DrawText(text, &textRect,
                     AlignmentOf(info.fmt) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
      }
    }
    if (m_features & VERTICAL_LINES) {
      // LineTo leaves out its end point, so the line is drawn to one pixel above the cell in order
      // to cover its top pixel.
      dc->MoveTo(cell.right - 1, cell.bottom);
      dc->LineTo(cell.right - 1, cell.top - 1);
    }
    left += width;
  }
  if (m_features & HORIZONTAL_LINES) {
    dc->MoveTo(rowRect.left, rowRect.bottom - 1);
    dc->LineTo(rowRect.right, rowRect.bottom - 1);
  }
  dc->SelectObject(oldPen);
  if (focusedRow && (lpDrawItemStruct->itemState & ODS_FOCUS)) {
    CRect frame(rowRect.left, rowRect.top, rowRect.right, rowRect.bottom - 1);
    // The cells leave their own text colour in the DC, so fixed colours are set to make the focus
    // frame look the same on each row.
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SetBkColor(RGB(255, 255, 255));
    dc->DrawFocusRect(&frame);
  }
  dc->RestoreDC(savedDC);
}
