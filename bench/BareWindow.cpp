// The yardstick for start-up time and memory: a bare Qt window with one Japanese label.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(320, 120);
    QLabel label(QStringLiteral("ランダム発生率"), &window);
    label.setGeometry(20, 20, 200, 40);
    window.show();
    return app.exec();
}
