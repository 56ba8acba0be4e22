// What the project and its storeys need of their drawing windows, which live in the shell above the model.
#pragma once

#include <cstdint>

#include "platform/win32.h"

class CBinaryFile;
class CDrawingWnd;
class CStory;

// Window kinds, also the icon resource of each kind's frame.
inline constexpr int32_t WINDOW_KIND_PLAN = 1002;  // a storey's plan
inline constexpr int32_t WINDOW_KIND_FREE = 1004;  // a free drawing sheet

// The shell supplies the host through the model's services (model/ModelServices.h). Every call names the window it
// works on; without a host the project can make no windows, so storeys come without plans and windows stored in a
// file cannot be read.
class CDrawingWndHost {
 public:
  virtual ~CDrawingWndHost() = default;

  // A new window of the kind with the title; `owner` is the storey of a plan window, null for a free drawing.
  virtual CDrawingWnd* CreateWindow(CStory* owner, int32_t kind, LPCSTR title) = 0;
  virtual void DeleteWindow(CDrawingWnd* window) = 0;
  // A storey's plan window belongs to its storey (child kind 0); a free drawing has child kind 1.
  virtual void SetChildKind(CDrawingWnd* window, int32_t childKind) = 0;
  // A new window holds 1; the windows the project's loaders make, and every window the project keeps, hold 0 and
  // so repair their links after loading.
  virtual void SetLinkRepairWord(CDrawingWnd* window, int32_t word) = 0;
  // The storey a plan window draws; a copied storey keeps pointing at the window it shares.
  virtual void SetOwnerStory(CDrawingWnd* window, CStory* owner) = 0;

  // The window record of the project file. Load is false when the record is cut short or holds an impossible
  // value; the window is then incomplete and its caller throws it away.
  virtual bool LoadContents(CDrawingWnd* window, CBinaryFile& stream) = 0;
  virtual void SaveContents(CDrawingWnd* window, CBinaryFile& stream) = 0;
  // The nine name counters of the window (columns, doors and windows, single footings, tie beams, beams, panels,
  // strip foundations, slabs, raft slabs), which the GPD text form carries; index outside 0 to 8: 0, nothing set.
  virtual int32_t GetNameCounter(CDrawingWnd* window, int32_t index) = 0;
  virtual void SetNameCounter(CDrawingWnd* window, int32_t index, int32_t value) = 0;
  // After loading, for a window whose link-repair word is 0: node identifiers and parent and child handles that
  // resolve to nothing are dropped, and duplicate links removed.
  virtual void ValidateLinks(CDrawingWnd* window) = 0;

  virtual void SetTitle(CDrawingWnd* window, LPCSTR title) = 0;
  // The window's frame exists (it was open when stored, for a window just read).
  virtual bool IsOpen(CDrawingWnd* window) = 0;
  virtual void ShowFrame(CDrawingWnd* window, bool maximised) = 0;
  // Closes an open window; false when it was not open or refused to close.
  virtual bool CloseIfOpen(CDrawingWnd* window) = 0;
  virtual void RegenerateAll(CDrawingWnd* window) = 0;
  // Working-mode views of a storey plan: the ceiling view with reference outlines of the storey above, and back.
  virtual void EnterCeilingView(CDrawingWnd* window) = 0;
  virtual void LeaveCeilingView(CDrawingWnd* window) = 0;
};

// The host of the installed model services; null while there is none.
CDrawingWndHost* GetDrawingWndHost();
