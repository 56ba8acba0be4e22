// The soil-stress views of the foundation design sheets.
#include "design/SoilStressDiagram.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "design/CurrentSettings.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "structure/LoadCases.h"
#include "structure/MemberGeometry.h"
#include "structure/SingleFooting.h"
#include "structure/StripFoundation.h"

namespace {

// The number's equality with an extreme, within the program's relative tolerance.
bool SoilStressSame(double value, double extreme) {
  // The added 1 keeps a usable margin near zero. For an extreme of 150 the margin is 151 * 1e-7,
  // about 0.000015; for an extreme of 0 it is 1e-7.
  return std::fabs(value - extreme) <= (std::fabs(extreme) + 1) * 1e-7;
}

constexpr COLORREF kSoilStressLowest = RGB(0, 125, 0);
constexpr COLORREF kSoilStressHighest = RGB(125, 0, 0);
// Used where a number is lowest and highest at once, as when the compared values are all equal.
constexpr COLORREF kSoilStressBoth = RGB(125, 125, 0);
// A flange narrower than this is none.
constexpr double kSoilStressNoFlange = 1e-7;

}  // namespace

SoilStressFactors GetSoilStressFactors(int32_t combination) {
  // The factors stand in the order e, q, g: earthquake, live load, dead load. Two of them come
  // from the project for the factored combination, so they are read on each call instead of being
  // kept in a table.
  const CProjectParameters& project = design::Settings().m_project;
  switch (combination) {
    case SOIL_STRESS_G_Q:
      return {0, 1, 1};
    case SOIL_STRESS_KG_KQ:
      return {0, project.m_liveLoadFactor, project.m_deadLoadFactor};
    case SOIL_STRESS_G_Q_E:
      return {1, 1, 1};
    case SOIL_STRESS_G_Q_MINUS_E:
      return {-1, 1, 1};
    case SOIL_STRESS_09G_E:
      // The live load is left out here. With g = 0.010 and e = 0.002 the sum is 0.9 * 0.010 +
      // 0.002 = 0.011, and the case below gives 0.007.
      return {1, 0, 0.9};
    case SOIL_STRESS_09G_MINUS_E:
      return {-1, 0, 0.9};
    default:
      return {};
  }
}

// Draws labels in the given order at client coordinates, and puts back the pens, modes and colours
// it changes, since the caller owns the device context.
void PaintSoilStressLabels(HDC dc, const RECT& client, const std::vector<SoilStressLabel>& labels) {
  // The numbers of the last combination go with the face they were written on.
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
  // The null brush leaves the inside of the rectangle unpainted, so just the border is drawn. Both
  // objects are stock objects and need no deletion.
  HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
  ::Rectangle(dc, client.left + 2, client.top + 2, client.right - 2, client.bottom - 2);
  ::SelectObject(dc, oldBrush);
  ::SelectObject(dc, oldPen);
  // Without the transparent mode each number would also paint its background box and could cut
  // into a neighbour.
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const UINT oldAlign = ::GetTextAlign(dc);
  const COLORREF oldColour = ::GetTextColor(dc);
  // A font is made for each label because height, weight, slant and underline vary from one to the
  // next. The old font must be selected back before the new one is deleted: GDI does not delete a
  // font properly while it is selected into a device context.
  for (const SoilStressLabel& label : labels) {
    LOGFONTA font = {};
    // A positive height asks for the height of the character cell, not of the character alone.
    font.lfHeight = label.height;
    font.lfWeight = label.weight;
    font.lfItalic = label.italic ? 1 : 0;
    font.lfUnderline = label.underline ? 1 : 0;
    font.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(font.lfFaceName, "Arial");
    HFONT handle = ::CreateFontIndirectA(&font);
    HGDIOBJ oldFont = ::SelectObject(dc, handle);
    ::SetTextColor(dc, label.colour);
    ::SetTextAlign(dc, label.align);
    ::TextOutA(dc, label.x, label.y, label.text.c_str(), static_cast<int>(label.text.size()));
    ::SelectObject(dc, oldFont);
    ::DeleteObject(handle);
  }
  ::SetTextColor(dc, oldColour);
  ::SetTextAlign(dc, oldAlign);
  ::SetBkMode(dc, oldMode);
}

// The strip foundation's view

BEGIN_MESSAGE_MAP(CSoilStressDiagram, CButton)
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

BOOL CSoilStressDiagram::Attach(CWnd* parent, int id) { return SubclassDlgItem(static_cast<UINT>(id), parent); }

// The settlements are copied, so later changes to the member's table show only after another call.
// The member itself is kept by pointer for its flanges and child slabs, and must stay alive until
// Show is given another member or null.
void CSoilStressDiagram::Show(CStripFoundation* member) {
  m_member = member;
  if (member)
    member->m_settlements.CopyTo(m_table);
  else
    m_table.Init();
  Repaint();
}

// The value is stored unchecked; GetSoilStressFactors sends an unknown combination to its default
// case.
void CSoilStressDiagram::SetCombination(int32_t combination) {
  m_combination = combination;
  Repaint();
}

// Stored as given, and brought into the earthquake cases' range when StressAt uses it.
void CSoilStressDiagram::SetDirection(int32_t direction) {
  m_direction = direction;
  Repaint();
}

void CSoilStressDiagram::Repaint() {
  // Before Attach there is no window and nothing to invalidate, so member, combination and
  // direction may be set in advance; the next paint reads them.
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

double CSoilStressDiagram::StressAt(int32_t line, int32_t point) const {
  // A line or point outside the table counts as zero stress, which also covers an emptied table.
  if (line < 0 || line >= LINES || point < 0 || point >= m_table.GetPointCount()) return 0;
  const SoilStressFactors f = GetSoilStressFactors(m_combination);
  // A direction below the first earthquake case is read as E1, one above the last as E4.
  const int32_t direction = std::clamp<int32_t>(m_direction, LOAD_CASE_E1, LOAD_CASE_E4);
  // The earthquake value is fetched even when its factor is 0. Zero times NaN is still NaN, so a
  // bad earthquake result also shows up in combinations without earthquake, and Layout has to test
  // for it.
  const double e = m_table.Get(line, direction, point);
  const double g = m_table.Get(line, LOAD_CASE_G, point);
  const double q = m_table.Get(line, LOAD_CASE_Q, point);
  // The load cases are combined as settlements and turned into a stress once, by the subgrade
  // coefficient.
  return (f.e * e + f.q * q + f.g * g) * design::Settings().m_project.m_subgradeCoefficient;
}

// One band less for each flange that is missing. The result has to match the length of the order
// list in Layout, which applies the same limit to the same two thicknesses; otherwise the bands
// would not fill the height.
int32_t CSoilStressDiagram::BandCount(double bottomFlange, double topFlange) {
  int32_t bands = LINES;
  if (std::fabs(bottomFlange) <= kSoilStressNoFlange) --bands;
  if (std::fabs(topFlange) <= kSoilStressNoFlange) --bands;
  return bands;
}

std::vector<SoilStressLabel> CSoilStressDiagram::Layout(int width, int height) const {
  std::vector<SoilStressLabel> labels;
  // A foundation with child slabs gets no numbers, just like no member at all; the painter then
  // draws the empty frame.
  if (!m_member || CountChildSlabs(m_member) > 0) return labels;
  const int32_t points = m_table.GetPointCount();
  if (points <= 0) return labels;

  // Every stress once; a line holding a value that is no number paints nothing and counts for no extreme.
  std::vector<double> stress(static_cast<size_t>(LINES * points));
  // One bad point rules out its whole line, unlike the footing's view, where a bad value drops
  // just its own number.
  bool usable[LINES];
  for (int32_t line = 0; line < LINES; ++line) {
    usable[line] = true;
    for (int32_t i = 0; i < points; ++i) {
      const double value = StressAt(line, i);
      stress[static_cast<size_t>(line * points + i)] = value;
      if (!std::isfinite(value)) usable[line] = false;
    }
  }
  const auto at = [&](int32_t line, int32_t i) { return stress[static_cast<size_t>(line * points + i)]; };
  // Two sets of extremes are kept: per point across the lines, which choose the colour, and over
  // the whole foundation, which choose the large type. The start values lie far outside real
  // stresses, so the first usable value replaces them.
  std::vector<double> lowest(static_cast<size_t>(points), 1.7e200), highest(static_cast<size_t>(points), -1.7e200);
  double overallLowest = 1.7e200, overallHighest = -1.7e200;
  for (int32_t line = 0; line < LINES; ++line) {
    if (!usable[line]) continue;
    for (int32_t i = 0; i < points; ++i) {
      const double v = at(line, i);
      lowest[static_cast<size_t>(i)] = std::min(lowest[static_cast<size_t>(i)], v);
      highest[static_cast<size_t>(i)] = std::max(highest[static_cast<size_t>(i)], v);
      overallLowest = std::min(overallLowest, v);
      overallHighest = std::max(overallHighest, v);
    }
  }

  const bool bottom = std::fabs(m_member->m_underThickness) > kSoilStressNoFlange;
  const bool top = std::fabs(m_member->m_upperThickness) > kSoilStressNoFlange;
  const int32_t bands = BandCount(m_member->m_underThickness, m_member->m_upperThickness);
  std::vector<int32_t> order;
  if (bottom) order.push_back(0);
  for (int32_t line : {1, 4, 2}) order.push_back(line);
  if (top) order.push_back(3);
  // A line of one point has no step: its number stands at the left.
  const int step = points > 1 ? (width - 7) / (points - 1) : 0;
  // Whole-pixel division: a height of 205 with 4 bands gives 200 / 4 = 50 per band.
  const int bandHeight = (height - 5) / bands;
  for (size_t k = 0; k < order.size(); ++k) {
    const int32_t line = order[k];
    // The band of an unusable line stays empty, since k still advances and the other lines keep
    // their heights.
    if (!usable[line]) continue;
    for (int32_t i = 0; i < points; ++i) {
      const double v = at(line, i);
      SoilStressLabel label;
      char text[64];
      SnprintfC(text, sizeof text, "%5.3f", v);
      label.text = text;
      // At width 307 with 4 points the step is 300 / 3 = 100, so the numbers stand at 5, 105, 205
      // and 305.
      label.x = i * step + 5;
      // The baseline sits 15 pixels above the foot of the band: at height 205 with bands of 50,
      // the second line (k = 1) is at 205 - 50 - 15 = 140.
      label.y = height - static_cast<int>(k) * bandHeight - 15;
      // The outer numbers are aligned inwards so that they stay within the frame. A single point
      // is both first and last; the first test wins and aligns it left.
      const UINT horizontal = i == 0 ? TA_LEFT : i == points - 1 ? TA_RIGHT : TA_CENTER;
      label.align = horizontal | TA_BASELINE;
      // Compared with the extremes of this point across the lines, not along the line, so several
      // lines can be marked at one point.
      const bool isLowest = SoilStressSame(v, lowest[static_cast<size_t>(i)]);
      const bool isHighest = SoilStressSame(v, highest[static_cast<size_t>(i)]);
      if (isLowest || isHighest) {
        label.weight = 800;
        label.colour = isLowest && isHighest ? kSoilStressBoth : isLowest ? kSoilStressLowest : kSoilStressHighest;
      }
      // Comes after the colour step because it raises the weight from 800 to 900. The colour needs
      // no setting here: an extreme of the whole foundation is also the extreme at its own point.
      if (SoilStressSame(v, overallLowest) || SoilStressSame(v, overallHighest)) {
        label.height = 18;
        label.weight = 900;
        label.italic = true;
        label.underline = true;
      }
      labels.push_back(std::move(label));
    }
  }
  return labels;
}

void CSoilStressDiagram::DrawItem(LPDRAWITEMSTRUCT) {
  // The structure passed in is ignored; the whole client area is painted through a device context
  // of its own, which must be released again. The layout is worked out anew on each paint, so it
  // follows the current size and settings.
  HDC dc = ::GetDC(m_hWnd);
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  PaintSoilStressLabels(dc, client, Layout(client.right - client.left, client.bottom - client.top));
  ::ReleaseDC(m_hWnd, dc);
}

// The single footing's view

namespace {

// How each point's number stands at its place round the box.
constexpr UINT kFootingStressAlign[CFootingStressDiagram::POINTS] = {
    TA_LEFT | TA_TOP,        TA_LEFT | TA_TOP,        TA_LEFT | TA_BASELINE, TA_LEFT | TA_BOTTOM,
    TA_CENTER | TA_BASELINE, TA_CENTER | TA_BASELINE, TA_RIGHT | TA_BOTTOM,  TA_RIGHT | TA_BASELINE,
    TA_RIGHT | TA_TOP,       TA_RIGHT | TA_TOP,       TA_CENTER | TA_TOP,    TA_CENTER | TA_TOP,
};

}  // namespace

// The reflected message lets the button draw itself, so the parent dialog needs no drawing code
// for it.
BEGIN_MESSAGE_MAP(CFootingStressDiagram, CButton)
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

BOOL CFootingStressDiagram::Attach(CWnd* parent, int id) { return SubclassDlgItem(static_cast<UINT>(id), parent); }

// Only the pointer is kept. The results are read from the footing at each paint, so it must
// outlive its display here, and null empties the view.
void CFootingStressDiagram::Show(CSingleFooting* footing) {
  m_footing = footing;
  Repaint();
}

void CFootingStressDiagram::SetCombination(int32_t combination) {
  m_combination = combination;
  Repaint();
}

void CFootingStressDiagram::SetDirection(int32_t direction) {
  m_direction = direction;
  Repaint();
}

void CFootingStressDiagram::Repaint() {
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

double CFootingStressDiagram::StressAt(int32_t point) const {
  // Zero stands for no footing or a point outside the box. Layout checks the footing first, so
  // this zero is not painted as a stress.
  if (!m_footing || point < 0 || point >= POINTS) return 0;
  const SoilStressFactors f = GetSoilStressFactors(m_combination);
  const int32_t direction = std::clamp<int32_t>(m_direction, LOAD_CASE_E1, LOAD_CASE_E4);
  const double e = m_footing->GetResultValue(point, direction);
  const double g = m_footing->GetResultValue(point, LOAD_CASE_G);
  const double q = m_footing->GetResultValue(point, LOAD_CASE_Q);
  return (f.e * e + f.q * q + f.g * g) * design::Settings().m_project.m_subgradeCoefficient;
}

std::vector<SoilStressLabel> CFootingStressDiagram::Layout(int width, int height) const {
  std::vector<SoilStressLabel> labels;
  if (!m_footing) return labels;
  double stress[POINTS];
  // One pair of extremes serves the whole box. Values that are not finite are kept out of it, as
  // std::min and std::max would not order a NaN reliably.
  double lowest = 1.7e200, highest = -1.7e200;
  for (int32_t i = 0; i < POINTS; ++i) {
    stress[i] = StressAt(i);
    if (!std::isfinite(stress[i])) continue;
    lowest = std::min(lowest, stress[i]);
    highest = std::max(highest, stress[i]);
  }
  // The places in whole pixels: the fractions of the size truncated.
  const int w = width, h = height;
  // For a width of 210 the two places are 70 + 4 = 74 and 138.6 + 4 cut to 142. For a height of
  // 155 the rows below are 51 and 108.
  const int xThird = w / 3 + 4, x66 = static_cast<int>(0.66 * w + 4);
  const int yThird = h / 3, y70 = static_cast<int>(0.7 * h);
  // The points run from the top left down the left side, along the bottom, up the right side and
  // back along the top. This order is shared with the footing's result points and with
  // kFootingStressAlign, so the three must change together.
  const POINT places[POINTS] = {{4, 4},          {4, yThird},  {4, y70},       {4, h - 4},
                                {xThird, h - 4}, {x66, h - 4}, {w - 4, h - 4}, {w - 4, y70},
                                {w - 4, yThird}, {w - 4, 4},   {x66, 4},       {xThird, 4}};
  for (int32_t i = 0; i < POINTS; ++i) {
    if (!std::isfinite(stress[i])) continue;
    SoilStressLabel label;
    char text[64];
    SnprintfC(text, sizeof text, "%5.3f", stress[i]);
    label.text = text;
    label.x = places[i].x;
    label.y = places[i].y;
    label.align = kFootingStressAlign[i];
    // Equal values share the mark, so more than one point can appear as lowest or highest. If
    // every stress is the same, all numbers get the combined colour.
    const bool isLowest = SoilStressSame(stress[i], lowest);
    const bool isHighest = SoilStressSame(stress[i], highest);
    if (isLowest || isHighest) {
      label.height = 18;
      label.weight = 900;
      label.italic = true;
      label.underline = true;
      label.colour = isLowest && isHighest ? kSoilStressBoth : isLowest ? kSoilStressLowest : kSoilStressHighest;
    }
    labels.push_back(std::move(label));
  }
  return labels;
}

void CFootingStressDiagram::DrawItem(LPDRAWITEMSTRUCT) {
  // Without a footing the layout is empty, but the painter still clears the face and draws the
  // frame, which removes the numbers of the footing shown before.
  HDC dc = ::GetDC(m_hWnd);
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  PaintSoilStressLabels(dc, client, Layout(client.right - client.left, client.bottom - client.top));
  ::ReleaseDC(m_hWnd, dc);
}
