// The printing tests' view answers the printing commands as a program's view maps them (the map names handlers of
// the class itself, so these pass the commands on to the framework's).
#include "PrintFixture.h"

BEGIN_MESSAGE_MAP(CPlanView, CView)
ON_COMMAND(ID_FILE_PRINT, OnPrintCommand)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnPrintCommand)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnPreviewCommand)
END_MESSAGE_MAP()
