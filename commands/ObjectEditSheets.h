// The settings sheets the object edit command opens on an existing object, one per object kind, registered by the
// layers that build them.
#pragma once

#include <cstdint>

#include "platform/win32.h"

class CDrawObject;
class CDrawingWnd;

// The sheet or dialog of one kind. Each layer registers the sheets it builds (by design kind: a panel 17, a raft slab
// 16, every other object by its kind code) when it installs its services and unregisters them when it removes
// them. A kind without a registered sheet opens nothing.
class CObjectEditSheet {
 public:
  virtual ~CObjectEditSheet() = default;

  // Whether the kind's sheet opens for this object (a kind may have sheets for some of its objects only).
  virtual bool Opens(const CDrawObject* object) const { return object != nullptr; }
  // Runs the sheet modally over the window on the kind's block of the object settings, which holds the object's own
  // values; the sheet writes its pages back into the block on OK. The dialog's result: IDOK when the user
  // confirmed. Steps of the kind around its sheet are the sheet's own.
  virtual INT_PTR Run(CDrawingWnd* window, CDrawObject* object) = 0;
  // Whether the number typed on the sheet stays the window's name counter of the kind; the counters are otherwise
  // put back after a single edit.
  virtual bool SetsNameCounter() const { return false; }
  // Whether the sheet edits the object itself rather than the kind's block of the settings: it then keeps its own
  // copy of the object, pushes its own undo step and puts the copy back on Cancel, and the command only hands it
  // the picked object (the first of a selection).
  virtual bool EditsObjectItself() const { return false; }
};

// Registers a sheet of the kind (not owned) after those registered before; a kind whose objects differ by subtype
// has one sheet per group, each opening only its own objects.
void RegisterObjectEditSheet(int32_t designKind, CObjectEditSheet* sheet);
// Removes every sheet of the kind.
void UnregisterObjectEditSheet(int32_t designKind);
// The first sheet of the object's kind that opens it, or null.
CObjectEditSheet* FindObjectEditSheet(const CDrawObject* object);
