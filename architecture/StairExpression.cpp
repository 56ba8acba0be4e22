// The sizes of a stair definition: named parameters and the short infix formulas over them, evaluated once and kept.
#include "architecture/StairExpression.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "architecture/StairDefinition.h"
#include "model/BinaryFile.h"

namespace {

// Degrees to radians as the formulas have always converted them.
constexpr double FORMULA_DEGREE = 0.01745329252;

// The test for the terminator is needed because strchr also finds the closing zero of its string;
// without it the end of a formula would count as an operator.
bool IsStop(char c) { return c != '\0' && std::strchr("()*+-/", c) != nullptr; }

void CopyText(char* destination, LPCSTR source, size_t size) {
  // Text that is too long is cut to size - 1 characters, leaving room for the terminator; size
  // must be at least 1.
  size_t n = std::strlen(source);
  if (n >= size) n = size - 1;
  std::memcpy(destination, source, n);
  destination[n] = '\0';
}

}  // namespace

// Variables

void CStairVariable::ReadText(STAIR_FILE* reader) {
  ReadKeyName(reader, "NAME", name);
  ReadKeyString(reader, "DEFINITION", definitionText, false);
  ReadKeyDouble(reader, "DEFAULT", &value);
}

bool CStairVariable::Read(CBinaryFile& file) {
  // Reads in the order that Write uses. A failure stops the chain and leaves the fields already
  // read filled.
  return file.ReadString(name, sizeof name) && file.ReadString(definitionText, sizeof definitionText) &&
         file.ReadDouble(&value);
}

void CStairVariable::Write(CBinaryFile& file) const {
  file.WriteString(name);
  file.WriteString(definitionText);
  file.WriteDouble(value);
}

CStairVariable* CStairVariable::Copy(CStairDefinition* target) const {
  auto* copy = new CStairVariable(target);
  std::memcpy(copy->name, name, sizeof name);
  std::memcpy(copy->definitionText, definitionText, sizeof definitionText);
  copy->value = value;
  return copy;
}

// So 360.00002 becomes 359.99, while 359.9999 lies outside the tolerance and is returned
// unchanged.
double CStairVariable::Value() const { return std::fabs(value - 360.0) <= 3.61e-5 ? 359.99 : value; }

// Expressions

CStairExpression::CStairExpression(CStairDefinition* definition, LPCSTR text) : m_definition(definition) {
  CopyText(m_text, text != nullptr ? text : "", sizeof m_text);
}

void CStairExpression::ReadText(STAIR_FILE* reader, LPCSTR key, int32_t field) {
  char value[STAIR_LINE_SIZE];
  // The line buffer is as large as m_text, so a field cut from the line fits.
  ReadKeyString(reader, key, value, true);
  InitFromField(value, field);
}

void CStairExpression::InitFromField(LPCSTR value, int32_t field) {
  GetDelimitedField(value, m_text, field, '|');
  // New text makes the kept value stale; without this reset Evaluate would return the old
  // formula's result.
  m_evaluated = false;
}

bool CStairExpression::Read(CBinaryFile& file) {
  m_evaluated = false;
  return file.ReadString(m_text, sizeof m_text);
}

void CStairExpression::Write(CBinaryFile& file) const { file.WriteString(m_text); }

CStairExpression* CStairExpression::Copy(CStairDefinition* target) const {
  // The copy starts unevaluated, so its names are looked up in the target definition and not taken
  // from this one's result.
  return new CStairExpression(target, m_text);
}

void CStairExpression::NextToken() {
  m_token[0] = '\0';
  char c = *m_position;
  if (c == '\0') {
    m_kind = STAIR_TOKEN_END;
    return;
  }
  if (IsStop(c)) {
    m_token[0] = c;
    m_token[1] = '\0';
    m_kind = STAIR_TOKEN_OPERATOR;
    ++m_position;
    return;
  }
  bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
  // An operand must begin with a letter or digit: 3*.5 ends at the point and gives 3 * 0 = 0,
  // while 3*0.5 gives 1.5.
  if (!letter && std::isdigit(static_cast<unsigned char>(c)) == 0) {
    m_kind = STAIR_TOKEN_END;  // the formula ends at a character that starts no token
    return;
  }
  // A longer token keeps its first 31 characters and is passed over whole.
  size_t n = 0;
  // Only an operator, a parenthesis or the end closes a token. The minus in 1e-3 therefore splits
  // it, and the formula counts as 1 - 3 = -2.
  while (*m_position != '\0' && !IsStop(*m_position)) {
    if (n < sizeof m_token - 1) m_token[n++] = *m_position;
    ++m_position;
  }
  m_token[n] = '\0';
  if (!letter) {
    m_kind = STAIR_TOKEN_NUMBER;
  } else {
    static const char* const functions[] = {"SIN", "COS", "TAN", "ABS", "SQRT"};
    m_kind = STAIR_TOKEN_NAME;
    // The comparison is exact, so a lower-case sin stays a name and is looked up as a variable.
    for (const char* function : functions)
      if (std::strcmp(m_token, function) == 0) m_kind = STAIR_TOKEN_FUNCTION;
  }
}

double CStairExpression::SignedFactor() {
  bool negate = false;
  // Takes one sign before an operand, also after an operator: 2*-3 gives -6.
  if (IsOperator('+') || IsOperator('-')) {
    negate = IsOperator('-');
    NextToken();
  }
  double factor = Factor();
  return negate ? -factor : factor;
}

double CStairExpression::Continue(double first) {
  double result = first;
  // Finishes the product that begins with the first operand before any sum. For 2+3*4-6/2 the
  // second loop adds 12, then subtracts 3, giving 11. Equal operators work from the left: 8/4/2 is
  // 1.
  while (IsOperator('*') || IsOperator('/')) {
    bool multiply = IsOperator('*');
    NextToken();
    double factor = SignedFactor();
    result = multiply ? result * factor : result / factor;
  }
  while (IsOperator('+') || IsOperator('-')) {
    bool add = IsOperator('+');
    NextToken();
    double term = SignedFactor();
    while (IsOperator('*') || IsOperator('/')) {
      bool multiply = IsOperator('*');
      NextToken();
      double factor = SignedFactor();
      term = multiply ? term * factor : term / factor;
    }
    result = add ? result + term : result - term;
  }
  return result;
}

double CStairExpression::Factor() {
  char function[STAIR_NAME_SIZE] = "";
  if (m_kind == STAIR_TOKEN_FUNCTION) {
    // The name is saved because NextToken overwrites m_token, and the function is applied only
    // after its operand is known. SIN(30) converts 30 degrees to 0.5236 and gives 0.5.
    std::memcpy(function, m_token, sizeof function);
    NextToken();
  }
  double value = 0.0;
  if (IsOperator('(')) {
    NextToken();
    // Parentheses restart the whole grammar, so nesting needs no other handling; the scan position
    // is shared by all levels.
    value = Continue(SignedFactor());
    NextToken();  // normally the closing parenthesis; a missing one is forgiven
  } else if (m_kind == STAIR_TOKEN_NUMBER) {
    value = std::atof(m_token);
    NextToken();
  } else if (m_kind == STAIR_TOKEN_NAME) {
    // Without a definition there is nothing to look names up in, and each counts as 1.
    value = m_definition != nullptr ? m_definition->LookupVariable(m_token) : 1.0;
    NextToken();
  }
  // A missing operand counts 0, silently: formulas are never refused.
  if (std::strcmp(function, "SIN") == 0) return std::sin(value * FORMULA_DEGREE);
  if (std::strcmp(function, "COS") == 0) return std::cos(value * FORMULA_DEGREE);
  if (std::strcmp(function, "TAN") == 0) return std::tan(value * FORMULA_DEGREE);
  if (std::strcmp(function, "ABS") == 0) return std::fabs(value);
  if (std::strcmp(function, "SQRT") == 0) return std::sqrt(value);
  return value;
}

double CStairExpression::Evaluate() {
  // The kept value does not notice a changed variable; Invalidate has to be called before the
  // formula is computed again.
  if (m_evaluated) return m_value;
  m_position = m_text;
  NextToken();
  // Text left over after a complete expression is ignored: 2)3 gives 2.
  m_value = Continue(SignedFactor());
  m_evaluated = true;
  return m_value;
}

// Binary forms

void WriteOptionalExpression(CBinaryFile& file, const CStairExpression* expression) {
  // The byte is written for a null expression too, since the reader expects it before deciding
  // whether text follows.
  file.WriteByte(expression != nullptr ? 1 : 0);
  if (expression != nullptr) expression->Write(file);
}

CStairExpression* ReadOptionalExpression(CStairDefinition* definition, CBinaryFile& file) {
  BYTE present = 0;
  // Null stands both for an absent expression and for a failed read, so the caller cannot tell
  // them apart by the result.
  if (!file.ReadByte(&present) || present == 0) return nullptr;
  auto* expression = new CStairExpression(definition);
  if (!expression->Read(file)) {
    delete expression;
    return nullptr;
  }
  return expression;
}
