// The quantity take-off ("Metraj"): the formwork areas, concrete volumes and reinforcing-steel weights of the
// project's structural members, element group by element group and storey by storey, as a report command file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/win32.h"
#include "reports/ReportStream.h"

class CDrawObject;
class CLinkedList;
class CProgressHolder;
struct RebarQuantityItem;

// The modes, as the settings record stores them.
inline constexpr int32_t QUANTITY_DETAILED = 991;               // every member on its own row
inline constexpr int32_t QUANTITY_BY_STOREY = 992;              // one total per storey
inline constexpr int32_t QUANTITY_BY_ELEMENT = 993;             // one total per element group
inline constexpr int32_t QUANTITY_BY_STOREY_AND_ELEMENT = 994;  // per storey, its element groups
inline constexpr int32_t QUANTITY_BY_ELEMENT_AND_STOREY = 995;  // per element group, its storeys

// The two reports of member measures.
inline constexpr int32_t QUANTITY_FORMWORK = 981;
inline constexpr int32_t QUANTITY_CONCRETE = 982;

// Element groups, always visited in this order: slabs, ribbed slabs, waffle slabs, beams, panels, columns, rafts,
// strip foundations, single footings, tie beams.
inline constexpr int32_t QUANTITY_GROUP_COUNT = 10;
// The group of a member's effective kind, or -1 for a kind no group takes.
int32_t QuantityGroupOfKind(int32_t effectiveKind);
int32_t QuantityGroupKind(int32_t group);
// The group's title string (written as stored, with its trailing blanks).
UINT QuantityGroupTitle(int32_t group);

// The rebar columns: one per even diameter from 6 to 24 mm.
inline constexpr int32_t REBAR_DIAMETER_COLUMNS = 10;
// The column of a diameter, or -1 for one the table has no column for (odd, or outside 6 to 24).
int32_t RebarDiameterColumn(int32_t diameter);
// Kilograms of the item's bars: 7850 kg of steel a cubic metre. A column's longitudinal bar is listed at the length
// its elevation draws, its hooks beside it; it is weighed with them.
double RebarItemWeight(const RebarQuantityItem& item);

// The formwork and concrete measures of one member.
struct MemberQuantities {
  double formworkWidth = 0;
  double formworkLength = 0;
  double formworkArea = 0;
  double concreteWidth = 0;
  double concreteLength = 0;
  double concreteHeight = 0;
  double volume = 0;
};
// The member's measures for the report (QUANTITY_FORMWORK or QUANTITY_CONCRETE); false when that report does not
// list the member (no element group, a slab that is no floor slab, a raft in the formwork report). The group switches
// are not looked at here.
bool MeasureMemberQuantities(CDrawObject* member, int32_t report, MemberQuantities& out);

// The collector of an element group's rebar quantity items: a new list (CLinkedList::Create) of malloc'ed items,
// which the caller frees; null when the group's bars cannot be measured.
using RebarCollector = CLinkedList* (*)();
// The collectors by group; a group whose detail drawing cannot measure yet has none and lists no bars.
std::array<RebarCollector, QUANTITY_GROUP_COUNT>& RebarCollectors();

// Numbers the list's items from `first` in list order: an item equal to an earlier one (RebarPositionsEqual), also
// when read from its other end (the first two components swapped, the rest up to the earlier item's last one
// reversed), takes its number; the others take the next. The last number given. Items are bucketed by diameter and
// length, so that a group of many bars is not compared bar by bar.
int32_t NumberRebarPositions(CLinkedList* list, int32_t first);

// The column group's collector: for every storey from the top, every column that does not act as a panel and every
// panel that acts as a column (once, through the first span of its chain): the stirrup items of its elevation and
// one "Kolon Boyuna Donatı" item per longitudinal bar group, with the hooks of plain S220 bars as components.
CLinkedList* CollectColumnRebarQuantities();

class CQuantityReport {
 public:
  // Opens the report: the command file with its margins, fonts and page header. A file that cannot be created is
  // reported (message 31000); nothing is written then.
  CQuantityReport();
  // Starts the viewer on the finished file, without " view".
  ~CQuantityReport();
  CQuantityReport(const CQuantityReport&) = delete;
  CQuantityReport& operator=(const CQuantityReport&) = delete;

  // The reports switched on in the settings, in the settings' mode.
  void Run();

  void WriteByElement(int32_t report);
  void WriteByStorey(int32_t report);
  void WriteRebarByElement();
  void WriteRebarByStorey();

  // Gives the equal bars of the current list one number, counting from `first`; the last number given.
  int32_t NumberPositions(int32_t first);
  // The current list: taken over from a collector (items and list freed by the report).
  void SetRebarList(CLinkedList* list);
  CLinkedList* GetRebarList() const { return m_rebarList; }
  void FreeRebarList();

  void WriteRebarDetail();
  void WriteRebarGroupTotal(UINT groupTitle);
  void WriteRebarGroupByStorey(UINT groupTitle);
  void WritePositionList(int32_t positions);

  CReportStream* GetStream() const { return m_stream.get(); }
  bool Failed() const { return m_failed; }

  int32_t m_mode = QUANTITY_BY_STOREY_AND_ELEMENT;
  std::array<double, REBAR_DIAMETER_COLUMNS> m_rebarTotals{};

 private:
  void SetProgressText(UINT id, int line);
  void SetProgressText(const char* text, int line);
  void SetProgressRange(int32_t n);
  void StepProgress();
  // The ten weights as cells: each printed (2 decimals) and added to `sums` when not 0, else an empty tab.
  void WriteWeightColumns(const std::array<double, REBAR_DIAMETER_COLUMNS>& weights,
                          std::array<double, REBAR_DIAMETER_COLUMNS>* sums);
  void WriteDiameterHeader(bool withItemColumns);

  std::unique_ptr<CReportStream> m_stream;
  std::unique_ptr<CProgressHolder> m_progress;
  CLinkedList* m_rebarList = nullptr;
  bool m_failed = false;
};
