#include "platform/keyboard/EditedText.h"

EditedText::EditedText(QString text) : m_text(std::move(text)), m_caret(int(m_text.size())) {}

void EditedText::insert(const QString &piece)
{
    m_text.insert(m_caret, piece);
    m_caret += int(piece.size());
}

void EditedText::backspace()
{
    if (m_caret == 0)
        return;
    const int width = m_caret >= 2 && m_text.at(m_caret - 1).isLowSurrogate() && m_text.at(m_caret - 2).isHighSurrogate() ? 2 : 1;
    m_text.remove(m_caret - width, width);
    m_caret -= width;
}

void EditedText::caretLeft()
{
    if (m_caret == 0)
        return;
    m_caret -= m_caret >= 2 && m_text.at(m_caret - 1).isLowSurrogate() && m_text.at(m_caret - 2).isHighSurrogate() ? 2 : 1;
}

void EditedText::caretRight()
{
    if (m_caret >= m_text.size())
        return;
    m_caret += m_caret + 1 < m_text.size() && m_text.at(m_caret).isHighSurrogate() && m_text.at(m_caret + 1).isLowSurrogate() ? 2 : 1;
}

void EditedText::clear()
{
    m_text.clear();
    m_caret = 0;
}
