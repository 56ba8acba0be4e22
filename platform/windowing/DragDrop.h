// In-process drag and drop: drop-target registration on windows and the modal loop that carries data to them.
#pragma once

#include "platform/system/WinTypes.h"
#include "platform/windowing/WinMessages.h"

// Drop effects, as a drag source allows them and a target answers them.
typedef DWORD DROPEFFECT;
#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DROPEFFECT_SCROLL 0x80000000

// Key state of a drag: the MK_* bits of the mouse messages, plus Alt.
#ifndef MK_ALT
#define MK_ALT 0x0020
#endif

typedef LONG HRESULT;
#ifndef S_OK
#define S_OK 0
#endif
// What a drag source's continue-drag query and feedback answer.
#define DRAGDROP_S_DROP 0x00040100L
#define DRAGDROP_S_CANCEL 0x00040101L
#define DRAGDROP_S_USEDEFAULTCURSORS 0x00040102L

typedef WORD CLIPFORMAT;

namespace orv::platform {

// The data a drag carries: global-memory blocks by clipboard format.
class DragData {
 public:
  virtual bool HasFormat(CLIPFORMAT format) const = 0;
  // A new block holding a copy of the format's data (the caller frees it), or null when there is none.
  virtual HGLOBAL CopyFormat(CLIPFORMAT format) const = 0;

 protected:
  ~DragData() = default;
};

// The side that started a drag: asked after each input whether to go on, and told each new effect.
class DragSource {
 public:
  // S_OK to go on, DRAGDROP_S_DROP or DRAGDROP_S_CANCEL to end. `keyState` holds MK_* bits.
  virtual HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) = 0;
  // DRAGDROP_S_USEDEFAULTCURSORS lets the loop show the effect's cursor; S_OK means the source set its own.
  virtual HRESULT GiveFeedback(DROPEFFECT effect) = 0;

 protected:
  ~DragSource() = default;
};

// A window that takes drops. Points are in screen co-ordinates; `allowed` holds the effects the source allows.
// Enter and Over answer the effect a drop would have now; Drop gets the last such answer and gives the effect
// performed (DROPEFFECT_NONE when it took nothing). Leave follows Enter unless Drop does.
class DropTarget {
 public:
  virtual DROPEFFECT DragEnter(const DragData& data, DWORD keyState, POINT screen, DROPEFFECT allowed) = 0;
  virtual DROPEFFECT DragOver(const DragData& data, DWORD keyState, POINT screen, DROPEFFECT allowed) = 0;
  virtual void DragLeave() = 0;
  virtual DROPEFFECT Drop(const DragData& data, DWORD keyState, POINT screen, DROPEFFECT proposed,
                          DROPEFFECT allowed) = 0;

 protected:
  ~DropTarget() = default;
};

// Registration lives on the window: it goes with the window, so a destroyed window is never asked again. False
// when the window is not a live window or already has a target.
bool RegisterDropTarget(HWND window, DropTarget* target);
// Removes the registration only when `target` is the window's (the handle may belong to a newer window by now).
void RevokeDropTarget(HWND window, DropTarget* target);
DropTarget* DropTargetOf(HWND window);

// The key state of a drag as the input taken so far leaves it (MK_* bits and MK_ALT).
DWORD DragKeyState();
// The window a drag starting now should capture the mouse for: the capturing window, else the window under the
// point of the last message taken, else the active window.
HWND DragSourceWindow();
// Takes the next mouse or key message for a drag loop; other messages are dispatched meanwhile. False when the
// loop must end: no more input can come, or WM_QUIT arrived (it is posted again).
bool TakeDragInput(MSG* msg);

// Runs a drag until the source drops or cancels: the mouse is captured for `captureWindow`, tracked over the
// registered windows of every top-level window, each change reported to the target under the pointer (the
// window there or its nearest registered ancestor) and the source given feedback. A target's answer is limited
// to the allowed effects. Returns the effect of the drop: DROPEFFECT_NONE when cancelled, dropped where no target
// accepts, or when the capture is lost. One drag at a time: a nested call returns DROPEFFECT_NONE at once.
DROPEFFECT RunDragLoop(const DragData& data, DragSource& source, DROPEFFECT allowed, HWND captureWindow);
bool IsDragLoopRunning();

// The cursor the loop shows for an effect when the source lets it.
HCURSOR DefaultDragCursor(DROPEFFECT effect);

}  // namespace orv::platform
