// CStdioFile: C streams opened through the system's text-mode opener, with line reading and writing.
#include "platform/framework/StdioFile.h"

#include <cerrno>
#include <string>

#include "platform/system/Files.h"
#include "platform/system/LastError.h"
#include "platform/system/Paths.h"
#include "platform/system/StdioText.h"

// Reads and writes through the C stream in m_pStream and turns failures of the stream calls into
// file exceptions that carry errno. A successful Open sets the stream, the full path and
// m_bCloseOnDelete together; Close and Abort reset them. Reading, writing and positioning need a
// stream that is already open. Close reports a failed final flush, whereas Abort, used by the
// destructor, ignores it.
IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile() : m_pStream(NULL) {}

CStdioFile::CStdioFile(FILE* pOpenStream) : m_pStream(pOpenStream) {}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_pStream(NULL) {
  CFileException e;
  // Open leaves no stream behind on failure, so throwing from the constructor leaks nothing.
  if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CStdioFile::~CStdioFile() {
  // Abort rather than Close, because Close can throw.
  if (m_pStream != NULL && m_bCloseOnDelete) Abort();
}

void CStdioFile::ThrowErrno() const { CFileException::ThrowErrno(errno, m_strFileName); }

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  ASSERT(m_pStream == NULL);
  m_pStream = NULL;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();

  // The stream mode from the open flags: creating truncates unless told not to, writing without creating appends,
  // and '+' is added where the stream must both read and write.
  char mode[4] = {};
  int nMode = 0;
  if (nOpenFlags & modeCreate)
    mode[nMode++] = (nOpenFlags & modeNoTruncate) ? 'a' : 'w';
  else if (nOpenFlags & modeWrite)
    mode[nMode++] = 'a';
  else
    mode[nMode++] = 'r';
  // modeCreate with modeWrite gives "wt", modeCreate alone "w+t", and modeReadWrite without
  // modeCreate "r+t". Three characters are the most, so the zeroed fourth ends the string.
  if ((mode[0] == 'r' && (nOpenFlags & modeReadWrite)) || (mode[0] != 'r' && !(nOpenFlags & modeWrite)))
    mode[nMode++] = '+';
  mode[nMode++] = (nOpenFlags & typeBinary) ? 'b' : 't';

  // A file opened without modeCreate must exist, whatever the stream mode would do.
  BOOL bMissing = lpszFileName == NULL || *lpszFileName == '\0' ||
                  (!(nOpenFlags & modeCreate) && GetFileAttributesA(lpszFileName) == INVALID_FILE_ATTRIBUTES);
  FILE* pStream = bMissing ? NULL : OpenStdioFile(lpszFileName, mode);
  if (pStream == NULL) {
    if (pError != NULL) {
      DWORD dwError = GetLastError();
      if (dwError == NO_ERROR) dwError = ERROR_FILE_NOT_FOUND;
      pError->m_lOsError = static_cast<LONG>(dwError);
      pError->m_cause = CFileException::OsErrorToException(pError->m_lOsError);
      pError->m_strFileName = lpszFileName;
    }
    return FALSE;
  }
  m_pStream = pStream;
  m_strFileName = FullWindowsPath(lpszFileName).c_str();
  m_bCloseOnDelete = TRUE;
  return TRUE;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0) return 0;
  size_t nRead = std::fread(lpBuf, 1, nCount, m_pStream);
  // A short count at the end of the file is not an error, and bytes read before a failure are
  // still returned.
  if (nRead == 0 && std::ferror(m_pStream)) {
    // The stream's error flag is sticky; left set, it would make a later end of file look like a
    // failure.
    std::clearerr(m_pStream);
    ThrowErrno();
  }
  return static_cast<UINT>(nRead);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  if (std::fwrite(lpBuf, 1, nCount, m_pStream) != nCount) ThrowErrno();
}

void CStdioFile::WriteString(LPCTSTR lpsz) {
  if (lpsz == NULL) return;
  if (std::fputs(lpsz, m_pStream) == EOF) ThrowErrno();
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
  if (lpsz == NULL || nMax == 0) return NULL;
  // nMax counts the terminator, and a newline that fits is kept: with nMax 5, "abcdef" and a
  // newline come back as "abcd", then "ef" with its newline.
  LPTSTR lpszResult = std::fgets(lpsz, static_cast<int>(nMax), m_pStream);
  if (lpszResult == NULL && std::ferror(m_pStream)) {
    std::clearerr(m_pStream);
    ThrowErrno();
  }
  return lpszResult;
}

BOOL CStdioFile::ReadString(CString& rString) {
  rString.Empty();
  std::string line;
  int ch;
  BOOL bAny = FALSE;
  while ((ch = std::fgetc(m_pStream)) != EOF) {
    // Set before the newline test, so an empty line returns TRUE with an empty string and FALSE is
    // left for the end of the file.
    bAny = TRUE;
    if (ch == '\n') break;
    line += static_cast<char>(ch);
  }
  if (std::ferror(m_pStream)) {
    std::clearerr(m_pStream);
    ThrowErrno();
  }
  rString = CString(line.data(), static_cast<int>(line.size()));
  return bAny;
}

LONG CStdioFile::Seek(LONG lOff, UINT nFrom) {
  int nOrigin = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : SEEK_END;
  if (std::fseek(m_pStream, lOff, nOrigin) != 0) AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
  return static_cast<LONG>(std::ftell(m_pStream));
}

DWORD CStdioFile::GetPosition() const {
  long lPos = std::ftell(m_pStream);
  if (lPos < 0) ThrowErrno();
  return static_cast<DWORD>(lPos);
}

DWORD CStdioFile::GetLength() const {
  // Remembered so that measuring by a move to the end leaves the position unchanged.
  long lCurrent = std::ftell(m_pStream);
  if (lCurrent < 0 || std::fseek(m_pStream, 0, SEEK_END) != 0) ThrowErrno();
  long lLength = std::ftell(m_pStream);
  if (lLength < 0 || std::fseek(m_pStream, lCurrent, SEEK_SET) != 0) ThrowErrno();
  return static_cast<DWORD>(lLength);
}

void CStdioFile::SetLength(DWORD) { AfxThrowNotSupportedException(); }

void CStdioFile::Flush() {
  if (m_pStream != NULL && std::fflush(m_pStream) != 0) ThrowErrno();
}

void CStdioFile::Close() {
  int nResult = 0;
  if (m_pStream != NULL) nResult = std::fclose(m_pStream);
  // Saved at once, as later calls could change errno. The fields are reset before the throw, since
  // the stream is gone even if fclose fails; the name is kept until then for the exception.
  int nErrno = errno;
  m_pStream = NULL;
  m_hFile = INVALID_HANDLE_VALUE;
  m_bCloseOnDelete = FALSE;
  if (nResult != 0) CFileException::ThrowErrno(nErrno, m_strFileName);
  m_strFileName.Empty();
}

void CStdioFile::Abort() {
  // A stream the object does not own is let go without being closed.
  if (m_pStream != NULL && m_bCloseOnDelete) std::fclose(m_pStream);
  m_pStream = NULL;
  m_hFile = INVALID_HANDLE_VALUE;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
}
