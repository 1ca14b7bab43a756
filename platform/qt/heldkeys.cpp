// The application-wide filter that lets a held key act only once.
#include "heldkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <utility>

#include "keyboard.h"

namespace platform {

namespace {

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
    } else if (ui::RepeatIgnored(RuleKey(key)) && key.timestamp() != 0 &&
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
  return event.isAutoRepeat() && ui::RepeatIgnored(RuleKey(event));
}

// The filter installed last sees an event first: installed again, it comes before every window's
// keyboard made since.
void IgnoreHeldKeys() {
  static QPointer<QObject> filter;  // goes with the application that owns it
  if (!qApp) return;
  if (!filter) filter = new HeldKeyFilter(qApp);
  qApp->removeEventFilter(filter);
  qApp->installEventFilter(filter);
}

}  // namespace platform
