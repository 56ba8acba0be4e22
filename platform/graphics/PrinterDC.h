// Printer device contexts: a document of pages at the printer's resolution, written as PDF to a file or a queue.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/GdiTypes.h"

// A document's name and where it goes: lpszOutput names the file for printing to a file (program path).
struct DOCINFOA {
  int cbSize;
  LPCSTR lpszDocName;
  LPCSTR lpszOutput;
  LPCSTR lpszDatatype;
  DWORD fwType;
};
typedef DOCINFOA DOCINFO;
typedef DOCINFOA* LPDOCINFOA;
typedef LPDOCINFOA LPDOCINFO;

#define ERROR_INVALID_PRINTER_NAME 1801L
#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)

// The job number (above 0), or SP_ERROR when the document cannot be started (no file named for a printer that only
// writes files, a file that cannot be created, a document already started).
int StartDocA(HDC dc, const DOCINFOA* info);
#define StartDoc StartDocA
int StartPage(HDC dc);
int EndPage(HDC dc);
// Writes the document: the named file, or the queue gets it. SP_ERROR when it could not be delivered.
int EndDoc(HDC dc);
// Drops the document; nothing is written.
int AbortDoc(HDC dc);

// The paper of a printer DC: its size in tenths of a millimetre (as DEVMODE keeps it) after the orientation, and
// the resolution in dots per inch.
struct PrinterPaper {
  int width = 2100;
  int length = 2970;
  int dpiX = 600;
  int dpiY = 600;
  int copies = 1;  // of a document sent to a queue
};

// A printer's document in progress, kept by its DC.
struct PrintJob {
  std::string printer;  // code page 1254
  std::string port;
  PrinterPaper paper;
  std::vector<uint32_t> scratchRow;  // the surface's one row (see CreatePrinterDC)
  std::string document;              // code page 1254
  std::string path;                  // the PDF on disk (UTF-8)
  bool toQueue = false;
  bool preview = false;  // a preview page: no document can start on it
  int jobId = 0;
};

// CreateDCA for any driver but "DISPLAY": `device` names the printer as the print dialog lists it; `initData` is
// its DEVMODEA (null for A4 portrait at 600 dpi). Null when no printer of that name exists.
HDC CreatePrinterDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
// The paper and resolution a DEVMODEA asks for (null: the defaults).
PrinterPaper PaperOf(const void* devMode);
// A DC for previewing a page of the printer DC `printer`: it answers GetDeviceCaps as the printer does and draws in
// the printer's device units, scaled so that the sheet fills `page` on the memory DC `target` (its device
// coordinates). The page is complete on the target once the preview DC is deleted. Null when either DC is not
// what is asked for or the page is empty.
HDC CreatePreviewDC(HDC printer, HDC target, const RECT& page);
