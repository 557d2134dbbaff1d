/*
 * Reduces a POSIX locale name to one choice, Chinese or not, and keeps it in file-level state
 * together with the installed translator. The name from systemLocaleName() goes through
 * resolveChinese() and the result into apply(). After that isChinese() and defaultGroupName()
 * answer from the flag apply() set last.
 */
#include "main/Language.h"

#include "global/Global.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {
bool g_chinese = false;
QTranslator *g_translator = nullptr;

// Retired ISO 3166 codes that platforms still report.
QString normaliseCountry(QString code)
{
    code = code.toUpper();
    if (code == QLatin1String("UK"))
        return QStringLiteral("GB");
    return code;
}
} // namespace

QString Language::systemLocaleName()
{
    for (const char *var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(var);
        // An empty variable counts as unset: with LC_ALL="" the search moves on to LC_MESSAGES.
        if (!value.isEmpty())
            return value;
    }
    return {};
}

bool Language::resolveChinese(const QString &localeName)
{
    QString name = localeName;
    // "zh-Hans-CN.UTF-8" loses its encoding and becomes "zh_Hans_CN"; the loop passes over "Hans"
    // and stops at "CN".
    name = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QStringList parts = name.split(QLatin1Char('_'));
    QString country;
    for (int i = 1; i < parts.size(); ++i) {
        if (parts[i].size() == 2) { // skip script subtags such as Hans
            country = normaliseCountry(parts[i]);
            break;
        }
    }
    if (country == QLatin1String("CN")) {
        Global::countryCode = QStringLiteral("CN");
        return true;
    }
    return false;
}

void Language::apply(bool chinese)
{
    g_chinese = chinese;
    // The flag is already set, so isChinese() is right even when no application exists to take a
    // translator.
    if (!QCoreApplication::instance())
        return;
    if (g_translator) {
        QCoreApplication::removeTranslator(g_translator);
        delete g_translator;
        g_translator = nullptr;
    }
    if (!chinese)
        return;
    g_translator = new QTranslator;
    if (g_translator->load(QStringLiteral(":/tandrel/i18n/tandrel_zh_CN.qm")))
        QCoreApplication::installTranslator(g_translator);
}

bool Language::isChinese()
{
    return g_chinese;
}

QString Language::defaultGroupName()
{
    return g_chinese ? QStringLiteral("未分组") : QStringLiteral("Undefined Group");
}
