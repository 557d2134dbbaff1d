/*
 * Collects a server's details and passes them to the subclass's submit once the required ones are
 * filled in. The scheme is kept apart from the address and is not part of the submitted form, so a
 * subclass reads it through scheme().
 */
#include "components/ServerFormPage.h"

#include "common/Navigator.h"
#include "components/ChoiceDialog.h"

ServerFormPage::ServerFormPage(const ScreenContext &context, QString viewSource, QString defaultName, QObject *parent)
    : Screen(context, std::move(viewSource), false, parent), m_name(std::move(defaultName))
{
    setReady(true);
}

void ServerFormPage::setScheme(const QString &scheme)
{
    if (m_scheme == scheme)
        return;
    m_scheme = scheme;
    emit formChanged();
}

void ServerFormPage::chooseScheme()
{
    if (!navigator())
        return;
    navigator()->push(new ChoiceDialog(context(), {{QStringLiteral("http://"), QStringLiteral("http"), QStringLiteral("schemeHttp")},
                                                   {QStringLiteral("https://"), QStringLiteral("https"), QStringLiteral("schemeHttps")}}),
                      [this](const QVariant &result) {
                          const QString chosen = ChoiceDialog::choiceOf(result);
                          if (!chosen.isEmpty())
                              setScheme(chosen);
                      });
}

void ServerFormPage::save()
{
    // All four are trimmed, the password too, so " ab " is submitted as "ab". The checks below
    // stop at the first empty field, showing one message at a time; an empty name passes.
    const Filled form{m_name.trimmed(), m_address.trimmed(), m_userName.trimmed(), m_password.trimmed()};
    if (form.address.isEmpty()) {
        context().toast(tr("Url Can Not Be Null"));
        return;
    }
    if (form.userName.isEmpty()) {
        context().toast(tr("UserName Can Not Be Null"));
        return;
    }
    if (form.password.isEmpty()) {
        context().toast(tr("Password Can Not Be Null"));
        return;
    }
    submit(form);
}
