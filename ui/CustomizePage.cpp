// The commands page of the customization sheet.
#include "ui/CustomizePage.h"

#include "resources/ui.h"
#include "ui/OrvToolbarCustomize.h"
#include "ui/ToolbarButton.h"
#include "ui/ToolbarImages.h"

// Fills the page from the sheet's category lists and describes the button the user picks. The
// combo's items carry pointers to lists of buttons; choosing one puts its buttons into the grid
// or, for the all-commands category, into the text list, and only one of the two controls is
// shown. Selections in either control end in OnButtonSelected. The page deletes none of the
// buttons it points to.
IMPLEMENT_DYNAMIC(CCustomizePage, COrvPropertyPage)

BEGIN_MESSAGE_MAP(CCustomizePage, COrvPropertyPage)
ON_CBN_SELCHANGE(IDC_CUSTOMIZE_CATEGORY, OnCategorySelChange)
ON_BN_CLICKED(IDC_CUSTOMIZE_BUTTONS, OnGridSelection)
ON_CONTROL(LBN_SELCHANGE, IDC_CUSTOMIZE_COMMANDS, OnCommandSelection)
END_MESSAGE_MAP()

CCustomizePage::CCustomizePage() : COrvPropertyPage(IDD_CUSTOMIZE_COMMANDS) {}

CCustomizePage::~CCustomizePage() = default;

COrvToolbarCustomize* CCustomizePage::Sheet() const { return dynamic_cast<COrvToolbarCustomize*>(GetParent()); }

void CCustomizePage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CUSTOMIZE_COMMANDS, m_commandList);
  DDX_Control(pDX, IDC_CUSTOMIZE_CATEGORY, m_categoryCombo);
  DDX_Control(pDX, IDC_CUSTOMIZE_BUTTONS, m_buttonsList);
  DDX_Text(pDX, IDC_CUSTOMIZE_DESCRIPTION, m_description);
  // While the flag is off, an exchange in either direction leaves both the combo and m_category
  // alone.
  if (m_exchangeCategory) DDX_CBString(pDX, IDC_CUSTOMIZE_CATEGORY, m_category);
}

BOOL CCustomizePage::OnInitDialog() {
  // The base call runs the first data exchange, which attaches the control members; they have no
  // windows to work on before it.
  COrvPropertyPage::OnInitDialog();
  m_buttonsList.SetImageStore(&g_toolbarImages);
  m_buttonsList.EnableDragDrop(TRUE);
  if (COrvToolbarCustomize* sheet = Sheet()) sheet->FillCategoryCombo(&m_categoryCombo);
  m_categoryCombo.SetCurSel(0);
  // SetCurSel sends no selection-change notification, so the first category is shown by a direct
  // call.
  OnCategoryChanged();
  return TRUE;
}

void CCustomizePage::OnCategoryChanged() {
  // Emptying the grid reports a selection change; the category in the combo must not be read back meanwhile.
  m_exchangeCategory = FALSE;
  m_buttonsList.RemoveAllButtons();
  m_exchangeCategory = TRUE;
  m_commandList.ResetContent();
  const int selection = m_categoryCombo.GetCurSel();
  if (selection != CB_ERR) {
    // Brings the chosen category's name into m_category, which the comparison below needs.
    UpdateData(TRUE);
    auto* list = static_cast<CObList*>(m_categoryCombo.GetItemDataPtr(selection));
    const bool allCommands = m_category == m_allCommandsName;
    // GetItemDataPtr reports failure as -1 cast to a pointer, so null alone is not a sufficient
    // test.
    if (list && list != reinterpret_cast<CObList*>(-1)) {
      for (POSITION pos = list->GetHeadPosition(); pos;) {
        auto* button = static_cast<COrvToolbarButton*>(list->GetNext(pos));
        if (allCommands) {
          const int item = m_commandList.AddString(button->m_text);
          // The button goes on the index AddString returned, since sorting may place the entry
          // anywhere; a negative result means it was not added.
          if (item >= 0) m_commandList.SetItemDataPtr(item, button);
        } else {
          m_buttonsList.AddButton(button);
        }
      }
    }
    m_commandList.EnableWindow(allCommands);
    m_commandList.ShowWindow(allCommands ? SW_SHOW : SW_HIDE);
    m_buttonsList.EnableWindow(!allCommands);
    m_buttonsList.ShowWindow(allCommands ? SW_HIDE : SW_SHOW);
  }
  m_buttonsList.Invalidate();
  m_buttonsList.UpdateWindow();
}

void CCustomizePage::OnCommandSelection() {
  COrvToolbarButton* button = nullptr;
  const int item = m_commandList.GetCurSel();
  if (item != LB_ERR) button = static_cast<COrvToolbarButton*>(m_commandList.GetItemDataPtr(item));
  if (button == reinterpret_cast<COrvToolbarButton*>(-1)) button = nullptr;
  OnButtonSelected(button);
}

void CCustomizePage::OnButtonSelected(COrvToolbarButton* button) {
  m_selectedButton = button;
  m_description.Empty();
  // A button with a command shows the frame's message text for it, or nothing if there is no frame
  // window; one with command 0 shows its own text.
  if (button && button->m_commandId != 0) {
    COrvToolbarCustomize* sheet = Sheet();
    CFrameWnd* frame = sheet ? sheet->GetFrame() : nullptr;
    if (frame && frame->m_hWnd) frame->GetMessageString(button->m_commandId, m_description);
  } else if (button) {
    m_description = button->m_text;
  }
  SetDlgItemText(IDC_CUSTOMIZE_DESCRIPTION, m_description);
}
