// Freehand sketch lines: the mouse positions recorded while the button was held, kept as single-precision points
// and drawn as a polyline in a colour and a pen width.
#pragma once

#include <cstdint>
#include <vector>

#include "model/DrawObject.h"

class CGraphicsDevice;

class CFreehandLine : public CDrawObject {
 public:
  // Kind 42 with no recorded points, both node points at (0, 0), and the drafting defaults' colour and pen width.
  explicit CFreehandLine(CDrawingWndModel* window);

  // The class in the factories: its binary reader (null when the record is cut short or counts more points than
  // the file holds) and its maker.
  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  static void Register(bool on);

  void AddPoint(float x, float y);
  int32_t GetRecordedCount() const { return static_cast<int32_t>(m_xs.size()); }
  const std::vector<float>& GetXs() const { return m_xs; }
  const std::vector<float>& GetYs() const { return m_ys; }

  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  // The node points as the base moves them, then every recorded point, each computed in double precision and kept
  // as a float again.
  void Move(double dx, double dy, int32_t flag) override;
  void Rotate(double degrees, const Point2D& centre) override;
  // Colour and line thickness into the drafting defaults, and back.
  void StoreDefaults() override;
  void LoadDefaults() override;
  void SetLineWidth(int32_t width) override { m_lineThickness = width; }
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;

  int32_t m_lineThickness = 1;  // pen width given to the device

 private:
  void DrawLines(CGraphicsDevice& device) const;

  std::vector<float> m_xs;
  std::vector<float> m_ys;
};
