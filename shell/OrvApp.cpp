// The application object: its construction with the settings records and tables, the program folder, the settings
// file, the main frame's start, idle work, the modifier keys, the caches and the services of the layers below.
#include "shell/OrvApp.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ColourPalette.h"
#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/DesignSettings.h"
#include "model/DrawingTables.h"
#include "model/GeneralOptions.h"
#include "model/GuardedSave.h"
#include "model/LayerTable.h"
#include "model/ModelHelpers.h"
#include "model/ObjectSettings.h"
#include "model/OutputState.h"
#include "model/Project.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/AboutDlg.h"
#include "shell/MainFrame.h"
#include "shell/SplashWnd.h"
#include "ui/BaseDialog.h"
#include "ui/DraftingServices.h"
#include "ui/ProgramHelp.h"

COrvApp* g_app = nullptr;

BEGIN_MESSAGE_MAP(COrvApp, CWinApp)
ON_COMMAND(ID_HELP_CONTENTS, OnHelpContents)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
END_MESSAGE_MAP()

namespace {

// A cached library element under the file name it was read from.
struct CachedLibraryBlock {
  char name[128];
  CLibraryElement* element;
};

// The application's title, which is also its registry profile name.
LPCSTR ApplicationTitle() {
  static char title[SHORT_STRING_SIZE];
  LoadStringTo(IDS_APP_TITLE, title);
  return title;
}

// Copies at most FOLDER_TEXT_SIZE - 1 characters.
void SetFolderText(char* field, const std::string& text) {
  std::strncpy(field, text.c_str(), FOLDER_TEXT_SIZE - 1);
  field[FOLDER_TEXT_SIZE - 1] = '\0';
}

std::string CurrentFolder() {
  char folder[FOLDER_TEXT_SIZE] = "";
  ::GetCurrentDirectoryA(FOLDER_TEXT_SIZE - 1, folder);
  return folder;
}

bool HasSubFolder(const std::string& folder, LPCSTR name) {
  WIN32_FIND_DATAA found;
  HANDLE search = ::FindFirstFileA((folder + "\\" + name).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  ::FindClose(search);
  return true;
}

bool IsProgramFolder(const std::string& folder) { return HasSubFolder(folder, "RUD") && HasSubFolder(folder, "STAIR"); }

}  // namespace

// Construction and end

COrvApp::COrvApp() : CWinApp(ApplicationTitle()) {
  // Named line types are looked up by every drawing window in the application's tables (CShellModelServices).
  drawingTables = CreateDrawingTables();
  g_app = this;
  SetShellServices(&m_services);
  g_printing = 0;

  g_objectSettings = new CObjectSettings;
  g_designSettings = new CDesignSettings;
  g_generalOptions = new CGeneralOptions;

  FindProgramFolder();
  workingFolder[0] = '\0';
  BuildColourTable(g_screenColours.data());
  g_penWidths.fill(0.5);
  g_layerTable = nullptr;
  LoadSettingsFile(SETTINGS_FILE_NAME, true, false);

  renderMode = 0;
  copyBuffer = CLinkedList::Create();
  libraryBlocks = CLinkedList::Create();
  bitmapCache = CLinkedList::Create();
  SetOpenProject(nullptr);
  analysisAbort = 0;
}

COrvApp::~COrvApp() {
  // A splash window still showing goes with the program, opening nothing.
  CloseSplashWindow();
  delete g_layerTable;
  g_layerTable = nullptr;
  // A program that ends without the main frame's shut-down (a failed start) still leaves nothing behind.
  ClearLibraryBlocks();
  if (libraryBlocks) libraryBlocks->Free();
  libraryBlocks = nullptr;
  ClearBitmapCache();
  if (bitmapCache) bitmapCache->Free();
  bitmapCache = nullptr;
  if (copyBuffer) {
    FreeNamedObjects(copyBuffer);
    copyBuffer->Destroy();
  }
  copyBuffer = nullptr;
  if (CProject* project = GetOpenProject()) {
    SetOpenProject(nullptr);
    project->Clear();
    delete project;
  }
  FreeDrawingTables(drawingTables);
  drawingTables = nullptr;
  FreeSettingsRecords();
  if (&ShellServices() == &m_services) SetShellServices(nullptr);
  if (g_app == this) g_app = nullptr;
}

// The program folder

void COrvApp::FindProgramFolder() {
  const std::string current = CurrentFolder();
  if (IsProgramFolder(current)) {
    SetFolderText(programFolder, current);
    return;
  }
  char executable[FOLDER_TEXT_SIZE] = "";
  ::GetModuleFileNameA(nullptr, executable, FOLDER_TEXT_SIZE);
  if (char* slash = std::strrchr(executable, '\\')) {
    *slash = '\0';
    if (IsProgramFolder(executable)) {
      SetFolderText(programFolder, executable);
      return;
    }
  }
  SetFolderText(programFolder, current);
}

std::string COrvApp::PathOf(LPCSTR name, bool inProgramFolder) const {
  if (!inProgramFolder) return name ? name : "";
  return std::string(programFolder) + "\\" + (name ? name : "");
}

// The settings file

bool COrvApp::LoadSettingsFile(LPCSTR name, bool inProgramFolder, bool showMessage) {
  const std::string path = PathOf(name, inProgramFolder);
  CBinaryFile stream(path.c_str(), ORV_FILE_READ, ORV_SETTINGS_FILE_HEADER, showMessage);
  if (stream.GetError()) return false;

  // Everything is read into temporaries first, so that a file cut short or damaged anywhere changes nothing.
  char folder[FOLDER_TEXT_SIZE] = "";
  BYTE nullMarker = 1;
  int32_t length = 0;
  bool whole = stream.ReadByte(&nullMarker) && nullMarker == 0 && stream.ReadInt(&length) && length >= 1 &&
               length <= FOLDER_TEXT_SIZE && stream.ReadBytes(folder, length);
  folder[FOLDER_TEXT_SIZE - 1] = '\0';

  auto objectSettings = std::make_unique<CObjectSettings>();
  auto designSettings = std::make_unique<CDesignSettings>();
  auto generalOptions = std::make_unique<CGeneralOptions>();
  whole = whole && objectSettings->Load(stream) && designSettings->Load(stream) && generalOptions->Load(stream);

  std::array<double, PEN_WIDTH_COUNT> penWidths{};
  for (double& width : penWidths) whole = whole && stream.ReadDouble(&width);

  std::unique_ptr<CLayerTable> layers;
  if (whole) {
    layers = std::make_unique<CLayerTable>();
    whole = layers->Load(stream) && !stream.HasReadFailed();
  }
  stream.Close();
  if (!whole) {
    if (showMessage) ShowUnknownFileFormat(path.c_str());
    return false;
  }
  // Settings that no program could have written (a damaged file) are not taken, so they never reach the settings
  // file either: the program keeps what it had.
  std::string damage;
  bool sane = objectSettings->IsSane(&damage) && designSettings->IsSane(&damage) && generalOptions->IsSane(&damage);
  for (double width : penWidths) sane = sane && IsSanePenWidth(width);
  if (!sane) {
    if (showMessage) ShowDamagedSettings(path.c_str(), damage);
    return false;
  }

  std::memcpy(workingFolder, folder, sizeof workingFolder);
  if (!g_objectSettings) g_objectSettings = new CObjectSettings;
  if (!g_designSettings) g_designSettings = new CDesignSettings;
  if (!g_generalOptions) g_generalOptions = new CGeneralOptions;
  *g_objectSettings = *objectSettings;
  *g_designSettings = *designSettings;
  *g_generalOptions = *generalOptions;
  g_penWidths = penWidths;
  delete g_layerTable;
  g_layerTable = layers.release();
  return true;
}

void COrvApp::SaveSettingsFile(LPCSTR name, bool inProgramFolder, bool showMessage) {
  const std::string path = PathOf(name, inProgramFolder);
  SetFolderText(workingFolder, CurrentFolder());
  RunGuardedSave(path.c_str(), showMessage, [&] {
    CBinaryFile stream(path.c_str(), ORV_FILE_WRITE, ORV_SETTINGS_FILE_HEADER, false);
    if (stream.GetError()) return;
    stream.WriteString(workingFolder);
    // Records that are missing (never at run time) are written with their defaults, so the file keeps its layout.
    (g_objectSettings ? *g_objectSettings : CObjectSettings()).Save(stream);
    (g_designSettings ? *g_designSettings : CDesignSettings()).Save(stream);
    (g_generalOptions ? *g_generalOptions : CGeneralOptions()).Save(stream);
    for (double width : g_penWidths) stream.WriteDouble(width);
    if (g_layerTable)
      g_layerTable->Save(stream);
    else
      CLayerTable().Save(stream);
    stream.Close();
  });
}

// Start

BOOL COrvApp::InitInstance() {
  AfxOleInit();
  AfxEnableControlContainer();
  if (workingFolder[0]) ::SetCurrentDirectoryA(workingFolder);
  if (m_nCmdShow != SW_HIDE && m_nCmdShow != SW_SHOWMINNOACTIVE) m_nCmdShow = SW_SHOWMAXIMIZED;
  Enable3dControls();

  char language[SHORT_STRING_SIZE];
  LoadStringTo(IDS_LANGUAGE, language);
  // Built in place: g++ 12 at -O2 takes a chain of `+` on a fresh string for a copy past its end.
  std::string key = "orvYAPI\\ver";
  key += PROGRAM_VERSION;
  key += '\\';
  key += language;
  SetRegistryKey(key.c_str());

  mainFrame = new CMainFrame;
  m_pMainWnd = mainFrame;
  dialogParent = mainFrame;
  if (!mainFrame->LoadFrame(IDR_MENU_MAIN, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
    if (::IsWindow(mainFrame->m_hWnd))
      mainFrame->DestroyWindow();
    else
      delete mainFrame;
    mainFrame = nullptr;
    m_pMainWnd = nullptr;
    dialogParent = nullptr;
    return FALSE;
  }
  mainFrame->UpdateTitle();
  mainFrame->ShowWindow(m_nCmdShow);
  mainFrame->UpdateWindow();
  mainFrame->DragAcceptFiles();
  m_pMainWnd = mainFrame;

  InitContextHelp("orvw.hlp", 1);
  // The splash window deletes itself when it goes, opening the start project on its way.
  auto* splash = new CSplashWnd;
  if (!splash->Create()) delete splash;
  // The frame made the keyboard shortcut table and read the image-and-text commands while it was created.
  if (!g_layerTable) g_layerTable = new CLayerTable;
  return TRUE;
}

// Idle work and messages

BOOL COrvApp::OnIdle(LONG lCount) {
  // The framework's whole idle work (command states, then the temporary wrappers) runs in the one idle call.
  CWinApp::OnIdle(lCount);
  if (lCount == 0) CWinApp::OnIdle(1);
  if (mainFrame && ::IsWindow(mainFrame->m_hWnd)) mainFrame->RedrawPending();
  return FALSE;
}

BOOL COrvApp::PreTranslateMessage(MSG* pMsg) {
  if (mainFrame && ::IsWindow(mainFrame->m_hWnd) && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) &&
      (pMsg->wParam == VK_SHIFT || pMsg->wParam == VK_CONTROL)) {
    if (CMDIChildWnd* child = mainFrame->MDIGetActive())
      ::SendMessageA(child->m_hWnd, pMsg->message, pMsg->wParam, pMsg->lParam);
  }
  return CWinApp::PreTranslateMessage(pMsg);
}

void COrvApp::ResetDialogParent() { dialogParent = mainFrame; }

// Library elements

CLibraryElement* COrvApp::GetLibraryBlock(LPCSTR name, LPCSTR title) {
  if (!name || !libraryBlocks) return nullptr;
  for (int32_t i = 0; i < libraryBlocks->GetCount(); ++i) {
    auto* cached = static_cast<CachedLibraryBlock*>(libraryBlocks->GetAt(i));
    if (std::strcmp(cached->name, name) == 0) return cached->element;
  }
  CLibraryElement* element = LoadLibraryBlock(name, title);
  if (!element) return nullptr;
  auto* cached = new CachedLibraryBlock{};
  std::strncpy(cached->name, name, sizeof cached->name - 1);
  cached->element = element;
  libraryBlocks->Append(cached);
  return element;
}

CLibraryElement* COrvApp::LoadLibraryBlock(LPCSTR name, LPCSTR title) {
  if (!name) return nullptr;
  const std::string path = std::string(programFolder) + "\\KTP\\" + name;
  return DraftingServices().LoadLibraryElement(path.c_str(), name, title);
}

void COrvApp::FreeLibraryBlock(CLibraryElement* element) { DraftingServices().FreeLibraryElement(element); }

void COrvApp::FreeSettingsRecords() {
  delete g_objectSettings;
  g_objectSettings = nullptr;
  delete g_designSettings;
  g_designSettings = nullptr;
  delete g_generalOptions;
  g_generalOptions = nullptr;
}

void COrvApp::ClearLibraryBlocks() {
  if (!libraryBlocks) return;
  while (auto* cached = static_cast<CachedLibraryBlock*>(libraryBlocks->RemoveHead())) {
    FreeLibraryBlock(cached->element);
    delete cached;
  }
}

void ClearBitmapCache() {
  if (!g_app || !g_app->bitmapCache) return;
  while (auto* bitmap = static_cast<CObject*>(g_app->bitmapCache->RemoveHead())) delete bitmap;
}

// Help

void COrvApp::OnAppAbout() {
  CAboutDlg dialog(m_pMainWnd);
  DoModalRefocus(dialog);
}

void COrvApp::OnHelpContents() {
  ShowProgramHelp(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr, "orvyapi.hlp", HELP_FINDER, 0);
}

// Services

HWND COrvApp::CAppServices::MainFrameWindow() const {
  return m_app.mainFrame && ::IsWindow(m_app.mainFrame->m_hWnd) ? m_app.mainFrame->m_hWnd : nullptr;
}

std::string COrvApp::CAppServices::ProgramFolder() const { return m_app.programFolder; }

HWND COrvApp::CAppServices::LastActiveMdiChild() const {
  CMainFrame* frame = m_app.mainFrame;
  if (!frame || !::IsWindow(frame->m_hWnd) || !frame->activeChild) return nullptr;
  const HWND child = frame->activeChild->m_hWnd;
  return child && ::IsWindow(child) ? child : nullptr;
}

const COLORREF* COrvApp::CAppServices::ColourTable() const { return g_screenColours.data(); }
