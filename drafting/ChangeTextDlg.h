// "Yazı Değiştir": the selected texts edited one after another, their lines and letter height, each change put on the
// plan as the dialog moves on.
#pragma once

#include <cstdint>

#include "ui/BaseDialog.h"

class CLinkedList;
class CText;

// Steps through a list of texts (at least one) from its head, with the list's cursor on the text shown. Moving to
// another text applies the fields to the one left; OK applies them to the text shown, Cancel leaves it as it was
// (the texts left before keep what was applied to them).
class CChangeTextDlg : public CBaseDialog {
 public:
  // The list is the caller's and must outlive the dialog; the dialog moves its cursor.
  CChangeTextDlg(CLinkedList* texts, CWnd* parent);
  ~CChangeTextDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The 1-based place of the text shown.
  int32_t GetPosition() const { return m_position; }

 protected:
  afx_msg void OnFirst();
  afx_msg void OnPrevious();
  afx_msg void OnNext();
  afx_msg void OnLast();
  DECLARE_MESSAGE_MAP()

 private:
  CText* Current() const;
  // Puts the text's lines and height into the fields.
  void Show(const CText* text);
  // Takes the fields into the text, erasing it from the plan first and drawing it again after.
  void Apply(CText* text);
  // Applies the fields to the text shown, moves the list's cursor and shows the text there.
  void MoveTo(int where, int32_t position);
  void EnableButtons();

  CLinkedList* m_texts;
  int32_t m_position = 1;
};
