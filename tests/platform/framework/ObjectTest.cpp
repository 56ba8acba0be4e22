// Runtime classes: kinds, factories, schemas, and class look-up limited to the classes a caller names.
#include <gtest/gtest.h>

#include "platform/framework.h"

namespace {

// Builds a three-level class chain in which each step adds one ability: CBase carries only
// run-time type information, CMade can also be created from its runtime class, and CStored can
// also be serialised. The tests ask the generated runtime classes about that chain, from names,
// sizes and bases to creation and look-up by name. The last test runs the diagnostic macros on the
// same classes.
class CBase : public CObject {
  DECLARE_DYNAMIC(CBase)
};
IMPLEMENT_DYNAMIC(CBase, CObject)

class CMade : public CBase {
  DECLARE_DYNCREATE(CMade)
};
IMPLEMENT_DYNCREATE(CMade, CBase)

class CStored : public CMade {
  DECLARE_SERIAL(CStored)
};
// m_wSchema keeps the versionable flag together with the number, so a comparison with plain 3
// would fail.
IMPLEMENT_SERIAL(CStored, CMade, VERSIONABLE_SCHEMA | 3)

}  // namespace

TEST(Object, RuntimeClassesKnowTheirNamesBasesAndKinds) {
  CStored stored;
  EXPECT_EQ(stored.GetRuntimeClass(), RUNTIME_CLASS(CStored));
  EXPECT_STREQ(RUNTIME_CLASS(CStored)->m_lpszClassName, "CStored");
  EXPECT_EQ(RUNTIME_CLASS(CStored)->m_pBaseClass, RUNTIME_CLASS(CMade));
  EXPECT_EQ(RUNTIME_CLASS(CStored)->m_nObjectSize, static_cast<int>(sizeof(CStored)));
  EXPECT_TRUE(stored.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_TRUE(stored.IsKindOf(RUNTIME_CLASS(CBase)));
  EXPECT_TRUE(stored.IsKindOf(RUNTIME_CLASS(CStored)));
  CMade made;
  EXPECT_FALSE(made.IsKindOf(RUNTIME_CLASS(CStored)));
  EXPECT_TRUE(RUNTIME_CLASS(CMade)->IsDerivedFrom(RUNTIME_CLASS(CBase)));
  EXPECT_FALSE(RUNTIME_CLASS(CBase)->IsDerivedFrom(RUNTIME_CLASS(CMade)));
}

TEST(Object, OnlyDynCreateAndSerialClassesCanBeCreatedAndOnlySerialStored) {
  // A class with DECLARE_DYNAMIC alone has no factory, so the answer is null and not an object of
  // some other class.
  EXPECT_EQ(RUNTIME_CLASS(CBase)->CreateObject(), nullptr);
  CObject* pMade = RUNTIME_CLASS(CMade)->CreateObject();
  ASSERT_NE(pMade, nullptr);
  EXPECT_EQ(pMade->GetRuntimeClass(), RUNTIME_CLASS(CMade));
  EXPECT_FALSE(pMade->IsSerializable());
  delete pMade;
  CObject* pStored = RUNTIME_CLASS(CStored)->CreateObject();
  ASSERT_NE(pStored, nullptr);
  EXPECT_TRUE(pStored->IsSerializable());
  EXPECT_EQ(RUNTIME_CLASS(CStored)->m_wSchema, VERSIONABLE_SCHEMA | 3);
  delete pStored;
}

TEST(Object, ClassLookUpByNameSeesOnlyTheGivenClasses) {
  // The array bounds the search: a class that exists in the program but is not listed here stays
  // unknown to FromName.
  CRuntimeClass* const allowed[] = {RUNTIME_CLASS(CMade), RUNTIME_CLASS(CStored)};
  EXPECT_EQ(CRuntimeClass::FromName("CStored", allowed, 2), RUNTIME_CLASS(CStored));
  EXPECT_EQ(CRuntimeClass::FromName("CMade", allowed, 2), RUNTIME_CLASS(CMade));
  EXPECT_EQ(CRuntimeClass::FromName("CBase", allowed, 2), nullptr);  // exists, but not given
  EXPECT_EQ(CRuntimeClass::FromName("CObject", allowed, 2), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName("cstored", allowed, 2), nullptr);
  // The count decides how much of the array is searched, so with 0 even a listed class is not
  // found.
  EXPECT_EQ(CRuntimeClass::FromName("CStored", allowed, 0), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName(NULL, allowed, 2), nullptr);
}

TEST(Object, DiagnosticsCheckWithoutSideEffectsBeyondTheirArguments) {
  int nCalls = 0;
  // The increment sits inside the macro: a build that dropped the argument would leave nCalls at 0
  // and fail the next check.
  VERIFY(++nCalls == 1);  // evaluated in every build
  EXPECT_EQ(nCalls, 1);
  CStored stored;
  ASSERT_VALID(&stored);
  ASSERT_KINDOF(CBase, &stored);
  TRACE("%s %d\n", CString("iz"), 3);
  TRACE0("satır\n");
  CObject* p = DEBUG_NEW CStored;
  delete p;
}
