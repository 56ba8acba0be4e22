// Which object kinds a drawing window's display switches let it draw.
#include "shell/ObjectDisplayFlags.h"

#include "model/DrawObject.h"
#include "model/ObjectKinds.h"

namespace {

// Object kinds against their bytes, for the kinds whose byte alone decides.
struct KindByte {
  int32_t kind;
  int32_t flag;
};

constexpr KindByte kKindBytes[] = {
    {2, 0},   {3, 1},   {4, 2},   {6, 4},   {8, 6},   {9, 7},   {10, 8},  {11, 9},  {12, 10},
    {13, 11}, {14, 12}, {15, 13}, {18, 16}, {19, 17}, {20, 18}, {21, 19}, {22, 20}, {23, 21},
    {24, 22}, {28, 23}, {29, 24}, {30, 25}, {31, 26}, {32, 27}, {33, 28}, {34, 29}, {35, 30},
    {36, 31}, {40, 32}, {41, 33}, {42, 34}, {43, 35}, {44, 36}, {45, 37},
};

// A beam of the panel kind's subtype is a panel; a slab of this type is a raft.
constexpr int32_t SLAB_TYPE_RAFT = 2;

}  // namespace

int32_t CObjectDisplayFlags::KindFlag(int32_t kind) {
  for (const KindByte& entry : kKindBytes)
    if (entry.kind == kind) return entry.flag;
  return -1;
}

bool CObjectDisplayFlags::IsVisible(const CDrawObject* object) const {
  if (!object) return false;
  const auto on = [this](int32_t flag) { return m_flags[static_cast<size_t>(flag)] != 0; };
  const int32_t kind = object->GetKind();
  if (kind == KIND_BEAM) {
    if (!on(DISPLAY_FLAG_BEAM)) return false;
    return object->GetSubtype() != KIND_PANEL || on(DISPLAY_FLAG_PANEL);
  }
  if (kind == KIND_SLAB) {
    const int32_t type = object->GetSubtype();
    if (type == SLAB_TYPE_RAFT) return on(DISPLAY_FLAG_RAFT_SLAB);
    return type == 0 || type == 1 ? on(DISPLAY_FLAG_SLAB) : true;
  }
  const int32_t flag = KindFlag(kind);
  return flag < 0 || on(flag);
}
