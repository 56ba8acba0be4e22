// The base of the program's settings and design sheets, and of their pages.
#pragma once

#include <vector>

#include "platform/framework.h"

// The one common base of the program's property pages; the caption comes from the page's template. Help asked
// for on a page (F1, the sheet's help) opens the context help file on the page's topic, or says why it cannot.
class COrvPropertyPage : public CPropertyPage {
  DECLARE_DYNCREATE(COrvPropertyPage)

 public:
  COrvPropertyPage();
  explicit COrvPropertyPage(UINT templateId);
  ~COrvPropertyPage() override;

 protected:
  afx_msg void OnHelp();
  DECLARE_MESSAGE_MAP()
};

// A sheet without an Apply button and with the caption's help button. Every page is initialised before the sheet
// shows, so OK can read pages the user never opened; the sheet opens on the page the user last had open (when the
// general option says so) and stores the active page in the caller's integer when it closes. AddButton puts extra
// push buttons in the button row, right to left.
class CBaseSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CBaseSheet)

 public:
  // `rememberedPage` lives as long as the program (one per sheet kind); null: always the first page.
  CBaseSheet(UINT captionId, int* rememberedPage, CWnd* parent);
  ~CBaseSheet() override;

  BOOL OnInitDialog() override;
  BOOL DestroyWindow() override;

  // A push button of the existing one's size, one button width and an eighth to its left, with the sheet's font and
  // a string-table caption; `style` is added to WS_CHILD | WS_VISIBLE. The sheet owns it.
  void AddButton(UINT existingId, UINT newId, UINT captionId, DWORD style);
  // Runs the sheet as a wizard (every page is not visited first), then refocuses as DoModalRefocus does.
  INT_PTR DoModalWizard();

  int GetExtraButtonCount() const { return static_cast<int>(m_buttons.size()); }
  CButton* GetExtraButton(int index) const { return m_buttons[static_cast<size_t>(index)]; }

 protected:
  int* m_rememberedPage;
  BYTE m_activateAll = 1;
  std::vector<CButton*> m_buttons;  // owned
};
