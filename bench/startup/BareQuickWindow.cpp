// The floor for starting and closing: a Qt Quick window of our window's size on the same GL,
// with one rectangle, nothing else. Stamps its first frame on stderr as the program does.
// With --cards it draws what the home screen is made of instead: three rounded cards, each
// with a picture and a line of text, so the cost of those kinds of content on this GL can be
// told apart from our own.
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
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
    if (app.arguments().contains(QStringLiteral("--cards"))) {
        QImage picture(48, 48, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 3));
        painter.drawRoundedRect(QRectF(4, 8, 40, 30), 4, 4);
        painter.end();
        if (!picture.save(dir.filePath(QStringLiteral("picture.png"))))
            return 1;
        qml.write("import QtQuick\n"
                  "Rectangle { color: \"#133656\"\n"
                  "  Row { anchors.centerIn: parent; spacing: 40\n"
                  "    Repeater { model: [\"TV\", \"Movies\", \"Music\"]\n"
                  "      Rectangle { width: 120; height: 160; radius: 8; color: \"#24507a\"\n"
                  "        Column { anchors.centerIn: parent; spacing: 8\n"
                  "          Image { anchors.horizontalCenter: parent.horizontalCenter; source: \"picture.png\" }\n"
                  "          Text { text: modelData; color: \"white\"; font.pixelSize: 16 } } } } } }\n");
    } else {
        qml.write("import QtQuick\nRectangle { color: \"#133656\" }\n");
    }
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
