#pragma once
#include "common/Screen.h"
#include "platform/keyboard/EditedText.h"
#include "platform/keyboard/KeyboardLayout.h"

#include <QStringList>
#include <QVariantList>

#include <memory>

class PinyinDecoder;
#include <QtQml/qqmlregistration.h>

// The keyboard a remote types with, shown over the screen whose field it fills. The arrows
// move over the keys, Select presses one, the remote's digits type digits, Back closes
// keeping the text and Done closes submitting it, as Enter does in the field.
class OnScreenKeyboard : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    // What the field shows: bullets for a masked password until it is revealed.
    Q_PROPERTY(QString shownText READ shownText NOTIFY textChanged)
    Q_PROPERTY(int caret READ caret NOTIFY textChanged)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY textChanged)
    Q_PROPERTY(bool masked READ masked CONSTANT)
    Q_PROPERTY(bool revealed READ revealed NOTIFY keysChanged)
    Q_PROPERTY(int shift READ shift NOTIFY keysChanged)
    Q_PROPERTY(bool symbols READ symbols NOTIFY keysChanged)
    // Rows of keys, each a map of label, name (the key's objectName), column and span.
    Q_PROPERTY(QVariantList keys READ keys NOTIFY keysChanged)
    // Pinyin: the letters being spelt (with what is chosen of them) and the Chinese they can
    // stand for, shown in a row above the keys (row -1).
    Q_PROPERTY(bool pinyin READ pinyin NOTIFY keysChanged)
    Q_PROPERTY(QString composing READ composing NOTIFY composingChanged)
    Q_PROPERTY(QStringList candidates READ candidates NOTIFY composingChanged)
    Q_PROPERTY(int row READ row NOTIFY focusedKeyChanged)
    Q_PROPERTY(int index READ index NOTIFY focusedKeyChanged)
public:
    enum Shift { ShiftOff, ShiftOnce, CapsLock };
    Q_ENUM(Shift)

    struct Options
    {
        QString title; // the field's label
        QString text;
        bool masked = false;
    };
    OnScreenKeyboard(const ScreenContext &context, Options options, QObject *parent = nullptr);
    ~OnScreenKeyboard() override;
    static constexpr int candidateRow = -1;

    QString title() const { return m_title; }
    QString text() const { return m_text.text(); }
    QString shownText() const;
    int caret() const { return m_text.caret(); }
    bool allSelected() const { return m_text.allSelected(); }
    bool masked() const { return m_masked; }
    bool revealed() const { return m_revealed; }
    int shift() const { return m_shift; }
    bool symbols() const { return m_page == KeyboardLayout::Page::Symbols; }
    QVariantList keys() const;
    bool pinyin() const { return m_decoder != nullptr; }
    QString composing() const;
    QStringList candidates() const { return m_candidates; }
    int row() const { return m_row; }
    int index() const { return m_index; }

    bool handleAction(Action action) override;
    // A click on a key: focuses and presses it.
    Q_INVOKABLE void press(int row, int index);
    // Text from a physical keyboard while the keyboard is open; OK right after it is Done,
    // as Enter is in the field.
    Q_INVOKABLE void typePhysically(const QString &text);
    // A key the input layer leaves to text fields (Left, Right, Backspace, Delete, Home,
    // End, Ctrl+A, characters), as a physical keyboard sends it; false when it means nothing
    // here. Left and Right move over the keys until a physical keyboard types, then the caret.
    // Digits alone are the remote's and type without turning Left and Right to the caret.
    Q_INVOKABLE bool keyPhysically(int key, int modifiers, const QString &text);
    // Closes keeping the text, as Back does.
    Q_INVOKABLE void dismiss();

    struct Result
    {
        QString text;
        bool submitted = false; // Done, not Back
    };
    // The text a closing result carries; false when the result is not the keyboard's.
    static bool resultOf(const QVariant &result, Result *out);

Q_SIGNALS:
    void textChanged();
    void keysChanged();
    void focusedKeyChanged();
    void composingChanged();

private:
    void type(const QString &text);
    void pressFocused();
    void move(int rows, int keys);
    QString label(const KeyboardKey &key) const;
    void setPage(KeyboardLayout::Page page);
    int rowSize(int row) const;
    void spell(const QString &letter);
    void chooseCandidate(int index);
    void commitComposing(); // the spelling as it stands goes into the text
    void setCandidates(QStringList candidates);

    QString m_title;
    EditedText m_text;
    bool m_masked = false;
    bool m_revealed = false;
    Shift m_shift = ShiftOff;
    KeyboardLayout::Page m_page = KeyboardLayout::Page::Letters;
    QList<QList<KeyboardKey>> m_rows;
    int m_row = 1; // on "q": letters are what is typed most
    int m_index = 0;
    bool m_typedPhysically = false; // a physical keyboard typed last: Left, Right move the caret, OK is Done
    std::unique_ptr<PinyinDecoder> m_decoder; // while pinyin is on
    QStringList m_candidates;
};

Q_DECLARE_METATYPE(OnScreenKeyboard::Result)
