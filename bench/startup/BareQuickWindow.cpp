// The floor for closing: a Qt Quick window with one rectangle, nothing else.
#include <QGuiApplication>
#include <QQuickView>
#include <QTemporaryDir>

#include <QFile>

int main(int argc, char **argv)
{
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
    view.show();
    return app.exec();
}
