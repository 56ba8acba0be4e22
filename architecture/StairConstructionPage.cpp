// The stair sheet's "Konstrüksiyon" page: the construction method, the step section sizes, the stair's elevation,
// the railing surfaces, the tread numbering limit and the two covering lines.
#include <algorithm>

#include "architecture/StairDefinition.h"
#include "architecture/StairEditSheet.h"
#include "model/SettingsRanges.h"
#include "resources/architecture.h"
#include "ui/DialogItems.h"
#include "ui/NumericChars.h"

namespace {

// The numbers of the page with their fields, in the order they are read.
struct NumberField {
  int item;
  double CStairDefinition::*field;
};
const NumberField kNumbers[] = {
    {IDC_STAIR_D1, &CStairDefinition::d1},
    {IDC_STAIR_D2, &CStairDefinition::d2},
    {IDC_STAIR_D3, &CStairDefinition::d3},
    {IDC_STAIR_LK1, &CStairDefinition::lk1},
    {IDC_STAIR_LK2, &CStairDefinition::lk2},
    {IDC_STAIR_THICKNESS, &CStairDefinition::thickness},
    {IDC_STAIR_ELEVATION, &CStairDefinition::stairElevation},
    {IDC_STAIR_COVERING1_PAR1, &CStairDefinition::covering1Par1},
    {IDC_STAIR_COVERING1_PAR2, &CStairDefinition::covering1Par2},
    {IDC_STAIR_COVERING2_PAR1, &CStairDefinition::covering2Par1},
    {IDC_STAIR_COVERING2_PAR2, &CStairDefinition::covering2Par2},
};

const int kMethodRadios[4] = {IDC_STAIR_METHOD0, IDC_STAIR_METHOD1, IDC_STAIR_METHOD2, IDC_STAIR_METHOD3};
// The covering radios stand for the methods 2 (whole line), 1 (in proportion) and 0 (fixed length).
const int kCovering1Radios[3] = {IDC_STAIR_COVERING1_FIXED, IDC_STAIR_COVERING1_RATIO, IDC_STAIR_COVERING1_FULL};
const int kCovering2Radios[3] = {IDC_STAIR_COVERING2_FIXED, IDC_STAIR_COVERING2_RATIO, IDC_STAIR_COVERING2_FULL};

// Fewer faces cannot close a baluster round its axis.
constexpr auto kLeastRailingSurfaces = static_cast<int32_t>(RAILING_SURFACES_RANGE.least);
constexpr auto kMostRailingSurfaces = static_cast<int32_t>(RAILING_SURFACES_RANGE.most);

void CheckOne(CWnd* page, const int* radios, int count, int32_t chosen) {
  for (int i = 0; i < count; ++i) ::CheckDlgButton(page->m_hWnd, radios[i], i == chosen ? BST_CHECKED : BST_UNCHECKED);
}

// The index of the checked radio; `fallback` when none is.
int32_t CheckedOf(const CWnd* page, const int* radios, int count, int32_t fallback) {
  for (int i = 0; i < count; ++i)
    if (::IsDlgButtonChecked(page->m_hWnd, radios[i]) == BST_CHECKED) return i;
  return fallback;
}

}  // namespace

BEGIN_MESSAGE_MAP(CStairConstructionPage, CStairSheetPage)
ON_BN_CLICKED(IDC_STAIR_METHOD0, OnMethod0)
ON_BN_CLICKED(IDC_STAIR_METHOD1, OnMethod1)
ON_BN_CLICKED(IDC_STAIR_METHOD2, OnMethod2)
ON_BN_CLICKED(IDC_STAIR_METHOD3, OnMethod3)
ON_CONTROL_RANGE(EN_CHANGE, IDC_STAIR_D1, IDC_STAIR_THICKNESS, OnChange)
ON_CONTROL_RANGE(BN_CLICKED, IDC_STAIR_DRAW_SECTION, IDC_STAIR_COVERING2_FIXED, OnChange)
END_MESSAGE_MAP()

CStairConstructionPage::CStairConstructionPage(CStairEditSheet* sheet)
    : CStairSheetPage(IDD_STAIR_CONSTRUCTION, sheet) {}

BOOL CStairConstructionPage::OnInitDialog() {
  CStairSheetPage::OnInitDialog();
  const CStairDefinition& d = m_sheet->GetDefinition();
  int edit = 0;
  for (const NumberField& number : kNumbers) m_edits[edit++].SubclassWithChars(this, number.item, SIGNED_NUMBER_CHARS);
  m_edits[edit++].SubclassWithChars(this, IDC_STAIR_RAILING_SURFACES, "0123456789");
  m_edits[edit++].SubclassWithChars(this, IDC_STAIR_NO_NUMBERS_FROM, "-0123456789");
  for (const NumberField& number : kNumbers) SetDlgItemDouble(this, number.item, d.*number.field);
  ::SetDlgItemInt(m_hWnd, IDC_STAIR_RAILING_SURFACES, static_cast<UINT>(d.railingSurfaces), TRUE);
  ::SetDlgItemInt(m_hWnd, IDC_STAIR_NO_NUMBERS_FROM, static_cast<UINT>(d.noNumbersFromStep), TRUE);
  ::CheckDlgButton(m_hWnd, IDC_STAIR_DRAW_SECTION, d.drawSectionLine ? BST_CHECKED : BST_UNCHECKED);
  CheckOne(this, kMethodRadios, 4, d.constructionMethod);
  CheckOne(this, kCovering1Radios, 3, d.covering1Method);
  CheckOne(this, kCovering2Radios, 3, d.covering2Method);
  EnableForMethod(d.constructionMethod);
  m_sheet->UpdateDefinitionAndPreviews();
  return TRUE;
}

int32_t CStairConstructionPage::GetCheckedMethod() const {
  return CheckedOf(this, kMethodRadios, 4, m_sheet->GetDefinition().constructionMethod);
}

void CStairConstructionPage::ReadInto(CStairDefinition& d) {
  d.constructionMethod = GetCheckedMethod();
  for (const NumberField& number : kNumbers) GetDlgItemDouble(this, number.item, d.*number.field, 0);
  d.covering1Method = CheckedOf(this, kCovering1Radios, 3, d.covering1Method);
  d.covering2Method = CheckedOf(this, kCovering2Radios, 3, d.covering2Method);
  // Each face of a baluster is built on its own: the count is held to what its range allows, as a file's is.
  d.railingSurfaces =
      std::clamp(GetDlgItemIntOr(this, IDC_STAIR_RAILING_SURFACES, 0), kLeastRailingSurfaces, kMostRailingSurfaces);
  d.noNumbersFromStep = GetDlgItemIntOr(this, IDC_STAIR_NO_NUMBERS_FROM, 0);
  d.drawSectionLine = ::IsDlgButtonChecked(m_hWnd, IDC_STAIR_DRAW_SECTION) == BST_CHECKED ? 1 : 0;
}

void CStairConstructionPage::EnableForMethod(int32_t method) {
  // D1 and D2 count only for methods 0 and 1, D3 for all but 3 (the definition's GetD1 to GetD3).
  EnableDlgItem(this, IDC_STAIR_D1, method < 2 ? 1 : 0);
  EnableDlgItem(this, IDC_STAIR_D2, method < 2 ? 1 : 0);
  EnableDlgItem(this, IDC_STAIR_D3, method < 3 ? 1 : 0);
  CStairAreasPage& areas = m_sheet->m_areas;
  if (!areas.IsOpen()) return;
  EnableDlgItem(&areas, IDC_STAIR_TOP_TREAD, method < 3 ? 1 : 0);
  EnableDlgItem(&areas, IDC_STAIR_FIRST_RISER, method < 2 ? 1 : 0);
  EnableDlgItem(&areas, IDC_STAIR_LAST_RISER, method < 2 ? 1 : 0);
}

void CStairConstructionPage::ChooseMethod(int32_t method) {
  EnableForMethod(method);
  m_sheet->MarkDirty();
}

void CStairConstructionPage::OnMethod0() { ChooseMethod(0); }
void CStairConstructionPage::OnMethod1() { ChooseMethod(1); }
void CStairConstructionPage::OnMethod2() { ChooseMethod(2); }
void CStairConstructionPage::OnMethod3() { ChooseMethod(3); }

void CStairConstructionPage::OnChange(UINT) { m_sheet->MarkDirty(); }
