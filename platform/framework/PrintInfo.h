// CPrintInfo: one print or preview job as the view's printing functions see it.
#pragma once

#include "platform/framework/Geometry.h"
#include "platform/system/WinTypes.h"

class CPrintDialog;

class CPrintInfo {
 public:
  // The job's print dialog (all pages, copies in the settings record, no selection) comes with it; the printer DC
  // the dialog made goes with it.
  CPrintInfo();
  ~CPrintInfo();
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  // The pages the document has (a maximum of 0xFFFF means not known: printing goes on until a view says stop) and
  // the range to print (all of them unless the user chose fewer).
  void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
  void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
  UINT GetMinPage() const { return m_nMinPage; }
  UINT GetMaxPage() const { return m_nMaxPage; }
  UINT GetFromPage() const { return m_nFromPage ? m_nFromPage : m_nMinPage; }
  UINT GetToPage() const { return m_nToPage ? m_nToPage : m_nMaxPage; }
  void SetPageRange(UINT nFrom, UINT nTo) {
    m_nFromPage = nFrom;
    m_nToPage = nTo;
  }

  CPrintDialog* m_pPD = nullptr;  // the print dialog of this job: the printer chosen and its DC (m_pd.hDC)
  BOOL m_bDirect = FALSE;         // print without asking
  BOOL m_bPreview = FALSE;
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 1;
  LPVOID m_lpUserData = nullptr;
  CRect m_rectDraw;  // the page's printable area in logical units, set before each OnPrint

 private:
  UINT m_nMinPage = 1;
  UINT m_nMaxPage = 0xFFFF;
  UINT m_nFromPage = 0;
  UINT m_nToPage = 0;
};
