// "Tekil Temel Ayarları": the defaults of new single footings, or one footing being edited, and the window's
// single-footing counter.
#include "structure/SingleFootingSettingsSheet.h"

#include "model/ObjectSettings.h"
#include "model/SettingsRanges.h"
#include "resources/shared.h"
#include "resources/structure.h"
#include "shell/DrawingWnd.h"
#include "structure/MemberSheetItems.h"
#include "structure/SingleFooting.h"
#include "structure/TableCells.h"
#include "ui/DialogItems.h"
#include "ui/NumericChars.h"
#include "ui/ParamValueCheck.h"

namespace {

// The page the sheet opens on next time, for as long as the program runs.
int g_footingSheetPage = 0;

// The eccentricities are recomputed on the second tick after the last keystroke.
constexpr UINT_PTR kRecomputeTimer = 1000;
// A change waits for one tick to become due and for the next to be applied, so the delay is
// between 500 and 1000 ms. A key pressed 200 ms after a tick is marked due 300 ms later and
// applied 800 ms after the press.
constexpr UINT kRecomputeTick = 500;

// Both pages read and write this one shared block through the reference, so g_objectSettings must
// be set before the sheet opens; it is dereferenced without a test.
CSingleFootingSettings& SingleFootingSettingsSheetBlock() { return g_objectSettings->m_singleFooting; }

// The eight number fields of the general page.
const int kFootingEdits[8] = {IDC_FOOTING_WIDTH,          IDC_FOOTING_HEIGHT,    IDC_FOOTING_DELTA_X,
                              IDC_FOOTING_DELTA_Y,        IDC_FOOTING_IN_OFFSET, IDC_FOOTING_HEIGHT_BY_COLUMN,
                              IDC_FOOTING_HEIGHT_BY_SIDE, IDC_FOOTING_ELEVATION};

}  // namespace

// General page

BEGIN_MESSAGE_MAP(CSingleFootingPage, COrvPropertyPage)
ON_EN_CHANGE(IDC_FOOTING_WIDTH, OnWidthChange)
ON_EN_CHANGE(IDC_FOOTING_HEIGHT, OnHeightChange)
ON_WM_TIMER()
END_MESSAGE_MAP()

CSingleFootingPage::CSingleFootingPage(CDrawingWnd* window, char* footingName)
    : COrvPropertyPage(IDD_SINGLE_FOOTING_GENERAL), m_window(window), m_footingName(footingName) {}

void CSingleFootingPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  // The check box is exchanged with the page's own byte and not with the settings block, because
  // the exchange can run while the sheet is still open.
  DDXCheckByte(pDX, IDC_FOOTING_DRAW_IN, m_drawIn);
}

BOOL CSingleFootingPage::OnInitDialog() {
  const CSingleFootingSettings& b = SingleFootingSettingsSheetBlock();
  // Loaded before the base call, since MFC's dialog start runs DoDataExchange and shows this byte
  // in the check box.
  m_drawIn = b.m_drawIn;
  // Writing an edit field raises its change notice. Without the guard, filling the width and
  // height below would mark them as typed, and the timer would then replace the stored
  // eccentricities with computed ones.
  CFillingGuard hold(m_holding);
  COrvPropertyPage::OnInitDialog();
  for (int i = 0; i < 8; ++i) m_edits[i].SubclassWithChars(this, kFootingEdits[i], SIGNED_NUMBER_CHARS);
  m_color.Attach(this, IDC_FOOTING_COLOR);
  m_inColor.Attach(this, IDC_FOOTING_IN_COLOR);
  m_lineColor.Attach(this, IDC_FOOTING_LINE_COLOR);
  SetDlgItemDouble(this, IDC_FOOTING_ELEVATION, b.m_elevation);
  // Placement 3 is the free one, where the user types the eccentricities. Under any other value
  // they are results, so both fields are disabled and follow the sizes.
  m_automatic = m_placement == 3 ? 0 : 1;
  if (m_automatic) {
    EnableDlgItem(this, IDC_FOOTING_DELTA_X, 0);
    EnableDlgItem(this, IDC_FOOTING_DELTA_Y, 0);
  }
  // Without a window there is no counter to offer, so a null pointer is passed in its place; OnOK
  // makes the same choice when it stores the name.
  OpenMemberNameField(this, IDC_FOOTING_NAME_PREFIX, IDC_FOOTING_NAME, m_footingName,
                      m_window ? &m_window->m_nameCounters[COUNTER_SINGLE_FOOTING] : nullptr, m_nameEdit,
                      SIGNED_NUMBER_CHARS);
  SetDlgItemDouble(this, IDC_FOOTING_WIDTH, b.m_width);
  SetDlgItemDouble(this, IDC_FOOTING_HEIGHT, b.m_height);
  SetDlgItemDouble(this, IDC_FOOTING_DELTA_X, b.m_deltaX);
  SetDlgItemDouble(this, IDC_FOOTING_DELTA_Y, b.m_deltaY);
  SetDlgItemDouble(this, IDC_FOOTING_HEIGHT_BY_COLUMN, b.m_heightByColumn);
  SetDlgItemDouble(this, IDC_FOOTING_HEIGHT_BY_SIDE, b.m_heightBySide);
  SetDlgItemDouble(this, IDC_FOOTING_IN_OFFSET, b.m_inOffset);
  m_color.SetColorIndex(b.m_color);
  m_inColor.SetColorIndex(b.m_inColor);
  m_lineColor.SetColorIndex(b.m_lineColor);
  // The working copies start from the stored sizes, so applying a change of one side computes with
  // the other side as it was last applied.
  m_width = b.m_width;
  m_height = b.m_height;
  m_eccentricityX = b.m_deltaX;
  m_eccentricityY = b.m_deltaY;
  m_widthState = m_heightState = SIZE_IDLE;
  // SetTimer returns 0 when it fails. The page still works then: a changed size stays pending and
  // OnOK applies it.
  m_timing = SetTimer(kRecomputeTimer, kRecomputeTick, nullptr) ? 1 : 0;
  return TRUE;
}

// Only notes the change. A further keystroke while the width is already due sets it back to
// changed, which restarts the wait.
void CSingleFootingPage::OnWidthChange() {
  if (m_automatic && !m_holding) m_widthState = SIZE_CHANGED;
}

void CSingleFootingPage::OnHeightChange() {
  if (m_automatic && !m_holding) m_heightState = SIZE_CHANGED;
}

void CSingleFootingPage::OnTimer(UINT_PTR id) {
  if (id != kRecomputeTimer) {
    COrvPropertyPage::OnTimer(id);
    return;
  }
  // The two sizes step independently, so one can be due while the other has just changed.
  StepSize(m_widthState, true);
  StepSize(m_heightState, false);
}

// Moves at most one state per call. The else keeps a change from becoming due and being applied on
// the same tick.
void CSingleFootingPage::StepSize(int& state, bool alongX) {
  if (state == SIZE_CHANGED) {
    state = SIZE_DUE;
  } else if (state == SIZE_DUE) {
    state = SIZE_IDLE;
    ApplySize(alongX);
  }
}

void CSingleFootingPage::ApplySize(bool alongX) {
  CFillingGuard hold(m_holding);
  GetDlgItemDouble(this, alongX ? IDC_FOOTING_WIDTH : IDC_FOOTING_HEIGHT, alongX ? m_width : m_height, 1);
  // Both eccentricities are recomputed, but only the one along the changed side is written below.
  // X depends on the widths alone and Y on the heights alone, so the other has not moved.
  RecomputeEccentricities();
  if (alongX)
    SetDlgItemDouble(this, IDC_FOOTING_DELTA_X, m_eccentricityX);
  else
    SetDlgItemDouble(this, IDC_FOOTING_DELTA_Y, m_eccentricityY);
}

// Works on the page's members only and touches no control. With a footing of 2.0 by 1.5 and a
// column of 0.4 by 0.3, placement 0 gives (0.8, 0.6), placement 1 at position 2 gives (1.6, 1.2),
// and placement 2 at position 0 gives (0, 0.6).
void CSingleFootingPage::RecomputeEccentricities() {
  // The position indexes the four-row tables below, so a value outside 0 to 3 must leave here; the
  // eccentricities then keep their last values.
  if (m_position < 0 || m_position > 3) return;
  const double w = m_width, h = m_height, cw = m_columnWidth, ch = m_columnHeight;
  // Per position, as the footing places itself: corners upper-left, upper-right, lower-right, lower-left; sides
  // left, top, right, bottom.
  const double corner[4][2] = {{0, 0}, {w - cw, 0}, {w - cw, h - ch}, {0, h - ch}};
  const double side[4][2] = {{0, (h - ch) / 2}, {(w - cw) / 2, 0}, {w - cw, (h - ch) / 2}, {(w - cw) / 2, h - ch}};
  switch (m_placement) {
    case 0:
      m_eccentricityX = (w - cw) / 2;
      m_eccentricityY = (h - ch) / 2;
      break;
    case 1:
      m_eccentricityX = corner[m_position][0];
      m_eccentricityY = corner[m_position][1];
      break;
    case 2:
      m_eccentricityX = side[m_position][0];
      m_eccentricityY = side[m_position][1];
      break;
    default:
      break;
  }
}

// MFC calls this when the user leaves the page and also when OK is pressed, so OnOK is reached
// with sizes that have passed the check. A FALSE result keeps the page active.
BOOL CSingleFootingPage::OnKillActive() {
  // The sides and heights are held to what a footing can have, as a file's are. An empty field is a size of 0, which
  // only the edge's height may be.
  const auto field = [](int item, const CSettingsRange& range, bool emptyIsZero = false) {
    return NumberRangeField{item, range.least, range.most, emptyIsZero};
  };
  const NumberRangeField sizes[] = {field(IDC_FOOTING_WIDTH, FOOTING_X_RANGE),
                                    field(IDC_FOOTING_HEIGHT, FOOTING_Y_RANGE),
                                    field(IDC_FOOTING_HEIGHT_BY_COLUMN, FOOTING_HEIGHT_AT_COLUMN_RANGE),
                                    field(IDC_FOOTING_HEIGHT_BY_SIDE, FOOTING_HEIGHT_AT_EDGE_RANGE, true)};
  // The ranges are checked first; a refused size ends the expression there and the base handler
  // does not run.
  return CheckNumberRanges(this, sizes) && COrvPropertyPage::OnKillActive();
}

void CSingleFootingPage::OnOK() {
  // A size typed just before OK counts as if its ticks had passed.
  if (m_widthState != SIZE_IDLE) ApplySize(true);
  // Pending sizes are applied before the fields are read, because applying rewrites the
  // eccentricity fields that are read further down.
  if (m_heightState != SIZE_IDLE) ApplySize(false);
  m_widthState = m_heightState = SIZE_IDLE;
  CSingleFootingSettings& b = SingleFootingSettingsSheetBlock();
  // Cleared first, so that a field whose read delivers nothing is stored as 0 and not as its
  // previous value.
  for (double* field : {&b.m_elevation, &b.m_width, &b.m_height, &b.m_deltaX, &b.m_deltaY, &b.m_heightByColumn,
                        &b.m_heightBySide, &b.m_inOffset})
    *field = 0;
  GetDlgItemDouble(this, IDC_FOOTING_ELEVATION, b.m_elevation, 0);
  GetDlgItemDouble(this, IDC_FOOTING_WIDTH, b.m_width, 0);
  GetDlgItemDouble(this, IDC_FOOTING_HEIGHT, b.m_height, 0);
  GetDlgItemDouble(this, IDC_FOOTING_DELTA_X, b.m_deltaX, 0);
  GetDlgItemDouble(this, IDC_FOOTING_DELTA_Y, b.m_deltaY, 0);
  GetDlgItemDouble(this, IDC_FOOTING_HEIGHT_BY_COLUMN, b.m_heightByColumn, 0);
  GetDlgItemDouble(this, IDC_FOOTING_HEIGHT_BY_SIDE, b.m_heightBySide, 0);
  GetDlgItemDouble(this, IDC_FOOTING_IN_OFFSET, b.m_inOffset, 0);
  b.m_color = m_color.GetColorIndex();
  b.m_inColor = m_inColor.GetColorIndex();
  b.m_lineColor = m_lineColor.GetColorIndex();
  // The check comes back only now: leaving the page for another must not store it before OK.
  UpdateData(TRUE);
  b.m_drawIn = m_drawIn;
  StoreMemberNameField(this, IDC_FOOTING_NAME, m_footingName,
                       m_window ? &m_window->m_nameCounters[COUNTER_SINGLE_FOOTING] : nullptr);
  // Killed only if SetTimer succeeded, and the flag is cleared with it so that it keeps telling
  // whether the timer runs.
  if (m_timing) KillTimer(kRecomputeTimer);
  m_timing = 0;
  COrvPropertyPage::OnOK();
}

// Text page

namespace {

const CTextStyleItems kFootingStyleItems = {
    IDC_FOOTING_NAME_HEIGHT,   IDC_FOOTING_NAME_COLOR,   IDC_FOOTING_NAME_FONT,  IDC_FOOTING_NAME_OFFSET_X,
    IDC_FOOTING_NAME_OFFSET_Y, IDC_FOOTING_SIZE_HEIGHT,  IDC_FOOTING_SIZE_COLOR, IDC_FOOTING_SIZE_FONT,
    IDC_FOOTING_SIZE_OFFSET_X, IDC_FOOTING_SIZE_OFFSET_Y};

}  // namespace

CSingleFootingTextPage::CSingleFootingTextPage()
    : CMemberTextsPage(IDD_SINGLE_FOOTING_TEXTS, &kFootingStyleItems, nullptr, SIGNED_NUMBER_CHARS) {}

// Hands out pointers into the live settings block, so whatever is written through them changes the
// defaults directly.
CTextStyleFields CSingleFootingTextPage::StyleFields() {
  CSingleFootingSettings& b = SingleFootingSettingsSheetBlock();
  // The values are matched by position: font, height, colour and two offsets for the name, then
  // the same for the size. The control list above has another order, with the font third.
  return {&b.m_nameFont, &b.m_nameTextHeight, &b.m_nameTextColor, &b.m_nameOffset[0], &b.m_nameOffset[1],
          &b.m_sizeFont, &b.m_sizeTextHeight, &b.m_sizeTextColor, &b.m_sizeOffset[0], &b.m_sizeOffset[1]};
}

// The sheet

CSingleFootingSettingsSheet::CSingleFootingSettingsSheet(CDrawingWnd* window, char* footingName,
                                                         const CSingleFooting* footing)
    : CBaseSheet(IDS_SINGLE_FOOTING_SETTINGS, &g_footingSheetPage, window), m_general(window, footingName) {
  // Without a footing the page keeps placement 3 and a column of 0 by 0, so the defaults are
  // edited with free eccentricities.
  if (footing) {
    m_general.m_placement = footing->m_placement;
    m_general.m_position = footing->m_position;
    // The box holds two opposite corners as x, y, x, y. A box of {1.0, 2.0, 1.4, 2.6} gives a
    // column of 0.4 by 0.6.
    m_general.m_columnWidth = footing->m_columnBox[2] - footing->m_columnBox[0];
    m_general.m_columnHeight = footing->m_columnBox[3] - footing->m_columnBox[1];
  }
  // The order of adding sets the page numbers that g_footingSheetPage remembers: 0 for the general
  // page, 1 for the texts. Both pages are members of the sheet and so live as long as it does.
  AddPage(&m_general);
  AddPage(&m_texts);
}
