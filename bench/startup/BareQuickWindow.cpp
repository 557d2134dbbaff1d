// The floor for starting and closing: a Qt Quick window of our window's size on the same GL,
// with one rectangle, nothing else. Stamps its first frame on stderr as the program does.
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickView>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    QFile qml(dir.filePath(QStringLiteral("Bare.qml")));
    if (!qml.open(QIODevice::WriteOnly))
        return 1;
    qml.write("import QtQuick\nRectangle { color: \"#133656\" }\n");
    qml.close();
    QQuickView view;
    view.setTitle(QStringLiteral("Bare"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl::fromLocalFile(qml.fileName()));
    view.resize(1280, 720);
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view,
        [&clock] {
            std::fprintf(stderr, "startup: first-frame %.1f\n", clock.nsecsElapsed() / 1e6);
            std::fflush(stderr);
        },
        Qt::SingleShotConnection);
    view.show();
    return app.exec();
}
