// "Yazı Değiştir": the selected texts edited one after another, their lines and letter height, each change put on the
// plan as the dialog moves on.
#include "drafting/ChangeTextDlg.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "drafting/Text.h"
#include "foundation/LinkedList.h"
#include "resources/drafting.h"
#include "resources/shared.h"
#include "ui/DialogItems.h"

BEGIN_MESSAGE_MAP(CChangeTextDlg, CBaseDialog)
ON_BN_CLICKED(IDC_CHANGE_TEXT_FIRST, OnFirst)
ON_BN_CLICKED(IDC_CHANGE_TEXT_PREVIOUS, OnPrevious)
ON_BN_CLICKED(IDC_CHANGE_TEXT_NEXT, OnNext)
ON_BN_CLICKED(IDC_CHANGE_TEXT_LAST, OnLast)
END_MESSAGE_MAP()

CChangeTextDlg::CChangeTextDlg(CLinkedList* texts, CWnd* parent)
    : CBaseDialog(parent, IDD_CHANGE_TEXT), m_texts(texts) {}

CChangeTextDlg::~CChangeTextDlg() = default;

CText* CChangeTextDlg::Current() const { return m_texts ? static_cast<CText*>(m_texts->GetCurrent()) : nullptr; }

BOOL CChangeTextDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_position = 1;
  if (m_texts) m_texts->Seek(LIST_HEAD);
  Show(Current());
  EnableButtons();
  // The lines take the focus with the caret where Show left it, rather than with all of them selected.
  FocusDlgItem(this, IDC_CHANGE_TEXT_LINES);
  return FALSE;
}

void CChangeTextDlg::Show(const CText* text) {
  if (!text) return;
  // The edit breaks its lines with a carriage return and a line feed.
  std::string lines;
  for (char c : text->m_text) {
    if (c == TEXT_LINE_BREAK)
      lines += "\r\n";
    else
      lines += c;
  }
  SetDlgItemString(this, IDC_CHANGE_TEXT_LINES, lines.c_str());
  HWND edit = ::GetDlgItem(m_hWnd, IDC_CHANGE_TEXT_LINES);
  if (edit) {
    ::SendMessageA(edit, EM_SETSEL, 1, 1);
    ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
  }
  SetDlgItemDouble(this, IDC_CHANGE_TEXT_HEIGHT, text->m_height);
}

void CChangeTextDlg::Apply(CText* text) {
  HWND edit = ::GetDlgItem(m_hWnd, IDC_CHANGE_TEXT_LINES);
  if (!text || !edit) return;
  text->Erase();
  const auto count = static_cast<int32_t>(::SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
  std::string joined;
  for (int32_t i = 0; i < count; ++i) {
    const LRESULT start = ::SendMessageA(edit, EM_LINEINDEX, static_cast<WPARAM>(i), 0);
    const auto length = static_cast<size_t>(::SendMessageA(edit, EM_LINELENGTH, static_cast<WPARAM>(start), 0));
    // The buffer's first word tells the edit its size; it holds at least that word.
    std::vector<char> buffer(std::max<size_t>(length, sizeof(WORD)) + 1, '\0');
    const WORD size = static_cast<WORD>(std::min<size_t>(length, 0xFFFF));
    std::memcpy(buffer.data(), &size, sizeof size);
    const auto copied = static_cast<size_t>(
        ::SendMessageA(edit, EM_GETLINE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.data())));
    if (i > 0) joined += TEXT_LINE_BREAK;
    joined.append(buffer.data(), std::min(copied, length));
  }
  text->m_text = joined;
  GetDlgItemDouble(this, IDC_CHANGE_TEXT_HEIGHT, text->m_height, 0);
  text->m_lastLine = count - 1;
  // Its extents follow the new lines, so that picking and redrawing find it where it now stands.
  text->RecomputeExtent();
  text->Render(false);
}

void CChangeTextDlg::MoveTo(int where, int32_t position) {
  if (!m_texts || m_texts->GetCount() == 0) return;
  Apply(Current());
  m_texts->Seek(where);
  m_position = position;
  Show(Current());
  EnableButtons();
}

void CChangeTextDlg::EnableButtons() {
  const int32_t count = m_texts ? m_texts->GetCount() : 0;
  const BYTE back = m_position > 1 ? 1 : 0;
  const BYTE on = m_position < count ? 1 : 0;
  EnableDlgItem(this, IDC_CHANGE_TEXT_FIRST, back);
  EnableDlgItem(this, IDC_CHANGE_TEXT_PREVIOUS, back);
  EnableDlgItem(this, IDC_CHANGE_TEXT_NEXT, on);
  EnableDlgItem(this, IDC_CHANGE_TEXT_LAST, on);
}

void CChangeTextDlg::OnFirst() { MoveTo(LIST_HEAD, 1); }

void CChangeTextDlg::OnPrevious() {
  // The list wraps round; the ends stop here, as their buttons do.
  if (m_position > 1) MoveTo(LIST_PREV, m_position - 1);
}

void CChangeTextDlg::OnNext() {
  if (m_texts && m_position < m_texts->GetCount()) MoveTo(LIST_NEXT, m_position + 1);
}

void CChangeTextDlg::OnLast() {
  if (m_texts) MoveTo(LIST_TAIL, m_texts->GetCount());
}

void CChangeTextDlg::OnOK() {
  Apply(Current());
  CBaseDialog::OnOK();
}
