// The open building: its storeys from the top down, its free drawing windows, the handle and node counters, the
// working mode, the project information and analysis state, and the project file that carries all of it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "foundation/Sha256.h"
#include "model/AnalysisRecords.h"
#include "model/ObjectSettings.h"
#include "platform/win32.h"

class CDrawObject;
class CDrawingWnd;
class CGpdFile;
class CLayerTable;
class CLinkedList;
class CStory;

inline constexpr int32_t PROJECT_TEXT_COUNT = 7;
inline constexpr int32_t PROJECT_TEXT_SIZE = 50;
inline constexpr int32_t PROJECT_NAME_SIZE = 1024;
inline constexpr int32_t PEN_WIDTH_COUNT = 501;

// Working modes.
inline constexpr int32_t WORKING_MODE_FLOOR_PLAN = 0;
inline constexpr int32_t WORKING_MODE_CEILING = 1;

// A saved architectural section: its cut line and its own copy of the section settings, kept as the stored bytes of
// a CSectionSettings block, so a record read and written again is unchanged, the bytes between the fields included.
struct CSectionDef {
  std::vector<Point2D> points;
  std::array<BYTE, CSectionSettings::SIZE> settings{};

  // The stored settings as a record.
  CSectionSettings GetSettings() const;
  // Writes the record's fields over the stored ones; the bytes between the fields stay as they were.
  void SetSettings(const CSectionSettings& record);
};

class CProject {
 public:
  // An empty project (no storeys) with the defaults; InitNew or Load fills it.
  CProject();
  // The load constructor: reads the project file (Load). A file that cannot be read leaves a project with no
  // storeys, which the caller discards.
  CProject(bool takeSettings, LPCSTR path);
  ~CProject();
  CProject(const CProject&) = delete;
  CProject& operator=(const CProject&) = delete;

  // The new project: the defaults, the name, and one storey "ZEMİN KAT" with its plan window.
  void InitNew(LPCSTR name);
  // Reads a project file into this empty project. Every value is checked, from the header to the last object: a
  // foreign header, a file cut short, a count the file cannot hold, an impossible storey count or base storey, or
  // an object kind without a class ends the read with message 22940 naming the path, and the project is left empty
  // (no storeys, no windows) with the global settings and layer table untouched. Only a file read to its end
  // replaces them (with take settings). Without show errors the failure is only the result (a file being browsed).
  bool Load(bool takeSettings, LPCSTR path, bool showErrors = true);
  // Writes the project file under a temporary name beside the target and renames it into place, so a failed write
  // (a full disk) leaves the previous file whole; with the general option to keep a backup, the previous file is
  // kept as ".bak" first. False when the file could not be written. `written`, when given, takes the fingerprint
  // of what was written (Fingerprint).
  bool Write(LPCSTR path, Sha256Digest* written = nullptr);
  // The GPD text form (GpdProject.cpp): the project block and the storey sections that follow the first line.
  // Reading builds the new storeys aside and replaces the old ones only when the whole file has been read; false,
  // the project unchanged, when the file breaks off or states an impossible storey count or base storey.
  bool ReadGpd(CGpdFile& stream);
  void WriteGpd(CGpdFile& stream) const;
  // Frees the sections, the storeys with their windows, the modal results and the free windows.
  void Clear();

  // Storeys
  int32_t GetStoryCount() const { return static_cast<int32_t>(m_stories.size()); }
  CStory* GetStory(int32_t index) const;
  // n = 1 is the lowest storey; null outside 1 .. count.
  CStory* GetStoryFromBottom(int32_t n) const;
  // -1 when the storey is not in the project.
  int32_t IndexOfStory(const CStory* story) const;
  CStory* FindStoryAtBaseLevel() const;
  CStory* InsertStory(int32_t index, bool withWindow);
  void RemoveStory(CStory* story);
  void RemoveStoryAt(int32_t index);
  // Storey number = base storey - index, for every storey.
  void RenumberStories();
  void RecomputeElevations();
  double TotalHeight() const;

  // Windows
  int32_t GetWindowCount() const;
  // Plan windows of the storeys, then the free windows in list order; null outside.
  CDrawingWnd* GetWindow(int32_t index) const;
  // -1 when the window is none of the project's.
  int32_t IndexOfWindow(const CDrawingWnd* window) const;
  int32_t GetFreeWindowCount() const { return static_cast<int32_t>(m_freeWindows.size()); }
  CDrawingWnd* GetFreeWindow(int32_t index) const;
  // Takes the window over; like the sheets the loader makes, it repairs its links when read back.
  void AddFreeWindow(CDrawingWnd* window);
  // Takes the window off the list; the caller owns it afterwards.
  bool DetachFreeWindow(CDrawingWnd* window);
  void DeleteFreeWindow(CDrawingWnd* window);
  void ReopenWindows();
  void RedrawAll(bool withFreeWindows);
  CDrawObject* FindObjectByHandle(int32_t handle) const;

  // Copies the project's data into the other project (made with one storey): the storeys then show the same plan
  // windows and the same free windows are listed, but the copy owns none of them, so deleting it frees nothing of
  // this project.
  void CopyTo(CProject* other) const;

  // Working mode
  void ToggleWorkingMode();
  void EnsureCeilingMode();

  // Unsaved work
  // The fingerprint of what a save would write now, worked out in memory: the digest of the file's bytes less those
  // that record how the project is shown or was last put out (the windows' zoom, places and titles, the plan worked
  // in, the options of the render, section, print, report and take-off dialogs), which looking at a project, or
  // printing and reporting it, changes without changing it.
  Sha256Digest Fingerprint() const;
  // The project as it stands becomes the one later changes are told against, the change mark cleared: once it has
  // been begun, opened or saved (with the fingerprint of what the save wrote).
  void TakeSavedState();
  void TakeSavedState(const Sha256Digest& saved);
  // Whether dropping the project now loses work: a change was marked, or a save would write other than what the
  // project was begun, opened or last saved with, whichever command changed it. A project whose state was never
  // taken goes by the mark alone.
  bool HasUnsavedChanges() const;

  // Counters
  int32_t TakeNextHandle() { return m_nextHandle++; }
  int32_t TakeNextNodeId() { return m_nextNodeId++; }

  // Data, in the order of the program's record
  std::vector<std::unique_ptr<CSectionDef>> m_sections;
  int32_t m_workingMode = WORKING_MODE_FLOOR_PLAN;
  int32_t m_nextHandle = 1;
  int32_t m_nextNodeId = 1;
  BYTE m_reserved = 0;
  // Province, district, map sheet, block, parcel, purpose of use, building type.
  char m_texts[PROJECT_TEXT_COUNT][PROJECT_TEXT_SIZE] = {};
  // Construction area, footprint area, total floor area.
  std::array<double, 3> m_areas = {0.0, 0.0, 0.0};
  // Total number of storeys, number above ground.
  std::array<int32_t, 2> m_storeyCounts = {1, 1};
  char m_name[PROJECT_NAME_SIZE] = {};
  char m_path[PROJECT_NAME_SIZE] = {};
  int32_t m_baseStory = 0;
  CModalResults m_modalX;
  CModalResults m_modalY;
  // The earthquake method: 0 the old code's, 1 mode superposition, 2 the semi-dynamic equivalent method; with 1 or 2
  // the storeys' lateral loads come from their earthquake records.
  int32_t m_analysisMode = 1;
  int32_t m_codeEdition = 1;     // 0 the old code, 1 the 1997 earthquake code
  int32_t m_ductilityLevel = 1;  // 0 normal, 1 high
  std::array<BYTE, 3> m_analysisDone = {0, 0, 0};
  int32_t m_activeWindowIndex = -1;
  int32_t m_nextSectionNumber = 1;
  // Set by the changes that mark themselves (undo records, some dialogs) since the project was made, opened or
  // saved; kept in memory only, never in a file. HasUnsavedChanges finds the others.
  BYTE m_modified = 0;

 private:
  // The file's fields after the settings and the layer table; false on the first damaged value.
  bool ReadBody(CBinaryFile& stream, int32_t carriedWords[2]);
  void WriteBody(CBinaryFile& stream) const;
  // What follows the header: the settings records, pen widths, layer table and body.
  void WriteContents(CBinaryFile& stream) const;
  void DeleteWindows();
  // Every field back to the value of a project just constructed.
  void ResetFields();

  std::vector<CStory*> m_stories;  // owned; index 0 is the top storey
  std::vector<CDrawingWnd*> m_freeWindows;
  // False in a copy, which lists another project's free windows.
  bool m_ownsFreeWindows = true;
  // The fingerprint when the project was begun, opened or last saved; none until then.
  std::optional<Sha256Digest> m_savedState;
};

// The project file's name for the previous version kept on saving: the extension becomes ".bak".
std::string BackupPathOf(LPCSTR path);

// Application state that the project file carries besides the settings records. The application object keeps them;
// a project opened with take settings replaces them.
// The pen widths of the 501 palette colours, 0.5 by default.
extern std::array<double, PEN_WIDTH_COUNT> g_penWidths;
// The widest pen a file may set, in millimetres.
inline constexpr double PEN_WIDTH_LIMIT = 100.0;
inline bool IsSanePenWidth(double width) { return width >= 0 && width <= PEN_WIDTH_LIMIT; }
// The global layer table every new window copies; null until the application makes it.
extern CLayerTable* g_layerTable;

// The application's open project (null when none); windows reach the working mode and the counters through it
// when they belong to no storey.
CProject* GetOpenProject();
void SetOpenProject(CProject* project);
