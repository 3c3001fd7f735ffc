#include "tests/carddoc/objects/ControlTestSupport.h"

DEFINE_STORED_CLASS(TTestControlObject, TControlObject)

TTestControlObject::TTestControlObject(TControlLog& log, const TRect& bounds)
    : TControlObject(false, false), FLog(log) {
    SetRawBounds(bounds);
}

std::unique_ptr<TCardObject> TTestControlObject::CreateDefault() const {
    return std::make_unique<TTestControlObject>(FLog, TRect{0, 0, 100, 100});
}

void TTestControlObject::SetZoom(int percent) {
    FLog.Zooms.push_back(percent);
    TControlObject::SetZoom(percent);
}

std::unique_ptr<QWidget> TTestControlObject::CreateControl() const {
    ++FLog.Made;
    FLog.Steps.append(QStringLiteral("create"));
    return std::make_unique<TTestControl>(FLog);
}

void TTestControlObject::SetupControl() {
    FLog.Steps.append(QStringLiteral("setup"));
    FLog.ParentsAtSetup.push_back(Control()->parentWidget());
}

void TTestControlObject::AfterCreateControl() {
    FLog.Steps.append(QStringLiteral("after"));
}

void TTestControlObject::BeforeFreeControl() {
    FLog.Steps.append(QStringLiteral("before free"));
}
