// CFileFind over the system's FindFirstFileA and FindNextFileA, one file ahead.
#include "platform/framework/FileFind.h"

#include "platform/system/Paths.h"

#include <algorithm>
#include <cstring>

// Searches a folder through one system find handle, reading one file ahead. FindFile fetches the
// first match into m_next, and FindNextFile moves it into m_found and fetches the one after, so
// the query methods have nothing to answer from until FindNextFile has been called once. The two
// valid flags say which record holds a file.
IMPLEMENT_DYNAMIC(CFileFind, CObject)

CFileFind::CFileFind() : m_hContext(NULL), m_bFoundValid(FALSE), m_bNextValid(FALSE) {
  std::memset(&m_found, 0, sizeof(m_found));
  std::memset(&m_next, 0, sizeof(m_next));
}

CFileFind::~CFileFind() { Close(); }

void CFileFind::Close() {
  if (m_hContext != NULL && m_hContext != INVALID_HANDLE_VALUE) ::FindClose(m_hContext);
  m_hContext = NULL;
  m_bFoundValid = FALSE;
  m_bNextValid = FALSE;
  m_strRoot.Empty();
}

// A failed search leaves no handle and an empty root, because Close has already dropped the
// previous search.
BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD) {
  Close();
  CString strPattern = (pstrName == NULL || *pstrName == '\0') ? CString("*.*") : CString(pstrName);
  m_hContext = ::FindFirstFileA(strPattern, &m_next);
  if (m_hContext == INVALID_HANDLE_VALUE) {
    m_hContext = NULL;
    return FALSE;
  }
  m_bNextValid = TRUE;
  CString strFullPattern(FullWindowsPath(strPattern).c_str());
  // The root is cut at the last backslash: "C:\data\*.txt" gives "C:\data". With no backslash, max
  // turns -1 into 0 and the root is empty.
  m_strRoot = strFullPattern.Left(std::max(strFullPattern.ReverseFind('\\'), 0));
  return TRUE;
}

// With a single match, the first call moves onto it and already returns FALSE. A further call also
// returns FALSE and leaves m_found on that file.
BOOL CFileFind::FindNextFile() {
  if (!m_bNextValid) return FALSE;
  m_found = m_next;
  m_bFoundValid = TRUE;
  m_bNextValid = m_hContext != NULL && ::FindNextFileA(m_hContext, &m_next);
  return m_bNextValid;
}

DWORD CFileFind::GetLength() const { return m_bFoundValid ? m_found.nFileSizeLow : 0; }

CString CFileFind::GetFileName() const { return m_bFoundValid ? CString(m_found.cFileName) : CString(); }

CString CFileFind::GetFilePath() const {
  if (!m_bFoundValid) return CString();
  return m_strRoot + '\\' + GetFileName();
}

CString CFileFind::GetFileTitle() const {
  CString strName = GetFileName();
  int nDot = strName.ReverseFind('.');
  // A leading dot doesn't start an extension: ".cfg" stays whole, while "a.tar.gz" becomes
  // "a.tar".
  return nDot <= 0 ? strName : strName.Left(nDot);
}

CString CFileFind::GetRoot() const { return m_strRoot; }

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const {
  if (!m_bFoundValid || pTimeStamp == NULL) return FALSE;
  *pTimeStamp = m_found.ftLastWriteTime;
  return TRUE;
}

// One shared bit is enough; dwMask need not match in full.
BOOL CFileFind::MatchesMask(DWORD dwMask) const { return m_bFoundValid && (m_found.dwFileAttributes & dwMask) != 0; }

BOOL CFileFind::IsDots() const {
  if (!m_bFoundValid || !IsDirectory()) return FALSE;
  return std::strcmp(m_found.cFileName, ".") == 0 || std::strcmp(m_found.cFileName, "..") == 0;
}
