#include <cstdio>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

// Prints the colour of one pixel of the screen as "R G B": the screen's centre,
// or the point given as X Y. Used by the desktop test to see what a user sees.
int main(int argc, char** argv) {
    if (argc != 1 && argc != 3) {
        std::fprintf(stderr, "usage: screen-pixel [X Y]\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        std::fprintf(stderr, "screen-pixel: no screen\n");
        return 1;
    }
    const QImage image = screen->grabWindow(0).toImage();
    const int x = argc == 3 ? std::atoi(argv[1]) : image.width() / 2;
    const int y = argc == 3 ? std::atoi(argv[2]) : image.height() / 2;
    if (!image.valid(x, y)) {
        std::fprintf(stderr, "screen-pixel: %d %d is not on the %dx%d screen\n", x, y, image.width(),
                     image.height());
        return 1;
    }
    const QColor colour = image.pixelColor(x, y);
    std::printf("%d %d %d\n", colour.red(), colour.green(), colour.blue());
    return 0;
}
