// The view's print loop: the order of its printing functions, the page range, and the pages it writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PageLine.h"
#include "Tools.h"
#include "platform/framework.h"
#include "platform/graphics/PrinterDC.h"
#include "platform/graphics/Printers.h"
#include "platform/testing/PlatformTest.h"

namespace {

// Draws a 100 mm line on each page, the pen as many millimetres wide as the page number, and records the calls.
class PagesView : public CView {
 public:
  explicit PagesView(UINT pages) : m_pages(pages) {}
  void OnDraw(CDC*) override { calls.push_back("draw"); }
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    if (m_pages) pInfo->SetMaxPage(m_pages);
    return TRUE;
  }
  void OnBeginPrinting(CDC* pDC, CPrintInfo*) override {
    calls.push_back(pDC->IsPrinting() ? "begin printing" : "begin");
  }
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override {
    CView::OnPrepareDC(pDC, pInfo);
    calls.push_back("prepare " + std::to_string(pInfo->m_nCurPage));
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    calls.push_back("print " + std::to_string(pInfo->m_nCurPage) + " " + std::to_string(pInfo->m_rectDraw.right));
    DrawPageLine(pDC, pInfo->m_nCurPage);
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override { calls.push_back("end"); }

  std::vector<std::string> calls;

 private:
  UINT m_pages;
};

class ViewPrinting : public orv::testing::PlatformTest {
 protected:
  // Runs the view's preparation and print loop on the PDF printer, writing `file`.
  BOOL Print(PagesView& view, CPrintInfo& info, const char* file) {
    CDC dc;
    dc.Attach(CreateDCA("PDF", orv::platform::kPdfPrinterName, "FILE:", nullptr));
    if (!view.OnPreparePrinting(&info)) return FALSE;
    return view.PrintPages(&dc, &info, file);
  }
  int PdfPages(const char* file) {
    auto info = printing_test::RunTool({"pdfinfo", ProgramPath(file)});
    if (!info) return -1;
    const size_t at = info->find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info->c_str() + at + 6);
  }
  // Under CI pdfinfo must be there, so the page counts are always checked.
  bool HavePdfInfo() { return !printing_test::FindProgram("pdfinfo").empty() || orv::testing::UnderCi(); }
};

TEST_F(ViewPrinting, TheLoopCallsTheViewInOrderForEveryPageOfTheDocument) {
  CDocument document;
  document.SetTitle("Kat planı");
  PagesView view(2);
  document.AddView(&view);
  CPrintInfo info;
  ASSERT_TRUE(Print(view, info, "plan.pdf"));
  int width = MulDiv(2100, 600, 254);
  std::vector<std::string> expected = {"begin printing",
                                       "prepare 1",
                                       "print 1 " + std::to_string(width),
                                       "prepare 2",
                                       "print 2 " + std::to_string(width),
                                       "end"};
  EXPECT_EQ(view.calls, expected);
  ASSERT_TRUE(std::filesystem::exists(ProgramPath("plan.pdf")));
  if (HavePdfInfo()) {
    EXPECT_EQ(PdfPages("plan.pdf"), 2);
  }
}

TEST_F(ViewPrinting, PageRangesAndDocumentsOfUnknownLength) {
  struct Case {
    UINT pages, from, to;
    int printed;
  } cases[] = {
      {5, 2, 3, 2},  // the user's range
      {0, 0, 0, 1},  // length unknown: one page unless the view goes on
      {3, 0, 0, 3},
  };
  int n = 0;
  for (const Case& c : cases) {
    PagesView view(c.pages);
    CPrintInfo info;
    if (c.from) info.SetPageRange(c.from, c.to);
    std::string file = "range" + std::to_string(n++) + ".pdf";
    ASSERT_TRUE(Print(view, info, file.c_str()));
    int printed = 0;
    for (const std::string& call : view.calls) printed += call.rfind("print ", 0) == 0;
    EXPECT_EQ(printed, c.printed);
    if (HavePdfInfo()) {
      EXPECT_EQ(PdfPages(file.c_str()), c.printed);
    }
  }
}

TEST_F(ViewPrinting, ADocumentThatCannotStartCallsNoPrintingFunction) {
  PagesView view(2);
  CPrintInfo info;
  EXPECT_FALSE(Print(view, info, nullptr));  // the PDF printer has no file to write
  EXPECT_TRUE(view.calls.empty());
}

}  // namespace
