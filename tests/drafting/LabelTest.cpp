// Labels: their defaults, the leader, the four end marks, the note on the side the last segment runs to, erasing,
// and their stored form in project files, damaged records included.
#include "drafting/Label.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "drafting/Line.h"
#include "drafting/Text.h"
#include "foundation/ObjectSet.h"
#include "model/BinaryFile.h"
#include "model/ExplodeDevice.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "platform/testing/Golden.h"
#include "tests/drafting/DraftingFixture.h"

namespace {

using orv::testing::DraftingProjectTest;
using orv::testing::DraftingTest;

// Keeps the lines, filled outlines and texts it is asked to draw, with the pen, brush and text colours.
class LabelRecorder : public CGraphicsDevice {
 public:
  // The values are copied out of the text item, so they can be checked after the drawing call has
  // returned.
  struct Drawn {
    Point2D at;
    std::string text;
    int32_t color;
    double height;
    double angle;
    int32_t horizontalAlign;
    int32_t verticalAlign;
  };
  explicit LabelRecorder(CDeviceWindow* window) : CGraphicsDevice(window, DEVICE_SCREEN) {}
  void Line(double x1, double y1, double x2, double y2) override {
    lines.push_back({{x1, y1}, {x2, y2}});
    // The pen colour is read at the time of the call, so lineColors[i] belongs to lines[i] even if
    // the pen changes later. Polygons keep the brush colour in the same way.
    lineColors.push_back(GetPenColor());
  }
  int32_t Polygon(const Point2D* points, int32_t count) override {
    polygons.emplace_back(points, points + count);
    polygonColors.push_back(GetBrushColor());
    return count;
  }
  void Text(TextItem& item) override {
    texts.push_back(
        {{item.x, item.y}, item.text, item.color, item.height, item.angle, item.horizontalAlign, item.verticalAlign});
  }
  std::vector<Segment2D> lines;
  std::vector<int32_t> lineColors;
  std::vector<std::vector<Point2D>> polygons;
  std::vector<int32_t> polygonColors;
  std::vector<Drawn> texts;
};

// The recorder belongs to the fixture, because the window holds only a plain pointer to it while a
// label is drawn.
class Label : public DraftingTest {
 protected:
  void TearDown() override {
    // The window gets its own device back before the recorder is destroyed, so it is not left with
    // a pointer to a deleted device during the base class's cleanup.
    window->SetDevice(&window->m_device);
    recorder.reset();
    DraftingTest::TearDown();
  }
  CLabel* Make(Point2D p0, Point2D p1, Point2D p2, const char* text) {
    auto* label = new CLabel(window.get());
    label->SetNodeXY(0, p0.x, p0.y);
    label->SetNodeXY(1, p1.x, p1.y);
    label->SetNodeXY(2, p2.x, p2.y);
    label->SetText(text);
    // Called after the points and the text are set: the angle is taken from the first segment and
    // the width from the note. The end type may still be changed later, since it is read when
    // drawing.
    label->UpdatePoints();
    label->AssignHandle();
    window->m_objects->Add(label);
    return label;
  }
  // Each call replaces the recorder, so a reference returned earlier is no longer valid. The
  // device is switched only around Draw().
  LabelRecorder& Record(CLabel* label) {
    recorder = std::make_unique<LabelRecorder>(window.get());
    window->SetDevice(recorder.get());
    label->Draw();
    window->SetDevice(&window->m_device);
    return *recorder;
  }
  static void ExpectSegment(const Segment2D& s, Point2D a, Point2D b, const char* what) {
    EXPECT_NEAR(s.p1.x, a.x, 1e-9) << what;
    EXPECT_NEAR(s.p1.y, a.y, 1e-9) << what;
    EXPECT_NEAR(s.p2.x, b.x, 1e-9) << what;
    EXPECT_NEAR(s.p2.y, b.y, 1e-9) << what;
  }
  std::unique_ptr<LabelRecorder> recorder;
};

TEST_F(Label, ANewLabelTakesTheLabelDefaults) {
  {
    CLabel label(window.get());
    EXPECT_EQ(label.GetKind(), KIND_LABEL);
    EXPECT_EQ(label.GetPointCount(), 3);
    // A label keeps its three points itself and is not tied to shared nodes.
    EXPECT_TRUE(label.m_nodeIds.empty());
    EXPECT_EQ(label.m_textHeight, 0.35);
    EXPECT_EQ(label.m_textColor, 5);
    EXPECT_EQ(label.m_lineColor, 5);
    EXPECT_EQ(label.m_endType, LABEL_END_CLOSED_ARROW);
    EXPECT_EQ(label.m_markLength, 0.4);
    EXPECT_EQ(label.m_markHalfWidth, 0.15);
    EXPECT_STREQ(label.GetText(), "");
    Segment2D s{};
    // A label offers neither a segment nor an end point to snap to.
    EXPECT_FALSE(label.GetSegment(s));
    Point2D p{1, 1};
    EXPECT_FALSE(label.SnapEndPoint(p, false));
  }
  CLabelSettings& settings = g_objectSettings->m_label;
  settings.m_textHeight = 0.5;
  settings.m_textColor = 3;
  settings.m_lineColor = 4;
  settings.m_endType = 2;
  settings.m_markLength = 0.6;
  settings.m_markHalfWidth = 0.2;
  std::strcpy(settings.m_font.lfFaceName, "Arial");
  CLabel label(window.get());
  EXPECT_EQ(label.m_textHeight, 0.5);
  EXPECT_EQ(label.m_textColor, 3);
  EXPECT_EQ(label.m_lineColor, 4);
  EXPECT_EQ(label.m_endType, 2);
  EXPECT_EQ(label.m_markLength, 0.6);
  EXPECT_EQ(label.m_markHalfWidth, 0.2);
  EXPECT_STREQ(label.m_font.lfFaceName, "Arial");

  // Changes the label and not the settings, so the two checks below show that StoreDefaults()
  // writes in that direction.
  label.m_endType = 3;
  label.m_textHeight = 0.9;
  label.StoreDefaults();
  EXPECT_EQ(settings.m_endType, 3);
  EXPECT_EQ(settings.m_textHeight, 0.9);
}

// The note goes left only if the last segment ends at a smaller x than it starts; a vertical one
// counts as running right.
TEST_F(Label, TheNoteStandsBeyondTheEndOnTheSideTheLastSegmentRunsTo) {
  struct Case {
    Point2D p1, p2;
    bool left;
  };
  const Case cases[] = {
      {{2, 2}, {4, 2}, false},  // runs right
      {{2, 2}, {2, 4}, false},  // straight up: no run to the left
      {{4, 2}, {1, 2}, true},   // runs left
      {{4, 2}, {3.9, 5}, true},
  };
  for (const Case& c : cases) {
    CLabel* label = Make({0, 0}, c.p1, c.p2, "Not");
    // Measured with the same font and height the label uses, so the stored width can be compared
    // exactly.
    const double w = MeasureTextWidth("Not", -1, label->m_font, label->m_textHeight, 0);
    ASSERT_GT(w, 0);
    EXPECT_EQ(label->m_textWidth, w);
    const LabelRecorder& drawn = Record(label);
    ASSERT_EQ(drawn.texts.size(), 1u);
    const auto& text = drawn.texts[0];
    // The text is left-aligned on both sides, so on the left its start is moved back by its width.
    // For an end at x = 1 it begins at 0.85 - w and stops 0.15 short of the leader.
    if (c.left)
      EXPECT_NEAR(text.at.x + w, c.p2.x - 0.15, 1e-9) << c.p2.x;  // it ends before the end point
    else
      EXPECT_NEAR(text.at.x, c.p2.x + 0.15, 1e-9) << c.p2.x;
    // The baseline lies half a text height below the end point, which centres the note on it: 2 -
    // 0.175 = 1.825.
    EXPECT_NEAR(text.at.y, c.p2.y - 0.35 / 2, 1e-9);
    EXPECT_EQ(text.text, "Not");
    EXPECT_EQ(text.color, 5);
    EXPECT_EQ(text.height, 0.35);
    EXPECT_EQ(text.angle, 0);
    EXPECT_EQ(text.horizontalAlign, TEXT_ALIGN_LEFT);
    EXPECT_EQ(text.verticalAlign, TEXT_ALIGN_BASELINE);
  }
}

// The mark is defined along +x and turned by the angle of the first segment. At 90 degrees the
// corner (0.4, 0.15) becomes (-0.15, 0.4), which is the (-W, L) in the table.
TEST_F(Label, EachEndTypeDrawsItsMarkAlongTheFirstSegment) {
  const double L = 0.4, W = 0.15;
  // The leader runs up from the marked point, so a mark turned with it lies along +y.
  struct Case {
    int32_t type;
    std::vector<Segment2D> mark;  // after the two leader segments
    bool filled;
  };
  // The cross reaches L to both sides of the point. Types 3 and 4 share the same three lines and
  // differ only by the filled polygon. Types 0 and 5 lie outside the known range and draw the
  // leader alone.
  const Case cases[] = {
      {1, {{{L, 0}, {-L, 0}}, {{0, L}, {0, -L}}}, false},
      {2, {{{0, 0}, {-W, L}}, {{0, 0}, {W, L}}}, false},
      {3, {{{0, 0}, {-W, L}}, {{0, 0}, {W, L}}, {{W, L}, {-W, L}}}, true},
      {4, {{{0, 0}, {-W, L}}, {{0, 0}, {W, L}}, {{W, L}, {-W, L}}}, false},
      {0, {}, false},
      {5, {}, false},
  };
  for (const Case& c : cases) {
    CLabel* label = Make({0, 0}, {0, 2}, {1, 3}, "");
    label->m_endType = c.type;
    label->m_lineColor = 9;
    EXPECT_NEAR(label->m_planAngle, 90, 1e-9);
    const LabelRecorder& drawn = Record(label);
    // The two leader segments are recorded before the mark, hence the offset of 2 when the mark's
    // lines are compared.
    ASSERT_EQ(drawn.lines.size(), 2 + c.mark.size()) << c.type;
    ExpectSegment(drawn.lines[0], {0, 0}, {0, 2}, "leader");
    ExpectSegment(drawn.lines[1], {0, 2}, {1, 3}, "leader");
    for (size_t i = 0; i < c.mark.size(); ++i)
      ExpectSegment(drawn.lines[2 + i], c.mark[i].p1, c.mark[i].p2, std::to_string(c.type).c_str());
    for (int32_t color : drawn.lineColors) EXPECT_EQ(color, 9);
    ASSERT_EQ(drawn.polygons.size(), c.filled ? 1u : 0u) << c.type;
    if (c.filled) {
      // The fill uses the brush, the outline the pen; both must have the line colour.
      EXPECT_EQ(drawn.polygonColors[0], 9);
      ASSERT_EQ(drawn.polygons[0].size(), 3u);
      EXPECT_NEAR(drawn.polygons[0][1].x, -W, 1e-9);
      EXPECT_NEAR(drawn.polygons[0][1].y, L, 1e-9);
    }
    // The empty note is handed over all the same.
    ASSERT_EQ(drawn.texts.size(), 1u);
    EXPECT_EQ(drawn.texts[0].text, "");
  }
}

TEST_F(Label, ErasingDrawsInTheBackgroundAndKeepsTheColours) {
  CLabel* label = Make({0, 0}, {1, 1}, {2, 1}, "Not");
  label->m_textColor = 3;
  label->m_lineColor = 4;
  // Record() calls Draw(), so the device is switched by hand here to catch Erase().
  recorder = std::make_unique<LabelRecorder>(window.get());
  window->SetDevice(recorder.get());
  label->Erase();
  window->SetDevice(&window->m_device);
  for (int32_t color : recorder->lineColors) EXPECT_EQ(color, 7);
  ASSERT_EQ(recorder->texts.size(), 1u);
  EXPECT_EQ(recorder->texts[0].color, 7);
  // Erasing may replace the colours only while it draws; the label must have its own ones again
  // afterwards.
  EXPECT_EQ(label->m_textColor, 3);
  EXPECT_EQ(label->m_lineColor, 4);
}

TEST_F(Label, TheAngleFollowsTheFirstSegmentAndTheWidthTheText) {
  CLabel* label = Make({1, 1}, {0, 2}, {-1, 2}, "");
  // From (1, 1) to (0, 2) the direction is (-1, 1), which is 135 degrees.
  EXPECT_NEAR(label->m_planAngle, 135, 1e-9);
  EXPECT_EQ(label->m_textWidth, 0);
  label->SetNodeXY(1, 1, 0);
  label->FollowNodes();
  // A first segment pointing straight down gives 270 and not -90, so the angle is kept in the
  // range from 0 up to 360.
  EXPECT_NEAR(label->m_planAngle, 270, 1e-9);
  label->SetText("Uzun bir not");
  label->SetNodeXY(1, 2, 1);
  // Connect() has to refresh both values: the direction is now (1, 0), and the text has changed
  // since the width was last measured.
  label->Connect();
  EXPECT_NEAR(label->m_planAngle, 0, 1e-9);
  EXPECT_EQ(label->m_textWidth, MeasureTextWidth("Uzun bir not", -1, label->m_font, label->m_textHeight, 0));
  EXPECT_EQ(window->m_nodes->GetCount(), 0);  // labels stand on no nodes
}

TEST_F(Label, CloneCopiesEveryFieldAndTheText) {
  CLabel* label = Make({1, 2}, {3, 4}, {5, 4}, "Kolon S1");
  label->m_endType = 1;
  label->m_markLength = 0.7;
  label->m_markHalfWidth = 0.3;
  label->m_textColor = 2;
  label->m_lineColor = 6;
  label->m_textHeight = 0.25;
  std::strcpy(label->m_font.lfFaceName, "Arial");
  std::unique_ptr<CDrawObject> copy(label->Clone());
  auto* clone = dynamic_cast<CLabel*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_STREQ(clone->GetText(), "Kolon S1");
  // Compares the addresses: the clone must own its text, or the two labels would share one buffer.
  EXPECT_NE(clone->GetText(), label->GetText());
  EXPECT_EQ(clone->m_endType, 1);
  EXPECT_EQ(clone->m_markLength, 0.7);
  EXPECT_EQ(clone->m_markHalfWidth, 0.3);
  EXPECT_EQ(clone->m_textColor, 2);
  EXPECT_EQ(clone->m_lineColor, 6);
  EXPECT_EQ(clone->m_textHeight, 0.25);
  // The width was measured before the height was changed to 0.25, so equality shows that it is
  // copied and not measured again.
  EXPECT_EQ(clone->m_textWidth, label->m_textWidth);
  EXPECT_STREQ(clone->m_font.lfFaceName, "Arial");
  EXPECT_EQ(clone->m_x[2], 5);
  // The clone keeps the source's handle. If both are to stand in one drawing, it needs a new one.
  EXPECT_EQ(clone->m_handle, label->m_handle);
}

TEST_F(Label, ExplodingALabelLeavesItsLinesAndItsNoteAsARealText) {
  CLabel* label = Make({0, 0}, {1, 1}, {3, 1}, "Not");
  label->m_endType = LABEL_END_CLOSED_ARROW;
  orv::testing::SnapTestWindow target;
  {
    CExplodeDevice device(window.get(), &target);
    window->SetDevice(&device);
    label->Draw();
    window->SetDevice(&window->m_device);
  }
  int32_t lines = 0;
  CText* note = nullptr;
  for (CObjectSetNode* node = target.m_objects->GetFirstNode(); node; node = node->next) {
    auto* object = static_cast<CDrawObject*>(node->item);
    // Adds one for each object that is a line; other kinds add nothing.
    lines += dynamic_cast<CLine*>(object) != nullptr;
    if (auto* text = dynamic_cast<CText*>(object)) note = text;
  }
  EXPECT_EQ(lines, 5);  // the leader's two segments and the arrowhead's three
  ASSERT_NE(note, nullptr);
  EXPECT_STREQ(note->GetText(), "Not");
  // The end point at x = 3 plus the gap of 0.15. The baseline below is 1 - 0.175 = 0.825.
  EXPECT_NEAR(note->m_x[0], 3.15, 1e-9);
  EXPECT_NEAR(note->m_y[0], 1 - 0.35 / 2, 1e-9);
}

TEST_F(Label, EachEndTypeMatchesItsGoldenImage) {
  const char* names[] = {"cross", "open", "filled", "closed"};
  // Types start at 1 and the names at index 0, hence type - 1 when the image is chosen.
  for (int32_t type = 1; type <= 4; ++type) {
    CLabel* label = Make({0.6, 0.6}, {1.8, 2.8}, {2.8, 2.8}, type % 2 ? "Kiriş K101" : "Döşeme D1");
    label->m_endType = type;
    label->m_markLength = 0.6;
    label->m_markHalfWidth = 0.2;
    label->m_lineColor = 1;
    label->m_textColor = 5;
    Painting painting(*window);
    // The two labels are rendered one by one, so labels left in the window by earlier rounds stay
    // out of the image.
    label->Render(false);
    // The same label pointing the other way, its note before its end.
    CLabel* back = Make({5.5, 3.2}, {5, 1}, {3.5, 1}, "Sol");
    back->m_endType = type;
    back->m_lineColor = 4;
    back->Render(false);
    EXPECT_TRUE(MatchesGolden(painting.canvas.dc(), std::string("drafting/label-") + names[type - 1])) << type;
  }
}

// Stored form

class LabelFiles : public DraftingProjectTest {};

TEST_F(LabelFiles, ALabelRoundTripsThroughAProjectFileAndMeasuresItsNoteAgain) {
  auto* label = Add<CLabel>({{1, 1}, {2, 3}, {4, 3}});
  label->SetText("Perde P1");
  label->m_endType = 3;
  label->m_textColor = 2;
  label->m_lineColor = 12;
  label->m_textHeight = 0.5;
  label->m_markLength = 0.55;
  label->m_markHalfWidth = 0.125;
  label->m_font.lfItalic = 1;
  std::strcpy(label->m_font.lfFaceName, "Arial");
  // A label with no text is saved as well, to show that an empty note comes back as an empty
  // string and not as null.
  auto* empty = Add<CLabel>({{0, 0}, {0, 1}, {-1, 1}});
  std::unique_ptr<CProject> loaded = RoundTripProjectFile();
  auto* read = dynamic_cast<CLabel*>(Plan(*loaded)->FindObject(label->m_handle));
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->GetText(), "Perde P1");
  EXPECT_EQ(read->m_endType, 3);
  EXPECT_EQ(read->m_textColor, 2);
  EXPECT_EQ(read->m_lineColor, 12);
  EXPECT_EQ(read->m_textHeight, 0.5);
  EXPECT_EQ(read->m_markLength, 0.55);
  EXPECT_EQ(read->m_markHalfWidth, 0.125);
  EXPECT_EQ(read->m_font.lfItalic, 1);
  EXPECT_STREQ(read->m_font.lfFaceName, "Arial");
  EXPECT_EQ(read->m_x[2], 4);
  EXPECT_GT(read->m_textWidth, 0);
  // The width must agree with a measurement using the font and height that were read, so it fits
  // the note after loading.
  EXPECT_EQ(read->m_textWidth, MeasureTextWidth("Perde P1", -1, read->m_font, 0.5, 0));
  auto* readEmpty = dynamic_cast<CLabel*>(Plan(*loaded)->FindObject(empty->m_handle));
  ASSERT_NE(readEmpty, nullptr);
  EXPECT_STREQ(readEmpty->GetText(), "");
}

TEST_F(LabelFiles, LabelsWriteNoGpdBlock) {
  Add<CLabel>({{1, 1}, {2, 3}, {4, 3}})->SetText("Yok");
  ASSERT_TRUE(SaveGpdFile(Path("etiket.gpd").c_str()));
  const std::string file = orv::testing::FileText(Path("etiket.gpd"));
  // The file itself is written, header included; the label's text is simply absent from it.
  EXPECT_NE(file.find("GPD2"), std::string::npos);
  EXPECT_EQ(file.find("Yok"), std::string::npos);
}

TEST_F(LabelFiles, RecordsCutShortAreRefused) {
  auto* label = Add<CLabel>({{1, 1}, {2, 3}, {4, 3}});
  label->SetText("Kesik");
  const std::string path = Path("etiket.bin");
  {
    // The scope closes the file before its bytes are read and the same path is written again.
    CBinaryFile out(path.c_str(), 1, "TEST", false);
    label->Write(&out, nullptr);
    out.Close();
  }
  const std::vector<unsigned char> whole = orv::testing::FileBytes(path);
  // Tries every fifth length instead of each byte. The whole record is not among them, so each
  // read has to fail.
  for (size_t cut = 5; cut < whole.size(); cut += 5) {
    orv::testing::WriteFileBytes(path, std::vector<unsigned char>(whole.begin(), whole.begin() + cut));
    // The reader is destroyed at the end of each round, before the next, longer piece is written
    // to the same path.
    CBinaryFile in(path.c_str(), 0, "TEST", false);
    std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_LABEL, Plan(*project), in));
    EXPECT_EQ(read, nullptr) << cut;
  }
}

}  // namespace
