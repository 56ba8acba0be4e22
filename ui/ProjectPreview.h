// Small pictures of project files for the file dialog: a project drawn into a memory bitmap, and device bitmaps
// turned into packed device-independent bitmaps.
#pragma once

#include <cstdint>

#include "model/Project.h"
#include "platform/win32.h"

class CDrawingWnd;

// What a preview hands back: the picture as a packed DIB in a global block (the caller frees it, or gives it to a
// picture that takes it over) and the project's name.
struct ProjectPreviewRecord {
  HGLOBAL picture = nullptr;
  char title[PROJECT_NAME_SIZE] = {};
};

// The preview control's empty picture holder: two 32-bit fields.
struct PreviewPair {
  int32_t first = 0;
  int32_t second = 0;
};

// What a preview needs of a drawing window beyond the model's view of it. The drawing window lives in the shell,
// which installs these (InstallPreviewWindowOps, shell/PreviewFileDlg.h); without them no project renders.
class CPreviewWindowOps {
 public:
  virtual ~CPreviewWindowOps() = default;
  virtual void SetOutputSize(CDrawingWnd* window, int32_t width, int32_t height) = 0;
  virtual void DrawContents(CDrawingWnd* window) = 0;
  // To the drawing's extents, with no undo record and no message.
  virtual void ZoomExtents(CDrawingWnd* window) = 0;
};

// Not owned; null removes them.
void SetPreviewWindowOps(CPreviewWindowOps* ops);
CPreviewWindowOps* GetPreviewWindowOps();

// Loads the project file into a temporary project without taking its settings and without a message for a file it
// cannot read, draws the window that was active when it was saved into a white cx x cy bitmap zoomed to the
// drawing's extents, and hands back the picture and the project's name. The application's open project and its
// settings records are the same afterwards as before, whatever the file holds. False, with no picture, for a file
// that is not a readable project, a project without that window, or a failed rendering.
bool RenderProjectPreview(LPCSTR path, ProjectPreviewRecord& record, int cx, int cy);

// Reads a block file into a temporary free drawing window and draws it as RenderProjectPreview draws a project;
// the picture comes back through `picture`. False, with no picture, for a file that is no readable block file (a
// foreign header is reported by the stream, message 22940) or a failed rendering.
bool RenderBlockFilePreview(LPCSTR path, HGLOBAL* picture, int cx, int cy);

// A new global block holding the bitmap as a packed DIB (header, colour table, rows) at the bitmap's own bit depth;
// null for compression 3 (bit fields) or when the bits cannot be read. `palette` may be null (the default palette).
HGLOBAL BitmapToDib(HBITMAP bitmap, DWORD compression, HPALETTE palette);

PreviewPair& ClearPair(PreviewPair& pair);
