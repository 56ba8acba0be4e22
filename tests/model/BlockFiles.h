// Block files written and read as the program writes them and "PASTE FILE" reads them, for the tests that make the
// stored numbers of a kind hostile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/LinkedList.h"
#include "model/BinaryFile.h"
#include "model/StoredNumbers.h"

class CDrawObject;
class CDrawingWnd;

namespace orv::testing {

// Writes the object alone as a block file; the offsets of its doubles are returned.
inline std::vector<int64_t> WriteBlockFile(CDrawObject* object, const std::string& path) {
  std::vector<int64_t> offsets;
  CLinkedList* list = CLinkedList::Create();
  CNamedObject pair{object, nullptr};
  list->Append(&pair);
  {
    CBinaryFile stream(path.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, false);
    stream.WriteByte(0);
    RecordWrittenDoubleOffsets(&offsets);
    WriteObjectList(nullptr, list, stream, true);
    RecordWrittenDoubleOffsets(nullptr);
    stream.Close();
  }
  list->RemoveAll();
  list->Free();
  return offsets;
}

// Reads a block file into `plan` as "PASTE FILE" does; the objects read, or false (and nothing) for a refused file.
inline bool ReadBlockFile(const std::string& path, CLinkedList* read, CDrawingWnd* plan) {
  CBinaryFile stream(path.c_str(), ORV_FILE_READ, ORV_BLOCK_FILE_HEADER, false);
  if (stream.GetError()) return false;
  BYTE freeWindow = 0;
  const bool whole =
      stream.ReadByte(&freeWindow) && ReadObjectList(nullptr, read, stream, plan, true) && !stream.HasReadFailed();
  stream.Close();
  if (!whole) FreeNamedObjects(read);
  return whole;
}

}  // namespace orv::testing
