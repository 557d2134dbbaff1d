#include "platform/http/AddressRedaction.h"

#include <QRegularExpression>

namespace AddressRedaction {

QString redacted(QString text)
{
    // Up to the last '@' of the authority: a password may itself hold one.
    static const QRegularExpression userInfo(QStringLiteral(R"((\b[a-zA-Z][\w+.-]*://)[^\s/?#]*@)"));
    static const QRegularExpression query(QStringLiteral(R"((\b[a-zA-Z][\w+.-]*://[^\s?#]*)[?#]\S*)"));
    // The account of a stream, film, episode or catch-up address of the panel form.
    static const QRegularExpression account(QStringLiteral(R"((/(?:live|movie|series|timeshift)/)[^/\s?#]+/[^/\s?#]+(?=/))"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Credential keys where no address frames them (a path with its query, a list's text).
    static const QRegularExpression keyed(
        QStringLiteral(R"(\b((?:user(?:name)?|pass(?:word|wd)?|token|access_token|api_key|apikey|auth|sign|key)=)[^&\s#]*)"),
        QRegularExpression::CaseInsensitiveOption);
    text.replace(userInfo, QStringLiteral("\\1"));
    text.replace(query, QStringLiteral("\\1?…"));
    text.replace(account, QStringLiteral("\\1…/…"));
    text.replace(keyed, QStringLiteral("\\1…"));
    return text;
}

} // namespace AddressRedaction
