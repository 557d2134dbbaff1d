#pragma once
#include <QString>

// The text being typed and the caret in it (a position between characters, 0..length).
// Surrogate pairs move and delete as one character, so a caret never splits one.
class EditedText
{
public:
    explicit EditedText(QString text = {});

    const QString &text() const { return m_text; }
    int caret() const { return m_caret; }

    void insert(const QString &piece);
    void backspace();
    void caretLeft();
    void caretRight();
    void clear();

private:
    QString m_text;
    int m_caret = 0;
};
