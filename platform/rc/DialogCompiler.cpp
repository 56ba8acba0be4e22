// Dialog statements of a resource script, compiled into DLGTEMPLATEEX templates.
#include <cstring>

#include "platform/rc/ScriptCompiler.h"

namespace {

// Style bits the compiler adds by itself.
constexpr uint32_t kWsPopup = 0x80000000, kWsChild = 0x40000000, kWsVisible = 0x10000000, kWsCaption = 0x00C00000,
                   kWsBorder = 0x00800000, kWsSysMenu = 0x00080000, kWsGroup = 0x00020000, kWsTabStop = 0x00010000,
                   kDsSetFont = 0x0040;
// The low two bits of a combo box's style are its type: CBS_SIMPLE 1, CBS_DROPDOWN 2, CBS_DROPDOWNLIST 3.
constexpr uint32_t kComboBoxTypeBits = 0x0003;

// The predefined window classes, stored as ordinals in templates.
enum : uint16_t { kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kScrollBar = 0x84, kComboBox = 0x85 };

// Each control statement: whether it starts with a text, its class and the style it has before the script's own
// style expression is applied (every control is also WS_CHILD | WS_VISIBLE).
struct ControlKind {
  const char* keyword;
  bool hasText;
  uint16_t atom;
  uint32_t style;
};
const ControlKind kControls[] = {
    {"LTEXT", true, kStatic, 0x0000 | kWsGroup},                  // SS_LEFT
    {"RTEXT", true, kStatic, 0x0002 | kWsGroup},                  // SS_RIGHT
    {"CTEXT", true, kStatic, 0x0001 | kWsGroup},                  // SS_CENTER
    {"EDITTEXT", false, kEdit, 0x0000 | kWsBorder | kWsTabStop},  // ES_LEFT
    {"PUSHBUTTON", true, kButton, 0x0000 | kWsTabStop},           // BS_PUSHBUTTON
    {"DEFPUSHBUTTON", true, kButton, 0x0001 | kWsTabStop},        // BS_DEFPUSHBUTTON
    {"CHECKBOX", true, kButton, 0x0002 | kWsTabStop},             // BS_CHECKBOX
    {"AUTOCHECKBOX", true, kButton, 0x0003 | kWsTabStop},         // BS_AUTOCHECKBOX
    {"RADIOBUTTON", true, kButton, 0x0004 | kWsTabStop},          // BS_RADIOBUTTON
    {"AUTORADIOBUTTON", true, kButton, 0x0009 | kWsTabStop},      // BS_AUTORADIOBUTTON
    {"GROUPBOX", true, kButton, 0x0007},                          // BS_GROUPBOX
    {"COMBOBOX", false, kComboBox, 0x0001 | kWsTabStop},          // CBS_SIMPLE
    {"LISTBOX", false, kListBox, 0x0001 | kWsBorder},             // LBS_NOTIFY
    {"SCROLLBAR", false, kScrollBar, 0x0000},                     // SBS_HORZ
    {"ICON", true, kStatic, 0x0003},                              // SS_ICON
};

struct Control {
  uint32_t helpId = 0, exStyle = 0, style = 0, id = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  NameOrId cls, text;
};

bool SameIgnoringCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// A class name given as text becomes its ordinal when it names a predefined class.
NameOrId ClassFromName(const std::string& name) {
  static const struct {
    const char* name;
    uint16_t atom;
  } kClasses[] = {{"BUTTON", kButton},   {"EDIT", kEdit},           {"STATIC", kStatic},
                  {"LISTBOX", kListBox}, {"SCROLLBAR", kScrollBar}, {"COMBOBOX", kComboBox}};
  NameOrId cls;
  for (const auto& c : kClasses) {
    if (SameIgnoringCase(name, c.name)) {
      cls.id = c.atom;
      return cls;
    }
  }
  cls.isId = false;
  cls.name = name;
  return cls;
}

NameOrId Text(const std::string& s) {
  NameOrId t;
  t.isId = false;
  t.name = s;
  return t;
}

}  // namespace

// DIALOG and DIALOGEX both become DLGTEMPLATEEX, so the dialog code reads one layout:
//   WORD 1, WORD 0xFFFF, DWORD help id, DWORD extended style, DWORD style, WORD control count,
//   short x, y, cx, cy, menu, class (each a name-or-ordinal), title (UTF-16),
//   when DS_SETFONT: WORD point size, WORD weight, BYTE italic, BYTE charset, face (UTF-16);
// then per control, starting on a DWORD boundary: DWORD help id, DWORD extended style, DWORD style,
//   short x, y, cx, cy, DWORD id, class, text (name-or-ordinal each), WORD extra byte count (0).
// Without STYLE a dialog is WS_POPUP | WS_BORDER | WS_SYSMENU; CAPTION adds WS_CAPTION and FONT adds DS_SETFONT.
bool CScriptCompiler::Dialog(CompiledResource& res, bool extended) {
  res.type = kTypeDialog;
  SkipMemoryOptions();
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  uint32_t helpId = 0;
  if (!Short(&x) || !ExpectPunct(",") || !Short(&y) || !ExpectPunct(",") || !Short(&cx) || !ExpectPunct(",") ||
      !Short(&cy)) {
    return false;
  }
  if (extended && lex_.Peek().IsPunct(",")) {
    lex_.Next();
    if (!Expression(&helpId)) return false;
  }

  uint32_t style = kWsPopup | kWsBorder | kWsSysMenu, exStyle = 0;
  bool hasCaption = false, hasFont = false;
  std::string caption, face;
  uint16_t pointSize = 0, weight = 0;
  uint32_t italic = 0, charset = 1;  // DEFAULT_CHARSET
  NameOrId menu, cls;
  menu.isId = cls.isId = false;  // none: an empty string

  while (!lex_.Failed()) {
    bool skipped = false;
    if (!SkipCommonStatement(&skipped)) return false;
    if (skipped) continue;
    ScriptToken t = lex_.Peek();
    if (t.IsWord("BEGIN") || t.IsPunct("{")) break;
    lex_.Next();
    if (t.IsWord("STYLE")) {
      if (!Expression(&style)) return false;
    } else if (t.IsWord("EXSTYLE")) {
      if (!Expression(&exStyle)) return false;
    } else if (t.IsWord("CAPTION")) {
      if (!StringArgument(&caption)) return false;
      hasCaption = true;
    } else if (t.IsWord("FONT")) {
      hasFont = true;
      if (!Word16(&pointSize, "point size") || !ExpectPunct(",") || !StringArgument(&face)) return false;
      if (extended && lex_.Peek().IsPunct(",")) {
        lex_.Next();
        if (!Word16(&weight, "font weight")) return false;
        if (lex_.Peek().IsPunct(",")) {
          lex_.Next();
          if (!Expression(&italic)) return false;
          if (lex_.Peek().IsPunct(",")) {
            lex_.Next();
            if (!Expression(&charset)) return false;
          }
        }
      }
    } else if (t.IsWord("MENU")) {
      if (!ResourceName(&menu)) return false;
    } else if (t.IsWord("CLASS")) {
      if (lex_.Peek().kind == TokenKind::String) {
        cls = Text(lex_.Next().text);
      } else {
        cls.isId = true;
        if (!Word16(&cls.id, "class")) return false;
      }
    } else {
      return Fail(t, "unknown dialog statement " + Describe(t));
    }
  }
  if (hasCaption) style |= kWsCaption;
  if (hasFont) style |= kDsSetFont;

  if (!OpenBlock()) return false;
  std::vector<Control> controls;
  while (!AtBlockEnd()) {
    ScriptToken t = lex_.Next();
    Control c;
    c.style = kWsChild | kWsVisible;
    const ControlKind* kind = nullptr;
    for (const ControlKind& k : kControls) {
      if (t.IsWord(k.keyword)) kind = &k;
    }
    bool generic = t.IsWord("CONTROL");
    bool icon = t.IsWord("ICON");
    if (!kind && !generic) return Fail(t, "unknown control " + Describe(t));

    // The text: a string, or an ordinal (a resource id, as icons and bitmaps in statics use); an ICON names its
    // icon resource, which may be a plain name.
    if (generic || kind->hasText) {
      const ScriptToken& v = lex_.Peek();
      if (v.kind == TokenKind::String) {
        c.text = Text(lex_.Next().text);
      } else if (v.kind == TokenKind::Identifier && icon) {
        if (!ResourceName(&c.text)) return false;
      } else {
        c.text.isId = true;
        if (!Word16(&c.text.id, "text ordinal")) return false;
      }
      if (!ExpectPunct(",")) return false;
    } else {
      c.text = Text("");
    }
    if (!Expression(&c.id) || !ExpectPunct(",")) return false;

    if (generic) {
      ScriptToken k = lex_.Next();
      if (k.kind == TokenKind::String || k.kind == TokenKind::Identifier) {
        if (k.text.empty()) return Fail(k, "empty class name");
        c.cls = ClassFromName(k.text);
      } else {
        return Fail(k, "expected a class name but found " + Describe(k));
      }
      if (!ExpectPunct(",") || !Expression(&c.style, c.style) || !ExpectPunct(",")) return false;
    } else {
      c.cls.id = kind->atom;
      c.style |= kind->style;
    }
    if (!Short(&c.x) || !ExpectPunct(",") || !Short(&c.y)) return false;
    if (!icon || lex_.Peek().IsPunct(",")) {  // an ICON may leave out its size
      if (!ExpectPunct(",") || !Short(&c.cx) || !ExpectPunct(",") || !Short(&c.cy)) return false;
    }
    if (!generic && lex_.Peek().IsPunct(",")) {
      lex_.Next();
      // A combo box's given type (simple, drop-down or drop-down list) takes the place of the default simple one:
      // or-ed together, CBS_DROPDOWN would become a drop-down list. A style that gives none keeps the default.
      const uint32_t typeBits = kind->atom == kComboBox ? kComboBoxTypeBits : 0;
      const uint32_t defaultType = c.style & typeBits;
      if (!Expression(&c.style, c.style & ~typeBits)) return false;
      if ((c.style & typeBits) == 0) c.style |= defaultType;
    }
    if (lex_.Peek().IsPunct(",")) {
      lex_.Next();
      if (!Expression(&c.exStyle)) return false;
      if (extended && lex_.Peek().IsPunct(",")) {
        lex_.Next();
        if (!Expression(&c.helpId)) return false;
      }
    }
    controls.push_back(c);
  }
  if (!CloseBlock()) return false;
  if (controls.size() > 0xFFFF) return Fail(res.at, "too many controls");

  CByteWriter w;
  w.Word(1);       // dlgVer
  w.Word(0xFFFF);  // signature
  w.Dword(helpId);
  w.Dword(exStyle);
  w.Dword(style);
  w.Word(controls.size());
  w.Word(static_cast<uint16_t>(x));
  w.Word(static_cast<uint16_t>(y));
  w.Word(static_cast<uint16_t>(cx));
  w.Word(static_cast<uint16_t>(cy));
  w.NameOrOrdinal(menu);
  w.NameOrOrdinal(cls);
  w.Utf16(caption);
  if (style & kDsSetFont) {
    w.Word(pointSize);
    w.Word(weight);
    w.Byte(italic ? 1 : 0);
    w.Byte(charset);
    w.Utf16(face);
  }
  for (const Control& c : controls) {
    w.AlignTo(4);
    w.Dword(c.helpId);
    w.Dword(c.exStyle);
    w.Dword(c.style);
    w.Word(static_cast<uint16_t>(c.x));
    w.Word(static_cast<uint16_t>(c.y));
    w.Word(static_cast<uint16_t>(c.cx));
    w.Word(static_cast<uint16_t>(c.cy));
    w.Dword(c.id);
    w.NameOrOrdinal(c.cls);
    w.NameOrOrdinal(c.text);
    w.Word(0);  // no creation data
  }
  res.data = std::move(w.Data());
  return true;
}
