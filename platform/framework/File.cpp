// CFile over the system's file handles.
#include "platform/framework/File.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile() : m_hFile(INVALID_HANDLE_VALUE), m_bCloseOnDelete(FALSE) {}
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}
CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CFile() {
  CFileException e;
  if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}
CFile::~CFile() {}
BOOL CFile::Open(LPCTSTR, UINT, CFileException*) { return FALSE; }
void CFile::Close() {}
void CFile::Abort() {}
void CFile::Flush() {}
UINT CFile::Read(void*, UINT) { return 0; }
void CFile::Write(const void*, UINT) {}
LONG CFile::Seek(LONG, UINT) { return 0; }
DWORD CFile::GetPosition() const { return 0; }
DWORD CFile::GetLength() const { return 0; }
void CFile::SetLength(DWORD) {}
CString CFile::GetFileName() const { return m_strFileName; }
CString CFile::GetFileTitle() const { return m_strFileName; }
CString CFile::GetFilePath() const { return m_strFileName; }
void CFile::SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }
UINT CFile::GetBufferPtr(UINT, UINT, void**, void**) { return 0; }
