#pragma once
#include "input/InputAction.h"

#include <QString>

// What a title card does with a key, so a remote moves through a grid row by row and goes
// up to the tab strip from the first row.
namespace MovieCardKeys {

enum class Card {
    Poster, // MovieCard: six to a row, in the library grids and the search results
    Resume, // MovieCard2: four to a row, in the continue-watching grid
};

enum class Outcome {
    Ignored,  // the default focus movement acts
    Held,     // the key stops on this card
    Activate, // the card's action runs
    TabFocus, // the movie home's tabs take over (MovieHomeTabFocusEvent)
};

int columns(Card card);

// page: "MovieHome" or "MovieSearch"; a poster card goes up to the tabs only on the home.
Outcome decide(Card card, Action action, int index, int totalCount, const QString &page);

} // namespace MovieCardKeys
