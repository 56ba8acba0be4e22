// A short panel taken as a column and a column taken back into a panel.
#include "structure/PanelColumn.h"

#include <algorithm>
#include <cstring>

#include "foundation/PolygonOps.h"
#include "foundation/TextUtils.h"
#include "model/DrawingWndModel.h"
#include "model/ModelGeometry.h"
#include "model/Node.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"

namespace {

// The name upper-cased, its first letter swapped for the other family's when it is the given one ("P12" of a panel
// is "S12" as a column, and back).
void CopyName(const CDrawObject* from, CDrawObject* to, char oldPrefix, char newPrefix) {
  char name[ENTITY_ID_SIZE] = {};
  for (size_t i = 0; i + 1 < sizeof name && from->m_entityId[i]; ++i)
    name[i] = UpperCaseTurkish(static_cast<signed char>(from->m_entityId[i]));
  if (name[0] == oldPrefix) name[0] = newPrefix;
  to->SetEntityId(name);
}

// Where a member's end stands: its node, or its own point when the node is gone.
Point2D EndPoint(const CBeam* member, int32_t end) {
  if (const CNode* node = member->GetNode(end)) return {node->GetX(), node->GetY()};
  Point2D p{};
  member->GetNodeXY(end, &p.x, &p.y);
  return p;
}

template <typename From, typename To>
void CopyResults(const From& from, To& to) {
  for (int32_t row = 0; row < BEAM_RESULT_COMPONENTS; ++row)
    for (int32_t loadCase = 0; loadCase < BEAM_LOAD_CASES; ++loadCase)
      to.SetResultValue(row, loadCase, from.GetResultValue(row, loadCase));
}

}  // namespace

void MakeColumnFromPanel(const CBeam* panel, CColumn* column) {
  CopyName(panel, column, 'P', 'S');
  column->m_handle = panel->m_handle;
  column->m_columnType = COLUMN_TYPE_RECTANGLE;

  column->m_xLength = GetMemberAxisLength(panel);
  column->m_yLength = panel->m_thickness;
  column->m_deltaX = column->m_xLength / 2;
  column->m_deltaY = column->m_yLength / 2;

  CopyResults(*panel, *column);

  CColumnDesignRecord design = panel->GetPanelDesign();
  if (design.m_end < 1 || design.m_end > 2) design.m_end = 2;
  column->m_design = design;
  column->m_rebars = panel->GetWallBars();

  // The outline is the panel's band; the origin its middle, so that the column's own rectangle about its origin is
  // that same band.
  const Point2D start = EndPoint(panel, 0);
  const Point2D end = EndPoint(GetChainEnd(1, panel), 1);
  Point2D band[4];
  SegmentToRectangle(band, start.x, start.y, end.x, end.y, panel->m_thickness, panel->m_delta);
  if (column->GetPointCount() < 4) column->AddNodePoints(4 - column->GetPointCount());
  for (int32_t i = 0; i < 4; ++i) column->SetNodeXY(i, band[i].x, band[i].y);
  PolygonCentroid(band, 4, &column->m_origin.x, &column->m_origin.y);
  column->m_anchor = column->m_origin;
  column->SetPlanAngle(panel->m_planAngle);

  column->m_upperElevation = panel->m_elevation;
  const double storeyHeight = panel->GetWindow() ? panel->GetWindow()->GetStoreyHeight() : 0.0;
  column->m_elevation = storeyHeight - (panel->m_height - panel->m_elevation);

  column->m_statusFlags = panel->m_statusFlags;
  column->m_optionFlags = panel->m_optionFlags;
}

void MakePanelFromColumn(const CColumn* column, CBeam* panel, bool keepGeometry) {
  if (!keepGeometry) {
    CopyName(column, panel, 'S', 'P');
    panel->m_subtype = BEAM_SUBTYPE_PANEL;
    panel->m_thickness = std::min(column->m_xLength, column->m_yLength);
    panel->SetNodeXY(0, 0, 0);
    panel->SetNodeXY(1, std::max(column->m_xLength, column->m_yLength), 0);
    panel->SetPlanAngle(0);
    panel->m_handle = column->m_handle;
  }
  CopyResults(*column, *panel);
  panel->SetPanelDesign(column->m_design);
  panel->SetWallBars(column->m_rebars);
  panel->m_statusFlags = column->m_statusFlags;
  panel->m_optionFlags = column->m_optionFlags;
}
