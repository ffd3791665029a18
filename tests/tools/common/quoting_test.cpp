/*
 * Tests the quoting of words for systemd and for the shell, and the reading back of both forms.
 * One list of awkward words runs through the tests: it is quoted and read back by the matching
 * reader, or passed through a real /bin/sh whose output is compared. Splitting is likewise
 * measured against the shell, except for lines in which the shell would expand something.
 */
#include "common/quoting.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace orvex::tools {
namespace {

// Characters that would be syntax to systemd or to the shell if they slipped through.
const QStringList kNastyWords = {
    QStringLiteral("051224_201000~Die (Sendung)~It's_$HOME_%h_`id`_\"q\";x.job"),
    QStringLiteral("$(touch pwned)"),
    QStringLiteral("'"),
    QStringLiteral("''\\'"),
    QStringLiteral("a b\tc"),
    QStringLiteral("*?[a]~&|<>#!"),
    QStringLiteral("\\\\\"\\"),
    QStringLiteral("%%%i$$$"),
    QStringLiteral(""),
};

TEST(QuoteSystemdWordTest, EscapesEverythingSystemdWouldInterpret) {
  const struct {
    QString word;
    QString quoted;
  } cases[] = {
      {QStringLiteral("/home/u/tasks/a b.job"), QStringLiteral("\"/home/u/tasks/a b.job\"")},
      {QStringLiteral("50%h"), QStringLiteral("\"50%%h\"")},
      {QStringLiteral("$HOME${X}"), QStringLiteral("\"$$HOME$${X}\"")},
      {QStringLiteral("a\"b\\c"), QStringLiteral("\"a\\\"b\\\\c\"")},
      {QStringLiteral("it's;`x`"), QStringLiteral("\"it's;`x`\"")},
      {QStringLiteral(""), QStringLiteral("\"\"")},
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteSystemdWord(c.word), c.quoted);
  EXPECT_EQ(SystemdCommandLine({QStringLiteral("/jt"), QStringLiteral("--run")}),
            QStringLiteral("\"/jt\" \"--run\""));
  // The round trip covers what the fixed cases above leave out, such as tabs and an empty word
  // between others.
  EXPECT_EQ(ReadSystemdCommandLine(SystemdCommandLine(kNastyWords)), kNastyWords);
  // The reader refuses what the quoting never writes: a single "%" or "$", a word without quotes,
  // the escape \n and a quote left open.
  for (const char* syntax : {"\"50%h\"", "\"$HOME\"", "bare", "\"\\n\"", "\"open"})
    EXPECT_FALSE(ReadSystemdCommandLine(QString::fromLatin1(syntax))) << syntax;
  // Outside ExecStart= systemd expands no variables: "$" stays single.
  EXPECT_EQ(QuoteUnitValue(QStringLiteral("PATH=$HOME/100%\"\\")),
            QStringLiteral("\"PATH=$HOME/100%%\\\"\\\\\""));
}

TEST(QuoteShellWordTest, ShellGetsBackEveryWordUnchanged) {
  // The shell's printf repeats its format for each further argument, so one call prints all the
  // words. The brackets keep an empty word visible as "[]" and show blanks at either end.
  QStringList command = {QStringLiteral("printf"), QStringLiteral("[%s]\\n")};
  command += kNastyWords;
  QProcess shell;
  shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), ShellCommandLine(command)});
  ASSERT_TRUE(shell.waitForFinished());
  ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
  QString expected;
  for (const QString& word : kNastyWords) expected += u'[' + word + QStringLiteral("]\n");
  EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()), expected);
}

// The words /bin/sh makes of a command line, printed one per line in brackets.
QString ShellWords(const QString& commandLine) {
  // The line is appended unquoted, so the shell itself does the splitting before printf sees the
  // words.
  QProcess shell;
  shell.start(QStringLiteral("/bin/sh"),
              {QStringLiteral("-c"), QStringLiteral("printf '[%s]\\n' ") + commandLine});
  // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and do not
  // compile in a function that returns a QString.
  EXPECT_TRUE(shell.waitForFinished());
  return QString::fromUtf8(shell.readAllStandardOutput());
}

TEST(SplitShellWordsTest, SplitsAsTheShellDoesAndExpandsNothing) {
  // Lines the shell expands nothing in, so that its words are the ones to match.
  const QStringList lines = {
      QStringLiteral("cat.sh '/path/my conf/epg.xml'"),
      QStringLiteral("e\\ f"),
      QStringLiteral("a\"b c\"d  'e''f' \"\" ''"),
      QStringLiteral("\"x\\\"y\\\\z\\q\" 'a\\b'"),
      QStringLiteral("\tone\\\ntwo  three\\\n four"),
      QStringLiteral("it\\'s \"it's\" 'say \"hi\"'"),
      QStringLiteral("--config=\"a b\"c"),
  };
  // For example, the third line holds four words: "ab cd" and "ef", each joined from adjoining
  // pieces, and two empty ones from the empty quotes. In the fifth, a backslash before a line
  // break vanishes with it, giving "onetwo", "three" and "four".
  for (const QString& line : lines) {
    QString error;
    const auto words = SplitShellWords(line, &error);
    ASSERT_TRUE(words) << line.toStdString() << ": " << error.toStdString();
    QString printed;
    for (const QString& word : *words) printed += u'[' + word + QStringLiteral("]\n");
    EXPECT_EQ(printed, ShellWords(line)) << line.toStdString();
  }
  QString error;
  // The expected words are written out here, since ShellWords would run the commands in this line,
  // reboot among them.
  EXPECT_EQ(SplitShellWords(QStringLiteral("tv_grab $(reboot) `id` ~ * $HOME"), &error),
            QStringList({"tv_grab", "$(reboot)", "`id`", "~", "*", "$HOME"}));
  // A line of blanks is a success with no words, unlike the failures below, which return no list
  // at all.
  EXPECT_EQ(SplitShellWords(QStringLiteral("  "), &error), QStringList());
  // In the last line the backslash escapes the second quote, so the word is still open at the end.
  // The error is cleared on each pass, or a message from the pass before would satisfy the check.
  for (const char* bad : {"a 'b", "a \"b", "a\\", "\"a\\\""}) {
    error.clear();
    EXPECT_FALSE(SplitShellWords(QString::fromLatin1(bad), &error)) << bad;
    EXPECT_FALSE(error.isEmpty());
  }
  // What ShellCommandLine quotes comes back word for word.
  EXPECT_EQ(SplitShellWords(ShellCommandLine(kNastyWords), &error), kNastyWords);
}

TEST(HasControlCharacterTest, FindsLineBreaksTabsAndDelete) {
  // The first word has blanks, quotes, "%" and "$" but no control character. Keep it first in the
  // list: "a b\tc" would fail here because of its tab.
  EXPECT_FALSE(HasControlCharacter(kNastyWords[0]));
  for (const QString& text : {QStringLiteral("a\nb"), QStringLiteral("a\rb"),
                              QStringLiteral("a\tb"), QStringLiteral("a\x7f")}) {
    EXPECT_TRUE(HasControlCharacter(text)) << text.toStdString();
  }
}

}  // namespace
}  // namespace orvex::tools
