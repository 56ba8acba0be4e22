// The filter language's grammar: the words, the numbers, the operators in their search order, the tolerant
// comparison, lines read as the user typed them, and the lists of conditions the dialog and the sheets hand over.
#include "design/FilterCondition.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "foundation/LinkedList.h"

namespace {

std::string Stored(const CFilterCondition& c) {
  static const char* const ops[] = {"<=", ">=", "!=", "<", ">", "="};
  return std::string(c.m_name) + ops[c.m_op] + c.m_value;
}

}  // namespace

TEST(FilterCondition, SixtySevenWordsOfAtMostNineteenCharactersNameFortyThreeMeanings) {
  ASSERT_EQ(67, GetFilterKeywordCount());
  std::set<std::string> words;
  std::set<int32_t> meanings;
  for (int32_t i = 0; i < GetFilterKeywordCount(); ++i) {
    const char* word = GetFilterKeywordName(i);
    ASSERT_NE(nullptr, word);
    EXPECT_LE(std::strlen(word), 19u) << word;
    EXPECT_TRUE(words.insert(word).second) << word;
    meanings.insert(FindFilterKeyword(word));
  }
  EXPECT_EQ(nullptr, GetFilterKeywordName(67));
  EXPECT_EQ(nullptr, GetFilterKeywordName(-1));
  // 22 three-letter short forms, ZG and ZEM stand for long words.
  EXPECT_EQ(67u - 24u, meanings.size());
  EXPECT_EQ(FILTER_PUR_ACK_ALT, FindFilterKeyword("PAA"));
  EXPECT_EQ(FILTER_ILV_SAG_UST, FindFilterKeyword("IRU"));
  EXPECT_EQ(FILTER_MOM_SOL_ALT, FindFilterKeyword("MLA"));
  EXPECT_EQ(FILTER_ADT_SAG_ALT, FindFilterKeyword("ARA"));
  EXPECT_EQ(FILTER_MAXZGER, FindFilterKeyword("ZG"));
  EXPECT_EQ(FILTER_ZEMGER, FindFilterKeyword("ZEM"));
  // Words are matched whole and in upper case.
  EXPECT_EQ(FILTER_NO_KEYWORD, FindFilterKeyword("pur"));
  EXPECT_EQ(FILTER_NO_KEYWORD, FindFilterKeyword("PU"));
  EXPECT_EQ(FILTER_NO_KEYWORD, FindFilterKeyword("PURX"));
  EXPECT_EQ(FILTER_NO_KEYWORD, FindFilterKeyword(""));
  EXPECT_EQ(FILTER_NO_KEYWORD, FindFilterKeyword(nullptr));
}

TEST(FilterCondition, NumbersAreDigitsWithOnePointAtMost) {
  struct Case {
    const char* text;
    bool number;
    double value;
  };
  const Case cases[] = {
      {"20", true, 20},      {".5", true, 0.5},    {"5.", true, 5},     {"0.01", true, 0.01}, {"007", true, 7},
      {"", false, 0},        {".", false, 0},      {"-1", false, 0},    {"+1", false, 0},     {"1e3", false, 0},
      {"1.2.3", false, 0},   {"1,5", false, 0},    {"PUR", false, 0},   {" 1", false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.number, IsFilterNumber(c.text)) << c.text;
    EXPECT_EQ(c.value, FilterNumberValue(c.text)) << c.text;
  }
  EXPECT_FALSE(IsFilterNumber(nullptr));
  EXPECT_EQ(0, FilterNumberValue(nullptr));
  EXPECT_TRUE(IsFilterOperand("ZYF"));
  EXPECT_TRUE(IsFilterOperand("12.5"));
  EXPECT_FALSE(IsFilterOperand("ZYF1"));
}

TEST(FilterCondition, OperatorsAreSearchedInTheTablesOrderAnywhereInTheText) {
  struct Case {
    const char* text;
    int32_t at;  // -1 for none
    int32_t op;
  };
  const Case cases[] = {
      {"B<=30", 1, FILTER_LESS_EQUAL},   {"B>=30", 1, FILTER_GREATER_EQUAL}, {"B!=30", 1, FILTER_NOT_EQUAL},
      {"B<30", 1, FILTER_LESS},          {"B>30", 1, FILTER_GREATER},        {"B=30", 1, FILTER_EQUAL},
      // "<" is found before "=" even where "=" comes first in the text.
      {"B=<30", 2, FILTER_LESS},
      // A later "<=" wins over an earlier ">".
      {"B>H<=3", 3, FILTER_LESS_EQUAL},  {"OLUMSUZ", -1, 0},
  };
  for (const Case& c : cases) {
    int32_t op = -1;
    const char* at = FindFilterOperator(c.text, &op);
    if (c.at < 0) {
      EXPECT_EQ(nullptr, at) << c.text;
      continue;
    }
    ASSERT_NE(nullptr, at) << c.text;
    EXPECT_EQ(c.at, at - c.text) << c.text;
    EXPECT_EQ(c.op, op) << c.text;
    EXPECT_EQ(at, FindFilterOperator(c.text)) << c.text;
  }
}

TEST(FilterCondition, TheToleranceFollowsTheRightHandValue) {
  // t = (|b| + 1) 1e-7: 3.1e-6 for b = 30.
  struct Case {
    int32_t op;
    double a, b;
    bool holds;
  };
  const Case cases[] = {
      {FILTER_EQUAL, 30.000001, 30, true},        {FILTER_EQUAL, 30.0001, 30, false},
      {FILTER_EQUAL, 29.999997, 30, true},        {FILTER_NOT_EQUAL, 30.000001, 30, false},
      {FILTER_NOT_EQUAL, 30.0001, 30, true},      {FILTER_LESS_EQUAL, 30.000003, 30, true},
      {FILTER_LESS_EQUAL, 30.000004, 30, false},  {FILTER_GREATER_EQUAL, 29.999997, 30, true},
      {FILTER_GREATER_EQUAL, 29.999996, 30, false}, {FILTER_LESS, 29.999997, 30, false},
      {FILTER_LESS, 29.999996, 30, true},         {FILTER_GREATER, 30.000003, 30, false},
      {FILTER_GREATER, 30.000004, 30, true},      {FILTER_EQUAL, 0, 0, true},
      // The tolerance is relative to b, not to a: 1e-7 around 0.
      {FILTER_EQUAL, 0.00000009, 0, true},        {FILTER_EQUAL, 0.00000011, 0, false},
      {FILTER_EQUAL, -1e6 - 0.1, -1e6, true},     {FILTER_EQUAL, -1e6 - 0.2, -1e6, false},
      {-1, 1, 1, false},                          {6, 1, 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.holds, CompareFilterValues(c.op, c.a, c.b)) << c.op << " " << c.a;
}

TEST(FilterCondition, LinesAreReadUpperCasedWithoutBlanks) {
  struct Case {
    const char* line;
    const char* stored;  // null: refused
  };
  const Case cases[] = {
      {"pilye>2", "PILYE>2"},
      {"  b <= 30 ", "B<=30"},
      {"\tpur\t=\t20", "PUR=20"},
      {"zyf", "ZYF=1"},
      {"20<PUR", "20<PUR"},
      {"1=1", "1=1"},
      {"B>H", "B>H"},
      {"", nullptr},
      {"=", nullptr},
      {"B=", nullptr},
      {"=30", nullptr},
      {"B==30", nullptr},
      {"B<>30", nullptr},
      {"BOY>30", nullptr},
      // The system's upper-casing takes the dotless ı to I, but the dotted İ and Ü stay what they are.
      {"bırlesım", "BIRLESIM=1"},
      {"BİRLESİM", nullptr},
      {"düz>2", nullptr},
  };
  for (const Case& c : cases) {
    CFilterCondition condition;
    std::strcpy(condition.m_name, "UNTOUCHED");
    const bool accepted = ParseFilterLine(c.line, condition);
    EXPECT_EQ(c.stored != nullptr, accepted) << c.line;
    if (c.stored)
      EXPECT_EQ(c.stored, Stored(condition)) << c.line;
    else
      EXPECT_STREQ("UNTOUCHED", condition.m_name) << c.line;
  }
  CFilterCondition condition;
  EXPECT_FALSE(ParseFilterLine(nullptr, condition));
}

TEST(FilterCondition, OperandsLongerThanTheirFieldAreRefused) {
  CFilterCondition condition;
  // 51 digits fit the field with its terminator; 52 and 60 do not, on either side.
  EXPECT_TRUE(ParseFilterLine(("B<" + std::string(51, '9')).c_str(), condition));
  EXPECT_EQ(std::string(51, '9'), condition.m_value);
  EXPECT_FALSE(ParseFilterLine(("B<" + std::string(52, '9')).c_str(), condition));
  EXPECT_FALSE(ParseFilterLine(("B<" + std::string(60, '1')).c_str(), condition));
  EXPECT_FALSE(ParseFilterLine((std::string(60, '1') + ">B").c_str(), condition));
  // Blanks do not count: only the characters that stay.
  EXPECT_TRUE(ParseFilterLine(("B < " + std::string(40, ' ') + "30").c_str(), condition));
  // A line is read to its first 255 characters: the rest of a longer one is not part of it.
  EXPECT_TRUE(ParseFilterLine((std::string(251, ' ') + "B>30" + std::string(100, '7')).c_str(), condition));
  EXPECT_STREQ("30", condition.m_value);
  EXPECT_FALSE(ParseFilterLine(std::string(1000, 'A').c_str(), condition));
}

TEST(FilterCondition, ListsAreCopiedInOrderAndClearedWithTheirConditions) {
  CLinkedList source, target;
  for (const char* line : {"OLUMSUZ", "B<=30", "PUR>20"}) {
    auto* condition = new CFilterCondition;
    ASSERT_TRUE(ParseFilterLine(line, *condition));
    source.Append(condition);
  }
  auto* old = new CFilterCondition;
  ASSERT_TRUE(ParseFilterLine("H=50", *old));
  target.Append(old);
  CopyFilterList(&source, &target);
  ASSERT_EQ(3, target.GetCount());
  const char* expected[] = {"OLUMSUZ=1", "B<=30", "PUR>20"};
  for (int32_t i = 0; i < 3; ++i) {
    const auto* copy = static_cast<const CFilterCondition*>(target.GetAt(i));
    EXPECT_EQ(expected[i], Stored(*copy));
    // Copies, not the same records: the source's owner frees its own.
    EXPECT_NE(source.GetAt(i), copy);
  }
  // A list copied onto itself stays as it is.
  CopyFilterList(&target, &target);
  EXPECT_EQ(3, target.GetCount());
  CopyFilterList(nullptr, &target);
  EXPECT_EQ(0, target.GetCount());
  ClearFilterList(&source);
  EXPECT_EQ(0, source.GetCount());
  ClearFilterList(nullptr);
}
