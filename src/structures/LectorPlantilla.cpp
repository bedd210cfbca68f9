#include "structures/LectorPlantilla.h"

#include "core/Regional.h"
#include "data/TextoArchivo.h"
#include "structures/Campo.h"

namespace structures
{

namespace
{

// Reads `n` to `m` digits at `pos`; -1 when there are none.
int digitosFecha(const QString &t, int &pos, int minimo, int maximo)
{
    int fin = pos;
    while (fin < t.size() && fin - pos < maximo && t.at(fin).isDigit())
        ++fin;
    if (fin - pos < minimo)
        return -1;
    const int n = t.mid(pos, fin - pos).toInt();
    pos = fin;
    return n;
}

// The month whose name (or abbreviation) starts at `pos`; 0 when none.
int nombreMesFecha(const QString &t, int &pos, bool largo)
{
    for (int mes = 1; mes <= 12; ++mes) {
        const QString nombre =
            largo ? core::Regional::mesNombre(mes) : core::Regional::mesAbreviado(mes);
        if (t.mid(pos, nombre.size()).compare(nombre, Qt::CaseInsensitive) == 0) {
            pos += nombre.size();
            return mes;
        }
    }
    return 0;
}

QDate leerFechaConPatron(const QString &t, const QString &patron)
{
    int pos = 0;
    int dia = -1, mes = -1, anio = -1;
    for (int i = 0; i < patron.size();) {
        const QChar c = patron.at(i).toLower();
        int n = 1;
        while (i + n < patron.size() && patron.at(i + n).toLower() == c)
            ++n;
        if (c == 'd' && n <= 2) {
            dia = digitosFecha(t, pos, 1, 2);
        } else if (c == 'd') {
            while (pos < t.size() && t.at(pos).isLetter())
                ++pos;
        } else if (c == 'm' && n <= 2) {
            mes = digitosFecha(t, pos, 1, 2);
        } else if (c == 'm') {
            mes = nombreMesFecha(t, pos, n >= 4);
        } else if (c == 'y') {
            anio = digitosFecha(t, pos, n >= 4 ? 4 : 2, n >= 4 ? 4 : 2);
            if (n < 4 && anio >= 0)
                anio += anio < 30 ? 2000 : 1900;
        } else {
            for (int k = 0; k < n; ++k) {
                if (pos >= t.size() || t.at(pos).toLower() != c)
                    return QDate();
                ++pos;
            }
        }
        i += n;
    }
    if (pos != t.size() || dia < 1 || mes < 1 || anio < 0)
        return QDate();
    return QDate(anio, mes, dia);
}

} // namespace

bool leerLineasPlantilla(const QString &ruta, QStringList *lineas)
{
    return data::Texto::leerLineas(ruta, *lineas);
}

LecturaPlantilla recorrerPlantilla(const QStringList &lineas, const QStringList &camposPagina)
{
    LecturaPlantilla r;
    for (int n = 1; n < lineas.size(); ++n) {
        const QString &linea = lineas.at(n);
        if (linea == kSeparador)
            continue;
        if (linea.size() < 2) {
            r.problemas << QString("La línea %1 de la plantilla no nombra un campo.").arg(n + 1);
            continue;
        }
        const QString nombre = linea.mid(1, linea.size() - 2);
        if (!camposPagina.contains(nombre))
            continue;
        if (n + 1 >= lineas.size()) {
            r.problemas << QString("El campo %1 de la plantilla no tiene valor.").arg(nombre);
            break;
        }
        r.valores.append({nombre, QString(lineas.at(++n)).remove(kSeparador)});
    }
    return r;
}

QDate leerFechaPlantilla(const QString &texto, const QString &formato)
{
    const QString t = texto.trimmed();
    if (!formato.isEmpty()) {
        const QDate f = leerFechaConPatron(t, formato);
        if (f.isValid())
            return f;
    }
    return leerFechaConPatron(t, QStringLiteral("dd/mm/yyyy"));
}

} // namespace structures
