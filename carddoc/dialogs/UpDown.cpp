/*
 * Provides two arrow buttons that step the number in a line edit it holds by reference, so that
 * edit must outlive the widget. Clicking an arrow, or pressing Up or Down in the edit (caught by
 * an event filter installed on the edit), calls Step. Step reads the clamped position, adds the
 * delta, writes the clamped result back and then calls OnClick. The buttons auto-repeat and take
 * no focus.
 */
#include "carddoc/dialogs/UpDown.h"

#include "foundation/dialogs/EVerify.h"
#include "platform/rtl/EventBoundary.h"

#include <algorithm>

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

TUpDown::TUpDown(QLineEdit& associate, int32_t low, int32_t high, QWidget* parent)
    : QWidget(parent), FAssociate(associate), FLow(low), FHigh(high) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FUp = new QToolButton(this);
    FUp->setArrowType(Qt::UpArrow);
    FDown = new QToolButton(this);
    FDown->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {FUp, FDown}) {
        // No focus, so the caret stays in the edit while the arrows are clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        layout->addWidget(button);
    }
    connect(FUp, &QToolButton::clicked, this, [this] { RunEventHandler(this, [this] { Step(1); }); });
    connect(FDown, &QToolButton::clicked, this, [this] { RunEventHandler(this, [this] { Step(-1); }); });
    associate.installEventFilter(this);
}

TUpDown::TUpDown(TEditNumber& associate, int32_t low, int32_t high, QWidget* parent)
    : TUpDown(static_cast<QLineEdit&>(associate), low, high, parent) {
    associate.SetLow(low);
    associate.SetHigh(high);
}

int32_t TUpDown::Position() const {
    bool ok = false;
    const int32_t value = FAssociate.text().trimmed().toInt(&ok);
    // With a range of 1..10, "25" gives 10 and an empty or non-numeric text gives 1.
    return ok ? std::clamp(value, FLow, FHigh) : FLow;
}

void TUpDown::SetPosition(int32_t position) {
    const int32_t value = std::clamp(position, FLow, FHigh);
    // A number edit gets SetValue; any other edit gets the plain text.
    if (auto* number = qobject_cast<TEditNumber*>(&FAssociate))
        number->SetValue(value);
    else
        FAssociate.setText(QString::number(value));
}

void TUpDown::Step(int32_t delta) {
    // Steps from the clamped position, so at 10 of 1..10 an Up keeps 10. OnClick is still called
    // in that case.
    SetPosition(Position() + delta);
    if (OnClick)
        OnClick(this);
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the watched edit while this widget is enabled are handled; every other
    // event passes on.
    if (watched != &FAssociate || event->type() != QEvent::KeyPress || !isEnabled())
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keys with any modifier, such as Shift+Up, go to the edit unchanged.
    if (key->modifiers() != Qt::NoModifier || (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down))
        return QWidget::eventFilter(watched, event);
    const int32_t delta = key->key() == Qt::Key_Up ? 1 : -1;
    RunEventHandler(this, [this, delta] { Step(delta); });
    // Returns true to consume the key, so the edit never sees Up or Down.
    return true;
}
