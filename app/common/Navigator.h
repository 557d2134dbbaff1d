#pragma once
#include <QAbstractListModel>
#include <QVariant>

#include <functional>
#include <vector>
#include <QtQml/qqmlregistration.h>

class Screen;

// The one navigation stack. The QML root shows it as a list model (one view per screen);
// tests assert routing by inspecting it.
class Navigator : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one navigator")
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
public:
    using ResultHandler = std::function<void(const QVariant &result)>;
    enum Roles { ScreenRole = Qt::UserRole + 1, ViewSourceRole };

    explicit Navigator(QObject *parent = nullptr);
    ~Navigator() override;

    // Takes ownership. onResult runs when the screen closes (pop or close), with its result.
    void push(Screen *screen, ResultHandler onResult = {});
    // Puts screen in place of `current` (default: the top). The replaced screen's result
    // handler passes to the new screen.
    void replace(Screen *screen, Screen *current = nullptr);
    Q_INVOKABLE void pop(const QVariant &result = {});
    void remove(Screen *screen, const QVariant &result = {});

    int depth() const { return int(m_entries.size()); }
    Screen *top() const;
    Screen *at(int index) const;
    template <typename T>
    T *topAs() const { return qobject_cast<T *>(top()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void depthChanged();

private:
    struct Entry
    {
        Screen *screen;
        ResultHandler onResult;
    };
    void updateTop();
    std::vector<Entry> m_entries;
};
