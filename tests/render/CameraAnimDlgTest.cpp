// The camera animation dialog: the preview on the virtual clock, the recorded frames, and the result window it
// keeps while the person may close it.
#include "render/CameraAnimDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/system/Clock.h"
#include "platform/windowing/Hooks.h"
#include "platform/testing/ModalScript.h"
#include "render/CameraPath.h"
#include "resources/render.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "structure/Column.h"
#include "tests/drafting/DialogItems.h"
#include "tests/render/ResultWindowFixture.h"
#include "tests/render/TestBitmaps.h"

namespace orv::testing {
namespace {
// Escape pressed once the ray trace of the second recorded frame has begun: each frame's trace runs behind a new
// progress dialog, and the trace dispatches the posted message after it has forgotten earlier presses.
constexpr UINT kPressAnimationEscape = WM_USER + 1;
int g_progressBars = 0;
HWND g_escapeWindow = nullptr;

LRESULT CALLBACK AnimationEscapeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPressAnimationEscape) {
    KeyDown(VK_ESCAPE);
    return 0;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CountProgressBars(int code, WPARAM wParam, LPARAM lParam) {
  const auto* create = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
  LPCSTR name = create && create->lpcs ? create->lpcs->lpszClass : nullptr;
  if (code == HCBT_CREATEWND && name && reinterpret_cast<uintptr_t>(name) > 0xFFFF &&
      std::string(name) == "msctls_progress32" && ++g_progressBars == 2)
    ::PostMessageA(g_escapeWindow, kPressAnimationEscape, 0, 0);
  (void)wParam;
  return 0;
}

constexpr int kAnimationFileBox = 0x480;  // the file dialog's name box

class CameraAnimDlgTest : public ResultWindowTest {
 protected:
  void SetUp() override {
    ResultWindowTest::SetUp();
    app_->mainFrame->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
    PumpUntilIdle();
    ASSERT_NE(GetOpenProject(), nullptr);
    plan_ = GetOpenProject()->GetStory(0)->GetWindow();
    ASSERT_NE(plan_, nullptr);
    CRenderSettings& s = g_objectSettings->m_render;
    s.m_imageWidth = 24;
    s.m_imageHeight = 18;
    s.m_antiAlias = 0;
    s.m_shadows = 0;
    AddSquareColumn(plan_, {1, 6});
    // Along x, looking along +y at the column.
    path_ = new CCameraPath(plan_);
    path_->AddKeyframe(-1, 0, 1.5, 0, 90, 0);
    path_->AddKeyframe(3, 0, 1.5, 0, 90, 0);
    path_->AssignHandle();
    plan_->GetObjectTable()->Add(path_);
  }

  // Runs the dialog on the path; the script works it.
  void Run(std::function<void(HWND, CCameraAnimDlg&)> script) {
    CCameraAnimDlg dialog(plan_, path_);
    ScriptModalDialog([&](HWND h) { script(h, dialog); });
    dialog.DoModal();
    EXPECT_EQ(PendingModalScripts(), 0u);
  }

  static std::string Title(CRenderFrame* window) {
    char title[256] = {};
    ::GetWindowTextA(window->m_hWnd, title, sizeof title);
    return title;
  }

  CDrawingWnd* plan_ = nullptr;
  CCameraPath* path_ = nullptr;
};

TEST_F(CameraAnimDlgTest, ThePreviewShowsEachFrameForItsTimeFromTheStartFrame) {
  // 8 frames asked of a path of two key frames make 9; at 10 frames a second each stays 100 ms.
  struct Case {
    const char* start;
    DWORD framesShown;
  };
  const Case cases[] = {{"1", 9}, {"0", 9}, {"5", 5}, {"8", 3}};
  for (const Case& c : cases) {
    DWORD elapsed = 0;
    std::string title;
    Run([&](HWND h, CCameraAnimDlg& dialog) {
      TypeInto(h, IDC_ANIMATION_FRAME_COUNT, "8");
      TypeInto(h, IDC_ANIMATION_START_FRAME, c.start);
      TypeInto(h, IDC_ANIMATION_FPS, "10");
      const DWORD before = orv::platform::PeekVirtualClock();
      Press(h, IDC_ANIMATION_PREVIEW);
      elapsed = orv::platform::PeekVirtualClock() - before;
      ASSERT_NE(dialog.GetResultWindow(), nullptr);
      title = Title(dialog.GetResultWindow());
      EXPECT_EQ(dialog.GetResultWindow()->m_askToSave, 0);
      // The temporary camera is gone, and the window no longer follows it.
      EXPECT_EQ(dialog.GetResultWindow()->m_camera, nullptr);
      Press(h, IDCANCEL);
    });
    EXPECT_EQ(title, "Animasyon Ön Görüntü - 9/9") << c.start;
    EXPECT_GE(elapsed, c.framesShown * 100) << c.start;
    EXPECT_LT(elapsed, c.framesShown * 100 + 100) << c.start;
    EXPECT_EQ(app_->mainFrame->renderWindows.GetCount(), 0) << "İptal closes the window";
  }
}

// The counter counts the frames there are: 50 frames asked of a path of four key frames are rounded up to 52 (a
// multiple of the key frame count), 17 to a span and the start, and the preview shows each of the 52 for its time
// and numbers the last "52/52".
TEST_F(CameraAnimDlgTest, ThePreviewCountsTheFramesThePathHas) {
  path_->AddKeyframe(3, 2, 1.5, 0, 90, 0);
  path_->AddKeyframe(1, 3, 1.5, 0, 90, 0);
  DWORD elapsed = 0;
  std::string title;
  Run([&](HWND h, CCameraAnimDlg& dialog) {
    TypeInto(h, IDC_ANIMATION_FRAME_COUNT, "50");
    TypeInto(h, IDC_ANIMATION_START_FRAME, "1");
    TypeInto(h, IDC_ANIMATION_FPS, "10");
    const DWORD before = orv::platform::PeekVirtualClock();
    Press(h, IDC_ANIMATION_PREVIEW);
    elapsed = orv::platform::PeekVirtualClock() - before;
    ASSERT_NE(dialog.GetResultWindow(), nullptr);
    title = Title(dialog.GetResultWindow());
    Press(h, IDCANCEL);
  });
  EXPECT_EQ(title, "Animasyon Ön Görüntü - 52/52");
  EXPECT_GE(elapsed, 52u * 100);
}

TEST_F(CameraAnimDlgTest, EscapeAnsweredYesEndsThePreview) {
  std::string title;
  Run([&](HWND h, CCameraAnimDlg& dialog) {
    TypeInto(h, IDC_ANIMATION_FRAME_COUNT, "8");
    TypeInto(h, IDC_ANIMATION_START_FRAME, "1");
    TypeInto(h, IDC_ANIMATION_FPS, "10");
    const DWORD now = orv::platform::PeekVirtualClock();
    // Pressed while the third frame is shown: the next poll sees it.
    orv::platform::ScheduleKeyState(VK_ESCAPE, true, now + 250);
    ExpectMessageBox(IDYES, "İşlemden Vazgeçilsin mi ?");
    Press(h, IDC_ANIMATION_PREVIEW);
    ASSERT_NE(dialog.GetResultWindow(), nullptr);
    title = Title(dialog.GetResultWindow());
    Press(h, IDCANCEL);
  });
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  EXPECT_EQ(title, "Animasyon Ön Görüntü - 3/9");
}

TEST_F(CameraAnimDlgTest, AClosedPreviewWindowIsReplacedByANewOne) {
  Run([&](HWND h, CCameraAnimDlg& dialog) {
    TypeInto(h, IDC_ANIMATION_FRAME_COUNT, "2");
    TypeInto(h, IDC_ANIMATION_FPS, "50");
    Press(h, IDC_ANIMATION_PREVIEW);
    CRenderFrame* first = dialog.GetResultWindow();
    ASSERT_NE(first, nullptr);
    // The next preview plays in the same window.
    Press(h, IDC_ANIMATION_PREVIEW);
    EXPECT_EQ(dialog.GetResultWindow(), first);
    ::SendMessageA(first->m_hWnd, WM_CLOSE, 0, 0);
    PumpUntilIdle();
    EXPECT_EQ(dialog.GetResultWindow(), nullptr);
    EXPECT_EQ(app_->mainFrame->renderWindows.GetCount(), 0);
    Press(h, IDC_ANIMATION_PREVIEW);
    ASSERT_NE(dialog.GetResultWindow(), nullptr);
    EXPECT_EQ(app_->mainFrame->renderWindows.GetCount(), 1);
    Press(h, IDCANCEL);
  });
  EXPECT_EQ(app_->mainFrame->renderWindows.GetCount(), 0);
  // A frame rate of 0 plays nothing.
  Run([&](HWND h, CCameraAnimDlg& dialog) {
    TypeInto(h, IDC_ANIMATION_FPS, "0");
    Press(h, IDC_ANIMATION_PREVIEW);
    EXPECT_EQ(dialog.GetResultWindow(), nullptr);
    Press(h, IDCANCEL);
  });
}

TEST_F(CameraAnimDlgTest, TheFieldsComeFromTheRenderSettingsAndAyarlarOpensTheirSheet) {
  Run([&](HWND h, CCameraAnimDlg&) {
    char caption[64] = {};
    ::GetWindowTextA(h, caption, sizeof caption);
    EXPECT_STREQ(caption, "Kamera Animasyonu Görüntüle");
    EXPECT_EQ(::GetDlgItemInt(h, IDC_ANIMATION_FRAME_COUNT, nullptr, FALSE), 50u);
    EXPECT_EQ(::GetDlgItemInt(h, IDC_ANIMATION_START_FRAME, nullptr, FALSE), 1u);
    EXPECT_EQ(::GetDlgItemInt(h, IDC_ANIMATION_FPS, nullptr, FALSE), 30u);
    ScriptModalDialog([](HWND sheet) {
      char title[64] = {};
      ::GetWindowTextA(sheet, title, sizeof title);
      EXPECT_STREQ(title, "Render");
      Press(sheet, IDCANCEL);
    });
    Press(h, IDC_ANIMATION_SETTINGS);
    EXPECT_TRUE(::GetFocus() == h || ::IsChild(h, ::GetFocus())) << "the focus is back in the dialog";
    Press(h, IDCANCEL);
  });
}

class CameraAnimRecording : public CameraAnimDlgTest {
 protected:
  void SetUp() override {
    CameraAnimDlgTest::SetUp();
    folder_ = MakeTemporaryFolder("frames");
  }
  void TearDown() override {
    RemoveFolderTree(folder_);
    CameraAnimDlgTest::TearDown();
  }
  // Records the frames into the chosen file through "Tamam" and the file dialog.
  CRenderFrame* Record(const std::string& frameCount, const std::string& chosen) {
    CRenderFrame* window = nullptr;
    Run([&](HWND h, CCameraAnimDlg& dialog) {
      TypeInto(h, IDC_ANIMATION_FRAME_COUNT, frameCount);
      TypeInto(h, IDC_ANIMATION_START_FRAME, "1");
      ScriptModalDialog([&](HWND files) {
        char caption[64] = {};
        ::GetWindowTextA(files, caption, sizeof caption);
        EXPECT_STREQ(caption, "Animasyon Kaydet");
        ::SetDlgItemTextA(files, kAnimationFileBox, chosen.c_str());
        Press(files, IDOK);
      });
      Press(h, IDOK);
      window = dialog.GetResultWindow();
    });
    return window;
  }
  std::string Frame(const char* name) const { return folder_ + "/" + name; }

  std::string folder_;
};

// The window's picture as the decoder gives pixels: red in the high byte.
std::vector<uint32_t> AsDecoded(const std::vector<COLORREF>& picture) {
  std::vector<uint32_t> pixels;
  for (COLORREF c : picture) pixels.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
  return pixels;
}

TEST_F(CameraAnimRecording, EveryFrameIsWrittenAsANumberedBitmapOfTheWindow) {
  const double eyeX = g_objectSettings->m_render.m_cameraX;
  // 2 frames asked make 3; "kayıt" is a new name, the dialog adds the extension.
  CRenderFrame* window = Record("2", WindowsPathFromHost(folder_ + "/kayit"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Title(window), "RENDER - 3/3");
  EXPECT_EQ(window->m_askToSave, 0);
  EXPECT_EQ(g_objectSettings->m_render.m_frameCount, 2);
  EXPECT_EQ(g_objectSettings->m_render.m_cameraX, eyeX) << "the borrowed settings are put back";
  std::vector<std::vector<uint32_t>> frames;
  for (const char* name : {"kay00000.bmp", "kay00001.bmp", "kay00002.bmp"}) {
    const DecodedBitmap bitmap = DecodeBitmap24(ReadBytes(Frame(name)));
    ASSERT_TRUE(bitmap.ok) << name;
    EXPECT_EQ(bitmap.width, window->m_bitmapWidth);
    EXPECT_EQ(bitmap.height, window->m_bitmapHeight);
    frames.push_back(bitmap.pixels);
  }
  EXPECT_FALSE(std::filesystem::exists(Frame("kay00003.bmp")));
  EXPECT_EQ(frames[2], AsDecoded(Picture(window)));
  // The camera moves along the path: the column stands elsewhere in each frame.
  EXPECT_NE(frames[0], frames[1]);
  EXPECT_NE(frames[1], frames[2]);
}

TEST_F(CameraAnimRecording, ARayTraceStoppedThroughItsQuestionEndsTheRecordingUnwritten) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = AnimationEscapeProc;
  windowClass.hInstance = ::GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "AnimationEscape";
  ::RegisterClassA(&windowClass);
  g_escapeWindow = ::CreateWindowA("AnimationEscape", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(g_escapeWindow, nullptr);
  g_progressBars = 0;
  HHOOK hook = ::SetWindowsHookExA(WH_CBT, CountProgressBars, nullptr, 0);
  ExpectMessageBox(IDYES, "İşlemden Vazgeçilsin mi ?");
  const double eyeX = g_objectSettings->m_render.m_cameraX;
  CRenderFrame* window = Record("2", WindowsPathFromHost(folder_ + "/kayit.bmp"));
  ::UnhookWindowsHookEx(hook);
  KeyUp(VK_ESCAPE);
  ::DestroyWindow(g_escapeWindow);
  g_escapeWindow = nullptr;
  ::UnregisterClassA("AnimationEscape", ::GetModuleHandleA(nullptr));
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  EXPECT_EQ(g_progressBars, 2) << "no frame is traced after the stopped one";
  // The first frame stays; the stopped second one is not written.
  EXPECT_TRUE(DecodeBitmap24(ReadBytes(Frame("kay00000.bmp"))).ok);
  EXPECT_FALSE(std::filesystem::exists(Frame("kay00001.bmp")));
  EXPECT_FALSE(std::filesystem::exists(Frame("kay00002.bmp")));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Title(window), "RENDER - 2/3");
  EXPECT_EQ(window->m_camera, nullptr);
  EXPECT_EQ(g_objectSettings->m_render.m_cameraX, eyeX);
}

// An Escape pressed before the preview or the recording starts (one that closed a dialog, say) asks nothing: every
// frame is shown, and every frame written.
TEST_F(CameraAnimRecording, AnEscapePressedBeforeThePreviewOrTheRecordingAsksNothing) {
  std::string title;
  Run([&](HWND h, CCameraAnimDlg& dialog) {
    TypeInto(h, IDC_ANIMATION_FRAME_COUNT, "8");
    TypeInto(h, IDC_ANIMATION_START_FRAME, "1");
    TypeInto(h, IDC_ANIMATION_FPS, "10");
    KeyDown(VK_ESCAPE);
    KeyUp(VK_ESCAPE);
    Press(h, IDC_ANIMATION_PREVIEW);
    ASSERT_NE(dialog.GetResultWindow(), nullptr);
    title = Title(dialog.GetResultWindow());
    Press(h, IDCANCEL);
  });
  EXPECT_EQ(title, "Animasyon Ön Görüntü - 9/9");
  KeyDown(VK_ESCAPE);
  KeyUp(VK_ESCAPE);
  CRenderFrame* window = Record("2", WindowsPathFromHost(folder_ + "/kayit.bmp"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Title(window), "RENDER - 3/3");
  for (const char* name : {"kay00000.bmp", "kay00001.bmp", "kay00002.bmp"})
    EXPECT_TRUE(DecodeBitmap24(ReadBytes(Frame(name))).ok) << name;
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(CameraAnimRecording, AChosenFileWithoutAFolderIsRefused) {
  Run([&](HWND h, CCameraAnimDlg& dialog) {
    ExpectMessageBox(IDOK, "Hatalı Dosya Adı !");
    dialog.Record("kayit.bmp");
    EXPECT_EQ(dialog.GetResultWindow(), nullptr);
    Press(h, IDCANCEL);
  });
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
}

}  // namespace
}  // namespace orv::testing
