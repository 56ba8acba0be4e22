// The sheet "Kesit" and its three pages.
#include "render/SectionSheet.h"

#include <cstdio>
#include <cstring>

#include "model/ModelHelpers.h"
#include "model/ObjectSettings.h"
#include "resources/render.h"
#include "ui/DialogItems.h"

namespace {

// The page the sheet opens on next time, for as long as the program runs.
int g_sectionSheetPage = 0;

// The texts a section keeps: its name and description, and the pattern and line type names.
constexpr int kSectionNameCharacters = 48;
constexpr int kSectionPatternCharacters = 49;
constexpr int kSectionLineTypeCharacters = 24;
// The two swatch colours belong to the page alone. OnOK stores only a swatch's pattern id, so
// these values never reach the settings.
constexpr int32_t kSectionSwatchForeground = 500;
constexpr int32_t kSectionSwatchBackground = 7;

const char kSectionSheetDigits[] = "0123456789.";
const char kSectionSheetSignedDigits[] = "0123456789.-";

// Gives direct access to the live record in g_objectSettings, not to a copy, so a write through it
// changes the settings at once. That is why the pages keep their state in controls and members and
// write here only in OnOK. g_objectSettings must be set before a page opens.
CSectionSettings& SectionBlock() { return g_objectSettings->m_section; }

// The item's text, at most `characters` of it. A list that shows no entry (its folder holds no such file) leaves the
// name as it was rather than emptying it.
void ReadSectionItemText(CWnd* page, int item, char* text, size_t size, int characters, bool keepEmpty = false) {
  // The read takes at most 255 characters and the terminator; the cut to the caller's limit
  // follows below.
  char buffer[256] = {};
  ::GetDlgItemTextA(page->m_hWnd, item, buffer, static_cast<int>(sizeof buffer));
  // Callers that read the name and description leave keepEmpty false, so the user can clear those
  // fields.
  if (keepEmpty && buffer[0] == '\0') return;
  // Two limits apply: the precision cuts the text to `characters`, and `size` keeps the write
  // inside the field with its terminator. With a limit of 48, a text of 60 characters keeps its
  // first 48.
  std::snprintf(text, size, "%.*s", characters, buffer);
}

// The general page's check boxes with their flags.
struct SectionGeneralCheck {
  int item;
  // A pointer to member rather than an address, so the table can be constant and is applied to the
  // record at the moment of loading or storing.
  BYTE CSectionSettings::*flag;
};
// The position in this table is also the index into m_checks. The page's loops run to
// m_checks.size(), so a new check box needs a row here and a larger array in the header together.
const SectionGeneralCheck kSectionGeneralChecks[11] = {
    {IDC_SECTION_DRAW_LINE, &CSectionSettings::m_drawSectionLine},
    {IDC_SECTION_ONLY_SELECTED, &CSectionSettings::m_onlySelected},
    {IDC_SECTION_WALLS, &CSectionSettings::m_walls},
    {IDC_SECTION_ARCHITECTURAL_SLABS, &CSectionSettings::m_architecturalSlabs},
    {IDC_SECTION_ROOFS, &CSectionSettings::m_roofs},
    {IDC_SECTION_COLUMNS, &CSectionSettings::m_columns},
    {IDC_SECTION_STRUCTURAL_SLABS, &CSectionSettings::m_structuralSlabs},
    {IDC_SECTION_LIBRARY_BLOCKS, &CSectionSettings::m_libraryBlocks},
    {IDC_SECTION_BEAMS, &CSectionSettings::m_beams},
    {IDC_SECTION_RAFT_SLABS, &CSectionSettings::m_raftSlabs},
    {IDC_SECTION_FOUNDATIONS, &CSectionSettings::m_foundations},
};

// The marker styles' radios, by style.
const int kSectionStyleRadios[3] = {IDC_SECTION_TICKS, IDC_SECTION_OPEN_ARROWS, IDC_SECTION_FILLED_ARROWS};

// Per hatch class (concrete, walls, roofs) the items of the section page's rows.
struct SectionHatchRow {
  int onItem;
  int patternItem;
  int swatchItem;
  int colorItem;
  int bitmapItem;
  int vectorItem;
};
// The row number serves as the index of m_hatchOn, m_hatchColors, m_fillPatterns and m_fillStyles,
// and is matched against the HATCH_ constants in SectionPatternName. Changing the order of the
// rows would tie controls to another class's values.
const SectionHatchRow kSectionHatchRows[3] = {
    {IDC_SECTION_HATCH_CONCRETE, IDC_SECTION_CONCRETE_PATTERN, IDC_SECTION_CONCRETE_SWATCH,
     IDC_SECTION_CONCRETE_HATCH_COLOR, IDC_SECTION_CONCRETE_BITMAP, IDC_SECTION_CONCRETE_VECTOR},
    {IDC_SECTION_HATCH_WALLS, IDC_SECTION_WALL_PATTERN, IDC_SECTION_WALL_SWATCH, IDC_SECTION_WALL_HATCH_COLOR,
     IDC_SECTION_WALL_BITMAP, IDC_SECTION_WALL_VECTOR},
    {IDC_SECTION_HATCH_ROOFS, IDC_SECTION_ROOF_PATTERN, IDC_SECTION_ROOF_SWATCH, IDC_SECTION_ROOF_HATCH_COLOR,
     IDC_SECTION_ROOF_BITMAP, IDC_SECTION_ROOF_VECTOR},
};

// The pattern file names of the rows, with their field sizes.
char* SectionPatternName(CSectionSettings& s, int row, size_t& size) {
  // The size goes out separately because sizeof on the returned pointer would give the size of a
  // pointer, not of the field. The last case takes every other row, so the result is never null.
  switch (row) {
    case CSectionSettings::HATCH_CONCRETE:
      size = sizeof s.m_patternFile1;
      return s.m_patternFile1;
    case CSectionSettings::HATCH_WALLS:
      size = sizeof s.m_patternFile2;
      return s.m_patternFile2;
    default:
      size = sizeof s.m_patternFile3;
      return s.m_patternFile3;
  }
}

}  // namespace

// General page

CSectionGeneralPage::CSectionGeneralPage() : COrvPropertyPage(IDD_SECTION_GENERAL) {}

void CSectionGeneralPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  // Works in both directions: it shows the bytes when the dialog opens and reads the boxes back on
  // UpdateData(TRUE). It touches only m_checks, never the section record, which OnOK alone fills.
  for (size_t i = 0; i < m_checks.size(); ++i) DDXCheckByte(pDX, kSectionGeneralChecks[i].item, m_checks[i]);
}

BOOL CSectionGeneralPage::OnInitDialog() {
  // Must precede the base call, whose data exchange puts m_checks on the boxes. Loaded afterwards,
  // the boxes would show the old bytes and OK would write those back.
  for (size_t i = 0; i < m_checks.size(); ++i) m_checks[i] = SectionBlock().*kSectionGeneralChecks[i].flag;
  COrvPropertyPage::OnInitDialog();
  SetDlgItemString(this, IDC_SECTION_NAME, SectionBlock().m_name);
  SetDlgItemString(this, IDC_SECTION_DESCRIPTION, SectionBlock().m_description);
  ::CheckDlgButton(m_hWnd, SectionBlock().m_wholeProject ? IDC_SECTION_WHOLE_PROJECT : IDC_SECTION_ACTIVE_STOREY,
                   BST_CHECKED);
  return TRUE;
}

void CSectionGeneralPage::OnOK() {
  ReadSectionItemText(this, IDC_SECTION_NAME, SectionBlock().m_name, sizeof SectionBlock().m_name,
                      kSectionNameCharacters);
  ReadSectionItemText(this, IDC_SECTION_DESCRIPTION, SectionBlock().m_description, sizeof SectionBlock().m_description,
                      kSectionNameCharacters);
  // Any non-zero flag opens as "whole project", but only 1 or 0 is stored.
  SectionBlock().m_wholeProject = ::IsDlgButtonChecked(m_hWnd, IDC_SECTION_WHOLE_PROJECT) ? 1 : 0;
  // The checks come back only now: leaving the page for another must not store them before OK.
  UpdateData(TRUE);
  // Relies on the UpdateData just above; without it m_checks could still hold the states from
  // opening.
  for (size_t i = 0; i < m_checks.size(); ++i) SectionBlock().*kSectionGeneralChecks[i].flag = m_checks[i];
  COrvPropertyPage::OnOK();
}

// Plan page

CSectionSettingsPage::CSectionSettingsPage() : COrvPropertyPage(IDD_SECTION_PLAN) {}

BOOL CSectionSettingsPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  m_font.SubclassDlgItem(IDC_SECTION_FONT, this);
  // The height and the arrow size are given the character set without a minus sign; the text level
  // below gets the signed one.
  m_textHeight.SubclassWithChars(this, IDC_SECTION_TEXT_HEIGHT, kSectionSheetDigits);
  m_arrowSize.SubclassWithChars(this, IDC_SECTION_ARROW_SIZE, kSectionSheetDigits);
  m_textLevel.SubclassWithChars(this, IDC_SECTION_TEXT_LEVEL, kSectionSheetSignedDigits);
  m_markerColor.Attach(this, IDC_SECTION_MARKER_COLOR);
  m_textColor.Attach(this, IDC_SECTION_TEXT_COLOR);
  SetDlgItemDouble(this, IDC_SECTION_TEXT_HEIGHT, SectionBlock().m_textHeight);
  SetDlgItemDouble(this, IDC_SECTION_ARROW_SIZE, SectionBlock().m_arrowSize);
  SetDlgItemDouble(this, IDC_SECTION_TEXT_LEVEL, SectionBlock().m_textLevel);
  // The colours are set only after Attach has tied the buttons to their controls.
  m_markerColor.SetColorIndex(SectionBlock().m_markerColor);
  m_textColor.SetColorIndex(SectionBlock().m_markerTextColor);
  m_font.m_font = SectionBlock().m_font;
  const int32_t style = SectionBlock().m_markerStyle;
  // The range test keeps an unknown style from indexing past the three radios. No radio is then
  // checked, and OnOK leaves the style as it is.
  if (style >= 0 && style < 3) ::CheckDlgButton(m_hWnd, kSectionStyleRadios[style], BST_CHECKED);
  if (CWnd* combo = GetDlgItem(IDC_SECTION_LINE_TYPE)) {
    FillLineTypeCombo(combo->m_hWnd);
    // The search needs the list filled first. With -1 it starts at the top and picks the first
    // entry that begins with the stored name, whatever its case. If none does, the selection is
    // left alone.
    combo->SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(SectionBlock().m_lineType));
  }
  return TRUE;
}

void CSectionSettingsPage::OnOK() {
  GetDlgItemDouble(this, IDC_SECTION_TEXT_HEIGHT, SectionBlock().m_textHeight, 1);
  GetDlgItemDouble(this, IDC_SECTION_ARROW_SIZE, SectionBlock().m_arrowSize, 1);
  GetDlgItemDouble(this, IDC_SECTION_TEXT_LEVEL, SectionBlock().m_textLevel, 0);
  SectionBlock().m_markerColor = m_markerColor.GetColorIndex();
  SectionBlock().m_markerTextColor = m_textColor.GetColorIndex();
  SectionBlock().m_font = m_font.m_font;
  // With no radio checked (a style the sheet does not know) the style stays.
  for (int32_t style = 0; style < 3; ++style)
    if (::IsDlgButtonChecked(m_hWnd, kSectionStyleRadios[style])) SectionBlock().m_markerStyle = style;
  // The last argument keeps the stored line type when the combo shows nothing, for instance
  // because the name was not found in the list on opening.
  ReadSectionItemText(this, IDC_SECTION_LINE_TYPE, SectionBlock().m_lineType, sizeof SectionBlock().m_lineType,
                      kSectionLineTypeCharacters, true);
  COrvPropertyPage::OnOK();
}

// Section page

CSectionViewPage::CSectionViewPage() : COrvPropertyPage(IDD_SECTION_VIEW) {}

void CSectionViewPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  for (size_t i = 0; i < 3; ++i) DDXCheckByte(pDX, kSectionHatchRows[i].onItem, m_hatchOn[i]);
}

BOOL CSectionViewPage::OnInitDialog() {
  CSectionSettings& s = SectionBlock();
  // As on the general page, the bytes must be in place before the base call shows them.
  for (size_t i = 0; i < 3; ++i) m_hatchOn[i] = s.m_hatchOn[i];
  COrvPropertyPage::OnInitDialog();
  m_cutColor.Attach(this, IDC_SECTION_CUT_COLOR);
  m_visibleColor.Attach(this, IDC_SECTION_VISIBLE_COLOR);
  m_farColor.Attach(this, IDC_SECTION_FAR_COLOR);
  m_cutColor.SetColorIndex(s.m_cutColor);
  m_visibleColor.SetColorIndex(s.m_visibleColor);
  m_farColor.SetColorIndex(s.m_farColor);
  m_farDistance.SubclassWithChars(this, IDC_SECTION_FAR_DISTANCE, kSectionSheetDigits);
  SetDlgItemDouble(this, IDC_SECTION_FAR_DISTANCE, s.m_farDistance);
  for (int row = 0; row < 3; ++row) {
    const SectionHatchRow& items = kSectionHatchRows[row];
    const auto at = static_cast<size_t>(row);
    m_hatchColors[at].Attach(this, items.colorItem);
    m_hatchColors[at].SetColorIndex(s.m_hatchColors[at]);
    m_swatches[at].Attach(this, items.swatchItem);
    // The swatch holds its own copy of the pattern id. A pattern picked in the options dialog
    // stays in the swatch until OnOK copies it to the record, so leaving the sheet with Cancel
    // drops it.
    m_swatches[at].m_bitmapId = s.m_fillPatterns[at];
    m_swatches[at].m_foreground = kSectionSwatchForeground;
    m_swatches[at].m_background = kSectionSwatchBackground;
    // A style the sheet does not know checks neither radio.
    if (s.m_fillStyles[at] == CSectionSettings::FILL_VECTOR) ::CheckDlgButton(m_hWnd, items.vectorItem, BST_CHECKED);
    if (s.m_fillStyles[at] == CSectionSettings::FILL_BITMAP) ::CheckDlgButton(m_hWnd, items.bitmapItem, BST_CHECKED);
    if (CWnd* combo = GetDlgItem(items.patternItem)) {
      FillComboWithFileNames(combo->m_hWnd, "HATCH\\*.sty");
      // SectionPatternName always reports the field size; here only the name is used, for the
      // search.
      size_t size = 0;
      combo->SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(SectionPatternName(s, row, size)));
    }
  }
  return TRUE;
}

// Catches clicks on the three swatches by looking their ids up in the row table. A match ends with
// TRUE, so the base class does not see that click; everything else is passed on.
BOOL CSectionViewPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED)
    for (size_t i = 0; i < 3; ++i)
      if (LOWORD(wParam) == kSectionHatchRows[i].swatchItem) {
        // The options dialog shows the swatches in the page's two colours; only the pattern comes back.
        m_swatches[i].m_foreground = kSectionSwatchForeground;
        m_swatches[i].m_background = kSectionSwatchBackground;
        m_swatches[i].RunOptionsDialog(this, false);
        // Drops any colour chosen in the options dialog, so the hatch colour keeps coming from its
        // own colour button alone.
        m_swatches[i].m_foreground = kSectionSwatchForeground;
        m_swatches[i].m_background = kSectionSwatchBackground;
        // Repaints the page so that the swatch shows the pattern just picked.
        Invalidate();
        return TRUE;
      }
  return COrvPropertyPage::OnCommand(wParam, lParam);
}

// Writes every control of the page straight into the live record, row by row for the three hatch
// classes, and hands over to the base class last.
void CSectionViewPage::OnOK() {
  CSectionSettings& s = SectionBlock();
  GetDlgItemDouble(this, IDC_SECTION_FAR_DISTANCE, s.m_farDistance, 1);
  s.m_cutColor = m_cutColor.GetColorIndex();
  s.m_visibleColor = m_visibleColor.GetColorIndex();
  s.m_farColor = m_farColor.GetColorIndex();
  for (int row = 0; row < 3; ++row) {
    const SectionHatchRow& items = kSectionHatchRows[row];
    const auto at = static_cast<size_t>(row);
    s.m_hatchColors[at] = m_hatchColors[at].GetColorIndex();
    // The two tests are independent and have no else: with neither radio checked, an unknown fill
    // style survives OK unchanged.
    if (::IsDlgButtonChecked(m_hWnd, items.vectorItem)) s.m_fillStyles[at] = CSectionSettings::FILL_VECTOR;
    if (::IsDlgButtonChecked(m_hWnd, items.bitmapItem)) s.m_fillStyles[at] = CSectionSettings::FILL_BITMAP;
    size_t size = 0;
    // The pointer leads into the record itself, so the read below changes the stored name
    // directly, unless the combo is empty.
    char* name = SectionPatternName(s, row, size);
    ReadSectionItemText(this, items.patternItem, name, size, kSectionPatternCharacters, true);
    s.m_fillPatterns[at] = m_swatches[at].m_bitmapId;
  }
  // Brings the hatch switches up to date from the boxes before the loop copies them to the record.
  UpdateData(TRUE);
  for (size_t i = 0; i < 3; ++i) s.m_hatchOn[i] = m_hatchOn[i];
  COrvPropertyPage::OnOK();
}

// The sheet

CSectionSheet::CSectionSheet(CWnd* parent) : CBaseSheet(IDS_SECTION_SHEET, &g_sectionSheetPage, parent) {
  // The order of these calls is the order of the tabs, and so the meaning of the page number kept
  // in g_sectionSheetPage. The sheet keeps pointers to the pages, which are its own members and
  // live as long as it does.
  AddPage(&m_general);
  AddPage(&m_plan);
  AddPage(&m_view);
}

CSectionSheet::~CSectionSheet() = default;
