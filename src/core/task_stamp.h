#pragma once

#include <QDateTime>
#include <QString>

namespace orvex {

// yyMMdd_HHmmss, the stamp that starts every job, info and recording file name.
QString TaskStamp(const QDateTime& when);

// Only names that start with a stamp (digits 1-6, "_", digits 8-13) are this program's job and
// info files; everything else in those folders belongs to someone else.
bool IsTaskFileName(const QString& name);

// Ties a task to its guide entry: the stamp of the programme start (before any extra time),
// "~" and the channel name as typed or chosen.
QString TaskKey(const QDateTime& programmeStart, const QString& channel);

}  // namespace orvex
