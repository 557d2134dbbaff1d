/*
 * Edits a string at a caret counted in UTF-16 units, stepping over a surrogate pair as one
 * character. The select-all flag carries no range: inserting and deleting consume it by emptying
 * the text first, while caret moves simply drop it.
 */
#include "platform/keyboard/EditedText.h"

#include <utility>

// m_text is declared before m_caret, so it is already filled when its size is read.
EditedText::EditedText(QString text) : m_text(std::move(text)), m_caret(int(m_text.size())) {}

void EditedText::insert(const QString &piece)
{
    if (std::exchange(m_allSelected, false))
        clear();
    m_text.insert(m_caret, piece);
    m_caret += int(piece.size());
}

void EditedText::backspace()
{
    if (std::exchange(m_allSelected, false)) {
        clear();
        return;
    }
    if (m_caret == 0)
        return;
    // With "a" and an emoji (size 3, caret 3) the width is 2 and the caret lands on 1.
    const int width = m_caret >= 2 && m_text.at(m_caret - 1).isLowSurrogate() && m_text.at(m_caret - 2).isHighSurrogate() ? 2 : 1;
    m_text.remove(m_caret - width, width);
    m_caret -= width;
}

void EditedText::caretLeft()
{
    m_allSelected = false;
    if (m_caret == 0)
        return;
    m_caret -= m_caret >= 2 && m_text.at(m_caret - 1).isLowSurrogate() && m_text.at(m_caret - 2).isHighSurrogate() ? 2 : 1;
}

void EditedText::caretRight()
{
    m_allSelected = false;
    if (m_caret >= m_text.size())
        return;
    m_caret += m_caret + 1 < m_text.size() && m_text.at(m_caret).isHighSurrogate() && m_text.at(m_caret + 1).isLowSurrogate() ? 2 : 1;
}

void EditedText::caretHome()
{
    m_allSelected = false;
    m_caret = 0;
}

void EditedText::caretEnd()
{
    m_allSelected = false;
    m_caret = int(m_text.size());
}

void EditedText::deleteForward()
{
    if (std::exchange(m_allSelected, false)) {
        clear();
        return;
    }
    if (m_caret >= m_text.size())
        return;
    // Stepping right first lets backspace remove exactly the character that followed the caret.
    caretRight();
    backspace();
}

void EditedText::selectAll()
{
    m_allSelected = !m_text.isEmpty();
}

void EditedText::clear()
{
    m_allSelected = false;
    m_text.clear();
    m_caret = 0;
}
