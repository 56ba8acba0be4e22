// CFile over the system's file handles: opening, reading, writing, positions, and file errors as exceptions.
#include "platform/framework/File.h"

#include <cstring>

#include "platform/system/Files.h"
#include "platform/system/LastError.h"
#include "platform/system/Paths.h"

// Wraps one file handle and turns failed system calls into a CFileException with the last error
// and the file name. Open differs: it returns FALSE and fills the caller's object, and the
// constructor taking a name turns that into a throw. m_hFile, m_bCloseOnDelete and m_strFileName
// move together, set by Open and reset by Close and Abort. Reading, writing and positioning need
// an open handle and share its single file position.
IMPLEMENT_DYNAMIC(CFile, CObject)

// Construction

CFile::CFile() : m_hFile(INVALID_HANDLE_VALUE), m_bCloseOnDelete(FALSE) {}

// The destructor leaves a handle passed in this way open, though an explicit Close or Abort does
// close it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CFile() {
  CFileException e;
  // e lives on the stack, so its fields are copied into a new heap exception that handlers can
  // free.
  if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

// Abort is used because Close can throw, which a destructor must not do.
CFile::~CFile() {
  if (m_hFile != INVALID_HANDLE_VALUE && m_bCloseOnDelete) Abort();
}

void CFile::ThrowLastError() const { CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName); }

// Opening and closing

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  ASSERT(m_hFile == INVALID_HANDLE_VALUE);
  m_bCloseOnDelete = FALSE;
  m_hFile = INVALID_HANDLE_VALUE;
  m_strFileName.Empty();
  if (lpszFileName == NULL || *lpszFileName == '\0') {
    if (pError != NULL) {
      pError->m_cause = CFileException::badPath;
      pError->m_lOsError = ERROR_INVALID_NAME;
      pError->m_strFileName = lpszFileName;
    }
    return FALSE;
  }
  m_strFileName = FullWindowsPath(lpszFileName).c_str();

  DWORD dwAccess = 0;
  switch (nOpenFlags & 3) {
    case modeRead:
      dwAccess = GENERIC_READ;
      break;
    case modeWrite:
      dwAccess = GENERIC_WRITE;
      break;
    default:
      dwAccess = GENERIC_READ | GENERIC_WRITE;
      break;
  }
  // The share modes are passed on for their meaning; the system does not enforce them.
  DWORD dwShareMode = FILE_SHARE_READ | FILE_SHARE_WRITE;
  switch (nOpenFlags & 0x70) {
    case shareExclusive:
      dwShareMode = 0;
      break;
    case shareDenyWrite:
      dwShareMode = FILE_SHARE_READ;
      break;
    case shareDenyRead:
      dwShareMode = FILE_SHARE_WRITE;
      break;
    default:
      break;
  }
  DWORD dwCreateFlag = OPEN_EXISTING;
  // modeNoTruncate counts only together with modeCreate. modeCreate | modeWrite gives
  // CREATE_ALWAYS, which empties an existing file; adding modeNoTruncate gives OPEN_ALWAYS, which
  // keeps its content.
  if (nOpenFlags & modeCreate) dwCreateFlag = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

  HANDLE hFile = CreateFileA(lpszFileName, dwAccess, dwShareMode, NULL, dwCreateFlag, FILE_ATTRIBUTE_NORMAL, NULL);
  if (hFile == INVALID_HANDLE_VALUE) {
    if (pError != NULL) {
      pError->m_lOsError = static_cast<LONG>(GetLastError());
      pError->m_cause = CFileException::OsErrorToException(pError->m_lOsError);
      pError->m_strFileName = lpszFileName;
    }
    m_strFileName.Empty();
    return FALSE;
  }
  m_hFile = hFile;
  m_bCloseOnDelete = TRUE;
  return TRUE;
}

// The handle is forgotten before a failure is thrown, so the destructor cannot close it a second
// time. The name is emptied last because ThrowLastError puts it in the exception; after a failure
// it therefore stays set.
void CFile::Close() {
  BOOL bError = FALSE;
  if (m_hFile != INVALID_HANDLE_VALUE) bError = !CloseHandle(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
  m_bCloseOnDelete = FALSE;
  if (bError) ThrowLastError();
  m_strFileName.Empty();
}

void CFile::Abort() {
  if (m_hFile != INVALID_HANDLE_VALUE) CloseHandle(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
}

void CFile::Flush() {
  if (m_hFile == INVALID_HANDLE_VALUE) return;
  if (!FlushFileBuffers(m_hFile)) ThrowLastError();
}

// Reading and writing

UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0) return 0;
  DWORD dwRead = 0;
  // Fewer bytes than asked for is no error: near the end of the file the count falls short, and at
  // the end it is 0.
  if (!ReadFile(m_hFile, lpBuf, nCount, &dwRead, NULL)) ThrowLastError();
  return dwRead;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  DWORD dwWritten = 0;
  if (!WriteFile(m_hFile, lpBuf, nCount, &dwWritten, NULL)) ThrowLastError();
  // A short write that the system did not report as an error is taken as a full disk; -1 says
  // there is no system code.
  if (dwWritten != nCount) AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

LONG CFile::Seek(LONG lOff, UINT nFrom) {
  // INVALID_SET_FILE_POINTER, 0xFFFFFFFF, can also be a real position, so only the last error
  // tells a failure apart. It is cleared first, as a leftover code would make a valid result look
  // like a failure.
  SetLastError(NO_ERROR);
  DWORD dwNew = SetFilePointer(m_hFile, lOff, NULL, nFrom);
  if (dwNew == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) ThrowLastError();
  return static_cast<LONG>(dwNew);
}

DWORD CFile::GetPosition() const {
  SetLastError(NO_ERROR);
  DWORD dwPos = SetFilePointer(m_hFile, 0, NULL, FILE_CURRENT);
  if (dwPos == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) ThrowLastError();
  return dwPos;
}

DWORD CFile::GetLength() const {
  SetLastError(NO_ERROR);
  DWORD dwLength = GetFileSize(m_hFile, NULL);
  if (dwLength == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) ThrowLastError();
  return dwLength;
}

// Leaves the file position at the new end; code that goes on reading or writing elsewhere must
// Seek first.
void CFile::SetLength(DWORD dwNewLen) {
  Seek(static_cast<LONG>(dwNewLen), begin);
  if (!SetEndOfFile(m_hFile)) ThrowLastError();
}

// Names and status

CString CFile::GetFilePath() const { return m_strFileName; }

CString CFile::GetFileName() const {
  int nSlash = m_strFileName.ReverseFind('\\');
  return nSlash < 0 ? m_strFileName : m_strFileName.Mid(nSlash + 1);
}

// Cuts at the last dot unless that is the first character: "a.tar.gz" gives "a.tar", and
// ".profile" stays whole.
CString CFile::GetFileTitle() const {
  CString strName = GetFileName();
  int nDot = strName.ReverseFind('.');
  return nDot <= 0 ? strName : strName.Left(nDot);
}

void CFile::SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
  std::memset(&rStatus, 0, sizeof(rStatus));
  if (m_strFileName.IsEmpty()) return FALSE;
  // The memset has zeroed the last byte, so copying at most MAX_PATH - 1 characters leaves the
  // name terminated.
  std::strncpy(rStatus.m_szFullName, m_strFileName, MAX_PATH - 1);
  // An open file is measured through its handle by GetLength, which can throw; a closed one is
  // looked up by name.
  if (m_hFile != INVALID_HANDLE_VALUE) {
    rStatus.m_size = static_cast<LONG>(GetLength());
    DWORD dwAttributes = GetFileAttributesA(m_strFileName);
    rStatus.m_attribute = dwAttributes == INVALID_FILE_ATTRIBUTES ? 0 : static_cast<BYTE>(dwAttributes & 0x3F);
    return TRUE;
  }
  return GetStatus(m_strFileName, rStatus);
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
  std::memset(&rStatus, 0, sizeof(rStatus));
  if (lpszFileName == NULL || *lpszFileName == '\0') return FALSE;
  WIN32_FIND_DATAA findData;
  HANDLE hFind = FindFirstFileA(lpszFileName, &findData);
  if (hFind == INVALID_HANDLE_VALUE) return FALSE;
  FindClose(hFind);
  std::strncpy(rStatus.m_szFullName, FullWindowsPath(lpszFileName).c_str(), MAX_PATH - 1);
  rStatus.m_size = static_cast<LONG>(findData.nFileSizeLow);
  // The attribute byte keeps the low six bits, as the framework's status does.
  rStatus.m_attribute = static_cast<BYTE>(findData.dwFileAttributes & 0x3F);
  return TRUE;
}

// Whole files

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
  if (!MoveFileA(lpszOldName, lpszNewName))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszOldName);
}

void CFile::Remove(LPCTSTR lpszFileName) {
  if (!DeleteFileA(lpszFileName)) CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszFileName);
}

UINT CFile::GetBufferPtr(UINT, UINT, void**, void**) { return 0; }
