// "Aks Ayarları": the defaults of new axes, or one axis being edited, and the window's naming of new axes.
#include "structure/AxisSettingsSheet.h"

#include <cstdio>
#include <cstring>

#include "model/DrawObject.h"
#include "model/ModelHelpers.h"
#include "model/ObjectSettings.h"
#include "resources/shared.h"
#include "resources/structure.h"
#include "shell/DrawingWnd.h"
#include "ui/DialogItems.h"
#include "ui/NumericChars.h"

namespace {

// The check boxes of the general page, in the order of its copies of their bytes.
const int kGeneralChecks[5] = {IDC_AXIS_LEFT_LABEL, IDC_AXIS_RIGHT_LABEL, IDC_AXIS_INFO_TEXT, IDC_AXIS_SUFFIX_FLAG,
                               IDC_AXIS_EXTEND};

// The page the sheet opens on next time, for as long as the program runs.
int g_axisSheetPage = 0;

// Numbers of lengths may be negative; heights may not.

CAxisSettings& Block() { return g_objectSettings->m_axis; }

// The item's text, at most `characters` of it.
void GetItemText(CWnd* page, int item, char* text, size_t size, size_t characters) {
  // Starts empty, so an item without text yields an empty string. The precision then cuts by
  // characters and size by bytes: "AB12" with a limit of 2 becomes "AB".
  char buffer[256] = {};
  ::GetDlgItemTextA(page->m_hWnd, item, buffer, static_cast<int>(sizeof buffer));
  std::snprintf(text, size, "%.*s", static_cast<int>(characters), buffer);
}

// EM_LIMITTEXT restrains typing but not text set by the program, which is why OnOK cuts the
// strings again through GetItemText.
void LimitText(CWnd* page, int item, int characters) {
  if (CWnd* edit = page->GetDlgItem(item)) edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(characters), 0);
}

}  // namespace

// General page

CAxisGeneralPage::CAxisGeneralPage(CDrawingWnd* window, char* axisName)
    : COrvPropertyPage(IDD_AXIS_GENERAL), m_window(window), m_axisName(axisName) {}

// Runs in both directions: it fills the boxes when the page opens and reads them back on
// UpdateData(TRUE). It works on m_checks, not on the settings, so an exchange before OK leaves
// those untouched.
void CAxisGeneralPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  for (size_t i = 0; i < 5; ++i) DDXCheckByte(pDX, kGeneralChecks[i], m_checks[i]);
}

// Shows two sources on one page: the axis settings block and the window's naming record. A null
// m_axisName means that the defaults of new axes are edited; otherwise it points to the name of
// the axis being edited.
BOOL CAxisGeneralPage::OnInitDialog() {
  const AxisNaming& naming = m_window->m_axisNaming;
  // The copies must be filled before the base call, whose data exchange puts them into the boxes.
  // Their order is that of kGeneralChecks, with the suffix flag, at index 3, coming from the
  // naming record.
  m_checks = {Block().m_leftLabel, Block().m_rightLabel, Block().m_infoText, naming.suffixFlag,
              Block().m_extendToBoundary};
  COrvPropertyPage::OnInitDialog();
  m_nextNumber.SubclassWithChars(this, IDC_AXIS_NEXT_NUMBER, "0123456789");
  m_leftDelta.SubclassWithChars(this, IDC_AXIS_LEFT_DELTA, SIGNED_NUMBER_CHARS);
  m_rightDelta.SubclassWithChars(this, IDC_AXIS_RIGHT_DELTA, SIGNED_NUMBER_CHARS);
  ::CheckDlgButton(m_hWnd, naming.nameIsText ? IDC_AXIS_LETTERED : IDC_AXIS_NUMBERED, BST_CHECKED);
  ::CheckDlgButton(m_hWnd, Block().m_infoUnitCm ? IDC_AXIS_INFO_CM : IDC_AXIS_INFO_M, BST_CHECKED);
  SetDlgItemDouble(this, IDC_AXIS_LEFT_DELTA, Block().m_leftDelta);
  SetDlgItemDouble(this, IDC_AXIS_RIGHT_DELTA, Block().m_rightDelta);
  // The limits 4, 2 and 1 are repeated in OnOK; change both together, or longer text will be typed
  // and then cut.
  LimitText(this, IDC_AXIS_NAME, 4);
  LimitText(this, IDC_AXIS_NEXT_NAME, 2);
  LimitText(this, IDC_AXIS_SUFFIX, 1);
  // Without an axis there is no name to edit, so the field is disabled and OnOK leaves it unread.
  if (m_axisName)
    SetDlgItemString(this, IDC_AXIS_NAME, m_axisName);
  else
    EnableDlgItem(this, IDC_AXIS_NAME, 0);
  ::SetDlgItemInt(m_hWnd, IDC_AXIS_NEXT_NUMBER, static_cast<UINT>(naming.nextNumber), TRUE);
  SetDlgItemString(this, IDC_AXIS_NEXT_NAME, naming.name);
  SetDlgItemString(this, IDC_AXIS_SUFFIX, naming.suffix);
  // While one axis is edited the naming of new ones is shown but cannot change.
  if (m_axisName)
    for (int item : {IDC_AXIS_SUFFIX, IDC_AXIS_SUFFIX_FLAG, IDC_AXIS_LETTERED, IDC_AXIS_NUMBERED, IDC_AXIS_NEXT_NUMBER,
                     IDC_AXIS_NEXT_NAME})
      EnableDlgItem(this, item, 0);
  return TRUE;
}

// Writes straight into the shared settings block and the window's naming, without keeping the old
// values; a caller that wants to compare or restore them must copy them beforehand.
void CAxisGeneralPage::OnOK() {
  AxisNaming& naming = m_window->m_axisNaming;
  GetDlgItemDouble(this, IDC_AXIS_LEFT_DELTA, Block().m_leftDelta, 0);
  GetDlgItemDouble(this, IDC_AXIS_RIGHT_DELTA, Block().m_rightDelta, 0);
  naming.nameIsText = ::IsDlgButtonChecked(m_hWnd, IDC_AXIS_LETTERED) ? 1 : 0;
  Block().m_infoUnitCm = ::IsDlgButtonChecked(m_hWnd, IDC_AXIS_INFO_CM) ? 1 : 0;
  // An empty field, or a number too large for an int, is stored as 0, the value GetDlgItemInt
  // returns when it cannot convert the text.
  naming.nextNumber = static_cast<int32_t>(::GetDlgItemInt(m_hWnd, IDC_AXIS_NEXT_NUMBER, nullptr, TRUE));
  GetItemText(this, IDC_AXIS_NEXT_NAME, naming.name, sizeof naming.name, 2);
  GetItemText(this, IDC_AXIS_SUFFIX, naming.suffix, sizeof naming.suffix, 1);
  // The edited name goes back through the caller's pointer, in capitals. That buffer must hold
  // ENTITY_ID_SIZE bytes and stay alive until the sheet has closed.
  if (m_axisName) {
    char name[8] = {};
    GetItemText(this, IDC_AXIS_NAME, name, sizeof name, 4);
    CharUpperA(name);
    std::snprintf(m_axisName, ENTITY_ID_SIZE, "%s", name);
  }
  // The checks come back only now: leaving the page for another must not store them before OK.
  UpdateData(TRUE);
  // The indices must follow kGeneralChecks, as in OnInitDialog; index 3 goes to the naming record
  // and the others to the block.
  Block().m_leftLabel = m_checks[0];
  Block().m_rightLabel = m_checks[1];
  Block().m_infoText = m_checks[2];
  naming.suffixFlag = m_checks[3];
  Block().m_extendToBoundary = m_checks[4];
  COrvPropertyPage::OnOK();
}

// Labels page

BEGIN_MESSAGE_MAP(CAxisLabelPage, COrvPropertyPage)
ON_BN_CLICKED(IDC_AXIS_AUTO_HEIGHT, OnAutomaticHeight)
END_MESSAGE_MAP()

CAxisLabelPage::CAxisLabelPage() : COrvPropertyPage(IDD_AXIS_LABELS) {}

// Both boxes are exchanged with members of the page, which OnInitDialog loads and OnOK copies to
// the settings.
void CAxisLabelPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  DDXCheckByte(pDX, IDC_AXIS_HORIZONTAL_TEXT, m_horizontalText);
  DDXCheckByte(pDX, IDC_AXIS_AUTO_HEIGHT, m_automaticHeight);
}

namespace {

// The six numbers of the labels page with their edits' characters.
struct LabelNumber {
  // One row ties an edit to the setting it shows through a pointer to member, so loading and
  // saving use the same table and cannot get out of step.
  int item;
  double CAxisSettings::*field;
  const char* chars;
};
// The position in the table is also the index into m_edits, so a new row needs a further edit
// there and a higher bound in the loop of OnInitDialog. The text height is the one number that
// takes no minus sign.
const LabelNumber kLabelNumbers[6] = {
    {IDC_AXIS_LABEL_RADIUS, &CAxisSettings::m_labelRadius, SIGNED_NUMBER_CHARS},
    {IDC_AXIS_LABEL_HEIGHT, &CAxisSettings::m_labelTextHeight, UNSIGNED_NUMBER_CHARS},
    {IDC_AXIS_LEFT_X, &CAxisSettings::m_leftX, SIGNED_NUMBER_CHARS},
    {IDC_AXIS_LEFT_Y, &CAxisSettings::m_leftY, SIGNED_NUMBER_CHARS},
    {IDC_AXIS_RIGHT_X, &CAxisSettings::m_rightX, SIGNED_NUMBER_CHARS},
    {IDC_AXIS_RIGHT_Y, &CAxisSettings::m_rightY, SIGNED_NUMBER_CHARS},
};

}  // namespace

// The two bytes are loaded ahead of the base call, which passes them to the boxes; the colours,
// font and numbers are set by hand after it, once their controls are attached.
BOOL CAxisLabelPage::OnInitDialog() {
  m_horizontalText = Block().m_horizontalLabelText;
  m_automaticHeight = Block().m_automaticLabelHeight;
  COrvPropertyPage::OnInitDialog();
  m_circleColor.Attach(this, IDC_AXIS_LABEL_COLOR);
  m_textColor.Attach(this, IDC_AXIS_LABEL_TEXT_COLOR);
  m_font.SubclassDlgItem(IDC_AXIS_LABEL_FONT, this);
  for (size_t i = 0; i < 6; ++i) {
    m_edits[i].SubclassWithChars(this, kLabelNumbers[i].item, kLabelNumbers[i].chars);
    SetDlgItemDouble(this, kLabelNumbers[i].item, Block().*kLabelNumbers[i].field);
  }
  m_circleColor.SetColorIndex(Block().m_labelCircleColor);
  m_textColor.SetColorIndex(Block().m_labelTextColor);
  m_font.m_font = Block().m_labelFont;
  // Setting a box from the program sends no click message, so the height field is brought into
  // line by a direct call. It has to follow the base call, because it reads the box itself.
  OnAutomaticHeight();
  return TRUE;
}

// Asks the box and not m_automaticHeight, which changes only with a data exchange and would still
// hold the old state after a click. The disabled field keeps its number.
void CAxisLabelPage::OnAutomaticHeight() {
  EnableDlgItem(this, IDC_AXIS_LABEL_HEIGHT, ::IsDlgButtonChecked(m_hWnd, IDC_AXIS_AUTO_HEIGHT) ? 0 : 1);
}

// All six numbers are stored, the text height too when its field is disabled, so that turning the
// automatic height off later brings back the number last shown.
void CAxisLabelPage::OnOK() {
  for (const LabelNumber& number : kLabelNumbers) GetDlgItemDouble(this, number.item, Block().*number.field, 0);
  Block().m_labelCircleColor = m_circleColor.GetColorIndex();
  Block().m_labelTextColor = m_textColor.GetColorIndex();
  Block().m_labelFont = m_font.m_font;
  // Brings the state of the boxes into the two members; copying them to the block before this call
  // would store what they held at the last exchange.
  UpdateData(TRUE);
  Block().m_horizontalLabelText = m_horizontalText;
  Block().m_automaticLabelHeight = m_automaticHeight;
  COrvPropertyPage::OnOK();
}

// Advanced page

CAxisAdvancedPage::CAxisAdvancedPage() : COrvPropertyPage(IDD_AXIS_ADVANCED) {}

// The inner line flag is the page's one value that goes through the data exchange; the rest is
// moved by hand in OnInitDialog and OnOK.
void CAxisAdvancedPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  DDXCheckByte(pDX, IDC_AXIS_INNER_LINE, m_innerLine);
}

// Loads m_innerLine before the base call for the same reason as the other pages, then attaches the
// controls before giving them their values.
BOOL CAxisAdvancedPage::OnInitDialog() {
  m_innerLine = Block().m_innerLine;
  COrvPropertyPage::OnInitDialog();
  m_infoColor.Attach(this, IDC_AXIS_INFO_COLOR);
  m_colorIn.Attach(this, IDC_AXIS_COLOR_IN);
  m_colorOut.Attach(this, IDC_AXIS_COLOR_OUT);
  m_font.SubclassDlgItem(IDC_AXIS_INFO_FONT, this);
  m_distance.SubclassWithChars(this, IDC_AXIS_INFO_DISTANCE, SIGNED_NUMBER_CHARS);
  m_height.SubclassWithChars(this, IDC_AXIS_INFO_HEIGHT, SIGNED_NUMBER_CHARS);
  const std::pair<int, const char*> lists[] = {{IDC_AXIS_LINE_IN, Block().m_lineIn},
                                               {IDC_AXIS_LINE_OUT, Block().m_lineOut}};
  // Each list is filled before its name is looked up, and a combo absent from the dialog is passed
  // over.
  for (const auto& [item, name] : lists) {
    CWnd* combo = GetDlgItem(item);
    if (!combo) continue;
    FillLineTypeCombo(combo->m_hWnd);
    // Searches from the top for the first entry that begins with the name, ignoring case, so a
    // longer name standing earlier in the list would be chosen. When nothing matches, the
    // selection stays as it was.
    combo->SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
  }
  SetDlgItemDouble(this, IDC_AXIS_INFO_DISTANCE, Block().m_infoDistance);
  SetDlgItemDouble(this, IDC_AXIS_INFO_HEIGHT, Block().m_infoTextHeight);
  m_infoColor.SetColorIndex(Block().m_infoTextColor);
  m_colorIn.SetColorIndex(Block().m_colorIn);
  m_colorOut.SetColorIndex(Block().m_colorOut);
  m_font.m_font = Block().m_infoFont;
  return TRUE;
}

// The line types are stored as names, not as list positions, so they do not depend on the order of
// the lists. A list with nothing selected stores an empty name.
void CAxisAdvancedPage::OnOK() {
  GetDlgItemDouble(this, IDC_AXIS_INFO_DISTANCE, Block().m_infoDistance, 0);
  GetDlgItemDouble(this, IDC_AXIS_INFO_HEIGHT, Block().m_infoTextHeight, 0);
  // The limit of one less than the field's size leaves room for the terminator, so a longer name
  // is cut to fit.
  GetItemText(this, IDC_AXIS_LINE_IN, Block().m_lineIn, sizeof Block().m_lineIn, sizeof Block().m_lineIn - 1);
  GetItemText(this, IDC_AXIS_LINE_OUT, Block().m_lineOut, sizeof Block().m_lineOut, sizeof Block().m_lineOut - 1);
  Block().m_infoTextColor = m_infoColor.GetColorIndex();
  Block().m_colorIn = m_colorIn.GetColorIndex();
  Block().m_colorOut = m_colorOut.GetColorIndex();
  Block().m_infoFont = m_font.m_font;
  UpdateData(TRUE);
  Block().m_innerLine = m_innerLine;
  COrvPropertyPage::OnOK();
}

// The sheet

CAxisSettingsSheet::CAxisSettingsSheet(CDrawingWnd* window, char* axisName)
    : CBaseSheet(IDS_AXIS_SETTINGS, &g_axisSheetPage, window), m_general(window, axisName) {
  // The sheet remembers its last page by position in g_axisSheetPage, so the order of these calls
  // decides which page that number means. The pages are members of the sheet and live as long as
  // it does, as AddPage keeps pointers to them.
  AddPage(&m_general);
  AddPage(&m_labels);
  AddPage(&m_advanced);
}
