// The commands "COPY", "COPY FILE" and "COPY CONTOUR": the selected objects, with the objects they hang on, into
// the copy buffer relative to a base point (and on to a block file), or the window's contour into its buffer.
#include "commands/CopyCommand.h"

#include <cstdlib>
#include <cstring>

#include "commands/BlockFile.h"
#include "commands/TransformSteps.h"
#include "foundation/LinkedList.h"
#include "model/BinaryFile.h"
#include "model/DrawObject.h"
#include "model/LayerTable.h"
#include "model/ObjectKinds.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"
#include "shell/OrvApp.h"

namespace {
constexpr int32_t kBasePointCursor = 24100;

// Marks the object's parents in the window selected, and theirs in turn, without drawing them: a copy carries the
// objects it hangs on (a door its wall).
void SelectParents(CDrawObject* object, CDrawingWnd* window, int32_t depth) {
  // Links never loop in a sound model; the bound keeps a damaged one from recursing without end.
  if (depth > 64) return;
  for (int32_t i = 0; i < object->GetParentCount(); ++i) {
    CDrawObject* parent = object->GetParent(i);
    if (!parent || parent->GetWindow() != window || parent->HasStatus(OBJECT_SELECTED)) continue;
    parent->SetStatusFlags(OBJECT_SELECTED, true);
    window->SetSelectedCount(window->GetSelectedCount() + 1);
    SelectParents(parent, window, depth + 1);
  }
}

char* CopyOfLayerName(const CDrawObject* object) {
  const CLayer* layer = object->GetLayer();
  return layer ? strdup(layer->m_name) : nullptr;
}
}  // namespace

CCopyCommand::CCopyCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_nodeSnap = 1;
  m_objectSnap = 1;
}

void CCopyCommand::Start() {
  if (!m_window) return;
  if (GetNameWord(1) == "CONTOUR") {
    if (g_app) g_app->contourBuffer = m_window->m_contour;
    m_finished = 1;
    return;
  }
  if (m_window->CountSelected() > 0) {
    OnSelectionDone();
    return;
  }
  m_window->ShowPromptId(IDS_PROMPT_COPY_PICK);
  SetPickKinds({});
}

void CCopyCommand::OnSelectionDone() {
  if (!m_window || !g_app || !g_app->copyBuffer) {
    m_finished = 1;
    return;
  }
  CLinkedList* buffer = g_app->copyBuffer;
  FreeNamedObjects(buffer);
  CollectSelection();
  for (CDrawObject* object : ListedObjects(m_selection)) {
    // A camera path belongs to its window's animation and is never copied.
    if (object->GetKind() == KIND_CAMPATH)
      object->Deselect(true);
    else
      SelectParents(object, m_window, 0);
  }
  CollectSelection();
  CLinkedList* copies = CLinkedList::Create();
  for (CDrawObject* object : ListedObjects(m_selection)) {
    object->Deselect(true);
    if (object->GetWindow() != m_window) continue;
    CDrawObject* copy = object->Clone();
    if (!copy) continue;
    auto* pair = static_cast<CNamedObject*>(std::malloc(sizeof(CNamedObject)));
    if (!pair) {
      delete copy;
      continue;
    }
    pair->object = copy;
    pair->text = CopyOfLayerName(object);
    buffer->Append(pair);
    copies->Append(copy);
  }
  m_selection->RemoveAll();
  // The links of the copies reach only each other.
  for (CDrawObject* copy : ListedObjects(copies)) {
    copy->PruneChildren(copies);
    copy->PruneParents(copies);
  }
  copies->Destroy();
  if (buffer->GetCount() == 0) {
    m_finished = 1;
    return;
  }
  m_window->ShowPromptId(IDS_PROMPT_BASE_POINT);
  m_cursorId = kBasePointCursor;
  ShowPrompt();
}

void CCopyCommand::OnFirstPoint() {
  if (!g_app || !g_app->copyBuffer || !m_window) return;
  CLinkedList* buffer = g_app->copyBuffer;
  for (int32_t i = 0; i < buffer->GetCount(); ++i)
    static_cast<CNamedObject*>(buffer->GetAt(i))->object->Move(-m_currentPoint.x, -m_currentPoint.y, 0);
  g_app->copyFromFreeWindow = m_window->GetOwnerStory() ? 0 : 1;
  if (GetNameWord(1) == "FILE") SaveBlockFile(m_window);
  m_finished = 1;
}
