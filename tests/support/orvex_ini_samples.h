#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include "core/text_lines.h"

namespace orvex::testing {

// Sample Orvex.ini files in fixtures/catalogue/, each beside its .names file: the presets,
// one a line, that the program's channel box and the recording tool both find in it.
inline constexpr const char* kOrvexIniSamples[] = {
    "presets_then_profile",
    "crlf",
    "no_presets",
    "presets_header_last",
    "inexact_headers",
    "bracketed_name_ends_list",
    "indented_header_is_skipped",
    "presets_to_end_of_file",
    "byte_order_mark",
    "windows_1252_and_utf8",
    "comment_is_a_name",
};

inline QString OrvexIniSamplePath(const QString& sample) {
  return QStringLiteral(ORVEX_FIXTURES_DIR "/catalogue/") + sample + QStringLiteral(".ini");
}

inline QStringList OrvexIniSampleNames(const QString& sample) {
  QFile file(QStringLiteral(ORVEX_FIXTURES_DIR "/catalogue/") + sample + QStringLiteral(".names"));
  return file.open(QIODevice::ReadOnly) ? TextFileLines(file.readAll()) : QStringList{"(missing)"};
}

}  // namespace orvex::testing
