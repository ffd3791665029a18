#pragma once

#include <QStringList>
#include <QTimer>

#include "platform/shell.h"

namespace orvex::platform {

// Records what was opened and answers as told; never starts a desktop program.
class FakeShell final : public Shell {
 public:
  OpenResult Open(const QString& fileOrAddress, std::function<void()> openerFailed = {}) override {
    opened << fileOrAddress;
    if (answer == OpenResult::kOpened && openerFails && openerFailed)
      QTimer::singleShot(0, std::move(openerFailed));
    return answer;
  }

  QStringList opened;
  OpenResult answer = OpenResult::kOpened;
  // The opener starts and then fails, as xdg-open does without a handler.
  bool openerFails = false;
};

}  // namespace orvex::platform
