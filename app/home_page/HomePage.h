#pragma once
#include "common/Screen.h"
#include "common/ScreenRegistry.h"
#include "common/SourceRoutes.h"
#include "tool/Preferences.h"
#include <QtQml/qqmlregistration.h>

class SourceDirectory;
struct NetworkFolder;

// The root of the stack: the TV, Movies and Music cells, each routed afresh from the
// stored preferences every time it is chosen.
class HomePage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
public:
    using Section = MediaSection;

    explicit HomePage(const ScreenContext &context, QObject *parent = nullptr);

    Q_INVOKABLE void openTv();
    Q_INVOKABLE void openMovies();
    Q_INVOKABLE void openMusic();

    // The routing decisions, readable without opening anything. A local folder's route
    // depends on the disk and is decided by routeLocalFolder.
    static Route tvRoute(const Preferences &prefs);
    static Route sectionRoute(const SourceDirectory &sources, Section section);
    static Route routeLocalFolder(const NetworkFolder &folder, bool directoryExists);

protected:
    void opened() override;

private:
    void _initAll();
    void openSection(Section section);
    void _openLocalFolder(const NetworkFolder &folder);

    Preferences m_prefs;
    bool m_vendorAsked = false;
};
