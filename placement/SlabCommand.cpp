// The slab command: a slab (a raft in the foundation plan) placed by one click inside the members that enclose it.
#include "placement/SlabCommand.h"

#include <cmath>

#include "commands/TransformSteps.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/GraphicsDevice.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "placement/PlacementToolbars.h"
#include "resources/placement.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "structure/Beam.h"
#include "structure/BuildingContour.h"
#include "structure/Slab.h"
#include "structure/SlabSettingsSheet.h"
#include "ui/BaseDialog.h"

namespace {

constexpr int32_t kSlabCursor = 24140;
constexpr double kPi = 3.14159265358979323846;

void SlabCommandMarkModelChanged() {
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
}

// Equal within the tolerance scaled by the level's size.
bool SameLevel(double a, double b) { return std::fabs(a - b) <= (std::fabs(b) + 1) * 1e-7; }

}  // namespace

CSlabCommand::CSlabCommand(CDrawingWnd* window, LPCSTR name) : CPlacementCommand(window, name) {
  m_cursorId = kSlabCursor;
  m_ownToolbarId = SLAB_TOOLBAR;
  m_objectSnap = 0;
  m_gridSnap = 0;
}

CSlab* CSlabCommand::Slab() const { return static_cast<CSlab*>(m_inHand); }

// The start

void CSlabCommand::Start() {
  m_layerKind = KIND_SLAB;
  TakeNameWords();
  // The sheet changes the defaults only: the command goes on placing a slab under its own identifier.
  if (m_word1 == "SETTINGS") OpenSettings();
  m_inHand = nullptr;
  m_boundary.clear();
  m_nameTyped = 0;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_SLAB_POINT);
}

void CSlabCommand::OpenSettings() {
  CSlabSettingsSheet sheet(m_window, nullptr);
  DoModalRefocus(sheet);
}

// The region

bool CSlabCommand::ReachesLevel(const CDrawObject* beam) const {
  const double level = Slab() ? Slab()->m_elevation : 0;
  const double t = (std::fabs(level) + 1) * 1e-7;
  const double depth = static_cast<const CBeam*>(beam)->m_height;
  return beam->m_elevation >= level - t && beam->m_elevation - depth <= level + t;
}

bool CSlabCommand::Bounds(const CDrawObject* member) const {
  const int32_t kind = member->GetKind();
  if (kind != m_boundingKinds[0] && kind != m_boundingKinds[1]) return false;
  return kind != KIND_BEAM || ReachesLevel(member);
}

CDrawObject* CSlabCommand::FindStartMember() const {
  CDrawObject* nearest = nullptr;
  double best = FAR_VALUE;
  ForEach<CDrawObject>(m_window ? m_window->GetObjectTable() : nullptr, [&](CDrawObject* object) {
    if (!Bounds(object)) return;
    const double d = object->PickDistance(m_clickPoint.x, m_clickPoint.y, false);
    if (d < best) {
      best = d;
      nearest = object;
    }
  });
  return nearest;
}

int32_t CSlabCommand::RegionSide(const CDrawObject* member) const {
  const double a = (member->m_planAngle + 90) * kPi / 180;
  Point2D normal{std::cos(a), std::sin(a)};
  const Point2D middle{(member->m_x[0] + member->m_x[1]) / 2, (member->m_y[0] + member->m_y[1]) / 2};
  Point2D toClick{m_clickPoint.x - middle.x, m_clickPoint.y - middle.y};
  return NormalizeAndDot(normal, toClick) >= 0 ? 3 : 4;
}

CDrawObject* CSlabCommand::NextBoundaryMember(CNode* node, const CDrawObject* current) const {
  const CSlab* slab = Slab();
  if (!slab || !node) return nullptr;
  const int32_t list = slab->m_type == SLAB_TYPE_FLOOR ? NODE_LIST_BEAMS : NODE_LIST_FOUNDATIONS;
  // The node's members in angle order; beams that do not reach a floor slab's level are passed by.
  std::vector<CDrawObject*> members;
  for (int32_t i = 0; i < node->GetMemberCount(list); ++i) {
    CDrawObject* member = node->MemberAt(list, i);
    if (!member) continue;
    if (slab->m_type == SLAB_TYPE_FLOOR && member->GetKind() == KIND_BEAM && !ReachesLevel(member)) continue;
    members.push_back(member);
  }
  const auto n = static_cast<int32_t>(members.size());
  int32_t at = -1;
  for (int32_t i = 0; i < n; ++i)
    if (members[static_cast<size_t>(i)] == current) at = i;
  if (at < 0) return nullptr;
  // The region lies on the left of the way walked (side 3): at the node it turns to the member clockwise of the one
  // it came along, which comes before it in the angle order; on the right, to the one after it.
  const int32_t next = slab->m_referenceSide == 3 ? (at + n - 1) % n : (at + 1) % n;
  return members[static_cast<size_t>(next)];
}

bool CSlabCommand::WalkBoundary(CDrawObject* first) {
  m_boundary.clear();
  CDrawObject* member = first;
  int32_t from = first->m_nodeIds.empty() ? 0 : first->m_nodeIds[0];
  // The list grows with the walk, which stops at the first member or after its last step.
  for (int32_t step = 0; step < MAX_WALK_STEPS; ++step) {
    m_boundary.push_back(member->GetHandle());
    if (member->m_nodeIds.size() < 2) break;
    const int32_t end = member->m_nodeIds[0] == from ? 1 : 0;
    CNode* node = member->GetNode(end);
    if (!node) break;
    member = NextBoundaryMember(node, member);
    if (!member || member == first) break;
    from = node->GetId();
  }
  return m_boundary.size() >= 2;
}

// The click inside the region

void CSlabCommand::OnFirstPoint() {
  if (!m_window) return;
  m_clickPoint = m_currentPoint;
  const int32_t mode = m_window->GetWorkingMode();
  const double level = g_objectSettings ? g_objectSettings->m_slab.m_elevation : 0;
  if (const CDrawObject* there = m_window->PickObjectOfKinds(m_clickPoint, {KIND_SLAB})) {
    if (mode == WORKING_MODE_FLOOR_PLAN && there->GetSubtype() == SLAB_TYPE_RAFT) {
      if (ShowMessageById(IDS_SLAB_THERE_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    } else if (mode == WORKING_MODE_CEILING && SameLevel(there->m_elevation, level)) {
      ShowMessageById(IDS_SLAB_THERE, MB_OK | MB_ICONERROR);
      return;
    }
  }
  const bool floor = mode == WORKING_MODE_CEILING;
  auto* slab = new CSlab(m_window, floor ? SLAB_TYPE_FLOOR : SLAB_TYPE_RAFT);
  m_boundingKinds[0] = floor ? KIND_BEAM : KIND_STRIP_FOUNDATION;
  m_boundingKinds[1] = floor ? KIND_STRUCT_SLAB_EDGE : KIND_RAFT_SLAB_EDGE;
  slab->AssignHandle();
  m_inHand = slab;
  m_nameTyped = 0;
  CDrawObject* first = FindStartMember();
  if (!first) {
    GiveUp();
    return;
  }
  slab->m_referenceSide = RegionSide(first);
  if (!WalkBoundary(first)) {
    GiveUp();
    return;
  }
  m_firstPoint = m_secondPoint = m_clickPoint;
  m_pointCount = 1;
  m_feedbackHidden = 1;
  m_window->ShowPromptId(IDS_PROMPT_SLAB_LABEL);
}

void CSlabCommand::GiveUp() {
  ShowMessageById(IDS_SLAB_NOT_MADE, MB_OK | MB_ICONINFORMATION);
  if (m_inHand) {
    m_inHand->Detach();
    delete m_inHand;
    m_inHand = nullptr;
  }
  m_pointCount = 0;
  m_feedbackHidden = 1;
  m_finished = 1;
}

// The label

void CSlabCommand::TrackPoint() {
  if (m_pointCount != 1 || !m_inHand) return;
  HidePreview();
  m_secondPoint = m_currentPoint;
  ShowPreview();
}

void CSlabCommand::DrawPreviewFigure() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || !Slab()) return;
  double w = 0, h = 0;
  Slab()->GetLabelExtents(&w, &h);
  const Point2D& p = m_secondPoint;
  device->Line(p.x, p.y, p.x + w, p.y);
  device->Line(p.x + w, p.y, p.x + w, p.y + h);
  device->Line(p.x + w, p.y + h, p.x, p.y + h);
  device->Line(p.x, p.y + h, p.x, p.y);
}

void CSlabCommand::DrawFeedback() {
  if (m_pointCount == 2) {
    DrawShownName();
    return;
  }
  CPlacementCommand::DrawFeedback();
}

void CSlabCommand::DrawShownName() {
  if (!Slab() || !m_window) return;
  m_window->BeginDraw();
  Slab()->DrawLabel(&m_secondPoint);
  m_window->EndDraw();
}

void CSlabCommand::EraseLabel() {
  CSlab* slab = Slab();
  if (!slab || !m_window) return;
  int32_t* colours[] = {&slab->m_nameColor, &slab->m_parameterColor, &slab->m_circleColor, &slab->m_areaColor};
  int32_t kept[4];
  for (size_t i = 0; i < 4; ++i) {
    kept[i] = *colours[i];
    *colours[i] = m_window->GetBackgroundColor();
  }
  DrawShownName();
  for (size_t i = 0; i < 4; ++i) *colours[i] = kept[i];
}

void CSlabCommand::EraseShownName() { EraseLabel(); }

// The clicks

void CSlabCommand::OnNextPoint() {
  if (!m_window || !Slab()) return;
  if (m_pointCount == 1) {
    HidePreview();
    m_secondPoint = m_currentPoint;
    Slab()->UpdateDeadLoad();
    DrawShownName();
    EnterNaming();
    if (IsFastDrawing()) OnNextPoint();
    return;
  }
  if (m_pointCount == 2) AddSlab();
}

void CSlabCommand::AddSlab() {
  CSlab* slab = Slab();
  for (int32_t handle : m_boundary)
    if (CDrawObject* member = m_window->FindObject(handle)) slab->LinkParent(member, true);
  EraseLabel();
  RebuildObject(slab);
  if (!slab->HitTest(m_secondPoint.x, m_secondPoint.y))
    ShowMessageById(IDS_SLAB_LABEL_OUTSIDE, MB_OK | MB_ICONINFORMATION);
  if (!slab->HitTest(m_clickPoint.x, m_clickPoint.y)) {
    // The members do not close round the click: the slab they give is not the one asked for.
    ShowMessageById(IDS_SLAB_NOT_MADE, MB_OK | MB_ICONINFORMATION);
    m_window->BeginDraw();
    slab->Erase();
    m_window->EndDraw();
    slab->Detach();
    if (m_window->GetObjectTable()->Find(slab->GetHandle()) == slab)
      m_window->GetObjectTable()->Remove(slab->GetHandle());
    delete slab;
    m_inHand = nullptr;
    m_pointCount = 0;
    m_finished = 1;
    return;
  }
  double cx = 0, cy = 0;
  slab->GetCentroid(&cx, &cy);
  slab->m_textLocation = Point2D{m_secondPoint.x - cx, m_secondPoint.y - cy};
  m_window->BeginDraw();
  slab->Draw();
  m_window->EndDraw();
  AddToWindow();
  // A typed name takes the counter on all the same: the next slab's default name moves on.
  ++m_window
        ->m_nameCounters[static_cast<size_t>(slab->m_type == SLAB_TYPE_RAFT ? COUNTER_FOUNDATION_SLAB : COUNTER_SLAB)];
  FinishAdding();
  SlabCommandMarkModelChanged();
}

// Keys and the cancel

void CSlabCommand::OnChar(UINT character) {
  if (TakeCancelOrNamingKey(character)) return;
  OnShortcutKey(character);
}

void CSlabCommand::Cancel() {
  if (m_inHand && m_window) {
    if (m_pointCount == 1) HidePreview();
    if (m_pointCount == 2) EraseLabel();
  }
  // Its members were not linked to it yet: nothing else knows the slab.
  delete m_inHand;
  m_inHand = nullptr;
  m_feedbackHidden = 1;
  m_pointCount = 0;
  m_finished = 1;
}
