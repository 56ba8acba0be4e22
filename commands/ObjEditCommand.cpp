// The command "OBJEDIT": an object edited in its kind's own settings sheet after it was placed; what the user changed
// is carried over to the other selected objects of its kind.
#include "commands/ObjEditCommand.h"

#include <cmath>
#include <memory>
#include <vector>

#include "commands/ObjectEditSheets.h"
#include "commands/ObjectEditState.h"
#include "foundation/LinkedList.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/PtrVector.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"

namespace {

constexpr int32_t kEditCursor = 24400;
constexpr double kAlignmentTolerance = 1e-7;

// The kinds whose offset follows their width when one edit is carried over to several of them.
bool KeepsEdgeAlignment(int32_t kind) {
  return kind == KIND_WALL || kind == KIND_BEAM || kind == KIND_TIE_BEAM || kind == KIND_STRIP_FOUNDATION;
}

void MarkModelChanged() {
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
}

}  // namespace

int32_t EdgeAlignmentClass(double offset, double width, int32_t none) {
  int32_t found = none;
  if (std::fabs(offset) <= kAlignmentTolerance) found = 1;
  if (std::fabs(offset - width / 2) <= (std::fabs(width / 2) + 1) * kAlignmentTolerance) found = 2;
  if (std::fabs(offset - width) <= (std::fabs(width) + 1) * kAlignmentTolerance) found = 3;
  return found;
}

CObjEditCommand::CObjEditCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_gridSnap = 0;
  m_cursorId = kEditCursor;
}

bool CObjEditCommand::EditObject(bool restoreDefaults, bool regenerate) {
  CObjectEditSheet* sheet = FindObjectEditSheet(m_object);
  if (!sheet || !m_window || !g_objectSettings) return false;
  const auto keptSettings = std::make_unique<CObjectSettings>(*g_objectSettings);
  const auto keptCounters = m_window->m_nameCounters;
  m_object->StoreDefaults();
  const bool confirmed = sheet->Run(m_window, m_object) == IDOK;
  if (confirmed) m_object->LoadDefaults();
  if (restoreDefaults && g_objectSettings) {
    *g_objectSettings = *keptSettings;
    // A sheet that sets its kind's counter keeps what was typed there; only the others go back.
    const auto setCounters = m_window->m_nameCounters;
    m_window->m_nameCounters = keptCounters;
    if (sheet->SetsNameCounter()) m_window->m_nameCounters = setCounters;
  }
  if (confirmed && regenerate) m_window->RegenerateAll();
  return confirmed;
}

void CObjEditCommand::OnFirstPoint() {
  m_firstPoint = m_currentPoint;
  m_object = m_hoverObject;
  if (!m_object || !m_object->IsOnEditableLayer() || !m_window) {
    m_object = nullptr;
    return;
  }
  if (CObjectEditSheet* sheet = FindObjectEditSheet(m_object); sheet && sheet->EditsObjectItself()) {
    // On Cancel the sheet replaces the object by its copy: nothing here may touch it afterwards.
    sheet->Run(m_window, m_object);
    m_object = nullptr;
    MarkModelChanged();
    return;
  }
  CDrawObject* copy = m_object->Clone();
  if (EditObject(true, true)) {
    CPtrVector copies;
    copies.Init();
    if (copies.Add(copy)) {
      m_window->TruncateRedo();
      m_window->PushUndo(new CUndoObjectEdit(copies));
    } else {
      delete copy;
    }
  } else {
    delete copy;
  }
  m_object = nullptr;
  MarkModelChanged();
}

void CObjEditCommand::Start() {
  CollectSelection();
  if (!m_window || m_selection->GetCount() == 0 || !g_objectSettings) {
    if (m_window) m_window->ShowPromptId(IDS_PROMPT_OBJEDIT_PICK);
    m_pointCount = 0;
    m_object = nullptr;
    return;
  }
  std::vector<CDrawObject*> objects;
  ForEachListItem<CDrawObject>(m_selection, [&](CDrawObject* object) { objects.push_back(object); });
  if (CObjectEditSheet* sheet = FindObjectEditSheet(objects.front()); sheet && sheet->EditsObjectItself()) {
    m_selection->RemoveAll();
    sheet->Run(m_window, objects.front());
    MarkModelChanged();
    m_finished = 1;
    return;
  }
  // A panel shares the beams' kind code, and so their walk.
  const int32_t kind = objects.front()->GetKind();
  const auto saved = std::make_unique<CObjectSettings>(*g_objectSettings);
  auto before = std::make_unique<CObjectSettings>(*g_objectSettings);
  auto after = std::make_unique<CObjectSettings>(*g_objectSettings);
  g_keepEdgeAlignment = 0;
  CPtrVector copies;
  copies.Init();
  bool first = true;
  bool cancelled = false;
  for (CDrawObject* object : objects) {
    if (object->GetKind() != kind) continue;
    if (first) {
      first = false;
      object->StoreDefaults();
      *before = *g_objectSettings;
      CDrawObject* copy = object->Clone();
      m_object = object;
      if (!EditObject(false, false)) {
        delete copy;
        m_window->ClearSelection();
        cancelled = true;
        break;
      }
      // The others keep their own alignment only when the edit kept the first object's.
      if (KeepsEdgeAlignment(kind) && EdgeAlignmentClass(copy->m_delta, copy->m_thickness, 0) ==
                                          EdgeAlignmentClass(object->m_delta, object->m_thickness, -1))
        g_keepEdgeAlignment = 1;
      if (!copies.Add(copy)) delete copy;
      *after = *g_objectSettings;
      object->Deselect(true);
      continue;
    }
    object->StoreDefaults();
    // Only what the user changed in the sheet replaces this object's own values.
    CopyChangedFields(*before, *after, *g_objectSettings);
    CDrawObject* copy = object->Clone();
    if (copies.Add(copy))
      object->LoadDefaults();
    else
      delete copy;
    object->Deselect(true);
  }
  g_keepEdgeAlignment = 0;
  *g_objectSettings = *saved;
  m_selection->RemoveAll();
  m_object = nullptr;
  m_window->RegenerateAll();
  if (!cancelled && copies.count > 0) {
    m_window->TruncateRedo();
    m_window->PushUndo(new CUndoObjectEdit(copies));
  } else {
    copies.Free();
  }
  MarkModelChanged();
  m_finished = 1;
}
