/*
 * Holds the value rules of the form designer: drop-down rows, font Tags, centimetre fields and
 * size steps. Nothing here keeps state; a caller passes text in and gets a value, a verdict or a
 * new text back. Within Posicion, escritos() reads what a field holds, valor(), aceptable(),
 * subir() and bajar() build on it, and texto() writes the one-decimal form.
 */
#include "prescriptions/ReglasFormulario.h"

#include "core/Regional.h"
#include "ui/Fuentes.h"

#include <algorithm>
#include <cmath>

namespace prescriptions
{

namespace
{

constexpr int kPuntosMinimo = 8;
constexpr int kPuntosMaximo = 30;

// Sample format shown with the date, and the suffix naming the format the row applies.
struct FormatoFila {
    const char *muestra;
    const char *sufijo;
};

const FormatoFila kFormatos[] = {
    {"dd/mm/yyyy", " (dd/mm/yyyy)"},
    {"dd-mm-yyyy", " (dd-mm-yyyy)"},
    {"dd mm yyyy", " (dd mm yyyy)"},
    {"dd    mm   yyyy", " (dd   mm    yyyy)"},
    {"ddd/mm/yyyy", " (ddd/mm/yyyy)"},
    {"dd/mmm/yyyy", " (dd/mmm/yyyy)"},
    {"ddd/mmm/yyyy", " (ddd/mmm/yyyy)"},
    {"ddd/mmmm/yyyy", " (ddd/mmmm/yyyy)"},
    {"dddd, dd/mmm/yyyy", " (dddd, dd/mmm/yyyy)"},
    {"ddd, dd \\de mmmm \\de yyyy", " (ddd, dd \\de mmmm \\de yyyy)"},
    {"dddd, dd \\de mmmm \\de yyyy", " (dddd, dd \\de mmmm \\de yyyy)"},
    {"Short Date", " (Short Date)*"},
    {"Medium Date", " (Medium Date)*"},
    {"Long Date", " (Long Date)*"},
};

const int kTamanos[] = {8, 9, 10, 11, 12, 13, 14, 16, 18, 20};

} // namespace

QVector<FilaLista> listasFormulario(const QDate &fecha)
{
    QVector<FilaLista> filas;
    // Sizes, date formats and orientations give 10 + 14 + 2 = 26 rows; the eligible fonts supply
    // the rest.
    filas.reserve(40);
    for (const QString &f : ui::fuentesElegibles())
        filas.append({1, f});
    for (int t : kTamanos)
        filas.append({2, QString::number(t)});
    for (const FormatoFila &f : kFormatos)
        filas.append(
            {3, core::Format(fecha, QString::fromUtf8(f.muestra)) + QString::fromUtf8(f.sufijo)});
    filas.append({4, "Vertical"});
    filas.append({4, "Horizontal"});
    return filas;
}

QString formatoDeTexto(const QString &texto)
{
    // "... (Long Date)*" gives "Long Date", the asterisk falling outside. A text with no "(" is
    // cut at its ")", so "abc)" gives "abc", while "()" comes back whole.
    const int cierra = texto.indexOf(')');
    if (cierra < 0)
        return texto;
    const int abre = texto.indexOf('(');
    if (abre < 0)
        return cierra > 0 ? texto.left(cierra) : texto;
    // A ")" before the "(" names no format: the text is taken whole.
    if (cierra > abre + 1)
        return texto.mid(abre + 1, cierra - abre - 1);
    return texto;
}

QString tagFuente(const QString &fuente, int puntos)
{
    // Two digits at least: size 9 in Open Sans gives "Open Sans;09", which puntosDeTag() reads
    // back as 9.
    return fuente + ';' + core::Format(double(puntos), "00");
}

QString fuenteDeTag(const QString &tag)
{
    const int p = tag.lastIndexOf(';');
    return p < 0 ? tag : tag.left(p);
}

int puntosDeTag(const QString &tag)
{
    const int p = tag.lastIndexOf(';');
    return p < 0 ? 0 : leerPuntos(tag.mid(p + 1));
}

int leerPuntos(const QString &texto)
{
    // Sizes are the program's own: its read-only size box and its store.
    bool ok = false;
    const double v = core::leerNumeroGuardado(texto, &ok);
    // The range is tested before rounding, so 0.9 is refused and not rounded up to a size of 1.
    if (!ok || v < 1 || v > 999)
        return 0;
    return int(core::redondearPar(v));
}

namespace Posicion
{

bool centimetros(const QString &t, double *cm)
{
    bool ok = false;
    *cm = core::leerNumeroGuardado(t, &ok);
    return ok;
}

bool escritos(const QString &t, double *cm)
{
    bool ok = false;
    *cm = core::leerNumeroEscrito(t, &ok);
    return ok;
}

QString reemplazo()
{
    // The smallest permitted place, so the replacement itself passes aceptable().
    return texto(kMinimo);
}

float valor(const QString &t)
{
    double cm = 0;
    return escritos(t, &cm) ? float(cm) : 0.0f;
}

bool aceptable(const QString &t)
{
    double cm = 0;
    if (!escritos(t, &cm))
        return false;
    // Narrowed to the type of the limits, a typed 0,7 equals kMinimo exactly and is accepted.
    const float v = float(cm);
    return !(v < kMinimo) && !(v > kMaximo);
}

QString motivo(const QString &titulo, const QString &t)
{
    if (aceptable(t))
        return QString();
    return core::motivoMedidaEscrita(
        titulo, t,
        QString("de %1 a %2 cm").arg(texto(kMinimo), core::Format(double(kMaximo), "0")));
}

QVector<int> fueraDeLaHoja(const Lugares &l, bool vertical)
{
    const float ancho = vertical ? 13.5f : 21.5f;
    const float alto = vertical ? 21.5f : 13.5f;
    QVector<int> fuera;
    // A start exactly on the edge is already outside, hence ">=", while a text box may end exactly
    // on it. Upright, left 5 plus width 8,5 makes 13,5 and fits; width 8,6 marks field 6.
    for (int i : {0, 2})
        if (l.cm[i] >= ancho)
            fuera << i;
    for (int i : {1, 3})
        if (l.cm[i] >= alto)
            fuera << i;
    if (l.cm[4] + l.cm[6] > ancho)
        fuera << 6;
    if (l.cm[5] + l.cm[7] > alto)
        fuera << 7;
    // Horizontal places are tested before vertical ones, so fields 2 and 1 may arrive in that
    // order; callers get them ascending.
    std::sort(fuera.begin(), fuera.end());
    return fuera;
}

QString texto(float cm)
{
    return core::Format(double(cm), "#0.0");
}

bool subir(QString *t)
{
    double cm = 0;
    if (!escritos(*t, &cm))
        return false;
    const float v = float(cm);
    // 26,9 steps to 27,0 and stops there. Writing one decimal at each step keeps float error from
    // building up.
    if (!(v < kMaximo))
        return false;
    *t = texto(v + 0.1f);
    return true;
}

bool bajar(QString *t)
{
    double cm = 0;
    if (!escritos(*t, &cm))
        return false;
    const float v = float(cm);
    if (!(v > kMinimo))
        return false;
    *t = texto(v - 0.1f);
    return true;
}

} // namespace Posicion

bool subirPuntos(QString *texto)
{
    const double v = texto->trimmed().isEmpty() ? 0 : core::Val(*texto);
    // An empty text counts as 0 and goes to 8. Rounding down before adding takes 10.5 to 11, not
    // 12.
    if (v >= kPuntosMaximo)
        return false;
    *texto = QString::number(qMax(int(std::floor(v)) + 1, kPuntosMinimo));
    return true;
}

bool bajarPuntos(QString *texto)
{
    const double v = texto->trimmed().isEmpty() ? 0 : core::Val(*texto);
    // Rounding up before subtracting takes 10.5 to 10, and a size above the range, such as 40,
    // drops straight to 30.
    if (v <= kPuntosMinimo)
        return false;
    *texto = QString::number(qMin(int(std::ceil(v)) - 1, kPuntosMaximo));
    return true;
}

} // namespace prescriptions
