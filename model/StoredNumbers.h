// What the numbers and handles of a stored object may be: the readers refuse a record beyond these, and the writers
// keep within them, so that nothing is written that the program would then refuse.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CBinaryFile;
class CGpdFile;
struct CSettingsRange;

// Every number of an object is a coordinate, a length, an angle or a value drawn beside it: none lies beyond the
// reach of the drawing limits (OBJECT_SETTINGS_LIMIT_RANGE), and one that does, or is no number, is a damaged record
// that no drawing could show.
inline constexpr double STORED_NUMBER_REACH = 1e7;

// Handles, and the project's counter of the next one, stay below this: room for a billion more objects than any
// building has, so that taking a handle never overflows. A stored handle or counter at or beyond it is damaged.
inline constexpr int32_t OBJECT_HANDLE_LIMIT = 1 << 30;

// For as long as it lives, the doubles of the stream are held to STORED_NUMBER_REACH: in a binary stream a double
// read that is not finite or beyond it fails the read, as an impossible count does; in a GPD stream it marks the
// scope's fault, and the key reads as its default. A double written is kept within the reach (NaN written as 0). The
// object-list readers and writers hold their streams so; scopes nest, each for its own stream.
class CStoredNumberScope {
 public:
  explicit CStoredNumberScope(CBinaryFile& stream);
  explicit CStoredNumberScope(const CGpdFile& stream);
  ~CStoredNumberScope();
  CStoredNumberScope(const CStoredNumberScope&) = delete;
  CStoredNumberScope& operator=(const CStoredNumberScope&) = delete;

  // Whether a GPD double beyond the reach, or a value an object holds to a range, was refused since the scope began
  // or was last cleared; with the words for the user that a refused value left (HoldStoredValue).
  bool HasFault() const { return m_fault; }
  const std::string& GetDamage() const { return m_damage; }
  void ClearFault() {
    m_fault = false;
    m_damage.clear();
  }

 private:
  friend bool AcceptStoredNumber(const void* stream, double value);
  friend double KeptStoredNumber(const void* stream, double value);
  friend bool HoldStoredValue(const CGpdFile& stream, int32_t handle, int32_t kind, const CSettingsRange& range,
                              double value);
  const void* m_stream;
  CStoredNumberScope* m_outer;
  bool m_fault = false;
  std::string m_damage;
};

// Holds a value of an object's record (a member's size) to the range its dialog allows, so that no file brings what
// the dialog refuses: a value outside fails the binary stream's read, or marks the GPD stream's scope at fault, with
// the words that name the record by its handle and kind and the value. True when the value holds.
bool HoldStoredValue(CBinaryFile& stream, int32_t handle, int32_t kind, const CSettingsRange& range, double value);
bool HoldStoredValue(const CGpdFile& stream, int32_t handle, int32_t kind, const CSettingsRange& range, double value);

// What the streams ask of the scopes: whether a double read from the stream may stand (false marks the scope's
// fault), and the double to write for a value.
bool AcceptStoredNumber(const void* stream, double value);
double KeptStoredNumber(const void* stream, double value);

// While a list is given, each double a binary stream writes adds its offset in the file to it: the tests that change
// every stored number of a record in turn find the numbers so.
void RecordWrittenDoubleOffsets(std::vector<int64_t>* offsets);
// The list given, or null.
std::vector<int64_t>* WrittenDoubleOffsets();
