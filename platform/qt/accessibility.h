// What a screen reader is told of the window: each of our widgets describes itself, a control
// can hold the reader's focus without the keyboard's, and sentences come as notifications.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

#include <functional>

namespace platform {

class TControl;

// A widget of ours that tells a screen reader what it is.
class Described {
 public:
  virtual ~Described() = default;
  virtual QAccessibleInterface* Describe() = 0;
};

// Lets every Described widget describe itself; once, later calls do nothing.
void InstallDescriptions();

// A widget described by its role and its name (the widget's accessible name). A control can
// hold a screen reader's focus without the keyboard focus, and a control with a click handler
// has a press action that clicks it, exactly when a mouse click could.
class ControlDescription final : public QAccessibleWidget {
 public:
  ControlDescription(QWidget* widget, std::function<QAccessible::Role()> role,
                     TControl* control = nullptr)
      : QAccessibleWidget(widget), role_(std::move(role)), control_(control) {}

  QAccessible::Role role() const override { return role_(); }
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  bool Clickable() const;

  std::function<QAccessible::Role()> role_;
  TControl* control_;
};

// Only drawing: nothing a screen reader should present.
QAccessibleInterface* DescribeAsHidden(QWidget* widget);

// A sentence for a screen reader: a notification that shows for a moment and draws nothing.
// Each sentence gets one of its own, as a screen reader reads the name only when it comes to
// the event and would lose a sentence said over an earlier one.
class Notification final : public QWidget, public Described {
 public:
  Notification(QWidget& parent, const QString& text);
  QAccessibleInterface* Describe() override;
};

// Tells the reader that the widget has the focus.
void TellFocus(QWidget& widget);
// Tells the reader that the widget's state no longer says focused.
void TellFocusLeft(QWidget& widget);

}  // namespace platform
