// The "Hesap Ön Bilgileri" blocks of the calculation report: the design method, the strengths of the member
// family's materials and its design settings, two label and value pairs a line, in front of the member sections.
#include <cstdint>
#include <initializer_list>

#include "design/Materials.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "reports/CalcReport.h"

namespace {

// One label and its value: a number with its decimals, a whole number, or a text.
struct PreInfoItem {
  // Tells WritePreInfoBlock which one of real, integer and text to print; the other two are
  // ignored.
  enum class Kind { Real, Integer, Text };
  // Null marks an item that is not there. The item does not own this pointer or the text below, so
  // both must live until the block is written; string literals and static arrays do.
  const char* label = nullptr;
  Kind kind = Kind::Real;
  double real = 0;
  // Read for Real items only.
  int32_t decimals = 2;
  int32_t integer = 0;
  const char* text = nullptr;
};

// The braces fill PreInfoItem by position, here and in the two helpers below, so a change in the
// order of its fields must be made in all three. Two decimals suit strengths and factors, but
// small steel ratios pass 4: 0.003 would otherwise print as 0.00.
PreInfoItem PreInfoReal(const char* label, double value, int32_t decimals = 2) {
  return {label, PreInfoItem::Kind::Real, value, decimals, 0, nullptr};
}
PreInfoItem PreInfoInteger(const char* label, int32_t value) {
  return {label, PreInfoItem::Kind::Integer, 0, 0, value, nullptr};
}
PreInfoItem PreInfoText(const char* label, const char* text) { return {label, PreInfoItem::Kind::Text, 0, 0, 0, text}; }

// A line of one pair leaves the second item's label null.
struct PreInfoLine {
  PreInfoItem first;
  // An empty pair of braces in a block's list takes the default values, which leaves this label
  // null.
  PreInfoItem second;
};

// Gives the open settings, or a default set built on first use and kept until the program ends, so
// the returned reference stays valid in both cases. The fallback covers only values read through
// this reference; the material getters are called separately by each block.
const CDesignSettings& PreInfoSettings() {
  static const CDesignSettings defaults;
  return g_designSettings ? *g_designSettings : defaults;
}

const char* PreInfoDuctility() {
  const CProject* project = GetOpenProject();
  // Only level 1 prints as high ductility. Any other level, and the lack of an open project,
  // prints as normal.
  return project && project->m_ductilityLevel == 1 ? "YÜKSEK" : "NORMAL";
}

// A static array, so the items of all six blocks can point to it without a copy.
constexpr char kPreInfoMethod[] = "Taşıma Gücü";

// The block's frame round its lines: the sub-title (after a new line for the foundation and slab blocks), a rule,
// four tab stops with empty column titles, then the lines, and everything cleared again.
void WritePreInfoBlock(CCalcReport& report, bool lineBefore, std::initializer_list<PreInfoLine> lines) {
  // This is a free function, so it reaches the stream and the cells through the report's public
  // members.
  CReportStream& s = *report.GetStream();
  if (lineBefore) s.NextLine(0);
  s.SetSubTitle("Hesap Ön Bilgileri");
  s.PrintSubTitle();
  s.NextLine(0);
  s.DrawLine(0, 0);
  s.NextLine(0);
  s.RemoveTabs();
  // The first argument is the number of stops that follow. They are the places of label, value,
  // label and value, so a line holds at most two pairs.
  s.AddTabs(4, 0, 85, 91, 182);
  // The kinds alternate as the cells do, 1 for a label and 2 for its value. The titles are empty
  // and this block prints no header.
  for (int32_t kind : {1, 2, 1, 2}) s.AddHeaderItem("", kind);
  // Writes exactly two cells, the label and then the value, whatever the kind. The second pair of
  // a line depends on that to start at the third tab stop.
  const auto item = [&](const PreInfoItem& it) {
    report.Cell(it.label);
    switch (it.kind) {
      case PreInfoItem::Kind::Real:
        report.CellReal(it.real, it.decimals);
        break;
      case PreInfoItem::Kind::Integer:
        report.CellInt(it.integer);
        break;
      case PreInfoItem::Kind::Text:
        report.Cell(it.text);
        break;
    }
  };
  for (const PreInfoLine& line : lines) {
    item(line.first);
    // Without this check a one-pair line would pass a null label to Cell. The right half of such a
    // line simply stays empty.
    if (line.second.label) item(line.second);
    // Moves on after the last line too, so whatever follows the block starts on a fresh line.
    s.NextLine(0);
  }
  // The tabs, sub-title and header items belong to the stream and would carry over into the next
  // table, so the block takes its own away again.
  s.RemoveTabs();
  s.SetSubTitle("");
  s.RemoveHeaderItems();
}

}  // namespace

// The strengths come from the strip footing getters, while the minimum tension ratios of single
// and strip footings come from two different settings groups and stand on neighbouring lines. The
// soil values and the material factors are project-wide.
void CCalcReport::WriteFoundationPreInfo() {
  const CDesignSettings& d = PreInfoSettings();
  const CProjectParameters& p = d.m_project;
  // The item list is a temporary that lives until this call returns, which is enough because the
  // block is written before then. The same holds for the other blocks.
  WritePreInfoBlock(*this, true,
                    {
                        {PreInfoText("BETONARME HESAP YÖNTEMİ :", kPreInfoMethod),
                         PreInfoReal("BETON KARAKTERİSTİK DAYANIMI(kg/cm2) :", GetStripFootingFck())},
                        {PreInfoReal("BETON MALZEME KATSAYISI :", p.m_concreteSafety),
                         PreInfoReal("BETON BASINÇ HESAP DAYANIMI (kg/cm2) :", GetStripFootingFcd())},
                        {PreInfoReal("BETON ÇEKME HESAP DAYANIMI (kg/cm2) :", GetStripFootingFctd()),
                         PreInfoReal("PASPAYI (cm) :", d.m_foundation.m_cover)},
                        {PreInfoReal("ÇELİK AKMA DAYANIMI (kg/cm2) :", GetStripFootingSteelFyk()),
                         PreInfoReal("ÇELİK MALZEME KATSAYISI :", p.m_steelSafety)},
                        {PreInfoReal("ÇELİK HESAP DAYANIMI (kg/cm2) :", GetStripFootingSteelFyd()),
                         PreInfoReal("ETRİYE ÇELİK AKMA DAYANIMI (kg/cm2) :", GetStripFootingStirrupFyk())},
                        {PreInfoReal("ETRİYE ÇELİK HESAP DAYANIMI (kg/cm2) :", GetStripFootingStirrupFyd()),
                         PreInfoReal("TEKİL TEMEL MİN. ÇEKME PURSANTAJI :", d.m_footing.m_minRatio, 4)},
                        {PreInfoReal("SÜREKLİ TEMEL MİN. ÇEKME PURSANTAJI  :", d.m_foundation.m_minTensionRatio, 4),
                         PreInfoReal("ZEMİN YATAK MODÜLÜ (t/m3) :", p.m_subgradeCoefficient)},
                        {PreInfoReal("ZEMİN EMNİYET GERİLMESİ (t/m2) :", p.m_allowableSoilStress),
                         PreInfoReal("ZEMİN BİRİM AĞIRLIĞI (t/m3) :", p.m_soilWeight)},
                    });
}

// The strengths come from the slab getters and the load and material factors from the project. The
// two ratios labelled for one-way slabs are read from the settings' joist fields, and those for
// two-way slabs from the main and secondary ratios. The last line holds one pair.
void CCalcReport::WriteSlabPreInfo() {
  const CDesignSettings& d = PreInfoSettings();
  const CProjectParameters& p = d.m_project;
  const CSlabDesignSettings& slab = d.m_slab;
  WritePreInfoBlock(*this, true,
                    {
                        {PreInfoText("BETONARME HESAP YÖNTEMİ:", kPreInfoMethod),
                         PreInfoReal("TAŞIMA GÜCÜ SABİT YÜK KATSAYISI:", p.m_deadLoadFactor)},
                        {PreInfoReal("BETON KARAKTERİSTİK DAYANIMI(kg/cm2):", GetSlabFck()),
                         PreInfoReal("TAŞIMA GÜCÜ HAREKETLİ YÜK KATSAYISI:", p.m_liveLoadFactor)},
                        {PreInfoReal("BETON MALZEME KATSAYISI:", p.m_concreteSafety),
                         PreInfoReal("MAX DONATI ARALIĞI/DÖŞEME YÜKSEKLİĞİ:", slab.m_maxSpacingByDepth)},
                        {PreInfoReal("BETON BASINÇ HESAP DAYANIMI (kg/cm2):", GetSlabFcd()),
                         PreInfoReal("ÇİFT YÖNLÜ DÖŞEMELER ASAL DONATI MİN ORANI:", slab.m_minMainRatio, 4)},
                        {PreInfoReal("PASPAYI (cm):", slab.m_cover),
                         PreInfoReal("ÇİFT YÖNLÜ DÖŞEMELER DİĞER DONATI MİN ORANI:", slab.m_minSecondaryRatio, 4)},
                        {PreInfoReal("ÇELİK AKMA DAYANIMI (kg/cm2):", GetSlabSteelFyk()),
                         PreInfoReal("TEK YÖNLÜ DÖŞEMELER ASAL DONATI MİN ORANI:", slab.m_minJoistRatio, 4)},
                        {PreInfoReal("ÇELİK MALZEME KATSAYISI:", p.m_steelSafety),
                         PreInfoReal("TEK YÖNLÜ DÖŞEMELER DİĞER DONATI MİN ORANI:", slab.m_minJoistOtherRatio, 4)},
                        {PreInfoReal("ÇELİK HESAP DAYANIMI (kg/cm2):", GetSlabSteelFyd()), {}},
                    });
}

// Has the same rows as the slab block but reads the raft's getters and settings, with no new line
// in front. Both groups are of one type, CSlabDesignSettings, so a change to its fields touches
// both blocks, and a row added to one has to be added to the other by hand.
void CCalcReport::WriteRaftPreInfo() {
  const CDesignSettings& d = PreInfoSettings();
  const CProjectParameters& p = d.m_project;
  const CSlabDesignSettings& raft = d.m_raft;
  WritePreInfoBlock(*this, false,
                    {
                        {PreInfoText("BETONARME HESAP YÖNTEMİ :", kPreInfoMethod),
                         PreInfoReal("TAŞIMA GÜCÜ SABİT YÜK KATSAYISI :", p.m_deadLoadFactor)},
                        {PreInfoReal("BETON KARAKTERİSTİK DAYANIMI(kg/cm2) :", GetRaftFck()),
                         PreInfoReal("TAŞIMA GÜCÜ HAREKETLİ YÜK KATSAYISI :", p.m_liveLoadFactor)},
                        {PreInfoReal("BETON MALZEME KATSAYISI :", p.m_concreteSafety),
                         PreInfoReal("MAX DONATI ARALIĞI/DÖŞEME YÜKSEKLİĞİ :", raft.m_maxSpacingByDepth)},
                        {PreInfoReal("BETON BASINÇ HESAP DAYANIMI (kg/cm2) :", GetRaftFcd()),
                         PreInfoReal("ÇİFT YÖNLÜ DÖŞEMELER ASAL DONATI MİN ORANI :", raft.m_minMainRatio, 4)},
                        {PreInfoReal("PASPAYI (cm) :", raft.m_cover),
                         PreInfoReal("ÇİFT YÖNLÜ DÖŞEMELER DİĞER DONATI MİN ORANI :", raft.m_minSecondaryRatio, 4)},
                        {PreInfoReal("ÇELİK AKMA DAYANIMI (kg/cm2) :", GetRaftSteelFyk()),
                         PreInfoReal("TEK YÖNLÜ DÖŞEMELER ASAL DONATI MİN ORANI :", raft.m_minJoistRatio, 4)},
                        {PreInfoReal("ÇELİK MALZEME KATSAYISI  :", p.m_steelSafety),
                         PreInfoReal("TEK YÖNLÜ DÖŞEMELER DİĞER DONATI MİN ORANI :", raft.m_minJoistOtherRatio, 4)},
                        {PreInfoReal("ÇELİK HESAP DAYANIMI (kg/cm2) :", GetRaftSteelFyd()), {}},
                    });
}

// The yield strength of the stirrups is looked up from their steel grade, while their design
// strength has a getter of its own. The concrete contribution to shear is a fixed text and the
// bent bar contribution a fixed 0, so neither follows the settings.
void CCalcReport::WriteBeamPreInfo() {
  const CDesignSettings& d = PreInfoSettings();
  const CProjectParameters& p = d.m_project;
  WritePreInfoBlock(*this, false,
                    {
                        {PreInfoText("BETONARME HESAP YÖNTEMİ :", kPreInfoMethod),
                         PreInfoReal("BETON KARAKTERİSTİK DAYANIMI(kg/cm2) :", GetBeamFck())},
                        {PreInfoReal("BETON MALZEME KATSAYISI :", p.m_concreteSafety),
                         PreInfoReal("BETON BASINÇ HESAP DAYANIMI (kg/cm2) :", GetBeamFcd())},
                        {PreInfoReal("BETON ÇEKME HESAP DAYANIMI (kg/cm2) :", GetBeamFctd()),
                         PreInfoReal("PASPAYI (cm) :", d.m_beam.m_cover)},
                        {PreInfoReal("ÇELİK AKMA DAYANIMI (kg/cm2) :", GetBeamSteelFyk()),
                         PreInfoReal("ÇELİK MALZEME KATSAYISI :", p.m_steelSafety)},
                        {PreInfoReal("ÇELİK HESAP DAYANIMI (kg/cm2) :", GetBeamSteelFyd()),
                         PreInfoReal("ETRİYE ÇELİK AKMA DAYANIMI (kg/cm2) :",
                                     SteelGradeProperties(GetBeamStirrupSteelGrade()).m_fyk)},
                        {PreInfoReal("ETRİYE ÇELİK HESAP DAYANIMI (kg/cm2) :", GetBeamStirrupFyd()),
                         PreInfoReal("TAŞIMA GÜCÜ SABİT YÜK KATSAYISI :", p.m_deadLoadFactor)},
                        {PreInfoReal("TAŞIMA GÜCÜ HAREKETLİ YÜK KATSAYISI :", p.m_liveLoadFactor),
                         PreInfoText("SÜNEKLİK DÜZEYİ :", PreInfoDuctility())},
                        {PreInfoReal("MİNİMUM ÇEKME PURSANTAJI :", d.m_beam.m_minTensionRatio, 4),
                         PreInfoText("KAYMA DAYANIMINA BETON KATKISI :", "Yönetmelik")},
                        {PreInfoInteger("KAYMA DAYANIMINA PİLYE KATKISI :", 0), {}},
                    });
}

// The block also shows three panel settings: the dimension ratio, printed as a whole number, and
// the minimum ratios of end zone and web. The last two appear again in the panel block from the
// same fields. The column's minimum ratio keeps the default two decimals, so 0.01 shows in full
// but a finer value would be rounded.
void CCalcReport::WriteColumnPreInfo() {
  const CDesignSettings& d = PreInfoSettings();
  const CProjectParameters& p = d.m_project;
  WritePreInfoBlock(*this, false,
                    {
                        {PreInfoText("BETONARME HESAP YÖNTEMİ :", kPreInfoMethod),
                         PreInfoReal("TAŞIMA GÜCÜ SABİT YÜK KATSAYISI :", p.m_deadLoadFactor)},
                        {PreInfoReal("BETON KARAKTERİSTİK DAYANIMI(kg/cm2) :", GetColumnFck()),
                         PreInfoReal("TAŞIMA GÜCÜ HAREKETLİ YÜK KATSAYISI :", p.m_liveLoadFactor)},
                        {PreInfoReal("BETON MALZEME KATSAYISI :", p.m_concreteSafety),
                         PreInfoText("SÜNEKLİK DÜZEYİ :", PreInfoDuctility())},
                        {PreInfoReal("BETON BASINÇ HESAP DAYANIMI (kg/cm2) :", GetColumnFcd()),
                         PreInfoReal("KOLON MİNİMUM PURSANTAJI :", d.m_column.m_minRatio)},
                        {PreInfoReal("PASPAYI (cm) :", d.m_column.m_cover),
                         PreInfoInteger("PERDE TANIM ORANI (Bx/Hy) :", d.m_panel.m_minDimensionRatio)},
                        {PreInfoReal("ÇELİK AKMA DAYANIMI (kg/cm2) :", GetColumnSteelFyk()),
                         PreInfoReal("PERDE MİNİMUM UÇ PURSANTAJI :", d.m_panel.m_minEndZoneRatio, 4)},
                        {PreInfoReal("ÇELİK MALZEME KATSAYISI :", p.m_steelSafety),
                         PreInfoReal("PERDE MİNİMUM GÖVDE PURSANTAJI :", d.m_panel.m_minWebRatio, 4)},
                        {PreInfoReal("ÇELİK HESAP DAYANIMI (kg/cm2) :", GetColumnSteelFyd()), {}},
                    });
}

// Pairing the method with the steel design strength on the first line fills every line with two
// pairs, unlike the slab, raft, beam and column blocks, which end on a single one. The share of
// end zone to web steel is a whole number in the settings and is printed without decimals.
void CCalcReport::WritePanelPreInfo() {
  const CDesignSettings& d = PreInfoSettings();
  const CProjectParameters& p = d.m_project;
  WritePreInfoBlock(*this, false,
                    {
                        {PreInfoText("BETONARME HESAP YÖNTEMİ :", kPreInfoMethod),
                         PreInfoReal("ÇELİK HESAP DAYANIMI (kg/cm2) :", GetPanelSteelFyd())},
                        {PreInfoReal("BETON KARAKTERİSTİK DAYANIMI(kg/cm2) :", GetPanelFck()),
                         PreInfoReal("TAŞIMA GÜCÜ SABİT YÜK KATSAYISI :", p.m_deadLoadFactor)},
                        {PreInfoReal("BETON MALZEME KATSAYISI :", p.m_concreteSafety),
                         PreInfoReal("TAŞIMA GÜCÜ HAREKETLİ YÜK KATSAYISI :", p.m_liveLoadFactor)},
                        {PreInfoReal("BETON BASINÇ HESAP DAYANIMI (kg/cm2) :", GetPanelFcd()),
                         PreInfoText("SÜNEKLİK DÜZEYİ :", PreInfoDuctility())},
                        {PreInfoReal("PASPAYI (cm) :", d.m_panel.m_cover),
                         PreInfoInteger("PERDE UÇ As/PERDE GÖVDE As :", d.m_panel.m_endZoneShare)},
                        {PreInfoReal("ÇELİK AKMA DAYANIMI         (kg/cm2) :", GetPanelSteelFyk()),
                         PreInfoReal("PERDE MİNİMUM UÇ PURSANTAJI :", d.m_panel.m_minEndZoneRatio, 4)},
                        {PreInfoReal("ÇELİK MALZEME KATSAYISI :", p.m_steelSafety),
                         PreInfoReal("PERDE MİNİMUM GÖVDE PURSANTAJI :", d.m_panel.m_minWebRatio, 4)},
                    });
}
