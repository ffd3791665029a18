#pragma once

#include <QProcessEnvironment>
#include <QString>

#include "jt_environment.h"

namespace orvex::jt {

// Carries out a fired job: starts its application in its working folder and waits for it,
// then deletes the job when it asks for that. A job file missing before or after the run means
// the job was cancelled, and only its timer is removed; one registered anew meanwhile keeps it.
// A non-empty `token` that is not the job file's marks a firing of an earlier registration
// under the same name, which is ignored. Returns whether all went well.
bool RunJob(const QString& jobFile, const QString& token, const JtEnvironment& environment,
            const QProcessEnvironment& current, QString* error);

// The application's arguments from the job's parameter text: the text as written, in one
// argument, as a Windows program reads its command line. The program joins its arguments with a
// blank, so blanks, tabs and quotes reach it unchanged; split into words they would not.
QStringList ApplicationArguments(const QString& parameters);

}  // namespace orvex::jt
