#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include "jt_environment.h"

namespace orvex::jt {

QString TimerUnitText(QDate date, QTime time, const QString& serviceName);
QString ServiceUnitText(const QStringList& command);

// Writes the .timer/.service pair of the job into the user's unit folder and enables the
// timer. On failure nothing of the pair is left behind.
bool InstallSystemdTimer(const JtEnvironment& environment, const QString& jobName, QDate date,
                         QTime time, QString* error);

// Disables the job's timer and deletes its unit files, if it has any; at jobs have none.
void RemoveSystemdTimer(const JtEnvironment& environment, const QString& jobName);

}  // namespace orvex::jt
