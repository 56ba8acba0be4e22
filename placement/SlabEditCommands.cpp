// Slab edits: moving a slab's label, and turning structural slabs into ribbed or waffle slabs and back.
#include "placement/SlabEditCommands.h"

#include <cmath>

#include "commands/TransformSteps.h"
#include "foundation/Clipping.h"
#include "foundation/GeometryRecords.h"
#include "foundation/LinkedList.h"
#include "model/DrawObjectGeometry.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/UndoRecords.h"
#include "placement/PlacementToolbars.h"
#include "resources/placement.h"
#include "shell/DrawingWnd.h"
#include "structure/Slab.h"

namespace {

constexpr int32_t kLabelCursor = 24140;
constexpr int32_t kDirectionCursor = 24040;
constexpr int32_t kStructuralSlab = 1;

void Redraw(CDrawingWnd* window, CDrawObject* object) {
  window->BeginDraw();
  object->Draw();
  window->EndDraw();
}

// The rib records laid in the slab's direction; two face records a rib.
int32_t CountRibs(const CSlab* slab, int32_t direction, double first, double spacing, double width, int32_t typical1,
                  int32_t typical2) {
  // The generated records belong to this function, so the loop below deletes them. The count has
  // to be read before that loop empties the list: ten face records give 10 / 2 = 5 ribs.
  CLinkedList ribs;
  GenerateParallelLinesInOutline(slab, direction, &ribs, first, spacing, width, typical1, typical2, false, true);
  const int32_t count = ribs.GetCount() / 2;
  while (ribs.GetCount() > 0) delete static_cast<TaggedSegment*>(ribs.RemoveHead());
  return count;
}

}  // namespace

// The copies must show the slabs as they were before the edit, so callers clone first and change
// afterwards. The array comes by value, but its clones go to the undo record, so a caller must not
// delete them after this call. The group size of 3 has to match the three pushes.
void PushSlabEdit(CDrawingWnd* window, UINT message, CPtrVector copies) {
  window->TruncateRedo();
  window->PushUndo(new CUndoMessage(message));
  window->PushUndo(new CUndoObjectEdit(copies));
  window->PushUndo(new CUndoMessage(message));
  window->GroupUndo(3);
}

// "SLBEDT MOVETEXT"

CSlbEdtCommand::CSlbEdtCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = kLabelCursor;
  m_ownToolbarId = SLAB_TOOLBAR;
  m_objectSnap = 1;
  m_nodeSnap = 1;
}

void CSlbEdtCommand::Start() {
  if (GetNameWord(1) == "MOVETEXT") m_operation = 0;
  m_slab = nullptr;
  m_cursorId = PICK_CURSOR;
  ShowPrompt();
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_SLAB_LABEL_MOVE);
}

void CSlbEdtCommand::OnFirstPoint() {
  if (!m_window) return;
  auto* slab = static_cast<CSlab*>(m_window->PickObjectOfKinds(m_currentPoint, {KIND_SLAB}));
  if (!slab) {
    m_window->ShowPromptId(IDS_SLAB_NOT_FOUND);
    return;
  }
  m_slab = slab;
  slab->Erase();
  m_firstPoint = m_currentPoint;
  m_pointCount = 1;
  DrawFeedback();
  m_feedbackHidden = 0;
  m_cursorId = kLabelCursor;
  ShowPrompt();
}

// The frame is drawn inverted, so a second call with the same m_firstPoint wipes it out. The
// callers keep m_feedbackHidden: 0 while the frame is on screen, 1 once it has been removed.
void CSlbEdtCommand::DrawFeedback() {
  if (!m_window || !m_slab) return;
  double w = 0, h = 0;
  m_slab->GetLabelExtents(&w, &h);
  const Point2D p = m_firstPoint;
  DrawInverted(m_window, [&](CGraphicsDevice* device) {
    device->Line(p.x, p.y, p.x + w, p.y);
    device->Line(p.x + w, p.y, p.x + w, p.y + h);
    device->Line(p.x + w, p.y + h, p.x, p.y + h);
    device->Line(p.x, p.y + h, p.x, p.y);
  });
}

void CSlbEdtCommand::TrackPoint() {
  if (!m_slab) return;
  // The old frame has to go while m_firstPoint still holds the place it was drawn at; moving the
  // point first would leave a stray frame behind.
  if (!m_feedbackHidden) DrawFeedback();
  m_firstPoint = m_currentPoint;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CSlbEdtCommand::OnNextPoint() {
  if (!m_window || !m_slab) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_firstPoint = m_currentPoint;
  CPtrVector copies;
  copies.Init();
  // Cloned before m_textLocation changes, so that undo brings back the old label position.
  copies.Add(m_slab->Clone());
  PushSlabEdit(m_window, IDS_UNDO_SLAB_LABEL_MOVE, copies);
  RebuildObject(m_slab);
  double x = 0, y = 0;
  // The label is kept as an offset from the slab's centroid: a click at (12, 7) with the centroid
  // at (10, 4) stores (2, 3). If GetCentroid returns false, the old offset stays.
  if (m_slab->GetCentroid(&x, &y)) m_slab->m_textLocation = {m_firstPoint.x - x, m_firstPoint.y - y};
  Redraw(m_window, m_slab);
  m_slab = nullptr;
  m_pointCount = 0;
  m_finished = 1;
}

void CSlbEdtCommand::Cancel() {
  m_finished = 1;
  if (!m_slab || !m_window) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  // The pick erased the slab, so it has to be drawn again; nothing in it has changed yet and no
  // undo step is needed.
  Redraw(m_window, m_slab);
  m_slab = nullptr;
  m_pointCount = 0;
}

// "STRANS NERVUR", "STRANS CASETTE"

CSTransCommand::CSTransCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = PICK_CURSOR;
  m_ownToolbarId = SLAB_TOOLBAR;
  m_nodeSnap = 1;
  m_gridSnap = 0;
  m_copies.Init();
}

CSTransCommand::~CSTransCommand() { DropCopies(); }

// m_holdsCopies tells who owns the clones. Once ApplyDirection has given them to the undo record
// it is false, and this call, also from the destructor, leaves them alone.
void CSTransCommand::DropCopies() {
  if (!m_holdsCopies) return;
  for (int32_t i = 0; i < m_copies.count; ++i) delete static_cast<CDrawObject*>(m_copies.At(i));
  m_copies.Free();
  m_copies.Init();
  m_holdsCopies = false;
}

void CSTransCommand::Start() {
  DropCopies();
  const std::string word = GetNameWord(1);
  UINT prompt = 0;
  if (word == "NERVUR") {
    m_construction = SLAB_RIBBED;
    prompt = IDS_PROMPT_SLABS_TO_RIBBED;
  } else if (word == "CASETTE") {
    m_construction = SLAB_WAFFLE;
    prompt = IDS_PROMPT_SLABS_TO_WAFFLE;
  }
  ShowPrompt();
  if (m_window && prompt) m_window->ShowPromptId(prompt);
  m_selecting = 1;
  m_directionCount = 0;
}

void CSTransCommand::OnFirstPoint() {
  if (!m_window) return;
  m_firstPoint = m_currentPoint;
  auto* slab = static_cast<CSlab*>(m_window->PickObjectOfKinds(m_currentPoint, {KIND_SLAB}));
  if (!slab) return;
  if (slab->m_type != kStructuralSlab) {
    m_window->ShowPromptId(IDS_PROMPT_NOT_STRUCTURAL_SLAB);
    slab->Deselect(true);
    return;
  }
  if (slab->m_construction == m_construction) {
    // A slab that already has the construction is turned back at once.
    CPtrVector copies;
    copies.Init();
    copies.Add(slab->Clone());
    PushSlabEdit(m_window, IDS_UNDO_RIB_CANCEL, copies);
    slab->Erase();
    slab->m_construction = SLAB_PLAIN;
    RebuildObject(slab);
    Redraw(m_window, slab);
    return;
  }
  // A second click on a selected slab takes it out again. Slabs of the other construction are
  // accepted too, so a waffle slab can become ribbed directly.
  if (slab->HasStatus(OBJECT_SELECTED))
    slab->Deselect(true);
  else
    slab->Select();
  m_window->ShowPromptId(IDS_PROMPT_RIGHT_BUTTON_ENDS);
}

// Ends the picking stage once per Start: with m_selecting cleared, a further call returns false.
// An m_pointCount of 1 makes OnNextPoint look for the reference beam.
bool CSTransCommand::OnFinish() {
  if (!m_selecting) return false;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_REFERENCE_BEAM);
  m_gridSnap = 1;
  m_pointCount = 1;
  CollectSelection();
  m_slabs.clear();
  DropCopies();
  m_holdsCopies = true;
  for (CDrawObject* object : ListedObjects(m_selection)) {
    if (!object || object->GetKind() != KIND_SLAB || static_cast<CSlab*>(object)->m_type != kStructuralSlab) continue;
    m_slabs.push_back(static_cast<CSlab*>(object));
    // Cloned before any reference line is written, so undo restores the references along with the
    // construction.
    m_copies.Add(object->Clone());
  }
  if (m_slabs.empty()) m_finished = 1;
  m_selecting = 0;
  m_cursorId = kDirectionCursor;
  ShowPrompt();
  return true;
}

// Index 0 is the first direction, 1 the second. The member index is reset before the kind test, so
// a refused pick leaves SLAB_NO_REFERENCE for a direction then given by points. A beam that is not
// among the slab's parents still supplies the reference line and returns true, but leaves no
// index.
bool CSTransCommand::SetReferenceFromMember(CDrawObject* picked, CSlab* slab) {
  if (!slab) return false;
  const int32_t direction = m_directionCount == 0 ? 0 : 1;
  slab->m_referenceMember[direction] = SLAB_NO_REFERENCE;
  if (!picked || (picked->GetKind() != KIND_BEAM && picked->GetKind() != KIND_STRIP_FOUNDATION)) return false;
  for (int32_t i = 0; i < slab->GetParentCount(); ++i)
    if (slab->GetParent(i) == picked) {
      slab->m_referenceMember[direction] = i;
      break;
    }
  double x = 0, y = 0;
  slab->GetCentroid(&x, &y);
  NearerMemberFaceLine(picked, Point2D{x, y}, slab->m_referenceLine[direction]);
  if (m_construction == SLAB_WAFFLE && m_directionCount == 0 && m_window)
    m_window->ShowPromptId(IDS_PROMPT_SECOND_BEAM);
  return true;
}

void CSTransCommand::DrawFeedback() {
  if (!m_window || m_pointCount != 2) return;
  DrawInvertedLine(m_window, m_startPoint, m_secondPoint);
}

void CSTransCommand::TrackPoint() {
  if (m_pointCount < 1) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_secondPoint = m_currentPoint;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CSTransCommand::OnNextPoint() {
  if (!m_window) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_secondPoint = m_currentPoint;
  if (m_pointCount == 1) {
    m_byPoint = 0;
    CDrawObject* picked = m_window->PickObject(m_currentPoint);
    bool accepted = false;
    // The answer depends on the picked object alone, so the last slab's result holds for the whole
    // list.
    for (CSlab* slab : m_slabs) accepted = SetReferenceFromMember(picked, slab);
    if (accepted) {
      ++m_directionCount;
      if ((m_construction == SLAB_RIBBED && m_directionCount == 1) ||
          (m_construction == SLAB_WAFFLE && m_directionCount == 2)) {
        m_pointCount = 2;
        ApplyDirection();
      }
      return;
    }
    m_byPoint = 1;
    m_window->ShowPromptId(m_construction == SLAB_RIBBED ? IDS_PROMPT_RIB_ANGLE : IDS_PROMPT_WAFFLE_ANGLE);
    // A click on no beam or strip foundation becomes the start of a direction line, which the next
    // click ends.
    m_startPoint = m_currentPoint;
    m_pointCount = 2;
    return;
  }
  if (m_pointCount == 2) ApplyDirection();
}

void CSTransCommand::ApplyDirection() {
  m_pointCount = 1;
  const CSlabSettings& defaults = g_objectSettings->m_slab;
  for (CSlab* slab : m_slabs) {
    // A picked beam has already raised m_directionCount in OnNextPoint; a drawn line has not. The
    // count is therefore raised here and lowered at the end of the pass, so that every slab writes
    // the same direction. For a waffle's second line it goes from 1 to 2 and back to 1 for each
    // slab, then to 2 after the loop.
    if (m_byPoint) {
      Line2D line{};
      if (LineFromPoints(m_startPoint, m_secondPoint, line) == STATUS_DONE) line.Normalize();
      slab->m_referenceLine[m_directionCount == 0 ? 0 : 1] = line;
      ++m_directionCount;
    }
    if (m_construction == SLAB_RIBBED && m_directionCount == 1) {
      m_finished = 1;
      for (int i = 0; i < 4; ++i) slab->m_rib[i] = defaults.m_rib[i];
      slab->m_typicalRib[0] = defaults.m_typicalRib1;
      slab->m_typicalRib[1] = defaults.m_typicalRib2;
      slab->Deselect(true);
      slab->m_construction = SLAB_RIBBED;
      slab->Erase();
      slab->m_ribTypicalCount[0] = CountRibs(slab, 0, slab->m_rib[0], slab->m_rib[1], slab->m_rib[2],
                                              slab->m_typicalRib[0], slab->m_typicalRib[1]);
      slab->m_ribTypicalCount[1] = 0;
      RebuildObject(slab);
      Redraw(m_window, slab);
    } else if (m_construction == SLAB_WAFFLE && m_directionCount == 2) {
      m_finished = 1;
      for (int i = 0; i < 7; ++i) slab->m_waffle[i] = defaults.m_waffle[i];
      slab->m_typicalWaffleX = defaults.m_typicalWaffleX;
      slab->m_typicalWaffleY = defaults.m_typicalWaffleY;
      slab->Deselect(true);
      slab->m_construction = SLAB_WAFFLE;
      slab->Erase();
      // Entries 0, 2 and 4 of m_waffle are the first distance, spacing and width of direction 0;
      // entries 1, 3 and 5 are those of direction 1. Direction 0 goes with m_typicalWaffleY and
      // direction 1 with m_typicalWaffleX.
      slab->m_waffleTypicalCount[0] = CountRibs(slab, 0, slab->m_waffle[0], slab->m_waffle[2], slab->m_waffle[4],
                                                 slab->m_typicalWaffleY, 0);
      slab->m_waffleTypicalCount[1] = CountRibs(slab, 1, slab->m_waffle[1], slab->m_waffle[3], slab->m_waffle[5],
                                                 slab->m_typicalWaffleX, 0);
      RebuildObject(slab);
      Redraw(m_window, slab);
    }
    if (m_byPoint) --m_directionCount;
  }
  ++m_directionCount;
  if (m_construction == SLAB_WAFFLE && m_directionCount == 1 && m_window)
    m_window->ShowPromptId(IDS_PROMPT_SECOND_BEAM);
  if (m_finished && m_window && m_holdsCopies) {
    PushSlabEdit(m_window, m_construction == SLAB_RIBBED ? IDS_UNDO_TO_RIBBED : IDS_UNDO_TO_WAFFLE, m_copies);
    // Emptied without deleting, because the clones now belong to the undo record.
    m_copies.Init();
    m_holdsCopies = false;
  }
}

void CSTransCommand::Cancel() {
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_finished = 1;
}
