/*
 * Turns the -board option, the ini settings and the kind of source into an ordered list of boards,
 * then takes the first whose lock file can be claimed. BoardCandidates claims nothing itself;
 * ClaimFreeBoard walks its list, and BoardsBusy words the answer when every entry is held. The key
 * of a board is what two recordings compete for.
 */
#include "boards.h"

#include <QUrl>

namespace orvexrec {
namespace {

constexpr int kMaxBoards = 5;  // Device and Device1..Device4; as many DVB adapters
const QString kCaptureSection = QStringLiteral("Capture");

Board CaptureBoard(const QString& device) {
  return {QStringLiteral("video:") + device, device, device, std::nullopt};
}

Board DvbBoard(int adapter) {
  return {QStringLiteral("dvb:%1").arg(adapter), QStringLiteral("DVB adapter %1").arg(adapter), {},
          adapter};
}

QString Device(const IniFile& ini, int board) {
  const QString key = board == 0 ? QStringLiteral("Device") : QStringLiteral("Device%1").arg(board);
  return ini.Value(kCaptureSection, key).trimmed();
}

int DvbAdapterSetting(const IniFile& ini) {
  bool ok = false;
  const int adapter = ini.Value(kCaptureSection, QStringLiteral("DvbAdapter")).toInt(&ok);
  return ok && adapter >= 0 ? adapter : 0;
}

}  // namespace

QList<Board> BoardCandidates(const RecOptions& options, const IniFile& ini,
                             const PresetSource& source,
                             const std::function<bool(int)>& dvbAdapterExists) {
  if (std::holds_alternative<NetworkChannel>(source)) return {};
  const int chosen = options.board.value_or(0);
  if (std::holds_alternative<DvbChannel>(source)) {
    // -board counts from 1 but adapters from 0, so -board:1 is adapter 0.
    if (chosen > 0) return {DvbBoard(chosen - 1)};
    const int first = DvbAdapterSetting(ini);
    QList<Board> boards{DvbBoard(first)};
    // The first adapter is listed without a probe, and the search ends at the first gap: with
    // DvbAdapter 2 and adapters 3 and 5 present, the list is 2, 3.
    for (int adapter = first + 1; boards.size() < kMaxBoards && dvbAdapterExists &&
                                  dvbAdapterExists(adapter);
         ++adapter)
      boards << DvbBoard(adapter);
    return boards;
  }
  if (chosen > 0) {
    QString device = Device(ini, chosen);
    if (device.isEmpty()) device = Device(ini, 0);
    if (device.isEmpty()) return {};
    return {CaptureBoard(device)};
  }
  QList<Board> boards;
  for (int board = 0; board < kMaxBoards; ++board) {
    const QString device = Device(ini, board);
    if (device.isEmpty()) continue;
    bool listed = false;
    for (const Board& other : boards) listed = listed || other.videoDevice == device;
    if (!listed) boards << CaptureBoard(device);
  }
  return boards;
}

Failure BoardsBusy(const QList<Board>& candidates) {
  if (candidates.size() == 1) return reasons::BoardRecording(candidates.first().label);
  return reasons::AllBoardsRecording(static_cast<int>(candidates.size()));
}

std::variant<Board, Failure> ClaimFreeBoard(const QList<Board>& candidates, const QString& folder,
                                            RecordingClaim& claim) {
  for (const Board& board : candidates) {
    QString error;
    bool held = false;
    // Encoding keeps the slashes of a device path from naming folders: the key "video:/dev/video0"
    // gives "board-video%3A%2Fdev%2Fvideo0.lock".
    const QString path =
        folder + QStringLiteral("/board-%1.lock")
                     .arg(QString::fromLatin1(QUrl::toPercentEncoding(board.key)));
    if (claim.Claim(path, &error, &held)) return board;
    // Only a lock held elsewhere leads on to the next board; a claim that fails for another reason
    // ends the search with its error.
    if (!held) return Failure{kExitDevice, error};
  }
  return BoardsBusy(candidates);
}

}  // namespace orvexrec
