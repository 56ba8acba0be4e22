// Starting other programs as Windows does, without waiting and never through a shell.
#pragma once

#include <string>
#include <vector>

#include "platform/system/Files.h"
#include "platform/system/WinTypes.h"

struct STARTUPINFOA {
  DWORD cb;
  LPSTR lpReserved;
  LPSTR lpDesktop;
  LPSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
};
typedef STARTUPINFOA* LPSTARTUPINFOA;
typedef STARTUPINFOA STARTUPINFO;
typedef LPSTARTUPINFOA LPSTARTUPINFO;

struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;

// Program names: a program the command line names by its Windows name maps to a Linux command line, looked up by
// its file name without folder and extension, case ignored ("C:\orv\FRAME.EXE" and "frame" are both "frame"):
//   1. a command set with SetProgramCommand;
//   2. the environment variable ORV_PROGRAM_<NAME> (name in capitals, other characters than letters and digits
//      as '_'), e.g. ORV_PROGRAM_NOTEPAD="gedit --new-window", ORV_PROGRAM_FRAME="/opt/orv/frame";
//   3. for "notepad", the desktop's text editor: $VISUAL, else $EDITOR, when it names a known graphical editor
//      (a terminal editor would have no terminal to run in), else "xdg-open";
//   4. otherwise the named file itself when it is an executable (with or without its ".exe"), or a program of that
//      name on $PATH.
// A command is split by the same rules as a Windows command line; the program's arguments follow it.
void SetProgramCommand(const char* windowsName, const char* command);  // null or empty command: no override
std::string ProgramCommand(const char* windowsName);                   // the command of steps 1-3, or empty
std::string DefaultTextEditorCommand();

// A command line split as Windows programs split theirs: the program name up to the first blank or inside its
// quotes; then arguments separated by blanks and tabs, where 2n backslashes before a quote give n backslashes and
// the quote opens or closes a quoted part, 2n+1 give n and a literal quote, a doubled quote inside a quoted part is
// one literal quote, and other backslashes are literal.
std::vector<std::string> SplitCommandLine(const char* commandLine);

// Starts the program and returns at once; the started program is not a child that must be waited for (it is
// handed to the system, so none is left as a zombie). Arguments are converted for the program: one holding '\' or
// starting with a drive is a program path and becomes the disk path; one naming an existing file or folder of the
// new current folder becomes its disk path; others go as UTF-8. Handles are never inherited; creation flags and the
// start-up record's window placement have no effect. lpEnvironment, when given, is a code page 1254 block.
// A missing program gives FALSE with ERROR_FILE_NOT_FOUND, a missing current folder ERROR_DIRECTORY.
BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                    LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    LPVOID environment, LPCSTR currentDirectory, LPSTARTUPINFOA startupInfo,
                    LPPROCESS_INFORMATION processInformation);
#define CreateProcess CreateProcessA

// WinExec: 33 when started, else 2 (ERROR_FILE_NOT_FOUND) or 0. ShellExecuteA "open" (or null): a program
// (.exe, .com, .bat, or a mapped name) starts as CreateProcessA does with the parameters; any other file opens in
// the desktop's application for it through "xdg-open" (overridable as the program name "xdg-open"). Returns a
// value above 32 when started, else 2 (file not found) or 31 (SE_ERR_NOASSOC, other operations).
UINT WinExec(LPCSTR commandLine, UINT showCommand);
HINSTANCE ShellExecuteA(HWND window, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        INT showCommand);
#define ShellExecute ShellExecuteA
#define SE_ERR_NOASSOC 31

#define DETACHED_PROCESS 0x00000008
#define CREATE_NEW_CONSOLE 0x00000010
#define NORMAL_PRIORITY_CLASS 0x00000020
#define STARTF_USESHOWWINDOW 0x00000001
