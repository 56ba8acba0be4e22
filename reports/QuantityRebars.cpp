// The quantity take-off's rebar report: the bar groups the detail drawings measure, numbered as positions and
// weighed per diameter, element group and storey; and the column collector.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "design/Materials.h"
#include "design/Rules.h"
#include "drawings/BeamElevation.h"
#include "drawings/ColumnElevation.h"
#include "drawings/FootingDetailDrawing.h"
#include "drawings/FormworkPlan.h"
#include "drawings/FoundationElevation.h"
#include "drawings/JoistDetail.h"
#include "drawings/PanelDetailDrawing.h"
#include "drawings/PlanDrawing.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/ElementMeasures.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "reports/QuantityReport.h"
#include "resources/reports.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/PanelColumn.h"
#include "ui/ProgressDlg.h"

namespace {

// Collects the project's reinforcement bars by element group and prints their weights by diameter,
// in a layout that depends on the report mode. A group's collector returns a list of bar items,
// SetRebarList takes it over and drops diameters without a column, and NumberPositions gives equal
// bars the same number before the tables are written. The by-element report handles one group at a
// time and frees its list before the next; the by-storey report first gathers the weights of the
// switched-on groups into tables, then prints storey by storey. Indexing by RebarDiameterColumn
// relies on that filtering.
constexpr int32_t kRebarCellA = 0;
constexpr int32_t kRebarCellB = 4;
// Steel of 7850 kg a cubic metre, times pi / 4: the kilograms of a bar of 1 mm2 ... per metre, by d^2 x 1e-6.
constexpr double kSteelWeightFactor = 6165.37558269;
// The weights of the storey tables count only above this.
constexpr double kRebarWeightEpsilon = 1e-7;
// The last of the diameter columns, which start at 6 and go up in steps of 2.
constexpr int32_t kLargestRebarDiameter = 24;

using RebarWeights = std::array<double, REBAR_DIAMETER_COLUMNS>;

// The collector table holds functions without arguments, so this wrapper and the next fix the beam
// kind.
CLinkedList* CollectBeamRebars() { return CollectBeamDetailRebars(KIND_BEAM); }
CLinkedList* CollectTieBeamRebars() { return CollectBeamDetailRebars(KIND_TIE_BEAM); }

// By group: slabs, ribbed slabs, waffle slabs, beams, panels, columns, rafts, strip foundations, single footings, tie
// beams. The detail drawings that cannot measure their bars yet have no collector here.
std::array<RebarCollector, QUANTITY_GROUP_COUNT> g_rebarCollectors = {
    CollectSlabRebarQuantities,  CollectRibbedJoistRebars,         CollectWaffleJoistRebars,
    CollectBeamRebars,           CollectPanelDetailRebars,         CollectColumnRebarQuantities,
    CollectFoundationPlanRebars, CollectFoundationElevationRebars, CollectFootingRebarQuantities,
    CollectTieBeamRebars};

// Without design settings every group is reported.
bool RebarGroupSwitchOn(int32_t group) {
  return !g_designSettings || g_designSettings->m_quantityReport.m_memberTypes[group] != 0;
}

// The name may fill its array without a terminator, so the length is bounded by the array size.
std::string RebarStoreyName(const CStory* story) {
  return std::string(story->m_name, strnlen(story->m_name, sizeof story->m_name));
}

std::string RebarResText(UINT id) {
  char text[256];
  return CopyResString(text, sizeof text, id);
}

// The storey index of each member the items name, found once a handle.
class CRebarStoreys {
 public:
  // Finds the storey by comparing drawing windows, since a member knows its window but not its
  // storey index. Gives -1 without a project, for an unknown handle or when no storey has that
  // window. The failure is remembered as well, so the search is not repeated.
  int32_t Of(int32_t handle) {
    const auto found = m_storeys.find(handle);
    if (found != m_storeys.end()) return found->second;
    int32_t index = -1;
    const CProject* project = GetOpenProject();
    const CDrawObject* member = project ? project->FindObjectByHandle(handle) : nullptr;
    if (member) {
      for (int32_t i = 0; i < project->GetStoryCount() && index < 0; ++i) {
        const CStory* story = project->GetStory(i);
        // A storey without a window is ruled out first; otherwise it could match a member that has
        // none either.
        if (story && story->GetWindow() && member->GetWindow() == story->GetWindow()) index = i;
      }
    }
    m_storeys.emplace(handle, index);
    return index;
  }

 private:
  std::unordered_map<int32_t, int32_t> m_storeys;
};

// Appends a column's longitudinal group as an item; none for a count of 0 or a diameter the take-off has no
// column for.
void AppendColumnBarItem(CLinkedList& items, int32_t handle, double length, int32_t diameter, int32_t count) {
  // Small or odd diameters do pass here; SetRebarList removes them later.
  if (count == 0 || diameter > kLargestRebarDiameter) return;
  // Allocated with malloc because the list's owner releases its items with std::free. The memory
  // comes uninitialised, so the fields are filled one by one below.
  auto* item = static_cast<RebarQuantityItem*>(std::malloc(sizeof(RebarQuantityItem)));
  if (!item) return;
  item->member = handle;
  item->role = IDS_QTY_COLUMN_BAR_ITEM;
  item->length = length;
  // Not numbered yet; NumberRebarPositions sets it.
  item->position = 0;
  item->diameter = diameter;
  item->count = count;
  // -1 marks a component as not given, which is what IsMissingComponent tests for.
  for (double& component : item->components) component = -1;
  item->components[0] = length;
  // The hooks are kept out of `length` and stored as components 1 and 2, one for each end.
  // RebarItemWeight adds them back for this role, so adding them to the length here would count
  // them twice.
  const double hook = 2 * HookExtensionS220(diameter, GetColumnSteelGrade());
  if (std::fabs(hook) > kRebarWeightEpsilon) {
    item->components[1] = hook;
    item->components[2] = hook;
  }
  items.Append(item);
}

// The measured member and the column that supplies the bars are separate arguments because a panel
// acting as a column is measured itself but takes its bars from a temporary column. The items
// carry the member's handle, by which its name and storey are found later.
void MeasureColumnMember(CColumnBarTakeOff& takeOff, CDrawObject* member, const CColumn& bars, CLinkedList& items) {
  const double length = takeOff.Measure(member, items);
  const auto& v = bars.m_rebars.m_values;
  // Corner and side bars become separate items of the same length, as their diameters and counts
  // may differ.
  AppendColumnBarItem(items, member->GetHandle(), length, v[CColumnRebarRecord::CORNER_DIAMETER],
                      v[CColumnRebarRecord::CORNER_COUNT]);
  AppendColumnBarItem(items, member->GetHandle(), length, v[CColumnRebarRecord::SIDE_DIAMETER],
                      v[CColumnRebarRecord::SIDE_COUNT]);
}

// A component that stands for "not given".
bool IsMissingComponent(double value) { return std::fabs(value + 1) <= 2e-7; }

// The item read from its other end, in the shape of `like`: the first two components swapped and the rest up to the
// last one `like` gives reversed.
RebarQuantityItem ReversedItem(const RebarQuantityItem& item, const RebarQuantityItem& like) {
  // Counts the components up to the last one `like` gives; a gap before it does not end the count.
  int32_t k = REBAR_ITEM_COMPONENTS;
  while (k > 0 && IsMissingComponent(like.components[k - 1])) --k;
  RebarQuantityItem reversed = item;
  // Cleared first, so whatever lies beyond the k-th component stays "not given".
  for (double& component : reversed.components) component = -1;
  reversed.components[0] = item.components[1];
  reversed.components[1] = item.components[0];
  // With k = 5, components a b c d e become b a e d c: j = 3 takes index 4, j = 4 index 3 and j =
  // 5 index 2. With k of 2 or less only the swap remains.
  for (int32_t j = 3; j <= k; ++j) reversed.components[j - 1] = item.components[k + 2 - j];
  return reversed;
}

// The bits of an item's bar: two items with the same bits are the same bar whatever else was numbered before them.
struct RebarBits {
  // One word for the length, one for the diameter and one for each component.
  uint64_t words[REBAR_ITEM_COMPONENTS + 2];
  bool operator==(const RebarBits&) const = default;
};
struct RebarBitsHash {
  size_t operator()(const RebarBits& bits) const {
    // Mixes the words in order. A collision does no harm, since the map still compares the full
    // bits.
    uint64_t h = 1469598103934665603ull;
    for (uint64_t word : bits.words) h = (h ^ word) * 1099511628211ull;
    return static_cast<size_t>(h);
  }
};
// Member, role, count and position are left out on purpose, because they do not change the shape
// of a bar. Copying the bits makes the comparison exact; lengths that differ slightly are left to
// the tolerant search in NumberRebarPositions.
RebarBits BitsOf(const RebarQuantityItem& item) {
  RebarBits bits{};
  std::memcpy(&bits.words[0], &item.length, sizeof item.length);
  bits.words[1] = static_cast<uint32_t>(item.diameter);
  for (int32_t i = 0; i < REBAR_ITEM_COMPONENTS; ++i)
    std::memcpy(&bits.words[i + 2], &item.components[i], sizeof item.components[i]);
  return bits;
}

// Lengths within the numbering's tolerance fall in the same bucket or a neighbouring one.
int64_t LengthBucket(double length) {
  // Buckets are 0.00001 wide: 3.2 falls in 320000, 3.200004 in the same one and 3.200006 in
  // 320001.
  const double scaled = std::round(length * 1e5);
  // A length no bar has shares one bucket, far from every other.
  constexpr int64_t kNoLength = -(int64_t{1} << 52);
  // The limit keeps the cast in range and also leaves room for the multiplication by 64 in the
  // bucket key.
  return std::isfinite(scaled) && std::fabs(scaled) < 1e15 ? static_cast<int64_t>(scaled) : kNoLength;
}

}  // namespace

// Hands out the table itself, so an entry a caller replaces is used by the reports from then on.
std::array<RebarCollector, QUANTITY_GROUP_COUNT>& RebarCollectors() { return g_rebarCollectors; }

int32_t RebarDiameterColumn(int32_t diameter) {
  // Diameter 6 gives column 0, 12 gives 3 and 24 gives 9; 5, 13 and 26 give -1. Callers that index
  // with the result need an item that has passed SetRebarList.
  if (diameter < 6 || diameter > kLargestRebarDiameter || diameter % 2 != 0) return -1;
  return diameter / 2 - 3;
}

double RebarItemWeight(const RebarQuantityItem& item) {
  // The weight of the whole item, count included. Four bars of diameter 12 and length 3 weigh
  // 144e-6 x 4 x 3 x 6165.376 = 10.65 kg; as a column bar with two hooks of 0.2 the length becomes
  // 3.4 and the weight 12.07 kg.
  double length = item.length;
  // The other families give their bars' hooks in the length already.
  if (item.role == IDS_QTY_COLUMN_BAR_ITEM)
    for (int32_t k : {1, 2})
      if (!IsMissingComponent(item.components[k])) length += item.components[k];
  return static_cast<double>(item.diameter) * item.diameter * 1e-6 * item.count * length * kSteelWeightFactor;
}

// The caller owns the returned list. It is empty without an open project and null only if the list
// could not be created.
CLinkedList* CollectColumnRebarQuantities() {
  CLinkedList* items = CLinkedList::Create();
  const CProject* project = GetOpenProject();
  if (!items || !project) return items;
  // One take-off object serves all storeys, so whatever it keeps between members carries over from
  // one storey to the next.
  CColumnBarTakeOff takeOff;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    const CStory* story = project->GetStory(i);
    CDrawingWnd* window = story ? story->GetWindow() : nullptr;
    if (!window) continue;
    ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
      if (object->GetKind() == KIND_COLUMN) {
        auto* column = dynamic_cast<CColumn*>(object);
        // A column that acts as a panel is left out here, just as a panel that acts as a column is
        // taken in below.
        if (column && !column->ActsAsPanel()) MeasureColumnMember(takeOff, column, *column, *items);
        return;
      }
      auto* panel = dynamic_cast<CBeam*>(object);
      if (!panel || object->GetKind() != KIND_BEAM || panel->m_subtype != BEAM_SUBTYPE_PANEL) return;
      // Of a panel made of several spans only the first is measured, so the chain is counted once.
      if (!panel->PanelActsAsColumn() || GetFirstSpan(panel) != panel) return;
      // The panel's bars are those of the column it stands for; the panel itself is measured.
      CColumn temporary(window);
      MakeColumnFromPanel(panel, &temporary);
      MeasureColumnMember(takeOff, panel, temporary, *items);
    });
  }
  return items;
}

// The group's list

void CQuantityReport::FreeRebarList() {
  // The items go first and the list after them, since the list is the only way to reach them.
  // Clearing the pointer makes a second call harmless.
  if (!m_rebarList) return;
  while (m_rebarList->GetCount() > 0) std::free(m_rebarList->RemoveHead());
  m_rebarList->Free();
  m_rebarList = nullptr;
}

// Takes ownership of the list and frees the one held before, so the list passed in must not be the
// one already held. Null leaves the report without a list, which the group writers treat as
// nothing to print.
void CQuantityReport::SetRebarList(CLinkedList* list) {
  FreeRebarList();
  m_rebarList = list;
  if (!list) return;
  // A diameter the ten columns do not hold would be written outside them: such items are left out.
  std::vector<void*> outside;
  // The unwanted items are only noted during the walk and removed afterwards, so the list does not
  // change while it is being walked.
  ForEachListItem<RebarQuantityItem>(list, [&](RebarQuantityItem* item) {
    if (RebarDiameterColumn(item->diameter) < 0) outside.push_back(item);
  });
  for (void* item : outside) {
    list->RemoveItem(item);
    std::free(item);
  }
}

int32_t CQuantityReport::NumberPositions(int32_t first) { return NumberRebarPositions(m_rebarList, first); }

// Gives equal bars the same position number and returns the highest number used: three different
// bars numbered from 1 return 3, and an empty or null list returns first - 1. Later code sizes its
// arrays by this result.
int32_t NumberRebarPositions(CLinkedList* list, int32_t first) {
  int32_t next = first;
  if (!list) return next - 1;
  // An item with the bits of an earlier one takes that one's number: the earlier one matched the first bar it could,
  // or was numbered anew and so is itself the first match. The other items are looked for among the numbered ones of
  // their diameter and of lengths near theirs, in list order.
  struct Numbered {
    // Points at the list's own item, whose position is read when a later bar matches it.
    const RebarQuantityItem* item;
    int32_t order;
  };
  std::unordered_map<RebarBits, int32_t, RebarBitsHash> seen;
  std::unordered_map<int64_t, std::vector<Numbered>> buckets;
  // Packs diameter and length bucket into one key: diameter 12 in bucket 320000 gives 320000 x 64
  // + 12 = 20480012. The lower six bits hold the diameters of the report's columns without
  // overlap.
  const auto key = [](int32_t diameter, int64_t bucket) { return bucket * 64 + (diameter & 63); };
  int32_t order = 0;
  ForEachListItem<RebarQuantityItem>(list, [&](RebarQuantityItem* c) {
    const RebarBits bits = BitsOf(*c);
    // The quick way out for exact repeats. They are not put in the buckets, as the earlier item
    // with the same bits already stands for them.
    const auto known = seen.find(bits);
    if (known != seen.end()) {
      c->position = known->second;
      return;
    }
    const int64_t bucket = LengthBucket(c->length);
    const Numbered* match = nullptr;
    // Two lengths within the tolerance can round to adjacent buckets, so the neighbours on both
    // sides are searched as well.
    for (int64_t b = bucket - 1; b <= bucket + 1; ++b) {
      const auto found = buckets.find(key(c->diameter, b));
      if (found == buckets.end()) continue;
      for (const Numbered& u : found->second) {
        // Items stand in a bucket in list order, so beyond the best match found so far nothing
        // earlier can follow. This makes the first match in the list win, whichever bucket holds
        // it.
        if (match && u.order > match->order) break;
        // A bar also matches when read from its other end; the reversal takes its number of
        // components from the numbered item.
        if (RebarPositionsEqual(*u.item, *c) || RebarPositionsEqual(*u.item, ReversedItem(*c, *u.item))) {
          match = &u;
          break;
        }
      }
    }
    // Has to come before the push_back below, which may move the vector that `match` points into.
    c->position = match ? match->item->position : next++;
    // A bar that only matched within the tolerance is added too, so later bars can match it in
    // turn.
    buckets[key(c->diameter, bucket)].push_back({c, order++});
    seen.emplace(bits, c->position);
  });
  return next - 1;
}

// The tables

void CQuantityReport::WriteWeightColumns(const std::array<double, REBAR_DIAMETER_COLUMNS>& weights,
                                         std::array<double, REBAR_DIAMETER_COLUMNS>* sums) {
  // Moves through all diameter columns, printing a weight or skipping the tab, so the line stays
  // aligned. The weights are also added to `sums` unless that is null, as it is for the grand
  // totals; this is how group sums reach the project totals.
  for (int32_t i = 0; i < REBAR_DIAMETER_COLUMNS; ++i) {
    if (weights[i] != 0) {
      m_stream->PrintReal(weights[i], 2, kRebarCellA, kRebarCellB);
      if (sums) (*sums)[i] += weights[i];
    } else {
      m_stream->GotoNextTab();
    }
  }
}

void CQuantityReport::WriteDiameterHeader(bool withItemColumns) {
  CReportStream& s = *m_stream;
  s.RemoveTabs();
  // The diameter columns start at 48 in both layouts; the item layout fits count, position and
  // length in before them.
  if (withItemColumns)
    s.AddTabs(4, 0, 28, 33, 43);
  else
    s.AddTab(0);
  for (int32_t i = 0; i < REBAR_DIAMETER_COLUMNS; ++i) s.AddTab(48 + 15 * i);
  s.RemoveHeaderItems();
  s.AddHeaderItemRes(IDS_QTY_DESCRIPTION, 1);
  if (withItemColumns) {
    s.AddHeaderItemRes(IDS_QTY_COUNT, 2);
    s.AddHeaderItemRes(IDS_QTY_POSITION, 2);
    s.AddHeaderItemRes(IDS_QTY_BAR_LENGTH, 2);
  }
  for (int32_t i = 0; i < REBAR_DIAMETER_COLUMNS; ++i) {
    char text[16];
    // Column i stands for diameter 6 + 2i, the reverse of RebarDiameterColumn.
    std::snprintf(text, sizeof text, "\xD8%d", 6 + 2 * i);
    s.AddHeaderItem(text, 2);
  }
  s.PrintHeader();
}

void CQuantityReport::WriteRebarByElement() {
  CReportStream& s = *m_stream;
  const bool positionList = g_designSettings && g_designSettings->m_quantityReport.m_itemList;
  // The group writers add to these totals, so they have to start from 0.
  m_rebarTotals.fill(0);
  s.SetTitleRes(IDS_QTY_REBAR_TITLE);
  s.SkipLine(2, 0);
  s.PrintTitle();
  // Here the groups share one table and its header is printed once; in the detailed mode
  // WriteRebarDetail prints a header for each group.
  if (m_mode == QUANTITY_BY_ELEMENT || m_mode == QUANTITY_BY_ELEMENT_AND_STOREY) {
    s.SkipLine(2, 0);
    WriteDiameterHeader(false);
  }
  SetProgressRange(QUANTITY_GROUP_COUNT);
  for (int32_t group = 0; group < QUANTITY_GROUP_COUNT; ++group) {
    const UINT title = QuantityGroupTitle(group);
    SetProgressText(title, 1);
    StepProgress();
    if (!RebarGroupSwitchOn(group)) continue;
    const RebarCollector collect = g_rebarCollectors[static_cast<size_t>(group)];
    // A group without a collector gets no list and therefore prints nothing.
    SetRebarList(collect ? collect() : nullptr);
    // Numbering starts again at 1 in each group, so a position number is unique only within its
    // group.
    const int32_t positions = NumberPositions(1);
    // Set before the writers run, because WriteRebarDetail prints the current sub-title. The ids
    // have to follow the group order.
    s.SetSubTitleRes(IDS_QTY_REBAR_GROUP_TITLE + static_cast<UINT>(group));
    if (m_mode == QUANTITY_DETAILED)
      WriteRebarDetail();
    else if (m_mode == QUANTITY_BY_ELEMENT)
      WriteRebarGroupTotal(title);
    else
      WriteRebarGroupByStorey(title);
    s.SetSubTitleRes(IDS_QTY_POSITION_LIST_TITLE + static_cast<UINT>(group));
    WritePositionList(positions);
    FreeRebarList();
  }
  // With a position list in the detailed report the tabs on the stream may be those of the list,
  // and no grand total line is written.
  if (!(m_mode == QUANTITY_DETAILED && positionList)) {
    s.NextLine(0);
    s.DrawLine(0, 0);
    s.NextLine(0);
    s.PrintTextRes(IDS_QTY_GRAND_TOTAL, kRebarCellA, kRebarCellB);
    // Passes the count, position and length columns, which exist only in the detailed layout.
    if (m_mode == QUANTITY_DETAILED) s.SkipTabs(3);
    WriteWeightColumns(m_rebarTotals, nullptr);
    m_rebarTotals.fill(0);
  }
  s.SetTitle("");
  s.SetSubTitle("");
  s.RemoveHeaderItems();
  s.NextLine(0);
}

void CQuantityReport::WriteRebarDetail() {
  if (!m_rebarList || m_rebarList->GetCount() == 0) return;
  CReportStream& s = *m_stream;
  s.SkipLine(2, 0);
  s.PrintSubTitle();
  s.NextLine(0);
  WriteDiameterHeader(true);
  const CProject* project = GetOpenProject();
  RebarWeights group{};
  ForEachListItem<RebarQuantityItem>(m_rebarList, [&](RebarQuantityItem* item) {
    s.NextLine(0);
    std::string text;
    // If the member is no longer found, the line shows only the bar's role.
    if (const CDrawObject* member = project ? project->FindObjectByHandle(item->member) : nullptr)
      GetMemberDisplayName(member, text);
    text += ' ';
    text += RebarResText(static_cast<UINT>(item->role));
    s.PrintText(text.c_str(), kRebarCellA, kRebarCellB);
    s.PrintInt(item->count, kRebarCellA, kRebarCellB);
    s.PrintInt(item->position, kRebarCellA, kRebarCellB);
    s.PrintReal(item->length, 2, kRebarCellA, kRebarCellB);
    const int32_t column = RebarDiameterColumn(item->diameter);
    // A bar of diameter 12 skips three tabs and lands in the fourth diameter column. The index
    // cannot be -1 here, as SetRebarList has removed such items.
    s.SkipTabs(column);
    const double weight = RebarItemWeight(*item);
    s.PrintReal(weight, 2, kRebarCellA, kRebarCellB);
    group[static_cast<size_t>(column)] += weight;
  });
  s.NextLine(0);
  s.DrawLine(0, 0);
  s.NextLine(0);
  s.PrintTextRes(IDS_QTY_PROJECT_TOTAL, kRebarCellA, kRebarCellB);
  s.SkipTabs(3);
  // Prints the group's sums and adds them to the report's totals in the same step.
  WriteWeightColumns(group, &m_rebarTotals);
  s.SkipLine(2, 0);
}

void CQuantityReport::WriteRebarGroupTotal(UINT groupTitle) {
  if (!m_rebarList || m_rebarList->GetCount() == 0) return;
  m_stream->NextLine(0);
  RebarWeights group{};
  ForEachListItem<RebarQuantityItem>(m_rebarList, [&](RebarQuantityItem* item) {
    group[static_cast<size_t>(RebarDiameterColumn(item->diameter))] += RebarItemWeight(*item);
  });
  m_stream->PrintTextRes(groupTitle, kRebarCellA, kRebarCellB);
  WriteWeightColumns(group, &m_rebarTotals);
}

void CQuantityReport::WriteRebarGroupByStorey(UINT groupTitle) {
  if (!m_rebarList || m_rebarList->GetCount() == 0) return;
  CReportStream& s = *m_stream;
  s.NextLine(0);
  s.PrintTextRes(groupTitle, kRebarCellA, kRebarCellB);
  const CProject* project = GetOpenProject();
  const int32_t storeys = project ? project->GetStoryCount() : 0;
  // Kept for the whole group: the list is walked once for each storey, but a member's storey is
  // searched only the first time.
  CRebarStoreys storeyOf;
  RebarWeights group{};
  for (int32_t index = 0; index < storeys; ++index) {
    const CStory* story = project->GetStory(index);
    if (!story) continue;
    const std::string name = RebarStoreyName(story);
    SetProgressText(name.c_str(), 2);
    RebarWeights weights{};
    ForEachListItem<RebarQuantityItem>(m_rebarList, [&](RebarQuantityItem* item) {
      // A member whose storey is not found has index -1 and matches no storey, so its bars are
      // missing from the group's sum as well.
      if (storeyOf.Of(item->member) == index)
        weights[static_cast<size_t>(RebarDiameterColumn(item->diameter))] += RebarItemWeight(*item);
    });
    s.NextLine(0);
    s.PrintText(name.c_str(), kRebarCellA, kRebarCellB);
    WriteWeightColumns(weights, &group);
  }
  s.NextLine(0);
  s.DrawLine(0, 0);
  s.NextLine(0);
  s.PrintTextRes(IDS_QTY_PROJECT_TOTAL, kRebarCellA, kRebarCellB);
  // The storey lines have added up into `group`, which now goes into the report's totals.
  WriteWeightColumns(group, &m_rebarTotals);
  s.NextLine(0);
}

void CQuantityReport::WritePositionList(int32_t positions) {
  const bool positionList = g_designSettings && g_designSettings->m_quantityReport.m_itemList;
  // Only the detailed report with the item list switched on has this table.
  if (m_mode != QUANTITY_DETAILED || !positionList || !m_rebarList || m_rebarList->GetCount() == 0) return;
  CReportStream& s = *m_stream;
  SetProgressText(IDS_QTY_POSITION_PROGRESS, 0);
  SetProgressText("", 1);
  SetProgressText("", 2);
  s.NextLine(0);
  s.PrintSubTitle();
  s.RemoveTabs();
  s.AddTabs(5, 0, 25, 50, 75, 100);
  s.NextLine(0);
  s.RemoveHeaderItems();
  s.AddHeaderItemRes(IDS_QTY_POSITION, 1);
  s.AddHeaderItemRes(IDS_QTY_COUNT, 2);
  s.AddHeaderItemRes(IDS_QTY_BAR_LENGTH, 2);
  s.AddHeaderItemRes(IDS_QTY_DIAMETER, 2);
  s.AddHeaderItemRes(IDS_QTY_WEIGHT, 2);
  s.PrintHeader();
  // Each position's count, and the bar its last item gives.
  struct PositionSum {
    int32_t count = 0;
    const RebarQuantityItem* last = nullptr;
  };
  // Position p is kept at index p - 1.
  std::vector<PositionSum> sums(static_cast<size_t>(positions > 0 ? positions : 0));
  ForEachListItem<RebarQuantityItem>(m_rebarList, [&](RebarQuantityItem* item) {
    if (item->position < 1 || item->position > positions) return;
    PositionSum& sum = sums[static_cast<size_t>(item->position - 1)];
    sum.count += item->count;
    // The pointer stays valid because the list is freed only after this method returns.
    sum.last = item;
  });
  double total = 0;
  for (int32_t p = 1; p <= positions; ++p) {
    const PositionSum& sum = sums[static_cast<size_t>(p - 1)];
    if (!sum.last) continue;
    // A copy, so that the summed count does not overwrite the list item's own. It keeps the role,
    // by which column bars get their hooks weighed. Bars of one position can differ within the
    // tolerance; the last one's length stands for them all.
    RebarQuantityItem bar = *sum.last;
    bar.count = sum.count;
    const double weight = RebarItemWeight(bar);
    s.NextLine(0);
    s.PrintInt(p, kRebarCellA, kRebarCellB);
    s.PrintInt(bar.count, kRebarCellA, kRebarCellB);
    s.PrintReal(bar.length, 2, kRebarCellA, kRebarCellB);
    s.PrintInt(bar.diameter, kRebarCellA, kRebarCellB);
    s.PrintReal(weight, 2, kRebarCellA, kRebarCellB);
    total += weight;
  }
  s.NextLine(0);
  s.DrawLine(0, 0);
  s.NextLine(0);
  s.PrintTextRes(IDS_QTY_PROJECT_TOTAL, kRebarCellA, kRebarCellB);
  // Passes count, length and diameter, so the total stands under the weights.
  s.SkipTabs(3);
  s.PrintReal(total, 2, kRebarCellA, kRebarCellB);
  s.RemoveHeaderItems();
  s.SetSubTitle("");
  // Puts back the progress text that the position list replaced at its start.
  SetProgressText(IDS_QTY_REBAR_PROGRESS, 0);
}

// Collectors deliver a group for the whole project, while this report runs storey by storey. The
// weights are therefore gathered first, and a group's list can be freed before the next one is
// collected.
void CQuantityReport::WriteRebarByStorey() {
  CReportStream& s = *m_stream;
  const CProject* project = GetOpenProject();
  const int32_t storeys = project ? project->GetStoryCount() : 0;
  // The weights of each collected group by storey and diameter column.
  std::vector<std::vector<RebarWeights>> weights(QUANTITY_GROUP_COUNT);
  SetProgressRange(QUANTITY_GROUP_COUNT);
  for (int32_t group = 0; group < QUANTITY_GROUP_COUNT; ++group) {
    SetProgressText(QuantityGroupTitle(group), 1);
    StepProgress();
    // The table of a switched-off group stays empty, which is how the loops below recognise it.
    if (!RebarGroupSwitchOn(group)) continue;
    std::vector<RebarWeights>& table = weights[static_cast<size_t>(group)];
    table.assign(static_cast<size_t>(storeys), RebarWeights{});
    const RebarCollector collect = g_rebarCollectors[static_cast<size_t>(group)];
    SetRebarList(collect ? collect() : nullptr);
    CRebarStoreys storeyOf;
    ForEachListItem<RebarQuantityItem>(m_rebarList, [&](RebarQuantityItem* item) {
      const int32_t index = storeyOf.Of(item->member);
      const double weight = RebarItemWeight(*item);
      // Written as a negated comparison so that a weight that is not a number is dropped too. An
      // index of -1 has to be stopped here, before it is used on the table.
      if (index < 0 || !(std::fabs(weight) > kRebarWeightEpsilon)) return;
      table[static_cast<size_t>(index)][static_cast<size_t>(RebarDiameterColumn(item->diameter))] += weight;
    });
    FreeRebarList();
  }

  s.SetTitleRes(IDS_QTY_REBAR_TITLE);
  s.SkipLine(2, 0);
  s.PrintTitle();
  s.SkipLine(2, 0);
  WriteDiameterHeader(false);

  RebarWeights projectColumns{};
  for (int32_t index = 0; index < storeys; ++index) {
    const CStory* story = project->GetStory(index);
    if (!story) continue;
    const std::string name = RebarStoreyName(story);
    SetProgressText(name.c_str(), 2);
    RebarWeights storeyColumns{};
    if (m_mode == QUANTITY_BY_STOREY_AND_ELEMENT) {
      // The storey's name waits until a group with some weight turns up, so a storey without bars
      // prints no name.
      bool namePending = true;
      for (int32_t group = 0; group < QUANTITY_GROUP_COUNT; ++group) {
        const std::vector<RebarWeights>& table = weights[static_cast<size_t>(group)];
        if (table.empty()) continue;
        const RebarWeights& row = table[static_cast<size_t>(index)];
        bool any = false;
        for (double w : row) any = any || w > kRebarWeightEpsilon;
        if (!any) continue;
        if (namePending) {
          s.NextLine(0);
          s.PrintText(name.c_str(), kRebarCellA, kRebarCellB);
          namePending = false;
        }
        s.NextLine(0);
        s.PrintTextRes(QuantityGroupTitle(group), kRebarCellA, kRebarCellB);
        for (int32_t i = 0; i < REBAR_DIAMETER_COLUMNS; ++i) {
          if (std::fabs(row[static_cast<size_t>(i)]) > kRebarWeightEpsilon) {
            s.PrintReal(row[static_cast<size_t>(i)], 2, kRebarCellA, kRebarCellB);
            // Only weights that are printed are added, so the storey total matches the lines above
            // it.
            storeyColumns[static_cast<size_t>(i)] += row[static_cast<size_t>(i)];
          } else {
            s.GotoNextTab();
          }
        }
      }
      bool anyStorey = false;
      for (double w : storeyColumns) anyStorey = anyStorey || w != 0;
      if (anyStorey) {
        s.NextLine(0);
        s.DrawLine(0, 0);
        s.NextLine(0);
        s.PrintTextRes(IDS_QTY_STOREY_TOTAL, kRebarCellA, kRebarCellB);
        // The storey's sums go into the project columns here, so a storey without weight adds
        // nothing.
        WriteWeightColumns(storeyColumns, &projectColumns);
      }
      s.NextLine(0);
    } else {
      for (const std::vector<RebarWeights>& table : weights) {
        if (table.empty()) continue;
        for (int32_t i = 0; i < REBAR_DIAMETER_COLUMNS; ++i) {
          const double w = table[static_cast<size_t>(index)][static_cast<size_t>(i)];
          // Without the split by element, the groups' weights are merged into one line per storey.
          if (w > kRebarWeightEpsilon) storeyColumns[static_cast<size_t>(i)] += w;
        }
      }
      bool anyStorey = false;
      for (double w : storeyColumns) anyStorey = anyStorey || w != 0;
      if (anyStorey) {
        s.NextLine(0);
        s.PrintText(name.c_str(), kRebarCellA, kRebarCellB);
      }
      // For a storey without weight this only moves through the tabs, since its columns are all 0.
      WriteWeightColumns(storeyColumns, &projectColumns);
    }
  }
  s.NextLine(0);
  s.DrawLine(0, 0);
  s.NextLine(0);
  s.PrintTextRes(IDS_QTY_GRAND_TOTAL, kRebarCellA, kRebarCellB);
  WriteWeightColumns(projectColumns, nullptr);
  // Titles and header items stay on the stream until replaced, so they are cleared for whatever is
  // written next.
  s.SetTitle("");
  s.SetSubTitle("");
  s.RemoveHeaderItems();
}
