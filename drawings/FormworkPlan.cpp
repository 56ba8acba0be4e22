// The formwork plan: the storey's load-bearing structure drawn a second time, through an explode device, into a new
// free drawing, with the names and section texts set up for the plan while each member is drawn.
#include "drawings/FormworkPlan.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "design/Materials.h"
#include "drafting/Block.h"
#include "drawings/AxisDimensionChains.h"
#include "drawings/MaterialNote.h"
#include "drawings/PlanDrawRestore.h"
#include "drawings/RebarItems.h"
#include "drawings/RebarShape.h"
#include "drawings/SheetBorderDlg.h"
#include "foundation/Distances.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ExplodeDevice.h"
#include "model/ModelHelpers.h"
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
#include "ui/BaseDialog.h"

namespace {

constexpr char kFormworkPlanScaleText[] = "ÖL:1/50";

// The frame of every draw of a plan object: its window draws into the output window, in the ceiling view.
void BeginFormworkPlanDraw(CPlanDrawRestore& restore, CDrawingWnd* storeyWindow, CDrawingWnd* outputWindow) {
  // Both changes are recorded in restore, so they last as long as the caller's restore object. A
  // caller that declares it inside a block gets the window back at the end of that block.
  restore.DrawInto(storeyWindow, outputWindow);
  restore.SetWorkingMode(storeyWindow, WORKING_MODE_CEILING);
}

// The name is copied into a string because the next SetEntityId overwrites m_entityId. The object
// has to outlive restore, whose entry calls it.
void KeepFormworkPlanName(CPlanDrawRestore& restore, CDrawObject* object) {
  std::string name(object->m_entityId);
  restore.Add([object, name] { object->SetEntityId(name.c_str()); });
}

// Overwrites the object's own name, so KeepFormworkPlanName has to come first or the name is lost
// from the model.
void ShowFormworkPlanDisplayName(CDrawObject* object) {
  std::string name;
  GetMemberDisplayName(object, name);
  object->SetEntityId(name.c_str());
}

// Used for the cloned blocks and for the two collected blocks once they are in the output window's
// table. The extent comes last, after the steps that can still change what it covers.
void FinishFormworkPlanObject(CDrawObject* object) {
  object->RebuildGeometry();
  object->UpdateFromLinks();
  object->FinishGeometry();
  object->RecomputeExtent();
}

// Each command makes a new generator, so changed colours and text sizes in the design settings
// take effect on the next run.
class CFormworkPlanAction : public CStructuralAction {
 public:
  void Run(const StructuralCall& call) override {
    CFormworkPlanGenerator generator(false);
    generator.DrawStorey(call.window);
  }
};

class CSheetBorderAction : public CStructuralAction {
 public:
  void Run(const StructuralCall& call) override {
    CSheetBorderDlg dialog(call.parent);
    DoModalRefocus(dialog);
  }
};

// The dispatcher is handed the addresses of these two objects, so they need static lifetime.
CFormworkPlanAction g_formworkPlanAction;
CSheetBorderAction g_sheetBorderAction;

}  // namespace

// The bar sign is set even without design settings; the colours and the text height then keep the
// defaults of the class.
CFormworkPlanGenerator::CFormworkPlanGenerator(bool measureOnly) : m_measureOnly(measureOnly ? 1 : 0) {
  std::snprintf(m_diameterSign, sizeof m_diameterSign, "%s", BarSign(GetSlabSteelGrade()));
  if (!g_designSettings) return;
  const CDetailDrawingSettings& settings = g_designSettings->m_detailDrawing;
  m_rebarColor = settings.m_barColor;
  m_textColor = settings.m_textColor;
  m_totalColor = settings.m_totalLengthColor;
  m_dimensionColor = settings.m_dimensionColor;
  m_dimensionTextColor = settings.m_textColor;
  // The enlargement is a factor on 0.1, so 1.5 gives texts 0.15 high.
  m_textHeight = 0.1 * settings.m_textEnlargement;
}

// Sets up the output window and the two collecting blocks, walks the storey's objects once and
// hands each to the method for its kind, then adds chains, note and blocks. The methods called
// find their windows and blocks in the members set here, which are cleared again on the way out.
void CFormworkPlanGenerator::DrawStorey(CDrawingWnd* storeyWindow) {
  CStory* story = storeyWindow ? storeyWindow->GetOwnerStory() : nullptr;
  // A free drawing has no storey to name the plan after.
  if (!story || !storeyWindow->GetObjectTable()) return;
  // Declared before the hidden window and the blocks, so it is destroyed after them, and its
  // entries run on every return below.
  CPlanDrawRestore restore;
  CProject* project = storeyWindow->GetProject();
  // The plan is drawn in the ceiling view. The project is back in its own view before anything is shown, and a
  // plan's geometry does not depend on the view: only the storey drawn is regenerated, not every storey of the
  // building twice, so that drawing each storey in turn grows with the building and not as its square.
  if (project && project->m_workingMode == WORKING_MODE_FLOOR_PLAN) {
    project->m_workingMode = WORKING_MODE_CEILING;
    restore.Add([project] { project->m_workingMode = WORKING_MODE_FLOOR_PLAN; });
  }
  m_storeyWindow = storeyWindow;
  restore.Add([this] {
    m_storeyWindow = nullptr;
    m_outputWindow = nullptr;
  });
  storeyWindow->RegenerateAll();

  std::unique_ptr<CMeasureOnlyWindow> board;
  // The board owns the hidden window and m_outputWindow only borrows it, so nothing may keep that
  // pointer after this call.
  if (m_measureOnly) {
    board = std::make_unique<CMeasureOnlyWindow>();
    m_outputWindow = board->Window();
  } else {
    CMainFrame* frame = GetProgramMainFrame();
    // This return and the one for a missing window come before BeginDraw, so only the view and the
    // window pointers have to be put back.
    if (!frame) return;
    char title[DRAWING_TITLE_SIZE] = {};
    FormatResString(title, sizeof title, IDS_FORMWORK_PLAN_WINDOW, story->m_name);
    m_outputWindow = frame->NewDrawingWindow(title, true, true);
    if (!m_outputWindow) return;
    m_outputWindow->m_nodesShown = 0;
  }

  storeyWindow->BeginDraw();
  restore.Add([storeyWindow] { storeyWindow->EndDraw(); });
  // The blocks go before the hidden window: the shapes they took out of it are theirs alone.
  auto rebars = std::make_unique<CBlock>(m_outputWindow);
  auto dimensions = std::make_unique<CBlock>(m_outputWindow);
  rebars->AssignHandle();
  dimensions->AssignHandle();
  // The members are borrowed pointers through which DrawSlabRebar and DrawSlabRebarDimensions
  // deliver their blocks; the ownership stays with the local variables until the end of the run.
  m_rebarBlock = rebars.get();
  m_dimensionBlock = dimensions.get();
  restore.Add([this] {
    m_rebarBlock = nullptr;
    m_dimensionBlock = nullptr;
  });

  // Block copies are added to the output window's table and not to the one being walked, so the
  // walk does not meet them.
  ForEach<CDrawObject>(storeyWindow->GetObjectTable(), [this](CDrawObject* object) {
    const int32_t kind = object->GetKind();
    // Only slab bars give items, so a measuring run passes over every other kind, and over slabs
    // that are not plain floor slabs.
    if (m_measureOnly) {
      auto* slab = dynamic_cast<CSlab*>(object);
      if (kind == KIND_SLAB && slab && slab->m_type == SLAB_TYPE_FLOOR && slab->m_construction == SLAB_PLAIN)
        DrawSlab(slab);
      return;
    }
    switch (kind) {
      case KIND_COLUMN:
        if (auto* column = dynamic_cast<CColumn*>(object)) DrawColumn(column);
        break;
      case KIND_BEAM:
      case KIND_STRUCT_SLAB_EDGE:
        if (auto* member = dynamic_cast<CBeam*>(object)) DrawBeam(member);
        break;
      case KIND_AXIS:
      case KIND_ELEVATION_MARK: {
        // Axes and marks are redirected without the ceiling mode that BeginFormworkPlanDraw sets
        // for the members.
        CPlanDrawRestore frame;
        frame.DrawInto(m_storeyWindow, m_outputWindow);
        object->Draw();
        break;
      }
      case KIND_SLAB:
        if (auto* slab = dynamic_cast<CSlab*>(object)) DrawSlab(slab);
        break;
      case KIND_SLAB_HOLE:
        DrawSlabHole(object);
        break;
      case KIND_BLOCK:
        // A block is copied whole and not drawn through the device. The copy gets its new window
        // before its handle, and the original stays in the storey.
        if (CDrawObject* copy = object->Clone()) {
          SetObjectWindow(copy, m_outputWindow);
          copy->AssignHandle();
          m_outputWindow->GetObjectTable()->Add(copy);
          FinishFormworkPlanObject(copy);
        }
        break;
      default:
        break;
    }
  });

  // This regeneration runs before the bar and dimension blocks join the table, which is why those
  // are finished one by one below.
  if (!m_measureOnly) {
    DrawAxisDimensionChains(storeyWindow, m_outputWindow);
    AddMaterialNoteBlock(storeyWindow, m_outputWindow, story->m_name, IDS_FORMWORK_PLAN_NOTE_TITLE,
                         GetSlabSteelGrade(), GetSlabConcreteGrade(), kFormworkPlanScaleText);
    m_outputWindow->RegenerateAll();
  }
  // An empty block, or either block of a measuring run, is destroyed here. Otherwise release hands
  // it to the output window's table, so the local pointer no longer deletes it.
  for (std::unique_ptr<CBlock>* block : {&rebars, &dimensions}) {
    if (m_measureOnly || (*block)->GetItemCount() == 0) {
      block->reset();
      continue;
    }
    CBlock* kept = block->release();
    m_outputWindow->GetObjectTable()->Add(kept);
    FinishFormworkPlanObject(kept);
  }
  if (!m_measureOnly) {
    // The plan's chains and note reach beyond the storey's limits: the window's limits take the whole drawing, so
    // that it prints whole at them, fitted to the paper or not.
    m_outputWindow->FitLimitsToDrawing();
    m_outputWindow->ZoomExtents(false, false);
  }
}

void CFormworkPlanGenerator::DrawColumn(CColumn* column) {
  if (!column || !m_storeyWindow || !m_outputWindow) return;
  CPlanDrawRestore restore;
  BeginFormworkPlanDraw(restore, m_storeyWindow, m_outputWindow);
  // The flag belongs to the window and not to the column, so it must be put back or the storey's
  // own view would change too.
  const BYTE axes = m_storeyWindow->m_columnAxesShown;
  m_storeyWindow->m_columnAxesShown = 0;
  restore.Add([this, axes] { m_storeyWindow->m_columnAxesShown = axes; });
  KeepFormworkPlanName(restore, column);
  ShowFormworkPlanDisplayName(column);
  // The entry is added only when plaster was on; an unconditional one would switch it on for
  // columns that had none.
  if (column->HasOption(OPTION_PLASTER)) {
    column->SetOptionFlags(OPTION_PLASTER, false);
    restore.Add([column] { column->SetOptionFlags(OPTION_PLASTER, true); });
  }
  column->Draw();
}

void CFormworkPlanGenerator::DrawBeam(CBeam* member) {
  if (!member || !m_storeyWindow || !m_outputWindow) return;
  // A member without neighbours is first and last at once and keeps all its texts.
  const bool first = GetAdjacentSpan(0, member) == nullptr;
  const bool last = GetAdjacentSpan(1, member) == nullptr;
  Point2D chainStart{}, chainEnd{};
  // The length is the straight distance from the first node of the chain to its last, not the sum
  // of the spans.
  GetFirstSpan(member)->GetNodeXY(0, &chainStart.x, &chainStart.y);
  GetLastSpan(member)->GetNodeXY(1, &chainEnd.x, &chainEnd.y);
  const int32_t chainLength = RoundedCentimetres(PointDistance2D(chainStart, chainEnd));
  const int32_t thickness = RoundedCentimetres(member->m_thickness);

  CPlanDrawRestore restore;
  BeginFormworkPlanDraw(restore, m_storeyWindow, m_outputWindow);
  const std::string size = member->GetSizeText();
  const std::string combined = member->GetCombinedText();
  // Put back in reverse: the name, a beam's texts made from it again, and then the texts exactly as they were, which
  // the member's record keeps.
  restore.Add([member, size, combined] { member->SetSectionTexts(size, combined); });
  if (member->GetKind() == KIND_BEAM) restore.Add([member] { member->FormatSectionLabel(); });
  KeepFormworkPlanName(restore, member);
  // The texts are made from the name, so the relabelling has to follow the renaming. Members of
  // other kinds keep their own name and texts here.
  if (member->GetKind() == KIND_BEAM) {
    ShowFormworkPlanDisplayName(member);
    member->FormatSectionLabel();
  }
  // A panel 0.2 thick in a chain of 6 m reads "20/600". This has to follow FormatSectionLabel,
  // which would replace the text, and precede the blanking of the name below, which the combined
  // text contains.
  if (member->GetSubtype() == BEAM_SUBTYPE_PANEL) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", thickness, chainLength);
    member->SetSectionTexts(text, std::string(member->m_entityId) + " " + text);
  }
  const int32_t placement = member->m_combinedPlacement;
  // In a chain of three spans with placement 0 or 1, the first keeps its name and combined text,
  // the middle one nothing, the last its size. With placement 2 or 3 the combined text moves from
  // the first span to the last.
  if (!first) {
    member->SetEntityId("");
    if (placement == 0 || placement == 1) member->SetSectionTexts(member->GetSizeText(), "");
  }
  // The combined text is read again here because the step above may have blanked it; a middle span
  // thus ends with none.
  if (!last) {
    member->SetSectionTexts("", placement == 2 || placement == 3 ? std::string() : member->GetCombinedText());
  }
  member->Draw();
}

void CFormworkPlanGenerator::DrawSlabHole(CDrawObject* hole) {
  if (!hole || !m_storeyWindow || !m_outputWindow) return;
  // The count is checked first because a hole without a parent has no slab to ask.
  if (hole->GetParentCount() < 1 || !CSlab::IsTypeOne(hole->GetParent(0))) return;
  CPlanDrawRestore restore;
  BeginFormworkPlanDraw(restore, m_storeyWindow, m_outputWindow);
  hole->Draw();
}

// The inner scope ends before the strips are handled, so DrawSlabRebar sees the slab with its own
// name, loads and strip setting, and the storey window no longer draws into the plan.
void CFormworkPlanGenerator::DrawSlab(CSlab* slab) {
  if (!slab || slab->m_type != SLAB_TYPE_FLOOR || !m_storeyWindow || !m_outputWindow) return;
  {
    CPlanDrawRestore restore;
    BeginFormworkPlanDraw(restore, m_storeyWindow, m_outputWindow);
    const double strips = slab->m_drawStrips;
    const int32_t dead = slab->m_deadLoad;
    const int32_t live = slab->m_liveLoad;
    restore.Add([slab, strips, dead, live] {
      slab->m_drawStrips = strips;
      slab->m_deadLoad = dead;
      slab->m_liveLoad = live;
    });
    KeepFormworkPlanName(restore, slab);
    slab->m_drawStrips = 0;
    ShowFormworkPlanDisplayName(slab);
    slab->m_deadLoad = -1;
    slab->m_liveLoad = -1;
    slab->Draw();
  }
  for (const CSlabStrip& strip : slab->m_strips) DrawSlabRebar(slab, strip);
}

// With c and d of 0.1, f of 5 and e and g of 0 the length is 0.4 + 5 = 5.4. Callers pass -1 for h
// and l where the bar has no such parts; these reach the item but not the length.
void CFormworkPlanGenerator::AddSlabRebarQuantity(UINT role, int32_t count, int32_t diameter, const CSlab* slab,
                                                  double c, double d, double e, double f, double g, double h,
                                                  double l, double m, double o) {
  // A drawing run has no quantity list, so the call does nothing there.
  if (!m_quantities || !slab) return;
  double length = 2 * c + 2 * d + e + f + g;
  if (role == IDS_SLAB_BENT_ITEM) length += h + l + m + o;
  AddRebarItem(*m_quantities, slab->GetHandle(), static_cast<int32_t>(role), length, diameter, count, c, d,
               {e, f, g, h, l});
}

// Null means only that no list could be made; without an open project the list comes back empty.
// One generator serves all storeys, each with its own hidden window that is gone before the next
// begins.
CLinkedList* CollectSlabRebarQuantities() {
  CLinkedList* list = CLinkedList::Create();
  if (!list) return nullptr;
  CProject* project = GetOpenProject();
  if (!project) return list;
  CFormworkPlanGenerator generator(true);
  generator.m_quantities = list;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i)
    if (CStory* story = project->GetStory(i)) generator.DrawStorey(story->GetWindow());
  return list;
}

void RegisterFormworkPlanActions(bool on) {
  if (on) {
    RegisterStructuralAction(ID_STRUCT_FORMWORK_PLAN, &g_formworkPlanAction);
    RegisterStructuralAction(ID_STRUCT_PLAN_SETTINGS, &g_sheetBorderAction);
  } else {
    UnregisterStructuralAction(ID_STRUCT_PLAN_SETTINGS);
    UnregisterStructuralAction(ID_STRUCT_FORMWORK_PLAN);
  }
}
