#pragma once
#include <QString>

// Key hashing and the protected-value cipher shared by the store, the channel lists and
// the vendor signature. None of these ever throw or report errors: a failure is "".
QString md5Encode(const QString &text);
QString aesEncode(const QString &text);
QString aesDecode(const QString &text);
