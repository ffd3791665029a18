/*
 * Reads the shipped HTML manual as plain text and checks that its pictures exist, its internal
 * links have targets and it mentions the topics users ask about. Each test loads the text anew
 * through one helper and searches it for literal attribute spellings or words; no HTML parser is
 * involved.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace orvex {
namespace {

const QString kManual = QStringLiteral(ORVEX_PROGRAM_DIR "/manual/manual.htm");

QString ManualText() {
  QFile file(kManual);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

TEST(ManualE2eTest, TheProgramFolderHoldsTheManualWithEveryPictureItShows) {
  const QString text = ManualText();
  ASSERT_FALSE(text.isEmpty()) << kManual.toStdString();
  const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
  int images = 0;
  for (const QRegularExpressionMatch& match : image.globalMatch(text)) {
    ++images;
    // Picture sources count as relative to the manual's own folder, so src="a.png" is looked up as
    // manual/a.png under the program folder.
    const QFileInfo file(QFileInfo(kManual).path() + QLatin1Char('/') + match.captured(1));
    EXPECT_TRUE(file.isFile() && file.size() > 0) << match.captured(1).toStdString();
  }
  // Without this floor the test would pass when the pattern matches nothing.
  EXPECT_GE(images, 2);
}

TEST(ManualE2eTest, EveryLinkInsideTheManualHasItsTarget) {
  const QString text = ManualText();
  const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
  for (const QRegularExpressionMatch& match : link.globalMatch(text)) {
    EXPECT_TRUE(text.contains(QStringLiteral("id=\"") + match.captured(1) + QLatin1Char('"')))
        << match.captured(1).toStdString();
  }
}

TEST(ManualE2eTest, CoversWhatUsersAskAbout) {
  const QString text = ManualText();
  for (const char* topic :
       {"Getting started", "Recording now", "Scheduling once and in series", "favourites",
        "front panel", "Exit actions and power", "settings dialog", "files the program keeps",
        "Troubleshooting", "no scheduler", "no printer", "no sensor", "group lp"}) {
    EXPECT_TRUE(text.contains(QLatin1String(topic), Qt::CaseInsensitive)) << topic;
  }
}

}  // namespace
}  // namespace orvex
