// The one drawing interface of the model: every object draws through its window's current device, which decides
// what drawing means in that pass (screen, paint, bitmap, explode, hit test, extents, pick).
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

class CGraphicsDevice;
class CLayer;
class CLayerTable;
struct DrawingTables;
struct LineTypeEntry;
struct TextItem;

// Type codes of the devices (3 is not used).
inline constexpr int32_t DEVICE_SCREEN = 1;
inline constexpr int32_t DEVICE_PAINT = 2;
inline constexpr int32_t DEVICE_BITMAP = 4;
inline constexpr int32_t DEVICE_EXPLODE = 5;
inline constexpr int32_t DEVICE_HIT_TEST = 6;
inline constexpr int32_t DEVICE_EXTENTS = 7;
inline constexpr int32_t DEVICE_PICK = 8;

// Pen styles as the device context knows them; a fresh device holds the null pen.
inline constexpr int32_t DEVICE_PEN_SOLID = 0;
inline constexpr int32_t DEVICE_PEN_NULL = 5;
// A colour the device has not been given yet.
inline constexpr int32_t DEVICE_NO_COLOR = -1;

// Edge-hide bits of a quad: edge 1-2, 2-3, 3-4, 4-1.
inline constexpr int32_t QUAD_HIDE_EDGE_12 = 1;
inline constexpr int32_t QUAD_HIDE_EDGE_23 = 2;
inline constexpr int32_t QUAD_HIDE_EDGE_34 = 4;
inline constexpr int32_t QUAD_HIDE_EDGE_41 = 8;

// Four corners of a face (the z of each is not read) and the edges that are not drawn.
struct QuadRecord {
  Point3D corners[4];
  int32_t hiddenEdges;
};

// What a device needs of the drawing window it serves: its layer table, its drawing tables (the line types and the
// pattern state the dashed primitives draw with), whether it is drawing selected objects in the highlight colour,
// and its current output device, which a pass replaces for its duration. The drawing window implements it.
class CDeviceWindow {
 public:
  virtual ~CDeviceWindow() = default;
  virtual CLayerTable* GetLayerTable() const = 0;
  virtual DrawingTables* GetDrawingTables() const = 0;
  virtual bool IsHighlighting() const = 0;
  virtual CGraphicsDevice* GetDevice() const = 0;
  virtual void SetDevice(CGraphicsDevice* device) = 0;
};

// Installs a device as the window's current device for one pass and puts the previous one back at the end.
class CDevicePass {
 public:
  CDevicePass(CDeviceWindow* window, CGraphicsDevice* device);
  ~CDevicePass();
  CDevicePass(const CDevicePass&) = delete;
  CDevicePass& operator=(const CDevicePass&) = delete;

 private:
  CDeviceWindow* m_window;
  CGraphicsDevice* m_previous;
};

class CGraphicsDevice {
 public:
  CGraphicsDevice(CDeviceWindow* window, int32_t type);
  virtual ~CGraphicsDevice();
  CGraphicsDevice(const CGraphicsDevice&) = delete;
  CGraphicsDevice& operator=(const CGraphicsDevice&) = delete;

  // World primitives: metres, angles in degrees counterclockwise. The base draws nothing.
  virtual void BeginDraw();
  virtual void EndDraw();
  virtual void Line(double x1, double y1, double x2, double y2);
  virtual void Circle(double cx, double cy, double radius);
  virtual void Arc(double cx, double cy, double radius, double startAngle, double endAngle);
  // Every edge whose hide bit is clear, moved by (dx, dy).
  virtual void Quad(const QuadRecord& quad, double dx, double dy);
  // As Line, Circle and Arc, in the current line type.
  virtual void StyledLine(double x1, double y1, double x2, double y2);
  virtual void StyledCircle(double cx, double cy, double radius);
  virtual void StyledArc(double cx, double cy, double radius, double startAngle, double endAngle);
  // Devices may move the item (its offset) while they work on it.
  virtual void Text(TextItem& item);
  // A filled outline; the base draws its edges, the last back to the first. Returns the count.
  virtual int32_t Polygon(const Point2D* points, int32_t count);
  // A filled hatch, for the explode device; the others ignore it.
  virtual void HatchArea(const double* xs, const double* ys, int32_t count, int32_t attributeA, int32_t color,
                         int32_t attributeC);
  virtual void HatchAreaPoints(const Point2D* points, int32_t count, int32_t attributeA, int32_t color,
                               int32_t attributeC);

  // Device-unit operations (pixels of the device context).
  // The region of a polygon given in device units, cut first to what the device can show (the clip box of its
  // context, or without one the largest page a device has): a far corner costs no scan of rows nobody sees, nor a
  // cast of a number beyond an integer. Null when nothing of it is left; the caller deletes it.
  HRGN PolygonRegion(const std::vector<Point2D>& points);
  virtual void FillRegion(HRGN region, HBRUSH brush);
  virtual void FillRect(const RECT* rect, HBRUSH brush);
  virtual void RawPolyline(const POINT* points, int32_t count);
  virtual void RawMoveTo(int32_t x, int32_t y);
  virtual void RawLineTo(int32_t x, int32_t y);
  virtual void FocusRect(const RECT* rect);
  // The bounding rectangle, then the start and end radial points.
  virtual void Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart,
                   int32_t xEnd, int32_t yEnd);
  // Returns 1.
  virtual int32_t SetDrawMode(int32_t rop2);
  // The previous flags where a device context is behind the device; 0 for the base.
  virtual UINT SetTextAlign(UINT flags);
  // Null: no device context behind the base.
  virtual HDC GetDC();

  // A filled area and a hole in it, declared for the measuring devices; output devices ignore them.
  virtual void PickArea(const Point2D* points, int32_t count);
  virtual void PickHole(const Point2D* points, int32_t count);

  virtual void BeginBuffered();
  virtual void Present();
  virtual void EndBuffered();

  // Realise the cached attribute on the device context; called by the setters when it changed.
  virtual void ApplyPen();
  virtual void ApplyBackColor();
  virtual void ApplyBrush();
  virtual void ApplyTextColor();

  // State

  // The window's layer with that id (its first layer when there is none with it); copies its on and grey flags.
  void SetLayer(int32_t layerId);
  // Overrides the current layer's on flag until the next SetLayer: a pass that must reach every shape (or none)
  // whatever its layer says.
  void SetLayerOn(bool on) { m_layerOn = on ? 1 : 0; }
  // Loads the line type into the window's pattern state; nothing when it is already the current one.
  void SetLinetype(const LineTypeEntry* lineType);
  // The cached setters realise only on a change of the values, of the layer's grey flag or of the window's
  // highlighting since the attribute was last realised.
  void SetPen(int32_t color, int32_t style, int32_t width);
  void SetBrush(int32_t color);
  void SetTextColor(int32_t color);
  void SetBackColor(int32_t color);
  // Forget what was realised, so that the next setter call realises; run whenever a device context comes or goes.
  void ResetCache();

  // Moves the item's position across its angle by its offset.
  static void ApplyTextOffset(TextItem& item);
  // The four corners of the text's box, after the offset has been applied to the item.
  static void GetTextBox(TextItem& item, Point2D corners[4]);

  int32_t GetType() const { return m_type; }
  bool IsMeasuring() const { return m_measuring != 0; }
  bool HasVisibleOutput() const { return m_visibleOutput != 0; }
  CDeviceWindow* GetWindow() const { return m_window; }
  const LineTypeEntry* GetLinetype() const { return m_lineType; }
  CLayer* GetLayer() const { return m_layer; }
  bool IsLayerOn() const { return m_layerOn != 0; }
  bool IsLayerGrey() const { return m_layerGrey != 0; }
  int32_t GetPenColor() const { return m_penColor; }
  int32_t GetBrushColor() const { return m_brushColor; }
  int32_t GetTextColor() const { return m_textColor; }
  int32_t GetBackColor() const { return m_backColor; }
  int32_t GetPenStyle() const { return m_penStyle; }
  int32_t GetPenWidth() const { return m_penWidth; }

 protected:
  // Indices of the realised-state pairs.
  enum RealisedAttribute { REALISED_PEN = 0, REALISED_BRUSH = 1, REALISED_BACK = 2, REALISED_TEXT = 3 };
  // True (and the pair updated) when the attribute must be realised for the window's present state.
  bool NeedsRealising(RealisedAttribute attribute, bool valuesChanged);

  int32_t m_type;
  BYTE m_measuring = 0;
  BYTE m_visibleOutput = 1;
  const LineTypeEntry* m_lineType = nullptr;
  CLayer* m_layer = nullptr;
  BYTE m_layerOn = 1;
  BYTE m_layerGrey = 0;
  CDeviceWindow* m_window;
  int32_t m_penColor = DEVICE_NO_COLOR;
  int32_t m_brushColor = DEVICE_NO_COLOR;
  int32_t m_textColor = DEVICE_NO_COLOR;
  int32_t m_backColor = DEVICE_NO_COLOR;
  int32_t m_penStyle = DEVICE_PEN_NULL;
  int32_t m_penWidth = 1;
  // Per attribute (pen, brush, background, text): the layer grey flag and the window's highlighting when it was
  // last realised; 2 means never, so that the first request always realises.
  BYTE m_realised[8] = {2, 2, 2, 2, 2, 2, 2, 2};
};
