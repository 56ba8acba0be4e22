// The dialog that looks objects of a drawing window up by their name and zooms to them one after another.
#pragma once

#include <cstdint>

#include "platform/framework.h"
#include "ui/BaseDialog.h"

class CDrawingWnd;
class CDrawObject;

class CFindDlg : public CBaseDialog {
 public:
  CFindDlg(CDrawingWnd* window, CWnd* parent);

  BOOL OnInitDialog() override;

 protected:
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnNameChange();
  afx_msg void OnFindNext();
  afx_msg void OnToggleSelection();
  DECLARE_MESSAGE_MAP()

  // The typed name in the program's upper case.
  void ReadName(char* name, size_t size) const;
  bool HasName(const CDrawObject* object, const char* name) const;
  void StorePosition();

  CDrawingWnd* m_window;  // not owned
  // The object found last, by its handle, so that a search never holds a node the set may have dropped; 0 starts
  // the next search from the first object.
  int32_t m_foundHandle = 0;
};
