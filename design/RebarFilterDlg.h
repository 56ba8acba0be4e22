// "Donatı Filtre": the filter lines of a design sheet, typed or picked from the hints of the sheet's member family.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/LinkedList.h"
#include "platform/framework.h"
#include "ui/BaseDialog.h"

// The member family whose keywords the dialog offers as hints.
inline constexpr int32_t FILTER_MODE_BEAM = 0;  // beams and tie beams
inline constexpr int32_t FILTER_MODE_COLUMN = 2;
inline constexpr int32_t FILTER_MODE_STRIP_FOUNDATION = 4;

// The hints of a mode, in the order the combo box lists them; none for any other mode.
std::vector<const char*> GetFilterHints(int32_t mode);

// Every opening starts without lines. "&Ekle", and Enter wherever the focus is but on "Tamam", add the combo box's
// text as a line (or show why it is refused); "Tamam" ends with the lines kept, "İptal" without them. A 20 ms tick
// trims a picked hint to its keyword, so "PUR_ACK_ALT(=...)  PAA" leaves "PUR_ACK_ALT" ready for an operator.
class CRebarFilterDlg : public CBaseDialog {
 public:
  CRebarFilterDlg(CWnd* parent, int32_t mode);
  ~CRebarFilterDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // The sheet's filter becomes a copy of the lines added here, in order: nothing left of what it held.
  void CopyTo(CLinkedList* target) const;
  const CLinkedList& GetConditions() const { return m_conditions; }

 protected:
  afx_msg void OnAdd();
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  void AddLine();

  int32_t m_mode;
  CLinkedList m_conditions;  // owns its CFilterCondition records
};
