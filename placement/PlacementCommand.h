// The stages every placement command goes through: the words of its name, the object in hand with its inverted
// preview, the naming stage, the adding with an undo record, and the cancel that drops what was not added.
#pragma once

#include <cstdint>
#include <string>

#include "commands/Command.h"

class CDrawObject;

// A command that places one object per run. The object in hand is the command's own from the first click until it
// is added (the window's then) or cancelled (deleted, with the nodes nothing uses).
class CPlacementCommand : public CCommand {
 public:
  // A name holds at most this many characters once the user types it.
  static constexpr int NAME_LENGTH = 4;

  CPlacementCommand(CDrawingWnd* window, LPCSTR name);
  ~CPlacementCommand() override;

  // The inverted preview of the object in hand: drawing it twice erases it.
  void DrawFeedback() override;

  CDrawObject* GetObjectInHand() const { return m_inHand; }
  bool IsNameTyped() const { return m_nameTyped != 0; }

 protected:
  // The start: words 1 and 2 of the command name ("COLUMN RECT LEFTTOP" gives "RECT" and "LEFTTOP").
  void TakeNameWords();
  // The command's identifier and the window's last one become the identifier given, so that Enter in "BASECLASS"
  // repeats that command.
  void RepeatAs(int32_t commandId);
  // Puts the numbers from `first` to `last` in steps into every combo of the identifier, then selects the size in
  // centimetres (of a size in metres), adding it when the combo lacks it.
  static void FillSizeCombo(UINT combo, double metres, int first, int last, int step);

  // The preview: what the object in hand draws of itself (its outline), hidden or shown once.
  virtual void DrawPreviewFigure();
  void HidePreview();
  void ShowPreview();

  // The naming stage: the point count becomes 2 and the prompt pane shows "OBJENİN ADI:" and the object's name.
  void EnterNaming();
  void ShowNamePrompt();
  // A character in the naming stage: Backspace takes the last character off (down to ShortestName), Enter adds the
  // object (OnNextPoint), any other character is appended while the name is shorter than LongestName.
  void OnNamingChar(UINT character);
  // The keys every placement command shares: Esc and Ctrl+C cancel and end the command, and at the naming stage's
  // point count a character edits the name. True when the character was taken so.
  bool TakeCancelOrNamingKey(UINT character, int32_t namingCount = 2);
  // Draws the object once with its name in the window's background colour, so that the name shown disappears.
  virtual void EraseShownName();
  // Shows the object with its name as it now is.
  virtual void DrawShownName();
  // The bounds of a name typed in the naming stage: members keep at least one character and at most NAME_LENGTH.
  virtual size_t ShortestName() const { return 1; }
  virtual size_t LongestName() const { return NAME_LENGTH; }

  // The adding: the object joins the window's objects; the caller then runs its geometry steps and FinishAdding.
  void AddToWindow();
  // The redo tail is discarded, an object-created record (redrawing) pushed, and the command lets go of the object;
  // the render windows follow the model again.
  void RecordAdded();
  // RecordAdded, and the command finishes.
  void FinishAdding();

  // The cancel: the object in hand is detached, erased (in the naming stage) or its preview hidden, and deleted;
  // the nodes nothing uses go; the command finishes.
  void DropObjectInHand();

  // Whether the fast drawing mode is on: the confirming click then also adds.
  static bool IsFastDrawing();

  std::string m_word1;
  std::string m_word2;
  CDrawObject* m_inHand = nullptr;
  BYTE m_nameTyped = 0;
};
