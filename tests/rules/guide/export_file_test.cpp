/*
 * Checks how the guide's comma-separated export file is split into records of five fields: title,
 * channel, date, time and duration. Each case feeds raw bytes to ReadExportRecords and compares
 * the result field by field. Lines that do not give exactly five fields are dropped, and the
 * reading goes on with the next line.
 */
#include "rules/guide/export_file.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// The name becomes part of the test's name, so it must be unique and hold just letters, digits or
// underscores.
struct ExportCase {
  const char* name;
  QByteArray content;
  QList<ExportRecord> records;
};

// The defaults are the fields that most cases share, so a case names just what differs.
ExportRecord Rec(const char* title, const char* channel = "News", const char* date = "24.12.2005",
                 const char* time = "20:15", const char* duration = "30") {
  return {QString::fromUtf8(title), QString::fromUtf8(channel), QString::fromUtf8(date),
          QString::fromUtf8(time), QString::fromUtf8(duration)};
}

class ExportFileTest : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ExportFileTest, ReadsTheRecords) {
  const ExportCase& c = GetParam();
  const QList<ExportRecord> records = ReadExportRecords(c.content);
  // The loop indexes both lists by the same number, so unequal sizes must end the test first.
  ASSERT_EQ(records.size(), c.records.size());
  for (qsizetype i = 0; i < records.size(); ++i) {
    for (int field = 0; field < 5; ++field) {
      EXPECT_EQ(records[i][field], c.records[i][field]) << "record " << i << " field " << field;
    }
  }
}

// Four commas alone make a valid record of five empty fields, while an empty line makes none. A
// last line cut off after three fields is dropped, as is one whose quote never closes. The byte
// order mark must not end up in the first title; its literal is split because the A after it would
// be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportFileTest,
    ::testing::Values(
        ExportCase{"CrLf",
                   "Late News,News,24.12.2005,20:15,30\r\nFilm,Arte,25.12.2005,21:00,90\r\n",
                   {Rec("Late News"), Rec("Film", "Arte", "25.12.2005", "21:00", "90")}},
        ExportCase{"Lf",
                   "Late News,News,24.12.2005,20:15,30\nB,News,24.12.2005,20:15,30\n",
                   {Rec("Late News"), Rec("B")}},
        ExportCase{"LastLineWithoutEnd",
                   "A,News,24.12.2005,20:15,30\r\nB,News,24.12.2005,20:15,30",
                   {Rec("A"), Rec("B")}},
        ExportCase{
            "QuotedCommas", "\"News, Night\",News,24.12.2005,20:15,30\r\n", {Rec("News, Night")}},
        ExportCase{"DoubledQuote",
                   "\"Say \"\"Hi\"\", then go\",News,24.12.2005,20:15,30\r\n",
                   {Rec("Say \"Hi\", then go")}},
        ExportCase{"QuotedChannelAndBlankBeforeQuote",
                   "A, \"Das Erste, HD\",24.12.2005,20:15,30\r\n",
                   {Rec("A", "Das Erste, HD")}},
        ExportCase{"NonAscii",
                   "Tatort: Münster – Ölspur,Das Erste,24.12.2005,20:15,90 min\r\n",
                   {Rec("Tatort: Münster – Ölspur", "Das Erste", "24.12.2005", "20:15", "90 min")}},
        ExportCase{"ByteOrderMark",
                   "\xEF\xBB\xBF"
                   "A,News,24.12.2005,20:15,30\r\n",
                   {Rec("A")}},
        ExportCase{"LastRecordCutShort", "A,News,24.12.2005,20:15,30\r\nB,News,24.12", {Rec("A")}},
        ExportCase{
            "QuoteLeftOpenAtTheEnd", "A,News,24.12.2005,20:15,30\r\n\"B, C,News", {Rec("A")}},
        ExportCase{"EmptyLinesAndBadLinesSkipped",
                   "\r\nA,News,24.12.2005,20:15,30\r\nonly,three,fields\r\n"
                   "x,y,24.12.2005,20:15,30,extra\r\nB,News,24.12.2005,20:15,30\r\n",
                   {Rec("A"), Rec("B")}},
        ExportCase{"EmptyFields", ",,,,\r\n", {Rec("", "", "", "", "")}},
        ExportCase{"EmptyFile", "", {}}),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orvex
