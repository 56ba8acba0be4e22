// CString: code page bytes, the system's casing, searching, editing, formatting and buffer access.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/framework.h"
#include "resources/shared.h"

// Checks CString against text with Turkish letters, where each letter is one byte, as in the
// Windows-1254 code page. Lengths, positions and byte comparisons below rest on that, so the
// literals must be compiled into the same code page. The tests share no state. Inside a test,
// though, the in-place calls build on the string the previous line left, so their order matters.
TEST(String, TurkishLettersAreOneByteEach) {
  CString s("ıİşŞ");
  ASSERT_EQ(s.GetLength(), 4);
  EXPECT_EQ(static_cast<BYTE>(s[0]), 0xFD);
  EXPECT_EQ(static_cast<BYTE>(s[1]), 0xDD);
  EXPECT_EQ(static_cast<BYTE>(s[2]), 0xFE);
  EXPECT_EQ(static_cast<BYTE>(s[3]), 0xDE);
}

TEST(String, CasingFollowsTheSystem) {
  struct Case {
    const char* text;
    const char* upper;
    const char* lower;
  };
  // Uppercasing cannot be undone: ı and i both become I, so the difference between them is gone in
  // IŞIK and İZMIR.
  const Case cases[] = {
      {"ışık", "IŞIK", "ışık"},
      {"çağdaş ÖĞÜ", "ÇAĞDAŞ ÖĞÜ", "çağdaş öğü"},
      {"İzmir", "İZMIR", "izmir"},  // the system casing keeps i and I paired
      {"abc-123", "ABC-123", "abc-123"},
  };
  for (const Case& c : cases) {
    // Both casings change the string in place, so each needs its own copy.
    CString upper(c.text), lower(c.text);
    upper.MakeUpper();
    lower.MakeLower();
    EXPECT_STREQ(upper, c.upper) << c.text;
    EXPECT_STREQ(lower, c.lower) << c.text;
  }
}

TEST(String, ComparisonsAreBytewiseCaseBlindOrAlphabetical) {
  CString s("çam");
  EXPECT_EQ(s.Compare("çam"), 0);
  EXPECT_GT(s.Compare("dam"), 0);  // ç is 0xE7, above every ASCII letter
  EXPECT_LT(s.Collate("dam"), 0);  // in the alphabet ç comes right after c
  EXPECT_GT(s.Collate("cam"), 0);
  EXPECT_EQ(CString("ŞEKİL").CompareNoCase("şekil"), 0);
  EXPECT_NE(CString("abc").CompareNoCase("abd"), 0);
  EXPECT_EQ(CString("IŞIK").CollateNoCase("ışık"), 0);
  EXPECT_TRUE(CString("a") < CString("b"));
  EXPECT_TRUE(CString("a") == "a");
  EXPECT_TRUE("b" != CString("a"));
  EXPECT_TRUE(CString("b") >= "a");
}

TEST(String, ConstructionAndConcatenation) {
  EXPECT_STREQ(CString('x', 3), "xxx");
  EXPECT_STREQ(CString("abcdef", 3), "abc");
  // A null pointer builds an empty string, whether it is typed or a bare nullptr.
  EXPECT_TRUE(CString(static_cast<LPCTSTR>(NULL)).IsEmpty());
  EXPECT_TRUE(CString(nullptr).IsEmpty());
  // The chain must start with a CString, since adding 'c' to a plain literal would be pointer
  // arithmetic.
  CString s = CString("ab") + 'c' + "de" + CString("f");
  s += 'g';
  s += "h";
  s += CString("i");
  EXPECT_STREQ(s, "abcdefghi");
  EXPECT_STREQ('>' + CString("x"), ">x");
  EXPECT_STREQ("<" + CString("x"), "<x");
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
  CString t("abc");
  t.SetAt(1, 'X');
  EXPECT_EQ(t.GetAt(1), 'X');
  EXPECT_STREQ(t, "aXc");
}

TEST(String, ExtractionClampsOutOfRangeArguments) {
  CString s("kolon");
  struct Case {
    CString actual;
    const char* expected;
  };
  // Mid(4, 10) yields only the one character left. Mid(-2, 2) moves the start to 0 but keeps the
  // count of 2, hence "ko".
  const Case cases[] = {
      {s.Mid(1, 3), "olo"},
      {s.Mid(2), "lon"},
      {s.Mid(4, 10), "n"},
      {s.Mid(9), ""},
      {s.Mid(-2, 2), "ko"},
      {s.Left(2), "ko"},
      {s.Left(99), "kolon"},
      {s.Left(-1), ""},
      {s.Right(3), "lon"},
      {s.Right(99), "kolon"},
      {CString("123abc").SpanIncluding("0123456789"), "123"},
      {CString("ab;cd").SpanExcluding(";,"), "ab"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.actual, c.expected);
}

TEST(String, SearchingFindsBytePositions) {
  CString s("a,b;c,d");
  EXPECT_EQ(s.Find(','), 1);
  // The search includes the start position, yet the result still counts from the beginning of the
  // string: starting at 2 it finds the comma at 5.
  EXPECT_EQ(s.Find(',', 2), 5);
  EXPECT_EQ(s.Find(',', 6), -1);
  EXPECT_EQ(s.Find(',', 99), -1);
  EXPECT_EQ(s.Find("c,"), 4);
  EXPECT_EQ(s.Find("b;", 2), 2);
  EXPECT_EQ(s.Find("a,", 1), -1);
  EXPECT_EQ(s.Find("zz"), -1);
  EXPECT_EQ(s.ReverseFind(','), 5);
  EXPECT_EQ(s.ReverseFind('x'), -1);
  // The lowest position of either character wins: ';' at 3 comes before 'd' at 6.
  EXPECT_EQ(s.FindOneOf(";d"), 3);
  EXPECT_EQ(s.FindOneOf("xyz"), -1);
  EXPECT_EQ(CString("şış").Find("ı"), 1);
}

TEST(String, EditingInPlace) {
  CString s("a-b-c");
  EXPECT_EQ(s.Replace('-', '+'), 2);
  EXPECT_STREQ(s, "a+b+c");
  EXPECT_EQ(s.Replace("+", "<>"), 2);
  EXPECT_STREQ(s, "a<>b<>c");
  EXPECT_EQ(s.Replace("<>", ""), 2);
  EXPECT_STREQ(s, "abc");
  // An empty search text matches nothing and leaves the string alone.
  EXPECT_EQ(s.Replace("", "x"), 0);
  // Insert returns the new length. A position past the end appends, so the next call gives 4 + 2 =
  // 6.
  EXPECT_EQ(s.Insert(1, '_'), 4);
  EXPECT_STREQ(s, "a_bc");
  EXPECT_EQ(s.Insert(99, "!!"), 6);
  EXPECT_STREQ(s, "a_bc!!");
  // Remove returns how many characters went, while Delete returns the length that is left.
  EXPECT_EQ(s.Remove('!'), 2);
  EXPECT_EQ(s.Delete(1, 2), 2);
  EXPECT_STREQ(s, "ac");
  EXPECT_EQ(s.Delete(1, 99), 1);
  // A start past the end deletes nothing, so the length stays 1.
  EXPECT_EQ(s.Delete(5), 1);
  s = "abc";
  s.MakeReverse();
  EXPECT_STREQ(s, "cba");
}

TEST(String, TrimmingWhitespaceACharacterOrASet) {
  CString s(" \t\r\nabc \n");
  s.TrimLeft();
  EXPECT_STREQ(s, "abc \n");
  s.TrimRight();
  EXPECT_STREQ(s, "abc");
  s = "xxabcxx";
  s.TrimLeft('x');
  s.TrimRight('x');
  EXPECT_STREQ(s, "abc");
  s = "-+abc+-";
  // The argument is a set, not a prefix: "-+" is stripped although the set is written "+-".
  s.TrimLeft("+-");
  s.TrimRight("+-");
  EXPECT_STREQ(s, "abc");
  s = "   ";
  s.TrimRight();
  EXPECT_TRUE(s.IsEmpty());
}

TEST(String, FormatUsesTheCLocaleAndTakesStrings) {
  CString s;
  s.Format("%d|%5.2f|%s|%s|%c|%04X", -12, 3.14159, "metin", CString("kiriş"), 'z', 0xBEEF);
  EXPECT_STREQ(s, "-12| 3.14|metin|kiriş|z|BEEF");
  s.Format("%s", "");
  EXPECT_TRUE(s.IsEmpty());
  // 5000 characters and two brackets make 5002, so a long result is not cut.
  CString longText('y', 5000);
  s.Format("<%s>", longText);
  EXPECT_EQ(s.GetLength(), 5002);
}

TEST(String, BufferAccessAndRelease) {
  CString s("abc");
  char* p = s.GetBuffer(10);
  std::strcpy(p, "uzun metin");
  // Without a length, the string is measured again up to the terminator that was written.
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "uzun metin");
  p = s.GetBuffer(0);
  p[2] = '\0';
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 2);
  p = s.GetBufferSetLength(4);
  std::memcpy(p, "wxyz", 4);
  // The memcpy wrote no terminator, so the length has to be given, and 3 of the 4 characters are
  // kept.
  s.ReleaseBuffer(3);
  EXPECT_STREQ(s, "wxy");
}

TEST(String, LoadStringReadsTheProgramsStringTable) {
  CString s("old");
  EXPECT_TRUE(s.LoadString(IDS_READY));
  EXPECT_STREQ(s, "Hazır");
  // The pointer carries a resource number instead of an address, and the constructor loads that
  // string.
  CString t(MAKEINTRESOURCE(IDS_READY));
  EXPECT_STREQ(t, "Hazır");
  CString f;
  f.Format(IDS_READY);
  EXPECT_STREQ(f, "Hazır");
  // A failed load empties the string instead of keeping the old text.
  EXPECT_FALSE(s.LoadString(0xFFF0));
  EXPECT_TRUE(s.IsEmpty());
}
