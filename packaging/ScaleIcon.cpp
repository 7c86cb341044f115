// Writes the program icon as a PNG enlarged by a whole factor, each source pixel becoming a
// square of pixels, so that large renderings stay as sharp as the 32 x 32 original.
// Usage: ScaleIcon SOURCE FACTOR TARGET.png

#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SOURCE FACTOR TARGET.png\n", argv[0]);
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    bool ok = false;
    const int factor = QString::fromLocal8Bit(argv[2]).toInt(&ok);
    if (!ok || factor < 1 || factor > 64) {
        std::fprintf(stderr, "%s: the factor must be a whole number from 1 to 64\n", argv[0]);
        return 2;
    }
    const QImage scaled =
        source.scaled(source.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!scaled.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
