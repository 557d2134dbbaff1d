#pragma once
#include <mpv/client.h>

#include <QByteArray>
#include <QVariant>

#include <deque>
#include <vector>

// Converts between Qt values and mpv_node trees. A built node owns its storage and stays
// valid as long as the MpvNode lives; mpv copies nodes passed to its async calls, so a
// temporary is enough there.
class MpvNode
{
public:
    // Strings, numbers, bools, QStringList/QVariantList (arrays) and QVariantMap (maps).
    explicit MpvNode(const QVariant &value);
    MpvNode(const MpvNode &) = delete;
    MpvNode &operator=(const MpvNode &) = delete;

    mpv_node *node() { return &m_root; }

    // An mpv_node as a QVariant: strings, qint64, double, bool, QVariantList, QVariantMap.
    static QVariant toVariant(const mpv_node &node);

private:
    void fill(mpv_node &target, const QVariant &value);
    char *keep(const QByteArray &text);

    mpv_node m_root{};
    std::deque<QByteArray> m_strings;
    std::deque<std::vector<mpv_node>> m_nodes;
    std::deque<std::vector<char *>> m_keys;
    std::deque<mpv_node_list> m_lists;
};
