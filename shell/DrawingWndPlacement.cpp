// The placement check of moved axes, the naming of the next axis and the zoom to one object.
#include <array>
#include <cstring>
#include <vector>

#include "model/DrawObject.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/UndoRecords.h"
#include "shell/DrawingWnd.h"

namespace {

// Each node of each selected axis that exists in the window, in selection order.
template <typename Work>
void ForEachAxisNode(CDrawingWnd& window, Work work) {
  CLinkedList& selected = window.GetSelectedObjects();
  const int32_t count = selected.GetCount();
  for (int32_t i = 0; i < count; ++i) {
    auto* object = static_cast<CDrawObject*>(selected.GetAt(i));
    if (!object || object->GetKind() != KIND_AXIS) continue;
    work(object, nullptr);
    for (int32_t id : std::vector<int32_t>(object->m_nodeIds))
      if (CNode* node = window.FindNode(id)) work(object, node);
  }
}

}  // namespace

bool CDrawingWnd::CanApplyAxisMove() {
  // Every axis is tried and every node put back, whatever an earlier one showed.
  bool failed = false;
  ForEachAxisNode(*this, [&](CDrawObject* axis, CNode* node) {
    if (!node) {
      if (FindDuplicateObject(axis, this)) failed = true;
      return;
    }
    node->SavePosition();
    node->UpdateFromAxes();
    node->UpdateMembers();
    if (!node->IsPlacementValid()) failed = true;
  });
  ForEachAxisNode(*this, [](CDrawObject*, CNode* node) {
    if (!node) return;
    node->RestorePosition();
    node->UpdateMembers();
  });
  return !failed;
}

void ZoomToObject(CDrawObject* object, bool recordUndo, bool bringToFront) {
  auto* window = object ? dynamic_cast<CDrawingWnd*>(object->GetWindow()) : nullptr;
  if (!window) return;
  const Box2D& e = object->m_extents;
  const double w = e.maxX - e.minX;
  const double h = e.maxY - e.minY;
  const double f = object->GetKind() == KIND_COLUMN ? 3.0 : 0.6;
  const std::array<double, 4> box = {e.minX - f * w, e.minY - f * h, e.maxX + f * w, e.maxY + f * h};
  window->ZoomWindow(box);
  if (recordUndo) {
    window->TruncateRedo();
    window->PushUndo(new CUndoZoom(box, false));
  }
  // The MDI client holds the plan windows as its children.
  if (bringToFront && window->m_hWnd)
    if (HWND client = ::GetParent(window->m_hWnd))
      ::SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window->m_hWnd), 0);
}

void CDrawingWnd::AdvanceAxisLabel() {
  AxisNaming& naming = m_axisNaming;
  if (!naming.nameIsText) {
    if (naming.nextNumber < 999) ++naming.nextNumber;
    return;
  }
  const size_t length = std::strlen(naming.name);
  if (length < 1 || length > 2) return;
  char& last = naming.name[length - 1];
  // Characters past Z (small letters) are left as they are.
  if (last > 'Z') return;
  if (last < 'Z') ++last;
  if (last != 'Z') return;
  if (length == 1) {
    std::strcpy(naming.name, "AA");
  } else if (naming.name[0] < 'Z') {
    ++naming.name[0];
    last = 'A';
  }
}
