// The kind codes of the drawing objects: their classes, display names, GPD words, and the factory by kind code.
#pragma once

#include <cstdint>
#include <string>

#include "model/BinaryFile.h"
#include "model/SettingsRecord.h"
#include "platform/win32.h"

class CDrawObject;
class CDrawingWndModel;

// Kind codes 0 to 45 (stored as signed 32-bit integers). 0 and 1 (a node) are no drawing objects; 16 (raft slab)
// and 17 as a beam's subtype are effective kinds; 25-27 and 37-39 have no class.
enum : int32_t {
  KIND_NONE = 0,
  KIND_NODE = 1,
  // KIND_WALL = 2, KIND_BEAM = 5 and KIND_SLAB = 7 live with the drawing-object base.
  KIND_TEXT = 3,
  KIND_COLUMN = 4,
  KIND_AXIS = 6,
  KIND_LINE = 8,
  KIND_ARC = 9,
  KIND_CIRCLE = 10,
  KIND_HATCH = 11,
  KIND_STRIP_FOUNDATION = 12,
  KIND_SLAB_HOLE = 13,
  KIND_LIBRARY_BLOCK = 14,
  KIND_TIE_BEAM = 15,
  KIND_RAFT_SLAB = 16,
  KIND_PANEL = 17,
  KIND_DOOR_WINDOW = 18,
  KIND_ROOF = 19,
  KIND_DIMENSION_INSIDE = 20,
  KIND_DIMENSION_OUTSIDE = 21,
  KIND_DIMENSION_FREE = 22,
  KIND_SECTION_ELEVATION_MARK = 23,
  KIND_ELEVATION_MARK = 24,
  KIND_SINGLE_FOOTING = 28,
  KIND_LS = 29,  // a light or a camera
  KIND_CAMPATH = 30,
  KIND_LABEL = 31,
  KIND_ROOF_PLANE = 32,
  KIND_BITMAP = 33,
  KIND_REBAR_SHAPE = 34,
  KIND_BLOCK = 35,
  KIND_LOAD = 36,
  KIND_STAIR = 40,
  KIND_CURVE = 41,
  KIND_FREEHAND_LINE = 42,
  KIND_ARCH_SLAB_EDGE = 43,
  KIND_STRUCT_SLAB_EDGE = 44,
  KIND_RAFT_SLAB_EDGE = 45,
};
inline constexpr int32_t KIND_COUNT = 46;

// Display names are strings 10000 + kind of the string table.
inline constexpr UINT IDS_KIND_NAME_BASE = 10000;

// One row of the kind table. className is the class whose read constructor makes the kind from a binary list
// (null when no object is ever stored under the code); gpdWord the block keyword (null when the kind has none).
struct ObjectKindInfo {
  int32_t kind;
  LPCSTR className;
  LPCSTR gpdWord;
};

// The row of a kind code; null outside 0 to 45.
const ObjectKindInfo* FindObjectKind(int32_t kind);
// Null for a kind without a GPD word.
LPCSTR GetKindGpdWord(int32_t kind);
// The kind of a GPD block word (case counts), 0 when no kind has it. FOUNDSLAB gives 16 and PANEL 17.
int32_t GetKindByGpdWord(LPCSTR word);
// True for the kinds that are stored in object lists, i.e. that have a read constructor.
bool IsStoredKind(int32_t kind);
UINT GetKindNameId(int32_t kind);
// The display name in a new heap buffer (free it); an empty text for a kind without one.
char* LoadKindName(int32_t kind);

// The words that refuse an object's record for the user: "12 numaralı Kolon kaydı geçersiz" by the handle it read,
// or by its place in its list ("3. nesnenin (Kolon) kaydı geçersiz") while it has none; a kind without a name is
// given by its code.
std::string DamagedObjectWords(int32_t handle, int32_t kind, int32_t place);
// The same for a value outside the range its dialog allows: "12 numaralı Kolon kaydında \"Boy X\" değeri ...".
std::string DamagedObjectValueWords(int32_t handle, int32_t kind, const CSettingsRange& range, double value);

// The factory by kind code

// A class's read constructor: a new object made from the stream (its base record, then its own fields). The kind
// code is given for the classes that serve several kinds.
using ObjectReader = CDrawObject* (*)(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);

// Each class registers its reader for its kinds when its subsystem starts; false (nothing registered) for a kind
// that is never stored. A null reader removes the registration.
bool RegisterObjectReader(int32_t kind, ObjectReader reader);
void ClearObjectReaders();
// Null when the kind has no registered reader.
CDrawObject* CreateObjectOfKind(int32_t kind, CDrawingWndModel* window, CBinaryFile& stream);

// New objects by kind code: each class registers the constructor that makes a fresh object of its kind for a
// window with its current defaults (the model's creators of lines, circles, arcs, texts and hatches use it). A null
// maker removes the registration; false for a code outside the kinds.
using ObjectMaker = CDrawObject* (*)(CDrawingWndModel* window, int32_t kind);
bool RegisterObjectMaker(int32_t kind, ObjectMaker maker);
void ClearObjectMakers();
// Null when the kind has no registered maker.
CDrawObject* CreateNewObject(int32_t kind, CDrawingWndModel* window);

// The object-list factory of the binary files, backed by the registered readers; objects write themselves through
// their Write operation.
class CKindObjectFactory : public CObjectFactory {
 public:
  CDrawObject* CreateObject(int32_t kind, CDrawingWnd* window, CBinaryFile& stream) override;
  int32_t GetKind(const CDrawObject* object) override;
  void WriteObject(CDrawObject* object, CBinaryFile& stream) override;
};
// Makes the kind factory the one the object lists use.
void InstallObjectFactory();
