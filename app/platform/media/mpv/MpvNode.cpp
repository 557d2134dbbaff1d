/*
 * Builds an mpv_node tree from a QVariant by recursion, and reads such a tree back into a
 * QVariant. On the way in, strings, child nodes, map keys and list headers go into member deques
 * and the nodes point into them, so that storage must not move while the tree grows. On the way
 * out the values are copied, so the result does not depend on the node's lifetime.
 */
#include "platform/media/mpv/MpvNode.h"

#include <QStringList>

MpvNode::MpvNode(const QVariant &value)
{
    fill(m_root, value);
}

char *MpvNode::keep(const QByteArray &text)
{
    m_strings.push_back(text);
    // The stored copy may share its buffer with the caller's; this non-const data() detaches it,
    // so the pointer belongs to m_strings.
    return m_strings.back().data(); // QByteArray data is NUL-terminated
}

void MpvNode::fill(mpv_node &target, const QVariant &value)
{
    target = {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        target.format = MPV_FORMAT_FLAG;
        target.u.flag = value.toBool() ? 1 : 0;
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        target.format = MPV_FORMAT_INT64;
        target.u.int64 = value.toLongLong();
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        target.format = MPV_FORMAT_DOUBLE;
        target.u.double_ = value.toDouble();
        return;
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        const QVariantList items = value.toList();
        // Sized once and not resized, so child addresses hold. Nested lists append to the same
        // deque during the recursion, which leaves its existing elements, and this reference, in
        // place.
        m_nodes.emplace_back(items.size());
        std::vector<mpv_node> &children = m_nodes.back();
        for (qsizetype i = 0; i < items.size(); ++i)
            fill(children[size_t(i)], items[i]);
        // Added after the children, so back() below is this list: ["a", [1, 2]] stores the inner
        // header first, then the outer one with num 2.
        m_lists.push_back({int(items.size()), children.data(), nullptr});
        target.format = MPV_FORMAT_NODE_ARRAY;
        target.u.list = &m_lists.back();
        return;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        m_nodes.emplace_back(map.size());
        m_keys.emplace_back(map.size());
        std::vector<mpv_node> &children = m_nodes.back();
        std::vector<char *> &keys = m_keys.back();
        size_t i = 0;
        for (auto it = map.cbegin(); it != map.cend(); ++it, ++i) {
            keys[i] = keep(it.key().toUtf8());
            fill(children[i], it.value());
        }
        m_lists.push_back({int(map.size()), children.data(), keys.data()});
        target.format = MPV_FORMAT_NODE_MAP;
        target.u.list = &m_lists.back();
        return;
    }
    default:
        // An invalid value becomes an empty node; other types go in as text, which is empty when
        // QVariant has no conversion.
        if (!value.isValid()) {
            target.format = MPV_FORMAT_NONE;
            return;
        }
        target.format = MPV_FORMAT_STRING;
        target.u.string = keep(value.toString().toUtf8());
        return;
    }
}

QVariant MpvNode::toVariant(const mpv_node &node)
{
    switch (node.format) {
    case MPV_FORMAT_STRING:
    case MPV_FORMAT_OSD_STRING:
        return QString::fromUtf8(node.u.string);
    case MPV_FORMAT_FLAG:
        return bool(node.u.flag);
    case MPV_FORMAT_INT64:
        return qint64(node.u.int64);
    case MPV_FORMAT_DOUBLE:
        return node.u.double_;
    case MPV_FORMAT_NODE_ARRAY: {
        QVariantList list;
        for (int i = 0; i < node.u.list->num; ++i)
            list.append(toVariant(node.u.list->values[i]));
        return list;
    }
    case MPV_FORMAT_NODE_MAP: {
        QVariantMap map;
        for (int i = 0; i < node.u.list->num; ++i)
            map.insert(QString::fromUtf8(node.u.list->keys[i]), toVariant(node.u.list->values[i]));
        return map;
    }
    default:
        return {};
    }
}
