// Our widgets as a screen reader sees them.
#include "accessibility.h"

#include <QTimer>

#include <chrono>

#include "controls.h"

namespace platform {

namespace {

QAccessibleInterface* DescribeOurWidgets(const QString&, QObject* object) {
  // Described is no QObject, so this casts across to the widget's other base; nullptr leaves the
  // object to Qt's other factories.
  auto* described = dynamic_cast<Described*>(object);
  return described ? described->Describe() : nullptr;
}

}  // namespace

void InstallDescriptions() {
  static const bool installed = [] {
    QAccessible::installFactory(DescribeOurWidgets);
    return true;
  }();
  (void)installed;
}

QAccessible::State ControlDescription::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // Only ever adds the focus: without the reader's focus, the state keeps what the widget itself
  // reports.
  if (control_ && control_->HasAccessibleFocus()) state.focusable = state.focused = true;
  return state;
}

QStringList ControlDescription::actionNames() const {
  return Clickable() ? QStringList{pressAction()} : QStringList{};
}

// The click is queued, so that a screen reader's call returns at once even when the click
// opens a box; by the time it runs a box may have opened, so it asks again.
void ControlDescription::doAction(const QString& action) {
  // Clickable comes before CanBeClicked because it also rules out a null control_.
  if (action != pressAction() || !Clickable() || !control_->CanBeClicked()) return;
  TControl* control = control_;
  // The lambda captures the control, not this description, which may be gone when the call runs.
  // With the widget as context, Qt drops the call if the widget is destroyed first.
  QMetaObject::invokeMethod(
      widget(),
      [control] {
        if (control->CanBeClicked()) control->Click();
      },
      Qt::QueuedConnection);
}

bool ControlDescription::Clickable() const { return control_ && control_->HasClickHandler(); }

QAccessibleInterface* DescribeAsHidden(QWidget* widget) {
  class Hidden final : public QAccessibleWidget {
   public:
    using QAccessibleWidget::QAccessibleWidget;
    QAccessible::State state() const override {
      QAccessible::State state = QAccessibleWidget::state();
      state.invisible = true;
      return state;
    }
  };
  return new Hidden(widget, QAccessible::Client);
}

Notification::Notification(QWidget& parent, const QString& text) : QWidget(&parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 1, 1);
  setAccessibleName(text);
  // Leaves the reader time to fetch the name, then the widget deletes itself; if the parent
  // deletes it sooner, the timer's call is dropped with it.
  QTimer::singleShot(std::chrono::seconds(10), this, &QObject::deleteLater);
}

QAccessibleInterface* Notification::Describe() {
  return new ControlDescription(this, [] { return QAccessible::Notification; });
}

void TellFocus(QWidget& widget) {
  QAccessibleEvent event(&widget, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

void TellFocusLeft(QWidget& widget) {
  QAccessible::State focused;
  // In a state change event the set bits name what changed, not the new value. The reader asks
  // state() for that, so the focus must already be taken away when this is called.
  focused.focused = true;
  QAccessibleStateChangeEvent event(&widget, focused);
  QAccessible::updateAccessibility(&event);
}

}  // namespace platform
