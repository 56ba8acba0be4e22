// The structure test with the supports of a beam that passes beside a panel's end, which the beam design's tests of
// the clear span share.
#pragma once

#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "tests/structure/StructureTestWindow.h"

namespace orv::testing {

class PanelEndSupportsTest : public StructureTest {
 protected:
  // A 30 cm panel P1 from the origin to (0, 4), its band x = -0.15 to 0.15, and a 40 x 40 column at (5, 0). A 30 cm
  // beam between them with the delta 0.10 has its centre line at y = 0.10 - 0.30 / 2 = -0.05, beside the panel's end:
  // its clear span runs from the panel's face x = 0.15 to the column's x = 4.80, 4.65 m, where a line to the panel's
  // middle runs 4.80 m.
  void AddSupportsBesideAPanelsEnd() {
    CBeam* panel = AddBeam({0, 0}, {0, 4}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
    panel->SetEntityId("P1");
    panel->m_thickness = 0.3;
    panel->m_delta = 0.15;
    panel->m_height = 3;
    AddColumn({5, 0}, 0.2);
  }
};

}  // namespace orv::testing
