// The printers the dialogs offer: a source's queues and printing to a PDF file; the paper sizes; default records.
#include "platform/graphics/Printers.h"

#include <algorithm>
#include <cstring>

namespace orv::platform {

const char kPdfPrinterName[] = "PDF dosyasına yazdır";

namespace {

std::function<std::vector<PrinterDescription>()>& Source() {
  static std::function<std::vector<PrinterDescription>()> source;
  return source;
}

}  // namespace

std::vector<PrinterDescription> ListPrinters() {
  std::vector<PrinterDescription> printers;
  if (Source()) printers = Source()();
  printers.push_back(PrinterDescription{kPdfPrinterName, "PDF", "FILE:"});
  return printers;
}

void SetPrinterSource(std::function<std::vector<PrinterDescription>()> source) { Source() = std::move(source); }

// Sizes in tenths of a millimetre, as the record keeps them.
const std::vector<PaperSize>& PaperSizes() {
  static const std::vector<PaperSize> sizes = {
      {DMPAPER_A4, "A4", 2100, 2970},       {DMPAPER_A3, "A3", 2970, 4200},
      {DMPAPER_A5, "A5", 1480, 2100},       {DMPAPER_LETTER, "Letter", 2159, 2794},
      {DMPAPER_LEGAL, "Legal", 2159, 3556},
  };
  return sizes;
}

DEVMODEA DefaultDevMode(const PrinterDescription& printer) {
  DEVMODEA mode{};
  const size_t n = std::min(printer.name.size(), static_cast<size_t>(CCHDEVICENAME - 1));
  std::memcpy(mode.dmDeviceName, printer.name.data(), n);
  mode.dmSpecVersion = 0x0400;
  mode.dmSize = static_cast<WORD>(sizeof mode);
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

}  // namespace orv::platform
