// "Genel Ayarlar": the plan windows' colours, picking and nodes, the autosave, the primitive objects' colour and line
// type and the general options, stored as the defaults and, on request, copied into every open window.
#include "shell/GeneralSettingsDlg.h"

#include <cstring>

#include "foundation/TextUtils.h"
#include "model/GeneralOptions.h"
#include "model/ModelHelpers.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/SettingsRanges.h"
#include "model/Story.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "ui/DialogItems.h"
#include "ui/ParamValueCheck.h"

namespace {

// Loads the dialog's controls from the global drafting and general option records and, when the
// user accepts, writes them back. OnInitDialog and OnOK move the colours, numbers and line type by
// hand, while the check boxes travel through DoDataExchange. Both routes write straight into the
// shared records, so OnOK checks the number ranges before it stores anything. Once all is stored,
// the drafting settings can be passed on to the windows of the open project.
constexpr int kColourIds[] = {IDC_GENERAL_BACKGROUND,       IDC_GENERAL_GRID,        IDC_GENERAL_SELECTED,
                              IDC_GENERAL_PRIMITIVE_COLOUR, IDC_GENERAL_AXIS_BORDER, IDC_GENERAL_AXIS_COLOUR,
                              IDC_GENERAL_NODE_COLOUR};

// The stored colour each button shows, in the buttons' order.
int32_t* ColourFields(CDraftingSettings& drafting, int index) {
  // The order must match kColourIds, since both are read with the same index: 3 pairs
  // IDC_GENERAL_PRIMITIVE_COLOUR with m_color. The pointers lead into the caller's record, so
  // writing through one changes the setting itself. The index is not checked and must stay below
  // kColourCount.
  int32_t* fields[] = {&drafting.m_backgroundColor, &drafting.m_gridColor,       &drafting.m_selectedColor,
                       &drafting.m_color,           &drafting.m_axisBorderColor, &drafting.m_columnAxisColor,
                       &drafting.m_nodeColor};
  return fields[index];
}

constexpr char kDigits[] = "0123456789";
constexpr char kDigitsAndPoint[] = "0123456789.";

// Text without leading digits, an empty field included, gives 0.
int ReadInt(HWND dialog, int id) {
  char text[32] = {};
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  return static_cast<int>(std::strtol(text, nullptr, 10));
}

}  // namespace

CGeneralSettingsDlg::CGeneralSettingsDlg(CWnd* parent) : CBaseDialog(parent, IDD_GENERAL_SETTINGS) {}

BOOL CGeneralSettingsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // Without both records there is nothing to show or store, so the dialog ends as cancelled before
  // any control is set up.
  if (!g_objectSettings || !g_generalOptions) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  CDraftingSettings& drafting = g_objectSettings->m_drafting;
  for (int i = 0; i < kColourCount; ++i) {
    m_colours[i].Attach(this, kColourIds[i]);
    m_colours[i].SetColorIndex(*ColourFields(drafting, i));
  }
  m_nodeRadius.SubclassWithChars(this, IDC_GENERAL_NODE_RADIUS, kDigits);
  m_pickDistance.SubclassWithChars(this, IDC_GENERAL_PICK_DISTANCE, kDigits);
  m_autosaveMinutes.SubclassWithChars(this, IDC_GENERAL_AUTOSAVE_MINUTES, kDigits);
  m_nodeSnap.SubclassWithChars(this, IDC_GENERAL_NODE_SNAP, kDigitsAndPoint);
  ::SetDlgItemInt(m_hWnd, IDC_GENERAL_NODE_RADIUS, static_cast<UINT>(drafting.m_nodeRadius), FALSE);
  ::SetDlgItemInt(m_hWnd, IDC_GENERAL_PICK_DISTANCE, static_cast<UINT>(drafting.m_pickDistance), FALSE);
  ::SetDlgItemInt(m_hWnd, IDC_GENERAL_AUTOSAVE_MINUTES, static_cast<UINT>(g_generalOptions->m_autosaveMinutes), FALSE);
  SetDlgItemDouble(this, IDC_GENERAL_NODE_SNAP, drafting.m_nodeSkipFactor);
  ::CheckDlgButton(m_hWnd, IDC_GENERAL_AUTOSAVE, g_generalOptions->m_autosave ? BST_CHECKED : BST_UNCHECKED);
  ::CheckDlgButton(m_hWnd, IDC_GENERAL_APPLY_TO_WINDOWS, BST_CHECKED);
  HWND lineTypes = ::GetDlgItem(m_hWnd, IDC_GENERAL_LINE_TYPE);
  // The list has to be filled before the stored line type is selected, because CB_SELECTSTRING
  // finds only entries already in it.
  FillLineTypeCombo(lineTypes);
  ::SendMessageA(lineTypes, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(drafting.m_lineType));
  return TRUE;
}

void CGeneralSettingsDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDialog::DoDataExchange(pDX);
  // The exchange tests the records itself because it can run from the base class's initialisation,
  // before OnInitDialog makes its own test.
  if (!g_objectSettings || !g_generalOptions) return;
  CDraftingSettings& drafting = g_objectSettings->m_drafting;
  DDXCheckByte(pDX, IDC_GENERAL_REMEMBER_PAGE, g_generalOptions->m_rememberSheetPage);
  DDXCheckByte(pDX, IDC_GENERAL_OPEN_LAST, g_generalOptions->m_openLastProject);
  DDXCheckByte(pDX, IDC_GENERAL_KEEP_BACKUP, g_generalOptions->m_keepBackup);
  DDXCheckByte(pDX, IDC_GENERAL_RIGHT_MENU, g_generalOptions->m_rightButtonMenu);
  DDXCheckByte(pDX, IDC_GENERAL_COLUMN_AXES, drafting.m_drawColumnAxes);
  DDXCheckByte(pDX, IDC_GENERAL_FAST_DRAWING, drafting.m_fastDrawing);
  DDXCheckByte(pDX, IDC_GENERAL_TURKISH_TEXT, drafting.m_turkishTextFiles);
  DDXCheckByte(pDX, IDC_GENERAL_PASTE_COORDINATES, drafting.m_pasteTakesCoordinates);
}

void CGeneralSettingsDlg::OnOK() {
  if (!g_objectSettings || !g_generalOptions) {
    CBaseDialog::OnCancel();
    return;
  }
  // The markers are drawn and searched round every node, and the interval is counted in tenths of a second: each is
  // held to what the program can use, as a settings file's is. An empty field reads as 0.
  const NumberRangeField counts[] = {
      {IDC_GENERAL_NODE_RADIUS, NODE_RADIUS_RANGE.least, NODE_RADIUS_RANGE.most, true},
      {IDC_GENERAL_PICK_DISTANCE, PICK_DISTANCE_RANGE.least, PICK_DISTANCE_RANGE.most, true},
      {IDC_GENERAL_AUTOSAVE_MINUTES, AUTOSAVE_MINUTES_RANGE.least, AUTOSAVE_MINUTES_RANGE.most, true}};
  // Nothing has been stored up to here, so a number out of range leaves every setting as it was
  // and the dialog open.
  if (!CheckNumberRanges(this, counts)) return;
  CDraftingSettings& drafting = g_objectSettings->m_drafting;
  for (int i = 0; i < kColourCount; ++i) *ColourFields(drafting, i) = m_colours[i].GetColorIndex();
  drafting.m_nodeRadius = ReadInt(m_hWnd, IDC_GENERAL_NODE_RADIUS);
  drafting.m_pickDistance = ReadInt(m_hWnd, IDC_GENERAL_PICK_DISTANCE);
  GetDlgItemDouble(this, IDC_GENERAL_NODE_SNAP, drafting.m_nodeSkipFactor, 0);

  // The frame's OnTimer saves once tickCount reaches lastSaveTick plus the minutes times 600. If
  // 7200 ticks have passed and the interval is cut from 30 minutes to 10, the limit of 6000 is
  // already behind, and without the restart below a save would come at the next tick.
  const bool autosave = g_generalOptions->SetAutosave(::IsDlgButtonChecked(m_hWnd, IDC_GENERAL_AUTOSAVE) == BST_CHECKED,
                                                      ReadInt(m_hWnd, IDC_GENERAL_AUTOSAVE_MINUTES));
  // The interval counts from now.
  if (autosave)
    if (CMainFrame* frame = GetProgramMainFrame()) frame->lastSaveTick = frame->tickCount;

  // The buffer has the field's own size, so a longer text is cut to fit with its terminator, and
  // copying the whole zero-filled buffer leaves no remains of the previous name.
  char lineType[sizeof drafting.m_lineType] = {};
  ::GetDlgItemTextA(m_hWnd, IDC_GENERAL_LINE_TYPE, lineType, sizeof lineType);
  std::memcpy(drafting.m_lineType, lineType, sizeof lineType);

  // Read before the base OnOK ends the dialog.
  const bool toOpenWindows = ::IsDlgButtonChecked(m_hWnd, IDC_GENERAL_APPLY_TO_WINDOWS) == BST_CHECKED;
  // The base class's OK runs DoDataExchange in the saving direction, which stores the check boxes.
  // It must come before the windows take the settings, or they would get the old column axes and
  // fast drawing choices.
  CBaseDialog::OnOK();
  if (!toOpenWindows) return;
  CProject* project = GetOpenProject();
  // With no project open, the new values are still kept as the defaults.
  if (!project) return;
  // Storey plans first, then the free drawings.
  for (int32_t i = 0; i < project->GetWindowCount(); ++i)
    if (CDrawingWnd* window = project->GetWindow(i)) window->TakeDisplaySettings(drafting);
}
