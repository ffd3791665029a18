#pragma once

#include <QStringList>

namespace orvex {

// The action after a recording; the value is the list index.
enum class ExitMode {
  NoAction = 0,
  CloseProgram = 1,
  SuspendToDisk = 2,
  Shutdown = 3,
  ShutdownForced = 4
};

inline const QStringList& ExitModeNames() {
  static const QStringList kNames{QStringLiteral("No Action"), QStringLiteral("Close Program"),
                                  QStringLiteral("Suspend to Disk"), QStringLiteral("Shutdown"),
                                  QStringLiteral("Shutdown (forced)")};
  return kNames;
}

}  // namespace orvex
