// The lettering commands: texts typed straight into the drawing, texts read from a plain text file, the change of
// picked texts in a dialog, and leader labels placed by three points.
#pragma once

#include <cstdint>
#include <string>

#include "placement/PlacementCommand.h"

class CLabel;
class CText;

// "TEXT": the insertion point, the angle, then the characters typed on the keyboard go into the text, which stands in
// the window from the second click on. Enter breaks the line; a second Enter in a row ends the text. While the text
// is empty a click toggles the height mode, in which the mouse sets the letter height shown by a square on the base
// line. "TEXT SETTINGS" edits the text settings first.
class CTextCommand : public CPlacementCommand {
 public:
  CTextCommand(CDrawingWnd* window, LPCSTR name);
  ~CTextCommand() override;

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void OnChar(UINT character) override;
  void Cancel() override;
  // The letter-height square while it is shown, else the angle line until the angle is given.
  void DrawFeedback() override;

  CText* GetText() const { return m_text; }
  bool IsHeightMode() const { return m_heightMode != 0; }
  bool IsHeightBoxShown() const { return m_heightBox != 0; }
  double GetBoxHeight() const { return m_boxHeight; }

 private:
  void Backspace();
  void Enter();
  void Append(char character);
  // The text drawn once in the background colour, all of it.
  void EraseWholeText();
  void DrawText();

  CText* m_text = nullptr;
  // Whether the text stands in the window's object set (then the window owns it).
  bool m_textInWindow = false;
  BYTE m_heightMode = 0;
  BYTE m_heightBox = 0;
  double m_boxHeight = 0;
};

// "IMPORTTEXT": a ".txt" file chosen in the file dialog becomes one text of as many lines, its DOS Turkish letters
// and tabs converted when the drafting settings ask for it; the text then hangs at the cursor by the top left of its
// first line, and a second click gives its angle.
class CImportTextCommand : public CPlacementCommand {
 public:
  CImportTextCommand(CDrawingWnd* window, LPCSTR name);
  ~CImportTextCommand() override;

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  // The outline of the text, turned to the angle while the angle is being given.
  void DrawFeedback() override;

  CText* GetText() const { return m_text; }

 private:
  // Reads the file into the buffer and counts its line ends; false when it cannot be opened.
  bool ReadFile(LPCSTR path);
  // Node point 0 under the cursor by one letter height, so that the cursor marks the top left of the text.
  void HangAt(const Point2D& point);

  CText* m_text = nullptr;
  std::string m_buffer;
  int32_t m_lineEnds = 0;
};

// "CHANGE TEXT": the texts picked are edited one by one in the text change dialog, in one undo group whether the
// dialog ends with OK or not.
class CChangeTextCommand : public CPlacementCommand {
 public:
  CChangeTextCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnSelectionDone() override;
};

// "LABEL": the marked point, the elbow and the end, then the note in an input dialog; "LABEL SETTINGS" edits the
// label settings first.
class CLabelCommand : public CPlacementCommand {
 public:
  CLabelCommand(CDrawingWnd* window, LPCSTR name);
  ~CLabelCommand() override;

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  // The line from the last click to the cursor.
  void DrawFeedback() override;

  CLabel* GetLabel() const { return m_label; }

 private:
  CLabel* m_label = nullptr;
};

