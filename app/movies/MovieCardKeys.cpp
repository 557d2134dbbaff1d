/*
 * Works out what a key does from the card's kind, its index and the row width, without keeping
 * state or moving the focus itself.
 */
#include "movies/MovieCardKeys.h"

namespace MovieCardKeys {

int columns(Card card)
{
    return card == Card::Poster ? 6 : 4;
}

Outcome decide(Card card, Action action, int index, int totalCount, const QString &page)
{
    const int perRow = columns(card);
    switch (action) {
    case Action::Select:
        return Outcome::Activate;
    case Action::Up: {
        const bool hasTabs = card == Card::Resume || page == QLatin1String("MovieHome");
        return hasTabs && index < perRow ? Outcome::TabFocus : Outcome::Ignored;
    }
    case Action::Left:
        return index % perRow == 0 ? Outcome::Held : Outcome::Ignored;
    case Action::Right:
        // Besides the row's end, the last card of a short row holds too: with 8 posters, indexes 5
        // and 7.
        return index % perRow == perRow - 1 || index == totalCount - 1 ? Outcome::Held : Outcome::Ignored;
    default:
        return Outcome::Ignored;
    }
}

} // namespace MovieCardKeys
