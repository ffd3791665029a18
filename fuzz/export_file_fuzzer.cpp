// The guide export file: any bytes parse into records of five fields; a record that the export
// tool writes, whatever its title and channel hold, reads back as written (control characters
// are blanks in the file).
#include "export_file.h"
#include "fuzz_support.h"
#include "rules/guide/export_file.h"

namespace orvex {
namespace {

QString AsWritten(QString text) {
  for (QChar& c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
  }
  return text;
}

void CheckRoundTrip(fuzz::Fields& in) {
  cffav::ExportRecord written;
  written.title = in.Text();
  written.channel = in.Text();
  written.start = QDateTime(QDate(2026, 12, 22), QTime(in.Number(0, 23), in.Number(0, 59)));
  written.minutes = in.Number(0, 100000);
  const QByteArray file = (cffav::ExportLine(written) + QStringLiteral("\r\n")).toUtf8();

  const QList<ExportRecord> read = ReadExportRecords(file);
  FUZZ_CHECK(read.size() == 1, QString::fromUtf8(file));
  const ExportRecord& record = read.front();
  FUZZ_CHECK(record[0] == AsWritten(written.title), record[0]);
  FUZZ_CHECK(record[1] == AsWritten(written.channel), record[1]);
  FUZZ_CHECK(record[2] == written.start.toString(QStringLiteral("dd.MM.yyyy")), record[2]);
  FUZZ_CHECK(record[3] == written.start.toString(QStringLiteral("HH:mm")), record[3]);
  FUZZ_CHECK(record[4] == QString::number(written.minutes), record[4]);
}

void CheckAnyBytes(fuzz::Fields& in) {
  const QByteArray content = in.Bytes();
  const QList<ExportRecord> records = ReadExportRecords(content);
  // A record ends at a line end, so there are never more records than lines.
  FUZZ_CHECK(records.size() <= content.count('\n') + 1, QString::number(records.size()));
}

}  // namespace
}  // namespace orvex

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvex::fuzz::Fields in(data, size);
  if (in.Flag()) {
    orvex::CheckRoundTrip(in);
  } else {
    orvex::CheckAnyBytes(in);
  }
  return 0;
}
