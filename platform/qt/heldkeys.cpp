// The application-wide filter that lets a held key act only once.
#include "heldkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <utility>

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

// An X server repeats a held key as a release and a press at the same moment. Qt tells them
// from a real release by looking for the press in its queue; on a busy machine the press may
// not be there yet, and the repeat comes as a fresh press. A press at the very moment of the
// same key's release is such a repeat.
class HeldKeyFilter final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease) return QObject::eventFilter(watched, event);
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (IsHeldKeyIgnored(key)) return true;
    if (!press) {
      released_ = {key.key(), key.timestamp()};
    } else if (ActsOnPress(key.key()) && key.timestamp() != 0 &&
               released_ == std::pair{key.key(), key.timestamp()}) {
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::pair<int, quint64> released_{0, 0};  // the key last released, and when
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
