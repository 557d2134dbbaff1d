#pragma once
#include "common/Screen.h"
#include "platform/pickers/ChooserRowModel.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

// What the folder and file choosers share: the places list, walking folders (Select goes
// in, Back goes up, and from the places Back leaves with nothing chosen), the rows of the
// folder shown, and choosing, which closes the chooser with a ChosenPath.
class ChooserPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    // The folder shown; empty while the places are.
    Q_PROPERTY(QString location READ location NOTIFY stateChanged)
    Q_PROPERTY(bool atPlaces READ atPlaces NOTIFY stateChanged)
    // Said instead of rows: an unreadable folder, or nothing to choose in it.
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    // The row to focus once listed: the first, or after going up the folder come from.
    Q_PROPERTY(int focusIndex READ focusIndex NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(ChooserRowModel *rows READ rows CONSTANT)
public:
    QString title() const;
    QString location() const { return m_location; }
    bool atPlaces() const { return m_location.isEmpty(); }
    QString message() const { return m_message; }
    int focusIndex() const { return m_focusIndex; }
    bool loading() const { return m_loading; }
    ChooserRowModel *rows() const { return m_rows; }
    const ChooserEntries &entries() const { return m_rows->entries(); }

    // Select on a row: a place or folder opens, a file or the folder's own row is chosen.
    Q_INVOKABLE void openRow(int index);
    // One level up; from the top of the disk to the places, from the places out.
    Q_INVOKABLE void goUp();
    bool handleAction(Action action) override;

Q_SIGNALS:
    void stateChanged();
    void listed(); // new rows are in; the view focuses focusIndex

protected:
    ChooserPage(const ScreenContext &context, QStringList extensions, bool choosesFolders, QString startDirectory,
                QObject *parent);
    void opened() override;
    void closing() override;

private:
    void showPlaces(const QString &focusPath);
    void enter(const QString &folder, const QString &focusPath);
    quint64 beginLoading(const QString &location);
    void show(ChooserEntries rows, const QString &focusPath, const QString &message);
    void choose(const QString &path, const QString &folder);

    ChooserRowModel *m_rows;
    QStringList m_extensions;
    bool m_choosesFolders;
    QString m_startDirectory;
    QString m_location;
    QString m_message;
    int m_focusIndex = -1;
    bool m_loading = false;
    // Each read is numbered; an answer for a folder already left is dropped.
    quint64 m_request = 0;
};
