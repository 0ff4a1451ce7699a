// SPDX-License-Identifier: GPL-3.0-or-later
// The behaviour every numeric text box shares: select all on focus, the separator keys, Enter
// to the next control, and the check on leaving that puts the focus back.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "regional/regional_settings.hpp"
#include "tools/numeric_field_rules.hpp"

namespace quentaro::ui {

class NumericField final : public QObject {
    Q_OBJECT

  public:
    // Gives `edit` the field behaviour; the field object is a child of the edit. `next` is the
    // control that Enter moves the focus to; without one Enter is swallowed and the focus stays.
    static NumericField* Attach(QLineEdit* edit, FieldKeys keys, QWidget* next, FieldLeaveRule leave,
                                const RegionalSettings& rs);

    QLineEdit* edit() const { return m_edit; }
    // Runs before the text is selected when the field gains the focus (the start time field
    // fills itself with the current time there).
    void setFocusInHook(std::function<void()> hook) { m_focusInHook = std::move(hook); }

    // The check of leaving, run on the current text without moving the focus: the text is
    // rewritten as leaving would rewrite it, and false means the text is refused. Buttons that
    // read the field call it first. A refused text gets a red frame, and its reason shows in a
    // line of the window just under the field, as the field's accessible description and as its
    // tooltip, until the field holds a text it takes: the mark goes as soon as the text typed
    // reads as a value the field takes.
    bool check();
    // True while the field shows that it refused its text.
    bool refused() const;
    // Puts the focus into the field to correct its text: the focus-in hook does not run, so the
    // text stays as the user typed it.
    void focusToCorrect();
    // The line under the field that tells why it refused its text; hidden while it takes it.
    QLabel* reasonLine() const { return m_reasonLine; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Watches the whole program's mouse presses for clicks into the field's window.
    class ClickGuard final : public QObject {
      public:
        explicit ClickGuard(NumericField* field) : QObject(field), m_field(field) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

      private:
        NumericField* m_field;
    };

    NumericField(QLineEdit* edit, FieldKeys keys, QWidget* next, FieldLeaveRule leave,
                 const RegionalSettings& rs);
    void focusBack();
    // Shows why the text is refused, or, with an empty reason, that it is not.
    void showRefusal(const std::string& reason);
    // Puts the reason line under the field, as wide as its text needs within the window, with
    // room made for it.
    void placeReasonLine();
    // Makes a band of `px` pixels under the field (0: gives the band back): the controls below the
    // field move down, the frames that hold the field and the window grow, so that the reason
    // line covers nothing. Windows whose controls a layout places are left as they are.
    void makeRoom(int px);
    // While the field shows a refusal, each change of its text is checked again (without
    // rewriting it): a text the field takes ends the refusal at once.
    void recheckTyped();
    // True for a press on another text field or list box of this field's window.
    bool isOtherField(const QObject* target) const;

    QLineEdit* m_edit;
    FieldKeys m_keys;
    QPointer<QWidget> m_next;
    FieldLeaveRule m_leave;
    RegionalSettings m_rs;
    std::function<void()> m_focusInHook;
    QLabel* m_reasonLine = nullptr;
    // What making room moved down (or, for the frames that hold the field, made taller), and by
    // how much it did; given back by the same amount, so that a window laid out again meanwhile
    // keeps its own positions.
    struct Moved {
        QPointer<QWidget> widget;
        bool grown;
    };
    std::vector<Moved> m_moved;
    int m_roomPx = 0;
    // The focus went to another window or a menu and comes back to this field.
    bool m_away = false;
    // The focus is put back after a refused text.
    bool m_returning = false;
};

// The check of a window's OK (or of any button that reads the fields): the fields are checked in
// the order given, each as leaving it would; at the first that refuses its text the focus goes
// there, the field shows why, and false is returned. No field's value is dropped without a word.
bool CheckFieldsInOrder(std::initializer_list<NumericField*> fields);

// The text box of a control table as a numeric field.
inline QLineEdit* AsLineEdit(QWidget* w) {
    return qobject_cast<QLineEdit*>(w);
}

}  // namespace quentaro::ui
