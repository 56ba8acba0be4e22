/*
 * Packs one bar group into a malloc-made record for the caller's list, picks the diameter sign,
 * and creates and destroys the measuring window.
 */
#include "drawings/RebarItems.h"

#include <cstdlib>

#include "design/Rules.h"
#include "foundation/LinkedList.h"
#include "model/DrawingWndHost.h"
#include "model/ElementMeasures.h"
#include "shell/DrawingWnd.h"

static_assert(REBAR_ITEM_COMPONENTS == 2 + 5, "two hooks and five segments");

LPCSTR BarSign(int32_t steelGrade) { return IsRibbedSteel(steelGrade) ? "F" : "\xC6"; }

bool AddRebarItem(CLinkedList& items, int32_t member, int32_t barKind, double length, int32_t diameter, int32_t count,
                  double firstHook, double secondHook, const RebarSegments& segments) {
  // A diameter of 24 still passes, 25 does not.
  if (count == 0 || diameter > 24) return false;
  // malloc leaves the record uninitialised, so each new field needs its own assignment below.
  auto* item = static_cast<RebarQuantityItem*>(std::malloc(sizeof(RebarQuantityItem)));
  if (!item) return false;
  item->member = member;
  item->role = barKind;
  item->length = length;
  item->position = 0;
  item->diameter = diameter;
  item->count = count;
  item->components[0] = 2 * firstHook;
  item->components[1] = 2 * secondHook;
  // Segments fill slots 2 to 6 undoubled, so a -1 stays -1.
  for (size_t i = 0; i < segments.size(); ++i) item->components[2 + i] = segments[i];
  items.Append(item);
  return true;
}

CMeasureOnlyWindow::CMeasureOnlyWindow() : m_window(std::make_unique<CDrawingWnd>(nullptr, WINDOW_KIND_FREE, "")) {}

// Defaulted here because unique_ptr needs the complete CDrawingWnd to delete it.
CMeasureOnlyWindow::~CMeasureOnlyWindow() = default;
