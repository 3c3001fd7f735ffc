#pragma once

#include "platform/scan/ScanSource.h"

#include <vector>

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// The source chooser: the scanners and cameras SANE finds, the current one
// selected.
class TSourceDialog : public QDialog {
    Q_OBJECT

public:
    TSourceDialog(const std::vector<TScanSource>& sources, const QString& current, QWidget* parent = nullptr);

    // The device name of the source selected; empty when none is.
    QString SourceName() const;

    QListWidget* Sources = nullptr;
    QLabel* NoSources = nullptr;
    QPushButton* OKButton = nullptr;
};
