// Start-up: the system version, the command line in code page 1254, the show state and the library start-up calls.
#include "platform/windowing/Startup.h"

#include <cstring>

#include "platform/system/CodePage.h"
#include "platform/system/LastError.h"

int __argc = 0;
char** __argv = nullptr;

namespace {

struct CommandLine {
  std::vector<std::string> arguments;
  std::vector<char*> pointers;  // into `arguments`, ending in null, for __argv
  std::string whole;
  std::string tail;  // `whole` less the program and the blank after it
  int showCommand = SW_SHOWNORMAL;
};

CommandLine& Line() {
  static CommandLine line;
  return line;
}

// Quotes one argument the way a Windows command line carries it, so that splitting it again gives it back.
std::string QuoteArgument(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  return out + "\"";
}

}  // namespace

DWORD GetVersion() { return 0x05650004u; }

BOOL GetVersionExA(LPOSVERSIONINFOA info) {
  if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  info->dwMajorVersion = 4;
  info->dwMinorVersion = 0;
  info->dwBuildNumber = 1381;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  std::strcpy(info->szCSDVersion, "Service Pack 6");
  return TRUE;
}

LPSTR GetCommandLineA() { return Line().whole.data(); }

BOOL AfxOleInit() { return TRUE; }
void AfxEnableControlContainer() {}
BOOL Enable3dControls() { return TRUE; }
BOOL AfxInitRichEdit() { return TRUE; }
void InitCommonControls() {}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  return init != nullptr && init->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}

namespace orv::platform {

void InitPlatform(int argc, char** argv) {
  CommandLine& line = Line();
  line = CommandLine{};
  for (int i = 0; i < argc && argv != nullptr && argv[i] != nullptr; ++i)
    line.arguments.push_back(Utf8ToCp1254(argv[i]));
  for (std::string& argument : line.arguments) line.pointers.push_back(argument.data());
  line.pointers.push_back(nullptr);
  for (size_t i = 0; i < line.arguments.size(); ++i) {
    const std::string quoted = QuoteArgument(line.arguments[i]);
    if (i > 0) line.whole += ' ';
    line.whole += quoted;
    if (i > 1) line.tail += ' ';
    if (i > 0) line.tail += quoted;
  }
  __argc = static_cast<int>(line.arguments.size());
  __argv = line.pointers.data();
}

int InitialShowCommand() { return Line().showCommand; }

void SetInitialShowCommand(int showCommand) { Line().showCommand = showCommand; }

LPSTR CommandLineArguments() { return Line().tail.data(); }

}  // namespace orv::platform
