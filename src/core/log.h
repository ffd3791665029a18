#pragma once

#include <QString>

namespace orvex {

namespace platform {
class Clock;
}

// The journal "Orvex Start.log": one stamped line per call, appended and closed at once so the
// file is complete on disk after every line and other programs may read it at any time.
class Log {
 public:
  Log(const platform::Clock& clock, QString logFile);

  // A line that cannot be written is lost; the program goes on.
  void WriteLog(const QString& text) const;

 private:
  const platform::Clock& clock_;
  QString logFile_;
};

}  // namespace orvex
