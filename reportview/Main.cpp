// The report viewer's entry point: orvrpt2 [--pdf OUT] FILE [view].
#include <cstdio>

#include "platform/framework.h"
#include "reportview/ReportView.h"

int main(int argc, char** argv) {
  orv::platform::InitPlatform(argc, argv);
  ReportViewerArguments arguments;
  // The arguments as the platform keeps them: code page 1254, as every program path is.
  if (!ParseViewerArguments(__argc, __argv, arguments)) {
    std::fputs("orvrpt2 [--pdf OUT] FILE [view]\n", stderr);
    return 1;
  }
  if (!arguments.pdf.empty()) {
    // Only the PDF printer writes the file: the system's queues need not be asked for.
    orv::platform::SetPrinterSource(nullptr);
    return WriteReportPdf(arguments.file.c_str(), arguments.pdf.c_str());
  }
  CReportViewerApp app(arguments.file);
  return AfxWinMain();
}

// A sanitized build's leak check passes over what the libraries keep for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return orv::platform::kLibraryLeakSuppressions; }
