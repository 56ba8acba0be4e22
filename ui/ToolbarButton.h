// One button of a command bar: its command, image, label and look; it draws and measures itself and is stored in
// its bar's contents.
#pragma once

#include "platform/framework.h"

// The framework's toolbar button styles and states, kept in each button's style word.
#ifndef TBBS_BUTTON
#define TBBS_BUTTON 0x00000000u
#define TBBS_SEPARATOR 0x00000001u
#define TBBS_CHECKBOX 0x00000002u
#define TBBS_CHECKED 0x00010000u
#define TBBS_PRESSED 0x00020000u
#define TBBS_DISABLED 0x00040000u
#define TBBS_INDETERMINATE 0x00100000u
#endif

class CToolbarImages;
class COleDataObject;
class COleDataSource;

// The clipboard format "OrvToolbarButton" of dragged buttons; RegisterButtonClipboardFormat sets it (every bar does
// when it is created, so both sides of a drag agree on it).
extern CLIPFORMAT g_buttonClipboardFormat;
CLIPFORMAT RegisterButtonClipboardFormat();

class COrvToolbarButton : public CObject {
  DECLARE_SERIAL(COrvToolbarButton)

 public:
  COrvToolbarButton();
  // Applies the image rule: -1 takes the command's registered image, any other index is offered to the map.
  COrvToolbarButton(UINT commandId, int image, LPCTSTR text = nullptr);
  ~COrvToolbarButton() override;

  // The button record: command, image, text, show text, show image, style. Reading drops TBBS_CHECKED and applies
  // the image rule.
  void Serialize(CArchive& ar) override;

  virtual void CopyButton(const COrvToolbarButton* source);
  virtual void DrawButton(CDC* pDC, const CRect& rect, CToolbarImages* images, BOOL horizontal, BOOL customizing,
                          BOOL hot);
  virtual CSize MeasureButton(CDC* pDC, CSize defaultSize, BOOL horizontal);
  // FALSE: the bar handles the press itself (captures the mouse and sends the command on release).
  virtual BOOL ClickButton(CWnd* bar, BOOL openNow);
  virtual void SetParentBar(CWnd* bar);
  virtual void OnPositionChanged();
  virtual void SetButtonWidth(int width);
  virtual HWND GetControlWindow() const;
  virtual BOOL IsResizable() const;
  virtual BOOL OnControlNotify(UINT code);
  virtual void OnShownInCustomizer();
  virtual HBRUSH GetControlBrush(CDC* pDC, UINT controlType);
  // FALSE: the bar treats the double click as a press.
  virtual BOOL OnDoubleClick(CWnd* bar);
  virtual BOOL IsStorable() const;
  virtual BOOL DrawsHotBorder() const;
  virtual void ClosePopup();

  // All buttons of one command show one image (see the class comment of CCommandImageMap).
  void SetImageIndex(int image);

  BOOL IsSeparator() const { return (m_style & TBBS_SEPARATOR) != 0; }

  // The button classes a bar may meet when it reads stored contents; subclasses add themselves at start-up.
  static void RegisterStoredClass(CRuntimeClass* buttonClass);
  static void AllowStoredClasses(CArchive& ar);
  // A button read from stored contents or dragged data: only a button class the reader allows is created, and a
  // reference back to an object read before is refused (a list must never hold one button twice). Throws the
  // archive's exception on bad data.
  static COrvToolbarButton* ReadStoredButton(CArchive& ar);

  // Dragged data: the class record and the button record in g_buttonClipboardFormat. A button that is not storable
  // is accepted without data. Failures give FALSE and no button.
  BOOL WriteToDataSource(COleDataSource* source) const;
  static COrvToolbarButton* ReadFromDataObject(COleDataObject* data);

  UINT m_commandId = 0;  // 0: separator or empty entry; (UINT)-1: a menu button opening a submenu
  UINT m_style = 0;      // TBBS_ bits; others pass through
  CRect m_rect;          // place in the bar's client area, set by the layout
  CString m_text;        // label; a tab separates an accelerator text; the first '&' marks the mnemonic
  BOOL m_showText = FALSE;
  BOOL m_showImage = TRUE;
  BOOL m_wrap = FALSE;  // a horizontal bar starts a new row after this button; never stored
  int m_image = -1;     // index in g_toolbarImages, -1 for none
};

// The text without its first '&' (unchanged when it has none); labels are measured this way.
CString RemoveFirstAmpersand(LPCTSTR text);
