#pragma once

#include <functional>

#include <QString>
#include <QStringList>

class QWidget;

// The open and save dialogs of the programs, over Qt's file dialog. The filter is
// written as pairs of description and patterns, all separated by "|"
// ("Documents (*.DTP)|*.DTP"); a pattern matches file names whatever their case.
class TFileDialog {
public:
    virtual ~TFileDialog() = default;

    QString Title;
    QString Filter;
    // Without its dot: "DTP". A chosen name without an extension gets the
    // extension of the chosen filter's pattern ("*.db"), else this one.
    QString DefaultExt;
    // Empty: the folder the dialog was last used in (StartFolder).
    QString InitialDir;
    QString FileName;
    // The chosen filter, from 1.
    int FilterIndex = 1;

    // Shows the dialog; true when a name was chosen (FileName then holds it).
    virtual bool Execute(QWidget* parent = nullptr) = 0;

    // The folder the dialog opens in: InitialDir, else the folder the last dialog
    // of the program ended in, else the user's documents folder; a folder that
    // no longer exists is passed over. Never the current folder, which is the
    // program folder and may be read-only.
    QString StartFolder() const;

    // The descriptions of Filter, in order.
    QStringList FilterNames() const;
    // The extension of filter index's pattern ("db" for "*.db"), from 1; DefaultExt
    // when the pattern names no single extension.
    QString FilterExtension(int index) const;
    // Qt's name filter for each pair: its description and the patterns matching
    // either case.
    QStringList QtNameFilters() const;

    // Test seam: while a hook is set, Execute calls it instead of showing a
    // window; it may set FileName and answers as the user would. An empty hook
    // restores the real dialogs.
    using THook = std::function<bool(TFileDialog& dialog)>;
    static void SetHook(THook hook);

protected:
    // Runs the Qt dialog set up from the fields; true when accepted.
    bool Run(QWidget* parent, bool save);
    // The same for a folder: true when one was chosen.
    bool RunForFolder(QWidget* parent);
    // The chosen filter's extension added to a name that has none.
    QString WithDefaultExt(const QString& fileName) const;
    static const THook& Hook();
};

// Asks for an existing file.
class TOpenDialog : public TFileDialog {
public:
    bool Execute(QWidget* parent = nullptr) override;
};

// Asks for a file name to write; an existing file is replaced only after the
// user agreed.
class TSaveDialog : public TFileDialog {
public:
    bool Execute(QWidget* parent = nullptr) override;
};

// Asks for an existing folder: FileName holds the folder chosen (Filter and
// DefaultExt are not used).
class TFolderDialog : public TFileDialog {
public:
    bool Execute(QWidget* parent = nullptr) override;
};

// A wildcard pattern whose letters match either case: "*.DTP" gives "*.[dD][tT][pP]".
QString CaseBlindPattern(const QString& pattern);
