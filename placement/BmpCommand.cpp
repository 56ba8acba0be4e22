// The bitmap command: the picture of the bitmap settings hangs at the cursor and is placed by a click.
#include "placement/BmpCommand.h"

#include "commands/TransformSteps.h"
#include "drafting/BitmapObject.h"
#include "drafting/BitmapSettingsDlg.h"
#include "foundation/FileUtils.h"
#include "foundation/ObjectSet.h"
#include "foundation/TextUtils.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "resources/placement.h"
#include "shell/DrawingWnd.h"
#include "ui/BaseDialog.h"

namespace {

constexpr int32_t kBitmapToolbar = 15114;
constexpr int32_t kBmpCommandId = 13710;
// After this many starts without a bitmap file the command gives up.
constexpr int32_t kStartAttempts = 2;

}  // namespace

CBmpCommand::CBmpCommand(CDrawingWnd* window, LPCSTR name) : CPlacementCommand(window, name) {
  m_ownToolbarId = kBitmapToolbar;
  m_objectSnap = 1;
  m_nodeSnap = 1;
  m_polarInput = 1;
}

CBmpCommand::~CBmpCommand() { delete m_bitmap; }

void CBmpCommand::Start() {
  m_layerKind = KIND_BITMAP;
  // The settings are edited once: a second start is the one after the dialog that asked for the missing file.
  if (m_startAttempts == 0 && GetNameWord(1) == "SETTINGS") {
    CBitmapSettingsDlg dialog(m_window);
    DoModalRefocus(dialog);
    RepeatAs(kBmpCommandId);
  }
  delete m_bitmap;
  m_bitmap = nullptr;
  ++m_startAttempts;
  OnFirstPoint();
}

void CBmpCommand::OnFirstPoint() {
  if (!m_window) return;
  m_feedbackHidden = 1;
  m_pointCount = 1;
  auto* bitmap = new CBitmapObject(m_window);
  if (g_objectSettings && FileExists(g_objectSettings->m_bitmap.m_path)) {
    bitmap->AssignHandle();
    m_bitmap = bitmap;
    return;
  }
  delete bitmap;
  m_pointCount = 0;
  m_window->ShowPromptId(IDS_BITMAP_FILE_MISSING);
  ShowMessageById(IDS_BITMAP_FILE_MISSING, MB_OK | MB_ICONINFORMATION);
  CBitmapSettingsDlg dialog(m_window);
  DoModalRefocus(dialog);
  RepeatAs(kBmpCommandId);
  if (m_startAttempts >= kStartAttempts)
    m_finished = 1;
  else
    Start();
}

void CBmpCommand::TrackPoint() {
  if (!m_window || !m_bitmap) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 0;
  m_bitmap->SetNodeXY(0, m_currentPoint.x, m_currentPoint.y);
  DrawFeedback();
}

void CBmpCommand::DrawFeedback() {
  if (!m_window || !m_bitmap) return;
  DrawInverted(m_window, [this](CGraphicsDevice*) { m_bitmap->DrawPreview(); });
}

void CBmpCommand::OnNextPoint() {
  if (!m_window || !m_bitmap) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  CBitmapObject* bitmap = m_bitmap;
  m_bitmap = nullptr;
  bitmap->UpdatePoints();
  m_window->BeginDraw();
  bitmap->Draw();
  m_window->EndDraw();
  m_window->GetObjectTable()->Add(bitmap);
  m_finished = 1;
  m_pointCount = 0;
}

void CBmpCommand::Cancel() {
  if (m_window && m_bitmap && !m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  delete m_bitmap;
  m_bitmap = nullptr;
  m_pointCount = 0;
  m_finished = 1;
}
