/*
 * Supplies the name lists whose positions serve as indexes. The three fixed lists are built on
 * first use and handed out by reference, while the profile list is put together anew on each call
 * from a copy of the fixed names and the names in the settings.
 */
#include "recording/catalogue.h"

#include "app/settings.h"

namespace orvex {

namespace {
constexpr int kExtraProfiles = 9;
}

const QStringList& SourceNames() {
  static const QStringList kNames{QStringLiteral("Tuner"), QStringLiteral("Composite"),
                                  QStringLiteral("S-Video")};
  return kNames;
}

const QStringList& BoardNames() {
  static const QStringList kNames{QStringLiteral("Next free board"), QStringLiteral("Board #1"),
                                  QStringLiteral("Board #2"), QStringLiteral("Board #3"),
                                  QStringLiteral("Board #4")};
  return kNames;
}

const QStringList& FixedProfileNames() {
  static const QStringList kNames{QStringLiteral("(default)"), QStringLiteral("DVD"),
                                  QStringLiteral("HALFD1"), QStringLiteral("SVCD"),
                                  QStringLiteral("VCD")};
  return kNames;
}

QStringList ProfileNames(const Settings& settings) {
  QStringList names = FixedProfileNames();
  for (int number = 1; number <= kExtraProfiles; ++number) {
    const QString name = settings.ReadProfileSetting(
        QStringLiteral("Names"), QStringLiteral("Profile") + QString::number(number), QString());
    // An empty name leaves no gap: with only Profile1 and Profile3 set, Profile3 gets index 6,
    // right after Profile1 at 5.
    if (!name.isEmpty()) names << name;
  }
  return names;
}

}  // namespace orvex
