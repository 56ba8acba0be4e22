// The file record of a contour tree, read and written through the binary stream.
#include "model/ContourTreeFile.h"

#include <cstdlib>

#include "foundation/ContourTree.h"
#include "model/BinaryFile.h"

namespace {

// Door and window definitions nest frames, panes and openings a few levels deep; a deeper tree is a corrupt file,
// and refusing it keeps the recursion from exhausting the stack.
constexpr int kMaxContourDepth = 64;
// The smallest child record: empty point and flag arrays, the normal, the kind and the child count.
constexpr int64_t kMinContourBytes = 4 + 4 + 24 + 4 + 4;

CContour* ReadContourAt(CBinaryFile& stream, int depth) {
  if (depth > kMaxContourDepth) {
    stream.FailRead();
    return nullptr;
  }
  auto* contour = new CContour;
  bool ok = stream.ReadPoint3Array(&contour->points, &contour->pointCount);
  uint8_t* flags = nullptr;
  int32_t flagCount = 0;
  ok = ok && stream.ReadByteArray(&flags, &flagCount);
  contour->vertexFlags = flags;
  // Every vertex owns a flag; a record whose counts disagree would send later readers of the flags past the array.
  if (ok && flagCount != contour->pointCount) {
    stream.FailRead();
    ok = false;
  }
  ok = ok && stream.ReadPoint3(&contour->normal) && stream.ReadInt(&contour->kind);
  int32_t childCount = 0;
  ok = ok && stream.ReadInt(&childCount);
  if (ok && (childCount < 0 || childCount * kMinContourBytes > stream.GetRemaining())) {
    stream.FailRead();
    ok = false;
  }
  for (int32_t i = 0; ok && i < childCount; ++i) {
    CContour* child = ReadContourAt(stream, depth + 1);
    if (!child)
      ok = false;
    else if (!contour->AddChild(child)) {
      delete child;
      stream.FailRead();
      ok = false;
    }
  }
  if (!ok) {
    delete contour;
    return nullptr;
  }
  return contour;
}

}  // namespace

CContour* ReadContour(CBinaryFile& stream) { return ReadContourAt(stream, 0); }

void WriteContour(const CContour& contour, CBinaryFile& stream) {
  stream.WritePoint3Array(contour.points, contour.pointCount);
  stream.WriteByteArray(contour.vertexFlags, contour.pointCount);
  stream.WritePoint3(contour.normal);
  stream.WriteInt(contour.kind);
  stream.WriteInt(contour.childCount);
  for (int32_t i = 0; i < contour.childCount; ++i) WriteContour(*contour.children[i], stream);
}
