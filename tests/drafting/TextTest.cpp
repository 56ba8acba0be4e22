// Texts: their drafting defaults, the placing of their lines, their box, rotation, the editing state they draw
// through, and their stored forms in project and GPD files, damaged ones included.
#include "drafting/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ObjectSet.h"
#include "model/BinaryFile.h"
#include "model/ExplodeDevice.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "platform/testing/Golden.h"
#include "tests/drafting/DraftingFixture.h"

namespace {

using orv::testing::DraftingProjectTest;
using orv::testing::DraftingTest;
using orv::testing::FileText;

// Keeps every text it is asked to draw, with the characters it would draw.
class TextRecorder : public CGraphicsDevice {
 public:
  // One call to Text, with its values copied, so that it stays readable after the caller's item is
  // gone.
  struct Drawn {
    Point2D at;
    std::string text;
    int32_t color;
    double angle;
    double height;
  };
  explicit TextRecorder(CDeviceWindow* window) : CGraphicsDevice(window, DEVICE_SCREEN) {}
  void Text(TextItem& item) override {
    const size_t available = std::strlen(item.text);
    // A negative length means up to the terminating zero, and a longer one is held to what is
    // there. A length of 3 over "Bir\rİki" therefore records "Bir", as a real drawing of one line
    // would show it.
    const size_t length = item.length < 0 ? available : std::min(available, static_cast<size_t>(item.length));
    drawn.push_back({{item.x, item.y}, std::string(item.text, length), item.color, item.angle, item.height});
  }
  void Line(double x1, double y1, double x2, double y2) override { lines.push_back({{x1, y1}, {x2, y2}}); }
  std::vector<Drawn> drawn;
  std::vector<Segment2D> lines;
};

// Every test gets a window and one recorder, which Drawn installs for the length of a single
// drawing; some tests install it themselves.
class Text : public DraftingTest {
 protected:
  void SetUp() override {
    DraftingTest::SetUp();
    recorder = std::make_unique<TextRecorder>(window.get());
  }
  void TearDown() override {
    // Needed for tests that leave the recorder installed when they stop early: the window must not
    // keep a pointer to it once it is destroyed.
    window->SetDevice(&window->m_device);
    recorder.reset();
    DraftingTest::TearDown();
  }
  // Places the first node at the given point and the second one unit to its right. The angle is
  // set separately and does not move the second node. SetText also brings the index of the last
  // line up to date, so a text of three lines starts with 2.
  CText* Make(Point2D at, const char* characters, double height, double spacing, double angle = 0) {
    auto* text = new CText(window.get());
    text->SetNodeXY(0, at.x, at.y);
    text->SetNodeXY(1, at.x + 1, at.y);
    text->SetText(characters);
    text->m_height = height;
    text->m_lineSpacing = spacing;
    text->SetPlanAngle(angle);
    text->AssignHandle();
    window->m_objects->Add(text);
    return text;
  }
  // What the text draws, recorded.
  const std::vector<TextRecorder::Drawn>& Drawn(CText* text) {
    // The list is reused: the reference returned shows the latest drawing only, so a test that
    // still needs an earlier one copies it.
    recorder->drawn.clear();
    window->SetDevice(recorder.get());
    text->Draw();
    window->SetDevice(&window->m_device);
    return recorder->drawn;
  }
  static double Width(const char* characters, const CText& text) {
    // Measures with the text's own font, height and angle, so the expected widths follow whatever
    // font the machine supplies; -1 takes all the characters.
    return MeasureTextWidth(characters, -1, text.m_font, text.m_height, text.m_planAngle);
  }
  std::unique_ptr<TextRecorder> recorder;
};

TEST_F(Text, ANewTextTakesTheDraftingDefaults) {
  CDraftingSettings& d = g_objectSettings->m_drafting;
  d.m_textHeight = 0.35;
  d.m_textLineSpacing = 0.1;
  d.m_color = 4;
  std::strcpy(d.m_textFont.lfFaceName, "Arial");
  d.m_textFont.lfItalic = 1;
  CText text(window.get());
  EXPECT_EQ(text.GetKind(), KIND_TEXT);
  // The second point is there from construction, before any coordinates are set.
  EXPECT_EQ(text.GetPointCount(), 2);
  EXPECT_TRUE(text.m_nodeIds.empty());
  EXPECT_EQ(text.m_height, 0.35);
  EXPECT_EQ(text.m_lineSpacing, 0.1);
  EXPECT_EQ(text.m_color, 4);
  EXPECT_STREQ(text.m_font.lfFaceName, "Arial");
  EXPECT_EQ(text.m_font.lfItalic, 1);
  EXPECT_STREQ(text.GetText(), "");
  EXPECT_EQ(text.m_lastLine, 0);
  EXPECT_EQ(text.m_cursorOn, 0);
  EXPECT_EQ(text.m_eraseAll, 0);
  EXPECT_EQ(text.m_eraseLastLine, 0);
  Point2D p{1, 1};
  // A text offers no end, middle or nearest point to snap to.
  EXPECT_FALSE(text.SnapEndPoint(p, false));
  EXPECT_FALSE(text.SnapMidPoint(p, false));
  EXPECT_FALSE(text.SnapNearestPoint(p, false));
}

TEST_F(Text, StoreDefaultsHandsItsFontHeightSpacingAndColourToTheNextText) {
  CText* text = Make({0, 0}, "A", 0.75, 0.3);
  text->m_color = 9;
  std::strcpy(text->m_font.lfFaceName, "Courier New");
  text->m_font.lfWeight = 700;
  // The values pass through the shared defaults, from which the next text is constructed.
  text->StoreDefaults();
  CText next(window.get());
  EXPECT_EQ(next.m_height, 0.75);
  EXPECT_EQ(next.m_lineSpacing, 0.3);
  EXPECT_EQ(next.m_color, 9);
  EXPECT_STREQ(next.m_font.lfFaceName, "Courier New");
  EXPECT_EQ(next.m_font.lfWeight, 700);
}

TEST_F(Text, LinesGoDownAcrossTheAngleOneHeightAndSpacingApart) {
  struct Case {
    double angle;
    Point2D step;  // from one line to the next
  };
  // A step is 0.5 + 0.2 = 0.7 long and points along (sin a, -cos a): straight down at 0 degrees,
  // to the right at 90, and (0.35, -0.606) at 30.
  const Case cases[] = {{0, {0, -0.7}}, {90, {0.7, 0}}, {180, {0, 0.7}}, {30, {0.35, -0.7 * std::cos(M_PI / 6)}}};
  for (const Case& c : cases) {
    CText* text = Make({2, 3}, "Bir\rİki\rÜç", 0.5, 0.2, c.angle);
    const auto& drawn = Drawn(text);
    ASSERT_EQ(drawn.size(), 3u) << c.angle;
    // The line breaks themselves are not part of what is drawn.
    const char* expected[] = {"Bir", "İki", "Üç"};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(drawn[i].at.x, 2 + c.step.x * static_cast<double>(i), 1e-9) << c.angle << " line " << i;
      EXPECT_NEAR(drawn[i].at.y, 3 + c.step.y * static_cast<double>(i), 1e-9) << c.angle << " line " << i;
      EXPECT_EQ(drawn[i].text, expected[i]);
      EXPECT_EQ(drawn[i].color, text->m_color);
      EXPECT_EQ(drawn[i].angle, c.angle);
      EXPECT_EQ(drawn[i].height, 0.5);
    }
  }
}

TEST_F(Text, TheBoxRunsFromOneHeightAboveTheFirstBaselineToTheLastBaseline) {
  CText* text = Make({1, 5}, "Uzun satır\rKısa", 1, 0.5);
  Point2D corners[4];
  text->GetBoxCorners(corners);
  const double w = Width("Uzun satır", *text);
  ASSERT_GT(w, 0);
  // The corners run from the top left down, across and up again. The top is 5 + 1 = 6 and the last
  // baseline 5 - (1 + 0.5) = 3.5; the width is that of the longer line.
  const Point2D expected[4] = {{1, 6}, {1, 3.5}, {1 + w, 3.5}, {1 + w, 6}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[i].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(corners[i].y, expected[i].y, 1e-9) << i;
  }

  // At 90 degrees the box turns with the text: the top is to the left of the baseline, the lines go right.
  text->SetPlanAngle(90);
  text->GetBoxCorners(corners);
  // The width is measured again at 90 degrees, because the angle is one of the things the
  // measurement is given.
  const double w90 = MeasureTextWidth("Uzun satır", -1, text->m_font, 1, 90);
  // One height to the left of x 1 is 0, and the second baseline lies 1.5 to the right, at 2.5.
  EXPECT_NEAR(corners[0].x, 0, 1e-9);
  EXPECT_NEAR(corners[0].y, 5, 1e-9);
  EXPECT_NEAR(corners[1].x, 2.5, 1e-9);
  EXPECT_NEAR(corners[2].y, 5 + w90, 1e-9);
}

TEST_F(Text, TheWidestLineCountsTheBreakBeforeItAndTheFirstOfEqualCountsWins) {
  // "ii" has two characters, "W" one and its line break: the first wins, though "W" is wider.
  CText* text = Make({0, 0}, "ii\rW", 1, 0);
  Point2D corners[4];
  text->GetBoxCorners(corners);
  EXPECT_NEAR(corners[3].x, Width("ii", *text), 1e-9);
  // Guards the premise: in a font where "W" were the narrower, the check above would not tell the
  // two rules apart.
  ASSERT_GT(Width("W", *text), Width("ii", *text));
  // Now the second line counts three, its break included, against one for the first, so it sets
  // the width.
  text->SetText("i\rWW");
  text->GetBoxCorners(corners);
  EXPECT_NEAR(corners[3].x, Width("WW", *text), 1e-9);
}

TEST_F(Text, AnEmptyTextDrawsNothingVisibleAndHasABoxOfNoWidth) {
  CText* text = Make({1, 1}, "", 1, 0.5);
  Point2D corners[4];
  text->GetBoxCorners(corners);
  // No width gives the band no direction of its own: it stands at 90 degrees.
  EXPECT_NEAR(corners[0].x, corners[3].x, 1e-9);
  EXPECT_NEAR(corners[0].y, corners[3].y, 1e-9);
  EXPECT_NEAR(corners[1].x, corners[2].x, 1e-9);
  const auto& drawn = Drawn(text);
  // An empty text still makes one call, with no characters in it.
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, "");
}

TEST_F(Text, RotatingTurnsThePointsAndKeepsTheAngleWithinATurn) {
  struct Case {
    double angle, by, result;
  };
  // The sum is brought back into one turn: 350 + 20 = 370 becomes 10, 10 - 20 = -10 becomes 350,
  // and a full turn from 0 stays 0.
  const Case cases[] = {{350, 20, 10}, {10, -20, 350}, {0, 360, 0}, {90, 45, 135}};
  for (const Case& c : cases) {
    CText* text = Make({1, 0}, "A", 1, 0, c.angle);
    text->Rotate(c.by, Point2D{0, 0});
    EXPECT_NEAR(text->m_planAngle, c.result, 1e-9) << c.angle << " by " << c.by;
    // The node starts at (1, 0) and turns about the origin, so it lands on the cosine and sine of
    // the turn alone, whatever the text's angle was.
    EXPECT_NEAR(text->m_x[0], std::cos(c.by * M_PI / 180), 1e-9);
    EXPECT_NEAR(text->m_y[0], std::sin(c.by * M_PI / 180), 1e-9);
  }
}

TEST_F(Text, ALineIndexBeyondTheLineBreaksStopsAtTheEndOfTheCharacters) {
  CText* text = Make({0, 0}, "Bir\rİki", 1, 0.5);
  // The characters hold one break, so 1 is the highest index that has a line; 5 must not lead to
  // reading past the end.
  text->m_lastLine = 5;
  const auto& drawn = Drawn(text);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].text, "İki");
  Point2D corners[4];
  text->GetBoxCorners(corners);
  EXPECT_NEAR(corners[1].y, -1.5, 1e-9);  // two lines, whatever the index says: the second baseline

  // An index below the line breaks draws the lines up to it.
  text->m_lastLine = 0;
  EXPECT_EQ(Drawn(text).size(), 1u);
  text->m_lastLine = -3;
  // A negative index is treated as 0 and still draws the first line.
  EXPECT_EQ(Drawn(text).size(), 1u);
}

// Follows the states of a text being typed, one drawing after another on the same object. Each
// drawing depends on the last character and cursor position left by the one before, so the steps
// cannot be reordered.
TEST_F(Text, TypingDrawsOnlyTheLastLineWithItsCursorAndErasesWhatWasDrawnBefore) {
  CText* text = Make({0, 0}, "Bir\rİk", 1, 0.5);
  text->m_lastLine = 1;
  text->m_cursorOn = 1;
  // Taken as a copy, since the next drawing clears the recorder's list.
  const std::vector<TextRecorder::Drawn> first = Drawn(text);
  // The first line is left alone; the last line and the cursor after it are drawn in the text's colour.
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0].text, "_");  // the cursor where it stood before, erased
  EXPECT_EQ(first[0].color, 7);
  EXPECT_EQ(first[1].text, "İk");
  EXPECT_EQ(first[1].color, text->m_color);
  EXPECT_EQ(first[2].text, "_");
  EXPECT_EQ(first[2].color, text->m_color);
  const double w = Width("İk", *text);
  // The cursor stands directly after the last line, on its baseline, one height and spacing below
  // the first: -1.5.
  EXPECT_NEAR(first[2].at.x, w, 1e-9);
  EXPECT_NEAR(first[2].at.y, -1.5, 1e-9);
  EXPECT_NEAR(text->m_cursorPosition.x, w, 1e-9);
  // The last character drawn is remembered, so that after a backspace the line can be wiped as it
  // looked, "İ" followed by "k".
  EXPECT_EQ(text->m_lastChar, 'k');

  // A backspace: the line as it was drawn (with its "k") is erased, then drawn anew with the cursor moved back.
  text->SetText("Bir\rİ");
  text->m_eraseLastLine = 1;
  const std::vector<TextRecorder::Drawn> second = Drawn(text);
  // Both erasing calls come before both drawing calls; the other way round, the wipe would damage
  // the new line.
  ASSERT_EQ(second.size(), 4u);
  EXPECT_EQ(second[0].text, "İk");
  EXPECT_EQ(second[0].color, 7);
  EXPECT_EQ(second[1].text, "_");
  EXPECT_NEAR(second[1].at.x, w, 1e-9);
  EXPECT_EQ(second[1].color, 7);
  EXPECT_EQ(second[2].text, "İ");
  EXPECT_NEAR(second[3].at.x, Width("İ", *text), 1e-9);
  // The flag serves one drawing and is cleared by it, whereas m_eraseAll and m_cursorOn are reset
  // by hand further down.
  EXPECT_EQ(text->m_eraseLastLine, 0);
  EXPECT_EQ(text->m_lastChar, static_cast<char>(0xDD));  // "İ" in the Turkish code page

  // Enter: the last line is empty, and the character before its line break is what the next erasing covers.
  text->SetText("Bir\rİ\r");
  Drawn(text);
  EXPECT_EQ(text->m_lastChar, static_cast<char>(0xDD));

  // Erasing everything draws every line and the cursor in the background colour and nothing in the text's.
  text->m_eraseAll = 1;
  text->SetText("Bir\rİk");
  // Without this the "İ" remembered from the step before would be added to the last line, which
  // would then be wiped as "İkİ".
  text->m_lastChar = 0;
  const std::vector<TextRecorder::Drawn> gone = Drawn(text);
  ASSERT_EQ(gone.size(), 4u);
  for (const auto& d : gone) EXPECT_EQ(d.color, 7) << d.text;
  EXPECT_EQ(gone[0].text, "Bir");
  EXPECT_EQ(gone[2].text, "İk");

  // With the flags cleared, every line is drawn plainly.
  text->m_eraseAll = 0;
  text->m_cursorOn = 0;
  const std::vector<TextRecorder::Drawn> plain = Drawn(text);
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[0].color, text->m_color);
}

TEST_F(Text, ErasingEveryLineWipesEachAsItStandsAndOnlyTheLastWithTheCharacterTypedAway) {
  CText* text = Make({0, 0}, "Bir\rİki\rÜç", 1, 0.5);
  text->m_lastLine = 2;
  text->m_cursorOn = 1;
  text->m_eraseAll = 1;
  text->m_lastChar = 'x';  // the last line was drawn as "Üçx" before a backspace
  std::vector<std::string> erased;
  for (const auto& d : Drawn(text))
    if (d.color == 7 && d.text != "_") erased.push_back(d.text);
  // The filter above keeps what was drawn in the background colour 7 and leaves out the cursors,
  // so one entry per line remains. Only the last has the "x" added; on the others it would wipe a
  // place where nothing was drawn.
  EXPECT_EQ(erased, (std::vector<std::string>{"Bir", "İki", "Üçx"}));
}

TEST_F(Text, PreviewAndGripsFollowTheBox) {
  CText* text = Make({0, 0}, "Yazı\rİkinci", 0.5, 0.2);
  window->SetDevice(recorder.get());
  text->DrawPreview();
  ASSERT_EQ(recorder->lines.size(), 4u);
  Point2D corners[4];
  text->GetBoxCorners(corners);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(recorder->lines[static_cast<size_t>(i)].p1.x, corners[i].x);
    // Each edge ends where the next begins, and the remainder brings the fourth back to corner 0,
    // which closes the box.
    EXPECT_EQ(recorder->lines[static_cast<size_t>(i)].p2.y, corners[(i + 1) % 4].y);
  }
  text->SetStatusFlags(OBJECT_NO_PREVIEW, true);
  text->DrawPreview();
  // Still the four lines of the first call: the flag keeps the second preview from adding any.
  EXPECT_EQ(recorder->lines.size(), 4u);
  window->SetDevice(&window->m_device);
  text->DrawGrips();
  // Grips are reported to the window as markers, not drawn as lines on the device.
  ASSERT_EQ(window->markers.size(), 4u);
  EXPECT_EQ(window->markers[2].x, corners[2].x);
  EXPECT_EQ(window->markers[0].y, corners[0].y);
}

TEST_F(Text, CloneCopiesEveryField) {
  CText* text = Make({1, 2}, "A\rB\rC", 0.4, 0.1, 30);
  text->m_color = 12;
  text->m_cursorOn = 1;
  text->m_eraseAll = 1;
  text->m_eraseLastLine = 1;
  text->m_lastChar = 'x';
  text->m_cursorPosition = {3, 4};
  std::strcpy(text->m_font.lfFaceName, "Arial");
  std::unique_ptr<CDrawObject> copy(text->Clone());
  auto* clone = dynamic_cast<CText*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_STREQ(clone->GetText(), "A\rB\rC");
  // The addresses must differ, so that changing or deleting one text leaves the other's characters
  // intact.
  EXPECT_NE(clone->GetText(), text->GetText());
  EXPECT_EQ(clone->m_lastLine, 2);
  EXPECT_EQ(clone->m_height, 0.4);
  EXPECT_EQ(clone->m_lineSpacing, 0.1);
  EXPECT_EQ(clone->m_planAngle, 30);
  EXPECT_EQ(clone->m_color, 12);
  EXPECT_EQ(clone->m_cursorOn, 1);
  EXPECT_EQ(clone->m_eraseAll, 1);
  EXPECT_EQ(clone->m_eraseLastLine, 1);
  EXPECT_EQ(clone->m_lastChar, 'x');
  EXPECT_EQ(clone->m_cursorPosition.y, 4);
  EXPECT_STREQ(clone->m_font.lfFaceName, "Arial");
  // The handle is copied too, so a clone carries the same identity as its original until it is
  // given a new one.
  EXPECT_EQ(clone->m_handle, text->m_handle);
  Segment2D s{};
  ASSERT_TRUE(clone->GetSegment(s));
  // The second node, one unit to the right of x 1, has come along as well.
  EXPECT_EQ(s.p2.x, 2);
}

TEST_F(Text, TheEditingCommandsReadItsFirstLineAsAnItemAndSetItsHeight) {
  CText* text = Make({2, 3}, "Bir\rİkinci", 0.4, 0.1, 30);
  text->m_color = 8;
  std::strcpy(text->m_font.lfFaceName, "Arial");
  TextItem item;
  ASSERT_TRUE(text->GetTextItem(item));
  EXPECT_EQ(item.x, 2);
  EXPECT_EQ(item.y, 3);
  // This compares addresses, not characters: the item points into the text's own storage and is
  // good only while that text and its characters stay as they are.
  EXPECT_EQ(item.text, text->GetText());
  // The length stops before the line break, which is how the item stands for the first line alone.
  EXPECT_EQ(item.length, 3);
  EXPECT_EQ(item.height, 0.4);
  EXPECT_EQ(item.angle, 30);
  EXPECT_EQ(item.color, 8);
  EXPECT_STREQ(item.font.lfFaceName, "Arial");
  text->SetTextHeight(0.9);
  EXPECT_EQ(text->m_height, 0.9);
}

TEST_F(Text, TheModelsCreatorMakesARealText) {
  TextItem item;
  InitTextItem(item);
  item.x = 2;
  item.y = 1;
  item.text = "Kiriş";
  item.height = 0.3;
  item.color = 6;
  item.angle = 90;
  std::strcpy(item.font.lfFaceName, "Arial");
  auto* text = dynamic_cast<CText*>(CreateTextObject(window.get(), item));
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->GetText(), "Kiriş");
  EXPECT_EQ(text->m_height, 0.3);
  EXPECT_EQ(text->m_color, 6);
  EXPECT_EQ(text->m_planAngle, 90);
  EXPECT_STREQ(text->m_font.lfFaceName, "Arial");
  EXPECT_EQ(text->m_lastLine, 0);
  // The creator has already put the text into the window, so it is not held in an owning pointer
  // here, unlike the object from CreateNewObject below.
  EXPECT_EQ(window->FindObject(text->m_handle), text);
  std::unique_ptr<CDrawObject> made(CreateNewObject(KIND_TEXT, window.get()));
  EXPECT_NE(dynamic_cast<CText*>(made.get()), nullptr);
}

TEST_F(Text, ExplodingAMultiLineTextLeavesOneTextPerLineWhereItWasDrawn) {
  CText* text = Make({1, 4}, "Bir\rİki\rÜç", 0.5, 0.2, 90);
  text->m_color = 6;
  orv::testing::SnapTestWindow target;
  {
    // Drawing into this device creates objects in the target window in place of pixels, one for
    // each line the text draws.
    CExplodeDevice device(window.get(), &target);
    window->SetDevice(&device);
    text->Draw();
    // The window's own device goes back before the exploding one is destroyed at the end of this
    // block.
    window->SetDevice(&window->m_device);
  }
  ASSERT_EQ(target.m_objects->GetCount(), 3);
  std::vector<CText*> made;
  for (CObjectSetNode* node = target.m_objects->GetFirstNode(); node; node = node->next)
    made.push_back(dynamic_cast<CText*>(static_cast<CDrawObject*>(node->item)));
  for (CText* line : made) {
    ASSERT_NE(line, nullptr);
    // Each piece is a one-line text, with no break left in it.
    EXPECT_EQ(line->m_lastLine, 0);
    EXPECT_EQ(line->m_color, 6);
    EXPECT_EQ(line->m_planAngle, 90);
    // Each stands where its line was drawn: 0.7 further along x for every line down across 90 degrees.
    const std::string characters = line->GetText();
    // The pieces are told apart by their characters, so the test does not depend on their order in
    // the set.
    const double step = characters == "Bir" ? 0 : characters == "İki" ? 1 : 2;
    EXPECT_NEAR(line->m_x[0], 1 + 0.7 * step, 1e-9) << characters;
    EXPECT_NEAR(line->m_y[0], 4, 1e-9) << characters;
  }
}

TEST_F(Text, ARotatedTextOfThreeLinesMatchesItsGoldenImage) {
  CText* text = Make({1.2, 2.4}, "Birinci satır\rİkinci\rÜçüncü satır", 0.45, 0.2, 20);
  text->m_color = 5;
  Painting painting(*window);
  text->Render(false);
  // The pen is set for the preview, whose box lines are drawn over the rendered text so that both
  // appear in one picture.
  painting.device.SetPen(1, DEVICE_PEN_SOLID, 1);
  text->DrawPreview();
  EXPECT_TRUE(MatchesGolden(painting.canvas.dc(), "drafting/text-rotated"));
}

// Stored forms

class TextFiles : public DraftingProjectTest {
 protected:
  CText* AddText(Point2D at, const char* characters) {
    auto* text = Add<CText>({at, {at.x + 1, at.y}});
    // The characters are set after the text has been added, and bring its last line index up to
    // date.
    text->SetText(characters);
    return text;
  }
};

// The editing flags and the cursor position are part of the stored record too, so each gets a
// value that can be told from a cleared one.
TEST_F(TextFiles, ATextWithItsEditingStateRoundTripsThroughAProjectFile) {
  CText* text = AddText({1, 2}, "Birinci\rİkinci");
  text->m_height = 0.35;
  text->m_lineSpacing = 0.15;
  text->m_color = 11;
  text->SetPlanAngle(45);
  text->m_cursorOn = 1;
  text->m_eraseAll = 1;
  text->m_eraseLastLine = 1;
  text->m_cursorPosition = {7.5, -2.25};
  text->m_font.lfItalic = 1;
  text->m_font.lfWeight = 700;
  std::strcpy(text->m_font.lfFaceName, "Arial");
  std::unique_ptr<CProject> loaded = RoundTripProjectFile();
  auto* read = dynamic_cast<CText*>(Plan(*loaded)->FindObject(text->m_handle));
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->GetText(), "Birinci\rİkinci");
  EXPECT_EQ(read->m_lastLine, 1);
  EXPECT_EQ(read->m_height, 0.35);
  EXPECT_EQ(read->m_lineSpacing, 0.15);
  EXPECT_EQ(read->m_color, 11);
  EXPECT_EQ(read->m_planAngle, 45);
  EXPECT_EQ(read->m_cursorOn, 1);
  EXPECT_EQ(read->m_eraseAll, 1);
  EXPECT_EQ(read->m_eraseLastLine, 1);
  EXPECT_EQ(read->m_cursorPosition.x, 7.5);
  EXPECT_EQ(read->m_cursorPosition.y, -2.25);
  EXPECT_STREQ(read->m_font.lfFaceName, "Arial");
  EXPECT_EQ(read->m_font.lfItalic, 1);
  EXPECT_EQ(read->m_font.lfWeight, 700);
}

// A zero height is written as one, since a block without HEIGHT takes the default height: the text comes back as
// flat as it went, and the file saves again to its own bytes.
TEST_F(TextFiles, AZeroHeightGoesThroughGpdAsZero) {
  CText* flat = AddText({1, 2}, "Yassı");
  flat->m_height = 0;
  std::unique_ptr<CProject> loaded = RoundTripGpdFile();
  // Looks at the file itself, since the value read back would not show whether the key had been
  // written.
  EXPECT_NE(FileText(Path("birinci.gpd")).find("HEIGHT=0\r\n"), std::string::npos);
  auto* read = dynamic_cast<CText*>(Plan(*loaded)->FindObject(flat->m_handle));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->m_height, 0.0);
  // Leaves no open project registered once the loaded one is destroyed at the end of the test.
  SetOpenProject(nullptr);
}

TEST_F(TextFiles, LineBreaksTravelThroughGpdAsCharacterFive) {
  CText* two = AddText({1, 2}, "A\rB");
  two->m_font.lfItalic = 1;
  two->m_font.lfStrikeOut = 1;
  CText* one = AddText({4, 2}, "Tek satır");
  one->m_font.lfWeight = 300;
  std::unique_ptr<CProject> loaded = RoundTripGpdFile();
  const std::string file = FileText(Path("birinci.gpd"));
  // The literal is split because a hexadecimal escape takes in all the hex digits that follow:
  // "\x05B" would be read as one character, 0x5B.
  EXPECT_NE(file.find("TEXTSTR=A\x05"
                      "B\r\nLINECOUNT=1\r\n"),
            std::string::npos);
  // The pairs are expected in this order and without a gap, so an attribute that is off, such as
  // underline, must write nothing between them.
  EXPECT_NE(file.find("FONT=Times New Roman\r\nITALIC=1\r\nWEIGHT=400\r\nSTRIKEOUT=1\r\n"), std::string::npos);
  // The one-line text writes no LINECOUNT.
  const size_t second = file.find("TEXTSTR=Tek satır\r\n");
  ASSERT_NE(second, std::string::npos);
  // The piece runs from this text's @BEGIN to the end of the file, so the check for LINECOUNT
  // holds only while no text of several lines is written after it.
  const std::string block = file.substr(file.rfind("@BEGIN TEXT", second));
  EXPECT_EQ(block.find("LINECOUNT"), std::string::npos);
  // The expected number goes through the writer's own formatting, so the test does not depend on
  // how many digits it gives 0.2.
  EXPECT_NE(block.find("LINESPACE=" + CGpdFile::FormatDouble(0.2) + "\r\n"), std::string::npos);
  EXPECT_NE(block.find("WEIGHT=300\r\n"), std::string::npos);
  EXPECT_NE(block.find("HEIGHT=0.5\r\n"), std::string::npos);

  auto* read = dynamic_cast<CText*>(Plan(*loaded)->FindObject(two->m_handle));
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->GetText(), "A\rB");
  EXPECT_EQ(read->m_lastLine, 1);
  EXPECT_EQ(read->m_font.lfItalic, 1);
  EXPECT_EQ(read->m_font.lfStrikeOut, 1);
  EXPECT_EQ(read->m_font.lfUnderline, 0);
  auto* readOne = dynamic_cast<CText*>(Plan(*loaded)->FindObject(one->m_handle));
  ASSERT_NE(readOne, nullptr);
  EXPECT_EQ(readOne->m_lastLine, 0);
  EXPECT_EQ(readOne->m_font.lfWeight, 300);
  SetOpenProject(nullptr);
}

TEST_F(TextFiles, AGpdBlockWithABadLineCountAndALongFontNameReadsSafely) {
  CGpdFile block(nullptr, 0);
  block.BeginBlock("TEXT");
  block.AddPair("HANDLE", "7");
  block.AddPair("PCOUNT", "1");
  block.AddPair("X0", "2");
  const std::string face(60, 'F');
  block.AddPair("FONT", face.c_str());
  // No split is needed here: "İ" is not a hex digit, so the escape ends before it.
  block.AddPair("TEXTSTR", "Bir\x05İki");
  block.AddPair("LINECOUNT", "5");
  block.AddPair("HEIGHT", "0.5");
  const GpdWordInfo* info = nullptr;
  std::unique_ptr<CDrawObject> made(CreateGpdObject(block, Plan(*project), &info));
  auto* text = dynamic_cast<CText*>(made.get());
  ASSERT_NE(text, nullptr);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->followUp, GpdFollowUp::UPDATE_FROM_LINKS);
  // The face name field holds 32 characters with its terminating zero, so 31 of the 60 are kept.
  EXPECT_EQ(std::string(text->m_font.lfFaceName), face.substr(0, 31));
  EXPECT_EQ(text->m_lastLine, 5);
  EXPECT_EQ(text->GetPointCount(), 2);  // never fewer points than a text works with
  EXPECT_EQ(text->m_x[0], 2);
  // The count of 5 is kept as read, but the lines are found from the characters, and one break
  // makes two.
  EXPECT_EQ(text->FindLines().size(), 2u);
  Point2D corners[4];
  text->GetBoxCorners(corners);
  // There is no Y0 in the block, so the first baseline is at 0 and the second lies one height of
  // 0.5 below it.
  EXPECT_NEAR(corners[1].y, -0.5, 1e-9);  // no LINESPACE: the lines stand without spacing
  text->Draw();

  // Keys that are absent keep what the text was constructed with, but for the line spacing, whose zero the writer
  // leaves out; the font starts again from the default one.
  g_objectSettings->m_drafting.m_textHeight = 0.8;
  std::strcpy(g_objectSettings->m_drafting.m_textFont.lfFaceName, "Arial");
  CGpdFile bare(nullptr, 0);
  bare.BeginBlock("TEXT");
  // A null pointer may be passed when the caller does not need the word information.
  std::unique_ptr<CDrawObject> plain(CreateGpdObject(bare, Plan(*project), nullptr));
  auto* plainText = dynamic_cast<CText*>(plain.get());
  ASSERT_NE(plainText, nullptr);
  EXPECT_EQ(plainText->m_height, 0.8);
  EXPECT_EQ(plainText->m_lineSpacing, 0.0);
  EXPECT_STREQ(plainText->m_font.lfFaceName, "Times New Roman");
  EXPECT_EQ(plainText->m_font.lfWeight, 400);
  EXPECT_STREQ(plainText->GetText(), "");
}

TEST_F(TextFiles, RecordsCutShortAreRefused) {
  CText* text = AddText({1, 2}, "Bir\rİki");
  // Set after the characters, since SetText would put the index back to 1.
  text->m_lastLine = 5;
  const std::string path = Path("yazi.bin");
  {
    CBinaryFile out(path.c_str(), 1, "TEST", false);
    text->Write(&out, nullptr);
    out.Close();
  }
  // The complete record is kept in memory, because the loop below overwrites the file with each
  // shortened form.
  const std::vector<unsigned char> whole = orv::testing::FileBytes(path);
  {
    CBinaryFile in(path.c_str(), 0, "TEST", false);
    std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_TEXT, Plan(*project), in));
    auto* readText = dynamic_cast<CText*>(read.get());
    // Reading the whole record first shows that the refusals below come from the cuts and not from
    // the odd index.
    ASSERT_NE(readText, nullptr);
    EXPECT_EQ(readText->m_lastLine, 5);
    readText->Draw();  // the stored index is kept but never read past the characters
  }
  // The lengths tried are 5, 10, 15 and so on, each short of the whole; the loop ends before the
  // complete record, which is a valid one.
  for (size_t cut = 5; cut < whole.size(); cut += 5) {
    orv::testing::WriteFileBytes(path, std::vector<unsigned char>(whole.begin(), whole.begin() + cut));
    CBinaryFile in(path.c_str(), 0, "TEST", false);
    std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_TEXT, Plan(*project), in));
    EXPECT_EQ(read, nullptr) << cut;
  }
}

}  // namespace
