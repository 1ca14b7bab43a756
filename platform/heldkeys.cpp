// The application-wide filter that lets a held key act only once.
#include "heldkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace platform {

namespace {

bool ActsOnPress(int key) {
  switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Up:
      return true;
    default:
      return key >= Qt::Key_A && key <= Qt::Key_Z;
  }
}

class HeldKeyFilter final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (key && IsHeldKeyIgnored(*static_cast<QKeyEvent*>(event))) return true;
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

bool IsHeldKeyIgnored(const QKeyEvent& event) {
  if (!event.isAutoRepeat()) return false;
  // A translated answer letter outside A to Z still comes as a letter of text.
  const bool letter = event.text().size() == 1 && event.text().at(0).isLetter();
  return ActsOnPress(event.key()) || letter;
}

void IgnoreHeldKeys() {
  static QPointer<QObject> filter;  // goes with the application that owns it
  if (filter || !qApp) return;
  filter = new HeldKeyFilter(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace platform
