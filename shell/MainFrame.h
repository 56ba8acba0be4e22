// The program's MDI frame: its toolbars, the list of open child windows, and the commands that reach the frame.
#pragma once

#include <array>
#include <memory>

#include "foundation/LinkedList.h"
#include "platform/framework.h"
#include "shell/CoordBox.h"
#include "shell/MainStatusBar.h"
#include "ui/OrvMDIFrameWnd.h"
#include "ui/OrvMenuBar.h"
#include "ui/OrvToolBar.h"
#include "ui/ProgressDlg.h"

class CDrawingWnd;
class CShortcutTable;

// The menu bar's control identifier.
constexpr UINT kMenuBarId = 59412;

// The user's own toolbars take these control identifiers.
constexpr int kFirstCustomToolbarId = 59432;
constexpr int kLastCustomToolbarId = 59441;

// The frame timer's identifier and period.
constexpr UINT kFrameTimerId = 1000;
constexpr UINT kFrameTimerPeriod = 100;
// Frame timer ticks in a minute.
constexpr int kTicksPerMinute = 600;

class CMainFrame : public COrvMDIFrameWnd, public CProgressDialogHost {
  DECLARE_DYNCREATE(CMainFrame)

 public:
  // The main frame's toolbars in their order: "Genel", "Çizim", "Destek", then the 28 toolbars of the commands.
  static constexpr int kToolbarCount = 31;
  static const std::array<UINT, kToolbarCount> kToolbarIds;

  CMainFrame();
  ~CMainFrame() override;

  // Creates the frame, then the keyboard shortcut table from the registry, which gives the frame its accelerators.
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

  // A toolbar edit or combo field hands its text to the current command of the active drawing window, through the
  // command framework's services (CommandServices.h).
  void SendCommandText(UINT command, LPCTSTR text);

  // Commands (MainFrameCommands.cpp)

  // The one road from an identifier to a running command of the window: a name beginning with "@" runs on top of
  // the current command, any other replaces it (the idle command stays); nothing changes for an identifier without
  // a command.
  void StartCommand(CDrawingWnd* window, UINT command);
  // Starts the command on the active drawing window and hands the running command the identifier; FALSE without
  // an active drawing window.
  virtual BOOL RunModelCommand(UINT command);
  // The drawing-aid toggles 11160 to 11410; FALSE unless a command runs in the active drawing window.
  afx_msg virtual BOOL OnToggleMode(UINT command);
  // 11520 local Y and 11530 local X of the active drawing window.
  afx_msg virtual BOOL OnLocalCoordinate(UINT command);
  // 11380: every storey window's commands end, then the project switches its working mode.
  afx_msg virtual void OnFormworkMode();

  // The toolbar of that identifier, or null.
  COrvToolBar* GetToolbar(UINT id);
  COrvMenuBar* GetMenuBar() { return &m_menuBar; }
  CShortcutTable* GetShortcutTable() const { return shortcutTable.get(); }
  CLinkedList* GetOpenChildWindows() override { return &childWindows; }
  // Registry key under which every bar keeps its contents, the custom toolbars' identifiers appended.
  static CString GetCustomToolbarsKey();

  // The project (MainFrameProject.cpp)

  // Opens a project file in place of none: the windows saved open open again, the title names it and it heads the
  // recent files. A missing file is told with "%s Bulunamadı." when `reportMissing` is set; a file that cannot be
  // read leaves no project open. False when no project was opened.
  bool OpenProjectFile(LPCSTR path, bool reportMissing);
  // Opens the recent file of the item 4611 ("mru1") to 4614 ("mru4"); nothing for an empty entry.
  void OpenMRU(UINT item, bool reportMissing);
  // Writes the open project to its file, or asks for one when it has none; a failed write is told and changes
  // nothing. False when nothing was written.
  bool SaveProject();
  bool SaveProjectAs();
  // Before the open project goes: a modified project asks whether to save it first. False when the user cancels or
  // the save fails, and whoever asked stops.
  bool ConfirmDiscardProject();
  // Every child closes, then the open project is deleted; false, with the project and the windows still open as they
  // are, when a child refused.
  bool ReplaceProject();

  // Drawing windows (MainFrameWindows.cpp)

  // A new free drawing in the project, asking whether it stays when the user closes it; with `replace`, the
  // project's free drawings of that title are deleted first once the user agrees. Null without a project.
  CDrawingWnd* NewDrawingWindow(LPCSTR title, bool replace, bool hideNodes);
  // Asks the active child to close until none is left; false when one refused (the rest stay open).
  bool CloseAllChildren();
  // After the active child and the frame's own map: the model and structural command families, and the states of
  // the commands that follow the open project and the kind of the active child.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // The status bar's prompt pane (1) and its first pane (0); a prompt shows at most its first 256 characters.
  void ShowPrompt(LPCSTR text);
  void ShowPromptRes(UINT id);
  void ShowStatusText(LPCSTR text);
  CMainStatusBar* GetStatusBar() { return &m_statusBar; }
  CCoordBox* GetCoordBox() { return &m_coordBox; }
  // The application title, then the project's file name and its name when a project is open.
  void UpdateTitle();

  // The shared progress dialog belongs to the application's dialog parent, else to the frame.
  CWnd* DialogParent() override;

  // Idle time after model changes: every live render window renders its scene again, once per burst of changes.
  void RedrawPending();

  BYTE closeRefused = 0;      // set by a child that refuses to close
  BYTE redrawPending = 0;     // set by whatever changed what the render windows show
  CLinkedList renderWindows;  // the render and bitmap windows that render again after model changes
  int tickCount = 0;          // frame timer ticks since creation
  int lastSaveTick = 0;       // the autosave's last check point
  UINT_PTR timerId = 0;
  int printPlacement[6] = {};   // left, right, top, bottom of the last printed area, paper width and height (mm)
  CWnd* activeChild = nullptr;  // the MDI child activated last
  CDrawingWnd* activeDrawingWindow = nullptr;
  CLinkedList childWindows;  // every MDI child in creation order
  std::unique_ptr<CShortcutTable> shortcutTable;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  // Every 100 ms: counts the tick and autosaves the open project when its interval has passed.
  afx_msg void OnTimer(UINT_PTR nIDEvent);

  // The command families. Each family's handler is virtual, so the routing can be followed to it. A handler whose
  // work belongs to a part of the program not built yet answers FALSE: the command is not handled and nothing
  // happens.

  // The structural commands: runs the structural-menu dispatcher on the active drawing window.
  virtual BOOL RunStructuralCommand(UINT command);
  // The project commands: new, open, close, save, the recent files, the settings files, the imports.
  afx_msg virtual BOOL OnProjectCommand(UINT command);
  afx_msg virtual BOOL OnStoreyTable(UINT command);
  afx_msg void OnDropFiles(HDROP hDropInfo);
  // The project commands one by one.
  virtual void OnNewProject();
  virtual void OnOpenProject();
  virtual void OnCloseProject();
  virtual void OnLoadGpd();
  virtual void OnSaveGpd();
  virtual void ImportOrv6Project();
  virtual void OnLoadSettings();
  virtual void OnSaveSettings();
  virtual void OnRecentFile(UINT item);
  afx_msg virtual BOOL OnProjectGeneral(UINT command);
  // Render (11390), perspective (11400) and OpenGL render (11670) of the active drawing window.
  afx_msg virtual BOOL OnRender(UINT command);
  // Section render (11570) and section perspective (11580).
  afx_msg virtual BOOL OnSectionView(UINT command);
  afx_msg virtual BOOL OnLoadBitmap(UINT command);
  // Tells the last print placement: its sides and the paper's size in millimetres.
  afx_msg virtual void OnShowPrintPlacement();
  // Shows or hides the coordinate box (15000) or a main toolbar (15001-15003).
  afx_msg virtual void OnToggleBar(UINT command);
  afx_msg void OnUpdateToggleBar(CCmdUI* pCmdUI);
  // Brings the open child window at position (command - 3000) of childWindows to the top.
  afx_msg virtual void OnActivateChild(UINT command);
  // Project drawing window (command - 4000), storey windows first; a closed one gets its frame again.
  afx_msg virtual void OnActivateStoreyWindow(UINT command);
  afx_msg virtual void OnNextWindow();
  afx_msg virtual void OnPreviousWindow();
  afx_msg virtual void OnCloseAllWindows();
  afx_msg virtual void OnOpenAllWindows();
  afx_msg virtual void OnNewDrawingWindow();
  afx_msg virtual void OnProjectDrawings();
  // Opens the customization sheet, or brings the open one forward.
  afx_msg virtual void OnCustomize();
  afx_msg virtual void OnCustomToolbar(UINT command);
  afx_msg void OnUpdateCustomToolbar(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL CreateMenuBar();
  BOOL CreateStatusBar();
  void CreateShortcutTable();
  void DestroyShortcutTable();
  // The bars in their stored order, the menu bar first; returns their number (kToolbarCount + 1).
  int GetStoredBars(COrvToolBar** bars);
  void LoadBarState();
  // The bars' contents, the user's toolbars and the docking, for the next start.
  void SaveBarState();

  // Writes the open project into the program folder's "AUTOSAVE" folder, keeping its own path.
  void Autosave();
  // After every child agreed to close: stores the bars and shortcuts, writes the settings file and frees what the
  // application shares.
  void ShutDown();

  COrvMenuBar m_menuBar;
  CMainStatusBar m_statusBar;
  CCoordBox m_coordBox;
  std::array<COrvToolBar, kToolbarCount> m_toolbars;
};

// Moves the path to the top of the four recent files in the registry, comparing without letter case (an empty path
// moves nothing), and lists them again in the frame's "&Proje" menu.
void UpdateMruList(CMainFrame* frame, LPCSTR path);
