#pragma once

#include <QDateTime>
#include <QString>

namespace orvex {

// yyMMdd_HHmmss, the stamp that starts every job, info and recording file name.
QString TaskStamp(const QDateTime& when);

}  // namespace orvex
