// The kind codes of the drawing objects: their classes, display names, GPD words, and the factory by kind code.
#include "model/ObjectKinds.h"

#include <cstring>

#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/DrawingWndModel.h"

namespace {
// Indexed by kind code. Several kinds share a class (walls and architectural slab edges; beams, tie beams, panels
// and structural slab edges; strip foundations and raft slab edges; the three dimensions); 16 is only the effective
// kind of a raft slab (stored as a slab), so it has a GPD word but no class of its own.
constexpr ObjectKindInfo kKinds[KIND_COUNT] = {
    {0, nullptr, nullptr},
    {1, nullptr, nullptr},
    {2, "CWall", "WALL"},
    {3, "CText", "TEXT"},
    {4, "CColumn", "COLUMN"},
    {5, "CBeam", "BEAM"},
    {6, "CAxis", "AXIS"},
    {7, "CSlab", "SLAB2"},
    {8, "CLine", "LINE"},
    {9, "CArc", "ARC"},
    {10, "CCircle", "CIRCLE"},
    {11, "CHatch", nullptr},
    {12, "CStripFoundation", "FOUNDATION"},
    {13, "CSlabHole", "SHOLE"},
    {14, "CLibraryBlock", nullptr},
    {15, "CBeam", "CONBEAM"},
    {16, nullptr, "FOUNDSLAB"},
    {17, "CBeam", "PANEL"},
    {18, "CDoorWindow", nullptr},
    {19, "CRoof", "ROOF"},
    {20, "CDimension", nullptr},
    {21, "CDimension", nullptr},
    {22, "CDimension", nullptr},
    {23, "CSectionElevationMark", nullptr},
    {24, "CElevationMark", nullptr},
    {25, nullptr, nullptr},
    {26, nullptr, nullptr},
    {27, nullptr, nullptr},
    {28, "CSingleFooting", "SFOUND"},
    {29, "CLight", nullptr},
    {30, "CCameraPath", nullptr},
    {31, "CLabel", nullptr},
    {32, "CRoofPlane", "ROOFPLANE"},
    {33, "CBitmapObject", nullptr},
    {34, "CRebarShape", nullptr},
    {35, "CBlock", nullptr},
    {36, "CLoad", "LOAD"},
    {37, nullptr, nullptr},
    {38, nullptr, nullptr},
    {39, nullptr, nullptr},
    {40, "CStair", nullptr},
    {41, "CCurve", nullptr},
    {42, "CFreehandLine", nullptr},
    {43, "CWall", "ASEDGE"},
    {44, "CBeam", "SSEDGE"},
    {45, "CStripFoundation", "FSEDGE"},
};

ObjectReader g_readers[KIND_COUNT] = {};
ObjectMaker g_makers[KIND_COUNT] = {};
CKindObjectFactory g_kindFactory;
}  // namespace

const ObjectKindInfo* FindObjectKind(int32_t kind) { return kind >= 0 && kind < KIND_COUNT ? &kKinds[kind] : nullptr; }

LPCSTR GetKindGpdWord(int32_t kind) {
  const ObjectKindInfo* info = FindObjectKind(kind);
  return info ? info->gpdWord : nullptr;
}

int32_t GetKindByGpdWord(LPCSTR word) {
  if (!word) return KIND_NONE;
  for (const ObjectKindInfo& info : kKinds)
    if (info.gpdWord && std::strcmp(info.gpdWord, word) == 0) return info.kind;
  return KIND_NONE;
}

bool IsStoredKind(int32_t kind) {
  const ObjectKindInfo* info = FindObjectKind(kind);
  return info && info->className;
}

UINT GetKindNameId(int32_t kind) { return IDS_KIND_NAME_BASE + static_cast<UINT>(kind); }

char* LoadKindName(int32_t kind) { return LoadStringAlloc(GetKindNameId(kind)); }

// Factory

bool RegisterObjectReader(int32_t kind, ObjectReader reader) {
  if (!IsStoredKind(kind)) return false;
  g_readers[kind] = reader;
  return true;
}

void ClearObjectReaders() {
  for (ObjectReader& reader : g_readers) reader = nullptr;
}

CDrawObject* CreateObjectOfKind(int32_t kind, CDrawingWndModel* window, CBinaryFile& stream) {
  if (!IsStoredKind(kind) || !g_readers[kind]) return nullptr;
  return g_readers[kind](window, stream, kind);
}

bool RegisterObjectMaker(int32_t kind, ObjectMaker maker) {
  if (!FindObjectKind(kind)) return false;
  g_makers[kind] = maker;
  return true;
}

void ClearObjectMakers() {
  for (ObjectMaker& maker : g_makers) maker = nullptr;
}

CDrawObject* CreateNewObject(int32_t kind, CDrawingWndModel* window) {
  return FindObjectKind(kind) && g_makers[kind] ? g_makers[kind](window, kind) : nullptr;
}

CDrawObject* CKindObjectFactory::CreateObject(int32_t kind, CDrawingWnd* window, CBinaryFile& stream) {
  return CreateObjectOfKind(kind, ResolveWindowModel(window), stream);
}

int32_t CKindObjectFactory::GetKind(const CDrawObject* object) { return object ? object->GetKind() : KIND_NONE; }

void CKindObjectFactory::WriteObject(CDrawObject* object, CBinaryFile& stream) {
  if (object) object->Write(&stream, nullptr);
}

void InstallObjectFactory() { SetObjectFactory(&g_kindFactory); }
