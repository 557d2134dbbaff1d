#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// A button line lircd broadcast: "<code> <repeat> <button> <remote>".
struct LircButtonLine
{
    QByteArray button;
    QByteArray remote;
    quint32 repeat = 0; // 0 for a new press, then one more for every frame of the hold
};

// Cuts what lircd writes on its socket into button lines. The stream also carries reply
// blocks (BEGIN … END, e.g. the SIGHUP notice after lircd re-read its configuration) and
// may carry anything a broken peer writes: those lines are skipped, and a line longer than
// lircd ever writes is dropped whole, however it arrives in pieces.
class LircMessageReader
{
public:
    static constexpr qsizetype maxLineLength = 512;

    QList<LircButtonLine> append(QByteArrayView bytes);
    void reset(); // a new connection starts with a clean stream

    // nullopt for anything but a well-formed button line.
    static std::optional<LircButtonLine> parseLine(QByteArrayView line);

private:
    void takeLine(QByteArrayView line, QList<LircButtonLine> &out);

    QByteArray m_partial;
    bool m_dropping = false; // inside a line that grew too long: skip to its end
    bool m_inReply = false;
};
