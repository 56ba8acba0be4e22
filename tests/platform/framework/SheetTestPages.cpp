// The counting page's message map: its help command.
#include "tests/platform/framework/SheetTestPages.h"

namespace sheets_test {

BEGIN_MESSAGE_MAP(CCountingPage, CPropertyPage)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

}  // namespace sheets_test
