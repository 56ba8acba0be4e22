/*
 * Turns a list of block sizes into rows and then into places on numbered sheets. SheetMetricsFrom
 * scales the settings first; rows then come from RowSearch, or from FormRowsInOrder walking an
 * order such as OrderByKeys gives. PlaceRows stacks them downwards and takes the x values from
 * RowPositions. The stages hand on indices into the size list, so they must be given the same
 * list. Within the search, m_placed is the shared record of blocks already used.
 */
#include "drawings/SheetRows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "model/DesignSettings.h"

namespace {

// The margin grows with the value but keeps an absolute part: 1e-7 at zero, 1.1e-6 at 10.
double Tol(double v) { return (std::fabs(v) + 1.0) * 1e-7; }

// The search's view of the blocks: sizes in list order and which of them already stand in a row.
class RowSearch {
 public:
  // Sizes, metrics and callback are held by reference and must outlive the object.
  RowSearch(const std::vector<BlockSize>& sizes, const SheetMetrics& metrics, const std::function<void()>& joined)
      : m_sizes(sizes), m_metrics(metrics), m_joined(joined), m_placed(sizes.size(), false) {
    // Widths and gaps that never go below zero let a partial sum that already reaches the upper bound end a branch:
    // no combination that holds it can fill the row.
    m_prune = metrics.gap >= 0;
    // The negated test also catches a NaN width, which width < 0 would let through.
    for (const BlockSize& size : sizes)
      if (!(size.width >= 0)) m_prune = false;
  }

  std::vector<SheetRow> Run() {
    const double usable = m_metrics.usable;
    for (size_t i = 0; i < m_sizes.size(); ++i)
      if (m_sizes[i].width > usable) AddRow({static_cast<int32_t>(i)});
    std::vector<int32_t> work;
    for (size_t i = 0; i < m_sizes.size(); ++i)
      if (!m_placed[i]) work.push_back(static_cast<int32_t>(i));
    // Tight rows are tried before loose ones: with a usable width of 10 the lower bound is about
    // 9.5, 9, 8.5 and 8 in turn.
    for (int pass = 1; pass <= 4 && !work.empty(); ++pass) {
      SetSlack(0.05 * pass * usable);
      for (int32_t m = 1; m <= 3; ++m) Combinations(work, m);
      Compact(work);
      // Counted after compaction, so it is the number of blocks really left; the counts hold back
      // the larger searches, whose combinations multiply quickly.
      const size_t n4 = work.size();
      Combinations(work, 4);
      if (n4 < 60) {
        Compact(work);
        const size_t n5 = work.size();
        Combinations(work, 5);
        if (n5 < 20) {
          Compact(work);
          Combinations(work, 6);
        }
      }
      Compact(work);
    }
    Greedy(work);
    return std::move(m_rows);
  }

 private:
  // With usable 10 and slack 0.5, sums from just under 9.5 to just under 10 fill the row. Exactly
  // 10 is outside, so a single block of that width is left to Greedy.
  void SetSlack(double slack) {
    const double low = m_metrics.usable - slack;
    m_low = low - Tol(low);
    m_high = m_metrics.usable - Tol(m_metrics.usable);
  }
  bool Fills(double total) const { return total >= m_low && total < m_high; }
  // Partners are compared with the row's first block, not with one another: at a tolerance of 0.1,
  // heights 2.95 and 3.05 can both join 3.00. A tolerance of zero lets no two blocks match.
  bool SameHeight(int32_t a, int32_t b) const {
    const double tolerance = m_metrics.heightTolerance;
    return std::fabs(m_sizes[static_cast<size_t>(a)].height - m_sizes[static_cast<size_t>(b)].height) <
           tolerance - Tol(tolerance);
  }
  double Width(int32_t i) const { return m_sizes[static_cast<size_t>(i)].width; }

  void AddRow(SheetRow row) {
    for (int32_t i : row) {
      m_placed[static_cast<size_t>(i)] = true;
      if (m_joined) m_joined();
    }
    m_rows.push_back(std::move(row));
  }

  void Compact(std::vector<int32_t>& work) const {
    work.erase(std::remove_if(work.begin(), work.end(), [this](int32_t i) { return m_placed[static_cast<size_t>(i)]; }),
               work.end());
  }

  // Rows of m blocks: for each unplaced block in turn, the first set of m - 1 later unplaced partners of its height,
  // in index order, with which it fills the row.
  void Combinations(const std::vector<int32_t>& work, int32_t m) {
    const size_t n = work.size();
    // The widest block from each index on bounds what any completion can add.
    m_widest.assign(n + 1, 0.0);
    // Widths 3, 5, 2 give 5, 5, 2, 0; the closing zero keeps index n valid when no candidate is
    // left.
    for (size_t i = n; i-- > 0;) m_widest[i] = std::max(m_widest[i + 1], Width(work[i]));
    std::vector<size_t> chosen(static_cast<size_t>(m));
    for (size_t a = 0; a < n; ++a) {
      if (m_placed[static_cast<size_t>(work[a])]) continue;
      chosen[0] = a;
      if (Extend(work, chosen, 1, a + 1, Width(work[a]))) {
        SheetRow row;
        for (size_t k : chosen) row.push_back(work[k]);
        AddRow(std::move(row));
      }
    }
  }

  // Chooses partner `depth` from `from` on; sum holds the widths and gaps of the blocks chosen so far.
  bool Extend(const std::vector<int32_t>& work, std::vector<size_t>& chosen, size_t depth, size_t from, double sum) {
    if (depth == chosen.size()) return Fills(sum);
    const size_t left = chosen.size() - depth;  // partners still to choose, this one included
    // Neither a sum that already reaches the upper bound nor one that the widest blocks left cannot bring up to the
    // lower bound can fill the row.
    if (m_prune &&
        (sum >= m_high || sum + static_cast<double>(left) * (m_metrics.gap + m_widest[from]) < m_low - Tol(m_low)))
      return false;
    const int32_t first = work[chosen[0]];
    for (size_t b = from; b + left <= work.size(); ++b) {
      const int32_t candidate = work[b];
      if (m_placed[static_cast<size_t>(candidate)] || !SameHeight(first, candidate)) continue;
      const double next = sum + m_metrics.gap + Width(candidate);
      // A candidate that is too wide is passed over without ending the loop, because a narrower
      // one may follow. The last partner is left to Fills.
      if (m_prune && depth + 1 < chosen.size() && next >= m_high) continue;
      chosen[depth] = b;
      if (Extend(work, chosen, depth + 1, b + 1, next)) return true;
    }
    return false;
  }

  // Rows taken greedily in array order; a block that fits no empty row stands alone.
  void Greedy(const std::vector<int32_t>& work) {
    // Each block is charged one gap, the last included: with usable 10 and gap 1, two blocks of 4
    // take 5 + 5 and fill the row.
    const double limit = m_metrics.usable + Tol(m_metrics.usable);
    for (;;) {
      SheetRow row;
      double running = 0;
      for (int32_t i : work) {
        if (m_placed[static_cast<size_t>(i)]) continue;
        if (running + Width(i) + m_metrics.gap <= limit) {
          row.push_back(i);
          running += Width(i) + m_metrics.gap;
        }
      }
      // Taking the first block left guarantees progress, so the outer loop ends once none remains.
      if (row.empty()) {
        for (int32_t i : work)
          if (!m_placed[static_cast<size_t>(i)]) {
            row.push_back(i);
            break;
          }
      }
      if (row.empty()) return;
      AddRow(std::move(row));
    }
  }

  const std::vector<BlockSize>& m_sizes;
  const SheetMetrics& m_metrics;
  const std::function<void()>& m_joined;
  std::vector<bool> m_placed;
  std::vector<double> m_widest;  // of the working array from each index on
  std::vector<SheetRow> m_rows;
  bool m_prune = true;
  double m_low = 0;
  double m_high = 0;
};

}  // namespace

SheetMetrics SheetMetricsFrom(const CDetailDrawingSettings& settings, bool capGap) {
  double scale = settings.m_scale;
  if (std::fabs(scale) <= 1e-7) scale = 20;
  // Paper millimetres become model metres: at scale 20 the factor is 0.02 and 500 mm makes 10 m.
  const double f = scale * 0.001;
  SheetMetrics m{};
  m.width = settings.m_sheetWidth * f;
  m.height = settings.m_sheetHeight * f;
  m.top = settings.m_topMargin * f;
  m.bottom = settings.m_bottomMargin * f;
  m.left = settings.m_leftMargin * f;
  m.right = settings.m_rightMargin * f;
  m.gap = settings.m_blockDistance * f;
  m.rowGap = settings.m_rowDistance * f;
  m.heightTolerance = settings.m_rowHeightDifference * f;
  m.usable = m.width - m.left - m.right;
  if (capGap) {
    const double sixth = m.width / 6;
    if (m.gap > sixth + Tol(sixth)) m.gap = sixth;
  }
  return m;
}

std::vector<SheetRow> FormRowsBySearch(const std::vector<BlockSize>& sizes, const SheetMetrics& metrics,
                                       const std::function<void()>& joined) {
  return RowSearch(sizes, metrics, joined).Run();
}

std::vector<int32_t> OrderByKeys(const std::vector<int32_t>& keys) {
  std::vector<int32_t> order(keys.size());
  std::vector<int32_t> key = keys;
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
  for (size_t i = 0; i < order.size(); ++i) {
    int32_t least = 2147483000;
    for (size_t j = i; j < order.size(); ++j) {
      // Keys 2, 2, 1 give the order 2, 1, 0: pulling the 1 forward throws block 0 behind block 1.
      // Both arrays are swapped together to stay in step.
      if (key[j] < least) {
        std::swap(key[i], key[j]);
        std::swap(order[i], order[j]);
        least = key[i];
      }
    }
  }
  return order;
}

std::vector<SheetRow> FormRowsInOrder(const std::vector<BlockSize>& sizes, const std::vector<int32_t>& order,
                                      const SheetMetrics& metrics) {
  std::vector<SheetRow> rows;
  const double usable = metrics.usable;
  size_t i = 0;
  while (i < order.size()) {
    SheetRow row{order[i]};
    double sum = sizes[static_cast<size_t>(order[i])].width;
    ++i;
    // sum holds widths alone; the gaps are added from the count. With usable 10 and gap 1, widths
    // 4 and 4 make 9 and share a row, while a third of 2 would make 12 and opens the next.
    if (sum < usable) {
      while (i < order.size() &&
             sum + static_cast<double>(row.size()) * metrics.gap + sizes[static_cast<size_t>(order[i])].width <
                 usable) {
        sum += sizes[static_cast<size_t>(order[i])].width;
        row.push_back(order[i]);
        ++i;
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<double> RowPositions(const SheetRow& row, const std::vector<BlockSize>& sizes, const SheetMetrics& metrics,
                                 bool spreadAlways) {
  double total = 0;
  for (int32_t i : row) total += sizes[static_cast<size_t>(i)].width;
  const size_t j = row.size();
  double spacing = metrics.gap;
  // With usable 10 and left margin 1, widths 3, 3, 2 total 8, so the spacing is (10 - 8) / 2 = 1
  // and the x values are 1, 5, 9. Widths 3 and 1 keep the gap unless spreadAlways is set.
  if (spreadAlways || total > metrics.usable / 2)
    spacing = j > 1 ? (metrics.usable - total) / static_cast<double>(j - 1) : 0.0;
  std::vector<double> xs;
  double x = metrics.left;
  for (size_t k = 0; k < j; ++k) {
    if (k > 0) x += sizes[static_cast<size_t>(row[k - 1])].width + spacing;
    xs.push_back(x);
  }
  return xs;
}

std::vector<BlockPlace> PlaceRows(const std::vector<SheetRow>& rows, const std::vector<BlockSize>& sizes,
                                  const SheetMetrics& metrics, bool spreadAlways) {
  std::vector<BlockPlace> places(sizes.size(), BlockPlace{0, 0, 0});
  int32_t sheet = 1;
  double y = metrics.height - metrics.top;
  for (const SheetRow& row : rows) {
    double tallest = 0;
    for (int32_t i : row) tallest = std::max(tallest, sizes[static_cast<size_t>(i)].height);
    // With height 10, margins of 1 and row gap 0.5, a row of 5 gets its base at 4 and leaves y at
    // 3.5; a row of 3 exceeds the 2.5 left and starts sheet 2 with its base at 6.
    if (tallest - Tol(tallest) > y - metrics.bottom) {
      ++sheet;
      y = metrics.height - metrics.top;
    }
    const std::vector<double> xs = RowPositions(row, sizes, metrics, spreadAlways);
    for (size_t k = 0; k < row.size(); ++k) places[static_cast<size_t>(row[k])] = {sheet, xs[k], y - tallest};
    y -= tallest + metrics.rowGap;
  }
  return places;
}
