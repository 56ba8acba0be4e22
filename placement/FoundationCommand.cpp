// The strip foundation command: strip foundations drawn between columns, two clicks each, in continuous runs.
#include "placement/FoundationCommand.h"

#include <utility>

#include "commands/TransformSteps.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "resources/placement.h"
#include "shell/DrawingWnd.h"
#include "structure/StripFoundation.h"
#include "structure/StripFoundationSettingsSheet.h"
#include "ui/BaseDialog.h"

namespace {

// Fits the general member command to strip foundations: the overrides create the foundation, tie
// its ends, name its side offset and settle its final shape, all on the object in m_inHand. The
// section exists twice, as entered values and as working values, and TakeFinalShape copies the
// entered ones over the working ones before the direction is normalised.
constexpr int32_t kFoundationCursor = 24250;
constexpr int32_t kFoundationToolbar = 15108;
// "FOUNDATION", which Enter in "BASECLASS" repeats after the settings sheet.
constexpr int32_t kFoundation = 12680;

}  // namespace

CFoundationCommand::CFoundationCommand(CDrawingWnd* window, LPCSTR name) : CMemberCommand(window, name) {
  m_cursorId = kFoundationCursor;
  m_ownToolbarId = kFoundationToolbar;
  m_spaceNeedsPreview = 1;
}

// The cast is unchecked and relies on m_inHand holding an object from MakeMember; with nothing in
// hand the result is null.
CStripFoundation* CFoundationCommand::Foundation() const { return static_cast<CStripFoundation*>(m_inHand); }

// The start

void CFoundationCommand::Start() {
  m_layerKind = KIND_STRIP_FOUNDATION;
  TakeNameWords();
  if (m_word1 == "SETTINGS") OpenSettings();
  m_continuous = 1;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_FOUNDATION_FIRST);
  m_inHand = nullptr;
  m_startPoints.clear();
  m_nameTyped = 0;
}

void CFoundationCommand::OpenSettings() {
  CStripFoundationSettingsSheet sheet(m_window, nullptr);
  DoModalRefocus(sheet);
  RepeatAs(kFoundation);
}

// The member

CDrawObject* CFoundationCommand::MakeMember() { return new CStripFoundation(m_window, KIND_STRIP_FOUNDATION); }

void CFoundationCommand::TieEndNode(int32_t end) { Foundation()->UpdateAxisPoint(end); }

// Refers to the entered offset; m_delta receives it in TakeFinalShape.
double& CFoundationCommand::SideOffset() { return Foundation()->m_enteredDelta; }

// A reference into the shared settings, so writing through it changes the default itself. The
// settings must exist.
double& CFoundationCommand::DefaultSideOffset() { return g_objectSettings->m_stripFoundation.m_delta; }

void CFoundationCommand::ApplyDrawingSide() { Foundation()->ApplyDrawingSide(); }

UINT CFoundationCommand::SecondPointPrompt() const { return IDS_PROMPT_FOUNDATION_SECOND; }

void CFoundationCommand::TakeFinalShape() {
  CStripFoundation* foundation = Foundation();
  // The section as entered for the drawn direction; turning a leftward foundation round then keeps its flanges on
  // the side they were drawn.
  foundation->m_delta = foundation->m_enteredDelta;
  foundation->m_underThickness = foundation->m_enteredUnderThickness;
  foundation->m_upperThickness = foundation->m_enteredUpperThickness;
  // The end is placed and tied while node 1 is still the second click; a foundation drawn from x =
  // 8 to x = 2 is then turned round. The outline follows, as it depends on the final direction.
  foundation->SetNodeXY(1, m_secondPoint.x, m_secondPoint.y);
  TieEndNode(1);
  foundation->MakeLeftToRight();
  foundation->BuildOutline();
  RebuildObject(foundation);
  m_window->BeginDraw();
  foundation->Draw();
  m_window->EndDraw();
}

bool CFoundationCommand::SplitsAtSnap(const CDrawObject* object) const {
  return object->GetKind() == KIND_STRIP_FOUNDATION;
}

int32_t CFoundationCommand::NameCounter() const { return COUNTER_STRIP_FOUNDATION; }

void CFoundationCommand::ShapeAdded() { Foundation()->UpdatePoints(); }

// Both pairs are swapped: upper 0.3 and under 0.5 become 0.5 and 0.3. With the working pair alone,
// TakeFinalShape would copy the entered values back and lose the swap. False leaves the key to the
// caller.
bool CFoundationCommand::OnMemberKey(UINT character) {
  if (character != 'S' && character != 's') return false;
  CStripFoundation* foundation = Foundation();
  // Read before HidePreview can change it, so a hidden preview stays hidden. Hiding comes before
  // the swap because the old section has to be erased.
  const bool shown = !m_feedbackHidden;
  HidePreview();
  std::swap(foundation->m_upperThickness, foundation->m_underThickness);
  std::swap(foundation->m_enteredUpperThickness, foundation->m_enteredUnderThickness);
  if (shown) ShowPreview();
  return true;
}

// The pointers lead into the foundation in hand and are good no longer than it exists.
void CFoundationCommand::NameColours(int32_t*& a, int32_t*& b) {
  a = &Foundation()->m_nameTextColor;
  b = &Foundation()->m_sizeTextColor;
}
