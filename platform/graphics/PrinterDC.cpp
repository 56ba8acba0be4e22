// Printer device contexts: a document of pages at the printer's resolution, written as PDF to a file or a queue.
#include "platform/graphics/PrinterDC.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/PdfDevice.h"
#include "platform/graphics/Printers.h"
#include "platform/system/LastError.h"
#include "platform/system/Paths.h"

namespace {

using orv::platform::kPdfPrinterName;

// Resolutions outside what printers offer are taken as the default.
constexpr int kDefaultDpi = 600;
int DpiOr(int value, int fallback) { return value >= 72 && value <= 4800 ? value : fallback; }

int PixelsOf(int tenthsOfMm, int dpi) { return static_cast<int>(std::lround(tenthsOfMm / 254.0 * dpi)); }

PrintJob* JobOf(HDC handle, DeviceContext** out = nullptr) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc || !dc->printJob || !dc->vector) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (out) *out = dc;
  return dc->printJob.get();
}

HDC MakePrinterDC(std::shared_ptr<PrintJob> job);

int NextJobId() {
  static int next = 0;
  return ++next;
}

// A fresh file for a document bound for a queue.
std::string QueueFilePath() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) folder = "/tmp";
  std::string pattern = (folder / "orv-print-XXXXXX").string();
  int fd = mkstemp(pattern.data());
  if (fd < 0) return {};
  close(fd);
  std::remove(pattern.c_str());
  return pattern + ".pdf";
}

}  // namespace

PrinterPaper PaperOf(const void* devMode) {
  PrinterPaper paper;
  if (!devMode) return paper;
  const auto* mode = static_cast<const DEVMODEA*>(devMode);
  if (mode->dmFields & DM_PAPERSIZE) {
    for (const auto& size : orv::platform::PaperSizes())
      if (size.id == mode->dmPaperSize) {
        paper.width = size.width;
        paper.length = size.length;
      }
  }
  // A size given in tenths of a millimetre wins over the named paper, as drivers take it.
  if ((mode->dmFields & DM_PAPERWIDTH) && mode->dmPaperWidth > 0) paper.width = mode->dmPaperWidth;
  if ((mode->dmFields & DM_PAPERLENGTH) && mode->dmPaperLength > 0) paper.length = mode->dmPaperLength;
  if ((mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE)
    std::swap(paper.width, paper.length);
  // A positive print quality is dots per inch; the negative ones (draft .. high) are the device's choice.
  if (mode->dmFields & DM_PRINTQUALITY) paper.dpiX = DpiOr(mode->dmPrintQuality, kDefaultDpi);
  paper.dpiY = paper.dpiX;
  if (mode->dmFields & DM_YRESOLUTION) paper.dpiY = DpiOr(mode->dmYResolution, paper.dpiX);
  if ((mode->dmFields & DM_COPIES) && mode->dmCopies > 1) paper.copies = std::min<int>(mode->dmCopies, 999);
  return paper;
}

HDC CreatePrinterDC(LPCSTR, LPCSTR device, LPCSTR output, const void* initData) {
  if (!device || !*device) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bool known = false;
  for (const auto& printer : orv::platform::ListPrinters()) known = known || printer.name == device;
  if (!known) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return nullptr;
  }
  auto job = std::make_shared<PrintJob>();
  job->printer = device;
  job->port = output ? output : "";
  job->paper = PaperOf(initData);
  return MakePrinterDC(std::move(job));
}

HDC CreatePreviewDC(HDC printer, HDC target, const RECT& page) {
  DeviceContext* from = LookupDC(printer);
  DeviceContext* to = LookupDC(target);
  if (!from || !from->printJob || !to || to->kind != DcKind::Memory || !to->surface) return nullptr;
  auto job = std::make_shared<PrintJob>(*from->printJob);
  job->preview = true;
  job->path.clear();
  job->jobId = 0;
  HDC handle = MakePrinterDC(std::move(job));
  DeviceContext* dc = LookupDC(handle);
  RECT onSurface{page.left + to->origin.x, page.top + to->origin.y, page.right + to->origin.x,
                 page.bottom + to->origin.y};
  if (!dc || !dc->vector->BeginImage(to->surface, onSurface)) {
    DeleteDC(handle);
    return nullptr;
  }
  return handle;
}

namespace {

HDC MakePrinterDC(std::shared_ptr<PrintJob> job) {
  int width = PixelsOf(job->paper.width, job->paper.dpiX);
  int height = PixelsOf(job->paper.length, job->paper.dpiY);
  // The page is never rasterised: its surface is one row seen as every row (stride 0), so the page's bounds clip
  // and measure as usual while the figures themselves go to the document.
  job->scratchRow.assign(static_cast<size_t>(width), 0xFFFFFFu);
  auto surface = std::make_shared<Surface>(width, height, job->scratchRow.data(), 0);
  HDC handle = CreateSurfaceDC(DcKind::Printer, surface, POINT{0, 0}, nullptr);
  DeviceContext* dc = LookupDC(handle);
  DeviceCaps caps;
  caps.technology = DT_RASPRINTER;
  caps.horzRes = width;
  caps.vertRes = height;
  caps.horzSize = (job->paper.width + 5) / 10;
  caps.vertSize = (job->paper.length + 5) / 10;
  caps.logPixelsX = job->paper.dpiX;
  caps.logPixelsY = job->paper.dpiY;
  // A PDF page has no unprintable margin: the printable area is the whole sheet.
  caps.physicalWidth = width;
  caps.physicalHeight = height;
  dc->caps = caps;
  dc->vector = std::make_shared<PdfDevice>(width, height, job->paper.dpiX, job->paper.dpiY);
  dc->printJob = std::move(job);
  return handle;
}

}  // namespace

int StartDocA(HDC handle, const DOCINFOA* info) {
  DeviceContext* dc = nullptr;
  PrintJob* job = JobOf(handle, &dc);
  if (!job) return SP_ERROR;
  if (job->preview || dc->vector->InDocument()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  job->document = info && info->lpszDocName ? info->lpszDocName : "";
  std::string output = info && info->lpszOutput ? info->lpszOutput : "";
  // A port that names a file (not "FILE:", which asks for a name) is where the PDF printer writes.
  if (output.empty() && job->printer == kPdfPrinterName && !job->port.empty() && job->port.back() != ':')
    output = job->port;
  if (!output.empty()) {
    job->path = HostPathFromWindows(output.c_str());
    job->toQueue = false;
  } else if (job->printer == kPdfPrinterName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  } else {
    job->path = QueueFilePath();
    job->toQueue = true;
  }
  if (job->path.empty() || !dc->vector->Begin(job->path)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return SP_ERROR;
  }
  job->jobId = NextJobId();
  return job->jobId;
}

int StartPage(HDC handle) {
  DeviceContext* dc = nullptr;
  if (!JobOf(handle, &dc)) return SP_ERROR;
  return dc->vector->StartPage() ? 1 : SP_ERROR;
}

int EndPage(HDC handle) {
  DeviceContext* dc = nullptr;
  if (!JobOf(handle, &dc)) return SP_ERROR;
  return dc->vector->EndPage() ? 1 : SP_ERROR;
}

int EndDoc(HDC handle) {
  DeviceContext* dc = nullptr;
  PrintJob* job = JobOf(handle, &dc);
  if (!job || !dc->vector->InDocument()) return SP_ERROR;
  if (!dc->vector->Finish()) {
    SetLastError(ERROR_WRITE_FAULT);
    return SP_ERROR;
  }
  if (!job->toQueue) return 1;
  bool sent = orv::platform::SendToPrinterQueue(job->printer, job->path, job->document, job->paper.copies);
  std::remove(job->path.c_str());
  if (!sent) {
    SetLastError(ERROR_WRITE_FAULT);
    return SP_ERROR;
  }
  return 1;
}

int AbortDoc(HDC handle) {
  DeviceContext* dc = nullptr;
  if (!JobOf(handle, &dc)) return SP_ERROR;
  dc->vector->Abort();
  return 1;
}
