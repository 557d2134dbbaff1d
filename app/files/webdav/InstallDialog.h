#pragma once
#include "common/Screen.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// Offers to download an installer package from a WebDAV folder into the temp directory and
// hand it to the system's package installer. Only Cancel or a successful installation
// closes it; once a download has failed, Back closes it too, so the user is never stuck.
class InstallDialog : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    // "" (the offer), "Downloading", "WaitForInstall" or "Failed".
    Q_PROPERTY(QString step READ step NOTIFY stepChanged)
    Q_PROPERTY(QString localPath READ localPath NOTIFY stepChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(double receivedMegabytes READ receivedMegabytes NOTIFY progressChanged)
    Q_PROPERTY(bool sizeKnown READ sizeKnown NOTIFY progressChanged)
    Q_PROPERTY(int failedStatus READ failedStatus NOTIFY stepChanged)
    Q_PROPERTY(bool backClosable READ backClosable NOTIFY backClosableChanged)
public:
    InstallDialog(const ScreenContext &context, QString url, QString credential, QObject *parent = nullptr);

    QString step() const { return m_step; }
    QString localPath() const { return m_localPath; }
    double progress() const { return m_progress; }
    qint64 received() const { return m_received; }
    double receivedMegabytes() const { return m_received / 1048576.0; }
    bool sizeKnown() const { return m_sizeKnown; }
    int failedStatus() const { return m_failedStatus; } // the HTTP status of a refused download; 0: none came
    bool backClosable() const { return m_backClosable; }

    Q_INVOKABLE void download();
    Q_INVOKABLE void install();

    bool handleAction(Action action) override;

Q_SIGNALS:
    void stepChanged();
    void progressChanged();
    void backClosableChanged();

private:
    void setStep(const QString &step);
    void onProgress(qint64 received, qint64 total);

    QString m_url;
    QString m_credential;
    QString m_step;
    QString m_localPath;
    double m_progress = 0;
    qint64 m_received = 0;
    bool m_sizeKnown = false;
    int m_failedStatus = 0;
    bool m_backClosable = false;
    bool m_installing = false;
};
