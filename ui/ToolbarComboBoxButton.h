// Combo-box buttons: a combo box on a horizontal toolbar in place of a command button, whose items and selection
// the button keeps for every copy, and whose text goes to the running command; and the functions that fill and
// read them by command.
#pragma once

#include <string>
#include <vector>

#include "platform/framework.h"
#include "ui/ToolbarButton.h"

class COrvToolBar;

// Hands a combo's text (null: empty) to the running command through the command bars' services.
void OnToolbarComboText(UINT command, LPCTSTR text);

class COrvToolbarComboBoxButton : public COrvToolbarButton {
  DECLARE_SERIAL(COrvToolbarComboBoxButton)

 public:
  COrvToolbarComboBoxButton();
  COrvToolbarComboBoxButton(UINT commandId, int image, DWORD comboStyle, int width);
  ~COrvToolbarComboBoxButton() override;

  void Serialize(CArchive& ar) override;
  void CopyButton(const COrvToolbarButton* source) override;
  void DrawButton(CDC* pDC, const CRect& rect, CToolbarImages* images, BOOL horizontal, BOOL customizing,
                  BOOL hot) override;
  CSize MeasureButton(CDC* pDC, CSize defaultSize, BOOL horizontal) override;
  BOOL ClickButton(CWnd* bar, BOOL openNow) override;
  void SetParentBar(CWnd* bar) override;
  void OnPositionChanged() override;
  void SetButtonWidth(int width) override;
  HWND GetControlWindow() const override;
  BOOL IsResizable() const override { return TRUE; }
  BOOL OnControlNotify(UINT code) override;
  void OnShownInCustomizer() override;
  HBRUSH GetControlBrush(CDC* pDC, UINT controlType) override;
  BOOL IsStorable() const override { return TRUE; }
  BOOL DrawsHotBorder() const override;

  int AddComboItem(LPCTSTR text, DWORD data);
  // The item's text, or an empty text without such an item; -1: the control's selection.
  CString GetComboItemText(int index) const;
  void ClearComboItems();
  BOOL SelectComboItem(int index);
  BOOL SelectComboItemByText(LPCTSTR text);
  // Enter in the control's edit field: its text goes to the running command.
  void OnEnter();

  CComboBox* m_control = nullptr;
  DWORD m_comboStyle = CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT;
  std::vector<CString> m_itemTexts;
  std::vector<DWORD> m_itemData;
  int m_width = 80;
  int m_selected = -1;

 private:
  BOOL ControlVisible() const;
  CString ControlText() const;
  CWnd* m_bar = nullptr;
};

// By command identifier, over every combo button of that command on every bar.
void SetToolbarComboText(UINT command, LPCTSTR text);
void ClearToolbarCombos(UINT command);
BOOL SelectToolbarComboItem(UINT command, LPCTSTR text);
// The last combo's edit text, at most size - 1 characters; the buffer is unchanged without a combo.
void GetToolbarComboText(UINT command, char* buffer, int size);
void SetToolbarComboEditText(UINT command, LPCTSTR text);
COrvToolbarComboBoxButton* FindSendingToolbarCombo(UINT command);
void ReplaceButtonWithCombo(COrvToolBar* bar, UINT command, DWORD comboStyle, int width);
// The combos of the main frame's toolbar loaded from that resource.
void AddMainFrameToolbarCombos(COrvToolBar* bar, UINT resourceId);
