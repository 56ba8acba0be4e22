// "QREPORT": the architectural quick quantity report of the active plan.
#include "reports/QReportCommand.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "architecture/DoorWindow.h"
#include "architecture/wall/Wall.h"
#include "commands/CommandFactory.h"
#include "foundation/ArcGeometry.h"
#include "foundation/Distances.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/PolygonOps.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/Story.h"
#include "resources/reports.h"
#include "shell/DrawingWnd.h"
#include "structure/Slab.h"

namespace {

constexpr int32_t kQuickCellA = 0;
constexpr int32_t kQuickCellB = 4;
// Tolerance for sums and thicknesses held in floating point: amounts are compared with it
// directly, wall thicknesses with it scaled by their size.
constexpr double kQuickEpsilon = 1e-7;
// The column heads, with their header-item numbers.
constexpr int32_t kQuickHeaderKinds[8] = {1, 2, 3, 2, 2, 2, 2, 2};
// The resource ids of the eight heads lie this far apart, so the last head is IDS_QREP_COLUMNS +
// 70.
constexpr UINT kQuickHeaderStep = 10;
// Must stay equal to the size of the row's text fields: SetRowText takes an array of exactly this
// length and does not compile with another.
constexpr size_t kQuickTextSize = 255;

std::string QuickText(UINT id) {
  char text[kQuickTextSize];
  return CopyResString(text, sizeof text, id);
}

bool IsRoom(const CDrawObject* object) {
  const auto* slab = dynamic_cast<const CSlab*>(object);
  return slab && object->GetKind() == KIND_SLAB && slab->m_type == SLAB_TYPE_ROOM;
}

// The outline is left open, without its first point repeated at the end; callers that need a
// closed ring close it themselves.
std::vector<Point2D> RoomOutline(const CDrawObject* room) {
  std::vector<Point2D> points;
  for (int32_t i = 0; i < room->GetPointCount(); ++i) points.push_back({room->m_x[i], room->m_y[i]});
  return points;
}

// The walls of a room are found among its parents. A wall that is a parent of two rooms is
// returned for both, so each room measures its own face of it.
std::vector<const CWall*> RoomWalls(const CDrawObject* room) {
  std::vector<const CWall*> walls;
  for (int32_t i = 0; i < room->GetParentCount(); ++i) {
    const CDrawObject* parent = room->GetParent(i);
    if (parent && parent->GetKind() == KIND_WALL)
      if (const auto* wall = dynamic_cast<const CWall*>(parent)) walls.push_back(wall);
  }
  return walls;
}

std::vector<const CDoorWindow*> WallOpenings(const CDrawObject* wall) {
  std::vector<const CDoorWindow*> openings;
  for (int32_t i = 0; i < wall->GetChildCount(); ++i) {
    const CDrawObject* child = wall->GetChild(i);
    if (child && child->GetKind() == KIND_DOOR_WINDOW)
      if (const auto* opening = dynamic_cast<const CDoorWindow*>(child)) openings.push_back(opening);
  }
  return openings;
}

// The length is bounded by the field, so a name that fills it without a terminating zero is still
// read correctly.
std::string RoomName(const CDrawObject* room) {
  return std::string(room->m_entityId, strnlen(room->m_entityId, sizeof room->m_entityId));
}

void SetRowText(char (&field)[kQuickTextSize], const std::string& text) {
  std::snprintf(field, sizeof field, "%s", text.c_str());
}

}  // namespace

CQReportCommand::CQReportCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) { m_repeatable = 0; }

// Rounds by way of the same "%.2f" text the rows print, so totals add up the figures the reader
// sees: 2.346 becomes "2.35" and then 2.35. Both conversions use the same locale, so the decimal
// sign written is the one read back.
double CQReportCommand::Rounded(double value) {
  char text[512];
  std::snprintf(text, sizeof text, "%.2f", value);
  return std::strtod(text, nullptr);
}

void CQReportCommand::Register(bool on) {
  if (on)
    RegisterCommandClass("CQReportCommand", MakeCommand<CQReportCommand>);
  else
    UnregisterCommandClass("CQReportCommand");
}

// Rows

void CQReportCommand::PrintTexts(const QuickReportRow& row) {
  // Steps to the first column; after that an empty text still takes up a tab, so the cells that
  // follow keep their columns.
  m_stream->GotoNextTab();
  for (const char* text : {row.text1, row.text2}) {
    if (text[0])
      m_stream->PrintText(text, kQuickCellA, kQuickCellB);
    else
      m_stream->GotoNextTab();
  }
}

// A zero deduction is skipped with a tab to keep the addition in its own column. The addition
// comes last, so a zero there needs nothing.
void CQReportCommand::PrintAmounts(const QuickReportRow& row) {
  char text[512];
  if (row.deduction != 0) {
    std::snprintf(text, sizeof text, "%.2f", row.deduction);
    m_stream->PrintText(text, kQuickCellA, kQuickCellB);
  } else {
    m_stream->GotoNextTab();
  }
  if (row.addition != 0) {
    std::snprintf(text, sizeof text, "%.2f", row.addition);
    m_stream->PrintText(text, kQuickCellA, kQuickCellB);
  }
}

void CQReportCommand::PrintRow(const QuickReportRow& row) {
  PrintTexts(row);
  char text[512];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(row.count));
  m_stream->PrintText(text, kQuickCellA, kQuickCellB);
  for (double value : {row.length, row.width, row.height}) {
    std::snprintf(text, sizeof text, "%.2f", value);
    m_stream->PrintText(text, kQuickCellA, kQuickCellB);
  }
  PrintAmounts(row);
}

void CQReportCommand::PrintTotalRow(const QuickReportRow& row) {
  PrintTexts(row);
  // Stands in for the count, length, width and height that PrintRow prints, so the amounts of both
  // kinds of row line up.
  m_stream->SkipTabs(4);
  PrintAmounts(row);
}

// The report

void CQReportCommand::Start() {
  if (!m_window || !m_window->GetObjectTable() || m_window->GetObjectTable()->GetCount() == 0) return;
  // Held in a member because all the row writers print through it; they may be called only between
  // here and the reset at the end of this method.
  m_stream = std::make_unique<CReportStream>();
  if (m_stream->Failed()) {
    m_stream.reset();
    ShowMessageById(IDS_REPORT_FAILED, MB_OK | MB_ICONINFORMATION);
    return;
  }
  CReportStream& s = *m_stream;
  s.InitializeReport();
  s.AddPageHeaderLineRes(IDS_QREP_PRODUCT_TITLE);
  // The first argument is the number of tab stops that follow, and must change with them.
  s.AddTabs(9, 5, 65, 80, 100, 120, 140, 160, 180, 185);
  s.SetTitleRes(IDS_QREP_PLASTER_TITLE);
  s.PrintTitle();
  s.SkipLine(2, 0);
  for (UINT i = 0; i < 8; ++i) {
    char text[kQuickTextSize];
    FormatResString(text, sizeof text, IDS_QREP_COLUMNS + kQuickHeaderStep * i);
    s.AddHeaderItem(text, kQuickHeaderKinds[i]);
  }
  s.EndInitialize();

  double deductions = 0, additions = 0;
  WriteInteriorPlaster(&deductions, &additions);
  QuickReportRow total;
  s.NextLine(0);
  total.deduction = Rounded(deductions);
  total.addition = Rounded(additions);
  PrintTotalRow(total);
  s.NextLine(0);
  QuickReportRow grand;
  SetRowText(grand.text1, QuickText(IDS_QREP_GRAND_TOTAL));
  // Taken from the two rounded totals, so it agrees with the row printed just above: 120.50 less
  // 18.25 shows 102.25.
  grand.addition = Rounded(additions) - Rounded(deductions);
  PrintTotalRow(grand);

  s.SetTitleRes(IDS_QREP_CEILING_TITLE);
  s.NextPage();
  s.NextLine(0);
  s.PrintTitle();
  s.SkipLine(2, 0);
  double ceiling = 0;
  WriteCeilingPlaster(&ceiling);
  s.NextLine(0);
  QuickReportRow ceilingTotal;
  ceilingTotal.addition = Rounded(ceiling);
  PrintTotalRow(ceilingTotal);
  s.NextLine(0);
  // The same row goes out twice, first as the plain sum and now with its label; there are no
  // deductions, so both amounts are equal.
  SetRowText(ceilingTotal.text1, QuickText(IDS_QREP_GRAND_TOTAL));
  PrintTotalRow(ceilingTotal);

  s.SetTitleRes(IDS_QREP_WALLS_TITLE);
  s.NextPage();
  s.NextLine(0);
  s.PrintTitle();
  s.SkipLine(2, 0);
  WriteWalls();

  s.Run(false);
  m_stream.reset();
  m_finished = 1;
}

// Each room gets its own sums, d and a, and only their rounded values go into the report's totals,
// which therefore equal the sum of the printed room totals. The unrounded wall area from
// WriteRoomWalls is handed on to WriteFaceRemainder, so the walls must be written first.
void CQReportCommand::WriteInteriorPlaster(double* deductions, double* additions) {
  bool first = true;
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* room) {
    if (!IsRoom(room)) return;
    if (!first) m_stream->NextLine(0);
    first = false;
    m_stream->PrintText(RoomName(room).c_str(), kQuickCellA, kQuickCellB);
    m_stream->NextLine(0);
    double d = 0, a = 0;
    const double faceArea = WriteRoomWalls(room, &a);
    WriteRevealRows(room);
    for (const CWall* wall : RoomWalls(room)) WriteOpeningDeductions(wall, &d);
    WriteFaceRemainder(room, faceArea, &a);
    QuickReportRow total;
    SetRowText(total.text1, QuickText(IDS_QREP_ROOM_TOTAL));
    total.deduction = Rounded(d);
    total.addition = Rounded(a);
    PrintTotalRow(total);
    m_stream->NextLine(0);
    *deductions += Rounded(d);
    *additions += Rounded(a);
  });
}

double CQReportCommand::WriteRoomWalls(const CDrawObject* room, double* additions) {
  const std::vector<Point2D> outline = RoomOutline(room);
  int32_t n = 0;
  double lengths = 0, heights = 0, areas = 0, faceArea = 0;
  for (const CWall* wall : RoomWalls(room)) {
    ++n;
    // Picks the face that belongs to this room: if the first point of the side line lies on the
    // room's outline, the face runs between points 0 and 3, otherwise between 1 and 4.
    const bool left = PointOnPolygonBoundary(wall->GetSideLine(0), outline.data(), static_cast<int32_t>(outline.size()));
    const double face = left ? PointDistance2D(wall->GetSideLine(0), wall->GetSideLine(3))
                             : PointDistance2D(wall->GetSideLine(1), wall->GetSideLine(4));
    const double h = wall->GetMeanHeight();
    lengths += Rounded(face);
    heights += Rounded(h);
    // Rounded at each step for the printed sum, while faceArea below keeps full precision. A face
    // of 3.456 by 2.804 adds 3.46 * 2.80 = 9.69 here and 9.690624 there.
    const double area = Rounded(Rounded(h) * Rounded(face));
    areas += area;
    *additions += area;
    faceArea += h * face;
  }
  QuickReportRow row;
  char text[kQuickTextSize];
  std::snprintf(text, sizeof text, "%s(%i %s)", QuickText(IDS_QREP_WALL_TOTAL).c_str(), static_cast<int>(n),
                QuickText(IDS_QREP_PIECES).c_str());
  SetRowText(row.text1, text);
  row.count = 1;
  row.length = lengths;
  row.width = 1.0;
  // A room without walls has no mean height to show.
  row.height = n > 0 ? heights / n : 0;
  // The sum of the single areas, not length times mean height. Walls of 4.00 x 3.00 and 2.00 x
  // 2.00 show 6.00 and 2.50 but add 16.00, not 15.00.
  row.addition = areas;
  PrintRow(row);
  m_stream->NextLine(0);
  return faceArea;
}

void CQReportCommand::WriteRevealRows(const CDrawObject* room) {
  const std::string reveal = QuickText(IDS_QREP_REVEAL);
  for (const CWall* wall : RoomWalls(room)) {
    for (const CDoorWindow* opening : WallOpenings(wall)) {
      const double w = Rounded(opening->m_width), h = Rounded(opening->m_height);
      QuickReportRow row;
      std::snprintf(row.text1, sizeof row.text1, "%s %.2f/%.2f", reveal.c_str(), w, h);
      row.count = 1;
      row.length = Rounded(2 * (w + h));
      row.width = 1.0;
      row.height = 0;
      row.addition = 0.0 * row.length;
      PrintRow(row);
      m_stream->NextLine(0);
    }
  }
}

// Serves both the rooms and the wall list. The width of -1 marks the row as a deduction, while the
// amount itself stays positive: an opening of 0.90/2.10 deducts 1.89, and the caller subtracts the
// sum.
void CQReportCommand::WriteOpeningDeductions(const CDrawObject* wall, double* deductions) {
  const std::string text = QuickText(IDS_QREP_OPENING_DEDUCTION);
  for (const CDoorWindow* opening : WallOpenings(wall)) {
    const double w = Rounded(opening->m_width), h = Rounded(opening->m_height);
    QuickReportRow row;
    std::snprintf(row.text2, sizeof row.text2, "%s %.2f/%.2f", text.c_str(), w, h);
    row.count = 1;
    row.length = w;
    row.width = -1.0;
    row.height = h;
    row.deduction = Rounded(w * h);
    PrintRow(row);
    m_stream->NextLine(0);
    *deductions += Rounded(w * h);
  }
}

// Adds what the walls leave uncovered of the room's full face, which is the perimeter times the
// storey height less the slab thickness. With 3.00, 0.15, a perimeter of 16.00 and wall faces of
// 40.00, that is 2.85 * 16.00 - 40.00 = 5.60. When the walls cover more than the full face, the
// result is negative and lowers the room's additions.
void CQReportCommand::WriteFaceRemainder(const CDrawObject* room, double faceArea, double* additions) {
  // A free drawing window has no storey, so no storey height to measure the faces of columns and beams by.
  const CStory* story = m_window->GetOwnerStory();
  if (!story) return;
  const double hs = Rounded(story->m_height);
  const std::vector<Point2D> outline = RoomOutline(room);
  double perimeter = 0;
  // The modulo joins the last point to the first, closing the open outline; with no points the
  // loop does not run and the perimeter stays zero.
  for (size_t i = 0; i < outline.size(); ++i)
    perimeter += PointDistance2D(outline[i], outline[(i + 1) % outline.size()]);
  const double x = (hs - room->m_thickness) * perimeter - faceArea;
  if (std::fabs(x) > kQuickEpsilon) {
    QuickReportRow row;
    SetRowText(row.text1, QuickText(IDS_QREP_FACE_REMAINDER));
    row.count = 1;
    row.length = hs != 0 ? Rounded(x) / hs : 0;
    row.width = 1.0;
    row.height = hs;
    row.addition = x;
    PrintTotalRow(row);
    m_stream->NextLine(0);
  }
  *additions += Rounded(x);
}

void CQReportCommand::WriteCeilingPlaster(double* ceiling) {
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* room) {
    if (!IsRoom(room)) return;
    m_stream->PrintText(RoomName(room).c_str(), kQuickCellA, kQuickCellB);
    m_stream->NextLine(0);
    std::vector<Point2D> closed = RoomOutline(room);
    // PolygonArea is given a closed ring, so the first point is repeated; a room without points
    // has none to repeat and counts as zero area.
    if (!closed.empty()) closed.push_back(closed.front());
    const double area = closed.empty() ? 0 : PolygonArea(closed.data(), static_cast<int32_t>(closed.size()));
    QuickReportRow row;
    SetRowText(row.text1, QuickText(IDS_QREP_CEILING));
    row.count = 1;
    // The area stands in the length column, with width and height at 1 so that the product of the
    // row is still the area.
    row.length = area;
    row.width = 1.0;
    row.height = 1.0;
    row.addition = Rounded(area);
    PrintRow(row);
    m_stream->NextLine(0);
    m_stream->NextLine(0);
    *ceiling += Rounded(area);
  });
}

void CQReportCommand::WriteWalls() {
  std::vector<const CWall*> walls;
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() != KIND_WALL) return;
    if (const auto* wall = dynamic_cast<const CWall*>(object)) walls.push_back(wall);
  });
  // The tolerance grows with the value, and the added 1 keeps it from vanishing near zero; for
  // 0.20 it is 1.2e-7.
  const auto sameThickness = [](double value, double kept) {
    return std::fabs(value - kept) <= (std::fabs(value) + 1) * kQuickEpsilon;
  };
  // One group per thickness rounded to two decimals, in the order first met: walls of 0.196 and
  // 0.204 both fall under 0.20.
  std::vector<double> thicknesses;
  for (const CWall* wall : walls) {
    const double t = Rounded(wall->m_thickness);
    bool kept = false;
    for (double k : thicknesses) kept = kept || std::fabs(t - k) <= (std::fabs(k) + 1) * kQuickEpsilon;
    if (!kept) thicknesses.push_back(t);
  }
  const std::string wallTotal = QuickText(IDS_QREP_WALL_TOTAL), pieces = QuickText(IDS_QREP_PIECES);
  double total = 0;
  for (double t : thicknesses) {
    int32_t n = 0;
    double lengths = 0, heights = 0, areas = 0;
    std::vector<const CWall*> group;
    for (const CWall* wall : walls) {
      if (!sameThickness(Rounded(wall->m_thickness), t)) continue;
      group.push_back(wall);
      ++n;
      // Measured by mean length, not by a room's face, and each wall counts once here however many
      // rooms it borders.
      const double l = Rounded(wall->GetMeanLength()), h = Rounded(wall->GetMeanHeight());
      lengths += l;
      heights += h;
      areas += Rounded(l * h);
    }
    QuickReportRow row;
    // Rounding to whole centimetres matters: 0.29 * 100 is slightly below 29 in floating point and
    // a plain cast would show 28.
    std::snprintf(row.text1, sizeof row.text1, "%s(%i %s %d cm)", wallTotal.c_str(), static_cast<int>(n),
                  pieces.c_str(), static_cast<int>(std::lround(t * 100)));
    row.count = 1;
    row.length = lengths;
    row.width = t;
    // Each thickness was taken from one of these walls, so the group has at least one and n is not
    // zero.
    row.height = heights / n;
    row.addition = areas;
    PrintRow(row);
    m_stream->NextLine(0);
    double dw = 0;
    for (const CWall* wall : group) WriteOpeningDeductions(wall, &dw);
    total += Rounded(areas) - Rounded(dw);
    // Without openings the group's first row already shows its full amount, so the closing row
    // appears only when something was deducted.
    if (std::fabs(Rounded(dw)) > kQuickEpsilon) {
      QuickReportRow sum;
      SetRowText(sum.text2, wallTotal);
      sum.deduction = Rounded(dw);
      sum.addition = Rounded(areas);
      PrintTotalRow(sum);
      m_stream->NextLine(0);
    }
    m_stream->NextLine(0);
  }
  m_stream->NextLine(0);
  QuickReportRow grand;
  SetRowText(grand.text1, QuickText(IDS_QREP_GRAND_TOTAL));
  grand.addition = total;
  PrintTotalRow(grand);
}
