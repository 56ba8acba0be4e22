// "Proje Genel": the descriptive data of the open project: its seven texts, three areas and two storey counts.
#include "shell/ProjectInfoDlg.h"

#include <cstdlib>

#include "model/Project.h"
#include "resources/shell.h"
#include "ui/DialogItems.h"

namespace {

// Copies the open project's descriptive data into the dialog's controls and, on OK, back into the
// project. The id tables run parallel to the project's arrays: the position of an id decides which
// stored value its control shows and overwrites, so reordering a table would swap data.
constexpr int kTextIds[PROJECT_TEXT_COUNT] = {IDC_PROJECT_PROVINCE,     IDC_PROJECT_DISTRICT, IDC_PROJECT_MAP_SHEET,
                                              IDC_PROJECT_BLOCK,        IDC_PROJECT_PARCEL,   IDC_PROJECT_USE,
                                              IDC_PROJECT_BUILDING_TYPE};
constexpr int kAreaIds[3] = {IDC_PROJECT_CONSTRUCTION_AREA, IDC_PROJECT_BASE_AREA, IDC_PROJECT_STOREYS_AREA};
constexpr int kCountIds[2] = {IDC_PROJECT_TOTAL_STOREYS, IDC_PROJECT_ABOVE_GROUND};

}  // namespace

CProjectInfoDlg::CProjectInfoDlg(CWnd* parent) : CBaseDialog(parent, IDD_PROJECT_INFO) {}

BOOL CProjectInfoDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  const CProject* project = GetOpenProject();
  if (!project) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  for (int i = 0; i < 3; ++i) m_numbers[i].SubclassWithChars(this, kAreaIds[i], "0123456789.");
  // The areas use m_numbers 0 to 2 and the counts 3 and 4. Counts admit digits only, with neither
  // a decimal point nor a minus sign.
  for (int i = 0; i < 2; ++i) m_numbers[3 + i].SubclassWithChars(this, kCountIds[i], "0123456789");
  for (int i = 0; i < PROJECT_TEXT_COUNT; ++i) ::SetDlgItemTextA(m_hWnd, kTextIds[i], project->m_texts[i]);
  for (int i = 0; i < 3; ++i) SetDlgItemDouble(this, kAreaIds[i], project->m_areas[static_cast<size_t>(i)]);
  for (int i = 0; i < 2; ++i)
    ::SetDlgItemInt(m_hWnd, kCountIds[i], static_cast<UINT>(project->m_storeyCounts[static_cast<size_t>(i)]), TRUE);
  return TRUE;
}

void CProjectInfoDlg::OnOK() {
  if (CProject* project = GetOpenProject()) {
    // Each text is cut to PROJECT_TEXT_SIZE - 1 characters, as the size passed includes the
    // terminating zero.
    for (int i = 0; i < PROJECT_TEXT_COUNT; ++i)
      ::GetDlgItemTextA(m_hWnd, kTextIds[i], project->m_texts[i], PROJECT_TEXT_SIZE);
    for (int i = 0; i < 3; ++i) GetDlgItemDouble(this, kAreaIds[i], project->m_areas[static_cast<size_t>(i)], 0);
    for (int i = 0; i < 2; ++i) {
      char text[16] = {};
      ::GetDlgItemTextA(m_hWnd, kCountIds[i], text, sizeof text);
      // An empty edit gives 0. As long has 32 bits on Windows, a typed 9999999999 is held at
      // 2147483647.
      project->m_storeyCounts[static_cast<size_t>(i)] = static_cast<int32_t>(std::strtol(text, nullptr, 10));
    }
    // Set on every OK, even when no value differs from the stored one.
    project->m_modified = 1;
  }
  CBaseDialog::OnOK();
}
