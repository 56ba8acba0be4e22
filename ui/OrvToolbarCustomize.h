// The customization sheet: while it is open the bars are customized and the rest of the main frame waits; it keeps
// the catalogue of commands by category that its commands page shows.
#pragma once

#include <vector>

#include "platform/framework.h"
#include "ui/CustomizePage.h"
#include "ui/KeyboardPage.h"
#include "ui/ToolbarsPage.h"

class COrvToolBar;
class COrvToolbarButton;

class COrvToolbarCustomize : public CPropertySheet {
  DECLARE_DYNAMIC(COrvToolbarCustomize)

 public:
  explicit COrvToolbarCustomize(CFrameWnd* frame);
  ~COrvToolbarCustomize() override;

  // The category named by the string of the toolbar resource, holding that toolbar's commands.
  BOOL AddToolbarCategory(UINT resourceId);
  // FALSE when the toolbar resource cannot be read; commands left out of this edition are not listed.
  BOOL AddToolbarToCategory(LPCTSTR category, UINT resourceId);
  // A copy of the button named for the catalogue goes before `position` (-1: at the end), and into "Bütün Komutlar"
  // too; a command a category holds already is not listed twice.
  void AddButtonToCategory(LPCTSTR category, const COrvToolbarButton* button, int position);
  // Every category in its order with its buttons as item data, then "Bütün Komutlar".
  void FillCategoryCombo(CComboBox* combo);
  // A bar shown or hidden while the sheet is open.
  void OnToolbarVisibilityChanged(COrvToolBar* bar, BOOL shown);

  // The buttons of a category (COrvToolbarButton*), or null.
  CObList* GetCategory(LPCTSTR name) const;
  const CStringList& GetCategoryNames() const { return m_categoryNames; }
  const CString& GetAllCommandsName() const { return m_allCommandsName; }
  CFrameWnd* GetFrame() const { return m_frame; }

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  CCustomizePage m_commandsPage;
  CToolbarsPage m_toolbarsPage;
  CKeyboardPage m_keyboardPage;

 protected:
  afx_msg void OnDestroy();
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

 private:
  // Customization starts: the frame's children other than the bars wait, the bars take buttons.
  void BeginCustomizing();
  void EndCustomizing();

  CMapStringToOb m_categories{10};  // name -> CObList* of owned buttons
  CStringList m_categoryNames;
  CString m_allCommandsName;
  CFrameWnd* m_frame;
  std::vector<HWND> m_disabledChildren;
  BOOL m_customizing = FALSE;
};

// The open sheet, or null.
extern COrvToolbarCustomize* g_customizeSheet;

// Command 11700: the sheet for the main frame, with the catalogue from the category toolbars 15013 to 15025. While a
// sheet is open it is brought forward instead. Returns the sheet, or null when it could not be made.
COrvToolbarCustomize* OpenCustomizeSheet(CFrameWnd* frame);

// The toolbars context menu (menu 202) at a screen point, owned by the main frame: the user's toolbars named in
// their entries, the entries of toolbars that do not exist taken out.
void ShowToolbarsMenu(CFrameWnd* frame, CPoint screen);
