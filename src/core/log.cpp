/*
 * Stamps each text with the clock's time and appends it to the journal as UTF-8.
 */
#include "core/log.h"

#include "platform/clock.h"
#include "platform/files.h"

namespace orvex {

// The clock is held by reference and must outlive the Log.
Log::Log(const platform::Clock& clock, QString logFile)
    : clock_(clock), logFile_(std::move(logFile)) {}

void Log::WriteLog(const QString& text) const {
  const QString line = clock_.Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                       QStringLiteral(": ") + text + QStringLiteral("\r\n");
  platform::files::Append(logFile_, line.toUtf8());
}

}  // namespace orvex
