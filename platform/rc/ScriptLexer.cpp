// Tokens of a resource script: the preprocessor (#include, #define, #ifdef), comments, numbers and strings.
#include "platform/rc/ScriptLexer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/system/CodePage.h"

namespace {

// Deep enough for any header; a define that names itself stops here instead of running away.
constexpr int kMaxDefineDepth = 32;
// The count includes the script itself, so headers can nest fifteen deep below it. A header that
// includes itself ends here with an error.
constexpr size_t kMaxIncludeDepth = 16;

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Returns -1 for a character that is not a hexadecimal digit, which the reading loops use as their
// stop test.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ReadFile(const std::string& path, std::string* text) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;  // a folder opens, then throws at its first read
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  *text = all.str();
  // For an empty file the failed copy marks the output stream and not this one, so an empty header
  // still counts as read.
  return !in.bad();
}

}  // namespace

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  // The slash is kept so that #include can append a relative path directly: "res/app.rc" gives
  // "res/".
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string Describe(const ScriptToken& t) {
  switch (t.kind) {
    case TokenKind::End:
      return "the end of the file";
    case TokenKind::String:
      return "a string";
    case TokenKind::Number:
      // The text of a number token is its value in decimal, so a script's 0x10 is reported as "the
      // number 16".
      return "the number " + t.text;
    default:
      return "'" + t.text + "'";
  }
}

// PushFile only loads the text and no token is read before the first Peek, so RC_INVOKED is in
// place before the script's first line is looked at.
bool CScriptLexer::Open(const std::string& path) {
  if (!PushFile(path, nullptr)) return false;
  // Scripts test for the compiler the way they would for any resource compiler.
  ScriptToken one;
  one.kind = TokenKind::Number;
  one.text = "1";
  one.value = 1;
  defines_["RC_INVOKED"] = {one};
  return true;
}

// Loads a file and makes it the one ReadRaw reads next. On failure nothing is pushed, so files_,
// sources_ and conditionBase_ stay in step. The error points at the #include line if there is one,
// else it carries the path alone.
bool CScriptLexer::PushFile(const std::string& path, const ScriptToken* includedFrom) {
  Source src;
  // This is the index the path is about to get in files_. That list only grows, so tokens can
  // still be traced to a file after its text has been dropped from the stack.
  src.file = static_cast<int>(files_.size());
  if (!ReadFile(path, &src.text)) {
    if (includedFrom) return Fail(*includedFrom, "cannot open include file '" + path + "'");
    error_ = path + ": cannot open the file";
    return false;
  }
  // Editors on Windows start UTF-8 files with a byte-order mark.
  if (src.text.compare(0, 3, "\xEF\xBB\xBF") == 0) src.text.erase(0, 3);
  files_.push_back(path);
  sources_.push_back(std::move(src));
  // Conditions opened by the including files lie below this mark. Directive will not close them
  // from inside this file, and ReadRaw expects to be back at the mark when the file ends.
  conditionBase_.push_back(conditions_.size());
  return true;
}

bool CScriptLexer::Fail(const ScriptToken& at, const std::string& message) {
  // The first message is kept, since later failures are usually consequences of it. The constant
  // false lets callers fail and return in one statement.
  if (error_.empty()) error_ = Where(at) + ": " + message;
  return false;
}

std::string CScriptLexer::Where(const ScriptToken& at) const {
  std::string name = at.file < static_cast<int>(files_.size()) ? files_[at.file] : std::string("?");
  return name + ":" + std::to_string(at.line);
}

ScriptToken CScriptLexer::At(const Source& src) const {
  // The kind stays End, its default, until the caller sets another; the end of a #define body
  // relies on this.
  ScriptToken t;
  t.file = src.file;
  t.line = src.line;
  return t;
}

bool CScriptLexer::FailAt(const Source& src, const std::string& message) { return Fail(At(src), message); }

// The tokens

const ScriptToken& CScriptLexer::Peek(size_t k) {
  while (ahead_.size() <= k) {
    ScriptToken t;
    if (Failed() || !ReadRaw(&t)) return end_;
    if (t.kind == TokenKind::Identifier) {
      auto it = defines_.find(t.text);
      if (it != defines_.end()) {
        // Depth grows by one with every replacement, so this also catches cycles through several
        // names, such as A defined as B and B as A.
        if (t.depth >= kMaxDefineDepth) {
          Fail(t, "#define " + t.text + " refers to itself");
          return end_;
        }
        // Pushing to the front in reverse keeps the order: for a body of 1 + 2, the 2 goes in
        // first, then the +, then the 1, which is then read first. What is left of an outer
        // expansion follows after it.
        for (auto body = it->second.rbegin(); body != it->second.rend(); ++body) {
          ScriptToken copy = *body;
          // The copy takes the position of the use, so an error in the parser names the line that
          // used the define, not the header that holds it.
          copy.file = t.file;
          copy.line = t.line;
          copy.depth = t.depth + 1;
          expansion_.push_front(copy);
        }
        // The body is read back through ReadRaw and looked up again, so names inside it are
        // expanded in turn. A name with an empty body simply disappears.
        continue;
      }
    }
    ahead_.push_back(t);
  }
  return ahead_[k];
}

ScriptToken CScriptLexer::Next() {
  ScriptToken t = Peek();
  // After a failure Peek can return end_ with nothing queued, hence the test. The token was copied
  // above because the pop destroys the queued one.
  if (!ahead_.empty()) ahead_.pop_front();
  return t;
}

// Delivers one token without expanding it. Pending expansion tokens come first, then the text on
// top of the file stack, and once the stack is empty the End token again and again. A false result
// means the error has been recorded.
bool CScriptLexer::ReadRaw(ScriptToken* out) {
  for (;;) {
    if (!expansion_.empty()) {
      *out = expansion_.front();
      expansion_.pop_front();
      return true;
    }
    if (sources_.empty()) {
      *out = end_;
      return true;
    }
    Source& src = sources_.back();
    // Whitespace, comments and directives; a directive may open another file, so the loop starts over after one.
    bool body = sources_.size() == bodyDepth_;
    // Worked out afresh on each call, since the last one may have stopped in the middle of a line.
    // A #define body never counts as a line start, so a # inside it is an unexpected character.
    bool lineStart = !body && (src.pos == 0 || src.text[src.pos - 1] == '\n');
    bool restart = false;
    while (src.pos < src.text.size()) {
      char c = src.text[src.pos];
      char next = src.pos + 1 < src.text.size() ? src.text[src.pos + 1] : '\0';
      if (c == '\n') {
        ++src.line;
        ++src.pos;
        lineStart = true;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++src.pos;
      } else if (c == '#' && lineStart) {
        // This test comes before the one for inactive text, so that #else and #endif are still
        // noticed inside a skipped branch.
        if (!Directive(src)) return false;
        // The directive may have pushed onto sources_ and moved its elements, so src must not be
        // touched again before the loop fetches it anew.
        restart = true;
        break;
      } else if (!Active()) {
        while (src.pos < src.text.size() && src.text[src.pos] != '\n') ++src.pos;
      } else if (c == '/' && next == '/') {
        while (src.pos < src.text.size() && src.text[src.pos] != '\n') ++src.pos;
      } else if (c == '/' && next == '*') {
        // Kept so that an unterminated comment is reported where it opens and not at the end of
        // the file.
        ScriptToken start = At(src);
        src.pos += 2;
        for (;;) {
          if (src.pos + 1 >= src.text.size()) return Fail(start, "unterminated comment");
          if (src.text[src.pos] == '*' && src.text[src.pos + 1] == '/') break;
          if (src.text[src.pos] == '\n') ++src.line;
          ++src.pos;
        }
        src.pos += 2;
        lineStart = false;
      } else {
        break;
      }
    }
    if (restart) continue;
    if (src.pos >= src.text.size() && body) {
      *out = At(src);
      // The End token returned here only tells Directive that the body is complete. end_ is left
      // alone because the file itself goes on.
      sources_.pop_back();
      conditionBase_.pop_back();
      return true;
    }
    if (src.pos >= src.text.size()) {
      // An #endif cannot go below the file's mark, so a difference here means that a condition
      // opened in this file is still open.
      if (conditions_.size() != conditionBase_.back()) return FailAt(src, "#if without #endif");
      // Overwritten as each file ends. The script is the last to finish, so the final End token
      // carries the script's last line.
      end_ = At(src);
      end_.kind = TokenKind::End;
      sources_.pop_back();
      conditionBase_.pop_back();
      continue;
    }

    *out = At(src);
    char c = src.text[src.pos];
    char next = src.pos + 1 < src.text.size() ? src.text[src.pos + 1] : '\0';
    // Tested before identifiers, or the L of L"text" would be read as a name. The prefix is
    // dropped and both forms give the same kind of token.
    if (c == '"' || (c == 'L' && next == '"')) {
      if (c == 'L') ++src.pos;
      return ReadString(src, out);
    }
    if (IsDigit(c)) return ReadNumber(src, out);
    if (IsIdentStart(c)) {
      size_t start = src.pos;
      while (src.pos < src.text.size() && IsIdentChar(src.text[src.pos])) ++src.pos;
      out->kind = TokenKind::Identifier;
      out->text = src.text.substr(start, src.pos - start);
      return true;
    }
    // Each of these is a token of its own; there are no operators of two characters.
    static const std::string kPunct = ",|&+-*/~(){}";
    if (kPunct.find(c) != std::string::npos) {
      ++src.pos;
      out->kind = TokenKind::Punct;
      out->text = std::string(1, c);
      return true;
    }
    char shown[16];
    // The mask keeps a negative char to two digits, so byte C3 shows as 0xC3 and not as
    // 0xFFFFFFC3.
    std::snprintf(shown, sizeof shown, (c > ' ' && c < 0x7F) ? "'%c'" : "0x%02X", c > ' ' && c < 0x7F ? c : c & 0xFF);
    return FailAt(src, std::string("unexpected character ") + shown);
  }
}

// Expects src.pos on a digit. A minus sign is a separate token, and a leading zero does not mean
// octal: 010 is ten.
bool CScriptLexer::ReadNumber(Source& src, ScriptToken* out) {
  const std::string& s = src.text;
  uint64_t value = 0;
  bool any = false;
  if (s[src.pos] == '0' && src.pos + 1 < s.size() && (s[src.pos + 1] == 'x' || s[src.pos + 1] == 'X')) {
    src.pos += 2;
    while (src.pos < s.size() && HexValue(s[src.pos]) >= 0) {
      value = value * 16 + HexValue(s[src.pos++]);
      any = true;
      // Checking after each digit keeps the 64-bit sum from overflowing. 4294967295 passes and
      // 4294967296 fails.
      if (value > 0xFFFFFFFFu) return FailAt(src, "number too large");
    }
  } else {
    while (src.pos < s.size() && IsDigit(s[src.pos])) {
      value = value * 10 + (s[src.pos++] - '0');
      any = true;
      if (value > 0xFFFFFFFFu) return FailAt(src, "number too large");
    }
  }
  while (src.pos < s.size() && (s[src.pos] == 'L' || s[src.pos] == 'l' || s[src.pos] == 'U' || s[src.pos] == 'u')) {
    ++src.pos;
  }
  // Rejects 0x with no digits after it, and a number that runs into letters, such as 12abc.
  if (!any || (src.pos < s.size() && IsIdentChar(s[src.pos]))) return FailAt(src, "malformed number");
  out->kind = TokenKind::Number;
  out->value = static_cast<uint32_t>(value);
  out->text = std::to_string(value);
  return true;
}

// A string: UTF-8 in the script, code page 1254 in the token. Escapes are those of the resource compiler: a doubled
// quote, \n \t \r, \a (the right-alignment mark of menu texts), \\ \", octal \ooo and hexadecimal \xhh bytes.
bool CScriptLexer::ReadString(Source& src, ScriptToken* out) {
  const std::string& s = src.text;
  ++src.pos;
  std::string text;
  for (;;) {
    if (src.pos >= s.size() || s[src.pos] == '\n') return FailAt(src, "unterminated string");
    unsigned char c = static_cast<unsigned char>(s[src.pos]);
    if (c == '"') {
      // "a""b" is therefore one string with a quote in the middle, not two strings.
      if (src.pos + 1 < s.size() && s[src.pos + 1] == '"') {
        text += '"';
        src.pos += 2;
        continue;
      }
      ++src.pos;
      break;
    }
    if (c == '\\') {
      if (src.pos + 1 >= s.size()) return FailAt(src, "unterminated string");
      char e = s[src.pos + 1];
      src.pos += 2;
      switch (e) {
        case 'n':
          text += '\n';
          break;
        case 't':
          text += '\t';
          break;
        case 'r':
          text += '\r';
          break;
        case 'a':
          // Byte 8, where C would give 7 for the same escape.
          text += '\b';
          break;
        case '\\':
          text += '\\';
          break;
        case '"':
          text += '"';
          break;
        case 'x':
        case 'X': {
          // Two digits at most, so \x41B is the byte 41 followed by the letter B. The byte goes
          // into the text as it is, without conversion from Unicode.
          int v = 0, n = 0;
          while (n < 2 && src.pos < s.size() && HexValue(s[src.pos]) >= 0) v = v * 16 + HexValue(s[src.pos++]), ++n;
          if (n == 0) return FailAt(src, "\\x without hexadecimal digits");
          text += static_cast<char>(v);
          break;
        }
        default:
          if (e >= '0' && e <= '7') {
            // The first digit is already in e, and up to two more follow. \101 gives 65, the
            // letter A; \400 gives 256 and is refused.
            int v = e - '0', n = 1;
            while (n < 3 && src.pos < s.size() && s[src.pos] >= '0' && s[src.pos] <= '7')
              v = v * 8 + (s[src.pos++] - '0'), ++n;
            if (v > 0xFF) return FailAt(src, "octal escape out of range");
            text += static_cast<char>(v);
            break;
          }
          return FailAt(src, std::string("unknown escape \\") + e);
      }
      continue;
    }
    if (c < 0x80) {
      text += static_cast<char>(c);
      ++src.pos;
      continue;
    }
    // One UTF-8 sequence, checked strictly: a broken byte would otherwise end up in the program as some letter.
    int extra = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
    // These bytes also pass the c >= 0xE0 test above and would be taken for the start of a
    // three-byte sequence, but no UTF-8 sequence starts with them.
    if (c >= 0xF5) extra = -1;
    if (extra < 0 || src.pos + extra >= s.size()) return FailAt(src, "invalid UTF-8 in string");
    // The mask keeps the payload bits of the lead byte: five, four or three for one, two or three
    // further bytes. C4 9F gives 4, then 4 * 64 + 31 = 287, which is U+011F.
    uint32_t cp = c & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
      unsigned char cc = static_cast<unsigned char>(s[src.pos + i]);
      if ((cc & 0xC0) != 0x80) return FailAt(src, "invalid UTF-8 in string");
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest code point that needs each length. E0 80 AF would decode to 2F, which fits in
    // one byte, so it is refused, as are surrogates.
    static const uint32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
      return FailAt(src, "invalid UTF-8 in string");
    }
    src.pos += extra + 1;
    // The C1 controls that the code page's undefined bytes map to convert, but a script's text must not carry them.
    unsigned char b = 0;
    if (!UnicodeToCp1254(cp, &b) || (cp >= 0x80 && cp < 0xA0 && b == cp)) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
      return FailAt(src, std::string("character ") + code + " is not in code page 1254");
    }
    text += static_cast<char>(b);
  }
  out->kind = TokenKind::String;
  out->text = std::move(text);
  return true;
}

// The preprocessor

bool CScriptLexer::Directive(Source& src) {
  // Taken before joined lines advance src.line, so messages and the tokens of a #define carry the
  // line of the # itself.
  ScriptToken here = At(src);
  // The logical line, with backslash-newline joins; the directive owns every physical line it spans.
  std::string line;
  ++src.pos;
  // Stops on the newline without taking it; ReadRaw then counts the line and sees a new line
  // start.
  while (src.pos < src.text.size() && src.text[src.pos] != '\n') {
    if (src.text[src.pos] == '\\' && src.pos + 1 < src.text.size() &&
        (src.text[src.pos + 1] == '\n' ||
         (src.text[src.pos + 1] == '\r' && src.pos + 2 < src.text.size() && src.text[src.pos + 2] == '\n'))) {
      src.pos += src.text[src.pos + 1] == '\r' ? 3 : 2;
      // Joined newlines are consumed here and ReadRaw never sees them, so they have to be counted
      // here.
      ++src.line;
      line += ' ';
      continue;
    }
    line += src.text[src.pos++];
  }
  size_t p = 0;
  auto skipSpace = [&] {
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t' || line[p] == '\r')) ++p;
  };
  skipSpace();
  size_t nameStart = p;
  while (p < line.size() && IsIdentChar(line[p])) ++p;
  std::string name = line.substr(nameStart, p - nameStart);
  skipSpace();
  auto word = [&]() {
    skipSpace();
    size_t s = p;
    while (p < line.size() && IsIdentChar(line[p])) ++p;
    return line.substr(s, p - s);
  };

  if (name == "ifdef" || name == "ifndef") {
    std::string symbol = word();
    if (symbol.empty() && Active()) return Fail(here, "#" + name + " without a name");
    bool defined = defines_.count(symbol) > 0;
    bool outer = Active();
    // With an inactive outer branch the new condition is inactive too, and outerActive keeps a
    // later #else from switching it on.
    conditions_.push_back({outer && (name == "ifdef" ? defined : !defined), outer, false});
    return true;
  }
  if (name == "if") {
    if (!Active()) {
      // Pushed only so that the matching #endif has something to pop; neither branch of it will be
      // read.
      conditions_.push_back({false, false, false});
      return true;
    }
    return Fail(here, "#if is not supported; use #ifdef or #ifndef");
  }
  if (name == "else" || name == "endif" || name == "elif") {
    // Compared with the file's own mark, so a header cannot close or flip a condition that its
    // includer opened.
    if (conditions_.size() <= conditionBase_.back()) return Fail(here, "#" + name + " without #if");
    if (name == "endif") {
      conditions_.pop_back();
      return true;
    }
    Condition& c = conditions_.back();
    if (name == "elif") {
      // In a skipped region outerActive is false and an #elif is passed over, like the #if it
      // belongs to.
      if (c.outerActive) return Fail(here, "#elif is not supported");
      return true;
    }
    if (c.sawElse) return Fail(here, "#else after #else");
    c.sawElse = true;
    c.active = c.outerActive && !c.active;
    return true;
  }
  // What follows has an effect only in text that is read. In a skipped branch even an unknown
  // directive is ignored.
  if (!Active()) return true;

  if (name == "include") {
    char open = p < line.size() ? line[p] : '\0';
    char close = open == '"' ? '"' : open == '<' ? '>' : '\0';
    size_t end = close ? line.find(close, p + 1) : std::string::npos;
    if (end == std::string::npos) return Fail(here, "#include expects \"file\"");
    std::string path = line.substr(p + 1, end - p - 1);
    for (char& ch : path) {
      // FolderOf and the test for an absolute path look for forward slashes only.
      if (ch == '\\') ch = '/';
    }
    if (sources_.size() >= kMaxIncludeDepth) return Fail(here, "#include nested too deeply");
    // Relative to the folder of the including file, for quotes and angle brackets alike:
    // "..\inc\a.h" in "src/app.rc" becomes "src/../inc/a.h".
    std::string full = path.empty() || path[0] == '/' ? path : FolderOf(files_[src.file]) + path;
    return PushFile(full, &here);  // src is not used after this: the file stack may have moved
  }
  if (name == "define") {
    std::string symbol = word();
    if (symbol.empty()) return Fail(here, "#define without a name");
    // Only a parenthesis right after the name means arguments. In #define A (1) the space makes it
    // part of the body.
    if (p < line.size() && line[p] == '(') return Fail(here, "#define with arguments is not supported");
    Source body;
    body.file = src.file;
    body.line = here.line;
    body.text = line.substr(p);
    // The body is read with the same rules but no directives; its tokens wait until the name is used.
    std::vector<ScriptToken> tokens;
    // This may move the elements of sources_, so src is not used from here on.
    sources_.push_back(std::move(body));
    conditionBase_.push_back(conditions_.size());
    bodyDepth_ = sources_.size();
    for (;;) {
      ScriptToken t;
      // ReadRaw reaches a directive only when expansion_ is empty, so these tokens come from the
      // body text alone. Comments are dropped, and names stay unexpanded until use, so a body may
      // mention a define that comes later.
      bool ok = ReadRaw(&t);
      if (!ok || t.kind == TokenKind::End) {
        bodyDepth_ = 0;
        if (!ok) return false;
        break;
      }
      tokens.push_back(t);
    }
    // A second #define replaces the first without complaint. An empty body is stored too, and so
    // counts for #ifdef.
    defines_[symbol] = std::move(tokens);
    return true;
  }
  if (name == "undef") {
    defines_.erase(word());
    return true;
  }
  if (name == "pragma") return true;  // code_page and once: the script is UTF-8 and headers hold only defines
  if (name == "error") return Fail(here, "#error " + line.substr(p));
  // A # alone on its line is accepted and does nothing.
  if (name.empty() && p >= line.size()) return true;
  return Fail(here, "unknown directive #" + name);
}
