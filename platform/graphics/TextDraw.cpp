// DrawText: text formatted in a rectangle (lines, word breaks, alignment, ellipsis, '&' prefixes, tabs).
#include "platform/graphics/TextDraw.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FontObject.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/TextOut.h"

namespace {

// Tab stops every eight average characters, as the system sets them.
const int kTabCharacters = 8;
const char kEllipsis[] = "...";

// A line as it is drawn: its characters with their advances, and which of them a '&' prefix underlines.
struct Line {
  std::string text;
  std::vector<int> advances;
  std::vector<bool> underlined;
  int Width() const {
    int width = 0;
    for (int a : advances) width += a;
    return width;
  }
};

class Formatter {
 public:
  Formatter(CFontRealization& font, UINT format, int extra) : m_font(font), m_format(format), m_extra(extra) {}

  // Splits the text into its lines (at line ends unless single-line, and at spaces where a word would pass the
  // width with word breaks), with prefixes and tabs resolved.
  std::vector<Line> Lines(const char* text, int count, int width) {
    std::vector<Line> lines;
    Line current;
    bool prefixNext = false;
    int i = 0;
    while (i < count) {
      char c = text[i];
      if (!(m_format & DT_SINGLELINE) && (c == '\r' || c == '\n')) {
        if (c == '\r' && i + 1 < count && text[i + 1] == '\n') ++i;
        ++i;
        lines.push_back(std::move(current));
        current = Line();
        prefixNext = false;
        continue;
      }
      if (!(m_format & DT_NOPREFIX) && c == '&' && !prefixNext) {
        if (i + 1 < count && text[i + 1] == '&') {
          Append(&current, '&', false);
          i += 2;
          continue;
        }
        prefixNext = true;
        ++i;
        continue;
      }
      Append(&current, c, prefixNext && !(m_format & DT_HIDEPREFIX));
      prefixNext = false;
      ++i;
      if ((m_format & DT_WORDBREAK) && !(m_format & DT_SINGLELINE) && current.Width() > width) {
        BreakAtSpace(&current, &lines, width);
      }
    }
    lines.push_back(std::move(current));
    return lines;
  }

  // Cuts a line that is too wide and ends it with an ellipsis, keeping as much of its start as fits.
  void Ellipsize(Line* line, int width) {
    if (line->Width() <= width) return;
    Line dots;
    for (const char* p = kEllipsis; *p; ++p) Append(&dots, *p, false);
    int room = width - dots.Width();
    while (!line->text.empty() && line->Width() > room) {
      line->text.pop_back();
      line->advances.pop_back();
      line->underlined.pop_back();
    }
    line->text += dots.text;
    line->advances.insert(line->advances.end(), dots.advances.begin(), dots.advances.end());
    line->underlined.insert(line->underlined.end(), dots.underlined.begin(), dots.underlined.end());
  }

 private:
  void Append(Line* line, char c, bool underlined) {
    int advance = m_font.Advance(static_cast<BYTE>(c)) + m_extra;
    if (c == '\t' && (m_format & DT_EXPANDTABS)) {
      int stop = std::max(1, kTabCharacters * static_cast<int>(m_font.Metrics().tmAveCharWidth));
      int x = line->Width();
      advance = (x / stop + 1) * stop - x;
      c = ' ';
    }
    line->text.push_back(c);
    line->advances.push_back(advance);
    line->underlined.push_back(underlined);
  }

  // Moves the words after the last space that leaves the line within the width onto a new line; a word wider than
  // the line stays whole on a line of its own.
  void BreakAtSpace(Line* line, std::vector<Line>* lines, int width) {
    size_t breakAt = std::string::npos;
    size_t firstSpace = std::string::npos;
    int x = 0;
    for (size_t k = 0; k < line->text.size(); ++k) {
      if (line->text[k] == ' ') {
        if (x <= width) breakAt = k;
        if (firstSpace == std::string::npos && k > 0) firstSpace = k;
      }
      x += line->advances[k];
    }
    if (breakAt == std::string::npos || breakAt == 0) breakAt = firstSpace;
    if (breakAt == std::string::npos) return;
    Line head;
    head.text = line->text.substr(0, breakAt);
    head.advances.assign(line->advances.begin(), line->advances.begin() + static_cast<long>(breakAt));
    head.underlined.assign(line->underlined.begin(), line->underlined.begin() + static_cast<long>(breakAt));
    size_t next = breakAt;
    while (next < line->text.size() && line->text[next] == ' ') ++next;
    Line tail;
    tail.text = line->text.substr(next);
    tail.advances.assign(line->advances.begin() + static_cast<long>(next), line->advances.end());
    tail.underlined.assign(line->underlined.begin() + static_cast<long>(next), line->underlined.end());
    // The tail's positions restart at the line's start.
    lines->push_back(std::move(head));
    *line = std::move(tail);
  }

  CFontRealization& m_font;
  UINT m_format;
  int m_extra;
};

}  // namespace

int DrawTextA(HDC handle, LPCSTR text, int count, LPRECT rect, UINT format) {
  DeviceContext* dc = LookupDC(handle);
  if (dc == nullptr || text == nullptr || rect == nullptr) return 0;
  if (count < 0) count = static_cast<int>(std::strlen(text));
  std::shared_ptr<CFontRealization> font = RealiseDcFont(*dc);
  if (!font) return 0;
  const TEXTMETRICA& tm = font->Metrics();
  const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  const int width = rect->right - rect->left;

  Formatter formatter(*font, format, dc->state.textCharacterExtra);
  std::vector<Line> lines = formatter.Lines(text, count, width);
  if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
    for (Line& line : lines) formatter.Ellipsize(&line, width);
  }
  const bool single = (format & DT_SINGLELINE) != 0;
  const int textHeight = lineHeight * static_cast<int>(lines.size());

  int top = rect->top;
  if (single && (format & DT_VCENTER)) {
    top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
  } else if (single && (format & DT_BOTTOM)) {
    top = rect->bottom - lineHeight;
  }
  const int result = (single && (format & (DT_VCENTER | DT_BOTTOM))) ? top - rect->top + lineHeight : textHeight;

  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.Width());
    if (!(format & DT_WORDBREAK) || single || widest > width) rect->right = rect->left + widest;
    rect->bottom = rect->top + textHeight;
    return textHeight;
  }

  // Each line goes out as one run from the left of the cell it is aligned in, clipped to the rectangle.
  UINT savedAlign = dc->state.textAlign;
  dc->state.textAlign = TA_LEFT | TA_TOP;
  UINT options = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    int lineWidth = line.Width();
    int x = rect->left;
    if (format & DT_CENTER) {
      x = rect->left + (width - lineWidth) / 2;
    } else if (format & DT_RIGHT) {
      x = rect->right - lineWidth;
    }
    int y = top + static_cast<int>(n) * lineHeight;
    if (!(format & DT_PREFIXONLY) && !line.text.empty()) {
      ExtTextOutA(handle, x, y, options, rect, line.text.data(), static_cast<UINT>(line.text.size()),
                  line.advances.data());
    }
    // The prefixed character's underline: one bar under its cell's width at the font's underline position.
    int pen = x;
    for (size_t k = 0; k < line.text.size(); ++k) {
      if (line.underlined[k] && dc->surface) {
        RECT bar{pen, y + tm.tmAscent + font->UnderlineOffset(), pen + line.advances[k],
                 y + tm.tmAscent + font->UnderlineOffset() + font->UnderlineThickness()};
        if (!(options & ETO_CLIPPED) ||
            (bar.left < rect->right && bar.right > rect->left && bar.top < rect->bottom && bar.bottom > rect->top)) {
          if (options & ETO_CLIPPED) {
            bar.left = std::max(bar.left, rect->left);
            bar.right = std::min(bar.right, rect->right);
            bar.top = std::max(bar.top, rect->top);
            bar.bottom = std::min(bar.bottom, rect->bottom);
          }
          RasterTarget target = dc->Target();
          target.rop2 = R2_COPYPEN;
          RECT surfaceBar{bar.left + dc->OffsetX(), bar.top + dc->OffsetY(), bar.right + dc->OffsetX(),
                          bar.bottom + dc->OffsetY()};
          FillSurfaceRect(target, SolidInk(*dc->surface, dc->state.textColor), surfaceBar);
        }
      }
      pen += line.advances[k];
    }
  }
  dc->state.textAlign = savedAlign;
  return result;
}
