// The block: one object holding a whole generated drawing as plain line, circle and text records plus whole drawing
// objects, drawn, moved, rotated, exploded and stored together.
#include "drafting/Block.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "drafting/DraftingRecord.h"
#include "drafting/Line.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSet.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/ExplodeDevice.h"
#include "model/GraphicsDevice.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "shell/DrawingWnd.h"

namespace {

// The longest face name a font takes, without its NUL.
constexpr size_t kFaceLength = LF_FACESIZE - 1;

// Equal within the relative tolerance (of the second point) or within 1e-7 absolute.
bool SameEnds(double x1, double y1, double x2, double y2) {
  // The relative tolerance grows with the second point: at x2 = 999 the two x values may differ by
  // 1000 * GEOM_EPS, which is 1e-4, while near zero it shrinks to about GEOM_EPS. Both x and y
  // must pass within the same test.
  const bool relative =
      std::fabs(x1 - x2) <= (std::fabs(x2) + 1) * GEOM_EPS && std::fabs(y1 - y2) <= (std::fabs(y2) + 1) * GEOM_EPS;
  return relative || (std::fabs(x1 - x2) <= GEOM_EPS && std::fabs(y1 - y2) <= GEOM_EPS);
}

// The copy comes from malloc because TextDeleter releases it with free. A null text stays null,
// and a failed allocation also gives null, so users of a record must expect a text without a
// string.
char* CopyText(const char* text) {
  if (!text) return nullptr;
  const size_t length = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(std::malloc(length));
  if (copy) std::memcpy(copy, text, length);
  return copy;
}

// At most 31 characters of the name, the rest of the field zeroed, so that a font always finds its NUL.
void CopyFace(char (&face)[BLOCK_FACE_SIZE], const char* name) {
  // The whole field is cleared, not just the byte after the name, because Write puts all
  // BLOCK_FACE_SIZE bytes into the file.
  std::memset(face, 0, sizeof face);
  if (!name) return;
  for (size_t i = 0; i < kFaceLength && name[i]; ++i) face[i] = name[i];
}

// Turns the point about (0, 0). For a record's relative co-ordinates that origin is the block's
// insertion point, which is what Rotate relies on.
void RotateInPlace(double& x, double& y, double degrees) {
  Point2D turned{};
  RotateVector(Point2D{x, y}, turned, degrees);
  x = turned.x;
  y = turned.y;
}

}  // namespace

// The string and its record come from different allocators, malloc and new, so each needs its own
// release. A plain delete of the record would leak the string.
void CBlock::TextDeleter::operator()(BlockText* text) const {
  if (!text) return;
  std::free(text->text);
  delete text;
}

CBlock::CBlock(CDrawingWndModel* window) : CDrawObject(window, 1) {
  SetKind(KIND_BLOCK);
  m_reserved = DRAFTING_RESERVED_WORD;
}

CBlock::~CBlock() {
  // The list holds bare pointers, so the block deletes each sub-object itself before the list
  // drops its nodes. This is why a sub-object must not also stay in a window's object table.
  for (const CListNode* node = m_objects.GetHeadNode(); node; node = node->next)
    delete static_cast<CDrawObject*>(node->item);
  m_objects.RemoveAll();
}

// The class in the factories

CDrawObject* CBlock::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  auto* block = new CBlock(window);
  // The point count is checked between the base and the body because the rest of the class reads
  // m_x[0] and m_y[0] without a test. On failure the stream is marked failed, and deleting the
  // block frees whatever records were already taken in.
  if (!block->ReadBase(stream) || block->GetPointCount() < 1 || !block->ReadBody(stream)) {
    stream.FailRead();
    delete block;
    return nullptr;
  }
  return block;
}

void CBlock::Register(bool on) { RegisterObjectReader(KIND_BLOCK, on ? Read : nullptr); }

// Takes lines, circles, texts and sub-objects in exactly the order Write puts them out. The two
// must change together, since a field added on one side shifts everything after it.
bool CBlock::ReadBody(CBinaryFile& stream) {
  // Each count is held against what the rest of the file can still hold, so that a lying count fails at once.
  int32_t count = 0;
  // The remaining bytes are asked for after the count itself has been read. With 100 bytes left,
  // at most 100 / 40 = 2 lines can follow, so a count of 3 is refused before anything is
  // allocated.
  if (!stream.ReadInt(&count) || count < 0 || count > stream.GetRemaining() / BLOCK_LINE_BYTES) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto line = std::make_unique<BlockLine>();
    // The reserved word is read only to keep the stream in step: four doubles, the colour and this
    // word make the 40 bytes of BLOCK_LINE_BYTES.
    int32_t reserved = 0;
    if (!stream.ReadDouble(&line->x1) || !stream.ReadDouble(&line->y1) || !stream.ReadDouble(&line->x2) ||
        !stream.ReadDouble(&line->y2) || !stream.ReadInt(&line->color) || !stream.ReadInt(&reserved))
      return false;
    m_lines.push_back(std::move(line));
  }
  if (!stream.ReadInt(&count) || count < 0 || count > stream.GetRemaining() / BLOCK_CIRCLE_BYTES) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto circle = std::make_unique<BlockCircle>();
    int32_t reserved = 0;
    if (!stream.ReadDouble(&circle->cx) || !stream.ReadDouble(&circle->cy) || !stream.ReadDouble(&circle->radius) ||
        !stream.ReadInt(&circle->color) || !stream.ReadInt(&reserved))
      return false;
    m_circles.push_back(std::move(circle));
  }
  // A text record is followed by at least the null flag of its string.
  if (!stream.ReadInt(&count) || count < 0 || count > stream.GetRemaining() / (BLOCK_TEXT_BYTES + 1)) return false;
  for (int32_t i = 0; i < count; ++i) {
    // The record starts zeroed and is owned from the first moment, so an early return below frees
    // it correctly while its string is still null.
    std::unique_ptr<BlockText, TextDeleter> text(new BlockText{});
    int32_t slot = 0, reserved = 0;
    char face[BLOCK_FACE_SIZE] = {};
    // The fixed part adds up to BLOCK_TEXT_BYTES: three doubles (24), the slot (4), the face (36),
    // the height (8) and four words (16) make 88. The slot's value is dropped, because the string
    // is read separately after the record.
    if (!stream.ReadDouble(&text->x) || !stream.ReadDouble(&text->y) || !stream.ReadDouble(&text->angle) ||
        !stream.ReadInt(&slot) || !stream.ReadBytes(face, BLOCK_FACE_SIZE) || !stream.ReadDouble(&text->height) ||
        !stream.ReadInt(&text->color) || !stream.ReadInt(&text->verticalAlign) ||
        !stream.ReadInt(&text->horizontalAlign) || !stream.ReadInt(&reserved))
      return false;
    // A field without a NUL in its first 32 bytes would run past the font's face.
    face[kFaceLength] = '\0';
    // Going through CopyFace rather than copying the field as it is clears any bytes the file had
    // after the name's NUL, so they are not written out again.
    CopyFace(text->face, face);
    if (!stream.ReadStringAlloc(&text->text)) return false;
    m_texts.push_back(std::move(text));
  }
  // Readers of the sub-objects know the shell's window; a window of another kind (a loader's) is given afterwards.
  const bool read = ReadObjectList(nullptr, &m_objects, stream, dynamic_cast<CDrawingWnd*>(m_window), false);
  for (const CListNode* node = m_objects.GetHeadNode(); node; node = node->next)
    SetObjectWindow(static_cast<CDrawObject*>(node->item), m_window);
  return read && !stream.HasReadFailed();
}

// Filling

void CBlock::AddLine(double x1, double y1, double x2, double y2, int32_t color) {
  // A line too short to keep is dropped silently, so the line count need not rise. Otherwise the
  // insertion point is subtracted: with it at (100, 50), a line from (110, 50) to (120, 60) is
  // stored as (10, 0) to (20, 10).
  if (SameEnds(x1, y1, x2, y2)) return;
  m_lines.push_back(std::make_unique<BlockLine>(BlockLine{x1 - m_x[0], y1 - m_y[0], x2 - m_x[0], y2 - m_y[0], color}));
}

void CBlock::AddLineIfNew(double x1, double y1, double x2, double y2, int32_t color) {
  // The ends are made relative first, to compare them with the stored lines. One existing line
  // must hold both ends: beside a line from 0 to 10, one from 2 to 5 is skipped, but one from 5 to
  // 15 is added whole, overlap included.
  const Point2D first{x1 - m_x[0], y1 - m_y[0]};
  const Point2D second{x2 - m_x[0], y2 - m_y[0]};
  for (const auto& line : m_lines) {
    if (line->color != color) continue;
    Segment2D existing{};
    existing.Set(line->x1, line->y1, line->x2, line->y2);
    if (PointOnSegment(existing, first) && PointOnSegment(existing, second)) return;
  }
  // The absolute ends are passed on, not first and second, because AddLine subtracts the insertion
  // point itself.
  AddLine(x1, y1, x2, y2, color);
}

// The record's co-ordinates must already be relative to the insertion point; nothing is subtracted
// here, unlike in AddLine.
void CBlock::AddLineRecord(BlockLine line) {
  if (std::fabs(line.x1 - line.x2) <= GEOM_EPS && std::fabs(line.y1 - line.y2) <= GEOM_EPS) return;
  m_lines.push_back(std::make_unique<BlockLine>(line));
}

int32_t CBlock::AddLineEntity(double x1, double y1, double x2, double y2, int32_t color, LPCSTR lineType) {
  // Sub-objects keep absolute plan co-ordinates, so the insertion point is not subtracted as it is
  // for records. The handle is assigned before AddObject, which looks the object up by it, and the
  // extents are computed once both ends and the width are set.
  auto* line = new CLine(m_window);
  line->SetNodeXY(0, x1, y1);
  line->SetNodeXY(1, x2, y2);
  line->m_color = color;
  line->SetLineWidth(1);
  line->SetLinetype(FindLineType(lineType));
  line->AssignHandle();
  line->UpdatePoints();
  line->RecomputeExtent();
  return AddObject(line);
}

BlockCircle* CBlock::AddCircle(double cx, double cy, double radius, int32_t color) {
  // Each circle has its own allocation, so the returned pointer stays valid when the vector grows.
  // The block still owns the circle, and the pointer dies with it.
  m_circles.push_back(std::make_unique<BlockCircle>(BlockCircle{cx - m_x[0], cy - m_y[0], radius, color}));
  return m_circles.back().get();
}

void CBlock::AddCircleIfNew(double cx, double cy, double radius, int32_t color) {
  const double x = cx - m_x[0];
  const double y = cy - m_y[0];
  for (const auto& circle : m_circles) {
    // The centre is compared within a fixed GEOM_EPS, the radius within a tolerance that grows
    // with it. A circle differing only in colour counts as new.
    if (circle->color == color && std::fabs(circle->cx - x) <= GEOM_EPS && std::fabs(circle->cy - y) <= GEOM_EPS &&
        std::fabs(circle->radius - radius) <= (1 + std::fabs(circle->radius)) * GEOM_EPS)
      return;
  }
  AddCircle(cx, cy, radius, color);
}

int32_t CBlock::AddText(LPCSTR text, double x, double y, double height, LPCSTR face, double angle, int32_t color,
                        int32_t horizontalAlign, int32_t verticalAlign) {
  std::unique_ptr<BlockText, TextDeleter> record(new BlockText{});
  record->x = x - m_x[0];
  record->y = y - m_y[0];
  record->angle = angle;
  // A null text still makes a record and takes an index; DrawPreview later skips its box.
  record->text = CopyText(text);
  CopyFace(record->face, face);
  record->height = height;
  record->color = color;
  record->verticalAlign = verticalAlign;
  record->horizontalAlign = horizontalAlign;
  m_texts.push_back(std::move(record));
  return GetTextCount();
}

BlockText* CBlock::OffsetLastText(double distance) {
  if (m_texts.empty()) return nullptr;
  BlockText* text = m_texts.back().get();
  // The direction is the text's angle plus 90 degrees. A text at 0 degrees moves by (0, distance),
  // one at 90 degrees by (-distance, 0), and a negative distance goes the opposite way.
  const double a = (text->angle + 90) * DEG_TO_RAD;
  text->x += distance * std::cos(a);
  text->y += distance * std::sin(a);
  return text;
}

int32_t CBlock::AddObject(CDrawObject* object) {
  if (!object) return GetObjectCount();
  CObjectSet* table = m_window ? m_window->GetObjectTable() : nullptr;
  // The pointer is compared as well as the handle, so that another object stored under the same
  // handle is not taken out. An entry left for this object would dangle once the block deletes it.
  if (table && table->Find(object->GetHandle()) == object) table->Remove(object->GetHandle());
  m_objects.Append(object);
  return GetObjectCount();
}

int32_t CBlock::GetItemCount() const { return GetLineCount() + GetCircleCount() + GetTextCount() + GetObjectCount(); }

// Placing

void CBlock::MoveTo(double x, double y) {
  // The delta must be taken before the insertion point changes. From (10, 10) to (15, 8) it is (5,
  // -2). Only the sub-objects need it, as the records follow the insertion point by themselves.
  const double dx = x - m_x[0];
  const double dy = y - m_y[0];
  for (const CListNode* node = m_objects.GetHeadNode(); node; node = node->next)
    static_cast<CDrawObject*>(node->item)->Move(dx, dy, 0);
  SetNodeXY(0, x, y);
  RecomputeExtent();
}

void CBlock::ShiftContentsTo(double x, double y) {
  // The insertion point is set to (0, 0) for the measuring, so that the records' relative
  // co-ordinates and the extents share one origin. If the extents then start at (3, 4) and the
  // target is (0, 0), every record shifts by (-3, -4).
  const double x0 = m_x[0];
  const double y0 = m_y[0];
  SetNodeXY(0, 0, 0);
  RecomputeExtent();
  const double dx = x - m_extents.minX;
  const double dy = y - m_extents.minY;
  for (auto& line : m_lines) {
    line->x1 += dx;
    line->y1 += dy;
    line->x2 += dx;
    line->y2 += dy;
  }
  for (auto& circle : m_circles) {
    circle->cx += dx;
    circle->cy += dy;
  }
  for (auto& text : m_texts) {
    text->x += dx;
    text->y += dy;
  }
  for (const CListNode* node = m_objects.GetHeadNode(); node; node = node->next)
    static_cast<CDrawObject*>(node->item)->Move(dx, dy, 0);
  // The extents still describe the temporary position, so they are computed again after the
  // insertion point is back; DrawGrips reads them as they stand.
  SetNodeXY(0, x0, y0);
  RecomputeExtent();
}

void CBlock::SetWindow(CDrawingWndModel* window) {
  for (const CListNode* node = m_objects.GetHeadNode(); node; node = node->next)
    SetObjectWindow(static_cast<CDrawObject*>(node->item), window);
  CDrawObject::SetWindow(window);
}

// Drawing

void CBlock::MakeTextItem(const BlockText& record, TextItem& item) const {
  InitTextItem(item);
  lstrcpynA(item.font.lfFaceName, record.face, LF_FACESIZE);
  item.x = m_x[0] + record.x;
  item.y = m_y[0] + record.y;
  item.height = record.height;
  item.color = record.color;
  // The item borrows the record's string, so it must not be used after the record is changed or
  // freed.
  item.text = record.text;
  item.angle = record.angle;
  item.horizontalAlign = record.horizontalAlign;
  item.verticalAlign = record.verticalAlign;
}

void CBlock::DrawRecords(int32_t color) {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  const double x0 = m_x[0];
  const double y0 = m_y[0];
  for (const auto& line : m_lines) {
    // Only a negative colour means the record's own; palette index 0 is a real colour and
    // overrides it like any other. Draw passes -1 and Erase the background colour.
    device->SetPen(color < 0 ? line->color : color, DEVICE_PEN_SOLID, 1);
    device->Line(x0 + line->x1, y0 + line->y1, x0 + line->x2, y0 + line->y2);
  }
  for (const auto& circle : m_circles) {
    device->SetPen(color < 0 ? circle->color : color, DEVICE_PEN_SOLID, 1);
    device->Circle(x0 + circle->cx, y0 + circle->cy, circle->radius);
  }
  for (const auto& text : m_texts) {
    TextItem item;
    MakeTextItem(*text, item);
    if (color >= 0) item.color = color;
    device->Text(item);
  }
}

void CBlock::ExplodeObject(const CDrawObject* object, CDrawingWndModel* target) const {
  if (!target || !target->GetObjectTable()) return;
  // The block keeps its own sub-object and the target gets a clone, so exploding leaves the block
  // intact. The clone receives a handle before it enters the table, which is searched by handle,
  // and its geometry is rebuilt only once its window is set.
  CDrawObject* clone = object->Clone();
  if (!clone) return;
  clone->AssignHandle();
  SetObjectWindow(clone, target);
  target->GetObjectTable()->Add(clone);
  clone->Connect();
  clone->RebuildGeometry();
  clone->UpdateFromLinks();
  clone->FinishGeometry();
  clone->RecomputeExtent();
}

void CBlock::Draw() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  DrawRecords(-1);
  // Records reach an explode device as ordinary line, circle and text calls, but sub-objects
  // bypass it and are cloned whole, which keeps their kind. The cast to CExplodeDevice below is
  // valid only under this type check.
  const bool exploding = device->GetType() == DEVICE_EXPLODE;
  for (const CListNode* node = m_objects.GetHeadNode(); node; node = node->next) {
    auto* object = static_cast<CDrawObject*>(node->item);
    if (exploding)
      ExplodeObject(object, static_cast<CExplodeDevice*>(device)->GetTarget());
    else
      object->Draw();
  }
}

void CBlock::DrawPreview() {
  if (HasStatus(OBJECT_NO_PREVIEW)) return;
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  // The caller has chosen the pen and the drawing mode of the outline.
  const double x0 = m_x[0];
  const double y0 = m_y[0];
  for (const auto& line : m_lines) device->Line(x0 + line->x1, y0 + line->y1, x0 + line->x2, y0 + line->y2);
  for (const auto& circle : m_circles) device->Circle(x0 + circle->cx, y0 + circle->cy, circle->radius);
  for (const auto& text : m_texts) {
    // A record without text draws nothing, so it has no box either.
    if (!text->text) continue;
    TextItem item;
    MakeTextItem(*text, item);
    Point2D corners[4];
    GetTextItemCorners(item, corners);
    // The modulo joins the last corner back to the first, closing the box: 0-1, 1-2, 2-3, 3-0.
    for (int i = 0; i < 4; ++i) {
      const Point2D& a = corners[i];
      const Point2D& b = corners[(i + 1) % 4];
      device->Line(a.x, a.y, b.x, b.y);
    }
  }
  // A hatch's preview would fill its whole area under the dragged outline.
  for (const CListNode* node = m_objects.GetHeadNode(); node; node = node->next) {
    auto* object = static_cast<CDrawObject*>(node->item);
    if (object->GetKind() == KIND_HATCH) continue;
    // A nested block with this flag set would return at once from its own DrawPreview. The flag is
    // not put back afterwards.
    object->SetStatusFlags(OBJECT_NO_PREVIEW, false);
    object->DrawPreview();
  }
}

void CBlock::DrawGrips() {
  if (!m_window) return;
  const Box2D& e = m_extents;
  m_window->DrawMarker(e.minX, e.minY);
  m_window->DrawMarker(e.maxX, e.minY);
  m_window->DrawMarker(e.maxX, e.maxY);
  m_window->DrawMarker(e.minX, e.maxY);
}

void CBlock::Erase() {
  if (!m_window) return;
  // The records are painted over where they stand now, so erasing must come before a move or a
  // change to them.
  DrawRecords(m_window->GetBackgroundColor());
  for (const CListNode* node = m_objects.GetHeadNode(); node; node = node->next)
    static_cast<CDrawObject*>(node->item)->Erase();
}

CDrawObject* CBlock::Clone() const {
  auto* copy = new CBlock(m_window);
  CopyBaseTo(copy);
  copy->m_reserved = m_reserved;
  for (const auto& line : m_lines) copy->m_lines.push_back(std::make_unique<BlockLine>(*line));
  for (const auto& circle : m_circles) copy->m_circles.push_back(std::make_unique<BlockCircle>(*circle));
  for (const auto& text : m_texts) {
    // Copying the record copies its string pointer too, so the next line must replace it with a
    // fresh copy; otherwise both blocks would free the same string.
    std::unique_ptr<BlockText, TextDeleter> record(new BlockText(*text));
    record->text = CopyText(text->text);
    copy->m_texts.push_back(std::move(record));
  }
  // Clones go straight into the list, as AddObject's table lookup is for objects already
  // registered. A sub-object whose Clone gives null is left out, so the copy can hold fewer.
  for (const CListNode* node = m_objects.GetHeadNode(); node; node = node->next)
    if (CDrawObject* object = static_cast<const CDrawObject*>(node->item)->Clone()) copy->m_objects.Append(object);
  return copy;
}

// Moving

void CBlock::Move(double dx, double dy, int32_t flag) {
  // Moving the insertion point carries the records along. Shifting them here as well would move
  // them twice; only the sub-objects, in absolute co-ordinates, need their own move.
  CDrawObject::Move(dx, dy, flag);
  for (const CListNode* node = m_objects.GetHeadNode(); node; node = node->next)
    static_cast<CDrawObject*>(node->item)->Move(dx, dy, flag);
}

void CBlock::Rotate(double degrees, const Point2D& centre) {
  CDrawObject::Rotate(degrees, centre);
  // The records turn about the insertion point, which has just turned about the centre.
  for (auto& line : m_lines) {
    RotateInPlace(line->x1, line->y1, degrees);
    RotateInPlace(line->x2, line->y2, degrees);
  }
  for (auto& circle : m_circles) RotateInPlace(circle->cx, circle->cy, degrees);
  for (auto& text : m_texts) {
    RotateInPlace(text->x, text->y, degrees);
    // The angle simply accumulates and is not brought back into one turn: 350 turned by 20 becomes
    // 370.
    text->angle += degrees;
  }
  // Sub-objects turn about the given centre itself, not the insertion point, because their
  // co-ordinates are absolute.
  for (const CListNode* node = m_objects.GetHeadNode(); node; node = node->next)
    static_cast<CDrawObject*>(node->item)->Rotate(degrees, centre);
}

void CBlock::UpdateFromLinks() {
  // Objects are updated in insertion order, so a hatch is finished with the new geometry only of
  // objects that stand before it in the list.
  for (const CListNode* node = m_objects.GetHeadNode(); node; node = node->next) {
    auto* object = static_cast<CDrawObject*>(node->item);
    object->UpdateFromLinks();
    // A hatch fills the area its contour objects now give only once it is finished again.
    if (object->GetKind() == KIND_HATCH) object->FinishGeometry();
  }
}

// Stored form

void CBlock::Write(CBinaryFile* binary, CGpdFile*) {
  // A block has no key=value form.
  if (!binary) return;
  CBinaryFile& stream = *binary;
  WriteBase(stream);
  stream.WriteInt(GetLineCount());
  for (const auto& line : m_lines) {
    stream.WriteDouble(line->x1);
    stream.WriteDouble(line->y1);
    stream.WriteDouble(line->x2);
    stream.WriteDouble(line->y2);
    stream.WriteInt(line->color);
    // Fills the reserved word that ReadBody skips; without it each line would be 36 bytes long and
    // the next would be read from the wrong place.
    stream.WriteInt(0);
  }
  stream.WriteInt(GetCircleCount());
  for (const auto& circle : m_circles) {
    stream.WriteDouble(circle->cx);
    stream.WriteDouble(circle->cy);
    stream.WriteDouble(circle->radius);
    stream.WriteInt(circle->color);
    stream.WriteInt(0);
  }
  stream.WriteInt(GetTextCount());
  for (const auto& text : m_texts) {
    stream.WriteDouble(text->x);
    stream.WriteDouble(text->y);
    stream.WriteDouble(text->angle);
    stream.WriteInt(0);  // the text itself follows the record
    stream.WriteBytes(text->face, BLOCK_FACE_SIZE);
    stream.WriteDouble(text->height);
    stream.WriteInt(text->color);
    stream.WriteInt(text->verticalAlign);
    stream.WriteInt(text->horizontalAlign);
    stream.WriteInt(0);
    stream.WriteString(text->text);
  }
  // The sub-objects come last, after the three record groups, where ReadBody expects them.
  WriteObjectList(nullptr, &m_objects, stream, false);
}
