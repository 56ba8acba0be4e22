// The strong-column rule's marks on a column or panel, as the design sets them and the reports and sheets read them:
// by direction (major, the first; minor, the second) and end, a plastic hinge at the top where the member is the weak
// lower column of its top joint, at the bottom where it is the weak upper column of its bottom joint.
#pragma once

#include "model/DrawObject.h"

inline bool HasMajorTopHinge(const CDrawObject* member) {
  return member && member->HasStatus(DESIGN_WEAK_COLUMN_LOWER_1);
}
inline bool HasMajorBottomHinge(const CDrawObject* member) {
  return member && member->HasStatus(DESIGN_WEAK_COLUMN_UPPER_1);
}
inline bool HasMinorTopHinge(const CDrawObject* member) {
  return member && member->HasStatus(DESIGN_WEAK_COLUMN_LOWER_2);
}
inline bool HasMinorBottomHinge(const CDrawObject* member) {
  return member && member->HasStatus(DESIGN_WEAK_COLUMN_UPPER_2);
}
// Neither mark of the direction is set.
inline bool IsMajorStrongColumn(const CDrawObject* member) {
  return !HasMajorTopHinge(member) && !HasMajorBottomHinge(member);
}
inline bool IsMinorStrongColumn(const CDrawObject* member) {
  return !HasMinorTopHinge(member) && !HasMinorBottomHinge(member);
}
