// The settings sheets of the structural kinds that the object edit command opens on an existing member.
#include "structure/StructureEditSheets.h"

#include "commands/ObjectEditSheets.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "shell/DrawingWnd.h"
#include "structure/AxisSettingsSheet.h"
#include "structure/BeamSettingsSheet.h"
#include "structure/Column.h"
#include "structure/ColumnSettingsSheet.h"
#include "structure/LoadSettingsDlg.h"
#include "structure/RoomSlabSettingsSheet.h"
#include "structure/SingleFooting.h"
#include "structure/SingleFootingSettingsSheet.h"
#include "structure/Slab.h"
#include "structure/SlabSettingsSheet.h"
#include "structure/StripFoundationSettingsSheet.h"

namespace {

// Most sheets show and rename the edited member by its name.
class CColumnEditSheet : public CObjectEditSheet {
 public:
  INT_PTR Run(CDrawingWnd* window, CDrawObject* object) override {
    CColumnSettingsSheet sheet(window, object->m_entityId, dynamic_cast<CColumn*>(object));
    return DoModalRefocus(sheet);
  }
};

class CBeamEditSheet : public CObjectEditSheet {
 public:
  INT_PTR Run(CDrawingWnd* window, CDrawObject* object) override {
    CBeamSettingsSheet sheet(window, object->m_entityId);
    return DoModalRefocus(sheet);
  }
};

class CTieBeamEditSheet : public CObjectEditSheet {
 public:
  INT_PTR Run(CDrawingWnd* window, CDrawObject* object) override {
    CTieBeamSettingsSheet sheet(window, object->m_entityId);
    return DoModalRefocus(sheet);
  }
};

class CAxisEditSheet : public CObjectEditSheet {
 public:
  INT_PTR Run(CDrawingWnd* window, CDrawObject* object) override {
    CAxisSettingsSheet sheet(window, object->m_entityId);
    return DoModalRefocus(sheet);
  }
};

// The foundation's sheet opens on the window's counter: the number typed there names the next foundation.
class CStripFoundationEditSheet : public CObjectEditSheet {
 public:
  INT_PTR Run(CDrawingWnd* window, CDrawObject*) override {
    CStripFoundationSettingsSheet sheet(window, nullptr);
    return DoModalRefocus(sheet);
  }
  bool SetsNameCounter() const override { return true; }
};

bool IsFloorOrRaft(const CDrawObject* object) {
  const int32_t type = object->GetSubtype();
  return type == SLAB_TYPE_FLOOR || type == SLAB_TYPE_RAFT;
}

// Floor and raft slabs: the sheet renames the slab; the slab and raft counters go back afterwards.
class CSlabEditSheet : public CObjectEditSheet {
 public:
  bool Opens(const CDrawObject* object) const override { return object && IsFloorOrRaft(object); }
  INT_PTR Run(CDrawingWnd* window, CDrawObject* object) override {
    CSlabSettingsSheet sheet(window, object->m_entityId);
    return DoModalRefocus(sheet);
  }
};

// Every slab of another TYPE is a room.
class CRoomSlabEditSheet : public CObjectEditSheet {
 public:
  bool Opens(const CDrawObject* object) const override { return object && !IsFloorOrRaft(object); }
  INT_PTR Run(CDrawingWnd* window, CDrawObject* object) override {
    CRoomSlabSettingsSheet sheet(window, object->m_entityId);
    return DoModalRefocus(sheet);
  }
};

class CLoadEditSheet : public CObjectEditSheet {
 public:
  INT_PTR Run(CDrawingWnd* window, CDrawObject*) override {
    CLoadSettingsDlg dialog(window);
    return DoModalRefocus(dialog);
  }
};

// A footing's sheet shows its placement rule and its column's size, so that its eccentricities follow the sizes.
class CSingleFootingEditSheet : public CObjectEditSheet {
 public:
  INT_PTR Run(CDrawingWnd* window, CDrawObject* object) override {
    CSingleFootingSettingsSheet sheet(window, object->m_entityId, dynamic_cast<CSingleFooting*>(object));
    return DoModalRefocus(sheet);
  }
};

CColumnEditSheet g_columnSheet;
CBeamEditSheet g_beamSheet;
CTieBeamEditSheet g_tieBeamSheet;
CAxisEditSheet g_axisSheet;
CStripFoundationEditSheet g_foundationSheet;
CSlabEditSheet g_slabSheet;
CRoomSlabEditSheet g_roomSlabSheet;
CLoadEditSheet g_loadSheet;
CSingleFootingEditSheet g_footingSheet;

struct KindSheet {
  int32_t kind;
  CObjectEditSheet* sheet;
};

const KindSheet kSheets[] = {
    {KIND_COLUMN, &g_columnSheet},
    {KIND_BEAM, &g_beamSheet},
    {KIND_TIE_BEAM, &g_tieBeamSheet},
    {KIND_AXIS, &g_axisSheet},
    {KIND_STRIP_FOUNDATION, &g_foundationSheet},
    {KIND_SLAB, &g_slabSheet},
    {KIND_SLAB, &g_roomSlabSheet},
    {KIND_RAFT_SLAB, &g_slabSheet},
    {KIND_RAFT_SLAB, &g_roomSlabSheet},
    {KIND_LOAD, &g_loadSheet},
    {KIND_SINGLE_FOOTING, &g_footingSheet},
};

}  // namespace

void RegisterStructureEditSheets() {
  for (const KindSheet& entry : kSheets) RegisterObjectEditSheet(entry.kind, entry.sheet);
}

void UnregisterStructureEditSheets() {
  for (const KindSheet& entry : kSheets) UnregisterObjectEditSheet(entry.kind);
}
