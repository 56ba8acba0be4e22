// The beam command: beams, panels (shear walls) and tie beams drawn between columns, two clicks each.
#include "placement/BeamCommand.h"

#include <cmath>

#include "commands/TransformSteps.h"
#include "foundation/GeometryRecords.h"
#include "foundation/TextUtils.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "placement/DesignServices.h"
#include "resources/placement.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/BeamSettingsSheet.h"
#include "ui/BaseDialog.h"

namespace {

constexpr int32_t kBeamCursor = 24120;
constexpr int32_t kBeamToolbar = 15125;
// The continuous variants that Enter in "BASECLASS" repeats after a settings sheet.
constexpr int32_t kBeamMulti = 12910;
constexpr int32_t kPanel = 13810;
constexpr int32_t kTieBeam = 14170;

}  // namespace

CBeamCommand::CBeamCommand(CDrawingWnd* window, LPCSTR name) : CMemberCommand(window, name) {
  m_cursorId = kBeamCursor;
  m_ownToolbarId = kBeamToolbar;
  m_resnapWhileTracking = 1;
}

CBeam* CBeamCommand::Beam() const { return static_cast<CBeam*>(m_inHand); }

bool CBeamCommand::IsTieBeam() const { return m_memberKind == KIND_TIE_BEAM; }
bool CBeamCommand::IsPanel() const { return m_subtype == BEAM_SUBTYPE_PANEL; }

// The start

void CBeamCommand::Start() {
  m_continuous = 0;
  TakeNameWords();
  bool sheetShown = true;
  if (m_word1 == "SETTINGS") {
    OpenBeamSettings();
    m_continuous = 1;
  } else if (m_word1 == "CSETTINGS") {
    OpenTieBeamSettings();
    m_continuous = 1;
  } else if (m_word1 == "PSETTINGS") {
    OpenPanelSettings();
  } else {
    sheetShown = false;
    if (m_word1 == "MULTI") m_continuous = 1;
  }
  m_inHand = nullptr;
  m_layerKind = 0;
  m_memberKind = 0;
  m_subtype = BEAM_SUBTYPE_BEAM;
  m_startPoints.clear();
  const std::string word0 = GetNameWord(0);
  if (word0 == "BEAM") {
    m_layerKind = KIND_BEAM;
    m_memberKind = KIND_BEAM;
    // A beam level other than zero is seldom meant: the user may change it before the first beam.
    if (!sheetShown && g_objectSettings && std::fabs(g_objectSettings->m_beam.m_elevation) > GEOM_EPS &&
        ShowMessageById(IDS_BEAM_LEVEL_QUESTION, MB_YESNO | MB_ICONWARNING) == IDYES) {
      OpenBeamSettings();
      m_continuous = 1;
    }
  } else if (word0 == "PANEL") {
    m_layerKind = KIND_PANEL;
    m_memberKind = KIND_BEAM;
    m_subtype = BEAM_SUBTYPE_PANEL;
    m_continuous = 1;
  } else if (word0 == "CONNECTION_BEAM") {
    m_layerKind = KIND_TIE_BEAM;
    m_memberKind = KIND_TIE_BEAM;
    m_continuous = 1;
  }
  if (!m_window) return;
  if (IsPanel())
    m_window->ShowPromptId(IDS_PROMPT_PANEL_FIRST);
  else if (!IsTieBeam())
    m_window->ShowPromptId(IDS_PROMPT_BEAM_FIRST);
}

void CBeamCommand::OpenBeamSettings() {
  CBeamSettingsSheet sheet(m_window, nullptr);
  DoModalRefocus(sheet);
  RepeatAs(kBeamMulti);
}

void CBeamCommand::OpenTieBeamSettings() {
  CTieBeamSettingsSheet sheet(m_window, nullptr);
  DoModalRefocus(sheet);
  RepeatAs(kTieBeam);
}

void CBeamCommand::OpenPanelSettings() {
  DesignServices().RunPanelSettings(m_window);
  RepeatAs(kPanel);
}

// The member

CDrawObject* CBeamCommand::MakeMember() { return new CBeam(m_window, m_memberKind, m_subtype); }

void CBeamCommand::TieEndNode(int32_t end) { Beam()->SnapEndNode(end); }

double& CBeamCommand::SideOffset() { return Beam()->m_defaultDelta; }

double& CBeamCommand::DefaultSideOffset() { return GetMemberSettingsBlock(Beam(), *g_objectSettings).m_delta; }

void CBeamCommand::ApplyDrawingSide() { Beam()->ApplyDrawingSide(); }

UINT CBeamCommand::SecondPointPrompt() const {
  if (IsTieBeam()) return 0;
  return IsPanel() ? IDS_PROMPT_PANEL_SECOND : IDS_PROMPT_BEAM_SECOND;
}

bool CBeamCommand::IsRefusedAsDuplicate() { return !IsTieBeam() && CMemberCommand::IsRefusedAsDuplicate(); }

void CBeamCommand::TakeFinalShape() {
  CBeam* beam = Beam();
  TieEndNode(1);
  // The offset as drawn, so that a name typed in the naming stage shows the member on its side.
  beam->m_delta = beam->m_defaultDelta;
  beam->BuildOutline();
  RebuildObject(beam);
}

bool CBeamCommand::SplitsAtSnap(const CDrawObject* object) const { return object->GetKind() == KIND_BEAM; }

int32_t CBeamCommand::NameCounter() const {
  if (IsTieBeam()) return COUNTER_TIE_BEAM;
  return IsPanel() ? COUNTER_PANEL : COUNTER_BEAM;
}

void CBeamCommand::ShapeAdded() {
  CBeam* beam = Beam();
  beam->m_delta = beam->m_defaultDelta;
  // Its own geometry first: rebuilding the outline after the joints were made at the nodes would undo them.
  RebuildObject(beam);
  beam->UpdatePoints();
  beam->RecomputeExtent();
  m_window->BeginDraw();
  beam->Draw();
  m_window->EndDraw();
}

void CBeamCommand::NameColours(int32_t*& a, int32_t*& b) {
  a = &Beam()->m_nameTextColor;
  b = &Beam()->m_sizeTextColor;
}
