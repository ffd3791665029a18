/*
 * Checks how the lines of a settings file become a list of preset names and a lookup from
 * lower-cased guide id to preset name. The first test parses lines held in memory; the second goes
 * through a file on disk and looks at the reasons given when no presets come out.
 */
#include "presets_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace orvex::cffav {
namespace {

TEST(PresetsFileTest, PresetsAsTheChannelBoxListsThemWithTheirTvgIds) {
  const QStringList lines = QString::fromUtf8(
                                "; OrvexRec settings\n"
                                "[PRESETS]\n"
                                " Das Erste HD = http://iptv/1.ts\n"
                                "ZDF=http://iptv/2.ts\n"
                                "Arte=dvb:Arte\n"
                                "[DVD]\n"
                                "Width=720\n"
                                "[Imported]\n"
                                "Das Erste HD=m3u\n"
                                "[tvgids]\n"
                                "; NAME=ID\n"
                                "Das Erste HD = DasErste.de\n"
                                "ZDF=\n"
                                "Gone=gone.de\n"
                                "Arte=DasErste.de\n"
                                "[Other]\n"
                                "ZDF=zdf.de\n")
                                .split(u'\n');
  const PresetList presets = PresetsFromLines(lines);
  EXPECT_EQ(presets.names, (QStringList{QStringLiteral("Das Erste HD"), QStringLiteral("ZDF"),
                                        QStringLiteral("Arte")}));
  // Only one id survives. ZDF has an empty id, Gone is no preset, Arte repeats an id that the
  // first preset already holds, and zdf.de stands in a different section.
  EXPECT_EQ(
      presets.presetByTvgId,
      (QHash<QString, QString>{{QStringLiteral("daserste.de"), QStringLiteral("Das Erste HD")}}));
}

TEST(PresetsFileTest, AFileWithoutPresetsIsAReason) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = QDir(dir.path()).filePath(QStringLiteral("Orvex.ini"));
  QString error;
  // The file has not been created yet, so this is the unreadable case.
  EXPECT_FALSE(ReadPresetsFile(path, &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("cannot read the presets file")))
      << error.toStdString();

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A line with no name before the equals sign does not count as a preset, and Width belongs to
  // another section, so nothing is left to list.
  file.write("[PRESETS]\r\n=471.25\r\n[DVD]\r\nWidth=720\r\n");
  file.close();
  EXPECT_FALSE(ReadPresetsFile(path, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("lists no presets"))) << error.toStdString();
}

}  // namespace
}  // namespace orvex::cffav
