// CDockState: the bars' places written to and read from the application's profile, entry by entry.
#include "platform/framework/DockState.h"

#include <cstdio>

#include "platform/framework/WinApp.h"

// Stores a list of bar records as integers in the application's profile and rebuilds the list from
// it. Each record has its own section, numbered by its position in the list rather than by its bar
// ID, and a summary section holds the count. Saving writes the records before the count; loading
// reads the count first and uses it to decide how many sections to read. The list owns heap copies
// of the records, which Clear deletes.
IMPLEMENT_DYNAMIC(CDockState, CObject)

namespace {

// More bars than a frame could hold means the saved state is damaged.
constexpr int kMaxBars = 1024;

CString Section(LPCTSTR profile, const char* suffix) {
  CString section(profile ? profile : "");
  section += suffix;
  return section;
}

CString BarSection(LPCTSTR profile, int index) {
  // The longest suffix is "-Bar" with an 11-character int and the terminator, 16 bytes in all.
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, "-Bar%d", index);
  return Section(profile, suffix);
}

}  // namespace

// The entries, in the order written; every value is an integer.
BOOL CControlBarInfo::SaveState(LPCTSTR lpszProfileName, int nIndex) const {
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  const CString s = BarSection(lpszProfileName, nIndex);
  BOOL ok = TRUE;
  // The write stands before && ok, so one failed entry does not stop the rest from being written.
  auto put = [&](const char* entry, int value) { ok = app->WriteProfileInt(s, entry, value) && ok; };
  put("BarID", static_cast<int>(m_nBarID));
  put("Visible", m_bVisible ? 1 : 0);
  put("Floating", m_bFloating ? 1 : 0);
  put("Horz", m_bHorz ? 1 : 0);
  put("DockBarID", static_cast<int>(m_nDockBarID));
  put("Row", m_nRow);
  put("Offset", m_nOffset);
  put("XPos", m_pointPos.x);
  put("YPos", m_pointPos.y);
  put("MRUDockID", static_cast<int>(m_uMRUDockID));
  put("MRUDockLeft", m_rectMRUDockPos.left);
  put("MRUDockTop", m_rectMRUDockPos.top);
  put("MRUDockRight", m_rectMRUDockPos.right);
  put("MRUDockBottom", m_rectMRUDockPos.bottom);
  put("MRUFloat", m_bMRUFloat ? 1 : 0);
  put("MRUFloatX", m_ptMRUFloatPos.x);
  put("MRUFloatY", m_ptMRUFloatPos.y);
  put("MRUFloatStyle", static_cast<int>(m_dwMRUFloatStyle));
  return ok;
}

BOOL CControlBarInfo::LoadState(LPCTSTR lpszProfileName, int nIndex) {
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  const CString s = BarSection(lpszProfileName, nIndex);
  // The cast to int brings back negative values, such as an XPos of -200 on a monitor left of the
  // primary one.
  auto get = [&](const char* entry, int fallback) { return static_cast<int>(app->GetProfileInt(s, entry, fallback)); };
  m_nBarID = static_cast<UINT>(get("BarID", 0));
  // An ID of 0 means the section is missing or unusable; the other fields then keep their values.
  if (m_nBarID == 0) return FALSE;
  m_bVisible = get("Visible", 1) != 0;
  m_bFloating = get("Floating", 0) != 0;
  m_bHorz = get("Horz", 1) != 0;
  m_nDockBarID = static_cast<UINT>(get("DockBarID", 0));
  m_nRow = get("Row", 0);
  m_nOffset = get("Offset", 0);
  m_pointPos = CPoint(get("XPos", 0), get("YPos", 0));
  m_uMRUDockID = static_cast<UINT>(get("MRUDockID", 0));
  m_rectMRUDockPos =
      CRect(get("MRUDockLeft", 0), get("MRUDockTop", 0), get("MRUDockRight", 0), get("MRUDockBottom", 0));
  m_bMRUFloat = get("MRUFloat", 0) != 0;
  m_ptMRUFloatPos = CPoint(get("MRUFloatX", 0), get("MRUFloatY", 0));
  m_dwMRUFloatStyle = static_cast<DWORD>(get("MRUFloatStyle", 0));
  return TRUE;
}

CDockState::~CDockState() { Clear(); }

void CDockState::Add(const CControlBarInfo& info) { m_arrBarInfo.Add(new CControlBarInfo(info)); }

void CDockState::Clear() {
  // The array holds untyped pointers, so each record is deleted through GetInfo's typed one before
  // the array is emptied.
  for (int i = 0; i < GetCount(); ++i) delete GetInfo(i);
  m_arrBarInfo.RemoveAll();
}

BOOL CDockState::SaveState(LPCTSTR lpszProfileName) const {
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  BOOL ok = TRUE;
  // Saving three bars over five leaves the sections of bars 3 and 4 in the profile, but the new
  // count keeps them from being read.
  for (int i = 0; i < GetCount(); ++i) ok = GetInfo(i)->SaveState(lpszProfileName, i) && ok;
  // The count goes last: a state cut short keeps the count it had before.
  return app->WriteProfileInt(Section(lpszProfileName, "-Summary"), "Bars", GetCount()) && ok;
}

BOOL CDockState::LoadState(LPCTSTR lpszProfileName) {
  Clear();
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  // The fallback of -1 tells "nothing saved", which fails, from a saved count of 0, which loads an
  // empty state.
  const int count = static_cast<int>(app->GetProfileInt(Section(lpszProfileName, "-Summary"), "Bars", -1));
  if (count < 0 || count > kMaxBars) return FALSE;
  for (int i = 0; i < count; ++i) {
    CControlBarInfo info;
    // An unreadable record is skipped without failing the load, so GetCount may end up below the
    // saved count.
    if (info.LoadState(lpszProfileName, i)) Add(info);
  }
  return TRUE;
}
