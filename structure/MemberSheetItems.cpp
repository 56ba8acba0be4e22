// The items the general pages of the member settings sheets share: the name field that renames the edited member or
// sets the window's counter, and the edge offset that follows the width by the alignment.
#include "structure/MemberSheetItems.h"

#include <algorithm>
#include <cstring>

#include "structure/TwoNodeMember.h"
#include "ui/DialogItems.h"

namespace {

// No sheet's name field reads more: a member's name is an ENTITYID of at most 39 characters.
constexpr int kNameCharacters = 39;

}  // namespace

void OpenMemberNameField(CWnd* page, int prefixItem, int nameItem, const char* name, const int32_t* counter,
                         CNumericEdit& numberEdit, const char* counterCharacters) {
  if (name) {
    ::SetDlgItemTextA(page->GetSafeHwnd(), prefixItem, "");
    SetDlgItemString(page, nameItem, name);
    return;
  }
  numberEdit.SubclassWithChars(page, nameItem, counterCharacters);
  ::SetDlgItemInt(page->GetSafeHwnd(), nameItem, static_cast<UINT>(counter ? *counter : 0), TRUE);
}

void StoreMemberNameField(CWnd* page, int nameItem, char* name, int32_t* counter, int characters) {
  if (name) {
    char text[64] = {};
    ::GetDlgItemTextA(page->GetSafeHwnd(), nameItem, text, sizeof text);
    text[std::clamp(characters, 0, kNameCharacters)] = '\0';
    CharUpperA(text);
    std::memcpy(name, text, std::strlen(text) + 1);  // at most the characters asked for and the NUL
  } else if (counter) {
    *counter = GetDlgItemIntOr(page, nameItem, 0);
  }
}

double ShowEdgeOffset(CWnd* page, int alignment, int widthItem, int offsetItem, double& width, bool keepZeroWidth) {
  if (!keepZeroWidth) width = 0;
  GetDlgItemDouble(page, widthItem, width, keepZeroWidth ? 1 : 0);
  double offset = 0;
  switch (alignment) {
    case EDGE_ALIGN_UPPER:
      ::SetDlgItemTextA(page->GetSafeHwnd(), offsetItem, "0");
      break;
    case EDGE_ALIGN_UNDER:
      offset = width;
      SetDlgItemDouble(page, offsetItem, offset);
      break;
    case EDGE_ALIGN_MIDDLE:
      offset = width / 2;
      SetDlgItemDouble(page, offsetItem, offset);
      break;
    default:
      GetDlgItemDouble(page, offsetItem, offset, 0);
      break;
  }
  return offset;
}
