// The report viewer's window: the frame opens on the print preview of the report's pages, pages on, and ends the
// viewer when the preview is closed.
#include "reportview/ReportView.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/PreviewView.h"
#include "platform/graphics/Printers.h"
#include "platform/system/Paths.h"
#include "platform/testing/FileTargets.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowTest.h"
#include "platform/windowing/CommonDialogs.h"

namespace {

using orv::testing::MessageBoxes;

class ReportViewer : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Only the PDF printer, whatever the machine has.
    orv::platform::SetPrinterSource(nullptr);
  }
  void TearDown() override {
    orv::platform::SetPrinterSource(orv::platform::CupsPrinters);
    AfxDeleteTempMaps();
    WindowTest::TearDown();
  }
  // A report of `rows` lines under a page header.
  void WriteReport(const std::string& name, int rows) {
    std::ofstream out(ProgramPath(name), std::ios::binary);
    for (const char* line : {"ORV_CMD_INITIALIZE_REPORT", "ORV_CMD_ADD_PAGE_HEADER_LINE", "orvSTATİK",
                             "ORV_CMD_ADD_TAB", "0", "ORV_CMD_END_INITIALIZE"})
      out << line << "\r\n";
    for (int i = 0; i < rows; ++i)
      out << "ORV_CMD_PRINT_DATA\r\nSatır " << i << "\r\n0\r\n4\r\nORV_CMD_GOTO_NEXT_TAB\r\nORV_CMD_NEXT_LINE\r\n0\r\n";
    out << "ORV_CMD_END_REPORT\r\n";
  }
  static CPreviewView* Preview(CFrameWnd* frame) {
    return dynamic_cast<CPreviewView*>(CWnd::FromHandlePermanent(::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST)));
  }
};

TEST_F(ReportViewer, OpensOnThePreviewAndEndsWhenItCloses) {
  WriteReport("orvrpt.tmp", 200);
  CReportViewerApp app("orvrpt.tmp");
  ASSERT_TRUE(app.InitInstance());
  CFrameWnd* frame = app.GetFrame();
  ASSERT_NE(nullptr, frame);
  const HWND frameWindow = frame->m_hWnd;
  CPreviewView* preview = Preview(frame);
  ASSERT_NE(nullptr, preview);
  ASSERT_NE(nullptr, app.GetView()->GetLayout());
  const int32_t pages = app.GetView()->GetLayout()->PageCount();
  EXPECT_GE(pages, 2);
  EXPECT_EQ(static_cast<UINT>(pages), preview->GetPrintInfo()->GetMaxPage());
  EXPECT_EQ(1u, preview->GetCurrentPage());
  ::SendMessageA(preview->m_hWnd, WM_COMMAND, AFX_ID_PREVIEW_NEXT, 0);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(2u, preview->GetCurrentPage());
  ::SendMessageA(preview->m_hWnd, WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
  orv::testing::PumpUntilIdle();
  EXPECT_FALSE(::IsWindow(frameWindow)) << "closing the preview ends the viewer";
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(ReportViewer, ZoomScalesThePageAndYazdirPrintsEveryPageToThePdfPrinter) {
  WriteReport("orvrpt.tmp", 200);
  CReportViewerApp app("orvrpt.tmp");
  ASSERT_TRUE(app.InitInstance());
  CPreviewView* preview = Preview(app.GetFrame());
  ASSERT_NE(nullptr, preview);
  const int32_t pages = app.GetView()->GetLayout()->PageCount();
  ASSERT_GE(pages, 2);
  // Zoom in: the same page drawn larger, in the paper's proportions; zoom out gives the first size back.
  const CRect fitted = preview->PageRect(0);
  ::SendMessageA(preview->m_hWnd, WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN, 0);
  orv::testing::PumpUntilIdle();
  const CRect zoomed = preview->PageRect(0);
  EXPECT_GT(zoomed.Width(), fitted.Width());
  EXPECT_GT(zoomed.Height(), fitted.Height());
  EXPECT_NEAR(static_cast<double>(zoomed.Height()) / zoomed.Width(),
              static_cast<double>(fitted.Height()) / fitted.Width(), 0.02);
  ::SendMessageA(preview->m_hWnd, WM_COMMAND, AFX_ID_PREVIEW_ZOOMOUT, 0);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(fitted, preview->PageRect(0));
  // "Yazdır": the print dialog, then the PDF printer's file.
  orv::testing::ScriptModalDialog([](HWND dialog) {
    ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  orv::testing::ScriptModalDialog([](HWND dialog) {
    ::SetDlgItemTextA(dialog, edt1, "rapor.pdf");
    ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  ::SendMessageA(preview->m_hWnd, WM_COMMAND, AFX_ID_PREVIEW_PRINT, 0);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  const std::string pdf = HostPathFromWindows("rapor.pdf");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  // Its pages, as the PDF tools count them.
  std::string info;
  const std::string command = "pdfinfo '" + pdf + "' 2>/dev/null";
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    std::array<char, 256> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), pipe)) info += line.data();
    ::pclose(pipe);
  }
  if (info.empty()) GTEST_SKIP() << "pdfinfo is missing: the printed pages were not counted";
  const size_t at = info.find("Pages:");
  ASSERT_NE(std::string::npos, at) << info;
  EXPECT_EQ(pages, std::atoi(info.c_str() + at + 6)) << info;
}

// The viewer's PDF, asked for by name (orvrpt2 --pdf), goes where the name leads: through links to the file at their
// end, the links kept; into a FIFO being read, in place (as into /dev/null); and a FIFO nobody reads or a folder is
// refused, never replaced by a file.
TEST_F(ReportViewer, ThePdfIsWrittenWhereItsNameLeadsAndNeverReplacesAFifo) {
  WriteReport("orvrpt.tmp", 120);
  for (const auto kind : orv::testing::AllFileTargetKinds()) {
    SCOPED_TRACE(orv::testing::FileTargetName(kind));
    const std::string folder = orv::testing::MakeTemporaryFolder("orv-pdf");
    {
      orv::testing::FileTarget target(kind, folder, "rapor.pdf");
      const int result = WriteReportPdf("orvrpt.tmp", target.Path().c_str());
      EXPECT_TRUE(target.Check(result == 0)) << result;
      if (target.Writable()) {
        EXPECT_EQ(0, target.Contents().rfind("%PDF-", 0));
        EXPECT_NE(std::string::npos, target.Contents().find("%%EOF"));
      } else {
        EXPECT_EQ(2, result);
      }
    }
    orv::testing::RemoveFolderTree(folder);
  }
}

// Printed from the preview to a FIFO that nobody reads, the document is refused at once with the print's message,
// and the FIFO stays.
TEST_F(ReportViewer, PrintingToAFifoNobodyReadsSaysTheDocumentWasNotPrinted) {
  WriteReport("orvrpt.tmp", 20);
  ASSERT_EQ(0, mkfifo(HostPathFromWindows("rapor.pdf").c_str(), 0600));
  CReportViewerApp app("orvrpt.tmp");
  ASSERT_TRUE(app.InitInstance());
  CPreviewView* preview = Preview(app.GetFrame());
  ASSERT_NE(nullptr, preview);
  orv::testing::ScriptModalDialog([](HWND dialog) { ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0); });
  orv::testing::ScriptModalDialog([](HWND dialog) {
    ::SetDlgItemTextA(dialog, edt1, "rapor.pdf");
    ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  // The file dialog asks before a file that exists is written over.
  orv::testing::ScriptMessageBoxAnswer(IDYES);
  orv::testing::ExpectMessageBox(IDOK, "Belge yazdırılamadı.");
  ::SendMessageA(preview->m_hWnd, WM_COMMAND, AFX_ID_PREVIEW_PRINT, 0);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  EXPECT_TRUE(std::filesystem::is_fifo(HostPathFromWindows("rapor.pdf")));
}

TEST_F(ReportViewer, ThePrintDialogOffersTheReportsPages) {
  WriteReport("orvrpt.tmp", 200);
  CReportViewerApp app("orvrpt.tmp");
  ASSERT_TRUE(app.InitInstance());
  CPreviewView* preview = Preview(app.GetFrame());
  ASSERT_NE(nullptr, preview);
  const int32_t pages = app.GetView()->GetLayout()->PageCount();
  ASSERT_GE(pages, 2);
  // The dialog's page range, read as it opens; then "İptal".
  UINT from = 0, to = 0;
  orv::testing::ScriptModalDialog([&](HWND dialog) {
    // The range's fields: edt1, and edt2 after it.
    from = ::GetDlgItemInt(dialog, edt1, nullptr, FALSE);
    to = ::GetDlgItemInt(dialog, edt1 + 1, nullptr, FALSE);
    ::SendMessageA(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
  });
  ::SendMessageA(preview->m_hWnd, WM_COMMAND, AFX_ID_PREVIEW_PRINT, 0);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  EXPECT_EQ(1u, from);
  EXPECT_EQ(static_cast<UINT>(pages), to);

  // A view printed before it laid any page out offers the pages of the application's printer.
  ReportDocument document;
  ASSERT_TRUE(ReadReportDocument("orvrpt.tmp", document));
  auto* frame = new CFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "Rapor", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 800)));
  CReportView view(document);
  ASSERT_TRUE(view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 800), frame, AFX_IDW_PANE_FIRST));
  from = to = 0;
  orv::testing::ScriptModalDialog([&](HWND dialog) {
    from = ::GetDlgItemInt(dialog, edt1, nullptr, FALSE);
    to = ::GetDlgItemInt(dialog, edt1 + 1, nullptr, FALSE);
    ::SendMessageA(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
  });
  view.SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  EXPECT_EQ(1u, from);
  EXPECT_EQ(static_cast<UINT>(pages), to);
  frame->DestroyWindow();
}

TEST_F(ReportViewer, APdfIsProposedUnderTheReportsNameInTheFolderLastWrittenTo) {
  // A column report of the project "Konut/Blok: A" in a folder of its own.
  std::filesystem::create_directories(ProgramPath("raporlar"));
  std::filesystem::create_directories(ProgramPath("belgeler"));
  {
    std::ofstream out(ProgramPath("raporlar/orvrpt.tmp"), std::ios::binary);
    for (const char* line : {"ORV_CMD_INITIALIZE_REPORT", "ORV_CMD_ADD_PAGE_HEADER_LINE",
                             "orvSTATİK WPX 99 - Betonarme Yapı Statik Hesap Raporu", "ORV_CMD_ADD_PAGE_HEADER_LINE",
                             "Proje               :    Konut/Blok: A", "ORV_CMD_ADD_TAB", "0", "ORV_CMD_END_INITIALIZE",
                             "ORV_CMD_SET_TITLE", "KOLONLAR", "ORV_CMD_PRINT_TITLE", "ORV_CMD_PRINT_DATA", "S01", "0",
                             "4", "ORV_CMD_GOTO_NEXT_TAB", "ORV_CMD_END_REPORT"})
      out << line << "\r\n";
  }
  const char* proposed = "Konut_Blok_ A - KOLONLAR.pdf";
  // "Yazdır" in the preview of a viewer of the report, started in the program folder as the program starts it; the
  // file dialog's proposal is taken, or `typed` given.
  const std::filesystem::path programFolder = std::filesystem::current_path();
  const auto print = [&](const std::string& typed) {
    // A process of its own: the quit its last window left is not its.
    std::filesystem::current_path(programFolder);
    for (MSG quit; ::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);) {
    }
    CReportViewerApp app("raporlar\\orvrpt.tmp");
    EXPECT_TRUE(app.InitInstance());
    CPreviewView* preview = Preview(app.GetFrame());
    if (!preview) return std::string("(no preview)");
    const int32_t pages = app.GetView()->GetLayout()->PageCount();
    std::string shown;
    orv::testing::ScriptModalDialog([](HWND dialog) { ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0); });
    orv::testing::ScriptModalDialog([&](HWND dialog) {
      char name[MAX_PATH] = {};
      ::GetDlgItemTextA(dialog, edt1, name, sizeof name);
      shown = name;
      if (!typed.empty()) ::SetDlgItemTextA(dialog, edt1, typed.c_str());
      ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    ::SendMessageA(preview->m_hWnd, WM_COMMAND, AFX_ID_PREVIEW_PRINT, 0);
    orv::testing::PumpUntilIdle();
    EXPECT_EQ(0u, orv::testing::PendingModalScripts());
    // The report's pages printed and in the preview again, whichever folder the file dialog left current.
    EXPECT_EQ(1, pages);
    const CReportLayout* layout = app.GetView()->GetLayout();
    bool found = false;
    for (int32_t page = 0; layout && page < layout->PageCount(); ++page)
      for (const ReportTextItem& item : layout->Page(page).texts) found = found || item.text == "S01";
    EXPECT_TRUE(Preview(app.GetFrame()) && found) << "the report was not found again after the print";
    return shown;
  };
  // The first time in the report's own folder.
  EXPECT_EQ(proposed, print(""));
  EXPECT_TRUE(std::filesystem::exists(ProgramPath(std::string("raporlar/") + proposed)));
  // Written elsewhere once, the next run proposes that folder.
  EXPECT_EQ(proposed, print(WindowsPathFromHost(ProgramPath("belgeler/ilk.pdf"))));
  EXPECT_TRUE(std::filesystem::exists(ProgramPath("belgeler/ilk.pdf")));
  EXPECT_EQ(proposed, print(""));
  EXPECT_TRUE(std::filesystem::exists(ProgramPath(std::string("belgeler/") + proposed)));
  // A folder gone since is given up for the report's own again.
  std::filesystem::remove_all(ProgramPath("belgeler"));
  std::filesystem::remove(ProgramPath(std::string("raporlar/") + proposed));
  EXPECT_EQ(proposed, print(""));
  EXPECT_TRUE(std::filesystem::exists(ProgramPath(std::string("raporlar/") + proposed)));
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(ReportViewer, AReportThatCannotBeReadIsSaidAndEndsTheViewer) {
  orv::testing::ExpectMessageBox(IDOK, "yok.tmp");
  CReportViewerApp app("yok.tmp");
  EXPECT_FALSE(app.InitInstance());
  EXPECT_EQ(nullptr, app.GetFrame());
}

}  // namespace
