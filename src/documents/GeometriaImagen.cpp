/*
 * Converts picture sizes in screen pixels into positions and rectangles in twips. Scaling and
 * centring are worked out in pixels, and the results are converted to twips at the end. A
 * thumbnail's geometry travels as text, whose separator and field order must match between the
 * function that writes it and the one that parses it. The functions keep no state, so they can be
 * called in any order.
 */
#include "documents/GeometriaImagen.h"

#include "ui/Twips.h"

#include <QStringList>

namespace documents::GeometriaImagen
{

namespace
{
const QChar kSeparador(0x00B6); // ¶

// The number as a single-precision value is written: at most seven digits,
// always with a point so that it reads back the same on any regional setting.
QString numero(float valor)
{
    return QString::number(valor, 'g', 7);
}

// Whole screen pixels of a picture side or an offset.
int entero(double valor)
{
    return qRound(valor);
}
} // namespace

QPoint posicionMiniatura(int n, int lado)
{
    // With n = 3 and lado = 1000, column 0 and row 1 give (45, 1090).
    const int columna = (n - 1) % 2;
    const int fila = (n - 1) / 2;
    return QPoint(kMargen + columna * (lado + kMargen), kMargen + fila * (lado + kMargen));
}

QString tamanoMiniatura(const QSize &pixeles, int lado)
{
    const int alto = pixeles.height();
    const int ancho = pixeles.width();
    const int q = ui::Twips::aPixeles(lado);
    const bool apaisada = alto < ancho;
    const int largo = apaisada ? ancho : alto;
    // At least 1, because the next step divides by it.
    const int corto = qMax(1, apaisada ? alto : ancho);
    // p is the percentage to take off, negative when the picture must grow. A 400x200 picture in a
    // 100-pixel square gives p = 50, m = 200 and o = -50, so 50 pixels are cut at each end.
    const float p = 100.0f - (float(q) * 100.0f / float(corto));
    const float m = float(largo) - float(largo) * p / 100.0f;
    const int o = entero(q / 2.0 - m / 2.0);
    const float ot = float(ui::Twips::desdePixeles(o));
    const float qt = float(ui::Twips::desdePixeles(q));
    const float mt = float(ui::Twips::desdePixeles(m));
    const QStringList partes = apaisada
                                   ? QStringList{numero(ot), numero(0), numero(mt), numero(qt)}
                                   : QStringList{numero(0), numero(ot), numero(qt), numero(mt)};
    return partes.join(kSeparador);
}

QRectF leerGeometria(const QString &texto)
{
    const QStringList partes = texto.split(kSeparador);
    // An empty text splits into one part, so it is rejected here.
    if (partes.size() != 4)
        return QRectF();
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = partes.at(i).toDouble(&ok);
        if (!ok)
            return QRectF();
    }
    return QRectF(v[0], v[1], v[2], v[3]);
}

QRectF ajustarEnPagina(const QSize &pixeles, const QSize &areaTwips)
{
    const int a = ui::Twips::aPixeles(areaTwips.width() - 120);
    const int b = ui::Twips::aPixeles(areaTwips.height() - 120);
    const int pw = pixeles.width();
    const int ph = pixeles.height();
    const bool ancho = pw >= ph;
    float w = float(pw);
    float h = float(ph);
    if (pw > 0 && ph > 0 && (ancho ? pw > a : ph > b)) {
        const float p = ancho ? 100.0f - (float(a) * 100.0f / float(pw))
                              : 100.0f - (float(b) * 100.0f / float(ph));
        w = float(pw) - float(pw) * p / 100.0f;
        h = float(ph) - float(ph) * p / 100.0f;
        // The longer side now fits, but the other may not: 600x400 in 300x100 becomes 300x200,
        // then 150x100.
        if (ancho ? h > b : w > a) {
            const float p2 =
                ancho ? 100.0f - (float(b) * 100.0f / h) : 100.0f - (float(a) * 100.0f / w);
            w = w - w * p2 / 100.0f;
            h = h - h * p2 / 100.0f;
        }
    }
    const double izquierda = a / 2.0 - w / 2.0;
    const double arriba = b / 2.0 - h / 2.0;
    // The added 60 puts back half of the 120 twips taken off the area above.
    return QRectF(ui::Twips::desdePixeles(izquierda) + 60, ui::Twips::desdePixeles(arriba) + 60,
                  ui::Twips::desdePixeles(w), ui::Twips::desdePixeles(h));
}

} // namespace documents::GeometriaImagen
