// "Donatı Filtre": the filter lines of a design sheet, typed or picked from the hints of the sheet's member family.
#include "design/RebarFilterDlg.h"

#include <cstring>
#include <memory>
#include <string>

#include "design/FilterCondition.h"
#include "foundation/TextUtils.h"
#include "resources/design.h"

namespace {

// The tick that trims a picked hint; short enough that the user never sees the hint's tail after picking it.
constexpr UINT_PTR kHintTimer = 1;
constexpr UINT kHintTick = 20;

// Beams and tie beams: each keyword with what it expects, and its short form.
constexpr const char* kBeamHints[] = {
    "B(=...)",
    "H(=...)",
    "OLUMSUZ",
    "KULKON",
    "SOLKON",
    "SAGKON",
    "VD(=...)",
    "PUR_ACK_ALT(=...)  PAA",
    "PUR_ACK_UST(=...)  PAU",
    "PUR_SOL_ALT(=...)  PLA",
    "PUR_SOL_UST(=...)  PLU",
    "PUR_SAG_ALT(=...)  PRA",
    "PUR_SAG_UST(=...)  PRU",
    "ADT_ACK_ALT(=...)  AAA",
    "ADT_ACK_UST(=...)  AAU",
    "ADT_SOL_ALT(=...)  ALA",
    "ADT_SOL_UST(=...)  ALU",
    "ADT_SAG_ALT(=...)  ARA",
    "ADT_SAG_UST(=...)  ARU",
    "PILYE(=...)",
    "DUZ(=...)",
    "ILV_SOL_UST(=...)  ILU",
    "ILV_SOL_ALT(=...)  ILA",
    "ILV_SAG_UST(=...)  IRU",
    "ILV_SAG_ALT(=...)  IRA",
    "MOM_ACK_ALT(>...)  MAA",
    "MOM_ACK_UST(>...)  MAU",
    "MOM_SOL_ALT(>...)  MLA",
    "MOM_SOL_UST(>...)  MLU",
    "MOM_SAG_ALT(>...)  MRA",
    "MOM_SAG_UST(>...)  MRU",
    "EKSIKAS",
};

constexpr const char* kColumnHints[] = {
    "OLUMSUZ",  "BIRLESIM", "ZYF(=...)",   "PUR(=...)",    "ACFCK(=...)",  "B(=...)",     "H(=...)",
    "KISA",     "VD(=...)", "ASWS(=...)",  "SGPUR(=...)",  "USTMAF(=...)", "ALTMAF(=...)",
};

// Strip foundations have the beams' hints but EKSIKAS, and their soil stresses.
constexpr const char* kStripFoundationHints[] = {"MAXZGER(>...)  ZG", "ZEMGER(>...)  ZEM"};

}  // namespace

std::vector<const char*> GetFilterHints(int32_t mode) {
  switch (mode) {
    case FILTER_MODE_BEAM:
      return {std::begin(kBeamHints), std::end(kBeamHints)};
    case FILTER_MODE_COLUMN:
      return {std::begin(kColumnHints), std::end(kColumnHints)};
    case FILTER_MODE_STRIP_FOUNDATION: {
      std::vector<const char*> hints(std::begin(kBeamHints), std::end(kBeamHints) - 1);
      hints.insert(hints.end(), std::begin(kStripFoundationHints), std::end(kStripFoundationHints));
      return hints;
    }
    default:
      return {};
  }
}

BEGIN_MESSAGE_MAP(CRebarFilterDlg, CBaseDialog)
ON_BN_CLICKED(IDC_FILTER_ADD, OnAdd)
ON_WM_TIMER()
END_MESSAGE_MAP()

CRebarFilterDlg::CRebarFilterDlg(CWnd* parent, int32_t mode) : CBaseDialog(parent, IDD_REBAR_FILTER), m_mode(mode) {}

CRebarFilterDlg::~CRebarFilterDlg() { ClearFilterList(&m_conditions); }

BOOL CRebarFilterDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  for (const char* hint : GetFilterHints(m_mode))
    ::SendDlgItemMessageA(m_hWnd, IDC_FILTER_COMMAND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(hint));
  SetTimer(kHintTimer, kHintTick, nullptr);
  ::SetFocus(::GetDlgItem(m_hWnd, IDC_FILTER_COMMAND));
  return FALSE;
}

void CRebarFilterDlg::OnTimer(UINT_PTR id) {
  if (id != kHintTimer) return;
  char text[FILTER_LINE_LENGTH + 1] = {};
  ::GetDlgItemTextA(m_hWnd, IDC_FILTER_COMMAND, text, sizeof text);
  char* bracket = std::strchr(text, '(');
  if (!bracket) return;
  *bracket = '\0';
  ::SetDlgItemTextA(m_hWnd, IDC_FILTER_COMMAND, text);
  const WORD end = static_cast<WORD>(bracket - text);
  ::SendDlgItemMessageA(m_hWnd, IDC_FILTER_COMMAND, CB_SETEDITSEL, 0, MAKELPARAM(end, end));
}

void CRebarFilterDlg::OnAdd() { AddLine(); }

// Enter comes here from every control; only on the OK button itself does it end the dialog.
void CRebarFilterDlg::OnOK() {
  if (::GetFocus() != ::GetDlgItem(m_hWnd, IDOK)) {
    AddLine();
    return;
  }
  KillTimer(kHintTimer);
  CBaseDialog::OnOK();
}

void CRebarFilterDlg::OnCancel() {
  KillTimer(kHintTimer);
  CBaseDialog::OnCancel();
}

void CRebarFilterDlg::AddLine() {
  char typed[FILTER_LINE_LENGTH + 1] = {};
  ::GetDlgItemTextA(m_hWnd, IDC_FILTER_COMMAND, typed, sizeof typed);
  auto condition = std::make_unique<CFilterCondition>();
  if (ParseFilterLine(typed, *condition)) {
    m_conditions.Append(condition.release());
    // The lines are shown as they were typed, every one of them, the newest in view.
    HWND lines = ::GetDlgItem(m_hWnd, IDC_FILTER_LINES);
    std::string text(static_cast<size_t>(::GetWindowTextLengthA(lines)) + 1, '\0');
    text.resize(static_cast<size_t>(::GetWindowTextA(lines, text.data(), static_cast<int>(text.size()))));
    text += typed;
    text += "\r\n";
    ::SetWindowTextA(lines, text.c_str());
    const auto end = static_cast<WPARAM>(text.size());
    ::SendMessageA(lines, EM_SETSEL, end, static_cast<LPARAM>(end));
    ::SendMessageA(lines, EM_SCROLLCARET, 0, 0);
  } else {
    ShowMessageById(IDS_BAD_FILTER_COMMAND, MB_OK | MB_ICONINFORMATION);
  }
  ::SetDlgItemTextA(m_hWnd, IDC_FILTER_COMMAND, "");
  ::SetFocus(::GetDlgItem(m_hWnd, IDC_FILTER_COMMAND));
}

void CRebarFilterDlg::CopyTo(CLinkedList* target) const { CopyFilterList(&m_conditions, target); }
