/*
 * These tests cover how a recording finds its capture board. BoardCandidates turns the options,
 * the ini file and the preset's source into an ordered list of boards, and ClaimFreeBoard takes
 * the first of them that no other recording holds. The claims live in a folder shared by the
 * recordings, and a RecordingClaim keeps its board until it is released.
 */
#include "boards.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace orvexrec {
namespace {

QStringList Labels(const QList<Board>& boards) {
  QStringList labels;
  for (const Board& board : boards) labels << board.label;
  return labels;
}

// An empty board number means the next free board.
RecOptions OnBoard(std::optional<int> board) {
  RecOptions options;
  options.source = Source::kTuner;
  options.board = board;
  return options;
}

TEST(BoardCandidatesTest, NextFreeBoardTriesEveryConfiguredBoardInOrder) {
  // Device1 repeats Device and must be listed once, Device3 is left out, and Device4 has spaces
  // around its value that must not reach the label.
  const IniFile ini = IniFile::Parse(QStringLiteral(
      "[Capture]\nDevice=/dev/video0\nDevice1=/dev/video0\nDevice2=/dev/video2\nDevice4= "
      "/dev/video4 \nDvbAdapter=1\n"));
  // Adapter 4 is missing, so the search that starts after DvbAdapter=1 stops at 3 and does not
  // reach 5. Adapter 1 is listed although this function denies it: the configured adapter is taken
  // without asking. Board 1 is DVB adapter 0, as boards count from one and adapters from zero.
  const auto adapters = [](int adapter) { return adapter == 2 || adapter == 3 || adapter == 5; };
  const struct {
    const char* name;
    std::optional<int> board;
    PresetSource source;
    QStringList labels;
  } cases[] = {
      {"analog, next free",
       std::nullopt,
       AnalogChannel{471.25},
       {"/dev/video0", "/dev/video2", "/dev/video4"}},
      {"analog, board 0", 0, AnalogChannel{}, {"/dev/video0", "/dev/video2", "/dev/video4"}},
      {"analog, board 2", 2, AnalogChannel{}, {"/dev/video2"}},
      // Board 3 has no device of its own: Device stands for it.
      {"analog, board 3", 3, AnalogChannel{}, {"/dev/video0"}},
      // DvbAdapter, then the adapters after it as far as they exist.
      {"dvb, next free",
       std::nullopt,
       DvbChannel{QStringLiteral("ZDF")},
       {"DVB adapter 1", "DVB adapter 2", "DVB adapter 3"}},
      {"dvb, board 1", 1, DvbChannel{QStringLiteral("ZDF")}, {"DVB adapter 0"}},
      {"network", std::nullopt, NetworkChannel{QStringLiteral("http://t/1")}, {}},
  };
  for (const auto& c : cases) {
    // Names the case in a failure message, since all cases share one expectation.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Labels(BoardCandidates(OnBoard(c.board), ini, c.source, adapters)), c.labels);
  }
  // The test picture needs no board at all.
  EXPECT_TRUE(BoardCandidates(OnBoard(std::nullopt), IniFile::Parse(QStringLiteral("[Capture]\n")),
                              AnalogChannel{}, adapters)
                  .isEmpty());
}

TEST(ClaimFreeBoardTest, EachRecordingTakesTheNextBoardUntilAllRecord) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const IniFile ini = IniFile::Parse(QStringLiteral("[Capture]\nDvbAdapter=0\n"));
  // Gives two boards: adapter 0 from the ini file and adapter 1, the only one reported to exist.
  const QList<Board> boards =
      BoardCandidates(OnBoard(std::nullopt), ini, DvbChannel{QStringLiteral("ZDF")},
                      [](int adapter) { return adapter == 1; });
  // Each claim stands for a recording of its own, so the first two must stay held while the third
  // looks for a board.
  RecordingClaim first, second, third;
  const auto one = ClaimFreeBoard(boards, folder.path(), first);
  ASSERT_TRUE(std::holds_alternative<Board>(one));
  EXPECT_EQ(std::get<Board>(one).dvbAdapter, 0);
  const auto two = ClaimFreeBoard(boards, folder.path(), second);
  ASSERT_TRUE(std::holds_alternative<Board>(two));
  EXPECT_EQ(std::get<Board>(two).dvbAdapter, 1);
  const auto none = ClaimFreeBoard(boards, folder.path(), third);
  ASSERT_TRUE(std::holds_alternative<Failure>(none));
  EXPECT_EQ(std::get<Failure>(none).exitCode, kExitDevice);
  EXPECT_EQ(std::get<Failure>(none).reason, QStringLiteral("all 2 boards are recording"));

  // A recording that ends frees its board for the next one.
  first.Release();
  // The claim that failed before can be used again. Adapter 1 is still held by the second claim,
  // so the freed adapter 0 is the one to get.
  const auto again = ClaimFreeBoard(boards, folder.path(), third);
  ASSERT_TRUE(std::holds_alternative<Board>(again));
  EXPECT_EQ(std::get<Board>(again).dvbAdapter, 0);

  // One board given by number: its own reason.
  RecordingClaim fourth;
  // With a single candidate the message names that board instead of counting them.
  const auto busy = ClaimFreeBoard({boards[1]}, folder.path(), fourth);
  EXPECT_EQ(std::get<Failure>(busy).reason, QStringLiteral("DVB adapter 1 is recording already"));
}

}  // namespace
}  // namespace orvexrec
