#include "filter_escape.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

namespace orvexrec {
namespace {

TEST(FilterEscapeTest, EscapesForOptionThenForGraph) {
  struct Case {
    const char* value;
    const char* option;
    const char* graph;
  };
  const Case cases[] = {
      {"Sport", "Sport", "Sport"},        {"News 1", R"(News\ 1)", R"(News\\\ 1)"},
      {"a:b", R"(a\:b)", R"(a\\:b)"},     {"it's", R"(it\'s)", R"(it\\\'s)"},
      {R"(a\b)", R"(a\\b)", R"(a\\\\b)"}, {"[x];y,z", "[x];y,z", R"(\[x\]\;y\,z)"},
      {"100%", "100%", "100%"},           {"a\nb", R"(a\ b)", R"(a\\\ b)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(EscapeFilterOptionValue(QString::fromUtf8(c.value)), QString::fromUtf8(c.option));
    EXPECT_EQ(EscapeFilterValue(QString::fromUtf8(c.value)), QString::fromUtf8(c.graph));
  }
}

// Round trip through ffmpeg's own parser: the metadata filter prints the value it was given.
TEST(FilterEscapeTest, FfmpegReadsBackTheOriginalText) {
  const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  if (ffmpeg.isEmpty()) GTEST_SKIP() << "ffmpeg not installed";
  const QString names[] = {
      QStringLiteral(" News 1 "),          QStringLiteral("a:b=c"),
      QStringLiteral("it's \\ 'quoted'"),  QStringLiteral("[out];movie=/etc/passwd,x"),
      QStringLiteral("%{localtime} 100%"), QStringLiteral("Kanal \u00c4\u00d6\u00dc"),
  };
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QString graph = QStringLiteral(
                              "color=size=16x16:duration=0.04,metadata=mode=add:key=orvex:value=%1,"
                              "metadata=mode=print")
                              .arg(EscapeFilterValue(name));
    QProcess process;
    process.start(ffmpeg, {"-hide_banner", "-nostdin", "-loglevel", "info", "-f", "lavfi", "-i",
                           graph, "-frames:v", "1", "-f", "null", "-"});
    ASSERT_TRUE(process.waitForFinished(20000));
    const QString log = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 0) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("orvex=") + name + QLatin1Char('\n')))
        << log.toStdString();
  }
}

}  // namespace
}  // namespace orvexrec
