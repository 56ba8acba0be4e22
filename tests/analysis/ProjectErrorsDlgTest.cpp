// "Projede hatalar tesbit edildi !": each flag of the record ticks the one box that names its problem, no flag
// ticks nothing, a click does not tick a box, and "Tamam" closes it.
#include "analysis/ProjectErrorsDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"

namespace {

using orv::testing::ScriptModalDialog;

// The problem each flag of the record stands for, in the record's order.
const char* const kProblems[PROJECT_ERROR_COUNT] = {
    "Katların herhangi birinde 0.70'ten küçük alfai var,sistem rijitliğini arttırın.",
    "Projede kesidi yetersiz veya kurallara uymayan objeler var.",
    "Projede ni < 0.60 olan zayıf kat var, sistem rijitliğini arttırın.",
    "Panel ihtiva etmeyen katlar var ve beton kalitesi olarak C16 kullanılmış.",
    "Dinamik hesaba katılan mod sayısı yetersiz.",
    "Göreli ötelemesi çok yüksek olan kat veya katlar var, sistem rijitliğini arttırın.",
    "İkinci mertebe gösterge değeri çok büyük, sistem rijitliğini arttırın.",
    "Projede \"Eşdeğer Deprem Yükü Yöntemi\" uygulanamaz. Lütfen dinamik analiz yapın.",
    "Sistemde paneller var ve R katsayısı 7'den büyük.",
    "R katsayısı 7, ve perde eğilme momentlerinin toplam devrilme momentine oranı, 0.75'ten büyük.",
    "Projede, mevcut donatısı, gerekenden az olan kirişler var.",
    "Projede, mevcut donatısı, gerekenden az olan kolonlar var.",
    "Projede, mevcut donatısı, gerekenden az olan sürekli temeller var.",
    "Projede, mevcut donatısı, gerekenden az olan döşemeler var.",
    "Projede, mevcut donatısı, gerekenden az olan tekil temeller var.",
    "Proje parametreleri değişti ve yük analizi yapılmadı.",
    "Proje parametreleri değişti ve deprem kuvvetleri analizi yapılmadı.",
    "Proje parametreleri değişti ve 3 boyutlu çerçeve analizi yapılmadı.",
};

// The texts of the ticked boxes, in the dialog's order, and whether "Tamam" closed it.
struct Seen {
  std::vector<std::string> ticked;
  int boxes = 0;
  INT_PTR result = 0;
};

Seen Show(const ProjectErrorFlags& flags, bool clickFirst = false) {
  Seen seen;
  CProjectErrorsDlg dialog(nullptr, flags);
  ScriptModalDialog([&](HWND window) {
    if (clickFirst) {
      ::SendMessageA(::GetDlgItem(window, 10000), BM_CLICK, 0, 0);
      orv::testing::PumpUntilIdle();
    }
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      const LONG style = ::GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK;
      if (style != BS_CHECKBOX) continue;
      ++seen.boxes;
      if (::SendMessageA(child, BM_GETCHECK, 0, 0) != BST_CHECKED) continue;
      char text[256] = {};
      ::GetWindowTextA(child, text, sizeof text);
      seen.ticked.push_back(text);
    }
    ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  seen.result = dialog.DoModal();
  return seen;
}

}  // namespace

class ProjectErrorsDlgTest : public orv::testing::WindowTest {};

TEST_F(ProjectErrorsDlgTest, EachFlagTicksTheBoxOfItsProblem) {
  for (size_t flag = 0; flag < PROJECT_ERROR_COUNT; ++flag) {
    ProjectErrorFlags flags{};
    flags[flag] = 1;
    const Seen seen = Show(flags);
    EXPECT_EQ(IDOK, seen.result);
    EXPECT_EQ(PROJECT_ERROR_COUNT, seen.boxes);
    ASSERT_EQ(1u, seen.ticked.size()) << flag;
    EXPECT_EQ(kProblems[flag], seen.ticked[0]) << flag;
  }
}

TEST_F(ProjectErrorsDlgTest, NoFlagTicksNothingAndAClickDoesNotTickABox) {
  EXPECT_TRUE(Show(ProjectErrorFlags{}).ticked.empty());
  EXPECT_TRUE(Show(ProjectErrorFlags{}, true).ticked.empty());
  ProjectErrorFlags all;
  all.fill(1);
  // The slab line stands above the beam line in the dialog.
  const Seen seen = Show(all);
  ASSERT_EQ(18u, seen.ticked.size());
  EXPECT_EQ(kProblems[13], seen.ticked[10]);
  EXPECT_EQ(kProblems[10], seen.ticked[11]);
}
