// The dialog "Obje Bilgileri": one object's kind, name, layer and measures, one line each; a click on the dialog's
// own surface ends it.
#include "commands/ObjectInfoDlg.h"

#include <cmath>
#include <cstdarg>

#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/DrawingWndModel.h"
#include "model/LayerTable.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "resources/commands.h"

namespace {

// Lines of the description, each added as the dialog's static text adds them.
class CLines {
 public:
  // The arguments are variadic, so their types and order must match the string-table format of the
  // id; the compiler does not check them. The separator is written only when text is already
  // there, so the first line gets none in front.
  void Add(UINT id, ...) {
    char line[SHORT_STRING_SIZE] = {};
    va_list args;
    va_start(args, id);
    FormatResStringV(line, sizeof line, id, args);
    va_end(args);
    if (!m_text.empty()) m_text += '\n';
    m_text += line;
  }
  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;
};

// A point the object does not have reads as (0, 0) instead of being an error. A segment of an
// object with the single point (3, 4) is therefore described as ending at the origin, with length
// 5.
Point2D PointOf(const CDrawObject* object, int32_t i) {
  Point2D p{0, 0};
  if (i < object->GetPointCount()) object->GetNodeXY(i, &p.x, &p.y);
  return p;
}

// Start, end, their offsets, the angle and, when asked, the length of the segment from point 0 to point 1.
void AddSegment(CLines& lines, const CDrawObject* object, bool withLength) {
  const Point2D a = PointOf(object, 0);
  const Point2D b = PointOf(object, 1);
  lines.Add(IDS_INFO_START, a.x, a.y);
  lines.Add(IDS_INFO_END, b.x, b.y);
  // Signed, end minus start: from (1, 2) to (4, 6) gives 3 and 4, and a length of 5.
  lines.Add(IDS_INFO_DXDY, b.x - a.x, b.y - a.y);
  // The angle is the one stored in the object, not worked out from the two points above.
  lines.Add(IDS_INFO_ANGLE, object->m_planAngle);
  if (withLength) lines.Add(IDS_INFO_LENGTH, PointDistance2D(a, b));
}

double Field(const CDrawObject* object, LPCSTR key) { return object->GetMeasureField(key); }

// The order of the Add calls is the order of the lines in the dialog. Measures come from three
// places, depending on the kind: members of the object, named measure fields, and records that the
// object fills in.
void AddKindLines(CLines& lines, const CDrawObject* object) {
  switch (object->GetKind()) {
    case KIND_WALL:
    case KIND_ARCH_SLAB_EDGE:
    case KIND_BEAM:
    case KIND_TIE_BEAM:
    case KIND_PANEL:
    case KIND_STRUCT_SLAB_EDGE:
      AddSegment(lines, object, true);
      lines.Add(IDS_INFO_HEIGHT, Field(object, "HEIGHT"));
      lines.Add(IDS_INFO_ELEVATION, object->m_elevation);
      lines.Add(IDS_INFO_THICKNESS, object->m_thickness);
      lines.Add(IDS_INFO_DELTA, object->m_delta);
      break;
    case KIND_TEXT: {
      TextItem item;
      InitTextItem(item);
      object->GetTextItem(item);
      const Point2D p = PointOf(object, 0);
      lines.Add(IDS_INFO_FONT, item.font.lfFaceName);
      lines.Add(IDS_INFO_START, p.x, p.y);
      lines.Add(IDS_INFO_ANGLE, object->m_planAngle);
      // A text's height comes from its text record, not from the HEIGHT measure that walls and
      // beams use.
      lines.Add(IDS_INFO_HEIGHT, item.height);
      break;
    }
    case KIND_COLUMN: {
      const Point2D origin = object->GetOrigin();
      lines.Add(IDS_INFO_ORIGIN, origin.x, origin.y);
      lines.Add(IDS_INFO_ANGLE, object->m_planAngle);
      lines.Add(IDS_INFO_HEIGHT, object->GetHeight());
      lines.Add(IDS_INFO_ELEVATION, object->m_elevation);
      break;
    }
    case KIND_AXIS:
      // The length is left out for an axis; its label follows instead.
      AddSegment(lines, object, false);
      lines.Add(IDS_INFO_LABEL, object->m_entityId);
      break;
    case KIND_SLAB:
      lines.Add(IDS_INFO_ELEVATION, object->m_elevation);
      lines.Add(IDS_INFO_THICKNESS, object->m_thickness);
      break;
    case KIND_LINE:
      AddSegment(lines, object, true);
      break;
    case KIND_ARC: {
      // The result of GetArc is not tested; the zeroed record makes sure that defined numbers are
      // shown even if nothing is filled in.
      ArcRecord arc{};
      object->GetArc(arc);
      // The centre is read as point 3 of the arc, not from the record, so an arc with fewer than
      // four points shows (0, 0).
      const Point2D centre = PointOf(object, 3);
      lines.Add(IDS_INFO_ORIGIN, centre.x, centre.y);
      lines.Add(IDS_INFO_RADIUS, arc.radius);
      lines.Add(IDS_INFO_START_ANGLE, arc.startAngle);
      lines.Add(IDS_INFO_END_ANGLE, arc.endAngle);
      break;
    }
    case KIND_CIRCLE: {
      CircleRecord circle{};
      object->GetCircle(circle);
      // A circle has its centre at point 0, unlike the arc above.
      const Point2D centre = PointOf(object, 0);
      lines.Add(IDS_INFO_ORIGIN, centre.x, centre.y);
      lines.Add(IDS_INFO_RADIUS, circle.radius);
      break;
    }
    case KIND_STRIP_FOUNDATION:
    case KIND_RAFT_SLAB_EDGE:
      AddSegment(lines, object, true);
      lines.Add(IDS_INFO_HEIGHT, Field(object, "HEIGHT"));
      lines.Add(IDS_INFO_THICKNESS, object->m_thickness);
      lines.Add(IDS_INFO_DELTA, object->m_delta);
      lines.Add(IDS_INFO_UPPER_H1, Field(object, "UPPERH1"));
      lines.Add(IDS_INFO_UPPER_H2, Field(object, "UPPERH2"));
      lines.Add(IDS_INFO_UNDER_H1, Field(object, "UNDERH1"));
      lines.Add(IDS_INFO_UNDER_H2, Field(object, "UNDERH2"));
      lines.Add(IDS_INFO_UPPER_THICKNESS, Field(object, "UPPERTHICKNESS"));
      lines.Add(IDS_INFO_UNDER_THICKNESS, Field(object, "UNDERTHICKNESS"));
      break;
    case KIND_SINGLE_FOOTING: {
      const Point2D origin = object->GetOrigin();
      lines.Add(IDS_INFO_ORIGIN, origin.x, origin.y);
      lines.Add(IDS_INFO_HEIGHT_BY_SIDE, Field(object, "HEIGHTBYSIDE"));
      lines.Add(IDS_INFO_HEIGHT_BY_COLUMN, Field(object, "HEIGHTBYCOLUMN"));
      break;
    }
    case KIND_ROOF:
      lines.Add(IDS_INFO_OFFSET, Field(object, "OFFSET"));
      break;
    case KIND_ROOF_PLANE:
      lines.Add(IDS_INFO_SLOPE, Field(object, "SLOPE"));
      lines.Add(IDS_INFO_ELEVATION, object->m_elevation);
      break;
    default:
      // The other kinds show the head lines only.
      break;
  }
}

}  // namespace

// Builds the head lines (type, name if there is one, layer) and lets AddKindLines append the
// measures. A null object gives an empty text.
std::string DescribeObject(const CDrawObject* object) {
  if (!object) return "";
  CLines lines;
  char name[SHORT_STRING_SIZE] = {};
  // The kind names must lie in the string table in the order of the kind codes, since the code is
  // added to the first id: kind 3 takes the string at IDS_KIND_NAME_FIRST + 3.
  LoadStringTo(IDS_KIND_NAME_FIRST + static_cast<UINT>(object->GetKind()), name);
  lines.Add(IDS_INFO_TYPE, name);
  if (object->m_entityId[0]) lines.Add(IDS_INFO_ID, object->m_entityId);
  CDrawingWndModel* window = object->GetWindow();
  // Window, layer table and layer may each be missing; the layer line is still written, then with
  // an empty name.
  CLayerTable* layers = window ? window->GetLayerTable() : nullptr;
  const CLayer* layer = layers ? layers->FindById(object->m_layer, true) : nullptr;
  lines.Add(IDS_INFO_LAYER, layer ? layer->m_name : "");
  AddKindLines(lines, object);
  return lines.Text();
}

// Routes both mouse buttons to the handlers below, which close the dialog.
BEGIN_MESSAGE_MAP(CObjectInfoDlg, CBaseDialog)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CObjectInfoDlg::CObjectInfoDlg(CWnd* parent, const CDrawObject* object)
    : CBaseDialog(parent, IDD_OBJECT_INFO), m_object(object) {}

BOOL CObjectInfoDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // Line by line, as the static text keeps at most 1023 characters.
  const std::string text = DescribeObject(m_object);
  HWND item = ::GetDlgItem(m_hWnd, IDC_OBJECT_INFO_TEXT);
  if (item) {
    ::SetWindowTextA(item, "");
    size_t start = 0;
    // The test includes text.size() so that an empty text, or one ending in a line feed, still
    // yields a last empty line. For "A\nB" the first pass takes "A" and moves start to 2, the
    // second finds no line feed, takes "B" and leaves the loop.
    while (start <= text.size()) {
      const size_t end = text.find('\n', start);
      const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      AppendWindowLine(item, line.c_str());
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  // TRUE leaves it to Windows to set the initial focus.
  return TRUE;
}

// The two results matter to the OINFO command: after OK it goes on to the next object or click,
// after Cancel it stops.
void CObjectInfoDlg::OnLButtonDown(UINT, CPoint) { EndDialog(IDOK); }

void CObjectInfoDlg::OnRButtonDown(UINT, CPoint) { EndDialog(IDCANCEL); }
