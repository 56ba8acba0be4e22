// The layers of a drawing window: names, on, grey and locked switches, and the layer new objects of each kind take.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win32.h"

class CBinaryFile;
class CLayerTable;

constexpr int32_t LAYER_NAME_SIZE = 128;  // 127 characters and the NUL
constexpr int32_t LAYER_KIND_ENTRIES = 31;
constexpr int32_t LAYER_EDGE_ENTRIES = 3;

class CLayer {
 public:
  // A new layer: on, not grey, not locked, with the table's next id (the table then counts on).
  CLayer(CLayerTable* table, LPCSTR name);
  // A copy with the same name, switches and id.
  CLayer(const CLayer& other) = default;
  CLayer& operator=(const CLayer&) = delete;

  // Cut to 127 characters.
  void SetName(LPCSTR name);

  char m_name[LAYER_NAME_SIZE] = {};
  BYTE m_on = 1;
  BYTE m_grey = 0;
  BYTE m_locked = 0;
  int32_t m_id = 0;
  CLayerTable* m_table = nullptr;
};

// Index 0 is the standard layer "Standart", the fallback of every look-up; index 1 the sketch layer "Eskiz"; the
// others follow, sorted by name after SortByName. The table owns its layers.
class CLayerTable {
 public:
  // The default table: every kind's layer, sorted, with the sketch layer off; identifiers 1 to 36.
  CLayerTable();
  // The reading constructor: the stored table, or, when the stream fails (the stream says so), the default table.
  explicit CLayerTable(CBinaryFile& stream);
  ~CLayerTable();
  CLayerTable(const CLayerTable&) = delete;
  CLayerTable& operator=(const CLayerTable&) = delete;

  // Stored form, field by field: count, next id, the layers (name, on, grey, locked, id), the 31 kind-layer ids,
  // the sketch layer id, the three edge-layer ids. Load replaces the table only when the whole record was read and
  // holds at least one layer; otherwise it returns false and the table stays as it was.
  bool Load(CBinaryFile& stream);
  void Save(CBinaryFile& stream) const;

  // Makes the standard, sketch, kind and edge layers (names from the string table), points every entry at its layer
  // and sorts by name.
  void CreateDefaults();
  void Clear();
  // Copies of all layers in the same order, with the same next id and the same kind, edge and sketch entries.
  CLayerTable* Clone() const;

  // The layer with the id; when none, the first layer if fallback is set, else null.
  CLayer* FindById(int32_t id, bool fallback) const;
  // The first layer whose name equals the name exactly (case counts); when none, the first layer or null.
  CLayer* FindByName(LPCSTR name, bool fallback) const;
  CLayer* GetFirstLayer() const { return m_layers.empty() ? nullptr : m_layers.front().get(); }
  CLayer* GetLayer(int32_t index) const;
  int32_t GetCount() const { return static_cast<int32_t>(m_layers.size()); }

  CLayer* AddLayerById(UINT stringId);
  CLayer* AddLayer(LPCSTR name);
  // Takes the record over; returns the new count.
  int32_t AppendLayer(CLayer* layer);
  // Deletes the layer and closes the gap; an unknown id, and the standard and sketch layers, stay.
  void RemoveLayer(int32_t id);

  // The entry holding the default layer id of the kind: the sketch entry for every kind while the window is in
  // sketch mode; else the kind's own entry (the three dimension kinds share one); null for a kind without one.
  int32_t* GetKindLayerSlot(bool sketchMode, int32_t kind);
  // The name of the kind's default layer (LAYER_NAME_SIZE bytes); the first layer's when the kind has no entry or
  // its layer is gone.
  void GetKindLayerName(bool sketchMode, int32_t kind, char* name);
  // When a layer has exactly that name, it becomes the kind's default layer.
  void SetKindLayerByName(bool sketchMode, int32_t kind, LPCSTR name);

  // Positions 0 and 1 stay; the rest in the Turkish alphabetical order of the system, case ignored.
  void SortByName();

  int32_t GetNextId() const { return m_nextId; }
  int32_t TakeNextId() { return m_nextId++; }
  int32_t GetSketchLayerId() const { return m_sketchLayer; }

 private:
  struct Empty {};
  explicit CLayerTable(Empty) {}

  int32_t m_kindLayers[LAYER_KIND_ENTRIES] = {};
  int32_t m_edgeLayers[LAYER_EDGE_ENTRIES] = {};
  int32_t m_sketchLayer = 0;
  int32_t m_nextId = 1;
  std::vector<std::unique_ptr<CLayer>> m_layers;
};

// The kind-layer entry of a kind (0 to 30), or -1: kinds 2-19 take entries 0-17, the dimension kinds 20-22 share
// entry 18, then kinds 23, 24, 28, 29, 30, 31, 32, 33, 36, 40, 41, 42 take entries 19-30.
int32_t KindLayerEntry(int32_t kind);
// The edge-layer entry of a slab-edge kind 43, 44 or 45 (0 to 2), or -1.
int32_t EdgeLayerEntry(int32_t kind);
