/*
 * Checks the guide database against real SQLite files: how it is opened, how imports replace
 * stored programmes, how channels get presets, and how favourites and automatic tasks are kept.
 * Many tests write through one GuideDatabase, let it go out of scope and open the folder again, so
 * that they judge what is in the file and not what an object remembers. Some reach around the
 * class with a QSqlDatabase connection of their own, to build older schemas, to imitate a killed
 * import or to see the raw rows. Such a connection has to be released by its handles and queries
 * before its name is removed.
 */
#include "guide_database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>

namespace orvex::cffav {
namespace {

// Gives each test a fresh folder, so no database carries over from one test to the next. The error
// text is shared by the calls within a test and holds what a failed call last put there.
class GuideDatabaseTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  std::unique_ptr<GuideDatabase> Open(GuideDatabase::Mode mode) {
    return GuideDatabase::Open(dir_.path(), mode, &error_);
  }

  // Fills in the same description and category for each programme, so tests that care about time,
  // channel and title need not name them.
  static GuideProgramme Programme(const char* channel, const char* title, qint64 start,
                                  std::optional<qint64> stop) {
    return {QString::fromUtf8(channel),  QString::fromUtf8(title), start, stop,
            QStringLiteral("About it."), QStringLiteral("Film")};
  }

  QStringList Titles(qint64 now) {
    const auto guide = Open(GuideDatabase::Mode::ReadOnly);
    // A failed open comes back as a list with the reason in it. The comparison in the calling test
    // then fails and prints why, instead of showing an empty list.
    if (!guide) return {QStringLiteral("open failed: ") + error_};
    const QList<GuideProgramme> programmes = guide->ProgrammesNotEndedBy(now, &error_).value();
    QStringList titles;
    for (const GuideProgramme& p : programmes) {
      titles.append(p.title);
    }
    return titles;
  }

  QTemporaryDir dir_;
  QString error_;
};

TEST_F(GuideDatabaseTest, AMissingDatabaseIsNotCreatedByReading) {
  EXPECT_EQ(Open(GuideDatabase::Mode::ReadOnly), nullptr);
  EXPECT_TRUE(error_.contains(QStringLiteral("no guide database"))) << error_.toStdString();
  // Writing needs an existing database as well; the tests that start from an empty folder use
  // Mode::Create. The check after this one shows that neither attempt left a file behind.
  EXPECT_EQ(Open(GuideDatabase::Mode::ReadWrite), nullptr);
  EXPECT_FALSE(QFile::exists(GuideDatabasePath(dir_.path())));
}

TEST_F(GuideDatabaseTest, AFileThatIsNoDatabaseIsRefusedAndKept) {
  const QString path = GuideDatabasePath(dir_.path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The length is given because the text holds null bytes, at which a plain C string would end. It
  // counts 15 characters, 3 nulls, 18 more characters and the closing null, 37 in all. The same
  // size at the end shows that the refused file was not emptied or replaced.
  file.write("Standard Jet DB\0\0\0 not SQLite at all", 37);
  file.close();
  EXPECT_EQ(Open(GuideDatabase::Mode::ReadOnly), nullptr);
  EXPECT_TRUE(error_.contains(QStringLiteral("cannot read the guide database")))
      << error_.toStdString();
  EXPECT_EQ(QFile(path).size(), 37);
}

TEST_F(GuideDatabaseTest, OnlyProgrammesThatHaveNotEnded) {
  {
    const auto guide = Open(GuideDatabase::Mode::Create);
    ASSERT_NE(guide, nullptr) << error_.toStdString();
    // Read at time 1000, the end is exclusive: "Ends now" stops at 1000 and is out. On channel C
    // the open end from 999 closes at 1001 and is still running, while the one from 1001 has no
    // successor but has not started. On D the last programme started at 998, so it counts as over.
    // The result is in order of start: 900, 999, 1001, 1100.
    ASSERT_TRUE(guide->ImportProgrammes(
        {Programme("A", "Ended", 100, 200), Programme("A", "Ends now", 200, 1000),
         Programme("B", "Running", 900, 1100), Programme("B", "Coming", 1100, 1200),
         Programme("C", "Open end, running", 999, std::nullopt),
         Programme("C", "Open end, coming", 1001, std::nullopt),
         Programme("D", "Open end, started", 998, std::nullopt)},
        &error_))
        << error_.toStdString();
  }
  // An open end closes at the next start on its channel; the last one is over once started.
  EXPECT_EQ(Titles(1000),
            (QStringList{QStringLiteral("Running"), QStringLiteral("Open end, running"),
                         QStringLiteral("Open end, coming"), QStringLiteral("Coming")}));
}

TEST_F(GuideDatabaseTest, AnOpenEndClosesAtTheNextStartThatALaterImportBrings) {
  {
    const auto guide = Open(GuideDatabase::Mode::Create);
    ASSERT_NE(guide, nullptr) << error_.toStdString();
    // The start at 6000 is on another channel and must not close the open end on A. That takes the
    // second import, whose programme at 8000 becomes the stop of the one from 5000.
    ASSERT_TRUE(guide->ImportProgrammes({Programme("A", "Last of day 1", 5000, std::nullopt),
                                         Programme("B", "Other channel", 6000, 7000)},
                                        &error_));
    ASSERT_TRUE(guide->ImportProgrammes({Programme("A", "First of day 2", 8000, 9000)}, &error_));
  }
  const auto guide = Open(GuideDatabase::Mode::ReadOnly);
  ASSERT_NE(guide, nullptr) << error_.toStdString();
  const QList<GuideProgramme> programmes = guide->ProgrammesNotEndedBy(0, &error_).value();
  ASSERT_EQ(programmes.size(), 3);
  EXPECT_EQ(programmes[0].title, QStringLiteral("Last of day 1"));
  EXPECT_EQ(programmes[0].stop, 8000);
  EXPECT_EQ(programmes[2].stop, 9000);
}

TEST_F(GuideDatabaseTest, OfProgrammesWithTheSameChannelAndStartTheLastIsKept) {
  const auto guide = Open(GuideDatabase::Mode::Create);
  ASSERT_NE(guide, nullptr) << error_.toStdString();
  // Starts at a value no count can have, so an import that left it alone would be noticed.
  qsizetype replaced = -1;
  ASSERT_TRUE(guide->ImportProgrammes(
      {Programme("A", "First", 1000, 2000), Programme("B", "Other channel", 1000, 2000),
       Programme("A", "Second", 1000, 2000), Programme("A", "Third", 1000, 2500)},
      &error_, &replaced));
  // Three programmes share channel A and start 1000. Two of them give way and the last in the list
  // stays, with its own stop of 2500. Channel B has the same start but is a slot of its own.
  EXPECT_EQ(replaced, 2);
  const QList<GuideProgramme> programmes = guide->ProgrammesNotEndedBy(0, &error_).value();
  ASSERT_EQ(programmes.size(), 2);
  EXPECT_EQ(programmes[0].title, QStringLiteral("Third"));
  EXPECT_EQ(programmes[0].stop, 2500);
}

TEST_F(GuideDatabaseTest, ReadingRollsBackWhatAKilledImportLeft) {
  {
    const auto guide = Open(GuideDatabase::Mode::Create);
    ASSERT_NE(guide, nullptr) << error_.toStdString();
    ASSERT_TRUE(guide->ImportProgrammes({Programme("A", "Kept", 1000, 2000)}, &error_));
    ASSERT_TRUE(guide->AddFavourite(QStringLiteral("Kept"), &error_));
  }
  // A copy of the files taken in the middle of a transaction is what a kill leaves: the
  // database with pages already written and the journal that undoes them.
  QTemporaryDir killed;
  ASSERT_TRUE(killed.isValid());
  {
    // A connection with a name of its own stands in for the import that gets killed, apart from
    // the connection GuideDatabase uses.
    QSqlDatabase db =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("import"));
    db.setDatabaseName(GuideDatabasePath(dir_.path()));
    ASSERT_TRUE(db.open());
    QSqlQuery query(db);
    // A small page cache makes the transaction write into the database file before its end.
    ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA cache_size = 10")));
    ASSERT_TRUE(db.transaction());
    ASSERT_TRUE(query.exec(QStringLiteral("DELETE FROM programmes")));
    ASSERT_TRUE(
        query.prepare(QStringLiteral("INSERT INTO programmes (channel, title, start, stop, "
                                     "description) VALUES (?, ?, ?, ?, ?)")));
    // 2000 rows with 500 characters of description each come to about a million characters, far
    // more than ten pages can hold. SQLite therefore has to move changed pages to the file while
    // the transaction is open, with the old contents kept in the journal.
    for (int i = 0; i < 2000; ++i) {
      query.addBindValue(QStringLiteral("B"));
      query.addBindValue(QStringLiteral("Half imported"));
      query.addBindValue(i * 100);
      query.addBindValue(i * 100 + 50);
      query.addBindValue(QString(500, u'x'));
      ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }
    // Both files have to be copied before the rollback, which would restore the database and end
    // the journal. SQLite finds a journal by the database's name with "-journal" added, so the
    // names must stay the same in the new folder.
    for (const QString& name :
         {QStringLiteral("tvdaten.mdb"), QStringLiteral("tvdaten.mdb-journal")}) {
      ASSERT_TRUE(QFile::copy(QDir(dir_.path()).filePath(name), QDir(killed.path()).filePath(name)))
          << name.toStdString();
    }
    db.rollback();
    // The query is finished and the connection closed before the block ends. Both objects are then
    // gone when removeDatabase runs, as Qt asks; otherwise it warns that the connection is still
    // in use.
    query.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("import"));

  // Even a reader has to be able to undo the journal, which means writing to the file. Afterwards
  // neither the deletion nor any of the 2000 rows may show, and the journal must be gone.
  const auto guide = GuideDatabase::Open(killed.path(), GuideDatabase::Mode::ReadOnly, &error_);
  ASSERT_NE(guide, nullptr) << error_.toStdString();
  const auto programmes = guide->ProgrammesNotEndedBy(0, &error_);
  ASSERT_TRUE(programmes.has_value()) << error_.toStdString();
  ASSERT_EQ(programmes->size(), 1);
  EXPECT_EQ(programmes->front().title, QStringLiteral("Kept"));
  EXPECT_EQ(guide->Favourites(&error_).value(), QStringList{QStringLiteral("Kept")});
  EXPECT_FALSE(QFile::exists(QDir(killed.path()).filePath(QStringLiteral("tvdaten.mdb-journal"))));
}

TEST_F(GuideDatabaseTest, AnUpdatedGuideReplacesItsSpanPerChannel) {
  const auto guide = Open(GuideDatabase::Mode::Create);
  ASSERT_NE(guide, nullptr) << error_.toStdString();
  ASSERT_TRUE(guide->ImportProgrammes(
      {Programme("A", "Old 1", 1000, 2000), Programme("A", "Old 2", 2000, 3000),
       Programme("A", "Old 3", 3000, 4000), Programme("B", "Other channel", 2000, 3000)},
      &error_));
  // The new guide moves the 2000 slot to 2500 and keeps the rest of channel A.
  ASSERT_TRUE(guide->ImportProgrammes(
      {Programme("A", "New 2", 2500, 3000), Programme("A", "New 3", 3000, 4000)}, &error_));
  // The new guide starts on channel A at 2500, so what is stored from there on is replaced: "Old
  // 3" at 3000 gives way to "New 3". "Old 1" and "Old 2" start earlier and stay, the latter
  // although it runs until 3000. Channel B is not in the new guide and is left alone.
  const QList<GuideProgramme> programmes = guide->ProgrammesNotEndedBy(0, &error_).value();
  QStringList titles;
  for (const GuideProgramme& p : programmes) {
    titles.append(p.channel + u':' + p.title);
  }
  EXPECT_EQ(titles, (QStringList{QStringLiteral("A:Old 1"), QStringLiteral("A:Old 2"),
                                 QStringLiteral("B:Other channel"), QStringLiteral("A:New 2"),
                                 QStringLiteral("A:New 3")}));
}

TEST_F(GuideDatabaseTest, KeepsEveryTextAsGiven) {
  const auto guide = Open(GuideDatabase::Mode::Create);
  ASSERT_NE(guide, nullptr);
  // Quotes and SQL punctuation are values, never part of a statement.
  const GuideProgramme odd{QStringLiteral("Sport'; DROP TABLE programmes; --"),
                           QStringLiteral("The \"Late\" Show, Größte Hits"),
                           5000,
                           6000,
                           QStringLiteral("It's \"on\""),
                           QString()};
  // If the channel name were pasted into the SQL text, its quote would end the literal and the
  // rest would run as a statement. Reading the same text back shows that it was bound as a value.
  ASSERT_TRUE(guide->ImportProgrammes({odd}, &error_)) << error_.toStdString();
  const auto read = guide->ProgrammesNotEndedBy(0, &error_).value();
  ASSERT_EQ(read.size(), 1);
  EXPECT_EQ(read[0].channel, odd.channel);
  EXPECT_EQ(read[0].title, odd.title);
  EXPECT_EQ(read[0].stop, 6000);
  EXPECT_EQ(read[0].description, odd.description);
  EXPECT_TRUE(read[0].category.isEmpty());
}

// The rows as SQLite holds them, by a connection of the test's own; quote() shows NULL apart
// from an empty text.
QStringList StoredRows(const QString& folder, const QString& statement = {}) {
  QStringList rows;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rows"));
    db.setDatabaseName(GuideDatabasePath(folder));
    EXPECT_TRUE(db.open());
    QSqlQuery query(db);
    if (!statement.isEmpty()) {
      EXPECT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
    }
    EXPECT_TRUE(query.exec(QStringLiteral(
        "SELECT rowid, channel, title, start, quote(stop), quote(description), quote(category),"
        " quote(sub_title), quote(episode) FROM programmes ORDER BY rowid")));
    while (query.next()) {
      QStringList values;
      // The nine values have to match the columns of the SELECT above. A column added there
      // without raising this bound would be missing from the rows without an error.
      for (int i = 0; i < 9; ++i) values << query.value(i).toString();
      rows << values.join(u'|');
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("rows"));
  return rows;
}

TEST_F(GuideDatabaseTest, StoresEachValueAsGivenWithEmptyTextsAsNullInTheGuidesOrder) {
  const auto guide = Open(GuideDatabase::Mode::Create);
  ASSERT_NE(guide, nullptr) << error_.toStdString();
  GuideProgramme full{QStringLiteral("Das Erste"),
                      QStringLiteral("Tatort \U0001F3AC"),
                      2000,
                      3000,
                      QStringLiteral("Größte Fälle"),
                      QStringLiteral("Krimi")};
  // These two are set by name because the braces above end at the category. For "bare" they stay
  // empty, which is how their NULLs in the second row come about.
  full.subTitle = QStringLiteral("Teil 1");
  full.episode = QStringLiteral("S2 E5");
  const GuideProgramme bare{
      QStringLiteral("Das Erste"), QStringLiteral("Nachrichten"), 1000, std::nullopt, QString(),
      QStringLiteral("")};
  // "full" starts later than "bare" but gets rowid 1, so rows are stored in the order of the guide
  // and not by time. A null QString and an empty one both become NULL. The replaced programme on B
  // leaves no row and no gap: "Kept" has rowid 3.
  ASSERT_TRUE(guide->ImportProgrammes(
      {full, bare, Programme("B", "Replaced", 1000, 1500), Programme("B", "Kept", 1000, 1600)},
      &error_))
      << error_.toStdString();
  EXPECT_EQ(StoredRows(dir_.path()),
            (QStringList{
                QStringLiteral("1|Das Erste|Tatort \U0001F3AC|2000|3000|'Größte Fälle'|'Krimi'|"
                               "'Teil 1'|'S2 E5'"),
                QStringLiteral("2|Das Erste|Nachrichten|1000|NULL|NULL|NULL|NULL|NULL"),
                QStringLiteral("3|B|Kept|1000|1600|'About it.'|'Film'|NULL|NULL"),
            }));
}

TEST_F(GuideDatabaseTest, AnInsertSQLiteRefusesFailsTheImportWithItsReasonAndChangesNothing) {
  {
    const auto guide = Open(GuideDatabase::Mode::Create);
    ASSERT_NE(guide, nullptr) << error_.toStdString();
    ASSERT_TRUE(guide->ImportProgrammes({Programme("A", "Kept", 1000, 2000)}, &error_));
  }
  // The trigger makes SQLite itself refuse a row with a certain title. It is created once the
  // first guide is closed, and these rows are the state that must still hold after the failed
  // import.
  const QStringList before =
      StoredRows(dir_.path(),
                 QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON programmes WHEN "
                                "NEW.title = 'Refused' BEGIN SELECT RAISE(ABORT, 'no room'); END"));
  ASSERT_EQ(before.size(), 1);
  const auto guide = Open(GuideDatabase::Mode::ReadWrite);
  ASSERT_NE(guide, nullptr) << error_.toStdString();
  // "New" shares its slot with "Kept" and comes before the refused row. The import therefore has
  // to undo a replacement it already made, not merely stop at the failure.
  EXPECT_FALSE(guide->ImportProgrammes(
      {Programme("A", "New", 1000, 2000), Programme("A", "Refused", 3000, 4000)}, &error_));
  // The reason is the text from the trigger followed by the words of Qt's SQLite driver, as
  // QSqlError joins them.
  EXPECT_EQ(error_,
            QStringLiteral("cannot write the guide database %1: no room Unable to fetch row")
                .arg(QDir::toNativeSeparators(GuideDatabasePath(dir_.path()))));
  EXPECT_EQ(StoredRows(dir_.path()), before);
}

// The rows of --list-channels: id, the name the programmes carry, and the preset.
QStringList Rows(const QList<ChannelPreset>& channels) {
  QStringList rows;
  // Takes the first name of each channel, so a channel without names must not get here. The mark
  // at the end tells a preset set by hand from a matched one, also when the preset is empty.
  for (const ChannelPreset& row : channels) {
    rows << row.channel.id + u'|' + row.channel.names.first() + u'|' + row.preset +
                (row.byHand ? QStringLiteral("|by hand") : QString());
  }
  return rows;
}

// Sets the names alone; the other members of the list keep their defaults.
PresetList PresetsNamed(const QStringList& names) {
  PresetList presets;
  presets.names = names;
  return presets;
}

TEST_F(GuideDatabaseTest, AGuideOfTheFirstVersionIsReadAsItIsAndGainsTablesWhenWritten) {
  const QString path = GuideDatabasePath(dir_.path());
  const QStringList oldSchema = {
      QStringLiteral("CREATE TABLE programmes (channel TEXT NOT NULL, title TEXT NOT NULL, start "
                     "INTEGER NOT NULL, stop INTEGER, description TEXT, category TEXT, UNIQUE "
                     "(channel, start))"),
      QStringLiteral("CREATE INDEX programmes_by_stop ON programmes (stop)"),
      QStringLiteral("CREATE TABLE favourites (pattern TEXT NOT NULL UNIQUE COLLATE NOCASE)")};
  // Does two jobs. On the first call the file has size 0, so the old tables, one programme and
  // version number 1 are written. Later calls find a filled file and just read the schema. Each
  // call opens and removes its own connection.
  const auto schema = [&] {
    QStringList statements;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
    db.setDatabaseName(path);
    EXPECT_TRUE(db.open());
    {
      QSqlQuery query(db);
      if (statements.isEmpty() && QFile(path).size() == 0) {
        for (const QString& statement : oldSchema) EXPECT_TRUE(query.exec(statement));
        EXPECT_TRUE(query.exec(QStringLiteral(
            "INSERT INTO programmes (channel, title, start, stop) VALUES ('ARD', 'Tatort', 1000, "
            "2000)")));
        EXPECT_TRUE(query.exec(QStringLiteral("PRAGMA user_version = 1")));
      }
      // The indexes SQLite makes by itself for UNIQUE have no SQL text and are left out. The old
      // schema thus counts three statements: two tables and one index.
      EXPECT_TRUE(query.exec(
          QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY name")));
      while (query.next()) statements << query.value(0).toString();
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));
    return statements;
  };
  const QStringList before = schema();
  ASSERT_EQ(before.size(), 3);

  {
    const auto guide = Open(GuideDatabase::Mode::ReadOnly);
    ASSERT_NE(guide, nullptr) << error_.toStdString();
    // There is no channel table yet, so the channel comes from the programmes and its name serves
    // as its id. Presets and settings are likewise reported as empty, not as errors.
    EXPECT_EQ(Rows(guide->Channels(&error_).value()), QStringList{QStringLiteral("ARD|ARD|")});
    EXPECT_TRUE(guide->PresetsByChannelName(&error_).value().isEmpty());
    QString value;
    EXPECT_TRUE(guide->Setting(GuideDatabase::kPresetsSetting, &value, &error_));
    EXPECT_TRUE(value.isEmpty());
  }
  // Reading must leave the old schema exactly as it was; the upgrade is left to a guide opened for
  // writing.
  EXPECT_EQ(schema(), before);

  {
    const auto guide = Open(GuideDatabase::Mode::ReadWrite);
    ASSERT_NE(guide, nullptr) << error_.toStdString();
    // The channel is known from a programme of the old file alone, and it has to accept a preset
    // as soon as the tables are there.
    ASSERT_TRUE(
        guide->SetChannelPreset(QStringLiteral("ARD"), QStringLiteral("Das Erste HD"), &error_))
        << error_.toStdString();
    EXPECT_EQ(guide->PresetsByChannelName(&error_).value().value(QStringLiteral("ARD")),
              QStringLiteral("Das Erste HD"));
  }
  const QStringList after = schema();
  // The old tables gain columns; the channel, settings and automatic tasks' tables are new.
  const auto named = [](const QStringList& statements) {
    QStringList names;
    // Compares what stands before the first bracket, such as "CREATE TABLE programmes". The full
    // statements differ after the upgrade, because added columns change the stored text.
    for (const QString& statement : statements) names << statement.section(u'(', 0, 0).trimmed();
    return names;
  };
  for (const QString& name : named(before)) EXPECT_TRUE(named(after).contains(name));
  EXPECT_EQ(after.size(), before.size() + 4);
  const auto guide = Open(GuideDatabase::Mode::ReadOnly);
  ASSERT_NE(guide, nullptr) << error_.toStdString();
  const QList<GuideProgramme> programmes = guide->ProgrammesNotEndedBy(0, &error_).value();
  ASSERT_EQ(programmes.size(), 1);
  EXPECT_EQ(programmes[0].title, QStringLiteral("Tatort"));
  EXPECT_TRUE(programmes[0].subTitle.isEmpty());
}

TEST_F(GuideDatabaseTest, AGuideOfVersionTwoKeepsItsFavouritesUnmarkedWhenItGainsTheMark) {
  {
    const auto guide = Open(GuideDatabase::Mode::Create);
    ASSERT_NE(guide, nullptr) << error_.toStdString();
    ASSERT_TRUE(guide->AddFavourite(QStringLiteral("Tatort"), &error_));
  }
  {
    // Back to version 2: the columns and the table of version 3 go again.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v2"));
    db.setDatabaseName(GuideDatabasePath(dir_.path()));
    ASSERT_TRUE(db.open());
    {
      QSqlQuery query(db);
      // Takes a current database back by removing what version 3 added and then setting
      // user_version, the number SQLite keeps in the file for the application's use.
      for (const char* statement :
           {"DROP TABLE automatic_tasks", "ALTER TABLE favourites DROP COLUMN every_time",
            "ALTER TABLE programmes DROP COLUMN sub_title",
            "ALTER TABLE programmes DROP COLUMN episode", "PRAGMA user_version = 2"}) {
        ASSERT_TRUE(query.exec(QString::fromLatin1(statement))) << statement;
      }
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("v2"));
  }
  {
    const auto guide = Open(GuideDatabase::Mode::ReadOnly);
    ASSERT_NE(guide, nullptr) << error_.toStdString();
    const QList<Favourite> favourites = guide->FavouriteList(&error_).value();
    ASSERT_EQ(favourites.size(), 1);
    // The column for the mark and the table of automatic tasks are both missing here. A reader has
    // to report an unmarked favourite and an empty list without adding either.
    EXPECT_FALSE(favourites[0].everyTime);
    EXPECT_TRUE(guide->AutomaticTasks(&error_).value().isEmpty());
  }
  const auto guide = Open(GuideDatabase::Mode::ReadWrite);
  ASSERT_NE(guide, nullptr) << error_.toStdString();
  EXPECT_FALSE(guide->FavouriteList(&error_).value().value(0).everyTime);
  // The favourite is found without regard to case: it was stored as "Tatort". A pattern that is
  // not stored is an error and is not added by marking it.
  ASSERT_TRUE(guide->SetEveryTime(QStringLiteral("tatort"), true, &error_)) << error_.toStdString();
  EXPECT_TRUE(guide->FavouriteList(&error_).value().value(0).everyTime);
  EXPECT_FALSE(guide->SetEveryTime(QStringLiteral("Polizeiruf"), true, &error_));
  EXPECT_TRUE(error_.contains(QStringLiteral("not a favourite")));
}

TEST_F(GuideDatabaseTest, AddingAFavouriteAgainWithTheMarkMarksIt) {
  const auto guide = Open(GuideDatabase::Mode::Create);
  ASSERT_NE(guide, nullptr);
  ASSERT_TRUE(guide->AddFavourite(QStringLiteral("Tatort"), &error_));
  // Adding a stored favourite again succeeds if it brings the mark the favourite lacks, and
  // "TATORT" counts as the same one. The next call changes nothing, so it fails as a duplicate.
  // The count of two at the end shows that no second row was made.
  EXPECT_TRUE(guide->AddFavourite(QStringLiteral("TATORT"), &error_, true));
  EXPECT_FALSE(guide->AddFavourite(QStringLiteral("Tatort"), &error_, true));
  EXPECT_TRUE(error_.contains(QStringLiteral("already a favourite")));
  ASSERT_TRUE(guide->AddFavourite(QStringLiteral("Polizeiruf*"), &error_, true));
  const QList<Favourite> favourites = guide->FavouriteList(&error_).value();
  ASSERT_EQ(favourites.size(), 2);
  EXPECT_TRUE(favourites[0].everyTime && favourites[1].everyTime);
}

TEST_F(GuideDatabaseTest, AutomaticTasksAreRememberedMarkedAndForgotten) {
  const auto guide = Open(GuideDatabase::Mode::Create);
  ASSERT_NE(guide, nullptr);
  const AutomaticTask first{QStringLiteral("051224_201500~News 1"),
                            QStringLiteral("Tatort"),
                            QStringLiteral("Tatort"),
                            QStringLiteral("Der Fall"),
                            QStringLiteral("S1 E2"),
                            1000,
                            2000,
                            false};
  AutomaticTask second = first;
  second.taskKey = QStringLiteral("051225_201500~News 1");
  second.start = 3000;
  second.stop = 4000;
  // Stored later task first, but read back by start, so the task from 1000 comes first. The limit
  // of 0 forgets nothing.
  ASSERT_TRUE(guide->UpdateAutomaticTasks({second, first}, {}, 0, &error_)) << error_.toStdString();
  // Marks by key and passes no tasks. Those already stored must stay, with their subtitle and
  // episode, and the second must stay unmarked.
  ASSERT_TRUE(guide->UpdateAutomaticTasks({}, {first.taskKey}, 0, &error_));
  QList<AutomaticTask> tasks = guide->AutomaticTasks(&error_).value();
  ASSERT_EQ(tasks.size(), 2);
  EXPECT_EQ(tasks[0].taskKey, first.taskKey);
  EXPECT_TRUE(tasks[0].deletedByUser);
  EXPECT_EQ(tasks[0].subTitle, QStringLiteral("Der Fall"));
  EXPECT_EQ(tasks[0].episode, QStringLiteral("S1 E2"));
  EXPECT_FALSE(tasks[1].deletedByUser);
  // With a limit of 2500 the task from 1000 to 2000 is forgotten, even though it carries the
  // user's mark. The one from 3000 to 4000 stays.
  ASSERT_TRUE(guide->UpdateAutomaticTasks({}, {}, 2500, &error_));
  tasks = guide->AutomaticTasks(&error_).value();
  ASSERT_EQ(tasks.size(), 1);
  EXPECT_EQ(tasks[0].taskKey, second.taskKey);
}

TEST_F(GuideDatabaseTest, ChannelsKeepTheirPresetsAcrossImportsAndHandMadeOnesStay) {
  const auto guide = Open(GuideDatabase::Mode::Create);
  ASSERT_NE(guide, nullptr) << error_.toStdString();
  GuideImport first;
  // Three kinds of channel meet here: two declared with programmes, one that has programmes but no
  // declaration and so gets its name as id, and one declared without programmes, which is listed
  // all the same.
  first.programmes = {Programme("Das Erste", "Tatort", 1000, 2000),
                      Programme("KiKA", "Sandmann", 1000, 2000),
                      Programme("undeclared.id", "Mystery", 1000, 2000)};
  first.channels = {{QStringLiteral("ard.de"), {QStringLiteral("Das Erste")}},
                    {QStringLiteral("kika.de"), {QStringLiteral("KiKA")}},
                    {QStringLiteral("quiet.de"), {QStringLiteral("Quiet HD")}}};
  // A match disregards "HD" on either side: the channel "Das Erste" gets the preset "Das Erste
  // HD", and the channel "Quiet HD" gets "Quiet".
  first.presets = PresetsNamed({QStringLiteral("Das Erste HD"), QStringLiteral("Quiet")});
  ASSERT_TRUE(guide->Import(first, &error_)) << error_.toStdString();
  EXPECT_EQ(Rows(guide->Channels(&error_).value()),
            (QStringList{QStringLiteral("ard.de|Das Erste|Das Erste HD"),
                         QStringLiteral("kika.de|KiKA|"), QStringLiteral("quiet.de|Quiet HD|Quiet"),
                         QStringLiteral("undeclared.id|undeclared.id|")}));

  ASSERT_TRUE(guide->SetChannelPreset(QStringLiteral("kika.de"), QStringLiteral("Kids"), &error_));
  // An empty preset is a choice too. It takes away the match with "Das Erste HD" and counts as
  // made by hand, so the next import must not bring the match back.
  ASSERT_TRUE(guide->SetChannelPreset(QStringLiteral("ard.de"), QString(), &error_));
  EXPECT_FALSE(guide->SetChannelPreset(QStringLiteral("zdf.de"), QStringLiteral("ZDF"), &error_));
  EXPECT_TRUE(error_.contains(QStringLiteral("no channel \"zdf.de\""))) << error_.toStdString();

  // A new day's guide without the quiet channel, matched to presets that now name KiKA too.
  GuideImport second;
  second.programmes = {Programme("Das Erste", "Tagesschau", 3000, 4000),
                       Programme("KiKA", "Logo", 3000, 4000)};
  second.channels = {first.channels[0], first.channels[1]};
  second.presets = PresetsNamed(
      {QStringLiteral("Das Erste HD"), QStringLiteral("KiKA"), QStringLiteral("Quiet")});
  // The quiet channel goes, since it is no longer declared and has no programmes. The undeclared
  // one stays, because its programme from the first import is still stored. KiKA keeps "Kids"
  // although a preset with its own name is now on offer.
  ASSERT_TRUE(guide->Import(second, &error_)) << error_.toStdString();
  EXPECT_EQ(Rows(guide->Channels(&error_).value()),
            (QStringList{QStringLiteral("ard.de|Das Erste||by hand"),
                         QStringLiteral("kika.de|KiKA|Kids|by hand"),
                         QStringLiteral("undeclared.id|undeclared.id|")}));
  // The map is keyed by the channel's name, not its id, and leaves out channels whose preset is
  // empty. Das Erste and the undeclared channel are therefore missing.
  EXPECT_EQ(guide->PresetsByChannelName(&error_).value(),
            (QHash<QString, QString>{{QStringLiteral("KiKA"), QStringLiteral("Kids")}}));

  // Without presets an import leaves the matches alone.
  ASSERT_TRUE(guide->UsePresets(QStringLiteral("/tv/Orvex.ini"),
                                PresetsNamed({QStringLiteral("undeclared.id")}), &error_));
  ASSERT_TRUE(guide->ImportProgrammes({Programme("KiKA", "Logo", 5000, 6000)}, &error_));
  EXPECT_EQ(guide->PresetsByChannelName(&error_).value().value(QStringLiteral("undeclared.id")),
            QStringLiteral("undeclared.id"));
  QString file;
  ASSERT_TRUE(guide->Setting(GuideDatabase::kPresetsSetting, &file, &error_));
  EXPECT_EQ(file, QStringLiteral("/tv/Orvex.ini"));
}

TEST_F(GuideDatabaseTest, AnImportCanDropWhatEndedBeforeADay) {
  const auto guide = Open(GuideDatabase::Mode::Create);
  ASSERT_NE(guide, nullptr) << error_.toStdString();
  ASSERT_TRUE(guide->ImportProgrammes(
      {Programme("A", "Old", 100, 200), Programme("A", "Open, then next", 300, std::nullopt),
       Programme("A", "Ends at the limit", 900, 1000),
       Programme("B", "Open, last", 400, std::nullopt)},
      &error_));
  GuideImport import;
  import.programmes = {Programme("C", "New", 5000, 6000)};
  import.dropEndedBefore = 1000;
  ImportResult result;
  // A stop before 1000 is dropped, a stop at 1000 is kept. "Old" ended at 200. The open end from
  // 300 closes at 900, the next start on A, so it goes as well. The one on B has no successor and
  // began before the limit, so it counts as ended. That makes three.
  ASSERT_TRUE(guide->Import(import, &error_, &result)) << error_.toStdString();
  EXPECT_EQ(result.dropped, 3);
  // Reading from time 0 would show any programme with a stored end after that, so the two titles
  // left confirm the count.
  EXPECT_EQ(Titles(0), (QStringList{QStringLiteral("Ends at the limit"), QStringLiteral("New")}));
}

TEST_F(GuideDatabaseTest, FavouritesAreKeptOnceWithoutRegardToCase) {
  const auto guide = Open(GuideDatabase::Mode::Create);
  ASSERT_NE(guide, nullptr);
  // The blanks around the pattern are cut off before it is stored, as the list below shows.
  // Without that, the same favourite could be kept twice.
  EXPECT_TRUE(guide->AddFavourite(QStringLiteral(" Tom, Jerry* "), &error_));
  EXPECT_TRUE(guide->AddFavourite(QStringLiteral("The \"Late\" Show"), &error_));
  EXPECT_FALSE(guide->AddFavourite(QStringLiteral("tom, jerry*"), &error_));
  EXPECT_TRUE(error_.contains(QStringLiteral("already a favourite")));
  // Nothing is left of this pattern once the blanks are cut off, and an empty favourite is
  // refused.
  EXPECT_FALSE(guide->AddFavourite(QStringLiteral("  "), &error_));
  // The list keeps the order in which the favourites were added; sorted by name, "The" would come
  // before "Tom".
  EXPECT_EQ(guide->Favourites(&error_).value(),
            (QStringList{QStringLiteral("Tom, Jerry*"), QStringLiteral("The \"Late\" Show")}));
  EXPECT_TRUE(guide->RemoveFavourite(QStringLiteral("Tom, Jerry*"), &error_));
  // Removing a favourite a second time is an error, so a caller can tell that nothing was removed.
  // The other favourite is not touched.
  EXPECT_FALSE(guide->RemoveFavourite(QStringLiteral("Tom, Jerry*"), &error_));
  EXPECT_TRUE(error_.contains(QStringLiteral("not a favourite")));
  EXPECT_EQ(guide->Favourites(&error_).value(), QStringList{QStringLiteral("The \"Late\" Show")});
}

}  // namespace
}  // namespace orvex::cffav
