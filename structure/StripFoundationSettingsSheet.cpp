// "Sürekli Temel Ayarları": the defaults of new strip foundations, or one foundation being edited, and the window's
// strip-foundation counter.
#include "structure/StripFoundationSettingsSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/GeometryRecords.h"
#include "model/DrawObject.h"
#include "model/ObjectSettings.h"
#include "model/SettingsRanges.h"
#include "resources/shared.h"
#include "resources/structure.h"
#include "shell/DrawingWnd.h"
#include "structure/MemberSheetItems.h"
#include "structure/TwoNodeMember.h"
#include "ui/DialogItems.h"
#include "ui/NumericChars.h"
#include "ui/ParamValueCheck.h"

namespace {

// The page the sheet opens on next time, for as long as the program runs.
int g_foundationSheetPage = 0;

// All three pages read and write this one block of the global object settings, so g_objectSettings
// must be set before the sheet opens. The sheet receives only a window and a name, never the
// foundation itself, so the values to show must already be in the block at that time.
CStripFoundationSettings& FoundationBlock() { return g_objectSettings->m_stripFoundation; }

// The ten numeric edits of the general page.
const int kFoundationEdits[10] = {IDC_FOUNDATION_HEIGHT,   IDC_FOUNDATION_THICKNESS,       IDC_FOUNDATION_UPPER_H1,
                                  IDC_FOUNDATION_UPPER_H2, IDC_FOUNDATION_UPPER_THICKNESS, IDC_FOUNDATION_UNDER_H1,
                                  IDC_FOUNDATION_UNDER_H2, IDC_FOUNDATION_UNDER_THICKNESS, IDC_FOUNDATION_DELTA,
                                  IDC_FOUNDATION_ELEVATION};

// The alignment buttons in the order of the alignments.
const int kFoundationAlignmentButtons[4] = {IDC_FOUNDATION_ALIGN_UPPER, IDC_FOUNDATION_ALIGN_UNDER,
                                            IDC_FOUNDATION_ALIGN_MIDDLE, IDC_FOUNDATION_ALIGN_DEFINED};

}  // namespace

// General page

BEGIN_MESSAGE_MAP(CStripFoundationGeneralPage, COrvPropertyPage)
ON_BN_CLICKED(IDC_FOUNDATION_ALIGN_UPPER, OnAlignUpper)
ON_BN_CLICKED(IDC_FOUNDATION_ALIGN_UNDER, OnAlignUnder)
ON_BN_CLICKED(IDC_FOUNDATION_ALIGN_MIDDLE, OnAlignMiddle)
ON_BN_CLICKED(IDC_FOUNDATION_ALIGN_DEFINED, OnAlignDefined)
ON_EN_CHANGE(IDC_FOUNDATION_THICKNESS, OnThicknessChange)
END_MESSAGE_MAP()

CStripFoundationGeneralPage::CStripFoundationGeneralPage(CDrawingWnd* window, char* foundationName)
    : COrvPropertyPage(IDD_FOUNDATION_GENERAL), m_window(window), m_foundationName(foundationName) {}

// Fills the page from the block in an order that matters: the edits are subclassed and the colour
// buttons attached before they receive values, and the offset rule runs once at the end, when both
// thickness and offset are in their fields. m_opened stays false throughout, because writing to
// the thickness edit raises the same change notification as typing.
BOOL CStripFoundationGeneralPage::OnInitDialog() {
  m_opened = false;
  COrvPropertyPage::OnInitDialog();
  const CStripFoundationSettings& b = FoundationBlock();
  // m_edits[i] belongs to kFoundationEdits[i], so both arrays must keep the same length. The
  // filter only limits which characters can be typed; whether they form a number within its range
  // is checked in OnKillActive.
  for (int i = 0; i < 10; ++i) m_edits[i].SubclassWithChars(this, kFoundationEdits[i], SIGNED_NUMBER_CHARS);
  m_innerColor.Attach(this, IDC_FOUNDATION_INNER_COLOR);
  m_outerColor.Attach(this, IDC_FOUNDATION_OUTER_COLOR);
  m_innerColor.SetColorIndex(b.m_innerColor);
  m_outerColor.SetColorIndex(b.m_outerColor);
  SetDlgItemDouble(this, IDC_FOUNDATION_ELEVATION, b.m_elevation);
  // The block has no alignment of its own to load, so it is worked out from the stored offset and
  // thickness. This has to come before the buttons are set and before ApplyOffsetRule, which both
  // use m_alignment.
  m_alignment = ClassifyEdgeAlignment(b.m_delta, b.m_thickness);
  // The loop index is compared with the alignment itself, so the alignment values must run from 0
  // to 3 in the order of the button array. Setting all four buttons leaves one checked whatever
  // state the dialog template gave them.
  for (int i = 0; i < 4; ++i)
    ::CheckDlgButton(m_hWnd, kFoundationAlignmentButtons[i], i == m_alignment ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemDouble(this, IDC_FOUNDATION_DELTA, b.m_delta);
  SetDlgItemDouble(this, IDC_FOUNDATION_HEIGHT, b.m_height);
  SetDlgItemDouble(this, IDC_FOUNDATION_THICKNESS, b.m_thickness);
  SetDlgItemDouble(this, IDC_FOUNDATION_UPPER_H1, b.m_upperH1);
  SetDlgItemDouble(this, IDC_FOUNDATION_UPPER_H2, b.m_upperH2);
  SetDlgItemDouble(this, IDC_FOUNDATION_UPPER_THICKNESS, b.m_upperThickness);
  SetDlgItemDouble(this, IDC_FOUNDATION_UNDER_H1, b.m_underH1);
  SetDlgItemDouble(this, IDC_FOUNDATION_UNDER_H2, b.m_underH2);
  SetDlgItemDouble(this, IDC_FOUNDATION_UNDER_THICKNESS, b.m_underThickness);
  // With no window there is no counter to point to, so null is passed instead of an address taken
  // through a null window.
  OpenMemberNameField(this, IDC_FOUNDATION_NAME_PREFIX, IDC_FOUNDATION_NAME, m_foundationName,
                      m_window ? &m_window->m_nameCounters[COUNTER_STRIP_FOUNDATION] : nullptr, m_nameEdit,
                      "0123456789");
  // From here on a change of the thickness comes from the user. The explicit call makes up for the
  // notifications ignored while the fields were being filled.
  m_opened = true;
  ApplyOffsetRule();
  return TRUE;
}

// Works on what the fields show, not on the block, so an unsaved thickness already moves the
// offset. m_thickness and m_offset only mirror the display: OnOK reads the fields again and does
// not use them.
void CStripFoundationGeneralPage::ApplyOffsetRule() {
  m_offset = ShowEdgeOffset(this, m_alignment, IDC_FOUNDATION_THICKNESS, IDC_FOUNDATION_DELTA, m_thickness);
}

// Like the other three alignment handlers, this changes only the page. OnOK saves the resulting
// offset and not the choice of button, which is derived again the next time the page opens.
void CStripFoundationGeneralPage::OnAlignUpper() {
  m_alignment = ALIGN_UPPER;
  ApplyOffsetRule();
}

void CStripFoundationGeneralPage::OnAlignUnder() {
  m_alignment = ALIGN_UNDER;
  ApplyOffsetRule();
}

void CStripFoundationGeneralPage::OnAlignMiddle() {
  m_alignment = ALIGN_MIDDLE;
  ApplyOffsetRule();
}

// With this choice the offset is the user's own, so OnKillActive checks it against the thickness,
// which it does not do for the other three alignments.
void CStripFoundationGeneralPage::OnAlignDefined() {
  m_alignment = ALIGN_DEFINED;
  ApplyOffsetRule();
}

// Runs on each edit of the text, so the thickness may be half typed or empty here; its range is
// checked only when the page is left.
void CStripFoundationGeneralPage::OnThicknessChange() {
  if (m_opened) ApplyOffsetRule();
}

// Runs when the user leaves the page or presses OK, and FALSE keeps the page active. The fixed
// ranges are checked first because the offset's upper limit is the thickness, which must itself
// have passed before it can serve as a limit.
BOOL CStripFoundationGeneralPage::OnKillActive() {
  // The flange heights keep their value when typed as 0 or left empty, as OK reads them; a flange may be left out
  // (width 0); the stem and the height make the section.
  const NumberRangeField sizes[] = {SettingsRangeField(IDC_FOUNDATION_UPPER_H1, STRIP_UPPER_H1_RANGE, true),
                                    SettingsRangeField(IDC_FOUNDATION_UPPER_H2, STRIP_UPPER_H2_RANGE, true),
                                    SettingsRangeField(IDC_FOUNDATION_UPPER_THICKNESS, STRIP_UPPER_FLANGE_RANGE),
                                    SettingsRangeField(IDC_FOUNDATION_UNDER_H1, STRIP_UNDER_H1_RANGE, true),
                                    SettingsRangeField(IDC_FOUNDATION_UNDER_H2, STRIP_UNDER_H2_RANGE, true),
                                    SettingsRangeField(IDC_FOUNDATION_UNDER_THICKNESS, STRIP_UNDER_FLANGE_RANGE),
                                    SettingsRangeField(IDC_FOUNDATION_THICKNESS, STRIP_STEM_WIDTH_RANGE),
                                    SettingsRangeField(IDC_FOUNDATION_HEIGHT, STRIP_HEIGHT_RANGE),
                                    SettingsRangeField(IDC_FOUNDATION_ELEVATION, STRIP_LEVEL_RANGE)};
  if (!CheckNumberRanges(this, sizes)) return FALSE;
  // An offset typed by the user puts the axis on the stem, between its two faces.
  if (m_alignment == ALIGN_DEFINED) {
    double thickness = 0;
    GetDlgItemDouble(this, IDC_FOUNDATION_THICKNESS, thickness, 0);
    // The limits are built from the thickness now in the field. With a thickness of 40 an offset
    // from 0 to 40 is accepted, while 45 would put the axis outside the stem and keeps the page
    // open.
    const NumberRangeField offset[] = {{IDC_FOUNDATION_DELTA, 0.0, thickness}};
    if (!CheckNumberRanges(this, offset)) return FALSE;
  }
  return COrvPropertyPage::OnKillActive();
}

// Writes straight into the shared block without checking any range, relying on OnKillActive having
// accepted the fields before the sheet applies its pages.
void CStripFoundationGeneralPage::OnOK() {
  CStripFoundationSettings& b = FoundationBlock();
  // Clearing these first means that a field the read leaves untouched gives 0 and not the earlier
  // setting.
  b.m_thickness = 0;
  b.m_delta = 0;
  b.m_height = 0;
  GetDlgItemDouble(this, IDC_FOUNDATION_THICKNESS, b.m_thickness, 0);
  GetDlgItemDouble(this, IDC_FOUNDATION_DELTA, b.m_delta, 0);
  GetDlgItemDouble(this, IDC_FOUNDATION_HEIGHT, b.m_height, 0);
  // An empty or zero flange height keeps the previous one; the widths and the level read an empty field as 0.
  GetDlgItemDouble(this, IDC_FOUNDATION_UPPER_H1, b.m_upperH1, 1);
  // The flange heights are not cleared beforehand as the stem is, since the earlier value has to
  // survive. If m_upperH2 is 20 and the field holds 0, it stays 20.
  GetDlgItemDouble(this, IDC_FOUNDATION_UPPER_H2, b.m_upperH2, 1);
  GetDlgItemDouble(this, IDC_FOUNDATION_UNDER_H1, b.m_underH1, 1);
  GetDlgItemDouble(this, IDC_FOUNDATION_UNDER_H2, b.m_underH2, 1);
  GetDlgItemDouble(this, IDC_FOUNDATION_UPPER_THICKNESS, b.m_upperThickness, 0);
  GetDlgItemDouble(this, IDC_FOUNDATION_UNDER_THICKNESS, b.m_underThickness, 0);
  GetDlgItemDouble(this, IDC_FOUNDATION_ELEVATION, b.m_elevation, 0);
  // The page keeps the caller's name pointer without copying the text, so that buffer must outlive
  // the sheet. Without a name, the window's counter is the target instead.
  StoreMemberNameField(this, IDC_FOUNDATION_NAME, m_foundationName,
                       m_window ? &m_window->m_nameCounters[COUNTER_STRIP_FOUNDATION] : nullptr);
  b.m_innerColor = m_innerColor.GetColorIndex();
  b.m_outerColor = m_outerColor.GetColorIndex();
  COrvPropertyPage::OnOK();
}

// Texts page

namespace {

// The initialisers are matched to the fields of CTextStyleItems by position, so the order here
// decides which control serves which setting. Swapping two identifiers would still compile.
const CTextStyleItems kFoundationStyleItems = {
    IDC_FOUNDATION_NAME_HEIGHT,   IDC_FOUNDATION_NAME_COLOR,   IDC_FOUNDATION_NAME_FONT,  IDC_FOUNDATION_NAME_OFFSET_X,
    IDC_FOUNDATION_NAME_OFFSET_Y, IDC_FOUNDATION_SIZE_HEIGHT,  IDC_FOUNDATION_SIZE_COLOR, IDC_FOUNDATION_SIZE_FONT,
    IDC_FOUNDATION_SIZE_OFFSET_X, IDC_FOUNDATION_SIZE_OFFSET_Y};
// Also matched by position. The page's base class is given the addresses of both tables, so they
// are constants that live as long as the program and not locals of the constructor.
const CTextPlacementItems kFoundationPlacementItems = {
    IDC_FOUNDATION_NAME_LEFT,
    IDC_FOUNDATION_NAME_RIGHT,
    IDC_FOUNDATION_SIZE_LEFT,
    IDC_FOUNDATION_SIZE_RIGHT,
    IDC_FOUNDATION_COMBINED,
    {IDC_FOUNDATION_COMBINED_0, IDC_FOUNDATION_COMBINED_1, IDC_FOUNDATION_COMBINED_2, IDC_FOUNDATION_COMBINED_3}};

}  // namespace

CStripFoundationTextsPage::CStripFoundationTextsPage()
    : CMemberTextsPage(IDD_FOUNDATION_TEXTS, &kFoundationStyleItems, &kFoundationPlacementItems, SIGNED_NUMBER_CHARS) {}

// The shared text page does the work of showing and storing; this override and the next one only
// direct it to the strip-foundation block.
CTextStyleFields CStripFoundationTextsPage::StyleFields() { return MemberTextStyle(FoundationBlock()); }

CTextPlacementFields CStripFoundationTextsPage::PlacementFields() { return MemberTextPlacement(FoundationBlock()); }

// Analysis page

CStripFoundationStaticPage::CStripFoundationStaticPage() : COrvPropertyPage(IDD_FOUNDATION_STATIC) {}

// Only the check box goes through data exchange. The three numbers are moved by hand in
// OnInitDialog and OnOK, where an empty field can be treated differently for each.
void CStripFoundationStaticPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  DDXCheckByte(pDX, IDC_FOUNDATION_DOUBLE_BENT_UP, m_doubleBentUp);
}

BOOL CStripFoundationStaticPage::OnInitDialog() {
  const CStripFoundationSettings& b = FoundationBlock();
  // Must precede the base call, whose data exchange puts this member into the check box. Set
  // afterwards, the box would show the member's old value.
  m_doubleBentUp = b.m_doubleBentUp;
  COrvPropertyPage::OnInitDialog();
  const int items[3] = {IDC_FOUNDATION_BENT_UP_ANGLE, IDC_FOUNDATION_BENT_UP_MIN, IDC_FOUNDATION_BENT_UP_MAX};
  for (int i = 0; i < 3; ++i) m_edits[i].SubclassWithChars(this, items[i], UNSIGNED_NUMBER_CHARS);
  SetDlgItemDouble(this, IDC_FOUNDATION_BENT_UP_ANGLE, b.m_bentUpAngle);
  SetDlgItemDouble(this, IDC_FOUNDATION_BENT_UP_MIN, b.m_bentUpShareMin);
  SetDlgItemDouble(this, IDC_FOUNDATION_BENT_UP_MAX, b.m_bentUpShareMax);
  return TRUE;
}

BOOL CStripFoundationStaticPage::OnKillActive() {
  // The angle keeps its value when typed as 0 or left empty; the shares are parts of the whole.
  const NumberRangeField numbers[] = {SettingsRangeField(IDC_FOUNDATION_BENT_UP_ANGLE, BENT_UP_ANGLE_RANGE, true),
                                      SettingsRangeField(IDC_FOUNDATION_BENT_UP_MIN, BENT_UP_MIN_RANGE),
                                      SettingsRangeField(IDC_FOUNDATION_BENT_UP_MAX, BENT_UP_MAX_RANGE)};
  // The base class is asked only once all three numbers have passed, so a rejected number stops
  // the page change before any base handling runs.
  return CheckNumberRanges(this, numbers) && COrvPropertyPage::OnKillActive();
}

void CStripFoundationStaticPage::OnOK() {
  CStripFoundationSettings& b = FoundationBlock();
  // An empty or zero angle keeps the previous one.
  GetDlgItemDouble(this, IDC_FOUNDATION_BENT_UP_ANGLE, b.m_bentUpAngle, 1);
  // The shares are cleared before reading, unlike the angle above, which must keep its earlier
  // value when the field is empty or 0.
  b.m_bentUpShareMin = 0;
  b.m_bentUpShareMax = 0;
  GetDlgItemDouble(this, IDC_FOUNDATION_BENT_UP_MIN, b.m_bentUpShareMin, 0);
  GetDlgItemDouble(this, IDC_FOUNDATION_BENT_UP_MAX, b.m_bentUpShareMax, 0);
  // Brings the check box into m_doubleBentUp, which the next line copies to the block. The member
  // does not follow clicks by itself; it is only as recent as the last exchange.
  UpdateData(TRUE);
  b.m_doubleBentUp = m_doubleBentUp;
  COrvPropertyPage::OnOK();
}

// The sheet

CStripFoundationSettingsSheet::CStripFoundationSettingsSheet(CDrawingWnd* window, char* foundationName)
    : CBaseSheet(IDS_STRIP_FOUNDATION_SETTINGS, &g_foundationSheetPage, window), m_general(window, foundationName) {
  // The order of these calls sets the page numbers, and g_foundationSheetPage remembers one of
  // them: 0 is general, 1 texts and 2 analysis. The pages are members of the sheet, so they exist
  // for as long as it refers to them.
  AddPage(&m_general);
  AddPage(&m_texts);
  AddPage(&m_static);
}
