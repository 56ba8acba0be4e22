// The GPD block words of the object kinds and the factory that turns a block back into an object of its class.
#include "model/GpdFactory.h"

#include <cstring>

#include "model/DrawObject.h"
#include "model/GpdFile.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"

namespace {

using F = GpdFollowUp;

// Every word a writer writes, with what its reader constructs: several words share a class (beams, tie beams,
// panels and structural slab edges are beams; slabs and raft slabs are slabs, told apart by the block's TYPE).
constexpr GpdWordInfo kWords[] = {
    {"WALL", 2, 2, 0, F::CONNECT_NODES},
    {"TEXT", 3, 3, 0, F::UPDATE_FROM_LINKS},
    {"COLUMN", 4, 4, 0, F::CONNECT_NODES},
    {"BEAM", 5, 5, 5, F::CONNECT},
    {"AXIS", 6, 6, 0, F::NONE},
    {"SLAB2", 7, 7, 0, F::NONE},
    {"LINE", 8, 8, 0, F::CONNECT},
    {"ARC", 9, 9, 0, F::CONNECT},
    {"CIRCLE", 10, 10, 0, F::CONNECT},
    {"FOUNDATION", 12, 12, 0, F::CONNECT},
    {"SHOLE", 13, 13, 0, F::NONE},
    {"CONBEAM", 15, 15, 5, F::CONNECT},
    {"FOUNDSLAB", 16, 7, 2, F::NONE},
    {"PANEL", 17, 5, 17, F::CONNECT},
    {"ROOF", 19, 19, 0, F::NONE},
    {"SFOUND", 28, 28, 0, F::NONE},
    {"ROOFPLANE", 32, 32, 0, F::NONE},
    {"LOAD", 36, 36, 1, F::NONE},
    {"ASEDGE", 43, 43, 0, F::CONNECT_NODES},
    {"SSEDGE", 44, 44, 44, F::CONNECT},
    {"FSEDGE", 45, 45, 0, F::CONNECT},
};

GpdObjectReader g_gpdReaders[KIND_COUNT] = {};

bool IsConstructedKind(int32_t kind) {
  for (const GpdWordInfo& info : kWords)
    if (info.kind == kind) return true;
  return false;
}

}  // namespace

const GpdWordInfo* FindGpdWord(LPCSTR word) {
  if (!word) return nullptr;
  for (const GpdWordInfo& info : kWords)
    if (std::strcmp(info.word, word) == 0) return &info;
  return nullptr;
}

LPCSTR GetGpdWord(const CDrawObject* object) { return object ? GetKindGpdWord(GetDesignKind(object)) : nullptr; }

void GetGpdKeyword(const CDrawObject* object, char* destination) {
  if (LPCSTR word = GetGpdWord(object)) std::strcpy(destination, word);
}

bool RegisterGpdReader(int32_t kind, GpdObjectReader reader) {
  if (!IsConstructedKind(kind)) return false;
  g_gpdReaders[kind] = reader;
  return true;
}

void ClearGpdReaders() {
  for (GpdObjectReader& reader : g_gpdReaders) reader = nullptr;
}

CDrawObject* CreateGpdObject(const CGpdFile& stream, CDrawingWndModel* window, const GpdWordInfo** info) {
  const GpdWordInfo* row = FindGpdWord(stream.GetBlockType());
  if (info) *info = row;
  if (!row || !g_gpdReaders[row->kind]) return nullptr;
  int32_t subtype = row->subtype;
  // A slab is made with the type of its block. Only a raft slab is written under FOUNDSLAB, so that word makes a
  // raft slab whatever TYPE says.
  if (row->kind == KIND_SLAB && row->effectiveKind == KIND_SLAB) stream.GetInt("TYPE", &subtype);
  return g_gpdReaders[row->kind](window, stream, row->kind, subtype);
}

void RunGpdFollowUp(CDrawObject* object, const GpdWordInfo* info) {
  if (!object || !info) return;
  switch (info->followUp) {
    case GpdFollowUp::CONNECT:
      object->Connect();
      break;
    case GpdFollowUp::CONNECT_NODES:
      object->ConnectNodes();
      break;
    case GpdFollowUp::UPDATE_FROM_LINKS:
      object->UpdateFromLinks();
      break;
    case GpdFollowUp::NONE:
      break;
  }
}
