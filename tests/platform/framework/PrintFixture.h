// The printing tests' view and fixture: a document of two pages, each a 100 mm line whose pen is as many
// millimetres wide as the page number, in a view inside a frame, with the application that keeps the printer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PageLine.h"
#include "platform/framework.h"
#include "platform/framework/PreviewView.h"
#include "platform/graphics/Printers.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"

// Provides the printing tests with a view that records its part in each job, and with the frame,
// document and application around it. A command sent by the fixture reaches the view's message map
// and goes on to the framework, which calls back into the view's printing overrides; these add
// their entries to `calls`. Tests compare that record with the order they expect, and adjust a job
// through `pages` and `onPrint`.
class CPlanView : public CView {
 public:
  UINT pages = 2;
  std::vector<std::string> calls;
  std::function<void()> onPrint;  // runs as each page is printed

  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    // The preview flag is looked at first, so it decides the entry even if the direct flag is set
    // as well.
    calls.push_back(pInfo->m_bPreview ? "prepare preview" : pInfo->m_bDirect ? "prepare direct" : "prepare");
    // The page count has to be set before DoPreparePrinting, which may open the dialog that offers
    // the range.
    pInfo->SetMaxPage(pages);
    return DoPreparePrinting(pInfo);
  }
  void OnBeginPrinting(CDC* pDC, CPrintInfo*) override {
    // A device context that is not printing gets an entry of its own, so the comparison of calls
    // fails visibly.
    calls.push_back(pDC->IsPrinting() ? "begin" : "begin without printer");
  }
  void OnDraw(CDC*) override {}
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    calls.push_back("print " + std::to_string(pInfo->m_nCurPage));
    // Runs after the entry is added and before anything is drawn, so a hook sees the current page
    // as the last call.
    if (onPrint) onPrint();
    DrawPageLine(pDC, pInfo->m_nCurPage);
    const int dpi = pDC->GetDeviceCaps(LOGPIXELSX);
    // A negative height asks for the character height: 36 points at 600 dpi is 300 pixels.
    HFONT font = CreateFontA(-MulDiv(36, dpi, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, TURKISH_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = pDC->SelectObject(font);
    std::string text = "Sayfa " + std::to_string(pInfo->m_nCurPage);
    pDC->TextOut(dpi, dpi * 2, text.c_str(), static_cast<int>(text.size()));
    // The old font goes back first, because a font must not be deleted while it is selected.
    pDC->SelectObject(old);
    DeleteObject(font);
    pDC->Rectangle(dpi, dpi * 3, dpi * 4, dpi * 5);
    pDC->Ellipse(dpi * 4, dpi * 3, dpi * 6, dpi * 5);
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override { calls.push_back("end"); }
  void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override {
    // Recorded before the base call, which ends the printing and so adds "end" after it.
    calls.push_back("end preview");
    CView::OnEndPrintPreview(pDC, pInfo, point, pView);
  }

 protected:
  afx_msg void OnPrintCommand() { CView::OnFilePrint(); }
  afx_msg void OnPreviewCommand() { CView::OnFilePrintPreview(); }
  DECLARE_MESSAGE_MAP()
};

class PrintFixture : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    app_ = std::make_unique<CWinApp>("Deneme");
    // Only the PDF printer, whatever the machine has.
    orv::platform::SetPrinterSource(nullptr);
    // The frame object deletes itself with its window, hence a plain pointer and no delete.
    frame_ = new CFrameWnd;
    ASSERT_TRUE(frame_->Create(nullptr, "Çizim", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
    // The handle is kept separately so that TearDown can ask whether the window still exists
    // without touching a frame object that may be gone.
    frameHandle_ = frame_->m_hWnd;
    app_->m_pMainWnd = frame_;
    CRect client;
    frame_->GetClientRect(&client);
    ASSERT_TRUE(view_.Create(nullptr, "", WS_CHILD | WS_VISIBLE, client, frame_, AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(&view_);
    frame_->ShowWindow(SW_SHOW);
    frame_->UpdateWindow();
    // The title shows up again as the document name in the job's box and in the proposed file
    // name.
    document_.SetTitle("Kat planı");
    document_.AddView(&view_);
  }
  void TearDown() override {
    if (::IsWindow(frameHandle_)) frame_->DestroyWindow();
    app_.reset();
    orv::platform::SetPrinterSource(orv::platform::CupsPrinters);
    AfxDeleteTempMaps();
    WindowTest::TearDown();
  }

  // SendMessage returns only when the handler is done, including any dialogs it opens, so the
  // answers must be queued before this call.
  void Command(UINT id) {
    ::SendMessageA(view_.m_hWnd, WM_COMMAND, id, 0);
    orv::testing::PumpUntilIdle();
  }
  static void Press(HWND dialog, int id) {
    orv::testing::Click(GetDlgItem(dialog, id), POINT{5, 5});
    orv::testing::PumpUntilIdle();
  }
  static std::string Caption(HWND window) {
    char text[128] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
  // The files the program folder holds.
  std::vector<std::string> Files() const {
    // Lists the folder itself without descending; subfolders would appear by name too, and the
    // order is unspecified.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder()))
      names.push_back(entry.path().filename().string());
    return names;
  }

  std::unique_ptr<CWinApp> app_;
  CFrameWnd* frame_ = nullptr;
  HWND frameHandle_ = nullptr;
  CDocument document_;
  CPlanView view_;
};
