#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Pinyin to Chinese through libgooglepinyin and the system dictionary its Debian package
// ships. The library keeps one decoder per process: one PinyinDecoder at a time (the open
// keyboard's). Choices are learned in a user dictionary beside the preferences.
class PinyinDecoder
{
public:
    PinyinDecoder();
    ~PinyinDecoder();
    PinyinDecoder(const PinyinDecoder &) = delete;
    PinyinDecoder &operator=(const PinyinDecoder &) = delete;

    bool isOpen() const { return m_open; }
    QByteArray letters() const { return m_letters; } // the whole spelling, chosen parts too

    // The candidates for the letters typed, best first, at most `most`.
    QStringList search(const QByteArray &letters, int most);
    // The Chinese chosen so far and the letters not yet converted, as the composing text shows.
    QString composing() const;
    // Chooses candidate `index` of the last list. True when the whole spelling is chosen:
    // `finished` then holds the text. Otherwise `candidates` lists those for the rest.
    bool choose(int index, int most, QString *finished, QStringList *candidates);
    void reset();

private:
    QStringList candidates(int most) const;
    QString candidate(int index) const;

    bool m_open = false;
    QByteArray m_letters;
    int m_count = 0; // candidates of the last search or choice
};
