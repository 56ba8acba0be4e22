// Tests of the field-by-field work on the settings records: the list of the fields a record names, and the copy of
// only the fields an edit changed.
#include "model/SettingsRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "model/ObjectSettings.h"

namespace {

// The column block lists its polygon section name at 328 (71 bytes) and its plaster flag at 399: one 8-byte word
// holds the name's last seven bytes and the flag.
TEST(SettingsFieldList, ListsEveryFieldAtItsStoredOffsetAndWidth) {
  CColumnSettings column;
  CSettingsFieldList list;
  list.Record(0, column);
  ASSERT_FALSE(list.Failed());
  bool section = false, plaster = false;
  for (const CSettingsFieldList::Field& field : list.GetFields()) {
    if (field.offset == 328) section = field.width == 71;
    if (field.offset == 399) plaster = field.width == 1;
  }
  EXPECT_TRUE(section);
  EXPECT_TRUE(plaster);
  EXPECT_EQ(list.GetFields().front().offset, 0);
  EXPECT_EQ(list.GetFields().back().offset, 420);
}

class CopyChangedFieldsTest : public ::testing::Test {
 protected:
  std::unique_ptr<CObjectSettings> before_ = std::make_unique<CObjectSettings>();
  std::unique_ptr<CObjectSettings> after_ = std::make_unique<CObjectSettings>();
  std::unique_ptr<CObjectSettings> target_ = std::make_unique<CObjectSettings>();
};

TEST_F(CopyChangedFieldsTest, AChangedFlagTakesNoBytesOfTheTextBesideIt) {
  SetSettingsText(before_->m_column.m_polygonSection, std::string(70, 'A').c_str());
  before_->m_column.m_plaster = 1;
  *after_ = *before_;
  after_->m_column.m_plaster = 0;
  SetSettingsText(target_->m_column.m_polygonSection, "B");
  target_->m_column.m_plaster = 1;
  ASSERT_TRUE(CopyChangedFields(*before_, *after_, *target_));
  EXPECT_EQ(target_->m_column.m_plaster, 0);
  EXPECT_STREQ(target_->m_column.m_polygonSection, "B");
}

TEST_F(CopyChangedFieldsTest, ATextChangedInItsFirstWordIsCopiedWhole) {
  SetSettingsText(before_->m_axis.m_lineIn, "DASHDOT");
  *after_ = *before_;
  SetSettingsText(after_->m_axis.m_lineIn, "DASHDOT2");
  SetSettingsText(target_->m_axis.m_lineIn, "CONTINUOUS");
  SetSettingsText(target_->m_axis.m_lineOut, "HIDDEN2");
  ASSERT_TRUE(CopyChangedFields(*before_, *after_, *target_));
  EXPECT_STREQ(target_->m_axis.m_lineIn, "DASHDOT2");
  // Nothing of the old name's tail stays behind the new one.
  for (size_t i = std::strlen("DASHDOT2"); i < sizeof target_->m_axis.m_lineIn; ++i)
    EXPECT_EQ(target_->m_axis.m_lineIn[i], '\0') << i;
  EXPECT_STREQ(target_->m_axis.m_lineOut, "HIDDEN2");
}

TEST_F(CopyChangedFieldsTest, UnchangedFieldsAndUnlistedBytesStayTheTargets) {
  after_->m_beam.m_color = 5;
  after_->m_beam.m_nameFont.lfWeight = 700;
  target_->m_beam.m_thickness = 0.4;
  target_->m_unlisted[432] = 0x5A;  // between the column block's UPPERELEV and its colour
  after_->m_unlisted[432] = 0x11;
  ASSERT_TRUE(CopyChangedFields(*before_, *after_, *target_));
  EXPECT_EQ(target_->m_beam.m_color, 5);
  EXPECT_EQ(target_->m_beam.m_nameFont.lfWeight, 700);
  EXPECT_EQ(target_->m_beam.m_thickness, 0.4);
  EXPECT_EQ(target_->m_unlisted[432], 0x5A);
}

}  // namespace
