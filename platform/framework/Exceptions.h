// The framework's exception classes, thrown as pointers and caught with try/catch or the TRY/CATCH macros.
#pragma once

#include "platform/framework/Object.h"
#include "platform/framework/String.h"
#include "platform/windowing/MessageBox.h"

typedef LONG SCODE;

class CException : public CObject {
  DECLARE_DYNAMIC(CException)
 public:
  explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
  ~CException() override;

  // Frees a heap exception once its handler is done; inside a CATCH block the block's end frees it instead.
  void Delete();
  virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL);
  // Shows the error message (or string nMessageID when the exception has none) in a message box with the
  // exclamation icon unless nType names another; returns the answer. The caption is the system's "Error", as the
  // application's title belongs to the application object.
  virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

  BOOL m_bAutoDelete;

 private:
  friend class AfxExceptionGuard;
  template <typename E>
  friend E* AfxMarkThrown(E* e);
  BOOL m_bGuarded = FALSE;
  BOOL m_bThrown = FALSE;  // thrown on by THROW from the handler that holds it
};

// THROW marks the exception, so that a CATCH block throwing its own exception on does not free it on the way out.
template <typename E>
E* AfxMarkThrown(E* e) {
  if (e != NULL) e->m_bThrown = TRUE;
  return e;
}

class CMemoryException : public CException {
  DECLARE_DYNAMIC(CMemoryException)
 public:
  CMemoryException() = default;
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) override;
};

class CNotSupportedException : public CException {
  DECLARE_DYNAMIC(CNotSupportedException)
 public:
  CNotSupportedException() = default;
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) override;
};

class CResourceException : public CException {
  DECLARE_DYNAMIC(CResourceException)
 public:
  CResourceException() = default;
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) override;
};

// Thrown after the user has been told of a problem (a failed field check), so handlers say nothing more.
class CUserException : public CException {
  DECLARE_DYNAMIC(CUserException)
 public:
  CUserException() = default;
};

class CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)
 public:
  enum {
    none,
    generic,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };

  explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszArchiveName = NULL);

  static int OsErrorToException(LONG lOsError);
  static int ErrnoToException(int nErrno);
  [[noreturn]] static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = NULL);
  [[noreturn]] static void ThrowErrno(int nErrno, LPCTSTR lpszFileName = NULL);

  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) override;

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};

class CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)
 public:
  enum { none, generic, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

  explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = NULL);
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) override;

  int m_cause;
  CString m_strFileName;
};

class COleException : public CException {
  DECLARE_DYNAMIC(COleException)
 public:
  explicit COleException(SCODE sc = 0) : m_sc(sc) {}
  static SCODE Process(const CException* pAnyException);
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) override;

  SCODE m_sc;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = NULL);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = NULL);
[[noreturn]] void AfxThrowOleException(SCODE sc);

// Keeps the exception of a CATCH block until the block ends, then frees it; THROW_LAST hands it on instead.
// Delete called inside the block only asks for that, so handlers written either way free it exactly once.
class AfxExceptionGuard {
 public:
  explicit AfxExceptionGuard(CException* e) : m_pException(e) {
    if (e == NULL) return;
    e->m_bGuarded = TRUE;
    e->m_bThrown = FALSE;
  }
  ~AfxExceptionGuard();
  void Release();
  AfxExceptionGuard(const AfxExceptionGuard&) = delete;
  AfxExceptionGuard& operator=(const AfxExceptionGuard&) = delete;

 private:
  CException* m_pException;
};

#define TRY try {
#define CATCH(class_name, e) \
  }                          \
  catch (class_name * e) {   \
    AfxExceptionGuard _afxExceptionGuard(e);
#define AND_CATCH(class_name, e) CATCH(class_name, e)
#define END_CATCH }
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) CATCH(CException, e)
#define END_CATCH_ALL }
#define THROW(e) throw AfxMarkThrown(e)
#define DELETE_EXCEPTION(e) \
  do {                      \
    (e)->Delete();          \
  } while (0)
#define THROW_LAST()              \
  do {                            \
    _afxExceptionGuard.Release(); \
    throw;                        \
  } while (0)
