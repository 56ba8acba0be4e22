// The scopes that hold the streams of stored objects to the reach of their numbers.
#include "model/StoredNumbers.h"

#include <algorithm>
#include <cmath>

#include "model/BinaryFile.h"
#include "model/ObjectKinds.h"
#include "model/SettingsRecord.h"

namespace {

// The innermost scope; each scope names its stream, so a scope of one stream leaves every other stream alone.
CStoredNumberScope* g_innermost = nullptr;
std::vector<int64_t>* g_writtenOffsets = nullptr;

}  // namespace

CStoredNumberScope::CStoredNumberScope(CBinaryFile& stream) : m_stream(&stream), m_outer(g_innermost) {
  g_innermost = this;
}

CStoredNumberScope::CStoredNumberScope(const CGpdFile& stream) : m_stream(&stream), m_outer(g_innermost) {
  g_innermost = this;
}

// Scopes form a stack linked through m_outer, so they must end in the reverse order of their
// making; otherwise g_innermost would point at a scope already gone.
CStoredNumberScope::~CStoredNumberScope() { g_innermost = m_outer; }

// The innermost scope on the stream decides and alone takes the fault; an outer scope on the same
// stream stays unmarked. With no scope on the stream every value passes, NaN included.
bool AcceptStoredNumber(const void* stream, double value) {
  for (CStoredNumberScope* scope = g_innermost; scope; scope = scope->m_outer) {
    if (scope->m_stream != stream) continue;
    if (std::fabs(value) <= STORED_NUMBER_REACH) return true;  // NaN is not
    scope->m_fault = true;
    return false;
  }
  return true;
}

// Unlike AcceptStoredNumber this marks no fault: within a scope NaN becomes 0 and an infinity the
// nearer end of the reach.
double KeptStoredNumber(const void* stream, double value) {
  for (CStoredNumberScope* scope = g_innermost; scope; scope = scope->m_outer)
    if (scope->m_stream == stream)
      return std::isnan(value) ? 0.0 : std::clamp(value, -STORED_NUMBER_REACH, STORED_NUMBER_REACH);
  return value;
}

bool HoldStoredValue(CBinaryFile& stream, int32_t handle, int32_t kind, const CSettingsRange& range, double value) {
  if (range.Holds(value)) return true;
  stream.FailRead(DamagedObjectValueWords(handle, kind, range, value));
  return false;
}

// The refusal goes to the stream's innermost scope; without one the result is still false, but no
// words are kept.
bool HoldStoredValue(const CGpdFile& stream, int32_t handle, int32_t kind, const CSettingsRange& range, double value) {
  if (range.Holds(value)) return true;
  for (CStoredNumberScope* scope = g_innermost; scope; scope = scope->m_outer) {
    if (scope->m_stream != &stream) continue;
    // Only the first fault sets the words, so a later one cannot replace them.
    if (!scope->m_fault) scope->m_damage = DamagedObjectValueWords(handle, kind, range, value);
    scope->m_fault = true;
    break;
  }
  return false;
}

// Only the pointer is kept: the vector must outlive its use here, until another call replaces it
// or passes null.
void RecordWrittenDoubleOffsets(std::vector<int64_t>* offsets) { g_writtenOffsets = offsets; }

std::vector<int64_t>* WrittenDoubleOffsets() { return g_writtenOffsets; }
