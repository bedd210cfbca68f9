#include "documents/AplicarPlantilla.h"

#include "core/Regional.h"
#include "documents/ArreglosCampos.h"
#include "documents/PaginaCampos.h"
#include "documents/ReglasCampos.h"
#include "structures/Campo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace documents
{

namespace
{

using namespace arreglo;

// Reads `n` to `m` digits at `pos`; -1 when there are none.
int digitos(const QString &t, int &pos, int minimo, int maximo)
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
int nombreMes(const QString &t, int &pos, bool largo)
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

QDate leerConPatron(const QString &t, const QString &patron)
{
    int pos = 0;
    int dia = -1, mes = -1, anio = -1;
    for (int i = 0; i < patron.size();) {
        const QChar c = patron.at(i).toLower();
        int n = 1;
        while (i + n < patron.size() && patron.at(i + n).toLower() == c)
            ++n;
        if (c == 'd' && n <= 2) {
            dia = digitos(t, pos, 1, 2);
        } else if (c == 'd') {
            while (pos < t.size() && t.at(pos).isLetter())
                ++pos;
        } else if (c == 'm' && n <= 2) {
            mes = digitos(t, pos, 1, 2);
        } else if (c == 'm') {
            mes = nombreMes(t, pos, n >= 4);
        } else if (c == 'y') {
            anio = digitos(t, pos, n >= 4 ? 4 : 2, n >= 4 ? 4 : 2);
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

QString kindDe(const PaginaCampos &p, int i)
{
    return PaginaCampos::tag(p.control(TTL, i)).toString().section(structures::kSeparador, 1, 1);
}

int campoPorNombre(const PaginaCampos &p, const QString &nombre)
{
    for (int i : p.indices(TTL)) {
        if (i == 0)
            continue;
        if (PaginaCampos::tag(p.control(TTL, i)).toString().section(structures::kSeparador, 0, 0) ==
            nombre)
            return i;
    }
    return 0;
}

// A number value: the box shows it through the field's format (kept in its
// frame's Tag), "0" as it is; the value itself is kept as a number.
bool ponerNumero(PaginaCampos &p, const QString &arreglo, int i, const QString &valor)
{
    auto *caja = p.control<QLineEdit>(arreglo, i);
    if (!caja)
        return false;
    bool ok = false;
    const double n = core::leerNumero(valor, &ok);
    const QString formato = PaginaCampos::tag(p.control(MCO, i)).toString();
    caja->setText(!ok ? valor : valor == "0" ? QString("0") : textoNumero(n, formato));
    PaginaCampos::fijarTag(caja, ok ? QVariant(n) : QVariant());
    return ok;
}

} // namespace

QDate leerFechaPlantilla(const QString &texto, const QString &formato)
{
    const QString t = texto.trimmed();
    if (!formato.isEmpty()) {
        const QDate f = leerConPatron(t, formato);
        if (f.isValid())
            return f;
    }
    return leerConPatron(t, QStringLiteral("dd/mm/yyyy"));
}

void aplicarPlantilla(PaginaCampos &p, const QStringList &lineas,
                      const std::function<void(const QString &)> &registrar)
{
    for (int n = 1; n < lineas.size(); ++n) {
        const QString linea = lineas.at(n);
        if (linea == structures::kSeparador)
            continue;
        if (linea.size() < 2) {
            registrar(QString("La línea %1 de la plantilla no nombra un campo.").arg(n + 1));
            continue;
        }
        const QString nombre = linea.mid(1, linea.size() - 2);
        const int i = campoPorNombre(p, nombre);
        if (i == 0)
            continue;
        if (n + 1 >= lineas.size()) {
            registrar(QString("El campo %1 de la plantilla no tiene valor.").arg(nombre));
            break;
        }
        QString valor = lineas.at(++n);
        valor.remove(structures::kSeparador);
        const QString tipo = kindDe(p, i);
        bool alcanzado = true;
        if (tipo == "TXTCT" || tipo == "LSTDO" || tipo == "LSTBD" || tipo == "BUSBD") {
            const QString arreglo = tipo == "TXTCT" ? TXT : tipo == "BUSBD" ? BBD : LST;
            auto *e = p.control<QLineEdit>(arreglo, i);
            if ((alcanzado = e))
                e->setText(valor);
        } else if (tipo == "TXTAM") {
            auto *m = p.control<QPlainTextEdit>(MEM, i);
            if ((alcanzado = m))
                m->setPlainText(QString(valor).replace("{ENTER}", "\n"));
        } else if (tipo == "NUMER" || tipo == "NUMIN" || tipo == "CPOCA") {
            const QString arreglo = tipo == "CPOCA" ? CAL : NUM;
            alcanzado = p.control(arreglo, i);
            if (alcanzado && !ponerNumero(p, arreglo, i, valor))
                registrar(
                    QString("El valor \"%1\" del campo %2 no es un número.").arg(valor, nombre));
        } else if (tipo == "OSINO") {
            auto *l = p.control<QLabel>(OSN, i);
            if ((alcanzado = l))
                imagenSiNo(l, "ico24x24", valor == "1" || valor == "SI");
        } else if (tipo == "FECHA") {
            auto *e = p.control<QLineEdit>(FCH, i);
            if ((alcanzado = e)) {
                const QString formato = PaginaCampos::tag(p.control(MCO, i)).toString();
                const QDate fecha = leerFechaPlantilla(valor, formato);
                if (!fecha.isValid() && !valor.trimmed().isEmpty())
                    registrar(QString("El valor \"%1\" del campo %2 no es una fecha.")
                                  .arg(valor, nombre));
                PaginaCampos::fijarTag(e, fecha.isValid() ? QVariant(fecha) : QVariant());
                e->setText(textoFecha(fecha, formato));
            }
        }
        if (!alcanzado)
            registrar(QString("No se pudo llegar al control del campo %1.").arg(nombre));
    }
}

} // namespace documents
