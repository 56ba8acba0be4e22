// The drawing window: construction from the settings, destruction, identity, what its objects ask of it, and its
// registration with the model.
#include "shell/DrawingWnd.h"

#include <cstring>

#include "foundation/ObjectSet.h"
#include "model/BinaryFile.h"
#include "model/DrawObject.h"
#include "model/DrawingTables.h"
#include "model/GdiDevice.h"
#include "model/LayerTable.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/ObjectTable.h"
#include "model/OutputState.h"
#include "model/Project.h"
#include "model/SettingsRecord.h"
#include "model/Story.h"
#include "model/UndoRecord.h"
#include "shell/CommandServices.h"
#include "shell/MainFrame.h"
#include "shell/ShellLayerServices.h"

// The tables own the window's objects and nodes.
struct CDrawingWnd::Tables {
  CObjectTable objects;
  CNodeTable nodes;
};

namespace {

// The extents of a drawing with nothing in it: minima above and maxima below everything.
constexpr double kNoExtents = 1.7e200;

const CDraftingSettings& Drafting() {
  static const CDraftingSettings defaults;
  return g_objectSettings ? g_objectSettings->m_drafting : defaults;
}

}  // namespace

// Construction takes the window's defaults from the drafting settings: pick distance, grid, node markers, column
// axes and colours; the view starts on the drawing limits of the settings.
CDrawingWnd::CDrawingWnd(CStory* owner, int32_t kind, LPCSTR title)
    : m_extents{FAR_VALUE, FAR_VALUE, -FAR_VALUE, -FAR_VALUE},
      m_extentsMinZ(FAR_VALUE),
      m_extentsMaxZ(-FAR_VALUE),
      m_tables(CreateDrawingTables()),
      m_ownerStory(owner),
      m_windowKind(kind),
      m_owned(std::make_unique<Tables>()) {
  m_childKind = CHILD_KIND_FREE_DRAWING;
  SetTitle(title);
  const CDraftingSettings& drafting = Drafting();
  m_pickPixels = drafting.m_pickDistance;
  m_gridSpacingX = drafting.m_gridSpacingX;
  m_gridSpacingY = drafting.m_gridSpacingY;
  m_nodesShown = owner ? drafting.m_nodesShown : 0;
  m_ortho = drafting.m_ortho;
  m_gridSnap = drafting.m_gridSnap;
  m_axisBorderShown = drafting.m_axisBorderShown;
  m_contourShown = drafting.m_contourShown;
  m_gridShown = drafting.m_gridShown;
  m_nodeRadius = drafting.m_nodeRadius;
  m_nodeColor = drafting.m_nodeColor;
  m_nodeJumpFactor = drafting.m_nodeSkipFactor;
  m_columnAxesShown = drafting.m_drawColumnAxes;
  m_columnAxisColor = drafting.m_columnAxisColor;
  m_colors = {drafting.m_backgroundColor, drafting.m_selectedColor, drafting.m_gridColor, drafting.m_axisBorderColor};
  m_nameCounters.fill(1);
  // The drawing limits of the settings, lower-left corner first.
  m_viewWindow = {drafting.m_limits[0], drafting.m_limits[1], drafting.m_limits[2], drafting.m_limits[3]};
  // The tables start with empty extents and the limits of the settings.
  ViewSetExtents(m_tables ? m_tables->header : nullptr, {kNoExtents, kNoExtents, kNoExtents},
                 {-kNoExtents, -kNoExtents, -kNoExtents});
  ViewSetLimits(m_tables ? m_tables->header : nullptr, {drafting.m_limits[0], drafting.m_limits[1]},
                {drafting.m_limits[2], drafting.m_limits[3]});
  m_zoomHistory.push_back({1.0, m_viewWindow});
  m_contour = {{0.0, 0.0}, {22.0, 0.0}, {22.0, 16.0}, {0.0, 16.0}};
  ComputeLimits();
  SetOutputSize(640, 480);
  m_view.window = m_viewWindow;
  m_screenDevice = std::make_unique<CGdiDevice>(this);
  m_device = m_screenDevice.get();
  m_layers.reset(g_layerTable ? g_layerTable->Clone() : new CLayerTable());
  DrawContents();  // sets up the view and the transform for the output size
  // The idle command, in pick mode so that clicks in an idle window select objects.
  m_baseCommand = CommandServices().CreateBaseCommand(this);
  m_currentCommand = m_baseCommand;
}

CDrawingWnd::~CDrawingWnd() {
  // The coordinate box never keeps pointers into a window that is gone.
  if (CMainFrame* frame = GetMainFrame()) frame->GetCoordBox()->Unbind(this);
  DestroyFrame();
  DeleteCommands();
  if (m_ownerStory && m_ownerStory->GetWindow() == this) m_ownerStory->ForgetWindow();
  PopDevice();
  ClearUndo();
  m_selectedObjects.RemoveAll();
  m_selectedNodes.RemoveAll();
  m_owned.reset();  // the objects and nodes go before the layers and tables they refer to
  m_device = nullptr;
  m_screenDevice.reset();
  m_layers.reset();
  FreeDrawingTables(m_tables);
}

// Identity

void CDrawingWnd::SetTitle(LPCSTR title) {
  // The main frame's title names the active window from its activation until the project's title is shown alone: a
  // new caption of the window it names (the working mode's) reaches it at once.
  bool named = false;
  if (CMDIFrameWnd* frame = m_hWnd ? GetMDIFrame() : nullptr) {
    CString shown;
    frame->GetWindowText(shown);
    const std::string prefix = std::string(m_title) + " - ";
    named = m_title[0] && std::string(static_cast<LPCTSTR>(shown)).rfind(prefix, 0) == 0;
  }
  SetSettingsText(m_title, title ? title : "");
  CChildFrame::SetTitle(m_title);
  if (!m_hWnd) return;
  ::SetWindowTextA(m_hWnd, m_title);
  if (named) OnUpdateFrameTitle(TRUE);
}

void CDrawingWnd::TakeDisplaySettings(const CDraftingSettings& drafting) {
  m_colors = {drafting.m_backgroundColor, drafting.m_selectedColor, drafting.m_gridColor, drafting.m_axisBorderColor};
  m_pickPixels = drafting.m_pickDistance;
  m_nodeRadius = drafting.m_nodeRadius;
  m_nodeColor = drafting.m_nodeColor;
  m_nodesShown = drafting.m_nodesShown;
  m_nodeJumpFactor = drafting.m_nodeSkipFactor;
  m_columnAxesShown = drafting.m_drawColumnAxes;
  m_columnAxisColor = drafting.m_columnAxisColor;
  if (m_hWnd) Invalidate();
}

CProject* CDrawingWnd::GetProject() const {
  if (m_ownerStory && m_ownerStory->m_project) return m_ownerStory->m_project;
  return GetOpenProject();
}

// What the objects ask of their window

double CDrawingWnd::GetStoreyHeight() const { return m_ownerStory ? m_ownerStory->m_height : 0.0; }

CObjectSet* CDrawingWnd::GetObjectTable() const { return m_owned ? &m_owned->objects : nullptr; }

CNodeTable* CDrawingWnd::GetNodeTable() const { return m_owned ? &m_owned->nodes : nullptr; }

CDrawObject* CDrawingWnd::FindObject(int32_t handle) const {
  return m_owned ? m_owned->objects.FindObject(handle) : nullptr;
}

int32_t CDrawingWnd::TakeNextNodeId() {
  CProject* project = GetProject();
  return project ? project->TakeNextNodeId() : m_fallbackNodeId++;
}

// A window outside any project (a preview's container) restricts none of its objects: its mode matches no object's
// excluded mode, not even that of the objects allowed in both views.
int32_t CDrawingWnd::GetWorkingMode() const {
  const CProject* project = GetProject();
  return project ? project->m_workingMode : -1;
}

int32_t CDrawingWnd::TakeNextHandle() {
  CProject* project = GetProject();
  return project ? project->TakeNextHandle() : m_fallbackHandle++;
}

bool CDrawingWnd::IsKindShown(const CDrawObject* object) const {
  return object && m_displayFlags.IsVisible(object);
}

// Registration with the model

namespace {

class CShellWindowHost : public CDrawingWndHost {
 public:
  CDrawingWnd* CreateWindow(CStory* owner, int32_t kind, LPCSTR title) override {
    return new CDrawingWnd(owner, kind, title);
  }
  void DeleteWindow(CDrawingWnd* window) override { delete window; }
  void SetChildKind(CDrawingWnd* window, int32_t childKind) override { window->SetChildKind(childKind); }
  void SetLinkRepairWord(CDrawingWnd* window, int32_t word) override { window->SetLinkRepairWord(word); }
  void SetOwnerStory(CDrawingWnd* window, CStory* owner) override { window->SetOwnerStory(owner); }
  bool LoadContents(CDrawingWnd* window, CBinaryFile& stream) override { return window->LoadContents(stream); }
  void SaveContents(CDrawingWnd* window, CBinaryFile& stream) override { window->SaveContents(stream); }
  int32_t GetNameCounter(CDrawingWnd* window, int32_t index) override {
    return index >= 0 && index < NAME_COUNTER_COUNT ? window->m_nameCounters[static_cast<size_t>(index)] : 0;
  }
  void SetNameCounter(CDrawingWnd* window, int32_t index, int32_t value) override {
    if (index >= 0 && index < NAME_COUNTER_COUNT) window->m_nameCounters[static_cast<size_t>(index)] = value;
  }
  void ValidateLinks(CDrawingWnd* window) override { window->RelinkAfterLoad(); }
  void SetTitle(CDrawingWnd* window, LPCSTR title) override { window->SetTitle(title); }
  bool IsOpen(CDrawingWnd* window) override { return window->IsOpen(); }
  void ShowFrame(CDrawingWnd* window, bool maximised) override { window->CreateFrame(maximised); }
  bool CloseIfOpen(CDrawingWnd* window) override { return window->CloseIfOpen(); }
  void RegenerateAll(CDrawingWnd* window) override { window->RegenerateAll(); }
  void EnterCeilingView(CDrawingWnd* window) override { window->EnterFormworkMode(); }
  void LeaveCeilingView(CDrawingWnd* window) override { window->LeaveFormworkMode(); }
};

CShellWindowHost g_shellHost;

}  // namespace

CDrawingWndHost* CShellModelServices::DrawingWndHost() { return &g_shellHost; }

CDrawingWndModel* CShellModelServices::WindowModel(CDrawingWnd* window) { return window; }

bool CDrawingWnd::IsPrinting() const { return g_printing != 0; }
