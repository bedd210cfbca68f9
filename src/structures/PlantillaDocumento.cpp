#include "structures/PlantillaDocumento.h"

#include "core/Regional.h"
#include "data/TextoArchivo.h"
#include "structures/Campo.h"
#include "structures/LectorPlantilla.h"
#include "structures/TiposCampo.h"
#include "ui/Plataforma.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace structures
{

namespace
{

QString parte(const QString &tag, int n)
{
    return tag.section(kSeparador, n, n);
}

} // namespace

bool lineaValorPlantilla(const ControlCampo &campo, QString *linea)
{
    const QString k = parte(campo.tituloTag, 1);
    if (k == "TXTCT" || k == "LSTDO" || k == "LSTBD" || k == "BUSBD" || k == "FECHA")
        *linea = campo.valorTexto;
    else if (k == "TXTAM")
        *linea = data::Texto::codificarSaltos(campo.valorTexto);
    else if (k == "NUMER" || k == "NUMIN")
        *linea = campo.valorTag;
    else if (k == "OSINO")
        *linea = campo.valorTag == "SI" ? QStringLiteral("SI") : QString();
    else if (k == "CPOCA")
        *linea = QStringLiteral("0");
    else
        return false;
    return true;
}

EscrituraPlantilla lineasPlantilla(const QString &documento, const QList<ControlCampo> &campos)
{
    EscrituraPlantilla r;
    if (!data::Texto::cabeEn1252(documento)) {
        r.campo = QStringLiteral("Nombre interno del documento");
        return r;
    }
    r.lineas << documento;
    for (const ControlCampo &c : campos) {
        QString valor;
        if (!lineaValorPlantilla(c, &valor))
            continue;
        const QString nombre = parte(c.tituloTag, 0);
        if (!data::Texto::cabeEn1252(nombre) || !data::Texto::cabeEn1252(valor)) {
            r.campo = nombre;
            r.lineas.clear();
            return r;
        }
        r.lineas << "[" + nombre + "]" << valor;
    }
    r.ok = true;
    return r;
}

QVector<ValorPlantilla> leerPlantilla(const QStringList &lineas, const QStringList &camposPagina)
{
    // The designer takes the same walk as the editor, without its problem list.
    QVector<ValorPlantilla> r;
    for (const LecturaPlantilla::Valor &v : recorrerPlantilla(lineas, camposPagina).valores)
        r.append({v.campo, v.valor});
    return r;
}

namespace
{

// Letters of a month or weekday name, as a date text shows them.
int letras(const QString &t, int desde)
{
    int n = desde;
    while (n < t.size() && (t.at(n).isLetter() || t.at(n) == '.'))
        ++n;
    return n - desde;
}

int digitos(const QString &t, int desde, int maximo)
{
    int n = desde;
    while (n < t.size() && n - desde < maximo && t.at(n).isDigit())
        ++n;
    return n - desde;
}

int mesPorNombre(const QString &nombre)
{
    const QString n = QString(nombre).remove('.');
    for (int m = 1; m <= 12; ++m)
        if (n.compare(core::Regional::mesAbreviado(m), Qt::CaseInsensitive) == 0 ||
            n.compare(core::Regional::mesNombre(m), Qt::CaseInsensitive) == 0)
            return m;
    return 0;
}

// Walks the pattern and the text together; the day, month and year found.
QDate fechaSegunPatron(const QString &texto, const QString &patron)
{
    int dia = 0, mes = 0, anio = -1;
    bool hora = false; // "m" after an hour counts minutes
    int t = 0;
    auto literal = [&](QChar c) {
        if (t < texto.size() && texto.at(t).toLower() == c.toLower()) {
            ++t;
            return true;
        }
        return false;
    };
    for (int p = 0; p < patron.size();) {
        const QChar c = patron.at(p);
        const QChar lc = c.toLower();
        if (c == '\\') {
            if (p + 1 < patron.size() && !literal(patron.at(p + 1)))
                return {};
            p += 2;
            continue;
        }
        if (c == '"') {
            const int fin = patron.indexOf('"', p + 1);
            const QString lit = patron.mid(p + 1, fin < 0 ? -1 : fin - p - 1);
            for (QChar l : lit)
                if (!literal(l))
                    return {};
            p = fin < 0 ? patron.size() : fin + 1;
            continue;
        }
        const QString resto = patron.mid(p);
        if (resto.startsWith("AM/PM", Qt::CaseInsensitive) ||
            resto.startsWith("A/P", Qt::CaseInsensitive) ||
            resto.startsWith("AMPM", Qt::CaseInsensitive)) {
            p += resto.startsWith("A/P", Qt::CaseInsensitive)    ? 3
                 : resto.startsWith("AMPM", Qt::CaseInsensitive) ? 4
                                                                 : 5;
            const int n = letras(texto, t);
            if (n == 0)
                return {};
            t += n;
            continue;
        }
        if (QStringLiteral("dmyhnswq").contains(lc)) {
            int k = 0;
            while (p + k < patron.size() && patron.at(p + k).toLower() == lc)
                ++k;
            p += k;
            const bool nombre = (lc == 'd' || (lc == 'm' && !hora)) && k >= 3;
            if (nombre) {
                const int n = letras(texto, t);
                if (n == 0)
                    return {};
                if (lc == 'm' && (mes = mesPorNombre(texto.mid(t, n))) == 0)
                    return {};
                t += n;
                continue;
            }
            const int n = digitos(texto, t, lc == 'y' ? 4 : 2);
            if (n == 0)
                return {};
            const int v = texto.mid(t, n).toInt();
            t += n;
            if (lc == 'd')
                dia = v;
            else if (lc == 'm' && !hora)
                mes = v;
            else if (lc == 'y' && k >= 2)
                anio = n <= 2 ? (v < 30 ? 2000 + v : 1900 + v) : v;
            if (lc == 'h')
                hora = true;
            else if (lc != 'n' && lc != 'm')
                hora = false;
            continue;
        }
        if (!literal(c))
            return {};
        ++p;
    }
    if (t != texto.size() || mes == 0)
        return {};
    if (anio < 0)
        anio = ui::plataforma().ahora().date().year();
    return QDate(anio, mes, dia == 0 ? 1 : dia);
}

} // namespace

QDate leerFechaMostrada(const QString &texto, const QString &formato)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    if (!formato.isEmpty()) {
        const QDate f = fechaSegunPatron(t, formato);
        if (f.isValid())
            return f;
    }
    return core::Regional::leerFecha(t);
}

ValorPuesto valorPuesto(const QString &objeto, const QString &valor, const QString &formato)
{
    ValorPuesto r;
    r.pone = true;
    if (objeto == "TXTCT" || objeto == "LSTDO" || objeto == "LSTBD" || objeto == "BUSBD") {
        r.texto = valor;
    } else if (objeto == "TXTAM") {
        r.texto = data::Texto::decodificarSaltos(valor);
    } else if (objeto == "NUMER" || objeto == "NUMIN" || objeto == "CPOCA") {
        r.tag = valor;
        bool ok = false;
        const double n = core::leerNumero(valor, &ok);
        r.texto = valor == "0" || !ok ? valor : core::Format(n, formato);
    } else if (objeto == "OSINO") {
        r.tag = valor == "1" || valor == "SI" ? QStringLiteral("SI") : QString();
    } else if (objeto == "FECHA") {
        r.texto = valor;
        const QDate f = leerFechaMostrada(valor, formato);
        r.tag = f.isValid() ? QVariant(f) : QVariant();
    } else {
        r.pone = false;
    }
    return r;
}

void ponerPlantilla(PaginaDiseno &pagina, const QStringList &lineas)
{
    // The first index of a name wins, as the page is searched from 1 upwards.
    QHash<QString, int> indices;
    QStringList nombres;
    for (int i : pagina.indices()) {
        if (i == 0)
            continue;
        const QString nombre = parte(pagina.campo(i).tituloTag, 0);
        if (!indices.contains(nombre)) {
            indices.insert(nombre, i);
            nombres << nombre;
        }
    }
    for (const ValorPlantilla &v : leerPlantilla(lineas, nombres)) {
        const int i = indices.value(v.campo);
        const ControlCampo c = pagina.campo(i);
        const ValorPuesto p = valorPuesto(parte(c.tituloTag, 1), v.valor, c.marcoTag);
        if (p.pone)
            pagina.ponerValor(i, p.texto, p.tag);
    }
}

QString rutaPlantilla(const QString &carpeta, const QString &nombre)
{
    return data::NombreArchivo::dentroDe(carpeta, nombre + kExtensionPlantilla);
}

QStringList listarPlantillas(const QString &carpeta, const QString &documento)
{
    QStringList r;
    if (documento.isEmpty() || carpeta.isEmpty())
        return r;
    const QFileInfoList archivos = QDir(carpeta).entryInfoList(
        {"*" + kExtensionPlantilla}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &f : archivos) {
        QStringList lineas;
        if (!data::Texto::leerLineas(f.filePath(), lineas) || lineas.isEmpty())
            continue;
        if (lineas.first() == documento)
            r << f.fileName().chopped(kExtensionPlantilla.size());
    }
    return r;
}

} // namespace structures
