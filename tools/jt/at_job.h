#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include "jt_environment.h"

namespace orvex::jt {

// at's -t form, [CC]YYMMDDhhmm with the century: 200512242010.
QString AtTimeArgument(QDate date, QTime time);

// The line at hands to /bin/sh when the job fires.
QString AtJobLine(const JtEnvironment& environment, const QString& jobName, const QString& token);

// Whether an at daemon runs the jobs at takes: its pid file names a live process called atd. at
// itself queues a job whether or not anything will ever run it.
bool AtDaemonRuns(const JtEnvironment& environment);

bool SubmitAtJob(const JtEnvironment& environment, const QString& jobName, const QString& token,
                 QDate date, QTime time, QString* error);

}  // namespace orvex::jt
