#pragma once
#include "models/Item.h"

#include <QJsonObject>

#include <optional>

struct HttpResponse;

// Turns a server's listing answers into title records. A member present with the wrong
// kind of value (a number where a text belongs, …) fails the answer; JSON null counts as
// absent. Records read before a failing element are kept in `out`.
namespace ServerItemReader {

enum class Rule {
    Titles,    // library pages, favourites, search results
    Resume,    // continue watching
    Episodes,  // the episodes of one season
    Libraries, // the libraries of the movie home
};

// Appends the records of the answer's "Items" (missing: none) to `out`; false on failure.
bool read(const QJsonObject &answer, Rule rule, ItemList &out);

// A JSON number as a whole count (ticks, index, year): nullopt when it is not a number,
// not finite or beyond what qint64 holds, since converting such a double is undefined.
std::optional<qint64> integer(const QJsonValue &value);

// The body of a 2xx answer as a JSON object; nullopt for anything else.
std::optional<QJsonObject> answerObject(const HttpResponse &response);

} // namespace ServerItemReader
