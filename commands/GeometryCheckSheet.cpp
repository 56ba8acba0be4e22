// The wizard "Geometri Kontrolü": the checks ticked on its first page run on the plan when its second page opens;
// each selects what it finds and tells how many.
#include "commands/GeometryCheckSheet.h"

#include <vector>

#include "commands/GeometryChecks.h"
#include "foundation/LinkedList.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "resources/resource.h"
#include "shell/DrawingWnd.h"
#include "ui/DialogItems.h"

const int kGeometryCheckItems[GEOMETRY_CHECK_COUNT] = {
    IDC_GC_OVERLAP_WALLS,   IDC_GC_OVERLAP_BEAMS, IDC_GC_OVERLAP_FOUNDATIONS,
    IDC_GC_SHORT_WALLS,     IDC_GC_SHORT_BEAMS,   IDC_GC_SHORT_FOUNDATIONS,
    IDC_GC_OVERLAP_COLUMNS, IDC_GC_CROSSINGS,     IDC_GC_THROUGH_COLUMNS,
    IDC_GC_OTHER_STOREYS,   IDC_GC_BEAM_OFFSETS,  IDC_GC_SAME_NAMES,
    IDC_GC_DOORS_WINDOWS,   IDC_GC_DOORS,         IDC_GC_SLAB_AXES,
    IDC_GC_STATIC_SLABS};

namespace {

int g_geometryCheckPage = 0;

// What one check finds in the window.
std::vector<CDrawObject*> RunCheck(int item, CDrawingWnd* window, double minimum) {
  switch (item) {
    case IDC_GC_OVERLAP_WALLS:
      return FindOverlappingMembers(window, KIND_WALL);
    case IDC_GC_OVERLAP_BEAMS:
      return FindOverlappingMembers(window, KIND_BEAM);
    case IDC_GC_OVERLAP_FOUNDATIONS:
      return FindOverlappingMembers(window, KIND_STRIP_FOUNDATION);
    case IDC_GC_SHORT_WALLS:
      return FindShortMembers(window, KIND_WALL, minimum);
    case IDC_GC_SHORT_BEAMS:
      return FindShortMembers(window, KIND_BEAM, minimum);
    case IDC_GC_SHORT_FOUNDATIONS:
      return FindShortMembers(window, KIND_STRIP_FOUNDATION, minimum);
    case IDC_GC_OVERLAP_COLUMNS:
      return FindOverlappingColumns(window);
    case IDC_GC_OTHER_STOREYS:
      return FindColumnsOffOtherStoreys(window);
    case IDC_GC_SAME_NAMES:
      return FindSameNames(window);
    default:
      return {};
  }
}

}  // namespace

bool CGeometryCheckSheet::IsAvailable(int item) {
  switch (item) {
    case IDC_GC_OVERLAP_WALLS:
    case IDC_GC_OVERLAP_BEAMS:
    case IDC_GC_OVERLAP_FOUNDATIONS:
    case IDC_GC_SHORT_WALLS:
    case IDC_GC_SHORT_BEAMS:
    case IDC_GC_SHORT_FOUNDATIONS:
    case IDC_GC_OVERLAP_COLUMNS:
    case IDC_GC_OTHER_STOREYS:
    case IDC_GC_SAME_NAMES:
      return true;
    default:
      return false;
  }
}

CGeometryCheckSheet::CGeometryCheckSheet(CDrawingWnd* window)
    : CBaseSheet(IDS_GEOMETRY_CHECK, &g_geometryCheckPage, window),
      m_window(window),
      m_minimumLength(GEOMETRY_CHECK_MIN_LENGTH),
      m_checksPage(this),
      m_resultsPage(this) {
  m_checks.fill(1);
  AddPage(&m_checksPage);
  AddPage(&m_resultsPage);
}

void CGeometryCheckSheet::RunChecks(CWnd* results) {
  if (!m_window || !results) return;
  CWaitCursor wait;
  m_window->CollectSelection();
  std::vector<CDrawObject*> selected;
  ForEachListItem<CDrawObject>(&m_window->GetSelectedObjects(),
                               [&](CDrawObject* object) { selected.push_back(object); });
  m_window->BeginDraw();
  for (CDrawObject* object : selected) object->Deselect(true);
  char text[SHORT_STRING_SIZE] = {};
  CopyResString(text, sizeof text, IDS_GEOMETRY_NOT_FOUND);
  // A check this plan cannot run yet says nothing and is greyed: "Bulunmadı." would claim it had looked.
  for (int item : kGeometryCheckItems) {
    const bool available = IsAvailable(item);
    ::SetDlgItemTextA(results->m_hWnd, item, available ? text : "");
    ::EnableWindow(::GetDlgItem(results->m_hWnd, item), available ? TRUE : FALSE);
  }
  for (int i = 0; i < GEOMETRY_CHECK_COUNT; ++i) {
    const int item = kGeometryCheckItems[i];
    if (!m_checks[static_cast<size_t>(i)] || !IsAvailable(item)) continue;
    const std::vector<CDrawObject*> found = RunCheck(item, m_window, m_minimumLength);
    if (found.empty()) continue;
    for (CDrawObject* object : found)
      if (!object->HasStatus(OBJECT_SELECTED)) object->Select();
    if (item == IDC_GC_SAME_NAMES)
      CopyResString(text, sizeof text, IDS_GEOMETRY_FOUND);
    else
      FormatResString(text, sizeof text, IDS_GEOMETRY_FOUND_COUNT, static_cast<int>(found.size()));
    ::SetDlgItemTextA(results->m_hWnd, item, text);
  }
  m_window->EndDraw();
}

CGeometryChecksPage::CGeometryChecksPage(CGeometryCheckSheet* sheet)
    : COrvPropertyPage(IDD_GEOMETRY_CHECKS), m_sheet(sheet) {}

BOOL CGeometryChecksPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  for (int i = 0; i < GEOMETRY_CHECK_COUNT; ++i) {
    const int item = kGeometryCheckItems[i];
    const bool available = CGeometryCheckSheet::IsAvailable(item);
    ::CheckDlgButton(m_hWnd, item,
                     available && m_sheet->m_checks[static_cast<size_t>(i)] ? BST_CHECKED : BST_UNCHECKED);
    if (!available) ::EnableWindow(::GetDlgItem(m_hWnd, item), FALSE);
  }
  SetDlgItemDouble(this, IDC_GC_MIN_LENGTH, m_sheet->m_minimumLength);
  return TRUE;
}

BOOL CGeometryChecksPage::OnSetActive() {
  m_sheet->SetWizardButtons(PSWIZB_NEXT);
  return COrvPropertyPage::OnSetActive();
}

BOOL CGeometryChecksPage::OnKillActive() {
  for (int i = 0; i < GEOMETRY_CHECK_COUNT; ++i)
    m_sheet->m_checks[static_cast<size_t>(i)] =
        ::IsDlgButtonChecked(m_hWnd, kGeometryCheckItems[i]) == BST_CHECKED ? 1 : 0;
  GetDlgItemDouble(this, IDC_GC_MIN_LENGTH, m_sheet->m_minimumLength, 0);
  return COrvPropertyPage::OnKillActive();
}

CGeometryResultsPage::CGeometryResultsPage(CGeometryCheckSheet* sheet)
    : COrvPropertyPage(IDD_GEOMETRY_RESULTS), m_sheet(sheet) {}

BOOL CGeometryResultsPage::OnSetActive() {
  m_sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  const BOOL active = COrvPropertyPage::OnSetActive();
  m_sheet->RunChecks(this);
  return active;
}
