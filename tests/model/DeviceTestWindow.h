// A drawing window as the graphics devices see it, for the device tests: a layer table, drawing tables, the
// highlight switch and the current device.
#pragma once

#include "model/DrawingTables.h"
#include "model/GraphicsDevice.h"
#include "model/LayerTable.h"

namespace orv::testing {

class DeviceTestWindow : public CDeviceWindow {
 public:
  DeviceTestWindow() : m_tables(CreateDrawingTables()) {}
  ~DeviceTestWindow() override { FreeDrawingTables(m_tables); }

  CLayerTable* GetLayerTable() const override { return &m_layers; }
  DrawingTables* GetDrawingTables() const override { return m_tables; }
  bool IsHighlighting() const override { return m_highlighting; }
  CGraphicsDevice* GetDevice() const override { return m_device; }
  void SetDevice(CGraphicsDevice* device) override { m_device = device; }

  // The device objects draw through, as every drawing routine finds it.
  CGraphicsDevice& Device() const { return *m_device; }

  mutable CLayerTable m_layers;
  DrawingTables* m_tables;
  bool m_highlighting = false;
  CGraphicsDevice* m_device = nullptr;
};

}  // namespace orv::testing
