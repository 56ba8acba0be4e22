// CFileFind: walks the files that match a pattern, one FindNextFile call per file.
#pragma once

#include "platform/framework/Object.h"
#include "platform/framework/String.h"
#include "platform/system/Files.h"

class CFileFind : public CObject {
  DECLARE_DYNAMIC(CFileFind)
 public:
  CFileFind();
  ~CFileFind() override;

  // Starts a search (NULL means "*.*"); TRUE when anything matches. Call FindNextFile before asking about a file;
  // it returns FALSE once the file it moved to is the last one, which can still be asked about.
  virtual BOOL FindFile(LPCTSTR pstrName = NULL, DWORD dwUnused = 0);
  virtual BOOL FindNextFile();
  void Close();

  DWORD GetLength() const;
  virtual CString GetFileName() const;
  virtual CString GetFilePath() const;
  virtual CString GetFileTitle() const;
  // The folder searched, as a full path without a trailing separator; GetFilePath is it, '\', and the name.
  virtual CString GetRoot() const;
  BOOL GetLastWriteTime(FILETIME* pTimeStamp) const;

  BOOL MatchesMask(DWORD dwMask) const;
  virtual BOOL IsDots() const;
  BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
  BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
  BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
  BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
  BOOL IsTemporary() const { return MatchesMask(FILE_ATTRIBUTE_TEMPORARY); }
  BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
  BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }

 protected:
  HANDLE m_hContext;
  BOOL m_bFoundValid;  // m_found describes a file
  BOOL m_bNextValid;   // m_next holds the file FindNextFile moves to
  WIN32_FIND_DATAA m_found;
  WIN32_FIND_DATAA m_next;
  CString m_strRoot;
};
