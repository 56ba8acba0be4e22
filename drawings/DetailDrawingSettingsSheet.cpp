// "Açılım Ayarları": what every detail drawing reads of the design settings: colours, sheet size and scale, text
// factor, drawing options, and the margins and distances of the sheet layout.
#include "drawings/DetailDrawingSettingsSheet.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "model/DesignSettings.h"
#include "resources/drawings.h"
#include "shell/StructCommand.h"
#include "ui/BaseDialog.h"
#include "ui/DialogItems.h"

namespace {

// The page the sheet opens on next time, for as long as the program runs.
int g_detailSettingsSheetPage = 0;

// Sizes are typed without a sign.
const char kDigits[] = "0123456789.";

// The settings object must exist while the sheet is open. The reference points into it, so a write
// through it changes the design settings at once, with no copy to discard.
CDetailDrawingSettings& Detail() { return g_designSettings->m_detailDrawing; }

// The colour buttons in the order of the record's colours.
const int kColorButtons[8] = {IDC_DETAIL_NAME_COLOR, IDC_DETAIL_BODY_COLOR,        IDC_DETAIL_DIMENSION_COLOR,
                              IDC_DETAIL_AXIS_COLOR, IDC_DETAIL_AXIS_NAME_COLOR,   IDC_DETAIL_BAR_COLOR,
                              IDC_DETAIL_TEXT_COLOR, IDC_DETAIL_TOTAL_LENGTH_COLOR};

// Gives the address of colour i in the record, in the same order as kColorButtons, so one index
// pairs a button with its colour; a colour added to one list must be added at the same place in
// the other. i must stay below 8.
int32_t* ColorField(CDetailDrawingSettings& s, size_t i) {
  int32_t* fields[8] = {&s.m_nameColor,     &s.m_bodyColor, &s.m_dimensionColor, &s.m_axisColor,
                        &s.m_axisNameColor, &s.m_barColor,  &s.m_textColor,      &s.m_totalLengthColor};
  return fields[i];
}

// The numbers of the general page; a zero or an empty field keeps the value stored.
struct DetailNumber {
  int item;
  // A pointer to member, so one table can serve both reading from and writing to whatever record
  // Detail() returns.
  double CDetailDrawingSettings::*field;
};
// Entry i also belongs to m_edits[i] of the general page, so the table and that array must keep
// the same length.
const DetailNumber kGeneralNumbers[4] = {
    {IDC_DETAIL_SHEET_WIDTH, &CDetailDrawingSettings::m_sheetWidth},
    {IDC_DETAIL_SHEET_HEIGHT, &CDetailDrawingSettings::m_sheetHeight},
    {IDC_DETAIL_SCALE, &CDetailDrawingSettings::m_scale},
    {IDC_DETAIL_TEXT_FACTOR, &CDetailDrawingSettings::m_textEnlargement},
};
// The margins page's numbers, in the order of its fields; these store a zero.
const DetailNumber kMarginNumbers[7] = {
    {IDC_DETAIL_TOP_MARGIN, &CDetailDrawingSettings::m_topMargin},
    {IDC_DETAIL_BOTTOM_MARGIN, &CDetailDrawingSettings::m_bottomMargin},
    {IDC_DETAIL_BLOCK_DISTANCE, &CDetailDrawingSettings::m_blockDistance},
    {IDC_DETAIL_LEFT_MARGIN, &CDetailDrawingSettings::m_leftMargin},
    {IDC_DETAIL_RIGHT_MARGIN, &CDetailDrawingSettings::m_rightMargin},
    {IDC_DETAIL_ROW_DISTANCE, &CDetailDrawingSettings::m_rowDistance},
    {IDC_DETAIL_HEIGHT_DIFFERENCE, &CDetailDrawingSettings::m_rowHeightDifference},
};

// Two sizes that differ only by the rounding of typed millimetres.
bool SameSize(double a, double b) { return std::fabs(a - b) <= (std::fabs(b) + 1) * 1e-7; }

// Copies at most 255 characters. The closing zero is not written here: it is there because
// m_papers is value-initialised, which leaves the last byte 0.
void SetPaper(PaperSize& paper, const char* name, double width, double height) {
  std::strncpy(paper.name, name, sizeof paper.name - 1);
  paper.width = width;
  paper.height = height;
}

class CDetailSettingsAction : public CStructuralAction {
 public:
  // The sheet is built anew for each call. Its pages write straight into the design settings, so
  // nothing has to be copied out after it closes.
  void Run(const StructuralCall& call) override {
    CDetailDrawingSettingsSheet sheet(call.parent);
    DoModalRefocus(sheet);
  }
};

// Has static lifetime because registration hands out its address.
CDetailSettingsAction g_detailSettingsAction;

}  // namespace

// General page

BEGIN_MESSAGE_MAP(CDetailGeneralPage, COrvPropertyPage)
ON_LBN_SELCHANGE(IDC_DETAIL_PAPER, OnPaperChanged)
ON_BN_CLICKED(IDC_DETAIL_PORTRAIT, OnPaperChanged)
ON_BN_CLICKED(IDC_DETAIL_LANDSCAPE, OnPaperChanged)
END_MESSAGE_MAP()

CDetailGeneralPage::CDetailGeneralPage() : COrvPropertyPage(IDD_DETAIL_GENERAL) {
  // The place in m_papers must equal the row in the list box, because OnPaperChanged uses the row
  // as the index. Names that run from A0 to A4 keep that true even if the list box sorts its
  // strings. Sizes are given with the longer side as width, which makes landscape the listed
  // orientation.
  SetPaper(m_papers[0], "A0 1189x841 mm", 1189, 841);
  SetPaper(m_papers[1], "A1 841x594 mm", 841, 594);
  SetPaper(m_papers[2], "A2 594x420 mm", 594, 420);
  SetPaper(m_papers[3], "A3 420x297 mm", 420, 297);
  SetPaper(m_papers[4], "A4 297x210 mm", 297, 210);
}

void CDetailGeneralPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  // These options go to the settings whenever the page's data is taken, leaving the page for the other included.
  CDetailDrawingSettings& s = Detail();
  // Attaches the list box to its control; until this has run, m_paperList has no window to fill.
  DDX_Control(pDX, IDC_DETAIL_PAPER, m_paperList);
  DDXCheckByte(pDX, IDC_DETAIL_PANEL_SECTION, s.m_panelVerticalSection);
  DDXCheckByte(pDX, IDC_DETAIL_MAJOR_AXIS_ONLY, s.m_columnMajorAxisOnly);
  DDXCheckByte(pDX, IDC_DETAIL_ANCHORAGE_QUARTER, s.m_anchorageQuarter);
  DDXCheckByte(pDX, IDC_DETAIL_BEND_TOP_BARS, s.m_bendFoundationTopBars);
  DDXCheckByte(pDX, IDC_DETAIL_CONFINEMENT, s.m_columnConfinement);
  DDXCheckByte(pDX, IDC_DETAIL_SORT_BY_NAME, s.m_sortByName);
}

BOOL CDetailGeneralPage::OnInitDialog() {
  // Must come first: the base call runs DoDataExchange, which attaches m_paperList before the
  // strings are added below.
  COrvPropertyPage::OnInitDialog();
  const CDetailDrawingSettings& s = Detail();
  for (size_t i = 0; i < m_colors.size(); ++i) m_colors[i].Attach(this, kColorButtons[i]);
  for (size_t i = 0; i < m_edits.size(); ++i) m_edits[i].SubclassWithChars(this, kGeneralNumbers[i].item, kDigits);
  for (const PaperSize& paper : m_papers) m_paperList.AddString(paper.name);
  SelectCurrentPaper();
  // Takes Detail() again because ColorField needs a record it may change, while s is const.
  for (size_t i = 0; i < m_colors.size(); ++i) m_colors[i].SetColorIndex(*ColorField(Detail(), i));
  // The fields show the stored numbers, not those of the selected paper. SetCurSel sends no
  // selection message, so OnPaperChanged does not overwrite a custom size while the page opens.
  for (const DetailNumber& number : kGeneralNumbers) SetDlgItemDouble(this, number.item, s.*number.field);
  ::CheckDlgButton(m_hWnd, IDC_DETAIL_MOMENT_ZERO, s.m_fromMomentZero ? BST_CHECKED : BST_UNCHECKED);
  ::CheckDlgButton(m_hWnd, IDC_DETAIL_SELECTED_ONLY, s.m_selectedOnly ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

// Works back from the stored width and height to a paper and an orientation: 420 x 297 selects A3
// landscape, 297 x 420 A3 portrait. A size that fits no paper leaves the list without a selection
// and both orientation buttons off.
void CDetailGeneralPage::SelectCurrentPaper() {
  const CDetailDrawingSettings& s = Detail();
  m_paperList.SetCurSel(-1);
  ::CheckDlgButton(m_hWnd, IDC_DETAIL_PORTRAIT, BST_UNCHECKED);
  ::CheckDlgButton(m_hWnd, IDC_DETAIL_LANDSCAPE, BST_UNCHECKED);
  for (int i = 0; i < PAPER_COUNT; ++i) {
    const PaperSize& paper = m_papers[static_cast<size_t>(i)];
    if (SameSize(paper.width, s.m_sheetWidth) && SameSize(paper.height, s.m_sheetHeight)) {
      m_paperList.SetCurSel(i);
      ::CheckDlgButton(m_hWnd, IDC_DETAIL_LANDSCAPE, BST_CHECKED);
      ::CheckDlgButton(m_hWnd, IDC_DETAIL_PORTRAIT, BST_UNCHECKED);
    }
    // The same paper turned by 90 degrees. No listed paper is square, so this test and the one
    // above cannot both hold for one paper.
    if (SameSize(paper.height, s.m_sheetWidth) && SameSize(paper.width, s.m_sheetHeight)) {
      m_paperList.SetCurSel(i);
      ::CheckDlgButton(m_hWnd, IDC_DETAIL_LANDSCAPE, BST_UNCHECKED);
      ::CheckDlgButton(m_hWnd, IDC_DETAIL_PORTRAIT, BST_CHECKED);
    }
  }
}

// Serves the list and both orientation buttons, so a change of either recomputes the two size
// fields.
void CDetailGeneralPage::OnPaperChanged() {
  const int index = m_paperList.GetCurSel();
  // With no paper selected GetCurSel returns -1, and a click on an orientation button leaves a
  // typed size as it is.
  if (index < 0 || index >= PAPER_COUNT) return;
  double width = m_papers[static_cast<size_t>(index)].width, height = m_papers[static_cast<size_t>(index)].height;
  // Portrait exchanges the listed sides: A4 becomes 210 wide and 297 high. With neither button
  // checked the size stays landscape.
  if (::IsDlgButtonChecked(m_hWnd, IDC_DETAIL_PORTRAIT) == BST_CHECKED) std::swap(width, height);
  SetDlgItemDouble(this, IDC_DETAIL_SHEET_WIDTH, width);
  SetDlgItemDouble(this, IDC_DETAIL_SHEET_HEIGHT, height);
}

void CDetailGeneralPage::OnOK() {
  CDetailDrawingSettings& s = Detail();
  for (size_t i = 0; i < m_colors.size(); ++i) *ColorField(s, i) = m_colors[i].GetColorIndex();
  // The last argument is 1 here and 0 on the margins page; it goes with the rule that these
  // numbers keep their stored value when the field is empty or zero.
  for (const DetailNumber& number : kGeneralNumbers) GetDlgItemDouble(this, number.item, s.*number.field, 1);
  // Unlike the options in DoDataExchange, these two reach the settings only here, on OK.
  s.m_fromMomentZero = ::IsDlgButtonChecked(m_hWnd, IDC_DETAIL_MOMENT_ZERO) == BST_CHECKED ? 1 : 0;
  s.m_selectedOnly = ::IsDlgButtonChecked(m_hWnd, IDC_DETAIL_SELECTED_ONLY) == BST_CHECKED ? 1 : 0;
  COrvPropertyPage::OnOK();
}

// Margins page

CDetailMarginsPage::CDetailMarginsPage() : COrvPropertyPage(IDD_DETAIL_MARGINS) {}

BOOL CDetailMarginsPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  for (size_t i = 0; i < m_edits.size(); ++i) {
    // One index serves the edit control and its table entry, so m_edits and kMarginNumbers must
    // have the same length.
    m_edits[i].SubclassWithChars(this, kMarginNumbers[i].item, kDigits);
    SetDlgItemDouble(this, kMarginNumbers[i].item, Detail().*kMarginNumbers[i].field);
  }
  return TRUE;
}

void CDetailMarginsPage::OnOK() {
  for (const DetailNumber& number : kMarginNumbers) {
    // Starts at 0 again for every field, so a field that yields no number stores 0 and not the
    // number of the field before it.
    double value = 0;
    GetDlgItemDouble(this, number.item, value, 0);
    Detail().*number.field = value;
  }
  COrvPropertyPage::OnOK();
}

// The sheet

CDetailDrawingSettingsSheet::CDetailDrawingSettingsSheet(CWnd* parent)
    : CBaseSheet(IDS_DETAIL_SETTINGS, &g_detailSettingsSheetPage, parent) {
  // The order of the pages gives meaning to the remembered page index: 0 is the general page, 1
  // the margins page.
  AddPage(&m_general);
  AddPage(&m_margins);
}

// Call with true and false in pairs; the command id is the key under which the action is found and
// taken out again.
void RegisterDetailSettingsAction(bool on) {
  if (on)
    RegisterStructuralAction(ID_STRUCT_DETAIL_SETTINGS, &g_detailSettingsAction);
  else
    UnregisterStructuralAction(ID_STRUCT_DETAIL_SETTINGS);
}
