// The main frame's project commands: a new project, opening, closing, saving and importing one, the four recent
// files in the registry and the menu, a dropped project file, and the settings files.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FileUtils.h"
#include "foundation/ShellServices.h"
#include "foundation/ShownPath.h"
#include "foundation/TextUtils.h"
#include "model/GpdProject.h"
#include "model/ObjectSettings.h"
#include "model/Orv6Import.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/win32.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/MainFrame.h"
#include "shell/OrvApp.h"
#include "shell/PreviewFileDlg.h"
#include "shell/SplashWnd.h"
#include "shell/ProjectInfoDlg.h"
#include "shell/StoryTableDlg.h"
#include "ui/BaseDialog.h"
#include "ui/OrvFileDlg.h"

namespace {

constexpr DWORD kFileDialogFlags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
constexpr char kRecentSection[] = "MRU";
constexpr int kRecentCount = 4;
// A recent-file entry holds at most this many characters.
constexpr int kRecentPathLength = 1023;
// A dropped file's name is read into this many bytes.
constexpr UINT kDropPathSize = 1024;

std::string StringOf(UINT id) {
  char* text = LoadStringAlloc(id);
  std::string result = text ? text : "";
  std::free(text);
  return result;
}

std::string RecentKey(int index) { return "mru" + std::to_string(index + 1); }

std::string ReadRecent(int index) {
  CWinApp* app = AfxGetApp();
  if (!app) return "";
  std::string path = static_cast<LPCTSTR>(app->GetProfileString(kRecentSection, RecentKey(index).c_str(), ""));
  if (path.size() > kRecentPathLength) path.resize(kRecentPathLength);
  return path;
}

bool SameSpelling(const std::string& a, const std::string& b) { return ::lstrcmpiA(a.c_str(), b.c_str()) == 0; }

// The path the user picked in a file dialog; empty on Cancel.
std::string AskForFile(CFileDialog& dialog, UINT titleId) {
  const std::string title = titleId ? StringOf(titleId) : std::string();
  if (!title.empty()) dialog.m_ofn.lpstrTitle = title.c_str();
  if (dialog.DoModal() != IDOK) return "";
  return static_cast<LPCTSTR>(dialog.GetPathName());
}

void ShowWithPath(HWND owner, UINT id, LPCSTR path, UINT type) {
  const std::string shown = ShownPath(path);
  std::vector<char> text(RES_STRING_SIZE + shown.size(), '\0');  // the message's one %s is the path
  FormatResString(text.data(), text.size(), id, shown.c_str());
  ShowMessageTextFor(owner, text.data(), type);
}

// Whether the project file reads to its end; one that does not is refused with its message. The file is read into a
// project of its own, so the open project, its windows and the program's settings stay as they are.
bool ReadsAsProject(LPCSTR path) {
  // Reading sets the settings words every project file carries; a refused file must not leave its own behind.
  std::unique_ptr<CObjectSettings> kept;
  if (g_objectSettings) kept = std::make_unique<CObjectSettings>(*g_objectSettings);
  CProject probe;
  const bool read = probe.Load(false, path, true) && probe.GetStoryCount() > 0;
  probe.Clear();
  if (kept) *g_objectSettings = *kept;
  return read;
}

// The same for a GPD file, whose layout the check has passed: its objects are read, each held to the ranges of its
// sheets, into a project of its own that the reader takes for the open one while it reads. A file refused is told
// with its message.
bool ReadsAsGpdProject(LPCSTR path) {
  CProject* open = GetOpenProject();
  CProject probe;
  SetOpenProject(&probe);
  const bool read = LoadGpdFile(path);
  probe.Clear();
  SetOpenProject(open);
  return read;
}

// Hides every tool tip showing: the window or button it pointed at may have gone with the project.
void HideToolTips() {
  ::EnumWindows(
      [](HWND window, LPARAM) -> BOOL {
        char name[32] = {};
        if (::GetClassNameA(window, name, sizeof name) > 0 && std::strcmp(name, TOOLTIPS_CLASS) == 0)
          ::SendMessageA(window, TTM_POP, 0, 0);
        return TRUE;
      },
      0);
}

void DeleteOpenProject() {
  CProject* project = GetOpenProject();
  if (!project) return;
  SetOpenProject(nullptr);
  project->Clear();
  delete project;
}

}  // namespace

// The recent files

void UpdateMruList(CMainFrame* frame, LPCSTR path) {
  COrvMenuBar* menu = frame ? frame->GetMenuBar() : nullptr;
  if (menu)
    for (UINT id = ID_FIRST_RECENT_FILE; id <= ID_LAST_RECENT_FILE; ++id) menu->RemoveCommandItems(id);
  std::string entries[kRecentCount];
  for (int i = 0; i < kRecentCount; ++i) entries[i] = ReadRecent(i);
  if (path && *path) {
    std::string newest = path;
    if (newest.size() > kRecentPathLength) newest.resize(kRecentPathLength);
    // The entry the path already has moves to the top; a new path pushes the oldest out.
    int found = kRecentCount - 1;
    for (int i = 0; i < kRecentCount - 1; ++i)
      if (SameSpelling(entries[i], newest)) {
        found = i;
        break;
      }
    for (int i = found; i > 0; --i) entries[i] = entries[i - 1];
    entries[0] = newest;
    if (CWinApp* app = AfxGetApp())
      for (int i = 0; i < kRecentCount; ++i)
        app->WriteProfileString(kRecentSection, RecentKey(i).c_str(), entries[i].c_str());
  }
  if (!menu) return;
  for (int i = 0; i < kRecentCount; ++i)
    if (!entries[i].empty())
      menu->InsertRecentFileItem(0, ID_FIRST_RECENT_FILE + static_cast<UINT>(i), std::to_string(i + 1).c_str(),
                                 ShownPath(entries[i].c_str()).c_str());
}

void CMainFrame::OpenMRU(UINT item, bool reportMissing) {
  if (item < ID_FIRST_RECENT_FILE || item > ID_LAST_RECENT_FILE) return;
  const std::string path = ReadRecent(static_cast<int>(item - ID_FIRST_RECENT_FILE));
  if (!path.empty()) OpenProjectFile(path.c_str(), reportMissing);
}

// Opening and replacing

bool CMainFrame::OpenProjectFile(LPCSTR path, bool reportMissing) {
  if (!path || !FileExists(path)) {
    if (reportMissing) ShowWithPath(m_hWnd, IDS_NOT_FOUND, path, MB_OK | MB_ICONINFORMATION);
    UpdateTitle();
    return false;
  }
  auto* project = new CProject(true, path);
  if (project->GetStoryCount() == 0) {
    delete project;
    SetOpenProject(nullptr);
    // The project the title named is gone even though none took its place.
    UpdateTitle();
    return false;
  }
  SetOpenProject(project);
  project->ReopenWindows();
  project->RedrawAll(true);
  UpdateTitle();
  if (project->m_workingMode == WORKING_MODE_CEILING) {
    project->m_workingMode = WORKING_MODE_FLOOR_PLAN;
    project->ToggleWorkingMode();
  }
  UpdateMruList(this, path);
  // Reopening and regenerating the windows is no change of the user's: the project as it stands now is the one
  // later work is told against.
  project->TakeSavedState();
  return true;
}

bool CMainFrame::ReplaceProject() {
  if (!CloseAllChildren()) return false;
  DeleteOpenProject();
  // Nothing the closed project's windows asked for or pointed at stays on screen.
  ShowPrompt("");
  HideToolTips();
  return true;
}

bool CMainFrame::ConfirmDiscardProject() {
  CProject* project = GetOpenProject();
  if (!project || !project->HasUnsavedChanges()) return true;
  char question[RES_STRING_SIZE + PROJECT_NAME_SIZE];
  FormatResString(question, sizeof question, IDS_SAVE_CHANGES, project->m_name);
  switch (ShowMessageTextFor(m_hWnd, question, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return SaveProject();
    case IDNO:
      return true;
    default:
      return false;
  }
}

// The project commands

BOOL CMainFrame::OnProjectCommand(UINT command) {
  switch (command) {
    case ID_NEW_PROJECT:
    case ID_OPEN_PROJECT:
    case ID_LOAD_GPD:
    case ID_IMPORT_ORV6:
      // The user has chosen a project: the last one is not opened when the splash window goes.
      CancelStartProject();
      break;
    default:
      if (command >= ID_FIRST_RECENT_FILE && command <= ID_LAST_RECENT_FILE) CancelStartProject();
      break;
  }
  switch (command) {
    case ID_NEW_PROJECT:
      OnNewProject();
      break;
    case ID_OPEN_PROJECT:
      OnOpenProject();
      break;
    case ID_CLOSE_PROJECT:
      OnCloseProject();
      break;
    case ID_SAVE_PROJECT:
      if (GetOpenProject()) SaveProject();
      break;
    case ID_SAVE_PROJECT_AS:
      if (GetOpenProject()) SaveProjectAs();
      break;
    case ID_LOAD_GPD:
      OnLoadGpd();
      break;
    case ID_SAVE_GPD:
      OnSaveGpd();
      break;
    case ID_IMPORT_ORV6:
      ImportOrv6Project();
      break;
    case ID_LOAD_SETTINGS:
      OnLoadSettings();
      break;
    case ID_SAVE_SETTINGS:
      OnSaveSettings();
      break;
    default:
      if (command < ID_FIRST_RECENT_FILE || command > ID_LAST_RECENT_FILE) return FALSE;
      OnRecentFile(command);
      break;
  }
  return TRUE;
}

void CMainFrame::OnNewProject() {
  if (!ConfirmDiscardProject() || !ReplaceProject()) return;
  auto* project = new CProject;
  project->InitNew(StringOf(IDS_UNTITLED_PROJECT_NAME).c_str());
  SetOpenProject(project);
  ShowPrompt("");
  if (CStory* base = project->GetStory(0)) base->ShowPlanWindow(false);
  UpdateTitle();
  if (g_objectSettings) {
    // The lights and cameras of the new project count from 1 again, and their symbols take colour 1.
    for (CLightSettings* block : {&g_objectSettings->m_light1, &g_objectSettings->m_light2}) {
      block->m_number = 1;
      block->m_drawingColor = 1;
    }
  }
  if (project->m_workingMode != WORKING_MODE_CEILING) project->ToggleWorkingMode();
  UpdateTitle();
  project->TakeSavedState();
}

void CMainFrame::OnOpenProject() {
  const std::string filter = StringOf(IDS_PROJECT_FILTER);
  CPreviewFileDlg dialog(TRUE, "PRJ", nullptr, kFileDialogFlags, filter.c_str(), this);
  const std::string path = AskForFile(dialog, IDS_OPEN_PROJECT_TITLE);
  // The file is checked before the open project goes, so a damaged one costs nothing.
  if (!path.empty() && ReadsAsProject(path.c_str()) && ConfirmDiscardProject() && ReplaceProject())
    OpenProjectFile(path.c_str(), true);
  ShowPrompt("");
}

void CMainFrame::OnCloseProject() {
  if (!ConfirmDiscardProject() || !ReplaceProject()) return;
  UpdateTitle();
}

void CMainFrame::OnRecentFile(UINT item) {
  const std::string path = ReadRecent(static_cast<int>(item - ID_FIRST_RECENT_FILE));
  if (path.empty()) return;
  // A file gone or damaged since it was listed is told before the open project goes.
  if (!FileExists(path.c_str())) {
    ShowWithPath(m_hWnd, IDS_NOT_FOUND, path.c_str(), MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (!ReadsAsProject(path.c_str()) || !ConfirmDiscardProject() || !ReplaceProject()) return;
  // The path read before the question: saving the open project under a new name on the way puts that name first.
  OpenProjectFile(path.c_str(), true);
}

void CMainFrame::OnDropFiles(HDROP hDropInfo) {
  char path[kDropPathSize] = "";
  ::DragQueryFileA(hDropInfo, 0, path, kDropPathSize);
  ::DragFinish(hDropInfo);
  char extension[kDropPathSize] = "";
  if (!GetFileExtension(path, extension, sizeof extension) || std::strcmp(extension, "prj") != 0) {
    ShowMessageByIdFor(m_hWnd, IDS_UNKNOWN_FILE_FORMAT, MB_OK | MB_ICONINFORMATION);
    return;
  }
  CancelStartProject();
  if (!ReadsAsProject(path) || !ConfirmDiscardProject() || !ReplaceProject()) return;
  OpenProjectFile(path, true);
}

// Saving

bool CMainFrame::SaveProject() {
  CProject* project = GetOpenProject();
  if (!project) return false;
  if (!project->m_path[0]) return SaveProjectAs();
  const std::string path = project->m_path;
  // The file names the plan the user was working in, so that a preview of the file shows it.
  project->m_activeWindowIndex = project->IndexOfWindow(activeDrawingWindow);
  Sha256Digest written;
  if (!project->Write(path.c_str(), &written)) {
    ShowWithPath(m_hWnd, IDS_FILE_NOT_WRITTEN, path.c_str(), MB_OK | MB_ICONWARNING);
    return false;
  }
  project->TakeSavedState(written);
  UpdateTitle();
  return true;
}

bool CMainFrame::SaveProjectAs() {
  CProject* project = GetOpenProject();
  if (!project) return false;
  const std::string filter = StringOf(IDS_PROJECT_FILTER);
  COrvFileDlg dialog(FALSE, "PRJ", project->m_path[0] ? project->m_path : nullptr, kFileDialogFlags, filter.c_str(),
                     this);
  const std::string path = AskForFile(dialog, 0);
  if (path.empty()) return false;
  // The file names the plan the user was working in, so that a preview of the file shows it.
  project->m_activeWindowIndex = project->IndexOfWindow(activeDrawingWindow);
  Sha256Digest written;
  if (!project->Write(path.c_str(), &written)) {
    ShowWithPath(m_hWnd, IDS_FILE_NOT_WRITTEN, path.c_str(), MB_OK | MB_ICONWARNING);
    return false;
  }
  project->TakeSavedState(written);
  UpdateTitle();
  // The project now lives under the new name: that is the file to reopen.
  UpdateMruList(this, path.c_str());
  return true;
}

void CMainFrame::OnSaveGpd() {
  if (!GetOpenProject()) return;
  const std::string filter = StringOf(IDS_GPD_FILTER);
  COrvFileDlg dialog(FALSE, "GPD", nullptr, kFileDialogFlags, filter.c_str(), this);
  const std::string path = AskForFile(dialog, 0);
  if (path.empty()) return;
  CWaitCursor wait;
  if (!SaveGpdFile(path.c_str())) ShowWithPath(m_hWnd, IDS_FILE_NOT_WRITTEN, path.c_str(), MB_OK | MB_ICONWARNING);
}

// Imports

void CMainFrame::OnLoadGpd() {
  const std::string filter = StringOf(IDS_GPD_FILTER);
  COrvFileDlg dialog(TRUE, "GPD", nullptr, kFileDialogFlags, filter.c_str(), this);
  const std::string path = AskForFile(dialog, IDS_LOAD_GPD_TITLE);
  if (path.empty()) return;
  // The file is checked, and read aside, before the open project goes, so a damaged one costs nothing.
  if (!CheckGpdFile(path.c_str(), true) || !ReadsAsGpdProject(path.c_str())) return;
  if (!ConfirmDiscardProject() || !CloseAllChildren()) return;
  DeleteOpenProject();
  UpdateTitle();
  OnNewProject();
  if (!CloseAllChildren()) return;
  {
    CWaitCursor wait;
    LoadGpdFile(path.c_str());
  }
  // What the file brought is the project's starting state, as an opened file's is.
  if (CProject* project = GetOpenProject()) project->TakeSavedState();
  UpdateTitle();
}

void CMainFrame::ImportOrv6Project() {
  if (ShowMessageByIdFor(m_hWnd, IDS_CONFIRM_ORV6_IMPORT, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (!ConfirmDiscardProject() || !ReplaceProject()) return;
  UpdateTitle();
  OnNewProject();
  if (!CloseAllChildren()) return;
  CWaitCursor wait;
  const std::string folder = g_app ? std::string(g_app->programFolder) : ShellServices().ProgramFolder();
  ImportOrv6Storeys((folder + "\\_kot.txt").c_str());
  ImportOrv6Axes((folder + "\\_aks.txt").c_str());
  ImportOrv6Columns((folder + "\\_kolon.txt").c_str());
  ImportOrv6Beams((folder + "\\_kiris.txt").c_str());
  ImportOrv6Finish();
}

// Settings files

void CMainFrame::OnLoadSettings() {
  if (!g_app) return;
  const std::string filter = StringOf(IDS_SETTINGS_FILTER);
  COrvFileDlg dialog(TRUE, "SET", nullptr, kFileDialogFlags, filter.c_str(), this);
  const std::string path = AskForFile(dialog, IDS_LOAD_SETTINGS_TITLE);
  if (path.empty()) return;
  if (!g_app->LoadSettingsFile(path.c_str(), false, true)) return;
  // The settings may bring another unit weight of concrete, which the floor slabs' dead loads hold.
  if (CProject* project = GetOpenProject()) project->RedrawAll(false);
  ShowWithPath(m_hWnd, IDS_SETTINGS_LOADED, path.c_str(), MB_OK | MB_ICONINFORMATION);
}

void CMainFrame::OnSaveSettings() {
  if (!g_app) return;
  const std::string filter = StringOf(IDS_SETTINGS_FILTER);
  COrvFileDlg dialog(FALSE, "SET", nullptr, kFileDialogFlags, filter.c_str(), this);
  const std::string path = AskForFile(dialog, IDS_LOAD_SETTINGS_TITLE);
  if (path.empty()) return;
  g_app->SaveSettingsFile(path.c_str(), false, true);
}

// The storey table

BOOL CMainFrame::OnStoreyTable(UINT) {
  if (!GetOpenProject()) return TRUE;
  CStoryTableDlg dialog(this);
  DoModalRefocus(dialog);
  return TRUE;
}

// The project information

BOOL CMainFrame::OnProjectGeneral(UINT) {
  if (!GetOpenProject()) return TRUE;
  CProjectInfoDlg dialog(this);
  DoModalRefocus(dialog);
  return TRUE;
}
