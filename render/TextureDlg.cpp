// The surface texture dialog "Yüzey Dokuları": the textures of the texture table six at a time, the chosen one with
// its description, size and width on the surface, which it edits.
#include "render/TextureDlg.h"

#include <cmath>
#include <cstdio>

#include "foundation/ShellServices.h"
#include "foundation/TextUtils.h"
#include "resources/render.h"
#include "shell/OrvApp.h"
#include "ui/DialogItems.h"
#include "ui/TextureServices.h"

// Lets the user browse the texture table by pages of cells, pick one texture and change its width.
// m_current names the chosen texture, m_currentEntry is the table entry whose width stands in the
// edit, and m_first is the first entry of the visible page. A click on a cell sets the active
// preview and then calls ShowCurrent, which stores the previous texture's width before showing the
// new one. Widths therefore reach the table on each change of texture, not only on OK.
BEGIN_MESSAGE_MAP(CTextureDlg, CBaseDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_TEXTURE_CELL_LAST, IDC_TEXTURE_CELL_FIRST, OnCellClicked)
ON_EN_CHANGE(IDC_TEXTURE_WIDTH, OnWidthChanged)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

CTextureDlg::CTextureDlg(CWnd* owner, LPCSTR name) : CBaseDialog(owner, IDD_TEXTURES), m_current(name ? name : "") {}

CTextureDlg::~CTextureDlg() = default;

void CTextureDlg::GetTextureName(char* name, size_t size) const {
  if (!name || size == 0) return;
  // A name too long for the buffer is cut, and the result is always terminated.
  std::snprintf(name, size, "%s", m_current.c_str());
}

BOOL CTextureDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  for (int32_t i = 0; i < TEXTURE_CELLS; ++i) {
    // The control ids count down from the first cell; OnCellClicked reverses the same subtraction.
    m_cells[i].Attach(this, IDC_TEXTURE_CELL_FIRST - i);
    m_cells[i].SetPickEnabled(0);
  }
  m_active.Attach(this, IDC_TEXTURE_ACTIVE);
  m_active.SetPickEnabled(0);
  m_widthEdited = 0;
  m_width.SubclassWithChars(this, IDC_TEXTURE_WIDTH, "0123456789.");
  m_programFolder = ShellServices().ProgramFolder();
  m_entries = ReadTextureTableEntries(m_programFolder.c_str());
  // Must come before EnableWidth and ShowCurrent, which both go by the active button's preview.
  m_active.SetTexture(m_current.c_str());
  EnableWidth();
  ShowCurrent();
  m_first = 0;
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].name == m_current) {
      // Integer division finds the start of the page: with six cells, entry 14 gives 14 / 6 = 2
      // and so 12.
      m_first = static_cast<int32_t>(i) / TEXTURE_CELLS * TEXTURE_CELLS;
      break;
    }
  FillCells();
  if (CWnd* scroll = GetDlgItem(IDC_TEXTURE_SCROLL)) {
    ::SetScrollRange(scroll->m_hWnd, SB_CTL, 0, static_cast<int>(m_entries.size()) / TEXTURE_CELLS, FALSE);
    ::SetScrollPos(scroll->m_hWnd, SB_CTL, m_first / TEXTURE_CELLS, TRUE);
  }
  // The edit keeps the width shown; only what the user types afterwards counts as edited.
  m_widthEdited = 0;
  return TRUE;
}

void CTextureDlg::EnableWidth() {
  if (CWnd* width = GetDlgItem(IDC_TEXTURE_WIDTH)) width->EnableWindow(m_active.GetPreview() != nullptr);
}

void CTextureDlg::StoreCurrentWidth() {
  // ShowCurrent sets -1 when the edit belongs to no entry; nothing is stored then.
  if (m_currentEntry < 0 || m_currentEntry >= static_cast<int32_t>(m_entries.size())) return;
  TextureTableEntry& entry = m_entries[static_cast<size_t>(m_currentEntry)];
  double width = entry.width;
  GetDlgItemDouble(this, IDC_TEXTURE_WIDTH, width, 1);
  // Written as a negation so that NaN is refused too; the entry then keeps its old width.
  if (!(width > 1e-7) || !std::isfinite(width)) return;
  entry.width = width;
  if (!WriteTextureTableEntry(m_programFolder.c_str(), entry))
    ShowMessageByIdFor(m_hWnd, IDS_TEXTURE_TABLE_UNWRITABLE, MB_ICONINFORMATION);
}

void CTextureDlg::ShowCurrent() {
  // Has to run first, while m_currentEntry and the edit still belong to the previous texture.
  StoreCurrentWidth();
  m_currentEntry = -1;
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].name == m_current) {
      m_currentEntry = static_cast<int32_t>(i);
      break;
    }
  const CTexturePreview* preview = m_active.GetPreview();
  // A texture whose bitmap is missing shows nothing, so the width in the edit is not its own and must not be stored
  // under its name.
  if (m_currentEntry < 0 || !preview) {
    m_currentEntry = -1;
    return;
  }
  const TextureTableEntry& entry = m_entries[static_cast<size_t>(m_currentEntry)];
  // Filling the edit sends a change notice, which OnWidthChanged would count as typing, so the
  // flag is saved here and put back below.
  const BYTE edited = m_widthEdited;
  SetDlgItemText(IDC_TEXTURE_DESCRIPTION, entry.description.c_str());
  ::SetDlgItemInt(m_hWnd, IDC_TEXTURE_WIDTH_PIXELS, static_cast<UINT>(preview->GetWidth()), FALSE);
  ::SetDlgItemInt(m_hWnd, IDC_TEXTURE_HEIGHT_PIXELS, static_cast<UINT>(preview->GetHeight()), FALSE);
  SetDlgItemText(IDC_TEXTURE_NAME, entry.name.c_str());
  SetDlgItemDouble(this, IDC_TEXTURE_WIDTH, entry.width);
  m_widthEdited = edited;
}

void CTextureDlg::FillCells() {
  // The last page may be partly filled: with 14 entries, the page from 12 uses two cells and the
  // others must not keep old pictures.
  for (CTextureButton& cell : m_cells) cell.ClearTexture();
  for (int32_t i = 0; i < TEXTURE_CELLS; ++i) {
    const size_t index = static_cast<size_t>(m_first + i);
    if (index >= m_entries.size()) break;
    m_cells[i].SetTexture(m_entries[index].name.c_str());
  }
}

void CTextureDlg::OnCellClicked(UINT id) {
  const int32_t cell = IDC_TEXTURE_CELL_FIRST - static_cast<int32_t>(id);
  if (cell < 0 || cell >= TEXTURE_CELLS) return;
  m_current = m_cells[cell].GetTextureName();
  m_active.SetTexture(m_current.c_str());
  EnableWidth();
  ShowCurrent();
}

void CTextureDlg::OnWidthChanged() { m_widthEdited = 1; }

void CTextureDlg::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  OnVScrollStep(this, code, position, bar);
  CWnd* scroll = GetDlgItem(IDC_TEXTURE_SCROLL);
  if (!scroll) return;
  // The scroll position counts pages, not entries: position 2 with six cells starts at entry 12.
  // It is read after the step above has been handled.
  m_first = ::GetScrollPos(scroll->m_hWnd, SB_CTL) * TEXTURE_CELLS;
  FillCells();
}

void CTextureDlg::OnOK() {
  StoreCurrentWidth();
  // The flag covers typing for any texture since opening, not just the last one shown.
  if (m_widthEdited) ClearBitmapCache();
  EndDialog(IDOK);
}
