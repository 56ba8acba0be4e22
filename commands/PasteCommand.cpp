// The commands "PASTE", "PASTE FILE" and "PASTE CONTOUR": copies of the copy buffer (read first from a block file)
// placed in a drawing with new handles and their links, or the copied contour given to another storey.
#include "commands/PasteCommand.h"

#include <algorithm>
#include <map>

#include "commands/BlockFile.h"
#include "commands/TransformSteps.h"
#include "foundation/LinkedList.h"
#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/DrawObject.h"
#include "model/GraphicsDevice.h"
#include "model/ModelHelpers.h"
#include "model/ObjectSettings.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "shell/OrvApp.h"

namespace {
constexpr int32_t kPasteCommandBasePointCursor = 24100;

// Null without an application object, so callers have to test it.
CLinkedList* Buffer() { return g_app ? g_app->copyBuffer : nullptr; }

// The list is new on each call, but its pointers are the buffer's own objects: moving or changing
// them changes the buffer.
std::vector<CDrawObject*> BufferObjects() {
  std::vector<CDrawObject*> objects;
  if (CLinkedList* buffer = Buffer())
    for (int32_t i = 0; i < buffer->GetCount(); ++i)
      objects.push_back(static_cast<CNamedObject*>(buffer->GetAt(i))->object);
  return objects;
}

// Without settings this is false, and the paste then runs without asking for points.
bool TakesCoordinates() { return g_objectSettings && g_objectSettings->m_drafting.m_pasteTakesCoordinates; }
}  // namespace

CPasteCommand::CPasteCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_nodeSnap = 1;
  m_objectSnap = 1;
  m_polarInput = 1;
  m_cursorId = kPasteCommandBasePointCursor;
}

CPasteCommand::~CPasteCommand() { DropRejected(); }

// Deletes just the copies, which never entered the window. The second object of each pair is the
// one already in the drawing and must stay.
void CPasteCommand::DropRejected() {
  for (const auto& [copy, existing] : m_rejected) delete copy;
  m_rejected.clear();
}

// Checks what there is to paste, then either waits for two clicks or, when no coordinates are
// taken, pastes at once.
void CPasteCommand::Start() {
  m_offset = {0, 0};
  m_pasted.clear();
  DropRejected();
  if (!m_window) {
    m_finished = 1;
    return;
  }
  const std::string variant = GetNameWord(1);
  if (variant == "CONTOUR") {
    m_contourMode = 1;
    if (!g_app || g_app->contourBuffer.empty()) {
      m_finished = 1;
      return;
    }
    // A copy, so that dragging moves the command's points and the application's buffer can be
    // pasted again.
    m_contour = g_app->contourBuffer;
    if (TakesCoordinates()) {
      m_window->ShowPromptId(IDS_PROMPT_BASE_POINT);
      return;
    }
    PasteContour();
    return;
  }
  // Has to run before the buffer is examined, because the checks below apply to what was loaded.
  if (variant == "FILE") LoadBlockFile(m_window);
  CLinkedList* buffer = Buffer();
  // A buffer that is not null also proves that g_app is set, which the next check relies on.
  if (!buffer) {
    m_finished = 1;
    return;
  }
  // Objects of a storey plan hang on its axes, nodes and storey: they go only into plans.
  if (!m_window->GetOwnerStory() && !g_app->copyFromFreeWindow && buffer->GetCount() > 0) {
    ShowMessageById(IDS_PASTE_PLANS_ONLY, MB_OK | MB_ICONWARNING);
    m_finished = 1;
    return;
  }
  if (buffer->GetCount() == 0) {
    if (variant != "FILE") ShowMessageById(IDS_COPY_BUFFER_EMPTY, MB_OK | MB_ICONWARNING);
    m_finished = 1;
    return;
  }
  // No clicks follow in this mode, so this question is the last chance to stop before the objects
  // are placed.
  if (!TakesCoordinates() && ShowMessageById(IDS_ARE_YOU_SURE, MB_YESNO | MB_ICONQUESTION) != IDYES) {
    m_finished = 1;
    return;
  }
  // The buffer's own objects are bound to this window and to the layers named beside them, before
  // they are previewed or cloned.
  for (int32_t i = 0; i < buffer->GetCount(); ++i) {
    auto* pair = static_cast<CNamedObject*>(buffer->GetAt(i));
    SetObjectWindow(pair->object, m_window);
    SetObjectLayerByName(pair->object, pair->text);
  }
  if (TakesCoordinates()) {
    m_window->ShowPromptId(IDS_PROMPT_BASE_POINT);
    return;
  }
  // The base point of the copy lands on the origin.
  m_currentPoint = {0, 0};
  // Stands in for the first click. No move has taken place, so m_offset is still zero when
  // PasteObjects puts the buffer back.
  m_firstPoint = {0, 0};
  m_lastTracked = {0, 0};
  m_pointCount = 1;
  PasteObjects();
}

// With a first click at (10, 5) and the mouse then at (12, 5), the buffer's objects move by (12,
// 5), which brings their base point to the mouse, while a contour moves by (2, 0).
void CPasteCommand::OnFirstPoint() {
  m_firstPoint = m_currentPoint;
  m_secondPoint = m_currentPoint;
  // The buffer's objects stand about their base point, the contour at its copied place.
  m_lastTracked = m_contourMode ? m_currentPoint : Point2D{0, 0};
  m_pointCount = 1;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_PASTE_OFFSET);
}

// The sum in m_offset lets a call with its negative undo the whole drag: steps (3, 0) and (1, 2)
// add up to (4, 2), and (-4, -2) brings both objects and sum back.
void CPasteCommand::MoveBuffer(double dx, double dy) {
  for (CDrawObject* object : BufferObjects()) object->Move(dx, dy, 0);
  m_offset.x += dx;
  m_offset.y += dy;
}

// The old preview is erased by drawing it a second time, so this must happen before the second
// point or the geometry changes. The move is the step since the last tracked point, not since the
// first click.
void CPasteCommand::TrackPoint() {
  if (!m_feedbackHidden) DrawFeedback();
  m_secondPoint = m_currentPoint;
  const double dx = m_currentPoint.x - m_lastTracked.x;
  const double dy = m_currentPoint.y - m_lastTracked.y;
  if (m_contourMode) {
    for (Point2D& p : m_contour) {
      p.x += dx;
      p.y += dy;
    }
  } else {
    MoveBuffer(dx, dy);
  }
  m_lastTracked = m_currentPoint;
  DrawFeedback();
  m_feedbackHidden = 0;
}

// Drawn inverted, so a second call with the same geometry erases the first. Callers keep track of
// that in m_feedbackHidden.
void CPasteCommand::DrawFeedback() {
  DrawInverted(m_window, [&](CGraphicsDevice* device) {
    device->Line(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y);
    if (m_contourMode) {
      for (size_t i = 0; i < m_contour.size(); ++i) {
        const Point2D& a = m_contour[i];
        // The remainder closes the outline: with four points, the last line runs from point 3 back
        // to point 0.
        const Point2D& b = m_contour[(i + 1) % m_contour.size()];
        device->Line(a.x, a.y, b.x, b.y);
      }
      return;
    }
    for (CDrawObject* object : BufferObjects()) object->DrawPreview();
  });
}

// The preview is erased while the geometry is still where it was drawn, before the paste moves the
// buffer back.
void CPasteCommand::OnNextPoint() {
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  if (m_contourMode)
    PasteContour();
  else
    PasteObjects();
}

void CPasteCommand::PasteObjects() {
  if (!m_window) return;
  const std::vector<CDrawObject*> buffered = BufferObjects();
  // New handles, and the links among the buffer's objects follow them.
  std::map<int32_t, int32_t> renamed;
  // All handles are renewed before any link is changed, since a link may point to an object later
  // in the list. Links to handles outside the buffer are left alone.
  for (CDrawObject* object : buffered) {
    const int32_t old = object->GetHandle();
    object->AssignHandle();
    renamed[old] = object->GetHandle();
  }
  for (CDrawObject* object : buffered) {
    for (int32_t& handle : object->m_children)
      if (auto it = renamed.find(handle); it != renamed.end()) handle = it->second;
    for (int32_t& handle : object->m_parents)
      if (auto it = renamed.find(handle); it != renamed.end()) handle = it->second;
  }
  m_pasted.clear();
  DropRejected();
  for (CDrawObject* object : buffered) {
    // Clones go into the drawing and the buffer keeps its objects for another paste. They are made
    // after the links are renewed and while the buffer stands at the dropped place.
    CDrawObject* copy = object->Clone();
    if (!copy) continue;
    CDrawObject* placed = copy->AddToWindow(m_window, 0);
    if (placed == copy)
      m_pasted.push_back(copy);
    else
      m_rejected.emplace_back(copy, placed);
  }
  // A link to a copy that was not placed goes to the object it stood on instead.
  for (CDrawObject* object : m_pasted) {
    for (const auto& [copy, existing] : m_rejected) {
      // A child link to a rejected copy is set to 0 ahead of CompactChildren. A parent link is
      // turned to the existing object, which also gains the child, so that the link holds from
      // both ends.
      std::replace(object->m_children.begin(), object->m_children.end(), copy->GetHandle(), 0);
      for (int32_t& handle : object->m_parents)
        if (handle == copy->GetHandle()) {
          handle = existing->GetHandle();
          existing->AddChild(object);
        }
    }
    object->CompactChildren(object->GetChildCount());
  }
  // A loop of its own, so that the links of all placed copies are settled first.
  for (CDrawObject* object : m_pasted) object->ConnectPointNodes();
  m_window->RegenerateAll();
  m_window->BeginDraw();
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_PASTE));
  for (size_t i = 0; i < m_pasted.size(); ++i)
    m_window->PushUndo(new CUndoCreate(m_pasted[i], i == 0 || i + 1 == m_pasted.size()));
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_PASTE));
  // One record for each placed copy and the two messages: three copies make a group of five.
  m_window->GroupUndo(static_cast<int32_t>(m_pasted.size()) + 2);
  m_window->EndDraw();
  // Returns the buffer to its base point, where the next paste expects it; the placed clones are
  // separate objects and stay.
  MoveBuffer(-m_offset.x, -m_offset.y);
  m_pointCount = 0;
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
  m_finished = 1;
}

void CPasteCommand::PasteContour() {
  if (!m_window) return;
  m_window->TruncateRedo();
  // Built from the window's present contour, so it must come before the new one is assigned.
  m_window->PushUndo(new CUndoContour(m_window->m_contour));
  m_window->m_contour = std::move(m_contour);
  // A moved-from vector has no promised content; clearing it makes it empty for certain.
  m_contour.clear();
  m_window->ComputeLimits();
  m_window->RegenerateAll();
  m_pointCount = 0;
  m_finished = 1;
}

// Erases the preview before the buffer moves back, as it could not be erased from another place. A
// contour is simply dropped, since it was the command's own copy.
void CPasteCommand::Cancel() {
  if (m_pointCount > 0 && !m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  if (m_contourMode)
    m_contour.clear();
  else
    MoveBuffer(-m_offset.x, -m_offset.y);
  m_pointCount = 0;
  m_finished = 1;
}
