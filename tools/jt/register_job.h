#pragma once

#include <QLatin1StringView>
#include <QString>

#include "jt_environment.h"

namespace orvex::jt {

// What jt says when a job that asks to wake the PC (SystemRequired=1) is registered without a
// wake-up; the program looks for these words in jt's error output.
inline constexpr QLatin1StringView kWillNotWakeMarker{"will not wake the PC"};

// Registers the job of one job-tool command line: writes its job file and hands the firing to
// a systemd user timer, or to at where no user manager answers. On failure no job file is left
// and `error` says why. Returns whether the job is registered; `notice` is then non-empty when
// the job asked to wake the PC and its scheduler cannot.
bool RegisterJob(const QString& commandLine, const JtEnvironment& environment, QString* error,
                 QString* notice);

}  // namespace orvex::jt
