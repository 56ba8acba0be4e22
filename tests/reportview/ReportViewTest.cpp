// The report viewer's window: the frame opens on the print preview of the report's pages, pages on, and ends the
// viewer when the preview is closed.
#include "reportview/ReportView.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/framework/PreviewView.h"
#include "platform/graphics/Printers.h"
#include "platform/testing/Input.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowTest.h"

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

TEST_F(ReportViewer, AReportThatCannotBeReadIsSaidAndEndsTheViewer) {
  orv::testing::ExpectMessageBox(IDOK, "yok.tmp");
  CReportViewerApp app("yok.tmp");
  EXPECT_FALSE(app.InitInstance());
  EXPECT_EQ(nullptr, app.GetFrame());
}

}  // namespace
