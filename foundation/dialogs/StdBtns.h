#pragma once

#include "foundation/dialogs/BitBtn.h"

// The preset buttons of the programs' dialogs.

class TOKButton : public TBitBtn {
    Q_OBJECT
public:
    explicit TOKButton(QWidget* parent = nullptr);
};

class TCancelButton : public TBitBtn {
    Q_OBJECT
public:
    explicit TCancelButton(QWidget* parent = nullptr);
};

// Closes its dialog with mrOk, by click, Enter or Escape.
class TCloseButton : public TBitBtn {
    Q_OBJECT
public:
    explicit TCloseButton(QWidget* parent = nullptr);
};

class THelpButton : public TBitBtn {
    Q_OBJECT
public:
    explicit THelpButton(QWidget* parent = nullptr);
};
