/*
 * Shows a file or folder dialog made from inline QML and reports the outcome through a callback.
 * The two pick methods only prepare properties; show creates the dialog, gives the answer to a
 * relay owned by that dialog, connects its signals and opens it. A missing engine or a failed
 * creation is answered at once with nullopt.
 */
#include "platform/pickers/QuickFilePicker.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

namespace {

// Answers once, when the dialog closes, then lets the dialog go.
class PickerRelay : public QObject
{
    Q_OBJECT
public:
    PickerRelay(QObject *dialog, FilePicker::Answer answer)
        : QObject(dialog), m_dialog(dialog), m_answer(std::move(answer))
    {
    }
    // A dialog destroyed without closing first still gives its caller an answer.
    ~PickerRelay() override { finish(std::nullopt); }

public Q_SLOTS:
    void accepted()
    {
        // One relay serves both dialogs: only the file dialog has selectedFile, so its presence
        // tells which property to read. A URL that is not a local file counts as nothing chosen.
        const bool isFile = m_dialog->metaObject()->indexOfProperty("selectedFile") >= 0;
        const QUrl url = m_dialog->property(isFile ? "selectedFile" : "selectedFolder").toUrl();
        finish(url.isLocalFile() ? std::optional(url.toLocalFile()) : std::nullopt);
    }
    void rejected() { finish(std::nullopt); }

private:
    void finish(const std::optional<QString> &path)
    {
        if (!m_answer)
            return;
        // m_answer is emptied before the call, so a second signal, the destructor or a nested call
        // finds nothing left to answer. The dialog is deleted later because this may be running
        // inside its own signal.
        std::exchange(m_answer, {})(path);
        m_dialog->deleteLater();
    }
    QObject *m_dialog;
    FilePicker::Answer m_answer;
};

} // namespace

QuickFilePicker::QuickFilePicker(QQmlEngine *engine)
    : m_engine(engine)
{
}

void QuickFilePicker::pickFile(const QList<TypeGroup> &types, const QString &startDirectory, Answer answer)
{
    QStringList filters;
    for (const TypeGroup &group : types) {
        QStringList patterns;
        for (const QString &ext : group.extensions)
            patterns << QStringLiteral("*.") + ext;
        // A group "Playlists" with m3u and m3u8 becomes "Playlists (*.m3u *.m3u8)".
        filters << group.label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    show("import QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.OpenFile }",
         {{QStringLiteral("nameFilters"), filters}, {QStringLiteral("currentFolder"), QUrl::fromLocalFile(startDirectory)}},
         std::move(answer));
}

void QuickFilePicker::pickDirectory(const QString &startDirectory, Answer answer)
{
    show("import QtQuick.Dialogs\nFolderDialog {}", {{QStringLiteral("currentFolder"), QUrl::fromLocalFile(startDirectory)}},
         std::move(answer));
}

void QuickFilePicker::show(const QByteArray &qml, const QVariantMap &properties, Answer answer)
{
    // The QPointer turns null once the engine is destroyed.
    if (!m_engine) {
        answer(std::nullopt);
        return;
    }
    // Without a desktop's native chooser the dialog is drawn inside a window of ours, and
    // shows nothing unless told which.
    QVariantMap withWindow = properties;
    QWindow *window = QGuiApplication::focusWindow();
    if (!window && !QGuiApplication::topLevelWindows().isEmpty())
        window = QGuiApplication::topLevelWindows().first();
    if (window)
        withWindow.insert(QStringLiteral("parentWindow"), QVariant::fromValue(window));
    QQmlComponent component(m_engine);
    component.setData(qml, QUrl());
    QObject *dialog = component.createWithInitialProperties(withWindow);
    if (!dialog) {
        answer(std::nullopt);
        return;
    }
    auto *relay = new PickerRelay(dialog, std::move(answer));
    // The dialog's type exists only in QML, so its signals and open are reached by name.
    // Connecting comes before opening so that no result is missed.
    QObject::connect(dialog, SIGNAL(accepted()), relay, SLOT(accepted()));
    QObject::connect(dialog, SIGNAL(rejected()), relay, SLOT(rejected()));
    QMetaObject::invokeMethod(dialog, "open");
}

#include "QuickFilePicker.moc"
