// Font enumeration, added font files and MulDiv, the point-to-pixel arithmetic of font sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/platform/graphics/TextTestSupport.h"

namespace {

// Checks font enumeration through callbacks, the results of adding font files, and the rounding of
// MulDiv. Enumerate fills a zeroed LOGFONTA and passes the address of its own vector as lParam;
// Collect appends a Listed for the font it is called with, and Has then searches by face and
// character set together. The stop test calls the enumeration directly, because it needs another
// callback and the return value that Enumerate drops.
struct Listed {
  std::string face;
  BYTE charSet;
  DWORD type;
  LONG height;
};

int CALLBACK Collect(const LOGFONTA* lf, const TEXTMETRICA* tm, DWORD type, LPARAM lParam) {
  auto* listed = reinterpret_cast<std::vector<Listed>*>(lParam);
  listed->push_back({lf->lfFaceName, lf->lfCharSet, type, tm->tmHeight});
  return 1;
}

int CALLBACK StopAtSecond(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM lParam) {
  // The count is raised before it is compared: the first call makes it 1 and returns 1 to go on,
  // the second makes it 2 and returns 0 to stop.
  return ++*reinterpret_cast<int*>(lParam) < 2 ? 1 : 0;
}

std::vector<Listed> Enumerate(const char* face, BYTE charSet) {
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfCharSet = charSet;
  // Copying at most LF_FACESIZE - 1 characters leaves the last zero from memset in place, so a
  // longer name is cut but still terminated.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  std::vector<Listed> listed;
  EnumFontFamiliesExA(nullptr, &lf, Collect, reinterpret_cast<LPARAM>(&listed), 0);
  return listed;
}

bool Has(const std::vector<Listed>& listed, const char* face, BYTE charSet) {
  for (const Listed& l : listed) {
    if (l.face == face && l.charSet == charSet) return true;
  }
  return false;
}

TEST(FontEnumeration, ListsInstalledFamiliesAndTheWindowsFacesTheyStandFor) {
  std::vector<Listed> all = Enumerate("", DEFAULT_CHARSET);
  for (const char* face :
       {"Liberation Sans", "Liberation Serif", "DejaVu Sans", "Arial", "Times New Roman", "Courier New"}) {
    EXPECT_TRUE(Has(all, face, TURKISH_CHARSET)) << face;
    EXPECT_TRUE(Has(all, face, ANSI_CHARSET)) << face;
  }
  EXPECT_TRUE(Has(all, "Symbol", SYMBOL_CHARSET));
  for (const Listed& l : all) {
    EXPECT_EQ(l.type, static_cast<DWORD>(TRUETYPE_FONTTYPE)) << l.face;
    EXPECT_GT(l.height, 0) << l.face;
    EXPECT_LT(l.face.size(), static_cast<size_t>(LF_FACESIZE));
  }
  // Sorted by name, each family and character set once.
  for (size_t i = 1; i < all.size(); ++i) {
    EXPECT_FALSE(all[i].face == all[i - 1].face && all[i].charSet == all[i - 1].charSet) << all[i].face;
  }
}

TEST(FontEnumeration, FaceNameAndCharacterSetNarrowTheList) {
  std::vector<Listed> turkish = Enumerate("", TURKISH_CHARSET);
  ASSERT_FALSE(turkish.empty());
  for (const Listed& l : turkish) EXPECT_EQ(l.charSet, TURKISH_CHARSET);
  EXPECT_FALSE(Has(turkish, "Symbol", SYMBOL_CHARSET));

  std::vector<Listed> times = Enumerate("times new roman", DEFAULT_CHARSET);
  // The two entries fit the Turkish and ANSI sets that the first test looks for under this face.
  // The request is in lower case, yet the name comes back in its usual spelling.
  ASSERT_EQ(times.size(), 2u);
  EXPECT_EQ(times[0].face, "Times New Roman");
  EXPECT_TRUE(Enumerate("No Such Face", DEFAULT_CHARSET).empty());
}

TEST(FontEnumeration, TheCallbackStopsTheEnumeration) {
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfCharSet = DEFAULT_CHARSET;
  int calls = 0;
  EXPECT_EQ(EnumFontFamiliesExA(nullptr, &lf, StopAtSecond, reinterpret_cast<LPARAM>(&calls), 0), 0);
  EXPECT_EQ(calls, 2);
}

TEST(FontEnumeration, AddingAFileThatIsNoFontAddsNothing) {
  EXPECT_EQ(AddFontResourceA("/nonexistent/font.ttf"), 0);
  EXPECT_EQ(AddFontResourceA(nullptr), 0);
  EXPECT_EQ(AddFontResourceA("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), 1);
}

TEST(MulDiv, RoundsHalfAwayFromZeroAndFailsOnZeroOrOverflow) {
  struct Case {
    int number, numerator, denominator, result;
  };
  // 8 * 96 / 72 is 10.67 and gives 11; 1 / 2 gives 1 and -1 / 2 gives -1. 0x7FFFFFFF * 2 exceeds
  // 32 bits but fits again after dividing by 2, so the product needs a wider type. With 4 / 2 the
  // quotient itself does not fit, and the result is -1, as for a zero denominator.
  const Case cases[] = {
      {8, 96, 72, 11},        {10, 96, 72, 13},
      {9, 96, 72, 12},        {-8, 96, 72, -11},
      {8, -96, 72, -11},      {8, 96, -72, -11},
      {1, 1, 2, 1},           {-1, 1, 2, -1},
      {1, 1, 3, 0},           {5, 0, 7, 0},
      {1, 1, 0, -1},          {0x7FFFFFFF, 2, 2, 0x7FFFFFFF},
      {0x7FFFFFFF, 4, 2, -1}, {65536, 65536, 65536, 65536},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
        << c.number << "*" << c.numerator << "/" << c.denominator;
  }
}

}  // namespace
