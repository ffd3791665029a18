#include "platform/linux/x11_connection.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace orvex::platform {
namespace {

constexpr char kVariable[] = "QT_XCB_NO_MITSHM";

std::optional<QByteArray> Value() {
  if (!qEnvironmentVariableIsSet(kVariable)) return std::nullopt;
  return qgetenv(kVariable);
}

// The variable holds while the connection opens and is gone afterwards, so that programs
// started later see the environment the program was given; a value of the user's stays.
TEST(X11ConnectionChoiceTest, SetOnlyWhileOpeningAndNeverOverAValueOfTheUser) {
  struct Case {
    std::optional<QByteArray> given;
    QByteArray whileOpening;
  };
  const Case cases[] = {{std::nullopt, "1"}, {QByteArray("0"), "0"}, {QByteArray(""), ""}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.given ? test.given->constData() : "(unset)");
    if (test.given) {
      qputenv(kVariable, *test.given);
    } else {
      qunsetenv(kVariable);
    }
    {
      X11ConnectionChoice choice;
      EXPECT_EQ(Value(), test.whileOpening);
      choice.Opened();
      EXPECT_EQ(Value(), test.given);
    }
    EXPECT_EQ(Value(), test.given);
    // Left without Opened(), the choice still ends with the object.
    { X11ConnectionChoice choice; }
    EXPECT_EQ(Value(), test.given);
  }
  qunsetenv(kVariable);
}

}  // namespace
}  // namespace orvex::platform
