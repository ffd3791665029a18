#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "failures.h"
#include "imports.h"

namespace orvexrec {

struct ImportRequest {
  ImportKind kind = ImportKind::kM3u;
  QString source;  // a file, or for M3U also an http or https URL
  bool replace = false;
};

// "--import-dvb FILE" or "--import-m3u FILE_OR_URL", with "--replace" anywhere; nothing when
// the arguments ask for no import, a failure when they ask for one badly.
std::optional<std::variant<ImportRequest, Failure>> ParseImportOptions(const QStringList& args);

inline constexpr qint64 kMaxImportBytes = 16 * 1024 * 1024;
inline constexpr int kFetchTimeLimitMs = 30000;

// The bytes of a file or of an http(s) answer, within the size limit and, for a URL, the time
// limit.
std::variant<QByteArray, Failure> ReadImportSource(const QString& source,
                                                   qint64 sizeLimit = kMaxImportBytes,
                                                   int timeLimitMs = kFetchTimeLimitMs);

// Imports into the Orvex.ini at iniPath, written whole or not at all; the summary for
// standard output, or why nothing was changed.
std::variant<QString, Failure> RunImport(const ImportRequest& request, const QString& iniPath);

}  // namespace orvexrec
