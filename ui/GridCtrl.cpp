// The table of the program's dialogs: a grid with its own cell store of texts and marks, columns sized by fractions
// of its width, text columns edited in place, mark columns toggled by a click, and rows coloured by design state.
#include "ui/GridCtrl.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/TextUtils.h"
#include "resources/ui.h"

namespace {

// The mark bitmap holds six images of this size on magenta.
constexpr int kMarkImageSize = 12;
// COLORREF order is blue, green, red, so this is full red and blue without green; the image list
// treats pixels of this colour as transparent.
constexpr COLORREF kMarkMask = 0x00FF00FF;
// Numeric texts are read from at most this many characters.
constexpr size_t kNumberTextMax = 255;

// Returns a reference to the one shared pointer, so the setter assigns through it. The source is
// not owned here.
CMemberStateSource*& StateSource() {
  static CMemberStateSource* source = nullptr;
  return source;
}

// The copy comes from malloc and must be released with free. Null text gives an empty string; a
// null result means that memory ran out.
char* CopyText(const char* text) {
  const size_t length = text ? std::strlen(text) : 0;
  auto* copy = static_cast<char*>(std::malloc(length + 1));
  if (!copy) return nullptr;
  if (length) std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

// A number's text in the caller's format, trimmed; as long as the format makes it. A value that rounds to nothing
// shows as "0", whichever side of zero it lay on.
std::vector<char> FormatNumber(const char* format, double value) {
  // The first call only measures and the second writes. A negative length, which reports a
  // formatting error, leaves a one-character buffer holding an empty text.
  const int length = SnprintfC(nullptr, 0, format, value);
  std::vector<char> text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
  SnprintfC(text.data(), text.size(), format, value);
  TrimNumberText(text.data());
  // With "%.2f", -0.001 prints as "-0.00"; once trimmed to "-0" it loses its sign here.
  if (std::strcmp(text.data(), "-0") == 0) std::strcpy(text.data(), "0");
  return text;
}

}  // namespace

void SetMemberStateSource(CMemberStateSource* source) { StateSource() = source; }

CMemberStateSource* MemberStateSource() { return StateSource(); }

IMPLEMENT_DYNAMIC(CGridCtrl, CGridListCtrl)

BEGIN_MESSAGE_MAP(CGridCtrl, CGridListCtrl)
ON_NOTIFY_REFLECT(LVN_GETDISPINFO, OnGetDispInfo)
END_MESSAGE_MAP()

CGridCtrl::CGridCtrl() {
  // All possible columns get defaults up front, so the arrays hold valid values before any column
  // is added.
  for (int i = 0; i < MAX_COLUMNS; ++i) {
    m_markedImage[i] = IMAGE_CROSSED;
    m_unmarkedImage[i] = IMAGE_EMPTY;
    m_columnKind[i] = COLUMN_TEXT;
    m_readOnly[i] = 0;
  }
  m_images.Create(IDB_GRID_MARKS, kMarkImageSize, 0, kMarkMask);
}

CGridCtrl::~CGridCtrl() {
  while (m_rows.GetCount() > 0) FreeRow(static_cast<CLinkedList*>(m_rows.RemoveHead()));
  ClearStateCache();
}

// Releases each part the way it was allocated: texts with free, cells with delete, and the list
// itself last. The row must already be out of m_rows.
void CGridCtrl::FreeRow(CLinkedList* row) {
  if (!row) return;
  while (row->GetCount() > 0) {
    auto* cell = static_cast<Cell*>(row->RemoveHead());
    std::free(cell->text);
    delete cell;
  }
  row->Free();
}

// Columns

void CGridCtrl::AddColumnWidth(LPCTSTR title, int width, BYTE readOnly, int alignment, int kind) {
  // Further columns are ignored without a report, which keeps the per-column arrays within bounds.
  if (m_columnCount >= MAX_COLUMNS) return;
  const int format = alignment == LVCFMT_CENTER || alignment == LVCFMT_RIGHT ? alignment : LVCFMT_LEFT;
  const int column = m_columnCount;
  InsertColumn(column, title, format, width, column);
  // Only writable text columns open an editor; mark columns are changed by OnCellClicked instead.
  if (kind == COLUMN_TEXT && !readOnly) SetColumnEditMode(column, EDIT_TEXT);
  if (kind == COLUMN_MARK) SetImageColumn(column, TRUE);
  m_columnKind[column] = kind;
  m_readOnly[column] = readOnly;
  ++m_columnCount;
}

void CGridCtrl::AddColumn(LPCTSTR title, double fraction, BYTE readOnly, int alignment, int kind) {
  // A grid taken over from a template has not shown its bars yet; the columns share what is left beside them.
  KeepScrollBars();
  CRect client;
  GetClientRect(&client);
  const double width = static_cast<double>(client.right - client.left) * fraction;
  // Adds up the whole pixels handed out, for AddLastColumn to subtract. In a client 500 wide, two
  // columns of 0.333 take 166 each, so 332 are used.
  m_widthUsed += static_cast<int>(std::floor(width));
  AddColumnWidth(title, static_cast<int>(width), readOnly, alignment, kind);
}

void CGridCtrl::AddColumnRes(UINT titleId, double fraction, BYTE readOnly, int alignment, int kind) {
  char title[SHORT_STRING_SIZE];
  LoadStringTo(titleId, title);
  AddColumn(title, fraction, readOnly, alignment, kind);
}

// Gives the column all the width left over, including what rounding dropped: 500 - 332 leaves 168.
// It also attaches the tip and the mark images, so a grid's setup has to end with it.
void CGridCtrl::AddLastColumn(LPCTSTR title, BYTE readOnly, int alignment, int kind) {
  KeepScrollBars();
  CRect client;
  GetClientRect(&client);
  AddColumnWidth(title, (client.right - client.left) - m_widthUsed, readOnly, alignment, kind);
  CreateTip();
  SetCellImageList(&m_images);
}

// Unlike AddLastColumn, this also turns on highlighting.
void CGridCtrl::AddLastColumnRes(UINT titleId, BYTE readOnly, int alignment, int kind) {
  char title[SHORT_STRING_SIZE];
  LoadStringTo(titleId, title);
  AddLastColumn(title, readOnly, alignment, kind);
  EnableHighlight();
}

// Rows

int CGridCtrl::InsertRow(int row, LPARAM itemData) {
  // A row equal to the count appends. A refused insertion returns the unchanged count, which is
  // how SetRowCount notices failure.
  if (row < 0 || row > m_rowCount) return m_rowCount;
  CLinkedList* cells = CLinkedList::Create();
  if (!cells) return m_rowCount;
  // A row gets cells only for the columns that exist now, so columns have to be added before rows.
  for (int c = 0; c < m_columnCount; ++c) cells->Append(new Cell{nullptr, 0});
  // Item data of -1 stands for the row's own index at insertion; it is not renumbered when rows
  // above come or go.
  InsertCallbackRow(row, static_cast<DWORD_PTR>(itemData == -1 ? row : itemData));
  if (row >= m_rows.GetCount()) {
    m_rows.Append(cells);
  } else {
    // The cursor is walked to the row now at this index, and the new cells go in before it. For
    // row 2 that is two steps from the head.
    m_rows.Seek(LIST_HEAD);
    for (int i = 0; i < row; ++i) m_rows.Next();
    m_rows.Insert(LIST_PREV, cells);
  }
  return ++m_rowCount;
}

int CGridCtrl::AppendRow(LPARAM itemData) { return InsertRow(m_rowCount, itemData); }

int CGridCtrl::DeleteRow(int row) {
  if (row < 0 || row >= m_rowCount) return m_rowCount;
  m_rows.Seek(LIST_HEAD);
  for (int i = 0; i < row; ++i) m_rows.Next();
  // The stored cells go and the count drops before the list item does, so a text request raised by
  // DeleteItem cannot reach freed cells.
  FreeRow(static_cast<CLinkedList*>(m_rows.Remove(LIST_CURRENT, LIST_NEXT)));
  --m_rowCount;
  DeleteItem(row);
  return m_rowCount;
}

void CGridCtrl::DeleteAllRows() {
  for (int n = m_rowCount; n > 0; --n) DeleteRow(0);
}

// Growing appends rows and shrinking removes them from the top, so the last rows remain. A
// negative count empties the grid.
int CGridCtrl::SetRowCount(int count) {
  while (m_rowCount < count) {
    const int before = m_rowCount;
    // An unchanged count means the insertion failed; without this exit the loop would never end.
    if (AppendRow(-1) == before) break;
  }
  while (m_rowCount > std::max(count, 0)) DeleteRow(0);
  return m_rowCount;
}

// Empties the texts but keeps the marks.
int CGridCtrl::ClearRow(int row) {
  for (int c = 0; c < m_columnCount; ++c)
    if (Cell* cell = CellAt(row, c)) {
      std::free(cell->text);
      cell->text = CopyText("");
    }
  Invalidate(FALSE);
  return m_columnCount;
}

// Cells

CGridCtrl::Cell* CGridCtrl::CellAt(int row, int column) const {
  // Cell access by index goes through this check, so callers need only test for null. Later code
  // also relies on it before indexing the per-column arrays.
  if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columnCount) return nullptr;
  auto* cells = static_cast<CLinkedList*>(m_rows.GetAt(row));
  return cells ? static_cast<Cell*>(cells->GetAt(column)) : nullptr;
}

void CGridCtrl::SetCellText(int row, int column, LPCTSTR text) {
  Cell* cell = CellAt(row, column);
  if (!cell) return;
  // The copy is made before the old text is freed, so the new text may point into the cell itself.
  // A failed copy leaves null, which reads back as empty.
  char* copy = CopyText(text);
  std::free(cell->text);
  cell->text = copy;
  Invalidate(FALSE);
}

void CGridCtrl::SetCellDouble(int row, int column, double value) { SetCellFormatted(row, column, value, "%f"); }

void CGridCtrl::SetCellFormatted(int row, int column, double value, LPCTSTR format) {
  SetCellText(row, column, FormatNumber(format, value).data());
}

void CGridCtrl::SetCellInt(int row, int column, int value) {
  // The longest int, "-2147483648", needs 12 bytes with its terminator.
  char text[16];
  SnprintfC(text, sizeof text, "%d", value);
  SetCellText(row, column, text);
}

void CGridCtrl::SetCellMark(int row, int column, BYTE mark) {
  Cell* cell = CellAt(row, column);
  if (!cell) return;
  cell->mark = mark;
  Invalidate(FALSE);
}

void CGridCtrl::GetCellText(int row, int column, LPTSTR buffer, int size) const {
  if (!buffer || size <= 0) return;
  const Cell* cell = CellAt(row, column);
  const char* text = cell && cell->text ? cell->text : "";
  // Text that does not fit is cut and still terminated: "12345" in a buffer of 4 gives "123". A
  // missing cell gives an empty string.
  const size_t length = std::min(std::strlen(text), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
}

double CGridCtrl::GetCellDouble(int row, int column) const {
  char text[kNumberTextMax + 1];
  GetCellText(row, column, text, sizeof text);
  return text[0] ? AtofC(text) : 0.0;
}

int CGridCtrl::GetCellInt(int row, int column) const {
  char text[kNumberTextMax + 1];
  GetCellText(row, column, text, sizeof text);
  // Reading stops at the first character that is not part of an integer, so "12.7" gives 12.
  return text[0] ? std::atoi(text) : 0;
}

BYTE CGridCtrl::GetCellMark(int row, int column) const {
  const Cell* cell = CellAt(row, column);
  return cell ? cell->mark : 0;
}

void CGridCtrl::OnGetDispInfo(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  auto* info = reinterpret_cast<NMLVDISPINFOA*>(pNotifyStruct);
  // Without a text request or room for a terminator, nothing is written.
  if (!(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0) return;
  const int column = info->item.iSubItem;
  const Cell* cell = CellAt(info->item.iItem, column);
  char number[16];
  const char* text = "";
  // The cell test comes first because it also proves the column index valid. A mark column answers
  // with its image number as decimal text.
  if (cell && m_columnKind[column] == COLUMN_MARK) {
    SnprintfC(number, sizeof number, "%d", cell->mark ? m_markedImage[column] : m_unmarkedImage[column]);
    text = number;
  } else if (cell && cell->text) {
    text = cell->text;
  }
  const size_t length = std::min(std::strlen(text), static_cast<size_t>(info->item.cchTextMax - 1));
  std::memcpy(info->item.pszText, text, length);
  info->item.pszText[length] = '\0';
}

// Selection and the user's place

int CGridCtrl::GetSelectedRow() const {
  const int row = GetNextItem(-1, LVNI_SELECTED);
  // No selection also answers 0, so callers that must tell it from the first row ask
  // HasSelectedRow.
  return row < 0 ? 0 : row;
}

void CGridCtrl::SelectCell(int row, int column) {
  SetCurrentColumn(column);
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CGridCtrl::SaveScroll() {
  m_savedHorizontal = GetScrollPos(SB_HORZ);
  m_savedVertical = GetScrollPos(SB_VERT);
  m_savedColumn = GetCurrentColumn();
  m_savedRow = GetSelectedRow();
  // Kept separately because m_savedRow is 0 both for the first row and for no selection.
  m_savedHasRow = HasSelectedRow();
}

void CGridCtrl::RestoreScroll() {
  SetScrollPos(SB_HORZ, m_savedHorizontal, TRUE);
  SetScrollPos(SB_VERT, m_savedVertical, TRUE);
  SetCurrentColumn(m_savedColumn);
  // A table that had no selected row gets none, rather than its first row.
  if (m_savedHasRow && m_savedRow < m_rowCount)
    SetItemState(m_savedRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Edits and marks

void CGridCtrl::OnCellTextChanged(int row, int column, LPCTSTR text) { SetCellText(row, column, text); }

void CGridCtrl::StoreCommittedText(int row, int column, const CString& text, LRESULT) {
  // The store holds the text the parent settled on; the list keeps asking the store for it.
  SetCellText(row, column, text);
  SetItemText(row, column, LPSTR_TEXTCALLBACK);
}

void CGridCtrl::OnCellClicked() {
  const int column = GetCurrentColumn();
  if (column < 0 || column >= m_columnCount) return;
  // Without this test, a click with nothing selected would toggle the mark in row 0.
  if (!HasSelectedRow()) return;
  const int row = GetSelectedRow();
  Cell* cell = CellAt(row, column);
  if (!cell || m_columnKind[column] != COLUMN_MARK || m_readOnly[column]) return;
  // Any non-zero mark counts as set and goes to 0.
  cell->mark = cell->mark ? 0 : 1;
  InvalidateRow(row);
  CGridNotify notify;
  // The notice goes out after the store has changed, so a parent that reads the cell while
  // handling it gets the new mark.
  PrepareNotify(notify, CGridNotify::CELL_CHANGED, row, column);
  SendNotify(notify);
}

// State colours

void CGridCtrl::UseStateColours() { SetNotifyHook(&CGridCtrl::StateColourHook); }

// Drops the remembered failure results, so the next query for each member asks the source again.
// The members themselves are not touched.
void CGridCtrl::ClearStateCache() {
  while (m_stateCache.GetCount() > 0) delete static_cast<StateEntry*>(m_stateCache.RemoveHead());
}

LRESULT CGridCtrl::StateColourHook(CGridListCtrl* grid, CGridNotify* notify) {
  // Only format queries are answered; 0 leaves other notices unhandled.
  if (notify->m_code != CGridNotify::FORMAT_QUERY) return 0;
  auto* self = static_cast<CGridCtrl*>(grid);
  CMemberStateSource* source = MemberStateSource();
  // The row's item data is the key that finds its member, so rows of a grid with state colours
  // need it set on insertion. A null source also ends in a null member, which lets the code below
  // use the source unchecked.
  CDrawObject* member = source ? source->FindMember(static_cast<int32_t>(notify->m_itemData)) : nullptr;
  if (!member) return 1;
  StateEntry* entry = nullptr;
  const int32_t count = self->m_stateCache.GetCount();
  self->m_stateCache.Seek(LIST_HEAD);
  for (int32_t i = 0; i < count; ++i, self->m_stateCache.Next()) {
    auto* e = static_cast<StateEntry*>(self->m_stateCache.GetCurrent());
    if (e->member == member) {
      entry = e;
      break;
    }
  }
  if (!entry) {
    // The failure result is asked for once per member and kept until ClearStateCache, while the
    // warning level is read afresh on every query.
    entry = new StateEntry{member, static_cast<BYTE>(source->HasFailure(member) ? 1 : 0)};
    self->m_stateCache.Append(entry);
  }
  const bool failure = entry->failure != 0;
  // Only the low byte counts: a level of 0x0100 is no warning, 0x0101 is one.
  const bool warning = (source->WarningLevel(member) & 0xFF) != 0;
  if (!failure && !warning) return 1;
  notify->m_flags = CGridNotify::UNDERLINED | CGridNotify::USE_COLOUR;
  notify->m_colour = failure && warning ? STATE_BOTH : (failure ? STATE_FAILURE : STATE_WARNING);
  return 1;
}
