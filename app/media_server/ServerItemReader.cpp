/*
 * Reads a media server's JSON listings into Item records and refuses an answer whose members have
 * the wrong kind. answerObject yields the body's object, read walks its "Items" array, and a
 * builder chosen by the Rule fills one Item from an element. The builders fetch members through a
 * Members reader, which does not stop at a bad value but lowers a flag. read therefore asks that
 * flag once the builder is done, and a new reader is needed for the next element.
 */
#include "media_server/ServerItemReader.h"

#include "platform/http/HttpResponse.h"

#include <QJsonArray>

#include <limits>

namespace {

// Reads members and remembers whether one had the wrong kind.
class Members
{
public:
    explicit Members(const QJsonObject &object) : m_object(object) {}
    bool ok() const { return m_ok; }

    // No value can mean absent, null or of the wrong kind; only ok() tells the last case from the
    // others.
    std::optional<QString> text(const QString &key)
    {
        const std::optional<QJsonValue> value = member(key, QJsonValue::String);
        return value ? std::optional(value->toString()) : std::nullopt;
    }
    std::optional<double> number(const QString &key)
    {
        const std::optional<QJsonValue> value = member(key, QJsonValue::Double);
        return value ? std::optional(value->toDouble()) : std::nullopt;
    }
    // Out of range counts as the wrong kind of value.
    std::optional<qint64> integer(const QString &key, qint64 low = std::numeric_limits<qint64>::min(),
                                  qint64 high = std::numeric_limits<qint64>::max())
    {
        // An absent member must not reach checked(), which takes an empty value for a failed
        // conversion and lowers the flag.
        const std::optional<QJsonValue> value = member(key, QJsonValue::Double);
        return value ? checked(ServerItemReader::integer(*value), low, high) : std::nullopt;
    }
    QJsonObject object(const QString &key)
    {
        // Gives an empty object when the member is absent or of the wrong kind, so a lookup inside
        // it simply finds nothing; the wrong kind is recorded here, as the empty result no longer
        // shows it.
        const QJsonValue value = m_object.value(key);
        if (!value.isUndefined() && !value.isNull() && !value.isObject())
            m_ok = false;
        return value.toObject();
    }
    std::optional<QJsonArray> array(const QString &key)
    {
        const std::optional<QJsonValue> value = member(key, QJsonValue::Array);
        return value ? std::optional(value->toArray()) : std::nullopt;
    }
    // A member of a member ("ImageTags"."Primary"); the inner kind counts too.
    std::optional<QString> innerText(const QString &outer, const QString &key)
    {
        // The inner reader has a flag of its own and is gone at the end of this call, so its
        // result is folded into m_ok; without that, a number under "ImageTags"."Primary" would
        // pass as absent.
        Members inner(object(outer));
        std::optional<QString> value = inner.text(key);
        m_ok = m_ok && inner.ok();
        return value;
    }
    std::optional<double> innerNumber(const QString &outer, const QString &key)
    {
        Members inner(object(outer));
        std::optional<double> value = inner.number(key);
        m_ok = m_ok && inner.ok();
        return value;
    }
    std::optional<qint64> innerInteger(const QString &outer, const QString &key)
    {
        Members inner(object(outer));
        std::optional<qint64> value = inner.integer(key);
        m_ok = m_ok && inner.ok();
        return value;
    }

private:
    std::optional<qint64> checked(std::optional<qint64> value, qint64 low, qint64 high)
    {
        // An empty value here is a number that qint64 cannot hold, not a missing member.
        if (!value || *value < low || *value > high) {
            m_ok = false;
            return std::nullopt;
        }
        return value;
    }

    // The member when present with the kind wanted; absent or null: none.
    std::optional<QJsonValue> member(const QString &key, QJsonValue::Type kind)
    {
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        if (value.type() != kind) {
            m_ok = false;
            return std::nullopt;
        }
        return value;
    }

    QJsonObject m_object;
    bool m_ok = true;
};

QString yearText(Members &m)
{
    // A missing year gives an empty text and not "0".
    const std::optional<qint64> year = m.integer(QStringLiteral("ProductionYear"));
    return year ? QString::number(*year) : QString();
}

ItemPtr title(Members &m)
{
    auto item = std::make_shared<Item>();
    item->id = m.text(QStringLiteral("Id"));
    item->name = m.text(QStringLiteral("Name"));
    item->type = m.text(QStringLiteral("Type"));
    item->image = m.innerText(QStringLiteral("ImageTags"), QStringLiteral("Primary"));
    item->backImage = QString();
    item->year = yearText(m);
    return item;
}

// A continue-watching entry: a title with its backdrop, series, season and progress.
ItemPtr resumed(Members &m)
{
    // Starts from the plain title, so the lines below overwrite or add to what title() has set.
    ItemPtr item = title(m);
    if (const std::optional<QJsonArray> backdrops = m.array(QStringLiteral("BackdropImageTags"));
        backdrops && !backdrops->isEmpty()) {
        // Array elements do not pass through the reader's kind check, so a first backdrop that is
        // no text is turned into failure by returning null. An absent or empty array keeps the
        // empty backImage.
        if (!backdrops->at(0).isString())
            return nullptr;
        item->backImage = backdrops->at(0).toString();
    }
    item->seriesName = m.text(QStringLiteral("SeriesName")).value_or(QString());
    item->seriesId = m.text(QStringLiteral("SeriesId")).value_or(QString());
    item->seasonName = m.text(QStringLiteral("SeasonName")).value_or(QString());
    item->seasonId = m.text(QStringLiteral("SeasonId")).value_or(QString());
    // The limits make the cast to int exact: an index of 3000000000 fails the answer instead of
    // wrapping to another number.
    item->indexNumber = int(m.integer(QStringLiteral("IndexNumber"), std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max())
                                .value_or(0));
    item->playbackPositionTicks =
        m.innerInteger(QStringLiteral("UserData"), QStringLiteral("PlaybackPositionTicks")).value_or(0);
    // The server sends percent and the record holds a fraction: 37.5 becomes 0.375. A title
    // without "UserData" gets 0.
    item->playedRatio = m.innerNumber(QStringLiteral("UserData"), QStringLiteral("PlayedPercentage")).value_or(0) / 100.0;
    // An episode is shown under its series: "Pilot" of the series "Alpha" ends with name "Alpha"
    // and year "Pilot". The episode's name has to be saved before name is overwritten, and year is
    // then not a year.
    if (item->type == QLatin1String("Episode")) {
        const QString episodeName = item->name.value_or(QString());
        item->name = item->seriesName;
        item->year = episodeName;
    }
    return item;
}

ItemPtr episode(Members &m)
{
    auto item = std::make_shared<Item>();
    item->id = m.text(QStringLiteral("Id"));
    item->name = m.text(QStringLiteral("Name"));
    item->seriesId = m.text(QStringLiteral("SeriesId"));
    item->seriesName = m.text(QStringLiteral("SeriesName"));
    item->seasonId = m.text(QStringLiteral("SeasonId"));
    item->seasonName = m.text(QStringLiteral("SeasonName"));
    item->type = m.text(QStringLiteral("Type"));
    return item;
}

ItemPtr library(Members &m)
{
    auto item = std::make_shared<Item>();
    item->id = m.text(QStringLiteral("Id"));
    item->name = m.text(QStringLiteral("Name"));
    // For a library the type comes from "CollectionType", not from "Type" as in the other
    // builders.
    item->type = m.text(QStringLiteral("CollectionType"));
    return item;
}

} // namespace

namespace ServerItemReader {

std::optional<qint64> integer(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // 2^63 is exact as a double; every double below it and at or above -2^63 fits.
    constexpr double limit = 9223372036854775808.0;
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. 2^63
    // itself is out, -2^63 is in.
    if (!(number >= -limit && number < limit))
        return std::nullopt;
    // The conversion cuts toward zero, so 12.7 becomes 12 and a fraction is no error.
    return qint64(number);
}

bool read(const QJsonObject &answer, Rule rule, ItemList &out)
{
    Members top(answer);
    const std::optional<QJsonArray> items = top.array(QStringLiteral("Items"));
    if (!top.ok())
        return false;
    // An absent or null "Items" is an empty listing and counts as success; an "Items" of another
    // kind has already failed above.
    if (!items)
        return true;
    for (const QJsonValue &element : *items) {
        if (!element.isObject())
            return false;
        Members m(element.toObject());
        ItemPtr item;
        switch (rule) {
        case Rule::Titles: item = title(m); break;
        case Rule::Resume: item = resumed(m); break;
        case Rule::Episodes: item = episode(m); break;
        case Rule::Libraries: item = library(m); break;
        }
        // The flag has its final value only after the builder has run. If the third of five
        // elements fails here, the first two are already in out, so a caller that wants all or
        // nothing must discard them itself.
        if (!item || !m.ok())
            return false;
        out.append(item);
    }
    return true;
}

std::optional<QJsonObject> answerObject(const HttpResponse &response)
{
    if (!response.isSuccess())
        return std::nullopt;
    bool ok = false;
    const QJsonDocument document = response.json(&ok);
    // Valid JSON is not enough: a body that is an array at the top gives nullopt as well.
    if (!ok || !document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace ServerItemReader
