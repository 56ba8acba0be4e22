// The material note of a plan drawing generated from a storey: a frame round the storey's axis boundary and one line
// naming the storey, the drawing, its scale, the grades of its members and the project's earthquake data.
#include "drawings/MaterialNote.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "analysis/quake/Spectrum.h"
#include "design/CodeChecks.h"
#include "drafting/Block.h"
#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSet.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/Story.h"
#include "shell/DrawingWnd.h"

namespace {

// Pairs a grade number with the text printed for it. The tables are constexpr arrays of literals,
// so a text handed out stays valid for the whole run and nobody frees it.
struct GradeNoteText {
  int32_t grade;
  LPCSTR text;
};

// The grades as the note names them, with their old names beside the concrete and steel classes.
constexpr GradeNoteText kSteelNoteTexts[] = {{220, "ST220(BÇ I)"}, {420, "ST420(BÇ III)"}, {500, "ST500"}};
constexpr GradeNoteText kConcreteNoteTexts[] = {{14, "C14 (BS 14)"}, {16, "C16(BS16)"}, {20, "C20(BS20)"},
                                                {25, "C25(BS25)"},   {30, "C30(BS30)"}, {35, "C35(BS35)"},
                                                {40, "C40(BS40)"},   {45, "C45(BS45)"}, {50, "C50(BS50)"}};

// Searches the half-open range from first up to but not including end. Null means no entry has the
// grade, and the two callers treat that differently: the steel lookup passes it on, the concrete
// one turns it into an empty text.
LPCSTR FindGradeNoteText(const GradeNoteText* first, const GradeNoteText* end, int32_t grade) {
  for (const GradeNoteText* entry = first; entry != end; ++entry)
    if (entry->grade == grade) return entry->text;
  return nullptr;
}

// Starting value for the search of the border's extremes; it lies far outside drawing coordinates,
// so the first vertex replaces it on all four sides.
constexpr double kMaterialNoteFar = 1.7e200;
constexpr double kMaterialNoteInset = 0.1;  // of the line from the frame's lower right corner
constexpr double kMaterialNoteHeight = 0.2;
constexpr int32_t kMaterialNoteAlignRight = 2;
constexpr int32_t kMaterialNoteAlignBaseline = 24;

// Runs twice on a note block: once while the block still belongs to AddMaterialNoteBlock, and
// again after it has joined the drawing's object table.
void FinishMaterialNoteBlock(CBlock* block) {
  block->RebuildGeometry();
  block->UpdateFromLinks();
  block->FinishGeometry();
  block->RecomputeExtent();
}

}  // namespace

LPCSTR SteelGradeNoteText(int32_t grade) {
  return FindGradeNoteText(std::begin(kSteelNoteTexts), std::end(kSteelNoteTexts), grade);
}

LPCSTR ConcreteGradeNoteText(int32_t grade) {
  // Never null, because the text goes straight into a %s of the note's line.
  LPCSTR text = FindGradeNoteText(std::begin(kConcreteNoteTexts), std::end(kConcreteNoteTexts), grade);
  return text ? text : "";
}

std::string MaterialNoteLine(LPCSTR storeyName, LPCSTR title, LPCSTR scaleText, int32_t steelGrade,
                             int32_t concreteGrade) {
  // Looked up before anything else, since a null text must not reach the %s below; the caller gets
  // an empty string instead.
  LPCSTR steel = SteelGradeNoteText(steelGrade);
  if (!steel) return {};
  double ta = 0, tb = 0;
  GetSpectrumPeriods(&ta, &tb);
  const double a0 = GetGroundAccelerationA0();
  const double r = GetBehaviourFactorR();
  // Without settings the line is still made, with an importance of 1.0 and soil class 0, which
  // selects the format without YZS.
  const double importance = g_designSettings ? g_designSettings->m_project.m_importance : 1.0;
  const int32_t soil = g_designSettings ? g_designSettings->m_project.m_soilClass : 0;
  if (!storeyName) storeyName = "";
  if (!title) title = "";
  if (!scaleText) scaleText = "";
  LPCSTR concrete = ConcreteGradeNoteText(concreteGrade);
  std::vector<char> line(RES_STRING_SIZE * 3);
  // Soil class 2 prints "YZS=Z2", while 0 or 5 leaves that part out. The two formats and argument
  // lists are otherwise the same, so a change to one has to be made in the other.
  if (soil >= 1 && soil <= 4)
    SnprintfC(line.data(), line.size(),
              "%s %s %s %s - %s;      Ao=%2.2f,   I=%2.1f,   YZS=Z%d,   Ta=%2.2f, Tb = %2.2f,   R=%2.2f", storeyName,
              title, scaleText, concrete, steel, a0, importance, soil, ta, tb, r);
  else
    SnprintfC(line.data(), line.size(), "%s %s %s %s - %s;      Ao=%2.2f,   I=%2.1f,   Ta=%2.2f, Tb = %2.2f,   R=%2.2f",
              storeyName, title, scaleText, concrete, steel, a0, importance, ta, tb, r);
  // Copied into the returned string before the buffer goes away.
  return line.data();
}

void AddMaterialNoteBlock(CDrawingWnd* plan, CDrawingWnd* drawing, LPCSTR storeyName, UINT titleId,
                          int32_t steelGrade, int32_t concreteGrade, LPCSTR scaleText) {
  if (!plan || !drawing || !drawing->GetObjectTable() || !g_designSettings) return;
  const std::vector<Point2D>& border = plan->GetAxisBorder();
  // With no vertices the extremes would keep their starting values and the frame would be turned
  // inside out at a huge size.
  if (border.empty()) return;
  // Checked before anything is made, so that a grade without a text leaves nothing behind.
  if (!SteelGradeNoteText(steelGrade)) return;
  const CDetailDrawingSettings& settings = g_designSettings->m_detailDrawing;
  double minX = kMaterialNoteFar, maxX = -kMaterialNoteFar, minY = kMaterialNoteFar, maxY = -kMaterialNoteFar;
  // Four separate tests without else, because one vertex can be both the lowest and the highest so
  // far, as the first one is.
  for (const Point2D& p : border) {
    if (p.x < minX) minX = p.x;
    if (p.x > maxX) maxX = p.x;
    if (p.y < minY) minY = p.y;
    if (p.y > maxY) maxY = p.y;
  }
  // The margins push each side outwards: a lowest x of 0 and a left margin of 1 give x0 = -1.
  const double x0 = minX - settings.m_borderLeft;
  const double y0 = minY - settings.m_borderBottom;
  const double x1 = maxX + settings.m_borderRight;
  const double y1 = maxY + settings.m_borderTop;

  auto block = std::make_unique<CBlock>(drawing);
  const int32_t frame = settings.m_borderFrameColor;
  block->AddLine(x0, y0, x1, y0, frame);
  block->AddLine(x1, y0, x1, y1, frame);
  block->AddLine(x1, y1, x0, y1, frame);
  block->AddLine(x0, y1, x0, y0, frame);

  char title[RES_STRING_SIZE] = {};
  CopyResString(title, sizeof title, titleId);
  const std::string line = MaterialNoteLine(storeyName, title, scaleText, steelGrade, concreteGrade);
  // Anchored at its right end just inside the lower right corner, so a longer line grows leftwards
  // into the frame.
  block->AddText(line.c_str(), x1 - kMaterialNoteInset, y0 + kMaterialNoteInset, kMaterialNoteHeight,
                 "Times New Roman", 0, settings.m_borderTextColor, kMaterialNoteAlignRight,
                 kMaterialNoteAlignBaseline);
  block->AssignHandle();
  FinishMaterialNoteBlock(block.get());
  // From here the unique_ptr no longer deletes the block; the raw pointer is kept because the
  // block is finished once more after it is in the table.
  CBlock* added = block.release();
  drawing->GetObjectTable()->Add(added);
  FinishMaterialNoteBlock(added);
}
