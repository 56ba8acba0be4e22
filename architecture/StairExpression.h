// The sizes of a stair definition: named parameters and the short infix formulas over them, evaluated once and kept.
#pragma once

#include <cstdint>

#include "architecture/KeywordReader.h"

class CBinaryFile;
class CStairDefinition;

// A @VARIABLE of a definition: a name the formulas use, a description shown for it and its value.
class CStairVariable {
 public:
  explicit CStairVariable(CStairDefinition* definition) : m_definition(definition) {}

  // Keys NAME, DEFINITION (blanks kept) and DEFAULT, in this order.
  void ReadText(STAIR_FILE* reader);
  bool Read(CBinaryFile& file);
  void Write(CBinaryFile& file) const;
  CStairVariable* Copy(CStairDefinition* target) const;
  // The value, except that a value within 3.61e-5 of 360 is given as 359.99: a full turn would make the angle
  // formulas of a winding stair fold back onto their start.
  double Value() const;

  char name[STAIR_NAME_SIZE] = "";
  char definitionText[STAIR_LINE_SIZE] = "";
  double value = 0.0;

 private:
  CStairDefinition* m_definition;
};

// Token kinds of the scanner.
inline constexpr int32_t STAIR_TOKEN_END = 0;
inline constexpr int32_t STAIR_TOKEN_NUMBER = 1;
inline constexpr int32_t STAIR_TOKEN_OPERATOR = 2;
inline constexpr int32_t STAIR_TOKEN_NAME = 3;
inline constexpr int32_t STAIR_TOKEN_FUNCTION = 4;

class CStairExpression {
 public:
  explicit CStairExpression(CStairDefinition* definition, LPCSTR text = "");

  // The key's line (stripped) and field `field` of its value ("|"-separated); a missing field gives "".
  void ReadText(STAIR_FILE* reader, LPCSTR key, int32_t field);
  void InitFromField(LPCSTR value, int32_t field);
  // The text as a CBinaryFile string; false when the stream ran short.
  bool Read(CBinaryFile& file);
  void Write(CBinaryFile& file) const;
  // A new, unevaluated expression of the target definition with the same text.
  CStairExpression* Copy(CStairDefinition* target) const;

  // The value, computed at the first call and kept until Invalidate.
  double Evaluate();
  void Invalidate() { m_evaluated = false; }
  bool IsEvaluated() const { return m_evaluated; }
  LPCSTR GetText() const { return m_text; }

 private:
  void NextToken();
  bool IsOperator(char op) const { return m_kind == STAIR_TOKEN_OPERATOR && m_token[0] == op; }
  // An optional sign, then a factor: the operand negated for "-".
  double SignedFactor();
  // The "*" "/" and "+" "-" loops after a first operand.
  double Continue(double first);
  double Factor();

  char m_text[STAIR_LINE_SIZE];
  const char* m_position = nullptr;
  char m_token[STAIR_NAME_SIZE] = "";
  int32_t m_kind = STAIR_TOKEN_END;
  CStairDefinition* m_definition;
  double m_value = 0.0;
  bool m_evaluated = false;
};

// A presence byte and, when present, the expression's text.
void WriteOptionalExpression(CBinaryFile& file, const CStairExpression* expression);
// Null when absent or when the stream ran short; else a new expression of the definition, owned by the caller.
CStairExpression* ReadOptionalExpression(CStairDefinition* definition, CBinaryFile& file);
