// CDockState: where a frame's control bars are (docked on which side, in which row, or floating where, shown or
// not), kept in the application's profile (the registry) between sessions.
#pragma once

#include "platform/framework/Arrays.h"
#include "platform/framework/Geometry.h"
#include "platform/framework/Object.h"

// One bar's place.
class CControlBarInfo {
 public:
  UINT m_nBarID = 0;
  BOOL m_bVisible = TRUE;
  BOOL m_bFloating = FALSE;
  BOOL m_bHorz = TRUE;
  UINT m_nDockBarID = 0;  // AFX_IDW_DOCKBAR_* when docked, 0 when floating or laid out by the frame itself
  int m_nRow = 0;         // the row within the dock bar
  int m_nOffset = 0;      // the position along the row
  CPoint m_pointPos;      // the floating frame's top-left on the screen
  // The places the double-click toggles to.
  UINT m_uMRUDockID = 0;
  CRect m_rectMRUDockPos;
  BOOL m_bMRUFloat = FALSE;
  CPoint m_ptMRUFloatPos;
  DWORD m_dwMRUFloatStyle = 0;

  // Section "<profile>-Bar<index>" of the application's profile.
  BOOL SaveState(LPCTSTR lpszProfileName, int nIndex) const;
  BOOL LoadState(LPCTSTR lpszProfileName, int nIndex);
};

class CDockState : public CObject {
  DECLARE_DYNAMIC(CDockState)

 public:
  CDockState() = default;
  ~CDockState() override;
  CDockState(const CDockState&) = delete;
  CDockState& operator=(const CDockState&) = delete;

  // The bars' entries (CControlBarInfo*, owned by the state).
  CPtrArray m_arrBarInfo;

  int GetCount() const { return static_cast<int>(m_arrBarInfo.GetSize()); }
  CControlBarInfo* GetInfo(int nIndex) const { return static_cast<CControlBarInfo*>(m_arrBarInfo[nIndex]); }
  void Add(const CControlBarInfo& info);
  void Clear();

  // Through the application's profile (under its registry key): section "<profile>-Summary" holds the number of
  // bars, "<profile>-Bar<n>" each bar. Loading fails, leaving the state empty, when nothing was saved or the count
  // is out of range.
  BOOL SaveState(LPCTSTR lpszProfileName) const;
  BOOL LoadState(LPCTSTR lpszProfileName);
};
