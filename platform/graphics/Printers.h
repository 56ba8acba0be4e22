// The printers the print dialogs offer, and the printer settings record (DEVMODE) with its Windows values. The
// list always holds printing to a PDF file; further printers (the system's queues) come from a source set here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/system/WinTypes.h"

#define CCHDEVICENAME 32
#define CCHFORMNAME 32

// Fields a record sets
#define DM_ORIENTATION 0x00000001
#define DM_PAPERSIZE 0x00000002
#define DM_PAPERLENGTH 0x00000004
#define DM_PAPERWIDTH 0x00000008
#define DM_SCALE 0x00000010
#define DM_COPIES 0x00000100
#define DM_DEFAULTSOURCE 0x00000200
#define DM_PRINTQUALITY 0x00000400
#define DM_COLOR 0x00000800
#define DM_YRESOLUTION 0x00002000
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A5 11
#define DMPAPER_A2 66
// Drivers number the papers Windows has no number for from DMPAPER_USER on; these are the PDF printer's.
#define DMPAPER_USER 256
#define DMPAPER_ORV_A1 (DMPAPER_USER + 1)
#define DMPAPER_ORV_A0 (DMPAPER_USER + 2)
#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2

// The printer fields of the record, in their Windows order; the display-only fields are left out. Lengths and
// widths are tenths of a millimetre.
struct DEVMODEA {
  BYTE dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  short dmOrientation;
  short dmPaperSize;
  short dmPaperLength;
  short dmPaperWidth;
  short dmScale;
  short dmCopies;
  short dmDefaultSource;
  short dmPrintQuality;
  short dmColor;
  short dmDuplex;
  short dmYResolution;
  short dmTTOption;
  short dmCollate;
  BYTE dmFormName[CCHFORMNAME];
  WORD dmLogPixels;
};
typedef DEVMODEA DEVMODE;
typedef DEVMODEA* LPDEVMODEA;
typedef LPDEVMODEA LPDEVMODE;

namespace orv::platform {

// A printer as the dialogs show it: its name (code page 1254), driver and port.
struct PrinterDescription {
  std::string name;
  std::string driver;
  std::string port;
};

// The name of the printer that writes PDF files.
extern const char kPdfPrinterName[];

// Every printer, the default first: the source's printers (when one is set), then printing to a PDF file (unless
// switched off).
std::vector<PrinterDescription> ListPrinters();
// Where further printers come from (nullptr: none).
void SetPrinterSource(std::function<std::vector<PrinterDescription>()> source);
// Whether the list ends with printing to a PDF file (it does unless switched off, as for a machine without any
// printer, where the print dialogs find no default printer).
void OfferPdfPrinter(bool offered);

// The paper sizes the dialogs offer: the DMPAPER value, its name and its size in tenths of a millimetre.
struct PaperSize {
  short id;
  const char* name;
  short width;
  short length;
};
const std::vector<PaperSize>& PaperSizes();

// A record for the printer with A4 paper, portrait, one copy.
DEVMODEA DefaultDevMode(const PrinterDescription& printer);

// The system's printers: the queues CUPS lists (`lpstat -e`), its default (`lpstat -d`) first. Empty when CUPS
// is not there or answers nothing. This is the source ListPrinters asks unless another is set.
std::vector<PrinterDescription> CupsPrinters();
// Hands a finished PDF to a queue (`lp -d QUEUE -t TITLE [-n COPIES] -- FILE`); names are code page 1254, the path
// UTF-8. False when the queue refused it or lp could not be run.
bool SendToPrinterQueue(const std::string& queue, const std::string& pdfPath, const std::string& title, int copies = 1);

}  // namespace orv::platform
