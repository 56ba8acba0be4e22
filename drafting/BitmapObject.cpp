// BMP pictures placed in plans and drawings: axis-parallel, a size in metres from the lower-left corner, the picture
// read again from its file whenever the object is placed or read.
#include "drafting/BitmapObject.h"

#include <cstring>

#include "foundation/ColourPalette.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"

// The defaults bring only size and path. The picture is loaded later, by Read for stored objects
// or by UpdatePoints, which ConnectNodes and Clone call.
CBitmapObject::CBitmapObject(CDrawingWndModel* window) : CDrawObject(window, 1) {
  SetKind(KIND_BITMAP);
  LoadDefaults();
}

// The class in the factories

CDrawObject* CBitmapObject::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  auto* object = new CBitmapObject(window);
  // A longer stored path is cut to the field; the rest of it is skipped.
  if (!object->ReadBase(stream) || !stream.ReadDouble(&object->m_width) || !stream.ReadDouble(&object->m_height) ||
      !stream.ReadString(object->m_path, BITMAP_PATH_SIZE)) {
    delete object;
    return nullptr;
  }
  // Corners and DeviceRectangle read point 0 without a check, so a record that came without points
  // gets one here.
  if (object->m_pointCount < 1) object->AddNodePoints(1);
  object->m_picture = std::make_unique<CDib>(object->m_path);
  return object;
}

CDrawObject* CBitmapObject::Make(CDrawingWndModel* window, int32_t) { return new CBitmapObject(window); }

void CBitmapObject::Register(bool on) {
  RegisterObjectReader(KIND_BITMAP, on ? Read : nullptr);
  RegisterObjectMaker(KIND_BITMAP, on ? Make : nullptr);
}

void CBitmapObject::SetPath(LPCSTR path) {
  // Clearing the whole field first leaves no rest of a longer old path and keeps the last byte
  // zero, which strncpy alone would not guarantee. `path` must therefore not point into this
  // object's own field. Null gives an empty path.
  std::memset(m_path, 0, sizeof m_path);
  if (path) std::strncpy(m_path, path, sizeof m_path - 1);
}

// Drawing

void CBitmapObject::Corners(Point2D corners[4]) const {
  // The fixed order around the rectangle lets DrawPreview join neighbouring entries into an
  // outline.
  const double x = m_x[0], y = m_y[0];
  corners[0] = Point2D{x, y};
  corners[1] = Point2D{x + m_width, y};
  corners[2] = Point2D{x + m_width, y + m_height};
  corners[3] = Point2D{x, y + m_height};
}

bool CBitmapObject::DeviceRectangle(RECT& rect) const {
  if (!m_window) return false;
  double left = 0, top = 0;
  // World y grows upwards and device y downwards, so the device's top-left is the world's
  // upper-left corner: for a node at (2,3) and a height of 4, the point (2,7) is converted.
  m_window->WorldToDevice(m_x[0], m_y[0] + m_height, &left, &top);
  // The cast drops the fraction of a pixel; the far sides are then added as whole pixel lengths.
  const auto x = static_cast<LONG>(left), y = static_cast<LONG>(top);
  rect = RECT{x, y, x + m_window->WorldLengthToPixels(m_width), y + m_window->WorldLengthToPixels(m_height)};
  return true;
}

void CBitmapObject::Draw() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  RECT rect{};
  HDC dc = device->GetDC();
  // A missing device context or picture skips only the painting; the pick area below is still
  // passed on.
  if (dc && m_picture && DeviceRectangle(rect))
    m_picture->DrawStretched(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  Point2D corners[4];
  Corners(corners);
  device->PickArea(corners, 4);
}

void CBitmapObject::Erase() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  RECT rect{};
  if (device->GetDC() && DeviceRectangle(rect)) {
    BYTE red = 0, green = 0, blue = 0;
    ColorIndexToRGB(m_window->GetBackgroundColor(), red, green, blue);
    // The brush belongs to this function and is deleted once the rectangle is filled, otherwise
    // each erase would use up a GDI handle.
    HBRUSH brush = ::CreateSolidBrush(RGB(red, green, blue));
    device->FillRect(&rect, brush);
    ::DeleteObject(brush);
  }
  Point2D corners[4];
  Corners(corners);
  device->PickArea(corners, 4);
}

void CBitmapObject::DrawPreview() {
  if (HasStatus(OBJECT_NO_PREVIEW) || !m_window) return;
  CGraphicsDevice* device = m_window->GetDevice();
  if (!device) return;
  Point2D corners[4];
  Corners(corners);
  // Draws the outline only, without the picture. The modulo closes it: side 3 runs from corner 3
  // back to corner 0.
  for (int i = 0; i < 4; ++i) device->Line(corners[i].x, corners[i].y, corners[(i + 1) % 4].x, corners[(i + 1) % 4].y);
}

void CBitmapObject::DrawGrips() {
  if (!m_window) return;
  // The markers use the stored extents, not Corners, so after a change of size they move only once
  // the extents are recomputed.
  m_window->DrawMarker(m_extents.minX, m_extents.minY);
  m_window->DrawMarker(m_extents.maxX, m_extents.minY);
  m_window->DrawMarker(m_extents.maxX, m_extents.maxY);
  m_window->DrawMarker(m_extents.minX, m_extents.maxY);
}

CDrawObject* CBitmapObject::Clone() const {
  auto* copy = new CBitmapObject(m_window);
  CopyBaseTo(copy);
  copy->m_width = m_width;
  copy->m_height = m_height;
  copy->SetPath(m_path);
  // Comes last because it loads from the path just set. The copy thereby opens a picture of its
  // own, as a unique_ptr cannot be shared.
  copy->UpdatePoints();
  return copy;
}

// Defaults and the picture

void CBitmapObject::StoreDefaults() {
  // Without the settings object there is nowhere to store, and nothing happens.
  if (!g_objectSettings) return;
  CBitmapSettings& settings = g_objectSettings->m_bitmap;
  settings.m_width = m_width;
  settings.m_height = m_height;
  std::memset(settings.m_path, 0, sizeof settings.m_path);
  std::strncpy(settings.m_path, m_path, sizeof settings.m_path - 1);
}

void CBitmapObject::LoadDefaults() {
  if (!g_objectSettings) return;
  const CBitmapSettings& settings = g_objectSettings->m_bitmap;
  m_width = settings.m_width;
  m_height = settings.m_height;
  // The settings' field need not end within its bytes, and is longer than the object's.
  char path[sizeof settings.m_path + 1] = {};
  // The buffer is one byte longer than the field and starts zeroed, so even a completely filled
  // field ends in a zero before SetPath reads it as a string.
  std::memcpy(path, settings.m_path, sizeof settings.m_path);
  SetPath(path);
}

void CBitmapObject::UpdatePoints() {
  // The previous picture is freed when the new one takes its place, so pointers from GetPicture do
  // not outlive this call.
  m_picture = std::make_unique<CDib>(m_path);
  SetPlanAngle(0);
  RecomputeExtent();
}

// Stored form

void CBitmapObject::Write(CBinaryFile* binary, CGpdFile*) {
  if (!binary) return;
  // Same field order as in Read. The picture itself is not stored, only its path, so the file must
  // still be there when the object is read again.
  WriteBase(*binary);
  binary->WriteDouble(m_width);
  binary->WriteDouble(m_height);
  binary->WriteString(m_path);
}
