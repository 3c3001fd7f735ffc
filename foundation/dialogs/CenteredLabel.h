#pragma once

#include <QLabel>
#include <QPointer>

// A label that keeps itself centred across its parent: after every event it
// receives, and whenever its parent is resized. With AutoSize (the default) it
// fits its caption.
class TCenteredLabel : public QLabel {
    Q_OBJECT
public:
    explicit TCenteredLabel(QWidget* parent = nullptr);
    ~TCenteredLabel() override;

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool on);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Recenter();
    void WatchParent();

    bool FAutoSize = true;
    QPointer<QWidget> FWatchedParent;
};
