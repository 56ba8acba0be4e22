// Every path of the collection templates, failed reads included, for a compiler other than the one of the build:
// the test CollectionTemplatesUnderClang checks that clang accepts them (its fuzzing builds use it).
#include "platform/framework.h"

namespace {
struct Record {
  int value;
  bool operator==(const Record&) const = default;
};
}  // namespace

template class CArray<int, int>;
template class CArray<double, double>;
template class CArray<CString, const CString&>;
template class CArray<CObject*, CObject*>;
template class CArray<Record, const Record&>;
template class CList<int, int>;
template class CList<CObject*, CObject*>;
template class CList<CString, const CString&>;
template class CList<Record, const Record&>;
template class CMap<int, int, CObject*, CObject*>;
template class CMap<CString, const CString&, CString, const CString&>;
template class CMap<WORD, WORD, Record, const Record&>;
template class CMap<void*, void*, void*, void*>;
template class CTypedPtrArray<CObArray, CObList*>;
template class CTypedPtrList<CObList, CObArray*>;
template class CTypedPtrMap<CMapWordToOb, WORD, CObList*>;
