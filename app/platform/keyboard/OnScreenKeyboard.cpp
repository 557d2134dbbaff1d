/*
 * Runs the keyboard screen: actions move a focus over the key rows and press keys, while physical
 * keys edit the text directly. Key presses all end in pressFocused(), which settles an open pinyin
 * spelling before it does the key's own work. Candidates form an extra row above the digits,
 * addressed as candidateRow. m_typedPhysically, set by physical editing and cleared by the next
 * action or press(), decides whether Select submits and whether Left and Right move the caret.
 * Closing hands back a Result that resultOf() unpacks.
 */
#include "platform/keyboard/OnScreenKeyboard.h"

#include "platform/keyboard/PinyinDecoder.h"

#include <QRegularExpression>

OnScreenKeyboard::OnScreenKeyboard(const ScreenContext &context, Options options, QObject *parent)
    : Screen(context, QStringLiteral("platform/keyboard/OnScreenKeyboardView.qml"), true, parent),
      m_title(std::move(options.title)), m_text(std::move(options.text)), m_masked(options.masked),
      m_rows(KeyboardLayout::rows(m_page, m_masked))
{
    setReady(true);
}

OnScreenKeyboard::~OnScreenKeyboard() = default;

namespace {
constexpr int kCandidatesShown = 8;
}

QString OnScreenKeyboard::composing() const
{
    // The decoder exists only while pinyin is switched on, so without it there is no spelling.
    return m_decoder ? m_decoder->composing() : QString();
}

int OnScreenKeyboard::rowSize(int row) const
{
    // candidateRow is no index into m_rows, so it has to be told apart before at() is called.
    return row == candidateRow ? int(m_candidates.size()) : int(m_rows.at(row).size());
}

void OnScreenKeyboard::setCandidates(QStringList candidates)
{
    m_candidates = std::move(candidates);
    Q_EMIT composingChanged();
    // With the focus on index 5 and a new list of 3, the index becomes 2. With an empty list the
    // focus goes to row 0, index 0, the "1" key.
    if (m_row == candidateRow && (m_candidates.isEmpty() || m_index >= m_candidates.size())) {
        // The row went away (or shrank) under the focus: on to the digits below it.
        m_row = m_candidates.isEmpty() ? 0 : m_row;
        m_index = qMin(m_index, rowSize(m_row) - 1);
        if (m_candidates.isEmpty())
            m_index = 0;
        Q_EMIT focusedKeyChanged();
    }
}

// Needs a decoder. pressFocused() passes only the layout's lower-case letters, so toLatin1() loses
// nothing.
void OnScreenKeyboard::spell(const QString &letter)
{
    // A letter more spells afresh: a part already chosen is chosen again from the new list.
    setCandidates(m_decoder->search(m_decoder->letters() + letter.toLatin1(), kCandidatesShown));
}

void OnScreenKeyboard::chooseCandidate(int index)
{
    QString finished;
    QStringList next;
    // True means the choice completed the spelling, and the finished text is typed. Otherwise
    // `next` holds the candidates to show for the following choice.
    if (m_decoder->choose(index, kCandidatesShown, &finished, &next)) {
        setCandidates({});
        type(finished);
        return;
    }
    setCandidates(next);
}

// Types the open spelling as it stands, with no candidate chosen. It does nothing when there is no
// spelling, so callers may repeat it, as Back does here and again through dismiss().
void OnScreenKeyboard::commitComposing()
{
    if (!m_decoder)
        return;
    // Read before reset(), which ends the spelling.
    const QString spelt = m_decoder->composing();
    if (spelt.isEmpty())
        return;
    m_decoder->reset();
    setCandidates({});
    type(spelt);
}

QString OnScreenKeyboard::shownText() const
{
    if (!m_masked || m_revealed)
        return m_text.text();
    // One bullet for each UTF-16 unit, so a caret position counted in m_text fits the masked text
    // too.
    return QString(m_text.text().size(), QChar(0x2022));
}

QString OnScreenKeyboard::label(const KeyboardKey &key) const
{
    switch (key.kind) {
    case KeyboardKey::Character:
        // toUpper() leaves digits and signs unchanged, so shift needs no test for letters.
        return m_shift == ShiftOff ? key.text : key.text.toUpper();
    case KeyboardKey::Text:
        return key.text;
    case KeyboardKey::Shift:
        return m_shift == CapsLock ? QStringLiteral("⇪") : QStringLiteral("⇧");
    case KeyboardKey::Symbols:
        return symbols() ? QStringLiteral("ABC") : QStringLiteral("#+=");
    case KeyboardKey::Space:
        return tr("Space");
    case KeyboardKey::Backspace:
        return QStringLiteral("⌫");
    case KeyboardKey::CaretLeft:
        return QStringLiteral("←");
    case KeyboardKey::CaretRight:
        return QStringLiteral("→");
    case KeyboardKey::Clear:
        return tr("Clear");
    case KeyboardKey::Reveal:
        return m_revealed ? tr("Hide") : tr("Show");
    case KeyboardKey::Done:
        return tr("Done");
    case KeyboardKey::Pinyin:
        return pinyin() ? QStringLiteral("中") : QStringLiteral("EN");
    }
    return {};
}

namespace {
// Gives a key a name that doesn't change with shift, page or language, unlike its label.
QString keyName(const KeyboardKey &key)
{
    switch (key.kind) {
    case KeyboardKey::Character:
        // The character's code in hexadecimal: "a" becomes key_61 and "." becomes key_2e.
        return QStringLiteral("key_%1").arg(key.text.at(0).unicode(), 0, 16);
    case KeyboardKey::Text:
        return QStringLiteral("key_") + QString(key.text).remove(QRegularExpression(QStringLiteral("[^a-z]")));
    case KeyboardKey::Shift:
        return QStringLiteral("keyShift");
    case KeyboardKey::Symbols:
        return QStringLiteral("keySymbols");
    case KeyboardKey::Space:
        return QStringLiteral("keySpace");
    case KeyboardKey::Backspace:
        return QStringLiteral("keyBackspace");
    case KeyboardKey::CaretLeft:
        return QStringLiteral("keyLeft");
    case KeyboardKey::CaretRight:
        return QStringLiteral("keyRight");
    case KeyboardKey::Clear:
        return QStringLiteral("keyClear");
    case KeyboardKey::Reveal:
        return QStringLiteral("keyReveal");
    case KeyboardKey::Done:
        return QStringLiteral("keyDone");
    case KeyboardKey::Pinyin:
        return QStringLiteral("keyPinyin");
    }
    return {};
}
} // namespace

// Rows and keys come out in the order of m_rows, so their positions are the row and index that
// press() takes. Labels depend on shift, reveal and pinyin, which is why changing one of those
// emits keysChanged().
QVariantList OnScreenKeyboard::keys() const
{
    QVariantList out;
    for (const QList<KeyboardKey> &row : m_rows) {
        QVariantList keys;
        for (const KeyboardKey &key : row)
            keys.append(QVariantMap{{QStringLiteral("label"), label(key)},
                                    {QStringLiteral("name"), keyName(key)},
                                    {QStringLiteral("column"), key.column},
                                    {QStringLiteral("span"), key.span}});
        out.append(QVariant(keys));
    }
    return out;
}

bool OnScreenKeyboard::handleAction(Action action)
{
    // Read and cleared for every action, so Select submits only when no other action came between
    // it and the physical typing.
    const bool afterPhysicalTyping = std::exchange(m_typedPhysically, false);
    switch (action) {
    case InputAction::Up:
        move(-1, 0);
        return true;
    case InputAction::Down:
        move(1, 0);
        return true;
    case InputAction::Left:
        move(0, -1);
        return true;
    case InputAction::Right:
        move(0, 1);
        return true;
    case InputAction::Select:
        // No spelling can be open here: whatever sets the flag commits the spelling first, so
        // m_text is complete.
        if (afterPhysicalTyping)
            close(QVariant::fromValue(Result{m_text.text(), true}));
        else
            pressFocused();
        return true;
    case InputAction::Back:
        commitComposing();
        dismiss();
        return true;
    default:
        break;
    }
    // Relies on the ten digit actions being consecutive: Digit7 minus Digit0 gives "7".
    if (action >= InputAction::Digit0 && action <= InputAction::Digit9) {
        commitComposing();
        type(QString::number(int(action) - int(InputAction::Digit0)));
        return true;
    }
    // Everything else (a held Select, the Menu key, players' keys) stays with the keyboard:
    // the screen beneath is not the one being used.
    return true;
}

void OnScreenKeyboard::move(int rows, int keys)
{
    int row = m_row, index = m_index;
    if (rows != 0) {
        // The candidate row can be reached only while it has entries; the focus stops at the top
        // and bottom rows and doesn't wrap.
        const int top = m_candidates.isEmpty() ? 0 : candidateRow;
        row = qBound(top, m_row + rows, int(m_rows.size()) - 1);
        if (row == candidateRow || m_row == candidateRow) {
            // Candidates have no columns, so the index itself is carried over: from index 9 to a
            // row of 3 candidates it becomes 2.
            index = qMin(m_index, rowSize(row) - 1);
        } else if (row != m_row) {
            const KeyboardKey &from = m_rows.at(m_row).at(m_index);
            index = KeyboardLayout::keyBelow(m_rows.at(row), from.column, from.span);
        }
    } else {
        index = qBound(0, m_index + keys, rowSize(m_row) - 1);
    }
    if (row == m_row && index == m_index)
        return;
    m_row = row;
    m_index = index;
    Q_EMIT focusedKeyChanged();
}

void OnScreenKeyboard::press(int row, int index)
{
    // Rejects positions that no longer exist; with no candidates rowSize() is 0, so every index in
    // that row is refused.
    if (row < candidateRow || row >= m_rows.size() || index < 0 || index >= rowSize(row))
        return;
    m_typedPhysically = false;
    // The focus has to move first, since pressFocused() acts on m_row and m_index.
    if (row != m_row || index != m_index) {
        m_row = row;
        m_index = index;
        Q_EMIT focusedKeyChanged();
    }
    pressFocused();
}

void OnScreenKeyboard::type(const QString &text)
{
    // Inserting an empty string would still wipe a fully selected text, so it stops here.
    if (text.isEmpty())
        return;
    m_text.insert(text);
    Q_EMIT textChanged();
}

void OnScreenKeyboard::typePhysically(const QString &text)
{
    // The spelling goes into the text first, so it stands before what is typed now.
    commitComposing();
    type(text);
    m_typedPhysically = !text.isEmpty();
}

// Returns whether the key was used; false leaves it to the caller.
bool OnScreenKeyboard::keyPhysically(int key, int modifiers, const QString &text)
{
    const bool control = modifiers & Qt::ControlModifier;
    // Until something has been typed or edited physically, the arrows move over the keys and not
    // the caret.
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && !m_typedPhysically) {
        move(0, key == Qt::Key_Left ? -1 : 1);
        return true;
    }
    // The editing keys only pick a method here, so committing, editing and signalling are written
    // once below.
    void (EditedText::*edit)() = nullptr;
    switch (key) {
    case Qt::Key_Left: edit = &EditedText::caretLeft; break;
    case Qt::Key_Right: edit = &EditedText::caretRight; break;
    case Qt::Key_Home: edit = &EditedText::caretHome; break;
    case Qt::Key_End: edit = &EditedText::caretEnd; break;
    case Qt::Key_Backspace: edit = &EditedText::backspace; break;
    case Qt::Key_Delete: edit = &EditedText::deleteForward; break;
    // Without Control no edit is chosen, and the letter is typed as ordinary text below.
    case Qt::Key_A: if (control) edit = &EditedText::selectAll; break;
    default: break;
    }
    if (edit) {
        commitComposing();
        (m_text.*edit)();
        Q_EMIT textChanged();
        m_typedPhysically = true;
        return true;
    }
    // Control combinations, keys without text and control characters such as Tab or Enter are no
    // text to insert.
    if (control || text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7f)
        return false;
    // A lone digit is typed without setting the flag, so a Select after it still presses the
    // focused key. Once other physical typing has set the flag, digits go through typePhysically()
    // like the rest.
    if (!m_typedPhysically && text.size() == 1 && text.at(0).isDigit()) {
        commitComposing();
        type(text);
        return true;
    }
    typePhysically(text);
    return true;
}

void OnScreenKeyboard::dismiss()
{
    // Must come before m_text is read, or the open spelling would be missing from the result.
    commitComposing();
    close(QVariant::fromValue(Result{m_text.text(), false}));
}

void OnScreenKeyboard::setPage(KeyboardLayout::Page page)
{
    m_page = page;
    // m_row can stay: the Symbols key is pressed from a key row, never from the candidates, and
    // both pages have the same number of rows.
    m_rows = KeyboardLayout::rows(m_page, m_masked);
    // The pages share their shape row by row; a shorter row keeps the focus on its last key.
    m_index = qMin(m_index, int(m_rows.at(m_row).size()) - 1);
    Q_EMIT keysChanged();
    Q_EMIT focusedKeyChanged();
}

void OnScreenKeyboard::pressFocused()
{
    if (m_row == candidateRow) {
        chooseCandidate(m_index);
        return;
    }
    // A copy, because setPage() replaces m_rows while the key is being handled.
    const KeyboardKey key = m_rows.at(m_row).at(m_index);
    // Only unshifted letters spell; digits, signs and shifted letters go on to be typed as they
    // are.
    if (m_decoder && m_decoder->isOpen() && key.kind == KeyboardKey::Character && m_shift == ShiftOff && key.text.at(0).isLower()) {
        spell(key.text);
        return;
    }
    // While a spelling is open, Space takes the first candidate, Backspace and Clear edit
    // the spelling; any other key takes the spelling as it stands first.
    if (!m_candidates.isEmpty() || !composing().isEmpty()) {
        // With a spelling but no candidates, Space goes on instead: the spelling is committed and
        // a space typed after it.
        if (key.kind == KeyboardKey::Space && !m_candidates.isEmpty()) {
            chooseCandidate(0);
            return;
        }
        if (key.kind == KeyboardKey::Backspace) {
            // Searches again without the last letter, so "nih" goes back to "ni"; the text already
            // typed is untouched.
            setCandidates(m_decoder->search(m_decoder->letters().chopped(1), kCandidatesShown));
            return;
        }
        if (key.kind == KeyboardKey::Clear) {
            m_decoder->reset();
            setCandidates({});
        } else {
            commitComposing();
        }
    }
    switch (key.kind) {
    case KeyboardKey::Pinyin:
        // An open spelling has been committed above, so dropping the decoder loses no letters.
        if (m_decoder)
            m_decoder.reset();
        else
            m_decoder = std::make_unique<PinyinDecoder>();
        Q_EMIT keysChanged();
        return;
    case KeyboardKey::Character:
        type(m_shift == ShiftOff ? key.text : key.text.toUpper());
        // Any Character key uses up the single shift, a digit included; caps lock stays on.
        if (m_shift == ShiftOnce) {
            m_shift = ShiftOff;
            Q_EMIT keysChanged();
        }
        return;
    case KeyboardKey::Text:
        type(key.text);
        return;
    case KeyboardKey::Shift:
        m_shift = m_shift == ShiftOff ? ShiftOnce : m_shift == ShiftOnce ? CapsLock : ShiftOff;
        Q_EMIT keysChanged();
        return;
    case KeyboardKey::Symbols:
        setPage(symbols() ? KeyboardLayout::Page::Letters : KeyboardLayout::Page::Symbols);
        return;
    case KeyboardKey::Space:
        type(QStringLiteral(" "));
        return;
    case KeyboardKey::Backspace:
        m_text.backspace();
        break;
    case KeyboardKey::CaretLeft:
        m_text.caretLeft();
        break;
    case KeyboardKey::CaretRight:
        m_text.caretRight();
        break;
    case KeyboardKey::Clear:
        m_text.clear();
        break;
    case KeyboardKey::Reveal:
        // Both the key's label and the shown text depend on this, hence two signals.
        m_revealed = !m_revealed;
        Q_EMIT keysChanged();
        Q_EMIT textChanged();
        return;
    case KeyboardKey::Done:
        close(QVariant::fromValue(Result{m_text.text(), true}));
        return;
    }
    // Reached only by the cases that break, which edit m_text directly; type() emits the signal
    // itself.
    Q_EMIT textChanged();
}

bool OnScreenKeyboard::resultOf(const QVariant &result, Result *out)
{
    // A variant of any other type, an invalid one included, leaves `out` untouched.
    if (result.metaType() != QMetaType::fromType<Result>())
        return false;
    *out = result.value<Result>();
    return true;
}
