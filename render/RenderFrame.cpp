// The result window of every rendering and of opened BMP files: its picture, its save question and its BMP writer.
#include "render/RenderFrame.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "drafting/Dib.h"
#include "foundation/ShownPath.h"
#include "foundation/TextUtils.h"
#include "model/3DScene.h"
#include "model/BinaryFile.h"
#include "model/DrawObject.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "render/OpenGLRenderer.h"
#include "render/OpenGLSettingsDlg.h"
#include "render/WireView.h"
#include "resources/render.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "shell/OrvApp.h"
#include "ui/BaseDialog.h"
#include "ui/OrvFileDlg.h"

namespace {

// Child, visible, caption, system menu, thick frame, minimise box; the resizable windows add clip siblings, clip
// children and the maximise box.
constexpr DWORD kFixedResultStyle = 0x50CE0000;
constexpr DWORD kResizableResultStyle = 0x56CF0000;
// Shared by the open and the save dialog; OpenBitmapWindow adds OFN_FILEMUSTEXIST to it.
constexpr DWORD kBitmapFileFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
// The BMP file and information headers.
constexpr uint32_t kBmpHeadersSize = 54;

// Copies the allocated resource text and frees it at once; a string that cannot be loaded becomes
// an empty one. The dialogs below keep the result in a local because lpstrTitle only points at it
// while DoModal runs.
std::string ResultWindowString(UINT id) {
  char* text = LoadStringAlloc(id);
  std::string result = text ? text : "";
  std::free(text);
  return result;
}

// Appends the low bytes of the value, lowest first, as BMP fields need whatever the machine's own
// order: 24 in two bytes becomes 24, 0. At most 4 bytes may be asked for, since a shift by 32 or
// more is undefined.
void PutBmpField(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

IMPLEMENT_DYNAMIC(CRenderFrame, CChildFrame)

BEGIN_MESSAGE_MAP(CRenderFrame, CChildFrame)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_RBUTTONDOWN()
ON_WM_CLOSE()
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_COMMAND(ID_SAVE_BITMAP, OnSaveBitmap)
ON_UPDATE_COMMAND_UI(ID_SAVE_BITMAP, OnUpdateSaveBitmap)
END_MESSAGE_MAP()

// Creation

CRenderFrame::CRenderFrame(const C3DScene& scene) {
  m_childKind = CHILD_KIND_RENDER;
  m_bitmapWidth = scene.m_width;
  m_bitmapHeight = scene.m_height;
  m_mode = scene.GetMode();
  if (g_objectSettings) m_settings = g_objectSettings->m_render;
  // The list entry is the address of the CCameraView part, which need not equal the frame's own
  // address under double inheritance. Release must cast the same way to find the entry, and
  // OnClose casts back from the same type.
  if (CMainFrame* frame = GetProgramMainFrame()) frame->renderWindows.Append(static_cast<CCameraView*>(this));
}

// A file's window does not join the main frame's render windows and keeps the default ray-trace
// mode, so RenderScene leaves its picture alone and a right click opens no settings.
CRenderFrame::CRenderFrame(LPCSTR bmpPath) {
  m_childKind = CHILD_KIND_RENDER;
  m_fromFile = 1;
  if (g_objectSettings) m_settings = g_objectSettings->m_render;
  CDib dib;
  if (bmpPath && dib.Load(bmpPath)) {
    m_bitmap = dib.CreateBitmap();
    if (m_bitmap) {
      m_bitmapWidth = dib.GetWidth();
      m_bitmapHeight = dib.GetHeight();
    }
  }
}

// Release has usually run in OnClose already; it nulls what it lets go, so this second call finds
// nothing left to delete. It matters for a window destroyed without WM_CLOSE. The brush waits
// until here because the window may still be erased with it after Release.
CRenderFrame::~CRenderFrame() {
  Release();
  if (m_backgroundBrush) ::DeleteObject(m_backgroundBrush);
}

BOOL CRenderFrame::CreateWindowFrame(LPCSTR title, bool fixed) {
  CMainFrame* frame = GetProgramMainFrame();
  if (!frame) return FALSE;
  const DWORD style = fixed ? kFixedResultStyle : kResizableResultStyle;
  // The bitmap size is taken as the client area and widened by the borders and caption, so that
  // the picture fits without scaling.
  RECT rect = {0, 0, m_bitmapWidth, m_bitmapHeight};
  ::AdjustWindowRect(&rect, style, FALSE);
  // AdjustWindowRect moves the left and top edges below zero; the rectangle is shifted back to the
  // origin with its size kept. For instance (-8, -31, 648, 488) becomes (0, 0, 656, 519).
  rect = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
  if (!m_backgroundBrush) m_backgroundBrush = ::CreateSolidBrush(m_background);
  HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_RENDER_RESULT_WINDOW));
  LPCTSTR windowClass = AfxRegisterWndClass(CS_BYTEALIGNWINDOW | CS_HREDRAW | CS_VREDRAW,
                                            ::LoadCursorA(nullptr, IDC_ARROW), m_backgroundBrush, icon);
  return Create(windowClass, title ? title : "", style, rect, frame);
}

CRenderFrame* EnsureResultWindow(C3DScene& scene) {
  if (scene.m_resultWindow) return scene.m_resultWindow;
  auto* window = new CRenderFrame(scene);
  const bool raytrace = scene.GetMode() == RENDER_MODE_RAYTRACE;
  // A ray-traced picture has exactly the image's pixels; a larger window would only show the background.
  if (raytrace) window->SetFixedClientSize(scene.m_width, scene.m_height);
  if (!window->CreateWindowFrame(scene.GetTitle(), raytrace)) {
    // A frame that could not be made deletes itself; one never shown is ours to delete.
    return nullptr;
  }
  // The window may have been made with another size than asked for, so the picture size is read
  // back from the client area it really got.
  RECT client;
  window->GetClientRect(&client);
  window->m_bitmapWidth = client.right;
  window->m_bitmapHeight = client.bottom;
  // Set only after the window was made: after a failure the scene still has none, and a later call
  // tries again.
  scene.m_resultWindow = window;
  return window;
}

// Keeps the links one to one. If window W followed camera A and camera B had window V, then A
// forgets W, V forgets B, and only then are W and B joined. Release depends on this, because it
// clears its camera's window without checking whose it is.
void FollowCamera(CRenderFrame* window, CDrawObject* camera) {
  if (!window || !camera) return;
  // The camera the window followed before forgets it, as the window forgets that camera.
  if (CDrawObject* before = window->m_camera; before && before != camera && before->GetRenderWindow() == window)
    before->SetRenderWindow(nullptr);
  // A camera's view need not be a result window, hence the dynamic_cast; a view of another kind is
  // simply replaced.
  if (CCameraView* old = camera->GetRenderWindow(); old && old != window)
    if (auto* frame = dynamic_cast<CRenderFrame*>(old); frame && frame->m_camera == camera) frame->m_camera = nullptr;
  window->m_camera = camera;
  camera->SetRenderWindow(window);
}

CRenderFrame* OpenBitmapWindow(CWnd* owner) {
  const std::string filter = ResultWindowString(IDS_BMP_FILE_FILTER);
  const std::string title = ResultWindowString(IDS_LOAD_BITMAP_TITLE);
  COrvFileDlg dialog(TRUE, "bmp", nullptr, kBitmapFileFlags | OFN_FILEMUSTEXIST, filter.c_str(), owner);
  dialog.m_ofn.lpstrTitle = title.c_str();
  if (dialog.DoModal() != IDOK) return nullptr;
  const std::string path = static_cast<LPCTSTR>(dialog.GetPathName());
  auto* window = new CRenderFrame(path.c_str());
  if (!window->CreateWindowFrame(path.c_str(), false)) return nullptr;
  return window;
}

// The picture

void CRenderFrame::SetBitmap(CBitmap* bitmap, int32_t width, int32_t height) {
  // Handing in the bitmap already held, perhaps with a new size, must not delete it.
  if (m_bitmap != bitmap) delete m_bitmap;
  m_bitmap = bitmap;
  m_bitmapWidth = width;
  m_bitmapHeight = height;
  // No erasing first: OnPaint copies the picture over the old one, which avoids flicker.
  if (m_hWnd) Invalidate(FALSE);
}

void CRenderFrame::DrawBitmap(HDC dc) const {
  if (!m_bitmap || !m_bitmap->m_hObject || !dc) return;
  // GDI lets a bitmap be selected into only one memory context at a time, so the old object is put
  // back before the context goes; otherwise the next paint or save could not select the picture.
  HDC memory = ::CreateCompatibleDC(dc);
  HGDIOBJ old = ::SelectObject(memory, m_bitmap->m_hObject);
  ::BitBlt(dc, 0, 0, m_bitmapWidth, m_bitmapHeight, memory, 0, 0, SRCCOPY);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
}

void CRenderFrame::OnPaint() {
  // The paint context is made even when there is no picture, since it validates the window;
  // without it WM_PAINT would keep coming.
  CPaintDC dc(this);
  DrawBitmap(dc.m_hDC);
}

// Saving

bool SaveWindowBitmap(CRenderFrame* window, LPCSTR path) {
  if (!window || !window->m_bitmap || !window->m_bitmap->m_hObject || !path || !*path) return false;
  const int32_t width = window->m_bitmapWidth, height = window->m_bitmapHeight;
  if (width <= 0 || height <= 0) return false;
  // BMP rows are padded to a multiple of 4 bytes. Width 5 gives 120 bits, (120 + 31) / 32 = 4
  // words, so 16 bytes: 15 of pixels and 1 of padding. Width 4 gives 12 bytes and no padding.
  const uint32_t rowSize = (static_cast<uint32_t>(width) * 24 + 31) / 32 * 4;
  const uint32_t imageSize = rowSize * static_cast<uint32_t>(height);

  // The whole file is built in memory first, so that one fwrite and one length check cover it. The
  // fields are appended in file order: 14 bytes of file header, then 40 of information header,
  // which together must make kBmpHeadersSize.
  std::vector<uint8_t> bytes;
  bytes.reserve(kBmpHeadersSize + imageSize);
  bytes.push_back('B');
  bytes.push_back('M');
  PutBmpField(bytes, imageSize + kBmpHeadersSize, 4);  // file size
  PutBmpField(bytes, 0, 2);                           // reserved
  PutBmpField(bytes, 0, 2);                           // reserved
  PutBmpField(bytes, kBmpHeadersSize, 4);             // offset of the pixels
  PutBmpField(bytes, 40, 4);                          // information header size
  PutBmpField(bytes, static_cast<uint32_t>(width), 4);
  PutBmpField(bytes, static_cast<uint32_t>(height), 4);  // positive: rows bottom-up
  PutBmpField(bytes, 1, 2);                              // planes
  PutBmpField(bytes, 24, 2);                             // bits per pixel
  PutBmpField(bytes, 0, 4);                              // no compression
  PutBmpField(bytes, imageSize, 4);
  PutBmpField(bytes, 0, 4);  // horizontal resolution
  PutBmpField(bytes, 0, 4);  // vertical resolution
  PutBmpField(bytes, 0, 4);  // colours used
  PutBmpField(bytes, 0, 4);  // important colours

  CWaitCursor wait;
  HDC client = ::GetDC(window->m_hWnd);
  HDC memory = ::CreateCompatibleDC(client);
  HGDIOBJ old = ::SelectObject(memory, window->m_bitmap->m_hObject);
  // The height in the header is positive, so the bottom row has to come first, or the picture
  // would be upside down.
  for (int32_t y = height - 1; y >= 0; --y) {
    for (int32_t x = 0; x < width; ++x) {
      // GetPixel gives a COLORREF whatever the bitmap's own colour depth, so no other format needs
      // handling; the file wants blue, green, red.
      const COLORREF pixel = ::GetPixel(memory, x, y);
      bytes.push_back(GetBValue(pixel));
      bytes.push_back(GetGValue(pixel));
      bytes.push_back(GetRValue(pixel));
    }
    for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowSize; ++pad) bytes.push_back(0);
  }
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  ::ReleaseDC(window->m_hWnd, client);

  CReplacingFile file;
  FILE* stream = file.Open(path, "wb");
  if (!stream) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) {
    file.Discard();
    return false;
  }
  // The stream is buffered, so a full fwrite does not yet prove that the file was written;
  // Commit's answer decides.
  return file.Commit();
}

bool CRenderFrame::SaveBitmapAs() {
  const std::string filter = ResultWindowString(IDS_BMP_FILE_FILTER);
  const std::string title = ResultWindowString(IDS_SAVE_BITMAP_TITLE);
  COrvFileDlg dialog(FALSE, "bmp", nullptr, kBitmapFileFlags, filter.c_str(), this);
  dialog.m_ofn.lpstrTitle = title.c_str();
  // Cancelling counts as not saved, which makes OnClose keep the window open as well.
  if (dialog.DoModal() != IDOK) return false;
  const std::string path = static_cast<LPCTSTR>(dialog.GetPathName());
  if (SaveWindowBitmap(this, path.c_str())) return true;
  const std::string shown = ShownPath(path.c_str());
  // Room for the message text plus the path, so that a long path is not cut off.
  std::vector<char> text(RES_STRING_SIZE + shown.size(), '\0');
  FormatResString(text.data(), text.size(), IDS_FILE_NOT_WRITTEN, shown.c_str());
  ShowMessageTextFor(m_hWnd, text.data(), MB_OK | MB_ICONWARNING);
  return false;
}

void CRenderFrame::OnSaveBitmap() { SaveBitmapAs(); }

void CRenderFrame::OnUpdateSaveBitmap(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_bitmap != nullptr);
  pCmdUI->SetCheck(0);
}

// Keys

void CRenderFrame::PassKey(UINT message, UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!m_keyTarget || !m_keyTarget->m_hWnd) return;
  // Puts the message's LPARAM together again from the parts the framework split it into: the
  // repeat count in the low word, the flags in the high word. A count of 1 with flags 0x1E gives
  // 0x001E0001.
  const LPARAM data = static_cast<LPARAM>((nRepCnt & 0xFFFFu) | ((nFlags & 0xFFFFu) << 16));
  ::SendMessageA(m_keyTarget->m_hWnd, message, nChar, data);
}

void CRenderFrame::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CChildFrame::OnChar(nChar, nRepCnt, nFlags);
  PassKey(WM_CHAR, nChar, nRepCnt, nFlags);
}

void CRenderFrame::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CChildFrame::OnKeyDown(nChar, nRepCnt, nFlags);
  PassKey(WM_KEYDOWN, nChar, nRepCnt, nFlags);
}

// Closing

void CRenderFrame::OnClose() {
  CMainFrame* frame = GetMainFrame();
  // Close clears m_askToSave beforehand to get past this question.
  if (!m_fromFile && m_askToSave) {
    char title[RES_STRING_SIZE] = "";
    ::GetWindowTextA(m_hWnd, title, sizeof title);
    char question[RES_STRING_SIZE * 2];
    FormatResString(question, sizeof question, IDS_SAVE_CHANGES, title);
    const int answer = ShowMessageTextFor(m_hWnd, question, MB_YESNOCANCEL | MB_ICONQUESTION);
    // A picture that was asked to be kept and could not be saved stays on screen, as after Cancel.
    if (answer == IDCANCEL || (answer == IDYES && !SaveBitmapAs())) {
      // WM_CLOSE brings back no answer, so the refusal is left in the main frame's flag.
      if (frame) frame->closeRefused = 1;
      return;
    }
  }
  // Must come before the loop: it takes this window off the list, so that only the others are
  // counted. Otherwise a closing OpenGL window would find itself and the textures would stay.
  Release();
  bool openGLLeft = false;
  if (frame) {
    for (int32_t i = 0; i < frame->renderWindows.GetCount(); ++i) {
      auto* view = static_cast<CCameraView*>(frame->renderWindows.GetAt(i));
      auto* other = dynamic_cast<CRenderFrame*>(view);
      if (other && other->m_mode == RENDER_MODE_OPENGL) openGLLeft = true;
    }
  }
  // The OpenGL windows share the application's textures; the last one to go lets them go.
  if (!openGLLeft) ClearBitmapCache();
  // Last, because the base class may destroy the window; no member may be used after it.
  CChildFrame::OnClose();
}

void CRenderFrame::Release() {
  // The link may meanwhile point at another window, which must stay linked, so it is cleared only
  // while it still names this one.
  if (m_link && *m_link == this) *m_link = nullptr;
  m_link = nullptr;
  if (m_camera) {
    m_camera->SetRenderWindow(nullptr);
    m_camera = nullptr;
  }
  delete m_bitmap;
  m_bitmap = nullptr;
  if (CMainFrame* frame = GetProgramMainFrame()) frame->renderWindows.RemoveItem(static_cast<CCameraView*>(this));
  delete m_scene;
  m_scene = nullptr;
}

void CRenderFrame::Close() {
  // Set before WM_CLOSE is sent, since OnClose reads it during the send. The window object may be
  // gone when SendMessage returns, so a caller must not use it afterwards.
  m_askToSave = 0;
  if (m_camera) {
    m_camera->SetRenderWindow(nullptr);
    m_camera = nullptr;
  }
  if (m_hWnd) SendMessage(WM_CLOSE);
}

// Rendering again

void CRenderFrame::RenderScene(bool free) {
  // Only the perspective and OpenGL windows render again; a ray-traced picture stays as it was made.
  if (m_mode != RENDER_MODE_PERSPECTIVE && m_mode != RENDER_MODE_OPENGL) return;
  if (!m_hWnd || ::IsIconic(m_hWnd) || !g_objectSettings) return;
  CRenderSettings& global = g_objectSettings->m_render;
  // The window's own settings stand in for the global ones until the end of the method; a return
  // added after the swap must put these back first.
  const CRenderSettings kept = global;
  if (m_camera) {
    Point3D position{};
    double tilt = 0, roll = 0;
    // When the camera gives no position, the view of the last rendering is kept.
    if (m_camera->GetLightPosition(position, tilt, roll)) {
      // The camera's height is relative to its storey: 170 on a storey at 300 becomes 470. Without
      // a plan window or storey the base stays 0.
      double base = 0;
      if (auto* plan = dynamic_cast<CDrawingWnd*>(m_camera->GetWindow()))
        if (const CStory* storey = plan->GetOwnerStory()) base = storey->m_elevation;
      m_settings.m_cameraX = position.x;
      m_settings.m_cameraY = position.y;
      m_settings.m_cameraZ = position.z + base;
      m_settings.m_angleAboutY = roll;
      m_settings.m_angleAboutX = tilt;
      // The two angles have zero directions a quarter turn apart: a plan angle of 90 becomes 0.
      m_settings.m_angleAboutZ = m_camera->m_planAngle - 90;
    }
  }
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  m_bitmapWidth = client.right - client.left;
  m_bitmapHeight = client.bottom - client.top;
  m_settings.m_imageWidth = m_bitmapWidth;
  m_settings.m_imageHeight = m_bitmapHeight;
  // No settings are passed to the scene below, so they have to be in place before it is set up or
  // made.
  global = m_settings;
  // Noted before a scene is made, as m_scene is not null afterwards. A kept scene only gets its
  // view set up again; a new one has to be filled from the project.
  const bool rebuild = m_scene == nullptr;
  if (m_scene)
    m_scene->SetupView();
  else
    m_scene = new C3DScene(m_mode, nullptr);
  C3DScene* scene = m_scene;
  scene->m_resultWindow = this;
  if (m_mode == RENDER_MODE_PERSPECTIVE) {
    DrawWirePerspective(*scene, GetOpenProject(), rebuild);
  } else {
    // While the camera is steered the kept scene is shown straight on the window; the last rendering, which lets
    // the scene go, reads the picture back into the bitmap again.
    scene->m_presentDirectly = free ? 0 : 1;
    RenderOpenGL(*scene, GetOpenProject(), rebuild);
  }
  // Without free the scene stays in m_scene, and the next call takes the shorter way with rebuild
  // false.
  if (free) {
    delete m_scene;
    m_scene = nullptr;
  }
  global = kept;
}

void CRenderFrame::OnSize(UINT type, int cx, int cy) {
  CChildFrame::OnSize(type, cx, cy);
  // The first size comes while the window is made, before it has a picture: its renderer draws that one.
  if (type != SIZE_MINIMIZED && cx > 0 && cy > 0 && m_bitmap) RenderScene(true);
}

void CRenderFrame::OnRButtonDown(UINT flags, CPoint point) {
  CChildFrame::OnRButtonDown(flags, point);
  if (m_mode == RENDER_MODE_PERSPECTIVE) {
    CColorDialog dialog(m_background, 0, this);
    if (DoModalRefocus(dialog) != IDOK) return;
    m_background = dialog.GetColor();
    RenderScene(true);
  } else if (m_mode == RENDER_MODE_OPENGL && g_objectSettings) {
    // The dialog edits the global settings: the window's copy stands in for them while it runs.
    CRenderSettings& global = g_objectSettings->m_render;
    // Restored at the end after Cancel as well as OK, so the dialog's changes stay with this
    // window.
    const CRenderSettings kept = global;
    global = m_settings;
    COpenGLSettingsDlg dialog(this);
    if (DoModalRefocus(dialog) == IDOK) {
      m_settings = global;
      // A kept scene was made with the earlier settings; dropping it makes RenderScene build a new
      // one. RenderScene takes m_settings, which is why they are copied from the global record
      // first.
      delete m_scene;
      m_scene = nullptr;
      RenderScene(true);
    }
    global = kept;
  }
}
