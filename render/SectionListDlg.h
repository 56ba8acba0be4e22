// "Kesit Al": the project's sections, listed to be edited, deleted or run from a drawing window.
#pragma once

#include <memory>
#include <vector>

#include "ui/BaseDialog.h"

class CDrawingWnd;
struct CSectionDef;

// Works on copies of the project's sections: the project takes them only on OK or "&Görüntüle", Cancel leaves it
// as it was.
class CSectionListDlg : public CBaseDialog {
 public:
  explicit CSectionListDlg(CDrawingWnd* plan);
  ~CSectionListDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The project's section selected when the dialog closed with OK, or null.
  CSectionDef* GetChosenSection() const { return m_chosen; }
  size_t GetWorkingCount() const { return m_working.size(); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  int GetSelection() const;
  // The selected copy's settings in the section sheet.
  void EditSelected();
  void DeleteSelected();
  // OK, then the chosen section cut into its drawing window.
  void ShowChosen();

  CDrawingWnd* m_plan;
  std::vector<std::unique_ptr<CSectionDef>> m_working;
  CSectionDef* m_chosen = nullptr;
};
