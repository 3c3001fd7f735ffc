#pragma once

#include <functional>

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QVBoxLayout;

namespace brevanto {

// A framed group of radio buttons of which one is chosen (ItemIndex; -1 for
// none), as the wizard's pages offer their choices.
class TWizardChoice : public QGroupBox {
    Q_OBJECT
public:
    explicit TWizardChoice(const QString& caption, const QStringList& items = {}, QWidget* parent = nullptr);

    QStringList Items() const { return FItems; }
    // New buttons; none chosen.
    void SetItems(const QStringList& items);
    int ItemIndex() const;
    // Chooses the item without running OnClick; an index outside the items
    // chooses none.
    void SetItemIndex(int index);
    // The caption of the chosen item; empty when none is chosen.
    QString ItemText() const;

    // The user chose an item.
    std::function<void(QObject* sender)> OnClick;

private:
    QStringList FItems;
    QButtonGroup* FButtons = nullptr;
    QVBoxLayout* FLayout = nullptr;
};

} // namespace brevanto
