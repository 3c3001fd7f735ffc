#pragma once

#include "carddoc/objects/ControlObject.h"
#include "carddoc/objects/TextControlObject.h"

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

// What happened to the controls of the test kinds: the steps of making and
// freeing them, in order, and the zooms the objects were given. It outlives the
// objects and controls that write into it.
struct TControlLog {
    int Made = 0;
    int Freed = 0;
    // "create", "setup", "after", "before free".
    QStringList Steps;
    // The control's parent when SetupControl ran.
    std::vector<QWidget*> ParentsAtSetup;
    std::vector<int> Zooms;
};

// A plain widget that counts itself freed.
class TTestControl : public QWidget {
public:
    explicit TTestControl(TControlLog& log) : FLog(log) {}
    ~TTestControl() override { ++FLog.Freed; }

private:
    TControlLog& FLog;
};

// A hosted-control object with a plain widget for its control. Graphic makes
// its control one that is never shown, as a headline's label is.
class TTestControlObject : public TControlObject {
    STORED_CLASS(TTestControlObject)
public:
    TTestControlObject(TControlLog& log, const TRect& bounds);
    // Its BeforeFreeControl is reached only from here.
    ~TTestControlObject() override { FreeControl(); }

    bool Graphic = false;
    int DrawCount = 0;

    std::unique_ptr<TCardObject> CreateDefault() const override;
    bool EditProperties() override { return false; }
    QString GetTypeName() const override { return QStringLiteral("Test control"); }
    void SetZoom(int percent) override;
    void Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) override { ++DrawCount; }

protected:
    std::unique_ptr<QWidget> CreateControl() const override;
    void SetupControl() override;
    void AfterCreateControl() override;
    void BeforeFreeControl() override;
    bool IsGraphicControl() const override { return Graphic; }

private:
    // An empty instance writes into a log of its own.
    TControlLog FOwnLog;
    TControlLog& FLog = FOwnLog;
};

// A text-control object whose Draw paints, in its device rectangle of width w
// and height h: the left third colour F7F7F7, over it a red corner at the
// top-left (a tenth wide, a quarter high), a green block at the bottom right
// (the right third, the lower half), nothing in the middle third, and Text (when
// there is one) in black at the top of the right third.
class TTestTextControlObject : public TTextControlObject {
    STORED_CLASS(TTestTextControlObject)
public:
    explicit TTestTextControlObject(const TRect& bounds);

    QString Text;
    int DrawCount = 0;
    // The control was asked for while drawing (printing must not need it).
    bool ControlMade = false;

    std::unique_ptr<TCardObject> CreateDefault() const override;
    bool EditProperties() override { return false; }
    QString GetTypeName() const override { return QStringLiteral("Test text"); }
    void Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) override;

protected:
    std::unique_ptr<QWidget> CreateControl() const override;
};
