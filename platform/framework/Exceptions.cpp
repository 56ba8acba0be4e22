// The framework's exceptions: causes, error texts and the throw helpers.
#include "platform/framework/Exceptions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/system/LastError.h"

// Turns failures into heap-allocated exceptions, gives them a readable text and settles who frees
// them. A system error number is translated to a cause, the throw helper stores both with the file
// name in a new object, and GetErrorMessage later uses the cause as an index into a text table.
// Ownership rests on two flags shared by CException and AfxExceptionGuard: m_bGuarded holds back
// Delete while a CATCH block runs, and m_bThrown tells the guard that the object is leaving for an
// outer handler and must survive the block.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(COleException, CException)

namespace {

// The help context is cleared even when the buffer is missing, so the caller does not read an
// unset value. A text longer than the buffer is cut but still ends in a NUL, and the result is
// TRUE all the same: a buffer of 5 receives "Out " from "Out of memory.".
BOOL CopyMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext, LPCSTR lpszText) {
  if (pnHelpContext != NULL) *pnHelpContext = 0;
  if (lpszError == NULL || nMaxError == 0) return FALSE;
  std::snprintf(lpszError, nMaxError, "%s", lpszText);
  return TRUE;
}

// With a name, diskFull reads "C:\a.txt: The disk is full."; without one the text stands alone,
// with no stray colon.
BOOL CopyFileMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext, LPCSTR lpszText,
                     const CString& strFileName) {
  CString strMessage(lpszText);
  if (!strFileName.IsEmpty()) strMessage = strFileName + ": " + strMessage;
  return CopyMessage(lpszError, nMaxError, pnHelpContext, strMessage);
}

}  // namespace

// CException

CException::~CException() = default;

// An object built with bAutoDelete FALSE is left alone. In the other case the pointer may be dead
// after the call, so nothing should touch it.
void CException::Delete() {
  // Inside a CATCH block the block's end deletes it.
  if (!m_bAutoDelete || m_bGuarded) return;
  delete this;
}

// The base class has no text: it leaves an empty string and answers FALSE, which sends ReportError
// to its fallback. CUserException does not override this and takes the same route.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  if (pnHelpContext != NULL) *pnHelpContext = 0;
  if (lpszError != NULL && nMaxError > 0) *lpszError = '\0';
  return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID) {
  char szMessage[512];
  CString strMessage;
  if (GetErrorMessage(szMessage, sizeof(szMessage)))
    strMessage = szMessage;
  else if (nMessageID == 0 || !strMessage.LoadString(nMessageID))
    strMessage = "No error message is available.";
  // Only the icon bits are tested, so the button choice survives: MB_YESNO alone gains the
  // exclamation icon, MB_YESNO with MB_ICONSTOP stays as it is.
  if ((nType & MB_ICONMASK) == 0) nType |= MB_ICONEXCLAMATION;
  return MessageBoxA(NULL, strMessage, NULL, nType);
}

// Runs however the CATCH block is left. The guard mark has to be cleared before Delete, which
// would otherwise return without freeing. For an object thrown on, only the mark is dropped;
// unwinding does this before the outer handler's own guard marks it again and resets m_bThrown.
AfxExceptionGuard::~AfxExceptionGuard() {
  if (m_pException == NULL) return;
  m_pException->m_bGuarded = FALSE;
  if (m_pException->m_bThrown) return;  // on its way to an outer handler
  m_pException->Delete();
}

// Lets THROW_LAST rethrow: with the pointer NULL the destructor has nothing to free, and with the
// mark cleared the next handler can delete the object.
void AfxExceptionGuard::Release() {
  if (m_pException == NULL) return;
  m_pException->m_bGuarded = FALSE;
  m_pException = NULL;
}

// The simple exceptions

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  return CopyMessage(lpszError, nMaxError, pnHelpContext, "Out of memory.");
}

BOOL CNotSupportedException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  return CopyMessage(lpszError, nMaxError, pnHelpContext, "The operation is not supported.");
}

BOOL CResourceException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  return CopyMessage(lpszError, nMaxError, pnHelpContext, "A required resource was unavailable.");
}

// A COleException hands back the code it carries. Of the other classes only two have a code of
// their own, so a CFileException, for example, comes out as E_FAIL. NULL means no exception and
// gives 0.
SCODE COleException::Process(const CException* pAnyException) {
  if (pAnyException == NULL) return 0;
  if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException)))
    return static_cast<const COleException*>(pAnyException)->m_sc;
  if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException))) return static_cast<SCODE>(0x8007000E);  // E_OUTOFMEMORY
  if (pAnyException->IsKindOf(RUNTIME_CLASS(CNotSupportedException)))
    return static_cast<SCODE>(0x80004001);  // E_NOTIMPL
  return static_cast<SCODE>(0x80004005);    // E_FAIL
}

BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  char szText[64];
  std::snprintf(szText, sizeof(szText), "OLE error 0x%08X.", static_cast<unsigned>(m_sc));
  return CopyMessage(lpszError, nMaxError, pnHelpContext, szText);
}

// CFileException

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

// The table is searched from the top and a code not listed becomes generic: 32 gives
// sharingViolation, while the -1 used when no system code is known gives generic.
int CFileException::OsErrorToException(LONG lOsError) {
  // Windows error codes (their documented numbers) and the file-exception cause each one means.
  struct Mapping {
    LONG lOsError;
    int cause;
  };
  static const Mapping kMappings[] = {
      {0, none},
      {2, fileNotFound},        // ERROR_FILE_NOT_FOUND
      {3, badPath},             // ERROR_PATH_NOT_FOUND
      {4, tooManyOpenFiles},    // ERROR_TOO_MANY_OPEN_FILES
      {5, accessDenied},        // ERROR_ACCESS_DENIED
      {6, fileNotFound},        // ERROR_INVALID_HANDLE
      {11, invalidFile},        // ERROR_BAD_FORMAT
      {12, accessDenied},       // ERROR_INVALID_ACCESS
      {15, badPath},            // ERROR_INVALID_DRIVE
      {16, removeCurrentDir},   // ERROR_CURRENT_DIRECTORY
      {17, badPath},            // ERROR_NOT_SAME_DEVICE
      {18, fileNotFound},       // ERROR_NO_MORE_FILES
      {19, accessDenied},       // ERROR_WRITE_PROTECT
      {21, hardIO},             // ERROR_NOT_READY
      {23, hardIO},             // ERROR_CRC
      {25, badSeek},            // ERROR_SEEK
      {29, accessDenied},       // ERROR_WRITE_FAULT
      {30, badSeek},            // ERROR_READ_FAULT
      {32, sharingViolation},   // ERROR_SHARING_VIOLATION
      {33, lockViolation},      // ERROR_LOCK_VIOLATION
      {36, tooManyOpenFiles},   // ERROR_SHARING_BUFFER_EXCEEDED
      {38, endOfFile},          // ERROR_HANDLE_EOF
      {39, diskFull},           // ERROR_HANDLE_DISK_FULL
      {53, badPath},            // ERROR_BAD_NETPATH
      {67, badPath},            // ERROR_BAD_NET_NAME
      {80, accessDenied},       // ERROR_FILE_EXISTS
      {82, accessDenied},       // ERROR_CANNOT_MAKE
      {112, diskFull},          // ERROR_DISK_FULL
      {123, badPath},           // ERROR_INVALID_NAME
      {131, badSeek},           // ERROR_NEGATIVE_SEEK
      {145, removeCurrentDir},  // ERROR_DIR_NOT_EMPTY
      {161, badPath},           // ERROR_BAD_PATHNAME
      {167, lockViolation},     // ERROR_LOCK_FAILED
      {183, accessDenied},      // ERROR_ALREADY_EXISTS
      {206, badPath},           // ERROR_FILENAME_EXCED_RANGE
      {267, badPath},           // ERROR_DIRECTORY
  };
  for (const Mapping& m : kMappings)
    if (m.lOsError == lOsError) return m.cause;
  return generic;
}

int CFileException::ErrnoToException(int nErrno) {
  switch (nErrno) {
    case 0:
      return none;
    case ENOENT:
      return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EISDIR:
      return badPath;
    case EMFILE:
    case ENFILE:
      return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
      return accessDenied;
    case EBADF:
      return invalidFile;
    case ENOTEMPTY:
      return removeCurrentDir;
    case ESPIPE:
    case EINVAL:
      return badSeek;
    case EIO:
      return hardIO;
    case ENOSPC:
    case EFBIG:
      return diskFull;
    default:
      return generic;
  }
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName) {
  AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

// Here m_lOsError receives the errno value, not a Windows code, so handlers must not pass it to
// OsErrorToException.
void CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName) {
  AfxThrowFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  // Indexed by m_cause, so the order must match the enum in CFileException entry for entry.
  // diskFull is 13 and selects the fourteenth text; a new cause needs its text at the same place.
  static const char* const kTexts[] = {
      "No error occurred.",
      "An unspecified file error occurred.",
      "The file was not found.",
      "The path is invalid.",
      "Too many files are open.",
      "Access to the file was denied.",
      "The file is not valid.",
      "The current folder cannot be removed.",
      "The folder is full.",
      "The file position could not be set.",
      "A hardware error occurred while using the file.",
      "The file is in use by another program.",
      "The file is locked.",
      "The disk is full.",
      "The end of the file was reached unexpectedly.",
  };
  // m_cause is a public int, so a value outside the enum is shown as generic instead of indexing
  // past the table.
  int nCause = (m_cause >= none && m_cause <= endOfFile) ? m_cause : generic;
  return CopyFileMessage(lpszError, nMaxError, pnHelpContext, kTexts[nCause], m_strFileName);
}

// CArchiveException

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName) {}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  // The order follows the CArchiveException enum, whose values differ from those of
  // CFileException: endOfFile is 3 here and 14 there, so a cause cannot be carried from one class
  // to the other.
  static const char* const kTexts[] = {
      "No error occurred.",
      "An unspecified error occurred while reading or writing the data.",
      "Data cannot be written to an archive opened for reading.",
      "The data ended unexpectedly.",
      "Data cannot be read from an archive opened for writing.",
      "The data has an invalid format.",
      "The data names an unexpected object.",
      "The data has an unsupported version.",
  };
  int nCause = (m_cause >= none && m_cause <= badSchema) ? m_cause : generic;
  return CopyFileMessage(lpszError, nMaxError, pnHelpContext, kTexts[nCause], m_strFileName);
}

// Throw helpers

void AfxThrowMemoryException() { throw new CMemoryException; }

void AfxThrowNotSupportedException() { throw new CNotSupportedException; }

void AfxThrowResourceException() { throw new CResourceException; }

void AfxThrowUserException() { throw new CUserException; }

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
  throw new CFileException(cause, lOsError, lpszFileName);
}

// The new object belongs to whoever catches the pointer: a CATCH block frees it at its end, a
// plain catch has to call Delete.
void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName) {
  throw new CArchiveException(cause, lpszArchiveName);
}

void AfxThrowOleException(SCODE sc) { throw new COleException(sc); }
