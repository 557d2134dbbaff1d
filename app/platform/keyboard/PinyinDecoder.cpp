/*
 * Turns typed Latin letters into Chinese candidates through the decoder libgooglepinyin keeps for
 * the whole process. search() starts a spelling, choose() fixes one part of it at a time, and
 * composing() shows the mix of both in between. The letters and the candidate count are held here
 * while the chosen part lives in the library, so the two have to be changed and cleared together.
 */
#include "platform/keyboard/PinyinDecoder.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <pinyinime.h>

Q_LOGGING_CATEGORY(lcPinyin, "tandrel.pinyin")

PinyinDecoder::PinyinDecoder()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tandrel");
    // Without the folder the library could not create its user dictionary on a first run.
    QDir().mkpath(dir);
    const QByteArray user = QFile::encodeName(dir + QStringLiteral("/pinyin_user.dict"));
    m_open = ime_pinyin::im_open_decoder(TANDREL_PINYIN_DICTIONARY, user.constData());
    if (!m_open)
        qCWarning(lcPinyin) << "the pinyin dictionary did not open:" << TANDREL_PINYIN_DICTIONARY;
}

PinyinDecoder::~PinyinDecoder()
{
    if (m_open)
        ime_pinyin::im_close_decoder();
}

QString PinyinDecoder::candidate(int index) const
{
    // One unit more than the library is told of, so the zeroed last one ends the string for
    // fromUtf16().
    ime_pinyin::char16 buffer[64] = {};
    if (!ime_pinyin::im_get_candidate(size_t(index), buffer, 63))
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer));
}

QStringList PinyinDecoder::candidates(int most) const
{
    // The first candidate is the whole sentence, the part already chosen included.
    const int fixed = int(ime_pinyin::im_get_fixed_len());
    QStringList out;
    for (int i = 0; i < m_count && out.size() < most; ++i) {
        const QString text = i == 0 ? candidate(i).mid(fixed) : candidate(i);
        if (!text.isEmpty())
            out.append(text);
    }
    return out;
}

QStringList PinyinDecoder::search(const QByteArray &letters, int most)
{
    m_letters = letters;
    if (!m_open || letters.isEmpty()) {
        m_count = 0;
        if (m_open)
            ime_pinyin::im_reset_search();
        return {};
    }
    m_count = int(ime_pinyin::im_search(letters.constData(), size_t(letters.size())));
    return candidates(most);
}

QString PinyinDecoder::composing() const
{
    if (!m_open || m_letters.isEmpty())
        return QString::fromLatin1(m_letters);
    const int fixed = int(ime_pinyin::im_get_fixed_len());
    if (fixed == 0)
        return QString::fromLatin1(m_letters);
    const ime_pinyin::uint16 *starts = nullptr;
    const int spellings = int(ime_pinyin::im_get_spl_start_pos(starts));
    // Entry `fixed` is where the first unchosen syllable starts. For "nihao" the starts are 0, 2,
    // 5: with one character chosen, the rest begins at 2 and "hao" stays in letters.
    const int rest = starts && fixed <= spellings ? int(starts[fixed]) : int(m_letters.size());
    return candidate(0).left(fixed) + QString::fromLatin1(m_letters.mid(rest));
}

bool PinyinDecoder::choose(int index, int most, QString *finished, QStringList *next)
{
    // An early false leaves both outputs untouched, as does an index past the list.
    if (!m_open || m_count == 0)
        return false;
    // The list shown skips empty entries; choose by the same numbering.
    const int fixedBefore = int(ime_pinyin::im_get_fixed_len());
    int id = -1;
    for (int i = 0, shown = 0; i < m_count; ++i) {
        // If the sentence has nothing left after its chosen part, shown index 0 is the library's
        // candidate 1.
        if ((i == 0 ? candidate(i).mid(fixedBefore) : candidate(i)).isEmpty())
            continue;
        if (shown++ == index) {
            id = i;
            break;
        }
    }
    if (id < 0)
        return false;
    m_count = int(ime_pinyin::im_choose(size_t(id)));
    const ime_pinyin::uint16 *starts = nullptr;
    const int spellings = int(ime_pinyin::im_get_spl_start_pos(starts));
    if (int(ime_pinyin::im_get_fixed_len()) >= spellings) {
        *finished = candidate(0);
        // Only after the text is read, since this clears the search it comes from.
        reset();
        return true;
    }
    *next = candidates(most);
    return false;
}

void PinyinDecoder::reset()
{
    m_letters.clear();
    m_count = 0;
    if (m_open)
        ime_pinyin::im_reset_search();
}
