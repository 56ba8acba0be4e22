// The rule the design parameter dialogs hold their numbers to before OK stores them: a cover, ratio, spacing or
// size is never negative, and a greatest spacing is never 0, since the design and the drawing loops step by it.
#pragma once

#include <string>

#include "model/SettingsRecord.h"
#include "platform/framework.h"

// What a field's value must be for OK to store it.
enum class ParamValueRule {
  NotNegative,
  Positive,  // a greatest spacing
};

// One field to check: the edit and the value OK would store from it.
struct ParamValueField {
  int item;
  double value;
  ParamValueRule rule;
};

// Whether the value keeps the rule.
bool ParamValueAcceptable(double value, ParamValueRule rule);

// Checks the fields in order. The first whose value breaks its rule is refused: a message names the label written
// before it in the dialog, the field takes the focus with its text selected (its page brought to the front), and the
// answer is false. True when every field keeps its rule.
bool CheckParamValues(CWnd* dialog, const ParamValueField* fields, size_t count);
template <size_t N>
bool CheckParamValues(CWnd* dialog, const ParamValueField (&fields)[N]) {
  return CheckParamValues(dialog, fields, N);
}

// A field whose text must be one number within its range. With `keepsNothing` an empty text, or one reading as 0,
// passes: the dialog keeps the previous value for it. With `blankIsZero` an empty text stands for 0, as the dialog
// reads it, and with `whole` the number must be a whole one, for a field the dialog stores as an integer. The field
// is named by `label`, or else by the label written before it in the dialog.
struct NumberRangeField {
  int item;
  double least;
  double most;
  bool keepsNothing = false;
  const char* label = nullptr;
  bool blankIsZero = false;
  bool whole = false;
};

// The field held to a setting's range and named by the setting's label; with `keepsNothing` as above. A setting kept
// in other units than the field shows (metres shown in centimetres) gives the factor between them.
NumberRangeField SettingsRangeField(int item, const CSettingsRange& range, bool keepsNothing = false,
                                    double shownScale = 1);

// The whole text read as one number (blanks around it allowed): false for an empty text, letters, a number with
// anything after it ("0.2-1") and a number that is not finite.
bool ReadWholeNumber(const char* text, double& value);

// Checks the fields in order. The first whose text is no number or lies outside its range is refused: a message
// names the label before it and the range, the field takes the focus with its text selected, and the answer is false.
// True when every field passes.
bool CheckNumberRanges(CWnd* dialog, const NumberRangeField* fields, size_t count);
template <size_t N>
bool CheckNumberRanges(CWnd* dialog, const NumberRangeField (&fields)[N]) {
  return CheckNumberRanges(dialog, fields, N);
}
// The refusal's message alone, for a value typed elsewhere than in an edit of its own (a grid's cell).
void ShowNumberRangeRefused(HWND owner, const std::string& label, double least, double most);

// Asks for a number in the one-line input dialog ("Yeni değeri girin:"), starting with `current`. True, with the
// answer, when the text is one number within its range other than `current`. Cancel, an empty text and an answer of 0
// (within 1e-7) keep the value without a word; any other text (letters, "0.2-1", a number beyond the range) is
// refused with the range's message naming `label`, and keeps the value too.
bool AskNumberInRange(HWND parent, const std::string& label, double current, double least, double most, double& answer);

// The label the template writes before the item, as the user reads it: without its mnemonic mark and trailing colon
// ("Ma&x etriye aralığı :" gives "Max etriye aralığı"); empty when no static text stands before it. A radio button or
// check box standing before the item names it in the same way ("&Tanımlı" before the offset it lets the user type).
std::string ParamFieldLabel(HWND dialog, int item);
