// The layers of a drawing window: names, on, grey and locked switches, and the layer new objects of each kind take.
#include "model/LayerTable.h"

#include <algorithm>
#include <cstring>

#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/StoredNumbers.h"
#include "resources/model.h"
#include "resources/shared.h"

namespace {

// Kinds after 19 that have an entry of their own, in entry order from 19 on.
constexpr int32_t kLaterKinds[] = {23, 24, 28, 29, 30, 31, 32, 33, 36, 40, 41, 42};

// Smallest stored layer: a null name flag, the three switches and the id.
constexpr int64_t kMinStoredLayerBytes = 1 + 3 + 4;

}  // namespace

int32_t KindLayerEntry(int32_t kind) {
  if (kind >= 2 && kind <= 19) return kind - 2;
  if (kind >= 20 && kind <= 22) return 18;
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(kLaterKinds)); ++i)
    if (kLaterKinds[i] == kind) return 19 + i;
  return -1;
}

int32_t EdgeLayerEntry(int32_t kind) { return kind >= 43 && kind <= 45 ? kind - 43 : -1; }

// Layers

CLayer::CLayer(CLayerTable* table, LPCSTR name) : m_table(table) {
  SetName(name);
  if (table) m_id = table->TakeNextId();
}

void CLayer::SetName(LPCSTR name) { lstrcpynA(m_name, name ? name : "", LAYER_NAME_SIZE); }

// The table

CLayerTable::CLayerTable() {
  CreateDefaults();
  if (CLayer* sketch = FindById(m_sketchLayer, false)) sketch->m_on = 0;
}

CLayerTable::CLayerTable(CBinaryFile& stream) {
  if (!Load(stream)) {
    CreateDefaults();
    if (CLayer* sketch = FindById(m_sketchLayer, false)) sketch->m_on = 0;
  }
}

CLayerTable::~CLayerTable() = default;

void CLayerTable::Clear() { m_layers.clear(); }

void CLayerTable::CreateDefaults() {
  AddLayerById(IDS_LAYER_STANDARD);
  m_sketchLayer = AddLayerById(IDS_LAYER_SKETCH)->m_id;
  for (int32_t i = 0; i < LAYER_KIND_ENTRIES; ++i) m_kindLayers[i] = AddLayerById(IDS_LAYER_WALL + i)->m_id;
  const UINT edgeNames[LAYER_EDGE_ENTRIES] = {IDS_LAYER_ARCH_SLAB_EDGE, IDS_LAYER_STRUCT_SLAB_EDGE,
                                              IDS_LAYER_RAFT_SLAB_EDGE};
  for (int32_t i = 0; i < LAYER_EDGE_ENTRIES; ++i) m_edgeLayers[i] = AddLayerById(edgeNames[i])->m_id;
  SortByName();
}

CLayerTable* CLayerTable::Clone() const {
  auto* copy = new CLayerTable(Empty{});
  for (const auto& layer : m_layers) {
    auto* layerCopy = new CLayer(*layer);
    layerCopy->m_table = copy;
    copy->m_layers.emplace_back(layerCopy);
  }
  copy->m_nextId = m_nextId;
  std::copy(std::begin(m_kindLayers), std::end(m_kindLayers), copy->m_kindLayers);
  std::copy(std::begin(m_edgeLayers), std::end(m_edgeLayers), copy->m_edgeLayers);
  copy->m_sketchLayer = m_sketchLayer;
  return copy;
}

// Stored form

bool CLayerTable::Load(CBinaryFile& stream) {
  int32_t count, nextId;
  if (!stream.ReadInt(&count) || !stream.ReadInt(&nextId)) return false;
  if (count < 1 || count > stream.GetRemaining() / kMinStoredLayerBytes) {
    stream.FailRead();
    return false;
  }
  std::vector<std::unique_ptr<CLayer>> layers;
  int32_t highestId = 0;
  for (int32_t i = 0; i < count; ++i) {
    auto layer = std::make_unique<CLayer>(nullptr, nullptr);  // a read layer keeps its stored id
    layer->m_table = this;
    if (!stream.ReadString(layer->m_name, LAYER_NAME_SIZE) ||  // name
        !stream.ReadByte(&layer->m_on) ||                      // on
        !stream.ReadByte(&layer->m_grey) ||                    // grey
        !stream.ReadByte(&layer->m_locked) ||                  // locked
        !stream.ReadInt(&layer->m_id))                         // id
      return false;
    // Ids are handed out one a new layer, from the table's counter: one beyond the objects' handles no use could
    // have reached, and the next one would overflow.
    if (layer->m_id < 0 || layer->m_id >= OBJECT_HANDLE_LIMIT) {
      stream.FailRead();
      return false;
    }
    highestId = std::max(highestId, layer->m_id);
    layers.push_back(std::move(layer));
  }
  int32_t kindLayers[LAYER_KIND_ENTRIES];
  int32_t sketchLayer;
  int32_t edgeLayers[LAYER_EDGE_ENTRIES];
  for (int32_t& id : kindLayers)
    if (!stream.ReadInt(&id)) return false;         // the kind-layer ids
  if (!stream.ReadInt(&sketchLayer)) return false;  // the sketch layer id
  for (int32_t& id : edgeLayers)
    if (!stream.ReadInt(&id)) return false;  // the edge-layer ids of kinds 43, 44, 45
  if (nextId < 0 || nextId > OBJECT_HANDLE_LIMIT) {
    stream.FailRead();
    return false;
  }
  m_layers = std::move(layers);
  // A damaged counter would hand out an id already taken.
  m_nextId = std::max(nextId, highestId + 1);
  std::copy(std::begin(kindLayers), std::end(kindLayers), m_kindLayers);
  m_sketchLayer = sketchLayer;
  std::copy(std::begin(edgeLayers), std::end(edgeLayers), m_edgeLayers);
  return true;
}

void CLayerTable::Save(CBinaryFile& stream) const {
  stream.WriteInt(GetCount());  // count
  stream.WriteInt(m_nextId);    // next id
  for (const auto& layer : m_layers) {
    stream.WriteString(layer->m_name);  // name
    stream.WriteByte(layer->m_on);      // on
    stream.WriteByte(layer->m_grey);    // grey
    stream.WriteByte(layer->m_locked);  // locked
    stream.WriteInt(layer->m_id);       // id
  }
  for (int32_t id : m_kindLayers) stream.WriteInt(id);  // the kind-layer ids
  stream.WriteInt(m_sketchLayer);                       // the sketch layer id
  for (int32_t id : m_edgeLayers) stream.WriteInt(id);  // the edge-layer ids of kinds 43, 44, 45
}

// Look-ups

CLayer* CLayerTable::FindById(int32_t id, bool fallback) const {
  for (const auto& layer : m_layers)
    if (layer->m_id == id) return layer.get();
  return fallback ? GetFirstLayer() : nullptr;
}

CLayer* CLayerTable::FindByName(LPCSTR name, bool fallback) const {
  if (name)
    for (const auto& layer : m_layers)
      if (std::strcmp(layer->m_name, name) == 0) return layer.get();
  return fallback ? GetFirstLayer() : nullptr;
}

CLayer* CLayerTable::GetLayer(int32_t index) const {
  return index >= 0 && index < GetCount() ? m_layers[static_cast<size_t>(index)].get() : nullptr;
}

// Adding and removing

CLayer* CLayerTable::AddLayerById(UINT stringId) {
  char name[RES_STRING_SIZE];
  return AddLayer(CopyResString(name, sizeof name, stringId));
}

CLayer* CLayerTable::AddLayer(LPCSTR name) {
  m_layers.push_back(std::make_unique<CLayer>(this, name));
  return m_layers.back().get();
}

int32_t CLayerTable::AppendLayer(CLayer* layer) {
  if (layer) {
    layer->m_table = this;
    m_layers.emplace_back(layer);
  }
  return GetCount();
}

void CLayerTable::RemoveLayer(int32_t id) {
  for (size_t i = 2; i < m_layers.size(); ++i) {
    if (m_layers[i]->m_id == id) {
      m_layers.erase(m_layers.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

// Default layers of the kinds

int32_t* CLayerTable::GetKindLayerSlot(bool sketchMode, int32_t kind) {
  if (sketchMode) return &m_sketchLayer;
  const int32_t entry = KindLayerEntry(kind);
  if (entry >= 0) return &m_kindLayers[entry];
  const int32_t edge = EdgeLayerEntry(kind);
  if (edge >= 0) return &m_edgeLayers[edge];
  return nullptr;
}

void CLayerTable::GetKindLayerName(bool sketchMode, int32_t kind, char* name) {
  const int32_t* slot = GetKindLayerSlot(sketchMode, kind);
  const CLayer* layer = slot ? FindById(*slot, true) : GetFirstLayer();
  lstrcpynA(name, layer ? layer->m_name : "", LAYER_NAME_SIZE);
}

void CLayerTable::SetKindLayerByName(bool sketchMode, int32_t kind, LPCSTR name) {
  const CLayer* layer = FindByName(name, false);
  int32_t* slot = GetKindLayerSlot(sketchMode, kind);
  if (layer && slot) *slot = layer->m_id;
}

// Selection sort from position 2: each position takes the lowest name of the rest. The running minimum starts
// from the layer already there, so names of every letter take part (a fixed "highest" text would leave out the
// names that sort after it).
void CLayerTable::SortByName() {
  for (size_t p = 2; p < m_layers.size(); ++p) {
    for (size_t q = p + 1; q < m_layers.size(); ++q) {
      if (CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, m_layers[q]->m_name, -1, m_layers[p]->m_name, -1) ==
          CSTR_LESS_THAN)
        std::swap(m_layers[p], m_layers[q]);
    }
  }
}
