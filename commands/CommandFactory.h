// The command factory: the one place where a menu or toolbar identifier becomes a command object, by a fixed table
// of identifiers, command classes and command names.
#pragma once

#include <new>
#include <span>

#include "platform/win32.h"

class CCommand;
class CDrawingWnd;

// Makes a command of one class for the window with the entry's name; null when it cannot be made.
using CommandMaker = CCommand* (*)(CDrawingWnd* window, LPCSTR name);

struct CommandEntry {
  UINT id;
  LPCSTR className;
  LPCSTR name;  // upper case, at most 31 characters; a class picks its variant from its words
};

// Every entry, sorted by identifier.
std::span<const CommandEntry> GetCommandTable();
// The entry of the identifier, or null.
const CommandEntry* FindCommandEntry(UINT id);

// A new command of the identifier's class, named by its entry and carrying the identifier. Null, with nothing
// allocated, for an identifier without an entry and for an entry whose class has not been registered.
CCommand* CreateCommand(UINT id, CDrawingWnd* window);

// Each command class registers itself when its layer installs its services; false for a class no entry names.
bool RegisterCommandClass(LPCSTR className, CommandMaker maker);
// The class's entries give null again.
void UnregisterCommandClass(LPCSTR className);

// The maker of a class constructed as Class(window, name).
template <typename Class>
CCommand* MakeCommand(CDrawingWnd* window, LPCSTR name);

template <typename Class>
CCommand* MakeCommand(CDrawingWnd* window, LPCSTR name) {
  return new (std::nothrow) Class(window, name);
}
