#pragma once

namespace orvex::platform {

// Qt's X11 backing store hands window contents to the X server through shared memory, and
// before it paints pixels again that it handed over that way it waits for a round trip to the
// server. The LCD copy repaints the same few cells every second, so each second paid two thread
// wake-ups for a few hundred bytes: the connection is opened without shared memory and sends
// the pixels over its socket instead. The choice is made for the connection alone: the
// environment variable Qt reads is set only while the application object opens it, so programs
// started later do not inherit it, and a value the user set is left as it was.
class X11ConnectionChoice {
 public:
  // Before the QApplication is made.
  X11ConnectionChoice();
  // Once it is made.
  void Opened();
  ~X11ConnectionChoice() { Opened(); }

  X11ConnectionChoice(const X11ConnectionChoice&) = delete;
  X11ConnectionChoice& operator=(const X11ConnectionChoice&) = delete;

 private:
  bool setHere_ = false;
};

}  // namespace orvex::platform
