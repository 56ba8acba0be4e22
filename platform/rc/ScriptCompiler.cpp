// Compiles a resource script into the binary resources the program's loaders read.
#include "platform/rc/ScriptCompiler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/rc/BuiltinNames.h"

namespace {

// Only a to z change. Bytes from 0x80 up, such as the Turkish letters, stay as they are, so two
// resource names that differ only in the case of such a letter remain different names.
std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// Script text is code page 1254; file names on disk are UTF-8.
std::string Utf8FromCp1254(const std::string& text) {
  std::string out;
  for (char c : text) {
    uint32_t cp = Cp1254ToUnicode(static_cast<unsigned char>(c));
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      // Two bytes carry 11 bits: U+011E gives 0xC4 (0xC0 | 4) and 0x9E (0x80 | 0x1E).
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      // Three bytes are the longest form needed, as the code page has no character above U+FFFF.
      // U+20AC becomes E2 82 AC.
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// No bounds check here: callers compare the file's size with the offsets they read first. The top
// byte is widened to unsigned before its shift, since a byte of 0x80 or more shifted by 24 does
// not fit a signed int.
uint32_t ReadDword(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint32_t ReadWord(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

// A bitmap resource is the BMP file less its 14-byte file header, so the loader finds the pixels right after the
// colour table; a file whose pixels stand elsewhere would come out shifted, and is refused.
std::string CheckBitmap(const std::vector<uint8_t>& file) {
  // 26 bytes are the file header and the smallest info header (12 bytes), which covers the reads
  // at 10, 14 and 24 below. The fields of the longer header are read only after its own size test.
  if (file.size() < 14 + 12 || file[0] != 'B' || file[1] != 'M') return "is not a BMP file";
  uint32_t offBits = ReadDword(file, 10);
  uint32_t headerSize = ReadDword(file, 14);
  uint64_t expected = 0;
  if (headerSize == 12) {
    // This short header has no count of used colours, so the table is taken as full, at 3 bytes an
    // entry: 8 bits per pixel puts the pixels at 14 + 12 + 256 * 3 = 794.
    uint32_t bitCount = ReadWord(file, 14 + 10);
    expected = 14 + 12 + (bitCount <= 8 ? (1u << bitCount) * 3 : 0);
  } else if (headerSize >= 40 && file.size() >= 14 + 40) {
    uint32_t bitCount = ReadWord(file, 14 + 14);
    uint32_t compression = ReadDword(file, 14 + 16);
    uint32_t used = ReadDword(file, 14 + 32);
    // A used count of 0 means a full table up to 8 bits per pixel and no table above that. With a
    // 40-byte header, 8 bits and a count of 0, the pixels start at 14 + 40 + 256 * 4 = 1078.
    uint64_t colours = used ? used : (bitCount <= 8 ? (1u << bitCount) : 0);
    // With compression 3 (BI_BITFIELDS) three DWORD colour masks follow a 40-byte header; longer
    // headers hold the masks themselves. The sum is 64-bit so that a huge header size or colour
    // count from the file cannot wrap round to a plausible offset.
    expected = 14 + static_cast<uint64_t>(headerSize) + colours * 4 + (headerSize == 40 && compression == 3 ? 12 : 0);
  } else {
    return "has an unknown bitmap header";
  }
  if (expected > file.size()) return "is truncated";
  if (offBits != expected) return "has a gap between its colour table and its pixels";
  return "";
}

// Icon and cursor files: a 6-byte directory header (reserved 0, type 1 icon or 2 cursor, count) and 16-byte entries
// whose last two fields are the image's size and file offset.
std::string CheckIconFile(const std::vector<uint8_t>& file, uint32_t type) {
  if (file.size() < 6 || ReadWord(file, 0) != 0 || ReadWord(file, 2) != type) {
    return type == 1 ? "is not an icon file" : "is not a cursor file";
  }
  uint32_t count = ReadWord(file, 4);
  if (count == 0) return "holds no images";
  // The whole directory must lie within the file before the loop reads its entries.
  if (6 + 16ull * count > file.size()) return "is truncated";
  for (uint32_t i = 0; i < count; ++i) {
    // Both fields are widened to 64 bits so that their sum cannot wrap and slip under the file
    // size. For the first entry they stand at bytes 14 and 18.
    uint64_t size = ReadDword(file, 6 + 16 * i + 8);
    uint64_t offset = ReadDword(file, 6 + 16 * i + 12);
    if (size == 0 || offset + size > file.size()) return "is truncated";
  }
  return "";
}

}  // namespace

// Tokens and expressions

bool CScriptCompiler::ExpectPunct(const char* p) {
  // The token is taken whether or not it fits. Callers give up on false, so nothing is parsed from
  // that point on.
  ScriptToken t = lex_.Next();
  if (t.IsPunct(p)) return true;
  return Fail(t, std::string("expected '") + p + "' but found " + Describe(t));
}

// The result is true with or without a comma, so the call can stand in a chain of && between two
// required parts.
bool CScriptCompiler::SkipComma() {
  if (lex_.Peek().IsPunct(",")) lex_.Next();
  return true;
}

bool CScriptCompiler::OpenBlock() {
  ScriptToken t = lex_.Next();
  if (t.IsWord("BEGIN") || t.IsPunct("{")) return true;
  return Fail(t, "expected BEGIN but found " + Describe(t));
}

// Only looks ahead, leaving the token for CloseBlock. The end of the script counts as an end too,
// so that a loop over an unclosed block stops and CloseBlock then reports the missing END.
bool CScriptCompiler::AtBlockEnd() {
  const ScriptToken& t = lex_.Peek();
  return t.IsWord("END") || t.IsPunct("}") || t.kind == TokenKind::End;
}

bool CScriptCompiler::CloseBlock() {
  ScriptToken t = lex_.Next();
  if (t.IsWord("END") || t.IsPunct("}")) return true;
  return Fail(t, "expected END but found " + Describe(t));
}

// Style expressions work the resource compiler's way: terms joined by '|' are laid onto a starting value (the
// control's default style), and "NOT term" clears the term's bits from what has been built so far.
bool CScriptCompiler::Expression(uint32_t* value, uint32_t start) {
  // Starting from 0x50000000 (WS_CHILD | WS_VISIBLE), "NOT WS_VISIBLE | WS_BORDER" first clears
  // 0x10000000, leaving 0x40000000, and then sets 0x00800000, giving 0x40800000.
  uint32_t acc = start;
  for (;;) {
    bool negate = false;
    if (lex_.Peek().IsWord("NOT")) {
      lex_.Next();
      negate = true;
    }
    uint32_t term = 0;
    if (!AndExpression(&term)) return false;
    // Terms act strictly from left to right: "1 | NOT 1" ends with the bit clear, "NOT 1 | 1" with
    // it set.
    acc = negate ? (acc & ~term) : (acc | term);
    if (!lex_.Peek().IsPunct("|")) break;
    lex_.Next();
  }
  *value = acc;
  return true;
}

// '&' binds tighter than '|' and looser than '+': "1 | 6 & 3" is 1 | 2 = 3. A NOT read by
// Expression covers the whole '&' term, so "NOT 6 & 3" clears bit 2.
bool CScriptCompiler::AndExpression(uint32_t* value) {
  if (!AddExpression(value)) return false;
  while (lex_.Peek().IsPunct("&")) {
    lex_.Next();
    uint32_t rhs = 0;
    if (!AddExpression(&rhs)) return false;
    *value &= rhs;
  }
  return true;
}

bool CScriptCompiler::AddExpression(uint32_t* value) {
  if (!MulExpression(value)) return false;
  // Looping rather than recursing on the right side groups from the left: 10 - 3 - 2 is 5. Sums
  // wrap in 32 bits, so 2 - 5 is 0xFFFFFFFD, which Short reads back as -3.
  while (lex_.Peek().IsPunct("+") || lex_.Peek().IsPunct("-")) {
    bool plus = lex_.Next().IsPunct("+");
    uint32_t rhs = 0;
    if (!MulExpression(&rhs)) return false;
    *value = plus ? *value + rhs : *value - rhs;
  }
  return true;
}

bool CScriptCompiler::MulExpression(uint32_t* value) {
  if (!UnaryExpression(value)) return false;
  while (lex_.Peek().IsPunct("*") || lex_.Peek().IsPunct("/")) {
    // Copied so that a zero divisor, known only after the right side has been read, is reported at
    // the operator.
    ScriptToken op = lex_.Next();
    uint32_t rhs = 0;
    if (!UnaryExpression(&rhs)) return false;
    if (op.IsPunct("*")) {
      *value *= rhs;
    } else {
      // The division below is signed, since negative values are held as wrapped unsigned ones: "-6
      // / 2" gives -3, where an unsigned division would give 0x7FFFFFFD.
      if (rhs == 0) return Fail(op, "division by zero");
      *value = static_cast<uint32_t>(static_cast<int32_t>(*value) / static_cast<int32_t>(rhs));
    }
  }
  return true;
}

bool CScriptCompiler::UnaryExpression(uint32_t* value) {
  ScriptToken t = lex_.Next();
  if (t.IsPunct("-") || t.IsPunct("~")) {
    // The sign applies to the next operand alone, which may have a sign of its own: "-2 * 3" is
    // (-2) * 3, and "- -5" is 5.
    if (!UnaryExpression(value)) return false;
    *value = t.IsPunct("-") ? 0u - *value : ~*value;
    return true;
  }
  if (t.IsPunct("(")) {
    // Parentheses go back to the top rule, so '|' and NOT work inside them as well.
    if (!Expression(value)) return false;
    return ExpectPunct(")");
  }
  if (t.kind == TokenKind::Number) {
    *value = t.value;
    return true;
  }
  if (t.kind == TokenKind::Identifier) {
    if (LookupBuiltinName(t.text, value)) return true;
    return Fail(t, "unknown name '" + t.text + "'");
  }
  return Fail(t, "expected a number but found " + Describe(t));
}

// Coordinates and sizes are 16-bit signed in templates.
bool CScriptCompiler::Short(int16_t* value) {
  // Remembered before the expression is read, so that a range error points at the start of the
  // value and not past it.
  const ScriptToken at = lex_.Peek();
  uint32_t v = 0;
  if (!Expression(&v)) return false;
  // "-1" arrives as 0xFFFFFFFF and becomes -1 again here. 40000 is refused, and so is 65535, which
  // does not stand for -1.
  int32_t s = static_cast<int32_t>(v);
  if (s < -32768 || s > 32767) return Fail(at, "value " + std::to_string(s) + " out of range");
  *value = static_cast<int16_t>(s);
  return true;
}

bool CScriptCompiler::Word16(uint16_t* value, const char* what) {
  const ScriptToken at = lex_.Peek();
  uint32_t v = 0;
  if (!Expression(&v)) return false;
  // The test is unsigned, so a negative value is refused as well: "-1" arrives as 0xFFFFFFFF.
  if (v > 0xFFFF) return Fail(at, std::string(what) + " " + std::to_string(v) + " out of range");
  *value = static_cast<uint16_t>(v);
  return true;
}

// A resource's name: a number (or a name #defined as one), else the name itself, upper-cased as the system does.
bool CScriptCompiler::ResourceName(NameOrId* name) {
  ScriptToken t = lex_.Peek();
  // A word or quoted string is taken whole as the name, with no lookup among the builtin names, so
  // "5" in quotes is a name and not the ordinal 5. Anything else is read as an expression, so 100
  // + 1 names resource 101.
  if (t.kind == TokenKind::Identifier || t.kind == TokenKind::String) {
    lex_.Next();
    if (t.text.empty()) return Fail(t, "empty resource name");
    name->isId = false;
    name->name = Upper(t.text);
    return true;
  }
  name->isId = true;
  return Word16(&name->id, "resource id");
}

bool CScriptCompiler::StringArgument(std::string* text) {
  ScriptToken t = lex_.Next();
  if (t.kind != TokenKind::String) return Fail(t, "expected a string but found " + Describe(t));
  *text = t.text;
  return true;
}

// Memory options mean nothing to a program whose resources live in its image.
void CScriptCompiler::SkipMemoryOptions() {
  static const char* const kOptions[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE", "DISCARDABLE",
                                         "PURE",    "IMPURE",     "SHARED", "NONSHARED"};
  // Takes options in any order and number, and leaves the first other token for the caller.
  for (;;) {
    const ScriptToken& t = lex_.Peek();
    bool option = t.kind == TokenKind::Identifier &&
                  std::any_of(std::begin(kOptions), std::end(kOptions), [&](const char* o) { return t.text == o; });
    if (!option) return;
    lex_.Next();
  }
}

// LANGUAGE, CHARACTERISTICS and VERSION: read and dropped; the program has one language.
bool CScriptCompiler::SkipCommonStatement(bool* skipped) {
  // The result is false only on an error; *skipped tells whether a statement was taken. Callers
  // therefore repeat the call until it succeeds with *skipped false.
  const ScriptToken& t = lex_.Peek();
  *skipped = false;
  uint32_t ignored = 0;
  if (t.IsWord("LANGUAGE")) {
    lex_.Next();
    *skipped = true;
    return Expression(&ignored) && ExpectPunct(",") && Expression(&ignored);
  }
  if (t.IsWord("CHARACTERISTICS") || t.IsWord("VERSION")) {
    lex_.Next();
    *skipped = true;
    return Expression(&ignored);
  }
  return true;
}

// Statements

bool CScriptCompiler::Compile() {
  // Each turn reads one statement: a string table, a dropped common statement, or a name, a type
  // and its body. The first error ends the compilation.
  while (!lex_.Failed() && lex_.Peek().kind != TokenKind::End) {
    ScriptToken t = lex_.Peek();
    // STRINGTABLE and the common statements have no name in front, so they must be recognised
    // before ResourceName, which would take the keyword as a resource's name.
    if (t.IsWord("STRINGTABLE")) {
      lex_.Next();
      if (!StringTable()) return false;
      continue;
    }
    bool skipped = false;
    if (!SkipCommonStatement(&skipped)) return false;
    if (skipped) continue;

    CompiledResource res;
    // The name's position, kept for errors found only after the body has been read, such as an
    // empty menu or a duplicate.
    res.at = t;
    if (!ResourceName(&res.name)) return false;
    ScriptToken type = lex_.Next();
    bool ok = false;
    if (type.IsWord("DIALOG") || type.IsWord("DIALOGEX")) {
      ok = Dialog(res, type.IsWord("DIALOGEX"));
    } else if (type.IsWord("MENU") || type.IsWord("MENUEX")) {
      ok = Menu(res, type.IsWord("MENUEX"));
    } else if (type.IsWord("ACCELERATORS")) {
      ok = Accelerators(res);
    } else if (type.IsWord("TOOLBAR")) {
      ok = Toolbar(res);
    } else if (type.IsWord("BITMAP") || type.IsWord("ICON") || type.IsWord("CURSOR")) {
      // An icon or cursor file is kept whole, directory and images together, as one group
      // resource.
      res.type = type.IsWord("BITMAP") ? kTypeBitmap : type.IsWord("ICON") ? kTypeGroupIcon : kTypeGroupCursor;
      ok = FileResource(res, type);
    } else if (type.kind == TokenKind::End) {
      return Fail(type, "expected a resource type after the resource name");
    } else {
      return Fail(type, "unknown resource type " + Describe(type));
    }
    if (!ok || !Add(std::move(res))) return false;
  }
  // The loop also stops when the lexer fails, which must not pass for a normal end of script.
  if (lex_.Failed()) return false;
  // Strings wait until here because one block of sixteen may draw on several tables.
  EmitStrings();
  return true;
}

bool CScriptCompiler::Add(CompiledResource res) {
  // Resources clash only when both type and name agree, so a menu and a dialog may share an id,
  // and an ordinal never equals a text name. Plain comparison is enough, as ResourceName has
  // already upper-cased the names. String blocks do not pass through here: their ids are the keys
  // of a map and so cannot repeat.
  for (const CompiledResource& other : resources_) {
    bool same = other.type == res.type && other.name.isId == res.name.isId &&
                (res.name.isId ? other.name.id == res.name.id : other.name.name == res.name.name);
    if (same) return Fail(res.at, "duplicate resource; the first is at " + lex_.Where(other.at));
  }
  resources_.push_back(std::move(res));
  return true;
}

// STRINGTABLE: entries "id [,] text". They are gathered across every table of the script.
bool CScriptCompiler::StringTable() {
  SkipMemoryOptions();
  // Starts as true so that the first look is made, then goes on until a call finds nothing to
  // skip.
  for (bool skipped = true; skipped;) {
    if (!SkipCommonStatement(&skipped)) return false;
  }
  if (!OpenBlock()) return false;
  while (!AtBlockEnd()) {
    ScriptToken at = lex_.Peek();
    uint16_t id = 0;
    std::string text;
    if (!Word16(&id, "string id") || !SkipComma() || !StringArgument(&text)) return false;
    // The length has to fit the WORD that EmitStrings writes before the text.
    if (text.size() > 0xFFFF) return Fail(at, "string too long");
    auto found = strings_.find(id);
    if (found != strings_.end()) {
      return Fail(at,
                  "duplicate string id " + std::to_string(id) + "; the first is at " + lex_.Where(found->second.at));
    }
    strings_[id] = {text, at};
  }
  return CloseBlock();
}

// Strings go in blocks of sixteen as on Windows: block n + 1 holds ids 16n .. 16n + 15, each a WORD length and then
// that many code page 1254 bytes (Windows stores UTF-16 here; the program's text is code page 1254 throughout).
void CScriptCompiler::EmitStrings() {
  // Id 37 goes to block 37 / 16 + 1 = 3, slot 5. The highest id, 65535, gives block 4096, so block
  // ids fit a WORD. The pointers refer to texts in strings_, which must not change until the
  // blocks are written.
  std::map<uint32_t, std::vector<const std::string*>> blocks;
  for (const auto& [id, entry] : strings_) {
    auto& block = blocks[id / 16 + 1];
    // Makes sixteen empty slots on a block's first string and changes nothing on later ones, so
    // slots already filled keep their texts.
    block.resize(16, nullptr);
    block[id % 16] = &entry.text;
  }
  for (const auto& [blockId, block] : blocks) {
    CompiledResource res;
    res.type = kTypeString;
    res.name.id = static_cast<uint16_t>(blockId);
    CByteWriter w;
    for (const std::string* text : block) {
      // An id without a string still takes a zero length, because a string is found by its place
      // in the block. An empty string is stored the same way.
      w.Word(text ? text->size() : 0);
      if (text) w.Bytes(*text);
    }
    res.data = std::move(w.Data());
    resources_.push_back(std::move(res));
  }
}

// ACCELERATORS: "event, id [, options]". In the resource each entry is Windows' ACCELTABLEENTRY: WORD flags, WORD
// key, WORD command, WORD padding; the last entry's flags carry 0x80.
bool CScriptCompiler::Accelerators(CompiledResource& res) {
  enum : uint32_t { kVirtKey = 0x01, kNoInvert = 0x02, kShift = 0x04, kControl = 0x08, kAlt = 0x10, kLast = 0x80 };
  res.type = kTypeAccelerator;
  SkipMemoryOptions();
  for (bool skipped = true; skipped;) {
    if (!SkipCommonStatement(&skipped)) return false;
  }
  if (!OpenBlock()) return false;
  CByteWriter w;
  size_t count = 0;
  while (!AtBlockEnd()) {
    ScriptToken event = lex_.Peek();
    uint32_t key = 0;
    bool control = false;  // the "^C" form
    bool fromString = event.kind == TokenKind::String;
    if (fromString) {
      lex_.Next();
      const std::string& s = event.text;
      // "^C" and "^c" both give 'C' - '@' = 3, the ASCII control code. The accepted range '@' to
      // '_' covers codes 0 to 31. A lone "^" has size 1 and is an ordinary key.
      if (s.size() == 2 && s[0] == '^') {
        char c = s[1];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < '@' || c > '_') return Fail(event, "'^' must be followed by a letter");
        key = static_cast<uint32_t>(c - '@');
        control = true;
      } else if (s.size() == 1) {
        // Going through uint8_t keeps bytes from 0x80 up positive: 0xDE gives 222, where a signed
        // char would give 0xFFFFFFDE and fail the range check below.
        key = static_cast<uint8_t>(s[0]);
      } else {
        return Fail(event, "an accelerator key is one character or \"^\" and a letter");
      }
    } else if (!Expression(&key)) {
      return false;
    }
    if (key > 0xFFFF) return Fail(event, "accelerator key out of range");
    uint16_t command = 0;
    if (!ExpectPunct(",") || !Word16(&command, "command id")) return false;
    uint32_t flags = 0;
    bool ascii = false;
    for (;;) {
      // Commas between options may be left out. The first token that is no option ends the loop
      // unread: it starts the next entry or closes the block.
      if (lex_.Peek().IsPunct(",")) lex_.Next();
      const ScriptToken& o = lex_.Peek();
      if (o.IsWord("VIRTKEY"))
        flags |= kVirtKey;
      else if (o.IsWord("ASCII"))
        ascii = true;
      else if (o.IsWord("NOINVERT"))
        flags |= kNoInvert;
      else if (o.IsWord("SHIFT"))
        flags |= kShift;
      else if (o.IsWord("CONTROL"))
        flags |= kControl;
      else if (o.IsWord("ALT"))
        flags |= kAlt;
      else
        break;
      lex_.Next();
    }
    if (ascii && (flags & kVirtKey)) return Fail(event, "an accelerator cannot be both ASCII and VIRTKEY");
    // ALT is not in this test and may go with a character key.
    if ((flags & (kShift | kControl)) && !(flags & kVirtKey)) {
      return Fail(event, "SHIFT and CONTROL need VIRTKEY");
    }
    if (control && (flags & kVirtKey)) return Fail(event, "a \"^\" key cannot be VIRTKEY");
    // Virtual-key codes of letters are the capitals' codes, so "c" (0x63) becomes 0x43. A key
    // given as a number is left alone: 0x70 is VK_F1 as well as the code of 'p'.
    if (fromString && (flags & kVirtKey) && key >= 'a' && key <= 'z') key -= 'a' - 'A';  // keys name capitals
    w.Word(flags);
    w.Word(key);
    w.Word(command);
    w.Word(0);
    ++count;
  }
  if (!CloseBlock()) return false;
  if (count == 0) return Fail(res.at, "empty accelerator table");
  // An entry is four WORDs, so the last one starts at (count - 1) * 8, byte 16 for three entries,
  // and its low flag byte comes first. The test for an empty table must come before this, or the
  // index would wrap.
  w.Data()[(count - 1) * 8] |= kLast;
  res.data = std::move(w.Data());
  return true;
}

// TOOLBAR width, height: WORD version 1, width, height, button count, then each button's command (0 a separator).
bool CScriptCompiler::Toolbar(CompiledResource& res) {
  res.type = kTypeToolbar;
  SkipMemoryOptions();
  uint16_t width = 0, height = 0;
  if (!Word16(&width, "button width") || !ExpectPunct(",") || !Word16(&height, "button height")) return false;
  if (!OpenBlock()) return false;
  std::vector<uint16_t> buttons;
  while (!AtBlockEnd()) {
    ScriptToken t = lex_.Next();
    if (t.IsWord("SEPARATOR")) {
      // Separators share the list with the commands, so a BUTTON with id 0 is stored just like
      // one.
      buttons.push_back(0);
    } else if (t.IsWord("BUTTON")) {
      uint16_t id = 0;
      if (!Word16(&id, "command id")) return false;
      buttons.push_back(id);
    } else {
      return Fail(t, "expected BUTTON or SEPARATOR but found " + Describe(t));
    }
  }
  if (!CloseBlock()) return false;
  // The count is written as a WORD, which would drop the higher bits of a larger number.
  if (buttons.size() > 0xFFFF) return Fail(res.at, "too many buttons");
  CByteWriter w;
  w.Word(1);
  w.Word(width);
  w.Word(height);
  w.Word(buttons.size());
  for (uint16_t id : buttons) w.Word(id);
  res.data = std::move(w.Data());
  return true;
}

// BITMAP, ICON, CURSOR "file": the file is looked for beside the script that names it.
bool CScriptCompiler::FileResource(CompiledResource& res, const ScriptToken& at) {
  SkipMemoryOptions();
  ScriptToken t = lex_.Next();
  if (t.kind != TokenKind::String) return Fail(t, "expected a file name but found " + Describe(t));
  std::string name = Utf8FromCp1254(t.text);
  // Runs before the test for a leading '/', so a name that starts with a backslash also counts as
  // a full path and is not joined to the script's folder.
  std::replace(name.begin(), name.end(), '\\', '/');
  std::string path = !name.empty() && name[0] == '/' ? name : FolderOf(lex_.FileName(t.file)) + name;
  // A folder opens as a stream on this system but fails (throwing) at its first read: only a file will do.
  std::error_code error;
  // The form with an error code returns false for a missing or unreachable path instead of
  // throwing, so the failure is reported at the file name's token.
  if (!std::filesystem::is_regular_file(path, error)) return Fail(t, "cannot open '" + name + "'");
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(t, "cannot open '" + name + "'");
  // The extra parentheses around the first argument keep this from being read as a function
  // declaration.
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Recorded as soon as the file has been read, so a file whose contents are then refused is
  // listed too.
  referenced_.push_back(path);
  std::string problem;
  if (at.IsWord("BITMAP")) {
    problem = CheckBitmap(file);
    // Cut only after the check, which reads the file header and makes sure that there are more
    // than 14 bytes.
    if (problem.empty()) file.erase(file.begin(), file.begin() + 14);
  } else {
    problem = CheckIconFile(file, at.IsWord("ICON") ? 1 : 2);
  }
  if (!problem.empty()) return Fail(t, "'" + name + "' " + problem);
  res.data = std::move(file);
  return true;
}
