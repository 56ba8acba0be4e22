// Project previews: a project file drawn into a memory bitmap through a temporary project, and the conversion of
// device bitmaps into packed device-independent bitmaps that the previews hand back.
#include "ui/ProjectPreview.h"

#include <cstring>
#include <memory>
#include <optional>

#include "foundation/ObjectSet.h"
#include "model/BinaryFile.h"
#include "model/DrawObject.h"
#include "model/DrawingWndHost.h"
#include "model/DrawingWndModel.h"
#include "model/GdiDevice.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/OutputState.h"
#include "model/SettingsRecord.h"

namespace {

CPreviewWindowOps*& WindowOps() {
  static CPreviewWindowOps* ops = nullptr;
  return ops;
}

// What a preview must leave as it found it: the application's open project, and the object settings record, whose
// two words the project file carries on their own are written by every load, even one that takes no settings.
class PreviewGuard {
 public:
  PreviewGuard() : m_openProject(GetOpenProject()), m_printing(g_printing) {
    if (g_objectSettings) m_settings.emplace(*g_objectSettings);
  }
  ~PreviewGuard() {
    SetOpenProject(m_openProject);
    g_printing = m_printing;
    if (g_objectSettings && m_settings) *g_objectSettings = *m_settings;
  }
  PreviewGuard(const PreviewGuard&) = delete;
  PreviewGuard& operator=(const PreviewGuard&) = delete;

 private:
  CProject* m_openProject;
  BYTE m_printing;
  std::optional<CObjectSettings> m_settings;
};

// The memory device context and bitmap a window is drawn into, compatible with the screen.
class MemoryBitmap {
 public:
  MemoryBitmap(int cx, int cy) {
    m_screen = GetDC(nullptr);
    m_dc = CreateCompatibleDC(m_screen);
    m_bitmap = m_dc ? CreateCompatibleBitmap(m_screen, cx, cy) : nullptr;
    if (m_bitmap) m_previous = SelectObject(m_dc, m_bitmap);
  }
  ~MemoryBitmap() {
    Deselect();
    if (m_bitmap) DeleteObject(m_bitmap);
    if (m_dc) DeleteDC(m_dc);
    if (m_screen) ReleaseDC(nullptr, m_screen);
  }
  MemoryBitmap(const MemoryBitmap&) = delete;
  MemoryBitmap& operator=(const MemoryBitmap&) = delete;

  bool IsReady() const { return m_bitmap != nullptr; }
  HDC Dc() const { return m_dc; }
  HBITMAP GetBitmap() const { return m_bitmap; }
  void Deselect() {
    if (m_previous) SelectObject(m_dc, m_previous);
    m_previous = nullptr;
  }

 private:
  HDC m_screen = nullptr;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previous = nullptr;
};

// The walk of an object set that lets the work change the object (never the set).
template <typename Work>
void ForEachObject(CObjectSet* table, Work work) {
  if (!table) return;
  CObjectSetNode* node = table->GetFirstNode();
  for (int32_t n = table->GetCount(); n > 0 && node; --n) {
    CObjectSetNode* next = node->next;
    work(static_cast<CDrawObject*>(node->item));
    node = next;
  }
}

// Draws the window on white into a new cx x cy bitmap, zoomed to its drawing, and packs the picture. The first
// drawing settles the window's extents, the zoom takes them, and the second drawing is the picture.
HGLOBAL RenderWindow(CDrawingWnd* window, int cx, int cy) {
  CPreviewWindowOps* ops = WindowOps();
  CDrawingWndHost* host = GetDrawingWndHost();
  CDrawingWndModel* model = window ? ResolveWindowModel(window) : nullptr;
  if (!ops || !host || !model) return nullptr;
  ops->SetOutputSize(window, cx, cy);
  MemoryBitmap target(cx, cy);
  if (!target.IsReady()) return nullptr;
  host->RegenerateAll(window);
  {
    CBitmapDevice device(model, target.Dc());
    CDevicePass pass(model, &device);
    g_printing = 0;
    ops->DrawContents(window);
    ops->ZoomExtents(window);
    BitBlt(target.Dc(), 0, 0, cx, cy, nullptr, 0, 0, WHITENESS);
    ops->DrawContents(window);
  }
  target.Deselect();
  return BitmapToDib(target.GetBitmap(), BI_RGB, nullptr);
}

}  // namespace

void SetPreviewWindowOps(CPreviewWindowOps* ops) { WindowOps() = ops; }

CPreviewWindowOps* GetPreviewWindowOps() { return WindowOps(); }

PreviewPair& ClearPair(PreviewPair& pair) {
  pair.first = 0;
  pair.second = 0;
  return pair;
}

// Rendering a project

bool RenderProjectPreview(LPCSTR path, ProjectPreviewRecord& record, int cx, int cy) {
  if (!path || !*path || cx <= 0 || cy <= 0 || !WindowOps() || !GetDrawingWndHost()) return false;

  PreviewGuard guard;
  // Browsing takes no settings and reports nothing: a file that is no project simply has no picture.
  auto project = std::make_unique<CProject>();
  // Every drawing routine reads the open project, and the windows read with the project take its counters, never
  // those of the project the user has open.
  SetOpenProject(project.get());
  if (!project->Load(false, path, false) || project->GetStoryCount() == 0) return false;
  SetSettingsText(record.title, project->m_name);
  CDrawingWnd* window = project->GetWindow(project->m_activeWindowIndex);
  if (!window) return false;
  record.picture = RenderWindow(window, cx, cy);
  return record.picture != nullptr;
}

// Rendering a block file

bool RenderBlockFilePreview(LPCSTR path, HGLOBAL* picture, int cx, int cy) {
  if (picture) *picture = nullptr;
  CDrawingWndHost* host = GetDrawingWndHost();
  if (!path || !*path || !picture || cx <= 0 || cy <= 0 || !WindowOps() || !host) return false;
  // Browsing reports nothing: a file with another header simply has no picture.
  CBinaryFile stream(path, ORV_FILE_READ, ORV_BLOCK_FILE_HEADER, false);
  if (stream.GetError()) return false;
  BYTE leading = 0;  // the writer's own byte; the picture does not depend on it
  if (!stream.ReadByte(&leading)) return false;

  PreviewGuard guard;
  // A window of no project numbers its nodes and objects itself, so the open project's counters stay as they are.
  SetOpenProject(nullptr);
  CDrawingWnd* window = host->CreateWindow(nullptr, WINDOW_KIND_FREE, "");
  CDrawingWndModel* model = window ? ResolveWindowModel(window) : nullptr;
  bool ok = model && ReadObjectList(model->GetObjectTable(), nullptr, stream, window, true) && !stream.HasReadFailed();
  stream.Close();
  if (ok) {
    // Nodes are joined again and stairs rebuilt, as after any load, before the drawing is measured.
    ForEachObject(model->GetObjectTable(), [](CDrawObject* object) {
      object->ReconnectNodes();
      if (object->GetKind() == KIND_STAIR) {
        object->RebuildGeometry();
        object->UpdateFromLinks();
        object->FinishGeometry();
        object->RecomputeExtent();
      }
    });
    *picture = RenderWindow(window, cx, cy);
    ok = *picture != nullptr;
  }
  if (window) host->DeleteWindow(window);
  return ok;
}

// Device bitmaps to packed DIBs

HGLOBAL BitmapToDib(HBITMAP bitmap, DWORD compression, HPALETTE palette) {
  if (compression == BI_BITFIELDS || !bitmap) return nullptr;
  if (!palette) palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));

  BITMAP bm{};
  if (!GetObjectA(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = bm.bmWidth;
  header.biHeight = bm.bmHeight;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(bm.bmPlanes * bm.bmBitsPixel);
  header.biCompression = compression;
  const size_t colours = header.biBitCount <= 8 ? size_t{1} << header.biBitCount : 0;
  const size_t infoBytes = sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD);

  HDC screen = GetDC(nullptr);
  HPALETTE previous = palette ? SelectPalette(screen, palette, FALSE) : nullptr;
  RealizePalette(screen);

  HGLOBAL block = GlobalAlloc(GMEM_FIXED, infoBytes);
  bool ok = block != nullptr;
  if (ok) {
    auto* info = static_cast<BITMAPINFO*>(GlobalLock(block));
    std::memcpy(&info->bmiHeader, &header, sizeof header);
    ok = GetDIBits(screen, bitmap, 0, static_cast<UINT>(header.biHeight), nullptr, info, DIB_RGB_COLORS) != 0;
    if (ok && info->bmiHeader.biSizeImage == 0) {
      const size_t stride = (static_cast<size_t>(info->bmiHeader.biWidth) * info->bmiHeader.biBitCount + 31) / 32 * 4;
      size_t image = stride * static_cast<size_t>(info->bmiHeader.biHeight);
      if (compression != BI_RGB) image = image * 3 / 2;
      info->bmiHeader.biSizeImage = static_cast<DWORD>(image);
    }
    const size_t image = ok ? info->bmiHeader.biSizeImage : 0;
    GlobalUnlock(block);
    if (ok) {
      HGLOBAL grown = GlobalReAlloc(block, infoBytes + image, GMEM_MOVEABLE);
      ok = grown != nullptr;
      if (ok) block = grown;
    }
    if (ok) {
      auto* data = static_cast<BYTE*>(GlobalLock(block));
      ok = GetDIBits(screen, bitmap, 0, static_cast<UINT>(header.biHeight), data + infoBytes,
                     reinterpret_cast<BITMAPINFO*>(data), DIB_RGB_COLORS) != 0;
      GlobalUnlock(block);
    }
    if (!ok) block = GlobalFree(block);
  }

  if (previous) SelectPalette(screen, previous, FALSE);
  ReleaseDC(nullptr, screen);
  return ok ? block : nullptr;
}
