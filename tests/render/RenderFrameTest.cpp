// The render result window in the program's main frame: the BMP file it writes, read back by a decoder of its own,
// the save question on closing, the size limit of a ray-traced picture, its save command, the keys it passes on, the
// texture cache and a save that fails; perspective and OpenGL windows rendered again when resized, re-set by a right
// click, after model changes and while "MOVECAM" moves their camera.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ObjectSet.h"
#include "model/3DScene.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/system/Paths.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "render/Light.h"
#include "render/RenderFrame.h"
#include "render/RenderLayerServices.h"
#include "render/SceneTextures.h"
#include "resources/render.h"
#include "resources/shell.h"
#include "shell/MainFrame.h"
#include "structure/Column.h"
#include "tests/render/TestBitmaps.h"
#include "tests/shell/AppFixture.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::PumpUntilIdle;
using orv::testing::ScriptModalDialog;

// The superuser writes into any folder: the calling thread gives up (or takes back) its power to pass over a
// folder's permissions, so that a folder that may not be written to refuses it too. False where it cannot.
bool RenderFrameOverridePermissions(bool on) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  const uint32_t bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
  data[0].effective = on ? data[0].effective | (bits & data[0].permitted) : data[0].effective & ~bits;
  return ::syscall(SYS_capset, &header, data) == 0;
}

// Whether a file can be made in the folder.
bool RenderFrameFolderTakesFiles(const std::string& folder) {
  const std::string probe = folder + "/probe";
  const bool made = std::ofstream(probe).good();
  std::filesystem::remove(probe);
  return made;
}

COLORREF SavedPictureColour(int32_t x, int32_t y) { return RGB(x % 256, y % 256, (x * 7 + y * 3) % 256); }

// A command state that remembers what the update asked for.
class CRenderFrameCmdUI : public CCmdUI {
 public:
  void Enable(BOOL on) override {
    enabled = on != FALSE;
    CCmdUI::Enable(on);
  }
  bool enabled = false;
};

// The messages a window received, kept by a procedure put in front of its own.
std::vector<UINT> g_renderFrameKeys;
WNDPROC g_renderFrameKeyProc = nullptr;
LRESULT CALLBACK RecordRenderFrameKeys(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_CHAR || message == WM_KEYDOWN) g_renderFrameKeys.push_back(message * 1000 + static_cast<UINT>(w));
  return ::CallWindowProcA(g_renderFrameKeyProc, window, message, w, l);
}

class RenderFrame : public orv::testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    InstallRenderLayerServices();
    orv::platform::SetInitialShowCommand(SW_SHOWNORMAL);
    app_ = new COrvApp;
    app_->SetCurrentHandles();
    ASSERT_TRUE(app_->InitInstance());
    PumpUntilIdle();
    DismissSplash();
    frame_ = app_->mainFrame;
    ASSERT_NE(frame_, nullptr);
  }
  void TearDown() override {
    if (app_) {
      if (app_->mainFrame && ::IsWindow(app_->mainFrame->m_hWnd)) {
        // Windows still open go without their question.
        for (int32_t i = 0; i < frame_->renderWindows.GetCount(); ++i)
          if (auto* w = dynamic_cast<CRenderFrame*>(static_cast<CCameraView*>(frame_->renderWindows.GetAt(i))))
            w->m_askToSave = 0;
        app_->mainFrame->DestroyWindow();
      }
      delete app_;
    }
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    RemoveRenderLayerServices();
    AppTest::TearDown();
  }

  // A result window of the scene's size and mode, as a renderer makes it.
  CRenderFrame* ResultWindow(int32_t mode, int32_t width, int32_t height, LPCSTR title = "RENDER, KAMERA 1, ZEMİN") {
    g_objectSettings->m_render.m_imageWidth = width;
    g_objectSettings->m_render.m_imageHeight = height;
    C3DScene scene(mode, title);
    CRenderFrame* window = EnsureResultWindow(scene);
    if (window) {
      made_.push_back(window);
      hwnds_[window] = window->m_hWnd;
    }
    PumpUntilIdle();
    return window;
  }
  // Gives the window a picture of the test pattern.
  static void Paint(CRenderFrame* window, int32_t width, int32_t height) {
    CClientDC client(window);
    auto* bitmap = new CBitmap;
    bitmap->CreateCompatibleBitmap(&client, width, height);
    HDC memory = ::CreateCompatibleDC(client.m_hDC);
    HGDIOBJ old = ::SelectObject(memory, bitmap->m_hObject);
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) ::SetPixel(memory, x, y, SavedPictureColour(x, y));
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    window->SetBitmap(bitmap, width, height);
  }
  bool Alive(CRenderFrame* window) { return ::IsWindow(hwnds_[window]) != FALSE; }
  static void ChooseFile(const std::string& path) {
    ScriptModalDialog([path](HWND dialog) {
      ::SetDlgItemTextA(dialog, 1152, path.c_str());
      ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
  }
  std::string WinPath(const std::string& name) const { return WindowsPathFromHost(ProgramPath(name)); }

  COrvApp* app_ = nullptr;
  CMainFrame* frame_ = nullptr;
  std::vector<CRenderFrame*> made_;
  std::map<CRenderFrame*, HWND> hwnds_;
};

TEST_F(RenderFrame, APictureIsSavedAsA24BitBmpFileBottomRowFirst) {
  CRenderFrame* window = ResultWindow(0, 641, 480);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->m_bitmapWidth, 641);
  EXPECT_EQ(window->m_bitmapHeight, 480);
  Paint(window, 641, 480);
  ASSERT_TRUE(SaveWindowBitmap(window, WinPath("picture.bmp").c_str()));
  const std::string bytes = orv::testing::ReadBytes(ProgramPath("picture.bmp"));
  ASSERT_EQ(bytes.size(), 1924u * 480 + 54);
  const orv::testing::DecodedBitmap d = orv::testing::DecodeBitmap24(bytes);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.fileSize, 1924u * 480 + 54);
  EXPECT_EQ(d.reserved, 0u);
  EXPECT_EQ(d.offset, 54u);
  EXPECT_EQ(d.headerSize, 40u);
  EXPECT_EQ(d.width, 641);
  EXPECT_EQ(d.height, 480);
  EXPECT_EQ(d.planes, 1);
  EXPECT_EQ(d.bits, 24);
  EXPECT_EQ(d.compression, 0u);
  EXPECT_EQ(d.imageSize, 1924u * 480);
  EXPECT_EQ(d.xResolution, 0u);
  EXPECT_EQ(d.yResolution, 0u);
  EXPECT_EQ(d.coloursUsed, 0u);
  EXPECT_EQ(d.importantColours, 0u);
  // The pad byte after each row is zero.
  EXPECT_EQ(bytes[54 + 1923], '\0');
  int wrong = 0;
  for (int32_t y = 0; y < 480; ++y)
    for (int32_t x = 0; x < 641; ++x)
      if (d.pixels[static_cast<size_t>(y) * 641 + x] != PixelFromColor(SavedPictureColour(x, y))) ++wrong;
  EXPECT_EQ(wrong, 0);
  // The window shows what it keeps.
  window->RedrawWindow();
  PumpUntilIdle();
  for (POINT p : {POINT{0, 0}, POINT{5, 9}, POINT{640, 479}, POINT{300, 200}})
    EXPECT_EQ(orv::testing::ClientPixelAt(window->m_hWnd, p) & 0xFFFFFFu, PixelFromColor(SavedPictureColour(p.x, p.y)))
        << p.x << "," << p.y;
}

TEST_F(RenderFrame, ClosingARayTraceAsksWhetherToSaveIt) {
  struct Case {
    int answer;
    bool saved, closed;
  };
  const Case cases[] = {{IDNO, false, true}, {IDYES, true, true}, {IDCANCEL, false, false}};
  int n = 0;
  for (const Case& c : cases) {
    CRenderFrame* window = ResultWindow(0, 40, 30, "RENDER, KAMERA 1, ZEMİN");
    ASSERT_NE(window, nullptr);
    Paint(window, 40, 30);
    std::string name = "closed";
    name += std::to_string(n++);
    name += ".bmp";
    ExpectMessageBox(c.answer, "RENDER, KAMERA 1, ZEMİN \n Kaydedilsin mi?");
    if (c.answer == IDYES) ChooseFile(WinPath(name));
    frame_->closeRefused = 0;
    window->SendMessage(WM_CLOSE);
    PumpUntilIdle();
    EXPECT_EQ(Alive(window), !c.closed) << c.answer;
    EXPECT_EQ(std::filesystem::exists(ProgramPath(name)), c.saved) << c.answer;
    EXPECT_EQ(frame_->closeRefused, c.closed ? 0 : 1) << c.answer;
  }
}

TEST_F(RenderFrame, CancelStopsAShutDown) {
  CRenderFrame* window = ResultWindow(0, 40, 30);
  ASSERT_NE(window, nullptr);
  ExpectMessageBox(IDCANCEL, "Kaydedilsin mi?");
  EXPECT_FALSE(frame_->CloseAllChildren());
  EXPECT_EQ(frame_->closeRefused, 1);
  EXPECT_TRUE(Alive(window));
}

TEST_F(RenderFrame, AWindowOpenedFromAFileClosesWithoutAQuestion) {
  orv::testing::TestBitmap b;
  b.width = 3;
  b.height = 2;
  b.texels.assign(18, 200);
  orv::testing::WriteBitmapFile(ProgramPath("small.bmp"), orv::testing::EncodeBitmap(b));
  auto* window = new CRenderFrame(WinPath("small.bmp").c_str());
  ASSERT_TRUE(window->CreateWindowFrame("small.bmp", false));
  const HWND hwnd = window->m_hWnd;
  EXPECT_EQ(window->m_bitmapWidth, 3);
  EXPECT_EQ(window->m_fromFile, 1);
  window->SendMessage(WM_CLOSE);
  PumpUntilIdle();
  EXPECT_FALSE(::IsWindow(hwnd));
  // A file that cannot be read gives a small window with nothing to save.
  auto* missing = new CRenderFrame(WinPath("missing.bmp").c_str());
  EXPECT_EQ(missing->m_bitmap, nullptr);
  EXPECT_EQ(missing->m_bitmapWidth, 10);
  EXPECT_EQ(missing->m_bitmapHeight, 10);
  ASSERT_TRUE(missing->CreateWindowFrame("missing.bmp", false));
  missing->SendMessage(WM_CLOSE);
}

TEST_F(RenderFrame, ARayTraceCannotGrowBeyondItsImage) {
  CRenderFrame* window = ResultWindow(0, 120, 90);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetStyle() & WS_MAXIMIZEBOX, 0u);
  RECT expected = {0, 0, 120, 90};
  ::AdjustWindowRectEx(&expected, window->GetStyle(), FALSE, window->GetExStyle());
  MINMAXINFO info{};
  info.ptMaxTrackSize = {5000, 5000};
  info.ptMaxSize = {5000, 5000};
  window->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMaxTrackSize.x, expected.right - expected.left);
  EXPECT_EQ(info.ptMaxTrackSize.y, expected.bottom - expected.top);
  EXPECT_EQ(info.ptMaxSize.x, expected.right - expected.left);
  // A perspective window can.
  CRenderFrame* perspective = ResultWindow(1, 120, 90, "PERSPEKTİF");
  ASSERT_NE(perspective, nullptr);
  EXPECT_NE(perspective->GetStyle() & WS_MAXIMIZEBOX, 0u);
}

// Its frame carries the result window's own picture, beside the drawing windows' icons.
TEST_F(RenderFrame, TheWindowShowsTheResultWindowIcon) {
  CRenderFrame* window = ResultWindow(RENDER_MODE_PERSPECTIVE, 40, 30);
  ASSERT_NE(window, nullptr);
  window->m_askToSave = 0;
  const auto icon = reinterpret_cast<HICON>(::GetClassLongPtrA(window->m_hWnd, GCLP_HICON));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon, ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_RENDER_RESULT_WINDOW)));
  EXPECT_NE(icon, ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_STOREY_PLAN_WINDOW)));
}

TEST_F(RenderFrame, SavingIsOfferedOnlyWithAPicture) {
  CRenderFrame* window = ResultWindow(0, 40, 30);
  ASSERT_NE(window, nullptr);
  CRenderFrameCmdUI state;
  state.m_nID = ID_SAVE_BITMAP;
  state.DoUpdate(window, FALSE);
  EXPECT_FALSE(state.enabled);
  Paint(window, 40, 30);
  state.DoUpdate(window, FALSE);
  EXPECT_TRUE(state.enabled);
}

TEST_F(RenderFrame, KeysTypedIntoTheWindowReachItsKeyTarget) {
  frame_->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
  PumpUntilIdle();
  CDrawingWnd* plan = frame_->activeDrawingWindow;
  ASSERT_NE(plan, nullptr);
  g_renderFrameKeys.clear();
  g_renderFrameKeyProc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(plan->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordRenderFrameKeys)));
  CRenderFrame* window = ResultWindow(0, 40, 30);
  ASSERT_NE(window, nullptr);
  window->m_keyTarget = plan;
  window->SendMessage(WM_KEYDOWN, VK_F2, 1);
  window->SendMessage(WM_CHAR, 'a', 1);
  ::SetWindowLongPtrA(plan->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_renderFrameKeyProc));
  const std::vector<UINT> expected = {WM_KEYDOWN * 1000 + VK_F2, WM_CHAR * 1000 + 'a'};
  EXPECT_EQ(g_renderFrameKeys, expected);
}

TEST_F(RenderFrame, TheTextureCacheGoesWithTheLastOpenGLWindow) {
  CRenderFrame* opengl = ResultWindow(2, 40, 30, "OPENGL");
  CRenderFrame* raytrace = ResultWindow(0, 40, 30);
  ASSERT_NE(opengl, nullptr);
  ASSERT_NE(raytrace, nullptr);
  opengl->m_askToSave = 0;
  raytrace->m_askToSave = 0;
  EXPECT_EQ(frame_->renderWindows.GetCount(), 2);
  app_->bitmapCache->Append(new CTextureCacheEntry("kept.bmp", nullptr));
  raytrace->SendMessage(WM_CLOSE);
  PumpUntilIdle();
  EXPECT_EQ(app_->bitmapCache->GetCount(), 1);
  opengl->SendMessage(WM_CLOSE);
  PumpUntilIdle();
  EXPECT_EQ(app_->bitmapCache->GetCount(), 0);
  EXPECT_EQ(frame_->renderWindows.GetCount(), 0);
}

TEST_F(RenderFrame, ASaveThatFailsShowsTheFileAndKeepsTheWindow) {
  CRenderFrame* window = ResultWindow(0, 40, 30);
  ASSERT_NE(window, nullptr);
  Paint(window, 40, 30);
  // A folder that is not there, and a file that may not be replaced.
  std::filesystem::create_directory(ProgramPath("locked"));
  orv::testing::WriteBytes(ProgramPath("locked/old.bmp"), "old");
  ::chmod(ProgramPath("locked/old.bmp").c_str(), 0444);
  for (const std::string& name : {std::string("absent/picture.bmp"), std::string("locked/old.bmp")}) {
    ChooseFile(WinPath(name));
    if (name == "locked/old.bmp") ExpectMessageBox(IDYES, "zaten var");
    ExpectMessageBox(IDOK, "yazılamadı");
    window->SendMessage(WM_COMMAND, ID_SAVE_BITMAP, 0);
    PumpUntilIdle();
  }
  EXPECT_FALSE(std::filesystem::exists(ProgramPath("absent")));
  EXPECT_EQ(orv::testing::ReadBytes(ProgramPath("locked/old.bmp")), "old");
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ProgramPath("locked"))) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);
  // A folder that may not be written to; the superuser gives up its power to write into any while it runs.
  ::chmod(ProgramPath("locked").c_str(), 0555);
  const bool superuser = ::geteuid() == 0;
  if (superuser) RenderFrameOverridePermissions(false);
  const bool refused = !RenderFrameFolderTakesFiles(ProgramPath("locked"));
  if (refused) {
    ChooseFile(WinPath("locked/new.bmp"));
    ExpectMessageBox(IDOK, "yazılamadı");
    window->SendMessage(WM_COMMAND, ID_SAVE_BITMAP, 0);
    PumpUntilIdle();
    EXPECT_FALSE(std::filesystem::exists(ProgramPath("locked/new.bmp")));
  }
  if (superuser) RenderFrameOverridePermissions(true);
  ::chmod(ProgramPath("locked").c_str(), 0755);
  // Closing with "Yes" into a place that cannot be written keeps the picture on screen.
  ExpectMessageBox(IDYES, "Kaydedilsin mi?");
  ChooseFile(WinPath("absent/picture.bmp"));
  ExpectMessageBox(IDOK, "yazılamadı");
  frame_->closeRefused = 0;
  window->SendMessage(WM_CLOSE);
  PumpUntilIdle();
  EXPECT_TRUE(Alive(window));
  EXPECT_EQ(frame_->closeRefused, 1);
  if (!refused) GTEST_SKIP() << "no folder here refuses a file: the read-only folder's save was not tried";
}

}  // namespace

namespace {

// How often the scenes of the result windows were built from the model: a column that counts its faces' requests.
int g_renderFrameSceneBuilds = 0;

class CSceneBuildCountingColumn : public CColumn {
 public:
  using CColumn::CColumn;
  void BuildRenderFaces(C3DScene* scene) override {
    ++g_renderFrameSceneBuilds;
    CColumn::BuildRenderFaces(scene);
  }
};

// Rendering a result window again: at a new size, with a new background, after model changes in idle time, never a
// ray trace.
class RenderAgain : public RenderFrame {
 protected:
  // A perspective window following a camera of the open project's base plan.
  CRenderFrame* FollowingWindow(int32_t mode) {
    if (!GetOpenProject()) {
      frame_->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
      PumpUntilIdle();
    }
    CProject* project = GetOpenProject();
    if (!project || !project->GetStory(0) || !project->GetStory(0)->GetWindow()) return nullptr;
    CDrawingWnd* plan = project->GetStory(0)->GetWindow();
    camera_ = new CLight(plan, LIGHT_SUBTYPE_CAMERA);
    camera_->m_position = {-4, -4, 1.5};
    camera_->m_planAngle = 45;
    camera_->AssignHandle();
    plan->GetObjectTable()->Add(camera_);
    CRenderFrame* window = ResultWindow(mode, 80, 60, "PERSPEKTİF");
    if (!window) return nullptr;
    window->m_askToSave = 0;
    window->m_camera = camera_;
    camera_->SetRenderWindow(window);
    Paint(window, 80, 60);
    return window;
  }
  static void Resize(CRenderFrame* window, int width, int height) {
    RECT r = {0, 0, width, height};
    ::AdjustWindowRectEx(&r, static_cast<DWORD>(::GetWindowLongA(window->m_hWnd, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongA(window->m_hWnd, GWL_EXSTYLE)));
    window->SetWindowPos(nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    PumpUntilIdle();
  }
  static COLORREF PixelOf(CRenderFrame* window, int x, int y) {
    CClientDC client(window);
    HDC memory = ::CreateCompatibleDC(client.m_hDC);
    HGDIOBJ old = ::SelectObject(memory, window->m_bitmap->m_hObject);
    const COLORREF colour = ::GetPixel(memory, x, y);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    return colour;
  }

  // What the window shows on the screen, row by row.
  static std::vector<COLORREF> ShownPixels(CRenderFrame* window) {
    std::vector<COLORREF> pixels;
    HDC dc = ::GetDC(window->m_hWnd);
    for (int y = 0; y < window->m_bitmapHeight; ++y)
      for (int x = 0; x < window->m_bitmapWidth; ++x) pixels.push_back(::GetPixel(dc, x, y) & 0xFFFFFF);
    ::ReleaseDC(window->m_hWnd, dc);
    return pixels;
  }
  // The plan's pixel of a model point.
  static POINT DevicePoint(CDrawingWnd* plan, const Point3D& p) {
    double x = 0, y = 0;
    plan->WorldToDevice(p.x, p.y, &x, &y);
    return POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
  }

  CLight* camera_ = nullptr;
};

TEST_F(RenderAgain, AResizedPerspectiveIsRenderedAtItsNewSizeFromItsCamera) {
  CRenderFrame* window = FollowingWindow(RENDER_MODE_PERSPECTIVE);
  ASSERT_NE(window, nullptr);
  const CRenderSettings before = g_objectSettings->m_render;
  Resize(window, 120, 90);
  RECT client;
  window->GetClientRect(&client);
  EXPECT_EQ(window->m_bitmapWidth, client.right);
  EXPECT_EQ(window->m_bitmapHeight, client.bottom);
  EXPECT_EQ(window->m_settings.m_imageWidth, client.right);
  EXPECT_EQ(window->m_settings.m_cameraX, -4);
  EXPECT_EQ(window->m_settings.m_cameraZ, 1.5 + GetOpenProject()->GetStory(0)->m_elevation);
  EXPECT_EQ(window->m_settings.m_angleAboutZ, -45);
  // The wire view paints its background over the test pattern.
  EXPECT_EQ(PixelOf(window, 5, 5), window->m_background);
  // The global settings are as they were.
  EXPECT_EQ(g_objectSettings->m_render.m_imageWidth, before.m_imageWidth);
  EXPECT_EQ(g_objectSettings->m_render.m_cameraX, before.m_cameraX);
  EXPECT_EQ(window->m_scene, nullptr);
}

TEST_F(RenderAgain, ARightClickOnAPerspectiveChoosesItsBackground) {
  CRenderFrame* window = FollowingWindow(RENDER_MODE_PERSPECTIVE);
  ASSERT_NE(window, nullptr);
  ScriptModalDialog([](HWND dialog) {
    ::SetDlgItemInt(dialog, 706, 12, FALSE);
    ::SetDlgItemInt(dialog, 707, 34, FALSE);
    ::SetDlgItemInt(dialog, 708, 56, FALSE);
    ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  window->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
  PumpUntilIdle();
  EXPECT_EQ(window->m_background, RGB(12, 34, 56));
  EXPECT_EQ(PixelOf(window, 3, 3), RGB(12, 34, 56));
}

// The OpenGL window's right click edits its own copy of the settings, never the global ones.
TEST_F(RenderAgain, ARightClickOnAnOpenGLWindowEditsOnlyItsOwnSettings) {
  CRenderFrame* window = ResultWindow(RENDER_MODE_OPENGL, 40, 30, "OPENGL");
  ASSERT_NE(window, nullptr);
  window->m_askToSave = 0;
  g_objectSettings->m_render.m_openGLDrawMode = 2;
  window->m_settings.m_openGLDrawMode = 2;
  ScriptModalDialog([](HWND dialog) {
    ::CheckDlgButton(dialog, IDC_OPENGL_SOLID, BST_UNCHECKED);
    ::CheckDlgButton(dialog, IDC_OPENGL_WIREFRAME, BST_CHECKED);
    ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  window->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
  PumpUntilIdle();
  EXPECT_EQ(window->m_settings.m_openGLDrawMode, 0);
  EXPECT_EQ(g_objectSettings->m_render.m_openGLDrawMode, 2);
}

TEST_F(RenderAgain, ARayTraceIsNeverRenderedAgain) {
  CRenderFrame* window = ResultWindow(RENDER_MODE_RAYTRACE, 40, 30);
  ASSERT_NE(window, nullptr);
  window->m_askToSave = 0;
  Paint(window, 40, 30);
  window->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
  window->RenderScene(true);
  frame_->redrawPending = 1;
  frame_->RedrawPending();
  PumpUntilIdle();
  EXPECT_EQ(PixelOf(window, 7, 5), SavedPictureColour(7, 5));
  EXPECT_EQ(window->m_bitmapWidth, 40);
}

// After a burst of model changes the idle pass renders the windows that follow a camera, once.
TEST_F(RenderAgain, TheIdlePassRendersOnlyWindowsFollowingACameraOncePerBurst) {
  CRenderFrame* following = FollowingWindow(RENDER_MODE_PERSPECTIVE);
  ASSERT_NE(following, nullptr);
  CRenderFrame* unfollowed = ResultWindow(RENDER_MODE_PERSPECTIVE, 80, 60, "PERSPEKTİF");
  ASSERT_NE(unfollowed, nullptr);
  unfollowed->m_askToSave = 0;
  Paint(unfollowed, 80, 60);
  Paint(following, 80, 60);
  frame_->redrawPending = 1;
  frame_->RedrawPending();
  EXPECT_EQ(frame_->redrawPending, 0);
  EXPECT_EQ(PixelOf(following, 7, 5), following->m_background);
  EXPECT_EQ(PixelOf(unfollowed, 7, 5), SavedPictureColour(7, 5));
  // Nothing pending: nothing drawn.
  Paint(following, 80, 60);
  frame_->RedrawPending();
  EXPECT_EQ(PixelOf(following, 7, 5), SavedPictureColour(7, 5));
}

// "MOVECAM" on the camera an OpenGL window follows, on the upper of two storeys: each step of the move renders the
// window again from where the camera is now, the storey's elevation added, and the picture follows.
TEST_F(RenderAgain, MovingTheFollowedCameraRendersItsWindowFromItsNewPlace) {
  frame_->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
  PumpUntilIdle();
  CProject* project = GetOpenProject();
  ASSERT_NE(project, nullptr);
  CStory* upper = project->InsertStory(0, true);
  ASSERT_NE(upper, nullptr);
  project->RecomputeElevations();
  ASSERT_GT(upper->m_elevation, 0);
  upper->ShowPlanWindow(false);
  CDrawingWnd* plan = upper->GetWindow();
  ASSERT_NE(plan, nullptr);
  plan->MoveWindow(0, 0, 520, 380);
  PumpUntilIdle();
  plan->ZoomWindow({-10, -10, 16, 9});
  plan->m_gridSnap = 0;
  plan->m_ortho = 0;
  // A column ahead of the camera, so that the picture shows where the camera stands.
  auto* column = new CColumn(plan);
  column->AddNodePoints(3);
  column->m_xLength = column->m_yLength = 0.6;
  column->m_deltaX = column->m_deltaY = 0.3;
  column->AssignHandle();
  column->m_anchor = column->m_origin = Point2D{0, 0};
  column->ConnectNodes();
  plan->GetObjectTable()->Add(column);
  column->FollowNodes();
  column->RebuildGeometry();
  g_objectSettings->m_render.m_openGLDrawMode = 2;
  g_objectSettings->m_render.m_fog = 0;
  CRenderFrame* window = FollowingWindow(RENDER_MODE_OPENGL);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(camera_->GetWindow(), plan);
  // Beside the plan, so that nothing covers what the window shows.
  window->SetWindowPos(nullptr, 540, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  camera_->RecomputeExtent();
  window->RenderScene(true);
  PumpUntilIdle();
  // While the camera moves the picture goes straight onto the window: what the window shows.
  auto picture = [&]() { return ShownPixels(window); };
  const std::vector<COLORREF> before = picture();
  auto device = [&](const Point3D& p) { return DevicePoint(plan, p); };
  plan->SetFocus();
  frame_->StartCommand(plan, 13520);
  PumpUntilIdle();
  orv::testing::Click(plan->m_hWnd, device(camera_->m_position));
  PumpUntilIdle();
  // Page Up raises the camera; the window is drawn from the new height at once.
  plan->SendMessage(WM_KEYDOWN, VK_PRIOR, 1);
  PumpUntilIdle();
  EXPECT_GT(camera_->m_position.z, 1.5);
  EXPECT_DOUBLE_EQ(window->m_settings.m_cameraZ, camera_->m_position.z + upper->m_elevation);
  const std::vector<COLORREF> raised = picture();
  int changed = 0;
  for (size_t i = 0; i < before.size() && i < raised.size(); ++i) changed += before[i] != raised[i];
  EXPECT_GT(changed, 0);
  // The mouse carries the camera along the plan; the window follows it there.
  orv::testing::MoveMouse(plan->m_hWnd, device(Point3D{-6, -3, 0}));
  PumpUntilIdle();
  EXPECT_NEAR(window->m_settings.m_cameraX, camera_->m_position.x, 1e-9);
  EXPECT_NEAR(window->m_settings.m_cameraY, camera_->m_position.y, 1e-9);
  EXPECT_LT(camera_->m_position.x, -5);
  EXPECT_EQ(app_->renderMode, 0);
  orv::testing::Click(plan->m_hWnd, device(Point3D{-6, -3, 0}));
  PumpUntilIdle();
  // The global settings were only lent to the window.
  EXPECT_NE(g_objectSettings->m_render.m_cameraZ, window->m_settings.m_cameraZ);
}

// "MOVECAM" on the camera an OpenGL window follows keeps the window's scene while the camera moves: the building is
// built once at the first step and only the view follows the mouse, the picture is shown straight on the window and
// is what a fresh rendering from the camera's new place gives, and so is the window's picture once it is placed.
TEST_F(RenderAgain, MovingTheFollowedCameraBuildsItsSceneOnceAndEndsOnTheFreshPicture) {
  frame_->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
  PumpUntilIdle();
  CProject* project = GetOpenProject();
  ASSERT_NE(project, nullptr);
  CStory* storey = project->GetStory(0);
  storey->ShowPlanWindow(false);
  CDrawingWnd* plan = storey->GetWindow();
  ASSERT_NE(plan, nullptr);
  plan->MoveWindow(0, 0, 520, 380);
  PumpUntilIdle();
  plan->ZoomWindow({-10, -10, 16, 9});
  plan->m_gridSnap = 0;
  plan->m_ortho = 0;
  for (const Point2D& at : {Point2D{0, 0}, Point2D{3, 1}}) {
    auto* column = new CSceneBuildCountingColumn(plan);
    column->AddNodePoints(3);
    column->m_xLength = column->m_yLength = 0.6;
    column->m_deltaX = column->m_deltaY = 0.3;
    column->AssignHandle();
    column->m_anchor = column->m_origin = at;
    column->ConnectNodes();
    plan->GetObjectTable()->Add(column);
    column->FollowNodes();
    column->RebuildGeometry();
  }
  g_objectSettings->m_render.m_openGLDrawMode = 2;
  g_objectSettings->m_render.m_fog = 0;
  CRenderFrame* window = FollowingWindow(RENDER_MODE_OPENGL);
  ASSERT_NE(window, nullptr);
  // The full picture at every step, beside the plan so that nothing covers it.
  window->m_settings.m_quickCameraMove = 0;
  window->SetWindowPos(nullptr, 540, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  camera_->RecomputeExtent();
  window->RenderScene(true);
  PumpUntilIdle();
  auto kept = [&]() {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < window->m_bitmapHeight; ++y)
      for (int x = 0; x < window->m_bitmapWidth; ++x) pixels.push_back(PixelOf(window, x, y) & 0xFFFFFF);
    return pixels;
  };
  auto shown = [&]() { return ShownPixels(window); };
  const std::vector<COLORREF> before = kept();
  auto device = [&](const Point3D& p) { return DevicePoint(plan, p); };
  plan->SetFocus();
  frame_->StartCommand(plan, 13520);
  PumpUntilIdle();
  orv::testing::Click(plan->m_hWnd, device(camera_->m_position));
  PumpUntilIdle();

  g_renderFrameSceneBuilds = 0;
  for (const Point3D& at : {Point3D{-4.5, -4, 0}, Point3D{-5, -3.5, 0}, Point3D{-5.5, -3, 0}, Point3D{-6, -2, 0}}) {
    orv::testing::MoveMouse(plan->m_hWnd, device(at));
    PumpUntilIdle();
  }
  EXPECT_LT(camera_->m_position.x, -5);
  EXPECT_EQ(g_renderFrameSceneBuilds, 2) << "each of the two columns once, at the first step";
  EXPECT_NE(window->m_scene, nullptr);
  const std::vector<COLORREF> duringDrag = shown();
  EXPECT_NE(duringDrag, before);

  // Placed, the camera lets the kept scene go; the idle time after the change draws the picture afresh.
  orv::testing::Click(plan->m_hWnd, device(Point3D{-6, -2, 0}));
  PumpUntilIdle();
  EXPECT_EQ(window->m_scene, nullptr);
  frame_->RedrawPending();
  PumpUntilIdle();
  const std::vector<COLORREF> afterDrag = kept();

  // A rendering of its own from where the camera now stands.
  g_renderFrameSceneBuilds = 0;
  window->RenderScene(true);
  PumpUntilIdle();
  EXPECT_EQ(g_renderFrameSceneBuilds, 2);
  const std::vector<COLORREF> fresh = kept();
  EXPECT_EQ(afterDrag, fresh);
  EXPECT_EQ(duringDrag, fresh);
}

}  // namespace
