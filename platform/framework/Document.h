// CDocument: what a view shows, as far as printing needs it: a title and the views attached.
#pragma once

#include <vector>

#include "platform/framework/CmdTarget.h"
#include "platform/framework/String.h"

class CView;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)

 public:
  CDocument() = default;
  ~CDocument() override;

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

  // A view attaches itself to its document; the document never owns its views.
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  const std::vector<CView*>& Views() const { return m_views; }

 protected:
  CString m_strTitle;
  std::vector<CView*> m_views;
};
