// What the model's objects need of the drawing window that owns them; the shell's CDrawingWnd implements it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "model/GraphicsDevice.h"

class CDrawObject;
class CDrawingWnd;
class CLayerTable;
class CNode;
class CNodeTable;
class CObjectSet;

// The drawing window lives above the model, so the model reaches it only through this interface: the shell's
// CDrawingWnd derives from it (besides its window classes) and answers every call from its own fields and from the
// open project. Objects hold this pointer as "their window"; every look-up of another object by handle, of a node by
// identifier, of a layer by id, and every drawing goes through it. The project's working mode and handle counter are
// reached through the window too, since an object never holds the project.
class CDrawingWndModel : public CDeviceWindow {
 public:
  // Objects
  // The window's object table: every object of the window keyed by its handle.
  virtual CObjectSet* GetObjectTable() const = 0;
  // Null for handle 0 or an unknown handle.
  virtual CDrawObject* FindObject(int32_t handle) const = 0;

  // Nodes
  // The window's node table: every node of the window keyed by its identifier.
  virtual CNodeTable* GetNodeTable() const = 0;
  // The project's next node identifier; the counter moves on.
  virtual int32_t TakeNextNodeId() = 0;
  // The operations below work on the node table; a window overrides them only to do more.
  // Null when the window has no node with that identifier.
  virtual CNode* FindNode(int32_t nodeId) const;
  virtual int32_t GetNodeId(const CNode* node) const;
  // Lists the object as a member of the node (CNode::Attach).
  virtual void AttachToNode(CNode* node, CDrawObject* object);
  // The first node (table order) at the point within the relative tolerance in each coordinate, or null.
  virtual CNode* FindNodeAt(double x, double y) const;
  // A new node at the point with the project's next identifier, added to the node table.
  virtual CNode* CreateNode(double x, double y);
  virtual CNode* FindOrCreateNode(double x, double y);
  // The node an object snap that records its node leaves for the running command; a window without commands keeps
  // none.
  virtual void SetSnapNode(CNode*) {}

  // Project state
  // 0 floor-plan view, 1 ceiling view; 2 (no project) matches no object's restriction.
  virtual int32_t GetWorkingMode() const = 0;
  // The project's next handle; the counter moves on.
  virtual int32_t TakeNextHandle() = 0;

  // Window state
  virtual bool IsSketchMode() const = 0;
  // The window's display settings show the object's kind (with the window's own rules for beams and slabs).
  virtual bool IsKindShown(const CDrawObject* object) const = 0;
  virtual int32_t GetSelectedCount() const = 0;
  virtual void SetSelectedCount(int32_t count) = 0;
  virtual void SetHighlighting(bool on) = 0;
  virtual int32_t GetHighlightColor() const = 0;
  virtual int32_t GetBackgroundColor() const = 0;
  // False for a window without a system window (a loader's or a preview's container): nothing is drawn at once.
  virtual bool HasSystemWindow() const = 0;
  virtual double GetPickTolerance() const = 0;
  virtual Box2D& GetDrawingExtents() = 0;
  // The grip marker square centred on a world point, through the window's device.
  virtual void DrawMarker(double x, double y) = 0;
  // The pen of the window's current device (nothing without a device).
  virtual void SetPen(int32_t color, int32_t style, int32_t width);

  // What node markers need of the view
  // The application is drawing a page for the printer: node markers are left out.
  virtual bool IsPrinting() const = 0;
  virtual void WorldToDevice(double x, double y, double* deviceX, double* deviceY) const = 0;
  // What the output devices need besides: the way back from device to world co-ordinates, a world length as whole
  // pixels and the system window. The defaults invert WorldToDevice as an axis-aligned scale and shift, which every
  // view of the window is; a window without a system window has no handle.
  virtual void DeviceToWorld(double deviceX, double deviceY, double* x, double* y) const;
  virtual int32_t WorldLengthToPixels(double length) const;
  virtual HWND GetWindowHandle() const { return nullptr; }
  // The client rectangle in device pixels.
  virtual RECT GetClientRectangle() const = 0;
  // Half the side of a node marker, in pixels.
  virtual int32_t GetMarkerSize() const = 0;
  // The plaster display setting: while off, plastered columns leave plaster outlines alone.
  virtual bool IsPlasterShown() const = 0;
  // The wall's own display settings: its hatch and its plaster lines; both shown without settings.
  virtual bool IsWallHatchShown() const { return true; }
  virtual bool IsWallPlasterShown() const { return true; }

  // Storeys: a plan window answers for its storey; a free drawing has none.

  // The plan window of the storey above (the one before this in the project's list); null when there is none.
  virtual CDrawingWndModel* GetPrevStoreyModel() const { return nullptr; }
  // The number of the window's storey, 0 for a free drawing.
  virtual int32_t GetStoreyNumber() const { return 0; }
  // What the element classes read of the window's settings; a window without them answers the defaults.
  // A name counter by its index (CDrawingWnd's NameCounter order: 0 columns, ...); 0 without counters.
  virtual int32_t GetNameCounter(int32_t) const { return 0; }
  // A byte of the window's object display settings (kind codes, then the sub-entries such as a column's hatch);
  // every entry shown without settings.
  virtual bool IsDisplayEntryOn(int32_t) const { return true; }
  // The window's "draw column axes" setting and the colour of those axes.
  virtual bool AreColumnAxesShown() const { return false; }
  virtual int32_t GetColumnAxisColor() const { return 1; }
  // The height of the window's storey; 0 for a free drawing.
  virtual double GetStoreyHeight() const { return 0; }
  // What undo records need of the window. A window without these parts leaves each a no-op (false where asked).
  // A text for the status bar.
  virtual void ShowStatusText(LPCSTR text);
  virtual void RegenerateAll() {}
  // Joins every node at the node's place into it; drops the nodes that no longer hold a member.
  virtual void MergeNodesAt(CNode* node);
  virtual void PurgeUnusedNodes();
  // The axis border follows the contour and the margins.
  virtual void ComputeLimits() {}
  // The view zoomed to a rectangle x0, y0, x1, y1 (a new zoom-history entry), or back to the previous entry.
  virtual void ZoomWindow(const std::array<double, 4>& rect);
  virtual void ZoomPrevious() {}
  // Each exchanges the window's own with the one given; false when the window has none.
  virtual bool ExchangeContour(std::vector<Point2D>& contour);
  // The margins of the axis border around the contour: left, right, top, bottom.
  virtual bool ExchangeAxisMargins(std::array<double, 4>& margins);
  virtual bool ExchangeLayerTable(std::unique_ptr<CLayerTable>& table);
  // The layer selector of the window's frame shows the layer table anew.
  virtual void FillLayerCombo() {}
};

// The object lists of the binary files hand the reading window over as a CDrawingWnd, which the model cannot see
// into; the model's services convert it (CModelServices::WindowModel). Null for a null window or while no services
// that can are installed.
CDrawingWndModel* ResolveWindowModel(CDrawingWnd* window);
