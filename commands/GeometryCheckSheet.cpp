// The wizard "Geometri Kontrolü": the checks ticked on its first page run on the plan when its second page opens;
// each selects what it finds and tells how many.
#include "commands/GeometryCheckSheet.h"

#include <utility>
#include <vector>

#include "commands/GeometryChecks.h"
#include "foundation/LinkedList.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"
#include "ui/DialogItems.h"

// Keeps the ticks and the minimum length in the sheet, where the first page writes them and
// RunChecks reads them for the second. Leaving the first page stores its controls, and opening the
// second runs the ticked checks on the window, so the results follow the latest ticks. This array
// ties the parts together: position i names a check's control on both pages and its tick
// m_checks[i], and it sets the running order. RunCheck maps an item id to its finder, so a new
// check needs an entry here, a case there and a larger GEOMETRY_CHECK_COUNT.
const int kGeometryCheckItems[GEOMETRY_CHECK_COUNT] = {
    IDC_GC_OVERLAP_WALLS,   IDC_GC_OVERLAP_BEAMS, IDC_GC_OVERLAP_FOUNDATIONS,
    IDC_GC_SHORT_WALLS,     IDC_GC_SHORT_BEAMS,   IDC_GC_SHORT_FOUNDATIONS,
    IDC_GC_OVERLAP_COLUMNS, IDC_GC_CROSSINGS,     IDC_GC_THROUGH_COLUMNS,
    IDC_GC_OTHER_STOREYS,   IDC_GC_BEAM_OFFSETS,  IDC_GC_SAME_NAMES,
    IDC_GC_DOORS_WINDOWS,   IDC_GC_DOORS,         IDC_GC_SLAB_AXES,
    IDC_GC_STATIC_SLABS};

namespace {

// At file scope because the base sheet is given its address, so it must outlive the sheet.
int g_geometryCheckPage = 0;

// What one check finds in the window; most count the objects they find.
GeometryFindings RunCheck(int item, CDrawingWnd* window, double minimum) {
  // The count is read before the move, which leaves the parameter's vector without its objects.
  const auto counted = [](std::vector<CDrawObject*> objects) {
    GeometryFindings findings;
    findings.count = static_cast<int32_t>(objects.size());
    findings.objects = std::move(objects);
    return findings;
  };
  switch (item) {
    case IDC_GC_OVERLAP_WALLS:
      return counted(FindOverlappingMembers(window, KIND_WALL));
    case IDC_GC_OVERLAP_BEAMS:
      return counted(FindOverlappingMembers(window, KIND_BEAM));
    case IDC_GC_OVERLAP_FOUNDATIONS:
      return counted(FindOverlappingMembers(window, KIND_STRIP_FOUNDATION));
    case IDC_GC_SHORT_WALLS:
      return counted(FindShortMembers(window, KIND_WALL, minimum));
    case IDC_GC_SHORT_BEAMS:
      return counted(FindShortMembers(window, KIND_BEAM, minimum));
    case IDC_GC_SHORT_FOUNDATIONS:
      return counted(FindShortMembers(window, KIND_STRIP_FOUNDATION, minimum));
    case IDC_GC_OVERLAP_COLUMNS:
      return counted(FindOverlappingColumns(window));
    // This check and the next count cases themselves, so the count can differ from the number of
    // objects: one beam crossing two others gives three objects and two cases.
    case IDC_GC_CROSSINGS:
      return FindWrongCrossings(window);
    case IDC_GC_THROUGH_COLUMNS:
      return FindBeamsThroughColumns(window);
    case IDC_GC_OTHER_STOREYS:
      return counted(FindColumnsOffOtherStoreys(window));
    case IDC_GC_BEAM_OFFSETS:
      return counted(FindWrongBeamOffsets(window));
    case IDC_GC_SAME_NAMES:
      return counted(FindSameNames(window));
    case IDC_GC_DOORS_WINDOWS:
      return counted(FindMisplacedOpenings(window));
    case IDC_GC_DOORS:
      return counted(FindSuspiciousDoors(window));
    case IDC_GC_SLAB_AXES:
      return counted(FindSlabsWithWrongAxes(window));
    case IDC_GC_STATIC_SLABS:
      return counted(FindStaticallyWrongSlabs(window));
    default:
      return {};
  }
}

}  // namespace

// The pages receive a pointer to a sheet still being built; their constructors only store it and
// read nothing through it yet.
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
  // Copied first, so that deselecting cannot disturb the list being walked.
  std::vector<CDrawObject*> selected;
  ForEachListItem<CDrawObject>(&m_window->GetSelectedObjects(),
                               [&](CDrawObject* object) { selected.push_back(object); });
  m_window->BeginDraw();
  for (CDrawObject* object : selected) object->Deselect(true);
  char text[SHORT_STRING_SIZE] = {};
  CopyResString(text, sizeof text, IDS_GEOMETRY_NOT_FOUND);
  // Every item is reset, unticked ones too, which clears what an earlier opening left; an unticked
  // check therefore reads like one that found nothing.
  for (int item : kGeometryCheckItems) ::SetDlgItemTextA(results->m_hWnd, item, text);
  for (int i = 0; i < GEOMETRY_CHECK_COUNT; ++i) {
    const int item = kGeometryCheckItems[i];
    if (!m_checks[static_cast<size_t>(i)]) continue;
    const GeometryFindings found = RunCheck(item, m_window, m_minimumLength);
    if (found.count <= 0) continue;
    // An object already selected by an earlier check is not selected again, but still counts for
    // this one.
    for (CDrawObject* object : found.objects)
      if (!object->HasStatus(OBJECT_SELECTED)) object->Select();
    if (item == IDC_GC_SAME_NAMES)
      CopyResString(text, sizeof text, IDS_GEOMETRY_FOUND);
    else
      FormatResString(text, sizeof text, IDS_GEOMETRY_FOUND_COUNT, static_cast<int>(found.count));
    ::SetDlgItemTextA(results->m_hWnd, item, text);
  }
  m_window->EndDraw();
}

CGeometryChecksPage::CGeometryChecksPage(CGeometryCheckSheet* sheet)
    : COrvPropertyPage(IDD_GEOMETRY_CHECKS), m_sheet(sheet) {}

BOOL CGeometryChecksPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  for (int i = 0; i < GEOMETRY_CHECK_COUNT; ++i)
    ::CheckDlgButton(m_hWnd, kGeometryCheckItems[i],
                     m_sheet->m_checks[static_cast<size_t>(i)] ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemDouble(this, IDC_GC_MIN_LENGTH, m_sheet->m_minimumLength);
  return TRUE;
}

BOOL CGeometryChecksPage::OnSetActive() {
  m_sheet->SetWizardButtons(PSWIZB_NEXT);
  return COrvPropertyPage::OnSetActive();
}

// The framework calls this before the next page becomes active, so RunChecks already sees the new
// values.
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
  // The result controls exist by now, as the dialog is created before its page is made active.
  m_sheet->RunChecks(this);
  return active;
}
