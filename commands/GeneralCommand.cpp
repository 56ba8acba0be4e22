// The one-shot commands of the drawing windows: settings dialogs, regeneration, undo and redo, the reset of every
// setting, the purge of unused nodes and the plot, each done whole when it starts.
#include "commands/GeneralCommand.h"

#include <cstring>
#include <memory>

#include "commands/ArrayCopyDlg.h"
#include "commands/DrawingAidsDlg.h"
#include "commands/FastCopyDlg.h"
#include "commands/GeometryCheckSheet.h"
#include "commands/StructureServices.h"
#include "foundation/TextUtils.h"
#include "model/AnalysisGuard.h"
#include "model/DesignSettings.h"
#include "model/GeneralOptions.h"
#include "model/LayerTable.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"
#include "shell/GeneralSettingsDlg.h"
#include "shell/ObjectDisplayDlg.h"
#include "shell/PenWidthDlg.h"
#include "shell/PlotSettingsDlg.h"
#include "shell/PrintView.h"
#include "shell/WindowMenuServices.h"
#include "ui/DraftingServices.h"
#include "ui/LayerDlg.h"

namespace {

// The identifiers the factory gives the nineteen commands.
enum GeneralCommandId : int32_t {
  ID_GENERAL_FASTCOPY = 12500,
  ID_GENERAL_PREF = 12600,
  ID_GENERAL_AXISBORDER = 12650,
  ID_GENERAL_ARRAY = 13090,
  ID_GENERAL_REGEN = 13100,
  ID_GENERAL_DDLMODES = 13130,
  ID_GENERAL_DDRMODES = 13140,
  ID_GENERAL_LIMITS = 13150,
  ID_GENERAL_PLOT = 13170,
  ID_GENERAL_RESETSET = 13410,
  ID_GENERAL_PENTHICK = 13570,
  ID_GENERAL_UNDO = 13600,
  ID_GENERAL_REDO = 13610,
  ID_GENERAL_GCHECK = 13680,
  ID_GENERAL_RENODES = 13690,
  ID_GENERAL_DEFAXIS = 13790,
  ID_GENERAL_CALCCONT = 13980,
  ID_GENERAL_TRIMINT = 14150,
  ID_GENERAL_EDRWSET = 14300,
};

}  // namespace

CGeneralCommand::CGeneralCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_repeatable = name && std::strcmp(name, "DEFAXIS") == 0 ? 1 : 0;
}

void CGeneralCommand::Start() {
  CDrawingWnd* window = m_window;
  if (window) {
    switch (m_commandId) {
      case ID_GENERAL_PREF: {
        CGeneralSettingsDlg dialog(window);
        DoModalRefocus(dialog);
        break;
      }
      case ID_GENERAL_AXISBORDER:
        StructureServices().RunAxisBorderDialog(window);
        break;
      case ID_GENERAL_DEFAXIS:
        StructureServices().RunAxisDefineDialog(window);
        break;
      case ID_GENERAL_FASTCOPY: {
        CFastCopyDlg dialog(window);
        DoModalRefocus(dialog);
        break;
      }
      case ID_GENERAL_GCHECK: {
        CGeometryCheckSheet sheet(window);
        sheet.DoModalWizard();
        break;
      }
      case ID_GENERAL_ARRAY: {
        CArrayCopyDlg dialog(window, IDD_ARRAY_COPY);
        DoModalRefocus(dialog);
        break;
      }
      case ID_GENERAL_REGEN: {
        CWaitCursor wait;
        window->RegenerateAll();
        break;
      }
      case ID_GENERAL_DDLMODES:
        ChangeLayers();
        break;
      case ID_GENERAL_DDRMODES: {
        CDrawingAidsDlg dialog(window);
        DoModalRefocus(dialog);
        break;
      }
      case ID_GENERAL_LIMITS:
        DraftingServices().RunDrawingLimitsDialog(window);
        break;
      case ID_GENERAL_PLOT:
        Plot();
        break;
      case ID_GENERAL_EDRWSET: {
        CObjectDisplayDlg dialog(window);
        DoModalRefocus(dialog);
        break;
      }
      case ID_GENERAL_PENTHICK: {
        CPenWidthDlg dialog(window);
        DoModalRefocus(dialog);
        break;
      }
      case ID_GENERAL_RESETSET:
        ResetSettings();
        break;
      case ID_GENERAL_UNDO:
        window->Undo();
        window->PurgeUnusedNodes();
        break;
      case ID_GENERAL_REDO:
        window->Redo();
        window->PurgeUnusedNodes();
        break;
      case ID_GENERAL_CALCCONT:
        StructureServices().ComputeBuildingContour(window);
        break;
      case ID_GENERAL_TRIMINT:
        WindowMenuServices().SplitCrossingWalls(window);
        break;
      case ID_GENERAL_RENODES:
        window->BeginDraw();
        window->PurgeUnusedNodes();
        window->EndDraw();
        break;
      default:
        // An identifier without an action of its own only repaints.
        break;
    }
    if (window->m_hWnd) window->InvalidateRect(nullptr, TRUE);
  }
  m_finished = 1;
}

// The dialog edits a sorted copy of the window's table; an accepted copy becomes the window's and the application's
// as one undoable step that restores the old table.
void CGeneralCommand::ChangeLayers() {
  CLayerTable* old = m_window->GetLayerTable();
  if (!old) return;
  CLayerDlg dialog(m_window, *old);
  if (DoModalRefocus(dialog) != IDOK) return;
  std::unique_ptr<CLayerTable> table = dialog.TakeTable();
  if (!table) return;
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoLayerChange(std::unique_ptr<CLayerTable>(old->Clone())));
  m_window->ReplaceLayerTable(table->Clone());
  delete g_layerTable;
  g_layerTable = table.release();
  m_window->FillLayerCombo();
  if (CProject* project = m_window->GetProject()) project->m_modified = 1;
}

void CGeneralCommand::ResetSettings() {
  if (!ConfirmInvalidateAnalysis(m_window->m_hWnd)) return;
  if (ShowMessageById(IDS_CONFIRM_RESET_SETTINGS, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // As the application makes them at start-up; the layers, pen widths and the windows' own copies stay.
  delete g_objectSettings;
  g_objectSettings = new CObjectSettings;
  delete g_designSettings;
  g_designSettings = new CDesignSettings;
  delete g_generalOptions;
  g_generalOptions = new CGeneralOptions;
  if (CProject* project = GetOpenProject()) project->m_ductilityLevel = 1;
}

void CGeneralCommand::Plot() {
  CPlotSettingsDlg dialog(m_window);
  dialog.m_windowPicked = m_window->m_printWindowPicking;
  m_window->m_printWindowPicking = 0;
  const INT_PTR result = DoModalRefocus(dialog);
  if (result == CPlotSettingsDlg::RESULT_PICK_WINDOW) {
    m_window->m_printWindowPicking = 1;
    m_window->ShowPromptId(IDS_PICK_PRINT_WINDOW);
  } else if (result == IDOK && dialog.PreviewRequested()) {
    // The preview takes the frame's place once the dialog is gone; printing starts from it.
    CPrintView& view = GetPrintView();
    view.SetDrawingWindow(m_window);
    view.StartPreview();
  }
}
