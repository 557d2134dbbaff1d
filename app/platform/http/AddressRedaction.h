#pragma once
#include <QString>

// Addresses fit for the log: whatever in them may be a credential is cut before a line is
// written (user info, the query, and the account in the path of the common stream form
// "/live/USER/PASS/123.ts").
namespace AddressRedaction {

// The text with every address (or bare path) in it redacted; other text is left as it is.
QString redacted(QString text);

} // namespace AddressRedaction
