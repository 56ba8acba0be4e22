// Stair formulas: precedence, signs, functions in degrees, variables, node co-ordinates by name, unknown names told
// once, kept values until the caches are reset, and the stored form.
#include "architecture/StairExpression.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/BinaryFile.h"
#include "tests/architecture/StairTestSupport.h"

using namespace stairtest;
using orv::testing::ExpectMessageBox;

namespace {

class StairExpressionTest : public StairFileTest {};

// The definition owns the variable. The returned pointer stays good when more variables are added,
// as the list holds pointers, but not beyond the definition's life.
CStairVariable* AddVariable(CStairDefinition& definition, const char* name, double value) {
  auto variable = std::make_unique<CStairVariable>(&definition);
  std::strcpy(variable->name, name);
  variable->value = value;
  definition.variables.push_back(std::move(variable));
  return definition.variables.back().get();
}

}  // namespace

TEST_F(StairExpressionTest, FormulasFollowPrecedenceSignsAndFunctionsInDegrees) {
  CStairDefinition definition;
  AddVariable(definition, "H", 2.5);
  // An underscore, a digit and a dot inside a name belong to the name; N_2.a/2 gives 4 / 2 = 2.
  AddVariable(definition, "N_2.a", 4.0);
  struct Case {
    const char* text;
    double value;
  };
  // Incomplete input gives a value instead of an error. A missing operand or argument counts 0, so
  // "2*" is 0 and "2+" is 2; a missing closing bracket is accepted, and a stray one ends the
  // formula, so "2)+5" is 2. An exponent takes no sign: "2e3" is 2000, but "1e-3" reads as 1 - 3 =
  // -2.
  const Case cases[] = {
      {"2+3*4", 14.0},   {"(2+3)*4", 20.0},   {"-2*3", -6.0},
      {"2*-3", -6.0},    {"10/4/5", 0.5},     {"10-4-3", 3.0},
      {"SIN(30)", 0.5},  {"COS(60)", 0.5},    {"ABS(-2)", 2.0},
      {"SQRT(16)", 4.0}, {"TAN(45)", 1.0},    {"(1+2", 3.0},
      {"2*H", 5.0},      {"N_2.a/2", 2.0},    {"2e3", 2000.0},
      {"1e-3", -2.0},    {"", 0.0},           {"2*", 0.0},
      {"2+", 2.0},       {"SIN", 0.0},        {"SQRT*3", 0.0},
      {"-", 0.0},        {"2)+5", 2.0},       {".5", 0.0},
      {"+3", 3.0},       {"2-(3-1)*2", -2.0}, {"SQRT(2)*SQRT(2)", 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CStairExpression expression(&definition, c.text);
    EXPECT_NEAR(expression.Evaluate(), c.value, 1e-9);
  }
}

TEST_F(StairExpressionTest, AFullTurnReadsJustShortOfIt) {
  CStairDefinition definition;
  EXPECT_EQ(AddVariable(definition, "A", 360.0)->Value(), 359.99);
  // 3.6e-5 below the full turn still counts as 360 and reads 359.99, whereas 359.9 below is far
  // enough away to stay as it is.
  EXPECT_EQ(AddVariable(definition, "B", 360.0 - 3.6e-5)->Value(), 359.99);
  EXPECT_EQ(AddVariable(definition, "C", 359.9)->Value(), 359.9);
}

TEST_F(StairExpressionTest, NodeNamesGiveTheUnmirroredXAndTheY) {
  CStairDefinition definition;
  definition.mirrored = 1;
  CStairNode* node = AddNode(definition, "A", "1.5", "2");
  node->xOffset = 0.25;
  node->yOffset = 0.5;
  // Mirroring turns the sign of the formula's x only and the offset is added afterwards: -1.5 +
  // 0.25 = -1.25. The name XOFA in a formula gives 1.5 + 0.25 = 1.75 instead.
  EXPECT_DOUBLE_EQ(CStairMeasure::Value(*node, true), -1.25);
  EXPECT_DOUBLE_EQ(CStairExpression(&definition, "XOFA").Evaluate(), 1.75);
  EXPECT_DOUBLE_EQ(CStairExpression(&definition, "YOFA").Evaluate(), 2.5);
  AddLot(definition, "S", 3.0, 4.0);
  // The lot S is found by the same XOF and YOF prefixes as a node: 3 + 4 = 7.
  EXPECT_DOUBLE_EQ(CStairExpression(&definition, "XOFS+YOFS").Evaluate(), 7.0);
}

TEST_F(StairExpressionTest, AnUnknownNameIsToldOnceAndCountsOne) {
  CStairDefinition definition;
  ExpectMessageBox(IDOK, "Değişken \"W\" bulunamadı !");
  // The unknown W counts 1, so W*3 is 3. It is also added to the definition's variables, which is
  // why the next formula finds it and shows no message.
  EXPECT_EQ(CStairExpression(&definition, "W*3").Evaluate(), 3.0);
  EXPECT_EQ(CStairExpression(&definition, "W+W").Evaluate(), 2.0);  // no second message
  ExpectMessageBox(IDOK, "Değişken \"XOFQ\" bulunamadı !");  // the name as the formula has it
  EXPECT_EQ(CStairExpression(&definition, "XOFQ").Evaluate(), 1.0);
  EXPECT_EQ(CStairExpression(&definition, "XOFQ*2").Evaluate(), 2.0);  // no second message
  ASSERT_EQ(definition.variables.size(), 2u);
  EXPECT_STREQ(definition.variables[0]->definitionText, "W");
  EXPECT_STREQ(definition.variables[1]->name, "XOFQ");
}

TEST_F(StairExpressionTest, AValueIsKeptUntilTheCachesAreReset) {
  CStairDefinition definition;
  CStairVariable* h = AddVariable(definition, "H", 1.0);
  CStairNode* node = AddNode(definition, "A", "H*2", "H");
  EXPECT_EQ(CStairMeasure::Value(*node, true), 2.0);
  h->value = 5.0;
  // The new H does not show yet, since the node's formula keeps its first result. Whoever changes
  // a variable has to call ResetCaches before reading dependent values.
  EXPECT_EQ(CStairMeasure::Value(*node, true), 2.0);
  definition.ResetCaches();
  EXPECT_EQ(CStairMeasure::Value(*node, true), 10.0);
  EXPECT_EQ(CStairOffset::Value(*node), 5.0);
}

TEST_F(StairExpressionTest, TextFieldsAndStoredFormsKeepTheFormula) {
  CStairDefinition definition;
  STAIR_FILE* reader =
      Open("X = 1 + 2 | 7\nY=\nNAME=\"Kat yüksekliği\"\nDEFINITION=Kat \"yüksekliği\" // c\nDEFAULT=3\n");
  CStairExpression x(&definition), y(&definition);
  x.ReadText(reader, "X", 0);
  y.ReadText(reader, "Y", 1);
  // Blanks are dropped and the text ends at the bar, so "1 + 2 | 7" is kept as 1+2.
  EXPECT_STREQ(x.GetText(), "1+2");
  EXPECT_STREQ(y.GetText(), "");
  CStairVariable variable(&definition);
  variable.ReadText(reader);
  EXPECT_STREQ(variable.name, "Kat yüksekliği");
  // Quotes around a whole value are removed, as for NAME, but those inside the text stay. The
  // comment after // is cut off, and the blank before it remains.
  EXPECT_STREQ(variable.definitionText, "Kat \"yüksekliği\" ");
  EXPECT_EQ(variable.value, 3.0);

  std::string path = ProgramPath("expr.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, false);
    WriteOptionalExpression(out, &x);
    // A missing expression is stored too, so that the reader gets null in its place and the
    // variable after it is still read from the right position.
    WriteOptionalExpression(out, nullptr);
    variable.Write(out);
    out.Close();
  }
  CBinaryFile in(path.c_str(), ORV_FILE_READ, ORV_BLOCK_FILE_HEADER, false);
  // The reads have to follow the order of the writes: the expression, the missing one, then the
  // variable.
  std::unique_ptr<CStairExpression> read(ReadOptionalExpression(&definition, in));
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->GetText(), "1+2");
  // Only the text is stored, not a computed value, so an expression that was read works its value
  // out anew.
  EXPECT_FALSE(read->IsEvaluated());
  EXPECT_EQ(ReadOptionalExpression(&definition, in), nullptr);
  CStairVariable back(&definition);
  ASSERT_TRUE(back.Read(in));
  EXPECT_STREQ(back.name, "Kat yüksekliği");
  EXPECT_EQ(back.value, 3.0);
  // Nothing left over shows that the reads took exactly as many bytes as were written.
  EXPECT_EQ(in.GetRemaining(), 0);
  std::unique_ptr<CStairExpression> copy(x.Copy(&definition));
  EXPECT_EQ(x.Evaluate(), 3.0);
  // Evaluating x after copying must not mark the copy as evaluated: each has its own kept value.
  EXPECT_FALSE(copy->IsEvaluated());
  EXPECT_STREQ(copy->GetText(), "1+2");
}
