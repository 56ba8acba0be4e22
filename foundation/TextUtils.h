// String-table texts, message boxes with the application title, number texts and the small shared text helpers.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

// String-table texts
// Every text of the table fits in this many bytes with its terminator.
inline constexpr int RES_STRING_SIZE = 512;
// The text of `id` in a new heap buffer of RES_STRING_SIZE bytes, empty when the id has no text; the caller
// releases it with free.
char* LoadStringAlloc(UINT id);
// Room of the buffers that take bar captions and menu texts.
inline constexpr int SHORT_STRING_SIZE = 256;
// Copies the text of `id` into `buffer` of SHORT_STRING_SIZE bytes (cut to fit), empty when the id has no text.
void LoadStringTo(UINT id, char* buffer);
// The application's title, caption of every message box: string IDS_APP_TITLE.
void LoadApplicationTitle(char* buffer, size_t size);

// Each of these takes the destination's size in bytes and never writes past it: a text that does not fit is cut and
// still terminated (a zero size writes nothing).
// Copies the text of `id` into `destination`; returns `destination`.
char* CopyResString(char* destination, size_t size, UINT id);
// Appends the text of `id` to the text in `destination`; returns `destination`.
char* AppendResString(char* destination, size_t size, UINT id);
// snprintf in the C locale with the text of `id` as the format; returns the characters the whole text has, as
// snprintf does (more than were written when it was cut).
int FormatResString(char* destination, size_t size, UINT id, ...);
int FormatResStringV(char* destination, size_t size, UINT id, va_list args);

// Message boxes: the text of a string id or a literal text, the application title as caption, the MB_* type and the
// ID* result as MessageBox has them. Without a window the main frame owns the box (no owner while there is none).
int ShowMessageById(UINT id, UINT type);
int ShowMessageText(LPCSTR text, UINT type);
int ShowMessageByIdFor(HWND owner, UINT id, UINT type);
int ShowMessageTextFor(HWND owner, LPCSTR text, UINT type);

// Number texts
// Removes leading blanks and, when the text has a point, trailing zeros and then a trailing point; the first
// character always stays ("12.500" → "12.5", "3.000" → "3", "120" unchanged). A text with an exponent keeps its
// digits.
void TrimNumberText(char* text);
// Formats the one number with the printf format in the C locale, then trims it.
void FormatDoubleTrimmed(char* destination, const char* format, double value);
// The text a number shows in an item: "inf" above 1e50 or below -1e50 (NaN too), else the formatted and trimmed
// number. `destination` holds 128 bytes, as much as a formatted number may take.
void FormatDoubleForItem(char* destination, const char* format, double value);
// x rounded to `decimals` decimals, halves away from zero (0.125 → 0.13, -0.125 → -0.13).
double RoundToDecimals(int32_t decimals, double x);

// The program's upper case of one typed character: 'i' is the dotted capital I (0xDD), the dotless i (0xFD) is
// 'I', every other character goes through CharUpper.
char UpperCaseTurkish(signed char ch);

// Asks the user for a number in the one-line input dialog, starting with `current` written "%f" and trimmed; the
// prompt is string `promptId`, or "Yeni değeri girin:" for -1. The parent window, when given, gets the focus back.
// Cancel returns `current` and sets *cancelled; with rejectZero an answer within 1e-7 of zero returns `current`.
// Text that is no number reads as 0.
double AskNumber(bool rejectZero, HWND parent, double current, int promptId, bool* cancelled);

// Nonzero exactly when the key is down now (the high bit of GetKeyState).
int IsKeyDown(int virtualKey);

// Exchanges two 8-byte values (doubles, or pairs of 32-bit words).
void SwapPair8(void* first, void* second);
// Exchanges two points; returns the first.
Point3D& SwapPoint3D(Point3D& first, Point3D& second);
