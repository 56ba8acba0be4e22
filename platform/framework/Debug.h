// The framework's diagnostic macros: assertions that stop a debug build at the fault, tracing that stays silent.
#pragma once

#include "platform/system/WinTypes.h"

// Reports a failed assertion on stderr and aborts; a debug build must never run on past a broken invariant.
[[noreturn]] void AfxAssertFailedLine(LPCSTR lpszFileName, int nLine, LPCSTR lpszExpression);

#ifndef NDEBUG
#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailedLine(__FILE__, __LINE__, #f))
#define VERIFY(f) ASSERT(f)
#else
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#endif

#define ASSERT_VALID(pOb) AfxAssertValidObject((pOb), __FILE__, __LINE__)
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))
#define ASSERT_POINTER(p, type) ASSERT((p) != NULL)
#define ASSERT_NULL_OR_POINTER(p, type) ((void)0)
#define UNUSED(x) ((void)(x))
#define UNUSED_ALWAYS(x) ((void)(x))

// Tracing goes nowhere: the program's traces were for the original developer's debugger, and test output stays clean.
// A template, so that any argument (a CString too) is accepted and nothing is formatted.
template <typename... Args>
inline void AfxTrace(LPCSTR, const Args&...) {}
#define TRACE(...) AfxTrace(__VA_ARGS__)
#define TRACE0(sz) AfxTrace(sz)
#define TRACE1(sz, p1) AfxTrace(sz, p1)
#define TRACE2(sz, p1, p2) AfxTrace(sz, p1, p2)
#define TRACE3(sz, p1, p2, p3) AfxTrace(sz, p1, p2, p3)

// Allocation tracking belonged to the original debug heap; here the sanitizers do that job.
#define DEBUG_NEW new

inline BOOL AfxIsValidAddress(const void* lp, UINT /*nBytes*/, BOOL /*bReadWrite*/ = TRUE) { return lp != NULL; }
inline BOOL AfxIsValidString(LPCSTR lpsz, int /*nLength*/ = -1) { return lpsz != NULL; }
