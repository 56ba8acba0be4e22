// BMP pictures placed in plans and drawings: axis-parallel, a size in metres from the lower-left corner, the picture
// read again from its file whenever the object is placed or read.
#pragma once

#include <cstdint>
#include <memory>

#include "drafting/Dib.h"
#include "model/DrawObject.h"

// Bytes of an object's path field, its terminating zero included.
inline constexpr int32_t BITMAP_PATH_SIZE = 1024;

class CBitmapObject : public CDrawObject {
 public:
  // Kind 33 with one node point at (0, 0), the size and path of the bitmap settings, and no picture.
  explicit CBitmapObject(CDrawingWndModel* window);

  // The class in the factories: its binary reader (null when the record is cut short), which loads the picture,
  // and its maker.
  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  static void Register(bool on);

  // Keeps the first BITMAP_PATH_SIZE - 1 characters.
  void SetPath(LPCSTR path);
  LPCSTR GetPath() const { return m_path; }
  const CDib* GetPicture() const { return m_picture.get(); }

  // The picture stretched over its rectangle; the rectangle is the pick area, picture or not.
  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  void Erase() override;
  void ConnectNodes() override { UpdatePoints(); }
  void StoreDefaults() override;
  void LoadDefaults() override;
  // The picture read again from the path, the plan angle 0 and the extents recomputed.
  void UpdatePoints() override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;

  double m_width = 0;   // metres along +x from the corner
  double m_height = 0;  // metres along +y

 private:
  // The corners counterclockwise from the node point.
  void Corners(Point2D corners[4]) const;
  // The device rectangle of the picture; false without a window.
  bool DeviceRectangle(RECT& rect) const;

  char m_path[BITMAP_PATH_SIZE] = {};
  std::unique_ptr<CDib> m_picture;
};
