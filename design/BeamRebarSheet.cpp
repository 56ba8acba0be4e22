// "Kiriş Donatıları": the beam design sheet.
#include "design/BeamRebarSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>

#include "analysis/frame/FrameModel.h"
#include "design/Bars.h"
#include "design/DesignParamsDlgs.h"
#include "design/FilterValues.h"
#include "design/Materials.h"
#include "design/QuakeCheckWalk.h"
#include "design/RebarFilterDlg.h"
#include "design/Rules.h"
#include "design/Section.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/ElementMeasures.h"
#include "model/ModelHelpers.h"
#include "model/Project.h"
#include "model/Story.h"
#include "resources/design.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "shell/OrvApp.h"
#include "structure/Beam.h"
#include "structure/FlangeSection.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/NumericHelpers.h"
#include "ui/BaseDialog.h"
#include "ui/IntParamDlg.h"
#include "ui/SavedValues.h"

namespace {

// The page shown first when the sheet opens again.
int g_beamSheetPage = 0;
// The warning the bar cells spread over a section that cannot be designed.
constexpr uint32_t kBeamSheetSectionWarnings = DESIGN_SECTION_INSUFFICIENT | DESIGN_STEEL_ABOVE_MAXIMUM;

using R = CRebarRecord;

// A value that is not finite is printed as 0, so no field shows "nan" or "inf". The width in the
// format stays: "%9.3f" turns 1.5 into "    1.500", leading blanks included.
std::string BeamSheetNumber(const char* format, double value) {
  char text[128];
  SnprintfC(text, sizeof text, format, std::isfinite(value) ? value : 0.0);
  return text;
}

// As BeamSheetNumber, a value that is not finite becomes 0 before it is formatted. The trimming
// itself is left to FormatDoubleTrimmed.
std::string BeamSheetTrimmed(const char* format, double value) {
  char text[128];
  FormatDoubleTrimmed(text, format, std::isfinite(value) ? value : 0.0);
  return text;
}

// A group without bars or without a diameter gives an empty string, so its cell stays blank
// instead of reading "0 ø 0". Three bars of 16 give "3 ø 16".
std::string BeamSheetBarText(int32_t count, int32_t diameter) {
  if (count == 0 || diameter == 0) return {};
  char text[64];
  SnprintfC(text, sizeof text, "%d ø %d", count, diameter);
  return text;
}

// The stirrups as the record holds them, spacings of nothing or less as typed.
std::string BeamSheetStirrupText(const CBeam& beam) {
  const auto& v = beam.m_rebars.m_values;
  char text[96];
  // The record holds the spacing between the confinement zones, twice the confinement spacing, so
  // the last number is its half. A record of 20 reads ø8/20/10; the half is a whole-number
  // division, so 25 reads 25/12.
  SnprintfC(text, sizeof text, beam.HasOption(OPTION_CIFT_ETRIYE) ? "2ø%d/%d/%d" : "ø%d/%d/%d",
            v[R::STIRRUP_DIAMETER], v[R::STIRRUP_SPACING], v[R::STIRRUP_SPACING] / 2);
  return text;
}

std::string BeamSheetString(UINT id) {
  char text[SHORT_STRING_SIZE] = {};
  CopyResString(text, sizeof text, id);
  return text;
}

// The text returned is the storey's own and not a copy, so use it at once and do not keep it
// beyond the storey. A null member or one without a storey gives an empty text.
const char* BeamSheetStoreyName(const CDrawObject* member) {
  const CStory* story = member ? design::StoreyOfWindow(member->GetWindow()) : nullptr;
  return story ? story->m_name : "";
}

// GetLastSpan hands back a const beam, but ShowSteel needs a pointer through which the last span's
// end moment can be edited.
CBeam* BeamSheetLastSpan(CBeam* beam) { return const_cast<CBeam*>(GetLastSpan(beam)); }

// A size in cm to the nearest whole number, halves away from zero.
std::string BeamSheetCentimetres(double metres) {
  // Rounding matters because sizes are kept in metres: 0.29 * 100 comes out a hair under 29 in
  // binary, and cutting it off would show 28.
  const double cm = std::isfinite(metres) ? metres * 100 : 0.0;
  char text[32];
  SnprintfC(text, sizeof text, "%lld", static_cast<long long>(std::llround(cm)));
  return text;
}

// A page whose window does not exist is passed over, so the Show methods can fill every page
// without asking which of them have been opened.
void BeamSheetSetText(CWnd* page, int id, const std::string& text) {
  if (page && page->m_hWnd) ::SetDlgItemTextA(page->m_hWnd, id, text.c_str());
}

// The spans of the chain from its first, taken before a size change: a span of another size no longer continues it.
std::vector<CBeam*> ChainSpans(CBeam* first) {
  // The spans are gathered into a list before the caller touches any of them. Walking and changing
  // in one loop would lose the rest of the chain after the first new size.
  std::vector<CBeam*> spans;
  std::unordered_set<const CBeam*> seen;
  // The set of spans already met ends the walk when the chain closes on itself; a null first span
  // gives an empty list.
  for (CBeam* span = first; span && !seen.count(span); span = GetAdjacentSpan(1, span)) {
    seen.insert(span);
    spans.push_back(span);
  }
  return spans;
}

// Where the chain of a first span begins and ends.
struct BeamChainEnds {
  Point2D start{}, end{};
  bool valid = false;
};

// The ends are the first point of the first span and the second point of the last span. If either
// span is missing or has fewer than two points, valid stays false and the points must not be used.
BeamChainEnds ChainEndsOf(const CBeam* beam) {
  BeamChainEnds ends;
  const CBeam* first = GetFirstSpan(beam);
  const CBeam* last = GetLastSpan(beam);
  if (!first || !last || first->GetPointCount() < 2 || last->GetPointCount() < 2) return ends;
  ends.start = {first->m_x[0], first->m_y[0]};
  ends.end = {last->m_x[1], last->m_y[1]};
  ends.valid = true;
  return ends;
}

// Chains match start to start and end to end, so one drawn from the opposite side does not match.
// Each coordinate may differ by 1e-7. A chain without valid ends matches nothing, not even itself.
bool SameChainEnds(const CBeam* a, const CBeam* b) {
  const BeamChainEnds ea = ChainEndsOf(a), eb = ChainEndsOf(b);
  if (!ea.valid || !eb.valid) return false;
  const auto same = [](const Point2D& p, const Point2D& q) {
    return std::fabs(p.x - q.x) <= 1e-7 && std::fabs(p.y - q.y) <= 1e-7;
  };
  return same(ea.start, eb.start) && same(ea.end, eb.end);
}

// The dynamic_cast here is what permits the plain static_cast to CBeam in the loops below; keep
// both tests when changing the condition.
bool IsSheetBeam(const CDrawObject* object) {
  return object && GetDesignKind(object) == KIND_BEAM && dynamic_cast<const CBeam*>(object);
}

// Callers pass the first span of a chain, so it is that span's selection mark and filter match
// that decide for the whole chain.
bool BeamSheetTakes(CBeam* beam, const CLinkedList* filter, bool onlySelected) {
  if (onlySelected && !beam->HasStatus(OBJECT_SELECTED)) return false;
  return MatchBeamFilter(beam, filter);
}

// The beam lines of one plan: each line from the chain no beam carries on before, then every chain carrying it on.
// A chain no line start reaches (a ring of beams) starts a line of its own afterwards.
void BeamSheetCollect(CDrawingWndModel* window, const CLinkedList* filter, bool onlySelected,
                      std::vector<CBeam*>& members) {
  if (!window) return;
  // Only first spans go in, since one row of the sheet stands for a whole chain.
  std::vector<CBeam*> chains;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (!IsSheetBeam(object)) return;
    auto* beam = static_cast<CBeam*>(object);
    if (IsFirstSpan(beam)) chains.push_back(beam);
  });
  // Shared by both passes below, so a chain is listed at most once however many lines lead to it.
  std::unordered_set<const CBeam*> walked;
  const auto walkLine = [&](CBeam* start) {
    // The step goes from the last span of this chain to the beam beyond it. The line ends at
    // nothing, at an object the sheet does not list, at a beam that is not a first span, or at a
    // chain already walked.
    for (CBeam* beam = start; beam && IsSheetBeam(beam) && IsFirstSpan(beam) && !walked.count(beam);
         beam = GetBeamBeyondChainEnd(1, GetLastSpan(beam))) {
      // Marked before the filter is asked: a chain the filter refuses is left out of the list, but
      // the line still runs on through it to the chains behind.
      walked.insert(beam);
      if (BeamSheetTakes(beam, filter, onlySelected)) members.push_back(beam);
    }
  };
  for (CBeam* beam : chains)
    if (!walked.count(beam) && !GetBeamBeyondChainEnd(0, beam)) walkLine(beam);
  for (CBeam* beam : chains)
    if (!walked.count(beam)) walkLine(beam);
}

// Names with a number come before those without, then the smaller number, then the plain text.
// With numbers 2 and 10, 2 comes first, although as text "K10" stands below "K2". The sort needs
// this order to stay consistent, so each test must treat a and b alike.
bool BeamSheetNameBelow(const CBeam* a, const CBeam* b) {
  const int32_t na = GetNameNumber(a->m_entityId), nb = GetNameNumber(b->m_entityId);
  if ((na != 0) != (nb != 0)) return na != 0;
  if (na != nb) return na < nb;
  return std::strcmp(a->m_entityId, b->m_entityId) < 0;
}

// A beam without a window counts as storey 0.
int32_t BeamSheetStoreyNumber(const CBeam* beam) {
  return beam->GetWindow() ? beam->GetWindow()->GetStoreyNumber() : 0;
}

// Storeys from the highest down, by name within a storey; every beam followed by the later ones standing where it
// stands on other storeys.
void SortBeamsByStoreyAndChain(std::vector<CBeam*>& members) {
  std::stable_sort(members.begin(), members.end(), [](const CBeam* a, const CBeam* b) {
    const int32_t sa = BeamSheetStoreyNumber(a), sb = BeamSheetStoreyNumber(b);
    if (sa != sb) return sa > sb;
    return BeamSheetNameBelow(a, b);
  });
  // Each beam not yet placed pulls the later ones with its chain ends up behind it. Sorted as A3,
  // B3, A2, B2 (the digit being the storey), with the A beams above each other and the B beams
  // likewise, the result is A3, A2, B3, B2.
  std::vector<CBeam*> ordered;
  std::vector<bool> placed(members.size(), false);
  for (size_t i = 0; i < members.size(); ++i) {
    if (placed[i]) continue;
    placed[i] = true;
    ordered.push_back(members[i]);
    // Looking only at later places keeps the order of the sort within a stack, so it runs from the
    // highest storey down.
    for (size_t j = i + 1; j < members.size(); ++j)
      if (!placed[j] && SameChainEnds(members[i], members[j])) {
        placed[j] = true;
        ordered.push_back(members[j]);
      }
  }
  members.swap(ordered);
}

// The selected beams' places over every storey: a beam standing where an earlier one stands goes, then every chain
// of any storey standing where a kept one stands comes in.
void BeamSheetAddStacks(std::vector<CBeam*>& members) {
  // The first beam at a place is the one kept. Beams without valid chain ends match nothing, so
  // they all stay.
  std::vector<CBeam*> kept;
  for (CBeam* beam : members)
    if (std::none_of(kept.begin(), kept.end(), [&](const CBeam* earlier) { return SameChainEnds(earlier, beam); }))
      kept.push_back(beam);
  // Holds the kept beams from the start, so the walk over the storeys does not add them a second
  // time.
  std::unordered_set<const CBeam*> listed(kept.begin(), kept.end());
  // New beams go into members while kept stays as it is, so the places compared below are only
  // those of the beams the list came with.
  members = kept;
  CProject* project = GetOpenProject();
  for (int32_t i = 0; project && i < project->GetStoryCount(); ++i) {
    CStory* story = project->GetStory(i);
    if (!story || !story->GetWindow()) continue;
    ForEach<CDrawObject>(story->GetWindow()->GetObjectTable(), [&](CDrawObject* object) {
      if (!IsSheetBeam(object)) return;
      auto* beam = static_cast<CBeam*>(object);
      if (!IsFirstSpan(beam) || listed.count(beam)) return;
      // Neither the filter nor the selection is asked here: standing at a kept place is enough for
      // a chain to come in.
      if (std::any_of(kept.begin(), kept.end(), [&](const CBeam* k) { return SameChainEnds(k, beam); })) {
        members.push_back(beam);
        listed.insert(beam);
      }
    });
  }
}

// Grid columns: the title, its share of the width, its alignment.
struct BeamSheetTitle {
  // A null title means the text comes from the resource titleId; otherwise titleId is not read.
  const char* title;
  UINT titleId;
  double share;
  int alignment;
};

// The six steel positions of the "Donatı Alanları" page: their first field, their place and face on the beam, and
// their envelope slot.
struct BeamSheetSteelPlace {
  // The first of four consecutive controls: field holds the steel provided, field + 1 the steel
  // required, field + 2 the difference and field + 3 the load line. New controls must keep these
  // numbers in a row.
  int field;
  int32_t place, face;
  // The envelope orders each face as start, end, span, while this table goes left, span, right.
  // That is why the span has slot 2 on top and the right end slot 1.
  size_t slot;
};
constexpr BeamSheetSteelPlace kBeamSheetSteelPlaces[] = {
    {IDC_BEAM_SHEET_LEFT_TOP, MEMBER_PLACE_START, MEMBER_FACE_TOP, 0},
    {IDC_BEAM_SHEET_SPAN_TOP, MEMBER_PLACE_SPAN, MEMBER_FACE_TOP, 2},
    {IDC_BEAM_SHEET_RIGHT_TOP, MEMBER_PLACE_END, MEMBER_FACE_TOP, 1},
    {IDC_BEAM_SHEET_LEFT_BOTTOM, MEMBER_PLACE_START, MEMBER_FACE_TOP + 1, 3},
    {IDC_BEAM_SHEET_SPAN_BOTTOM, MEMBER_PLACE_SPAN, MEMBER_FACE_TOP + 1, 5},
    {IDC_BEAM_SHEET_RIGHT_BOTTOM, MEMBER_PLACE_END, MEMBER_FACE_TOP + 1, 4},
};

// The capacity calculations mark a beam whose tension ratio passes a limit: looking at a beam must not change it.
class BeamStatusKeeper {
 public:
  // Takes a copy of all the status flags on entry, so it must be made before the first capacity
  // call.
  explicit BeamStatusKeeper(CBeam& beam) : m_beam(beam), m_status(beam.m_statusFlags) {}
  // Puts back the whole flag word, so a status set on purpose while the keeper lives is lost as
  // well. Keep its scope down to the calculations.
  ~BeamStatusKeeper() { m_beam.m_statusFlags = m_status; }
  BeamStatusKeeper(const BeamStatusKeeper&) = delete;
  BeamStatusKeeper& operator=(const BeamStatusKeeper&) = delete;

 private:
  CBeam& m_beam;
  uint32_t m_status;
};

}  // namespace

// Pages

CBeamListPage::CBeamListPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_BEAM_SHEET_LIST, sheet) {}

BOOL CBeamListPage::OnInitDialog() {
  CDesignSheetPage::OnInitDialog();
  // The grid has to be attached to the dialog's control before columns are added to it.
  m_grid.SubclassDlgItem(IDC_BEAM_SHEET_LIST, this);
  // The DS mark is the user's: a click ticks it or clears it.
  m_grid.AddColumn("DS", 0.04, 0, LVCFMT_LEFT, CGridCtrl::COLUMN_MARK);
  m_grid.m_markedImage[BEAM_CELL_DS] = CGridCtrl::IMAGE_TICK;
  m_grid.m_unmarkedImage[BEAM_CELL_DS] = CGridCtrl::IMAGE_EMPTY;
  // The columns must stand in the order of the BEAM_CELL values, because FillRow uses the cell
  // index as the column. With the mark column the shares come to 0.88 of the width, which leaves
  // 0.12 for the stirrups.
  const BeamSheetTitle titles[] = {
      {nullptr, IDS_STOREY_COLUMN_NAME, 0.085, LVCFMT_LEFT},
      {nullptr, IDS_STOREY_COLUMN, 0.12, LVCFMT_LEFT},
      {"B", 0, 0.055, LVCFMT_CENTER},
      {"H", 0, 0.055, LVCFMT_CENTER},
      {"Sol Üst", 0, 0.075, LVCFMT_LEFT},
      {"Sol Alt", 0, 0.075, LVCFMT_LEFT},
      {"Montaj", 0, 0.075, LVCFMT_LEFT},
      {"Düz", 0, 0.075, LVCFMT_LEFT},
      {"Pilye", 0, 0.075, LVCFMT_LEFT},
      {"Sağ Üst", 0, 0.075, LVCFMT_LEFT},
      {"Sağ Alt", 0, 0.075, LVCFMT_LEFT},
  };
  for (const BeamSheetTitle& t : titles) {
    if (t.title)
      m_grid.AddColumn(t.title, t.share, 1, t.alignment, CGridCtrl::COLUMN_TEXT);
    else
      m_grid.AddColumnRes(t.titleId, t.share, 1, t.alignment, CGridCtrl::COLUMN_TEXT);
  }
  m_grid.AddLastColumn("Etriye", 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.EnableHighlight();
  m_grid.UseStateColours();
  return TRUE;
}

CBeamSteelPage::CBeamSteelPage(CBeamRebarSheet* sheet)
    : CDesignSheetPage(IDD_BEAM_SHEET_STEEL, sheet), m_beamSheet(sheet) {}

BOOL CBeamSteelPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // EN_CHANGE also arrives when the program itself sets the text; OnMomentFieldChange tells the
  // two apart by m_fillingMoments.
  if (HIWORD(wParam) == EN_CHANGE && (id == IDC_BEAM_SHEET_LEFT_MOMENT0 || id == IDC_BEAM_SHEET_RIGHT_MOMENT0)) {
    if (m_beamSheet) m_beamSheet->OnMomentFieldChange(id);
    return TRUE;
  }
  return CDesignSheetPage::OnCommand(wParam, lParam);
}

CBeamForcesPage::CBeamForcesPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_BEAM_SHEET_FORCES, sheet) {}

BOOL CBeamForcesPage::OnInitDialog() {
  CDesignSheetPage::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_BEAM_SHEET_FORCES, this);
  m_grid.AddColumn("YÜK", 0.08, 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  // The titles follow the component numbers of GetResultValue, since ShowForces writes component n
  // into column n + 1. The shears CalcBeamCapacityShear reads for an ordinary beam, rows 2 and 8,
  // are thus tz1 and tz2.
  static const char* const components[] = {"tx1", "ty1", "tz1", "my1", "mb1", "mx1", "tx2", "ty2", "tz2", "my2", "mb2"};
  for (const char* title : components) m_grid.AddColumn(title, 0.076, 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumn("mx2", 1, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.EnableHighlight();
  return TRUE;
}

CBeamShearPage::CBeamShearPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_BEAM_SHEET_SHEAR, sheet) {}

CBeamDetailPage::CBeamDetailPage(CMemberDesignSheet* sheet) : CDesignSheetPage(IDD_BEAM_SHEET_DETAIL, sheet) {}

// The list

std::vector<CBeam*> ListBeamSheetMembers(CDrawingWnd* own, bool oneStorey, const CLinkedList* filter,
                                         bool* onlySelected) {
  std::vector<CBeam*> members;
  const bool selected = CollectSheetMembers(
      own, oneStorey,
      [filter](CDrawingWnd* window, bool selectedOnly, std::vector<CBeam*>& found) {
        BeamSheetCollect(window, filter, selectedOnly, found);
      },
      members);
  // Set before the return for an empty list, so the caller learns of the selection even when
  // nothing was found.
  if (onlySelected) *onlySelected = selected;
  if (members.empty()) return members;
  if (oneStorey) {
    SortBeamLines(members.data(), static_cast<int32_t>(members.size()));
  } else {
    // Stacks are added only for a selection; without one, every storey's beams have been collected
    // already. This comes before the sort, which then puts the added beams in their places.
    if (selected) BeamSheetAddStacks(members);
    SortBeamsByStoreyAndChain(members);
  }
  return members;
}

// Builds texts only and leaves the beam and the grid alone. The later steps overwrite cells filled
// by the earlier ones, so their order counts. A null beam gives an empty row.
BeamSheetRow MakeBeamSheetRow(const CBeam* beam) {
  BeamSheetRow row;
  if (!beam) return row;
  std::string* cells = row.cells;
  row.fixed = beam->HasStatus(DESIGN_BARS_FIXED);

  // An arrow in front says that another beam runs into the chain, one behind that another carries
  // it on. A middle chain of a line reads "-> K2 ->", the first one "K1 ->".
  const bool before = GetBeamBeyondChainEnd(0, GetFirstSpan(beam)) != nullptr;
  const bool after = GetBeamBeyondChainEnd(1, GetLastSpan(beam)) != nullptr;
  const char* format = before && after ? "-> %s ->" : before ? "-> %s" : after ? "%s ->" : "%s";
  char name[128];
  SnprintfC(name, sizeof name, format, beam->m_entityId);
  // The warning takes the place of the name in the list; RefreshDetails still shows the beam's
  // name in the caption.
  cells[BEAM_CELL_NAME] = beam->IsUnderReinforced() ? "AS(-) !" : name;
  cells[BEAM_CELL_STOREY] = BeamSheetStoreyName(beam);
  cells[BEAM_CELL_B] = BeamSheetCentimetres(beam->m_thickness);
  cells[BEAM_CELL_H] = BeamSheetCentimetres(beam->m_height);

  const auto& v = beam->m_rebars.m_values;
  const struct {
    int cell;
    int32_t count, diameter;
  } groups[] = {{BEAM_CELL_LEFT_TOP, R::LEFT_TOP_COUNT, R::LEFT_TOP_DIAMETER},
                {BEAM_CELL_LEFT_BOTTOM, R::LEFT_BOTTOM_COUNT, R::LEFT_BOTTOM_DIAMETER},
                {BEAM_CELL_THROUGH, R::THROUGH_COUNT, R::THROUGH_DIAMETER},
                {BEAM_CELL_STRAIGHT, R::STRAIGHT_COUNT, R::STRAIGHT_DIAMETER},
                {BEAM_CELL_BENT, R::BENT_COUNT, R::BENT_DIAMETER},
                {BEAM_CELL_RIGHT_TOP, R::RIGHT_TOP_COUNT, R::RIGHT_TOP_DIAMETER},
                {BEAM_CELL_RIGHT_BOTTOM, R::RIGHT_BOTTOM_COUNT, R::RIGHT_BOTTOM_DIAMETER}};
  for (const auto& g : groups)
    cells[g.cell] = BeamSheetBarText(v[static_cast<size_t>(g.count)], v[static_cast<size_t>(g.diameter)]);

  // A cantilever's span bars are its support's: they are drawn with the support, not listed here.
  const bool left = IsLeftCantilever(beam), right = !left && IsRightCantilever(beam);
  // Replaces the bar texts written above, so it has to follow the loop over the groups.
  if (left || right) {
    const std::string text = BeamSheetString(left ? IDS_BEAM_SHEET_LEFT_CANTILEVER : IDS_BEAM_SHEET_RIGHT_CANTILEVER);
    for (int cell : {BEAM_CELL_THROUGH, BEAM_CELL_BENT, BEAM_CELL_STRAIGHT}) cells[cell] = text;
  }
  cells[BEAM_CELL_STIRRUP] = BeamSheetStirrupText(*beam);

  // Comes last so that the warning covers whatever the cells held, cantilever texts included. The
  // name, storey and size stay readable.
  if (beam->HasStatus(kBeamSheetSectionWarnings)) {
    // Relies on the bar cells from left top to right top being consecutive values. The two words
    // after the loop read as one message across the last two columns.
    for (int cell = BEAM_CELL_LEFT_TOP; cell <= BEAM_CELL_RIGHT_TOP; ++cell) cells[cell] = "!!!!!!!!!";
    cells[BEAM_CELL_RIGHT_BOTTOM] = "KESİT";
    cells[BEAM_CELL_STIRRUP] = "YETERSİZ";
  }
  return row;
}

// The sheet

IMPLEMENT_DYNAMIC(CBeamRebarSheet, CMemberDesignSheet)

CBeamRebarSheet::CBeamRebarSheet(CDrawingWnd* window)
    : CMemberDesignSheet(IDS_BEAM_SHEET, &g_beamSheetPage, window),
      m_list(this),
      m_steel(this),
      m_forces(this),
      m_shear(this),
      m_detail(this) {
  // The order of these calls is the order of the pages, and so decides which page the index kept
  // in g_beamSheetPage means.
  AddPage(&m_list);
  AddPage(&m_steel);
  AddPage(&m_forces);
  AddPage(&m_shear);
  AddPage(&m_detail);
}

CBeamRebarSheet::~CBeamRebarSheet() = default;

int32_t CBeamRebarSheet::FilterMode() const { return FILTER_MODE_BEAM; }

BOOL CBeamRebarSheet::OnInitDialog() {
  // The base class goes first: the buttons and grids used below need the windows it creates.
  const BOOL result = CMemberDesignSheet::OnInitDialog();
  AddSheetButtons(IDC_BEAM_SHEET_ALL_STOREYS, IDS_BEAM_SHEET_ALL_STOREYS, ID_STRUCT_BEAM_PARAMETERS);
  // The force list's rows are the load cases, whichever beam is shown.
  CGridCtrl& forces = m_forces.m_grid;
  // These rows must exist before a beam is shown, because ShowForces writes no further than the
  // rows the grid has and adds none.
  for (int32_t loadCase = 0; loadCase < BEAM_LOAD_CASES; ++loadCase) {
    char name[8] = {};
    LoadCaseName(loadCase, name);
    const int row = forces.AppendRow() - 1;
    forces.SetCellText(row, 0, name);
  }
  BuildList();
  forces.SelectCell(0, 0);
  return result;
}

BOOL CBeamRebarSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Any other command, and a click before the list has been filled, takes the usual way through
  // the base class.
  if (HIWORD(wParam) != BN_CLICKED || LOWORD(wParam) != IDC_BEAM_SHEET_ALL_STOREYS || !m_listFilled)
    return CMemberDesignSheet::OnCommand(wParam, lParam);
  // The beam that was current stays current when the other storeys come in or go.
  CBeam* current = m_current;
  // Beam and column are noted before the base class handles the click, since BuildList sets
  // m_current to null.
  const int column = ListGrid().GetCurrentColumn();
  const BOOL result = CMemberDesignSheet::OnCommand(wParam, lParam);
  const auto at = std::find(m_members.begin(), m_members.end(), current);
  // A beam the new list no longer holds, for instance one of another storey, gives way to the
  // first row. The old pointer is only compared here, not read through.
  const int row = at == m_members.end() ? 0 : static_cast<int>(at - m_members.begin());
  if (!m_members.empty()) {
    SelectListRow(row, column);
    ListGrid().EnsureVisible(row, FALSE);
    RefreshDetails();
  }
  return result;
}

void CBeamRebarSheet::BuildList() {
  m_members = ListBeamSheetMembers(m_window, m_oneStorey, &m_filter, &m_onlySelected);
  // The current beam and the two moment targets belong to the old list, so they are dropped before
  // the rows are filled. RefreshDetails sets them again from the selected row.
  m_current = nullptr;
  m_leftMomentTarget = m_rightMomentTarget = nullptr;
  FillList(m_members, [this](int row, CBeam* beam) { FillRow(row, beam); });
}

void CBeamRebarSheet::FillRow(int row, CBeam* beam) {
  RowWriting writing(*this);
  CGridCtrl& grid = ListGrid();
  if (row < 0 || row >= grid.GetRowCount() || !beam) return;
  grid.ClearRow(row);
  const BeamSheetRow texts = MakeBeamSheetRow(beam);
  grid.SetCellMark(row, BEAM_CELL_DS, texts.fixed ? 1 : 0);
  for (int cell = BEAM_CELL_NAME; cell < BEAM_CELL_COUNT; ++cell) grid.SetCellText(row, cell, texts.cells[cell].c_str());
}

// The details

void CBeamRebarSheet::RefreshDetails() {
  if (!m_listFilled) return;
  // m_current follows the selected row here, which is why the cell actions call this method before
  // they use it.
  CBeam* beam = m_current = SelectedMember(m_members);
  if (!beam) {
    // Without a beam the moment fields must have nowhere to write, or typing in them would change
    // the beam shown before.
    m_leftMomentTarget = m_rightMomentTarget = nullptr;
    return;
  }
  ShowMemberCaption(BeamSheetStoreyName(beam), beam->m_entityId);

  ShowForces(beam);
  ShowSteel(beam);
  ShowShear(beam);
  ShowDetail(beam);
}

void CBeamRebarSheet::ShowForces(const CBeam* beam) {
  const CBeam* last = GetLastSpan(beam);
  // The fixed-end forces of the loads: the first span's at its start, the last span's at its far end. Each group
  // holds the moment at the start, at the end, then the shear at the start, at the end.
  const struct {
    int id;
    const CBeam* span;
    int32_t index;
  } fields[] = {{IDC_BEAM_SHEET_MG1, beam, BEAM_FIXED_END_DEAD + 0}, {IDC_BEAM_SHEET_MG2, last, BEAM_FIXED_END_DEAD + 1},
                {IDC_BEAM_SHEET_VG1, beam, BEAM_FIXED_END_DEAD + 2}, {IDC_BEAM_SHEET_VG2, last, BEAM_FIXED_END_DEAD + 3},
                {IDC_BEAM_SHEET_MQ1, beam, BEAM_FIXED_END_LIVE + 0}, {IDC_BEAM_SHEET_MQ2, last, BEAM_FIXED_END_LIVE + 1},
                {IDC_BEAM_SHEET_VQ1, beam, BEAM_FIXED_END_LIVE + 2}, {IDC_BEAM_SHEET_VQ2, last, BEAM_FIXED_END_LIVE + 3}};
  for (const auto& f : fields)
    BeamSheetSetText(&m_forces, f.id, BeamSheetNumber("%9.3f", f.span->m_loadValues[f.index]));

  CGridCtrl& forces = m_forces.m_grid;
  for (int32_t loadCase = 0; loadCase < BEAM_LOAD_CASES && loadCase < forces.GetRowCount(); ++loadCase)
    for (int32_t component = 0; component < BEAM_RESULT_COMPONENTS; ++component) {
      // The first half of the components belongs to the start of the chain and comes from its
      // first span, the second half to the far end and comes from the last span.
      // CalcBeamCapacityShear pairs its two ends the same way.
      const CBeam* span = component < BEAM_RESULT_COMPONENTS / 2 ? beam : last;
      forces.SetCellText(loadCase, 1 + component,
                         BeamSheetTrimmed("%7.2f", span->GetResultValue(component, loadCase)).c_str());
    }
}

void CBeamRebarSheet::ShowSteel(CBeam* beam) {
  // The steel required is the slot's m_companion, where the design leaves the envelope's steel
  // raised to the minimum rules. The third number is provided less required: 6.03 against 5.50
  // shows 0.530, and a negative one means too little steel.
  for (const BeamSheetSteelPlace& p : kBeamSheetSteelPlaces) {
    const CDesignEntry& slot = beam->m_envelope.m_slots[p.slot];
    const double provided = CalcBeamProvidedSteel(beam, p.place, p.face);
    BeamSheetSetText(&m_steel, p.field, BeamSheetNumber("%9.3f", provided));
    BeamSheetSetText(&m_steel, p.field + 1, BeamSheetNumber("%9.3f", slot.m_companion));
    BeamSheetSetText(&m_steel, p.field + 2, BeamSheetNumber("%9.3f", provided - slot.m_companion));
    // An empty slot (or a number the string table does not hold) names no combination.
    if (slot.m_combination >= 0 && slot.m_combination <= 41 && std::isfinite(slot.m_moment))
      FormatLoadLine(&m_steel, p.field, slot.m_combination, slot.m_moment, true);
    else
      BeamSheetSetText(&m_steel, p.field + 3, "");
  }
  const struct {
    int id;
    double value;
  } materials[] = {{IDC_BEAM_SHEET_FCK, GetBeamFck()},
                   {IDC_BEAM_SHEET_FCD, GetBeamFcd()},
                   {IDC_BEAM_SHEET_FCTD, GetBeamFctd()},
                   {IDC_BEAM_SHEET_FYK, GetBeamSteelFyk()},
                   {IDC_BEAM_SHEET_FYD, GetBeamSteelFyd()}};
  for (const auto& m : materials) BeamSheetSetText(&m_steel, m.id, BeamSheetNumber("%9.3f", m.value));

  // The call fills several results, but only the flange width is shown.
  double inertia = 0, area = 0, hf = 0, flange = 0;
  CalcBeamFlangeSection(beam, inertia, beam->m_thickness, MemberSpanLength(beam), beam->m_height, area, hf, flange);
  BeamSheetSetText(&m_steel, IDC_BEAM_SHEET_FLANGE, BeamSheetNumber("%9.3f", flange));
  // Starts at zero, so the length reads 0 if no clear span is written into it.
  Segment2D clear{};
  GetChainClearSpan(beam, clear);
  BeamSheetSetText(&m_steel, IDC_BEAM_SHEET_CLEAR_SPAN,
                   BeamSheetNumber("%9.3f", std::hypot(clear.p2.x - clear.p1.x, clear.p2.y - clear.p1.y)));
  BeamSheetSetText(&m_steel, IDC_BEAM_SHEET_SPAN_POSITION, FormatSpanPosition(beam));

  CBeam* last = BeamSheetLastSpan(beam);
  // The fields edit the beams directly: the left one the first span's value, the right one the
  // last span's. The two are different beams in a chain of several spans. The pointers hold until
  // the next refresh, rebuild or restore.
  m_leftMomentTarget = &beam->m_loadValues[8];
  m_rightMomentTarget = last ? &last->m_loadValues[9] : nullptr;
  // Setting the text of an edit field sends EN_CHANGE at once. Without this flag the shown text
  // would be read back as if typed, and a moment of 12.34567 would be cut to 12.346 just by
  // looking at the beam.
  m_fillingMoments = true;
  BeamSheetSetText(&m_steel, IDC_BEAM_SHEET_LEFT_MOMENT0, BeamSheetTrimmed("%9.3f", beam->GetZeroMomentFromStart()));
  BeamSheetSetText(&m_steel, IDC_BEAM_SHEET_RIGHT_MOMENT0,
                   BeamSheetTrimmed("%9.3f", last ? last->GetZeroMomentFromEnd() : 0.0));
  m_fillingMoments = false;
}

void CBeamRebarSheet::OnMomentFieldChange(int control) {
  if (m_fillingMoments || !m_listFilled) return;
  // The control number alone picks the target; the beam is not looked up again, so the targets
  // must match the beam shown.
  double* target = control == IDC_BEAM_SHEET_LEFT_MOMENT0 ? m_leftMomentTarget : m_rightMomentTarget;
  if (!target || !m_steel.m_hWnd) return;
  char text[128] = {};
  ::GetDlgItemTextA(m_steel.m_hWnd, control, text, sizeof text);
  // The old value is noted before it is overwritten below. This runs at every change of the text,
  // not once when the user leaves the field.
  SaveDoubleValue(&m_restoreList, target);
  // Read with "." whatever the locale; an empty field (or one without a number) is nothing.
  const double value = text[0] ? ParseDoubleC(text, nullptr) : 0.0;
  *target = std::isfinite(value) ? value : 0.0;
}

void CBeamRebarSheet::ShowShear(CBeam* beam) {
  CBeamShearReport report;
  {
    // With a report the shear calculation returns before it stores stirrups or its own verdict,
    // but the moment capacities it calls can still mark the beam. The inner block puts the flags
    // back before the page is filled.
    BeamStatusKeeper keep(*beam);
    CalcBeamCapacityShear(*beam, &report);
  }
  // The cracking and concrete shears come a thousand times larger than the other two and are
  // divided to match: 85000 shows as 85.000. VR is filled only where the capacity design applies,
  // and VE then holds the same number.
  const struct {
    int id;
    double value;
  } fields[] = {{IDC_BEAM_SHEET_VE, report.m_designShear},
                {IDC_BEAM_SHEET_VR, report.m_resistingShear},
                {IDC_BEAM_SHEET_VCR, report.m_crackingShear / 1000},
                {IDC_BEAM_SHEET_VC, report.m_concreteShear / 1000},
                {IDC_BEAM_SHEET_ASW, report.m_stirrupArea}};
  for (const auto& f : fields) BeamSheetSetText(&m_shear, f.id, BeamSheetNumber("%9.3f", f.value));
  std::string combination;
  // The text is the string at the base plus the combination's number. Outside 1 to 41 the field is
  // left blank, so no unrelated string is loaded.
  if (report.m_combination >= 1 && report.m_combination <= 41)
    combination = BeamSheetString(IDS_LOAD_COMBINATION_BASE + static_cast<UINT>(report.m_combination));
  BeamSheetSetText(&m_shear, IDC_BEAM_SHEET_COMBINATION, combination);
  BeamSheetSetText(&m_shear, IDC_BEAM_SHEET_END,
                   BeamSheetString(report.m_end == 1 ? IDS_SHEAR_END_RIGHT : IDS_SHEAR_END_LEFT));
  const auto& v = beam->m_rebars.m_values;
  char stirrups[96];
  SnprintfC(stirrups, sizeof stirrups, "ø%d/%d/%d", v[R::STIRRUP_DIAMETER], v[R::STIRRUP_SPACING],
            v[R::STIRRUP_SPACING] / 2);
  BeamSheetSetText(&m_shear, IDC_BEAM_SHEET_STIRRUPS, stirrups);
}

void CBeamRebarSheet::ShowDetail(CBeam* beam) {
  const auto& slots = beam->m_envelope.m_slots;
  const auto pair = [](double a, double b) { return BeamSheetTrimmed("%9.3f", a) + " / " + BeamSheetTrimmed("%9.3f", b); };
  std::string capacity[3], ratio[3];
  {
    BeamStatusKeeper keep(*beam);
    // Position and face pick the section; the last choice is handed on as the compression argument
    // of CalcBeamMomentCapacity. All calls must stay inside this block so that the keeper covers
    // them.
    const auto mr = [&](int32_t position, int32_t face, bool compression) {
      return CalcBeamMomentCapacity(*beam, position, face, compression, false);
    };
    // Each capacity beside the design moment it answers; neither is divided by the other, so a beam the design
    // refused shows its numbers, not a quotient of nothing.
    capacity[0] = pair(mr(BEAM_POSITION_LEFT_SUPPORT, BEAM_FACE_TOP, true), slots[0].m_moment);
    // The slots are those of the governing faces: top at the left support (0), bottom in the span
    // (5), top at the right support (1).
    capacity[1] = pair(mr(BEAM_POSITION_SPAN, BEAM_FACE_BOTTOM, false), slots[5].m_moment);
    capacity[2] = pair(mr(BEAM_POSITION_RIGHT_SUPPORT, BEAM_FACE_TOP, true), slots[1].m_moment);
    // Despite the name these are two capacities side by side, top face then bottom face. At the
    // supports both are taken without compression, in the span the bottom one is taken with it.
    ratio[0] = pair(mr(BEAM_POSITION_LEFT_SUPPORT, BEAM_FACE_TOP, false),
                    mr(BEAM_POSITION_LEFT_SUPPORT, BEAM_FACE_BOTTOM, false));
    ratio[1] = pair(mr(BEAM_POSITION_SPAN, BEAM_FACE_TOP, false), mr(BEAM_POSITION_SPAN, BEAM_FACE_BOTTOM, true));
    ratio[2] = pair(mr(BEAM_POSITION_RIGHT_SUPPORT, BEAM_FACE_TOP, false),
                    mr(BEAM_POSITION_RIGHT_SUPPORT, BEAM_FACE_BOTTOM, false));
  }
  const int32_t places[3] = {MEMBER_PLACE_START, MEMBER_PLACE_SPAN, MEMBER_PLACE_END};
  // Each group of three controls has consecutive numbers in the order left, span, right, the same
  // order as places and the two text arrays.
  for (int i = 0; i < 3; ++i) {
    BeamSheetSetText(&m_detail, IDC_BEAM_SHEET_CAPACITY + i, capacity[i]);
    BeamSheetSetText(&m_detail, IDC_BEAM_SHEET_CAPACITY_RATIO + i, ratio[i]);
    BeamSheetSetText(&m_detail, IDC_BEAM_SHEET_TOP_STEEL + i,
                     BeamSheetTrimmed("%9.3f", CalcBeamProvidedSteel(beam, places[i], MEMBER_FACE_TOP)));
    BeamSheetSetText(&m_detail, IDC_BEAM_SHEET_BOTTOM_STEEL + i,
                     BeamSheetTrimmed("%9.3f", CalcBeamProvidedSteel(beam, places[i], MEMBER_FACE_TOP + 1)));
  }
  // Read after the keeper has put the flags back, so both labels tell what the design found and
  // not what the calculations above marked.
  ShowDlgLabel(beam->HasStatus(DESIGN_SECTION_INSUFFICIENT), &m_detail, IDC_BEAM_SHEET_SHEAR_FAILS);
  ShowDlgLabel(beam->HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM), &m_detail, IDC_BEAM_SHEET_MAX_RATIO);
}

// Cell actions

void CBeamRebarSheet::OnCellAction() {
  // Brings m_current in line with the row acted on before anything is edited.
  RefreshDetails();
  CBeam* beam = m_current;
  if (!beam) return;
  switch (ListGrid().GetCurrentColumn()) {
    case BEAM_CELL_NAME:
      Collapse(beam);
      break;
    case BEAM_CELL_B:
      EditWidth(beam);
      break;
    case BEAM_CELL_H:
      EditHeight(beam);
      break;
    case BEAM_CELL_LEFT_TOP:
    case BEAM_CELL_LEFT_BOTTOM:
    case BEAM_CELL_THROUGH:
    case BEAM_CELL_STRAIGHT:
    case BEAM_CELL_BENT:
    case BEAM_CELL_RIGHT_TOP:
    case BEAM_CELL_RIGHT_BOTTOM:
    case BEAM_CELL_STIRRUP:
      EditBars(beam, ListGrid().GetCurrentColumn());
      break;
    default:
      break;
  }
  // Runs for every column, also when a dialog was cancelled, so that the rows show the beams as
  // they now are. It renews m_members, so beam should not be used after it.
  RebuildKeepingScroll();
}

void CBeamRebarSheet::OnCaptionDoubleClick() {
  RefreshDetails();
  if (m_current) Collapse(m_current);
}

void CBeamRebarSheet::EditWidth(CBeam* beam) {
  double width = 0;
  if (!AskNewSize(m_hWnd, "B", beam->m_thickness, width)) return;
  // Every span of the chain keeps the side it is flush with, or its centre.
  for (CBeam* span : ChainSpans(beam)) {
    // StepValuePair changes both the width and the offset, so both are saved first; restoring only
    // one would leave the span shifted. This is done span by span, as each has its own offset.
    SaveDoubleValue(&m_restoreList, &span->m_thickness);
    SaveDoubleValue(&m_restoreList, &span->m_delta);
    StepValuePair(span->m_delta, span->m_thickness, width);
  }
  // Once for the whole chain, after the last span has its new width, so the plan is not rebuilt
  // from a chain of mixed sizes.
  RegenerateMemberPlan(beam);
}

void CBeamRebarSheet::EditHeight(CBeam* beam) {
  double height = 0;
  if (!AskNewSize(m_hWnd, "H", beam->m_height, height)) return;
  for (CBeam* span : ChainSpans(beam)) {
    SaveDoubleValue(&m_restoreList, &span->m_height);
    // The height has no offset tied to it, so a plain assignment is enough here.
    span->m_height = height;
  }
  RegenerateMemberPlan(beam);
}

void CBeamRebarSheet::EditBars(CBeam* beam, int cell) {
  auto& v = beam->m_rebars.m_values;
  // Gives the dialogs the address of the number in the beam's own record, so what they accept goes
  // straight into the beam, with m_restoreList passed along for the old values.
  const auto field = [&v](int32_t index) { return &v[static_cast<size_t>(index)]; };
  INT_PTR answer = IDCANCEL;
  if (cell == BEAM_CELL_STIRRUP) {
    // The first value here is the diameter and the second the spacing, while the bar groups below
    // pass the count first. The spacing edited is the full one; the half shown in the list follows
    // from it.
    CIntParamDlg dialog(this, field(R::STIRRUP_DIAMETER), field(R::STIRRUP_SPACING), nullptr, nullptr,
                        IDD_REBAR_EDIT_HALF, &m_restoreList);
    answer = DoModalRefocus(dialog);
  } else {
    const struct {
      int cell;
      int32_t count, diameter;
    } groups[] = {{BEAM_CELL_LEFT_TOP, R::LEFT_TOP_COUNT, R::LEFT_TOP_DIAMETER},
                  {BEAM_CELL_LEFT_BOTTOM, R::LEFT_BOTTOM_COUNT, R::LEFT_BOTTOM_DIAMETER},
                  {BEAM_CELL_THROUGH, R::THROUGH_COUNT, R::THROUGH_DIAMETER},
                  {BEAM_CELL_STRAIGHT, R::STRAIGHT_COUNT, R::STRAIGHT_DIAMETER},
                  {BEAM_CELL_BENT, R::BENT_COUNT, R::BENT_DIAMETER},
                  {BEAM_CELL_RIGHT_TOP, R::RIGHT_TOP_COUNT, R::RIGHT_TOP_DIAMETER},
                  {BEAM_CELL_RIGHT_BOTTOM, R::RIGHT_BOTTOM_COUNT, R::RIGHT_BOTTOM_DIAMETER}};
    const auto group = std::find_if(std::begin(groups), std::end(groups), [cell](const auto& g) { return g.cell == cell; });
    // A cell that belongs to no group leaves before any dialog opens, and the beam is not marked
    // as fixed.
    if (group == std::end(groups)) return;
    CIntParamDlg dialog(this, field(group->count), field(group->diameter), nullptr, nullptr, IDD_REBAR_EDIT_TWO,
                        &m_restoreList);
    answer = DoModalRefocus(dialog);
  }
  // Bars the user typed are kept by the next design.
  if (answer == IDOK) MarkBarsFixed(beam, true);
}

LRESULT CBeamRebarSheet::OnGridNotify(CGridNotify* notify) {
  const int row = UserMarkRow(notify, BEAM_CELL_DS, m_members.size());
  // The grid already holds the new tick when this runs, so it is read back rather than turned
  // over. The row serves as index into m_members, so both must keep the same order.
  if (row >= 0) MarkBarsFixed(m_members[static_cast<size_t>(row)], ListGrid().GetCellMark(row, BEAM_CELL_DS) != 0);
  return 0;
}

void CBeamRebarSheet::BeforeRestore() {
  // With the targets cleared, a change in the moment fields during the restore cannot write over
  // the values being put back.
  IgnoreMarks();
  m_leftMomentTarget = m_rightMomentTarget = nullptr;
}

// "Betonarme" and "Ayarlar"

void CBeamRebarSheet::OnDesign() {
  RefreshDetails();
  // The storey's beams are designed whatever the list shows: a filter only chooses what the user looks at.
  {
    SheetDialogParentScope parentScope(this);
    CWaitCursor wait;
    CProject* project = GetOpenProject();
    // Without an open project there are no storeys to go through, so the sheet's own window is
    // designed even when all storeys are asked for.
    if (m_oneStorey || !project) {
      DesignStoreyBeams(m_window);
    } else {
      // A storey may have no window; DesignStoreyBeams returns at once for a null one.
      for (int32_t i = 0; i < project->GetStoryCount(); ++i)
        if (CStory* story = project->GetStory(i)) DesignStoreyBeams(story->GetWindow());
    }
  }
  // The design has rewritten bars and warnings, so the rows are made anew. This waits until the
  // block above has ended and released the dialog parent and the wait cursor.
  RebuildKeepingScroll();
}

void CBeamRebarSheet::OnSettings() {
  // The dialog's answer is not used and nothing is designed here; bars already chosen stay until
  // the design is run again.
  CBeamDesignParamsDlg dialog(AfxGetMainWnd());
  dialog.DoModal();
}
