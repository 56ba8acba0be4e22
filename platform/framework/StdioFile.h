// CStdioFile: a file through a C stream, in the system's Windows text mode unless opened typeBinary.
#pragma once

#include <cstdio>

#include "platform/framework/File.h"

class CStdioFile : public CFile {
  DECLARE_DYNAMIC(CStdioFile)
 public:
  CStdioFile();
  explicit CStdioFile(FILE* pOpenStream);
  // Opens at once; a failure throws CFileException.
  CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  ~CStdioFile() override;

  FILE* m_pStream;

  // Text lines. In text mode a line ends in CR LF on disk: WriteString writes each line feed as CR LF, and
  // ReadString(CString&) gives the line without it (FALSE at the end of the file). ReadString(buffer) keeps the
  // line feed, as fgets does, and gives NULL at the end.
  virtual void WriteString(LPCTSTR lpsz);
  virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
  virtual BOOL ReadString(CString& rString);

  BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL) override;
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  LONG Seek(LONG lOff, UINT nFrom) override;
  DWORD GetPosition() const override;
  DWORD GetLength() const override;
  void SetLength(DWORD dwNewLen) override;
  void Flush() override;
  void Close() override;
  void Abort() override;

 protected:
  [[noreturn]] void ThrowErrno() const;
};
