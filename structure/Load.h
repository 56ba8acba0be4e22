// A user-placed load: a point load at one node point or a linear load along two, each with its dead and live value.
#pragma once

#include <cstdint>

#include "model/DrawObject.h"

inline constexpr int32_t LOAD_TYPE_POINT = 0;
inline constexpr int32_t LOAD_TYPE_LINEAR = 1;

class CLoad : public CDrawObject {
 public:
  // A load of the type with the defaults of the load block.
  CLoad(CDrawingWndModel* window, int32_t loadType);
  // The read constructor: the base record, then the load's own fields. A cut record sets the stream's read failure.
  CLoad(CBinaryFile& stream, CDrawingWndModel* window);

  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  // A linear load first; the file's base keys decide the point count.
  static CDrawObject* ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t subtype);
  // The readers and the maker under kind 36.
  static void Register();
  static void Unregister();

  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  void StoreDefaults() override;
  void LoadDefaults() override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;
  double GetMeasureField(LPCSTR key) const override;

  // The base keys, then the load's.
  bool ReadKeys(const CGpdFile& stream);
  // A point load counts the ordinary beams and the columns of its window whose outline holds its point.
  void CountSupports();

  int32_t m_loadType = LOAD_TYPE_POINT;
  double m_g = 0;              // dead load: kg, or kg/m along a linear load
  double m_q = 0;              // live load, same units
  int32_t m_supportCount = 0;  // not kept in files
  BYTE m_useEccentricity = 0;  // DISP: the moments of the point loads' eccentricity are used

 private:
  // Where the texts and the arrow stand: the point, or the middle of the line.
  Point2D AnchorPoint() const;
};
