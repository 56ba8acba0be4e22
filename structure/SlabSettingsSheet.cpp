// "Döşeme Ayarları": the defaults of new slabs and raft slabs and the window's slab counter, or one slab being edited
// and its name.
#include "structure/SlabSettingsSheet.h"

#include <vector>

#include "foundation/SaturatedCast.h"
#include "model/DrawingWndModel.h"
#include "model/ObjectSettings.h"
#include "model/SettingsRanges.h"
#include "resources/structure.h"
#include "shell/DrawingWnd.h"
#include "structure/MemberSheetItems.h"
#include "ui/DialogItems.h"
#include "ui/NumericChars.h"
#include "ui/ParamValueCheck.h"

namespace {

// The page the sheet opens on next time, for as long as the program runs.
int g_slabSheetPage = 0;

// The counts of typical joists are whole and never negative.
const char kCountDigits[] = "0123456789";
// A slab's name keeps at most this many characters from the field.
constexpr int kSlabNameCharacters = 29;
// A finite-element width of nothing would mesh the slab without end.
constexpr double kDefaultFiniteWidth = 0.25;

CSlabSettings& SlabSettingsSheetBlock() { return g_objectSettings->m_slab; }

struct DecimalItem {
  int item;
  double* value;
};
struct IntegerItem {
  int item;
  int32_t* value;
};

void ShowDecimals(CWnd* page, const std::vector<DecimalItem>& items) {
  for (const DecimalItem& d : items) SetDlgItemDouble(page, d.item, *d.value);
}

// No keep rule: an empty or zero field stores 0.
void StoreDecimals(CWnd* page, const std::vector<DecimalItem>& items) {
  for (const DecimalItem& d : items) {
    *d.value = 0;
    GetDlgItemDouble(page, d.item, *d.value, 0);
  }
}

void ShowIntegers(CWnd* page, const std::vector<IntegerItem>& items) {
  for (const IntegerItem& i : items) ::SetDlgItemInt(page->GetSafeHwnd(), i.item, static_cast<UINT>(*i.value), TRUE);
}

void StoreIntegers(CWnd* page, const std::vector<IntegerItem>& items) {
  for (const IntegerItem& i : items) *i.value = GetDlgItemIntOr(page, i.item, 0);
}

// A load as the page's check read it, a number written with a point or an exponent as much as one of digits; the
// check let through only whole numbers within the load's range, or nothing, which is no load.
int32_t SlabLoadTyped(CWnd* page, int item) {
  char text[128] = {};
  ::GetDlgItemTextA(page->GetSafeHwnd(), item, text, sizeof text);
  double value = 0;
  return ReadWholeNumber(text, value) ? SaturatedCast<int32_t>(value) : 0;
}

int32_t* SlabCounter(CDrawingWnd* window) { return window ? &window->m_nameCounters[COUNTER_SLAB] : nullptr; }

}  // namespace

// General page

CSlabGeneralPage::CSlabGeneralPage(CDrawingWnd* window, char* slabName)
    : COrvPropertyPage(IDD_SLAB_GENERAL), m_window(window), m_slabName(slabName) {}

void CSlabGeneralPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  DDXCheckByte(pDX, IDC_SLAB_DRAW_TEXT, m_drawText);
}

BOOL CSlabGeneralPage::OnInitDialog() {
  CSlabSettings& b = SlabSettingsSheetBlock();
  m_drawText = b.m_drawText;
  COrvPropertyPage::OnInitDialog();
  const int numbers[4] = {IDC_SLAB_HEIGHT, IDC_SLAB_FINISH_LOAD, IDC_SLAB_ELEVATION, IDC_SLAB_LIVE_LOAD};
  for (int i = 0; i < 4; ++i) m_edits[i].SubclassWithChars(this, numbers[i], SIGNED_NUMBER_CHARS);
  m_color.Attach(this, IDC_SLAB_COLOR);
  m_texture.Attach(this, IDC_SLAB_TEXTURE);
  SetDlgItemDouble(this, IDC_SLAB_HEIGHT, b.m_thickness);
  SetDlgItemDouble(this, IDC_SLAB_ELEVATION, b.m_elevation);
  ShowIntegers(this, {{IDC_SLAB_FINISH_LOAD, &b.m_finishLoad}, {IDC_SLAB_LIVE_LOAD, &b.m_liveLoad}});
  OpenMemberNameField(this, IDC_SLAB_NAME_PREFIX, IDC_SLAB_NAME, m_slabName, SlabCounter(m_window), m_nameEdit,
                      SIGNED_NUMBER_CHARS);
  m_color.SetColorIndex(b.m_color);
  m_texture.SetTexture(b.m_texture);
  return TRUE;
}

BOOL CSlabGeneralPage::OnKillActive() {
  // The thickness and the loads are held to what a slab can have, as a file's are; an empty field is a thickness of 0
  // or no load. The loads are whole kilograms a square metre.
  const auto load = [](int item, const CSettingsRange& range) {
    NumberRangeField field = SettingsRangeField(item, range);
    field.blankIsZero = field.whole = true;
    return field;
  };
  const NumberRangeField numbers[] = {{IDC_SLAB_HEIGHT, SLAB_THICKNESS_RANGE.least, SLAB_THICKNESS_RANGE.most},
                                      load(IDC_SLAB_FINISH_LOAD, SLAB_FINISH_LOAD_RANGE),
                                      load(IDC_SLAB_LIVE_LOAD, SLAB_LIVE_LOAD_RANGE)};
  return CheckNumberRanges(this, numbers) && COrvPropertyPage::OnKillActive();
}

void CSlabGeneralPage::OnOK() {
  CSlabSettings& b = SlabSettingsSheetBlock();
  m_texture.GetTextureName(b.m_texture);
  StoreDecimals(this, {{IDC_SLAB_HEIGHT, &b.m_thickness}, {IDC_SLAB_ELEVATION, &b.m_elevation}});
  b.m_finishLoad = SlabLoadTyped(this, IDC_SLAB_FINISH_LOAD);
  b.m_liveLoad = SlabLoadTyped(this, IDC_SLAB_LIVE_LOAD);
  StoreMemberNameField(this, IDC_SLAB_NAME, m_slabName, SlabCounter(m_window), kSlabNameCharacters);
  b.m_color = m_color.GetColorIndex();
  // The check comes back only now: leaving the page for another must not store it before OK.
  UpdateData(TRUE);
  b.m_drawText = m_drawText;
  COrvPropertyPage::OnOK();
}

// Advanced page

CSlabAdvancedPage::CSlabAdvancedPage() : COrvPropertyPage(IDD_SLAB_ADVANCED) {}

BOOL CSlabAdvancedPage::OnInitDialog() {
  const CSlabSettings& b = SlabSettingsSheetBlock();
  COrvPropertyPage::OnInitDialog();
  m_diameter.SubclassWithChars(this, IDC_SLAB_CIRCLE_DIAMETER, SIGNED_NUMBER_CHARS);
  m_nameColor.Attach(this, IDC_SLAB_NAME_COLOR);
  m_parameterColor.Attach(this, IDC_SLAB_PARAMETER_COLOR);
  m_circleColor.Attach(this, IDC_SLAB_CIRCLE_COLOR);
  m_font.SubclassDlgItem(IDC_SLAB_FONT, this);
  m_font.m_font = b.m_nameFont;
  SetDlgItemDouble(this, IDC_SLAB_CIRCLE_DIAMETER, b.m_circleDiameter);
  m_nameColor.SetColorIndex(b.m_nameColor);
  m_parameterColor.SetColorIndex(b.m_parameterColor);
  m_circleColor.SetColorIndex(b.m_circleColor);
  return TRUE;
}

void CSlabAdvancedPage::OnOK() {
  CSlabSettings& b = SlabSettingsSheetBlock();
  StoreDecimals(this, {{IDC_SLAB_CIRCLE_DIAMETER, &b.m_circleDiameter}});
  b.m_nameColor = m_nameColor.GetColorIndex();
  b.m_parameterColor = m_parameterColor.GetColorIndex();
  b.m_circleColor = m_circleColor.GetColorIndex();
  b.m_nameFont = m_font.m_font;
  COrvPropertyPage::OnOK();
}

// Ribbed slab page

namespace {

std::vector<DecimalItem> RibDecimals(CSlabSettings& b) {
  return {{IDC_SLAB_RIB_D1, &b.m_rib[0]},
          {IDC_SLAB_RIB_D2, &b.m_rib[1]},
          {IDC_SLAB_RIB_W, &b.m_rib[2]},
          {IDC_SLAB_RIB_H, &b.m_rib[3]}};
}

std::vector<IntegerItem> RibIntegers(CSlabSettings& b) {
  return {{IDC_SLAB_TYPICAL_RIB_1, &b.m_typicalRib1},
          {IDC_SLAB_TYPICAL_RIB_2, &b.m_typicalRib2},
          {IDC_SLAB_TYPICAL_RIB_1_COUNT, &b.m_ribTypical1Count},
          {IDC_SLAB_TYPICAL_RIB_2_COUNT, &b.m_ribTypical2Count}};
}

std::vector<DecimalItem> WaffleDecimals(CSlabSettings& b) {
  return {{IDC_SLAB_WAFFLE_D1A, &b.m_waffle[0]}, {IDC_SLAB_WAFFLE_D1B, &b.m_waffle[1]},
          {IDC_SLAB_WAFFLE_D2A, &b.m_waffle[2]}, {IDC_SLAB_WAFFLE_D2B, &b.m_waffle[3]},
          {IDC_SLAB_WAFFLE_WA, &b.m_waffle[4]},  {IDC_SLAB_WAFFLE_WB, &b.m_waffle[5]},
          {IDC_SLAB_WAFFLE_H, &b.m_waffle[6]}};
}

std::vector<IntegerItem> WaffleIntegers(CSlabSettings& b) {
  return {{IDC_SLAB_TYPICAL_WAFFLE_1, &b.m_typicalWaffleY},
          {IDC_SLAB_TYPICAL_WAFFLE_2, &b.m_typicalWaffleX},
          {IDC_SLAB_TYPICAL_WAFFLE_1_COUNT, &b.m_waffleTypical1Count},
          {IDC_SLAB_TYPICAL_WAFFLE_2_COUNT, &b.m_waffleTypical2Count}};
}

// The typical joists' counts take digits only; every other number field a sign and a point as well.
void SubclassNumbers(CWnd* page, CNumericEdit* edits, const std::vector<DecimalItem>& decimals,
                     const std::vector<IntegerItem>& integers, const int (&counts)[2]) {
  size_t k = 0;
  for (const IntegerItem& i : integers)
    edits[k++].SubclassWithChars(page, i.item,
                                 i.item == counts[0] || i.item == counts[1] ? kCountDigits : SIGNED_NUMBER_CHARS);
  for (const DecimalItem& d : decimals) edits[k++].SubclassWithChars(page, d.item, SIGNED_NUMBER_CHARS);
}

}  // namespace

CSlabRibPage::CSlabRibPage() : COrvPropertyPage(IDD_SLAB_RIBS) {}

BOOL CSlabRibPage::OnInitDialog() {
  CSlabSettings& b = SlabSettingsSheetBlock();
  COrvPropertyPage::OnInitDialog();
  SubclassNumbers(this, m_edits, RibDecimals(b), RibIntegers(b),
                  {IDC_SLAB_TYPICAL_RIB_1_COUNT, IDC_SLAB_TYPICAL_RIB_2_COUNT});
  m_color.Attach(this, IDC_SLAB_RIB_COLOR);
  ShowIntegers(this, RibIntegers(b));
  ShowDecimals(this, RibDecimals(b));
  m_color.SetColorIndex(b.m_ribColor);
  return TRUE;
}

void CSlabRibPage::OnOK() {
  CSlabSettings& b = SlabSettingsSheetBlock();
  StoreIntegers(this, RibIntegers(b));
  StoreDecimals(this, RibDecimals(b));
  b.m_ribColor = m_color.GetColorIndex();
  COrvPropertyPage::OnOK();
}

// Waffle slab page

CSlabWafflePage::CSlabWafflePage() : COrvPropertyPage(IDD_SLAB_WAFFLE) {}

BOOL CSlabWafflePage::OnInitDialog() {
  CSlabSettings& b = SlabSettingsSheetBlock();
  COrvPropertyPage::OnInitDialog();
  SubclassNumbers(this, m_edits, WaffleDecimals(b), WaffleIntegers(b),
                  {IDC_SLAB_TYPICAL_WAFFLE_1_COUNT, IDC_SLAB_TYPICAL_WAFFLE_2_COUNT});
  m_color.Attach(this, IDC_SLAB_WAFFLE_COLOR);
  ShowIntegers(this, WaffleIntegers(b));
  ShowDecimals(this, WaffleDecimals(b));
  m_color.SetColorIndex(b.m_waffleColor);
  return TRUE;
}

void CSlabWafflePage::OnOK() {
  CSlabSettings& b = SlabSettingsSheetBlock();
  StoreIntegers(this, WaffleIntegers(b));
  StoreDecimals(this, WaffleDecimals(b));
  b.m_waffleColor = m_color.GetColorIndex();
  COrvPropertyPage::OnOK();
}

// Static page

CSlabStaticPage::CSlabStaticPage() : COrvPropertyPage(IDD_SLAB_STATIC) {}

void CSlabStaticPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  DDXCheckByte(pDX, IDC_SLAB_DRAW_STRIPS, m_drawStrips);
}

BOOL CSlabStaticPage::OnInitDialog() {
  m_drawStrips = SlabSettingsSheetBlock().m_drawStrips;
  COrvPropertyPage::OnInitDialog();
  m_width.SubclassWithChars(this, IDC_SLAB_FINITE_WIDTH, SIGNED_NUMBER_CHARS);
  SetDlgItemDouble(this, IDC_SLAB_FINITE_WIDTH, SlabSettingsSheetBlock().m_finiteWidth);
  return TRUE;
}

void CSlabStaticPage::OnOK() {
  CSlabSettings& b = SlabSettingsSheetBlock();
  // An empty or zero width keeps the one there was; a width of nothing or less is the default.
  GetDlgItemDouble(this, IDC_SLAB_FINITE_WIDTH, b.m_finiteWidth, 1);
  if (!(b.m_finiteWidth > 1e-7)) b.m_finiteWidth = kDefaultFiniteWidth;
  UpdateData(TRUE);
  b.m_drawStrips = m_drawStrips;
  COrvPropertyPage::OnOK();
}

// The sheet

CSlabSettingsSheet::CSlabSettingsSheet(CDrawingWnd* window, char* slabName)
    : CBaseSheet(IDS_SLAB_SETTINGS, &g_slabSheetPage, window), m_general(window, slabName) {
  AddPage(&m_general);
  AddPage(&m_advanced);
  AddPage(&m_ribs);
  AddPage(&m_waffle);
  AddPage(&m_static);
}
