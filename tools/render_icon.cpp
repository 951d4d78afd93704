// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the program's SVG icon as PNG pictures of the sizes a desktop
// asks for: render_icon ICON.svg OUTDIR SIZE...  writes OUTDIR/SIZE.png.
// Uses Qt's SVG image plugin, so only QtGui is linked.
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <cstring>
#include <cstdlib>

int main(int argc, char** argv)
{
    const char* usage = "usage: render_icon ICON.svg OUTDIR SIZE...\n";
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        std::fputs(usage, stdout);
        return 0;
    }
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fputs(usage, stderr);
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        QImageReader reader(QString::fromLocal8Bit(argv[1]));
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        const QString out = QString::fromLocal8Bit(argv[2]) + "/" + QString::number(size) + ".png";
        if (image.isNull() || !image.save(out)) {
            std::fprintf(stderr, "render_icon: %s: %s\n", argv[1], qPrintable(reader.errorString()));
            return 1;
        }
    }
    return 0;
}
