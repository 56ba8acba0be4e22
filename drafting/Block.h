// The block: one object holding a whole generated drawing as plain line, circle and text records plus whole drawing
// objects, drawn, moved, rotated, exploded and stored together.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/LinkedList.h"
#include "model/DrawObject.h"

struct TextItem;

// The records keep their co-ordinates relative to the block's insertion point (node point 0).
struct BlockLine {
  double x1, y1, x2, y2;
  int32_t color;  // palette index of the pen
};

struct BlockCircle {
  double cx, cy, radius;
  int32_t color;
};

inline constexpr int32_t BLOCK_FACE_SIZE = 36;  // the face field of the stored record; the name holds at most 31

struct BlockText {
  double x, y;   // reference point
  double angle;  // degrees
  char* text;    // the block's own heap copy (malloc), or null
  char face[BLOCK_FACE_SIZE];
  double height;
  int32_t color;
  int32_t verticalAlign;    // baseline (24) or top (0)
  int32_t horizontalAlign;  // left (0), right (2) or centre (6)
};

// Bytes of each record in a file.
inline constexpr int32_t BLOCK_LINE_BYTES = 40;
inline constexpr int32_t BLOCK_CIRCLE_BYTES = 32;
inline constexpr int32_t BLOCK_TEXT_BYTES = 88;

class CBlock : public CDrawObject {
 public:
  // An empty block of kind 35 with its insertion point at (0, 0); the caller gives it a handle.
  explicit CBlock(CDrawingWndModel* window);
  ~CBlock() override;

  // The binary reader of the kind: the base record and the block body; null when the body is cut short or holds a
  // count the file cannot hold.
  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static void Register(bool on);

  // Filling (absolute co-ordinates are the caller's; records are relative to the insertion point)

  // Nothing when the two ends coincide.
  void AddLine(double x1, double y1, double x2, double y2, int32_t color);
  // As AddLine, but nothing when a line of the same colour already covers both ends.
  void AddLineIfNew(double x1, double y1, double x2, double y2, int32_t color);
  // A copy, unless its ends are equal within 1e-7.
  void AddLineRecord(BlockLine line);
  // A line object with the named line type (the first one when unknown) as a sub-object; the new sub-object count.
  int32_t AddLineEntity(double x1, double y1, double x2, double y2, int32_t color, LPCSTR lineType);
  BlockCircle* AddCircle(double cx, double cy, double radius, int32_t color);
  // Nothing when a circle of the same colour, centre and radius is there.
  void AddCircleIfNew(double cx, double cy, double radius, int32_t color);
  // The 1-based index of the new text. The face name is cut to 31 characters.
  int32_t AddText(LPCSTR text, double x, double y, double height, LPCSTR face, double angle, int32_t color,
                  int32_t horizontalAlign, int32_t verticalAlign);
  // Moves the last text across its baseline by the distance; null (nothing moved) on a block without texts.
  BlockText* OffsetLastText(double distance);
  // Takes the object out of the window's object table (when there) and keeps it; the new sub-object count.
  int32_t AddObject(CDrawObject* object);

  // Placing

  // The insertion point to (x, y), the sub-objects by the same delta.
  void MoveTo(double x, double y);
  // Moves the contents so that the lower-left corner of their extents lies at (x, y); the insertion point stays.
  void ShiftContentsTo(double x, double y);
  // The block and every sub-object (sub-blocks with theirs) belong to the window from now on.
  void SetWindow(CDrawingWndModel* window) override;

  int32_t GetObjectCount() const { return m_objects.GetCount(); }
  int32_t GetItemCount() const;
  int32_t GetLineCount() const { return static_cast<int32_t>(m_lines.size()); }
  int32_t GetCircleCount() const { return static_cast<int32_t>(m_circles.size()); }
  int32_t GetTextCount() const { return static_cast<int32_t>(m_texts.size()); }
  const BlockLine& GetLine(int32_t i) const { return *m_lines[static_cast<size_t>(i)]; }
  const BlockCircle& GetCircle(int32_t i) const { return *m_circles[static_cast<size_t>(i)]; }
  const BlockText& GetText(int32_t i) const { return *m_texts[static_cast<size_t>(i)]; }
  // The i-th sub-object in insertion order, or null.
  CDrawObject* GetObject(int32_t i) const { return static_cast<CDrawObject*>(m_objects.GetAt(i)); }

  // Virtual operations

  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  bool SnapMidPoint(Point2D&, bool) override { return false; }
  bool SnapEndPoint(Point2D&, bool) override { return false; }
  bool SnapNearestPoint(Point2D&, bool) override { return false; }
  void Move(double dx, double dy, int32_t flag) override;
  void Rotate(double degrees, const Point2D& centre) override;
  void Erase() override;
  void UpdateFromLinks() override;
  CDrawObject* SplitAt(CNode*, int32_t) override { return nullptr; }
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;

 private:
  struct TextDeleter {
    void operator()(BlockText* text) const;
  };

  // The records through the window's device, each in its own colour or all in the one given (-1: their own).
  void DrawRecords(int32_t color);
  // The drawing record of a text record, placed by the insertion point.
  void MakeTextItem(const BlockText& record, TextItem& item) const;
  // A clone of the sub-object becomes an object of the explode device's target window.
  void ExplodeObject(const CDrawObject* object, CDrawingWndModel* target) const;
  bool ReadBody(CBinaryFile& stream);

  std::vector<std::unique_ptr<BlockLine>> m_lines;
  std::vector<std::unique_ptr<BlockCircle>> m_circles;
  std::vector<std::unique_ptr<BlockText, TextDeleter>> m_texts;
  CLinkedList m_objects;  // owned sub-objects in insertion order; never in the window's object table
};
