#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

#include "failures.h"
#include "ini_file.h"
#include "options.h"
#include "preset.h"
#include "stop_file.h"

namespace orvexrec {

// One capture board or DVB adapter a recording may take.
struct Board {
  QString key;          // the name of its claim, one per board
  QString label;        // for reasons: "/dev/video1", "DVB adapter 1"
  QString videoDevice;  // a capture board's device
  std::optional<int> dvbAdapter;
};

// The boards a recording of the source may use, in the order they are tried. -board:N is that
// board alone; "Next free board" (-board:0 or none) is for a DVB channel adapter DvbAdapter,
// then the next ones that exist, and for an analog source Device, then Device1..Device4, each
// device once. Network streams and the test picture (no device at all) take no board.
QList<Board> BoardCandidates(const RecOptions& options, const IniFile& ini,
                             const PresetSource& source,
                             const std::function<bool(int)>& dvbAdapterExists);

// Why no board was free: the one board's own reason, else "all N boards are recording".
Failure BoardsBusy(const QList<Board>& candidates);

// Claims the first of the candidates that no recording of this user holds, in folder. The
// claim is an flock on a file of its own, which ends with the process however it ends.
std::variant<Board, Failure> ClaimFreeBoard(const QList<Board>& candidates, const QString& folder,
                                            RecordingClaim& claim);

}  // namespace orvexrec
