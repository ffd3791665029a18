#pragma once

#include <QStringList>

#include "platform/shell.h"

namespace orvex::platform {

// Records what was opened and answers as told; never starts a desktop program.
class FakeShell final : public Shell {
 public:
  bool Open(const QString& fileOrAddress) override {
    opened << fileOrAddress;
    return answer;
  }

  QStringList opened;
  bool answer = true;
};

}  // namespace orvex::platform
