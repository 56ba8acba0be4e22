// The rule the design parameter dialogs hold their numbers to before OK stores them: a cover, ratio, spacing or
// size is never negative, and a greatest spacing is never 0, since the design and the drawing loops step by it.
#pragma once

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
// before it in the dialog, the field takes the focus with its text selected, and the answer is false. True when every
// field keeps its rule.
bool CheckParamValues(CWnd* dialog, const ParamValueField* fields, size_t count);
template <size_t N>
bool CheckParamValues(CWnd* dialog, const ParamValueField (&fields)[N]) {
  return CheckParamValues(dialog, fields, N);
}

// The label the template writes before the item, as the user reads it: without its mnemonic mark and trailing colon
// ("Ma&x etriye aralığı :" gives "Max etriye aralığı"); empty when no static text stands before it.
std::string ParamFieldLabel(HWND dialog, int item);
