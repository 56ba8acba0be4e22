// The foundation application plan: the foundation storey's members drawn a second time, through an explode device,
// into a new free drawing, with the names and section texts set up for the plan while each is drawn.
#include "drawings/PlanDrawing.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "design/Materials.h"
#include "drafting/Block.h"
#include "drawings/AxisDimensionChains.h"
#include "drawings/FormworkPlan.h"
#include "drawings/MaterialNote.h"
#include "drawings/PlanDrawRestore.h"
#include "drawings/RebarItems.h"
#include "drawings/RebarShape.h"
#include "foundation/Distances.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "resources/drawings.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "shell/StructCommand.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"

namespace {

constexpr char kPlanDrawingScaleText[] = "ÖL:1/50";

// The id is copied into a string now and held by the step, so the old name survives whatever the
// draw writes over it. Call this before ShowPlanDrawingDisplayName, or the display name would be
// kept as if it were the object's own.
void KeepPlanDrawingName(CPlanDrawRestore& restore, CDrawObject* object) {
  std::string name(object->m_entityId);
  restore.Add([object, name] { object->SetEntityId(name.c_str()); });
}

// Overwrites the id of the storey's own object, so a restore step must already hold the old one.
void ShowPlanDrawingDisplayName(CDrawObject* object) {
  std::string name;
  GetMemberDisplayName(object, name);
  object->SetEntityId(name.c_str());
}

void FinishPlanDrawingBlock(CBlock* block) {
  block->RebuildGeometry();
  block->UpdateFromLinks();
  block->FinishGeometry();
  block->RecomputeExtent();
}

// A chain shows its name once, on its first span, and its section once, on its last; the combined label once, on
// the first or the last span by where it stands (0 and 1 at the start, 2 and 3 at the end).
void KeepPlanDrawingChainTexts(CDrawObject* member, bool first, bool last, int32_t placement, std::string& size,
                               std::string& combined) {
  // With three spans and placement 1, the first span keeps its name and the combined label, the
  // middle one shows nothing, and the last keeps only its size. A chain of one span is first and
  // last at once and keeps all three. The id is changed on the member itself, while the two texts
  // are only edited here and the caller must still set them.
  if (!first) {
    member->SetEntityId("");
    if (placement == 0 || placement == 1) combined.clear();
  }
  if (!last) {
    size.clear();
    if (placement == 2 || placement == 3) combined.clear();
  }
}

// The dispatcher is given the address of this object, so it has to live as long as the program and
// not in a function.
CWindowFunctionAction g_foundationPlanAction(DrawFoundationApplicationPlan);

}  // namespace

// The bar sign depends only on the steel grade and is set before the settings are looked at.
// Without settings the colours and the text height keep the defaults from the class.
CPlanDrawing::CPlanDrawing(bool measureOnly) : m_measureOnly(measureOnly) {
  std::snprintf(m_barSign, sizeof m_barSign, "%s", BarSign(GetRaftSteelGrade()));
  if (!g_designSettings) return;
  const CDetailDrawingSettings& settings = g_designSettings->m_detailDrawing;
  m_rebarColor = settings.m_barColor;
  m_labelColor = settings.m_textColor;
  m_totalColor = settings.m_totalLengthColor;
  m_dimensionColor = settings.m_dimensionColor;
  m_textColor = settings.m_textColor;
  // An enlargement of 1.5 gives a text height of 0.15.
  m_textHeight = 0.1 * settings.m_textEnlargement;
}

// Walks the storey's object table once and sends each object to a drawing step by its kind. The
// run's pointers to windows and blocks are valid only during this call, which is why the other
// drawing methods test them first.
void CPlanDrawing::DrawFoundationPlan(CDrawingWnd* sourceWindow) {
  CStory* story = sourceWindow ? sourceWindow->GetOwnerStory() : nullptr;
  // A free drawing has no storey to name the plan after; the menu keeps the command off it.
  if (!story || !sourceWindow->GetObjectTable()) return;
  CPlanDrawRestore restore;
  m_sourceWindow = sourceWindow;
  // Added first, so it runs last, after EndDraw. The restore is also declared before the hidden
  // window and the blocks, so it outlives them, and the early returns below clear the two pointers
  // as well.
  restore.Add([this] {
    m_sourceWindow = nullptr;
    m_targetWindow = nullptr;
  });
  sourceWindow->RegenerateAll();

  // Owns the hidden window of a measuring run. It is declared ahead of the blocks because locals
  // are destroyed in reverse order and the blocks have to go first.
  std::unique_ptr<CMeasureOnlyWindow> board;
  if (m_measureOnly) {
    board = std::make_unique<CMeasureOnlyWindow>();
    m_targetWindow = board->Window();
  } else {
    CMainFrame* frame = GetProgramMainFrame();
    if (!frame) return;
    char title[DRAWING_TITLE_SIZE] = {};
    FormatResString(title, sizeof title, IDS_FOUNDATION_PLAN_WINDOW, story->m_name);
    m_targetWindow = frame->NewDrawingWindow(title, true, true);
    if (!m_targetWindow) return;
  }
  m_targetWindow->m_nodesShown = 0;

  sourceWindow->BeginDraw();
  restore.Add([sourceWindow] { sourceWindow->EndDraw(); });
  // The blocks go before the hidden window: the shapes they took out of it are theirs alone.
  auto bars = std::make_unique<CBlock>(m_targetWindow);
  auto dimensions = std::make_unique<CBlock>(m_targetWindow);
  bars->AssignHandle();
  dimensions->AssignHandle();
  m_barBlock = bars.get();
  m_dimensionBlock = dimensions.get();
  restore.Add([this] {
    m_barBlock = nullptr;
    m_dimensionBlock = nullptr;
  });
  // Columns are drawn by the plan generators' one column routine.
  CFormworkPlanGenerator columns(false);
  columns.m_storeyWindow = sourceWindow;
  columns.m_outputWindow = m_targetWindow;

  ForEach<CDrawObject>(sourceWindow->GetObjectTable(), [&](CDrawObject* object) {
    const int32_t kind = object->GetKind();
    // Only rafts add items to the take-off, so measuring passes over every other kind without
    // drawing it.
    if (m_measureOnly) {
      auto* slab = dynamic_cast<CSlab*>(object);
      if (kind == KIND_SLAB && slab && slab->m_type == SLAB_TYPE_RAFT) DrawRaft(slab);
      return;
    }
    switch (kind) {
      case KIND_AXIS:
      case KIND_ELEVATION_MARK: {
        // One restore for each object: the device is taken off again at the end of this case,
        // before the next object is drawn.
        CPlanDrawRestore frame;
        frame.DrawInto(sourceWindow, m_targetWindow);
        object->Draw();
        break;
      }
      case KIND_COLUMN:
        if (auto* column = dynamic_cast<CColumn*>(object)) columns.DrawColumn(column);
        break;
      case KIND_BEAM:
        // Beams of any other subtype are left out here; tie beams arrive under a kind of their
        // own.
        if (auto* panel = dynamic_cast<CBeam*>(object); panel && panel->GetSubtype() == BEAM_SUBTYPE_PANEL)
          DrawPanel(panel);
        break;
      case KIND_TIE_BEAM:
        if (auto* tie = dynamic_cast<CBeam*>(object)) {
          CPlanDrawRestore frame;
          frame.DrawInto(sourceWindow, m_targetWindow);
          frame.SetWorkingMode(sourceWindow, WORKING_MODE_FLOOR_PLAN);
          const std::string size = tie->GetSizeText();
          const std::string combined = tie->GetCombinedText();
          // The steps run backwards: the name returns first, then the label is formatted with it,
          // and last the kept texts overwrite whatever the formatting produced. Adding them in
          // another order could leave plan texts on the storey's beam.
          frame.Add([tie, size, combined] { tie->SetSectionTexts(size, combined); });
          frame.Add([tie] { tie->FormatSectionLabel(); });
          KeepPlanDrawingName(frame, tie);
          ShowPlanDrawingDisplayName(tie);
          tie->FormatSectionLabel();
          tie->Draw();
        }
        break;
      // A single footing needs the floor plan mode but no change of name or texts, so there is
      // nothing more to keep.
      case KIND_SINGLE_FOOTING: {
        CPlanDrawRestore frame;
        frame.DrawInto(sourceWindow, m_targetWindow);
        frame.SetWorkingMode(sourceWindow, WORKING_MODE_FLOOR_PLAN);
        object->Draw();
        break;
      }
      case KIND_STRIP_FOUNDATION:
      case KIND_RAFT_SLAB_EDGE:
        DrawStripFoundation(object);
        break;
      case KIND_SLAB:
        if (auto* slab = dynamic_cast<CSlab*>(object); slab && slab->m_type == SLAB_TYPE_RAFT) DrawRaft(slab);
        break;
      default:
        break;
    }
  });

  if (!m_measureOnly) {
    // These are drawn straight into the target window and yield no rebar items, so a measuring run
    // leaves them out.
    DrawAxisDimensionChains(sourceWindow, m_targetWindow);
    AddMaterialNoteBlock(sourceWindow, m_targetWindow, story->m_name, IDS_FOUNDATION_PLAN_NOTE_TITLE,
                         GetStripFootingSteelGrade(), GetStripFootingConcreteGrade(), kPlanDrawingScaleText);
    m_targetWindow->RegenerateAll();
  }
  // A block that stayed empty, or that only served measuring, is deleted here while its window
  // still exists.
  for (std::unique_ptr<CBlock>* block : {&bars, &dimensions}) {
    if (m_measureOnly || (*block)->GetItemCount() == 0) {
      block->reset();
      continue;
    }
    // The pointer lets go so that the block outlives this function in the window's object table.
    // It is finished only after it has been added there.
    CBlock* kept = block->release();
    m_targetWindow->GetObjectTable()->Add(kept);
    FinishPlanDrawingBlock(kept);
  }
  // Comes last, so that the extents take in the bar and dimension blocks just finished.
  if (!m_measureOnly) m_targetWindow->ZoomExtents(false, false);
}

// Each span works out the length of its whole chain, from the start of the first span to the end
// of the last, so it does not matter which one ends up showing it. The length is the straight
// distance between those two points, not the sum of the spans.
void CPlanDrawing::DrawPanel(CBeam* panel) {
  if (!panel || !m_sourceWindow || !m_targetWindow) return;
  const bool first = GetAdjacentSpan(0, panel) == nullptr;
  const bool last = GetAdjacentSpan(1, panel) == nullptr;
  Point2D chainStart{}, chainEnd{};
  GetFirstSpan(panel)->GetNodeXY(0, &chainStart.x, &chainStart.y);
  GetLastSpan(panel)->GetNodeXY(1, &chainEnd.x, &chainEnd.y);
  const int32_t length = RoundedCentimetres(PointDistance2D(chainStart, chainEnd));
  const int32_t thickness = RoundedCentimetres(panel->m_thickness);

  CPlanDrawRestore restore;
  restore.DrawInto(m_sourceWindow, m_targetWindow);
  restore.SetWorkingMode(m_sourceWindow, WORKING_MODE_FLOOR_PLAN);
  const std::string keptSize = panel->GetSizeText();
  const std::string keptCombined = panel->GetCombinedText();
  restore.Add([panel, keptSize, keptCombined] { panel->SetSectionTexts(keptSize, keptCombined); });
  // Runs after the name is back and before the kept texts are set again, as for the tie beams.
  restore.Add([panel] { panel->FormatSectionLabel(); });
  KeepPlanDrawingName(restore, panel);
  ShowPlanDrawingDisplayName(panel);
  panel->FormatSectionLabel();
  char text[32];
  // A wall 0.25 m thick in a chain 6.00 m long reads 25/600.
  std::snprintf(text, sizeof text, "%d/%d", thickness, length);
  std::string size = text;
  // Must stand between the two name changes: the id is already the display name here, and the next
  // call empties it on spans after the first. A last span with the label at its end would
  // otherwise lose the name from it.
  std::string combined = std::string(panel->m_entityId) + " " + size;
  KeepPlanDrawingChainTexts(panel, first, last, panel->m_combinedPlacement, size, combined);
  panel->SetSectionTexts(size, combined);
  panel->Draw();
}

// Serves strip foundations and raft edges alike; an object that is not a CStripFoundation is
// passed over. The steps are those of DrawPanel, except that the section texts come from the
// footing's own formatting.
void CPlanDrawing::DrawStripFoundation(CDrawObject* object) {
  auto* footing = dynamic_cast<CStripFoundation*>(object);
  if (!footing || !m_sourceWindow || !m_targetWindow) return;
  const bool first = GetAdjacentFoundationSpan(0, footing) == nullptr;
  const bool last = GetAdjacentFoundationSpan(1, footing) == nullptr;

  CPlanDrawRestore restore;
  restore.DrawInto(m_sourceWindow, m_targetWindow);
  restore.SetWorkingMode(m_sourceWindow, WORKING_MODE_FLOOR_PLAN);
  const std::string keptSize = footing->GetSizeText();
  const std::string keptCombined = footing->GetCombinedText();
  restore.Add([footing, keptSize, keptCombined] { footing->SetSectionTexts(keptSize, keptCombined); });
  restore.Add([footing] { footing->FormatTexts(); });
  KeepPlanDrawingName(restore, footing);
  ShowPlanDrawingDisplayName(footing);
  // The texts are formatted once the display name is in place and only then read back, so that
  // they are built from the name the plan shows.
  footing->FormatTexts();
  std::string size = footing->GetSizeText();
  std::string combined = footing->GetCombinedText();
  KeepPlanDrawingChainTexts(footing, first, last, footing->m_combinedPosition, size, combined);
  footing->SetSectionTexts(size, combined);
  footing->Draw();
}

// The raft itself is drawn inside the inner scope. When that closes, its name, loads, strip
// setting and device are all back, so the bars below are worked out on the unchanged raft and go
// directly into the run's blocks.
void CPlanDrawing::DrawRaft(CSlab* raft) {
  if (!raft || raft->m_type != SLAB_TYPE_RAFT || !m_sourceWindow || !m_targetWindow) return;
  {
    CPlanDrawRestore restore;
    restore.DrawInto(m_sourceWindow, m_targetWindow);
    restore.SetWorkingMode(m_sourceWindow, WORKING_MODE_FLOOR_PLAN);
    const double strips = raft->m_drawStrips;
    const int32_t dead = raft->m_deadLoad;
    const int32_t live = raft->m_liveLoad;
    restore.Add([raft, strips, dead, live] {
      raft->m_drawStrips = strips;
      raft->m_deadLoad = dead;
      raft->m_liveLoad = live;
    });
    KeepPlanDrawingName(restore, raft);
    // These values keep the strips and the loads out of the raft's own drawing; the step added
    // above puts the old ones back.
    raft->m_drawStrips = 0;
    raft->m_deadLoad = -1;
    raft->m_liveLoad = -1;
    ShowPlanDrawingDisplayName(raft);
    raft->Draw();
  }
  for (const CSlabStrip& strip : raft->m_strips) DrawRaftRebar(raft, strip);
}

void CPlanDrawing::AddRebarItem(UINT barKind, int32_t count, int32_t diameter, const CDrawObject* member,
                                double hook1, double hook2, double s1, double s2, double s3, double s4, double s5,
                                double extra1, double extra2) {
  if (!m_result || !member) return;
  // Hooks of 0.10 at both ends and a middle segment of 5.00 give 0.20 + 0.20 + 5.00 = 5.40.
  double length = 2 * hook1 + 2 * hook2 + s1 + s2 + s3;
  // Only the cranked bar uses the last two segments. The other kinds pass -1 for them, which must
  // stay out of the sum.
  if (barKind == IDS_RAFT_BENT_ITEM) length += s4 + s5 + extra1 + extra2;
  ::AddRebarItem(*m_result, member->GetHandle(), static_cast<int32_t>(barKind), length, diameter, count, hook1, hook2,
                 {s1, s2, s3, s4, s5});
}

void DrawFoundationApplicationPlan(CDrawingWnd* sourceWindow) {
  if (!sourceWindow) return;
  CPlanDrawing drawing(false);
  drawing.DrawFoundationPlan(sourceWindow);
}

// One generator serves all storeys and collects into the same list. Without an open project the
// list comes back empty, not null, and the caller still has to free it.
CLinkedList* CollectFoundationPlanRebars() {
  CLinkedList* list = CLinkedList::Create();
  if (!list) return nullptr;
  CProject* project = GetOpenProject();
  if (!project) return list;
  CPlanDrawing drawing(true);
  drawing.m_result = list;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i)
    if (CStory* story = project->GetStory(i)) drawing.DrawFoundationPlan(story->GetWindow());
  return list;
}

void RegisterFoundationApplicationPlanAction(bool on) {
  if (on)
    RegisterStructuralAction(ID_STRUCT_FOUNDATION_APPLICATION_PLAN, &g_foundationPlanAction);
  else
    UnregisterStructuralAction(ID_STRUCT_FOUNDATION_APPLICATION_PLAN);
}
