// The command "ORDERNAME": structural members named in the order clicked, by a running number or letter sequence
// that continues a first name; a continuous member is named as a whole from its first span.
#pragma once

#include <string>
#include <vector>

#include "commands/Command.h"

// The kinds a sequence can start with, and the stand-in for "no sequence yet".
inline constexpr int32_t ORDER_NAME_NO_KIND = 1000;
// The first name's input holds at most 17 characters.
inline constexpr int32_t ORDER_NAME_INPUT_SIZE = 18;
// Names longer than this are reported as too long; an object keeps its first 39 characters.
inline constexpr size_t ORDER_NAME_LIMIT = 40;

// The name after `name` in a letter sequence: a last Z gains an A, a last z an a, any other last character becomes
// the next character code (A, B, ..., Z, ZA, ZB, ...).
std::string NextLetterName(const std::string& name);

class COrderNameCommand : public CCommand {
 public:
  COrderNameCommand(CDrawingWnd* window, LPCSTR name);

  // Asks for the first name; Cancel ends the command.
  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override {}
  void OnNextPoint() override;
  // Esc and Ctrl+C cancel, Enter names the picks, Space leaves a gap; every other key is ignored.
  void OnChar(UINT character) override;
  // Deselects the picks and ends, naming nothing.
  void Cancel() override;
  // Writes the names in one undo step and ends.
  void ApplyNames();
  // Prefix and start number of the name in number mode: its trailing digits (at most 7) and what stands before.
  void SplitName();

  bool IsLetterMode() const { return m_letterMode != 0; }
  const std::string& GetName() const { return m_name; }
  const std::string& GetPrefix() const { return m_prefix; }
  int32_t GetStartNumber() const { return m_startNumber; }
  int32_t GetSequenceKind() const { return m_sequenceKind; }
  const std::vector<CDrawObject*>& GetPicks() const { return m_picks; }
  // Takes the typed first name as the dialog's OK does.
  void TakeFirstName(const std::string& text);

 private:
  // Whether the object may join the sequence as its next pick (kind, panel rule, first span of its chain).
  bool Accepts(CDrawObject* object) const;
  bool IsFirstSpan(CDrawObject* object) const;
  // The prompt that names the index the next pick gets.
  void ShowNextPrompt();
  // The name at the pick position in number mode.
  std::string NumberName(int32_t position) const;

  int32_t m_letterMode = 1;
  int32_t m_sequenceKind = ORDER_NAME_NO_KIND;
  int32_t m_panelMarker = ORDER_NAME_NO_KIND;
  // The running name; it grows without bound in letter mode, the object's field is what is cut.
  std::string m_name = "1";
  std::string m_prefix;
  int32_t m_startNumber = 0;
  // The picked objects in click order; null stands for a gap. The objects are the window's.
  std::vector<CDrawObject*> m_picks;
};
