// Compiles a resource script into the binary resources the program's loaders read.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/rc/ByteWriter.h"
#include "platform/rc/ScriptLexer.h"

// Resource types, with their Windows numbers.
enum : uint16_t {
  kTypeCursor = 1,
  kTypeBitmap = 2,
  kTypeIcon = 3,
  kTypeMenu = 4,
  kTypeDialog = 5,
  kTypeString = 6,
  kTypeAccelerator = 9,
  kTypeGroupCursor = 12,
  kTypeGroupIcon = 14,
  kTypeToolbar = 241,
};

struct MenuNode;

struct CompiledResource {
  uint16_t type = 0;
  NameOrId name;
  std::vector<uint8_t> data;
  ScriptToken at;  // the statement, for messages about duplicates
};

class CScriptCompiler {
 public:
  explicit CScriptCompiler(CScriptLexer& lexer) : lex_(lexer) {}

  // Reads the whole script. On failure the lexer holds the "file:line: message".
  bool Compile();

  const std::vector<CompiledResource>& Resources() const { return resources_; }
  // Bitmaps, icons and cursors the script named, for the build's dependency list.
  const std::vector<std::string>& ReferencedFiles() const { return referenced_; }

 private:
  struct StringEntry {
    std::string text;
    ScriptToken at;
  };

  // Tokens and expressions
  bool Fail(const ScriptToken& at, const std::string& message) { return lex_.Fail(at, message); }
  bool ExpectPunct(const char* p);
  bool OpenBlock();
  bool AtBlockEnd();
  bool CloseBlock();
  bool SkipComma();
  bool Expression(uint32_t* value, uint32_t start = 0);
  bool AndExpression(uint32_t* value);
  bool AddExpression(uint32_t* value);
  bool MulExpression(uint32_t* value);
  bool UnaryExpression(uint32_t* value);
  bool Short(int16_t* value);
  bool Word16(uint16_t* value, const char* what);
  bool ResourceName(NameOrId* name);
  bool StringArgument(std::string* text);
  void SkipMemoryOptions();
  bool SkipCommonStatement(bool* skipped);

  // Statements
  bool StringTable();
  bool Accelerators(CompiledResource& res);
  bool Toolbar(CompiledResource& res);
  bool FileResource(CompiledResource& res, const ScriptToken& at);
  bool Dialog(CompiledResource& res, bool extended);
  bool Menu(CompiledResource& res, bool extended);
  bool MenuItems(std::vector<MenuNode>* items, bool extended);
  bool Add(CompiledResource res);
  void EmitStrings();

  CScriptLexer& lex_;
  std::vector<CompiledResource> resources_;
  std::map<uint32_t, StringEntry> strings_;
  std::vector<std::string> referenced_;
};
