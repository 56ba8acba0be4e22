// The application object: the program folder, the settings file "stwpx.set", the main frame's start, idle work, the
// caches the whole program shares, and the services the layers below the shell reach it through.
#pragma once

#include <string>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "foundation/LinkedList.h"
#include "platform/framework.h"
#include "shell/PrintView.h"
#include "ui/UiServices.h"

class CLibraryElement;
class CMainFrame;
struct DrawingTables;

// The settings file read at start and written at shut-down, in the program folder.
inline constexpr char SETTINGS_FILE_NAME[] = "stwpx.set";
// Room of the folder texts (MAX_PATH): the stored working folder holds at most 259 characters and its NUL.
inline constexpr int32_t FOLDER_TEXT_SIZE = 260;

class COrvApp : public CWinApp {
 public:
  // Builds the settings records with their defaults, finds the program folder, builds the colour and pen tables and
  // reads "stwpx.set" from the program folder quietly.
  COrvApp();
  // Frees the layer table; everything else went with the main frame's shut-down.
  ~COrvApp() override;
  COrvApp(const COrvApp&) = delete;
  COrvApp& operator=(const COrvApp&) = delete;

  // Creates and shows the main frame; FALSE ends the program.
  BOOL InitInstance() override;
  // The framework's idle work, then the deferred re-rendering; always FALSE, so it runs once per idle period.
  BOOL OnIdle(LONG lCount) override;
  // Shift and Ctrl going down or up also reach the active MDI child, whichever window has the focus.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Reads a settings file: `name` in the program folder, or `name` as given. The file is read whole into
  // temporaries first; only a file read whole replaces the working folder, the three settings records, the pen
  // widths and the layer table. A file of another format, or one that is cut short or damaged, changes nothing and is
  // reported with message 22940 when `showMessage` is set; a file that cannot be opened is not reported. True when
  // the file was taken.
  bool LoadSettingsFile(LPCSTR name, bool inProgramFolder, bool showMessage);
  // Writes a settings file with the current folder as its working folder. A failed write leaves the old file whole;
  // it is reported (message 22945) when `showMessage` is set, and never ends the program. A file that cannot be
  // created says nothing.
  void SaveSettingsFile(LPCSTR name, bool inProgramFolder, bool showMessage);
  // The current folder when it holds both "RUD" and "STAIR"; else the executable's folder when that does; else the
  // current folder all the same.
  void FindProgramFolder();

  // The owner of the shared progress dialog: `window`, or the main frame again.
  void SetDialogParent(CWnd* window) { dialogParent = window; }
  void ResetDialogParent();

  // The cached library element of that file name (exact, case counts), else one read from "KTP" and cached; null
  // when it cannot be read, and nothing is cached then.
  CLibraryElement* GetLibraryBlock(LPCSTR name, LPCSTR title);
  // Reads the element file programFolder\KTP\name through the drafting layer's reader (ui/DraftingServices.h) and
  // names it; null when it cannot be read.
  virtual CLibraryElement* LoadLibraryBlock(LPCSTR name, LPCSTR title);
  // Deletes an element of the cache.
  virtual void FreeLibraryBlock(CLibraryElement* element);
  // Empties the library-element cache, deleting its elements.
  void ClearLibraryBlocks();
  // Deletes the three settings records; the frame's shut-down and the destructor both end with them.
  void FreeSettingsRecords();

  // The About dialog with the version.
  afx_msg void OnAppAbout();
  // Help contents: the program folder's "orvyapi.hlp" on its contents page.
  afx_msg void OnHelpContents();

  CPrintView printView;
  CMainFrame* mainFrame = nullptr;
  BYTE renderMode = 0;  // set by the camera-move command while it renders; cleared before each re-render
  // The stair editor's 3D preview camera, kept from one use of the sheet to the next: distance (m), azimuth and
  // polar angle from the vertical (degrees).
  double stairPreviewCamera[3] = {10.0, -90.0, 70.0};
  char programFolder[FOLDER_TEXT_SIZE] = {};
  char workingFolder[FOLDER_TEXT_SIZE] = {};
  // The objects COPY took (CNamedObject pairs: a copy and its layer's name), relative to the base point given.
  CLinkedList* copyBuffer = nullptr;
  BYTE copyFromFreeWindow = 0;       // the copied objects came from a drawing without a storey
  std::vector<Point2D> contourBuffer;  // the contour COPY CONTOUR took
  CLinkedList* libraryBlocks = nullptr;  // CachedLibraryBlock records
  CLinkedList* bitmapCache = nullptr;    // CObject bitmaps, owned
  BYTE analysisAbort = 0;
  DrawingTables* drawingTables = nullptr;
  CWnd* dialogParent = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  // What the layers below the shell ask of the application.
  class CAppServices : public CUiServices {
   public:
    explicit CAppServices(COrvApp& app) : m_app(app) {}
    HWND MainFrameWindow() const override;
    std::string ProgramFolder() const override;
    HWND LastActiveMdiChild() const override;
    const COLORREF* ColourTable() const override;

   private:
    COrvApp& m_app;
  };

  std::string PathOf(LPCSTR name, bool inProgramFolder) const;

  CAppServices m_services{*this};
};

// The one application object; null while there is none.
extern COrvApp* g_app;

// Removes every bitmap of the application's cache and deletes it.
void ClearBitmapCache();
