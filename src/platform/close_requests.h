#pragma once

#include <QObject>

namespace orvex::platform {

// Requests from outside the program to end it (SIGTERM, SIGINT): the counterpart of a
// WM_CLOSE sent to the main window.
class CloseRequests : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 signals:
  void closeRequested();
};

}  // namespace orvex::platform
