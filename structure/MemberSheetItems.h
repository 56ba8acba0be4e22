// The items the general pages of the member settings sheets share: the name field that renames the edited member or
// sets the window's counter, and the edge offset that follows the width by the alignment.
#pragma once

#include <cstdint>

#include "platform/framework.h"
#include "ui/NumericEdit.h"

// The name field's two modes. With the edited member's name the prefix label is emptied and the field shows the
// name; without one the field takes only `counterCharacters` and shows the counter (0 without a counter), since the
// prefix in front of the number makes the next member's name.
void OpenMemberNameField(CWnd* page, int prefixItem, int nameItem, const char* name, const int32_t* counter,
                         CNumericEdit& numberEdit, const char* counterCharacters);
// OK of the name field: with a name, the field's text cut to `characters` (28 for most members) and in capitals
// replaces it; without, the field's signed integer (0 when it holds none) becomes the counter.
void StoreMemberNameField(CWnd* page, int nameItem, char* name, int32_t* counter, int characters = 28);

// Shows in the offset field the offset the alignment (EdgeAlignment) gives the width read from its field (an empty
// field reads as 0); the defined alignment reads the offset field instead. Returns the offset; `width` takes the
// width read. With `keepZeroWidth` a width within 1e-7 of zero (an empty field too) keeps `width` as it was, so that
// the offset does not jump to 0 while the user retypes the width.
double ShowEdgeOffset(CWnd* page, int alignment, int widthItem, int offsetItem, double& width,
                      bool keepZeroWidth = false);
