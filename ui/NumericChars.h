// The characters the settings dialogs' numeric edits (CNumericEdit::SubclassWithChars) let the user type.
#pragma once

// A value that cannot be negative.
inline constexpr char UNSIGNED_NUMBER_CHARS[] = "0123456789.";
// A value that may be negative.
inline constexpr char SIGNED_NUMBER_CHARS[] = "0123456789.-";
