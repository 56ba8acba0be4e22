// The structural-menu items the reinforced-concrete design performs.
#include "design/DesignStructuralActions.h"

#include "design/BeamRebarSheet.h"
#include "design/ColumnRebarSheet.h"
#include "design/DesignParamsDlgs.h"
#include "resources/design.h"
#include "ui/BaseDialog.h"

namespace {
constexpr UINT kDesignStructuralItems[] = {ID_STRUCT_COLUMN_PARAMETERS, ID_STRUCT_BEAM_PARAMETERS,
                                           ID_STRUCT_JOIST_PARAMETERS, ID_STRUCT_COLUMN_DESIGN,
                                           ID_STRUCT_BEAM_DESIGN};
}  // namespace

std::span<const UINT> CDesignStructuralActions::Items() { return kDesignStructuralItems; }

void CDesignStructuralActions::Run(const StructuralCall& call) {
  switch (call.item->id) {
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
    default:
      break;
  }
}
