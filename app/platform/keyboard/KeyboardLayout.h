#pragma once
#include "platform/keyboard/KeyboardKey.h"

#include <QList>

// The key rows of a page of the keyboard. Rows are ten columns wide; a masked field adds the
// show/hide key to the last row.
namespace KeyboardLayout {

enum class Page { Letters, Symbols };
constexpr int columns = 10;

QList<QList<KeyboardKey>> rows(Page page, bool masked);

// The key of `row` that lies under the middle of a key spanning [column, column + span).
int keyBelow(const QList<KeyboardKey> &row, int column, int span);

} // namespace KeyboardLayout
