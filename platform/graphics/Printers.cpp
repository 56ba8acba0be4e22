// The printers the dialogs offer: a source's queues and printing to a PDF file; the paper sizes; default records.
#include "platform/graphics/Printers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>

#include "platform/system/CodePage.h"

// Builds the printer list and hands finished PDFs to a queue by running the lpstat and lp
// command-line tools. ListPrinters asks a replaceable source, CupsPrinters at first, and then adds
// the PDF entry if it is switched on. Both settings live in function-local statics that the
// setters change through references, so a change shows in the next listing. Queue names are UTF-8
// towards the tools and code page 1254 towards the callers.
extern char** environ;

namespace orv::platform {

// StartDocA compares a job's printer with this text to tell writing a file from sending to a
// queue.
const char kPdfPrinterName[] = "PDF dosyasına yazdır";

namespace {

std::function<std::vector<PrinterDescription>()>& Source() {
  static std::function<std::vector<PrinterDescription>()> source = CupsPrinters;
  return source;
}

bool& PdfOffered() {
  static bool offered = true;
  return offered;
}

// Runs a program from an argument vector (never through a shell), gathering what it writes; false when it cannot
// be started, does not end within the time allowed, or ends with a failure.
bool RunProgram(const std::vector<std::string>& args, std::string* out) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which outlive the spawn call.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go, or read would never report end of file after the
  // child exits.
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    return false;
  }
  // A print system that does not answer must not hang the program.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool timedOut = false;
  char buffer[4096];
  for (;;) {
    // The time left is worked out anew each round, so steady output cannot extend the limit: after
    // 3 seconds, poll waits at most 7000 ms.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{pipeEnds[0], POLLIN, 0};
    int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // Output nobody wants is still read, so that the child does not block on a full pipe.
    if (out) out->append(buffer, static_cast<size_t>(n));
  }
  close(pipeEnds[0]);
  if (timedOut) kill(child, SIGKILL);
  int status = 0;
  // The child is reaped after a kill too, so it does not stay behind as a zombie.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::vector<PrinterDescription> ListPrinters() {
  std::vector<PrinterDescription> printers;
  // An empty function means no source; calling it would throw.
  if (Source()) printers = Source()();
  if (PdfOffered()) printers.push_back(PrinterDescription{kPdfPrinterName, "PDF", "FILE:"});
  return printers;
}

void SetPrinterSource(std::function<std::vector<PrinterDescription>()> source) { Source() = std::move(source); }

void OfferPdfPrinter(bool offered) { PdfOffered() = offered; }

// Sizes in tenths of a millimetre, as the record keeps them.
const std::vector<PaperSize>& PaperSizes() {
  // PaperOf looks papers up here by id. Letter, 8.5 inches wide, is 8.5 x 254 = 2159.
  static const std::vector<PaperSize> sizes = {
      {DMPAPER_A4, "A4", 2100, 2970},         {DMPAPER_A3, "A3", 2970, 4200},       {DMPAPER_A5, "A5", 1480, 2100},
      {DMPAPER_LETTER, "Letter", 2159, 2794}, {DMPAPER_LEGAL, "Legal", 2159, 3556}, {DMPAPER_A2, "A2", 4200, 5940},
      {DMPAPER_ORV_A1, "A1", 5940, 8410},     {DMPAPER_ORV_A0, "A0", 8410, 11890},
  };
  return sizes;
}

DEVMODEA DefaultDevMode(const PrinterDescription& printer) {
  DEVMODEA mode{};
  // At most 31 bytes are copied, so the zeroed record keeps its terminating null.
  const size_t n = std::min(printer.name.size(), static_cast<size_t>(CCHDEVICENAME - 1));
  std::memcpy(mode.dmDeviceName, printer.name.data(), n);
  mode.dmSpecVersion = 0x0400;
  mode.dmSize = static_cast<WORD>(sizeof mode);
  // PaperOf lets the flagged width and length win over dmPaperSize, so choosing another paper
  // means changing them as well. Print quality is not flagged, which leaves PaperOf at its 600
  // dpi.
  mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES | DM_COLOR;
  mode.dmOrientation = DMORIENT_PORTRAIT;
  mode.dmPaperSize = DMPAPER_A4;
  mode.dmPaperWidth = 2100;
  mode.dmPaperLength = 2970;
  mode.dmScale = 100;
  mode.dmCopies = 1;
  mode.dmColor = DMCOLOR_COLOR;
  return mode;
}

std::vector<PrinterDescription> CupsPrinters() {
  std::string queues;
  if (!RunProgram({"lpstat", "-e"}, &queues)) return {};
  std::string answer;
  std::string defaultQueue;
  // "system default destination: NAME"; any other answer means there is none.
  if (RunProgram({"lpstat", "-d"}, &answer)) {
    size_t colon = answer.find(": ");
    if (answer.rfind("system default destination", 0) == 0 && colon != std::string::npos) {
      // "system default destination: Office" and a newline gives "Office"; the newline must go for
      // the comparison with the queue lines to match.
      defaultQueue = answer.substr(colon + 2);
      while (!defaultQueue.empty() && (defaultQueue.back() == '\n' || defaultQueue.back() == '\r'))
        defaultQueue.pop_back();
    }
  }
  std::vector<PrinterDescription> printers;
  std::istringstream lines(queues);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    PrinterDescription printer{Utf8ToCp1254(line), "CUPS", Utf8ToCp1254(line)};
    // The comparison uses the raw line, since defaultQueue has not been converted either.
    if (line == defaultQueue)
      printers.insert(printers.begin(), printer);
    else
      printers.push_back(printer);
  }
  return printers;
}

bool SendToPrinterQueue(const std::string& queue, const std::string& pdfPath, const std::string& title, int copies) {
  std::vector<std::string> args = {"lp", "-d", Cp1254ToUtf8(queue)};
  if (!title.empty()) {
    args.push_back("-t");
    args.push_back(Cp1254ToUtf8(title));
  }
  if (copies > 1) {
    args.push_back("-n");
    // The same ceiling of 999 as in PaperOf.
    args.push_back(std::to_string(std::min(copies, 999)));
  }
  // Ends the options, so a path starting with a dash is still taken as a file.
  args.push_back("--");
  args.push_back(pdfPath);
  // EndDoc deletes the PDF as soon as this returns, so lp has to have finished by then.
  return RunProgram(args, nullptr);
}

}  // namespace orv::platform
