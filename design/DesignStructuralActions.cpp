// The structural-menu items the reinforced-concrete design performs.
#include "design/DesignStructuralActions.h"

#include "design/BeamRebarSheet.h"
#include "design/ColumnRebarSheet.h"
#include "design/DesignParamsDlgs.h"
#include "design/JoistRebarSheet.h"
#include "design/PanelRebarSheet.h"
#include "design/RebarSelectionSheet.h"
#include "design/SingleFootingRebarSheet.h"
#include "design/SlabRebarSheet.h"
#include "design/StripFoundationRebarSheet.h"
#include "design/TieBeamRebarDlg.h"
#include "resources/design.h"
#include "structure/Slab.h"
#include "ui/BaseDialog.h"

namespace {
// Dispatches structural-menu commands to modal parameter dialogs and design sheets. The table
// lists the ids to register this action by, and the switch in Run maps each of those ids to the
// window it opens. The two must change together: an id only in the table would reach the default
// branch and do nothing, while a case only in the switch would not be among the ids offered for
// registration. No state is kept between calls, so everything a command needs comes from the
// StructuralCall.
constexpr UINT kDesignStructuralItems[] = {
    ID_STRUCT_COLUMN_PARAMETERS, ID_STRUCT_BEAM_PARAMETERS, ID_STRUCT_JOIST_PARAMETERS,    ID_STRUCT_COLUMN_DESIGN,
    ID_STRUCT_BEAM_DESIGN,       ID_STRUCT_SLAB_PARAMETERS, ID_STRUCT_SLAB_DESIGN,         ID_STRUCT_RAFT_DESIGN,
    ID_STRUCT_RIBBED_DESIGN,     ID_STRUCT_WAFFLE_DESIGN,   ID_STRUCT_PANEL_PARAMETERS,    ID_STRUCT_PANEL_DESIGN,
    ID_STRUCT_STRIP_PARAMETERS,  ID_STRUCT_STRIP_DESIGN,    ID_STRUCT_TIE_BEAM_PARAMETERS, ID_STRUCT_TIE_BEAM_DESIGN,
    ID_STRUCT_FOOTING_DESIGN,    ID_STRUCT_REBAR_SELECTION};
}  // namespace

// The span views a constant array with static storage, so it stays valid for the whole run and the
// caller may keep it.
std::span<const UINT> CDesignStructuralActions::Items() { return kDesignStructuralItems; }

// Requires a non-null call.item, which is read before anything else. The modal result is dropped,
// so the caller can't tell an accepted dialog from a cancelled one.
void CDesignStructuralActions::Run(const StructuralCall& call) {
  switch (call.item->id) {
    // The braces give each local its own scope: without them a later case label would jump past
    // its initialisation, which C++ rejects. They also destroy the window object before Run
    // returns.
    case ID_STRUCT_COLUMN_PARAMETERS: {
      CColumnDesignParamsDlg dialog(call.parent);
      DoModalRefocus(dialog);
      break;
    }
    case ID_STRUCT_BEAM_PARAMETERS: {
      CBeamDesignParamsDlg dialog(call.parent);
      DoModalRefocus(dialog);
      break;
    }
    case ID_STRUCT_JOIST_PARAMETERS: {
      CJoistDesignParamsDlg dialog(call.parent);
      DoModalRefocus(dialog);
      break;
    }
    case ID_STRUCT_COLUMN_DESIGN: {
      CColumnRebarSheet sheet(call.window);
      DoModalRefocus(sheet);
      break;
    }
    case ID_STRUCT_BEAM_DESIGN: {
      CBeamRebarSheet sheet(call.window);
      DoModalRefocus(sheet);
      break;
    }
    case ID_STRUCT_SLAB_PARAMETERS: {
      CSlabParametersDlg dialog(call.parent);
      DoModalRefocus(dialog);
      break;
    }
    case ID_STRUCT_SLAB_DESIGN:
    case ID_STRUCT_RAFT_DESIGN: {
      // Both ids share one sheet class and only the type differs: ID_STRUCT_RAFT_DESIGN gives
      // SLAB_TYPE_RAFT, and a further label added here would fall to SLAB_TYPE_FLOOR.
      CSlabRebarSheet sheet(call.window, call.item->id == ID_STRUCT_RAFT_DESIGN ? SLAB_TYPE_RAFT : SLAB_TYPE_FLOOR);
      DoModalRefocus(sheet);
      break;
    }
    case ID_STRUCT_RIBBED_DESIGN:
    case ID_STRUCT_WAFFLE_DESIGN: {
      // The waffle id gives SLAB_WAFFLE; the ribbed id takes the other branch.
      CJoistRebarSheet sheet(call.window, call.item->id == ID_STRUCT_WAFFLE_DESIGN ? SLAB_WAFFLE : SLAB_RIBBED);
      DoModalRefocus(sheet);
      break;
    }
    case ID_STRUCT_PANEL_PARAMETERS: {
      CPanelParametersDlg dialog(call.parent);
      DoModalRefocus(dialog);
      break;
    }
    case ID_STRUCT_PANEL_DESIGN: {
      CPanelRebarSheet sheet(call.window);
      DoModalRefocus(sheet);
      break;
    }
    case ID_STRUCT_STRIP_PARAMETERS: {
      CStripFoundationParametersDlg dialog(call.parent);
      DoModalRefocus(dialog);
      break;
    }
    case ID_STRUCT_STRIP_DESIGN: {
      CStripFoundationRebarSheet sheet(call.window);
      DoModalRefocus(sheet);
      break;
    }
    case ID_STRUCT_FOOTING_DESIGN: {
      CSingleFootingRebarSheet sheet(call.window);
      DoModalRefocus(sheet);
      break;
    }
    case ID_STRUCT_TIE_BEAM_PARAMETERS: {
      CTieBeamParametersDlg dialog(call.parent);
      DoModalRefocus(dialog);
      break;
    }
    case ID_STRUCT_TIE_BEAM_DESIGN: {
      // A dialog rather than a sheet, yet built on call.window like the other design items.
      CTieBeamRebarDlg dialog(call.window);
      DoModalRefocus(dialog);
      break;
    }
    case ID_STRUCT_REBAR_SELECTION: {
      // Unlike the design sheets, this one takes call.parent.
      CRebarSelectionSheet sheet(call.parent);
      DoModalRefocus(sheet);
      break;
    }
    default:
      break;
  }
}
