// "Kolon Boyutları": the selected rectangular and circular columns resized, on this storey or on every storey.
#include "placement/ColumnSizes.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/PtrVector.h"
#include "model/Story.h"
#include "model/UndoRecords.h"
#include "resources/placement.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "structure/BuildingContour.h"
#include "structure/Column.h"
#include "structure/ColumnSizesDlg.h"
#include "ui/BaseDialog.h"

namespace {

// Resizes the selected rectangular and circular columns from three dialog entries. EditColumnSizes
// collects the columns, turns the entries into a SizeChange, refuses unusable ones and reduces the
// selection to plan positions. ResizeOnStorey then looks the columns up again at those positions,
// on this window or on the storeys that have one, so a single list serves several plans. It clones
// a column before ResizeRectangle or ResizeCircle touches it, and the clones feed that storey's
// undo step. From ReadEntry onwards sizes are in metres.
enum SizeMode { SIZE_ADD, SIZE_SUBTRACT, SIZE_SET };

// One entry of the dialog: how it changes a size, and by how much (m).
struct SizeEntry {
  SizeMode mode = SIZE_SET;
  double value = 0;

  // For a size of 0.30, the entry "+5" gives 0.35, "-5" gives 0.25 and "5" gives 0.05 whatever the
  // old size was.
  double Apply(double size) const {
    switch (mode) {
      case SIZE_ADD:
        return size + value;
      case SIZE_SUBTRACT:
        return size - value;
      case SIZE_SET:
        break;
    }
    return value;
  }
};

// "+5" adds 5 cm, "-5" takes 5 cm off, "5" sets 5 cm; a "+" may precede the "-", and what follows is read as far as
// it is a number.
SizeEntry ReadEntry(const char* text) {
  SizeEntry entry;
  if (*text == '+') {
    entry.mode = SIZE_ADD;
    ++text;
  }
  // The sign is consumed here and kept as the mode, so the value stays positive. For "+-5" the
  // minus overrides the plus and 5 cm are taken off.
  if (*text == '-') {
    entry.mode = SIZE_SUBTRACT;
    ++text;
  }
  // Centimetres become metres: "30" gives 0.30. Text without a leading number reads as 0.
  entry.value = std::atof(text) * 0.01;
  return entry;
}

bool IsRectangle(const CColumn* column) { return column->m_columnType == COLUMN_TYPE_RECTANGLE; }
// The type is tested first, so no column counts as both shapes. A column of another type without
// the circle option is neither and is left out of the resizing.
bool IsCircle(const CColumn* column) {
  return column->m_columnType != COLUMN_TYPE_RECTANGLE && column->HasOption(OPTION_CIRCLECOLUMN);
}

void Inform(CDrawingWnd* window, UINT message) {
  ShowMessageByIdFor(window->m_hWnd, message, MB_OK | MB_ICONINFORMATION);
}

// One change serves a mixed selection: rectangles use the two side entries and the swap, circles
// use the radius alone.
struct SizeChange {
  SizeEntry longSide, shortSide, radius;
  bool swap = false;
};

void ResizeRectangle(CColumn* column, const SizeChange& change) {
  // Both lengths are read before the first resize, because the swap and the second entry must work
  // on the old sizes.
  const double x = column->m_xLength, y = column->m_yLength;
  SizeEntry toX = change.longSide, toY = change.shortSide;
  // The long-side entry goes to y only if y is longer by more than the tolerance. With x 0.30 and
  // y 0.60 it goes to y; for a square it stays with x.
  if (y - x > (std::fabs(x) + 1) * GEOM_EPS) std::swap(toX, toY);
  // The swap takes each side's size from the other, whatever the entries say.
  if (change.swap) {
    toX = {SIZE_SET, y};
    toY = {SIZE_SET, x};
  }
  column->ResizeX(toX.Apply(x));
  column->ResizeY(toY.Apply(y));
}

// A radius of zero or less would leave no section: the column stays as it is.
void ResizeCircle(CColumn* column, const SizeChange& change) {
  const double radius = change.radius.Apply(GetMeanRadius(column));
  if (radius <= GEOM_EPS) return;
  column->MakeCircleSection(radius);
  column->UpdatePoints();
  column->BuildEdgeList();
}

// The columns standing at the positions on one storey's plan, changed, with the storey's undo step.
void ResizeOnStorey(CDrawingWnd* window, const std::vector<Point2D>& positions, const SizeChange& change) {
  CPtrVector before;
  before.Init();
  for (const Point2D& at : positions) {
    const CNode* node = window->FindNodeAt(at.x, at.y);
    auto* column = node ? dynamic_cast<CColumn*>(node->GetFirstColumn()) : nullptr;
    // Another storey may have no node here, no column, or a column of a different shape; such
    // positions are passed over.
    if (!column || (!IsRectangle(column) && !IsCircle(column))) continue;
    // The clone must be taken before the resize, since undo needs the old section.
    before.Add(column->Clone());
    if (IsRectangle(column))
      ResizeRectangle(column, change);
    else
      ResizeCircle(column, change);
  }
  window->TruncateRedo();
  window->PushUndo(new CUndoMessage(IDS_UNDO_COLUMN_SIZES));
  window->PushUndo(new CUndoObjectEdit(before));
  window->PushUndo(new CUndoMessage(IDS_UNDO_COLUMN_SIZES));
  // The count covers the two messages and the edit between them, so they are undone as one step.
  window->GroupUndo(3);
  window->RegenerateAll();
}

}  // namespace

void EditColumnSizes(CDrawingWnd* window) {
  if (!window) return;
  std::vector<CColumn*> counted;
  bool otherSelected = false;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() != KIND_COLUMN || !object->HasStatus(OBJECT_SELECTED)) return;
    auto* column = dynamic_cast<CColumn*>(object);
    if (column && (IsRectangle(column) || IsCircle(column)))
      counted.push_back(column);
    else
      otherSelected = true;
  });
  if (counted.empty()) {
    // A selected column of another shape does not stop the command while a resizable one is
    // selected; it only decides which message appears when there is none.
    Inform(window, otherSelected ? IDS_BAD_COLUMN_SELECTION : IDS_NO_SELECTED_COLUMN);
    return;
  }

  CColumnSizesDlg dialog(window);
  if (DoModalRefocus(dialog) != IDOK) return;
  SizeChange change;
  change.longSide = ReadEntry(dialog.m_longSide);
  change.shortSide = ReadEntry(dialog.m_shortSide);
  change.radius = ReadEntry(dialog.m_radius);
  change.swap = dialog.m_reverse != 0;
  const double l = change.longSide.value, s = change.shortSide.value, r = change.radius.value;
  const bool noRadius = std::fabs(r) <= GEOM_EPS;
  // A plain size of zero or less is refused unless the other shape's entry makes up for it. Sides
  // 0 and 0 with radius 20 pass, as do sides 30 and 30 with radius 0, but 30, 0 and 0 are refused.
  if ((change.longSide.mode == SIZE_SET && l <= GEOM_EPS && noRadius) ||
      (change.shortSide.mode == SIZE_SET && s <= GEOM_EPS && noRadius) ||
      (change.radius.mode == SIZE_SET && r <= GEOM_EPS && std::fabs(l) <= GEOM_EPS && std::fabs(s) <= GEOM_EPS)) {
    Inform(window, IDS_BAD_INPUT);
    return;
  }

  // This comes after the checks, so a cancelled dialog or a refused entry leaves the selection
  // standing.
  ForEach<CDrawObject>(window->GetObjectTable(), [](CDrawObject* object) {
    if (object->GetKind() == KIND_COLUMN && object->HasStatus(OBJECT_SELECTED)) object->Deselect(true);
  });
  std::vector<Point2D> positions;
  for (const CColumn* column : counted) {
    const CNode* node = column->GetNode(0);
    // The node's position is preferred because ResizeOnStorey searches by node; the column's
    // origin stands in when it has no node.
    positions.push_back(node ? Point2D{node->GetX(), node->GetY()} : column->m_origin);
  }

  CProject* project = window->GetProject();
  // Without a project there are no storeys to walk, so the change falls back to this window.
  if (!dialog.m_allStoreys || !project) {
    ResizeOnStorey(window, positions, change);
    return;
  }
  for (int32_t i = 0; i < project->GetStoryCount(); ++i)
    if (CStory* story = project->GetStory(i); story && story->GetWindow())
      ResizeOnStorey(story->GetWindow(), positions, change);
}
