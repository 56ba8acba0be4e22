// The model's services for tests that run without the shell: test windows seen into directly, and a line-type list
// of the test's own.
#pragma once

#include "model/DrawingWndModel.h"
#include "model/ModelServices.h"

namespace orv::testing {

class CTestModelServices : public CModelServices {
 public:
  // With `seesWindows` the CDrawingWnd pointers handed to the model are test windows (CDrawingWndModel objects)
  // cast over; without, no window is seen into, as with no services installed.
  explicit CTestModelServices(bool seesWindows = false) : m_seesWindows(seesWindows) {}

  CDrawingWndModel* WindowModel(CDrawingWnd* window) override {
    return m_seesWindows ? reinterpret_cast<CDrawingWndModel*>(window) : nullptr;
  }
  DrawingTables* ApplicationLineTypes() override { return lineTypes; }

  DrawingTables* lineTypes = nullptr;

 private:
  bool m_seesWindows;
};

}  // namespace orv::testing
