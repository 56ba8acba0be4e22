// The text object of plans and drawings: lines of text at a point, in a font, a letter height, a line spacing and a
// colour along the plan angle, with the editing state the typing command draws it through.
#include "drafting/Text.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "drafting/PlanAngleRotation.h"
#include "foundation/Angles.h"
#include "foundation/PolygonOps.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"

namespace {

constexpr int32_t kTextShapePoints = 2;
constexpr char kCursor[] = "_";

// The number of line breaks of the characters, which is the last line index they make.
int32_t CountLineBreaks(const std::string& text) {
  int32_t breaks = 0;
  for (char c : text)
    if (c == TEXT_LINE_BREAK) ++breaks;
  return breaks;
}

}  // namespace

CText::CText(CDrawingWndModel* window) : CDrawObject(window, kTextShapePoints) {
  SetKind(KIND_TEXT);
  InitDefaultLogFont(m_font);
  LoadDefaults();
}

// The class in the factories

CDrawObject* CText::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  auto* text = new CText(window);
  char* characters = nullptr;
  BYTE eraseLastLine = 0, cursorOn = 0, eraseAll = 0;
  const bool read =
      text->ReadBase(stream) && stream.ReadLogFont(&text->m_font) && stream.ReadStringAlloc(&characters) &&
      stream.ReadByte(&eraseLastLine) && stream.ReadInt(&text->m_lastLine) && stream.ReadDouble(&text->m_height) &&
      stream.ReadByte(&cursorOn) && stream.ReadByte(&eraseAll) && stream.ReadDouble(&text->m_cursorPosition.x) &&
      stream.ReadDouble(&text->m_cursorPosition.y) && stream.ReadDouble(&text->m_lineSpacing);
  if (characters) text->m_text = characters;
  std::free(characters);
  if (!read) {
    delete text;
    return nullptr;
  }
  text->m_eraseLastLine = eraseLastLine;
  text->m_cursorOn = cursorOn;
  text->m_eraseAll = eraseAll;
  // A face name that fills its field is ended inside it, so that no font reads past it.
  text->m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
  text->KeepShape();
  return text;
}

CDrawObject* CText::ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t, int32_t) {
  auto* text = new CText(window);
  text->ReadKeys(stream);
  return text;
}

CDrawObject* CText::Make(CDrawingWndModel* window, int32_t) { return new CText(window); }

void CText::Register(bool on) {
  RegisterObjectReader(KIND_TEXT, on ? Read : nullptr);
  RegisterGpdReader(KIND_TEXT, on ? ReadGpd : nullptr);
  RegisterObjectMaker(KIND_TEXT, on ? Make : nullptr);
}

void CText::KeepShape() {
  if (m_pointCount < kTextShapePoints) AddNodePoints(kTextShapePoints - m_pointCount);
}

// Text and lines

void CText::SetText(LPCSTR text) {
  m_text = text ? text : "";
  m_lastLine = CountLineBreaks(m_text);
}

std::vector<CText::LineSpan> CText::FindLines() const {
  std::vector<LineSpan> lines;
  const int32_t wanted = m_lastLine > 0 ? m_lastLine : 0;
  size_t start = 0;
  for (int32_t i = 0;; ++i) {
    size_t end = m_text.find(TEXT_LINE_BREAK, start);
    if (end == std::string::npos) end = m_text.size();
    lines.push_back(LineSpan{start, end - start});
    // The text's end closes the last line it has, however many the index asks for.
    if (i >= wanted || end >= m_text.size()) break;
    start = end + 1;
  }
  return lines;
}

Point2D CText::GetLineOrigin(int32_t i) const {
  const double a = m_planAngle * DEG_TO_RAD;
  const double down = i * (m_height + m_lineSpacing);
  return Point2D{m_x[0] + down * std::sin(a), m_y[0] - down * std::cos(a)};
}

TextItem CText::MakeItem(const Point2D& at, const char* characters, int32_t length, int32_t color) const {
  TextItem item;
  InitTextItem(item);
  item.x = at.x;
  item.y = at.y;
  item.font = m_font;
  item.color = color;
  item.text = characters;
  item.length = length;
  item.angle = m_planAngle;
  item.height = m_height;
  return item;
}

void CText::GetBoxCorners(Point2D corners[4]) const {
  const std::vector<LineSpan> lines = FindLines();
  // The line break before every line but the first counts, so that a later line must be longer to win.
  size_t widest = 0, most = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t count = lines[i].length + (i > 0 ? 1 : 0);
    if (count > most) {
      most = count;
      widest = i;
    }
  }
  const LineSpan& line = lines[widest];
  const double w =
      MeasureTextWidth(m_text.c_str() + line.start, static_cast<int32_t>(line.length), m_font, m_height, m_planAngle);
  const auto n = static_cast<double>(lines.size());
  const double total = (n - 1) * m_lineSpacing + n * m_height;
  const double a = m_planAngle * DEG_TO_RAD;
  // The band along the first baseline reaches one height above it and the rest of the total below it.
  double xs[4], ys[4];
  SegmentToRectangleXY(xs, ys, m_x[0], m_y[0], m_x[0] + w * std::cos(a), m_y[0] + w * std::sin(a), total, m_height);
  for (int i = 0; i < 4; ++i) corners[i] = Point2D{xs[i], ys[i]};
}

// Drawing

void CText::Draw() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  const std::vector<LineSpan> lines = FindLines();
  const size_t last = lines.size() - 1;
  const int32_t background = m_window->GetBackgroundColor();
  // A measuring pass (extents, picking) draws what the screen would get but leaves the editing state as it is, so
  // that the next drawing on screen still erases what the last one left there.
  const bool keepState = device->IsMeasuring();
  for (size_t i = 0; i < lines.size(); ++i) {
    const LineSpan& line = lines[i];
    const bool isLast = i == last;
    const Point2D origin = GetLineOrigin(static_cast<int32_t>(i));
    const char* characters = m_text.c_str() + line.start;
    const auto length = static_cast<int32_t>(line.length);
    if ((isLast && m_eraseLastLine) || m_eraseAll) {
      // The line as it was last drawn. Only the line being typed into may have lost a character since: the last
      // line also covers the one the last Draw saw at its end; the others are wiped as they stand.
      std::string drawn(characters, line.length);
      if (isLast && m_lastChar) drawn += m_lastChar;
      TextItem item = MakeItem(origin, drawn.c_str(), static_cast<int32_t>(drawn.size()), background);
      device->Text(item);
      if (!keepState) m_eraseLastLine = 0;
    }
    if ((isLast && m_cursorOn) || m_eraseAll) {
      TextItem item = MakeItem(m_cursorPosition, kCursor, 1, background);
      device->Text(item);
    }
    if (!m_cursorOn || (!m_eraseAll && isLast)) {
      TextItem item = MakeItem(origin, characters, length, m_color);
      device->Text(item);
    }
    if (isLast && m_cursorOn) {
      Point2D cursor{MeasureTextWidth(characters, length, m_font, m_height, m_planAngle),
                     -static_cast<double>(i) * (m_height + m_lineSpacing)};
      cursor.RotateAndMove(m_x[0], m_y[0], m_planAngle);
      if (!keepState) m_cursorPosition = cursor;
      if (!m_eraseAll) {
        TextItem item = MakeItem(cursor, kCursor, 1, m_color);
        device->Text(item);
      }
    }
  }
  if (keepState) return;
  // What the next erasing must cover beyond the characters the last line will then have.
  const LineSpan& line = lines[last];
  if (line.length > 0)
    m_lastChar = m_text[line.start + line.length - 1];
  else if (line.start >= 2)
    m_lastChar = m_text[line.start - 2];
  else
    m_lastChar = 0;
}

void CText::DrawPreview() {
  if (HasStatus(OBJECT_NO_PREVIEW) || !m_window) return;
  CGraphicsDevice* device = m_window->GetDevice();
  if (!device) return;
  Point2D corners[4];
  GetBoxCorners(corners);
  for (int i = 0; i < 4; ++i) device->Line(corners[i].x, corners[i].y, corners[(i + 1) % 4].x, corners[(i + 1) % 4].y);
}

void CText::DrawGrips() {
  if (!m_window) return;
  Point2D corners[4];
  GetBoxCorners(corners);
  for (const Point2D& corner : corners) m_window->DrawMarker(corner.x, corner.y);
}

CDrawObject* CText::Clone() const {
  auto* copy = new CText(m_window);
  CopyBaseTo(copy);
  copy->m_font = m_font;
  copy->m_text = m_text;
  copy->m_eraseLastLine = m_eraseLastLine;
  copy->m_lastLine = m_lastLine;
  copy->m_height = m_height;
  copy->m_cursorOn = m_cursorOn;
  copy->m_eraseAll = m_eraseAll;
  copy->m_lastChar = m_lastChar;
  copy->m_cursorPosition = m_cursorPosition;
  copy->m_lineSpacing = m_lineSpacing;
  return copy;
}

void CText::Rotate(double degrees, const Point2D& centre) { RotateWithPlanAngle(*this, degrees, centre); }

bool CText::GetSegment(Segment2D& segment) const {
  segment.Set(m_x[0], m_y[0], m_x[1], m_y[1]);
  return true;
}

// Defaults

void CText::StoreDefaults() {
  if (!g_objectSettings) return;
  CDraftingSettings& defaults = g_objectSettings->m_drafting;
  defaults.m_textFont = m_font;
  defaults.m_color = m_color;
  defaults.m_textLineSpacing = m_lineSpacing;
  defaults.m_textHeight = m_height;
}

void CText::LoadDefaults() {
  if (!g_objectSettings) return;
  const CDraftingSettings& defaults = g_objectSettings->m_drafting;
  m_font = defaults.m_textFont;
  m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
  m_color = defaults.m_color;
  m_lineSpacing = defaults.m_textLineSpacing;
  m_height = defaults.m_textHeight;
}

void CText::SetTextValues(const TextItem& item) {
  m_font = item.font;
  m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
  SetText(item.text);
  m_height = item.height;
  m_color = item.color;
  m_eraseLastLine = 0;
  m_cursorOn = 0;
  m_eraseAll = 0;
  m_lastChar = 0;
}

bool CText::GetTextItem(TextItem& item) const {
  const LineSpan first = FindLines().front();
  item = MakeItem(Point2D{m_x[0], m_y[0]}, m_text.c_str(), static_cast<int32_t>(first.length), m_color);
  return true;
}

// Stored forms

bool CText::ReadKeys(const CGpdFile& stream) {
  const bool sound = CDrawObject::ReadKeys(stream);
  KeepShape();
  m_eraseLastLine = 0;
  m_eraseAll = 0;
  InitDefaultLogFont(m_font);
  // The face field holds 31 characters and its NUL; a longer name is cut there.
  if (stream.HasKey("FONT")) stream.GetString("FONT", m_font.lfFaceName, LF_FACESIZE);
  stream.GetByte("ITALIC", &m_font.lfItalic, m_font.lfItalic);
  stream.GetByte("UNDERLINED", &m_font.lfUnderline, m_font.lfUnderline);
  if (stream.HasKey("WEIGHT")) {
    int32_t weight = 0;
    stream.GetInt("WEIGHT", &weight);
    m_font.lfWeight = weight;
  }
  stream.GetByte("STRIKEOUT", &m_font.lfStrikeOut, m_font.lfStrikeOut);
  if (stream.HasKey("TEXTSTR")) {
    char* characters = nullptr;
    stream.GetStringAlloc("TEXTSTR", &characters);
    m_text = characters ? characters : "";
    std::free(characters);
    for (char& c : m_text)
      if (c == TEXT_GPD_LINE_BREAK) c = TEXT_LINE_BREAK;
  }
  if (stream.HasKey("LINECOUNT")) stream.GetInt("LINECOUNT", &m_lastLine);
  stream.GetDouble("HEIGHT", &m_height, m_height);
  // A spacing of 0 is left out of the block, as every zero is.
  stream.GetDouble("LINESPACE", &m_lineSpacing, 0.0);
  return sound;
}

void CText::Write(CBinaryFile* binary, CGpdFile* gpd) {
  if (binary) {
    WriteBase(*binary);
    binary->WriteLogFont(m_font);
    binary->WriteString(m_text.c_str());
    binary->WriteByte(m_eraseLastLine);
    binary->WriteInt(m_lastLine);
    binary->WriteDouble(m_height);
    binary->WriteByte(m_cursorOn);
    binary->WriteByte(m_eraseAll);
    binary->WriteDouble(m_cursorPosition.x);
    binary->WriteDouble(m_cursorPosition.y);
    binary->WriteDouble(m_lineSpacing);
  }
  if (gpd) {
    LPCSTR word = GetGpdWord(this);
    gpd->WriteBegin(word);
    WriteKeys(*gpd);
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, m_font.lfFaceName, LF_FACESIZE);
    gpd->WriteString("FONT", face);
    gpd->WriteFlag("ITALIC", m_font.lfItalic ? 1 : 0);
    gpd->WriteFlag("UNDERLINED", m_font.lfUnderline ? 1 : 0);
    // A weight of 0 (the face's own) is written too, as a zero height is: a block without WEIGHT reads the default.
    if (m_font.lfWeight != 0)
      gpd->WriteInt("WEIGHT", m_font.lfWeight);
    else
      gpd->WriteLine("WEIGHT=0");
    gpd->WriteFlag("STRIKEOUT", m_font.lfStrikeOut ? 1 : 0);
    // The line breaks travel as another character, as the stream would write them as blanks.
    std::string value = m_text;
    for (char& c : value)
      if (c == TEXT_LINE_BREAK) c = TEXT_GPD_LINE_BREAK;
    gpd->WriteString("TEXTSTR", value.c_str());
    gpd->WriteInt("LINECOUNT", m_lastLine);
    // A zero height is written too: a block without HEIGHT reads the default height.
    if (!CGpdFile::FormatDouble(m_height).empty())
      gpd->WriteDouble("HEIGHT", m_height);
    else
      gpd->WriteLine("HEIGHT=0");
    gpd->WriteDouble("LINESPACE", m_lineSpacing);
    gpd->WriteEnd(word);
  }
}
