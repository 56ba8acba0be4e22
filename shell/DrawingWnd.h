// The 2D drawing window: a storey's plan or a free sheet, holding its objects and nodes, its view and zoom history,
// its undo stack, its settings and its record in the project file.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "foundation/LinkedList.h"
#include "model/DrawingTables.h"
#include "model/DrawingWndHost.h"
#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "platform/framework.h"
#include "shell/ChildFrame.h"
#include "shell/ObjectDisplayFlags.h"
#include "shell/WindowCommand.h"
#include "shell/WindowSketchMode.h"

class CBinaryFile;
class CLayerTable;
class CNode;
class CNodeTable;
class CProject;
class CStory;
class CUndoRecord;
struct CDraftingSettings;
struct DrawingTables;

// Indices of the nine name counters, in the order the window keeps them.
enum NameCounter : int32_t {
  COUNTER_COLUMN = 0,
  COUNTER_WINDOW,
  COUNTER_SINGLE_FOOTING,
  COUNTER_TIE_BEAM,
  COUNTER_BEAM,
  COUNTER_PANEL,
  COUNTER_STRIP_FOUNDATION,
  COUNTER_SLAB,
  COUNTER_FOUNDATION_SLAB,
  NAME_COUNTER_COUNT
};

inline constexpr int32_t DRAWING_TITLE_SIZE = 256;

// The four values of the coordinate box, in the order of its edits.
enum CoordinateValue : int32_t { COORD_X = 0, COORD_Y, COORD_LENGTH, COORD_ANGLE, COORD_VALUE_COUNT };
// The object snaps, at most one on at a time.
enum SnapMode : int32_t { SNAP_NEAREST = 0, SNAP_MIDDLE, SNAP_INTERSECTION, SNAP_END, SNAP_MODE_COUNT };
inline constexpr int32_t AXIS_NAME_SIZE = 32;

// One step of the zoom history: the factor it zoomed by and the world rectangle x0, y0, x1, y1 zoomed to.
struct ZoomEntry {
  double factor;
  std::array<double, 4> rect;
};

// The state the axis command and the axis definition dialog keep with the window.
struct AxisNaming {
  int32_t nextNumber = 1;
  char name[AXIS_NAME_SIZE] = "A";
  char suffix[AXIS_NAME_SIZE] = "";
  BYTE nameIsText = 1;
  BYTE suffixFlag = 0;
  std::array<double, 4> lastLine = {0.0, 0.0, 10.0, 0.0};
  double offsetDistance = 1.0;
  char lastName[56] = "";
};

// The window is an MDI child of the main frame and, through the model's view of a drawing window, the place its
// objects draw into and ask about.
class CDrawingWnd : public CChildFrame, public CDrawingWndModel {
  DECLARE_DYNAMIC(CDrawingWnd)

 public:
  // `owner` is the storey of a plan window (kind 1002), null for a free drawing (kind 1004).
  CDrawingWnd(CStory* owner, int32_t kind, LPCSTR title);
  ~CDrawingWnd() override;
  CDrawingWnd(const CDrawingWnd&) = delete;
  CDrawingWnd& operator=(const CDrawingWnd&) = delete;

  // Identity and ownership

  LPCSTR GetTitle() const { return m_title; }
  // Cut to 255 characters; the window text follows when the window exists.
  void SetTitle(LPCSTR title);
  // The display values of the general settings (colours, picking, nodes, column axes) taken as the window's own,
  // and the window repainted.
  void TakeDisplaySettings(const CDraftingSettings& drafting);
  int32_t GetWindowKind() const { return m_windowKind; }
  bool IsFreeDrawing() const { return m_childKind == CHILD_KIND_FREE_DRAWING; }
  // 0 once a project or storey loader has made the window: only such a window repairs its links after loading.
  // The window record carries it.
  int32_t GetLinkRepairWord() const { return m_linkRepairWord; }
  void SetLinkRepairWord(int32_t word) { m_linkRepairWord = word; }
  CStory* GetOwnerStory() const { return m_ownerStory; }
  void SetOwnerStory(CStory* story) { m_ownerStory = story; }
  // The storey's project, else the application's open project; null when neither.
  CProject* GetProject() const;
  bool IsOpen() const { return m_windowOpen != 0; }

  // The frame (DrawingWndFrame.cpp)

  // Makes the MDI child at its remembered placement (or the default one), or brings an existing one to the top.
  void CreateFrame(bool maximised);
  // Closes an open window; false when it was not open or is open still.
  bool CloseIfOpen();
  void OnActivateWindow() override;
  // The "Aktif Katman" combo lists the window's layers, the last one shown.
  void FillLayerCombo() override;
  // Asked when a free drawing not yet kept is closed by the user: kept, discarded (the window goes with its frame)
  // or left open.
  void OnSysCommand(UINT nID, LPARAM lParam);
  void PostNcDestroy() override;
  void SetCursorRes(int32_t cursorId);
  int32_t GetCursorRes() const { return m_cursorId; }
  bool IsPainted() const { return m_painted != 0; }
  void GetOutputSize(int32_t* width, int32_t* height) const;
  void SetOutputSize(int32_t width, int32_t height);
  // Prompts go to the main frame's prompt pane and status texts (undo and redo report there) to its first pane;
  // the last of each is kept, so a window without a frame still tells what it would have shown.
  UINT GetLastPrompt() const { return m_lastPrompt; }
  void ShowPromptId(UINT id);
  void ShowPromptText(LPCSTR text);
  LPCSTR GetLastStatusText() const { return m_lastStatusText.c_str(); }
  void ShowStatusText(LPCSTR text) override;

  // View and mapping (DrawingWndView.cpp)

  void WorldToDevice(double x, double y, double* deviceX, double* deviceY) const override;
  void DeviceToWorld(double deviceX, double deviceY, double* x, double* y) const override;
  // The horizontal world length of signed whole pixels (the way back from WorldLengthToPixels); 0 for none.
  double PixelsToWorldLength(int32_t pixels) const;
  // Through the view item and its zoom, without the scroll offset.
  void DeviceToView(double deviceX, double deviceY, double* x, double* y) const;
  void UpdateTransform();
  void SetViewWindow(double x0, double y0, double x1, double y1);
  void ZoomWindow(const std::array<double, 4>& rect) override;
  void ApplyZoom(const std::array<double, 4>& rect, double cumulativeFactor);
  // The limits become the drawing's extents with a zoom's margin, for a drawing made beyond the plan's limits
  // (a formwork plan with its chains and note) that must print whole at its limits; false without extents.
  bool FitLimitsToDrawing();
  bool ZoomExtents(bool showMessage, bool recordUndo);
  void ZoomPrevious() override;
  double GetZoomFactor() const;
  int32_t GetZoomHistoryCount() const { return static_cast<int32_t>(m_zoomHistory.size()); }
  void ComputeExtents();
  void ComputeLimits() override;
  const std::vector<Point2D>& GetAxisBorder() const { return m_axisBorder; }
  const std::vector<Point2D>& GetContour() const { return m_contour; }
  void CentreScrollBars();
  // Moves the view by whole scroll units and redraws through the back buffer.
  void Pan(double dx, double dy);
  void DrawContents();
  void DrawMarker(double x, double y) override;
  // Paints a part of the plan again at the next paint: a world box and the grips drawn round what lies in it.
  void InvalidateWorldBox(const Box2D& box);
  void DrawGrid();
  // Each draws only when shown, unless forced (which then erases a hidden one).
  void DrawAxisBorder(bool force);
  void DrawContour(bool force);
  // Each opens its own drawing pass.
  void ShowGrid();
  // In the background colour, before the spacing changes.
  void EraseGrid();
  void ShowAxisBorder();
  void HideAxisBorder();
  void ShowContour();
  void HideContour();
  // The line between the two points, turned about the world origin by the angle in degrees, then moved.
  void DrawTransformedLine(double dx, double dy, double angle, const Point2D& first, const Point2D& second);
  void SnapToGrid(double* x, double* y) const;
  void BeginDraw();
  void EndDraw();
  // Installs a device (the window owns it until PopDevice) for a pass that turns this window's drawing into
  // something else; PopDevice deletes it and puts the kept device back.
  void PushDevice(CGraphicsDevice* device);
  void PopDevice();

  // Undo stack (DrawingWndUndo.cpp)

  void PushUndo(CUndoRecord* record);
  void GroupUndo(int32_t n);
  void Undo();
  void Redo();
  void TruncateRedo();
  void ClearUndo();
  int32_t GetUndoPosition() const { return m_undoPosition; }
  int32_t GetUndoSize() const { return static_cast<int32_t>(m_undoRecords.size()); }
  CUndoRecord* GetUndoRecord(int32_t index) const;
  bool CanUndo() const { return !m_undoRecords.empty() && m_undoPosition > 0; }
  bool CanRedo() const { return !m_undoRecords.empty() && m_undoPosition != GetUndoSize(); }

  // Persistence (DrawingWndFile.cpp)

  // The window record of the project file. False (the stream's read failure set) when the record is cut short or
  // holds an impossible count or object kind; the window then holds what was read and is to be thrown away.
  bool LoadContents(CBinaryFile& stream);
  void SaveContents(CBinaryFile& stream) const;
  void RelinkAfterLoad();
  // The ceiling view: the title names the storey's top level, and the walls and architectural slabs of the storey
  // below and of this one give the reference lines drawn with the grid and the reference points snapped to.
  void EnterFormworkMode();
  void LeaveFormworkMode();
  // A wall's outline segments that it draws, and its two end nodes' positions.
  void CollectWallOutlines(const CDrawObject* wall);
  // Every edge of a slab's outline polygon, the last vertex joined to the first.
  void CollectSlabEdges(const CDrawObject* slab);
  // Sketch mode (command 14340): the window's commands end, then the mode starts (zooming to the drawing) or ends
  // (restoring the view), and the window is regenerated.
  void OnSketch();
  void EndSketch(bool restoreView);
  // The table becomes the window's; the old one is deleted.
  void ReplaceLayerTable(CLayerTable* table);
  // While sketch mode is on, every command it does not allow is disabled (the window and storey lists and the
  // cancel and repeat commands stay as they are).
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // A menu command sent to the window itself runs as the main frame's menu item does, on this window.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // CDeviceWindow and CDrawingWndModel

  CLayerTable* GetLayerTable() const override { return m_layers.get(); }
  DrawingTables* GetDrawingTables() const override { return m_tables; }
  bool IsHighlighting() const override { return m_highlighting; }
  CGraphicsDevice* GetDevice() const override { return m_device; }
  void SetDevice(CGraphicsDevice* device) override { m_device = device; }
  CObjectSet* GetObjectTable() const override;
  CDrawObject* FindObject(int32_t handle) const override;
  CNodeTable* GetNodeTable() const override;
  int32_t TakeNextNodeId() override;
  int32_t GetWorkingMode() const override;
  int32_t TakeNextHandle() override;
  bool IsSketchMode() const override { return m_sketchMode != nullptr; }
  bool IsKindShown(const CDrawObject* object) const override;
  int32_t GetSelectedCount() const override { return m_selectedCount; }
  void SetSelectedCount(int32_t count) override { m_selectedCount = count; }
  void SetHighlighting(bool on) override { m_highlighting = on; }
  int32_t GetHighlightColor() const override { return m_colors[1]; }
  int32_t GetBackgroundColor() const override { return m_colors[0]; }
  bool HasSystemWindow() const override { return m_hWnd != nullptr; }
  double GetPickTolerance() const override { return m_pickTolerance; }
  Box2D& GetDrawingExtents() override { return m_extents; }
  void SetSnapNode(CNode* node) override { m_snapResultNode = node; }
  // The application's printing flag, set while the print view draws a window onto a page.
  bool IsPrinting() const override;
  HWND GetWindowHandle() const override { return m_hWnd; }
  RECT GetClientRectangle() const override { return {0, 0, m_outputWidth, m_outputHeight}; }
  int32_t GetMarkerSize() const override { return m_nodeRadius; }
  bool IsPlasterShown() const override { return m_displayFlags.m_flags[DISPLAY_FLAG_PLASTER] != 0; }
  bool IsWallHatchShown() const override { return m_displayFlags.m_flags[DISPLAY_FLAG_WALL_HATCH] != 0; }
  bool IsWallPlasterShown() const override { return m_displayFlags.m_flags[DISPLAY_FLAG_WALL_PLASTER] != 0; }
  int32_t GetNameCounter(int32_t index) const override {
    return index >= 0 && index < NAME_COUNTER_COUNT ? m_nameCounters[static_cast<size_t>(index)] : 0;
  }
  bool IsDisplayEntryOn(int32_t entry) const override {
    return entry < 0 || entry >= DISPLAY_FLAG_COUNT || m_displayFlags.m_flags[static_cast<size_t>(entry)] != 0;
  }
  bool AreColumnAxesShown() const override { return m_columnAxesShown != 0; }
  int32_t GetColumnAxisColor() const override { return m_columnAxisColor; }
  double GetStoreyHeight() const override;
  bool ExchangeContour(std::vector<Point2D>& contour) override;
  bool ExchangeAxisMargins(std::array<double, 4>& margins) override;
  bool ExchangeLayerTable(std::unique_ptr<CLayerTable>& table) override;

  // Model services (DrawingWndServices.cpp)

  // The nearest active node within the pick tolerance; a later node at an equal distance wins.
  CNode* FindNodeNear(const Point2D& point) const;
  void MergeNodesAt(CNode* node) override;
  void MoveNodeMembers(CNode* node, CNode* other);
  void PurgeUnusedNodes() override;
  // The object under the point: the highest kind priority within the pick tolerance, then the nearest.
  CDrawObject* PickObject(const Point2D& point) const;
  // Among the kinds given only; a nearer candidate of no lower priority replaces the choice.
  CDrawObject* PickObjectOfKinds(const Point2D& point, std::initializer_list<int32_t> kinds) const;
  // The level (m) of what lies at a plan point: the top of the slab, beam, column, wall, door or window head or
  // foundation picked there, else the storey's floor (its ceiling in the ceiling view); 0 in a free drawing.
  double GetLevelAt(double x, double y) const;
  // Commands 11210, 11220 and 11230: the running command decides which kinds the first two take and whether the
  // nodes go with them; the inversion takes every kind.
  void OnSelectAll();
  void OnSelectNone();
  void OnInvertSelection();
  // Deselects every selected object on an editable layer.
  void ClearSelection();
  void DeselectAllNodes();
  // Snapshot of the selected objects and nodes into the two lists; returns the object count.
  int32_t CollectSelection();
  void DeselectCollected();
  int32_t CountSelected() const;
  void ClearNoPreviewFlags();
  void RegenerateAll() override;
  void RegenerateObjects();
  CDrawingWnd* GetPrevStoreyWindow() const;
  CDrawingWndModel* GetPrevStoreyModel() const override { return GetPrevStoreyWindow(); }
  int32_t GetStoreyNumber() const override;
  CDrawingWnd* GetNextStoreyWindow() const;
  // The object whose handle is the item at the list's cursor.
  CDrawObject* ObjectAtListCursor(CLinkedList* list) const;
  CLinkedList& GetSelectedObjects() { return m_selectedObjects; }
  CLinkedList& GetSelectedNodes() { return m_selectedNodes; }
  // Commands and input (DrawingWndInput.cpp)

  // The transparent command when one runs, else the current one; null only in a program without commands.
  CWindowCommand* GetRunningCommand() const { return m_transparentCommand ? m_transparentCommand : m_currentCommand; }
  CWindowCommand* GetCurrentCommand() const { return m_currentCommand; }
  CWindowCommand* GetTransparentCommand() const { return m_transparentCommand; }
  CWindowCommand* GetBaseCommand() const { return m_baseCommand; }
  // The window takes the command over: as the transparent one, or as the current one (the replaced current
  // command, unless it is the idle one, is ended and deleted by the caller first).
  void SetTransparentCommand(CWindowCommand* command) { m_transparentCommand = command; }
  void SetCurrentCommand(CWindowCommand* command) { m_currentCommand = command; }
  // Ends the finished command: the transparent one (resuming the current one), else the current one, which the
  // idle command replaces; repeated while it ends commands.
  void EndCommand();
  // Cancels and ends a transparent command other than the current one, then the current one.
  void CancelCommands();
  // The right or middle button's plain action: finishes the running command, or repeats the last one in the idle
  // command.
  void FinishOrRepeat();
  // Releases the X, Y and length locks, and the angle lock unless a reference mode keeps it.
  void UnlockCoordinates();
  // Grid snap, the coordinate locks, local input, ortho and the polar constraints; the result goes to the running
  // command's move and into the coordinate values.
  void ApplyCoordinateInput(Point2D& point);
  void WarpCursorTo(double x, double y);
  // The context menu the running command builds: a new empty menu, its items by command and string id, a sub-menu
  // handed over with its text, and a separator that only follows items. The menu opens as a command-bar popup
  // at the last mouse position, its choice going to the main frame as a menu command.
  void NewContextMenu();
  void AddContextMenuItem(UINT command, UINT stringId);
  void AddContextSubmenu(HMENU submenu, UINT stringId);
  void AddContextSeparator();
  BOOL ShowContextMenuPopup();
  CMenu& GetContextMenu() { return m_contextMenu; }
  // A layer chosen in the "Aktif Katman" combo becomes the running command's kind layer, and the application's
  // layer table becomes a copy of the window's.
  void OnLayerComboSelect(LPCSTR text);
  // Whether the window's table of checked commands checks the command (the mode, view or setting it switches).
  bool IsCommandChecked(UINT command) const;
  // Every object's hidden status bit is cleared (objects a command hid appear again).
  void ClearHiddenObjects();
  // The world point of a position in client pixels.
  Point2D ClientToWorld(int32_t x, int32_t y) const;

  // Whether the selected axes can stand where they are now: every node on them is moved there and checked, then
  // put back (DrawingWndPlacement.cpp).
  bool CanApplyAxisMove();
  // Steps the proposed name of the next axis on: a number up to 999; a name of one or two capitals through the
  // alphabet (A ... Y, AA, AB ... AY, BA ..., ZY, ZZ, which stays), where Z is never reached but moves on.
  void AdvanceAxisLabel();

  // Fields

  // Drawing tables: ortho and grid-snap flags, the extents (z kept beside the plan box) and the view window.
  int32_t m_ortho = 0;
  int32_t m_gridSnap = 0;
  Box2D m_extents;
  double m_extentsMinZ;
  double m_extentsMaxZ;
  std::array<double, 4> m_viewWindow;  // first corner x0, y0, second corner x1, y1
  DrawingTables* m_tables;
  ViewRecord m_view;
  std::vector<ZoomEntry> m_zoomHistory;
  double m_pickTolerance = 0.0;
  int32_t m_pickPixels;
  std::vector<Point2D> m_axisBorder;
  std::vector<Point2D> m_contour;
  BYTE m_axisBorderShown = 1;
  BYTE m_contourShown = 1;
  std::array<double, 4> m_margins = {4.0, 4.0, 4.0, 4.0};  // left, right, top, bottom
  BYTE m_gridShown = 0;
  double m_gridSpacingY;
  double m_gridSpacingX;
  std::vector<std::unique_ptr<CUndoRecord>> m_undoRecords;
  int32_t m_undoPosition = 0;
  int32_t m_selectedCount = 0;
  std::array<int32_t, NAME_COUNTER_COUNT> m_nameCounters;
  CLinkedList m_selectedObjects;  // object pointers, not owned
  CLinkedList m_selectedNodes;    // node pointers, not owned
  CStory* m_ownerStory;
  BYTE m_nodesShown;
  int32_t m_nodeRadius;
  int32_t m_nodeColor;
  BYTE m_nodeSnap = 1;
  BYTE m_advancedSnap = 0;
  double m_nodeJumpFactor;
  BYTE m_columnAxesShown;
  int32_t m_columnAxisColor;
  AxisNaming m_axisNaming;
  std::array<int32_t, 2> m_scroll = {50, 50};  // horizontal, vertical
  std::array<BYTE, 2> m_scrolling = {0, 0};    // a scroll is in progress: painting only validates
  BYTE m_fastCopy = 1;
  std::array<int32_t, 4> m_colors;  // background, selected, grid, axis border
  // Reference outlines of the ceiling view: segments of the storey above and points to snap to.
  std::vector<std::array<double, 4>> m_referenceSegments;
  std::vector<Point2D> m_referencePoints;
  BYTE m_windowOpen = 0;
  int32_t m_windowKind;
  char m_title[DRAWING_TITLE_SIZE] = {};
  int32_t m_linkRepairWord = 1;
  BYTE m_reservedFlag = 0;
  BYTE m_keepOrDiscard = 0;
  CGraphicsDevice* m_device;
  CGraphicsDevice* m_savedDevice = nullptr;
  std::unique_ptr<CGraphicsDevice> m_screenDevice;
  std::unique_ptr<CGraphicsDevice> m_pushedDevice;
  BYTE m_zoomPending = 0;
  std::array<double, 4> m_pendingZoom = {0.0, 0.0, 0.0, 0.0};
  std::unique_ptr<CLayerTable> m_layers;
  CObjectDisplayFlags m_displayFlags;
  int32_t m_outputWidth = 640;
  int32_t m_outputHeight = 480;
  BYTE m_painted = 0;
  BYTE m_selfDelete = 0;
  WINDOWPLACEMENT m_placement = {};  // length 0 until the window first closes
  // Commands and input: the window owns its three commands (the idle one may also be the current one).
  CWindowCommand* m_currentCommand = nullptr;
  CWindowCommand* m_transparentCommand = nullptr;
  CWindowCommand* m_baseCommand = nullptr;
  int32_t m_lastCommandId = 0;
  BYTE m_shiftHeld = 0;
  // Bound to the coordinate box's edits while the window is active: their lock bytes and their values.
  std::array<BYTE, COORD_VALUE_COUNT> m_coordLocks = {0, 0, 0, 0};
  std::array<double, COORD_VALUE_COUNT> m_coordValues = {0.0, 0.0, 0.0, 0.0};
  BYTE m_localX = 0;
  BYTE m_localY = 0;
  BYTE m_parallelReference = 0;
  BYTE m_perpendicularReference = 0;
  Point2D m_referencePoint = {0.0, 0.0};
  int32_t m_lockedCount = 0;
  double m_referenceAngle = 0.0;  // degrees
  BYTE m_noReferencePoint = 0;
  POINT m_lastMouse = {0, 0};
  BYTE m_printWindowPicking = 0;
  CNode* m_snapResultNode = nullptr;  // not owned: left by an object snap
  int32_t m_tickCount = 0;
  int32_t m_lastMoveTick = 0;
  std::array<BYTE, SNAP_MODE_COUNT> m_snapModes = {0, 0, 0, 0};
  BYTE m_unitsInCentimetres = 0;
  BYTE m_crossingWindow = 0;
  Point2D m_currentWorldPoint = {0.0, 0.0};
  int32_t m_moveCounter = 0;

  // World transform, rebuilt on every full paint: pixels per metre and the world point at the device origin.
  double m_scaleX = 1.0;
  double m_scaleY = 1.0;
  double m_offsetX = 0.0;
  double m_offsetY = 0.0;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  afx_msg void OnUpdateSketch(CCmdUI* state);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  // The right and middle buttons choose the finish or the menu action by the Ctrl key and the general option.
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  // 40020 "İptal" and 40030 "Son Komutu Tekrarla".
  afx_msg void OnCancelCommand();
  afx_msg void OnRepeatCommand();
  // The window's own menu commands and their states (DrawingWndCommands.cpp).
  // Commands 11250, 11270, 11260 and 11280: each switches its own object snap through the snap table.
  afx_msg void OnSnapMiddle();
  afx_msg void OnSnapIntersection();
  afx_msg void OnSnapEnd();
  afx_msg void OnSnapNearest();
  void ToggleSnap(UINT command);
  afx_msg void OnUnits(UINT command);
  afx_msg void OnRedraw();
  afx_msg void OnLocalUndo();
  afx_msg void OnUpdateLocalUndo(CCmdUI* state);
  afx_msg void OnUpdateLayerCombo(CCmdUI* state);
  afx_msg void OnUpdateAlwaysEnabled(CCmdUI* state);
  afx_msg void OnUpdateCheckedCommand(CCmdUI* state);
  // 11590: a new free drawing, titled after this window with " - 2D", holds plain objects of everything the window
  // draws, each keeping its draw pass.
  afx_msg void OnExport2D();
  // 11490 to 11510: the selected arcs and circles become a number of walls, beams or panels in one undo step.
  afx_msg void OnConvertArcs(UINT command);
  afx_msg void OnConvertToPolygonColumn();
  afx_msg void OnColumnSizes();
  afx_msg void OnSection();
  // 11460: the camera animation of the selected camera path that comes last.
  afx_msg void OnAnimation();
  afx_msg void OnUpdateConvertArcs(CCmdUI* state);
  // 11460, 11620, 11640: storey plans only.
  afx_msg void OnUpdatePlanItem(CCmdUI* state);
  afx_msg void OnUpdateSection(CCmdUI* state);
  DECLARE_MESSAGE_MAP()

 private:
  // The frame goes, and nothing of the main frame points here any more.
  void DestroyFrame();
  // The command under the right or middle button's action; `menu` chooses the menu action.
  void ButtonAction(bool menu, CPoint point);
  // Render windows show the model again in the main frame's next idle time.
  void MarkRedrawPending();
  // Runs the last command id again through the main frame, from the idle command with nothing on top.
  void RepeatLastCommand();
  void DeleteCommands();
  // One scroll step in either direction: the pixels move now, the full repaint waits for the end of the scroll.
  void Scroll(int32_t bar, UINT code, UINT position);
  // Every node draws its marker when nodes are shown and a metre is wider than 8 pixels.
  void DrawNodeMarkers();
  void DrawClosedPolygon(const std::vector<Point2D>& points, bool shown, bool force);
  // A closed square of the node radius around the world origin.
  void DrawOriginMarker();
  // The node part of the window record: count, then each node's record.
  bool ReadNodes(CBinaryFile& stream);
  void WriteNodes(CBinaryFile& stream) const;

  HCURSOR m_cursor = nullptr;
  int32_t m_cursorId = 0;
  bool m_highlighting = false;
  // The sketch mode while it is on (command 14340), else null.
  std::unique_ptr<CWindowSketchMode> m_sketchMode;
  int32_t m_drawDepth = 0;
  CMenu m_contextMenu;
  UINT m_lastPrompt = 0;
  // Prompts shown so far, and how many had been shown when the input being handled came: a command that ends on an
  // input without showing anything leaves on the pane the request it was answering.
  uint32_t m_promptsShown = 0;
  uint32_t m_promptsAtInput = 0;
  std::string m_lastStatusText;
  // Handles and node identifiers of a window that belongs to no project.
  int32_t m_fallbackHandle = 1;
  int32_t m_fallbackNodeId = 1;
  struct Tables;
  std::unique_ptr<Tables> m_owned;  // the object and node tables
};

// Zooms the object's window to the object with a margin (three times its size around a column, 0.6 times around
// anything else); optionally as an undoable step, and optionally making the window the active child.
void ZoomToObject(CDrawObject* object, bool recordUndo, bool bringToFront);
