#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The directory and file choosers. Replaceable so tests can answer them.
class FilePicker
{
public:
    struct TypeGroup
    {
        QString label;
        QStringList extensions; // without dots
    };
    using Answer = std::function<void(const std::optional<QString> &path)>; // nullopt: nothing chosen

    virtual ~FilePicker() = default;
    virtual void pickFile(const QList<TypeGroup> &types, const QString &startDirectory, Answer answer) = 0;
    virtual void pickDirectory(const QString &startDirectory, Answer answer) = 0;

    static FilePicker &current();
    static void install(std::unique_ptr<FilePicker> picker);
};
