#include "carddoc/dialogs/UpDown.h"

#include "foundation/dialogs/EVerify.h"
#include "platform/rtl/EventBoundary.h"

#include <algorithm>

#include <QToolButton>
#include <QVBoxLayout>

TUpDown::TUpDown(TEditNumber& associate, int32_t low, int32_t high, QWidget* parent)
    : QWidget(parent), FAssociate(associate), FLow(low), FHigh(high) {
    associate.SetLow(low);
    associate.SetHigh(high);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FUp = new QToolButton(this);
    FUp->setArrowType(Qt::UpArrow);
    FDown = new QToolButton(this);
    FDown->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {FUp, FDown}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        layout->addWidget(button);
    }
    connect(FUp, &QToolButton::clicked, this, [this] { RunEventHandler(this, [this] { Step(1); }); });
    connect(FDown, &QToolButton::clicked, this, [this] { RunEventHandler(this, [this] { Step(-1); }); });
}

int32_t TUpDown::Position() const {
    bool ok = false;
    const int32_t value = FAssociate.text().trimmed().toInt(&ok);
    return ok ? std::clamp(value, FLow, FHigh) : FLow;
}

void TUpDown::SetPosition(int32_t position) {
    FAssociate.SetValue(std::clamp(position, FLow, FHigh));
}

void TUpDown::Step(int32_t delta) {
    SetPosition(Position() + delta);
}
