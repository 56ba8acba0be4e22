// The report viewer's pages: a report document laid out on a printer's paper, and each page drawn on a DC in the
// printer's device units (a printer DC, or the preview's DC of its page).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "reportview/ReportDocument.h"

struct ReportTextItem {
  int32_t font;  // ReportFontRole
  int32_t x;
  int32_t y;      // the top of the text
  int32_t right;  // the text is clipped here
  std::string text;
};

struct ReportRule {
  int32_t left;
  int32_t right;
  int32_t y;
};

struct ReportPage {
  std::vector<ReportTextItem> texts;
  std::vector<ReportRule> rules;
};

struct ReportHeaderItem {
  std::string text;
  int32_t kind;
};

class CReportLayout {
 public:
  // Lays the document out on the paper of `printer`, measuring its text there.
  CReportLayout(const ReportDocument& document, HDC printer);
  ~CReportLayout();
  CReportLayout(const CReportLayout&) = delete;
  CReportLayout& operator=(const CReportLayout&) = delete;

  int32_t PageCount() const { return static_cast<int32_t>(m_starts.size()); }
  // The page (0-based), laid out when asked for: valid until another page is asked for.
  const ReportPage& Page(int32_t index) const;
  // Draws the page (0-based) on a DC of the printer's device units and resolution.
  void DrawPage(HDC dc, int32_t index) const;

  // The font of a role for a DC of `dpi` dots per inch.
  static HFONT CreateReportFont(const ReportFontSpec& fontRecord, int32_t dpi);

 private:
  class Builder;
  // What a page's layout starts from: the tab stops, column titles, page header lines and set titles as they stand
  // before the command that begins the page.
  // A list the page starts share with the layout until the layout changes it, so that a page start costs the same
  // however long the lists grow.
  template <class T>
  class SharedList {
   public:
    const std::vector<T>& operator*() const { return m_list ? *m_list : Empty(); }
    const std::vector<T>* operator->() const { return &**this; }
    std::vector<T>& Edit() {
      if (!m_list)
        m_list = std::make_shared<std::vector<T>>();
      else if (m_list.use_count() > 1)
        m_list = std::make_shared<std::vector<T>>(*m_list);
      return *m_list;
    }
    void Clear() { m_list.reset(); }

   private:
    static const std::vector<T>& Empty() {
      static const std::vector<T> empty;
      return empty;
    }
    std::shared_ptr<std::vector<T>> m_list;
  };
  struct PageState {
    SharedList<int32_t> tabs;  // mm from the left margin
    SharedList<ReportHeaderItem> headerItems;
    SharedList<std::string> pageHeader;
    std::string title;
    std::string subTitle;
    bool titleShown = false;
    bool subTitleShown = false;
    bool headerShown = false;
    size_t tab = 0;     // the current stop: a cell that starts a page keeps it
    size_t column = 0;  // the tabs taken since the line began: the column the next cell is written for
  };
  struct PageStart {
    PageState state;
    int32_t number;     // the pages before it
    uint64_t position;  // of the command that begins it in the command stream
  };

  ReportDocument m_document;
  std::array<ReportFontSpec, REPORT_FONT_COUNT> m_fontSpecs;
  int32_t m_dpiY = 600;
  std::vector<PageStart> m_starts;
  std::unique_ptr<Builder> m_builder;
  std::unique_ptr<CReportCommandStream> m_stream;
  // The page laid out last.
  mutable ReportPage m_page;
  mutable int32_t m_pageIndex = -1;
  // The fonts of the roles at the printer's resolution, made once for every page.
  std::array<HFONT, REPORT_FONT_COUNT> m_fonts{};
};
