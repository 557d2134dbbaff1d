#include "platform/pickers/FilePicker.h"

namespace {
// Until the program has its navigator nothing can be chosen; it installs the real picker then.
class NoFilePicker : public FilePicker
{
public:
    void pickFile(const QList<TypeGroup> &, const QString &, Answer answer) override { answer(std::nullopt); }
    void pickDirectory(const QString &, Answer answer) override { answer(std::nullopt); }
};

std::unique_ptr<FilePicker> &slot()
{
    static std::unique_ptr<FilePicker> picker = std::make_unique<NoFilePicker>();
    return picker;
}
} // namespace

FilePicker &FilePicker::current()
{
    return *slot();
}

void FilePicker::install(std::unique_ptr<FilePicker> picker)
{
    slot() = std::move(picker);
}
