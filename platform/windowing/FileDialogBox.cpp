// The open and save dialogs: a folder's sub-folders and files (filtered by the chosen type) from the real disk,
// navigation, the name checks the flags ask for, and explorer-style hooks with a child template below the
// standard controls.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/Gdi.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/Resources.h"
#include "platform/system/Text.h"
#include "platform/windowing/CommonDialogs.h"
#include "platform/windowing/DialogTemplateWriter.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/MessageBox.h"
#include "platform/windowing/Window.h"
#include "platform/windowing/WindowActivation.h"
#include "platform/windowing/WindowRects.h"

namespace {

// The one error code behind CommDlgExtendedError, handed out by reference so callers assign to it
// directly. RunFileDialog clears it on entry, so a value lasts only until the next dialog starts.
// It is shared by the whole process, not kept per thread.
DWORD& LastError() {
  static DWORD error = 0;
  return error;
}

// One row of the type box: "Text\0*.txt;*.doc\0" becomes the description "Text" with the patterns
// "*.txt" and "*.doc".
struct Filter {
  std::string description;
  std::vector<std::string> patterns;
};

// Based on LPARAM because the kind is also sent to the list box as the row's item data.
enum EntryKind : LPARAM { kFile = 0, kFolder = 1, kParent = 2 };

// The name is bare, as the disk has it; the brackets round folders exist only in the list box
// text.
struct Entry {
  std::string name;
  EntryKind kind;
};

// Lives on RunFileDialog's stack while the modal dialog runs, and both dialog procedures reach it
// through the dialog's DWLP_USER. Three vectors mirror control rows by index: entries for lst1,
// levels for cmb2 and filters for cmb1. A change to one side must be made to the other.
struct FileDialogState {
  OPENFILENAMEA* ofn = nullptr;
  bool save = false;
  bool explorer = false;
  std::string folder;  // Windows form
  std::vector<Filter> filters;
  // Counts from 0, while the caller's nFilterIndex counts from 1.
  size_t filter = 0;
  std::string typedPattern;  // a pattern the user typed, in place of the type's
  std::string defExt;
  std::vector<Entry> entries;
  std::vector<std::string> levels;  // the folder combo: root first, the current folder last
  HWND dialog = nullptr;
  // Null until ChildProc gets WM_INITDIALOG; Notify sends nothing while it is null.
  HWND child = nullptr;
  bool failed = false;
};

// Texts of the dialogs, as the system shows them.
const char kOpenTitle[] = "Aç";
const char kSaveTitle[] = "Farklı Kaydet";
const char kPathMissing[] = "%s\nYol bulunamadı.\nYolun doğru olduğunu denetleyip yeniden deneyin.";
const char kFileMissing[] = "%s\nDosya bulunamadı.\nDosya adının doğru olduğunu denetleyip yeniden deneyin.";
const char kCreatePrompt[] = "%s\nBu dosya yok.\nOluşturulsun mu?";
const char kOverwritePrompt[] = "%s zaten var.\nDeğiştirmek istiyor musunuz?";
const char kBadName[] = "%s\nDosya adı geçerli değil.";

// Null for messages that arrive before Initialise has stored the pointer, so callers test the
// result.
FileDialogState* StateOf(HWND dialog) {
  return reinterpret_cast<FileDialogState*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// Puts text in for each "%s" and copies everything else as it stands. The inserted text is not
// scanned again, so a file name holding a percent sign comes out unchanged.
std::string Format(const char* format, const std::string& text) {
  std::string out;
  for (const char* p = format; *p; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      out += text;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

// Strips any mix of spaces and quotes from both ends, so a pasted "a b.txt" loses its quotes but
// keeps the inner space. Text made only of these characters gives an empty string.
std::string TrimSpacesAndQuotes(const std::string& text) {
  size_t a = 0, b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '"')) ++a;
  while (b > a && (text[b - 1] == ' ' || text[b - 1] == '"')) --b;
  return text.substr(a, b - a);
}

// Takes both "C:" and "C:\" as a root.
bool IsRoot(const std::string& folder) { return folder.size() <= 3 && folder.size() >= 2 && folder[1] == ':'; }

// Adds a backslash only when the folder lacks one: "C:\" and "a" give "C:\a", not "C:\\a".
std::string Join(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '\\') return folder + name;
  return folder + "\\" + name;
}

// "C:\a\b" gives "C:\a", and "C:\a" gives "C:\" with its backslash kept. A root or a name with no
// backslash gives itself, which is what lets the loop in FillFolders end.
std::string ParentOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  if (slash == std::string::npos) return path;
  if (slash <= 2) return path.substr(0, 3);
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so a missing path must
  // be ruled out before the bit is tested.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A drive letter or a leading slash of either kind counts; such text is not joined to the current
// folder.
bool IsAbsolute(const std::string& path) {
  return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

bool HasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

// Text longer than the buffer is cut to its size less one byte for the NUL.
std::string TextOf(HWND dialog, int id) {
  char text[MAX_PATH * 2] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// Walks the list of NUL-ended strings, a description and then its patterns, up to the empty string
// that ends it. A null list gives no filters. A description with nothing after it ends the walk
// and is dropped.
std::vector<Filter> ParseFilters(LPCSTR filter) {
  std::vector<Filter> filters;
  for (const char* p = filter; p && *p;) {
    Filter f;
    f.description = p;
    p += f.description.size() + 1;
    if (!*p) break;
    std::string patterns = p;
    p += patterns.size() + 1;
    size_t start = 0;
    // Runs once more when start equals the size, to take what follows a final ';' (empty, so
    // dropped). For "*.txt;*.doc", 11 characters long, start goes 0, 6, 12 and the loop ends.
    while (start <= patterns.size()) {
      size_t end = patterns.find(';', start);
      if (end == std::string::npos) end = patterns.size();
      std::string one = TrimSpacesAndQuotes(patterns.substr(start, end - start));
      if (!one.empty()) f.patterns.push_back(one);
      start = end + 1;
    }
    filters.push_back(std::move(f));
  }
  return filters;
}

// A typed pattern wins over the chosen type, and "*.*" stands in when the caller gave no filters.
std::vector<std::string> ActivePatterns(const FileDialogState& s) {
  if (!s.typedPattern.empty()) return {s.typedPattern};
  if (s.filter < s.filters.size()) return s.filters[s.filter].patterns;
  return {"*.*"};
}

// Sends a CDN_ notification to the explorer child and returns its answer, which is 0 when there is
// no child. SendMessageA returns only after the child has handled it, so the structure can live on
// the stack.
LRESULT Notify(FileDialogState& s, UINT code) {
  if (!s.child) return 0;
  OFNOTIFYA notify{};
  notify.hdr.hwndFrom = s.dialog;
  notify.hdr.idFrom = 0;
  notify.hdr.code = code;
  notify.lpOFN = s.ofn;
  return SendMessageA(s.child, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

// The folder's sub-folders then its files of the chosen type, each group in the order of names.
void FillList(FileDialogState& s) {
  s.entries.clear();
  std::vector<std::string> folders, files;
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(Join(s.folder, "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    const std::vector<std::string> patterns = ActivePatterns(s);
    do {
      const std::string name = found.cFileName;
      // "." and ".." are dropped here because the way up gets its own entry below, placed first
      // and left out at a root.
      if (name == "." || name == ".." || (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN)) continue;
      // Folders skip the pattern test, so the user can still walk through them whatever type is
      // chosen.
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        folders.push_back(name);
      } else if (std::any_of(patterns.begin(), patterns.end(),
                             [&](const std::string& p) { return MatchesWildcard(p.c_str(), name.c_str()); })) {
        files.push_back(name);
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  auto byName = [](const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) < 0; };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  if (!IsRoot(s.folder)) s.entries.push_back({"..", kParent});
  for (const std::string& f : folders) s.entries.push_back({f, kFolder});
  for (const std::string& f : files) s.entries.push_back({f, kFile});

  HWND list = GetDlgItem(s.dialog, lst1);
  // Rows are added in the order of entries, and the list box has no LBS_SORT style, so a row's
  // index is also its index in entries. ChosenPath, PressOK, SelectionChanged and Activated all
  // rely on that.
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const Entry& e : s.entries) {
    const std::string shown = e.kind == kFile ? e.name : "[" + e.name + "]";
    const LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), e.kind);
  }
}

// The folder box lists the way down from the root as the disk has it: the root as "/", each level below by its name.
void FillFolders(FileDialogState& s) {
  s.levels.clear();
  // Climbs from the current folder and inserts each level at the front: "C:\a\b" gives "C:\",
  // "C:\a", "C:\a\b". The second test below ends the climb for a path that never reaches a drive
  // root.
  for (std::string at = s.folder;; at = ParentOf(at)) {
    s.levels.insert(s.levels.begin(), at);
    if (IsRoot(at) || ParentOf(at) == at) break;
  }
  HWND combo = GetDlgItem(s.dialog, cmb2);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < s.levels.size(); ++i) {
    const std::string shown = i == 0 ? (IsRoot(s.levels[i]) ? std::string("/") : s.levels[i]) : NameOf(s.levels[i]);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
  }
  // The last row is the current folder. CB_SETCURSEL does not send CBN_SELCHANGE, so this does not
  // lead back into Navigate.
  SendMessageA(combo, CB_SETCURSEL, s.levels.size() - 1, 0);
}

// Every change of folder goes through here, so that s.folder, the folder box and the list stay in
// step. A typed pattern stays in force across the move.
void Navigate(FileDialogState& s, const std::string& folder, bool notify = true) {
  // The argument may refer to an element of s.levels (the folder box passes one), and FillFolders
  // clears that vector. It must therefore be read before the refill and not used after it.
  s.folder = FullWindowsPath(folder.c_str());
  // Drops a trailing backslash but keeps the three characters of "C:\", the form IsRoot and
  // ParentOf work with.
  if (s.folder.size() > 3 && s.folder.back() == '\\') s.folder.pop_back();
  FillFolders(s);
  FillList(s);
  if (notify) Notify(s, CDN_FOLDERCHANGE);
}

// The path the name box stands for (or the selected file when it is empty).
std::string ChosenPath(FileDialogState& s) {
  std::string text = TrimSpacesAndQuotes(TextOf(s.dialog, edt1));
  if (text.empty()) {
    const LRESULT at = SendDlgItemMessageA(s.dialog, lst1, LB_GETCURSEL, 0, 0);
    if (at >= 0 && static_cast<size_t>(at) < s.entries.size()) {
      const Entry& e = s.entries[static_cast<size_t>(at)];
      // The ".." row stands for the parent folder itself, so its name is not joined to the path.
      if (e.kind == kParent) return ParentOf(s.folder);
      text = e.name;
    }
  }
  // With nothing typed and nothing selected the answer is the current folder.
  if (text.empty()) return s.folder;
  return FullWindowsPath(IsAbsolute(text) ? text.c_str() : Join(s.folder, text).c_str());
}

// Shows a message over the dialog under the dialog's own caption, so a title set by the caller
// appears here too. Returns the button pressed, such as IDYES.
int Ask(FileDialogState& s, const char* format, const std::string& text, UINT type) {
  char title[256] = {};
  GetWindowTextA(s.dialog, title, sizeof title);
  return MessageBoxA(s.dialog, Format(format, text).c_str(), title, type);
}

// Writes the chosen path and everything derived from it into the caller's structure. Returns
// false, with the error set, when the path and its NUL do not fit in lpstrFile.
bool StoreResult(FileDialogState& s, const std::string& path) {
  OPENFILENAMEA& ofn = *s.ofn;
  if (!ofn.lpstrFile || ofn.nMaxFile < path.size() + 1) {
    // The caller's buffer is too small: its first two bytes say how large it must be.
    if (ofn.lpstrFile && ofn.nMaxFile >= 2) {
      const size_t needed = path.size() + 1;
      // Low byte first: a need of 300 bytes (0x012C) is stored as 0x2C, 0x01.
      ofn.lpstrFile[0] = static_cast<char>(needed & 0xFF);
      ofn.lpstrFile[1] = static_cast<char>((needed >> 8) & 0xFF);
    }
    LastError() = FNERR_BUFFERTOOSMALL;
    return false;
  }
  std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
  // With no backslash find_last_of gives npos, and adding 1 wraps it to 0, so the name starts at
  // the beginning.
  const size_t offset = path.find_last_of('\\') + 1;
  const std::string name = path.substr(offset);
  const size_t dot = name.find_last_of('.');
  ofn.nFileOffset = static_cast<WORD>(offset);
  // For "C:\a\b.txt" the name starts at 5 and its dot is at 1, so the extension starts at 7.
  // Without a dot the offset points at the closing NUL.
  ofn.nFileExtension = static_cast<WORD>(dot == std::string::npos ? path.size() : offset + dot + 1);
  if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
    // Unlike the full path, a title too long for its buffer is cut to fit rather than refused.
    const size_t n = std::min(name.size(), static_cast<size_t>(ofn.nMaxFileTitle - 1));
    std::memcpy(ofn.lpstrFileTitle, name.data(), n);
    ofn.lpstrFileTitle[n] = '\0';
  }
  ofn.nFilterIndex = static_cast<DWORD>(s.filter + 1);
  const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  // Compared without regard to case, so "TXT" matches "txt". Here and for the read-only flag the
  // bit is cleared as well as set, since the caller's Flags may already carry it from the input or
  // an earlier run.
  if (!s.defExt.empty() && lstrcmpiA(ext.c_str(), s.defExt.c_str()) != 0)
    ofn.Flags |= OFN_EXTENSIONDIFFERENT;
  else
    ofn.Flags &= ~static_cast<DWORD>(OFN_EXTENSIONDIFFERENT);
  if (IsDlgButtonChecked(s.dialog, chx1) == BST_CHECKED)
    ofn.Flags |= OFN_READONLY;
  else
    ofn.Flags &= ~static_cast<DWORD>(OFN_READONLY);
  return true;
}

// Handles OK in a fixed order: the selected row if the name box is empty, then a pattern, then a
// folder, and last a file name that must pass the checks in Flags. Each early return leaves the
// dialog open, apart from the one after StoreResult fails.
void PressOK(FileDialogState& s) {
  const std::string typed = TrimSpacesAndQuotes(TextOf(s.dialog, edt1));
  if (typed.empty()) {
    const LRESULT at = SendDlgItemMessageA(s.dialog, lst1, LB_GETCURSEL, 0, 0);
    if (at < 0 || static_cast<size_t>(at) >= s.entries.size()) return;
    // A copy, not a reference: Navigate rebuilds s.entries, and e.kind is read again after it.
    const Entry e = s.entries[static_cast<size_t>(at)];
    if (e.kind == kParent)
      Navigate(s, ParentOf(s.folder));
    else if (e.kind == kFolder)
      Navigate(s, Join(s.folder, e.name));
    else
      SetDlgItemTextA(s.dialog, edt1, e.name.c_str());
    // The name box now holds the file's name, so this second call takes the path for typed text
    // and runs all the checks.
    if (e.kind == kFile) PressOK(s);
    return;
  }
  if (HasWildcard(typed)) {
    // A pattern lists the folder through it instead of the type's patterns.
    std::string pattern = typed;
    const size_t slash = typed.find_last_of("\\/");
    if (slash != std::string::npos) {
      // Keeps the slash: "sub\*.txt" splits into "sub\" and "*.txt". That way "C:\*.txt" leaves
      // "C:\" and not a bare drive.
      const std::string where = typed.substr(0, slash + 1);
      pattern = typed.substr(slash + 1);
      Navigate(s, IsAbsolute(where) ? where : Join(s.folder, where));
    }
    // Set after Navigate, which has just listed the folder by the old patterns, hence the second
    // FillList. The pattern stays until the user picks a type in cmb1.
    s.typedPattern = pattern;
    FillList(s);
    SetDlgItemTextA(s.dialog, edt1, pattern.c_str());
    return;
  }
  std::string path = ChosenPath(s);
  // Tested before the default extension is added, so that typing a folder's name opens that
  // folder.
  if (IsFolder(path)) {
    Navigate(s, path);
    // Emptied so that the next OK acts on the row selected in the new folder.
    SetDlgItemTextA(s.dialog, edt1, "");
    return;
  }
  std::string name = NameOf(path);
  if (name.empty() || name.find_first_of("<>|\"") != std::string::npos) {
    Ask(s, kBadName, name, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Any dot in the name counts as an extension: with "txt" as default, "report" becomes
  // "report.txt" while "report.v2" stays. This has to come before the existence checks, which must
  // look at the final name.
  if (name.find('.') == std::string::npos && !s.defExt.empty()) {
    path += "." + s.defExt;
    name = NameOf(path);
  }
  const DWORD flags = s.ofn->Flags;
  const std::string folder = ParentOf(path);
  if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(folder)) {
    Ask(s, kPathMissing, path, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // False for a folder as well as for a missing path.
  const bool exists = IsFile(path);
  if (!s.save && (flags & OFN_FILEMUSTEXIST) && !exists) {
    Ask(s, kFileMissing, name, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!exists && (flags & OFN_CREATEPROMPT) && Ask(s, kCreatePrompt, path, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (s.save && exists && (flags & OFN_OVERWRITEPROMPT) &&
      Ask(s, kOverwritePrompt, path, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
    return;
  // Done before CDN_FILEOK so that the hook can read the result through lpOFN.
  if (!StoreResult(s, path)) {
    // The error code is already set; closing as a cancel makes the caller get FALSE and look it
    // up.
    s.failed = true;
    EndDialog(s.dialog, IDCANCEL);
    return;
  }
  // The hook may still refuse the name.
  if (Notify(s, CDN_FILEOK)) return;
  // Reached only for an accepted name, so cancelling or a refusal by the hook does not reach this
  // change of directory.
  if (!(flags & OFN_NOCHANGEDIR)) SetCurrentDirectoryA(folder.c_str());
  EndDialog(s.dialog, IDOK);
}

// Only a file's name goes into the name box; selecting a folder leaves what was typed there. The
// child is told in either case.
void SelectionChanged(FileDialogState& s) {
  const LRESULT at = SendDlgItemMessageA(s.dialog, lst1, LB_GETCURSEL, 0, 0);
  if (at >= 0 && static_cast<size_t>(at) < s.entries.size() && s.entries[static_cast<size_t>(at)].kind == kFile) {
    SetDlgItemTextA(s.dialog, edt1, s.entries[static_cast<size_t>(at)].name.c_str());
  }
  Notify(s, CDN_SELCHANGE);
}

// A double click opens a folder at once. For a file it acts as OK, which reads the name box that
// SelectionChanged filled when the row was selected.
void Activated(FileDialogState& s) {
  const LRESULT at = SendDlgItemMessageA(s.dialog, lst1, LB_GETCURSEL, 0, 0);
  if (at < 0 || static_cast<size_t>(at) >= s.entries.size()) return;
  const Entry e = s.entries[static_cast<size_t>(at)];
  if (e.kind == kParent)
    Navigate(s, ParentOf(s.folder));
  else if (e.kind == kFolder)
    Navigate(s, Join(s.folder, e.name));
  else
    PressOK(s);
}

// Returns the full length with its NUL even when the copy is cut or there is no buffer, so a
// caller can ask for the size first. "a.txt" into 4 bytes stores "a.t" and returns 6.
LRESULT CopyOut(const std::string& text, WPARAM size, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  if (out && size > 0) {
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
  }
  return static_cast<LRESULT>(text.size() + 1);
}

// A dialog procedure's own return value only says whether the message was handled; what
// SendMessage gives its caller must be put in DWLP_MSGRESULT.
INT_PTR Answer(HWND dialog, LRESULT value) {
  SetWindowLongPtrA(dialog, DWLP_MSGRESULT, value);
  return TRUE;
}

// A window's rectangle in its parent's client co-ordinates.
RECT RectInParent(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  ScreenToClient(GetParent(window), &corners[0]);
  ScreenToClient(GetParent(window), &corners[1]);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// A child template holding the place-holder stc32 says where the standard controls go: they move into its
// rectangle, which grows to hold them, and the child's controls right of it or below it move on by as much. The
// child then covers the whole dialog, behind the standard controls (a preview pane beside the file list).
void PlaceAroundStandardControls(HWND dialog, HWND child, HWND holder) {
  RECT client;
  GetClientRect(dialog, &client);
  const RECT place = RectInParent(holder);
  // How much the place-holder must grow to hold the dialog's client area, never less than 0. A
  // client 400 wide and a holder from 5 to 105 give dx = 300, so a control at 110 moves to 410.
  const int dx = std::max<int>(0, client.right - (place.right - place.left));
  const int dy = std::max<int>(0, client.bottom - (place.bottom - place.top));
  for (HWND c = GetWindow(child, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (c == holder) continue;
    const RECT r = RectInParent(c);
    const int x = r.left >= place.right ? r.left + dx : r.left;
    const int y = r.top >= place.bottom ? r.top + dy : r.top;
    if (x != r.left || y != r.top) SetWindowPos(c, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // All positions use the holder's old rectangle in place, taken before anything moved.
  SetWindowPos(holder, nullptr, 0, 0, place.right - place.left + dx, place.bottom - place.top + dy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // SWP_NOZORDER matters in both loops: changing the order of siblings while walking them with
  // GW_HWNDNEXT could skip or repeat a control.
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (c == child) continue;
    const RECT r = RectInParent(c);
    // Adding place.left and place.top lands the control inside the holder because the child is set
    // at the dialog's origin below, giving both the same co-ordinates.
    SetWindowPos(c, nullptr, r.left + place.left, r.top + place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT own;
  GetWindowRect(child, &own);
  // The larger of the child's grown width and what the shifted standard controls need. With dx =
  // 300, a child 200 wide gives 500, against 400 + 5 = 405.
  const int width = std::max<int>(own.right - own.left + dx, client.right + place.left);
  const int height = std::max<int>(own.bottom - own.top + dy, client.bottom + place.top);
  // At the bottom of the order, so the child does not cover the standard controls it now lies
  // under.
  SetWindowPos(child, HWND_BOTTOM, 0, 0, width, height, SWP_NOACTIVATE);
  RECT frame{0, 0, width, height};
  // Turns the wanted client size into an outer size with border and caption, which is what
  // SetWindowPos takes.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
  SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The explorer child: placed below the standard controls (or around them, when it holds stc32), with the dialog
// grown around it, before its hook hears of it; then every message goes to the hook.
INT_PTR CALLBACK ChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND dialog = GetParent(child);
  // Already set while the child is being created, because Initialise stores the pointer before it
  // calls MakeChild.
  FileDialogState* s = StateOf(dialog);
  if (!s) return FALSE;
  if (message == WM_INITDIALOG) {
    // From here on Notify can reach the child.
    s->child = child;
    if (HWND holder = GetDlgItem(child, stc32)) {
      PlaceAroundStandardControls(dialog, child, holder);
    } else {
      RECT own, client;
      GetWindowRect(child, &own);
      GetClientRect(dialog, &client);
      const int width = own.right - own.left, height = own.bottom - own.top;
      // Placed right under the old client area; the dialog then grows by the child's height, and
      // in width only if the child is wider.
      SetWindowPos(child, nullptr, 0, client.bottom, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
      RECT frame{0, 0, std::max<LONG>(client.right, width), client.bottom + height};
      AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
      SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if ((s->ofn->Flags & OFN_ENABLEHOOK) && s->ofn->lpfnHook) {
    return static_cast<INT_PTR>(s->ofn->lpfnHook(child, message, wParam, lParam));
  }
  return message == WM_INITDIALOG;
}

// The child's template comes from memory (hInstance is then a handle to the template), from the
// caller's resources, or is an empty one, so that a hook without a template still gets a window
// for its messages.
void MakeChild(FileDialogState& s) {
  const DWORD flags = s.ofn->Flags;
  DialogTemplate parsed;
  bool have = false;
  if (flags & OFN_ENABLETEMPLATEHANDLE) {
    have = ParseDialogTemplate(reinterpret_cast<const void*>(s.ofn->hInstance), 0x100000, &parsed);
  } else if (flags & OFN_ENABLETEMPLATE) {
    HRSRC found = FindResourceA(s.ofn->hInstance, s.ofn->lpTemplateName, RT_DIALOG);
    HGLOBAL data = found ? LoadResource(s.ofn->hInstance, found) : nullptr;
    have = data && ParseDialogTemplate(LockResource(data), SizeofResource(s.ofn->hInstance, found), &parsed);
  } else {
    orv::platform::DialogTemplateWriter empty(0, 0, 0, 0, 0, 0, "");
    have = ParseDialogTemplate(empty.Get(), 0x100000, &parsed);
  }
  if (!have) {
    LastError() = CDERR_NOTEMPLATE;
    return;
  }
  // A template written as a pop-up would open as a separate window, so those styles are removed.
  // DS_CONTROL lets the keyboard move between its controls and the dialog's.
  parsed.style = (parsed.style & ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER)) |
                 WS_CHILD | WS_VISIBLE | DS_CONTROL | WS_CLIPSIBLINGS;
  // ChildProc decides the final place, so the template's own position is dropped.
  parsed.x = 0;
  parsed.y = 0;
  orv::platform::DialogTemplateWriter writer(parsed);
  const HINSTANCE instance = (flags & OFN_ENABLETEMPLATE) ? s.ofn->hInstance : nullptr;
  // The hook gets this last argument as the lParam of its WM_INITDIALOG, so it sees the caller's
  // OPENFILENAMEA and not the internal state.
  CreateDialogIndirectParamA(instance, writer.Get(), s.dialog, ChildProc, reinterpret_cast<LPARAM>(s.ofn));
}

// Fills the controls from the caller's structure. The order counts: the state pointer comes first
// because StateOf needs it, and the child last because it is laid out against the finished dialog.
void Initialise(HWND dialog, FileDialogState& s) {
  s.dialog = dialog;
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&s));
  HWND types = GetDlgItem(dialog, cmb1);
  for (const Filter& f : s.filters)
    SendMessageA(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
  SendMessageA(types, CB_SETCURSEL, s.filter, 0);
  if (s.ofn->Flags & OFN_READONLY) CheckDlgButton(dialog, chx1, BST_CHECKED);

  // Where to start: the folder of a path given as the initial name, else the initial folder, else the current one.
  std::string initial = s.ofn->lpstrFile ? s.ofn->lpstrFile : "";
  std::string folder;
  // "C:\a\b.txt" starts in "C:\a" with "b.txt" in the name box. If the parent is not a folder, the
  // text stays whole and the next choice of folder applies.
  if (initial.find_first_of("\\/") != std::string::npos) {
    const std::string full = FullWindowsPath(initial.c_str());
    if (IsFolder(ParentOf(full))) {
      folder = ParentOf(full);
      initial = NameOf(full);
    }
  }
  if (folder.empty() && s.ofn->lpstrInitialDir && *s.ofn->lpstrInitialDir && IsFolder(s.ofn->lpstrInitialDir))
    folder = s.ofn->lpstrInitialDir;
  if (folder.empty()) folder = CurrentWindowsDirectory();
  SetDlgItemTextA(dialog, edt1, initial.c_str());
  // No notification yet, as the child does not exist; FileDialogProc sends CDN_FOLDERCHANGE once
  // set-up is done.
  Navigate(s, folder, false);

  if (s.explorer && (s.ofn->Flags & (OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE))) MakeChild(s);
}

// The dialog has its final size only once the child and its hook have grown it: it is centred again then, over
// the screen's work area, and kept on it.
void CentreInWorkArea(HWND dialog) {
  const RECT area = orv::platform::WorkArea();
  RECT r;
  GetWindowRect(dialog, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  // The max keeps the left edge visible when the dialog is wider than the area: 1200 in an area
  // from 0 to 1000 gives -100, raised to 0. The same holds for the top.
  const int x = std::max<int>(area.left, area.left + (area.right - area.left - width) / 2);
  const int y = std::max<int>(area.top, area.top + (area.bottom - area.top - height) / 2);
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK FileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // The state arrives in lParam with WM_INITDIALOG; messages before that find no pointer and get
  // FALSE.
  FileDialogState* s = message == WM_INITDIALOG ? reinterpret_cast<FileDialogState*>(lParam) : StateOf(dialog);
  if (!s) return FALSE;
  // An old-style hook hears of everything first.
  const bool oldHook = !s->explorer && (s->ofn->Flags & OFN_ENABLEHOOK) && s->ofn->lpfnHook;
  if (message == WM_INITDIALOG) {
    Initialise(dialog, *s);
    // Given the caller's structure as lParam, not the internal state. It runs before the centring,
    // so a hook that resizes the dialog is taken into account.
    if (oldHook) s->ofn->lpfnHook(dialog, message, wParam, reinterpret_cast<LPARAM>(s->ofn));
    CentreInWorkArea(dialog);
    Notify(*s, CDN_INITDONE);
    Notify(*s, CDN_FOLDERCHANGE);
    SetFocus(GetDlgItem(dialog, edt1));
    SendDlgItemMessageA(dialog, edt1, EM_SETSEL, 0, -1);
    // FALSE because the focus has just been set; TRUE would let the system move it to the default
    // control.
    return FALSE;
  }
  if (oldHook) {
    // A non-zero answer ends the message here, so an old-style hook can replace any of the
    // handling below.
    if (const UINT_PTR handled = s->ofn->lpfnHook(dialog, message, wParam, lParam))
      return static_cast<INT_PTR>(handled);
  }
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (id == IDOK && code == BN_CLICKED)
        PressOK(*s);
      else if (id == IDCANCEL && code == BN_CLICKED)
        EndDialog(dialog, IDCANCEL);
      else if (id == psh1 && code == BN_CLICKED)
        Navigate(*s, ParentOf(s->folder));
      else if (id == lst1 && code == LBN_SELCHANGE)
        SelectionChanged(*s);
      else if (id == lst1 && code == LBN_DBLCLK)
        Activated(*s);
      else if (id == cmb1 && code == CBN_SELCHANGE) {
        const LRESULT at = SendDlgItemMessageA(dialog, cmb1, CB_GETCURSEL, 0, 0);
        if (at >= 0) s->filter = static_cast<size_t>(at);
        // Picking a type ends a typed pattern, which would otherwise still win in ActivePatterns.
        s->typedPattern.clear();
        FillList(*s);
        Notify(*s, CDN_TYPECHANGE);
      } else if (id == cmb2 && code == CBN_SELCHANGE) {
        const LRESULT at = SendDlgItemMessageA(dialog, cmb2, CB_GETCURSEL, 0, 0);
        if (at >= 0 && static_cast<size_t>(at) < s->levels.size()) Navigate(*s, s->levels[static_cast<size_t>(at)]);
      } else if (id == pshHelp && code == BN_CLICKED) {
        Notify(*s, CDN_HELP);
      } else {
        return FALSE;
      }
      return TRUE;
    }
    case CDM_GETSPEC:
      // Gives the text as typed, while CDM_GETFILEPATH resolves it to a full path. In these
      // requests wParam is the buffer's size and lParam the buffer.
      return Answer(dialog, CopyOut(TrimSpacesAndQuotes(TextOf(dialog, edt1)), wParam, lParam));
    case CDM_GETFILEPATH:
      return Answer(dialog, CopyOut(ChosenPath(*s), wParam, lParam));
    case CDM_GETFOLDERPATH:
      return Answer(dialog, CopyOut(s->folder, wParam, lParam));
    case CDM_SETCONTROLTEXT:
      SetDlgItemTextA(dialog, static_cast<int>(wParam), reinterpret_cast<LPCSTR>(lParam));
      return Answer(dialog, 0);
    case CDM_HIDECONTROL:
      ShowWindow(GetDlgItem(dialog, static_cast<int>(wParam)), SW_HIDE);
      return Answer(dialog, 0);
    case CDM_SETDEFEXT:
      // Copied into the state, so the text need not outlive the message; null clears it. PressOK
      // and StoreResult use the new value from then on.
      s->defExt = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      return Answer(dialog, 0);
    default:
      return FALSE;
  }
}

// The dialog's layout in dialog units; the child template, if any, goes below it.
LPCDLGTEMPLATE DialogTemplateFor(orv::platform::DialogTemplateWriter& t, const FileDialogState& s) {
  const DWORD flags = s.ofn->Flags;
  const DWORD edge = WS_EX_CLIENTEDGE;
  // The order of the items is the tab order, and a label's shortcut key goes to the control after
  // it, so each label must stay just ahead of its box.
  t.Item("Static", "&Konum:", stc4, SS_LEFT | WS_VISIBLE, 7, 8, 40, 8);
  t.Item("ComboBox", "", cmb2, CBS_DROPDOWNLIST | WS_TABSTOP | WS_VISIBLE, 48, 6, 170, 120);
  t.Item("Button", "&Yukarı", psh1, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 224, 5, 49, 14);
  const DWORD multi = (flags & OFN_ALLOWMULTISELECT) ? LBS_EXTENDEDSEL : 0;
  t.Item("ListBox", "", lst1, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE | multi, 7, 24,
         266, 92, edge);
  t.Item("Static", "Dosya &adı:", stc3, SS_LEFT | WS_VISIBLE, 7, 124, 50, 8);
  t.Item("Edit", "", edt1, ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE, 60, 122, 158, 12, edge);
  t.Item("Button", s.save ? "&Kaydet" : "&Aç", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 224, 121, 49, 14);
  t.Item("Static", "Dosya &türü:", stc2, SS_LEFT | WS_VISIBLE, 7, 142, 50, 8);
  t.Item("ComboBox", "", cmb1, CBS_DROPDOWNLIST | WS_TABSTOP | WS_VISIBLE, 60, 140, 158, 100);
  t.Item("Button", "İptal", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 224, 139, 49, 14);
  const bool readOnly = !(flags & OFN_HIDEREADONLY);
  // Created even when hidden, so that Initialise can check it and StoreResult can read it whatever
  // the flags say.
  t.Item("Button", "&Salt okunur aç", chx1, BS_AUTOCHECKBOX | WS_TABSTOP | (readOnly ? WS_VISIBLE : 0), 60, 157, 120,
         10);
  const bool help = (flags & OFN_SHOWHELP) != 0;
  t.Item("Button", "&Yardım", pshHelp, BS_PUSHBUTTON | WS_TABSTOP | (help ? WS_VISIBLE : 0), 224, 157, 49, 14);
  return t.Get();
}

// Checks the structure, runs the modal dialog over a state built from it and returns TRUE only for
// an accepted name. On FALSE the error code tells a plain cancel (0) from a failure.
BOOL RunFileDialog(LPOPENFILENAMEA ofn, bool save) {
  LastError() = 0;
  if (!ofn || ofn->lStructSize < sizeof(OPENFILENAMEA)) {
    LastError() = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if ((ofn->Flags & OFN_ENABLEHOOK) && !ofn->lpfnHook) {
    LastError() = CDERR_NOHOOK;
    return FALSE;
  }
  FileDialogState s;
  s.ofn = ofn;
  s.save = save;
  s.explorer = (ofn->Flags & OFN_EXPLORER) != 0;
  s.filters = ParseFilters(ofn->lpstrFilter);
  // An index of 0 or past the end leaves the first filter chosen; 3 becomes 2.
  if (ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= s.filters.size()) s.filter = ofn->nFilterIndex - 1;
  s.defExt = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
  const char* title = ofn->lpstrTitle ? ofn->lpstrTitle : (save ? kSaveTitle : kOpenTitle);
  // The check box and Help share the bottom row, from 157 to 171 at most, which needs the height
  // of 174. Without both, the lowest button ends at 153 and 160 is enough.
  const bool tall = !(ofn->Flags & OFN_HIDEREADONLY) || (ofn->Flags & OFN_SHOWHELP);
  orv::platform::DialogTemplateWriter t(DS_MODALFRAME | DS_3DLOOK | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                                        0, 0, 280, tall ? 174 : 160, title);
  const INT_PTR result = DialogBoxIndirectParamA(nullptr, DialogTemplateFor(t, s), ofn->hwndOwner, FileDialogProc,
                                                 reinterpret_cast<LPARAM>(&s));
  // -1 means the dialog could not be created; a more exact code set earlier is kept.
  if (result == -1 && !LastError()) LastError() = CDERR_INITIALIZATION;
  return result == IDOK && !s.failed;
}

}  // namespace

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) { return RunFileDialog(ofn, false); }

BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) { return RunFileDialog(ofn, true); }

// Gives the name without folder and extension: "C:\a\b.tar.gz" gives "b.tar". Returns 0 when
// copied, -1 for a null path or one ending in a slash, and otherwise the size needed with its NUL,
// leaving the buffer untouched.
short GetFileTitleA(LPCSTR file, LPSTR title, WORD size) {
  if (!file) return -1;
  std::string name = NameOf(file);
  const size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  if (name.empty()) return -1;
  const size_t dot = name.find_last_of('.');
  // A dot in first place is part of the name, so ".profile" stays whole.
  if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
  if (!title || size < name.size() + 1) return static_cast<short>(name.size() + 1);
  std::memcpy(title, name.c_str(), name.size() + 1);
  return 0;
}

// Reading does not clear the code; the next dialog run does.
DWORD CommDlgExtendedError() { return LastError(); }

namespace orv::platform {
// Lets code outside this file report its failures through the same CommDlgExtendedError.
void SetCommonDialogError(DWORD error) { LastError() = error; }
}  // namespace orv::platform
