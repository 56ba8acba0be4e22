// The design services whose engineering is not built yet. Each changes nothing and gives its neutral answer, so that
// the analyses that call them link and run; a service leaves this file for its own when it is built.
#include "analysis/slabs/RibSpan.h"
#include "design/Bars.h"
#include "design/CodeChecks.h"
#include "design/Rules.h"
#include "design/Section.h"
#include "design/Sheets.h"
#include "structure/StripFoundation.h"

// The panel settings sheet: Cancel, the defaults as they were.

CPanelSettingsSheet::CPanelSettingsSheet(CWnd* parent, LPCSTR nameText) : m_parent(parent), m_nameText(nameText) {}

INT_PTR CPanelSettingsSheet::DoModal() { return IDCANCEL; }
