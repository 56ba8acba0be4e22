// Windows text-mode stdio streams over the disk's bytes, through glibc's cookie streams.
#include "platform/system/StdioText.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/system/LastError.h"
#include "platform/system/Paths.h"

namespace {

const int kCtrlZ = 0x1A;

// The stream above sees characters; the disk holds CR LF pairs. `logical` is the stream's position in characters;
// it is unknown (-1) after an append moved the disk position to the end.
struct TextCookie {
  FILE* raw = nullptr;
  int64_t logical = 0;
  bool lastWasWrite = false;
  bool append = false;
};

// Lets the disk stream change direction, as stdio requires between a read and a write.
void SwitchDirection(TextCookie* c, bool toWrite) {
  if (c->lastWasWrite != toWrite) {
    fseeko(c->raw, ftello(c->raw), SEEK_SET);
    c->lastWasWrite = toWrite;
  }
}

// Reads one character as the stream sees it; EOF at the end or at a Ctrl-Z (left unread).
int ReadCharacter(FILE* raw) {
  const int c = getc(raw);
  if (c == kCtrlZ) {
    ungetc(c, raw);
    return EOF;
  }
  if (c == '\r') {
    const int next = getc(raw);
    if (next == '\n') return '\n';
    if (next != EOF) ungetc(next, raw);
  }
  return c;
}

// Moves the disk position to the given character position; past the end the disk position goes as far past the end
// as the characters would. Forward moves read on from `current` (the present character position, -1 when
// unknown), others from the start.
bool MoveToCharacter(FILE* raw, int64_t current, int64_t target) {
  int64_t count = 0;
  if (current >= 0 && current <= target) {
    count = current;
    if (fseeko(raw, ftello(raw), SEEK_SET) != 0) return false;
  } else if (fseeko(raw, 0, SEEK_SET) != 0) {
    return false;
  }
  while (count < target && ReadCharacter(raw) != EOF) ++count;
  if (count < target) return fseeko(raw, static_cast<off_t>(target - count), SEEK_CUR) == 0;
  return fseeko(raw, ftello(raw), SEEK_SET) == 0;
}

// Characters before the disk position `rawEnd` (-1: the whole file).
int64_t CharactersBefore(FILE* raw, off_t rawEnd) {
  int64_t count = 0;
  fseeko(raw, 0, SEEK_SET);
  while ((rawEnd < 0 || ftello(raw) < rawEnd) && ReadCharacter(raw) != EOF) ++count;
  return count;
}

int64_t CurrentCharacter(TextCookie* c) {
  if (c->logical < 0) {
    const off_t raw = ftello(c->raw);
    c->logical = CharactersBefore(c->raw, raw);
    fseeko(c->raw, raw, SEEK_SET);
    c->lastWasWrite = false;
  }
  return c->logical;
}

// Reads the disk's bytes a block at a time and folds each CR LF pair into a line feed in place; a CR that ends a block
// looks at the next byte on the disk. A Ctrl-Z ends the stream and stays unread, with whatever followed it.
ssize_t TextRead(void* cookie, char* buffer, size_t size) {
  auto* c = static_cast<TextCookie*>(cookie);
  SwitchDirection(c, false);
  size_t n = 0;
  bool ended = false;
  while (n < size && !ended) {
    const size_t got = fread(buffer + n, 1, size - n, c->raw);
    if (got == 0) break;
    const size_t end = n + got;
    size_t out = n;
    for (size_t i = n; i < end; ++i) {
      const char ch = buffer[i];
      if (ch == static_cast<char>(kCtrlZ)) {
        fseeko(c->raw, -static_cast<off_t>(end - i), SEEK_CUR);
        ended = true;
        break;
      }
      if (ch == '\r') {
        if (i + 1 < end) {
          if (buffer[i + 1] == '\n') ++i;
          buffer[out++] = buffer[i];
          continue;
        }
        const int next = getc(c->raw);
        if (next == '\n') {
          buffer[out++] = '\n';
          continue;
        }
        if (next != EOF) ungetc(next, c->raw);
      }
      buffer[out++] = ch;
    }
    n = out;
  }
  if (n == 0 && ferror(c->raw)) return -1;
  if (c->logical >= 0) c->logical += static_cast<int64_t>(n);
  return static_cast<ssize_t>(n);
}

ssize_t TextWrite(void* cookie, const char* buffer, size_t size) {
  auto* c = static_cast<TextCookie*>(cookie);
  SwitchDirection(c, true);
  size_t start = 0;
  for (size_t i = 0; i <= size; ++i) {
    if (i < size && buffer[i] != '\n') continue;
    const size_t run = i - start;
    if (run && fwrite(buffer + start, 1, run, c->raw) != run) return -1;
    if (i < size && fwrite("\r\n", 1, 2, c->raw) != 2) return -1;
    start = i + 1;
  }
  if (fflush(c->raw) != 0) return -1;
  // An appending stream writes at the end wherever it stood.
  if (c->append) {
    c->logical = -1;
  } else if (c->logical >= 0) {
    c->logical += static_cast<int64_t>(size);
  }
  return static_cast<ssize_t>(size);
}

int TextSeek(void* cookie, off64_t* offset, int whence) {
  auto* c = static_cast<TextCookie*>(cookie);
  int64_t target;
  switch (whence) {
    case SEEK_SET:
      target = *offset;
      break;
    case SEEK_CUR:
      target = CurrentCharacter(c) + *offset;
      break;
    case SEEK_END:
      // Counting leaves the disk position at the end.
      c->logical = CharactersBefore(c->raw, -1);
      c->lastWasWrite = false;
      target = c->logical + *offset;
      break;
    default:
      errno = EINVAL;
      return -1;
  }
  if (target < 0) {
    errno = EINVAL;
    return -1;
  }
  if (!MoveToCharacter(c->raw, c->logical, target)) return -1;
  c->lastWasWrite = false;
  c->logical = target;
  *offset = target;
  return 0;
}

int TextClose(void* cookie) {
  auto* c = static_cast<TextCookie*>(cookie);
  const int result = fclose(c->raw);
  delete c;
  return result == 0 ? 0 : -1;
}

}  // namespace

namespace {

bool ValidStdioMode(const char* mode) {
  if (!mode || !std::strchr("rwa", mode[0])) {
    errno = EINVAL;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

// The disk stream's mode for a stream opened in `mode`: a text stream's disk side must also be readable where it can
// be, since positions are found by reading the CR LF pairs.
std::string RawStdioMode(const char* mode, bool readable) {
  const bool update = std::strchr(mode, '+') != nullptr;
  const bool binary = std::strchr(mode, 'b') != nullptr;
  std::string base(1, mode[0]);
  if (update || (!binary && mode[0] != 'r' && readable)) base.push_back('+');
  return base + "be";
}

// The stream the program sees over a disk stream opened in RawStdioMode: the disk stream itself in binary mode.
FILE* WrapStdioStream(FILE* raw, const char* mode) {
  if (std::strchr(mode, 'b') != nullptr) return raw;
  auto* cookie = new TextCookie;
  cookie->raw = raw;
  if (mode[0] == 'a') {
    cookie->append = true;
    cookie->logical = -1;
  }
  std::string base(1, mode[0]);
  if (std::strchr(mode, '+') != nullptr) base.push_back('+');
  const cookie_io_functions_t functions = {TextRead, TextWrite, TextSeek, TextClose};
  FILE* stream = fopencookie(cookie, base.c_str(), functions);
  if (!stream) {
    const int error = errno;
    std::fclose(raw);
    delete cookie;
    errno = error;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  }
  return stream;
}

}  // namespace

FILE* OpenStdioFile(LPCSTR path, const char* mode) {
  if (!path || !*path || !ValidStdioMode(mode)) {
    errno = EINVAL;
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::string host = HostPathFromWindows(path);
  FILE* raw = std::fopen(host.c_str(), RawStdioMode(mode, true).c_str());
  if (!raw) {
    SetLastError(ErrorFromErrno(errno));
    return nullptr;
  }
  return WrapStdioStream(raw, mode);
}

FILE* OpenStdioDescriptor(int fd, const char* mode) {
  if (fd < 0 || !ValidStdioMode(mode)) {
    errno = EINVAL;
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const int access = fcntl(fd, F_GETFL);
  const bool readable = access != -1 && (access & O_ACCMODE) == O_RDWR;
  FILE* raw = fdopen(fd, RawStdioMode(mode, readable).c_str());
  if (!raw) {
    SetLastError(ErrorFromErrno(errno));
    return nullptr;
  }
  return WrapStdioStream(raw, mode);
}
