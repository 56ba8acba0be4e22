// CRecentFileList: the framework's list of recently used files, kept in the application's profile.
#pragma once

#include <vector>

#include "platform/framework/String.h"

class CCmdUI;

// The framework's section and entry names: entries "File1" … "FileN" in "Recent File List".
#define AFX_RECENT_FILE_SECTION "Recent File List"
#define AFX_RECENT_FILE_ENTRY "File%d"
#define AFX_ABBREV_FILENAME_LEN 30
// The commands of the list's menu items.
#define ID_FILE_MRU_FILE1 0xE110
#define ID_FILE_MRU_FILE16 0xE11F
#define ID_FILE_MRU_FIRST ID_FILE_MRU_FILE1
#define ID_FILE_MRU_LAST ID_FILE_MRU_FILE16

class CRecentFileList {
 public:
  CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                  int nMaxDispLen = AFX_ABBREV_FILENAME_LEN);
  virtual ~CRecentFileList() = default;

  int GetSize() const { return m_nSize; }
  CString& operator[](int nIndex) { return m_arrNames[static_cast<size_t>(nIndex)]; }

  // Puts the file first; a name already listed (compared without regard to case) moves up, the last one drops off.
  virtual void Add(LPCTSTR lpszPathName);
  virtual void Remove(int nIndex);
  // The name for the menu: the file's name alone when it lies in the current folder, else the path shortened to
  // the display length with "..." between its root and its tail. FALSE for an empty entry.
  virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                              BOOL bAtLeastName = TRUE) const;
  // Replaces the menu's items from the placeholder on with "&1 name" …; with an empty list the placeholder shows
  // its original text, disabled.
  virtual void UpdateMenu(CCmdUI* pCmdUI);
  virtual void ReadList();
  virtual void WriteList();

  int m_nSize;
  std::vector<CString> m_arrNames;
  CString m_strSectionName;
  CString m_strEntryFormat;
  UINT m_nStart;
  int m_nMaxDisplayLength;
  CString m_strOriginal;  // the placeholder item's text
};
