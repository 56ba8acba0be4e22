// Programs started from an argument vector (never a shell), handed to the system at once, with Windows names mapped.
#include "platform/system/Process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "platform/system/CodePage.h"
#include "platform/system/LastError.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"

// Turns a Windows-style command line into a program, an argument vector, a folder and an
// environment, and starts the program detached. WinExec and ShellExecuteA build a line and pass it
// to CreateProcessA, which splits it, asks ProgramCommand for a mapping or else searches the named
// path or $PATH, converts the arguments and calls StartDetached. The new program's id comes back
// over a pipe and goes into a table of process handles, which the caller closes. The table of
// overrides is read at each start, so SetProgramCommand affects only the starts made after it.
extern char** environ;

namespace {

// Program names

std::map<std::string, std::string>& Overrides() {
  // Built on first use, so a static object in another source file may set a command before main.
  // The keys are the results of ProgramKey.
  static std::map<std::string, std::string> overrides;
  return overrides;
}

// "C:\orv\FRAME.EXE" -> "frame".
std::string ProgramKey(const char* windowsName) {
  // Null gives an empty key, which ProgramCommand answers with an empty command.
  std::string name = windowsName ? windowsName : "";
  const size_t cut = name.find_last_of("\\/");
  if (cut != std::string::npos) name = name.substr(cut + 1);
  for (char& c : name) c = static_cast<char>(CharLower1254(static_cast<unsigned char>(c)));
  for (const char* extension : {".exe", ".com", ".bat"}) {
    const size_t n = std::strlen(extension);
    // The strict comparison keeps a name that is nothing but an extension, such as ".exe". One
    // extension at most is cut: "a.bat.exe" becomes "a.bat".
    if (name.size() > n && name.compare(name.size() - n, n, extension) == 0) {
      name.resize(name.size() - n);
      break;
    }
  }
  return name;
}

// The key "xdg-open" gives ORV_PROGRAM_XDG_OPEN. Two keys that differ only in such replaced
// characters share one variable.
std::string EnvironmentName(const std::string& key) {
  std::string name = "ORV_PROGRAM_";
  for (char c : key) {
    const auto u = static_cast<unsigned char>(c);
    name.push_back((u < 0x80 && std::isalnum(u)) ? static_cast<char>(std::toupper(u)) : '_');
  }
  return name;
}

// Folders usually carry the execute bit too, so the check for a regular file is needed beside
// access().
bool IsExecutableFile(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(host.c_str(), X_OK) == 0;
}

// The disk path of a program named without a folder, from $PATH.
std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  // The comparison includes the size itself, so that a trailing ':' still yields its empty last
  // entry: for "/a:" the second round starts at 3, the length, and looks in the current folder.
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string candidate = folders.substr(start, end - start);
    if (candidate.empty()) candidate.push_back('.');  // an empty entry is the current folder
    candidate.push_back('/');
    candidate += name;
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return std::string();
}

// The disk path of a command's program (UTF-8 word), or empty.
std::string ExecutableOf(const std::string& word) {
  // As in a shell, a word with a '/' is a path and is not looked up on $PATH.
  if (word.find('/') != std::string::npos) return IsExecutableFile(word) ? word : std::string();
  return FindOnPath(word);
}

// Graphical editors; a terminal editor started without a terminal would be invisible.
bool IsGraphicalEditor(const std::string& command) {
  // Only the first word's file name counts, compared exactly: "/usr/bin/gedit --wait" is accepted
  // as "gedit".
  const std::vector<std::string> words = SplitCommandLine(command.c_str());
  if (words.empty()) return false;
  std::string name = words[0];
  const size_t cut = name.find_last_of('/');
  if (cut != std::string::npos) name = name.substr(cut + 1);
  static const char* const kEditors[] = {"gedit",        "gnome-text-editor",
                                         "kate",         "kwrite",
                                         "mousepad",     "xed",
                                         "pluma",        "leafpad",
                                         "featherpad",   "geany",
                                         "gvim",         "code",
                                         "codium",       "subl",
                                         "sublime_text", "xedit",
                                         "nedit",        "scite",
                                         "notepadqq",    "zed"};
  for (const char* editor : kEditors) {
    if (name == editor) return true;
  }
  return false;
}

// Process handles

struct ProcessEntry {
  pid_t pid = 0;
};

// Alive to the end of the program, so that a static object closing a handle late still finds it.
std::vector<std::unique_ptr<ProcessEntry>>& Processes() {
  // The table starts with one empty slot, so index 0 is never given out and can mean "no free
  // slot" in NewProcessHandle.
  static auto* processes = new std::vector<std::unique_ptr<ProcessEntry>>(1);
  return *processes;
}

// Frees the slot only; the program itself runs on. Closing the same handle twice fails the second
// time, unless the slot has been given out again in between.
BOOL CloseProcessHandle(HANDLE handle) {
  const uint32_t value = IndexFromHandle(handle);
  auto& processes = Processes();
  const uint32_t index = value - ORV_PROCESS_HANDLE_BASE;
  // The first test must come before the others: a value below the base makes the unsigned
  // subtraction wrap.
  if (value <= ORV_PROCESS_HANDLE_BASE || index >= processes.size() || !processes[index]) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  processes[index].reset();
  return TRUE;
}

// Takes the first free slot or adds one at the end. Each call makes a separate entry, even for the
// same process id.
HANDLE NewProcessHandle(pid_t pid) {
  SetProcessHandleCloser(CloseProcessHandle);
  auto& processes = Processes();
  uint32_t index = 0;
  for (uint32_t i = 1; i < processes.size(); ++i) {
    if (!processes[i]) {
      index = i;
      break;
    }
  }
  if (!index) {
    processes.emplace_back();
    index = static_cast<uint32_t>(processes.size() - 1);
  }
  processes[index] = std::make_unique<ProcessEntry>();
  processes[index]->pid = pid;
  return HandleFromIndex<HANDLE>(ORV_PROCESS_HANDLE_BASE + index);
}

// Starting

struct Message {
  char tag;  // 'P': the started program's id; 'E': why it could not start
  int32_t value;
};

// Writes from the forked processes; a message is smaller than PIPE_BUF, so it arrives whole.
void Report(int fd, char tag, int32_t value) {
  Message m{tag, value};
  ssize_t ignored = write(fd, &m, sizeof m);
  (void)ignored;
}

// Forks twice so that the program becomes the system's child, not ours: the middle process exits at once and is
// reaped here, and nothing is left to reap later. Returns the program's id, or -1 with errno.
pid_t StartDetached(const std::string& executable, const std::vector<std::string>& arguments,
                    const std::vector<std::string>* environment, const std::string& folder) {
  // The pointer arrays are built before the fork, because a child forked from a program with
  // threads should not allocate memory. They point into the caller's strings, which must stay
  // unchanged until the return.
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  if (environment) {
    for (const std::string& e : *environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
  }
  char* const* env = environment ? envp.data() : environ;
  const char* path = executable.c_str();
  const char* dir = folder.empty() ? nullptr : folder.c_str();

  int fds[2];
  // O_CLOEXEC closes the write end when execve succeeds, and that end of file is how the parent
  // learns of the success.
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  const pid_t middle = fork();
  if (middle < 0) {
    // The two close calls may change errno, so the fork's error is kept and put back.
    const int error = errno;
    close(fds[0]);
    close(fds[1]);
    errno = error;
    return -1;
  }
  if (middle == 0) {
    close(fds[0]);
    const pid_t program = fork();
    if (program == 0) {
      // A session of its own keeps the program clear of signals sent to our terminal's process
      // group.
      setsid();
      // The folder is changed in the new process, so our own current folder stays as it is.
      if (dir && chdir(dir) != 0) {
        Report(fds[1], 'E', errno);
        // _exit skips the exit handlers and the stdio buffers copied from the parent, which would
        // otherwise run or be written a second time.
        _exit(127);
      }
      execve(path, argv.data(), env);
      Report(fds[1], 'E', errno);
      _exit(127);
    }
    if (program < 0)
      Report(fds[1], 'E', errno);
    else
      Report(fds[1], 'P', program);
    _exit(0);
  }
  // Our own copy of the write end has to be closed first, or the read loop below would never see
  // the end of the pipe.
  close(fds[1]);
  int status;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  pid_t program = -1;
  int error = 0;
  Message m;
  // Two processes write to the pipe in no fixed order, so the loop reads to the end of file. A
  // failed execve typically leaves both a 'P' and an 'E' message; a success leaves only the 'P'.
  for (;;) {
    const ssize_t n = read(fds[0], &m, sizeof m);
    if (n < 0 && errno == EINTR) continue;
    if (n != static_cast<ssize_t>(sizeof m)) break;
    if (m.tag == 'P') program = m.value;
    if (m.tag == 'E') error = m.value;
  }
  close(fds[0]);
  // An error outweighs an id: with 'P' 4100 and 'E' ENOENT the result is -1 and errno is ENOENT.
  // ECHILD stands for the case where no message came at all.
  if (error || program < 0) {
    errno = error ? error : ECHILD;
    return -1;
  }
  return program;
}

// A program argument as the started program must see it.
std::string ConvertArgument(const std::string& argument, const std::string& folderWindows) {
  // Tries the forms in order: a path with '\' or a drive, then the name of something that exists,
  // then plain text. With the folder "C:\orv", "data\a.txt" is looked up as "C:\orv\data\a.txt",
  // while "/p" and "-x" go through as text.
  const bool drive =
      argument.size() >= 2 && argument[1] == ':' && std::isalpha(static_cast<unsigned char>(argument[0]));
  if (argument.find('\\') != std::string::npos || drive) {
    // argument[0] can be read here, since the argument holds at least a '\' when it has no drive.
    if (!drive && argument[0] != '\\' && !folderWindows.empty())
      return HostPathFromWindows((folderWindows + "\\" + argument).c_str());
    return HostPathFromWindows(argument.c_str());
  }
  // A leading '-' or '/' marks a switch, which is not tested against the disk even if a file has
  // that name.
  if (!argument.empty() && argument[0] != '-' && argument[0] != '/') {
    const std::string host =
        HostPathFromWindows(folderWindows.empty() ? argument.c_str() : (folderWindows + "\\" + argument).c_str());
    struct stat st;
    if (stat(host.c_str(), &st) == 0) return host;
  }
  return Cp1254ToUtf8(argument);
}

// The argument quoted so that SplitCommandLine gives it back as one word, whatever blanks, quotes and backslashes it
// holds: a quote is escaped with a backslash, and the backslashes before a quote (or before the closing one) doubled.
std::string QuotedArgument(const std::string& argument) {
  std::string quoted = "\"";
  // Backslashes are counted and held back, because their number in the output depends on the
  // character that follows them.
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      // One backslash before a quote becomes three: two that read back as one, and one that makes
      // the quote literal.
      quoted.append(backslashes * 2 + 1, '\\');
    } else {
      quoted.append(backslashes, '\\');
    }
    quoted.push_back(c);
    backslashes = 0;
  }
  // Without the doubling, a last backslash would escape the closing quote and the word would run
  // on.
  quoted.append(backslashes * 2, '\\');
  quoted.push_back('"');
  return quoted;
}

}  // namespace

// A second call for the same key replaces the first command. The command is stored as given and is
// split only when a program starts.
void SetProgramCommand(const char* windowsName, const char* command) {
  const std::string key = ProgramKey(windowsName);
  if (!command || !*command) {
    Overrides().erase(key);
  } else {
    Overrides()[key] = command;
  }
}

std::string DefaultTextEditorCommand() {
  for (const char* variable : {"VISUAL", "EDITOR"}) {
    const char* value = std::getenv(variable);
    // The whole value is returned, options included. With VISUAL="vim" and EDITOR="gedit -s" the
    // first is passed over and the result is "gedit -s".
    if (value && *value && IsGraphicalEditor(value)) return value;
  }
  return "xdg-open";
}

// The result is not looked up again: when "notepad" gives "xdg-open", a mapping set for "xdg-open"
// is not applied to it.
std::string ProgramCommand(const char* windowsName) {
  const std::string key = ProgramKey(windowsName);
  if (key.empty()) return std::string();
  const auto found = Overrides().find(key);
  if (found != Overrides().end()) return found->second;
  const char* value = std::getenv(EnvironmentName(key).c_str());
  if (value && *value) return value;
  if (key == "notepad") return DefaultTextEditorCommand();
  return std::string();
}

// Null or blank text gives no words; otherwise there is at least the program name, which may be
// empty when the line starts with "".
std::vector<std::string> SplitCommandLine(const char* commandLine) {
  std::vector<std::string> words;
  if (!commandLine) return words;
  const char* p = commandLine;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (blank(*p)) ++p;
  if (!*p) return words;
  // The program name: no backslash rules.
  std::string first;
  if (*p == '"') {
    ++p;
    while (*p && *p != '"') first.push_back(*p++);
    if (*p == '"') ++p;
  } else {
    while (*p && !blank(*p)) first.push_back(*p++);
  }
  words.push_back(first);
  for (;;) {
    while (blank(*p)) ++p;
    if (!*p) break;
    std::string word;
    bool quoted = false;
    // Blanks end a word only outside quotes, so a quoted part may begin or end in the middle of a
    // word.
    while (*p && (quoted || !blank(*p))) {
      if (*p == '\\') {
        // Three backslashes and a quote give one backslash and a literal quote. After an even
        // number the quote is left in place, and the next round treats it as opening or closing.
        size_t n = 0;
        while (*p == '\\') {
          ++n;
          ++p;
        }
        if (*p == '"') {
          word.append(n / 2, '\\');
          if (n % 2) {
            word.push_back('"');
            ++p;
          }
        } else {
          word.append(n, '\\');
        }
      } else if (*p == '"') {
        if (quoted && p[1] == '"') {
          word.push_back('"');
          p += 2;
        } else {
          quoted = !quoted;
          ++p;
        }
      } else {
        word.push_back(*p++);
      }
    }
    // Pushed even when empty, so that "" stands for an empty argument.
    words.push_back(word);
  }
  return words;
}

BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                    DWORD, LPVOID environment, LPCSTR currentDirectory, LPSTARTUPINFOA,
                    LPPROCESS_INFORMATION processInformation) {
  std::vector<std::string> words = SplitCommandLine(commandLine);
  if (words.empty() && !applicationName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The application name wins over the first word of the line and is taken whole, so blanks in it
  // need no quotes.
  const std::string program = applicationName ? std::string(applicationName) : words[0];

  // The new current folder, in both forms.
  std::string folderHost;
  std::string folderWindows;
  if (currentDirectory && *currentDirectory) {
    // The folder is checked before the program is looked for, so ERROR_DIRECTORY is reported first
    // when both are missing.
    folderHost = HostPathFromWindows(currentDirectory);
    struct stat st;
    if (stat(folderHost.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      SetLastError(ERROR_DIRECTORY);
      return FALSE;
    }
    folderWindows = FullWindowsPath(currentDirectory);
  }

  // The command: a mapping, or the named file, or a program on $PATH.
  std::vector<std::string> argv;
  std::string executable;
  const std::string mapped = ProgramCommand(program.c_str());
  if (!mapped.empty()) {
    // The mapping's own options stay in front of the caller's arguments: with "gedit
    // --new-window", the line "notepad a.txt" starts gedit with --new-window and then a.txt. A
    // mapping whose program is not found ends in ERROR_FILE_NOT_FOUND; the Windows name is not
    // tried instead.
    argv = SplitCommandLine(mapped.c_str());
    if (!argv.empty()) executable = ExecutableOf(argv[0]);
  } else {
    const bool hasFolder =
        program.find_first_of("\\/") != std::string::npos || (program.size() >= 2 && program[1] == ':');
    // Windows looks for a program named with a relative folder from our own current folder, not the new one.
    std::vector<std::string> candidates = {program};
    // A dot followed by a separator belongs to a folder, as in "C:\a.b\run", and is not cut.
    // "FRAME.EXE" is tried as written first and then as "FRAME".
    const size_t dot = program.find_last_of('.');
    if (dot != std::string::npos && program.find_first_of("\\/", dot) == std::string::npos &&
        ProgramKey(program.c_str()).size() < program.size())
      candidates.push_back(program.substr(0, dot));
    for (const std::string& candidate : candidates) {
      if (hasFolder) {
        const std::string host = HostPathFromWindows(candidate.c_str());
        if (IsExecutableFile(host)) executable = host;
      } else {
        executable = FindOnPath(Cp1254ToUtf8(candidate));
      }
      if (!executable.empty()) break;
    }
    // argv[0] keeps the name as the caller wrote it; the path that is run is in executable.
    argv.push_back(Cp1254ToUtf8(program));
  }
  if (executable.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // With an application name the command line's first word is the program's own name (argv[0]) and stays out.
  for (size_t i = 1; i < words.size(); ++i) argv.push_back(ConvertArgument(words[i], folderWindows));

  std::vector<std::string> environmentStrings;
  if (environment) {
    // The block is a row of terminated strings ended by an empty one. A block that starts with the
    // empty string gives the program an empty environment, whereas a null pointer passes on ours.
    for (const char* e = static_cast<const char*>(environment); *e; e += std::strlen(e) + 1)
      environmentStrings.push_back(Cp1254ToUtf8(e));
  }
  const pid_t pid = StartDetached(executable, argv, environment ? &environmentStrings : nullptr, folderHost);
  if (pid < 0) {
    // execve can report ENOENT although the file was found, for example when a script's
    // interpreter is missing.
    SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ErrorFromErrno(errno));
    return FALSE;
  }
  if (processInformation) {
    // Two entries for one process, because callers close both handles separately. On failure the
    // record is left untouched, so its handles must not be used then.
    processInformation->hProcess = NewProcessHandle(pid);
    processInformation->hThread = NewProcessHandle(pid);
    processInformation->dwProcessId = static_cast<DWORD>(pid);
    processInformation->dwThreadId = static_cast<DWORD>(pid);
  }
  return TRUE;
}

UINT WinExec(LPCSTR commandLine, UINT) {
  if (!commandLine) return 0;
  // CreateProcessA takes a writable line, hence the copy.
  std::string line = commandLine;
  PROCESS_INFORMATION info;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info))
    return GetLastError() == ERROR_FILE_NOT_FOUND ? 2 : 0;
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  return 33;
}

// Values up to 32 mean failure. A program and a document both end as one command line for
// CreateProcessA, with the directory as the new current folder.
HINSTANCE ShellExecuteA(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT) {
  if (operation && lstrcmpiA(operation, "open") != 0) return HandleFromIndex<HINSTANCE>(SE_ERR_NOASSOC);
  if (!file || !*file) return HandleFromIndex<HINSTANCE>(ERROR_FILE_NOT_FOUND);
  std::string name = file;
  // The lower-case copy serves only the extension test; the name is passed on as written.
  for (char& c : name) c = static_cast<char>(CharLower1254(static_cast<unsigned char>(c)));
  const bool isProgram =
      name.size() > 4 && (name.ends_with(".exe") || name.ends_with(".com") || name.ends_with(".bat"));
  std::string line;
  if (isProgram || !ProgramCommand(file).empty()) {
    // The quotes keep a program path with blanks together as the first word.
    line.append("\"").append(file).append("\"");
  } else {
    // A document: its path must exist, and the desktop opens it.
    const std::string full = directory && *directory && file[0] != '\\' && file[1] != ':'
                                 ? std::string(directory) + "\\" + file
                                 : std::string(file);
    // Tested here because a started xdg-open returns at once as a success, and its later failure
    // to find the file would not reach the caller.
    if (GetFileAttributesA(full.c_str()) == INVALID_FILE_ATTRIBUTES)
      return HandleFromIndex<HINSTANCE>(ERROR_FILE_NOT_FOUND);
    // The name goes in without the directory, since CreateProcessA receives the directory and
    // ConvertArgument joins the two.
    line.append("xdg-open ").append(QuotedArgument(file));
  }
  // The parameters are added unquoted and so are split into words by the usual rules.
  if (parameters && *parameters) line.append(" ").append(parameters);
  PROCESS_INFORMATION info;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, directory, nullptr, &info))
    return HandleFromIndex<HINSTANCE>(GetLastError() == ERROR_FILE_NOT_FOUND ? ERROR_FILE_NOT_FOUND : 0);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  return HandleFromIndex<HINSTANCE>(33);
}
