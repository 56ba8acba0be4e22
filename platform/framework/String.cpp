// CString: construction, editing, searching, casing and formatting.
#include "platform/framework/String.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/framework/Debug.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/WinApp.h"
#include "platform/system/Text.h"

namespace {

// The system's casing for code page 1254; the one place CString asks for it.
void UpperInPlace(char* p, DWORD n) { CharUpperBuffA(p, n); }

void LowerInPlace(char* p, DWORD n) { CharLowerBuffA(p, n); }

// Case-blind comparison: both texts in the system's lower case, then bytewise.
int CompareNoCaseStrings(LPCTSTR s1, LPCTSTR s2) {
  // Advances both texts together; a difference or the shared end leaves the loop.
  for (;; s1++, s2++) {
    // The unsigned casts keep bytes of 0x80 and up positive, so they order after ASCII instead of
    // before it.
    unsigned char c1 = CharLower1254(static_cast<unsigned char>(*s1));
    unsigned char c2 = CharLower1254(static_cast<unsigned char>(*s2));
    if (c1 != c2) return c1 < c2 ? -1 : 1;
    // The bytes are equal here, so one test covers the end of both texts. A shorter text has
    // already lost at its NUL: "ab" against "abc" compares 0 with 'c' and gives -1.
    if (c1 == 0) return 0;
  }
}

// The system's collation (the Turkish alphabet): negative, zero or positive.
int CollateStrings(LPCTSTR s1, LPCTSTR s2, BOOL bIgnoreCase) {
  // The lengths of -1 mean NUL-terminated. CompareStringA answers 1, 2 or 3 for less, equal or
  // greater, so subtracting CSTR_EQUAL (2) gives -1, 0 or 1.
  return CompareStringA(LOCALE_USER_DEFAULT, bIgnoreCase ? NORM_IGNORECASE : 0, s1, -1, s2, -1) - CSTR_EQUAL;
}

// Lets a null pointer count as empty text, since the C string functions must not be given one.
inline LPCTSTR Safe(LPCTSTR lpsz) { return lpsz != NULL ? lpsz : ""; }

bool IsWhitespace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r'; }

}  // namespace

// Construction

CString::CString(TCHAR ch, int nRepeat) {
  // The test comes before the cast, as a negative count would turn into a huge size_t.
  if (nRepeat > 0) m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString::CString(LPCTSTR lpsz) {
  // A pointer value that fits in 16 bits is a string identifier, not an address, and must never be
  // read as text. Null fits too, hence its own test. MAKEINTRESOURCE(100) ends in LoadString(100).
  if (lpsz != NULL && IS_INTRESOURCE(lpsz)) {
    LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpsz)));
    return;
  }
  if (lpsz != NULL) m_str = lpsz;
}

CString::CString(LPCTSTR lpch, int nLength) {
  // Copies exactly nLength bytes, NULs included, so the caller must have that many readable.
  if (lpch != NULL && nLength > 0) m_str.assign(lpch, static_cast<size_t>(nLength));
}

CString::CString(const unsigned char* psz) : CString(reinterpret_cast<LPCTSTR>(psz)) {}

// Element access

TCHAR CString::GetAt(int nIndex) const {
  ASSERT(nIndex >= 0 && nIndex < GetLength());
  // An index equal to the length is already out of range; where the assertion does not stop the
  // program, the read yields NUL.
  if (nIndex < 0 || nIndex >= GetLength()) return '\0';
  return m_str[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, TCHAR ch) {
  ASSERT(nIndex >= 0 && nIndex < GetLength());
  if (nIndex < 0 || nIndex >= GetLength()) return;
  m_str[static_cast<size_t>(nIndex)] = ch;
}

// Assignment and concatenation

CString& CString::operator=(TCHAR ch) {
  m_str.assign(1, ch);
  return *this;
}

CString& CString::operator=(LPCTSTR lpsz) {
  // Identifiers load as in the constructor. LoadString clears first, so a missing entry leaves the
  // string empty, not with its old text.
  if (lpsz != NULL && IS_INTRESOURCE(lpsz)) {
    LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpsz)));
    return *this;
  }
  m_str = Safe(lpsz);
  return *this;
}

CString& CString::operator=(const unsigned char* psz) { return *this = reinterpret_cast<LPCTSTR>(psz); }

CString& CString::operator+=(const CString& string) {
  // Appends by stored size, so embedded NULs survive; the LPCTSTR overload stops at the first one.
  m_str += string.m_str;
  return *this;
}

CString& CString::operator+=(TCHAR ch) {
  m_str += ch;
  return *this;
}

CString& CString::operator+=(LPCTSTR lpsz) {
  m_str += Safe(lpsz);
  return *this;
}

CString operator+(const CString& string1, const CString& string2) {
  CString s(string1);
  s += string2;
  return s;
}

CString operator+(const CString& string, TCHAR ch) {
  CString s(string);
  s += ch;
  return s;
}

CString operator+(TCHAR ch, const CString& string) {
  CString s(ch);
  s += string;
  return s;
}

CString operator+(const CString& string, LPCTSTR lpsz) {
  CString s(string);
  s += lpsz;
  return s;
}

CString operator+(LPCTSTR lpsz, const CString& string) {
  CString s(Safe(lpsz));
  s += string;
  return s;
}

// Comparison

int CString::Compare(LPCTSTR lpsz) const { return std::strcmp(m_str.c_str(), Safe(lpsz)); }

int CString::CompareNoCase(LPCTSTR lpsz) const { return CompareNoCaseStrings(m_str.c_str(), Safe(lpsz)); }

int CString::Collate(LPCTSTR lpsz) const { return CollateStrings(m_str.c_str(), Safe(lpsz), FALSE); }

int CString::CollateNoCase(LPCTSTR lpsz) const { return CollateStrings(m_str.c_str(), Safe(lpsz), TRUE); }

// The right operand converts to LPCTSTR and Compare uses strcmp, so bytes after an embedded NUL
// play no part in any of these operators.
bool operator==(const CString& s1, const CString& s2) { return s1.Compare(s2) == 0; }
bool operator==(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) == 0; }
bool operator==(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) == 0; }
bool operator!=(const CString& s1, const CString& s2) { return s1.Compare(s2) != 0; }
bool operator!=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) != 0; }
bool operator!=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) != 0; }
bool operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }
bool operator<(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) < 0; }
// With the plain text on the left the operands are swapped, so the sign test is mirrored: s1 < s2
// is asked as s2.Compare(s1) > 0. The other ordering operators of this form do the same.
bool operator<(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) > 0; }
bool operator>(const CString& s1, const CString& s2) { return s1.Compare(s2) > 0; }
bool operator>(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) > 0; }
bool operator>(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) < 0; }
bool operator<=(const CString& s1, const CString& s2) { return s1.Compare(s2) <= 0; }
bool operator<=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) <= 0; }
bool operator<=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) >= 0; }
bool operator>=(const CString& s1, const CString& s2) { return s1.Compare(s2) >= 0; }
bool operator>=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) >= 0; }
bool operator>=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) <= 0; }

// Extraction: out-of-range positions and counts are clamped, never an error.

CString CString::Mid(int nFirst, int nCount) const {
  int nLength = GetLength();
  if (nFirst < 0) nFirst = 0;
  if (nCount < 0) nCount = 0;
  if (nFirst > nLength) nFirst = nLength;
  // nFirst is within the length by now, so the remainder is not negative, and subtracting avoids
  // the overflow nFirst + nCount could have. For "abcde", Mid(3, 10) has 2 bytes left and gives
  // "de".
  if (nCount > nLength - nFirst) nCount = nLength - nFirst;
  return CString(m_str.c_str() + nFirst, nCount);
}

// The whole length is at least what remains after nFirst, and the clamp cuts it down.
CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const {
  if (nCount < 0) nCount = 0;
  // Keeps the start below from going negative: Right(9) of "abcde" becomes Mid(0, 5), and Right(2)
  // is Mid(3, 2), "de".
  if (nCount > GetLength()) nCount = GetLength();
  return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCTSTR lpszCharSet) const {
  // strspn measures the leading run made of characters in the set; a null set gives an empty
  // result.
  return Left(static_cast<int>(std::strspn(m_str.c_str(), Safe(lpszCharSet))));
}

CString CString::SpanExcluding(LPCTSTR lpszCharSet) const {
  // The run ends before the first character of the set. A null set excludes nothing, so the text
  // up to its first NUL comes back.
  return Left(static_cast<int>(std::strcspn(m_str.c_str(), Safe(lpszCharSet))));
}

// Editing

void CString::MakeUpper() { UpperInPlace(m_str.data(), static_cast<DWORD>(m_str.size())); }

// The explicit size carries the casing past embedded NULs.
void CString::MakeLower() { LowerInPlace(m_str.data(), static_cast<DWORD>(m_str.size())); }

// Reversing bytes reverses characters, because code page 1254 has one byte per character.
void CString::MakeReverse() { std::reverse(m_str.begin(), m_str.end()); }

int CString::Replace(TCHAR chOld, TCHAR chNew) {
  // Equal characters report 0 even when the character occurs.
  if (chOld == chNew) return 0;
  int nCount = 0;
  for (char& ch : m_str)
    if (ch == chOld) {
      ch = chNew;
      nCount++;
    }
  return nCount;
}

int CString::Replace(LPCTSTR lpszOld, LPCTSTR lpszNew) {
  size_t nOldLength = std::strlen(Safe(lpszOld));
  // An empty search text would match without advancing nPos, and the loop below would never end.
  if (nOldLength == 0) return 0;
  // m_str stays unchanged until the final swap, so either argument may point into this string.
  std::string strNew(Safe(lpszNew));
  std::string result;
  int nCount = 0;
  size_t nPos = 0;
  for (;;) {
    // Only the original text is searched, never the replacements. Replacing "a" by "aa" in "aba"
    // finds positions 0 and 2 and gives "aabaa" with a count of 2.
    size_t nFound = m_str.find(lpszOld, nPos, nOldLength);
    if (nFound == std::string::npos) break;
    result.append(m_str, nPos, nFound - nPos);
    result += strNew;
    nPos = nFound + nOldLength;
    nCount++;
  }
  if (nCount == 0) return 0;
  // Adds what follows the last match.
  result.append(m_str, nPos, std::string::npos);
  m_str.swap(result);
  return nCount;
}

int CString::Remove(TCHAR chRemove) {
  size_t nOldLength = m_str.size();
  // std::remove packs the kept bytes to the front and erase cuts the leftover tail: "banana"
  // without 'a' becomes "bnn", and 3 is returned.
  m_str.erase(std::remove(m_str.begin(), m_str.end(), chRemove), m_str.end());
  return static_cast<int>(nOldLength - m_str.size());
}

int CString::Insert(int nIndex, TCHAR ch) {
  // A negative index inserts at the front, one past the end appends.
  nIndex = std::clamp(nIndex, 0, GetLength());
  m_str.insert(static_cast<size_t>(nIndex), 1, ch);
  return GetLength();
}

int CString::Insert(int nIndex, LPCTSTR pstr) {
  nIndex = std::clamp(nIndex, 0, GetLength());
  // Null inserts nothing; the return value is the resulting length either way.
  m_str.insert(static_cast<size_t>(nIndex), Safe(pstr));
  return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
  if (nIndex < 0) nIndex = 0;
  // erase throws for a position past the end, hence the index test, but it limits the count
  // itself: Delete(2, 100) on "abcde" leaves "ab".
  if (nCount > 0 && nIndex < GetLength()) m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
  return GetLength();
}

void CString::TrimRight() {
  // Finds the new length first and cuts once; a string of nothing but whitespace ends up empty.
  size_t n = m_str.size();
  while (n > 0 && IsWhitespace(m_str[n - 1])) n--;
  m_str.resize(n);
}

void CString::TrimRight(TCHAR chTarget) {
  size_t n = m_str.size();
  while (n > 0 && m_str[n - 1] == chTarget) n--;
  m_str.resize(n);
}

void CString::TrimRight(LPCTSTR lpszTargets) {
  // strchr also matches the terminator of the target list, so the loop tests for NUL separately
  // and an embedded NUL stops the trimming.
  size_t n = m_str.size();
  while (n > 0 && std::strchr(Safe(lpszTargets), m_str[n - 1]) != NULL && m_str[n - 1] != '\0') n--;
  m_str.resize(n);
}

void CString::TrimLeft() {
  size_t n = 0;
  while (n < m_str.size() && IsWhitespace(m_str[n])) n++;
  // Removes the counted prefix in one step, so the rest moves only once.
  m_str.erase(0, n);
}

void CString::TrimLeft(TCHAR chTarget) {
  size_t n = 0;
  while (n < m_str.size() && m_str[n] == chTarget) n++;
  m_str.erase(0, n);
}

void CString::TrimLeft(LPCTSTR lpszTargets) {
  // NUL is excluded for the same reason as in TrimRight.
  size_t n = 0;
  while (n < m_str.size() && m_str[n] != '\0' && std::strchr(Safe(lpszTargets), m_str[n]) != NULL) n++;
  m_str.erase(0, n);
}

// Searching stops at the first NUL, as the C string functions do.

int CString::Find(TCHAR ch, int nStart) const {
  // Measured to the first NUL, not with GetLength, so a start beyond an embedded NUL finds
  // nothing.
  int nLength = static_cast<int>(std::strlen(m_str.c_str()));
  if (nStart < 0) nStart = 0;
  if (nStart >= nLength) return -1;
  const char* p = std::strchr(m_str.c_str() + nStart, ch);
  // strchr would report the terminator when asked for NUL; that counts as not found.
  return (p == NULL || ch == '\0') ? -1 : static_cast<int>(p - m_str.c_str());
}

int CString::Find(LPCTSTR lpszSub, int nStart) const {
  int nLength = static_cast<int>(std::strlen(m_str.c_str()));
  if (nStart < 0) nStart = 0;
  // A start equal to the length is allowed, unlike in the character search: an empty text is found
  // there, so Find("", 3) on "abc" gives 3.
  if (nStart > nLength) return -1;
  const char* p = std::strstr(m_str.c_str() + nStart, Safe(lpszSub));
  return p == NULL ? -1 : static_cast<int>(p - m_str.c_str());
}

int CString::ReverseFind(TCHAR ch) const {
  // strrchr would otherwise return the terminator's position.
  if (ch == '\0') return -1;
  const char* p = std::strrchr(m_str.c_str(), ch);
  return p == NULL ? -1 : static_cast<int>(p - m_str.c_str());
}

int CString::FindOneOf(LPCTSTR lpszCharSet) const {
  const char* p = std::strpbrk(m_str.c_str(), Safe(lpszCharSet));
  return p == NULL ? -1 : static_cast<int>(p - m_str.c_str());
}

// Formatting

void CString::FormatPlain(LPCTSTR lpszFormat, ...) {
  va_list argList;
  va_start(argList, lpszFormat);
  // The arguments reach FormatV as a va_list, so both entry points share one implementation.
  FormatV(lpszFormat, argList);
  va_end(argList);
}

void CString::FormatV(LPCTSTR lpszFormat, va_list argList) {
  va_list argCopy;
  // A va_list can be walked only once, so the measuring pass uses a copy and the writing pass the
  // original.
  va_copy(argCopy, argList);
  int nLength = VsnprintfC(NULL, 0, Safe(lpszFormat), argCopy);
  va_end(argCopy);
  // A negative length reports a formatting failure, which leaves the string empty.
  if (nLength < 0) {
    m_str.clear();
    return;
  }
  std::string result(static_cast<size_t>(nLength), '\0');
  // The extra byte is the string's own terminator slot, where the closing NUL goes. Writing into a
  // separate result lets an argument be this string's own text, as in s.Format("%s!", s).
  VsnprintfC(result.data(), result.size() + 1, Safe(lpszFormat), argList);
  m_str.swap(result);
}

// Buffer access

LPTSTR CString::GetBuffer(int nMinBufLength) {
  // Only grows, keeping the text and filling with NULs. After GetBuffer(260) on "abc", GetLength
  // is 260 until ReleaseBuffer cuts it back. Later changes to the string may invalidate the
  // pointer.
  if (nMinBufLength > GetLength()) m_str.resize(static_cast<size_t>(nMinBufLength), '\0');
  return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
  // A negative length means the caller wrote NUL-terminated text, so the length is measured.
  if (nNewLength < 0) nNewLength = static_cast<int>(std::strlen(m_str.c_str()));
  // Without this limit, resize would lengthen the string with NULs.
  if (nNewLength > GetLength()) nNewLength = GetLength();
  m_str.resize(static_cast<size_t>(nNewLength));
}

LPTSTR CString::GetBufferSetLength(int nNewLength) {
  // Unlike GetBuffer this also shortens, so the length is exact at once; a negative length counts
  // as 0.
  m_str.resize(static_cast<size_t>(std::max(nNewLength, 0)), '\0');
  return m_str.data();
}

// Resources

BOOL CString::LoadString(UINT nID) {
  // Clearing first makes the string empty on failure.
  m_str.clear();
  // A string-table entry holds at most 4095 characters.
  char szBuffer[4096];
  int nLength = ::LoadStringA(AfxGetResourceHandle(), nID, szBuffer, static_cast<int>(sizeof(szBuffer)));
  if (nLength <= 0) return FALSE;
  // The copy takes the reported length, limited to the 4095 characters the buffer holds beside its
  // NUL.
  m_str.assign(szBuffer, static_cast<size_t>(std::min(nLength, static_cast<int>(sizeof(szBuffer)) - 1)));
  return TRUE;
}
