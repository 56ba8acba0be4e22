// CFile: the framework's binary file over the system's file handles, and the base of the memory files.
#pragma once

#include "platform/framework/Exceptions.h"
#include "platform/framework/Object.h"
#include "platform/framework/String.h"

// What GetStatus reports of a file; the times are not kept here.
struct CFileStatus {
  LONG m_size;
  BYTE m_attribute;
  BYTE _m_padding;
  TCHAR m_szFullName[MAX_PATH];
};

class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)
 public:
  // Open flags with the framework's values.
  enum OpenFlags {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000
  };
  enum Attribute {
    normal = 0x00,
    readOnly = 0x01,
    hidden = 0x02,
    system = 0x04,
    volume = 0x08,
    directory = 0x10,
    archive = 0x20
  };
  enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

  CFile();
  CFile(HANDLE hFile);
  // Opens at once; a failure throws CFileException.
  CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  ~CFile() override;

  HANDLE m_hFile;
  BOOL m_bCloseOnDelete;
  CString m_strFileName;

  // Opens a file; FALSE on failure with the cause in *pError when given.
  virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL);
  virtual void Close();
  // Closes without throwing, whatever state the file is in.
  virtual void Abort();
  virtual void Flush();

  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual LONG Seek(LONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  DWORD SeekToEnd() { return static_cast<DWORD>(Seek(0, end)); }
  virtual DWORD GetPosition() const;
  virtual DWORD GetLength() const;
  virtual void SetLength(DWORD dwNewLen);

  virtual CString GetFileName() const;
  virtual CString GetFileTitle() const;
  virtual CString GetFilePath() const;
  virtual void SetFilePath(LPCTSTR lpszNewName);
  BOOL GetStatus(CFileStatus& rStatus) const;

  static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
  static void Remove(LPCTSTR lpszFileName);
  static BOOL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);

  // Direct buffer access for memory files (CArchive asks; a disk file answers 0).
  enum BufferCommand { bufferRead, bufferWrite, bufferCommit, bufferCheck };
  virtual UINT GetBufferPtr(UINT nCommand, UINT nCount = 0, void** ppBufStart = NULL, void** ppBufMax = NULL);

 protected:
  [[noreturn]] void ThrowLastError() const;
};
