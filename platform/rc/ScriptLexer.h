// Tokens of a resource script: the preprocessor (#include, #define, #ifdef), comments, numbers and strings.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

enum class TokenKind { End, Identifier, Number, String, Punct };

struct ScriptToken {
  TokenKind kind = TokenKind::End;
  std::string text;    // identifier name, punctuation character, or string contents in code page 1254
  uint32_t value = 0;  // numbers
  int file = 0;        // index into the lexer's file names
  int line = 0;
  int depth = 0;  // nesting of #define expansion that produced the token

  bool Is(TokenKind k, const char* t) const { return kind == k && text == t; }
  bool IsPunct(const char* t) const { return Is(TokenKind::Punct, t); }
  bool IsWord(const char* t) const { return Is(TokenKind::Identifier, t); }
};

// The folder part of a path, with its closing slash; empty for a bare file name.
std::string FolderOf(const std::string& path);

// A token as messages name it: "'BEGIN'", "a string", "the end of the file".
std::string Describe(const ScriptToken& t);

// Reads a script and the headers it includes. Identifiers that name a #define come out already replaced by the
// define's tokens, so the parser sees `IDD_INPUT` as its number. Failures are recorded once, as "file:line: message";
// every call after the first failure fails too.
class CScriptLexer {
 public:
  bool Open(const std::string& path);

  // The token k places ahead (0 is the next one), and taking the next token.
  const ScriptToken& Peek(size_t k = 0);
  ScriptToken Next();

  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  bool Fail(const ScriptToken& at, const std::string& message);
  std::string Where(const ScriptToken& at) const;
  const std::string& FileName(int file) const { return files_[file]; }

  // Every file read so far, script and headers, for the build's dependency list.
  const std::vector<std::string>& Files() const { return files_; }

 private:
  struct Source {
    int file;
    std::string text;
    size_t pos = 0;
    int line = 1;
  };
  struct Condition {
    bool active;       // lines in this branch are read
    bool outerActive;  // the enclosing branch was read
    bool sawElse;
  };

  bool PushFile(const std::string& path, const ScriptToken* includedFrom);
  bool ReadRaw(ScriptToken* out);
  bool Directive(Source& src);
  bool ReadString(Source& src, ScriptToken* out);
  bool ReadNumber(Source& src, ScriptToken* out);
  bool Active() const { return conditions_.empty() || conditions_.back().active; }
  ScriptToken At(const Source& src) const;
  bool FailAt(const Source& src, const std::string& message);

  std::vector<std::string> files_;
  std::vector<Source> sources_;
  std::vector<Condition> conditions_;
  std::vector<size_t> conditionBase_;  // the condition depth each open file started at
  std::map<std::string, std::vector<ScriptToken>> defines_;
  size_t bodyDepth_ = 0;  // while a #define body is read: the file stack depth of its text
  std::deque<ScriptToken> expansion_;
  std::deque<ScriptToken> ahead_;
  ScriptToken end_;
  std::string error_;
};
