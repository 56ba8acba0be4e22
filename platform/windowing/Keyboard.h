// The keyboard: virtual-key codes, key state, scan codes and key names of the Turkish Q layout, and characters.
#pragma once

#include "platform/system/WinTypes.h"

// Virtual-key codes, documented values. Letters and digits are their upper-case ASCII codes ('A', '0').
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
#define VK_LWIN 0x5B
#define VK_RWIN 0x5C
#define VK_APPS 0x5D
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE
#define VK_OEM_8 0xDF
#define VK_OEM_102 0xE2

// MapVirtualKey translations.
#define MAPVK_VK_TO_VSC 0
#define MAPVK_VSC_TO_VK 1
#define MAPVK_VK_TO_CHAR 2
#define MAPVK_VSC_TO_VK_EX 3

// Key state: GetKeyState follows the messages taken from the queue (bit 15 down, bit 0 toggled); GetAsyncKeyState
// answers from the input state at once, and from keys scripted on the virtual clock (Clock.h) before that, with
// bit 0 set when the key went down since the previous call.
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
BOOL GetKeyboardState(BYTE* state);
BOOL SetKeyboardState(BYTE* state);
UINT MapVirtualKeyA(UINT code, UINT mapType);
// Key names as Windows gives them in English, from the scan code in bits 16 to 23 and the extended bit 24 of
// `lParam`; character keys are named by their upper-case character of the Turkish Q layout (code page 1254).
int GetKeyNameTextA(LONG lParam, LPSTR name, int size);
SHORT VkKeyScanA(CHAR ch);

#define MapVirtualKey MapVirtualKeyA
#define GetKeyNameText GetKeyNameTextA
#define VkKeyScan VkKeyScanA

namespace orv::platform {

// The key-state table GetKeyState reads changes as the queue hands out each key or button message.
void ApplyQueuedKeyState(int virtualKey, bool down);
// The input state changes when input is injected.
void SetAsyncKeyState(int virtualKey, bool down);
bool IsAsyncKeyDown(int virtualKey);
// The scan code of a key (0 if none) and whether it is an extended key.
UINT ScanCodeOf(int virtualKey, bool* extended);
// The character a key gives with the given modifiers on the Turkish Q layout (code page 1254), or 0.
int CharacterOfKey(int virtualKey, bool shift, bool capsLock, bool control);
void ResetKeyboard();

}  // namespace orv::platform
