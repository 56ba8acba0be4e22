// The camera animation dialog "Kamera Animasyonu Görüntüle": a camera path played as a wire-frame preview, or
// ray-traced frame by frame into numbered BMP files.
#include "render/CameraAnimDlg.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/InterruptibleRun.h"
#include "foundation/ShownPath.h"
#include "foundation/TextUtils.h"
#include "model/3DScene.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "render/CameraMotion.h"
#include "render/CameraPath.h"
#include "render/Light.h"
#include "render/RayTracer.h"
#include "render/RenderFrame.h"
#include "render/RenderSettingsSheet.h"
#include "render/WireView.h"
#include "resources/render.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "shell/OrvApp.h"
#include "ui/DialogItems.h"
#include "ui/OrvFileDlg.h"

namespace {

constexpr char kFrameDigits[] = "0123456789";
// Six digits: a frame count the path can be sampled for without running out of memory. A value read from a
// settings file is held to the same.
constexpr WPARAM kLongestNumber = 6;
constexpr int32_t kLargestNumber = 999999;

int32_t Bounded(int32_t value) { return value < 0 ? 0 : value > kLargestNumber ? kLargestNumber : value; }
// Hide read-only and overwrite prompt: the frames go to a new file name as often as not.
constexpr DWORD kFrameFileFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// The render settings a frame's scene is made with are borrowed: they are put back on every way out.
class CBorrowedRenderSettings {
 public:
  CBorrowedRenderSettings() {
    if (g_objectSettings) m_kept = std::make_unique<CRenderSettings>(g_objectSettings->m_render);
  }
  ~CBorrowedRenderSettings() {
    if (m_kept && g_objectSettings) g_objectSettings->m_render = *m_kept;
  }
  CBorrowedRenderSettings(const CBorrowedRenderSettings&) = delete;
  CBorrowedRenderSettings& operator=(const CBorrowedRenderSettings&) = delete;

 private:
  std::unique_ptr<CRenderSettings> m_kept;
};

// The eye of a new scene at the frame's place (z above the storey's base) and the camera's angles.
void SetSceneEye(CDrawingWnd* window, const Point3D& position, const CCameraMotion& motion) {
  if (!g_objectSettings) return;
  CRenderSettings& render = g_objectSettings->m_render;
  const CStory* storey = window ? window->GetOwnerStory() : nullptr;
  render.m_cameraX = position.x;
  render.m_cameraY = position.y;
  render.m_cameraZ = position.z + (storey ? storey->m_elevation : 0);
  render.m_angleAboutY = motion.m_leanAngle;
  render.m_angleAboutX = motion.m_upwardLookAngle;
  render.m_angleAboutZ = motion.m_direction - 90;
}

// The temporary camera at the frame's place with the motion's angles.
void PlaceCamera(CLight& camera, const Point3D& position, const CCameraMotion& motion) {
  camera.SetLightPosition(position, motion.m_upwardLookAngle, motion.m_leanAngle);
  camera.m_planAngle = motion.m_direction;
}

// "%s - %d/%d" of the string, the frame's 1-based number and the frame count.
std::string FrameTitle(UINT id, int32_t frame, int32_t count) {
  char name[RES_STRING_SIZE];
  CopyResString(name, sizeof name, id);
  char title[RES_STRING_SIZE + 32];
  std::snprintf(title, sizeof title, "%s - %d/%d", name, frame, count);
  return title;
}

void DispatchWaitingMessages() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CCameraAnimDlg, CBaseDialog)
ON_BN_CLICKED(IDC_ANIMATION_PREVIEW, OnPreview)
ON_BN_CLICKED(IDC_ANIMATION_SETTINGS, OnSettings)
END_MESSAGE_MAP()

CCameraAnimDlg::CCameraAnimDlg(CDrawingWnd* window, CDrawObject* path)
    : CBaseDialog(window, IDD_CAMERA_ANIMATION), m_window(window), m_path(dynamic_cast<CCameraPath*>(path)) {}

CCameraAnimDlg::~CCameraAnimDlg() {
  // A window that outlives the dialog must not write into it when it closes.
  SetResultWindow(nullptr);
}

void CCameraAnimDlg::SetResultWindow(CRenderFrame* window) {
  if (m_resultWindow == window) return;
  if (m_resultWindow && m_resultWindow->m_link == &m_resultWindow) m_resultWindow->m_link = nullptr;
  m_resultWindow = window;
  if (window) window->m_link = &m_resultWindow;
}

BOOL CCameraAnimDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_frameCount.SubclassWithChars(this, IDC_ANIMATION_FRAME_COUNT, kFrameDigits);
  m_startFrame.SubclassWithChars(this, IDC_ANIMATION_START_FRAME, kFrameDigits);
  m_framesPerSecond.SubclassWithChars(this, IDC_ANIMATION_FPS, kFrameDigits);
  for (int item : {IDC_ANIMATION_FRAME_COUNT, IDC_ANIMATION_START_FRAME, IDC_ANIMATION_FPS})
    ::SendDlgItemMessageA(m_hWnd, item, EM_LIMITTEXT, kLongestNumber, 0);
  if (g_objectSettings) {
    const CRenderSettings& render = g_objectSettings->m_render;
    ::SetDlgItemInt(m_hWnd, IDC_ANIMATION_FRAME_COUNT, static_cast<UINT>(render.m_frameCount), FALSE);
    ::SetDlgItemInt(m_hWnd, IDC_ANIMATION_START_FRAME, static_cast<UINT>(render.m_startFrame), FALSE);
    ::SetDlgItemInt(m_hWnd, IDC_ANIMATION_FPS, static_cast<UINT>(render.m_framesPerSecond), FALSE);
  }
  return TRUE;
}

CCameraAnimDlg::Inputs CCameraAnimDlg::ReadInputs() const {
  auto* self = const_cast<CCameraAnimDlg*>(this);
  Inputs inputs;
  inputs.frameCount = Bounded(GetDlgItemIntOr(self, IDC_ANIMATION_FRAME_COUNT, 0));
  inputs.startFrame = Bounded(GetDlgItemIntOr(self, IDC_ANIMATION_START_FRAME, 1));
  inputs.framesPerSecond = Bounded(GetDlgItemIntOr(self, IDC_ANIMATION_FPS, 0));
  if (inputs.startFrame < 1) inputs.startFrame = 1;
  if (inputs.startFrame >= inputs.frameCount) inputs.startFrame = inputs.frameCount - 1;
  return inputs;
}

void CCameraAnimDlg::OnPreview() { Preview(); }

void CCameraAnimDlg::OnSettings() {
  CRenderSettingsSheet sheet(this, RENDER_MODE_PERSPECTIVE, nullptr, true);
  sheet.DoModal();
  ::SetFocus(m_hWnd);
}

void CCameraAnimDlg::OnCancel() {
  if (m_resultWindow) m_resultWindow->Close();
  SetResultWindow(nullptr);
  CBaseDialog::OnCancel();
}

void CCameraAnimDlg::OnOK() {
  const Inputs typed{GetDlgItemIntOr(this, IDC_ANIMATION_FRAME_COUNT, 0),
                     GetDlgItemIntOr(this, IDC_ANIMATION_START_FRAME, 0),
                     GetDlgItemIntOr(this, IDC_ANIMATION_FPS, 0)};
  if (g_objectSettings) {
    CRenderSettings& render = g_objectSettings->m_render;
    render.m_frameCount = typed.frameCount;
    render.m_startFrame = typed.startFrame;
    render.m_framesPerSecond = typed.framesPerSecond;
  }
  ::ShowWindow(m_hWnd, SW_MINIMIZE);
  ::EnableWindow(m_hWnd, FALSE);
  char filter[RES_STRING_SIZE];
  char title[RES_STRING_SIZE];
  CopyResString(filter, sizeof filter, IDS_BMP_FILE_FILTER);
  CopyResString(title, sizeof title, IDS_ANIMATION_SAVE_TITLE);
  COrvFileDlg dialog(FALSE, "BMP", nullptr, kFrameFileFlags, filter, this);
  dialog.m_ofn.lpstrTitle = title;
  if (dialog.DoModal() == IDOK) Record(static_cast<LPCTSTR>(dialog.GetPathName()));
  ::EnableWindow(m_hWnd, TRUE);
  CBaseDialog::OnOK();
}

void CCameraAnimDlg::Preview() {
  const Inputs inputs = ReadInputs();
  // A frame rate of 0 has no frame length; a path of fewer than two key frames has no motion.
  if (!m_path || !m_window || inputs.framesPerSecond <= 0) return;
  CCameraMotion motion;
  if (!motion.Start(*m_path, inputs.frameCount)) return;
  const int32_t count = motion.GetFrameCount();
  const DWORD frameTime = 1000 / static_cast<DWORD>(inputs.framesPerSecond);
  char previewTitle[RES_STRING_SIZE];
  CopyResString(previewTitle, sizeof previewTitle, IDS_ANIMATION_PREVIEW);
  // The camera goes with the loop however it ends; deleting it makes the window stop following it.
  auto camera = std::make_unique<CLight>(m_window, LIGHT_SUBTYPE_CAMERA);
  // A press of Escape before the preview began does not stop it.
  const CInterruptibleRun run;
  for (int32_t k = 0; k < count; ++k) {
    const Point3D& position = motion.GetPosition(k);
    PlaceCamera(*camera, position, motion);
    if (k == 0) {
      CBorrowedRenderSettings borrowed;
      SetSceneEye(m_window, position, motion);
      C3DScene scene(RENDER_MODE_PERSPECTIVE, previewTitle);
      scene.m_resultWindow = m_resultWindow;
      DrawWirePerspective(scene, GetOpenProject(), true);
      if (CRenderFrame* window = scene.m_resultWindow) {
        delete window->m_scene;
        window->m_scene = nullptr;
        FollowCamera(window, camera.get());
        SetResultWindow(window);
        window->m_askToSave = 0;
      }
    }
    if (k >= inputs.startFrame - 1 && m_resultWindow) {
      if (g_app) g_app->renderMode = 1;
      m_resultWindow->RenderScene(true);
      if (g_app) g_app->renderMode = 0;
      if (m_resultWindow) {
        ::SetWindowTextA(m_resultWindow->m_hWnd, FrameTitle(IDS_ANIMATION_PREVIEW, k + 1, count).c_str());
        const DWORD shown = ::GetTickCount();
        while (::GetTickCount() - shown < frameTime) {
        }
      }
    }
    if (CInterruptibleRun::AskedToStop(m_hWnd)) break;
    motion.Advance();
  }
}

void CCameraAnimDlg::Record(const std::string& chosenPath) {
  if (ReadInputs().framesPerSecond <= 0) return;
  if (m_resultWindow) m_resultWindow->Close();
  SetResultWindow(nullptr);
  std::string fileName;
  if (!MakeFrameFileName(fileName, "", chosenPath, 0)) {
    ShowMessageByIdFor(m_hWnd, IDS_BAD_FRAME_FILE_NAME, MB_OK | MB_ICONINFORMATION);
    return;
  }
  const std::string prefix = FramePrefix(chosenPath);
  DispatchWaitingMessages();
  const Inputs inputs = ReadInputs();
  if (!m_path || !m_window) return;
  CCameraMotion motion;
  if (!motion.Start(*m_path, inputs.frameCount)) return;
  const int32_t count = motion.GetFrameCount();
  auto camera = std::make_unique<CLight>(m_window, LIGHT_SUBTYPE_CAMERA);
  // One run for all the frames: Escape pressed between two frames stops the next one's trace at its first row.
  const CInterruptibleRun run;
  for (int32_t k = 0; k < count; ++k) {
    const Point3D& position = motion.GetPosition(k);
    PlaceCamera(*camera, position, motion);
    if (k >= inputs.startFrame - 1) {
      const std::string title = FrameTitle(IDS_RENDER_TITLE, k + 1, count);
      bool stopped = false;
      CRenderFrame* window = nullptr;
      {
        CBorrowedRenderSettings borrowed;
        SetSceneEye(m_window, position, motion);
        C3DScene scene(RENDER_MODE_RAYTRACE, title.c_str());
        scene.m_resultWindow = m_resultWindow;
        RaytraceWithProgress(scene, GetOpenProject());
        stopped = scene.m_abort != 0;
        window = scene.m_resultWindow;
        if (window && window->m_hWnd) {
          ::SetWindowTextA(window->m_hWnd, title.c_str());
          delete window->m_scene;
          window->m_scene = nullptr;
          FollowCamera(window, camera.get());
          SetResultWindow(window);
          window->m_askToSave = 0;
        }
      }
      // A frame the person stopped is only partly traced: it is not written, and no frame follows it.
      if (stopped || !window) break;
      MakeFrameFileName(fileName, prefix, chosenPath, k);
      if (!SaveWindowBitmap(window, fileName.c_str())) {
        const std::string shown = ShownPath(fileName.c_str());
        std::vector<char> text(RES_STRING_SIZE + shown.size(), '\0');
        FormatResString(text.data(), text.size(), IDS_FILE_NOT_WRITTEN, shown.c_str());
        ShowMessageTextFor(m_hWnd, text.data(), MB_OK | MB_ICONWARNING);
        break;
      }
    }
    motion.Advance();
  }
}
