// Menu statements of a resource script, compiled into MENU and MENUEX templates.
#include <vector>

#include "platform/rc/ScriptCompiler.h"

struct MenuNode {
  bool popup = false;
  std::string text;
  uint32_t id = 0, flags = 0, type = 0, state = 0, helpId = 0;
  std::vector<MenuNode> children;
};

namespace {

// Option words of MENU items and their MF_ bits.
constexpr uint32_t kGrayed = 0x0001, kInactive = 0x0002, kChecked = 0x0008, kPopup = 0x0010, kMenuBarBreak = 0x0020,
                   kMenuBreak = 0x0040, kEnd = 0x0080, kSeparator = 0x0800, kHelp = 0x4000;
const struct {
  const char* word;
  uint32_t flag;
} kOptions[] = {{"GRAYED", kGrayed},       {"INACTIVE", kInactive},
                {"CHECKED", kChecked},     {"MENUBARBREAK", kMenuBarBreak},
                {"MENUBREAK", kMenuBreak}, {"HELP", kHelp}};

// MENU: header WORD version 0, WORD header size 0; then items in order, a popup's children right after it.
//   item:  WORD flags, WORD id, text (UTF-16)        popup: WORD flags | MF_POPUP, text, children
// The last item of each level has MF_END. A separator is MF_SEPARATOR with id 0 and an empty text.
void WriteItems(CByteWriter& w, const std::vector<MenuNode>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuNode& m = items[i];
    uint32_t flags = m.flags | (m.popup ? kPopup : 0) | (i + 1 == items.size() ? kEnd : 0);
    w.Word(flags);
    if (!m.popup) w.Word(m.id);
    w.Utf16(m.text);
    if (m.popup) WriteItems(w, m.children);
  }
}

// MENUEX: header WORD version 1, WORD offset to the items 4, DWORD help id; then items, each on a DWORD boundary:
//   DWORD type (MFT_), DWORD state (MFS_), DWORD id, WORD flags (0x80 last of its level, 0x01 popup),
//   text (UTF-16), padding to a DWORD; a popup then has DWORD help id and its children.
void WriteItemsEx(CByteWriter& w, const std::vector<MenuNode>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuNode& m = items[i];
    w.AlignTo(4);
    w.Dword(m.type);
    w.Dword(m.state);
    w.Dword(m.id);
    w.Word((m.popup ? 0x01 : 0) | (i + 1 == items.size() ? 0x80 : 0));
    w.Utf16(m.text);
    w.AlignTo(4);
    if (m.popup) {
      w.Dword(m.helpId);
      WriteItemsEx(w, m.children);
    }
  }
}

}  // namespace

bool CScriptCompiler::Menu(CompiledResource& res, bool extended) {
  res.type = kTypeMenu;
  SkipMemoryOptions();
  for (bool skipped = true; skipped;) {
    if (!SkipCommonStatement(&skipped)) return false;
  }
  std::vector<MenuNode> items;
  if (!OpenBlock() || !MenuItems(&items, extended) || !CloseBlock()) return false;
  if (items.empty()) return Fail(res.at, "empty menu");
  CByteWriter w;
  if (extended) {
    w.Word(1);
    w.Word(4);
    w.Dword(0);
    WriteItemsEx(w, items);
  } else {
    w.Word(0);
    w.Word(0);
    WriteItems(w, items);
  }
  res.data = std::move(w.Data());
  return true;
}

bool CScriptCompiler::MenuItems(std::vector<MenuNode>* items, bool extended) {
  while (!AtBlockEnd()) {
    ScriptToken t = lex_.Next();
    MenuNode m;
    if (!t.IsWord("MENUITEM") && !t.IsWord("POPUP")) {
      return Fail(t, "expected MENUITEM or POPUP but found " + Describe(t));
    }
    m.popup = t.IsWord("POPUP");
    if (!m.popup && lex_.Peek().IsWord("SEPARATOR")) {
      lex_.Next();
      m.flags = kSeparator;
      m.type = kSeparator;  // MFT_SEPARATOR has the same value
      items->push_back(m);
      continue;
    }
    if (!StringArgument(&m.text)) return false;
    if (extended) {
      // Up to four numbers after the text, any of them left empty: id, type, state and (popups) help id.
      uint32_t* fields[] = {&m.id, &m.type, &m.state, &m.helpId};
      for (int i = 0; i < (m.popup ? 4 : 3) && lex_.Peek().IsPunct(","); ++i) {
        lex_.Next();
        if (lex_.Peek().IsPunct(",")) continue;
        if (!Expression(fields[i])) return false;
      }
    } else {
      if (!m.popup && (!ExpectPunct(",") || !Expression(&m.id))) return false;
      for (;;) {
        if (lex_.Peek().IsPunct(",")) lex_.Next();
        bool found = false;
        for (const auto& o : kOptions) {
          if (lex_.Peek().IsWord(o.word)) {
            m.flags |= o.flag;
            found = true;
          }
        }
        if (!found) break;
        lex_.Next();
      }
      if (!m.popup && m.id > 0xFFFF) return Fail(t, "menu id " + std::to_string(m.id) + " out of range");
    }
    if (m.popup) {
      if (!OpenBlock() || !MenuItems(&m.children, extended) || !CloseBlock()) return false;
      if (m.children.empty()) return Fail(t, "empty POPUP");
    }
    items->push_back(std::move(m));
  }
  return !lex_.Failed();
}
