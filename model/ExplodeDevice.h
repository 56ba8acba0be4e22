// The device that turns drawing into geometry: every primitive drawn through it becomes a plain line, circle, arc,
// text or hatch object of a target window.
#pragma once

#include <cstdint>

#include "model/GraphicsDevice.h"

class CDrawObject;
class CDrawingWndModel;
class CLayer;

class CExplodeDevice : public CGraphicsDevice {
 public:
  // `source` is the window whose objects draw through the device; `target` receives the new objects.
  CExplodeDevice(CDrawingWndModel* source, CDrawingWndModel* target);
  ~CExplodeDevice() override;

  void Line(double x1, double y1, double x2, double y2) override;
  void Circle(double cx, double cy, double radius) override;
  void Arc(double cx, double cy, double radius, double startAngle, double endAngle) override;
  void Quad(const QuadRecord& quad, double dx, double dy) override;
  void StyledLine(double x1, double y1, double x2, double y2) override;
  void StyledCircle(double cx, double cy, double radius) override;
  void StyledArc(double cx, double cy, double radius, double startAngle, double endAngle) override;
  // Only the text's first line; the item's text is cut at its first carriage return.
  void Text(TextItem& item) override;
  void HatchArea(const double* xs, const double* ys, int32_t count, int32_t attributeA, int32_t color,
                 int32_t attributeC) override;
  void HatchAreaPoints(const Point2D* points, int32_t count, int32_t attributeA, int32_t color,
                       int32_t attributeC) override;

  CDrawingWndModel* GetTarget() const { return m_target; }
  // Copied into the reserved field of every object made from now on.
  void SetCarriedValue(int32_t value) { m_carriedValue = value; }
  int32_t GetCarriedValue() const { return m_carriedValue; }

 private:
  void MakeLine(double x1, double y1, double x2, double y2, LPCSTR lineType);
  void MakeCircle(double cx, double cy, double radius, LPCSTR lineType);
  void MakeArc(double cx, double cy, double radius, double startAngle, double endAngle, LPCSTR lineType);
  // The carried value and the layer of the same name in the target window.
  void Adopt(CDrawObject* object);
  LPCSTR StyledName() const;

  CDrawingWndModel* m_source;
  CDrawingWndModel* m_target;
  int32_t m_carriedValue = 0;
};

// Moves the object onto the target window's layer named (in any letter case) as the source window's layer with that
// id. Returns the target layer, or null (the object untouched) when either window has no such layer.
CLayer* MapLayerBetweenModels(CDrawObject* object, CDrawingWndModel* source, CDrawingWndModel* target, int32_t layerId);
