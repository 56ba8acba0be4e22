// The keyboard: key-state tables, the Turkish Q layout's scan codes, characters and key names, TranslateMessage.
#include "platform/windowing/Keyboard.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/system/Clock.h"
#include "platform/windowing/DisplayBackend.h"
#include "platform/windowing/Message.h"

namespace orv::platform {

namespace {

struct KeyboardState {
  std::array<BYTE, 256> queued{};  // what GetKeyState reads
  std::array<BYTE, 256> async{};   // the keys as they are now
  std::array<bool, 256> pressedSinceAsked{};
  std::array<int, 256> scriptedSeen{};     // the scripted state last answered: -1 none, 0 up, 1 down
  std::array<bool, 256> deviceSeenDown{};  // the device's answer last time, so one press counts once
};

KeyboardState& K() {
  static KeyboardState state = [] {
    KeyboardState s;
    s.scriptedSeen.fill(-1);
    return s;
  }();
  return state;
}

// One key of the layout by scan code (set 1, the position on a 102-key keyboard): its virtual key on the Turkish Q
// layout, the character without and with Shift (code page 1254; 0 for none), and its English key name when it has
// no character. Letters follow Caps Lock; the Turkish letters are written as their code page 1254 numbers.
struct Key {
  BYTE scan;
  BYTE vk;
  BYTE plain;
  BYTE shifted;
  bool letter;
  const char* name;
};

constexpr Key kKeys[] = {
    {0x01, VK_ESCAPE, 27, 27, false, "Esc"},
    {0x02, '1', '1', '!', false, nullptr},
    {0x03, '2', '2', '\'', false, nullptr},
    {0x04, '3', '3', '^', false, nullptr},
    {0x05, '4', '4', '+', false, nullptr},
    {0x06, '5', '5', '%', false, nullptr},
    {0x07, '6', '6', '&', false, nullptr},
    {0x08, '7', '7', '/', false, nullptr},
    {0x09, '8', '8', '(', false, nullptr},
    {0x0A, '9', '9', ')', false, nullptr},
    {0x0B, '0', '0', '=', false, nullptr},
    {0x0C, VK_OEM_8, '*', '?', false, nullptr},
    {0x0D, VK_OEM_MINUS, '-', '_', false, nullptr},
    {0x0E, VK_BACK, 8, 8, false, "Backspace"},
    {0x0F, VK_TAB, 9, 9, false, "Tab"},
    {0x10, 'Q', 'q', 'Q', true, nullptr},
    {0x11, 'W', 'w', 'W', true, nullptr},
    {0x12, 'E', 'e', 'E', true, nullptr},
    {0x13, 'R', 'r', 'R', true, nullptr},
    {0x14, 'T', 't', 'T', true, nullptr},
    {0x15, 'Y', 'y', 'Y', true, nullptr},
    {0x16, 'U', 'u', 'U', true, nullptr},
    {0x17, 'I', 0xFD, 'I', true, nullptr},  // dotless i
    {0x18, 'O', 'o', 'O', true, nullptr},
    {0x19, 'P', 'p', 'P', true, nullptr},
    {0x1A, VK_OEM_4, 0xF0, 0xD0, true, nullptr},  // g with breve
    {0x1B, VK_OEM_6, 0xFC, 0xDC, true, nullptr},  // u with diaeresis
    {0x1C, VK_RETURN, 13, 13, false, "Enter"},
    {0x1D, VK_CONTROL, 0, 0, false, "Ctrl"},
    {0x1E, 'A', 'a', 'A', true, nullptr},
    {0x1F, 'S', 's', 'S', true, nullptr},
    {0x20, 'D', 'd', 'D', true, nullptr},
    {0x21, 'F', 'f', 'F', true, nullptr},
    {0x22, 'G', 'g', 'G', true, nullptr},
    {0x23, 'H', 'h', 'H', true, nullptr},
    {0x24, 'J', 'j', 'J', true, nullptr},
    {0x25, 'K', 'k', 'K', true, nullptr},
    {0x26, 'L', 'l', 'L', true, nullptr},
    {0x27, VK_OEM_1, 0xFE, 0xDE, true, nullptr},  // s with cedilla
    {0x28, VK_OEM_7, 'i', 0xDD, true, nullptr},   // dotted i; capital I with dot
    {0x29, VK_OEM_3, '"', 0xE9, false, nullptr},  // e with acute when shifted
    {0x2A, VK_SHIFT, 0, 0, false, "Shift"},
    {0x2B, VK_OEM_COMMA, ',', ';', false, nullptr},
    {0x2C, 'Z', 'z', 'Z', true, nullptr},
    {0x2D, 'X', 'x', 'X', true, nullptr},
    {0x2E, 'C', 'c', 'C', true, nullptr},
    {0x2F, 'V', 'v', 'V', true, nullptr},
    {0x30, 'B', 'b', 'B', true, nullptr},
    {0x31, 'N', 'n', 'N', true, nullptr},
    {0x32, 'M', 'm', 'M', true, nullptr},
    {0x33, VK_OEM_2, 0xF6, 0xD6, true, nullptr},  // o with diaeresis
    {0x34, VK_OEM_5, 0xE7, 0xC7, true, nullptr},  // c with cedilla
    {0x35, VK_OEM_PERIOD, '.', ':', false, nullptr},
    {0x36, VK_RSHIFT, 0, 0, false, "Right Shift"},
    {0x37, VK_MULTIPLY, '*', '*', false, "Num *"},
    {0x38, VK_MENU, 0, 0, false, "Alt"},
    {0x39, VK_SPACE, ' ', ' ', false, "Space"},
    {0x3A, VK_CAPITAL, 0, 0, false, "Caps Lock"},
    {0x3B, VK_F1, 0, 0, false, "F1"},
    {0x3C, VK_F2, 0, 0, false, "F2"},
    {0x3D, VK_F3, 0, 0, false, "F3"},
    {0x3E, VK_F4, 0, 0, false, "F4"},
    {0x3F, VK_F5, 0, 0, false, "F5"},
    {0x40, VK_F6, 0, 0, false, "F6"},
    {0x41, VK_F7, 0, 0, false, "F7"},
    {0x42, VK_F8, 0, 0, false, "F8"},
    {0x43, VK_F9, 0, 0, false, "F9"},
    {0x44, VK_F10, 0, 0, false, "F10"},
    {0x45, VK_NUMLOCK, 0, 0, false, "Num Lock"},
    {0x46, VK_SCROLL, 0, 0, false, "Scroll Lock"},
    {0x47, VK_NUMPAD7, 0, 0, false, "Num 7"},
    {0x48, VK_NUMPAD8, 0, 0, false, "Num 8"},
    {0x49, VK_NUMPAD9, 0, 0, false, "Num 9"},
    {0x4A, VK_SUBTRACT, '-', '-', false, "Num -"},
    {0x4B, VK_NUMPAD4, 0, 0, false, "Num 4"},
    {0x4C, VK_NUMPAD5, 0, 0, false, "Num 5"},
    {0x4D, VK_NUMPAD6, 0, 0, false, "Num 6"},
    {0x4E, VK_ADD, '+', '+', false, "Num +"},
    {0x4F, VK_NUMPAD1, 0, 0, false, "Num 1"},
    {0x50, VK_NUMPAD2, 0, 0, false, "Num 2"},
    {0x51, VK_NUMPAD3, 0, 0, false, "Num 3"},
    {0x52, VK_NUMPAD0, 0, 0, false, "Num 0"},
    {0x53, VK_DECIMAL, 0, 0, false, "Num Del"},
    {0x56, VK_OEM_102, '<', '>', false, nullptr},
    {0x57, VK_F11, 0, 0, false, "F11"},
    {0x58, VK_F12, 0, 0, false, "F12"},
};

// Keys on the extended (E0) scan codes: the cursor block and the right-hand modifiers. Their number-pad twins
// share the scan code without the extended bit.
struct ExtendedKey {
  BYTE scan;
  BYTE vk;
  const char* name;
};
constexpr ExtendedKey kExtended[] = {
    {0x1C, 0, "Num Enter"},
    {0x1D, VK_RCONTROL, "Right Ctrl"},
    {0x35, VK_DIVIDE, "Num /"},
    {0x37, VK_SNAPSHOT, "Prnt Scrn"},
    {0x38, VK_RMENU, "Right Alt"},
    {0x45, VK_NUMLOCK, "Num Lock"},
    {0x46, VK_PAUSE, "Break"},
    {0x47, VK_HOME, "Home"},
    {0x48, VK_UP, "Up"},
    {0x49, VK_PRIOR, "Page Up"},
    {0x4B, VK_LEFT, "Left"},
    {0x4D, VK_RIGHT, "Right"},
    {0x4F, VK_END, "End"},
    {0x50, VK_DOWN, "Down"},
    {0x51, VK_NEXT, "Page Down"},
    {0x52, VK_INSERT, "Insert"},
    {0x53, VK_DELETE, "Delete"},
    {0x5B, VK_LWIN, "Left Windows"},
    {0x5C, VK_RWIN, "Right Windows"},
    {0x5D, VK_APPS, "Application"},
};

// Characters with AltGr (Ctrl+Alt) on the Turkish Q layout; the euro sign is 0x80 in code page 1254.
struct AltGrKey {
  BYTE vk;
  BYTE ch;
};
constexpr AltGrKey kAltGr[] = {
    {'Q', '@'},        {'E', 0x80},     {'3', '#'},          {'4', '$'},       {'7', '{'},
    {'8', '['},        {'9', ']'},      {'0', '}'},          {VK_OEM_8, '\\'}, {VK_OEM_MINUS, '|'},
    {VK_OEM_102, '|'}, {VK_OEM_6, '~'}, {VK_OEM_COMMA, '`'},
};

int AltGrCharacter(int vk) {
  for (const AltGrKey& k : kAltGr)
    if (k.vk == vk) return k.ch;
  return 0;
}

const Key* KeyByVk(int vk) {
  for (const Key& k : kKeys)
    if (k.vk == vk) return &k;
  return nullptr;
}

const Key* KeyByScan(UINT scan) {
  for (const Key& k : kKeys)
    if (k.scan == scan) return &k;
  return nullptr;
}

// Upper case in code page 1254 for the layout's letters: i goes to the dotted capital, dotless i to I.
BYTE Upper(BYTE c) {
  if (c == 'i') return 0xDD;
  if (c == 0xFD) return 'I';
  if (c >= 'a' && c <= 'z') return static_cast<BYTE>(c - 32);
  if (c == 0xF0 || c == 0xFC || c == 0xFE || c == 0xF6 || c == 0xE7) return static_cast<BYTE>(c - 32);
  return c;
}

int Generic(int vk) {
  switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
      return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
      return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
      return VK_MENU;
    default:
      return vk;
  }
}

bool Toggles(int vk) { return vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL; }

void Update(std::array<BYTE, 256>& table, int vk, bool down) {
  if (vk < 0 || vk > 255) return;
  BYTE& b = table[static_cast<size_t>(vk)];
  if (down && !(b & 0x80) && Toggles(vk)) b ^= 0x01;
  b = static_cast<BYTE>(down ? (b | 0x80) : (b & ~0x80));
  const int generic = Generic(vk);
  if (generic != vk) {
    BYTE& g = table[static_cast<size_t>(generic)];
    g = static_cast<BYTE>(down ? (g | 0x80) : (g & ~0x80));
  } else if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) {
    const int left = vk == VK_SHIFT ? VK_LSHIFT : vk == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
    BYTE& l = table[static_cast<size_t>(left)];
    l = static_cast<BYTE>(down ? (l | 0x80) : (l & ~0x80));
  }
}

// The scripted state of a key at the current virtual time, or -1.
int Scripted(int vk) { return IsVirtualClock() ? ScriptedKeyState(vk) : -1; }

}  // namespace

void ApplyQueuedKeyState(int virtualKey, bool down) { Update(K().queued, virtualKey, down); }

void SetAsyncKeyState(int virtualKey, bool down) {
  KeyboardState& k = K();
  if (virtualKey < 0 || virtualKey > 255) return;
  if (down && !(k.async[static_cast<size_t>(virtualKey)] & 0x80)) {
    k.pressedSinceAsked[static_cast<size_t>(virtualKey)] = true;
    const int generic = Generic(virtualKey);
    k.pressedSinceAsked[static_cast<size_t>(generic)] = true;
  }
  Update(k.async, virtualKey, down);
}

bool IsAsyncKeyDown(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return false;
  const int s = Scripted(virtualKey);
  if (s >= 0) return s == 1;
  return (K().async[static_cast<size_t>(virtualKey)] & 0x80) != 0;
}

UINT ScanCodeOf(int virtualKey, bool* extended) {
  if (extended) *extended = false;
  if (const Key* k = KeyByVk(virtualKey)) return k->scan;
  for (const ExtendedKey& e : kExtended) {
    if (e.vk == virtualKey && e.vk != 0) {
      if (extended) *extended = true;
      return e.scan;
    }
  }
  switch (virtualKey) {
    case VK_LSHIFT:
      return 0x2A;
    case VK_LCONTROL:
      return 0x1D;
    case VK_LMENU:
      return 0x38;
    default:
      return 0;
  }
}

int CharacterOfKey(int virtualKey, bool shift, bool capsLock, bool control) {
  const Key* k = KeyByVk(virtualKey);
  if (!k || (k->plain == 0 && k->shifted == 0)) return 0;
  if (control) {
    // Control with a letter gives 1 to 26; with Enter a line feed, with Backspace DEL; nothing else.
    if (virtualKey >= 'A' && virtualKey <= 'Z') return virtualKey - 'A' + 1;
    if (virtualKey == VK_RETURN) return 10;
    if (virtualKey == VK_BACK) return 127;
    if (virtualKey == VK_ESCAPE || virtualKey == VK_SPACE) return k->plain;
    return 0;
  }
  bool upper = shift;
  if (k->letter && capsLock) upper = !upper;
  return upper ? k->shifted : k->plain;
}

void ResetKeyboard() {
  K() = KeyboardState();
  K().scriptedSeen.fill(-1);
}

}  // namespace orv::platform

using namespace orv::platform;

SHORT GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  BYTE b = K().queued[static_cast<size_t>(virtualKey)];
  const int s = Scripted(virtualKey);
  if (s >= 0) b = static_cast<BYTE>(s ? (b | 0x80) : (b & ~0x80));
  return static_cast<SHORT>(((b & 0x80) ? 0xFF80 : 0) | (b & 0x01));
}

SHORT GetAsyncKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  KeyboardState& k = K();
  const size_t i = static_cast<size_t>(virtualKey);
  const int s = Scripted(virtualKey);
  bool down = (k.async[i] & 0x80) != 0;
  if (s < 0) {
    // The device's own word wins over the layer's: a loop that takes no messages still sees a key go down and up.
    const int device = Display().QueryKeyDown(virtualKey);
    if (device >= 0) {
      if (device == 1 && !down && !k.deviceSeenDown[i]) k.pressedSinceAsked[i] = true;
      down = device == 1;
      k.deviceSeenDown[i] = down;
    }
  }
  if (s >= 0) {
    down = s == 1;
    // A scripted press counts once, at the first call that sees it down.
    if (down && k.scriptedSeen[i] != 1) k.pressedSinceAsked[i] = true;
    k.scriptedSeen[i] = s;
  }
  const bool pressed = k.pressedSinceAsked[i];
  k.pressedSinceAsked[i] = false;
  return static_cast<SHORT>((down ? 0x8000 : 0) | (pressed ? 1 : 0));
}

BOOL GetKeyboardState(BYTE* state) {
  if (!state) return FALSE;
  std::memcpy(state, K().queued.data(), 256);
  return TRUE;
}

BOOL SetKeyboardState(BYTE* state) {
  if (!state) return FALSE;
  std::memcpy(K().queued.data(), state, 256);
  return TRUE;
}

UINT MapVirtualKeyA(UINT code, UINT mapType) {
  switch (mapType) {
    case MAPVK_VK_TO_VSC: {
      // The generic modifiers and the cursor keys map to their scan codes without the extended prefix.
      if (const Key* k = KeyByVk(static_cast<int>(code))) return k->scan;
      return ScanCodeOf(static_cast<int>(code), nullptr);
    }
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX: {
      const Key* k = KeyByScan(code);
      if (!k) return 0;
      if (mapType == MAPVK_VSC_TO_VK_EX) {
        if (code == 0x2A) return VK_LSHIFT;
        if (code == 0x1D) return VK_LCONTROL;
        if (code == 0x38) return VK_LMENU;
      }
      return k->vk;
    }
    case MAPVK_VK_TO_CHAR: {
      const Key* k = KeyByVk(static_cast<int>(code));
      if (!k || k->plain == 0) return 0;
      return k->letter ? Upper(k->plain) : k->plain;
    }
    default:
      return 0;
  }
}

int GetKeyNameTextA(LONG lParam, LPSTR name, int size) {
  if (!name || size <= 0) return 0;
  const UINT scan = (static_cast<DWORD>(lParam) >> 16) & 0xFF;
  const bool extended = (static_cast<DWORD>(lParam) >> 24) & 1;
  std::string text;
  if (extended) {
    for (const ExtendedKey& e : kExtended)
      if (e.scan == scan) text = e.name;
  }
  if (text.empty()) {
    if (const Key* k = KeyByScan(scan)) {
      if (k->name)
        text = k->name;
      else if (k->plain)
        text = std::string(1, static_cast<char>(Upper(k->plain)));
    }
  }
  const int n = std::min<int>(static_cast<int>(text.size()), size - 1);
  std::memcpy(name, text.data(), static_cast<size_t>(n));
  name[n] = '\0';
  return n;
}

SHORT VkKeyScanA(CHAR ch) {
  const BYTE c = static_cast<BYTE>(ch);
  for (const Key& k : kKeys) {
    if (k.plain == c && c != 0) return static_cast<SHORT>(k.vk);
    if (k.shifted == c && c != 0) return static_cast<SHORT>(0x100 | k.vk);
  }
  for (const AltGrKey& k : kAltGr)
    if (k.ch == c) return static_cast<SHORT>(0x600 | k.vk);
  if (c >= 1 && c <= 26) return static_cast<SHORT>(0x200 | ('A' + c - 1));
  return -1;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) {
    return (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP) ? TRUE : FALSE;
  }
  const int vk = static_cast<int>(msg->wParam);
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  const bool alt = GetKeyState(VK_MENU) < 0;
  // Control with Alt is AltGr on this layout.
  const int ch = (control && alt) ? AltGrCharacter(vk) : CharacterOfKey(vk, shift, caps, control);
  if (ch == 0) return TRUE;
  PostMessageFirst(msg->hwnd, msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(ch),
                   msg->lParam);
  return TRUE;
}
