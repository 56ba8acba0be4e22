// The kind codes of the drawing objects: their classes, display names, GPD words, and the factory by kind code.
#include "model/ObjectKinds.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/DrawingWndModel.h"
#include "resources/model.h"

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

// Both tables are indexed by kind code and start out null. A null slot means nothing is registered
// for that kind, and the create functions then return null.
ObjectReader g_readers[KIND_COUNT] = {};
ObjectMaker g_makers[KIND_COUNT] = {};
CKindObjectFactory g_kindFactory;
}  // namespace

// Does the range check for the other look-ups. A code inside the range can still give an entry
// whose class and word are null, such as 25, so callers test the field they need as well as the
// pointer.
const ObjectKindInfo* FindObjectKind(int32_t kind) { return kind >= 0 && kind < KIND_COUNT ? &kKinds[kind] : nullptr; }

LPCSTR GetKindGpdWord(int32_t kind) {
  const ObjectKindInfo* info = FindObjectKind(kind);
  return info ? info->gpdWord : nullptr;
}

// Walks the table in order with a case-sensitive comparison. "FOUNDSLAB" gives 16, a kind that
// IsStoredKind refuses, so a kind found here need not have a reader.
int32_t GetKindByGpdWord(LPCSTR word) {
  if (!word) return KIND_NONE;
  for (const ObjectKindInfo& info : kKinds)
    if (info.gpdWord && std::strcmp(info.gpdWord, word) == 0) return info.kind;
  return KIND_NONE;
}

// The test is the class name, not the GPD word: 18 has a class but no word and passes, while 16
// has a word but no class and fails.
bool IsStoredKind(int32_t kind) {
  const ObjectKindInfo* info = FindObjectKind(kind);
  return info && info->className;
}

// Does no range check; KindNameOrCode tests the kind before it comes here.
UINT GetKindNameId(int32_t kind) { return IDS_KIND_NAME_BASE + static_cast<UINT>(kind); }

char* LoadKindName(int32_t kind) { return LoadStringAlloc(GetKindNameId(kind)); }

namespace {

// Falls back to the decimal code when the kind is out of range or its name is missing or empty, so
// -1 gives "-1". The loaded name is copied before it is freed.
std::string KindNameOrCode(int32_t kind) {
  char* name = FindObjectKind(kind) ? LoadKindName(kind) : nullptr;
  std::string text = name ? name : "";
  std::free(name);
  return text.empty() ? std::to_string(kind) : text;
}

// The caller passes in room the characters its arguments may add to the resource text; too small a
// value leaves the buffer short for the message.
std::string Formatted(UINT id, size_t room, ...) {
  std::string text(RES_STRING_SIZE + room, '\0');
  va_list args;
  va_start(args, room);
  FormatResStringV(text.data(), text.size(), id, args);
  va_end(args);
  // Drops the zero padding after the terminator, which would otherwise count in the string's
  // length.
  text.resize(std::strlen(text.c_str()));
  return text;
}

}  // namespace

std::string DamagedObjectWords(int32_t handle, int32_t kind, int32_t place) {
  const std::string name = KindNameOrCode(kind);
  // ReadBase sets an out-of-range handle to 0, so such an object is named by its place instead.
  // The 16 spare characters cover the number, at most 11 with its sign.
  if (handle > 0) return Formatted(IDS_DAMAGED_OBJECT_RECORD, name.size() + 16, handle, name.c_str());
  return Formatted(IDS_DAMAGED_OBJECT_AT, name.size() + 16, place, name.c_str());
}

std::string DamagedObjectValueWords(int32_t handle, int32_t kind, const CSettingsRange& range, double value) {
  const std::string name = KindNameOrCode(kind);
  const std::string words = SettingsRangeDamage(range, value);
  return Formatted(IDS_DAMAGED_OBJECT_VALUE, name.size() + words.size() + 16, handle, name.c_str(), words.c_str());
}

// Factory

bool RegisterObjectReader(int32_t kind, ObjectReader reader) {
  // Also keeps the index within g_readers. Registering again replaces the earlier reader.
  if (!IsStoredKind(kind)) return false;
  g_readers[kind] = reader;
  return true;
}

void ClearObjectReaders() {
  for (ObjectReader& reader : g_readers) reader = nullptr;
}

CDrawObject* CreateObjectOfKind(int32_t kind, CDrawingWndModel* window, CBinaryFile& stream) {
  // The kind test must come first, as it bounds the index.
  if (!IsStoredKind(kind) || !g_readers[kind]) return nullptr;
  // The kind is passed on because kinds share classes: 5, 15, 17 and 44 are all CBeam.
  return g_readers[kind](window, stream, kind);
}

bool RegisterObjectMaker(int32_t kind, ObjectMaker maker) {
  // Looser than the reader's test: any code in range is accepted, even 16, which has no class.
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

// The factory has static storage, so the pointer handed over stays valid while the program runs.
// Readers are registered separately; until then CreateObject returns null.
void InstallObjectFactory() { SetObjectFactory(&g_kindFactory); }
