// The small file routines every reader of the program's files uses, and the starting of external programs.
#include "foundation/FileUtils.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/ShellServices.h"
#include "foundation/TextUtils.h"
#include "resources/shared.h"

// Files

bool FileExists(LPCSTR path) {
  if (!path || !*path) return false;
  WIN32_FIND_DATAA data;
  const HANDLE search = FindFirstFileA(path, &data);
  if (search != INVALID_HANDLE_VALUE) {
    FindClose(search);
    return true;
  }
  FILE* stream = OpenStdioFile(path, "rb");
  if (!stream) return false;
  std::fclose(stream);
  return true;
}

int32_t FileLength(FILE* stream) {
  const long position = std::ftell(stream);
  std::fseek(stream, 0, SEEK_END);
  const long length = std::ftell(stream);
  std::fseek(stream, position, SEEK_SET);
  return static_cast<int32_t>(length);
}

bool ReadTextLine(FILE* stream, char* destination) {
  char line[TEXT_LINE_SIZE];
  if (!std::fgets(line, TEXT_LINE_SIZE, stream)) return false;
  const size_t length = std::strlen(line);
  if (length > 0 && line[length - 1] == '\n') {
    line[length - 1] = '\0';
  } else if (length == TEXT_LINE_SIZE - 1) {
    // Cut: the rest of the line up to and with its newline goes.
    int c;
    do c = std::fgetc(stream);
    while (c != '\n' && c != EOF);
  }
  std::memcpy(destination, line, std::strlen(line) + 1);
  return true;
}

bool GetFileExtension(LPCSTR path, char* destination, size_t size) {
  const char* dot = std::strrchr(path, '.');
  if (!dot) return false;
  const size_t length = std::strlen(dot + 1);
  if (size > 0) {
    const size_t kept = std::min(length, size - 1);
    std::memcpy(destination, dot + 1, kept);
    destination[kept] = '\0';
  }
  return length <= 3;
}

// Searches

bool CFileSearch::First(LPCSTR pattern) {
  Close();
  handle = FindFirstFileA(pattern, &data);
  return handle == INVALID_HANDLE_VALUE;
}

bool CFileSearch::Next() {
  if (handle == INVALID_HANDLE_VALUE) return true;
  return !FindNextFileA(handle, &data);
}

void CFileSearch::Close() {
  if (handle == INVALID_HANDLE_VALUE) return;
  FindClose(handle);
  handle = INVALID_HANDLE_VALUE;
}

// External programs

namespace {

// A program path with a blank is quoted: Windows tries the blank-separated prefixes of an unquoted one in turn and so
// found a program below "C:\Program Files", where a plain split at the first blank would not.
std::string ProgramWord(const std::string& path) {
  // Built piece by piece: g++ 12's optimiser takes both the search and the concatenation for accesses past an object.
  if (std::strchr(path.c_str(), ' ') == nullptr) return path;
  std::string quoted;
  quoted.reserve(path.size() + 2);
  quoted.push_back('"');
  quoted.append(path);
  quoted.push_back('"');
  return quoted;
}

}  // namespace

bool StartExternalProgram(LPCSTR program, LPCSTR arguments, bool inProgramFolder) {
  if (!program) program = "";
  const std::string folder = ShellServices().ProgramFolder();
  std::string path;
  if (inProgramFolder) {
    path.append(folder);
    path.push_back('\\');
  }
  path.append(program);
  std::string line = ProgramWord(path);
  line.append(" ").append(arguments ? arguments : "");

  std::vector<char> commandLine(line.begin(), line.end());
  commandLine.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                     &process)) {
    // Nothing waits for the program or asks about it.
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return true;
  }
  return false;
}

bool RunExternalProgram(LPCSTR program, LPCSTR arguments, bool inProgramFolder) {
  if (!program) program = "";
  if (StartExternalProgram(program, arguments, inProgramFolder)) return true;
  std::vector<char> message(RES_STRING_SIZE + std::strlen(program), '\0');  // the text's one %s is the program
  FormatResString(message.data(), message.size(), IDS_PROGRAM_NOT_STARTED, program);
  ShowMessageText(message.data(), MB_OK | MB_ICONINFORMATION);
  return false;
}
