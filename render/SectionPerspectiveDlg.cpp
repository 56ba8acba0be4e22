// "Kesit Perspektif": a section and a camera, for the cut building seen in perspective.
#include "render/SectionPerspectiveDlg.h"

#include <cstdio>

#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "render/Light.h"
#include "render/SectionGenerator.h"
#include "resources/render.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "shell/OrvApp.h"

CSectionPerspectiveDlg::CSectionPerspectiveDlg(CWnd* parent, int32_t renderMode)
    : CBaseDialog(parent, IDD_SECTION_PERSPECTIVE), m_renderMode(renderMode) {}

CSectionPerspectiveDlg::~CSectionPerspectiveDlg() = default;

BOOL CSectionPerspectiveDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // Filled in step with the camera list box, so a row number there is also an index into
  // m_cameras.
  m_cameras.clear();
  CProject* project = GetOpenProject();
  // Without a project the dialog opens with both lists empty and no message, and OnOK then runs
  // nothing.
  if (!project) return TRUE;
  HWND sections = ::GetDlgItem(m_hWnd, IDC_SECTION_PERSPECTIVE_SECTIONS);
  for (const auto& section : project->m_sections) {
    const CSectionSettings settings = section->GetSettings();
    ::SendMessageA(sections, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(settings.m_name));
  }
  ::SendMessageA(sections, LB_SETCURSEL, 0, 0);
  HWND cameras = ::GetDlgItem(m_hWnd, IDC_SECTION_PERSPECTIVE_CAMERAS);
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    CStory* storey = project->GetStory(i);
    CDrawingWnd* plan = storey ? storey->GetWindow() : nullptr;
    // Cameras are looked up through the storey's plan window, so a storey without one adds no
    // rows.
    if (!plan) continue;
    ForEach<CDrawObject>(plan->GetObjectTable(), [&](CDrawObject* object) {
      if (!object || object->GetKind() != KIND_LS || object->GetSubtype() != LIGHT_SUBTYPE_CAMERA) return;
      auto* camera = dynamic_cast<CLight*>(object);
      if (!camera) return;
      // Keeps a pointer to the plan's own object, not a copy, so the camera must stay alive until
      // OnOK has used it.
      m_cameras.push_back(camera);
      char text[RES_STRING_SIZE];
      // The storey's name tells apart cameras with equal numbers: number 2 on a storey named A
      // reads "2 - A". A text too long for the buffer is cut, not overrun.
      std::snprintf(text, sizeof text, "%d - %s", camera->m_number, storey->m_name);
      ::SendMessageA(cameras, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    });
  }
  ::SendMessageA(cameras, LB_SETCURSEL, 0, 0);
  // Without a camera there is nothing to look from: the user is told where to define one, as the render sheet does,
  // and the dialog closes before it shows.
  if (m_cameras.empty()) {
    ShowMessageById(IDS_NO_CAMERA, MB_OK | MB_ICONEXCLAMATION);
    EndDialog(IDCANCEL);
  }
  return TRUE;
}

void CSectionPerspectiveDlg::OnOK() {
  // Both selections are read before the dialog is ended; LB_GETCURSEL gives a negative value when
  // nothing is selected.
  const auto section = ::SendDlgItemMessageA(m_hWnd, IDC_SECTION_PERSPECTIVE_SECTIONS, LB_GETCURSEL, 0, 0);
  const auto camera = ::SendDlgItemMessageA(m_hWnd, IDC_SECTION_PERSPECTIVE_CAMERAS, LB_GETCURSEL, 0, 0);
  CBaseDialog::OnOK();
  CProject* project = GetOpenProject();
  // The dialog has already closed with OK by now, so a missing project, section or camera just
  // means that no perspective is made. The section row is used directly as an index into
  // m_sections, in the order OnInitDialog listed them.
  if (!project || section < 0 || static_cast<size_t>(section) >= project->m_sections.size() || camera < 0 ||
      static_cast<size_t>(camera) >= m_cameras.size())
    return;
  // Ending a modal dialog only marks it to close, so it would stay visible while the generator
  // runs.
  ShowWindow(SW_HIDE);
  CMainFrame* frame = g_app ? g_app->mainFrame : nullptr;
  // The generator gets the main frame's active drawing window, or null when there is no frame.
  CSectionGenerator generator(*project->m_sections[static_cast<size_t>(section)],
                              frame ? frame->activeDrawingWindow : nullptr, SECTION_MODE_DRAWING);
  generator.RunPerspective(m_cameras[static_cast<size_t>(camera)], m_renderMode);
}
