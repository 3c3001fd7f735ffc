#pragma once

#include <QWidget>

// The form that never erases its own background: its client area is covered by
// what it holds (the document window's frame and canvas), so erasing first would
// only make the window flicker.
class TNoBackgroundForm : public QWidget {
    Q_OBJECT
public:
    explicit TNoBackgroundForm(QWidget* parent = nullptr);
    ~TNoBackgroundForm() override;
};
