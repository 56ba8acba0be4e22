// "Kolon Ayarları": the defaults of new columns, or one column being edited, and the window's column counter.
#include "structure/ColumnSettingsSheet.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/DrawObject.h"
#include "model/ObjectSettings.h"
#include "model/SettingsRanges.h"
#include "resources/shared.h"
#include "resources/structure.h"
#include "shell/DrawingWnd.h"
#include "structure/Column.h"
#include "structure/MemberSheetItems.h"
#include "structure/PolygonColumnDlg.h"
#include "ui/DialogItems.h"
#include "ui/NumericChars.h"
#include "ui/ParamValueCheck.h"

namespace {

// The page the sheet opens on next time, for as long as the program runs.
int g_columnSheetPage = 0;

constexpr int kMinCircleVertices = static_cast<int>(CIRCLE_COLUMN_VERTEX_RANGE.least);
constexpr int kMaxCircleVertices = static_cast<int>(CIRCLE_COLUMN_VERTEX_RANGE.most);

CColumnSettings& Block() { return g_objectSettings->m_column; }

// The check boxes of the general page, in the order of its copies of their bytes.
const int kGeneralChecks[5] = {IDC_COLUMN_GROW_TOP, IDC_COLUMN_GROW_LEFT, IDC_COLUMN_GROW_BOTTOM, IDC_COLUMN_GROW_RIGHT,
                               IDC_COLUMN_PLASTER};

// The numeric edits of the general page; the first two are the sizes, greyed while a column is edited.
const int kGeneralEdits[7] = {IDC_COLUMN_X_LENGTH,         IDC_COLUMN_Y_LENGTH,        IDC_COLUMN_DELTA_X,
                              IDC_COLUMN_DELTA_Y,          IDC_COLUMN_UPPER_ELEVATION, IDC_COLUMN_ELEVATION,
                              IDC_COLUMN_PLASTER_THICKNESS};

}  // namespace

// General page

BEGIN_MESSAGE_MAP(CColumnGeneralPage, COrvPropertyPage)
ON_BN_CLICKED(IDC_COLUMN_HATCH, OnHatch)
ON_BN_CLICKED(IDC_COLUMN_POLYGON, OnPolygon)
END_MESSAGE_MAP()

CColumnGeneralPage::CColumnGeneralPage(CDrawingWnd* window, char* columnName, CColumn* column)
    : COrvPropertyPage(IDD_COLUMN_GENERAL), m_window(window), m_columnName(columnName), m_column(column) {}

void CColumnGeneralPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  for (size_t i = 0; i < 5; ++i) DDXCheckByte(pDX, kGeneralChecks[i], m_checks[i]);
}

BOOL CColumnGeneralPage::OnInitDialog() {
  const CColumnSettings& b = Block();
  m_checks[0] = b.m_pyEnabled;
  m_checks[1] = b.m_nxEnabled;
  m_checks[2] = b.m_nyEnabled;
  m_checks[3] = b.m_pxEnabled;
  m_checks[4] = b.m_plaster;
  COrvPropertyPage::OnInitDialog();
  m_outlineColor.Attach(this, IDC_COLUMN_OUTLINE_COLOR);
  m_plasterColor.Attach(this, IDC_COLUMN_PLASTER_COLOR);
  m_hatch.Attach(this, IDC_COLUMN_HATCH);
  for (int i = 0; i < 7; ++i) m_edits[i].SubclassWithChars(this, kGeneralEdits[i], SIGNED_NUMBER_CHARS);
  m_edits[7].SubclassWithChars(this, IDC_COLUMN_CIRCLE_VERTICES, "0123456789");
  if (m_columnName)
    for (int item : {IDC_COLUMN_CIRCLE_VERTICES, IDC_COLUMN_X_LENGTH, IDC_COLUMN_Y_LENGTH})
      EnableDlgItem(this, item, 0);
  OpenMemberNameField(this, IDC_COLUMN_NAME_PREFIX, IDC_COLUMN_NAME, m_columnName,
                      m_window ? &m_window->m_nameCounters[COUNTER_COLUMN] : nullptr, m_nameEdit, SIGNED_NUMBER_CHARS);
  ::SetDlgItemInt(m_hWnd, IDC_COLUMN_CIRCLE_VERTICES, static_cast<UINT>(b.m_circleVertexCount), TRUE);
  m_outlineColor.SetColorIndex(b.m_outlineColor);
  m_plasterColor.SetColorIndex(b.m_plasterColor);
  m_hatch.m_bitmapId = b.m_fillPattern;
  m_hatch.m_foreground = b.m_hatchForeColor;
  m_hatch.m_background = b.m_hatchBackColor;
  SetDlgItemDouble(this, IDC_COLUMN_PLASTER_THICKNESS, b.m_plasterThickness);
  SetDlgItemDouble(this, IDC_COLUMN_X_LENGTH, b.m_xLength);
  SetDlgItemDouble(this, IDC_COLUMN_Y_LENGTH, b.m_yLength);
  SetDlgItemDouble(this, IDC_COLUMN_DELTA_X, b.m_deltaX);
  SetDlgItemDouble(this, IDC_COLUMN_DELTA_Y, b.m_deltaY);
  SetDlgItemDouble(this, IDC_COLUMN_ELEVATION, b.m_elevation);
  SetDlgItemDouble(this, IDC_COLUMN_UPPER_ELEVATION, b.m_upperElevation);
  return TRUE;
}

void CColumnGeneralPage::OnHatch() { m_hatch.RunOptionsDialog(this, true); }

void CColumnGeneralPage::OnPolygon() {
  // The editor changes an edited polygon column's section itself; rectangular and circular columns have none to edit.
  if (m_column && m_column->m_columnType != COLUMN_TYPE_POLYGON) return;
  CPolygonColumnDlg editor(this, m_column);
  DoModalRefocus(editor);
}

BOOL CColumnGeneralPage::OnKillActive() {
  // A side typed as 0 or left empty keeps the previous one, as OK reads it.
  const NumberRangeField sides[] = {
      {IDC_COLUMN_X_LENGTH, COLUMN_X_LENGTH_RANGE.least, COLUMN_X_LENGTH_RANGE.most, true},
      {IDC_COLUMN_Y_LENGTH, COLUMN_Y_LENGTH_RANGE.least, COLUMN_Y_LENGTH_RANGE.most, true}};
  return CheckNumberRanges(this, sides) && COrvPropertyPage::OnKillActive();
}

void CColumnGeneralPage::OnOK() {
  CColumnSettings& b = Block();
  // An empty or zero size keeps the previous one; the offsets and levels read an empty field as 0.
  GetDlgItemDouble(this, IDC_COLUMN_X_LENGTH, b.m_xLength, 1);
  GetDlgItemDouble(this, IDC_COLUMN_Y_LENGTH, b.m_yLength, 1);
  GetDlgItemDouble(this, IDC_COLUMN_DELTA_X, b.m_deltaX, 0);
  GetDlgItemDouble(this, IDC_COLUMN_DELTA_Y, b.m_deltaY, 0);
  GetDlgItemDouble(this, IDC_COLUMN_ELEVATION, b.m_elevation, 0);
  GetDlgItemDouble(this, IDC_COLUMN_UPPER_ELEVATION, b.m_upperElevation, 0);
  GetDlgItemDouble(this, IDC_COLUMN_PLASTER_THICKNESS, b.m_plasterThickness, 0);
  b.m_circleVertexCount = std::clamp(GetDlgItemIntOr(this, IDC_COLUMN_CIRCLE_VERTICES, kMinCircleVertices),
                                     kMinCircleVertices, kMaxCircleVertices);
  StoreMemberNameField(this, IDC_COLUMN_NAME, m_columnName,
                       m_window ? &m_window->m_nameCounters[COUNTER_COLUMN] : nullptr);
  b.m_fillPattern = m_hatch.m_bitmapId;
  b.m_hatchForeColor = m_hatch.m_foreground;
  b.m_hatchBackColor = m_hatch.m_background;
  b.m_plasterColor = m_plasterColor.GetColorIndex();
  b.m_outlineColor = m_outlineColor.GetColorIndex();
  // The checks come back only now: leaving the page for another must not store them before OK.
  UpdateData(TRUE);
  b.m_pyEnabled = m_checks[0];
  b.m_nxEnabled = m_checks[1];
  b.m_nyEnabled = m_checks[2];
  b.m_pxEnabled = m_checks[3];
  b.m_plaster = m_checks[4];
  COrvPropertyPage::OnOK();
}

// Advanced page

namespace {

const CTextStyleItems kStyleItems = {IDC_COLUMN_NAME_HEIGHT,   IDC_COLUMN_NAME_COLOR,    IDC_COLUMN_NAME_FONT,
                                     IDC_COLUMN_NAME_OFFSET_X, IDC_COLUMN_NAME_OFFSET_Y, IDC_COLUMN_SIZE_HEIGHT,
                                     IDC_COLUMN_SIZE_COLOR,    IDC_COLUMN_SIZE_FONT,     IDC_COLUMN_SIZE_OFFSET_X,
                                     IDC_COLUMN_SIZE_OFFSET_Y};

}  // namespace

CColumnAdvancedPage::CColumnAdvancedPage()
    : CMemberTextsPage(IDD_COLUMN_ADVANCED, &kStyleItems, nullptr, SIGNED_NUMBER_CHARS) {}

CTextStyleFields CColumnAdvancedPage::StyleFields() { return MemberTextStyle(Block()); }

BOOL CColumnAdvancedPage::OnInitDialog() {
  CMemberTextsPage::OnInitDialog();
  m_texture.Attach(this, IDC_COLUMN_TEXTURE);
  // The settings keep the texture of new columns in the text after the polygon file's name.
  m_texture.SetTexture(Block().m_polygonSection);
  return TRUE;
}

void CColumnAdvancedPage::OnOK() {
  CColumnSettings& b = Block();
  char texture[COLUMN_TEXTURE_SIZE] = {};
  m_texture.GetTextureName(texture);
  std::snprintf(b.m_polygonSection, sizeof b.m_polygonSection, "%s", texture);
  CMemberTextsPage::OnOK();
}

// The sheet

CColumnSettingsSheet::CColumnSettingsSheet(CDrawingWnd* window, char* columnName, CColumn* column)
    : CBaseSheet(IDS_COLUMN_SETTINGS, &g_columnSheetPage, window), m_general(window, columnName, column) {
  AddPage(&m_general);
  AddPage(&m_advanced);
}
