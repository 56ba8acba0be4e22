// The calculation report's earthquake-code member sections: the strong-column and capacity-shear checks of columns
// and slender panels, the beams' checks and capacity shears, and the shear safety of every column-beam joint with its
// verdict. The checks are the design's, run member by member as the rows are written.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "design/Bars.h"
#include "design/CodeChecks.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "model/WeakColumnMarks.h"
#include "reports/CalcReport.h"
#include "reports/SectionComputations.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/EffectiveKind.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/PanelColumn.h"

namespace {

constexpr int32_t kMemberCode1997 = 1;
constexpr int32_t kMemberHighDuctility = 1;
// Also the number of loadings for which a joint entry is read: its shears are indexed by k from 0
// to 3.
constexpr int32_t kMemberQuakeCases = 4;

std::string MemberDisplayName(const CDrawObject* member) {
  std::string name;
  if (member) GetMemberDisplayName(member, name);
  return name;
}

bool Uses1997Code() {
  const CProject* project = GetOpenProject();
  // Without an open project this is false, and since the three sections below test it first, they
  // write nothing.
  return project && project->m_codeEdition == kMemberCode1997;
}

bool HasHighDuctility() {
  const CProject* project = GetOpenProject();
  return project && project->m_ductilityLevel == kMemberHighDuctility;
}

// The members of every storey the report takes that pass the test, storey by storey, by name within a storey.
template <typename Test>
std::vector<std::pair<const CStory*, std::vector<CDrawObject*>>> CodeMembers(const CCalcReport& report, Test test) {
  // The pairs hold pointers to the project's own storeys and drawing objects, not copies, so the
  // lists are good only while those objects stay in place.
  std::vector<std::pair<const CStory*, std::vector<CDrawObject*>>> storeys;
  const CProject* project = GetOpenProject();
  for (int32_t i = 0; project && i < project->GetStoryCount(); ++i) {
    const CStory* story = project->GetStory(i);
    if (!report.TakesStorey(story) || !story->GetWindow()) continue;
    std::vector<CDrawObject*> members;
    ForEach<CDrawObject>(story->GetWindow()->GetObjectTable(), [&](CDrawObject* object) {
      // The report's own selection is asked before the section's test, so the test sees only
      // members the report takes.
      if (report.TakesMember(object) && test(object)) members.push_back(object);
    });
    SortMembersByName(members.data(), static_cast<int32_t>(members.size()));
    // A storey goes in even when none of its members passed. The nested loops of the column and
    // beam reports simply find nothing in it; the joint report has to skip it by hand.
    storeys.emplace_back(story, std::move(members));
  }
  return storeys;
}

// A member of the column report: any column member, and a wall only when its stack is slender.
bool IsSlenderCodeMember(const CDrawObject* member) {
  // The effective kind is asked and not the object's own, as the two can differ: a column object
  // may count as a wall and must then be slender, while a panel that doesn't count as one passes
  // without that test.
  return GetEffectiveKind(member) != KIND_PANEL || IsSlenderWall(member);
}

}  // namespace

// The column report

void CCalcReport::WriteCodeColumns() {
  // Writes one or two rows per member. The heading waits for the first member, so a project
  // without suitable ones gets no empty section.
  if (!Uses1997Code()) return;
  CReportStream& s = *m_stream;
  const bool high = HasHighDuctility();
  const auto storeys = CodeMembers(*this, [](const CDrawObject* object) {
    if (object->GetKind() == KIND_COLUMN) return IsSlenderCodeMember(object);
    const auto* panel = dynamic_cast<const CBeam*>(object);
    // Panels are beam objects of their own subtype, and a chain is taken once, by its first span.
    return panel && object->GetKind() == KIND_BEAM && panel->m_subtype == BEAM_SUBTYPE_PANEL &&
           GetFirstSpan(panel) == panel && IsSlenderCodeMember(object);
  });
  bool started = false;
  ReportStoreyCell storeyCell;
  for (const auto& [story, members] : storeys)
    for (CDrawObject* member : members) {
      if (!started) {
        BeginSection();
        s.NextLine(0);
        s.SetSubTitle("Deprem Yönetmeliği Kolon Tahkikleri (Güçlü Kolon ve Kesme Kuvveti)");
        s.PrintSubTitle();
        s.NextLine(0);
        s.RemoveTabs();
        // The three groups give 5 + 12 + 4 = 21 tabs, one for each cell of a full row; a new
        // column needs its tab, its title and its value at the same place in all three.
        for (int32_t tab : {0, 9, 29, 36, 44}) s.AddTab(tab);
        for (int32_t tab = 52; tab <= 140; tab += 8) s.AddTab(tab);
        for (int32_t tab : {149, 158, 168, 176}) s.AddTab(tab);
        s.RemoveHeaderItems();
        s.AddHeaderItem("Eleman", 1);
        s.AddHeaderItem("Kat", 1);
        for (const char* title :
             {"Yön", "Zk", "Maf", "Mra", "Mrü", "Mrj+", "Mrj-", "Mri+", "Mri-", "Mha+1", "Mhü", "Mha", "Mhü-1",
              "\xBF"
              "SMpü",
              "\xBF"
              "SMpa",
              "Mü", "Ma"})
          s.AddHeaderItem(title, 2);
        // The same flag picks the value at the end of the row: the capacity shear under Ve for
        // high ductility, the design shear under Vd otherwise. Title and value must change
        // together.
        s.AddHeaderItem(high ? "Ve" : "Vd", 2);
        s.AddHeaderItem("VMax", 2);
        s.PrintHeader();
        started = true;
      }
      const bool wall = GetEffectiveKind(member) == KIND_PANEL;
      std::string name = MemberDisplayName(member);
      // A panel is shown under a column's letter here, so "P12" prints as "S12". Only the local
      // copy of the name changes.
      if (member->GetKind() == KIND_BEAM && !name.empty() && name[0] == 'P') name[0] = 'S';
      // The marks as the checks left them, before this row's checks run.
      const bool marks[2][2] = {{HasMajorTopHinge(member), HasMajorBottomHinge(member)},
                                {HasMinorTopHinge(member), HasMinorBottomHinge(member)}};
      const bool strongColumn[2] = {IsMajorStrongColumn(member), IsMinorStrongColumn(member)};
      CStrongColumnReport strong;
      // The three reports are made anew for each member, so no figure can carry over from the row
      // before.
      CheckWeakColumnMember(member, &strong);
      CCapacityShearReport capacity;
      CalcColumnCapacityShearMember(member, &capacity);
      CColumnStirrupReport stirrups;
      if (auto* column = dynamic_cast<CColumn*>(member)) {
        DesignColumnStirrups(*column, &stirrups);
      } else if (const auto* panel = dynamic_cast<const CBeam*>(member)) {
        // The stirrup design takes a column, so a panel is first turned into a temporary one. That
        // column lives only inside this block; what the rows need is kept in the report outside
        // it.
        CColumn temporary(panel->GetWindow());
        MakeColumnFromPanel(panel, &temporary);
        DesignColumnStirrups(temporary, &stirrups);
      }
      // A wall has only its major direction to show. A column gets two rows, the second without
      // name and storey, whose two cells are passed over by skipping tabs.
      for (int32_t d = 0; d < (wall ? 1 : 2); ++d) {
        s.NextLine(0);
        if (d == 0) {
          Cell(name.c_str());
          storeyCell.Print(*this, *story);
          Cell("Major");
        } else {
          s.SkipTabs(2);
          Cell("Minor");
        }
        const bool top = marks[d][0], bottom = marks[d][1];
        // The plus sign marks the direction in which the member is not a strong column; a strong
        // one leaves the cell empty.
        Cell(strongColumn[d] ? "" : "+");
        Cell(top && bottom ? "Üst-Alt" : top ? "Üst" : bottom ? "Alt" : "");
        const CStrongColumnReport::Direction& r = strong.m_directions[d];
        for (double value : {r.m_capacityAbove, r.m_capacityOwn, r.m_positiveBottom, r.m_positiveTop, r.m_negativeTop,
                             r.m_negativeBottom})
          m_stream->PrintReal2(value);
        // A wall's row ends after the six moments of the strong-column check, leaving its last ten
        // columns blank.
        if (wall) continue;
        for (double value :
             {capacity.m_momentAbove[d], capacity.m_ownTop[d], capacity.m_ownBottom[d], capacity.m_momentBelow[d],
              capacity.m_plasticTop[d], capacity.m_plasticBottom[d], capacity.m_endTop[d], capacity.m_endBottom[d]})
          m_stream->PrintReal2(value);
        CellReal(high ? capacity.m_capacityShear[d] : stirrups.m_directions[d].m_designShear, 2);
        CellReal(stirrups.m_directions[d].m_maxShear, 2);
      }
    }
}

// The beam report

void CCalcReport::WriteCodeBeams() {
  // Takes each beam chain once, by its first span, so width and height are that span's while the
  // clear length is the chain's.
  if (!Uses1997Code()) return;
  CReportStream& s = *m_stream;
  const auto storeys = CodeMembers(*this, [](const CDrawObject* object) {
    const auto* beam = dynamic_cast<const CBeam*>(object);
    return beam && object->GetKind() == KIND_BEAM && beam->m_subtype == BEAM_SUBTYPE_BEAM && GetFirstSpan(beam) == beam;
  });
  // Without design settings the cover is zero and the effective depth below equals the full
  // height.
  const double cover = g_designSettings ? g_designSettings->m_beam.m_cover : 0.0;
  bool started = false;
  ReportStoreyCell storeyCell;
  for (const auto& [story, members] : storeys)
    for (CDrawObject* member : members) {
      // The cast needs no test because the filter above let only CBeam objects through.
      auto* beam = static_cast<CBeam*>(member);
      if (!started) {
        BeginSection();
        s.NextLine(0);
        s.SetSubTitle("Deprem Yönetmeliği Kiriş Tahkikleri");
        s.PrintSubTitle();
        s.NextLine(0);
        s.RemoveTabs();
        // The groups give 3 + 6 + 9 = 18 tabs for the eighteen cells of a row.
        for (int32_t tab : {0, 9, 30}) s.AddTab(tab);
        for (int32_t tab = 39; tab <= 89; tab += 10) s.AddTab(tab);
        for (int32_t tab = 103; tab <= 175; tab += 9) s.AddTab(tab);
        s.RemoveHeaderItems();
        s.AddHeaderItem("Eleman", 1);
        s.AddHeaderItem("Kat", 1);
        for (const char* title :
             {"bw", "hk", "ln", "fctd/fyd",
              "Sol\xBF"
              "rü",
              "Sağ\xBF"
              "rü",
              "Vr", "0.22bwdfcd", "Vei", "Vej", "Vdyi", "Vdyj", "Mpiust", "Mpialt", "Mpjust", "Mpjalt"})
          s.AddHeaderItem(title, 2);
        s.PrintHeader();
        started = true;
      }
      // The cover is divided by 100 to bring it to the unit of the height: 0.60 with a cover of 3
      // gives d = 0.57.
      const double bw = beam->m_thickness, hk = beam->m_height, d = hk - cover / 100;
      CBeamShearReport shear;
      CalcBeamCapacityShear(*beam, &shear);
      s.NextLine(0);
      Cell(MemberDisplayName(beam).c_str());
      storeyCell.Print(*this, *story);
      CellReal(bw, 2);
      CellReal(hk, 2);
      CellReal(GetChainClearSpanLength(beam), 2);
      const double fyd = GetBeamSteelFyd();
      if (fyd != 0)
        CellReal(GetBeamFctd() / fyd, 4);
      else
        Cell("");
      // A width of 0.25 and a depth of 0.57 give 1425, so provided steel of 7.5 prints as a ratio
      // of 0.0053. A section of zero leaves both ratio cells empty but in place.
      const double section = bw * d * 10000;
      for (int32_t place : {MEMBER_PLACE_START, MEMBER_PLACE_END}) {
        if (section != 0)
          CellReal(CalcBeamProvidedSteel(beam, place, MEMBER_FACE_TOP) / section, 4);
        else
          Cell("");
      }
      CellReal(shear.m_resistingShear, 2);
      // With the same 0.25 by 0.57 section this comes to 0.3135 times fcd.
      CellReal(0.22 * bw * d * GetBeamFcd() * 10, 2);
      for (double value :
           {shear.m_capacityShears[0], shear.m_capacityShears[1], shear.m_gravityShears[0], shear.m_gravityShears[1],
            shear.m_plasticMoments[0], shear.m_plasticMoments[1], shear.m_plasticMoments[2], shear.m_plasticMoments[3]})
        m_stream->PrintReal2(value);
    }
}

// The joints

void CCalcReport::WriteJointShear() {
  // Joints are reported only for the 1997 edition with high ductility. The loadings form the outer
  // loop, so a column's check runs once per loading and each run uses only the shears of that
  // loading.
  if (!Uses1997Code() || !HasHighDuctility()) return;
  CReportStream& s = *m_stream;
  const auto storeys = CodeMembers(*this, [](const CDrawObject* object) {
    const auto* column = dynamic_cast<const CColumn*>(object);
    return column && object->GetKind() == KIND_COLUMN && !column->ActsAsPanel();
  });
  // Two flags delay the headings: this one writes the section title and tabs once, and the one
  // inside the loop writes a subtitle and header for each loading.
  bool opened = false;
  for (int32_t k = 0; k < kMemberQuakeCases; ++k) {
    bool titled = false;
    ReportStoreyCell storeyCell;
    for (const auto& [story, members] : storeys) {
      // Passing over empty storeys before the headings keeps a report without columns from
      // printing titles alone.
      if (members.empty()) continue;
      if (!opened) {
        BeginSection();
        s.NextLine(0);
        s.SetTitle("KOLON KİRİŞ BİRLEŞİM BÖLGELERİNİN KESME GÜVENLİĞİ");
        s.PrintTitle();
        s.RemoveTabs();
        for (int32_t tab : {0, 23}) s.AddTab(tab);
        for (int32_t tab = 31; tab <= 148; tab += 9) s.AddTab(tab);
        for (int32_t tab : {157, 159}) s.AddTab(tab);
        opened = true;
      }
      if (!titled) {
        char title[64];
        std::snprintf(title, sizeof title, "%d. Deprem Yüklemesi", k + 1);
        s.SetSubTitle(title);
        s.SkipLine(2, 0);
        s.PrintSubTitle();
        s.SkipLine(2, 0);
        s.RemoveHeaderItems();
        s.AddHeaderItem("Kat", 1);
        for (const char* name : {"Kolon", "h", "1.Kiriş", "bw1", "2.Kiriş", "bw2", "bj", "3/4b", "As1j", "As2i", "As2j",
                                 "As1i", "Vkol", "Ve(+)", "Ve(-)", "VeMax"})
          s.AddHeaderItem(name, 2);
        s.AddHeaderItem("Birleşim", 1);
        s.PrintHeader();
        titled = true;
      }
      for (CDrawObject* member : members) {
        auto* column = static_cast<CColumn*>(member);
        CJointShearReport joint;
        CheckJointShear(column, &joint);
        bool first = true;
        for (int32_t e = 0; e < joint.m_count; ++e) {
          const CJointShearReport::Entry& entry = joint.m_entries[e];
          const double vkol = entry.m_columnShear[k], ve1 = entry.m_shear1[k], ve2 = entry.m_shear2[k];
          const auto same = [](double a, double b) {
            // Compares sizes without signs, with a tolerance that grows with the value: about
            // 0.00002 at 200, and never below 0.0000001, so two zeros count as equal.
            return std::fabs(std::fabs(a) - std::fabs(b)) <= std::fabs(b) * 1e-7 + 1e-7;
          };
          // A row is written only if at least one of the two joint shears differs in size from the
          // column's. The skip comes before first is cleared, so the column's name goes on its
          // first written row and not on its first entry.
          if (same(vkol, ve1) && same(vkol, ve2)) continue;
          s.NextLine(0);
          storeyCell.Print(*this, *story);
          Cell(first ? MemberDisplayName(column).c_str() : "");
          CellReal(entry.m_depth, 2);
          Cell(MemberDisplayName(entry.m_beam).c_str());
          CellReal(entry.m_beam ? entry.m_beam->m_thickness : 0.0, 2);
          // A joint with a beam on one side only leaves the second beam's name, width and two
          // steel cells empty, which keeps the remaining figures under their titles.
          if (entry.m_beyond) {
            Cell(MemberDisplayName(entry.m_beyond).c_str());
            CellReal(entry.m_beyond->m_thickness, 2);
          } else {
            Cell("");
            Cell("");
          }
          CellReal(entry.m_width, 2);
          // Three quarters of the column's width: 0.40 prints 0.30.
          CellReal(0.75 * entry.m_columnWidth, 2);
          CellReal(entry.m_beamSteel1, 2);
          if (entry.m_beyond)
            CellReal(entry.m_beyondSteel1, 2);
          else
            Cell("");
          CellReal(entry.m_beamSteel2, 2);
          if (entry.m_beyond)
            CellReal(entry.m_beyondSteel2, 2);
          else
            Cell("");
          CellReal(vkol, 2);
          CellReal(ve1, 2);
          CellReal(ve2, 2);
          CellReal(entry.m_maxShear, 2);
          // The warning comes first: with a limit of 850, shears of 900 and 600 print it, while
          // one of exactly 850 does not. The confinement belongs to the column and not to the
          // entry, so it appears only on the first written row, and only if that row has no
          // warning.
          if (ve1 > entry.m_maxShear || ve2 > entry.m_maxShear)
            Cell("GÜVENSİZ !");
          else if (first)
            Cell(joint.m_confined ? "KUŞATILMIŞ" : "Kuşatılmamış");
          else
            Cell("");
          first = false;
        }
      }
    }
    // The header items are dropped only when this loading set them; the next one sets its own.
    if (titled) s.RemoveHeaderItems();
  }
}

void CCalcReport::WriteSection12250() {}
