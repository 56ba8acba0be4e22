// The commands whose popup-menu items show their toolbar image beside the text, kept between runs.
#include "ui/ImageTextCommands.h"

#include <algorithm>
#include <iterator>

namespace {

// Keeps a duplicate-free, ordered list of command identifiers and stores it in the application
// profile. Load starts from the built-in defaults and replaces them only with a stored list whose
// count is plausible, while Save writes the list back as a count and numbered entries. One shared
// instance, created on first use, serves the two free functions at the end; it is empty until
// defaults or a stored list are loaded.
constexpr LPCTSTR kSection = "ImMenuItems";
// A stored count beyond this is damage, not a list anyone made: no menu has that many commands.
constexpr int kMaxStoredCount = 4096;

constexpr UINT kDefaults[] = {11290, 11300, 11320, 11590, 13170, 11710, 11240, 11150, 11210, 11220, 13600, 13610, 11380,
                              11700, 12500, 12490, 12540, 13670, 13090, 13700, 13260, 13190, 13180, 14290, 12610, 12640,
                              12620, 13470, 11640, 12630, 13100, 13020, 13030, 13040, 14360, 13080, 14300, 11830, 13510,
                              13560, 11610, 11400, 11670, 11760, 11740, 11750, 11800, 11770, 11780, 11790, 11720, 11850,
                              11860, 11870, 12210, 12270, 14310, 14320, 11430, 11250, 11280, 11260, 11270, 13680, 13450,
                              13460, 13330, 14220, 13570, 11420, 12600, 13410, 11390};

}  // namespace

BOOL CImageTextCommands::Contains(UINT command) const {
  return std::find(m_commands.begin(), m_commands.end(), command) != m_commands.end();
}

void CImageTextCommands::Add(UINT command) {
  if (command != 0 && !Contains(command)) m_commands.push_back(command);
}

void CImageTextCommands::Remove(UINT command) {
  auto it = std::find(m_commands.begin(), m_commands.end(), command);
  if (it != m_commands.end()) m_commands.erase(it);
}

void CImageTextCommands::SetDefaults() {
  m_commands.clear();
  // Going through Add keeps the list free of zeros and repeats even if the table gains one.
  for (UINT command : kDefaults) Add(command);
}

BOOL CImageTextCommands::Save(CWinApp* app) const {
  if (!app) return FALSE;
  BOOL ok = app->WriteProfileInt(kSection, "count", GetCount());
  // Entries left from a longer earlier list are not erased; Load reads only the first "count" of
  // them.
  for (int i = 0; i < GetCount(); ++i) {
    CString entry;
    entry.Format("%d", i);
    // The write stands before && ok, so one failure does not stop the later entries from being
    // written.
    ok = app->WriteProfileInt(kSection, entry, static_cast<int>(GetAt(i))) && ok;
  }
  return ok;
}

void CImageTextCommands::Load(CWinApp* app) {
  SetDefaults();
  if (!app) return;
  // The default -1 tells a missing list from a stored count of 0: the first keeps the defaults,
  // the second gives an empty list.
  const int count = static_cast<int>(app->GetProfileInt(kSection, "count", -1));
  if (count < 0 || count > kMaxStoredCount) return;
  m_commands.clear();
  for (int i = 0; i < count; ++i) {
    CString entry;
    entry.Format("%d", i);
    Add(app->GetProfileInt(kSection, entry, 0));
  }
}

CImageTextCommands& ImageTextCommands() {
  static CImageTextCommands commands;
  return commands;
}

void SaveMenuItemStates() { ImageTextCommands().Save(AfxGetApp()); }
void LoadMenuItemStates() { ImageTextCommands().Load(AfxGetApp()); }
