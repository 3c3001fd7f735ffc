#pragma once

#include "platform/db/core/DataLink.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

#include <QStringList>
#include <QWidget>

class QToolButton;
class TDataSource;

// The navigator's buttons, in the order they are laid out.
enum class TNavigateBtn {
    nbFirst,
    nbPrior,
    nbNext,
    nbLast,
    nbInsert,
    nbDelete,
    nbEdit,
    nbPost,
    nbCancel,
    nbRefresh
};

inline constexpr int NavigateButtonCount = 10;

// A set of TNavigateBtn, written as a braced list: {TNavigateBtn::nbFirst, TNavigateBtn::nbLast}.
class TNavigateButtons {
public:
    constexpr TNavigateButtons() = default;
    constexpr TNavigateButtons(std::initializer_list<TNavigateBtn> buttons) {
        for (TNavigateBtn button : buttons)
            FBits = static_cast<uint16_t>(FBits | Bit(button));
    }
    static constexpr TNavigateButtons All() {
        TNavigateButtons all;
        all.FBits = (1u << NavigateButtonCount) - 1;
        return all;
    }
    constexpr bool Contains(TNavigateBtn button) const { return (FBits & Bit(button)) != 0; }
    friend constexpr bool operator==(const TNavigateButtons&, const TNavigateButtons&) = default;

private:
    static constexpr uint16_t Bit(TNavigateBtn button) {
        return static_cast<uint16_t>(1u << static_cast<int>(button));
    }

    uint16_t FBits = 0;
};

// A row of buttons that move through a data source's data set and edit it:
// first, prior, next, last, insert, delete, edit, post, cancel and refresh. The
// visible buttons share the navigator's width. A button is enabled when its
// action makes sense: First and Prior when the set is open and not at its
// beginning (Bof), Next and Last when open and not at its end (Eof), Insert when
// the set can be modified, Delete when it can and is not empty, Edit when it can
// and is not being edited, Post and Cancel while it is edited, Refresh when open.
class TDBNavigator : public QWidget {
    Q_OBJECT
public:
    explicit TDBNavigator(QWidget* parent = nullptr);
    ~TDBNavigator() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* dataSource);
    TNavigateButtons VisibleButtons() const { return FVisibleButtons; }
    void SetVisibleButtons(TNavigateButtons buttons);
    // One hint per button in button order; a missing or empty entry leaves the
    // button's default hint ("First record", "Prior record", ...).
    const QStringList& Hints() const { return FHints; }
    void SetHints(const QStringList& hints);
    // The hint of a button as it shows.
    QString Hint(TNavigateBtn button) const;
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool showHint);
    // Delete asks "Delete record?" first (the default).
    bool ConfirmDelete() const { return FConfirmDelete; }
    void SetConfirmDelete(bool confirmDelete) { FConfirmDelete = confirmDelete; }

    QToolButton* Button(TNavigateBtn button) const { return FButtons[static_cast<std::size_t>(button)]; }
    // Does what a click of the button does. An error is shown (DBMessages).
    void BtnClick(TNavigateBtn button);

    // After a button's action.
    std::function<void(TDBNavigator* sender, TNavigateBtn button)> OnClick;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class TNavDataLink;

    void DoAction(TNavigateBtn button);
    void UpdateButtons();
    void UpdateHints();
    void LayoutButtons();
    int ShownButtonCount() const;

    std::unique_ptr<TNavDataLink> FDataLink;
    std::array<QToolButton*, NavigateButtonCount> FButtons{};
    TNavigateButtons FVisibleButtons = TNavigateButtons::All();
    QStringList FHints;
    bool FShowHint = false;
    bool FConfirmDelete = true;
};
