// The exception classes and the TRY/CATCH macros: causes, messages, and exactly-once deletion.
#include <gtest/gtest.h>

#include "platform/framework.h"
#include "platform/testing/PlatformTest.h"

// Exercises the framework's exception classes and its TRY/CATCH macros side by side with plain C++
// try and catch. The throwing helpers put exceptions on the heap, and the handler that ends up
// with one must see it freed exactly once: the macros do that at the end of the handler unless it
// passes the exception on, while a plain catch calls Delete itself. The later tests check mapped
// causes, message text in the caller's buffer, and message boxes whose answers are scripted before
// they are shown.
TEST(Exceptions, CatchBlocksFreeTheExceptionHowEverTheHandlerIsWritten) {
  // Each handler style must free the exception exactly once; the sanitizer reports a leak or a double free.
  int nCaught = 0;
  TRY { AfxThrowFileException(CFileException::diskFull); }
  CATCH(CFileException, e) {
    EXPECT_EQ(e->m_cause, CFileException::diskFull);
    nCaught++;
  }
  END_CATCH

  TRY { AfxThrowMemoryException(); }
  CATCH(CFileException, e) { ADD_FAILURE() << "wrong handler"; }
  AND_CATCH(CMemoryException, e) {
    e->Delete();  // written the plain C++ way inside a macro handler
    nCaught++;
  }
  END_CATCH

  TRY { AfxThrowArchiveException(CArchiveException::badSchema); }
  CATCH_ALL(e) {
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CArchiveException)));
    nCaught++;
  }
  END_CATCH_ALL

  try {
    AfxThrowNotSupportedException();
  } catch (CException* e) {
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CNotSupportedException)));
    e->Delete();
    nCaught++;
  }
  EXPECT_EQ(nCaught, 4);
}

TEST(Exceptions, ThrowLastPassesTheSameExceptionOutward) {
  CException* pInner = NULL;
  CException* pOuter = NULL;
  TRY{TRY{AfxThrowResourceException();
}
CATCH(CResourceException, e) {
  pInner = e;
  THROW_LAST();
}
END_CATCH
}
CATCH(CException, e) { pOuter = e; }
END_CATCH
EXPECT_NE(pInner, nullptr);
// Both exceptions are freed by now; the pointers are compared as addresses and not followed.
EXPECT_EQ(pInner, pOuter);
}

TEST(Exceptions, ThrowingTheCaughtExceptionAgainHandsItOn) {
  CException* pOuter = NULL;
  TRY{TRY{THROW(new CFileException(CFileException::hardIO));
}
CATCH(CFileException, e) { THROW(e); }
END_CATCH
}
CATCH(CFileException, e) {
  pOuter = e;
  // Still readable here, so the inner handler that threw `e` on did not free it.
  EXPECT_EQ(e->m_cause, CFileException::hardIO);
}
END_CATCH
EXPECT_NE(pOuter, nullptr);
}

TEST(Exceptions, OperatingSystemErrorsMapToFileCauses) {
  struct Case {
    LONG lOsError;
    int cause;
  };
  // Two codes may share a cause, as path-not-found and invalid-name both give badPath; a code
  // without a closer match, such as 9999, gives generic.
  const Case cases[] = {
      {ERROR_SUCCESS, CFileException::none},
      {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
      {ERROR_PATH_NOT_FOUND, CFileException::badPath},
      {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
      {ERROR_ACCESS_DENIED, CFileException::accessDenied},
      {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
      {ERROR_HANDLE_EOF, CFileException::endOfFile},
      {ERROR_DISK_FULL, CFileException::diskFull},
      {ERROR_DIR_NOT_EMPTY, CFileException::removeCurrentDir},
      {ERROR_INVALID_NAME, CFileException::badPath},
      {9999, CFileException::generic},
  };
  for (const Case& c : cases) EXPECT_EQ(CFileException::OsErrorToException(c.lOsError), c.cause) << c.lOsError;
  try {
    CFileException::ThrowOsError(ERROR_ACCESS_DENIED, "x.dat");
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::accessDenied);
    // The raw system code is kept beside the mapped cause.
    EXPECT_EQ(e->m_lOsError, static_cast<LONG>(ERROR_ACCESS_DENIED));
    EXPECT_STREQ(e->m_strFileName, "x.dat");
    e->Delete();
  }
}

TEST(Exceptions, MessagesNameTheFileAndFitTheBuffer) {
  CFileException e(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "C:\\RUD\\a.dat");
  char szMessage[256];
  // Starts non-zero so that the 0 below must have been written by the call.
  UINT nHelp = 99;
  EXPECT_TRUE(e.GetErrorMessage(szMessage, sizeof(szMessage), &nHelp));
  EXPECT_EQ(nHelp, 0u);
  EXPECT_NE(std::string(szMessage).find("C:\\RUD\\a.dat"), std::string::npos);
  char szSmall[8];
  EXPECT_TRUE(e.GetErrorMessage(szSmall, sizeof(szSmall)));
  // The message is longer than the buffer: 8 bytes hold 7 characters and the terminator, and
  // cutting still counts as success.
  EXPECT_EQ(std::string(szSmall).size(), 7u);
  CArchiveException a(CArchiveException::badClass);
  EXPECT_TRUE(a.GetErrorMessage(szMessage, sizeof(szMessage)));
  EXPECT_GT(std::string(szMessage).size(), 0u);
  COleException o(static_cast<SCODE>(0x80004005));
  EXPECT_EQ(COleException::Process(&o), static_cast<SCODE>(0x80004005));
}

TEST(Exceptions, ReportErrorShowsTheMessageAndGivesTheAnswer) {
  CFileException e(CFileException::diskFull, ERROR_DISK_FULL, "C:\\PROJE\\bina.prj");
  orv::testing::ExpectMessageBox(IDRETRY, "bina.prj");
  EXPECT_EQ(e.ReportError(MB_RETRYCANCEL), IDRETRY);
  ASSERT_FALSE(orv::testing::MessageBoxes().empty());
  // ReportError adds the exclamation icon to the buttons asked for.
  EXPECT_EQ(orv::testing::MessageBoxes().back().type, MB_RETRYCANCEL | MB_ICONEXCLAMATION);
  CUserException quiet;  // no message of its own: the given string or a general text
  orv::testing::ScriptMessageBoxAnswer(IDOK);
  EXPECT_EQ(quiet.ReportError(), IDOK);
}

TEST(Exceptions, StackExceptionsAreNotDeleted) {
  CFileException e(CFileException::generic);
  // Must come before Delete, which would otherwise try to free memory that is not from the heap.
  e.m_bAutoDelete = FALSE;
  e.Delete();  // a no-op for an exception that is not on the heap
  EXPECT_EQ(e.m_cause, CFileException::generic);
}
