// The soil-stress views of the foundation design sheets: the stresses under a member for one load combination and
// earthquake direction, written as numbers whose font tells the extremes. Each view works out what it writes (its
// layout) apart from the painting, which only carries the layout out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/AnalysisRecords.h"
#include "platform/framework.h"

class CSingleFooting;
class CStripFoundation;

// The combinations the views offer, in the order of their radio buttons: "G+Q", "k*G+k*Q", "G+Q+E", "G+Q-E",
// "0.9G+E", "0.9G-E".
enum SoilStressCombination : int32_t {
  SOIL_STRESS_G_Q = 0,
  SOIL_STRESS_KG_KQ,
  SOIL_STRESS_G_Q_E,
  SOIL_STRESS_G_Q_MINUS_E,
  SOIL_STRESS_09G_E,
  SOIL_STRESS_09G_MINUS_E,
  SOIL_STRESS_COMBINATIONS
};

// The factors of a combination on the earthquake case, the live case and the dead case; all 0 for any other number.
// "k*G+k*Q" takes the project's two load factors.
struct SoilStressFactors {
  double e = 0, q = 0, g = 0;
};
SoilStressFactors GetSoilStressFactors(int32_t combination);

// One number the view writes: its text, the point its alignment refers to (on the base line), the alignment
// (TA_LEFT, TA_CENTER or TA_RIGHT with TA_BASELINE) and its font and colour.
struct SoilStressLabel {
  std::string text;
  int x = 0;
  int y = 0;
  UINT align = TA_LEFT | TA_BASELINE;
  int height = 14;
  int weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  COLORREF colour = RGB(0, 0, 0);

  bool operator==(const SoilStressLabel&) const = default;
};

// The face cleared, the frame two pixels inside the client area with the black pen, then every label in its own font,
// transparent.
void PaintSoilStressLabels(HDC dc, const RECT& client, const std::vector<SoilStressLabel>& labels);

// The strip foundation's view, the owner-drawn button of the sheet's "Zemin Gerilmeleri" page: one band of numbers
// for each settlement line under it, from the bottom: the bottom flange's edge (with a bottom flange), the web faces
// and the centre line, the top flange's edge (with a top flange). The radio buttons only change its state.
class CSoilStressDiagram : public CButton {
 public:
  // The settlement lines, by band from the bottom: L0 (bottom flange edge), L1, the centre line, L2, L3 (top flange
  // edge).
  static constexpr int32_t LINES = CFoundationResultTable::LINES;

  BOOL Attach(CWnd* parent, int id);
  using CWnd::Attach;

  // The member shown (null: none) with a copy of its settlement table; repaints.
  void Show(CStripFoundation* member);
  // The combination (SoilStressCombination) and the earthquake direction (0 to 3, E1 to E4); each repaints.
  void SetCombination(int32_t combination);
  void SetDirection(int32_t direction);
  int32_t GetCombination() const { return m_combination; }
  int32_t GetDirection() const { return m_direction; }
  CStripFoundation* GetMember() const { return m_member; }

  // The stress of point i of settlement line r: (e E + q Q + g G) times the project's soil-stress factor, with G, Q
  // and E the line's values there for the dead case, the live case and the chosen direction.
  double StressAt(int32_t line, int32_t point) const;
  // How many bands a member of these flange widths shows: 5, one less without a bottom flange, one less again
  // without a top flange.
  static int32_t BandCount(double bottomFlange, double topFlange);
  // What the view writes in a client area of the size; nothing without a member or for one that carries raft slabs.
  std::vector<SoilStressLabel> Layout(int width, int height) const;

  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void Repaint();

  CStripFoundation* m_member = nullptr;
  CFoundationResultTable m_table;
  int32_t m_combination = SOIL_STRESS_G_Q;
  int32_t m_direction = 0;
};

// The single footing's view, the owner-drawn button of its sheet's "Zemin Gerilmeleri" page: the stresses at the
// footing's twelve points, from the top-left corner down the left edge, along the bottom, up the right edge and back
// along the top. The radio buttons only change its state.
class CFootingStressDiagram : public CButton {
 public:
  static constexpr int32_t POINTS = 12;

  BOOL Attach(CWnd* parent, int id);
  using CWnd::Attach;

  // The footing shown (null: none); repaints.
  void Show(CSingleFooting* footing);
  // The combination (SoilStressCombination) and the earthquake direction (0 to 3, E1 to E4); each repaints.
  void SetCombination(int32_t combination);
  void SetDirection(int32_t direction);
  int32_t GetCombination() const { return m_combination; }
  int32_t GetDirection() const { return m_direction; }
  CSingleFooting* GetFooting() const { return m_footing; }

  // The stress at point i (0 to 11): (e E + q Q + g G) times the project's soil-stress factor, with G, Q and E the
  // footing's values there for the dead case, the live case and the chosen direction; 0 without a footing.
  double StressAt(int32_t point) const;
  // What the view writes in a client area of the size: one number a point, at its place round the box, in the large
  // font and the extreme's colour when it is the least or the greatest of the twelve. Nothing without a footing; a
  // point whose stress is no number is left out and counts for no extreme.
  std::vector<SoilStressLabel> Layout(int width, int height) const;

  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void Repaint();

  CSingleFooting* m_footing = nullptr;
  int32_t m_combination = SOIL_STRESS_G_Q;
  int32_t m_direction = 0;
};
