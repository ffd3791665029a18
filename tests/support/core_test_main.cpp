#include <gtest/gtest.h>

#include <QCoreApplication>

// Tests of the foundation and the rules need Qt Core only.
int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
