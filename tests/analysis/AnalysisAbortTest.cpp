// The stop of an analysis whose member could not take one more load: the message, then the abort flag set.
#include <gtest/gtest.h>

#include "analysis/AnalysisAbort.h"
#include "model/ObjectKinds.h"
#include "tests/model/ObjectTestWindow.h"
#include "tests/shell/AppFixture.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;

// Calls each abort function directly, with an application object alive to hold the flag. Every
// case registers the expected message box first, so the call can run unattended, and then checks
// that analysisAbort went from 0 to 1.
class AnalysisAbort : public orv::testing::AppTest {};

}  // namespace

TEST_F(AnalysisAbort, AFullLoadListShowsItsMessageAndSetsTheAbortFlag) {
  COrvApp app;
  ASSERT_EQ(0, app.analysisAbort);
  ExpectMessageBox(IDOK, "Analiz durduruldu.");
  AbortForFullLoadList();
  EXPECT_EQ(1, app.analysisAbort);
  ASSERT_EQ(1u, MessageBoxes().size());
  // The type also carries button bits, so the mask isolates the icon before comparing.
  EXPECT_EQ(static_cast<UINT>(MB_ICONSTOP), MessageBoxes()[0].type & MB_ICONMASK);
}

TEST_F(AnalysisAbort, AMechanismAndAFullListNameTheirMember) {
  COrvApp app;
  orv::testing::CTestObject slab(nullptr, KIND_SLAB, 1);
  slab.SetEntityId("D12");
  ExpectMessageBox(IDOK, "D12 döşemesinin mesnetlenmemiş");
  AbortForSlabMechanism(slab);
  EXPECT_EQ(1, app.analysisAbort);
  // Cleared by hand, since the flag left at 1 by the first abort would hide a second one that
  // failed to set it.
  app.analysisAbort = 0;
  slab.SetEntityId("K101");
  ExpectMessageBox(IDOK, "K101 elemanının yük listesi");
  AbortForFullLoadList(slab);
  EXPECT_EQ(1, app.analysisAbort);
  // A null storey yields an empty string, not a null pointer.
  EXPECT_STREQ("", StoreyNameOf(nullptr));
}

TEST_F(AnalysisAbort, AFrameMechanismNamesItsAnalysisAndStorey) {
  COrvApp app;
  struct Case {
    void (*abort)(const char*);
    const char* text;
  } cases[] = {{AbortForFrameMechanism, "3B çerçeve analizi: 2. KAT katında"},
               {AbortForStoreyStiffnessMechanism, "Kat rijitlikleri: 2. KAT katında"}};
  for (const Case& c : cases) {
    app.analysisAbort = 0;
    ExpectMessageBox(IDOK, c.text);
    c.abort("2. KAT");
    EXPECT_EQ(1, app.analysisAbort) << c.text;
  }
}
