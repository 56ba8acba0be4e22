// The open building: storeys, free windows, counters, working mode and the services the dialogs and windows use.
#include "model/Project.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/DrawingWndHost.h"
#include "model/DrawingWndModel.h"
#include "model/LayerTable.h"
#include "model/SettingsRecord.h"
#include "model/Story.h"
#include "resources/shared.h"

// Holds a building in memory as a list of storeys from the top down, plus a separate list of free
// windows. A storey's number follows from its distance to the base index, so inserting and
// removing storeys shift that index and renumber. Window indexes run over the storeys' plan
// windows first and the free windows after them. Windows are shown, drawn, closed and deleted
// through the drawing window host, and the calls that use it skip that work when there is none. A
// copy lists another project's free windows without owning them, which decides who deletes them.
std::array<double, PEN_WIDTH_COUNT> g_penWidths = [] {
  std::array<double, PEN_WIDTH_COUNT> widths;
  widths.fill(0.5);
  return widths;
}();
// A load that takes the settings deletes the table this pointed to, so a pointer kept across such
// a load is stale.
CLayerTable* g_layerTable = nullptr;

namespace {
CProject* g_openProject = nullptr;
}

CProject* GetOpenProject() { return g_openProject; }
// Only the pointer changes hands; the project set before is not deleted.
void SetOpenProject(CProject* project) { g_openProject = project; }

// A dot counts as the start of an extension only after the last slash: "plan.x" gives "plan.bak",
// while "a.b\plan" keeps its folder name and gives "a.b\plan.bak".
std::string BackupPathOf(LPCSTR path) {
  std::string backup = path ? path : "";
  const size_t slash = backup.find_last_of("\\/");
  const size_t dot = backup.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) backup.erase(dot);
  return backup + ".bak";
}

// Life cycle

CSectionSettings CSectionDef::GetSettings() const {
  CSectionSettings record;
  ReadSettingsImage(settings.data(), CSectionSettings::SIZE, record);
  return record;
}

void CSectionDef::SetSettings(const CSectionSettings& record) {
  // The writer overwrites the stored block in place, so the bytes between the fields are supplied
  // from this earlier copy.
  std::array<BYTE, CSectionSettings::SIZE> kept = settings;
  CSectionSettings copy = record;
  CSettingsImageWriter writer(settings.data(), CSectionSettings::SIZE);
  writer.SetUnlistedStore(kept.data(), CSectionSettings::SIZE);
  writer.Record(0, copy);
}

CProject::CProject() = default;

CProject::CProject(bool takeSettings, LPCSTR path) { Load(takeSettings, path); }

CProject::~CProject() {
  Clear();
  // Destroying a project that is not the open one, such as a copy, leaves the open one registered.
  if (g_openProject == this) g_openProject = nullptr;
}

void CProject::InitNew(LPCSTR name) {
  Clear();
  SetSettingsText(m_name, name ? name : "");
  char* ground = LoadStringAlloc(IDS_GROUND_FLOOR);
  auto* story = new CStory(ground ? ground : "", this, true);
  // The loaded string is released with free, after the storey's constructor has used it.
  std::free(ground);
  story->m_height = STORY_DEFAULT_HEIGHT;
  m_stories.push_back(story);
  m_baseStory = 0;
  RenumberStories();
}

// Complements Clear, which empties the lists and modal results but leaves these scalars; Load
// calls both before reading and again when it refuses a file. The change mark and the saved
// fingerprint are not touched here.
void CProject::ResetFields() {
  m_workingMode = WORKING_MODE_FLOOR_PLAN;
  m_nextHandle = 1;
  m_nextNodeId = 1;
  m_reserved = 0;
  std::memset(m_texts, 0, sizeof m_texts);
  m_areas = {0.0, 0.0, 0.0};
  m_storeyCounts = {1, 1};
  std::memset(m_name, 0, sizeof m_name);
  std::memset(m_path, 0, sizeof m_path);
  m_baseStory = 0;
  m_analysisMode = 1;
  m_codeEdition = 1;
  m_ductilityLevel = 1;
  m_analysisDone = {0, 0, 0};
  m_activeWindowIndex = -1;
  m_nextSectionNumber = 1;
}

void CProject::DeleteWindows() {
  CDrawingWndHost* host = GetDrawingWndHost();
  if (m_ownsFreeWindows && host)
    for (CDrawingWnd* window : m_freeWindows) host->DeleteWindow(window);
  m_freeWindows.clear();
}

void CProject::Clear() {
  m_sections.clear();
  for (CStory* story : m_stories) delete story;
  m_stories.clear();
  m_modalX.Clear();
  m_modalY.Clear();
  DeleteWindows();
  // Reset only after DeleteWindows, which reads the flag to tell whether the listed windows may be
  // deleted. From here on the emptied project owns what is added to it.
  m_ownsFreeWindows = true;
}

// Storeys

CStory* CProject::GetStory(int32_t index) const {
  return index >= 0 && index < GetStoryCount() ? m_stories[static_cast<size_t>(index)] : nullptr;
}

// With three storeys, n = 1 gives index 2 and n = 3 gives index 0, the top one.
CStory* CProject::GetStoryFromBottom(int32_t n) const {
  return n < 1 || n > GetStoryCount() ? nullptr : GetStory(GetStoryCount() - n);
}

int32_t CProject::IndexOfStory(const CStory* story) const {
  const auto found = std::find(m_stories.begin(), m_stories.end(), story);
  return found == m_stories.end() ? -1 : static_cast<int32_t>(found - m_stories.begin());
}

// Numbers fall from the top down, so the first match is the highest storey at or below the set
// number. Without design settings the limit is -1, the first storey under the base.
CStory* CProject::FindStoryAtBaseLevel() const {
  const int32_t baseNumber = g_designSettings ? g_designSettings->m_project.m_rigidBasementStorey : -1;
  for (CStory* story : m_stories)
    if (story->m_number <= baseNumber) return story;
  return nullptr;
}

void CProject::RenumberStories() {
  for (int32_t i = 0; i < GetStoryCount(); ++i) m_stories[static_cast<size_t>(i)]->m_number = m_baseStory - i;
}

// An index outside the list is clamped to its top or bottom end. A storey put at or above the base
// pushes the base down one place: with base 0, inserting at 0 makes the base 1, so the old base
// storey keeps number 0 and the new one gets 1.
CStory* CProject::InsertStory(int32_t index, bool withWindow) {
  index = std::clamp(index, 0, GetStoryCount());
  auto* story = new CStory("", this, withWindow);
  m_stories.insert(m_stories.begin() + index, story);
  if (index <= m_baseStory) ++m_baseStory;
  story->m_height = STORY_DEFAULT_HEIGHT;
  RenumberStories();
  return story;
}

void CProject::RemoveStoryAt(int32_t index) {
  CStory* story = GetStory(index);
  if (!story) return;
  // The window is closed while its storey still exists, since the storey is deleted below.
  if (CDrawingWndHost* host = GetDrawingWndHost(); host && story->GetWindow()) host->CloseIfOpen(story->GetWindow());
  m_stories.erase(m_stories.begin() + index);
  delete story;
  // Removing a storey above the base moves the base up one place, so the remaining storeys keep
  // their numbers.
  if (index < m_baseStory) --m_baseStory;
  RenumberStories();
}

// A storey that is not in the list gives index -1, which RemoveStoryAt ignores.
void CProject::RemoveStory(CStory* story) { RemoveStoryAt(IndexOfStory(story)); }

// The base storey's elevation is the fixed point. A storey above starts where the one beneath
// ends; a storey below lies its own height under the one above. With the base at 0 and 3 high, the
// next storey up is at 3, and a basement 2.5 high is at -2.5.
void CProject::RecomputeElevations() {
  const int32_t b = m_baseStory;
  if (b < 0 || b >= GetStoryCount()) return;
  for (int32_t i = b - 1; i >= 0; --i) {
    const CStory* below = m_stories[static_cast<size_t>(i) + 1];
    m_stories[static_cast<size_t>(i)]->m_elevation = below->m_elevation + below->m_height;
  }
  for (int32_t i = b + 1; i < GetStoryCount(); ++i) {
    CStory* story = m_stories[static_cast<size_t>(i)];
    story->m_elevation = m_stories[static_cast<size_t>(i) - 1]->m_elevation - story->m_height;
  }
}

double CProject::TotalHeight() const {
  double total = 0.0;
  for (const CStory* story : m_stories) total += story->m_height;
  return total;
}

// Windows

int32_t CProject::GetWindowCount() const { return GetStoryCount() + GetFreeWindowCount(); }

CDrawingWnd* CProject::GetWindow(int32_t index) const {
  if (index < 0) return nullptr;
  if (index < GetStoryCount()) return m_stories[static_cast<size_t>(index)]->GetWindow();
  return GetFreeWindow(index - GetStoryCount());
}

int32_t CProject::IndexOfWindow(const CDrawingWnd* window) const {
  // A storey may have no window, so a null argument would otherwise match that storey's index.
  if (!window) return -1;
  for (int32_t i = 0; i < GetWindowCount(); ++i)
    if (GetWindow(i) == window) return i;
  return -1;
}

CDrawingWnd* CProject::GetFreeWindow(int32_t index) const {
  return index >= 0 && index < GetFreeWindowCount() ? m_freeWindows[static_cast<size_t>(index)] : nullptr;
}

void CProject::AddFreeWindow(CDrawingWnd* window) {
  if (!window) return;
  if (CDrawingWndHost* host = GetDrawingWndHost()) host->SetLinkRepairWord(window, 0);
  m_freeWindows.push_back(window);
}

bool CProject::DetachFreeWindow(CDrawingWnd* window) {
  const auto found = std::find(m_freeWindows.begin(), m_freeWindows.end(), window);
  if (found == m_freeWindows.end()) return false;
  m_freeWindows.erase(found);
  return true;
}

void CProject::DeleteFreeWindow(CDrawingWnd* window) {
  // Taken off the list first, so the list never holds a deleted window; a window that is not
  // listed is left alone.
  if (!DetachFreeWindow(window)) return;
  CDrawingWndHost* host = GetDrawingWndHost();
  if (!host) return;
  host->CloseIfOpen(window);
  // In a copy the window is only closed and delisted, as it belongs to another project.
  if (m_ownsFreeWindows) host->DeleteWindow(window);
}

void CProject::ReopenWindows() {
  CDrawingWndHost* host = GetDrawingWndHost();
  if (!host) return;
  for (int32_t i = 0; i < GetWindowCount(); ++i) {
    CDrawingWnd* window = GetWindow(i);
    if (window && host->IsOpen(window)) host->ShowFrame(window, false);
  }
  // The window the user was working in when the file was written is the active one again.
  CDrawingWnd* active = GetWindow(m_activeWindowIndex);
  if (active && host->IsOpen(active)) host->ShowFrame(active, false);
  // Used once: GetWindow returns null for -1, so a later call brings no window forward.
  m_activeWindowIndex = -1;
}

void CProject::RedrawAll(bool withFreeWindows) {
  CDrawingWndHost* host = GetDrawingWndHost();
  if (!host) return;
  for (CStory* story : m_stories)
    if (story->GetWindow()) host->RegenerateAll(story->GetWindow());
  if (withFreeWindows)
    for (CDrawingWnd* window : m_freeWindows) host->RegenerateAll(window);
}

// Searches the storeys' plan windows only, from the top storey down; objects in free windows are
// not found.
CDrawObject* CProject::FindObjectByHandle(int32_t handle) const {
  for (const CStory* story : m_stories)
    if (CDrawingWndModel* window = ResolveWindowModel(story->GetWindow()))
      if (CDrawObject* object = window->FindObject(handle)) return object;
  return nullptr;
}

// Copies

void CProject::CopyTo(CProject* other) const {
  if (!other || other == this) return;
  other->m_workingMode = m_workingMode;
  std::memcpy(other->m_name, m_name, sizeof m_name);
  std::memcpy(other->m_path, m_path, sizeof m_path);
  other->m_nextHandle = m_nextHandle;
  other->m_nextNodeId = m_nextNodeId;
  std::memcpy(other->m_texts, m_texts, sizeof m_texts);
  other->m_areas = m_areas;
  other->m_storeyCounts = m_storeyCounts;
  while (other->GetStoryCount() < GetStoryCount()) other->InsertStory(0, false);
  while (other->GetStoryCount() > GetStoryCount()) other->RemoveStoryAt(0);
  for (int32_t i = 0; i < GetStoryCount(); ++i) {
    CStory* target = other->m_stories[static_cast<size_t>(i)];
    m_stories[static_cast<size_t>(i)]->CopyTo(target);
    // The target storey must point to the project that holds it, whatever the storey copy did.
    target->m_project = other;
  }
  // Set after the storey counts are matched, because InsertStory and RemoveStoryAt shift the other
  // project's base index.
  other->m_baseStory = m_baseStory;
  other->m_sections.clear();
  for (const auto& section : m_sections) other->m_sections.push_back(std::make_unique<CSectionDef>(*section));
  // Runs while the other project's own flag still stands, so windows it owns are deleted before
  // its list is replaced and the flag cleared.
  other->DeleteWindows();
  other->m_freeWindows = m_freeWindows;
  other->m_ownsFreeWindows = false;
  other->m_modalX = m_modalX;
  other->m_modalY = m_modalY;
  other->m_analysisMode = m_analysisMode;
  other->m_codeEdition = m_codeEdition;
  other->m_ductilityLevel = m_ductilityLevel;
  other->m_analysisDone = m_analysisDone;
  other->m_activeWindowIndex = m_activeWindowIndex;
  other->m_nextSectionNumber = m_nextSectionNumber;
}

// Working mode

void CProject::ToggleWorkingMode() {
  CDrawingWndHost* host = GetDrawingWndHost();
  // Any mode other than the floor plan, not just the ceiling mode, switches back to the floor
  // plan.
  if (m_workingMode != WORKING_MODE_FLOOR_PLAN) {
    m_workingMode = WORKING_MODE_FLOOR_PLAN;
    if (host)
      for (CStory* story : m_stories)
        if (story->GetWindow()) host->LeaveCeilingView(story->GetWindow());
  } else {
    m_workingMode = WORKING_MODE_CEILING;
    if (host)
      for (CStory* story : m_stories)
        if (story->GetWindow()) host->EnterCeilingView(story->GetWindow());
  }
  RedrawAll(false);
}

// Unlike ToggleWorkingMode, this does nothing when the mode is already set and does not call
// RedrawAll.
void CProject::EnsureCeilingMode() {
  if (m_workingMode == WORKING_MODE_CEILING) return;
  m_workingMode = WORKING_MODE_CEILING;
  if (CDrawingWndHost* host = GetDrawingWndHost())
    for (CStory* story : m_stories)
      if (story->GetWindow()) host->EnterCeilingView(story->GetWindow());
}
