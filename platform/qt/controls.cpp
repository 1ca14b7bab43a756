// Controls on a scrollable, fixed-place client area. Each control's widget is a small Qt class
// of its own that draws it and hands its mouse and keys back to the control.
#include "controls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include <cmath>

#include "accessibility.h"
#include "application.h"
#include "formwindow.h"

namespace platform {

// --- TControl ---

TControl::TControl(TForm& form, QWidget& widget, std::string name, int left, int top, int width,
                   int height)
    : form_(form), widget_(widget), name_(std::move(name)) {
  widget_.setGeometry(left, top, width, height);
}

TControl::~TControl() = default;

int TControl::Left() const { return widget_.x(); }
int TControl::Top() const { return widget_.y(); }
int TControl::Width() const { return widget_.width(); }
int TControl::Height() const { return widget_.height(); }

void TControl::SetLeft(int left) {
  widget_.move(left, widget_.y());
  form_.ControlsChanged();
}

void TControl::SetTop(int top) {
  widget_.move(widget_.x(), top);
  form_.ControlsChanged();
}

void TControl::Resize(int width, int height) {
  widget_.resize(width, height);
  form_.ControlsChanged();
}

bool TControl::Visible() const { return !widget_.isHidden(); }

void TControl::SetVisible(bool visible) {
  if (Visible() == visible) return;
  widget_.setVisible(visible);
  form_.ControlsChanged();
}

void TControl::SetAccessibleName(const std::string& name) {
  widget_.setAccessibleName(QString::fromLatin1(name));
}

bool TControl::HasAccessibleFocus() const { return form_.AccessibleFocus() == this; }

bool TControl::CanBeClicked() const {
  return Visible() && !form_.Closed() && !QApplication::activeModalWidget() && !HandlerWaits();
}

void TControl::Click() {
  if (!onClick_) return;
  RunHandler(onClick_, [this] { form_.Handled(); });
}

// --- TImage ---

class TImage::View final : public QWidget, public Described {
 public:
  explicit View(QWidget& parent) : QWidget(&parent) { setFocusPolicy(Qt::NoFocus); }
  TImage* owner = nullptr;

  // A picture that can be clicked is a button to a screen reader; the others are pictures.
  QAccessibleInterface* Describe() override {
    TImage* image = owner;
    return new ControlDescription(
        this,
        [image] { return image->HasClickHandler() ? QAccessible::Button : QAccessible::Graphic; },
        image);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!owner->picture_) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, owner->picture_->Rendered(size(), devicePixelRatioF()));
  }
  // The control takes every click on it, so nothing beneath ever sees one. A click is a press
  // and a release of the left button, both on the control.
  void mousePressEvent(QMouseEvent* event) override {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) owner->Click();
  }

 private:
  bool pressed_ = false;
};

TImage::TImage(TForm& form, std::string name, int left, int top, int width, int height)
    : TImage(form, std::move(name), left, top, width, height, new View(form.Canvas())) {}

TImage::TImage(TForm& form, std::string name, int left, int top, int width, int height, View* view)
    : TControl(form, *view, std::move(name), left, top, width, height), view_(*view) {
  view_.owner = this;
}

void TImage::SetPicture(std::shared_ptr<const TPicture> picture) {
  picture_ = std::move(picture);
  view_.update();
}

void TImage::Repaint() { view_.repaint(); }

// --- TLabel ---

class TLabel::View final : public QWidget, public Described {
 public:
  View(QWidget& parent, const QFont& font, QColor background)
      : QWidget(&parent), background_(background) {
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
  }
  TLabel* owner = nullptr;

  QAccessibleInterface* Describe() override {
    TLabel* label = owner;
    return new ControlDescription(
        this,
        [label] { return label->statusLine_ ? QAccessible::StatusBar : QAccessible::StaticText; },
        label);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromLatin1(owner->caption_));
  }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }

 private:
  QColor background_;
};

TLabel::TLabel(TForm& form, std::string name, int left, int top, int width, int height,
               std::string caption, const QFont& font, QColor background)
    : TLabel(form, std::move(name), left, top, width, height, std::move(caption),
             new View(form.Canvas(), font, background)) {}

TLabel::TLabel(TForm& form, std::string name, int left, int top, int width, int height,
               std::string caption, View* view)
    : TControl(form, *view, std::move(name), left, top, width, height),
      view_(*view),
      caption_(std::move(caption)) {
  view_.owner = this;
  SetAccessibleName(caption_);
}

void TLabel::SetStatusLine() {
  statusLine_ = true;
  Form().SetStatusLine(*this);
}

void TLabel::SetCaption(const std::string& caption) {
  PrepareText();
  caption_ = caption;
  const QFontMetrics metrics(view_.font());
  const QFontMetricsF exact(view_.font());
  // An empty label keeps a small box, as an auto-sized label does; the height is the font's
  // whole cell, ascent and descent each rounded up.
  const int width = caption_.empty() ? 4 : metrics.horizontalAdvance(QString::fromLatin1(caption_));
  const int height = static_cast<int>(std::ceil(exact.ascent()) + std::ceil(exact.descent()));
  Resize(width, height);
  SetAccessibleName(caption_);
  view_.update();
}

// --- TButton ---

class TButton::View final : public QPushButton {
 public:
  View(QWidget& parent, const std::string& caption, const QFont& font)
      : QPushButton(QString::fromLatin1(caption), &parent) {
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { owner->Click(); });
  }
  TButton* owner = nullptr;

 protected:
  // Qt would move the focus off a button that is disabled or hidden, onto whatever button comes
  // next, and the next Space would press a button the player never chose. The form's keyboard
  // moves the focus, never Qt (the form takes the keys before any button sees them).
  bool focusNextPrevChild(bool) override { return true; }
  void focusInEvent(QFocusEvent* event) override {
    owner->Form().ButtonFocused(event->reason());
    QPushButton::focusInEvent(event);
  }
};

TButton::TButton(TForm& form, std::string name, int left, int top, int width, int height,
                 const std::string& caption, const QFont& font)
    : TButton(form, std::move(name), left, top, width, height,
              new View(form.Canvas(), caption, font)) {
  SetAccessibleName(caption);
}

TButton::TButton(TForm& form, std::string name, int left, int top, int width, int height,
                 View* view)
    : TControl(form, *view, std::move(name), left, top, width, height) {
  view->owner = this;
}

bool TButton::Enabled() const { return Widget().isEnabled(); }

void TButton::SetEnabled(bool enabled) {
  Widget().setEnabled(enabled);
  if (enabled) Form().ButtonChanged();
}

std::string TButton::Caption() const {
  return static_cast<const QPushButton&>(Widget()).text().toLatin1().toStdString();
}

// Only a button can hold the focus, so only a button shown again can take it back.
void TButton::SetVisible(bool visible) {
  TControl::SetVisible(visible);
  if (visible) Form().ButtonChanged();
}

void TButton::Click() {
  if (Enabled() && Visible()) TControl::Click();
}

}  // namespace platform
