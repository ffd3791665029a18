#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace orvex::jt {

// One job as the Orvex Start program asks for it on jt's standard input.
struct JobCommand {
  QString application;
  QString workingDirectory;
  QString parameters;
  bool deleteWhenDone = false;
  bool systemRequired = false;
  bool disabled = false;
  QDate startDate;
  QTime startTime;
  QString account;
  QString password;
  QString jobName;
};

struct ParsedJobCommand {
  std::optional<JobCommand> command;
  QString error;  // why the line was refused; never holds the password
};

// Reads one line of the form
//   [jt.exe ]/sj applicationname="APP"/sj workingdirectory="DIR" parameters="PARAMS"
//   DeleteWhenDone=1 SystemRequired=1 /ctj disabled=0 type=once startdate=MM/DD/YYYY
//   starttime=HH:MM /sc "ACCOUNT" "PASSWORD" /saj JOBNAME
ParsedJobCommand ParseJobCommandLine(const QString& line);

// A job name becomes a file name in the task folder, so it must stay inside it.
QString JobNameProblem(const QString& jobName);

}  // namespace orvex::jt
