#pragma once
#include <QString>

// The text being typed and the caret in it (a position between characters, 0..length).
// Surrogate pairs move and delete as one character, so a caret never splits one. The whole
// text can be selected, as a physical keyboard's Ctrl+A does: what is typed next replaces
// it, a deletion removes it, a caret move lets it go.
class EditedText
{
public:
    explicit EditedText(QString text = {});

    const QString &text() const { return m_text; }
    int caret() const { return m_caret; }
    bool allSelected() const { return m_allSelected; }

    void insert(const QString &piece);
    void backspace();
    void caretLeft();
    void caretRight();
    void caretHome();
    void caretEnd();
    void deleteForward();
    void selectAll();
    void clear();

private:
    QString m_text;
    int m_caret = 0;
    bool m_allSelected = false;
};
