#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace orvex::testing {

// The info file of the favourite News: Night/Edition made with 5 and 10 extra minutes.
inline constexpr char kNewsInfoFile[] = "051224_201000~News~News__Night_Edition.inf";
// An info file that ends after line 15.
inline constexpr char kShortInfoFile[] = "051225_083000~Composite~Morning.inf";

inline QString SchedulingFixture(const char* name) {
  return QStringLiteral(ORVEX_SCHEDULING_FIXTURES "/") + QString::fromUtf8(name);
}

inline QByteArray SchedulingFixtureContent(const char* name) {
  QFile file(SchedulingFixture(name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace orvex::testing
