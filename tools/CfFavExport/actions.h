#pragma once

#include <QDateTime>
#include <QString>
#include <QTextStream>

#include "command_line.h"

namespace orvex::cffav {

// Carries out one invocation at the time `now`. Output for the user goes to `out`, warnings to
// `err`; on failure `error` holds a one-line reason and nothing half-done is left behind.
bool RunAction(const Invocation& invocation, const QDateTime& now, QTextStream& out,
               QTextStream& err, QString* error);

}  // namespace orvex::cffav
