// "Kat Genel Ayarları": the project name and every storey's name, level and height, edited on a working copy of the
// open project that replaces the open project's storeys only when the user confirms.
#pragma once

#include <vector>

#include "platform/framework.h"
#include "ui/BaseDialog.h"
#include "ui/GridCtrl.h"

class CDrawingWnd;
class CProject;
class CStory;

class CStoryTableDlg : public CBaseDialog {
 public:
  explicit CStoryTableDlg(CWnd* parent);
  ~CStoryTableDlg() override;
  CStoryTableDlg(const CStoryTableDlg&) = delete;
  CStoryTableDlg& operator=(const CStoryTableDlg&) = delete;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // The working copy while the dialog is open; its storeys show the open project's plan windows without owning them.
  CProject* GetWorkingCopy() const { return m_copy; }

  CGridCtrl m_grid;

 protected:
  afx_msg LRESULT OnCellChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnNameChanged();
  afx_msg void OnInsertAbove();
  afx_msg void OnInsertBelow();
  afx_msg void OnDelete();
  afx_msg void OnOpenStorey();
  afx_msg void OnOpenAll();
  DECLARE_MESSAGE_MAP()

 private:
  // The grid shows the working copy again.
  void Refill();
  // Every storey of the copy takes the default name of its number.
  void NameAllByNumber();
  // The selected row when it is one of the copy's storeys, else 0.
  int SelectedRowOrFirst() const;
  // Whether the row's storey can take the level and leave itself and the storey below it a height.
  bool KeepsHeights(int row, double level) const;
  // Rebuilds the open project's storeys from the copy and closes the dialog; false when the user keeps the analysis
  // results and the dialog stays open.
  bool Apply();
  // Whether the copy's storeys differ from the open project's in number, order, level or height.
  bool MovesTheStoreys(const CProject& open) const;
  void DeleteCopy();

  CProject* m_copy = nullptr;
  std::vector<CStory*> m_created;  // the storeys made in the dialog, not owned
  BYTE m_filling = 0;              // the dialog is writing cells itself
};

// The default name of storey number n: "ZEMİN KAT", "%d. KAT" above it, "%d. BODRUM" below it.
void DefaultStoreyName(int32_t number, char* buffer, size_t size);
