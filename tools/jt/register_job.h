#pragma once

#include <QString>

#include "jt_environment.h"

namespace orvex::jt {

// Registers the job of one job-tool command line: writes its job file and hands the firing to
// a systemd user timer, or to at where no user manager answers. On failure no job file is left
// and `error` says why. Returns whether the job is registered.
bool RegisterJob(const QString& commandLine, const JtEnvironment& environment, QString* error);

}  // namespace orvex::jt
