// The hatch: a closed boundary, its own or a slab's, filled with two families of parallel lines, with the tiles of a
// pattern file or with a bitmap pattern brush, holes left unfilled; the fill is kept until the region changes.
#pragma once

#include <cstdint>
#include <vector>

#include "drafting/HatchPattern.h"
#include "foundation/GeometryRecords.h"
#include "model/DrawObject.h"

// Types: the fill a hatch was created with.
inline constexpr BYTE HATCH_TYPE_LINES = 1;     // "Parametrik Tarama"
inline constexpr BYTE HATCH_TYPE_PATTERN = 22;  // "Tanımlı Tarama"
inline constexpr BYTE HATCH_TYPE_BITMAP = 23;   // "Bitmap Tarama"
// Bytes of the pattern file name, its NUL included.
inline constexpr int32_t HATCH_FILE_NAME_SIZE = 128;
// Beyond this many tiles a pattern fill would take too long to compute: such a hatch draws no lines.
inline constexpr double HATCH_MAX_TILES = 1e6;
// Beyond this many lines in one pass of a line family (a spacing tiny against the boundary) the family draws none.
inline constexpr double HATCH_MAX_LINES_PER_PASS = 1e6;

// A closed polygon and a polygon with holes, owning their points; the clippers take views of them.
using HatchPolygon = std::vector<Point2D>;
struct HatchArea {
  HatchPolygon outer;
  std::vector<HatchPolygon> holes;
};

// The node points are the boundary (a slab parent's, copied at every regeneration).
class CHatch : public CDrawObject {
 public:
  // Kind 11 with no node points, the hatch settings, an empty fill and region, dirty.
  explicit CHatch(CDrawingWndModel* window);
  ~CHatch() override;

  // The class in the factories: its binary reader (null when the body is cut short or holds a count the rest of the
  // file cannot hold; the pattern file is not read) and its maker.
  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  static void Register(bool on);

  // The pattern's lines turned by the angle and multiplied by scale times the pattern's default scale.
  void TransformPattern();
  // The outer contour (offset when asked) and the holes: the stored ones, and for a slab parent its openings and the
  // library blocks on it that lie wholly inside it.
  HatchArea BuildRegion() const;
  // The fill of types 1 and 22 for the current region.
  void FillLineFamilies();
  void FillPattern();

  void SetPatternFileName(LPCSTR name);
  LPCSTR GetPatternFileName() const { return m_patternFile; }
  const std::vector<Segment2D>& GetFill() const { return m_fill; }
  const HatchArea& GetRegion() const { return m_region; }
  bool IsDirty() const { return m_dirty; }
  void MarkDirty() { m_dirty = true; }

  void Detach() override;
  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  bool SnapMidPoint(Point2D&, bool) override { return false; }
  bool SnapEndPoint(Point2D& point, bool recordNode) override;
  bool SnapNearestPoint(Point2D&, bool) override { return false; }
  void Erase() override;
  void FinishGeometry() override;
  void Connect() override;
  void StoreDefaults() override;
  void LoadDefaults() override;
  CDrawObject* SplitAt(CNode*, int32_t) override { return nullptr; }
  // The model's creators: the type, the background colour and the bitmap id.
  void SetHatchValues(int32_t type, int32_t background, int32_t bitmapId) override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;

  BYTE m_type = HATCH_TYPE_LINES;
  int32_t m_background = 7;
  double m_familyAngle = 90;  // degrees, the second family against the first
  double m_spacing1 = 0.4;    // metres
  double m_spacing2 = 0.4;
  double m_angle = 0;  // degrees, counterclockwise
  double m_scale = 1;
  double m_offset = 0;  // metres; positive moves the outer contour outwards
  int32_t m_bitmapId = 25005;
  CHatchPattern m_pattern;
  CHatchPattern m_transformed;
  std::vector<HatchPolygon> m_storedHoles;

 private:
  // One family of lines at the direction angle, `spacing` apart, both ways from the line through the lower-left
  // corner of the boundary's box, over 1.3 times the box's larger side.
  void FillFamily(double degrees, double spacing, double reach, const Point2D& corner);
  void DrawBitmapFill();
  bool ReadBody(CBinaryFile& stream);
  struct Unconstructed {};
  // Kind 11 without defaults, for the reader, which must not open the pattern file.
  CHatch(CDrawingWndModel* window, Unconstructed);

  char m_patternFile[HATCH_FILE_NAME_SIZE] = {};
  std::vector<Segment2D> m_fill;
  HatchArea m_region;
  bool m_dirty = true;
};
