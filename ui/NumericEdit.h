// The edit field of the settings dialogs that takes only the keystrokes keeping its text a number.
#pragma once

#include "platform/framework.h"

// Attached to an edit of a dialog template in the dialog's OnInitDialog. One of two filters: a set of allowed
// characters ("0123456789.-" ...), which tests only the typed character, or a picture ("#.##") that fixes how many
// digits stand before and after the point. With neither the field takes everything. A refused keystroke puts the
// text and selection back as they were and beeps.
class CNumericEdit : public CEdit {
 public:
  CNumericEdit();
  ~CNumericEdit() override;

  // The allowed characters (at most 49) and the edit `item` of `parent` taken over.
  BOOL SubclassWithChars(CWnd* parent, int item, const char* chars);
  // The picture (at most 53 characters), the bounds a value must keep and the edit taken over. The picture's
  // characters before the first point are the integer digits, those after it the decimal digits.
  BOOL SubclassWithFormat(CWnd* parent, int item, const char* picture, double minimum, double maximum);
  // Writes the value with the picture's digits as width and precision, trimmed ("#.##": 12.3456 shows 12.35).
  void SetFormatted(double value);

  int GetIntegerDigits() const { return m_integerDigits; }
  int GetDecimalDigits() const { return m_decimalDigits; }

 protected:
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  // A paste (Shift+Insert, or a paste the keystroke filter never sees) is held to the whole text it makes.
  afx_msg LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // The picture's verdict on the text the edit made of the keystroke `ch`; may complete the text with a point.
  bool CheckPictureText(UINT ch);
  // Whether the whole text is one the filter would have let the user type.
  bool IsAcceptableText(const char* text) const;
  // Puts back the text and selection saved before the keystroke and beeps.
  void Refuse(const char* savedText);
  // Lets the edit control handle the key, keeping the text and selection it had; false when it went away.
  bool PassKeyKeepingUndo(char (&saved)[256]);
  // The characters before the first point, a leading minus not counted.
  static int IntegerPartLength(const char* text);

  char m_chars[50];
  char m_picture[54];
  double m_minimum = -1.7e200;
  double m_maximum = 1.7e200;
  int m_integerDigits = 0;
  int m_decimalDigits = 0;
  int m_savedStart = 0;
  int m_savedEnd = 0;
};

// The number in the edit window (at most 127 characters read); text that is no number reads as 0.
double GetEditDouble(HWND edit);
