// Menu buttons: an entry of the menu bar, an item of a popup menu or a toolbar button with a drop-down arrow, and
// the maximised child's system-menu and caption buttons on the menu bar.
#pragma once

#include "platform/framework.h"
#include "ui/ToolbarButton.h"

class COrvPopupMenu;

// The text of a menu item by position, whatever its length.
CString GetMenuItemText(HMENU menu, int position);

class COrvToolbarMenuButton : public COrvToolbarButton {
  DECLARE_SERIAL(COrvToolbarMenuButton)

 public:
  COrvToolbarMenuButton();
  COrvToolbarMenuButton(UINT commandId, HMENU menu, int image, LPCTSTR text);
  ~COrvToolbarMenuButton() override;

  void Serialize(CArchive& ar) override;
  void CopyButton(const COrvToolbarButton* source) override;
  void DrawButton(CDC* pDC, const CRect& rect, CToolbarImages* images, BOOL horizontal, BOOL customizing,
                  BOOL hot) override;
  CSize MeasureButton(CDC* pDC, CSize defaultSize, BOOL horizontal) override;
  BOOL ClickButton(CWnd* bar, BOOL openNow) override;
  void SetParentBar(CWnd* bar) override;
  BOOL IsStorable() const override { return TRUE; }
  BOOL DrawsHotBorder() const override { return FALSE; }
  void ClosePopup() override;
  virtual void LoadFromMenu(HMENU menu);
  // A new popup menu of the sub-items (the caller destroys it), or null when there are none.
  virtual HMENU BuildPopupMenu();

  BOOL OpenSubMenu(CWnd* window);
  void DrawAsMenuItem(CDC* pDC, const CRect& rect, CToolbarImages* images, BOOL customizing, BOOL hot);
  BOOL HasSubItems() const { return !m_subItems.IsEmpty(); }
  COrvPopupMenu* GetOpenPopup() const { return m_openPopup; }
  // Called by the popup when it goes.
  void ForgetPopup() { m_openPopup = nullptr; }
  CWnd* GetParentBar() const { return m_parentBar; }

  CObList m_subItems{10};  // COrvToolbarButton*, owned
  BOOL m_hasArrow = FALSE;
  BOOL m_inPopup = FALSE;
  BOOL m_isDefault = FALSE;

 protected:
  void DeleteSubItems();
  // Destroys the open popup without letting it close the popups above it.
  void DestroyOpenPopup();

  COrvPopupMenu* m_openPopup = nullptr;
  CWnd* m_parentBar = nullptr;
};

class COrvToolbarSystemMenuButton : public COrvToolbarMenuButton {
  DECLARE_SERIAL(COrvToolbarSystemMenuButton)

 public:
  COrvToolbarSystemMenuButton();
  COrvToolbarSystemMenuButton(HMENU systemMenu, HICON icon);

  void Serialize(CArchive&) override {}
  void CopyButton(const COrvToolbarButton* source) override;
  void DrawButton(CDC* pDC, const CRect& rect, CToolbarImages* images, BOOL horizontal, BOOL customizing,
                  BOOL hot) override;
  CSize MeasureButton(CDC* pDC, CSize defaultSize, BOOL horizontal) override;
  BOOL OnDoubleClick(CWnd* bar) override;
  void LoadFromMenu(HMENU menu) override { m_systemMenu = menu; }
  HMENU BuildPopupMenu() override;
  BOOL IsStorable() const override { return FALSE; }

  HICON m_icon = nullptr;
  HMENU m_systemMenu = nullptr;
};

class COrvToolbarMenuButtonsButton : public COrvToolbarButton {
  DECLARE_DYNCREATE(COrvToolbarMenuButtonsButton)

 public:
  COrvToolbarMenuButtonsButton();
  explicit COrvToolbarMenuButtonsButton(UINT systemCommand);

  void Serialize(CArchive&) override {}
  void CopyButton(const COrvToolbarButton* source) override;
  void DrawButton(CDC* pDC, const CRect& rect, CToolbarImages* images, BOOL horizontal, BOOL customizing,
                  BOOL hot) override;
  CSize MeasureButton(CDC* pDC, CSize defaultSize, BOOL horizontal) override;
  BOOL IsStorable() const override { return FALSE; }
  BOOL DrawsHotBorder() const override { return FALSE; }

  UINT m_systemCommand = 0;
};
